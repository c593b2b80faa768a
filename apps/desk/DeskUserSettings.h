#pragma once

// The desk's user-settings object, the one a host hands to the library: the library reaches it
// by member name (sqlconnection, EmployeeCode, addlog, ZORVEKClasses.objWebcam). The desk
// hands it over as a host's header would: into the shared state, with the employee code as
// the user ID.

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

namespace Tavrolin {
class DbConnection;
}

namespace Desk {

class DeskWebcam;

// What ZORVEKClasses gives: the object that offers the webcam. The webcam (and its photograph
// table) is made when it is first asked for.
class DeskClasses : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* objWebcam READ objWebcam)
public:
    explicit DeskClasses(Tavrolin::DbConnection& db, QObject* parent = nullptr);
    QObject* objWebcam();

private:
    Tavrolin::DbConnection& m_db;
    DeskWebcam* m_webcam = nullptr;
};

class DeskUserSettings : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* sqlconnection READ sqlconnection)
    Q_PROPERTY(QString EmployeeCode READ EmployeeCode)
    Q_PROPERTY(QObject* ZORVEKClasses READ ZORVEKClasses)
public:
    // `db` is the desk's connection, also the one the history copies run on; `logFile` is where
    // addlog writes (its folder is made when the first line is written).
    DeskUserSettings(Tavrolin::DbConnection& db, QString employeeCode, QString logFile, QObject* parent = nullptr);

    QObject* sqlconnection() const;
    QString EmployeeCode() const { return m_employeeCode; }
    QObject* ZORVEKClasses() const { return m_classes; }

    // One line of the host's log: appended to the log file with the time and the employee
    // code, and written to standard error. A log file that cannot be written is said so on
    // standard error; the line is not lost from there.
    Q_INVOKABLE void addlog(const QString& text);

    QString logFile() const { return m_logFile; }
    // Where the lines also go; standard error unless replaced.
    void setEcho(std::function<void(const QString& line)> echo) { m_echo = std::move(echo); }

    // The employee code of this desk: the setting EmployeeCode (QSettings "Tavrolin", "desk"),
    // else the login name, else "DESK".
    static QString configuredEmployeeCode();
    // ${XDG_DATA_HOME:-~/.local/share}/Tavrolin/desk.log, beside the embedded database's folder.
    static QString defaultLogFile();

    // Hands the object to the library as a host does (the shared user-settings object and the
    // user ID), and takes it back.
    void handOver();
    static void takeBack();

private:
    QPointer<Tavrolin::DbConnection> m_db;
    QString m_employeeCode;
    QString m_logFile;
    DeskClasses* m_classes;
    std::function<void(const QString&)> m_echo;
};

} // namespace Desk
