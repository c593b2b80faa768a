/*
 * Opens the desk's database on SQLite or PostgreSQL and makes sure that it holds the tables,
 * reference data and sample patients before the caller gets the connection. Both ways in end in
 * prepare, which leaves a complete database alone, fills an empty one and throws on one that is
 * half there. A missing SQLite database is first built in a scratch folder and renamed into place,
 * then opened again like an existing one.
 */
#include "DeskDatabase.h"

#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/db/Connect.h"
#include "Tavrolin/platform/db/DbConnection.h"
#include "schema/Schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace Tavrolin;

namespace Desk {

namespace {

void createAndFill(DbConnection& db, const Report& report)
{
    QElapsedTimer timer;
    timer.start();
    report(QStringLiteral("Creating the database and loading the reference data..."));
    Schema::create(db);
    Schema::seed(db);
    report(QStringLiteral("Adding %1 sample patients...").arg(kSamplePatients));
    qint64 lastShown = 0;
    Schema::fill(db, kSamplePatients, [&](qint64 done, qint64 total) {
        // Limits progress lines to one for each 500 patients or more. If done rises by one, lines
        // come at 500, 1000, 1500 and 2000; the second test shows the final count even when the
        // total is not a multiple of 500.
        if (done - lastShown >= 500 || done == total) {
            lastShown = done;
            report(QStringLiteral("  %1 of %2 patients").arg(done).arg(total));
        }
    });
    report(QStringLiteral("Database ready in %1 s.").arg(double(timer.elapsed()) / 1000.0, 0, 'f', 1));
}

void prepare(DbConnection& db, const QString& where, const Report& report)
{
    const bool patients = Schema::exists(db, Schema::Database::PatientData);
    const bool codes = Schema::exists(db, Schema::Database::BuildFile);
    if (patients && codes)
        return;
    if (patients || codes) {
        throw Error(Error::DatabaseError,
                    QStringLiteral("%1 holds only part of the Tavrolin tables (%2 is missing); "
                                   "repair it with tavrolin-db or use an empty database.")
                        .arg(where, patients ? QStringLiteral("Build_File") : QStringLiteral("Patient_Data")));
    }
    createAndFill(db, report);
}

} // namespace

QString defaultSqliteFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("Tavrolin/desk"));
}

std::unique_ptr<DbConnection> openDeskSqlite(const QString& folder, const Report& report)
{
    const QDir dir(folder);
    if (!dir.exists(QStringLiteral("Patient_Data.db")) || !dir.exists(QStringLiteral("Build_File.db"))) {
        // An existing empty folder is accepted. One with other contents is refused, and so is one
        // that has just one of the two files.
        if (dir.exists() && !dir.isEmpty()) {
            throw Error(Error::DatabaseError,
                        QStringLiteral("%1 exists but holds no Tavrolin database; move it away first.")
                            .arg(QDir::toNativeSeparators(folder)));
        }
        // Built in a scratch folder beside it and moved into place only when every step
        // worked, so that an interrupted first run leaves no half-made database behind.
        const QString parent = QFileInfo(QDir::cleanPath(dir.absolutePath())).absolutePath();
        if (!QDir().mkpath(parent))
            throw Error(Error::DatabaseError, QCoreApplication::translate("Desk::DeskDatabase", "Cannot create the folder %1.").arg(parent));
        // As a sibling of the target, the scratch folder can be moved by a plain rename. Its
        // destructor deletes it when an exception leaves this block before setAutoRemove(false) is
        // reached.
        QTemporaryDir scratch(QDir::cleanPath(dir.absolutePath()) + QStringLiteral(".new.XXXXXX"));
        if (!scratch.isValid())
            throw Error(Error::DatabaseError, QCoreApplication::translate("Desk::DeskDatabase", "Cannot create a folder beside %1.").arg(folder));
        {
            // The inner block closes this connection before the rename, so that it does not hold
            // the files open while their folder moves.
            std::unique_ptr<DbConnection> fresh = openSqlite(scratch.path(), true);
            createAndFill(*fresh, report);
        }
        // Clears an empty target folder out of the way of the rename. rmdir does not remove a
        // folder with contents, and its result is ignored because the folder may not exist at all.
        QDir().rmdir(dir.absolutePath());
        if (!QDir().rename(scratch.path(), dir.absolutePath()))
            throw Error(Error::DatabaseError, QCoreApplication::translate("Desk::DeskDatabase", "Cannot move the new database to %1.").arg(folder));
        scratch.setAutoRemove(false);
    }
    std::unique_ptr<DbConnection> db = openSqlite(folder, false);
    prepare(*db, QDir::toNativeSeparators(QFileInfo(folder).absoluteFilePath()), report);
    return db;
}

std::unique_ptr<DbConnection> openDeskPostgres(const QString& conninfo, const Report& report)
{
    std::unique_ptr<DbConnection> db = openPostgres(conninfo);
    prepare(*db, QStringLiteral("The PostgreSQL database"), report);
    return db;
}

} // namespace Desk
