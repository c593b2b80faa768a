#pragma once

// Test double of the host's user-settings object: the members the library reaches by name
// (sqlconnection, EmployeeCode, addlog, ZORVEKClasses) and nothing else.

#include "support/FakeWebcam.h"

#include "Tavrolin/platform/db/DbConnection.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>

namespace Tavrolin::Testing {

class FakeUserSettings : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* sqlconnection READ sqlconnection)
    Q_PROPERTY(QVariant EmployeeCode READ EmployeeCode)
    Q_PROPERTY(QObject* ZORVEKClasses READ ZORVEKClasses)
public:
    explicit FakeUserSettings(DbConnection* connection = nullptr,
                              QVariant employeeCode = QStringLiteral("EMP001"),
                              QObject* parent = nullptr);

    QObject* sqlconnection() const { return connection; }
    // A QVariant so that a test can hand out a null code.
    QVariant EmployeeCode() const { return employeeCode; }
    Q_INVOKABLE void addlog(const QString& text) { log << text; }
    QObject* ZORVEKClasses() const { return classes; }

    FakeWebcam* webcam() const { return classes->webcam; }

    QPointer<DbConnection> connection;
    QVariant employeeCode;
    QStringList log;
    FakeZorvekClasses* classes;
};

} // namespace Tavrolin::Testing
