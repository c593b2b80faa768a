#include "Tavrolin/platform/db/DriverError.h"

namespace Tavrolin {

namespace {

// The server's primary message only: PostgreSQL adds a severity, the statement's position
// and the SQLSTATE, which the error carries apart.
QString primaryMessage(const QSqlError& error)
{
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.driverText().trimmed();
    text = text.section(u'\n', 0, 0).trimmed();
    for (const char* severity : {"ERROR:", "FATAL:", "PANIC:"}) {
        if (text.startsWith(QLatin1StringView(severity)))
            text = text.mid(qstrlen(severity)).trimmed();
    }
    const QString code = error.nativeErrorCode();
    if (!code.isEmpty() && text.endsWith(QStringLiteral("(%1)").arg(code)))
        text.chop(code.size() + 2);
    text = text.trimmed();
    return text.isEmpty() ? QStringLiteral("The database refused the statement.") : text;
}

} // namespace

Error driverError(const QSqlError& error, const QString& statement)
{
    return Error(Error::DatabaseError, primaryMessage(error), error.nativeErrorCode(), statement);
}

} // namespace Tavrolin
