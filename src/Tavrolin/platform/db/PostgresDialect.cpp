/*
 * Builds the PostgreSQL form of SQL conditions, joins and expressions, and converts dates and
 * error codes between Qt and the server. Methods that take `values` append the texts they bind in
 * the order of the ? marks they return, so a caller must join fragments in the order it collected
 * their values. Three lookups ask the server's catalog over the named connection which shortcuts a
 * column allows, and remember the answer under a lower-case key. Without a connection name, or
 * while the connection is closed, they report no shortcut and remember nothing.
 */
#include "Tavrolin/platform/db/PostgresDialect.h"

#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/db/DbConnection.h"
#include "Tavrolin/platform/db/Recordset.h"
#include "Tavrolin/platform/db/Statement.h"

#include <QSqlDatabase>
#include <QRegularExpression>
#include <QSqlQuery>

namespace Tavrolin {

PostgresDialect::PostgresDialect(const QString& connectionName) : m_connectionName(connectionName) {}

QString PostgresDialect::charactersIndex(const QString& index)
{
    return index + QStringLiteral("_chars");
}

// The empty pattern splits between characters, so 'Ab' becomes {a,b}. An expression index is used
// only when the query repeats its expression, so a change here needs the indexes rebuilt and the
// pattern in hasCharactersIndex changed with it.
QString PostgresDialect::charactersOf(const QString& sqlExpression)
{
    return QStringLiteral("regexp_split_to_array(lower(%1), '')").arg(sqlExpression);
}

QString PostgresDialect::containsCondition(const QString& database, const QString& table,
                                           const QString& column, const QString& text,
                                           QVariantList& values) const
{
    // An empty text has no characters to narrow by, so it takes the general condition, as does a
    // column without the index.
    if (text.isEmpty() || trigramSearchable(text) || !hasCharactersIndex(database, table, column))
        return SqlDialect::containsCondition(database, table, column, text, values);
    // Every character of the text is among the row's: the index gives those rows (one letter:
    // exactly the matches), the pattern keeps the exact ones.
    values << QVariant(text);
    // @> asks whether the left array holds each element of the right one, whatever the order or
    // number. For the text "an", 'Nadia' passes as {n,a,d,i,a} holds a and n, and the LIKE part
    // then drops it.
    const QString narrowed = QStringLiteral("%1 @> %2").arg(charactersOf(column), charactersOf(QStringLiteral("?")));
    // The text is bound twice: the value added above belongs to the ? in `narrowed`, which stands
    // first, and the base class adds its own after it.
    return QStringLiteral("(%1 AND %2)").arg(narrowed, SqlDialect::containsCondition(database, table, column, text, values));
}

bool PostgresDialect::hasCharactersIndex(const QString& database, const QString& table, const QString& column) const
{
    if (m_connectionName.isEmpty() || database.isEmpty())
        return false;
    const QString key = (database + u'.' + table + u'.' + column).toLower();
    const auto known = m_charactersIndexes.constFind(key);
    if (known != m_charactersIndexes.constEnd())
        return *known;
    // The false keeps Qt from opening a closed connection here. The early return below stores
    // nothing, so a later call asks again.
    const QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    if (!db.isOpen())
        return false;
    // The index's own expression, as the server prints it back, names the column.
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // The backslash makes the underscore literal, since a bare _ in LIKE stands for any one
    // character.
    q.prepare(QStringLiteral("select count(*) from pg_indexes where schemaname = ? and tablename = ? "
                             "and indexname like '%\\_chars' and indexdef like ?"));
    // Unquoted names are stored in lower case in the catalog, so the bound names must be lowered
    // to match.
    q.addBindValue(database.toLower());
    q.addBindValue(table.toLower());
    q.addBindValue(QStringLiteral("%regexp_split_to_array(lower(") + column.toLower() + u'%');
    // A query that fails counts as no index, and that answer is remembered like any other.
    const bool found = q.exec() && q.next() && q.value(0).toInt() > 0;
    m_charactersIndexes.insert(key, found);
    return found;
}

QString PostgresDialect::trigramLetters(const QString& table, const QString& column)
{
    return table + u'_' + column + QStringLiteral("_trigrams");
}

QString PostgresDialect::letterTable(const QString& database, const QString& table, const QString& column,
                                     const QString& text) const
{
    if (m_connectionName.isEmpty() || database.isEmpty() || !lettersAreExact(text))
        return QString();
    const QString name = trigramLetters(table, column);
    const QString key = (database + u'.' + name).toLower();
    auto known = m_trigramLetters.constFind(key);
    if (known == m_trigramLetters.constEnd()) {
        const QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        if (!db.isOpen())
            return QString();
        QSqlQuery q(db);
        q.setForwardOnly(true);
        // Going through to_jsonb lets the query run on servers whose pg_database has no
        // datlocprovider column: the missing key gives null, which coalesce reads as 'c', the C
        // library.
        q.prepare(QStringLiteral("select count(*) from pg_tables t, pg_database d where t.schemaname = ? "
                                 "and t.tablename = ? and d.datname = current_database() "
                                 "and coalesce(to_jsonb(d) ->> 'datlocprovider', 'c') = 'c'"));
        q.addBindValue(database.toLower());
        q.addBindValue(name.toLower());
        known = m_trigramLetters.insert(key, q.exec() && q.next() && q.value(0).toInt() > 0);
    }
    return *known ? name : QString();
}

// Adds one value, for the single ? in the join condition, so it must be collected before the
// values of any condition that follows the join.
QString PostgresDialect::lettersJoin(const QString& letters, const QString& qualifiedTable, const QString& table,
                                     const QString& column, const QString& text, QVariantList& values) const
{
    values << QVariant(text);
    return QStringLiteral("%1 AS tavLetters JOIN %2 ON %3.%4 = tavLetters.LetterValue "
                          "AND tavLetters.FoldedLetter = lower(?)")
        .arg(letters, qualifiedTable, table, column);
}

bool PostgresDialect::lettersAreExact(const QString& text) const
{
    // Counts code points, not UTF-16 units: a character stored as a surrogate pair plus two
    // letters is four QChars but still three characters. PostgreSQL text cannot hold a NUL, so
    // such a text is refused.
    return !text.contains(QChar(u'\0')) && text.toUcs4().size() == 3;
}

bool PostgresDialect::isCodePointLocale(const QString& locale)
{
    // Matches "C.UTF-8" and "c.utf8" but not "en_US.UTF-8", whose order follows language rules.
    static const QRegularExpression codePoint(QStringLiteral("^(C|POSIX|C\\.UTF-?8)$"),
                                              QRegularExpression::CaseInsensitiveOption);
    return codePoint.match(locale).hasMatch();
}

QString PostgresDialect::columnInByteOrder(const QString& database, const QString& table, const QString& column) const
{
    if (m_connectionName.isEmpty() || database.isEmpty())
        return column;
    const QString key = (database + u'.' + table + u'.' + column).toLower();
    auto known = m_byteOrdered.constFind(key);
    if (known == m_byteOrdered.constEnd()) {
        const QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        if (!db.isOpen())
            return column;
        // Collations 950 and 951 are "C" and "POSIX", 100 the database's own; 0 is a type
        // without one. The locale provider is a column from PostgreSQL 15 on (ICU: not ours).
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(QStringLiteral(
            "select a.attcollation::int, d.datcollate, to_jsonb(d) ->> 'datlocprovider' "
            "from pg_attribute a join pg_class c on c.oid = a.attrelid "
            "join pg_namespace n on n.oid = c.relnamespace, pg_database d "
            "where n.nspname = ? and c.relname = ? and a.attname = ? and a.attnum > 0 "
            "and not a.attisdropped and d.datname = current_database()"));
        q.addBindValue(database.toLower());
        q.addBindValue(table.toLower());
        q.addBindValue(column.toLower());
        bool byteOrder = false;
        if (q.exec() && q.next()) {
            const int collation = q.value(0).toInt();
            const QString provider = q.value(2).toString();
            // With collation 100, the database locale decides: "C.UTF-8" under provider "c" allows
            // COLLATE "C", while "en_US.UTF-8" leaves the column as it is, because forcing byte
            // order there would change the sort.
            byteOrder = collation == 950 || collation == 951
                || (collation == 100 && (provider.isEmpty() || provider == u"c")
                    && isCodePointLocale(q.value(1).toString()));
        }
        known = m_byteOrdered.insert(key, byteOrder);
    }
    return *known ? column + QStringLiteral(" COLLATE \"C\"") : column;
}

QString PostgresDialect::dateText(const QString& sqlExpression) const
{
    return QStringLiteral("to_char(%1, 'MM/DD/YYYY')").arg(sqlExpression);
}

QString PostgresDialect::currentDateTime() const
{
    // The time at which the current transaction began, without a zone and in whole seconds, so
    // statements of one transaction get the same value.
    return QStringLiteral("LOCALTIMESTAMP(0)");
}

QString PostgresDialect::foldedText(const QString& sqlExpression) const
{
    return QStringLiteral("lower(%1)").arg(sqlExpression);
}

QString PostgresDialect::foldCase(const QString& text) const
{
    // Folds in the client by Qt's Unicode rules, which can differ from the server's lower(). The
    // conditions below therefore bind the text unfolded and let the server fold both sides.
    return text.toLower();
}

QString PostgresDialect::likeCondition(const QString& sqlExpression, const QString& pattern,
                                       QVariantList& values) const
{
    // Both sides lowered: an index on lower(column) text_pattern_ops answers a prefix.
    values << QVariant(pattern);
    // The pattern's own % and _ stay wildcards; a caller that means them literally must escape
    // them with a backslash first.
    return QStringLiteral("lower(%1) LIKE lower(?) ESCAPE '\\'").arg(sqlExpression);
}

// The column itself is not lowered, so it must already hold folded text.
QString PostgresDialect::foldedPrefixCondition(const QString& column, const QString& text,
                                               QVariantList& values) const
{
    // The column is compared byte by byte (COLLATE "C"), where a fixed prefix is a range of its
    // index; lower() here is the lower() that filled it.
    values << QVariant(Statement::escapeLike(text) + u'%');
    // The text is escaped before the % is added; the other way round, the closing wildcard would
    // be escaped too.
    return QStringLiteral("%1 LIKE lower(?) ESCAPE '\\'").arg(column);
}

QString PostgresDialect::sameTextCondition(const QString& sqlExpression, const QString& text,
                                           QVariantList& values) const
{
    values << QVariant(text);
    // Equality knows no wildcards, so a % in the text matches only itself.
    return QStringLiteral("lower(%1) = lower(?)").arg(sqlExpression);
}

QVariant PostgresDialect::bindDate(const QDate& date) const
{
    // An invalid date becomes a null QVariant, which is bound as NULL.
    return date.isValid() ? QVariant(date) : QVariant();
}

QVariant PostgresDialect::bindDateTime(const QDateTime& dateTime) const
{
    // As the wall-clock text: the column has no zone.
    return dateTime.isValid() ? QVariant(dateTime.toString(u"yyyy-MM-dd hh:mm:ss")) : QVariant();
}

bool PostgresDialect::isUniqueViolation(const Error& error) const
{
    // SQLSTATE 23505 is unique_violation; driverError carries the code over from the driver.
    return error.nativeCode() == u"23505";
}

Recordset PostgresDialect::callProcedure(const DbConnection& connection, const QString& database,
                                         const QString& procedure) const
{
    Statement call;
    // The procedure is a function here, read like a table in the FROM clause, so its result comes
    // back as an ordinary recordset.
    call.sql(u"select * from ").table(database + QStringLiteral("..") + procedure).sql(u"()");
    return connection.query(call);
}

} // namespace Tavrolin
