/*
 * Reads the geographic lookup tables of the address search over one borrowed connection and hands
 * the rows back as plain lists. Some queries take a whole small table or its counts, others go
 * from typed words to the words of the index and on to the barangays holding them. The methods
 * share nothing but the connection, so they can be called in any order. Columns are read by
 * position, which ties a select list to the order in which its result is filled.
 */
#include "Tavrolin/entry/AddressQueries.h"

#include "Tavrolin/platform/db/DbConnection.h"
#include "Tavrolin/platform/db/Recordset.h"
#include "Tavrolin/platform/db/Statement.h"

namespace Tavrolin {

namespace {

// Appends a parenthesised list, as (a, b) for two values, with each value passed through text()
// apart from the SQL. An empty list would leave "()", which is not valid SQL, so callers test for
// emptiness first.
void inList(Statement& st, const QStringList& values)
{
    st.sql(u"(");
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i)
            st.sql(u", ");
        st.text(values[i]);
    }
    st.sql(u")");
}

} // namespace

std::vector<AddressQueries::Municipality> AddressQueries::municipalities() const
{
    std::vector<Municipality> out;
    Recordset rs = m_db.query(Statement(u"select pcode, MCODE, CITMUN, PROV from ")
                                  .table(QStringLiteral("Build_File.dbo.tbcoPSGCMunCity")));
    for (; !rs.isEOF(); rs.MoveNext())
        out.push_back({rs.field(0).text(), rs.field(1).text(), rs.field(2).text(), rs.field(3).text()});
    return out;
}

std::vector<AddressQueries::ZipRow> AddressQueries::zipCodes() const
{
    std::vector<ZipRow> out;
    Recordset rs = m_db.query(Statement(u"select ZipCode, Town, Province from ")
                                  .table(QStringLiteral("Build_File.dbo.tbCoAddress")));
    for (; !rs.isEOF(); rs.MoveNext())
        out.push_back({rs.field(0).text(), rs.field(1).text(), rs.field(2).text()});
    return out;
}

std::vector<std::pair<QString, int>> AddressQueries::barangayCounts() const
{
    std::vector<std::pair<QString, int>> out;
    // The key joins pcode and MCODE as "pp-mm", the form of AddressMatch::municipalityKey. A
    // municipality without barangays gets no row, so a missing key stands for zero.
    Recordset rs = m_db.query(Statement(u"select pcode, MCODE, count(*) as n from ")
                                  .table(QStringLiteral("Build_File.dbo.tbcoPSGCBarangays"))
                                  .sql(u" group by pcode, MCODE"));
    for (; !rs.isEOF(); rs.MoveNext())
        out.emplace_back(rs.field(0).text() + u'-' + rs.field(1).text(), rs.field(2).value().toInt());
    return out;
}

std::vector<std::pair<QString, int>> AddressQueries::wordCounts(const QStringList& words) const
{
    std::vector<std::pair<QString, int>> out;
    if (words.isEmpty())
        return out;
    Statement st(u"select Word, count(*) as n from ");
    st.table(QStringLiteral("Build_File.dbo.tbcoPSGCBarangayWords")).sql(u" where Word in ");
    inList(st, words);
    st.sql(u" group by Word");
    Recordset rs = m_db.query(st);
    for (; !rs.isEOF(); rs.MoveNext())
        out.emplace_back(rs.field(0).text(), rs.field(1).value().toInt());
    return out;
}

QStringList AddressQueries::wordsStartingWith(const QString& prefix, int limit) const
{
    QStringList out;
    // The order makes the cut at `limit` repeatable: the first words of the alphabet are kept, not
    // an arbitrary few.
    Statement st(u"select Word from ");
    st.table(QStringLiteral("Build_File.dbo.tbcoPSGCBarangayWordList"))
        .sql(u" where ")
        .startsWith(QStringLiteral("Word"), prefix)
        .sql(u" order by Word")
        .rowLimit(limit);
    Recordset rs = m_db.query(st);
    for (; !rs.isEOF(); rs.MoveNext())
        out << rs.field(0).text();
    return out;
}

QStringList AddressQueries::wordsNear(const QString& prefix, int minLength, int maxLength) const
{
    QStringList out;
    // Both length bounds are inclusive: 4 and 6 let through "baler" and "balete". No row limit
    // applies, and the prefix itself must match without a slip.
    Statement st(u"select Word from ");
    st.table(QStringLiteral("Build_File.dbo.tbcoPSGCBarangayWordList"))
        .sql(u" where ")
        .startsWith(QStringLiteral("Word"), prefix)
        .sql(u" and length(Word) between ")
        .value(minLength)
        .sql(u" and ")
        .value(maxLength);
    Recordset rs = m_db.query(st);
    for (; !rs.isEOF(); rs.MoveNext())
        out << rs.field(0).text();
    return out;
}

std::vector<AddressQueries::BarangayWord> AddressQueries::barangaysWith(const QStringList& words,
                                                                        const QStringList& pcodes,
                                                                        const QStringList& mcodes) const
{
    std::vector<BarangayWord> out;
    if (words.isEmpty())
        return out;
    Statement st(u"select Word, pcode, MCODE, Barangay from ");
    st.table(QStringLiteral("Build_File.dbo.tbcoPSGCBarangayWords")).sql(u" where Word in ");
    inList(st, words);
    if (!pcodes.isEmpty()) {
        st.sql(u" and pcode in ");
        inList(st, pcodes);
        // Municipality codes count only along with provinces. The two lists filter independently:
        // provinces 01 and 02 with codes 05 and 07 also let 01-07 and 02-05 through, so a caller
        // wanting exact pairs must check the rows.
        if (!mcodes.isEmpty()) {
            st.sql(u" and MCODE in ");
            inList(st, mcodes);
        }
    }
    Recordset rs = m_db.query(st);
    for (; !rs.isEOF(); rs.MoveNext())
        out.push_back({rs.field(0).text(), rs.field(1).text(), rs.field(2).text(), rs.field(3).text()});
    return out;
}

} // namespace Tavrolin
