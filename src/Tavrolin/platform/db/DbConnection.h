#pragma once

#include "Tavrolin/tavrolin_export.h"

#include "Tavrolin/platform/db/LockWaits.h"
#include "Tavrolin/platform/db/Recordset.h"
#include "Tavrolin/platform/db/SqlDialect.h"
#include "Tavrolin/platform/db/Statement.h"

#include <QObject>
#include <QSqlDatabase>
#include <functional>
#include <memory>

namespace Tavrolin {

// An open database connection handed to the library by its host. The library never opens one
// (openSqlite and openPostgres in platform/db/Connect.h are for hosts and tools). Every
// statement stands alone: nothing here opens a transaction.
class TAVROLIN_EXPORT DbConnection : public QObject {
    Q_OBJECT
public:
    // Takes over the named, open QSqlDatabase connection and removes it when destroyed.
    DbConnection(const QString& connectionName, std::unique_ptr<SqlDialect> dialect,
                 QObject* parent = nullptr);
    ~DbConnection() override;

    const SqlDialect& dialect() const { return *m_dialect; }
    Backend backend() const { return m_dialect->backend(); }
    QSqlDatabase database() const;
    QString connectionName() const { return m_connectionName; }
    bool isOpen() const;

    // A read-only query; failures raise Error with the driver's code and the statement text.
    // On a closed connection every call raises Error::ObjectClosed, saying that the connection
    // to the database is closed, or was lost when the server ended it or it broke (the call
    // that met the loss raises the driver's error and code in the same words).
    Recordset query(const Statement& statement) const;
    // An update, insert or delete; gives the number of rows it changed.
    int execute(const Statement& statement) const;
    // The same for callers that reach the connection by member name (the host's user-settings
    // object hands one out): the argument is a Statement in a QVariant, values bound as always.
    // Anything else, SQL text included, is refused with error 13.
    Q_INVOKABLE int Execute(const QVariant& statement) const;
    // A stored procedure without arguments (`Patient_Data.dbo.sp_Adm_GetNewHospNum`).
    Recordset callProcedure(const QString& qualifiedName) const;
    // Fixed SQL text without values (schema scripts); several statements separated by ';' are
    // run one by one.
    void executeScript(const QString& sql) const;

    // Runs already rendered SQL; for dialects.
    QSqlQuery run(const QString& sql, const QVariantList& values) const;

    // Called with the text of every statement on this connection just before it runs, bound
    // values left out; the observer sees the text and cannot change it. It lets a test act at
    // a chosen statement of a longer action (end the session before the k-th statement of a
    // save). An error it raises fails that statement before the statement runs. Empty: none.
    using StatementObserver = std::function<void(const QString& sql)>;
    void setStatementObserver(StatementObserver observer) { m_observer = std::move(observer); }

private:
    QString m_connectionName;
    std::unique_ptr<SqlDialect> m_dialect;
    // The driver closed the connection because the server ended it or it broke; later calls say
    // so instead of only that it is closed.
    mutable bool m_lost = false;
    std::unique_ptr<LockWaits> m_lockWaits;
    StatementObserver m_observer;
};

} // namespace Tavrolin
