#pragma once

#include "Tavrolin/tavrolin_export.h"

#include "Tavrolin/platform/Error.h"

#include <QObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <functional>
#include <memory>
#include <optional>

namespace Tavrolin {

enum class Backend;
class DbConnectionPrivate;
class Recordset;
class SqlDialect;
class Statement;

// What a connection is doing, for whoever shows it (the desk's status bar).
enum class ConnectionState {
    Open,
    Closed,        // closed by its owner
    Lost,          // the server ended the session or it broke; reopened on the next statement
    Unreachable,   // reopening failed; tried again on the clerk's next action
};

// An open database connection handed to the library by its host. The library never opens one
// (openSqlite and openPostgres in platform/db/Connect.h are for hosts and tools); it reopens a
// PostgreSQL session that the server ended (below). A save runs in one Transaction
// (Transaction.h); every other statement stands alone.
class TAVROLIN_EXPORT DbConnection : public QObject {
    Q_OBJECT
public:
    // Takes over the named, open QSqlDatabase connection and removes it when destroyed.
    DbConnection(const QString& connectionName, std::unique_ptr<SqlDialect> dialect,
                 QObject* parent = nullptr);
    ~DbConnection() override;

    const SqlDialect& dialect() const;
    Backend backend() const;
    QSqlDatabase database() const;
    QString connectionName() const;
    bool isOpen() const;

    // A PostgreSQL session that the server ended or that broke is reopened once, with the same
    // connection string, by the next statement, unless a Transaction of the library was open
    // on it (the statements after the loss belong to a unit that is gone). When reopening
    // fails, that statement and every later one of the same action raise "The database server
    // cannot be reached (...)." at once; the clerk's next action (once the event loop has run)
    // tries again.
    ConnectionState state() const;
    // True while a transaction is open on the connection, the host's or ours.
    bool inTransaction() const;
    // True when the database refuses every write on this connection: a SQLite Patient_Data
    // opened read-only (read-only files, a read-only open), a PostgreSQL session or server that
    // is read-only (default_transaction_read_only, a standby). One query per PostgreSQL
    // session, remembered until it is reopened.
    bool isReadOnly() const;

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
    void setStatementObserver(StatementObserver observer);

signals:
    void stateChanged(Tavrolin::ConnectionState state);

private:
    Q_DECLARE_PRIVATE_D(m_d, DbConnection)
    std::unique_ptr<DbConnectionPrivate> m_d;
};

} // namespace Tavrolin
