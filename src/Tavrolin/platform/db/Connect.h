#pragma once

#include "Tavrolin/tavrolin_export.h"

#include "Tavrolin/platform/db/DbConnection.h"

#include <memory>

namespace Tavrolin {

// The embedded database: a folder holding Patient_Data.db and Build_File.db, attached under
// those names right after opening. Without `create` the folder and both files must exist.
TAVROLIN_EXPORT std::unique_ptr<DbConnection> openSqlite(const QString& folder, bool create = false);

// A PostgreSQL database with the schemas Patient_Data and Build_File; `conninfo` as libpq takes
// it ("host=127.0.0.1 port=5432 dbname=hospital user=clerk").
TAVROLIN_EXPORT std::unique_ptr<DbConnection> openPostgres(const QString& conninfo);

} // namespace Tavrolin
