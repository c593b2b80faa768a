#include "schema/Schema.h"

#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/db/DbConnection.h"
#include "Tavrolin/platform/db/SqliteDialect.h"
#include "schema/Loader.h"

#include <QCoreApplication>
#include <QDir>

namespace Tavrolin::Schema {

namespace {

const QString kProcedure = QStringLiteral("sp_Adm_GetNewHospNum");

// The procedure on SQLite: one statement kept in Patient_Data.tbProcedures and run by the
// dialect. The UPDATE holds the write lock, so two callers never see the same value.
const QString kSqliteProcedureBody = QStringLiteral(
    "UPDATE Patient_Data.tbHospNumCounter SET LastValue = LastValue + 1 WHERE ID = 1 "
    "RETURNING LastValue AS SeqValue, printf('%08d', LastValue) AS HospNum");

QString sqliteType(const Column& c)
{
    switch (c.type) {
    case Type::Text: return c.noCase ? QStringLiteral("TEXT COLLATE NOCASE") : QStringLiteral("TEXT");
    case Type::Date: return QStringLiteral("DATE");
    case Type::DateTime: return QStringLiteral("DATETIME");
    case Type::SmallInt: return QStringLiteral("SMALLINT");
    case Type::Integer: return QStringLiteral("INTEGER");
    case Type::BigInt: return QStringLiteral("BIGINT");
    }
    return QStringLiteral("TEXT");
}

QString postgresType(const Column& c)
{
    switch (c.type) {
    // No width limit, as on SQLite: a longer value must not make a save fail halfway (its
    // statements stand alone), and the forms limit what is typed.
    case Type::Text: return QStringLiteral("text");
    case Type::Date: return QStringLiteral("date");
    case Type::DateTime: return QStringLiteral("timestamp(0) without time zone");
    case Type::SmallInt: return QStringLiteral("smallint");
    case Type::Integer: return QStringLiteral("integer");
    case Type::BigInt: return QStringLiteral("bigint");
    }
    return QStringLiteral("text");
}

QString createTable(Backend backend, const Table& t)
{
    QStringList parts;
    for (const Column& c : t.columns) {
        QString def = c.name + u' ' + (backend == Backend::SQLite ? sqliteType(c) : postgresType(c));
        if (c.notNull)
            def += QStringLiteral(" NOT NULL");
        parts << def;
    }
    if (!t.primaryKey.isEmpty())
        parts << QStringLiteral("PRIMARY KEY (%1)").arg(t.primaryKey.join(QStringLiteral(", ")));
    return QStringLiteral("CREATE TABLE %1 (\n  %2\n)").arg(Detail::qualified(t), parts.join(QStringLiteral(",\n  ")));
}

QString indexTerm(Backend backend, const Table& t, const Index& ix, const QString& term)
{
    QString expr = term;
    QString order;
    if (expr.endsWith(QStringLiteral(" DESC"), Qt::CaseInsensitive)) {
        order = QStringLiteral(" DESC");
        expr.chop(5);
    }
    const Column* c = t.column(expr);
    if (backend == Backend::SQLite) {
        if (c && c->noCase)
            expr += QStringLiteral(" COLLATE NOCASE");
    } else if (ix.prefixSearch && c) {
        // Matches lower(expr) LIKE lower(?), the case-insensitive prefix of the dialect.
        expr = QStringLiteral("lower(%1) text_pattern_ops").arg(expr);
    }
    return expr + order;
}

QString createIndex(Backend backend, const Table& t, const Index& ix)
{
    QStringList terms;
    for (const QString& term : ix.terms)
        terms << indexTerm(backend, t, ix, term);
    const QString unique = ix.unique ? QStringLiteral("UNIQUE ") : QString();
    if (backend == Backend::SQLite) {
        terms << ix.include;
        return QStringLiteral("CREATE %1INDEX %2.%3 ON %4 (%5)")
            .arg(unique, databaseName(t.database), ix.name, t.name, terms.join(QStringLiteral(", ")));
    }
    const QString include = ix.includeOnPostgres.isEmpty()
        ? QString()
        : QStringLiteral(" INCLUDE (%1)").arg(ix.includeOnPostgres.join(QStringLiteral(", ")));
    return QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)%5")
        .arg(unique, ix.name, Detail::qualified(t), terms.join(QStringLiteral(", ")), include);
}

// PostgreSQL: what ANALYZE keeps beyond its defaults (nothing on SQLite, whose planner the
// queries' own shapes steer).
QStringList statisticsStatements(Backend backend, const Table& t)
{
    QStringList out;
    if (backend != Backend::PostgreSQL)
        return out;
    for (const Index& ix : t.indexes) {
        if (ix.statisticsTarget > 0) {
            out << QStringLiteral("ALTER INDEX %1.%2 ALTER COLUMN 1 SET STATISTICS %3")
                       .arg(databaseName(t.database), ix.name).arg(ix.statisticsTarget);
        }
    }
    for (qsizetype i = 0; i < t.statistics.size(); ++i) {
        out << QStringLiteral("CREATE STATISTICS %1.st_%2_%3 ON %4 FROM %5")
                   .arg(databaseName(t.database), t.name).arg(i + 1).arg(t.statistics[i], Detail::qualified(t));
    }
    return out;
}

// SQLite: the column's distinct values, one row each in an ordinary table, and an FTS5 trigram
// index over that table. A value is added when the first row holds it and removed when the last
// row holding it goes, by triggers on the table; comparisons use the column's own collation, as
// the search's IN does. The values are keyed by an INTEGER PRIMARY KEY, which VACUUM keeps, and
// searches find the table's rows by value through its own index on the column, never by rowid.
QStringList sqliteTrigramStatements(const Table& t, const QString& column)
{
    const Column* c = t.column(column);
    const QString collate = c && c->noCase ? QStringLiteral(" COLLATE NOCASE") : QString();
    const QString db = databaseName(t.database);
    const QString fts = SqliteDialect::trigramTable(t.name, column);
    const QString values = SqliteDialect::trigramValues(t.name, column);
    const QString T = t.name;
    const QString C = column;
    const QString addNew = QStringLiteral("INSERT OR IGNORE INTO %1 (%2) SELECT new.%2 WHERE new.%2 IS NOT NULL;")
                               .arg(values, C);
    const QString removeOld = QStringLiteral("DELETE FROM %1 WHERE %2 = old.%2 AND NOT EXISTS "
                                             "(SELECT 1 FROM %3 WHERE %2 = old.%2);")
                                  .arg(values, C, T);
    return {
        QStringLiteral("CREATE TABLE %1.%2 (id INTEGER PRIMARY KEY, %3 TEXT%4 NOT NULL UNIQUE)")
            .arg(db, values, C, collate),
        QStringLiteral("CREATE VIRTUAL TABLE %1.%2 USING fts5(%3, content = '%4', content_rowid = 'id', "
                       "tokenize = 'trigram')").arg(db, fts, C, values),
        QStringLiteral("CREATE TRIGGER %1.%2_insert AFTER INSERT ON %2 BEGIN\n"
                       "  INSERT INTO %3 (rowid, %4) VALUES (new.id, new.%4);\nEND").arg(db, values, fts, C),
        QStringLiteral("CREATE TRIGGER %1.%2_delete AFTER DELETE ON %2 BEGIN\n"
                       "  INSERT INTO %3 (%3, rowid, %4) VALUES ('delete', old.id, old.%4);\nEND").arg(db, values, fts, C),
        QStringLiteral("INSERT OR IGNORE INTO %1.%2 (%3) SELECT DISTINCT %3 FROM %1.%4 WHERE %3 IS NOT NULL")
            .arg(db, values, C, T),
        QStringLiteral("CREATE TRIGGER %1.%2_insert AFTER INSERT ON %3 BEGIN\n  %4\nEND").arg(db, fts, T, addNew),
        QStringLiteral("CREATE TRIGGER %1.%2_delete AFTER DELETE ON %3 BEGIN\n  %4\nEND").arg(db, fts, T, removeOld),
        QStringLiteral("CREATE TRIGGER %1.%2_update AFTER UPDATE OF %4 ON %3 WHEN old.%4 IS NOT new.%4 BEGIN\n"
                       "  %5\n  %6\nEND").arg(db, fts, T, C, removeOld, addNew),
    };
}

QStringList procedureStatements(Backend backend)
{
    if (backend == Backend::SQLite) {
        return {
            QStringLiteral("CREATE TABLE Patient_Data.tbProcedures (\n  ProcName TEXT COLLATE NOCASE NOT NULL,\n"
                           "  Body TEXT NOT NULL,\n  PRIMARY KEY (ProcName)\n)"),
            QStringLiteral("CREATE TABLE Patient_Data.tbHospNumCounter (\n  ID INTEGER PRIMARY KEY CHECK (ID = 1),\n"
                           "  LastValue INTEGER NOT NULL\n)"),
            QStringLiteral("INSERT INTO Patient_Data.tbHospNumCounter (ID, LastValue) VALUES (1, 0)"),
        };
    }
    return {
        QStringLiteral("CREATE SEQUENCE Patient_Data.HospNumSeq AS bigint START WITH 1"),
        // Hospital numbers are 8 digits, zero-padded, and simply grow wider past 99999999.
        QStringLiteral(
            "CREATE FUNCTION Patient_Data.sp_Adm_GetNewHospNum()\n"
            "RETURNS TABLE (SeqValue bigint, HospNum text)\n"
            "LANGUAGE sql VOLATILE AS $$\n"
            "  SELECT v, CASE WHEN v < 100000000 THEN lpad(v::text, 8, '0') ELSE v::text END\n"
            "  FROM (SELECT nextval('patient_data.hospnumseq') AS v) AS s\n"
            "$$"),
    };
}

bool tableExists(DbConnection& db, Database which, const QString& name)
{
    if (db.backend() == Backend::SQLite) {
        QSqlQuery q = Detail::run(db,
            QStringLiteral("select count(*) from %1.sqlite_master where type = 'table' and name = ? collate nocase")
                .arg(databaseName(which)),
            {name});
        return q.next() && q.value(0).toInt() > 0;
    }
    QSqlQuery q = Detail::run(db,
        QStringLiteral("select count(*) from information_schema.tables where table_schema = ? and table_name = ?"),
        {databaseName(which).toLower(), name.toLower()});
    return q.next() && q.value(0).toInt() > 0;
}

} // namespace

QString defaultDataFolder()
{
    const QByteArray env = qgetenv("TAVROLIN_SCHEMA_DATA");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    // Installed and built programs alike keep the data at one place relative to bin/.
    if (QCoreApplication::instance()) {
        const QDir beside(QCoreApplication::applicationDirPath() + u'/' + QStringLiteral(TAVROLIN_BIN_TO_SCHEMA_DATA));
        if (beside.exists())
            return beside.absolutePath();
    }
    return QDir::current().filePath(QStringLiteral("schema/data"));
}

QStringList trigramStatements(Backend backend, const Table& table, const Index& index)
{
    Q_ASSERT(index.containsSearch && index.terms.size() == 1 && table.column(index.terms.front()));
    const QString column = index.terms.front();
    if (backend == Backend::SQLite)
        return sqliteTrigramStatements(table, column);
    // Trusted since PostgreSQL 13, so the database's owner may add it. In Build_File's schema,
    // where the indexes that need it live; one that exists elsewhere already is used as it is.
    return {
        QStringLiteral("CREATE EXTENSION IF NOT EXISTS pg_trgm SCHEMA %1").arg(databaseName(table.database)),
        QStringLiteral("CREATE INDEX %1_trgm ON %2 USING gin (lower(%3) gin_trgm_ops)")
            .arg(index.name, Detail::qualified(table), column),
    };
}

QStringList upkeepStatements(Backend backend, const Upkeep& upkeep)
{
    QStringList out = upkeep.triggers(backend);
    out << upkeep.derive(backend);
    return out;
}

QStringList createStatements(Backend backend, Database which)
{
    QStringList out;
    if (backend == Backend::PostgreSQL)
        out << QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(databaseName(which));
    for (const Table& t : tables()) {
        if (t.database != which)
            continue;
        out << createTable(backend, t);
        for (const Index& ix : t.indexes) {
            out << createIndex(backend, t, ix);
            if (ix.containsSearch)
                out << trigramStatements(backend, t, ix);
        }
        out << statisticsStatements(backend, t);
    }
    for (const Upkeep& u : upkeeps()) {
        if (u.database == which)
            out << upkeepStatements(backend, u);
    }
    if (which == Database::PatientData)
        out << procedureStatements(backend);
    return out;
}

bool exists(DbConnection& db, Database which)
{
    for (const QString& name : tableNames(which)) {
        if (tableExists(db, which, name))
            return true;
    }
    return false;
}

void create(DbConnection& db)
{
    create(db, Database::BuildFile);
    create(db, Database::PatientData);
}

void create(DbConnection& db, Database which)
{
    if (exists(db, which)) {
        throw Error(Error::DatabaseError,
                    QStringLiteral("The tables of %1 exist already; drop them first to create them again.")
                        .arg(databaseName(which)));
    }
    // Whole or nothing: both backends create tables inside a transaction.
    Detail::Transaction tx(db);
    for (const QString& sql : createStatements(db.backend(), which))
        Detail::run(db, sql);
    if (which == Database::PatientData && db.backend() == Backend::SQLite) {
        Detail::run(db, QStringLiteral("INSERT INTO Patient_Data.tbProcedures (ProcName, Body) VALUES (?, ?)"),
                    {kProcedure, kSqliteProcedureBody});
    }
    tx.commit();
}

void drop(DbConnection& db, Database which)
{
    Detail::Transaction tx(db);
    const std::vector<Table>& all = tables();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if (it->database != which)
            continue;
        Detail::run(db, QStringLiteral("DROP TABLE IF EXISTS %1").arg(Detail::qualified(*it)));
        // Its triggers went with it; the trigram index's tables stand on their own.
        for (const Index& ix : it->indexes) {
            if (ix.containsSearch && db.backend() == Backend::SQLite) {
                for (const QString& name : {SqliteDialect::trigramTable(it->name, ix.terms.front()),
                                            SqliteDialect::trigramValues(it->name, ix.terms.front())})
                    Detail::run(db, QStringLiteral("DROP TABLE IF EXISTS %1.%2").arg(databaseName(which), name));
            }
        }
    }
    if (which == Database::PatientData) {
        if (db.backend() == Backend::SQLite) {
            Detail::run(db, QStringLiteral("DROP TABLE IF EXISTS Patient_Data.tbProcedures"));
            Detail::run(db, QStringLiteral("DROP TABLE IF EXISTS Patient_Data.tbHospNumCounter"));
        } else {
            Detail::run(db, QStringLiteral("DROP FUNCTION IF EXISTS Patient_Data.sp_Adm_GetNewHospNum()"));
            Detail::run(db, QStringLiteral("DROP SEQUENCE IF EXISTS Patient_Data.HospNumSeq"));
        }
    }
    tx.commit();
}

} // namespace Tavrolin::Schema
