// Loads the reference data of Build_File from the CSV files of schema/data.

#include "schema/Schema.h"

#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/db/DbConnection.h"
#include "Tavrolin/platform/db/SqlDialect.h"
#include "schema/Csv.h"
#include "schema/Loader.h"

#include <QDir>
#include <QFileInfo>

namespace Tavrolin::Schema {

namespace {

struct DataFile {
    const char* file;
    const char* table;
};

// The geography, zip codes and countries are the published lists; the others are ours.
constexpr DataFile kDataFiles[] = {
    {"provinces.csv", "tbcoPSGCProvinces"},
    {"muncity.csv", "tbcoPSGCMunCity"},
    {"barangays.csv", "tbcoPSGCBarangays"},
    {"zipcodes.csv", "tbCoAddress"},
    {"countries.csv", "countries"},
    {"tbCoNationality.csv", "tbCoNationality"},
    {"tbCoReligion.csv", "tbCoReligion"},
    {"tbcoOccupation.csv", "tbcoOccupation"},
    {"tbCoCivilStatus.csv", "tbCoCivilStatus"},
    {"tbCoPhilHealthTypes.csv", "tbCoPhilHealthTypes"},
    {"tbcoCompany.csv", "tbcoCompany"},
};

} // namespace

void seed(DbConnection& db, const QString& dataFolder)
{
    const QDir dir(dataFolder);
    if (!dir.exists())
        throw Error(Error::InvalidProcedureCall, QStringLiteral("The data folder %1 does not exist.").arg(dataFolder));

    if (!exists(db, Database::BuildFile)) {
        throw Error(Error::DatabaseError,
                    QStringLiteral("The tables of Build_File do not exist; create them before loading the reference data."));
    }
    // Check everything before writing anything: every file there, every table empty.
    std::vector<std::pair<QString, const Table*>> work;
    for (const DataFile& f : kDataFiles) {
        const QString path = dir.filePath(QString::fromLatin1(f.file));
        if (!QFileInfo::exists(path))
            throw Error(Error::InvalidProcedureCall, QStringLiteral("The data file %1 is missing.").arg(path));
        const Table* t = table(QString::fromLatin1(f.table));
        Q_ASSERT(t);
        if (Detail::count(db, *t) > 0) {
            throw Error(Error::DatabaseError,
                        QStringLiteral("%1 already holds rows: the reference data is loaded already.")
                            .arg(Detail::qualified(*t)));
        }
        work.emplace_back(path, t);
    }

    for (const auto& [path, t] : work) {
        const CsvTable csv = readCsv(path);
        QStringList columns;
        for (const QString& name : csv.header) {
            const Column* c = t->column(name);
            if (!c) {
                throw Error(Error::InvalidProcedureCall,
                            QStringLiteral("%1: the column \"%2\" is not one of %3.").arg(path, name, t->name));
            }
            columns << c->name;
        }
        // One transaction per table: a failed load leaves the table empty, and it is fast.
        Detail::Transaction tx(db);
        Detail::BatchInsert insert(db, *t, columns);
        for (const QVariantList& row : csv.rows)
            insert.add(row);
        insert.flush();
        tx.commit();
        // The planner's statistics at once rather than when autovacuum comes by: whether a
        // search reads the barangays in name order or asks their trigram index depends on them.
        if (db.backend() == Backend::PostgreSQL)
            Detail::run(db, QStringLiteral("ANALYZE ") + Detail::qualified(*t));
    }
}

} // namespace Tavrolin::Schema
