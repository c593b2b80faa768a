/*
 * Builds multi-row inserts and wraps transactions for bulk loading. Rows passed to add() gather in
 * one flat value list until a batch is full, then writeRows() binds and executes them; flush()
 * writes the shorter remainder. BatchInsert opens no transaction itself, so a caller wanting all
 * or nothing holds a Transaction around it and calls flush() before commit(). Failures on the Qt
 * objects used directly here become Error through raise().
 */
#include "schema/Loader.h"

#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/db/DbConnection.h"

#include <QSqlError>

namespace Tavrolin::Schema::Detail {

namespace {

[[noreturn]] void raise(const QSqlError& error, const QString& sql)
{
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.driverText().trimmed();
    if (text.isEmpty())
        text = QStringLiteral("The database refused the statement.");
    throw Error(Error::DatabaseError, text, error.nativeErrorCode(), sql);
}

} // namespace

QString qualified(const Table& table)
{
    return databaseName(table.database) + u'.' + table.name;
}

QSqlQuery run(DbConnection& db, const QString& sql, const QVariantList& values)
{
    return db.run(sql, values);
}

qint64 count(DbConnection& db, const Table& table)
{
    QSqlQuery q = run(db, QStringLiteral("select count(*) from ") + qualified(table));
    return q.next() ? q.value(0).toLongLong() : 0;
}

BatchInsert::BatchInsert(DbConnection& db, const Table& table, QStringList columns)
    : m_db(db)
    , m_table(qualified(table))
    , m_columns(std::move(columns))
{
    if (m_columns.isEmpty()) {
        for (const Column& c : table.columns)
            m_columns << c.name;
    }
    // SQLite parses placeholders in time quadratic in their number, so its statements stay
    // small; PostgreSQL takes up to 65535 parameters a statement, and a few hundred rows keep
    // each one moderate.
    const int maxValues = db.backend() == Backend::SQLite ? 1000 : 20000;
    // Whole rows that fit under the value limit, kept between 1 and 500. With 10 columns SQLite
    // gets 1000 / 10 = 100 rows, while PostgreSQL's 20000 / 10 = 2000 is cut to 500.
    m_rowsPerStatement = std::max(1, std::min(500, maxValues / int(m_columns.size())));
}

// Does not flush: rows still pending are dropped, so call flush() after the last add().
BatchInsert::~BatchInsert() = default;

// Two columns and three rows end in "values (?,?),(?,?),(?,?)". Column names go in unquoted.
QString BatchInsert::statementFor(int rows) const
{
    QString one = QStringLiteral("(");
    for (int i = 0; i < m_columns.size(); ++i)
        one += i ? QStringLiteral(",?") : QStringLiteral("?");
    one += u')';
    QString sql = QStringLiteral("insert into %1 (%2) values ").arg(m_table, m_columns.join(u','));
    sql.reserve(sql.size() + rows * (one.size() + 1));
    for (int r = 0; r < rows; ++r) {
        if (r)
            sql += u',';
        sql += one;
    }
    return sql;
}

void BatchInsert::add(const QVariantList& row)
{
    Q_ASSERT(row.size() == m_columns.size());
    m_pending.append(row);
    if (++m_pendingRows == m_rowsPerStatement)
        writeRows(m_pendingRows);
}

void BatchInsert::flush()
{
    if (m_pendingRows > 0)
        writeRows(m_pendingRows);
}

void BatchInsert::writeRows(int rows)
{
    std::unique_ptr<QSqlQuery> partial;
    QSqlQuery* q;
    QString sql;
    if (rows == m_rowsPerStatement) {
        if (!m_full) {
            m_full = std::make_unique<QSqlQuery>(m_db.database());
            sql = statementFor(rows);
            if (!m_full->prepare(sql)) {
                // Copied before the reset destroys the query that holds it. The reset makes a
                // later full batch prepare again instead of reusing a failed statement.
                const QSqlError e = m_full->lastError();
                m_full.reset();
                // The error carries the one-row form of the SQL, which stays readable where the
                // real text may repeat hundreds of rows.
                raise(e, statementFor(1));
            }
        }
        q = m_full.get();
    } else {
        partial = std::make_unique<QSqlQuery>(m_db.database());
        sql = statementFor(rows);
        if (!partial->prepare(sql))
            raise(partial->lastError(), statementFor(1));
        q = partial.get();
    }
    // Positions run on across rows: with 3 columns, the second row's first value binds at index 3.
    for (int i = 0; i < m_pending.size(); ++i)
        q->bindValue(i, m_pending.at(i));
    if (!q->exec())
        raise(q->lastError(), statementFor(1));
    // Reached only after a successful exec, so written() never counts a failed batch.
    m_written += rows;
    m_pending.clear();
    m_pendingRows = 0;
}

Transaction::Transaction(DbConnection& db)
    : m_db(db.database())
{
    if (!m_db.transaction())
        raise(m_db.lastError(), QStringLiteral("begin transaction"));
    m_open = true;
}

Transaction::~Transaction()
{
    if (m_open)
        m_db.rollback();
}

void Transaction::commit()
{
    if (!m_db.commit())
        raise(m_db.lastError(), QStringLiteral("commit"));
    // Cleared only once the commit succeeds; if it fails, the destructor still rolls back.
    m_open = false;
}

} // namespace Tavrolin::Schema::Detail
