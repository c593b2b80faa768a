#pragma once

// Where the desk's database comes from: the embedded one in the per-user data folder (created,
// seeded and filled with sample patients on first run), another embedded folder, or PostgreSQL.

#include <QString>
#include <functional>
#include <memory>

namespace Tavrolin {
class DbConnection;
}

namespace Desk {

// ${XDG_DATA_HOME:-~/.local/share}/Tavrolin/desk
QString defaultSqliteFolder();

// Sample patients written into a new database.
constexpr int kSamplePatients = 2000;

using Report = std::function<void(const QString& line)>;

// Opens the embedded database in `folder`, creating it with the reference data and sample
// patients when the folder holds none.
std::unique_ptr<Tavrolin::DbConnection> openDeskSqlite(const QString& folder, const Report& report);

// Opens a PostgreSQL database; one without the Tavrolin tables gets them, the reference data and
// the sample patients. One holding only part of them is refused.
std::unique_ptr<Tavrolin::DbConnection> openDeskPostgres(const QString& conninfo, const Report& report);

} // namespace Desk
