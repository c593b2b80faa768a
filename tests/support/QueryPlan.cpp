/*
 * Asks the database for its plan of a statement and returns the plan's rows joined by newlines.
 * The statement is rendered for the connection's dialect, then SQLite explains it with bound
 * values, while the other branch prepares it, explains its execution and drops it again.
 */
#include "QueryPlan.h"
#include "Tavrolin/platform/db/SqlDialect.h"
#include "Tavrolin/platform/db/Statement.h"

#include <QSqlDriver>
#include <QSqlField>
#include <QSqlQuery>
#include <QStringList>

namespace Tavrolin::Testing {

QString queryPlan(const DbConnection& db, const Statement& statement)
{
    const Statement::Rendered r = statement.render(db.dialect());
    QStringList plan;
    if (db.backend() == Backend::SQLite) {
        QSqlQuery q = db.run(QStringLiteral("explain query plan ") + r.sql, r.values);
        while (q.next())
            plan << q.value(3).toString();
        return plan.join(u'\n');
    }
    // Numbers the placeholders from left to right: "a = ? and b = ?" becomes "a = $1 and b = $2".
    QString sql;
    int n = 0;
    for (const QChar ch : r.sql)
        sql += ch == u'?' ? QStringLiteral("$%1").arg(++n) : QString(ch);
    db.run(QStringLiteral("PREPARE tavrolin_plan AS ") + sql, {});
    QStringList args;
    for (const QVariant& v : r.values) {
        QSqlField f{QString(), QMetaType(QMetaType::QString)};
        f.setValue(v.toString());
        args << db.database().driver()->formatValue(f);
    }
    const QString execute = args.isEmpty() ? QStringLiteral("EXPLAIN EXECUTE tavrolin_plan")
                                           : QStringLiteral("EXPLAIN EXECUTE tavrolin_plan(%1)").arg(args.join(u','));
    QSqlQuery q = db.run(execute, {});
    while (q.next())
        plan << q.value(0).toString();
    // A prepared name lasts for the session, so a second call on this connection could not prepare
    // it while it exists.
    db.run(QStringLiteral("DEALLOCATE tavrolin_plan"), {});
    return plan.join(u'\n');
}

} // namespace Tavrolin::Testing
