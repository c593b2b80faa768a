#pragma once

// The schema version: what this library was built for, and what a database records. A database
// newer than the library is refused (its rows may depend on objects this library does not keep);
// an older one is used with what it has, and the host is told to upgrade it.

#include "Tavrolin/tavrolin_export.h"

#include <QString>

namespace Tavrolin {

class DbConnection;

// Raised with every change of the schema description. Version 1 is the schema made before
// databases recorded their version; 2 added the recent admissions' side table and the stays'
// date indexes; 3 the browse's letters tables and the link dialog's middle-first-last index;
// 4 the barangay names' runs of three characters (PostgreSQL) and the drop of the index the
// middle-first-last one replaced.
inline constexpr int kSchemaVersion = 4;

// The table each database keeps its version in (one row).
inline constexpr char kSchemaVersionTable[] = "tbSchemaVersion";

// The version one database ("Patient_Data" or "Build_File") records: its tbSchemaVersion row,
// 1 when it has tables but no version table, 0 when it has no tables at all.
TAVROLIN_EXPORT int storedSchemaVersion(const DbConnection& db, const QString& database);

// Checks both databases once per connection: raises Error::DatabaseError naming both versions
// when either is newer than kSchemaVersion; logs one warning when either is older.
TAVROLIN_EXPORT void checkSchemaVersion(DbConnection& db);

} // namespace Tavrolin
