#pragma once

// Type information of the library's public surface, as hosts and designers read it: the nine
// public classes in their fixed order, each with its interface, its event interface, its fixed
// identifiers and its members in slot order; the type library and the library's version.
//
// Member kinds: ReadWrite, WriteOnly and ReadOnly are properties of a value; Reference is a
// property read and written as an object reference (`Con`: r/w, by reference, not a copy);
// Method and Event as named. A Qt property has a reader, so a write-only member is reached
// through its writer setX (Q_INVOKABLE) and reading it is error 438.

#include "Tavrolin/tavrolin_export.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QUuid>
#include <QVersionNumber>

struct QMetaObject;

namespace Tavrolin {

enum class MemberKind { ReadWrite, WriteOnly, ReadOnly, Reference, Method, Event };

// Which slots of a property an entry stands for: the whole property (its reader, then its
// writer), or one of them where the two are apart (the ten person fields of ctlContact: their
// writers, then their readers).
enum class PropertyPart { Whole, Writer, Reader };

struct TAVROLIN_EXPORT MemberInfo {
    QString name;
    MemberKind kind = MemberKind::Method;
    // A property's type: "text", "Boolean", "16-bit integer", "object", "DbConnection" or
    // "value" (any value, possibly null). Empty for methods and events.
    QString type;
    // A method's or event's parameters: names and types, in order; the last optionalParameters
    // of them may be left out.
    QStringList parameters;
    QStringList parameterTypes;
    int optionalParameters = 0;
    // A method's result type; empty when it returns nothing.
    QString returnType;
    PropertyPart part = PropertyPart::Whole;

    bool isProperty() const;
    bool isReadable() const;
    bool isWritable() const;
    // The name of the C++ writer, setX; empty for members that cannot be written.
    QString writerName() const;
};

struct TAVROLIN_EXPORT ClassTypeInfo {
    QString className;
    QString programmaticId;       // "Tavrolin." and the class name
    QString interfaceName;        // "_" and the class name
    QString eventInterfaceName;   // "__" and the class name; empty for clsDemographics
    QUuid classId;
    QUuid interfaceId;
    QUuid eventInterfaceId;       // null for clsDemographics
    bool creatable = false;       // the eight controls; not clsDemographics
    int toolboxBitmap = 0;        // resource identifier 30000..30007; 0 for clsDemographics
    QList<MemberInfo> members;    // in slot order
    QList<MemberInfo> events;
    const QMetaObject* metaObject = nullptr;
};

struct TAVROLIN_EXPORT TypeLibraryInfo {
    QString name;
    int major = 0;
    int minor = 0;
    QUuid id;
};

// ctlBrowse, ctlHeader, clsDemographics, ctlPatientSearch, ctlContact, ctlPatMaster,
// ctlAddress, ctlBrowseList, ctlPHead.
TAVROLIN_EXPORT const QList<ClassTypeInfo>& publicClasses();
// By class name or programmatic identifier, without regard to case; null when the library has
// no such public class (internal classes included).
TAVROLIN_EXPORT const ClassTypeInfo* typeInfo(QStringView classNameOrProgId);

// "Tavrolin" 1.1.
TAVROLIN_EXPORT TypeLibraryInfo typeLibrary();
// The version of the library's file and product: "8.00.0006" for 8.0.0.6.
TAVROLIN_EXPORT QString libraryVersion();
TAVROLIN_EXPORT QVersionNumber libraryVersionNumber();

} // namespace Tavrolin
