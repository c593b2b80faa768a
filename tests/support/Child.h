#pragma once

// The named child control a test works with. A missing one fails the test with the name that
// was looked for (and throws, so that the test goes no further), where a null pointer would
// crash it or, inside a user-action guard, turn into a quiet message box.
//
//   child<QLineEdit>(dialog, "txtSearch").setText("BAT");

#include "support/Printers.h"

#include <QObject>
#include <QString>
#include <QWidget>

namespace Tavrolin::Testing {

[[noreturn]] void missingChild(const QObject& parent, const char* className, const QString& name);

template <class T = QWidget>
T& child(const QObject& parent, const QString& name)
{
    if (T* found = parent.findChild<T*>(name))
        return *found;
    missingChild(parent, T::staticMetaObject.className(), name);
}

template <class T = QWidget>
T& child(const QObject& parent, const char* name)
{
    return child<T>(parent, QString::fromLatin1(name));
}

} // namespace Tavrolin::Testing
