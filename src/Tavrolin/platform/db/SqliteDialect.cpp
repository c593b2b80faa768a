#include "Tavrolin/platform/db/SqliteDialect.h"

#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/db/DbConnection.h"

#include <QSqlQuery>

namespace Tavrolin {

SqliteDialect::SqliteDialect(const QString& connectionName) : m_connectionName(connectionName) {}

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

QString SqliteDialect::trigramTable(const QString& table, const QString& column)
{
    return table + u'_' + column + QStringLiteral("_trgm");
}

QString SqliteDialect::trigramValues(const QString& table, const QString& column)
{
    return table + u'_' + column + QStringLiteral("_values");
}

QString SqliteDialect::containsCondition(const QString& database, const QString& table,
                                         const QString& column, const QString& text,
                                         QVariantList& values) const
{
    const QString index = trigramTable(table, column);
    if (database.isEmpty() || !trigramSearchable(text) || !hasTrigramTable(database, index))
        return SqlDialect::containsCondition(database, table, column, text, values);
    // The trigram index gives every distinct value holding the text's trigrams in a row, folding
    // case more widely than LIKE does; the pattern then keeps exactly the rows LIKE keeps. The
    // rows are found by value, through the column's own index.
    QString phrase = text;
    phrase.replace(u'"', QStringLiteral("\"\""));
    values << QVariant(u'"' + phrase + u'"') << QVariant(u'%' + Statement::escapeLike(text) + u'%');
    return QStringLiteral("(%1 IN (SELECT t.%1 FROM %2.%3 AS t WHERE t.%1 MATCH ?) AND %4)")
        .arg(column, database, index, likeCondition(column));
}

bool SqliteDialect::hasTrigramTable(const QString& database, const QString& name) const
{
    if (m_connectionName.isEmpty())
        return false;
    const QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    if (!db.isOpen())
        return false;
    // The schema version moves with every change of the database's tables, so an index made or
    // dropped while the connection is open is seen at the next search. `database` is a checked
    // identifier.
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("PRAGMA %1.schema_version").arg(database)) || !q.next())
        return false;
    const qint64 version = q.value(0).toLongLong();
    Catalogue& c = m_catalogues[database.toLower()];
    if (c.schemaVersion != version) {
        c.trigramTables.clear();
        if (!q.exec(QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table' "
                                   "AND sql LIKE 'CREATE VIRTUAL TABLE%'").arg(database)))
            return false;
        QStringList names;
        while (q.next())
            names << q.value(0).toString();
        // A SQLite built without FTS5 knows the table but cannot read it: searched the plain way.
        for (const QString& n : names) {
            if (n.endsWith(QStringLiteral("_trgm"), Qt::CaseInsensitive) && Statement::isIdentifier(n)
                && q.prepare(QStringLiteral("SELECT rowid FROM %1.%2 WHERE 0").arg(database, n)))
                c.trigramTables.insert(n.toLower());
        }
        c.schemaVersion = version;
    }
    return c.trigramTables.contains(name.toLower());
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
