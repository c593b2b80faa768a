/*
 * Builds an SQL statement as a list of parts and turns it into text with positional values for one
 * dialect. Each builder checks names, expressions and texts as it is called and throws there, so
 * an ill-formed part never enters the list; fixed SQL text is taken unchecked. Rendering walks the
 * parts in the order they were added, appending to one SQL string and one value list, which keeps
 * each value in step with its placeholder. Builders must therefore be called in the order of the
 * SQL text. A part chosen by the dialect's letter table can hold a nested statement, which renders
 * into the same output and shares the same lookups.
 */
#include "Tavrolin/platform/db/Statement.h"

#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/db/SqlDialect.h"
#include "Tavrolin/platform/DateText.h"

#include <QCoreApplication>
#include <QHash>

namespace Tavrolin {

namespace {

// [A-Za-z_][A-Za-z0-9_]*, checked by hand: every statement checks several names, and a regular
// expression costs more than the rest of building the statement.
bool isPlainIdentifier(QStringView name)
{
    if (name.isEmpty())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
        // A digit passes only after the first character, so "tb2" is accepted and "2tb" refused.
        // Letters outside ASCII are refused too.
        if (!letter && !(i > 0 && c >= u'0' && c <= u'9'))
            return false;
    }
    return true;
}

// Strips one pair of brackets, so "[HouseStreet]" gives "HouseStreet". "[]" gives an empty view,
// which isPlainIdentifier then refuses. The result points into the caller's text and must not
// outlive it.
QStringView unbracketed(QStringView name)
{
    if (name.size() >= 2 && name.startsWith(u'[') && name.endsWith(u']'))
        return name.mid(1, name.size() - 2);
    return name;
}

QString unbracket(const QString& name)
{
    const QStringView inner = unbracketed(name);
    // Removing brackets shortens the name by two, so equal sizes mean there were none.
    return inner.size() == name.size() ? name : inner.toString();   // unchanged: no copy
}

[[noreturn]] void refuse(const QString& what, const QString& text)
{
    // Both texts are filled in by one arg() call, so a "%1" inside the refused text is shown as it
    // is and not replaced in turn.
    throw Error(Error::InvalidIdentifier,
                QCoreApplication::translate("Tavrolin::Error", "%1 is not allowed in a statement: \"%2\"").arg(what, text));
}

// A text that holds U+0000 never reaches a driver: PostgreSQL ends a text at NUL (the value and
// the statement around it arrive cut) and SQLite's LIKE stops matching there, so the two
// backends would answer differently. The value itself is not named: it may be a patient's data.
// A lone UTF-16 surrogate (half of a pair, as a paste from a broken source gives) is no
// character: PostgreSQL's UTF-8 would get "?" in its place and SQLite the bytes of no character.
void checkValue(const QVariant& value)
{
    // Numbers, dates and nulls of other types hold no text to check and pass through.
    if (value.typeId() != QMetaType::QString)
        return;
    const QString text = value.toString();
    if (text.contains(QChar(u'\0'))) {
        throw Error(Error::InvalidProcedureCall,
                    QCoreApplication::translate("Tavrolin::Error", "A text holds the character NUL (U+0000), which the database "
                                   "cannot store or search for."));
    }
    if (const qsizetype at = loneSurrogateAt(text); at >= 0) {
        throw Error(Error::InvalidProcedureCall,
                    loneSurrogateText(text.at(at)));
    }
}

// Counts `?` outside string literals and quoted names; refuses separators and comments there.
int scanExpression(const QString& text)
{
    // For example "a = 'x;?' and b = ?" counts one placeholder, because the semicolon and the
    // first question mark stand inside the literal.
    int placeholders = 0;
    QChar quote;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Tested before the quote state, so NUL is refused inside literals as well. The message
        // shows only the text in front of it.
        if (c.isNull())
            refuse(QStringLiteral("The character NUL (U+0000)"), text.left(i));
        if (!quote.isNull()) {
            // A doubled quote needs no case of its own: in 'it''s' the second quote closes the
            // literal and the third opens it again at once, so the scan ends closed.
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'?') {
            ++placeholders;
        } else if (c == u';') {
            refuse(QStringLiteral("A statement separator"), text);
        } else if ((c == u'-' && i + 1 < text.size() && text.at(i + 1) == u'-')
                   || (c == u'/' && i + 1 < text.size() && text.at(i + 1) == u'*')) {
            refuse(QStringLiteral("A comment"), text);
        }
    }
    // An open quote would swallow the SQL of the parts that follow this expression.
    if (!quote.isNull())
        refuse(QStringLiteral("An unterminated quote"), text);
    return placeholders;
}

} // namespace

bool Statement::isIdentifier(const QString& name)
{
    return isPlainIdentifier(unbracketed(name));
}

void Statement::checkIdentifier(const QString& name)
{
    if (!isIdentifier(name))
        refuse(QStringLiteral("A name that is not an identifier"), name);
}

void Statement::checkExpression(const QString& configExpression, int placeholders)
{
    if (configExpression.trimmed().isEmpty())
        refuse(QStringLiteral("An empty expression"), configExpression);
    const int found = scanExpression(configExpression);
    // Values are bound by position, so a wrong count would shift every later value of the
    // statement. "a = ? or b = ?" with one value gives 2 against 1 and throws.
    if (found != placeholders) {
        throw Error(Error::InvalidIdentifier,
                    QCoreApplication::translate("Tavrolin::Error", "The condition \"%1\" has %2 placeholders for %3 values")
                        .arg(configExpression).arg(found).arg(placeholders));
    }
}

QString Statement::escapeLike(const QString& text)
{
    QString out;
    out.reserve(text.size() + 4);
    for (const QChar c : text) {
        // The backslash escapes itself too, otherwise one in the text would escape the character
        // after it. "5%_\" becomes "5\%\_\\". The dialect's LIKE has to use the same escape
        // character.
        if (c == u'\\' || c == u'%' || c == u'_')
            out += u'\\';
        out += c;
    }
    return out;
}

Statement& Statement::sql(QStringView fixedText)
{
    m_parts.push_back({Kind::Sql, fixedText.toString(), {}, {}, 0});
    return *this;
}

// Splits at the dots and checks each part. "Patient_Data.dbo.tbMaster" has dots at 12 and 16,
// giving the database "Patient_Data", the owner "dbo" and the table "tbMaster". The owner is
// checked but not passed on. With a bare name the database is left as the caller gave it, which is
// empty in all the callers here.
void Statement::splitTable(const QString& qualifiedName, QString& database, QString& table)
{
    // database.owner.table, database..table or table
    const qsizetype first = qualifiedName.indexOf(u'.');
    const qsizetype second = first < 0 ? -1 : qualifiedName.indexOf(u'.', first + 1);
    if (first < 0) {
        table = qualifiedName;
    } else if (second >= 0) {
        // A third dot would mean four parts, which no form of the name has.
        if (qualifiedName.indexOf(u'.', second + 1) >= 0)
            refuse(QStringLiteral("A table name that is not an identifier"), qualifiedName);
        database = qualifiedName.left(first);
        table = qualifiedName.mid(second + 1);
        const QString owner = qualifiedName.mid(first + 1, second - first - 1);
        if (!owner.isEmpty())
            checkIdentifier(owner);
        checkIdentifier(database);
    } else {
        database = qualifiedName.left(first);
        table = qualifiedName.mid(first + 1);
        checkIdentifier(database);
    }
    if (!isIdentifier(table))
        refuse(QStringLiteral("A table name that is not an identifier"), qualifiedName);
    // Brackets go only after the checks. The parts then hold plain names, so "[tbMaster]" and
    // "tbMaster" give the same key when letter tables are looked up.
    table = unbracket(table);
    database = unbracket(database);
}

Statement& Statement::table(const QString& qualifiedName)
{
    QString database, table;
    splitTable(qualifiedName, database, table);
    m_parts.push_back({Kind::Table, table, database, {}, 0});
    return *this;
}

Statement& Statement::column(const QString& name)
{
    checkIdentifier(name);
    m_parts.push_back({Kind::Column, unbracket(name), {}, {}, 0});
    return *this;
}

Statement& Statement::expression(const QString& configExpression)
{
    checkExpression(configExpression, 0);
    m_parts.push_back({Kind::Expression, configExpression, {}, {}, 0});
    return *this;
}

Statement& Statement::condition(const QString& configCondition, const QVariantList& values)
{
    checkExpression(configCondition, int(values.size()));
    // Each value is checked before the part is added, so a refused one leaves the statement as it
    // was.
    for (const QVariant& v : values)
        checkValue(v);
    m_parts.push_back({Kind::Expression, configCondition, {}, values, 0});
    return *this;
}

Statement& Statement::value(const QVariant& value)
{
    checkValue(value);
    m_parts.push_back({Kind::Value, {}, {}, {value}, 0});
    return *this;
}

Statement& Statement::date(const QString& text)
{
    // The text is parsed now, but the form in which the date is bound is left to the dialect at
    // rendering.
    m_parts.push_back({Kind::Date, {}, {}, {QVariant(DateText::parseDate(text))}, 0});
    return *this;
}

Statement& Statement::dateTime(const QString& text)
{
    m_parts.push_back({Kind::DateTime, {}, {}, {QVariant(DateText::parseDateTime(text))}, 0});
    return *this;
}

Statement& Statement::startsWith(const QString& sqlExpression, const QString& text)
{
    checkExpression(sqlExpression, 0);
    checkValue(text);
    // The closing % is added after escaping, so it stays a wildcard while those of the text do
    // not: "50%" gives the pattern "50\%%".
    m_parts.push_back({Kind::Like, sqlExpression, {}, {escapeLike(text) + u'%'}, 0});
    return *this;
}

Statement& Statement::contains(const QString& sqlExpression, const QString& text)
{
    checkExpression(sqlExpression, 0);
    checkValue(text);
    m_parts.push_back({Kind::Like, sqlExpression, {}, {u'%' + escapeLike(text) + u'%'}, 0});
    return *this;
}

Statement& Statement::sameText(const QString& sqlExpression, const QString& text)
{
    checkExpression(sqlExpression, 0);
    checkValue(text);
    // The text is kept as given, without LIKE escapes, because the part asks for equality and not
    // for a pattern match.
    m_parts.push_back({Kind::SameText, sqlExpression, {}, {text}, 0});
    return *this;
}

Statement& Statement::foldedStartsWith(const QString& column, const QString& text)
{
    // Checked as an expression, not as an identifier, so a column with a table alias in front,
    // such as "m.name", is accepted.
    checkExpression(column, 0);
    checkValue(text);
    m_parts.push_back({Kind::FoldedPrefix, column, {}, {text}, 0});
    return *this;
}

// Shared layout of the parts about a column and a text: the column is in `text`, the table in
// values[0], the searched text in values[1] and anything in `more` from values[2]. Rendering reads
// these positions, and the lookup key is made from the first two values. The searched text stays
// unescaped.
Statement& Statement::columnTextPart(Kind kind, const QString& qualifiedTable, const QString& column,
                                     const QString& text, QVariantList more)
{
    QString database, table;
    splitTable(qualifiedTable, database, table);
    checkIdentifier(column);
    checkValue(text);
    m_parts.push_back({kind, unbracket(column), database, QVariantList{table, text} + more, 0});
    return *this;
}

Statement& Statement::columnContains(const QString& qualifiedTable, const QString& column,
                                     const QString& text)
{
    return columnTextPart(Kind::ColumnContains, qualifiedTable, column, text);
}

Statement& Statement::tableContaining(const QString& qualifiedTable, const QString& column,
                                      const QString& text)
{
    return columnTextPart(Kind::ContainsFrom, qualifiedTable, column, text);
}

Statement& Statement::orderContaining(const QString& qualifiedTable, const QString& column,
                                      const QString& text, QStringView orderTerm)
{
    // The order term travels in the value list but is rendered as SQL text and is not bound, so it
    // has to be fixed text from the code.
    return columnTextPart(Kind::ContainsOrder, qualifiedTable, column, text, {orderTerm.toString()});
}

Statement& Statement::ifLetters(const QString& qualifiedTable, const QString& column, const QString& text,
                                Statement part)
{
    columnTextPart(Kind::IfLetters, qualifiedTable, column, text);
    // The index is taken before the nested statement is appended, so it is the place that
    // statement is about to get: 0 for the first one.
    m_parts.back().number = int(m_nested.size());
    m_nested.push_back(std::move(part));
    return *this;
}

Statement& Statement::columnInByteOrder(const QString& qualifiedTable, const QString& column)
{
    QString database, table;
    splitTable(qualifiedTable, database, table);
    checkIdentifier(column);
    // This part has only one value, the table, so it must not be given to the letter table lookup,
    // which reads a second.
    m_parts.push_back({Kind::ByteOrder, unbracket(column), database, {table}, 0});
    return *this;
}

Statement& Statement::dateText(const QString& sqlExpression)
{
    checkExpression(sqlExpression, 0);
    m_parts.push_back({Kind::DateText, sqlExpression, {}, {}, 0});
    return *this;
}

Statement& Statement::currentDateTime()
{
    m_parts.push_back({Kind::Now, {}, {}, {}, 0});
    return *this;
}

Statement& Statement::rowLimit(int n)
{
    m_parts.push_back({Kind::Limit, {}, {}, {}, n});
    return *this;
}

Statement::Rendered Statement::render(const SqlDialect& dialect) const
{
    Rendered out;
    // The answers live for one rendering only, so rendering the same statement again asks the
    // dialect afresh.
    QHash<QString, QString> letterTables;
    renderInto(dialect, out, letterTables);
    return out;
}

void Statement::renderInto(const SqlDialect& dialect, Rendered& out, QHash<QString, QString>& letterTables) const
{
    // The letter table of a part about a column and a text: asked once a statement, so that the
    // from-item, the order and what stands around them agree.
    const auto keyOf = [](const Part& p) {
        // Identifiers hold neither a dot nor a line break, so the key is unambiguous even with an
        // empty database or a text containing dots.
        return p.database + u'.' + p.values.at(0).toString() + u'.' + p.text + u'\n' + p.values.at(1).toString();
    };
    const auto lettersOf = [&](const Part& p) -> const QString& {
        const QString key = keyOf(p);
        auto known = letterTables.constFind(key);
        // An empty answer, meaning no letter table, is remembered as well. The returned reference
        // points into the hash and holds only until the next insertion.
        if (known == letterTables.constEnd())
            known = letterTables.insert(key, dialect.letterTable(p.database, p.values.at(0).toString(), p.text,
                                                                 p.values.at(1).toString()));
        return *known;
    };
    for (const Part& p : m_parts) {
        switch (p.kind) {
        case Kind::Sql:
        case Kind::Column:
            out.sql += p.text;
            break;
        case Kind::Table:
            out.sql += p.database.isEmpty() ? p.text : dialect.qualifiedName(p.database, p.text);
            break;
        case Kind::Expression:
            out.sql += p.text;
            out.values += p.values;
            break;
        case Kind::Value:
            out.sql += u'?';
            out.values += p.values;
            break;
        case Kind::Date:
            out.sql += u'?';
            out.values += dialect.bindDate(p.values.front().toDate());
            break;
        case Kind::DateTime:
            out.sql += u'?';
            out.values += dialect.bindDateTime(p.values.front().toDateTime());
            break;
        case Kind::Like:
            // The dialect returns the condition and itself appends the values for it, as many as
            // its form of the condition needs.
            out.sql += dialect.likeCondition(p.text, p.values.front().toString(), out.values);
            break;
        case Kind::FoldedPrefix:
            out.sql += dialect.foldedPrefixCondition(p.text, p.values.front().toString(), out.values);
            break;
        case Kind::SameText:
            out.sql += dialect.sameTextCondition(p.text, p.values.front().toString(), out.values);
            break;
        case Kind::DateText:
            out.sql += dialect.dateText(p.text);
            break;
        case Kind::Now:
            out.sql += dialect.currentDateTime();
            break;
        case Kind::Limit:
            out.sql += dialect.rowLimit(p.number);
            break;
        case Kind::ColumnContains: {
            // Rows read off an exact letter table contain the text already.
            const auto letters = letterTables.constFind(keyOf(p));
            if (letters != letterTables.constEnd() && !letters->isEmpty()
                && dialect.lettersAreExact(p.values.at(1).toString()))
                out.sql += QStringLiteral("1 = 1");
            else
                out.sql += dialect.containsCondition(p.database, p.values.at(0).toString(), p.text,
                                                     p.values.at(1).toString(), out.values);
            break;
        }
        case Kind::ByteOrder:
            out.sql += dialect.columnInByteOrder(p.database, p.values.at(0).toString(), p.text);
            break;
        case Kind::IfLetters:
            // Without a letter table both the SQL and the values of the nested part are left out.
            // Otherwise they land at this point of the shared output, so the value order holds.
            if (!lettersOf(p).isEmpty())
                m_nested[size_t(p.number)].renderInto(dialect, out, letterTables);
            break;
        case Kind::ContainsFrom:
        case Kind::ContainsOrder: {
            const QString table = p.values.at(0).toString();
            const QString text = p.values.at(1).toString();
            const QString& letters = lettersOf(p);
            if (p.kind == Kind::ContainsOrder) {
                // The name tavLetters exists only when the from-item is the letters join, so
                // orderContaining needs a tableContaining with the same table, column and text in
                // the statement.
                out.sql += letters.isEmpty() ? p.values.at(2).toString() : QStringLiteral("tavLetters.LetterValue");
            } else if (letters.isEmpty()) {
                out.sql += p.database.isEmpty() ? table : dialect.qualifiedName(p.database, table);
            } else {
                // The letters' range is in value order, and each value's rows come from the
                // column's index.
                out.sql += dialect.lettersJoin(dialect.qualifiedName(p.database, letters),
                                               dialect.qualifiedName(p.database, table), table, p.text, text,
                                               out.values);
            }
            break;
        }
        }
    }
}

} // namespace Tavrolin

namespace Tavrolin {

qsizetype loneSurrogateAt(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A valid pair is stepped over whole, so its low half is not taken for a lone one. A low
        // half followed by a high half is reported at the first of them.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return i;
    }
    return -1;
}

QString loneSurrogateText(QChar surrogate)
{
    return QStringLiteral("A text holds half of a character (the lone UTF-16 surrogate U+%1), which "
                          "the database cannot store or search for.")
        .arg(QString::number(surrogate.unicode(), 16).toUpper());
}

} // namespace Tavrolin
