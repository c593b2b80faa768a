#pragma once

// Late binding by member name on a host's QObject: its Q_PROPERTY members are properties, its
// public Q_INVOKABLE methods and slots are methods, and a public one-argument method setX is the
// writer of a write-only member X (Qt properties need a reader). Names match exactly first, then
// without regard to case, as the platform's late binding did.
//
//   QObject* con = Dispatch::getObject(settings, "sqlconnection");
//   Dispatch::call(con, "Execute", {QVariant::fromValue(statement)});
//
// A null object raises error 91, a member the object lacks error 438, an argument that does
// not convert error 13 and a method called with the wrong number of arguments error 450. Errors
// a member raises itself pass through unchanged.

#include "Tavrolin/tavrolin_export.h"

#include <QObject>
#include <QVariant>
#include <QVariantList>

namespace Tavrolin::Dispatch {

// Reads a property (a dynamic property, or a public method without arguments that returns a
// value, also answers).
TAVROLIN_EXPORT QVariant get(QObject* object, const char* name);
// Writes a property, converting the value to the property's type, or a write-only member
// through its writer. Reading a write-only member is error 438.
TAVROLIN_EXPORT void set(QObject* object, const char* name, const QVariant& value);
// Calls a method with the arguments converted to its parameter types; the result of a method
// without one is an invalid QVariant.
TAVROLIN_EXPORT QVariant call(QObject* object, const char* method, const QVariantList& args = {});

// The object a value holds (any QObject pointer type), or null.
TAVROLIN_EXPORT QObject* toObject(const QVariant& value);
// get() for a member whose value is an object.
TAVROLIN_EXPORT QObject* getObject(QObject* object, const char* name);

// Whether the object offers a property or method of that name (null gives false).
TAVROLIN_EXPORT bool has(QObject* object, const char* name);

} // namespace Tavrolin::Dispatch
