/*
 * Opens a named Qt SQL connection to an embedded SQLite database or a PostgreSQL server and wraps
 * it in a DbConnection with the matching dialect. Both openers take one path: get a fresh
 * connection name, add and open the QSqlDatabase inside an inner scope, note a failure there
 * instead of throwing, and let dropFailedConnection remove the name and throw once the scope's
 * handles are gone. Only a connection that opened is wrapped. PostgreSQL settings first go through
 * parseConninfo, which turns both accepted spellings into one map.
 */
#include "platform/db/Connect.h"

#include "platform/Error.h"
#include "platform/db/PostgresDialect.h"
#include "platform/db/SqliteDialect.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUrlQuery>
#include <optional>

namespace Tavrolin {

namespace {

// Qt replaces a connection that is added under a name already in use, so each one opened here
// needs its own. The counter returns its value from before the increment, hence the + 1: the first
// name is tavrolin-1. It is atomic, so threads opening at the same time get different names.
QString newConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("tavrolin-%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}

// The database's own message is preferred and the driver's text is the fallback; if both are
// blank, the message is `what` alone, without a colon.
Error connectionError(const QString& what, const QSqlError& e)
{
    QString text = e.databaseText().trimmed();
    if (text.isEmpty())
        text = e.driverText().trimmed();
    return Error(Error::DatabaseError, what + (text.isEmpty() ? QString() : QStringLiteral(": ") + text),
                 e.nativeErrorCode(), QString());
}

// Removing a connection needs every handle on it gone, so a failed open is reported here,
// after the scope that used it.
void dropFailedConnection(const QString& name, const std::optional<Error>& failure)
{
    if (!failure)
        return;
    QSqlDatabase::removeDatabase(name);
    throw *failure;
}

// key=value pairs as libpq reads them (values may be single-quoted), or a postgresql:// URI.
QMap<QString, QString> parseConninfo(const QString& conninfo)
{
    QMap<QString, QString> out;
    const QString trimmed = conninfo.trimmed();
    if (trimmed.startsWith(u"postgresql://") || trimmed.startsWith(u"postgres://")) {
        const QUrl url(trimmed);
        if (!url.host().isEmpty())
            out[QStringLiteral("host")] = url.host();
        if (url.port() > 0)
            out[QStringLiteral("port")] = QString::number(url.port());
        if (!url.userName().isEmpty())
            out[QStringLiteral("user")] = url.userName();
        if (!url.password().isEmpty())
            out[QStringLiteral("password")] = url.password();
        // The path of a URI starts with a slash, so "/clinic" gives the database name "clinic".
        const QString path = url.path().mid(1);
        if (!path.isEmpty())
            out[QStringLiteral("dbname")] = path;
        // Query items are stored last, so one that repeats a key, such as ?port=5433, replaces
        // what the address part gave.
        for (const auto& item : QUrlQuery(url).queryItems(QUrl::FullyDecoded))
            out[item.first] = item.second;
        return out;
    }
    qsizetype i = 0;
    const qsizetype n = trimmed.size();
    while (i < n) {
        while (i < n && trimmed.at(i).isSpace())
            ++i;
        const qsizetype keyStart = i;
        while (i < n && trimmed.at(i) != u'=' && !trimmed.at(i).isSpace())
            ++i;
        const QString key = trimmed.mid(keyStart, i - keyStart);
        while (i < n && trimmed.at(i).isSpace())
            ++i;
        if (key.isEmpty())
            break;
        // Blanks around the equals sign are accepted, so "port = 5432" reads like "port=5432"; a
        // word with no equals sign after it is an error.
        if (i >= n || trimmed.at(i) != u'=')
            throw Error(Error::DatabaseError, QStringLiteral("Missing \"=\" after \"%1\" in the connection string.").arg(key));
        ++i;
        while (i < n && trimmed.at(i).isSpace())
            ++i;
        QString value;
        if (i < n && trimmed.at(i) == u'\'') {
            ++i;
            while (i < n && trimmed.at(i) != u'\'') {
                // A backslash makes the next character literal, so \' does not end the quoted
                // value.
                if (trimmed.at(i) == u'\\' && i + 1 < n)
                    ++i;
                value += trimmed.at(i++);
            }
            ++i;
        } else {
            while (i < n && !trimmed.at(i).isSpace()) {
                if (trimmed.at(i) == u'\\' && i + 1 < n)
                    ++i;
                value += trimmed.at(i++);
            }
        }
        // When a key is repeated, the last value wins.
        out[key] = value;
    }
    return out;
}

} // namespace

std::unique_ptr<DbConnection> openSqlite(const QString& folder, bool create)
{
    const QDir dir(folder);
    const QString patient = dir.filePath(QStringLiteral("Patient_Data.db"));
    const QString build = dir.filePath(QStringLiteral("Build_File.db"));
    if (create) {
        if (!dir.exists() && !QDir().mkpath(folder))
            throw Error(Error::DatabaseError, QStringLiteral("Cannot create the folder %1.").arg(folder));
    } else {
        if (!dir.exists())
            throw Error(Error::DatabaseError, QStringLiteral("The folder %1 does not exist.").arg(folder));
        // Checked before attaching because SQLite creates a missing file on ATTACH. That is wanted
        // with `create`, but would otherwise turn a mistyped folder into a new, empty database.
        if (!QFileInfo::exists(patient) || !QFileInfo::exists(build)) {
            throw Error(Error::DatabaseError,
                        QStringLiteral("%1 is not an embedded Tavrolin database: it must hold "
                                       "Patient_Data.db and Build_File.db.").arg(folder));
        }
    }

    const QString name = newConnectionName();
    std::optional<Error> failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        // The main database is an empty one in memory; the two files are attached beside it, so
        // their tables are reached through the aliases Patient_Data and Build_File.
        db.setDatabaseName(QStringLiteral(":memory:"));
        // While it opens; then the connection's shared lock-wait allowance takes over
        // (LockWaits.h).
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000"));
        if (!db.open()) {
            failure = connectionError(QStringLiteral("Cannot open the embedded database"), db.lastError());
        } else {
            QSqlQuery q(db);
            for (const auto& [file, alias] : {std::pair{patient, QStringLiteral("Patient_Data")},
                                               std::pair{build, QStringLiteral("Build_File")}}) {
                // The path is bound as a value, so an apostrophe in a folder name needs no
                // escaping.
                q.prepare(QStringLiteral("ATTACH DATABASE ? AS %1").arg(alias));
                q.addBindValue(file);
                if (!q.exec()) {
                    failure = connectionError(QStringLiteral("Cannot attach %1").arg(file), q.lastError());
                    break;
                }
                q.exec(QStringLiteral("PRAGMA %1.journal_mode=WAL").arg(alias));
                q.exec(QStringLiteral("PRAGMA %1.synchronous=NORMAL").arg(alias));
            }
        }
        // The query has gone out of scope by now and db follows at the closing brace, so no handle
        // is left when the name is removed.
        if (failure)
            db.close();
    }
    dropFailedConnection(name, failure);
    return std::make_unique<DbConnection>(name, std::make_unique<SqliteDialect>(name));
}

std::unique_ptr<DbConnection> openPostgres(const QString& conninfo)
{
    QMap<QString, QString> params = parseConninfo(conninfo);
    // take() also removes the entry, so what stays in params is exactly what must travel as
    // options. A missing key yields a null string, and the isNull tests below then leave that
    // setting untouched.
    const QString host = params.take(QStringLiteral("host"));
    const QString port = params.take(QStringLiteral("port"));
    const QString dbname = params.take(QStringLiteral("dbname"));
    const QString user = params.take(QStringLiteral("user"));
    const QString password = params.take(QStringLiteral("password"));
    // The rest goes to libpq as options; Qt separates them with ';'.
    QStringList options;
    static const QRegularExpression optionName(QStringLiteral("^[a-z_]+$"));
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        // A semicolon inside a value would make Qt split it into a further option, so it is
        // refused rather than quoted.
        if (!optionName.match(it.key()).hasMatch() || it.value().contains(u';'))
            throw Error(Error::DatabaseError, QStringLiteral("Invalid connection option \"%1\".").arg(it.key()));
        // Quoted for libpq, so that a blank or an apostrophe stays inside the value.
        QString value = it.value();
        // Backslashes are doubled first; in the other order, those just added before apostrophes
        // would be doubled too. The value a'b goes out as 'a\'b'.
        value.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
        options << it.key() + QStringLiteral("='") + value + u'\'';
    }
    // libpq by default waits without limit, so a limit is added unless the caller gave one;
    // connect_timeout=3 is passed on as it is.
    if (!params.contains(QStringLiteral("connect_timeout")))
        options << QStringLiteral("connect_timeout=10");

    const QString name = newConnectionName();
    std::optional<Error> failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        if (!host.isNull())
            db.setHostName(host);
        if (!port.isNull())
            db.setPort(port.toInt());
        if (!dbname.isNull())
            db.setDatabaseName(dbname);
        if (!user.isNull())
            db.setUserName(user);
        if (!password.isNull())
            db.setPassword(password);
        db.setConnectOptions(options.join(u';'));
        if (!db.open()) {
            failure = connectionError(QStringLiteral("Cannot connect to PostgreSQL"), db.lastError());
        } else {
            QSqlQuery q(db);
            q.exec(QStringLiteral("SET client_encoding TO 'UTF8'"));
            // Lets table names without a schema resolve; a name present in both patient_data and
            // build_file means the one in patient_data.
            q.exec(QStringLiteral("SET search_path TO patient_data, build_file, public"));
            q.exec(QStringLiteral("SET client_min_messages TO warning"));
        }
    }
    dropFailedConnection(name, failure);
    return std::make_unique<DbConnection>(name, std::make_unique<PostgresDialect>());
}

} // namespace Tavrolin
