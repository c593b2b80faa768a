#include "Tavrolin/platform/db/LockWaits.h"

#include "Tavrolin/platform/db/PostgresDriver.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlResult>
#include <algorithm>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <thread>

namespace Tavrolin {

using Milliseconds = LockWaitAllowance::Milliseconds;

LockWaitAllowance::Milliseconds LockWaitAllowance::left(Clock::time_point now)
{
    if (m_lastMet && now - *m_lastMet >= kRestoredAfter) {
        m_left = kWhole;
        m_lastMet.reset();
    }
    return m_left;
}

void LockWaitAllowance::met(Clock::time_point now, Milliseconds waited)
{
    m_left = std::max(Milliseconds(0), m_left - waited);
    m_lastMet = now;
}

void LockWaitAllowance::restore()
{
    m_left = kWhole;
    m_lastMet.reset();
}

namespace {

template <typename Handle>
Handle handleOf(const QVariant& handle, const char* typeName)
{
    if (!handle.isValid() || qstrcmp(handle.typeName(), typeName) != 0)
        return nullptr;
    return *static_cast<const Handle*>(handle.constData());
}

// SQLite calls the busy handler each time a statement finds the database locked; the handler
// sleeps a short step and lets it try again while allowance is left.
class SqliteLockWaits : public LockWaits {
public:
    void beforeStatement(const QSqlDatabase& db) override
    {
        m_metLock = false;
        // Replaces the busy timeout the connection was opened with; set at every statement, so
        // that a connection the host opened again has it as well.
        if (auto* handle = db.driver() ? handleOf<sqlite3*>(db.driver()->handle(), "sqlite3*") : nullptr)
            sqlite3_busy_handler(handle, &SqliteLockWaits::onBusy, this);
    }

    void afterStatement(const QSqlQuery& query, const QSqlError& error) override
    {
        if (error.type() != QSqlError::NoError || m_metLock || !query.result())
            return;
        auto* stmt = handleOf<sqlite3_stmt*>(query.result()->handle(), "sqlite3_stmt*");
        if (stmt && !sqlite3_stmt_readonly(stmt))
            m_allowance.restore();
    }

    void release(const QSqlDatabase& db) override
    {
        if (auto* handle = db.driver() ? handleOf<sqlite3*>(db.driver()->handle(), "sqlite3*") : nullptr)
            sqlite3_busy_handler(handle, nullptr, nullptr);
    }

private:
    static int onBusy(void* self, int /*tries*/)
    {
        auto& waits = *static_cast<SqliteLockWaits*>(self);
        waits.m_metLock = true;
        const auto start = LockWaitAllowance::Clock::now();
        const Milliseconds left = waits.m_allowance.left(start);
        if (left <= Milliseconds(0)) {
            waits.m_allowance.met(start, Milliseconds(0));
            return 0;
        }
        std::this_thread::sleep_for(std::min(left, kStep));
        const auto end = LockWaitAllowance::Clock::now();
        waits.m_allowance.met(end, std::chrono::duration_cast<Milliseconds>(end - start));
        return 1;
    }

    static constexpr Milliseconds kStep{20};
    LockWaitAllowance m_allowance;
    bool m_metLock = false;
};

// PostgreSQL waits for a lock as long as lock_timeout allows and then fails the statement with
// SQLSTATE 55P03; the session's lock_timeout follows what is left (1 ms once it is spent, since
// 0 would mean waiting for ever). It changes only after a lock was met, so statements that meet
// none cost no extra round trip. Every session starts with the whole allowance (openPostgres
// sends lock_timeout with the connection request, so a reopened session has it too). A SET run
// inside a transaction block is undone when the block or a savepoint rolls back: what was set
// there counts as unknown once the block has ended or a ROLLBACK has run, and is set again.
class PostgresLockWaits : public LockWaits {
public:
    void beforeStatement(const QSqlDatabase& db) override
    {
        const auto* driver = qobject_cast<const PostgresDriver*>(db.driver());
        PGconn* conn = driver ? driver->connection() : nullptr;
        if (!conn)
            return;
        if (driver->session() != m_session) {
            m_session = driver->session();
            bool ok = false;
            const int atStart = driver->startupSetting(QStringLiteral("lock_timeout")).toInt(&ok);
            m_applied = ok && atStart > 0 ? Milliseconds(atStart) : Milliseconds(-1);
            m_setInBlock = false;
        }
        const bool inBlock = PQtransactionStatus(conn) != PQTRANS_IDLE;
        if (m_setInBlock && !inBlock) {
            m_setInBlock = false;
            m_applied = Milliseconds(-1);   // committed or rolled back: not known which
        }
        const Milliseconds left = m_allowance.left(LockWaitAllowance::Clock::now());
        const Milliseconds wanted = std::max(left, Milliseconds(1));
        if (wanted == m_applied)
            return;
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("SET lock_timeout = %1").arg(wanted.count()))) {
            m_applied = wanted;
            m_setInBlock = inBlock;
        } else {
            m_applied = Milliseconds(-1);
        }
    }

    void afterStatement(const QSqlQuery& query, const QSqlError& error) override
    {
        if (m_setInBlock && query.lastQuery().trimmed().startsWith(u"ROLLBACK", Qt::CaseInsensitive))
            m_applied = Milliseconds(-1);
        if (error.type() != QSqlError::NoError) {
            if (error.nativeErrorCode() == QLatin1String("55P03"))
                m_allowance.met(LockWaitAllowance::Clock::now(), std::max(m_applied, Milliseconds(0)));
            return;
        }
        if (!query.isSelect())
            m_allowance.restore();
    }

private:
    quint64 m_session = 0;
    LockWaitAllowance m_allowance;
    Milliseconds m_applied{-1};
    bool m_setInBlock = false;
};

} // namespace

std::unique_ptr<LockWaits> LockWaits::create(Backend backend)
{
    if (backend == Backend::SQLite)
        return std::make_unique<SqliteLockWaits>();
    return std::make_unique<PostgresLockWaits>();
}

} // namespace Tavrolin
