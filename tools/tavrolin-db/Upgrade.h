#pragma once

#include <QString>
#include <functional>

namespace Tavrolin {
class DbConnection;
}

// tavrolin-db upgrade: brings both databases to the schema this program describes, one line
// on `out` for each thing it did. Errors propagate (exit status 1).
int upgradeCommand(Tavrolin::DbConnection& db, const std::function<void(const QString&)>& out);
