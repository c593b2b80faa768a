#include "DeskDatabase.h"

#include "platform/Error.h"
#include "platform/db/Connect.h"
#include "platform/db/DbConnection.h"
#include "schema/Schema.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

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
    const QStringList files{QStringLiteral("Patient_Data.db"), QStringLiteral("Build_File.db")};
    if (!dir.exists(files[0]) || !dir.exists(files[1])) {
        // Built aside and moved in when complete, so that an interrupted first run leaves no
        // half-filled database behind.
        const QString building = dir.filePath(QStringLiteral(".creating"));
        QDir(building).removeRecursively();
        if (!QDir().mkpath(building))
            throw Error(Error::DatabaseError, QStringLiteral("Cannot create the folder %1.").arg(building));
        {
            std::unique_ptr<DbConnection> fresh = openSqlite(building, true);
            createAndFill(*fresh, report);
        }
        for (const QString& file : files) {
            QFile::remove(dir.filePath(file));
            if (!QFile::rename(QDir(building).filePath(file), dir.filePath(file)))
                throw Error(Error::DatabaseError, QStringLiteral("Cannot move %1 into %2.").arg(file, folder));
        }
        QDir(building).removeRecursively();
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
