#pragma once

// The database the library expects, described once. Each backend's DDL and every history table
// (its source's columns in order, then the added columns) are generated from this description.

#include <QString>
#include <QStringList>
#include <vector>

namespace Tavrolin {
class DbConnection;
}

namespace Tavrolin::Schema {

enum class Database { PatientData, BuildFile };

// Creates the tables, indexes and the procedure of one database, or of both. Fails with a
// clear Error when they exist already.
void create(DbConnection& db);
void create(DbConnection& db, Database which);
// Removes every table of one database (the schema itself on PostgreSQL stays). For tests and
// for a clean re-creation.
void drop(DbConnection& db, Database which);
// True when the tables of `which` exist.
bool exists(DbConnection& db, Database which);

// Loads the reference data (geography, zip codes, countries and the small code lists) into
// Build_File. Fails with a clear Error when the code tables already hold rows.
void seed(DbConnection& db, const QString& dataFolder = defaultDataFolder());
// schema/data of the source tree, or TAVROLIN_SCHEMA_DATA when it is set.
QString defaultDataFolder();

// Names of the tables of one database, in creation order.
QStringList tableNames(Database which);

} // namespace Tavrolin::Schema
