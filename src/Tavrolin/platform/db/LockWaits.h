#pragma once

// How long a connection waits for locks that other connections hold.
//
// Every statement of the library, and a save's transaction, holds a lock for milliseconds, so a
// lock that lasts longer belongs to something else (a bulk load, an administrator's open transaction, a
// copy of the database file) and will not go away while a clerk looks at the frozen desk. So the
// statements of one connection share one allowance of two seconds of lock waiting: a statement
// that meets a lock waits while allowance is left and what it waits is taken off; once it is
// spent, a statement that meets a lock fails at once with the server's own words ("database is
// locked", "canceling statement due to lock timeout"), and one that meets none runs as usual.
// The allowance comes back whole when a statement that writes has run without meeting a lock
// (the lock has gone), or once the connection has met no lock for thirty seconds. One clerk's
// action therefore waits at most two seconds in all, however many statements it runs (an audit
// trail runs nine, a save eighteen), and brief locks of other desks are still waited out.

#include "Tavrolin/platform/db/SqlDialect.h"

#include <QString>
#include <chrono>
#include <memory>
#include <optional>

class QSqlDatabase;
class QSqlError;
class QSqlQuery;

namespace Tavrolin {

// The shared allowance itself; no clock of its own, so that it can be tested with any times.
class LockWaitAllowance {
public:
    using Clock = std::chrono::steady_clock;
    using Milliseconds = std::chrono::milliseconds;
    static constexpr Milliseconds kWhole{2000};
    static constexpr std::chrono::seconds kRestoredAfter{30};

    // What is left at `now`.
    Milliseconds left(Clock::time_point now);
    // A statement met a lock at `now` and waited `waited` for it.
    void met(Clock::time_point now, Milliseconds waited);
    // A statement that writes ran without meeting a lock.
    void restore();

private:
    Milliseconds m_left = kWhole;
    std::optional<Clock::time_point> m_lastMet;
};

// The allowance applied to one open connection: SQLite's busy handler, PostgreSQL's
// lock_timeout. DbConnection calls it around every statement.
class LockWaits {
public:
    static std::unique_ptr<LockWaits> create(Backend backend);
    virtual ~LockWaits() = default;

    // `db` is the open connection the statement runs on (a host may have reopened it since).
    virtual void beforeStatement(const QSqlDatabase& db) = 0;
    // `error` is the statement's failure, of type NoError when it ran.
    virtual void afterStatement(const QSqlQuery& query, const QSqlError& error) = 0;
    // Before this goes: nothing of it stays installed on a handle that may outlive it.
    virtual void release(const QSqlDatabase& /*db*/) {}
};

} // namespace Tavrolin
