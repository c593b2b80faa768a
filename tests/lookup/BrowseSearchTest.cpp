// The browse dialog's search over every barangay of the country: the query that answers the code
// match and the description match apart, from their own indexes, gives exactly the rows, in
// exactly the order, of the one-condition query that reads the whole table.

#include "support/DbTest.h"

#include "Tavrolin/lookup/LookupQueries.h"
#include "Tavrolin/platform/db/DbConnection.h"
#include "Tavrolin/platform/db/Recordset.h"
#include "Tavrolin/platform/db/Statement.h"

#include <algorithm>

using namespace Tavrolin;
using Tavrolin::Testing::DbTest;

namespace {

LookupSettings barangays()
{
    LookupSettings s;
    s.table = QStringLiteral("Build_File.dbo.tbcoPSGCBarangays");
    s.idField = QStringLiteral("Code");
    s.idFieldConcat = QStringLiteral("pcode || '-' || MCODE");
    s.descField = QStringLiteral("Barangay");
    s.descField2 = QStringLiteral("Citmun");
    return s;
}

// The search as the dialog describes it, in one condition: the reference.
std::vector<QStringList> plainRows(const DbConnection& db, const LookupSettings& s, const QString& search,
                                   int limit)
{
    Statement st;
    st.sql(u"select ").expression(s.codeExpression()).sql(u" as ").column(s.idField).sql(u", ")
        .column(s.descField).sql(u", ").column(s.descField2).sql(u" from ").table(s.table);
    const char16_t* joint = u" where (";
    if (!search.isEmpty()) {
        st.sql(joint).expression(s.codeExpression()).sql(u" = ").text(search)
            .sql(u" or ").contains(s.descField, search).sql(u")");
        joint = u" and (";
    }
    if (!s.whereClause.isEmpty())
        st.sql(joint).condition(s.whereClause, s.whereValues).sql(u")");
    st.sql(u" order by 2, 1, 3");
    if (limit > 0)
        st.rowLimit(limit);
    std::vector<QStringList> rows;
    for (Recordset rs = db.query(st); !rs.isEOF(); rs.MoveNext())
        rows.push_back({rs.field(0).text(), rs.field(1).text(), rs.field(2).text()});
    return rows;
}

class BrowseSearch : public DbTest {};

TEST_P(BrowseSearch, GivesThePlainQuerysRowsInItsOrder)
{
    // Common and rare texts, absent ones, texts with LIKE's wildcards and the full-text syntax's
    // quote, non-ASCII letters, one and two characters (no trigram), mixed case, a code (the
    // municipality key that every barangay of Bangued carries) and a code-like text.
    const char* const terms[] = {
        "san", "pob", "sta. cruz", "zzq", "%", "_", "ñ", "ña", "ñan", "ÑAN", "Bañ", "a", "po",
        "SaN", "STA. CRUZ", "PoBlAcIoN", "01-01", "bel-", "em's", "\"", "r.\"", "n_a", "10%",
        "(pob.)", " ", "   ", "sr.", "Osmeña, Sr.", "ñ%", "x", "q_", "É", "'",
    };
    const LookupSettings all = barangays();
    LookupSettings legazpi = all;
    legazpi.whereClause = QStringLiteral("pcode || '-' || MCODE = ?");
    legazpi.whereValues = {QStringLiteral("05-06")};
    const LookupQueries queries(db());
    for (const char* t : terms) {
        const QString term = QString::fromUtf8(t);
        for (const LookupSettings* s : {&all, static_cast<const LookupSettings*>(&legazpi)}) {
            for (int limit : {300, 0}) {
                const std::vector<QStringList> expected = plainRows(db(), *s, term, limit);
                const std::vector<QStringList> got = queries.browseRows(*s, term, limit);
                EXPECT_EQ(got, expected) << '"' << t << "\" limit " << limit
                                         << (s == &legazpi ? " within Legazpi" : "") << ": "
                                         << got.size() << " rows, expected " << expected.size();
            }
        }
    }
}

TEST_P(BrowseSearch, FindsWhatItShouldNotJustWhatThePlainQueryFinds)
{
    // Guards the comparison above against both queries going wrong the same way.
    const LookupQueries queries(db());
    const std::vector<QStringList> cruz = queries.browseRows(barangays(), QStringLiteral("STA. CRUZ"), 300);
    ASSERT_FALSE(cruz.empty());
    for (const QStringList& row : cruz)
        EXPECT_TRUE(row[1].contains(QStringLiteral("sta. cruz"), Qt::CaseInsensitive)) << row[1].toStdString();

    const std::vector<QStringList> code = queries.browseRows(barangays(), QStringLiteral("01-01"), 0);
    ASSERT_FALSE(code.empty());
    for (const QStringList& row : code)
        EXPECT_EQ(row[0], QStringLiteral("01-01")) << "no barangay name holds 01-01";

    EXPECT_TRUE(queries.browseRows(barangays(), QStringLiteral("zzq"), 300).empty());
    EXPECT_EQ(queries.browseRows(barangays(), QStringLiteral("pob"), 300).size(), 300u);
}

// Every barangay whose name holds the text with accented letters folded as PostgreSQL's lower()
// folds them, worked out here from the whole table: SQLite's LIKE alone folds ASCII only.
TEST_P(BrowseSearch, AccentedLettersMatchInEitherCase)
{
    std::vector<QStringList> all;
    for (Recordset rs = db().query(Statement(u"select pcode || '-' || MCODE, Barangay, Citmun from ")
                                       .table(QStringLiteral("Build_File.dbo.tbcoPSGCBarangays")));
         !rs.isEOF(); rs.MoveNext())
        all.push_back({rs.field(0).text(), rs.field(1).text(), rs.field(2).text()});
    const LookupQueries queries(db());
    for (const char* t : {"ñ", "Ñ", "ÑAN", "bañ", "NIÑO", "é", "Ü"}) {
        const QString term = QString::fromUtf8(t);
        std::vector<QStringList> expected;
        for (const QStringList& row : all) {
            if (row[1].toLower().contains(term.toLower()))
                expected.push_back(row);
        }
        std::vector<QStringList> got = queries.browseRows(barangays(), term, 0);
        std::sort(expected.begin(), expected.end());
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got.size(), expected.size()) << t;
        EXPECT_TRUE(got == expected) << t;
    }
    EXPECT_FALSE(queries.browseRows(barangays(), QStringLiteral("SANTO NIÑO"), 0).empty());
}

TAVROLIN_DB_TEST_SUITE(BrowseSearch);

} // namespace

// A description column with a collation of its own (not code point order) keeps that order: the
// search sorts by the collation, never by the bytes.
TEST(BrowseSearchCollation, AColumnsOwnCollationKeepsItsOrder)
{
    auto db = Tavrolin::Testing::openEmptyDatabase(Backend::PostgreSQL);
    db->executeScript(QStringLiteral("CREATE SCHEMA IF NOT EXISTS patient_data"));
    db->executeScript(QStringLiteral("CREATE TABLE Patient_Data.tbCollated (Code text, Name text COLLATE \"und-x-icu\", "
                                     "Place text COLLATE \"und-x-icu\")"));
    db->executeScript(QString::fromUtf8("INSERT INTO Patient_Data.tbCollated VALUES ('1', 'Banana cla', 'x'), "
                                        "('2', 'apple cla', 'y'), ('3', 'Éclair', 'z'), ('4', 'eclair', 'Z'), "
                                        "('5', 'zeta cla', 'a'), ('6', 'éclair', 'b'), ('7', 'cla', 'c')"));
    LookupSettings s;
    s.table = QStringLiteral("Patient_Data.dbo.tbCollated");
    s.idField = QStringLiteral("Code");
    s.idFieldConcat = QStringLiteral("Code");
    s.descField = QStringLiteral("Name");
    s.descField2 = QStringLiteral("Place");
    const LookupQueries queries(*db);
    for (const char* t : {"cla", "a", "la", "ecla", "7"}) {
        const QString term = QString::fromUtf8(t);
        for (int limit : {300, 0}) {
            EXPECT_EQ(queries.browseRows(s, term, limit), plainRows(*db, s, term, limit)) << t << " limit " << limit;
        }
    }
    // The fixture does tell the orders apart.
    const std::vector<QStringList> cla = queries.browseRows(s, QStringLiteral("cla"), 300);
    ASSERT_EQ(cla.size(), 7u);
    EXPECT_EQ(cla.front()[1], QStringLiteral("apple cla"));
}
