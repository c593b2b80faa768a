#include "Tavrolin/lookup/LookupQueries.h"

#include "Tavrolin/platform/db/DbConnection.h"
#include "Tavrolin/platform/db/Recordset.h"
#include "Tavrolin/platform/db/SqlDialect.h"
#include "Tavrolin/platform/db/Statement.h"

#include <QLocale>

namespace Tavrolin {

namespace {

// The description as selected: the configured expression under the description column's name,
// or the column itself.
void selectDescription(Statement& st, const LookupSettings& s)
{
    if (!s.descFieldConcat.isEmpty())
        st.sql(u"(").expression(s.descFieldConcat).sql(u") as ").column(s.descField);
    else
        st.column(s.descField);
}

void selectColumns(Statement& st, const LookupSettings& s)
{
    st.sql(u"select ").expression(s.codeExpression()).sql(u" as ").column(s.idField).sql(u", ");
    selectDescription(st, s);
    if (!s.descField2.isEmpty())
        st.sql(u", ").column(s.descField2);
}

// The same columns, the descriptions as items the dialect may sort by their bytes: placed in the
// first select of a union, they set how the union's result sorts.
void selectColumnsInByteOrder(Statement& st, const LookupSettings& s)
{
    if (!s.descFieldConcat.isEmpty()) {
        selectColumns(st, s);
        return;
    }
    st.sql(u"select ").expression(s.codeExpression()).sql(u" as ").column(s.idField).sql(u", ")
        .columnInByteOrder(s.table, s.descField).sql(u" as ").column(s.descField);
    if (!s.descField2.isEmpty())
        st.sql(u", ").columnInByteOrder(s.table, s.descField2).sql(u" as ").column(s.descField2);
}

void selectCodeAndDescription(Statement& st, const LookupSettings& s)
{
    selectColumns(st, s);
    st.sql(u" from ").table(s.table);
}

void whereClause(Statement& st, const LookupSettings& s, bool& first)
{
    if (s.whereClause.trimmed().isEmpty())
        return;
    st.sql(first ? u" where (" : u" and (").condition(s.whereClause, s.whereValues).sql(u")");
    first = false;
}

} // namespace

Statement LookupQueries::descriptionStatement(const LookupSettings& s, const QString& code)
{
    Statement st;
    selectCodeAndDescription(st, s);
    st.sql(u" where ").expression(s.codeExpression()).sql(u" = ").text(code);
    return st;
}

std::optional<QString> LookupQueries::descriptionOfCode(const LookupSettings& s, const QString& code) const
{
    Recordset rs = m_db.query(descriptionStatement(s, code));
    if (rs.isEOF())
        return std::nullopt;
    const QString description = rs.text(s.descField);
    rs.Close();
    return description;
}

Statement LookupQueries::codeStatement(const LookupSettings& s, const QString& description)
{
    Statement st;
    st.sql(u"select ").expression(s.codeExpression()).sql(u" as ").column(s.idField)
        .sql(u", ").column(s.descField).sql(u" from ").table(s.table).sql(u" where ");
    if (s.descField2.isEmpty())
        st.column(s.descField);
    else
        st.column(s.descField).sql(u" || ', ' || ").column(s.descField2);
    // Several rows may share a description (Davao City has eight zip codes): the lowest code,
    // the same on every backend and every run.
    st.sql(u" = ").text(description).sql(u" order by ").expression(s.codeExpression());
    return st;
}

std::optional<QString> LookupQueries::codeOfDescription(const LookupSettings& s,
                                                        const QString& description) const
{
    Recordset rs = m_db.query(codeStatement(s, description));
    if (rs.isEOF())
        return std::nullopt;
    const QString code = rs.text(s.idField);
    rs.Close();
    return code;
}

Statement LookupQueries::browseStatement(const LookupSettings& s, const QString& search, int limit)
{
    // By description; ties by code and second description, so that a list cut at the limit is
    // the same list every time and on every backend.
    auto orderAndLimit = [&](Statement& st) {
        st.sql(s.descField2.isEmpty() ? u" order by 2, 1" : u" order by 2, 1, 3");
        if (limit > 0)
            st.rowLimit(limit);
    };
    Statement st;
    if (search.isEmpty()) {
        selectCodeAndDescription(st, s);
        bool first = true;
        whereClause(st, s, first);
        orderAndLimit(st);
        return st;
    }
    // The rows whose code is the text, then the other rows whose description contains it: each
    // half is answered from its own index, where one condition "code = text or description
    // contains text" makes the database read the whole table.
    bool first = false;
    selectColumnsInByteOrder(st, s);
    st.sql(u" from ").table(s.table);
    st.sql(u" where ").expression(s.codeExpression()).sql(u" = ").text(search);
    whereClause(st, s, first);
    st.sql(u" union all ");
    // A text too short for a trigram index is looked for by reading the descriptions in order,
    // which can stop at the limit; a longer one is looked up, and its matches sorted.
    const bool readInOrder = limit > 0 && !SqlDialect::trigramSearchable(search);
    // One letter is looked up by the values' letters where the dialect keeps them, in name
    // order; not beside a host's condition, whose names the letters' columns might shadow.
    const bool byLetters = limit > 0 && s.descFieldConcat.isEmpty() && s.whereClause.trimmed().isEmpty();
    const bool lettersInOrder = byLetters && readInOrder;
    // So is a run of three characters, which most names hold, where the dialect keeps the runs;
    // elsewhere it is looked up and its matches sorted, as any longer text.
    const bool runsInOrder = byLetters && !readInOrder && search.toUcs4().size() == 3;
    if (readInOrder)
        st.sql(u"select * from (");
    else if (runsInOrder)
        st.ifLetters(s.table, s.descField, search, Statement(u"select * from ("));
    if (lettersInOrder || runsInOrder) {
        selectColumns(st, s);
        st.sql(u" from ").tableContaining(s.table, s.descField, search);
    } else {
        selectCodeAndDescription(st, s);
    }
    st.sql(u" where ");
    if (s.descFieldConcat.isEmpty())
        st.columnContains(s.table, s.descField, search);
    else
        st.contains(u'(' + s.descFieldConcat + u')', search);
    st.sql(u" and (").expression(s.codeExpression()).sql(u" = ").text(search).sql(u") is not true");
    whereClause(st, s, first);
    const auto inLettersOrder = [&](Statement& part) {
        part.sql(u" order by ").orderContaining(s.table, s.descField, search, u"2");
        part.sql(s.descField2.isEmpty() ? u", 1" : u", 1, 3");
        part.rowLimit(limit);
        part.sql(u") as described");
    };
    if (lettersInOrder) {
        inLettersOrder(st);
    } else if (readInOrder) {
        orderAndLimit(st);
        st.sql(u") as described");
    } else if (runsInOrder) {
        Statement tail;
        inLettersOrder(tail);
        st.ifLetters(s.table, s.descField, search, std::move(tail));
    }
    orderAndLimit(st);
    return st;
}

std::vector<QStringList> LookupQueries::browseRows(const LookupSettings& s, const QString& search,
                                                   int limit) const
{
    Recordset rs = m_db.query(browseStatement(s, search, limit));
    const int columns = s.descField2.isEmpty() ? 2 : 3;
    std::vector<QStringList> rows;
    rows.reserve(limit > 0 ? size_t(limit) : 256);
    for (; !rs.isEOF(); rs.MoveNext()) {
        QStringList cells;
        cells.reserve(columns);
        for (int c = 0; c < columns; ++c)
            cells << rs.field(c).text();
        rows.push_back(std::move(cells));
    }
    rs.Close();
    return rows;
}

QStringList LookupQueries::comboDescriptions(const LookupSettings& s, const QString& search) const
{
    Statement st;
    st.sql(u"select ").column(s.idField).sql(u", ").column(s.descField);
    if (!s.descField2.isEmpty())
        st.sql(u", ").column(s.descField2);
    st.sql(u" from ").table(s.table);
    bool first = true;
    if (!search.isEmpty()) {
        if (readsAsNumber(search)) {
            st.sql(u" where ").column(s.idField).sql(u" = ").text(search);
        } else {
            st.sql(u" where (").startsWith(s.descField, search);
            if (!s.descField2.isEmpty())
                st.sql(u" or ").startsWith(s.descField2, search);
            st.sql(u")");
        }
        first = false;
    }
    whereClause(st, s, first);

    Recordset rs = m_db.query(st);
    QStringList out;
    for (; !rs.isEOF(); rs.MoveNext())
        out << rs.text(s.descField);
    rs.Close();
    return out;
}

bool LookupQueries::readsAsNumber(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    // The parser also takes "inf" and "nan", which are the start of a description ("Infanta"),
    // not numbers a clerk types: a number has no letter but an exponent's e.
    for (const QChar c : t) {
        if (c.isLetter() && c != u'e' && c != u'E')
            return false;
    }
    bool ok = false;
    QLocale::c().toDouble(t, &ok);
    return ok;
}

} // namespace Tavrolin
