#pragma once

// How a failure reported by a Qt SQL driver becomes the library's Error: one place for the
// connection (a statement that fails) and the recordset (a row that cannot be read), so that a
// failure reads the same wherever it happens.

#include "Tavrolin/platform/Error.h"

#include <QSqlError>
#include <QString>

namespace Tavrolin {

// The server's primary message, its code (SQLSTATE or SQLite result code) and the statement.
Error driverError(const QSqlError& error, const QString& statement);

} // namespace Tavrolin
