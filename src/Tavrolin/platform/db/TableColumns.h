#pragma once

// A table's columns as the database's catalogue has them, for statements that must name every
// column of a table whatever its history (a column added by an upgrade stands last, one added
// to a new database where the description puts it; a host may add its own).

#include "Tavrolin/platform/PrivateExport.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace Tavrolin {

class DbConnection;

// The columns of database.table (`Patient_Data`, `tbMaster`) in the table's order, spelled as
// the catalogue keeps them (PostgreSQL: unquoted names in lower case); empty when there is no
// such table. The whole database's columns are read in one statement once per session of the
// connection and kept with it, so a column added while a session is open is seen from the next
// session on.
TAVROLIN_PRIVATE_EXPORT QStringList tableColumns(const DbConnection& db, const QString& database, const QString& table);

// What `read` works out from the catalogue, kept under `key` with the connection's session as
// tableColumns keeps its answers (an empty answer is read again).
TAVROLIN_PRIVATE_EXPORT QStringList rememberedForSession(const DbConnection& db, const QString& key,
                                                         const std::function<QStringList()>& read);

} // namespace Tavrolin
