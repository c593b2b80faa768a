#pragma once

// One unit of work on a connection: everything between the guard's start and commit() is
// written, or nothing. Outside a transaction it begins one (BEGIN); when the host's connection
// is already inside one it sets a savepoint instead, which both engines nest (PostgreSQL
// refuses SAVEPOINT outside a transaction block). A guard left without commit() rolls its
// work back: the transaction, or the savepoint (and the host's transaction goes on).
//
// On SQLite the write lock of the named database is taken at the start, so that a unit that
// has begun cannot fail half way because another connection writes: a busy database makes
// the start wait (the connection's lock-wait allowance) and then fail before anything is
// written. Only that database is locked: BEGIN IMMEDIATE would also lock every attached one
// (Build_File, which a save never writes and other programs may hold).
//
// While a guard is open, a lost PostgreSQL session is not reopened: the unit is gone with it.

#include "Tavrolin/tavrolin_export.h"

#include <QString>

namespace Tavrolin {

class DbConnection;

class TAVROLIN_EXPORT Transaction {
public:
    // `lockTable`, a table as the code writes it (`Patient_Data..tbMaster`): on SQLite its
    // database's write lock is taken at once. Empty: BEGIN IMMEDIATE (every database).
    explicit Transaction(const DbConnection& db, const QString& lockTable = QString());
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Makes the work lasting (COMMIT, or RELEASE of the savepoint, whose work then commits
    // with the host's transaction). A failure raises Error and the work is rolled back.
    void commit();
    // Undoes the work now; never raises. Nothing when the session is gone (the server has
    // rolled it back) or the guard has ended.
    void rollback() noexcept;

    bool isSavepoint() const { return !m_savepoint.isEmpty(); }

private:
    const DbConnection& m_db;
    QString m_savepoint;
    bool m_open = false;
};

} // namespace Tavrolin
