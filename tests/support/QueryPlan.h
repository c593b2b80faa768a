#pragma once

// The plan the database makes for a statement, as text: EXPLAIN QUERY PLAN on SQLite, EXPLAIN of
// a prepared statement with the values filled in on PostgreSQL (so that a pattern's prefix
// counts, as it does when the library runs it).

#include "Tavrolin/platform/db/DbConnection.h"
#include "Tavrolin/platform/db/Statement.h"

#include <QString>

namespace Tavrolin::Testing {

QString queryPlan(const DbConnection& db, const Statement& statement);

} // namespace Tavrolin::Testing
