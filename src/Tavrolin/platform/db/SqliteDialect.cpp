#include "Tavrolin/platform/db/SqliteDialect.h"

#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/db/DbConnection.h"
#include "Tavrolin/platform/db/Recordset.h"
#include "Tavrolin/platform/db/Statement.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include <algorithm>
#include <iterator>

namespace Tavrolin {

SqliteDialect::SqliteDialect(const QString& connectionName) : m_connectionName(connectionName) {}

QString SqliteDialect::dateText(const QString& sqlExpression) const
{
    return QStringLiteral("strftime('%m/%d/%Y', %1)").arg(sqlExpression);
}

QString SqliteDialect::currentDateTime() const
{
    return QStringLiteral("datetime('now', 'localtime')");
}

namespace {

// The capital letters beyond ASCII that the fold lowers: the accented letters of Filipino and
// Spanish names and places, each with its small letter 0x20 above. Few on purpose: each is one
// more replace() nested in the SQL, and SQLite's parser refuses about two dozen levels.
constexpr char16_t kFoldedCapitals[] = {u'À', u'Á', u'Ç', u'È', u'É', u'Ì', u'Í', u'Ñ',
                                        u'Ò', u'Ó', u'Ù', u'Ú', u'Ü'};

bool isFoldedCapital(char16_t c)
{
    return std::find(std::begin(kFoldedCapitals), std::end(kFoldedCapitals), c) != std::end(kFoldedCapitals);
}

bool isFoldedSmall(char16_t c)
{
    return c >= 0xE0 && isFoldedCapital(char16_t(c - 0x20));
}

// Where the first letter the fold changes beyond ASCII stands, or -1.
qsizetype firstAccented(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isFoldedCapital(text.at(i).unicode()) || isFoldedSmall(text.at(i).unicode()))
            return i;
    }
    return -1;
}

QString asciiLower(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 0x20);
    }
    return out;
}

} // namespace

QString SqliteDialect::foldedText(const QString& sqlExpression) const
{
    // Built-in functions only: a program without our functions can still write rows that an
    // index or a trigger holding this expression covers.
    QString out = sqlExpression;
    for (const char16_t c : kFoldedCapitals)
        out = QStringLiteral("replace(%1, '%2', '%3')").arg(out, QString(QChar(c)), QString(QChar(char16_t(c + 0x20))));
    return QStringLiteral("lower(%1)").arg(out);
}

QString SqliteDialect::foldCase(const QString& text) const
{
    QString out = text;
    for (QChar& c : out) {
        if ((c >= u'A' && c <= u'Z') || isFoldedCapital(c.unicode()))
            c = QChar(c.unicode() + 0x20);
    }
    return out;
}

QString SqliteDialect::likeCondition(const QString& sqlExpression, const QString& pattern,
                                     QVariantList& values) const
{
    // LIKE folds ASCII itself; with the whole pattern as one bound value and a NOCASE index on
    // the column, a prefix is answered from the index. Only an accented letter in the pattern
    // needs the fold of the column: its ASCII letters match ASCII letters only.
    const qsizetype at = firstAccented(pattern);
    if (at < 0) {
        values << QVariant(pattern);
        return QStringLiteral("%1 LIKE ? ESCAPE '\\'").arg(sqlExpression);
    }
    const QString folded = QStringLiteral("%1 LIKE ? ESCAPE '\\'").arg(foldedText(sqlExpression));
    const QString head = pattern.left(at);
    // A match has the head and then either case of the accented letter: two patterns of LIKE
    // alone, cheap beside the fold, and for a prefix two ranges of the column's index; the fold
    // then keeps the exact matches.
    const char16_t c = pattern.at(at).unicode();
    const char16_t capital = isFoldedCapital(c) ? c : char16_t(c - 0x20);
    values << QVariant(head + QChar(capital) + u'%') << QVariant(head + QChar(char16_t(capital + 0x20)) + u'%');
    // Nothing after the letter but "any text" ("%ñ%", "PEÑ%"): the two patterns are the whole
    // match, the head holding no letter that the fold changes beyond LIKE's own.
    if (QStringView(pattern).mid(at + 1) == u"%")
        return QStringLiteral("(%1 LIKE ? ESCAPE '\\' OR %1 LIKE ? ESCAPE '\\')").arg(sqlExpression);
    // Written first: SQLite tests the terms in their order, and the fold costs some microseconds
    // a row.
    values << QVariant(foldCase(pattern));
    return QStringLiteral("((%1 LIKE ? ESCAPE '\\' OR %1 LIKE ? ESCAPE '\\') AND %2)").arg(sqlExpression, folded);
}

QString SqliteDialect::foldedPrefixCondition(const QString& column, const QString& text,
                                             QVariantList& values) const
{
    // Text compares as UTF-8 bytes, that is by code point: the values that start with the
    // prefix lie from it up to the prefix with its last character one higher.
    const QString low = foldCase(text);
    std::u32string high = low.toStdU32String();
    while (!high.empty() && high.back() >= 0x10FFFF)
        high.pop_back();
    values << QVariant(low);
    if (high.empty())
        return QStringLiteral("%1 >= ?").arg(column);
    char32_t& last = high.back();
    last = last + 1 == 0xD800 ? char32_t(0xE000) : last + 1;
    values << QVariant(QString::fromStdU32String(high));
    return QStringLiteral("(%1 >= ? AND %1 < ?)").arg(column);
}

QString SqliteDialect::sameTextCondition(const QString& sqlExpression, const QString& text,
                                         QVariantList& values) const
{
    const qsizetype at = firstAccented(text);
    if (at < 0) {
        values << QVariant(text);
        return QStringLiteral("lower(%1) = lower(?)").arg(sqlExpression);
    }
    // As for a pattern: lower(expression) begins with the head and one case of the first
    // accented letter, two ranges of an index on lower(expression).
    const QString head = asciiLower(text.left(at));
    const char16_t c = text.at(at).unicode();
    const char16_t capital = isFoldedCapital(c) ? c : char16_t(c - 0x20);
    for (const char16_t letter : {capital, char16_t(capital + 0x20)})
        values << QVariant(head + QChar(letter)) << QVariant(head + QChar(char16_t(letter + 1)));
    values << QVariant(foldCase(text));
    const QString lowered = QStringLiteral("lower(%1)").arg(sqlExpression);
    return QStringLiteral("((%1 >= ? AND %1 < ? OR %1 >= ? AND %1 < ?) AND %2 = ?)")
        .arg(lowered, foldedText(sqlExpression));
}

QString SqliteDialect::trigramTable(const QString& table, const QString& column)
{
    return table + u'_' + column + QStringLiteral("_trgm");
}

QString SqliteDialect::trigramValues(const QString& table, const QString& column)
{
    return table + u'_' + column + QStringLiteral("_values");
}

QString SqliteDialect::letterTable(const QString& table, const QString& column)
{
    return table + u'_' + column + QStringLiteral("_letters");
}

QString SqliteDialect::containsCondition(const QString& database, const QString& table,
                                         const QString& column, const QString& text,
                                         QVariantList& values) const
{
    const QString index = trigramTable(table, column);
    if (database.isEmpty() || !trigramSearchable(text) || !hasTrigramTable(database, index))
        return SqlDialect::containsCondition(database, table, column, text, values);
    // The trigram index gives every distinct value holding the text's trigrams in a row, folding
    // case more widely than LIKE does; the pattern then keeps exactly the rows LIKE keeps. The
    // rows are found by value, through the column's own index.
    QString phrase = text;
    phrase.replace(u'"', QStringLiteral("\"\""));
    values << QVariant(u'"' + phrase + u'"');
    const QString like = likeCondition(column, u'%' + Statement::escapeLike(text) + u'%', values);
    return QStringLiteral("(%1 IN (SELECT t.%1 FROM %2.%3 AS t WHERE t.%1 MATCH ?) AND %4)")
        .arg(column, database, index, like);
}

bool SqliteDialect::hasTrigramTable(const QString& database, const QString& name) const
{
    const Catalogue* c = catalogue(database);
    return c && c->trigramTables.contains(name.toLower());
}

QString SqliteDialect::letterTable(const QString& database, const QString& table, const QString& column,
                                   const QString& text) const
{
    if (database.isEmpty() || text.isEmpty() || text.toUcs4().size() != 1)
        return QString();
    const QString name = letterTable(table, column);
    const Catalogue* c = catalogue(database);
    return c && c->letterTables.contains(name.toLower()) ? name : QString();
}

const SqliteDialect::Catalogue* SqliteDialect::catalogue(const QString& database) const
{
    if (m_connectionName.isEmpty())
        return nullptr;
    const QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    if (!db.isOpen())
        return nullptr;
    // The schema version moves with every change of the database's tables, so an index made or
    // dropped while the connection is open is seen at the next search. `database` is a checked
    // identifier.
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("PRAGMA %1.schema_version").arg(database)) || !q.next())
        return nullptr;
    const qint64 version = q.value(0).toLongLong();
    Catalogue& c = m_catalogues[database.toLower()];
    if (c.schemaVersion != version) {
        c.trigramTables.clear();
        c.letterTables.clear();
        if (!q.exec(QStringLiteral("SELECT name, sql LIKE 'CREATE VIRTUAL TABLE%' FROM %1.sqlite_master "
                                   "WHERE type = 'table'").arg(database)))
            return nullptr;
        QStringList names;
        while (q.next()) {
            if (q.value(1).toBool())
                names << q.value(0).toString();
            else if (q.value(0).toString().endsWith(QStringLiteral("_letters"), Qt::CaseInsensitive))
                c.letterTables.insert(q.value(0).toString().toLower());
        }
        // A SQLite built without FTS5 knows the table but cannot read it: searched the plain way.
        for (const QString& n : names) {
            if (n.endsWith(QStringLiteral("_trgm"), Qt::CaseInsensitive) && Statement::isIdentifier(n)
                && q.prepare(QStringLiteral("SELECT rowid FROM %1.%2 WHERE 0").arg(database, n)))
                c.trigramTables.insert(n.toLower());
        }
        c.schemaVersion = version;
    }
    return &c;
}

QVariant SqliteDialect::bindDate(const QDate& date) const
{
    return date.isValid() ? QVariant(date.toString(Qt::ISODate)) : QVariant();
}

QVariant SqliteDialect::bindDateTime(const QDateTime& dateTime) const
{
    return dateTime.isValid() ? QVariant(dateTime.toString(u"yyyy-MM-dd hh:mm:ss")) : QVariant();
}

bool SqliteDialect::isUniqueViolation(const Error& error) const
{
    // SQLITE_CONSTRAINT_PRIMARYKEY and _UNIQUE; the plain SQLITE_CONSTRAINT also stands for
    // NOT NULL and CHECK, so there the message decides.
    const QString& code = error.nativeCode();
    if (code == u"1555" || code == u"2067")
        return true;
    return code == u"19" && error.description().contains(u"UNIQUE constraint failed");
}

Recordset SqliteDialect::callProcedure(const DbConnection& connection, const QString& database,
                                       const QString& procedure) const
{
    Statement find;
    find.sql(u"select Body from ").table(database + QStringLiteral("..tbProcedures"))
        .sql(u" where ProcName = ").text(procedure);
    Recordset rs = connection.query(find);
    if (rs.isEOF()) {
        throw Error(Error::DatabaseError,
                    QCoreApplication::translate("Tavrolin::Error", "Could not find stored procedure '%1'.").arg(procedure),
                    QString(), QStringLiteral("exec %1.dbo.%2").arg(database, procedure));
    }
    const QString body = rs.text(QStringLiteral("Body"));
    rs.Close();
    // Read at once: the procedure's UPDATE keeps the write lock while its statement is open.
    return Recordset::readAll(connection.run(body, {}), body);
}

} // namespace Tavrolin
