/*
 * Opens a database and wraps it in a DbConnection together with the dialect that fits it. Both
 * ways register a Qt connection under a fresh name, and that name is what the DbConnection and its
 * dialect receive. The embedded way checks or makes the folder, opens an in-memory database and
 * attaches the two files to it; the PostgreSQL way connects its driver first and registers it only
 * once that worked. Failures leave as Error with the number DatabaseError.
 */
#include "Tavrolin/platform/db/Connect.h"

#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/db/PostgresDialect.h"
#include "Tavrolin/platform/db/PostgresDriver.h"
#include "Tavrolin/platform/db/SqliteDialect.h"
#include "Tavrolin/platform/db/LockWaits.h"

#include <QCoreApplication>
#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <libpq-fe.h>
#include <optional>

namespace Tavrolin {

namespace {

// Qt keeps connections in a process-wide table by name, and adding one under a name in use would
// replace the earlier one. The counter starts at 0 and the old value is raised by one, so the
// first name is "tavrolin-1"; being atomic, it gives two threads different names.
QString newConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("tavrolin-%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}

// Prefers the database's own words and falls back to the driver's; with neither, the message is
// `what` alone, without a colon. The statement stays empty.
Error connectionError(const QString& what, const QSqlError& e)
{
    QString text = e.databaseText().trimmed();
    if (text.isEmpty())
        text = e.driverText().trimmed();
    return Error(Error::DatabaseError, what + (text.isEmpty() ? QString() : QStringLiteral(": ") + text),
                 e.nativeErrorCode(), QString());
}

// Removing a connection needs every handle on it gone, so a failed open is reported here,
// after the scope that used it.
void dropFailedConnection(const QString& name, const std::optional<Error>& failure)
{
    if (!failure)
        return;
    QSqlDatabase::removeDatabase(name);
    throw *failure;
}

} // namespace

std::unique_ptr<DbConnection> openSqlite(const QString& folder, bool create)
{
    // With `create` only the folder is made here; a missing file is made by SQLite when it is
    // attached. That is why, without `create`, both files are checked first: attaching would
    // otherwise quietly make an empty one.
    const QDir dir(folder);
    const QString patient = dir.filePath(QStringLiteral("Patient_Data.db"));
    const QString build = dir.filePath(QStringLiteral("Build_File.db"));
    if (create) {
        if (!dir.exists() && !QDir().mkpath(folder))
            throw Error(Error::DatabaseError, QCoreApplication::translate("Tavrolin::Error", "Cannot create the folder %1.").arg(folder));
    } else {
        if (!dir.exists())
            throw Error(Error::DatabaseError, QCoreApplication::translate("Tavrolin::Error", "The folder %1 does not exist.").arg(folder));
        if (!QFileInfo::exists(patient) || !QFileInfo::exists(build)) {
            throw Error(Error::DatabaseError,
                        QCoreApplication::translate("Tavrolin::Error", "%1 is not an embedded Tavrolin database: it must hold "
                                       "Patient_Data.db and Build_File.db.").arg(folder));
        }
    }

    const QString name = newConnectionName();
    std::optional<Error> failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        // The main database is empty and in memory, so both files are attached on equal terms and
        // are reached by their aliases.
        db.setDatabaseName(QStringLiteral(":memory:"));
        // While it opens; then the connection's shared lock-wait allowance takes over
        // (LockWaits.h).
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000"));
        if (!db.open()) {
            failure = connectionError(QStringLiteral("Cannot open the embedded database"), db.lastError());
        } else {
            QSqlQuery q(db);
            for (const auto& [file, alias] : {std::pair{patient, QStringLiteral("Patient_Data")},
                                               std::pair{build, QStringLiteral("Build_File")}}) {
                // The path is bound as a value, so a quote in a folder name needs no escaping; the
                // alias is one of the two constants above.
                q.prepare(QStringLiteral("ATTACH DATABASE ? AS %1").arg(alias));
                q.addBindValue(file);
                if (!q.exec()) {
                    failure = connectionError(QStringLiteral("Cannot attach %1").arg(file), q.lastError());
                    break;
                }
                q.exec(QStringLiteral("PRAGMA %1.journal_mode=WAL").arg(alias));
                q.exec(QStringLiteral("PRAGMA %1.synchronous=NORMAL").arg(alias));
            }
        }
        if (failure)
            db.close();
    }
    dropFailedConnection(name, failure);
    return std::make_unique<DbConnection>(name, std::make_unique<SqliteDialect>(name));
}

std::unique_ptr<DbConnection> openPostgres(const QString& conninfo)
{
    // The session's settings travel with the connection request: no statement runs for them.
    auto driver = std::make_unique<PostgresDriver>(conninfo, QList<std::pair<QString, QString>>{
        {QStringLiteral("search_path"), QStringLiteral("patient_data,build_file,public")},
        {QStringLiteral("client_min_messages"), QStringLiteral("warning")},
        {QStringLiteral("standard_conforming_strings"), QStringLiteral("on")},
        // The lock-wait allowance (LockWaits.h) whole from the start of every session.
        {QStringLiteral("lock_timeout"), QString::number(LockWaitAllowance::kWhole.count())},
    });
    // On failure the driver still belongs to the unique_ptr and no name is registered yet, so
    // there is nothing to remove.
    if (!driver->open())
        throw connectionError(QStringLiteral("Cannot connect to PostgreSQL"), driver->lastError());
    // Fetched before release() below empties the pointer; from addDatabase on, Qt owns the driver.
    PGconn* conn = driver->connection();
    const QString name = newConnectionName();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(driver.release(), name);
        // For whoever shows where the connection goes; the driver reconnects with the
        // connection string itself.
        db.setHostName(QString::fromUtf8(PQhost(conn)));
        db.setPort(QString::fromUtf8(PQport(conn)).toInt());
        db.setDatabaseName(QString::fromUtf8(PQdb(conn)));
        db.setUserName(QString::fromUtf8(PQuser(conn)));
    }
    return std::make_unique<DbConnection>(name, std::make_unique<PostgresDialect>(name));
}

} // namespace Tavrolin
