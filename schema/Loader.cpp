/*
 * Writes rows to a table many at a time and wraps such work in a transaction. add() flattens rows
 * into one value list, and once a batch is full writeRows() sends it, by COPY where a PostgreSQL
 * handle was found and otherwise by a multi-row INSERT. The caller must end with flush(), because
 * the destructor writes nothing and a last, partly filled batch would be lost. Failures throw
 * Error, so an open Transaction rolls back as the stack unwinds.
 */
#include "schema/Loader.h"

#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/db/DbConnection.h"
#include "Tavrolin/platform/db/SqlDialect.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDriver>
#include <QSqlError>
#include <QTime>
#include <cmath>
#include <libpq-fe.h>

// As the library's PostgreSQL driver hands out its connection.
Q_DECLARE_OPAQUE_POINTER(PGconn*)
Q_DECLARE_METATYPE(PGconn*)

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

// PostgreSQL's COPY text format: what the library's driver binds as NULL is \N; backslash, tab,
// newline and carriage return are escaped; the rest as the driver's parameters read.
void appendCopyValue(QByteArray& out, const QVariant& v)
{
    // In Qt 6 QVariant::isNull() does not look into the value it holds, so a null QString or an
    // invalid date has to be tested by its type; otherwise a null string would be written as empty
    // text.
    const bool null = v.isNull()
        || (v.typeId() == QMetaType::QString && v.toString().isNull())
        || (v.typeId() == QMetaType::QDate && !v.toDate().isValid())
        || (v.typeId() == QMetaType::QDateTime && !v.toDateTime().isValid());
    if (null) {
        out += "\\N";
        return;
    }
    QString text;
    switch (v.typeId()) {
    case QMetaType::Bool: text = v.toBool() ? QStringLiteral("true") : QStringLiteral("false"); break;
    case QMetaType::QDate: text = v.toDate().toString(Qt::ISODate); break;
    case QMetaType::QDateTime: text = v.toDateTime().toString(u"yyyy-MM-dd HH:mm:ss"); break;
    // 17 significant digits bring a double back unchanged: 0.1 goes out as 0.10000000000000001.
    case QMetaType::Double: text = QString::number(v.toDouble(), 'g', 17); break;
    default: text = v.toString(); break;
    }
    // The bytes of a multi-byte UTF-8 character are 0x80 or above, so none can be mistaken for a
    // character that is escaped.
    for (const char c : text.toUtf8()) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c; break;
        }
    }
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
    // With 12 columns SQLite gets 1000 / 12 = 83 rows a statement; with 30 the other limit gives
    // 666, cut to 500. More columns than values still leaves one row. The column list must not be
    // empty, as its size is the divisor.
    m_rowsPerStatement = std::max(1, std::min(500, maxValues / int(m_columns.size())));
    // PostgreSQL takes the rows through COPY, far cheaper than binding each value.
    if (db.backend() == Backend::PostgreSQL) {
        // A driver handle of another type casts to null, and the rows then go through INSERT.
        m_copy = qvariant_cast<PGconn*>(db.database().driver()->handle());
        if (m_copy)
            m_rowsPerStatement = 5000;
    }
}

BatchInsert::~BatchInsert() = default;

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

void BatchInsert::copyRows(int rows)
{
    auto* conn = static_cast<PGconn*>(m_copy);
    const QString sql = QStringLiteral("COPY %1 (%2) FROM STDIN").arg(m_table, m_columns.join(u','));
    auto failure = [&](PGresult* result) {
        // The message is taken before the results are drained, since further calls on the
        // connection may replace it.
        const QString text = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
        const QString code = result ? QString::fromLatin1(PQresultErrorField(result, PG_DIAG_SQLSTATE)) : QString();
        PQclear(result);
        // Nothing of the failed COPY may linger on the connection.
        while (PGresult* rest = PQgetResult(conn))
            PQclear(rest);
        throw Error(Error::DatabaseError, text.isEmpty() ? QStringLiteral("COPY failed.") : text, code, sql);
    };
    PGresult* started = PQexec(conn, sql.toUtf8().constData());
    if (PQresultStatus(started) != PGRES_COPY_IN)
        failure(started);
    PQclear(started);
    QByteArray data;
    data.reserve(rows * int(m_columns.size()) * 16);
    const int columns = int(m_columns.size());
    for (int i = 0; i < m_pending.size(); ++i) {
        appendCopyValue(data, m_pending.at(i));
        // The list is flat, so a row ends where the count divides by the columns: with 3, index 2
        // gives 3 % 3 = 0 and a newline.
        data += (i + 1) % columns ? '\t' : '\n';
    }
    if (PQputCopyData(conn, data.constData(), int(data.size())) != 1 || PQputCopyEnd(conn, nullptr) != 1)
        failure(nullptr);
    PGresult* done = PQgetResult(conn);
    if (PQresultStatus(done) != PGRES_COMMAND_OK)
        failure(done);
    PQclear(done);
    // libpq accepts the next command only after PQgetResult() has returned null.
    while (PGresult* rest = PQgetResult(conn))
        PQclear(rest);
    m_written += rows;
    m_pending.clear();
    m_pendingRows = 0;
}

void BatchInsert::writeRows(int rows)
{
    if (m_copy) {
        copyRows(rows);
        return;
    }
    std::unique_ptr<QSqlQuery> partial;
    QSqlQuery* q;
    QString sql;
    // Full batches share m_full; a shorter one from flush() has another number of placeholders and
    // is prepared for that one use.
    if (rows == m_rowsPerStatement) {
        if (!m_full) {
            m_full = std::make_unique<QSqlQuery>(m_db.database());
            sql = statementFor(rows);
            if (!m_full->prepare(sql)) {
                // The error is copied before reset() destroys the query, and the empty m_full
                // makes a later batch prepare again. The error quotes the one-row form instead of
                // hundreds of placeholder groups.
                const QSqlError e = m_full->lastError();
                m_full.reset();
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
    for (int i = 0; i < m_pending.size(); ++i)
        q->bindValue(i, m_pending.at(i));
    if (!q->exec())
        raise(q->lastError(), statementFor(1));
    m_written += rows;
    // Reached on success alone, so a failed batch stays pending and uncounted; m_written counts
    // rows executed, not rows committed.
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
    // When the commit fails, raise() leaves m_open true, so the destructor still rolls back.
    if (!m_db.commit())
        raise(m_db.lastError(), QStringLiteral("commit"));
    m_open = false;
}

} // namespace Tavrolin::Schema::Detail
