#include "Tavrolin/platform/db/PostgresDialect.h"

#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/db/DbConnection.h"

namespace Tavrolin {

QString PostgresDialect::dateText(const QString& sqlExpression) const
{
    return QStringLiteral("to_char(%1, 'MM/DD/YYYY')").arg(sqlExpression);
}

QString PostgresDialect::currentDateTime() const
{
    return QStringLiteral("LOCALTIMESTAMP(0)");
}

QString PostgresDialect::foldedText(const QString& sqlExpression) const
{
    return QStringLiteral("lower(%1)").arg(sqlExpression);
}

QString PostgresDialect::foldCase(const QString& text) const
{
    return text.toLower();
}

QString PostgresDialect::likeCondition(const QString& sqlExpression, const QString& pattern,
                                       QVariantList& values) const
{
    // Both sides lowered: an index on lower(column) text_pattern_ops answers a prefix.
    values << QVariant(pattern);
    return QStringLiteral("lower(%1) LIKE lower(?) ESCAPE '\\'").arg(sqlExpression);
}

QString PostgresDialect::foldedPrefixCondition(const QString& column, const QString& text,
                                               QVariantList& values) const
{
    // The column is compared byte by byte (COLLATE "C"), where a fixed prefix is a range of its
    // index; lower() here is the lower() that filled it.
    values << QVariant(Statement::escapeLike(text) + u'%');
    return QStringLiteral("%1 LIKE lower(?) ESCAPE '\\'").arg(column);
}

QString PostgresDialect::sameTextCondition(const QString& sqlExpression, const QString& text,
                                           QVariantList& values) const
{
    values << QVariant(text);
    return QStringLiteral("lower(%1) = lower(?)").arg(sqlExpression);
}

QVariant PostgresDialect::bindDate(const QDate& date) const
{
    return date.isValid() ? QVariant(date) : QVariant();
}

QVariant PostgresDialect::bindDateTime(const QDateTime& dateTime) const
{
    // As the wall-clock text: the column has no zone.
    return dateTime.isValid() ? QVariant(dateTime.toString(u"yyyy-MM-dd hh:mm:ss")) : QVariant();
}

bool PostgresDialect::isUniqueViolation(const Error& error) const
{
    return error.nativeCode() == u"23505";
}

Recordset PostgresDialect::callProcedure(const DbConnection& connection, const QString& database,
                                         const QString& procedure) const
{
    Statement call;
    call.sql(u"select * from ").table(database + QStringLiteral("..") + procedure).sql(u"()");
    return connection.query(call);
}

} // namespace Tavrolin
