#include "platform/db/SqliteDialect.h"

#include "platform/Error.h"
#include "platform/db/DbConnection.h"

namespace Tavrolin {

QString SqliteDialect::dateText(const QString& sqlExpression) const
{
    return QStringLiteral("strftime('%m/%d/%Y', %1)").arg(sqlExpression);
}

QString SqliteDialect::currentDateTime() const
{
    return QStringLiteral("datetime('now', 'localtime')");
}

QString SqliteDialect::likeCondition(const QString& sqlExpression) const
{
    // LIKE is case-insensitive for ASCII here; with the whole pattern as one bound value and a
    // NOCASE index on the column, a prefix is answered from the index.
    return QStringLiteral("%1 LIKE ? ESCAPE '\\'").arg(sqlExpression);
}

QVariant SqliteDialect::bindDate(const QDate& date) const
{
    return date.isValid() ? QVariant(date.toString(Qt::ISODate)) : QVariant();
}

QVariant SqliteDialect::bindDateTime(const QDateTime& dateTime) const
{
    return dateTime.isValid() ? QVariant(dateTime.toString(u"yyyy-MM-dd hh:mm:ss")) : QVariant();
}

bool SqliteDialect::isUniqueViolation(const Error& error) const
{
    // SQLITE_CONSTRAINT_PRIMARYKEY and _UNIQUE; the plain SQLITE_CONSTRAINT also stands for
    // NOT NULL and CHECK, so there the message decides.
    const QString& code = error.nativeCode();
    if (code == u"1555" || code == u"2067")
        return true;
    return code == u"19" && error.description().contains(u"UNIQUE constraint failed");
}

Recordset SqliteDialect::callProcedure(const DbConnection& connection, const QString& database,
                                       const QString& procedure) const
{
    Statement find;
    find.sql(u"select Body from ").table(database + QStringLiteral("..tbProcedures"))
        .sql(u" where ProcName = ").text(procedure);
    Recordset rs = connection.query(find);
    if (rs.isEOF()) {
        throw Error(Error::DatabaseError,
                    QStringLiteral("Could not find stored procedure '%1'.").arg(procedure),
                    QString(), QStringLiteral("exec %1.dbo.%2").arg(database, procedure));
    }
    const QString body = rs.text(QStringLiteral("Body"));
    rs.Close();
    // Read at once: the procedure's UPDATE keeps the write lock while its statement is open.
    return Recordset::readAll(connection.run(body, {}), body);
}

} // namespace Tavrolin
