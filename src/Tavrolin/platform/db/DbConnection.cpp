/*
 * Runs the library's statements on one named Qt connection and keeps track of whether that
 * connection is open, lost or unreachable. The public class forwards to its private part, where
 * query, execute and executeScript all end in run(). That method tells the observer, reopens a
 * lost PostgreSQL session where this is allowed, applies the lock-wait allowance and turns a
 * driver failure into an Error. Answers that hold for one server session are kept with that
 * session's number and asked again after a reconnect. The Qt connection is looked up by name each
 * time, so no handle is stored here.
 */
#include "Tavrolin/platform/db/DbConnection.h"
#include "Tavrolin/platform/db/DbConnection_p.h"

#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/db/DriverError.h"

#include "Tavrolin/platform/db/PostgresDriver.h"

#include <QCoreApplication>
#include <QSqlDriver>
#include <QSqlError>
#include <QTimer>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace Tavrolin {

namespace {

// Words for the clerk who sees the message; the error keeps its number and the server's code.
const char* const kLost = "The connection to the database was lost.";
const char* const kClosed = "The connection to the database is closed.";

// The reason goes through driverError only when the driver gave some text; otherwise the plain
// sentence is used. The native code and the statement are kept either way.
Error lostConnection(const QSqlError& error, const QString& sql)
{
    const QString reason = error.databaseText().trimmed().isEmpty() && error.driverText().trimmed().isEmpty()
        ? QString()
        : driverError(error, sql).description();
    const QString text = reason.isEmpty()
        ? QString::fromLatin1(kLost)
        : QStringLiteral("The connection to the database was lost (%1).").arg(reason);
    return Error(Error::DatabaseError, text, error.nativeErrorCode(), sql);
}

// Handle must be the very type that typeName spells, as in handleOf<sqlite3*>(db, "sqlite3*"): the
// name check is what makes the cast of the variant's raw data valid. Gives null when there is no
// driver or its handle is of another type.
template <typename Handle>
Handle handleOf(const QSqlDatabase& db, const char* typeName)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), typeName) != 0)
        return nullptr;
    return *static_cast<const Handle*>(handle.constData());
}

PGconn* pgconnOf(const QSqlDatabase& db)
{
    const auto* driver = qobject_cast<const PostgresDriver*>(db.driver());
    return driver ? driver->connection() : nullptr;
}

} // namespace

DbConnection::DbConnection(const QString& connectionName, std::unique_ptr<SqlDialect> dialect,
                           QObject* parent)
    : QObject(parent)
    , m_d(std::make_unique<DbConnectionPrivate>(this, connectionName, std::move(dialect)))
{
}

DbConnection::~DbConnection() = default;

const SqlDialect& DbConnection::dialect() const { return m_d->dialect(); }
Backend DbConnection::backend() const { return m_d->backend(); }
QSqlDatabase DbConnection::database() const { return m_d->database(); }
QString DbConnection::connectionName() const { return m_d->m_connectionName; }
bool DbConnection::isOpen() const { return m_d->isOpen(); }
ConnectionState DbConnection::state() const { return m_d->state(); }
bool DbConnection::inTransaction() const { return m_d->inTransaction(); }
bool DbConnection::isReadOnly() const { return m_d->isReadOnly(); }
Recordset DbConnection::query(const Statement& statement) const { return m_d->query(statement); }
int DbConnection::execute(const Statement& statement) const { return m_d->execute(statement); }
Recordset DbConnection::callProcedure(const QString& qualifiedName) const { return m_d->callProcedure(qualifiedName); }
void DbConnection::executeScript(const QString& sql) const { m_d->executeScript(sql); }
QSqlQuery DbConnection::run(const QString& sql, const QVariantList& values) const { return m_d->run(sql, values); }
void DbConnection::setStatementObserver(StatementObserver observer) { m_d->m_observer = std::move(observer); }

// The lock waits ask m_dialect and not the parameter, which has been moved from by then; m_dialect
// must therefore stay declared before m_lockWaits.
DbConnectionPrivate::DbConnectionPrivate(DbConnection* q, const QString& connectionName,
                                         std::unique_ptr<SqlDialect> dialect)
    : q(q)
    , m_connectionName(connectionName)
    , m_dialect(std::move(dialect))
    , m_lockWaits(LockWaits::create(m_dialect->backend()))
{
}

DbConnectionPrivate::~DbConnectionPrivate()
{
    {
        // The false keeps Qt from opening a closed connection just to destroy it. The inner block
        // ends this handle's life before removeDatabase, which needs the connection to be out of
        // use.
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        if (db.isOpen()) {
            // A result still open elsewhere would keep the handle alive past this object.
            m_lockWaits->release(db);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

QSqlDatabase DbConnectionPrivate::database() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

bool DbConnectionPrivate::isOpen() const
{
    return database().isOpen();
}

ConnectionState DbConnectionPrivate::state() const
{
    // A connection closed without a statement noticing still has Open stored, so that case is
    // corrected here. Lost and Unreachable are given as stored, though the connection is not open
    // then either.
    if (m_state == ConnectionState::Open && !isOpen())
        return ConnectionState::Closed;
    return m_state;
}

void DbConnectionPrivate::setState(ConnectionState state) const
{
    // The signal goes out only on a real change; run() sets Open before every statement it sends
    // and relies on this.
    if (state == m_state)
        return;
    m_state = state;
    emit q->stateChanged(state);
}

bool DbConnectionPrivate::inTransaction() const
{
    const QSqlDatabase db = database();
    if (!db.isOpen())
        return false;
    if (backend() == Backend::SQLite) {
        auto* handle = handleOf<sqlite3*>(db, "sqlite3*");
        // SQLite switches autocommit off from BEGIN until the commit or rollback, so 0 means a
        // transaction is open, even one begun by plain statement text.
        return handle && sqlite3_get_autocommit(handle) == 0;
    }
    auto* conn = pgconnOf(db);
    // A failed transaction still counts as one, since it has to be rolled back; an unknown status
    // means a broken connection and does not count.
    return conn && PQtransactionStatus(conn) != PQTRANS_IDLE && PQtransactionStatus(conn) != PQTRANS_UNKNOWN;
}

bool DbConnectionPrivate::transactionAborted() const
{
    // After an error PostgreSQL refuses further statements until the transaction is rolled back;
    // SQLite has no such state.
    if (backend() != Backend::PostgreSQL)
        return false;
    auto* conn = pgconnOf(database());
    return conn && PQtransactionStatus(conn) == PQTRANS_INERROR;
}

bool DbConnectionPrivate::isReadOnly() const
{
    if (backend() == Backend::SQLite) {
        // Opened read-write on a file it may not write, SQLite falls back to reading only.
        auto* handle = handleOf<sqlite3*>(database(), "sqlite3*");
        return handle && sqlite3_db_readonly(handle, "Patient_Data") == 1;
    }
    // Asked once per session.
    if (m_readOnly && m_readOnly->first == session() && session() != 0)
        return m_readOnly->second;
    const bool readOnly = query(Statement(u"select current_setting('transaction_read_only') as ro"))
                              .text(QStringLiteral("ro")) == u"on";
    // The session is read after the query, because the query may have reopened a lost connection
    // and its answer then belongs to the new session.
    m_readOnly = std::pair{session(), readOnly};
    return readOnly;
}

// Gives 0 when the driver is closed or is not a PostgresDriver, so 0 never stands for a live
// server session.
quint64 DbConnectionPrivate::session() const
{
    const auto* driver = qobject_cast<const PostgresDriver*>(database().driver());
    return driver && driver->isOpen() ? driver->session() : 0;
}

QStringList DbConnectionPrivate::rememberedForSession(const QString& key, const std::function<QStringList()>& read) const
{
    if (m_rememberedSession != session()) {
        m_remembered.clear();
        m_rememberedSession = session();
    }
    if (const auto it = m_remembered.constFind(key); it != m_remembered.cend())
        return *it;
    const QStringList value = read();
    // The read may have reopened a lost session: keep the answer under the session it came from.
    if (m_rememberedSession != session()) {
        m_remembered.clear();
        m_rememberedSession = session();
    }
    // An empty answer is not kept, so the next call reads again.
    if (!value.isEmpty())
        m_remembered.insert(key, value);
    return value;
}

// A failed attempt is stored in m_unreachable and thrown again without a new attempt until the
// timer clears it, which happens once control is back in the event loop. With q as the timer's
// context, the callback is dropped if the connection object is destroyed first.
void DbConnectionPrivate::reopen(QSqlDatabase& db, const QString& sql) const
{
    if (m_unreachable)
        throw *m_unreachable;
    if (!db.open()) {
        const QSqlError e = db.lastError();
        const QString reason = (e.databaseText().trimmed().isEmpty() ? e.driverText() : e.databaseText()).trimmed();
        m_unreachable = Error(Error::DatabaseError,
                              reason.isEmpty() ? QStringLiteral("The database server cannot be reached.")
                                               : QStringLiteral("The database server cannot be reached (%1).").arg(reason),
                              e.nativeErrorCode(), sql);
        // Once per action: the statements after this one in the same action fail at once.
        QTimer::singleShot(0, q, [this] { m_unreachable.reset(); });
        setState(ConnectionState::Unreachable);
        throw *m_unreachable;
    }
    m_lost = false;
    setState(ConnectionState::Open);
}

QSqlQuery DbConnectionPrivate::run(const QString& sql, const QVariantList& values) const
{
    // The observer sees the text before anything is checked, so it also hears of statements that
    // then fail; the values are not passed to it.
    if (m_observer) {
        // A copy: the observer may replace itself.
        const DbConnection::StatementObserver observer = m_observer;
        observer(sql);
    }
    QSqlDatabase db = database();
    if (!db.isOpen()) {
        // Only a PostgreSQL connection that an earlier statement found lost is reopened, and not
        // inside a transaction: its earlier statements went with the old session, and going on in
        // a new one would carry out just the rest. With m_lost set and m_transactions at 1, the
        // caller gets ObjectClosed with the "lost" text.
        if (!m_lost || backend() != Backend::PostgreSQL || m_transactions > 0)
            throw Error(Error::ObjectClosed, QString::fromLatin1(m_lost ? kLost : kClosed), QString(), sql);
        reopen(db, sql);
    }
    m_lost = false;
    setState(ConnectionState::Open);
    QSqlQuery q(db);
    // A PostgreSQL result is read whole, so that a list survives the statements run while it is
    // read (our driver always reads whole; Qt's QPSQL would stream a forward-only result).
    q.setForwardOnly(m_dialect->backend() != Backend::PostgreSQL);
    m_lockWaits->beforeStatement(db);
    bool ok;
    if (values.isEmpty()) {
        ok = q.exec(sql);
    } else {
        ok = q.prepare(sql);
        if (ok) {
            for (const QVariant& v : values)
                q.addBindValue(v);
            ok = q.exec();
        }
    }
    // Reached after a failed prepare as well, so each beforeStatement is followed by its
    // afterStatement; success is passed as an empty QSqlError.
    m_lockWaits->afterStatement(q, ok ? QSqlError() : q.lastError());
    if (!ok) {
        // The driver closes a connection that the server ended (pg_terminate_backend, a restart)
        // or that broke on the way.
        if (!db.isOpen()) {
            // The failed statement is not repeated, as the server may have carried it out before
            // the connection broke. Setting m_lost lets the next call reopen the session.
            m_lost = true;
            setState(ConnectionState::Lost);
            throw lostConnection(q.lastError(), sql);
        }
        // The connection is still open, so the failure is the statement's own and the state stays
        // Open.
        throw driverError(q.lastError(), sql);
    }
    return q;
}

Recordset DbConnectionPrivate::query(const Statement& statement) const
{
    const Statement::Rendered r = statement.render(*m_dialect);
    return Recordset(run(r.sql, r.values), r.sql);
}

int DbConnectionPrivate::execute(const Statement& statement) const
{
    const Statement::Rendered r = statement.render(*m_dialect);
    QSqlQuery q = run(r.sql, r.values);
    // Qt gives -1 when the number of rows cannot be determined.
    return q.numRowsAffected();
}

int DbConnection::Execute(const QVariant& statement) const
{
    // The variant must hold exactly a Statement; no conversion is tried, so a plain string is
    // refused with error 13.
    if (statement.metaType() != QMetaType::fromType<Statement>())
        throw Error(13, QCoreApplication::translate("Tavrolin::Error", "Type mismatch"));
    return execute(statement.value<Statement>());
}

Recordset DbConnectionPrivate::callProcedure(const QString& qualifiedName) const
{
    const QStringList parts = qualifiedName.split(u'.');
    // "Build_File.X" gives the database Build_File and the procedure X; a bare "X" is looked for
    // in Patient_Data.
    const QString database = parts.size() > 1 ? parts.front() : QStringLiteral("Patient_Data");
    const QString procedure = parts.back();
    Statement::checkIdentifier(database);
    Statement::checkIdentifier(procedure);
    return m_dialect->callProcedure(*q, database, procedure);
}

void DbConnectionPrivate::executeScript(const QString& sql) const
{
    // Split on ';' outside quotes and dollar-quoted bodies.
    QString current;
    QChar quote;
    bool dollar = false;
    // Each statement runs as soon as its ';' is met, so an error ends the script there, and no
    // transaction is opened here around the whole. For example, "a 'x;y'; b" runs "a 'x;y'" and
    // then "b".
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (dollar) {
            current += c;
            if (c == u'$' && i + 1 < sql.size() && sql.at(i + 1) == u'$') {
                // The second '$' is consumed together with the first, so it cannot be taken for
                // the start of another pair.
                current += sql.at(++i);
                dollar = false;
            }
            continue;
        }
        if (!quote.isNull()) {
            current += c;
            // A doubled quote needs no case of its own: in 'it''s;' the second quote closes the
            // text and the third opens it again at once, so the ';' stays inside.
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'$' && i + 1 < sql.size() && sql.at(i + 1) == u'$') {
            current += c;
            current += sql.at(++i);
            dollar = true;
            continue;
        } else if (c == u';') {
            // Blank pieces are skipped, so ";;" or a trailing line break sends nothing.
            if (!current.trimmed().isEmpty())
                run(current.trimmed(), {});
            current.clear();
            continue;
        }
        current += c;
    }
    // The last statement may come without a closing ';'.
    if (!current.trimmed().isEmpty())
        run(current.trimmed(), {});
}

} // namespace Tavrolin
