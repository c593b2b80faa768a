/*
 * Wraps a scope in a transaction or a savepoint by running plain SQL on the connection. The
 * constructor opens the unit and counts it in the connection's m_transactions; commit() or
 * rollback() takes it out of the count, and m_open sees that this happens once. A failed lock or
 * commit goes through rollback(), which the destructor also calls, where it does nothing if the
 * unit has ended.
 */
#include "Tavrolin/platform/db/Transaction.h"

#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/db/DbConnection.h"
#include "Tavrolin/platform/db/DbConnection_p.h"
#include "Tavrolin/platform/db/Statement.h"

#include <QCoreApplication>
#include <QAtomicInt>

namespace Tavrolin {

namespace {

QString newSavepointName()
{
    // Shared by every connection and atomic, so units on different threads get different names:
    // tavrolin_unit_1, tavrolin_unit_2 and so on.
    static QAtomicInt counter;
    return QStringLiteral("tavrolin_unit_%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}

} // namespace

Transaction::Transaction(const DbConnection& db, const QString& lockTable)
    : m_db(db)
{
    const bool nested = db.inTransaction();
    const bool sqlite = db.backend() == Backend::SQLite;
    if (nested) {
        m_savepoint = newSavepointName();
        db.run(QStringLiteral("SAVEPOINT ") + m_savepoint, {});
    } else {
        db.run(sqlite && lockTable.isEmpty() ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"), {});
    }
    // Reached only when BEGIN or SAVEPOINT succeeded; if it threw, nothing is counted and nothing
    // needs undoing.
    m_open = true;
    ++DbConnectionPrivate::get(m_db)->m_transactions;
    if (sqlite && !lockTable.isEmpty()) {
        try {
            // A write that changes no row takes the database's write lock, and only its.
            Statement lock;
            lock.sql(u"delete from ").table(lockTable).sql(u" where 0 = 1");
            db.execute(lock);
        } catch (...) {
            // A constructor that throws gets no destructor call, so the unit is ended and
            // uncounted here.
            rollback();
            throw;
        }
    }
}

Transaction::~Transaction()
{
    rollback();
}

void Transaction::commit()
{
    if (!m_open)
        throw Error(Error::InvalidProcedureCall, QCoreApplication::translate("Tavrolin::Error", "The transaction has already ended."));
    try {
        if (!m_db.inTransaction()) {
            // The session ended under it: the server rolled the work back.
            throw Error(Error::DatabaseError, QCoreApplication::translate("Tavrolin::Error", "The transaction was rolled back by the database."));
        }
        if (isSavepoint()) {
            m_db.run(QStringLiteral("RELEASE SAVEPOINT ") + m_savepoint, {});
        } else {
            // PostgreSQL answers COMMIT of a failed transaction with a rollback, not an error.
            if (DbConnectionPrivate::get(m_db)->transactionAborted())
                throw Error(Error::DatabaseError, QCoreApplication::translate("Tavrolin::Error", "The transaction failed and was rolled back."));
            m_db.run(QStringLiteral("COMMIT"), {});
        }
    } catch (...) {
        // m_open is still true here, so rollback() acts and lowers the count; the lines below are
        // then not reached.
        rollback();
        throw;
    }
    m_open = false;
    --DbConnectionPrivate::get(m_db)->m_transactions;
}

void Transaction::rollback() noexcept
{
    if (!m_open)
        return;
    // Cleared before any statement runs, so a rollback that fails is not tried again by the
    // destructor.
    m_open = false;
    --DbConnectionPrivate::get(m_db)->m_transactions;
    try {
        if (!m_db.isOpen() || !m_db.inTransaction())
            return;
        if (isSavepoint()) {
            m_db.run(QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_savepoint, {});
            // ROLLBACK TO undoes the work but keeps the savepoint defined; RELEASE removes it.
            m_db.run(QStringLiteral("RELEASE SAVEPOINT ") + m_savepoint, {});
        } else {
            m_db.run(QStringLiteral("ROLLBACK"), {});
        }
    } catch (...) {
        // A rollback that fails leaves the database to end the transaction with the session.
    }
}

} // namespace Tavrolin
