/*
 * Compares the version each of the two databases records with the one the library was built for.
 * checkSchemaVersion asks storedSchemaVersion for both, throws on a newer one, warns about an
 * older one, and then marks the connection so that later calls return at once.
 */
#include "Tavrolin/platform/db/SchemaVersion.h"

#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/db/DbConnection.h"
#include "Tavrolin/platform/db/SqlDialect.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QtGlobal>

namespace Tavrolin {

namespace {

// Set on the connection once it was checked, so every control's Init costs the query once.
constexpr char kCheckedProperty[] = "tavrolinSchemaVersionChecked";

// No row and a null both give 0, so max(Version) over an empty table reads as 0.
qint64 single(const DbConnection& db, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery q = db.run(sql, values);
    return q.next() ? q.value(0).toLongLong() : 0;
}

} // namespace

int storedSchemaVersion(const DbConnection& db, const QString& database)
{
    const QString table = QString::fromLatin1(kSchemaVersionTable);
    // The catalogue first: on PostgreSQL a failed select would end the host's transaction.
    if (db.backend() == Backend::SQLite) {
        // Only our two attached names reach the SQL text.
        Q_ASSERT(database == u"Patient_Data" || database == u"Build_File");
        const QString master = database + QStringLiteral(".sqlite_master");
        if (single(db, QStringLiteral("select count(*) from %1 where type = 'table' and name = ? collate nocase").arg(master),
                   {table}) == 0) {
            // Reached only without a version table: any other table means version 1, an empty
            // database 0.
            return single(db, QStringLiteral("select count(*) from %1 where type = 'table'").arg(master)) > 0 ? 1 : 0;
        }
    } else {
        // PostgreSQL stores unquoted names in lower case, so the catalogue must be asked for them
        // that way.
        const QString schema = database.toLower();
        if (single(db, QStringLiteral("select count(*) from pg_catalog.pg_tables where schemaname = ? and tablename = ?"),
                   {schema, table.toLower()}) == 0) {
            return single(db, QStringLiteral("select count(*) from pg_catalog.pg_tables where schemaname = ?"), {schema}) > 0
                ? 1 : 0;
        }
    }
    return int(single(db, QStringLiteral("select max(Version) from %1.%2").arg(database, table)));
}

void checkSchemaVersion(DbConnection& db)
{
    if (db.property(kCheckedProperty).toBool())
        return;
    int oldest = kSchemaVersion;
    for (const QString& database : {QStringLiteral("Patient_Data"), QStringLiteral("Build_File")}) {
        const int version = storedSchemaVersion(db, database);
        if (version > kSchemaVersion) {
            throw Error(Error::DatabaseError,
                        QCoreApplication::translate("Tavrolin::Error", "%1 has schema version %2, newer than this library (schema version %3); "
                                       "use a library at least as new as the database.")
                            .arg(database).arg(version).arg(kSchemaVersion));
        }
        // Version 0, a database without tables, does not count as old: 0 and 4 leave oldest at 4
        // and log nothing, while 3 and 4 give 3 and the warning.
        if (version > 0)
            oldest = std::min(oldest, version);
    }
    if (oldest < kSchemaVersion) {
        qWarning("Tavrolin: the database has schema version %d, older than this library's %d; it runs with "
                 "what it has, some searches slower. Run tavrolin-db upgrade to bring it up to date.",
                 oldest, kSchemaVersion);
    }
    // Set only once both databases have passed, so a refused connection is checked, and refused,
    // again on the next call.
    db.setProperty(kCheckedProperty, true);
}

} // namespace Tavrolin
