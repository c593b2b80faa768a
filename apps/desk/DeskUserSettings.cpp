/*
 * Gives the library its view of the current user: the connection, the employee code, a log and
 * access to the webcam. The object is constructed with the connection and code, then handOver
 * places it in the shared state, and takeBack clears that state again. Log lines go to the echo
 * function and to a file, independently of each other.
 */
#include "DeskUserSettings.h"

#include "DeskWebcam.h"

#include "Tavrolin/common/SharedState.h"
#include "Tavrolin/platform/db/DbConnection.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <cstdio>

using namespace Tavrolin;

namespace Desk {

DeskClasses::DeskClasses(DbConnection& db, QObject* parent) : QObject(parent), m_db(db)
{
}

QObject* DeskClasses::objWebcam()
{
    // Made once and kept as a child, so later calls return the same object and it is deleted with
    // this one.
    if (!m_webcam)
        m_webcam = new DeskWebcam(m_db, this);
    return m_webcam;
}

DeskUserSettings::DeskUserSettings(DbConnection& db, QString employeeCode, QString logFile, QObject* parent)
    : QObject(parent)
    , m_db(&db)
    , m_employeeCode(std::move(employeeCode))
    , m_logFile(std::move(logFile))
    , m_classes(new DeskClasses(db, this))
    , m_echo([](const QString& line) { std::fprintf(stderr, "tavrolin-desk: %s\n", line.toLocal8Bit().constData()); })
{
}

QObject* DeskUserSettings::sqlconnection() const
{
    // The QPointer turns null when the connection is destroyed, so the caller then gets a null
    // pointer instead of a dangling one.
    return m_db.data();
}

void DeskUserSettings::addlog(const QString& text)
{
    // All three values are filled in by one arg call, so a "%1" inside the text is kept as
    // written.
    const QString line = QStringLiteral("%1 %2 %3")
                             .arg(QDateTime::currentDateTime().toString(Qt::ISODate), m_employeeCode, text);
    // Comes before the file is touched, so the entry is shown even if the file cannot be written.
    if (m_echo)
        m_echo(QStringLiteral("log: ") + text);
    const QFileInfo info(m_logFile);
    QFile file(m_logFile);
    // One line per entry: a description that spans lines stays one entry.
    QString oneLine = line;
    oneLine.replace(u'\r', u' ').replace(u'\n', u' ');
    if (!QDir().mkpath(info.absolutePath()) || !file.open(QIODevice::Append | QIODevice::Text)
        || file.write(oneLine.toUtf8() + '\n') < 0) {
        if (m_echo)
            m_echo(QStringLiteral("cannot write the log file %1: %2").arg(m_logFile, file.errorString()));
    }
}

QString DeskUserSettings::configuredEmployeeCode()
{
    const QSettings settings(QStringLiteral("Tavrolin"), QStringLiteral("desk"));
    QString code = settings.value(QStringLiteral("EmployeeCode")).toString().trimmed();
    // The first name that is not blank wins, and a setting of spaces counts as unset because it is
    // trimmed.
    for (const char* variable : {"USER", "LOGNAME", "USERNAME"}) {
        if (!code.isEmpty())
            break;
        code = qEnvironmentVariable(variable).trimmed();
    }
    return code.isEmpty() ? QStringLiteral("DESK") : code;
}

QString DeskUserSettings::defaultLogFile()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("Tavrolin/desk.log"));
}

void DeskUserSettings::handOver()
{
    SharedState& state = SharedState::current();
    state.setUserSettings(this);
    state.setUserId(m_employeeCode);
}

// Static, so it clears the settings object and the user ID together, whichever object was handed
// over.
void DeskUserSettings::takeBack()
{
    SharedState& state = SharedState::current();
    state.setUserSettings(nullptr);
    state.setUserId(QString());
}

} // namespace Desk
