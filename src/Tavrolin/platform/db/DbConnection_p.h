#pragma once

// The state of a DbConnection and the code that works on it, out of the installed header so that
// it can change without breaking hosts. The public members forward here.

#include "Tavrolin/platform/db/DbConnection.h"

#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/db/LockWaits.h"
#include "Tavrolin/platform/db/Recordset.h"
#include "Tavrolin/platform/db/SqlDialect.h"
#include "Tavrolin/platform/db/Statement.h"

#include <QHash>
#include <QStringList>
#include <functional>
#include <optional>

namespace Tavrolin {

class DbConnectionPrivate {
public:
    DbConnectionPrivate(DbConnection* q, const QString& connectionName, std::unique_ptr<SqlDialect> dialect);
    ~DbConnectionPrivate();

    static DbConnectionPrivate* get(const DbConnection& c) { return const_cast<DbConnectionPrivate*>(c.d_func()); }

    const SqlDialect& dialect() const { return *m_dialect; }
    Backend backend() const { return m_dialect->backend(); }
    QSqlDatabase database() const;
    bool isOpen() const;
    ConnectionState state() const;
    bool inTransaction() const;
    bool isReadOnly() const;
    Recordset query(const Statement& statement) const;
    int execute(const Statement& statement) const;
    Recordset callProcedure(const QString& qualifiedName) const;
    void executeScript(const QString& sql) const;
    QSqlQuery run(const QString& sql, const QVariantList& values) const;

    void reopen(QSqlDatabase& db, const QString& sql) const;
    // PostgreSQL: a statement of the open transaction failed, so it can only roll back.
    bool transactionAborted() const;
    void setState(ConnectionState state) const;
    // The PostgreSQL session open now (the driver numbers each one it opens, a host's reopening
    // too); 0 on SQLite, whose connection is never reopened, and on a closed one.
    quint64 session() const;
    // What `read` gives for `key`, read once per session and kept until the session ends. An
    // empty answer is not kept.
    QStringList rememberedForSession(const QString& key, const std::function<QStringList()>& read) const;

    DbConnection* const q;
    QString m_connectionName;
    std::unique_ptr<SqlDialect> m_dialect;
    // The driver closed the connection because the server ended it or it broke; later calls say
    // so instead of only that it is closed.
    mutable bool m_lost = false;
    mutable ConnectionState m_state = ConnectionState::Open;
    // A reopening failed in this action; cleared once the event loop runs again.
    mutable std::optional<Error> m_unreachable;
    // Transactions of the library open on the connection.
    mutable int m_transactions = 0;
    mutable std::optional<std::pair<quint64, bool>> m_readOnly;   // PostgreSQL session, read-only
    mutable quint64 m_rememberedSession = 0;
    mutable QHash<QString, QStringList> m_remembered;
    std::unique_ptr<LockWaits> m_lockWaits;
    DbConnection::StatementObserver m_observer;
};

} // namespace Tavrolin
