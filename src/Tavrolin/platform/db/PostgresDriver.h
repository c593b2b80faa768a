#pragma once

// The Qt SQL driver of our PostgreSQL connections, on libpq.
//
// A statement with bound values goes to the server as one extended-protocol exchange
// (PQsendQueryParams): the SQL text with $1, $2 ... where the `?` placeholders were, and the
// values apart from it, as text parameters whose types the server infers from the statement
// (bytea as binary). So every query is one round trip, and the text that the server logs for a
// failing statement holds no value. A statement without values runs as one simple query.
// Results are read whole; values come back as the Qt types the rest of the library expects
// (bool, int, qlonglong, double, QString, QDate, QTime, QDateTime, QByteArray), nulls as null.
//
// The driver is made and opened by openPostgres (Connect.h) and handed to QSqlDatabase, which
// owns it. QSqlDatabase::open() reconnects with the connection string the driver was made
// with; the host, user and database that QSqlDatabase holds are not used.

#include <QList>
#include <QSqlDriver>
#include <QString>
#include <memory>
#include <utility>

typedef struct pg_conn PGconn;

namespace Tavrolin {

class PostgresDriver : public QSqlDriver {
    Q_OBJECT
public:
    // `conninfo` as libpq takes it (key=value pairs or a postgresql:// URI); `settings` are run-
    // time parameters (name, value) the session starts with, sent with the connection request
    // after any the connection string gives.
    explicit PostgresDriver(QString conninfo, QList<std::pair<QString, QString>> settings = {},
                            QObject* parent = nullptr);
    ~PostgresDriver() override;

    bool hasFeature(DriverFeature feature) const override;
    bool open(const QString& db, const QString& user, const QString& password, const QString& host,
              int port, const QString& options) override;
    // Opens the connection the driver was made for.
    bool open() { return open({}, {}, {}, {}, -1, {}); }
    void close() override;
    QSqlResult* createResult() const override;

    bool beginTransaction() override;
    bool commitTransaction() override;
    bool rollbackTransaction() override;

    // PostgreSQL literals, for SQL text a caller builds itself (EXPLAIN EXECUTE of a plan).
    QString formatValue(const QSqlField& field, bool trimStrings = false) const override;
    QString escapeIdentifier(const QString& identifier, IdentifierType type) const override;
    // The PGconn*, as QVariant (type name "PGconn*"); invalid while closed.
    QVariant handle() const override;

    PGconn* connection() const;
    // A number for the session now open, new at every successful open (process-wide): what was
    // learnt of one session (its lock_timeout) does not carry over to the next.
    quint64 session() const { return m_session; }
    // The value a run-time parameter was given for the start of every session; empty if none.
    QString startupSetting(const QString& name) const;
    // After a statement failed: when the server ended the session or the connection broke, the
    // connection is closed, as the Qt drivers do, and true is returned.
    bool closeIfBroken();

private:
    bool runCommand(const char* sql, const char* failure);

    QString m_conninfo;
    QList<std::pair<QString, QString>> m_settings;
    std::unique_ptr<PGconn, void (*)(PGconn*)> m_conn;
    quint64 m_session = 0;
};

// The SQL text as the server takes it: each `?` outside literals, quoted names and comments
// becomes $1, $2, ... in order. `count` receives the number of placeholders.
QString numberedPlaceholders(const QString& sql, int* count = nullptr);

} // namespace Tavrolin
