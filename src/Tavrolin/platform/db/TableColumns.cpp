#include "Tavrolin/platform/db/TableColumns.h"

#include "Tavrolin/platform/db/DbConnection_p.h"

namespace Tavrolin {

QStringList rememberedForSession(const DbConnection& db, const QString& key, const std::function<QStringList()>& read)
{
    return DbConnectionPrivate::get(db)->rememberedForSession(key, read);
}

QStringList tableColumns(const DbConnection& db, const QString& database, const QString& table)
{
    // Every table's columns of the database in one statement, the first time one is asked for
    // in a session: a save's first history copies need about twenty of them. Kept as
    // "table<tab>column", tables in lower case.
    const QStringList all = rememberedForSession(db, QStringLiteral("columns of ") + database.toLower(), [&] {
        QSqlQuery q;
        if (db.backend() == Backend::SQLite) {
            // Only our two attached names reach the SQL text.
            Q_ASSERT(database == u"Patient_Data" || database == u"Build_File");
            q = db.run(QStringLiteral("select m.name, p.name from %1.sqlite_master m, pragma_table_info(m.name, ?) p "
                                      "where m.type = 'table' order by m.name, p.cid")
                           .arg(database),
                       {database});
        } else {
            q = db.run(QStringLiteral("select c.relname, a.attname from pg_catalog.pg_attribute a "
                                      "join pg_catalog.pg_class c on c.oid = a.attrelid "
                                      "join pg_catalog.pg_namespace n on n.oid = c.relnamespace "
                                      "where n.nspname = lower(?) and c.relkind in ('r', 'p') "
                                      "and a.attnum > 0 and not a.attisdropped order by c.relname, a.attnum"),
                       {database});
        }
        QStringList rows;
        while (q.next())
            rows << q.value(0).toString().toLower() + u'\t' + q.value(1).toString();
        return rows;
    });
    const QString prefix = table.toLower() + u'\t';
    QStringList names;
    for (const QString& row : all) {
        if (row.startsWith(prefix))
            names << row.mid(prefix.size());
    }
    return names;
}

} // namespace Tavrolin
