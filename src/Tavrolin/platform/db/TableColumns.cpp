#include "Tavrolin/platform/db/TableColumns.h"

#include "Tavrolin/platform/db/DbConnection_p.h"

namespace Tavrolin {

QStringList rememberedForSession(const DbConnection& db, const QString& key, const std::function<QStringList()>& read)
{
    return DbConnectionPrivate::get(db)->rememberedForSession(key, read);
}

QStringList tableColumns(const DbConnection& db, const QString& database, const QString& table)
{
    return rememberedForSession(db, QStringLiteral("columns of ") + database.toLower() + u'.' + table.toLower(), [&] {
        QSqlQuery q = db.backend() == Backend::SQLite
            ? db.run(QStringLiteral("select name from pragma_table_info(?, ?) order by cid"), {table, database})
            : db.run(QStringLiteral("select a.attname from pg_catalog.pg_attribute a "
                                    "join pg_catalog.pg_class c on c.oid = a.attrelid "
                                    "join pg_catalog.pg_namespace n on n.oid = c.relnamespace "
                                    "where n.nspname = lower(?) and c.relname = lower(?) and c.relkind in ('r', 'p') "
                                    "and a.attnum > 0 and not a.attisdropped order by a.attnum"),
                     {database, table});
        QStringList names;
        while (q.next())
            names << q.value(0).toString();
        return names;
    });
}

} // namespace Tavrolin
