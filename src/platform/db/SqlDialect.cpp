/*
 * Builds two SQL fragments: a dotted database.table name and a LIMIT clause with its leading
 * blank.
 */
#include "platform/db/SqlDialect.h"

namespace Tavrolin {

QString SqlDialect::qualifiedName(const QString& database, const QString& table) const
{
    return database + u'.' + table;
}

QString SqlDialect::rowLimit(int n) const
{
    return QStringLiteral(" LIMIT %1").arg(n);
}

} // namespace Tavrolin
