/*
 * Turns the table descriptions into an ordered list of objects with the SQL that makes each, and
 * creates, upgrades or drops a database on SQLite or PostgreSQL. objects() is the common source:
 * create() runs its statements on a database without tables, while upgrade() runs just those whose
 * key is not among the ones catalogue() reads from the system tables. Both sides form keys with
 * objectKey(), so an object is recognised by its kind and name, not by its definition. Order
 * matters: fills read tables made earlier, triggers follow the tables, and the version is written
 * last.
 */
#include "schema/Schema.h"

#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/db/DbConnection.h"
#include "Tavrolin/platform/db/SchemaVersion.h"
#include "Tavrolin/platform/db/PostgresDialect.h"
#include "Tavrolin/platform/db/SqliteDialect.h"
#include "schema/Loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QSet>
#include <QSqlQuery>

namespace Tavrolin::Schema {

namespace {

// The name serves as the ProcName row on SQLite and as the catalogue key on PostgreSQL. The CREATE
// FUNCTION and DROP FUNCTION texts below spell it out again, so a rename has to reach them too.
const QString kProcedure = QStringLiteral("sp_Adm_GetNewHospNum");

// The procedure on SQLite: one statement kept in Patient_Data.tbProcedures and run by the
// dialect. The UPDATE holds the write lock, so two callers never see the same value.
const QString kSqliteProcedureBody = QStringLiteral(
    "UPDATE Patient_Data.tbHospNumCounter SET LastValue = LastValue + 1 WHERE ID = 1 "
    "RETURNING LastValue AS SeqValue, printf('%08d', LastValue) AS HospNum");

// A NOCASE column passes its collation on to comparisons and to indexes that name none, so 'Smith'
// equals 'SMITH' without help from the query; SQLite folds ASCII letters only. DATE and DATETIME
// get numeric affinity there, which leaves '2024-01-31' as text because it is no number.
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

// noCase has no effect here; index terms use lower() or the fold instead. The C collation orders
// by bytes, whatever the server's locale, so an ordinary index on such a column can also serve
// LIKE 'abc%'.
QString postgresType(const Column& c)
{
    switch (c.type) {
    // No width limit, as on SQLite: a longer value must not make a save fail halfway (its
    // statements stand alone), and the forms limit what is typed.
    case Type::Text: return c.folded ? QStringLiteral("text COLLATE \"C\"") : QStringLiteral("text");
    case Type::Date: return QStringLiteral("date");
    // Precision 0 rounds to whole seconds, the same precision BatchInsert writes.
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
    // Given as a table constraint, so that one form serves single and compound keys. On SQLite a
    // lone INTEGER column named here still becomes the rowid itself.
    if (!t.primaryKey.isEmpty())
        parts << QStringLiteral("PRIMARY KEY (%1)").arg(t.primaryKey.join(QStringLiteral(", ")));
    return QStringLiteral("CREATE TABLE %1 (\n  %2\n)").arg(Detail::qualified(t), parts.join(QStringLiteral(",\n  ")));
}

// The case fold of an expression as the backend's dialect spells it.
QString foldedText(Backend backend, const QString& expression)
{
    if (backend == Backend::SQLite)
        return SqliteDialect().foldedText(expression);
    return PostgresDialect().foldedText(expression);
}

// A term is a column, another expression or fold(...), with an optional DESC. "fold(LastName)
// DESC" loses 5 characters at the end, then mid(5, 14 - 6) takes the 8 letters of LastName, and
// the result is the dialect's fold of it in parentheses followed by DESC.
QString indexTerm(Backend backend, const Table& t, const Index& ix, const QString& term)
{
    QString expr = term;
    QString order;
    if (expr.endsWith(QStringLiteral(" DESC"), Qt::CaseInsensitive)) {
        order = QStringLiteral(" DESC");
        // The direction comes off first, because the column lookup needs the bare name, and goes
        // back on last, because SQL wants it after a collation or operator class.
        expr.chop(5);
    }
    // The parentheses let the fold be any expression; without them PostgreSQL takes just a column
    // or a function call.
    if (expr.startsWith(QStringLiteral("fold("), Qt::CaseInsensitive) && expr.endsWith(u')'))
        return u'(' + foldedText(backend, expr.mid(5, expr.size() - 6)) + u')' + order;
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

// The backends disagree on where the database name goes: SQLite puts it before the index and takes
// a bare table name, PostgreSQL places the index in its table's schema and gets the table
// qualified.
QString createIndex(Backend backend, const Table& t, const Index& ix)
{
    QStringList terms;
    for (const QString& term : ix.terms)
        terms << indexTerm(backend, t, ix, term);
    const QString unique = ix.unique ? QStringLiteral("UNIQUE ") : QString();
    if (backend == Backend::SQLite) {
        // SQLite has no INCLUDE, so the extra columns trail the key: terms A, B with include C
        // give (A, B, C), and a search on A and B reads C from the index alone. On a unique index
        // they count towards the uniqueness.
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
std::vector<Object> statisticsObjects(Backend backend, const Table& t)
{
    std::vector<Object> out;
    if (backend != Backend::PostgreSQL)
        return out;
    for (const Index& ix : t.indexes) {
        // A target of 0 leaves the server's default and yields no object. The index column is
        // addressed by number, as an expression has no column name in the description, and
        // catalogue() reads back the same column 1.
        if (ix.statisticsTarget > 0) {
            out.push_back({Object::Kind::StatisticsTarget, t.name, ix.name, ix.statisticsTarget,
                           {QStringLiteral("ALTER INDEX %1.%2 ALTER COLUMN 1 SET STATISTICS %3")
                                .arg(databaseName(t.database), ix.name).arg(ix.statisticsTarget)}});
        }
    }
    for (qsizetype i = 0; i < t.statistics.size(); ++i) {
        // Names come from the position, ending in _1, _2 and so on, and an upgrade compares names
        // alone, so new entries belong at the end of the list; one put in front would shift the
        // names of the rest.
        const QString name = QStringLiteral("st_%1_%2").arg(t.name).arg(i + 1);
        out.push_back({Object::Kind::Statistics, t.name, name, 0,
                       {QStringLiteral("CREATE STATISTICS %1.%2 ON %3 FROM %4")
                            .arg(databaseName(t.database), name, t.statistics[i], Detail::qualified(t))}});
    }
    return out;
}

// SQLite: the column's distinct values, one row each in an ordinary table, and an FTS5 trigram
// index over that table. A value is added when the first row holds it and removed when the last
// row holding it goes, by triggers on the table; comparisons use the column's own collation, as
// the search's IN does. The values are keyed by an INTEGER PRIMARY KEY, which VACUUM keeps, and
// searches find the table's rows by value through its own index on the column, never by rowid.
// Each object fills itself from what exists: the values from the table, the index from the
// values ('rebuild'), so that any of them can be added to a database that lacks only it.
std::vector<Object> sqliteTrigramObjects(const Table& t, const QString& column)
{
    using K = Object::Kind;
    // With a noCase column the values table treats 'Smith' and 'SMITH' as one value, so its UNIQUE
    // keeps whichever came first.
    const Column* c = t.column(column);
    const QString collate = c && c->noCase ? QStringLiteral(" COLLATE NOCASE") : QString();
    const QString db = databaseName(t.database);
    // The FTS5 table takes its content from the values table and keeps no text itself. The delete
    // trigger therefore has to hand over the old text through the 'delete' command; otherwise the
    // old trigrams would stay in the index.
    const QString fts = SqliteDialect::trigramTable(t.name, column);
    const QString values = SqliteDialect::trigramValues(t.name, column);
    const QString T = t.name;
    const QString C = column;
    // UNIQUE with OR IGNORE makes a second row with the same value change nothing, and the WHERE
    // leaves out NULL.
    const QString addNew = QStringLiteral("INSERT OR IGNORE INTO %1 (%2) SELECT new.%2 WHERE new.%2 IS NOT NULL;")
                               .arg(values, C);
    // Runs after the row has gone or changed, so NOT EXISTS looks at the rows that remain: of two
    // rows holding Smith, deleting the first keeps the value and deleting the second removes it.
    // An old NULL matches nothing.
    const QString removeOld = QStringLiteral("DELETE FROM %1 WHERE %2 = old.%2 AND NOT EXISTS "
                                             "(SELECT 1 FROM %3 WHERE %2 = old.%2);")
                                  .arg(values, C, T);
    // Each value's folded letters, the fold worked out once a value (json_array holds it) and
    // its characters counted off a run of as many zeros.
    const QString letters = SqliteDialect::letterTable(t.name, column);
    const auto lettersOf = [&](const QString& value, const QString& from) {
        // A value of 3 characters gives the hex text 000000, which becomes 0,0,0, and is trimmed
        // to [0,0,0]; json_each yields keys 0, 1, 2 and substr reads characters 1, 2, 3. An empty
        // value gives [] and no rows. Repeated letters give repeated pairs, which the primary key
        // and OR IGNORE reduce to one.
        return QStringLiteral("SELECT substr(f.value, j.key + 1, 1), %1 FROM %3json_each(json_array(%2)) AS f, "
                              "json_each('[' || rtrim(replace(hex(zeroblob(length(f.value))), '00', '0,'), ',') || ']') AS j")
            .arg(value, SqliteDialect().foldedText(value), from);
    };
    // The values table comes first, since both the trigram index and the letters fill themselves
    // from it. objects() moves the triggers behind the tables, so on a new database the fills do
    // not pass through them. After that a change travels in two steps: a trigger on the source
    // table adds or removes a value, and the triggers on the values table carry that on to the
    // trigram index and the letters.
    return {
        {K::Table, values, values, 0, {
            QStringLiteral("CREATE TABLE %1.%2 (id INTEGER PRIMARY KEY, %3 TEXT%4 NOT NULL UNIQUE)")
                .arg(db, values, C, collate),
            QStringLiteral("INSERT OR IGNORE INTO %1.%2 (%3) SELECT DISTINCT %3 FROM %1.%4 WHERE %3 IS NOT NULL")
                .arg(db, values, C, T)}},
        {K::Table, fts, fts, 0, {
            QStringLiteral("CREATE VIRTUAL TABLE %1.%2 USING fts5(%3, content = '%4', content_rowid = 'id', "
                           "tokenize = 'trigram')").arg(db, fts, C, values),
            QStringLiteral("INSERT INTO %1.%2 (%2) VALUES ('rebuild')").arg(db, fts)}},
        // Texts of one letter, which no trigram holds, are looked up by the values' letters.
        {K::Table, letters, letters, 0, {
            QStringLiteral("CREATE TABLE %1.%2 (FoldedLetter TEXT NOT NULL, LetterValue TEXT%3 NOT NULL, "
                           "PRIMARY KEY (FoldedLetter, LetterValue)) WITHOUT ROWID").arg(db, letters, collate),
            QStringLiteral("INSERT OR IGNORE INTO %1.%2 (FoldedLetter, LetterValue) %3")
                .arg(db, letters, lettersOf(QStringLiteral("v.") + C, QStringLiteral("%1.%2 AS v, ").arg(db, values)))}},
        {K::Trigger, values, letters + QStringLiteral("_insert"), 0, {
            QStringLiteral("CREATE TRIGGER %1.%2_insert AFTER INSERT ON %3 BEGIN\n"
                           "  INSERT OR IGNORE INTO %2 (FoldedLetter, LetterValue) %4;\nEND")
                .arg(db, letters, values, lettersOf(QStringLiteral("new.") + C, QString()))}},
        {K::Trigger, values, letters + QStringLiteral("_delete"), 0, {
            QStringLiteral("CREATE TRIGGER %1.%2_delete AFTER DELETE ON %3 BEGIN\n"
                           "  DELETE FROM %2 WHERE LetterValue = old.%4;\nEND").arg(db, letters, values, C)}},
        {K::Trigger, values, values + QStringLiteral("_insert"), 0, {
            QStringLiteral("CREATE TRIGGER %1.%2_insert AFTER INSERT ON %2 BEGIN\n"
                           "  INSERT INTO %3 (rowid, %4) VALUES (new.id, new.%4);\nEND").arg(db, values, fts, C)}},
        {K::Trigger, values, values + QStringLiteral("_delete"), 0, {
            QStringLiteral("CREATE TRIGGER %1.%2_delete AFTER DELETE ON %2 BEGIN\n"
                           "  INSERT INTO %3 (%3, rowid, %4) VALUES ('delete', old.id, old.%4);\nEND")
                .arg(db, values, fts, C)}},
        {K::Trigger, T, fts + QStringLiteral("_insert"), 0, {
            QStringLiteral("CREATE TRIGGER %1.%2_insert AFTER INSERT ON %3 BEGIN\n  %4\nEND").arg(db, fts, T, addNew)}},
        {K::Trigger, T, fts + QStringLiteral("_delete"), 0, {
            QStringLiteral("CREATE TRIGGER %1.%2_delete AFTER DELETE ON %3 BEGIN\n  %4\nEND").arg(db, fts, T, removeOld)}},
        {K::Trigger, T, fts + QStringLiteral("_update"), 0, {
            QStringLiteral("CREATE TRIGGER %1.%2_update AFTER UPDATE OF %4 ON %3 WHEN old.%4 IS NOT new.%4 BEGIN\n"
                           "  %5\n  %6\nEND").arg(db, fts, T, C, removeOld, addNew)}},
    };
}

// Shared by the SQL and by derivationTriggers(), so both take their names from one place. A table
// tbA derived from tbB gives tbA_tbB; SQLite adds the event to it.
QString triggerBase(const Table& t, const QString& on)
{
    return t.name + u'_' + on;
}

// "a.k1 = b.k1 AND a.k2 = b.k2"
QString sameKey(const QStringList& key, const QString& a, const QString& b)
{
    QStringList parts;
    // An empty a leaves the left side bare, for a DELETE or UPDATE whose own table has no alias:
    // key ID with b = old gives "ID = old.ID". The = does not match NULL, so key columns must hold
    // values.
    for (const QString& k : key)
        parts << QStringLiteral("%1%2 = %3.%2").arg(a.isEmpty() ? QString() : a + u'.', k, b);
    return parts.join(QStringLiteral(" AND "));
}

// The copied value of one column for the source row `row` ("new", "s"): looked up in the parent.
QString lookedUp(Backend backend, const Table& t, const Derivation::Copy& c, const QString& row,
                 const QString& parent)
{
    const Derivation& d = *t.derivation;
    const QString value = QStringLiteral("p.") + c.from;
    // The row and the parent carry the join column under the same name, parentKey. No parent row
    // makes the subquery NULL, so a source row can come first and have its copies filled in when
    // the parent arrives; more than one match would be an error on PostgreSQL.
    return QStringLiteral("(SELECT %1 FROM %2 AS p WHERE p.%3 = %4.%3)")
        .arg(c.folded ? foldedText(backend, value) : value, parent, d.parentKey, row);
}

// The copied value of one column from the parent row itself ("new").
QString ownValue(Backend backend, const Derivation::Copy& c, const QString& row)
{
    const QString value = row + u'.' + c.from;
    return c.folded ? foldedText(backend, value) : value;
}

// Keeps a derived table in step with its source and parent through six triggers, then fills it.
// The fill must stay the last statement: derivationFill() takes it by position and
// derivationTriggerObjects() leaves it out.
QStringList sqliteDerivationStatements(const Table& t)
{
    const Derivation& d = *t.derivation;
    const QString db = databaseName(t.database);
    const QString S = t.name;
    QStringList columns = d.key, newValues, copyFromParent, clearCopies, sourceChanged, parentChanged,
                parentColumns{d.parentKey};
    for (const QString& k : d.key) {
        newValues << QStringLiteral("new.") + k;
        // IS NOT compares NULL as a value, so the trigger acts on a change from or to NULL and
        // stays still when an UPDATE writes the same key again.
        sourceChanged << QStringLiteral("old.%1 IS NOT new.%1").arg(k);
    }
    parentChanged << QStringLiteral("old.%1 IS NOT new.%1").arg(d.parentKey);
    // Starts with the key columns; the loop below adds the copies with a fresh lookup, because a
    // changed key can point to another parent.
    QStringList setKey = [&] {
        QStringList out;
        for (const QString& k : d.key)
            out << QStringLiteral("%1 = new.%1").arg(k);
        return out;
    }();
    for (const Derivation::Copy& c : d.copies) {
        columns << c.column;
        // Inside a trigger the tables are those of its own database, unqualified.
        newValues << lookedUp(Backend::SQLite, t, c, QStringLiteral("new"), d.parent);
        setKey << QStringLiteral("%1 = %2").arg(c.column, lookedUp(Backend::SQLite, t, c, QStringLiteral("new"), d.parent));
        copyFromParent << QStringLiteral("%1 = %2").arg(c.column, ownValue(Backend::SQLite, c, QStringLiteral("new")));
        clearCopies << QStringLiteral("%1 = NULL").arg(c.column);
        // Two copies may read one parent column, say plain and folded; it is then watched and
        // compared once.
        if (!parentColumns.contains(c.from, Qt::CaseInsensitive)) {
            parentColumns << c.from;
            parentChanged << QStringLiteral("old.%1 IS NOT new.%1").arg(c.from);
        }
    }
    const QString P = d.source, M = d.parent, J = d.parentKey;
    const QString src = triggerBase(t, P), par = triggerBase(t, M);
    // Same order as columns, which the fill's INSERT pairs by position. The fill runs outside a
    // trigger, so here the parent needs the database's name.
    QStringList fillValues;
    for (const QString& k : d.key)
        fillValues << QStringLiteral("s.") + k;
    for (const Derivation::Copy& c : d.copies)
        fillValues << lookedUp(Backend::SQLite, t, c, QStringLiteral("s"), db + u'.' + M);
    // When a parent changes, the rows of its old key are cleared first and those of its new key
    // set second. If the key stayed the same, both updates hit the same rows and the second
    // restores them; the other order would leave them NULL. A source change finds the derived row
    // by its old key, since it still stands under that. IF NOT EXISTS lets the trigger statements
    // run again; the fill has no such guard.
    return {
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1.%2_insert AFTER INSERT ON %3 BEGIN\n"
                       "  INSERT INTO %4 (%5) VALUES (%6);\nEND")
            .arg(db, src, P, S, columns.join(QStringLiteral(", ")), newValues.join(QStringLiteral(", "))),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1.%2_delete AFTER DELETE ON %3 BEGIN\n"
                       "  DELETE FROM %4 WHERE %5;\nEND")
            .arg(db, src, P, S, sameKey(d.key, QString(), QStringLiteral("old"))),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1.%2_update AFTER UPDATE OF %3 ON %4 WHEN %5 BEGIN\n"
                       "  UPDATE %6 SET %7 WHERE %8;\nEND")
            .arg(db, src, d.key.join(QStringLiteral(", ")), P, sourceChanged.join(QStringLiteral(" OR ")), S,
                 setKey.join(QStringLiteral(", ")), sameKey(d.key, QString(), QStringLiteral("old"))),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1.%2_insert AFTER INSERT ON %3 BEGIN\n"
                       "  UPDATE %4 SET %5 WHERE %6 = new.%6;\nEND")
            .arg(db, par, M, S, copyFromParent.join(QStringLiteral(", ")), J),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1.%2_update AFTER UPDATE OF %3 ON %4 WHEN %5 BEGIN\n"
                       "  UPDATE %6 SET %7 WHERE %8 = old.%8;\n  UPDATE %6 SET %9 WHERE %8 = new.%8;\nEND")
            .arg(db, par, parentColumns.join(QStringLiteral(", ")), M, parentChanged.join(QStringLiteral(" OR ")), S,
                 clearCopies.join(QStringLiteral(", ")), J, copyFromParent.join(QStringLiteral(", "))),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1.%2_delete AFTER DELETE ON %3 BEGIN\n"
                       "  UPDATE %4 SET %5 WHERE %6 = old.%6;\nEND")
            .arg(db, par, M, S, clearCopies.join(QStringLiteral(", ")), J),
        QStringLiteral("INSERT INTO %1.%2 (%3) SELECT %4 FROM %1.%5 AS s")
            .arg(db, S, columns.join(QStringLiteral(", ")), fillValues.join(QStringLiteral(", ")), P),
    };
}

// Same outcome as on SQLite, with one function and one trigger per watched table: source function,
// source trigger, parent function, parent trigger, fill. derivationTriggerObjects() relies on
// these pairs of two and on the fill being last.
QStringList postgresDerivationStatements(const Table& t)
{
    const Derivation& d = *t.derivation;
    const QString db = databaseName(t.database);
    const QString S = Detail::qualified(t);
    const QString P = db + u'.' + d.source, M = db + u'.' + d.parent, J = d.parentKey;
    // The parent's key heads both parent lists, since moving a parent to another key changes which
    // rows it feeds even when the copied columns stay.
    QStringList columns = d.key, newValues, copyFromParent, clearCopies, oldKey, newKey,
                parentColumns{J}, parentSame{QStringLiteral("OLD.%1 IS NOT DISTINCT FROM NEW.%1").arg(J)};
    for (const QString& k : d.key) {
        newValues << QStringLiteral("NEW.") + k;
        oldKey << QStringLiteral("OLD.") + k;
        newKey << QStringLiteral("NEW.") + k;
    }
    for (const Derivation::Copy& c : d.copies) {
        columns << c.column;
        newValues << lookedUp(Backend::PostgreSQL, t, c, QStringLiteral("NEW"), M);
        copyFromParent << QStringLiteral("%1 = %2").arg(c.column, ownValue(Backend::PostgreSQL, c, QStringLiteral("NEW")));
        clearCopies << QStringLiteral("%1 = NULL").arg(c.column);
        if (!parentColumns.contains(c.from, Qt::CaseInsensitive)) {
            parentColumns << c.from;
            parentSame << QStringLiteral("OLD.%1 IS NOT DISTINCT FROM NEW.%1").arg(c.from);
        }
    }
    const QString src = triggerBase(t, d.source), par = triggerBase(t, d.parent);
    QStringList fillValues;
    for (const QString& k : d.key)
        fillValues << QStringLiteral("s.") + k;
    for (const Derivation::Copy& c : d.copies)
        fillValues << lookedUp(Backend::PostgreSQL, t, c, QStringLiteral("s"), M);
    const QString oldRow = u'(' + oldKey.join(QStringLiteral(", ")) + u')';
    const QString newRow = u'(' + newKey.join(QStringLiteral(", ")) + u')';
    // An UPDATE runs through both the DELETE and the INSERT branch, so a changed source key
    // replaces the derived row, where SQLite updates it in place. In the parent's function the
    // clearing comes before the setting, for the same reason as on SQLite. RETURN NULL is enough
    // because the result of an AFTER row trigger is ignored. The function has to exist before the
    // trigger that names it.
    return {
        QStringLiteral(
            "CREATE OR REPLACE FUNCTION %1.%2() RETURNS trigger LANGUAGE plpgsql AS $$\n"
            "BEGIN\n"
            "  IF TG_OP = 'UPDATE' AND %3 IS NOT DISTINCT FROM %4 THEN\n    RETURN NULL;\n  END IF;\n"
            "  IF TG_OP IN ('UPDATE', 'DELETE') THEN\n    DELETE FROM %5 WHERE %6;\n  END IF;\n"
            "  IF TG_OP IN ('INSERT', 'UPDATE') THEN\n    INSERT INTO %5 (%7) VALUES (%8);\n  END IF;\n"
            "  RETURN NULL;\nEND\n$$")
            .arg(db, src, oldRow, newRow, S, sameKey(d.key, QString(), QStringLiteral("OLD")),
                 columns.join(QStringLiteral(", ")), newValues.join(QStringLiteral(", "))),
        QStringLiteral("CREATE OR REPLACE TRIGGER %1 AFTER INSERT OR DELETE OR UPDATE OF %2 ON %3 "
                       "FOR EACH ROW EXECUTE FUNCTION %4.%1()")
            .arg(src, d.key.join(QStringLiteral(", ")), P, db),
        QStringLiteral(
            "CREATE OR REPLACE FUNCTION %1.%2() RETURNS trigger LANGUAGE plpgsql AS $$\n"
            "BEGIN\n"
            "  IF TG_OP = 'UPDATE' AND %3 THEN\n    RETURN NULL;\n  END IF;\n"
            "  IF TG_OP IN ('UPDATE', 'DELETE') THEN\n    UPDATE %4 SET %5 WHERE %6 = OLD.%6;\n  END IF;\n"
            "  IF TG_OP IN ('INSERT', 'UPDATE') THEN\n    UPDATE %4 SET %7 WHERE %6 = NEW.%6;\n  END IF;\n"
            "  RETURN NULL;\nEND\n$$")
            .arg(db, par, parentSame.join(QStringLiteral(" AND ")), S, clearCopies.join(QStringLiteral(", ")), J,
                 copyFromParent.join(QStringLiteral(", "))),
        QStringLiteral("CREATE OR REPLACE TRIGGER %1 AFTER INSERT OR DELETE OR UPDATE OF %2 ON %3 "
                       "FOR EACH ROW EXECUTE FUNCTION %4.%1()")
            .arg(par, parentColumns.join(QStringLiteral(", ")), M, db),
        QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 AS s")
            .arg(S, columns.join(QStringLiteral(", ")), fillValues.join(QStringLiteral(", ")), P),
    };
}

std::vector<Object> trigramObjects(Backend backend, const Table& table, const Index& index)
{
    // The term has to be a bare column: fold(...) or DESC would end up inside the names built
    // below.
    Q_ASSERT(index.containsSearch && index.terms.size() == 1 && table.column(index.terms.front()));
    const QString column = index.terms.front();
    if (backend == Backend::SQLite)
        return sqliteTrigramObjects(table, column);
    // Trusted since PostgreSQL 13, so the database's owner may add it. In Build_File's schema,
    // where the indexes that need it live; one that exists elsewhere already is used as it is.
    const QString db = databaseName(table.database);
    const QString letters = PostgresDialect::trigramLetters(table.name, column);
    const QString T = Detail::qualified(table);
    const QString L = db + u'.' + letters;
    const QString C = column;
    // Each distinct run of three characters of a value's fold, as lower() folds it.
    const auto runsOf = [&](const QString& value, const QString& from) {
        // "Anna" folds to anna, 4 characters, so i runs from 1 to 2 and gives ann and nna. Fewer
        // than 3 characters make the series empty, and DISTINCT stores aaa once for "aaaa".
        return QStringLiteral("SELECT DISTINCT substr(lower(%1), i, 3), %1 FROM %2generate_series(1, char_length(lower(%1)) - 2) AS i")
            .arg(value, from);
    };
    // One function for the three triggers; each reads the transition tables its event has.
    const QString function = QStringLiteral(
        "CREATE OR REPLACE FUNCTION %1.%2() RETURNS trigger LANGUAGE plpgsql AS $f$\n"
        "BEGIN\n"
        "  IF TG_OP <> 'INSERT' THEN\n"
        "    DELETE FROM %5 AS r WHERE r.LetterValue IN (SELECT %3 FROM removed)\n"
        "      AND NOT EXISTS (SELECT 1 FROM %4 WHERE %3 = r.LetterValue);\n"
        "  END IF;\n"
        "  IF TG_OP <> 'DELETE' THEN\n"
        "    INSERT INTO %5 (FoldedLetter, LetterValue) %6 ON CONFLICT DO NOTHING;\n"
        "  END IF;\n"
        "  RETURN NULL;\n"
        "END\n$f$").arg(db, letters, C, T, L,
                         runsOf(QStringLiteral("v.") + C,
                                QStringLiteral("(SELECT DISTINCT %1 FROM added WHERE %1 IS NOT NULL) AS v, ").arg(C)));
    // The trigger object carries the function as well, so an upgrade can add an absent trigger on
    // its own; OR REPLACE allows the repetition. Three triggers are needed because PostgreSQL
    // gives transition tables only to triggers for a single event. A statement's whole set of rows
    // is handled in one call, removals first.
    const auto runsTrigger = [&](const QString& suffix, const QString& event, const QString& referencing) {
        const QString name = letters + u'_' + suffix;
        return Object{Object::Kind::Trigger, table.name, name, 0, {
            function,
            QStringLiteral("CREATE OR REPLACE TRIGGER %1 AFTER %2 ON %3 REFERENCING %4 "
                           "FOR EACH STATEMENT EXECUTE FUNCTION %5.%6()").arg(name, event, T, referencing, db, letters)}};
    };
    // The extension leads, because gin_trgm_ops in the index comes from it. On a new database the
    // runs table is filled before its triggers exist, and later changes reach it through them.
    // objects() drops a repeated extension and moves the triggers to the end, keeping the order of
    // the rest.
    return {
        {Object::Kind::Extension, QString(), QStringLiteral("pg_trgm"), 0,
         {QStringLiteral("CREATE EXTENSION IF NOT EXISTS pg_trgm SCHEMA %1").arg(databaseName(table.database))}},
        // Texts of three characters, which most names hold, are read off the values holding
        // that run, in value order, so that a search stops at its limit instead of sorting
        // every match. A value is added with the first row holding it and removed with the
        // last, by triggers on the table: once a statement, over its rows (the geography's
        // 42 000 rows load as fast as without them).
        {Object::Kind::Table, letters, letters, 0, {
            QStringLiteral("CREATE TABLE %1 (FoldedLetter text NOT NULL, LetterValue text NOT NULL, "
                           "PRIMARY KEY (FoldedLetter, LetterValue))").arg(L),
            QStringLiteral("INSERT INTO %1 (FoldedLetter, LetterValue) %2 ON CONFLICT DO NOTHING")
                .arg(L, runsOf(QStringLiteral("v.") + C,
                               QStringLiteral("(SELECT DISTINCT %1 FROM %2 WHERE %1 IS NOT NULL) AS v, ").arg(C, T)))}},
        runsTrigger(QStringLiteral("insert"), QStringLiteral("INSERT"), QStringLiteral("NEW TABLE AS added")),
        runsTrigger(QStringLiteral("delete"), QStringLiteral("DELETE"), QStringLiteral("OLD TABLE AS removed")),
        runsTrigger(QStringLiteral("update"), QStringLiteral("UPDATE"), QStringLiteral("OLD TABLE AS removed NEW TABLE AS added")),
        {Object::Kind::Index, table.name, index.name + QStringLiteral("_trgm"), 0,
         {QStringLiteral("CREATE INDEX %1_trgm ON %2 USING gin (lower(%3) gin_trgm_ops)")
              .arg(index.name, Detail::qualified(table), column)}},
        // Texts shorter than a trigram are narrowed by the rows' characters instead.
        {Object::Kind::Index, table.name, PostgresDialect::charactersIndex(index.name), 0,
         {QStringLiteral("CREATE INDEX %1 ON %2 USING gin (%3)")
              .arg(PostgresDialect::charactersIndex(index.name), Detail::qualified(table),
                   PostgresDialect::charactersOf(column))}},
    };
}

// The procedure on SQLite is a row of tbProcedures and a counter that continues after the
// highest hospital number there is; on PostgreSQL a sequence and a function.
std::vector<Object> procedureObjects(Backend backend)
{
    using K = Object::Kind;
    if (backend == Backend::SQLite) {
        // arg() with both values replaces them in one pass, so the %08d inside the body stays as
        // written.
        QString body = kSqliteProcedureBody;
        // The body stands inside a quoted literal, where a quote is written twice: '%08d' goes in
        // as ''%08d'' and is stored as '%08d'.
        body.replace(u'\'', QStringLiteral("''"));
        // The counter starts at the highest number found in tbMaster, or 0 if that is empty: with
        // 00001234 there, LastValue is 1234 and the next call returns 00001235. CHECK (ID = 1)
        // allows no second counter row. tbMaster has to exist by then, so objects() must add these
        // after the tables.
        return {
            {K::Table, QStringLiteral("tbProcedures"), QStringLiteral("tbProcedures"), 0, {
                QStringLiteral("CREATE TABLE Patient_Data.tbProcedures (\n  ProcName TEXT COLLATE NOCASE NOT NULL,\n"
                               "  Body TEXT NOT NULL,\n  PRIMARY KEY (ProcName)\n)"),
                QStringLiteral("INSERT INTO Patient_Data.tbProcedures (ProcName, Body) VALUES ('%1', '%2')")
                    .arg(kProcedure, body)}},
            {K::Table, QStringLiteral("tbHospNumCounter"), QStringLiteral("tbHospNumCounter"), 0, {
                QStringLiteral("CREATE TABLE Patient_Data.tbHospNumCounter (\n  ID INTEGER PRIMARY KEY CHECK (ID = 1),\n"
                               "  LastValue INTEGER NOT NULL\n)"),
                QStringLiteral("INSERT INTO Patient_Data.tbHospNumCounter (ID, LastValue) "
                               "SELECT 1, coalesce(max(CAST(HospNum AS INTEGER)), 0) FROM Patient_Data.tbMaster")}},
        };
    }
    // lpad() also cuts a longer text, so the CASE is needed: from 100000000 it would make
    // 10000000, a number given out earlier. The sequence is made first, because the function's
    // body refers to it.
    return {
        {K::Sequence, QString(), QStringLiteral("HospNumSeq"), 0,
         {QStringLiteral("CREATE SEQUENCE Patient_Data.HospNumSeq AS bigint START WITH 1")}},
        // Hospital numbers are 8 digits, zero-padded, and simply grow wider past 99999999.
        {K::Function, QString(), kProcedure, 0, {QStringLiteral(
            "CREATE FUNCTION Patient_Data.sp_Adm_GetNewHospNum()\n"
            "RETURNS TABLE (SeqValue bigint, HospNum text)\n"
            "LANGUAGE sql VOLATILE AS $$\n"
            "  SELECT v, CASE WHEN v < 100000000 THEN lpad(v::text, 8, '0') ELSE v::text END\n"
            "  FROM (SELECT nextval('patient_data.hospnumseq') AS v) AS s\n"
            "$$")}},
    };
}

Object versionTableObject(Backend backend, Database which)
{
    const QString name = QString::fromLatin1(kSchemaVersionTable);
    return {Object::Kind::Table, name, name, 0,
            {QStringLiteral("CREATE TABLE %1.%2 (Version %3 NOT NULL)")
                 .arg(databaseName(which), name,
                      backend == Backend::SQLite ? QStringLiteral("INTEGER") : QStringLiteral("integer"))}};
}

// Columns a table got after it was first made reach existing tables through ALTER TABLE.
Object columnObject(Backend backend, const Table& t, const Column& c)
{
    // NOT NULL is left off, because existing rows would have no value for the column; upgrade()
    // refuses such a column before this statement could run.
    return {Object::Kind::Column, t.name, c.name, 0,
            {QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                 .arg(Detail::qualified(t), c.name, backend == Backend::SQLite ? sqliteType(c) : postgresType(c))}};
}

// What the catalogue of one database holds, as keys that objectKey gives for the description.
QString objectKey(Object::Kind kind, const QString& table, const QString& name, int target = 0)
{
    // Lower case makes the description match the catalogue: PostgreSQL stores unquoted names that
    // way and SQLite ignores case in names. A column's key holds its table, as in
    // column:tbmaster.hospnum, but an index or trigger is known by name alone, which must be
    // unique in the database. A target's key holds its number, so changing 500 to 1000 makes an
    // upgrade apply it again.
    switch (kind) {
    case Object::Kind::Column: return QStringLiteral("column:%1.%2").arg(table.toLower(), name.toLower());
    case Object::Kind::StatisticsTarget: return QStringLiteral("target:%1=%2").arg(name.toLower()).arg(target);
    default: return kindName(kind) + u':' + name.toLower();
    }
}

QString objectKey(const Object& o) { return objectKey(o.kind, o.table, o.name, o.target); }

QSet<QString> catalogue(DbConnection& db, Database which)
{
    using K = Object::Kind;
    // May hold more than the description knows, such as automatic indexes or the tables behind
    // FTS5; no wanted object has those keys, so they change nothing.
    QSet<QString> keys;
    const QString dbName = databaseName(which);
    if (db.backend() == Backend::SQLite) {
        QStringList tables;
        QSqlQuery q = Detail::run(db, QStringLiteral("select type, name from %1.sqlite_master").arg(dbName));
        while (q.next()) {
            const QString type = q.value(0).toString();
            const QString name = q.value(1).toString();
            // A virtual table is listed as a table too, so the FTS5 index is found here.
            if (type == u"table") {
                keys.insert(objectKey(K::Table, QString(), name));
                tables << name;
            } else if (type == u"index") {
                keys.insert(objectKey(K::Index, QString(), name));
            } else if (type == u"trigger") {
                keys.insert(objectKey(K::Trigger, QString(), name));
            }
        }
        q.finish();
        for (const QString& table : tables) {
            if (table.startsWith(QStringLiteral("sqlite_")))
                continue;
            QString quoted = table;
            quoted.replace(u'"', QStringLiteral("\"\""));
            QSqlQuery c = Detail::run(db, QStringLiteral("PRAGMA %1.table_info(\"%2\")").arg(dbName, quoted));
            while (c.next())
                keys.insert(objectKey(K::Column, table, c.value(1).toString()));
        }
        return keys;
    }
    // The schema was created under an unquoted name and so stored in lower case, while the
    // comparisons with nspname are exact.
    const QString schema = dbName.toLower();
    // The schema is bound only where the query has a place for it; the one on extensions covers
    // the entire database.
    auto collect = [&](const QString& sql, const std::function<QString(const QSqlQuery&)>& key) {
        QSqlQuery q = Detail::run(db, sql, sql.contains(u'?') ? QVariantList{schema} : QVariantList{});
        while (q.next())
            keys.insert(key(q));
    };
    collect(QStringLiteral("select nspname from pg_catalog.pg_namespace where nspname = ?"),
            [](const QSqlQuery& q) { return objectKey(K::Schema, QString(), q.value(0).toString()); });
    collect(QStringLiteral("select c.relname, c.relkind from pg_catalog.pg_class c "
                           "join pg_catalog.pg_namespace n on n.oid = c.relnamespace where n.nspname = ?"),
            [](const QSqlQuery& q) {
                const QString kind = q.value(1).toString();
                const K k = kind == u"i" ? K::Index : kind == u"S" ? K::Sequence : K::Table;
                return objectKey(k, QString(), q.value(0).toString());
            });
    // attnum above 0 leaves out system columns such as ctid; a dropped column keeps a row here,
    // which attisdropped marks.
    collect(QStringLiteral("select c.relname, a.attname from pg_catalog.pg_attribute a "
                           "join pg_catalog.pg_class c on c.oid = a.attrelid "
                           "join pg_catalog.pg_namespace n on n.oid = c.relnamespace "
                           "where n.nspname = ? and c.relkind in ('r', 'p') and a.attnum > 0 and not a.attisdropped"),
            [](const QSqlQuery& q) { return objectKey(K::Column, q.value(0).toString(), q.value(1).toString()); });
    // PostgreSQL 17 keeps the default target as null, earlier ones as -1.
    collect(QStringLiteral("select c.relname, coalesce(a.attstattarget, -1) from pg_catalog.pg_attribute a "
                           "join pg_catalog.pg_class c on c.oid = a.attrelid "
                           "join pg_catalog.pg_namespace n on n.oid = c.relnamespace "
                           "where n.nspname = ? and c.relkind = 'i' and a.attnum = 1"),
            [](const QSqlQuery& q) {
                // An index at the default gives target:name=-1, which equals no wanted key, as
                // statisticsObjects() asks for positive targets only; the ALTER then runs.
                return objectKey(K::StatisticsTarget, QString(), q.value(0).toString(), q.value(1).toInt());
            });
    collect(QStringLiteral("select t.tgname from pg_catalog.pg_trigger t join pg_catalog.pg_class c on c.oid = t.tgrelid "
                           "join pg_catalog.pg_namespace n on n.oid = c.relnamespace "
                           "where n.nspname = ? and not t.tgisinternal"),
            [](const QSqlQuery& q) { return objectKey(K::Trigger, QString(), q.value(0).toString()); });
    collect(QStringLiteral("select s.stxname from pg_catalog.pg_statistic_ext s "
                           "join pg_catalog.pg_namespace n on n.oid = s.stxnamespace where n.nspname = ?"),
            [](const QSqlQuery& q) { return objectKey(K::Statistics, QString(), q.value(0).toString()); });
    collect(QStringLiteral("select p.proname from pg_catalog.pg_proc p "
                           "join pg_catalog.pg_namespace n on n.oid = p.pronamespace where n.nspname = ?"),
            [](const QSqlQuery& q) { return objectKey(K::Function, QString(), q.value(0).toString()); });
    // An extension is one per database, wherever its schema.
    collect(QStringLiteral("select extname from pg_catalog.pg_extension"),
            [](const QSqlQuery& q) { return objectKey(K::Extension, QString(), q.value(0).toString()); });
    return keys;
}

[[noreturn]] void refuseNewer(const QString& dbName, int stored)
{
    throw Error(Error::DatabaseError,
                QStringLiteral("%1 has schema version %2, newer than this program (schema version %3); "
                               "upgrade it with a tavrolin-db at least as new as the database.")
                    .arg(dbName).arg(stored).arg(kSchemaVersion));
}

void writeVersion(DbConnection& db, Database which)
{
    const QString table = databaseName(which) + u'.' + QString::fromLatin1(kSchemaVersionTable);
    // Delete and insert leave one row whether the table was empty or not; the caller's transaction
    // keeps others from seeing it empty in between.
    Detail::run(db, QStringLiteral("DELETE FROM %1").arg(table));
    Detail::run(db, QStringLiteral("INSERT INTO %1 (Version) VALUES (?)").arg(table), {kSchemaVersion});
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

// Tries three places in order: the environment variable, a folder found relative to the program,
// and schema/data under the current directory. The first and last are returned without a check
// that they exist.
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

// The text appears in the upgrade report and also begins most keys of objectKey(), so two kinds
// must not share a name.
QString kindName(Object::Kind kind)
{
    switch (kind) {
    case Object::Kind::Schema: return QStringLiteral("schema");
    case Object::Kind::Extension: return QStringLiteral("extension");
    case Object::Kind::Table: return QStringLiteral("table");
    case Object::Kind::Column: return QStringLiteral("column");
    case Object::Kind::Index: return QStringLiteral("index");
    case Object::Kind::Trigger: return QStringLiteral("trigger");
    case Object::Kind::Statistics: return QStringLiteral("statistics");
    case Object::Kind::StatisticsTarget: return QStringLiteral("statistics target");
    case Object::Kind::Sequence: return QStringLiteral("sequence");
    case Object::Kind::Function: return QStringLiteral("function");
    }
    return QString();
}

// A derived table's statements as objects: its fill goes with the table, each trigger (with its
// function on PostgreSQL) is one object under the name the catalogue knows it by.
static QStringList derivationFill(Backend backend, const Table& t)
{
    return {derivationStatements(backend, t).back()};
}

static std::vector<Trigger> derivationTriggerObjects(Backend backend, const Table& t)
{
    const QStringList statements = derivationStatements(backend, t);
    const QStringList names = derivationTriggers(backend, t);
    // The fill is left out of the count: SQLite has (7 - 1) / 6 = 1 statement a trigger,
    // PostgreSQL (5 - 1) / 2 = 2, the function and the trigger.
    const qsizetype perTrigger = (statements.size() - 1) / names.size();
    Q_ASSERT(perTrigger * names.size() == statements.size() - 1);
    std::vector<Trigger> out;
    for (qsizetype i = 0; i < names.size(); ++i) {
        Trigger tr{names[i], {}, {}};
        (backend == Backend::SQLite ? tr.sqlite : tr.postgres) = statements.mid(i * perTrigger, perTrigger);
        out.push_back(std::move(tr));
    }
    return out;
}

// The list is in order of execution for create() and upgrade(): schema, then per table its
// creation, columns, indexes and statistics, then the triggers, the procedure and the version
// table. tables() must therefore list a derived table after its source and parent, which its fill
// reads.
std::vector<Object> objects(Backend backend, Database which)
{
    using K = Object::Kind;
    std::vector<Object> out;
    std::vector<Object> triggers;
    if (backend == Backend::PostgreSQL) {
        out.push_back({K::Schema, QString(), databaseName(which), 0,
                       {QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(databaseName(which))}});
    }
    QSet<QString> seen;
    // Triggers go to their own list wherever they come from, so the callers below need not sort.
    auto add = [&](Object o) {
        // One extension serves every index that needs it.
        if (o.kind == K::Extension && seen.contains(objectKey(o)))
            return;
        seen.insert(objectKey(o));
        (o.kind == K::Trigger ? triggers : out).push_back(std::move(o));
    };
    for (const Table& t : tables()) {
        if (t.database != which)
            continue;
        // Creation and fill form one object, so an upgrade that makes the table also fills it;
        // upgrade() takes more than one statement as the sign of a fill.
        Object table{K::Table, t.name, t.name, 0, {createTable(backend, t)}};
        table.statements << (backend == Backend::PostgreSQL && !t.fillOnPostgres.isEmpty() ? t.fillOnPostgres : t.fill);
        if (t.derivation)
            table.statements << derivationFill(backend, t);
        add(std::move(table));
        // Listed even though CREATE TABLE has them, so that an upgrade finds columns added to the
        // description later; createStatements() and upgrade() skip them for a new table.
        for (const Column& c : t.columns)
            add(columnObject(backend, t, c));
        for (const Index& ix : t.indexes) {
            add({K::Index, t.name, ix.name, 0, {createIndex(backend, t, ix)}});
            if (ix.containsSearch) {
                for (Object& o : trigramObjects(backend, t, ix))
                    add(std::move(o));
            }
        }
        for (Object& o : statisticsObjects(backend, t))
            add(std::move(o));
        for (const Trigger& tr : t.triggers) {
            // A trigger without statements for this backend is not listed, or an upgrade would
            // find it absent each time and report it as created.
            const QStringList& statements = backend == Backend::SQLite ? tr.sqlite : tr.postgres;
            if (!statements.isEmpty())
                add({K::Trigger, t.name, tr.name, 0, statements});
        }
        if (t.derivation) {
            // The first half stand on the source table, the others on the parent.
            const std::vector<Trigger> kept = derivationTriggerObjects(backend, t);
            for (size_t i = 0; i < kept.size(); ++i) {
                const QString& on = i < kept.size() / 2 ? t.derivation->source : t.derivation->parent;
                add({K::Trigger, on, kept[i].name, 0, backend == Backend::SQLite ? kept[i].sqlite : kept[i].postgres});
            }
        }
    }
    // Triggers last, so that whatever they write into exists and is filled.
    for (Object& o : triggers)
        out.push_back(std::move(o));
    if (which == Database::PatientData) {
        for (Object& o : procedureObjects(backend))
            out.push_back(std::move(o));
    }
    out.push_back(versionTableObject(backend, which));
    return out;
}

const std::vector<Retired>& retired()
{
    using K = Object::Kind;
    // upgrade() drops an entry that the catalogue still holds. A replaced index needs a new name
    // in the description and its old name here, since a changed definition under the same name
    // goes unnoticed. dropStatement() knows triggers and indexes, so no other kind may be listed.
    static const std::vector<Retired> all{
        // Version 3: the link dialog's middle-name searches read ix_tbMaster_MiddleFirstLast.
        {K::Index, Database::PatientData, QStringLiteral("tbMaster"), QStringLiteral("ix_tbMaster_MiddleNameLower")},
    };
    return all;
}

QString dropStatement(Backend backend, const Retired& object)
{
    const QString dbName = databaseName(object.database);
    // On PostgreSQL a trigger's name belongs to its table, hence ON; on SQLite it belongs to the
    // database.
    if (object.kind == Object::Kind::Trigger) {
        return backend == Backend::SQLite
            ? QStringLiteral("DROP TRIGGER IF EXISTS %1.%2").arg(dbName, object.name)
            : QStringLiteral("DROP TRIGGER IF EXISTS %1 ON %2.%3").arg(object.name, dbName, object.table);
    }
    Q_ASSERT(object.kind == Object::Kind::Index);
    // Both name an index by its database (SQLite) or schema (PostgreSQL).
    return QStringLiteral("DROP INDEX IF EXISTS %1.%2").arg(dbName, object.name);
}

QStringList derivationStatements(Backend backend, const Table& table)
{
    Q_ASSERT(table.derivation);
    return backend == Backend::SQLite ? sqliteDerivationStatements(table) : postgresDerivationStatements(table);
}

QStringList derivationTriggers(Backend backend, const Table& table)
{
    Q_ASSERT(table.derivation);
    const QString src = triggerBase(table, table.derivation->source);
    const QString par = triggerBase(table, table.derivation->parent);
    // On PostgreSQL the trigger and its function share this name; drop() uses it to remove the
    // function.
    if (backend == Backend::PostgreSQL)
        return {src, par};
    QStringList out;
    for (const QString& base : {src, par}) {
        for (const char* event : {"_insert", "_update", "_delete"})
            out << base + QLatin1String(event);
    }
    return out;
}

QStringList createStatements(Backend backend, Database which)
{
    QStringList out;
    for (const Object& o : objects(backend, which)) {
        // A new table has its columns already.
        if (o.kind != Object::Kind::Column)
            out << o.statements;
    }
    return out;
}

int storedVersion(DbConnection& db, Database which)
{
    return storedSchemaVersion(db, databaseName(which));
}

bool exists(DbConnection& db, Database which)
{
    // One table is enough: a half-present database also counts as existing, so create() refuses it
    // instead of mixing old and new tables.
    for (const QString& name : tableNames(which)) {
        if (tableExists(db, which, name))
            return true;
    }
    return false;
}

void create(DbConnection& db)
{
    // Two transactions, so a failure in the second leaves the first database created.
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
    // The version table is among these statements, so writeVersion() has to follow them. A throw
    // on the way skips commit(), and the Transaction rolls back in its destructor.
    for (const QString& sql : createStatements(db.backend(), which))
        Detail::run(db, sql);
    writeVersion(db, which);
    tx.commit();
}

QStringList upgrade(DbConnection& db)
{
    // A newer database is refused before either changes.
    for (Database which : {Database::BuildFile, Database::PatientData}) {
        if (storedVersion(db, which) > kSchemaVersion)
            refuseNewer(databaseName(which), storedVersion(db, which));
    }
    QStringList lines = upgrade(db, Database::BuildFile);
    lines << upgrade(db, Database::PatientData);
    return lines;
}

QStringList upgrade(DbConnection& db, Database which)
{
    return upgrade(db, which, objects(db.backend(), which));
}

// Runs the statements of wanted objects that the database lacks, drops retired ones, refreshes
// statistics and raises the version, all in one transaction, and returns report lines. A key that
// is present ends the matter: the definition behind it is not compared.
QStringList upgrade(DbConnection& db, Database which, const std::vector<Object>& wanted)
{
    using K = Object::Kind;
    const QString dbName = databaseName(which);
    const int stored = storedVersion(db, which);
    if (stored == 0) {
        throw Error(Error::DatabaseError,
                    QStringLiteral("%1 has no tables; run create instead of upgrade.").arg(dbName));
    }
    if (stored > kSchemaVersion)
        refuseNewer(dbName, stored);

    QStringList lines;
    // Read once and then kept current by hand: keys are added and removed as objects come and go,
    // because later steps ask it about tables made in this run.
    QSet<QString> present = catalogue(db, which);
    QSet<QString> created;           // tables made here, whole
    QStringList analyze;             // tables whose planner statistics are stale now
    auto needsStatistics = [&](const QString& table) {
        if (!table.isEmpty() && !analyze.contains(table, Qt::CaseInsensitive))
            analyze << table;
    };

    // The locks last until the transaction ends, so one round of locking covers the side tables
    // that follow.
    bool writersHeld = false;
    Detail::Transaction tx(db);
    for (const Object& o : wanted) {
        const QString key = objectKey(o);
        if (present.contains(key))
            continue;
        if (o.kind == K::Column) {
            // The table's own CREATE TABLE had this column already, so ALTER TABLE would fail.
            // Names are compared in lower case, as they were inserted.
            if (created.contains(o.table.toLower()))
                continue;
            const Table* t = table(o.table);
            const Column* c = t ? t->column(o.name) : nullptr;
            if (c && c->notNull) {
                throw Error(Error::DatabaseError,
                            QStringLiteral("The column %1.%2 is NOT NULL and cannot be added to rows that exist; "
                                           "the schema must give new columns as nullable.").arg(o.table, o.name));
            }
        }
        // A side table's fill reads the rows as they stand; on PostgreSQL a writer could commit
        // one between the fill and its trigger, so writers wait until the upgrade commits
        // (readers go on). On SQLite the transaction holds the write lock from its first change.
        if (o.kind == K::Table && o.statements.size() > 1 && db.backend() == Backend::PostgreSQL && !writersHeld) {
            // Tables still to be made cannot be locked. SHARE blocks INSERT, UPDATE and DELETE by
            // others but lets SELECT through.
            QStringList existing;
            for (const QString& name : tableNames(which)) {
                if (present.contains(objectKey(K::Table, QString(), name)))
                    existing << dbName + u'.' + name;
            }
            if (!existing.isEmpty())
                Detail::run(db, QStringLiteral("LOCK TABLE %1 IN SHARE MODE").arg(existing.join(QStringLiteral(", "))));
            writersHeld = true;
        }
        for (const QString& sql : o.statements)
            Detail::run(db, sql);
        present.insert(key);

        QString line = QStringLiteral("%1: ").arg(dbName);
        switch (o.kind) {
        case K::Table: {
            created.insert(o.name.toLower());
            line += QStringLiteral("created table %1").arg(o.name);
            // The first statement creates and the others fill, so a table with one statement is
            // empty and gives ANALYZE nothing to gather.
            if (o.statements.size() > 1) {
                QSqlQuery q = Detail::run(db, QStringLiteral("select count(*) from %1.%2").arg(dbName, o.name));
                line += QStringLiteral(", filled with %1 rows").arg(q.next() ? q.value(0).toLongLong() : 0);
                needsStatistics(o.name);
            }
            break;
        }
        case K::Column:
            line += QStringLiteral("added column %1.%2").arg(o.table, o.name);
            break;
        case K::Index:
        case K::Trigger:
            line += QStringLiteral("created %1 %2 on %3").arg(kindName(o.kind), o.name, o.table);
            if (o.kind == K::Index)
                needsStatistics(o.table);
            break;
        case K::StatisticsTarget:
            line += QStringLiteral("set the statistics target of %1 to %2").arg(o.name).arg(o.target);
            needsStatistics(o.table);
            break;
        case K::Statistics:
            line += QStringLiteral("created statistics %1 on %2").arg(o.name, o.table);
            needsStatistics(o.table);
            break;
        default:
            line += QStringLiteral("created %1 %2").arg(kindName(o.kind), o.name);
            break;
        }
        lines << line;
    }
    // Retired objects go after the new ones are in place. One that is not there is passed over, so
    // no line reports a drop that did not happen.
    for (const Retired& r : retired()) {
        const QString key = objectKey(r.kind, r.table, r.name);
        if (r.database != which || !present.contains(key))
            continue;
        Detail::run(db, dropStatement(db.backend(), r));
        present.remove(key);
        lines << QStringLiteral("%1: dropped %2 %3 on %4").arg(dbName, kindName(r.kind), r.name, r.table);
    }
    // An expression index, a statistics target and a side table are known to the planner only
    // after ANALYZE; both backends run it inside the transaction.
    for (const QString& t : std::as_const(analyze)) {
        if (present.contains(objectKey(K::Table, QString(), t)))
            Detail::run(db, QStringLiteral("ANALYZE %1.%2").arg(dbName, t));
    }
    if (!analyze.isEmpty())
        lines << QStringLiteral("%1: refreshed the planner's statistics of %2").arg(dbName, analyze.join(QStringLiteral(", ")));
    // The version table is itself in the list from objects(), so that list has made it by now; a
    // caller's shorter list may not, and then the stored version stays as it was.
    const bool versioned = present.contains(objectKey(K::Table, QString(), QString::fromLatin1(kSchemaVersionTable)));
    // A newer version was refused above, so the number can only go up. Objects absent from a
    // database of the current version are still created, without a version line.
    if (stored != kSchemaVersion && versioned) {
        writeVersion(db, which);
        lines << QStringLiteral("%1: schema version %2 -> %3").arg(dbName).arg(stored).arg(kSchemaVersion);
    }
    tx.commit();
    if (lines.isEmpty())
        lines << QStringLiteral("%1: up to date (schema version %2), nothing to do").arg(dbName).arg(stored);
    return lines;
}

// Removes the described tables and what stands beside them, all or nothing. IF EXISTS lets it run
// on a half-present database. The PostgreSQL schema and the pg_trgm extension stay; create() makes
// both with IF NOT EXISTS, so it can run afterwards.
void drop(DbConnection& db, Database which)
{
    Detail::Transaction tx(db);
    const std::vector<Table>& all = tables();
    // Backwards through tables(), so a derived table goes before the source and parent it was
    // built from.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if (it->database != which)
            continue;
        // A derived table's triggers stand on its source and parent; those of SQLite go with
        // them, PostgreSQL's functions stay unless dropped.
        if (it->derivation) {
            for (const QString& name : derivationTriggers(db.backend(), *it)) {
                // CASCADE takes the trigger along with its function, which PostgreSQL would
                // otherwise refuse to drop while the trigger uses it.
                Detail::run(db, db.backend() == Backend::SQLite
                                    ? QStringLiteral("DROP TRIGGER IF EXISTS %1.%2").arg(databaseName(which), name)
                                    : QStringLiteral("DROP FUNCTION IF EXISTS %1.%2() CASCADE").arg(databaseName(which), name));
            }
        }
        Detail::run(db, QStringLiteral("DROP TABLE IF EXISTS %1").arg(Detail::qualified(*it)));
        // Its triggers went with it; the trigram index's tables stand on their own.
        for (const Index& ix : it->indexes) {
            if (ix.containsSearch && db.backend() == Backend::SQLite) {
                for (const QString& name : {SqliteDialect::trigramTable(it->name, ix.terms.front()),
                                            SqliteDialect::trigramValues(it->name, ix.terms.front()),
                                            SqliteDialect::letterTable(it->name, ix.terms.front())})
                    Detail::run(db, QStringLiteral("DROP TABLE IF EXISTS %1.%2").arg(databaseName(which), name));
            } else if (ix.containsSearch) {
                const QString letters = PostgresDialect::trigramLetters(it->name, ix.terms.front());
                Detail::run(db, QStringLiteral("DROP TABLE IF EXISTS %1.%2").arg(databaseName(which), letters));
                // The function belongs to the schema and not to the table, so dropping the table
                // leaves it behind.
                Detail::run(db, QStringLiteral("DROP FUNCTION IF EXISTS %1.%2() CASCADE").arg(databaseName(which), letters));
            }
        }
    }
    Detail::run(db, QStringLiteral("DROP TABLE IF EXISTS %1.%2").arg(databaseName(which), QString::fromLatin1(kSchemaVersionTable)));
    if (which == Database::PatientData) {
        // These come from procedureObjects() and not from tables(), so the loop above does not
        // reach them.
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
