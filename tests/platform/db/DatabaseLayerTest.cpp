#include "support/DamagedSqlite.h"
#include "support/DbTest.h"
#include "support/HeldWriteLock.h"
#include "support/Printers.h"

#include "Tavrolin/platform/DateText.h"
#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/db/Connect.h"
#include "Tavrolin/platform/db/DbConnection.h"
#include "Tavrolin/platform/db/LockWaits.h"
#include "Tavrolin/platform/db/Transaction.h"
#include "Tavrolin/platform/db/Recordset.h"
#include "Tavrolin/platform/db/Statement.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <functional>
#include <QTemporaryDir>
#include <QSqlQuery>
#include <QThread>
#include <future>
#include <limits>
#include <thread>
#include <optional>
#include <vector>

using namespace Tavrolin;
using Tavrolin::Testing::DbTest;
using Tavrolin::Testing::damageMiddleLeafPage;
using Tavrolin::Testing::HeldWriteLock;

namespace {

// Gives a test a table with a column for each kind of value read back here: text, date, timestamp,
// decimal and integer. Code is the primary key, so a second insert of the same code is refused.
class DatabaseLayer : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so without this
        // check the create below would go on with a fixture that is not ready.
        if (HasFatalFailure())
            return;
        // The replace changes the one type name that PostgreSQL does not know: DATETIME becomes
        // timestamp(0), which keeps whole seconds. It is case-sensitive and needs the whole word,
        // so the DATE of Born is left alone.
        exec(QStringLiteral(
            "create table Patient_Data.tbLayerTest (Code varchar(20) primary key, "
            "Name varchar(100), Born DATE, Stamp DATETIME, Amount numeric(12,2), Count_ integer)")
                 .replace(QStringLiteral("DATETIME"),
                          backend() == Backend::PostgreSQL ? QStringLiteral("timestamp(0)")
                                                           : QStringLiteral("DATETIME")));
    }

    // Inserts one row and checks that one row was written; Amount and Count_ stay NULL. The dates
    // go in as text in the forms a user types, and an empty born is stored as NULL. A refusal by
    // the database leaves this method as an Error, which the tests of duplicate keys rely on.
    void insert(const QString& code, const QVariant& name, const QString& born = QString(),
                const QString& stamp = QString())
    {
        Statement s;
        s.sql(u"insert into ").table(QStringLiteral("Patient_Data.dbo.tbLayerTest"))
            .sql(u" (Code, Name, Born, Stamp) values (").text(code).sql(u", ").value(name)
            .sql(u", ").date(born).sql(u", ").dateTime(stamp).sql(u")");
        EXPECT_EQ(db().execute(s), 1);
    }

    // Returns the row with this code, or a recordset already at its end if there is none. Code is
    // the primary key, so there is at most one row.
    Recordset byCode(const QString& code)
    {
        Statement s;
        s.sql(u"select * from ").table(QStringLiteral("Patient_Data.dbo.tbLayerTest"))
            .sql(u" where Code = ").text(code);
        return db().query(s);
    }
};

TEST_P(DatabaseLayer, NullReadsAsEmptyTextButStaysNullAsValue)
{
    // A default QVariant is stored as NULL, an empty string that is not null as the empty text.
    // text() gives an empty string for NULL, so isNull() on the field is what tells the two apart.
    insert(QStringLiteral("A"), QVariant());
    insert(QStringLiteral("B"), QStringLiteral(""));
    Recordset a = byCode(QStringLiteral("A"));
    ASSERT_FALSE(a.isEOF());
    EXPECT_TRUE(a.field(QStringLiteral("Name")).isNull());
    EXPECT_EQ(a.text(QStringLiteral("Name")), QString());
    EXPECT_TRUE(a.field(QStringLiteral("Born")).isNull());
    Recordset b = byCode(QStringLiteral("B"));
    EXPECT_FALSE(b.field(QStringLiteral("Name")).isNull());
}

TEST_P(DatabaseLayer, AnEmptyTextIsStoredAsTheEmptyTextNotNull)
{
    // QString() is null as well as empty in Qt, and text() must still store the empty text. The
    // statement is built here by hand because insert() passes the name through value(), not
    // text().
    Statement s;
    s.sql(u"insert into ").table(QStringLiteral("Patient_Data.dbo.tbLayerTest"))
        .sql(u" (Code, Name) values (").text(QStringLiteral("E")).sql(u", ").text(QString()).sql(u")");
    db().execute(s);
    Recordset rs = byCode(QStringLiteral("E"));
    ASSERT_FALSE(rs.isEOF());
    EXPECT_FALSE(rs.field(QStringLiteral("Name")).isNull());
}

TEST_P(DatabaseLayer, ColumnNamesInAnyCase)
{
    insert(QStringLiteral("A"), QStringLiteral("SANTOS"));
    Recordset rs = byCode(QStringLiteral("A"));
    // The look-up ignores case and accepts a name in square brackets, so SQL written in either
    // style finds the same column.
    for (const char* name : {"Name", "name", "NAME", "[Name]"})
        EXPECT_EQ(rs.text(QString::fromLatin1(name)), QStringLiteral("SANTOS")) << name;
    try {
        rs.field(QStringLiteral("NoSuchColumn"));
        FAIL() << "a missing column must raise";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 3265);
    }
}

TEST_P(DatabaseLayer, HostileTextsAreStoredAndFoundVerbatim)
{
    // Texts that would change a statement if they were pasted into it: a quote, a closing bracket
    // with a second statement behind it, a backslash with LIKE wildcards and a placeholder, and a
    // letter outside ASCII. They are found by equality and read back to show that nothing was
    // altered on the way in or out.
    const QStringList texts = {
        QStringLiteral("O'BRIEN"),
        QStringLiteral("x'); delete from Patient_Data.tbLayerTest; --"),
        QStringLiteral("DELA CRUZ \\ 100% _ ?"),
        QStringLiteral("PEÑAFLORIDA"),
    };
    for (int i = 0; i < texts.size(); ++i)
        insert(QString::number(i), texts[i]);
    for (int i = 0; i < texts.size(); ++i) {
        Statement s;
        // The two dots leave the middle part out, and the name still means the table that insert()
        // wrote to as Patient_Data.dbo.tbLayerTest.
        s.sql(u"select Code from ").table(QStringLiteral("Patient_Data..tbLayerTest"))
            .sql(u" where Name = ").text(texts[i]);
        Recordset rs = db().query(s);
        ASSERT_FALSE(rs.isEOF()) << texts[i].toStdString();
        EXPECT_EQ(rs.text(QStringLiteral("code")), QString::number(i));
        EXPECT_EQ(byCode(QString::number(i)).text(QStringLiteral("Name")), texts[i]);
    }
}

// A text holding NUL is refused the same way on both backends before any SQL runs, wherever it
// enters a statement: PostgreSQL would cut the statement at it, SQLite's LIKE would stop there.
// A lone UTF-16 surrogate (half a character) likewise: PostgreSQL's UTF-8 would store "?"
// and SQLite bytes that are no character, so both refuse it in the same words.
TEST_P(DatabaseLayer, ATextHoldingNulIsRefusedBeforeAnySqlRuns)
{
    insert(QStringLiteral("AB"), QStringLiteral("AB"));
    const struct {
        QString text;
        const char* code;
    } badTexts[] = {
        {QStringLiteral("AB") + QChar(u'\0') + QStringLiteral("CD"), "U+0000"},
        {QStringLiteral("AB") + QChar(0xD83D) + QStringLiteral("CD"), "U+D83D"},   // high half alone
        {QStringLiteral("AB") + QChar(0xDE00) + QStringLiteral("CD"), "U+DE00"},   // low half alone
        {QStringLiteral("AB") + QChar(0xDE00) + QChar(0xD83D) + QStringLiteral("CD"), "U+DE00"},   // halves reversed
    };
    for (const auto& bad : badTexts) {
    SCOPED_TRACE(bad.code);
    const QString nul = bad.text;
    const QString table = QStringLiteral("Patient_Data.dbo.tbLayerTest");
    struct Case {
        const char* what;
        std::function<void(Statement&)> build;
        bool query;
    };
    const Case cases[] = {
        {"an inserted text", [&](Statement& s) {
             s.sql(u"insert into ").table(table).sql(u" (Code, Name) values (").text(QStringLiteral("N"))
                 .sql(u", ").text(nul).sql(u")");
         }, false},
        {"an inserted value", [&](Statement& s) {
             s.sql(u"insert into ").table(table).sql(u" (Code, Name) values (").value(nul)
                 .sql(u", ").text(QStringLiteral("X")).sql(u")");
         }, false},
        {"a code looked up", [&](Statement& s) {
             s.sql(u"select Name from ").table(table).sql(u" where Code = ").text(nul);
         }, true},
        {"a prefix search", [&](Statement& s) {
             s.sql(u"select Name from ").table(table).sql(u" where ").startsWith(QStringLiteral("Name"), nul);
         }, true},
        {"a contains search", [&](Statement& s) {
             s.sql(u"select Name from ").table(table).sql(u" where ").contains(QStringLiteral("Name"), nul);
         }, true},
        {"a contains search routed to a trigram index", [&](Statement& s) {
             s.sql(u"select Name from ").table(table).sql(u" where ").columnContains(table, QStringLiteral("Name"), nul);
         }, true},
        {"a contains search read by the values' letters", [&](Statement& s) {
             s.sql(u"select Name from ").tableContaining(table, QStringLiteral("Name"), nul).sql(u" where Code = 'A'");
         }, true},
        {"an order by the values' letters", [&](Statement& s) {
             s.sql(u"select Name from ").table(table).sql(u" order by ")
                 .orderContaining(table, QStringLiteral("Name"), nul, u"1");
         }, true},
        {"a where value", [&](Statement& s) {
             s.sql(u"select Name from ").table(table).sql(u" where ")
                 .condition(QStringLiteral("Code = ? or Name = ?"), {QStringLiteral("AB"), nul});
         }, true},
        {"an update of a row found by a clean code", [&](Statement& s) {
             s.sql(u"update ").table(table).sql(u" set Name = ").text(nul).sql(u" where Code = ")
                 .text(QStringLiteral("AB"));
         }, false},
    };
    std::optional<Error> first;
    for (const Case& c : cases) {
        try {
            Statement s;
            c.build(s);
            if (c.query)
                db().query(s);
            else
                db().execute(s);
            ADD_FAILURE() << c.what << " holding NUL was run";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), int(Error::InvalidProcedureCall)) << c.what << ": " << e.what();
            EXPECT_TRUE(e.description().contains(QString::fromLatin1(bad.code))) << c.what << ": " << e.what();
            EXPECT_TRUE(e.statement().isEmpty()) << c.what;   // no SQL was made of it
            EXPECT_FALSE(e.description().contains(QStringLiteral("CD"))) << c.what;   // nor shown
            if (!first)
                first = e;
            EXPECT_EQ(e.description(), first->description()) << c.what;
        }
    }
    // Nothing was written; the row found by its clean code is as it was.
    Statement all;
    all.sql(u"select Code, Name from ").table(table).sql(u" order by Code");
    QStringList rows;
    for (Recordset rs = db().query(all); !rs.isEOF(); rs.MoveNext())
        rows << rs.text(QStringLiteral("Code")) + u'=' + rs.text(QStringLiteral("Name"));
    EXPECT_EQ(rows, QStringList{QStringLiteral("AB=AB")});
    }

    // A whole pair is a character like any other.
    const QString emoji = QStringLiteral("DELA CRUZ ") + QChar(0xD83D) + QChar(0xDE00);
    insert(QStringLiteral("P"), emoji);
    EXPECT_EQ(byCode(QStringLiteral("P")).text(QStringLiteral("Name")), emoji);

    // Configuration holding NUL is refused too; other control characters are ordinary text.
    Statement s;
    EXPECT_THROW(s.expression(QStringLiteral("Kind = 'A'") + QChar(u'\0') + QStringLiteral("; drop")), Error);
    const QString controls = QStringLiteral("TAB\tBELL\aEND\x01");
    insert(QStringLiteral("C"), controls);
    EXPECT_EQ(byCode(QStringLiteral("C")).text(QStringLiteral("Name")), controls);
}

TEST_P(DatabaseLayer, PatternsAreCaseInsensitiveAndTakeWildcardsLiterally)
{
    // Two pairs differ in the one character that a wildcard would match: 100% beside 1000, and A_B
    // beside AXB. A % or _ that was not escaped would return both rows of its pair.
    insert(QStringLiteral("1"), QStringLiteral("SANTOS"));
    insert(QStringLiteral("2"), QStringLiteral("SANTIAGO"));
    insert(QStringLiteral("3"), QStringLiteral("100% COTTON"));
    insert(QStringLiteral("4"), QStringLiteral("1000 COTTON"));
    insert(QStringLiteral("5"), QStringLiteral("A_B"));
    insert(QStringLiteral("6"), QStringLiteral("AXB"));
    insert(QStringLiteral("7"), QStringLiteral("D'ANGELO"));

    // Runs one search and returns the codes found in code order, joined with commas, so that a
    // whole result compares with one string. No rows give an empty string.
    auto codes = [&](bool prefix, const QString& text) {
        Statement s;
        s.sql(u"select Code from ").table(QStringLiteral("Patient_Data.dbo.tbLayerTest")).sql(u" where ");
        if (prefix)
            s.startsWith(QStringLiteral("Name"), text);
        else
            s.contains(QStringLiteral("Name"), text);
        s.sql(u" order by Code");
        QStringList out;
        for (Recordset rs = db().query(s); !rs.isEOF(); rs.MoveNext())
            out << rs.text(QStringLiteral("Code"));
        return out.join(u',');
    };
    struct Case {
        bool prefix;
        const char* text;
        const char* expected;
    };
    // Contains "0% c" finds row 3 in spite of the lower case; taken as a wildcard, the % would
    // find 1000 COTTON as well. An empty prefix matches all seven rows. The backslash is an
    // ordinary character that no row holds, not an escape left unfinished at the end of a pattern.
    const Case cases[] = {
        {true, "sant", "1,2"},      {true, "SANTO", "1"},   {true, "100%", "3"},
        {false, "0% c", "3"},       {true, "A_", "5"},      {false, "_", "5"},
        {true, "", "1,2,3,4,5,6,7"}, {false, "'", "7"},     {true, "d'a", "7"},
        {false, "\\", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(codes(c.prefix, QString::fromUtf8(c.text)), QString::fromLatin1(c.expected))
            << (c.prefix ? "starts with " : "contains ") << c.text;

    // A column's contains search is the same pattern where the column has no trigram index.
    for (const Case& c : cases) {
        // columnContains() has no prefix form, so the four contains cases are used again.
        if (c.prefix)
            continue;
        Statement s;
        s.sql(u"select Code from ").table(QStringLiteral("Patient_Data.dbo.tbLayerTest")).sql(u" where ")
            .columnContains(QStringLiteral("Patient_Data.dbo.tbLayerTest"), QStringLiteral("Name"), QString::fromUtf8(c.text))
            .sql(u" order by Code");
        QStringList out;
        for (Recordset rs = db().query(s); !rs.isEOF(); rs.MoveNext())
            out << rs.text(QStringLiteral("Code"));
        EXPECT_EQ(out.join(u','), QString::fromLatin1(c.expected)) << "column contains " << c.text;
    }
}

TEST(TrigramTerms, ThreeCharactersInARowWithoutNul)
{
    struct Case {
        QString text;
        bool searchable;
    };
    // Characters count as code points, so an emoji followed by ab makes three, and blanks count
    // like letters. The last text is long enough and is refused for its NUL; the length 5 keeps
    // fromUtf8 from stopping there.
    const Case cases[] = {
        {QString(), false},
        {QStringLiteral("ab"), false},
        {QStringLiteral("abc"), true},
        {QStringLiteral("ñ"), false},
        {QStringLiteral("ñña"), true},
        {QStringLiteral("   "), true},
        {QString::fromUcs4(U"\U0001F600\U0001F600"), false},   // two characters, four UTF-16 units
        {QString::fromUcs4(U"\U0001F600ab"), true},
        {QString::fromUtf8("ab\0cd", 5), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SqlDialect::trigramSearchable(c.text), c.searchable) << c.text.toStdString();
}

TEST_P(DatabaseLayer, DatesBindAndReadTheSameOnBothBackends)
{
    // A has padded dates and a 12-hour clock, B an unpadded date and a 24-hour clock. C is a date
    // mask left blank, and D holds a day that does not exist and a text that is no date.
    insert(QStringLiteral("A"), QStringLiteral("X"), QStringLiteral("03/10/2020"),
           QStringLiteral("03/10/2020 02:15:37 PM"));
    insert(QStringLiteral("B"), QStringLiteral("X"), QStringLiteral("3/1/1999"),
           QStringLiteral("12/31/1999 00:00:05"));
    insert(QStringLiteral("C"), QStringLiteral("X"), QStringLiteral("  /  /    "), QString());
    insert(QStringLiteral("D"), QStringLiteral("X"), QStringLiteral("02/30/2020"), QStringLiteral("abc"));

    struct Case {
        const char* code;
        const char* born;
        const char* stamp;
    };
    // Whatever form went in, one form comes out: two-digit month and day, and a 12-hour clock. So
    // 3/1/1999 reads as 03/01/1999 and 00:00:05 as 12:00:05 AM. C and D raise no error and read as
    // empty text.
    const Case cases[] = {
        {"A", "03/10/2020", "03/10/2020 02:15:37 PM"},
        {"B", "03/01/1999", "12/31/1999 12:00:05 AM"},
        {"C", "", ""},
        {"D", "", ""},
    };
    for (const Case& c : cases) {
        Recordset rs = byCode(QString::fromLatin1(c.code));
        ASSERT_FALSE(rs.isEOF());
        EXPECT_EQ(rs.text(QStringLiteral("Born")), QString::fromLatin1(c.born)) << c.code;
        EXPECT_EQ(rs.text(QStringLiteral("Stamp")), QString::fromLatin1(c.stamp)) << c.code;
    }
    Recordset a = byCode(QStringLiteral("A"));
    EXPECT_EQ(a.value(QStringLiteral("Born")).toDate(), QDate(2020, 3, 10));
    EXPECT_EQ(a.value(QStringLiteral("Stamp")).toDateTime(), QDateTime(QDate(2020, 3, 10), QTime(14, 15, 37)));
    // the general form parses back to the same moment
    EXPECT_EQ(DateText::parseDateTime(a.text(QStringLiteral("Stamp"))), a.value(QStringLiteral("Stamp")).toDateTime());

    // a date compared through a bound date, and turned into text by the server
    Statement s;
    // The text made by the server has to match what text() makes of a date field, or the same date
    // would look different depending on who formatted it.
    s.sql(u"select ").dateText(QStringLiteral("Born")).sql(u" as BornText from ")
        .table(QStringLiteral("Patient_Data.dbo.tbLayerTest")).sql(u" where Born = ")
        .date(QStringLiteral("03/10/2020"));
    Recordset rs = db().query(s);
    ASSERT_FALSE(rs.isEOF());
    EXPECT_EQ(rs.text(QStringLiteral("BornText")), QStringLiteral("03/10/2020"));
}

TEST_P(DatabaseLayer, NumbersReadInPlainDecimal)
{
    Statement s;
    s.sql(u"insert into ").table(QStringLiteral("Patient_Data.dbo.tbLayerTest"))
        .sql(u" (Code, Amount, Count_) values ('N', 1234567.50, 1000000)");
    db().execute(s);
    Recordset rs = byCode(QStringLiteral("N"));
    // Exponent form would turn this count into 1e+06, which is no use on a screen or in a later
    // comparison of texts.
    EXPECT_EQ(rs.text(QStringLiteral("Count_")), QStringLiteral("1000000"));
    // Compared as a number, because PostgreSQL keeps the two decimals of numeric(12,2) and SQLite
    // does not: the text may end in .50 or in .5.
    EXPECT_EQ(rs.text(QStringLiteral("Amount")).toDouble(), 1234567.5);
    EXPECT_FALSE(rs.text(QStringLiteral("Amount")).contains(u'e'));
}

TEST_P(DatabaseLayer, FirstRowOnlyAndMissingRowIsNoError)
{
    insert(QStringLiteral("A"), QStringLiteral("FIRST"));
    insert(QStringLiteral("B"), QStringLiteral("SECOND"));
    Statement s;
    s.sql(u"select Name from ").table(QStringLiteral("Patient_Data.dbo.tbLayerTest")).sql(u" order by Code");
    // A new recordset already stands on its first row, so a loop reads before it moves.
    Recordset rs = db().query(s);
    ASSERT_FALSE(rs.isEOF());
    EXPECT_EQ(rs.text(QStringLiteral("Name")), QStringLiteral("FIRST"));
    rs.MoveNext();
    EXPECT_EQ(rs.text(QStringLiteral("Name")), QStringLiteral("SECOND"));
    rs.MoveNext();
    EXPECT_TRUE(rs.isEOF());
    rs.MoveNext();   // past the end stays at the end
    EXPECT_TRUE(rs.isEOF());

    // Finding no row is an ordinary result: the recordset starts at its end and no Error is
    // raised.
    Recordset none = byCode(QStringLiteral("nobody"));
    EXPECT_TRUE(none.isEOF());
    none.Close();
    EXPECT_FALSE(none.isOpen());

    Statement limited;
    // The limit is added after the order by, where both backends expect it, so it applies to the
    // sorted rows. Two rows are there and one comes back.
    limited.sql(u"select Code from ").table(QStringLiteral("Patient_Data.dbo.tbLayerTest"))
        .sql(u" order by Code").rowLimit(1);
    int rows = 0;
    for (Recordset r = db().query(limited); !r.isEOF(); r.MoveNext())
        ++rows;
    EXPECT_EQ(rows, 1);
}

// A list read row by row keeps every row while other queries and statements run on the same
// connection in between (a look-up per row, a click handled while the list fills).
TEST_P(DatabaseLayer, AListReadRowByRowSurvivesOtherQueriesInBetween)
{
    for (const char* code : {"A", "B", "C", "D", "E"})
        insert(QString::fromLatin1(code), QStringLiteral("X"));
    Statement s;
    s.sql(u"select Code from ").table(QStringLiteral("Patient_Data.dbo.tbLayerTest")).sql(u" order by Code");
    QString seen;
    for (Recordset rs = db().query(s); !rs.isEOF(); rs.MoveNext()) {
        seen += rs.text(QStringLiteral("Code"));
        EXPECT_FALSE(byCode(QStringLiteral("A")).isEOF());
        // No row has the code Z, so the update leaves the list as it was, but it still runs as a
        // write between two reads.
        Statement touch;
        touch.sql(u"update ").table(QStringLiteral("Patient_Data.dbo.tbLayerTest"))
            .sql(u" set Name = ").text(QStringLiteral("Y")).sql(u" where Code = ").text(QStringLiteral("Z"));
        db().execute(touch);
    }
    EXPECT_EQ(seen, QStringLiteral("ABCDE"));
}

// A row the server cannot compute fails the list at that row: opening the result when it is
// the first row, moving on to it otherwise. Both raise the same error, and the rows read before
// it are never taken for the whole list. (PostgreSQL hands over a result whole, so there the
// failure always comes with the query; SQLite computes each row as the reader moves on.)
TEST_P(DatabaseLayer, ARowThatCannotBeReadRaisesAsAFailedStatementDoes)
{
    exec(QStringLiteral("create table Patient_Data.tbReadTest (K integer primary key, V bigint)"));
    for (int k = 1; k <= 5; ++k) {
        Statement s;
        s.sql(u"insert into ").table(QStringLiteral("Patient_Data..tbReadTest"))
            .sql(u" (K, V) values (").value(k).sql(u", ").value(-k).sql(u")");
        db().execute(s);
    }
    // Plants the failing value in a row and later puts back -k, so that one row at a time is bad.
    const auto setV = [&](int k, qint64 v) {
        Statement s;
        s.sql(u"update ").table(QStringLiteral("Patient_Data..tbReadTest")).sql(u" set V = ")
            .value(v).sql(u" where K = ").value(k);
        db().execute(s);
    };
    // abs() of the smallest 64-bit number overflows on both backends.
    const qint64 overflowing = std::numeric_limits<qint64>::min();
    const auto list = [&](const QString& condition) {
        Statement s;
        s.sql(u"select K, abs(V) as A from ").table(QStringLiteral("Patient_Data..tbReadTest"));
        if (!condition.isEmpty())
            s.sql(u" where ").expression(condition);
        // K is the integer primary key, so SQLite can walk the table in this order without sorting
        // it first. The rows before the bad one are then handed out before abs() fails.
        s.sql(u" order by K");
        return s;
    };

    setV(3, overflowing);
    std::optional<Error> alone;
    try {
        // The bad row by itself gives the Error that the longer lists are measured against. It is
        // kept in alone so that the checks can stand outside the try block.
        db().query(list(QStringLiteral("K = 3")));
    } catch (const Error& e) {
        alone = e;
    }
    ASSERT_TRUE(alone) << "the failing row alone must raise";
    EXPECT_EQ(alone->number(), int(Error::DatabaseError));
    EXPECT_FALSE(alone->nativeCode().isEmpty());
    EXPECT_FALSE(alone->description().isEmpty());
    setV(3, -3);

    // Tries the first, a middle and the last row. With row 3 bad, SQLite hands out two rows before
    // MoveNext() raises, while on PostgreSQL query() raises and the count stays 0; both are below
    // 3.
    for (const int bad : {1, 3, 5}) {
        setV(bad, overflowing);
        int rowsRead = 0;
        try {
            for (Recordset rs = db().query(list(QString())); !rs.isEOF(); rs.MoveNext())
                ++rowsRead;
            ADD_FAILURE() << "a list failing at row " << bad << " ended after " << rowsRead
                          << " rows without an error";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), alone->number()) << "row " << bad;
            EXPECT_EQ(e.description(), alone->description()) << "row " << bad;
            EXPECT_EQ(e.nativeCode(), alone->nativeCode()) << "row " << bad;
            EXPECT_TRUE(e.statement().contains(QStringLiteral("abs(V)"))) << "row " << bad;
            EXPECT_LT(rowsRead, bad);
        }
        setV(bad, -bad);
    }

    // A recordset whose row failed is closed: a caller that goes on finds no row.
    if (backend() == Backend::SQLite) {
        // With row 2 bad, query() succeeds on row 1 and the first MoveNext() raises. PostgreSQL
        // would raise from query() and leave no recordset to look at, so this part is for SQLite.
        setV(2, overflowing);
        Recordset rs = db().query(list(QString()));
        EXPECT_THROW(rs.MoveNext(), Error);
        EXPECT_TRUE(rs.isEOF());
        EXPECT_FALSE(rs.isOpen());
        // Moving on again does nothing, so a loop that swallowed the error still comes to its end.
        EXPECT_NO_THROW(rs.MoveNext());
    }
}

TEST_P(DatabaseLayer, RefusedStatementRaisesWithDriverCodeAndStatementButNoValues)
{
    insert(QStringLiteral("A"), QStringLiteral("X"));
    try {
        // Repeats the key A. The name is a marker: the Error carries the SQL text, and bound
        // values such as this one must appear neither there nor in the description, even where the
        // server's own message would quote them.
        Statement s;
        s.sql(u"insert into ").table(QStringLiteral("Patient_Data.dbo.tbLayerTest"))
            .sql(u" (Code, Name) values (").text(QStringLiteral("A")).sql(u", ")
            .text(QStringLiteral("SECRET-VALUE")).sql(u")");
        db().execute(s);
        FAIL() << "a duplicate key must be refused";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), int(Error::DatabaseError));
        EXPECT_FALSE(e.nativeCode().isEmpty());
        if (backend() == Backend::PostgreSQL) {
            // The code PostgreSQL gives a unique violation. For SQLite it is enough here that
            // there is a code.
            EXPECT_EQ(e.nativeCode(), QStringLiteral("23505"));
        }
        EXPECT_FALSE(e.description().isEmpty());
        EXPECT_TRUE(e.statement().contains(QStringLiteral("insert into")));
        EXPECT_FALSE(e.statement().contains(QStringLiteral("SECRET-VALUE")));
        EXPECT_FALSE(e.description().contains(QStringLiteral("SECRET-VALUE")));
    }
    try {
        // query() has to raise as execute() does; an empty recordset would look like a table
        // without rows.
        db().query(Statement(u"select * from Patient_Data.tbNoSuchTable"));
        FAIL() << "a missing table must raise";
    } catch (const Error& e) {
        EXPECT_FALSE(e.nativeCode().isEmpty());
    }
}

// AddEmptyRow of the record takes another desk's row as "the row exists"; any other refusal
// must still reach the caller.
TEST_P(DatabaseLayer, TheDialectTellsAUniqueViolationFromOtherRefusals)
{
    // Code can clash as the primary key, Alt as a unique column, and Other refuses NULL, so one
    // table gives three kinds of refusal.
    exec(QStringLiteral("create table Patient_Data.tbUniqueTest (Code varchar(20) primary key, "
                        "Other varchar(20) not null, Alt varchar(20) unique)"));
    // Tries one insert and returns the Error it raised, or nothing if the row went in.
    const auto refusal = [&](const QString& code, const QVariant& other, const QString& alt) -> std::optional<Error> {
        Statement s;
        s.sql(u"insert into ").table(QStringLiteral("Patient_Data.dbo.tbUniqueTest"))
            .sql(u" (Code, Other, Alt) values (").text(code).sql(u", ").value(other).sql(u", ")
            .text(alt).sql(u")");
        try {
            db().execute(s);
        } catch (const Error& e) {
            return e;
        }
        return std::nullopt;
    };
    ASSERT_FALSE(refusal(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("1")));
    // Each of the three inserts breaks one rule alone: A comes again with a new Alt, B is a new
    // key with the Alt of the first row, and C is new in both but has NULL for Other.
    const auto duplicateKey = refusal(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("2"));
    const auto duplicateUnique = refusal(QStringLiteral("B"), QStringLiteral("x"), QStringLiteral("1"));
    const auto notNull = refusal(QStringLiteral("C"), QVariant(), QStringLiteral("3"));
    ASSERT_TRUE(duplicateKey && duplicateUnique && notNull);
    EXPECT_TRUE(db().dialect().isUniqueViolation(*duplicateKey)) << duplicateKey->nativeCode().toStdString();
    EXPECT_TRUE(db().dialect().isUniqueViolation(*duplicateUnique)) << duplicateUnique->nativeCode().toStdString();
    EXPECT_FALSE(db().dialect().isUniqueViolation(*notNull)) << notNull->nativeCode().toStdString();
    // An Error without a native code gives the dialect nothing to recognise, so it counts as some
    // other refusal.
    EXPECT_FALSE(db().dialect().isUniqueViolation(Error(Error::DatabaseError, QStringLiteral("x"))));
}

TEST_P(DatabaseLayer, NoStatementLeavesATransactionOpen)
{
    insert(QStringLiteral("A"), QStringLiteral("X"));
    try {
        // Fails on the duplicate key. Had the first insert been left in an open transaction, its
        // row would be invisible to the second connection below.
        insert(QStringLiteral("A"), QStringLiteral("Y"));
    } catch (const Error&) {
    }
    // what ran before the failure stays, seen from a second connection
    auto other = openAnother();
    Statement s;
    s.sql(u"select Name from ").table(QStringLiteral("Patient_Data.dbo.tbLayerTest"));
    Recordset rs = other->query(s);
    ASSERT_FALSE(rs.isEOF());
    EXPECT_EQ(rs.text(QStringLiteral("Name")), QStringLiteral("X"));
}

TEST_P(DatabaseLayer, AProcedureResultKeptOpenDoesNotHoldTheDatabase)
{
    // first stays open while another connection calls the same procedure. Locks still held by the
    // first call would block the second one, and the two results must differ in field 1.
    Recordset first = db().callProcedure(QStringLiteral("Patient_Data.dbo.sp_Adm_GetNewHospNum"));
    ASSERT_FALSE(first.isEOF());
    auto other = openAnother();
    Recordset second = other->callProcedure(QStringLiteral("Patient_Data.dbo.sp_Adm_GetNewHospNum"));
    ASSERT_FALSE(second.isEOF());
    EXPECT_NE(first.field(1).text(), second.field(1).text());
    EXPECT_FALSE(second.field(1).text().isEmpty());
    insert(QStringLiteral("after"), QStringLiteral("X"));   // and the first connection still writes
}

// Every way a component reaches the database, for the tests of a closed or lost connection.
struct Call {
    const char* what;
    // Takes the connection as an argument, so the same list serves an open, a closed and a lost
    // one.
    std::function<void(DbConnection&)> run;
};

// The list is built on the first call and shared after that. Two entries delete all rows of
// tbLayerTest, so a test that runs the list on an open connection loses what it inserted before.
// Keep the query in front, since the test of the lost connection uses front() as its first
// contact, and keep the text "the procedure", which the observer test compares.
const std::vector<Call>& everyKindOfCall()
{
    static const std::vector<Call> calls = {
        {"a query", [](DbConnection& c) {
             c.query(Statement(u"select Code from ").table(QStringLiteral("Patient_Data..tbLayerTest")));
         }},
        {"a statement", [](DbConnection& c) {
             c.execute(Statement(u"delete from ").table(QStringLiteral("Patient_Data..tbLayerTest")));
         }},
        {"a statement by member name", [](DbConnection& c) {
             c.Execute(QVariant::fromValue(
                 Statement(u"delete from ").table(QStringLiteral("Patient_Data..tbLayerTest"))));
         }},
        {"the procedure", [](DbConnection& c) {
             c.callProcedure(QStringLiteral("Patient_Data.dbo.sp_Adm_GetNewHospNum"));
         }},
        {"a script", [](DbConnection& c) { c.executeScript(QStringLiteral("select 1")); }},
    };
    return calls;
}

// Runs one entry and returns the Error it raised, or nothing if it ran through. An exception of
// another type passes on and fails the test.
std::optional<Error> failureOf(const Call& call, DbConnection& connection)
{
    try {
        call.run(connection);
    } catch (const Error& e) {
        return e;
    }
    return std::nullopt;
}

// The statement observer: every way in is seen once per statement, as text without the bound
// values, and an error it raises stops that statement before it runs.
TEST_P(DatabaseLayer, TheObserverSeesEveryStatementBeforeItRunsAndCanStopIt)
{
    insert(QStringLiteral("A"), QStringLiteral("SECRET VALUE"));
    QStringList seen;
    db().setStatementObserver([&](const QString& sql) { seen << sql; });
    for (const Call& call : everyKindOfCall()) {
        // Emptied before the call, so that the count belongs to one entry. The procedure may send
        // several statements and needs to be seen at least once.
        seen.clear();
        call.run(db());
        ASSERT_FALSE(seen.isEmpty()) << call.what;
        if (QString::fromLatin1(call.what) != QLatin1String("the procedure"))
            EXPECT_EQ(seen.size(), 1) << call.what;
    }
    seen.clear();
    insert(QStringLiteral("B"), QStringLiteral("SECRET VALUE"));
    ASSERT_EQ(seen.size(), 1);
    EXPECT_TRUE(seen.front().startsWith(QStringLiteral("insert into "))) << seen.front().toStdString();
    EXPECT_FALSE(seen.front().contains(QStringLiteral("SECRET"))) << "bound values stay out";

    db().setStatementObserver([](const QString&) { throw Error(Error::DatabaseError, QStringLiteral("stopped")); });
    EXPECT_THROW(insert(QStringLiteral("C"), QStringLiteral("X")), Error);
    // Removed before the look-ups, which an observer that throws would stop as well.
    db().setStatementObserver({});
    EXPECT_TRUE(byCode(QStringLiteral("C")).isEOF()) << "the stopped statement did not run";
    EXPECT_FALSE(byCode(QStringLiteral("B")).isEOF());
}

TEST_P(DatabaseLayer, AClosedConnectionSaysSoOnEveryCall)
{
    // Closes the database handle underneath, not the DbConnection, so the layer has to notice on
    // the next call that it is closed. The message says "is closed", unlike the "was lost" of a
    // connection ended by the server.
    db().database().close();
    for (const Call& call : everyKindOfCall()) {
        const std::optional<Error> e = failureOf(call, db());
        ASSERT_TRUE(e) << call.what << " ran on a closed connection";
        EXPECT_EQ(e->number(), int(Error::ObjectClosed)) << call.what;
        EXPECT_EQ(e->description(), QStringLiteral("The connection to the database is closed.")) << call.what;
    }
}

// The code each backend gives a statement that gave up waiting for a lock.
QString lockCode(Backend backend)
{
    // SQLITE_BUSY for SQLite, lock_not_available for PostgreSQL.
    return backend == Backend::SQLite ? QStringLiteral("5") : QStringLiteral("55P03");
}

// A lock held from another connection costs a clerk one allowance of waiting, not one busy
// timeout per statement: the first statement waits it out, the rest fail at once while reads go
// on. Once the lock has gone the next write runs, and the allowance is whole again.
TEST_P(DatabaseLayer, AHeldLockCostsOneAllowanceOfWaitingNotOnePerStatement)
{
    insert(QStringLiteral("A"), QStringLiteral("X"));
    const auto update = [&](const QString& name) {
        Statement s;
        s.sql(u"update ").table(QStringLiteral("Patient_Data..tbLayerTest")).sql(u" set Name = ")
            .text(name).sql(u" where Code = ").text(QStringLiteral("A"));
        return db().execute(s);
    };
    QString stored = QStringLiteral("X");
    // The second round shows that the allowance came back: its first statement must wait as long
    // as that of the first round.
    for (int round = 1; round <= 2; ++round) {
        std::vector<qint64> took;
        QElapsedTimer all;
        {
            // The lock lasts until the end of this block, and the update after the block needs it
            // gone.
            HeldWriteLock lock(openAnother(), {QStringLiteral("tbLayerTest")});
            all.start();
            // The allowance is 2000 ms. The first write uses it up and the other eight fail at
            // once, so the nine stay below the 4000 ms checked later. Waiting 2000 ms for each
            // would add up to 18 seconds.
            for (int i = 0; i < 9; ++i) {
                QElapsedTimer one;
                one.start();
                try {
                    update(QStringLiteral("LOCKED"));
                    ADD_FAILURE() << "round " << round << ": statement " << i + 1 << " ran under the lock";
                } catch (const Error& e) {
                    EXPECT_EQ(e.nativeCode(), lockCode(backend())) << e.what();
                }
                took.push_back(one.elapsed());
                // A read goes through under the lock and sees the last name committed, X in round
                // 1 and ROUND 1 in round 2. It must not restore the allowance, or the next write
                // would wait all over again.
                EXPECT_EQ(byCode(QStringLiteral("A")).text(QStringLiteral("Name")), stored);
            }
        }
        const qint64 total = all.elapsed();
        EXPECT_GE(took.front(), 1500) << "round " << round << ": the first statement gave up early";
        EXPECT_LT(total, 4000) << "round " << round << ": nine statements waited " << total << " ms";
        stored = QStringLiteral("ROUND %1").arg(round);
        // This write meets no lock, which makes the allowance whole for the next round.
        EXPECT_EQ(update(stored), 1);
    }
}

// A lock that another desk holds for a moment is waited out: the statement runs.
TEST_P(DatabaseLayer, ABriefLockIsWaitedOut)
{
    insert(QStringLiteral("A"), QStringLiteral("X"));
    // Makes the test wait until the other thread holds the lock. Without it the update might run
    // first and meet no lock at all.
    std::promise<void> locked;
    std::thread other([&] {
        HeldWriteLock lock(openAnother(), {QStringLiteral("tbLayerTest")});
        locked.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    });
    locked.get_future().wait();
    QElapsedTimer clock;
    clock.start();
    Statement s;
    s.sql(u"update ").table(QStringLiteral("Patient_Data..tbLayerTest")).sql(u" set Name = ")
        .text(QStringLiteral("AFTER")).sql(u" where Code = ").text(QStringLiteral("A"));
    // Keep this an EXPECT: a fatal check would leave the function before join(), and destroying a
    // thread that is still joinable ends the program.
    EXPECT_NO_THROW(db().execute(s));
    // The lock is held for 300 ms, but the clock starts a little after it was taken, so the bound
    // is lower.
    EXPECT_GE(clock.elapsed(), 200);
    other.join();
    EXPECT_EQ(byCode(QStringLiteral("A")).text(QStringLiteral("Name")), QStringLiteral("AFTER"));
}

// ---- transactions ---------------------------------------------------------------------------

// A unit is written whole or not at all, on its own or inside a transaction the host holds
// (a savepoint: undoing the unit leaves the host's own work and transaction as they were). A
// statement that fails inside (on PostgreSQL it spoils the whole block) is undone with it.
TEST_P(DatabaseLayer, ATransactionWritesAllOrNothingAloneOrInsideTheHosts)
{
    const auto names = [&] {
        QStringList out;
        Statement s;
        s.sql(u"select Code from ").table(QStringLiteral("Patient_Data..tbLayerTest")).sql(u" order by Code");
        for (Recordset rs = db().query(s); !rs.isEOF(); rs.MoveNext())
            out << rs.text(QStringLiteral("Code"));
        return out.join(u' ');
    };
    const struct {
        const char* name;
        bool host;        // the host's transaction around the unit, with a row of its own
        bool commit;      // the unit commits
        bool failing;     // a statement of the unit fails (a duplicate key) before its end
        const char* rows; // after the host committed (its rows H, and I after the unit)
    } cases[] = {
        {"alone, committed", false, true, false, "B C"},
        {"alone, left without commit", false, false, false, ""},
        {"alone, a statement failed", false, false, true, ""},
        {"in the host's, committed", true, true, false, "B C H I"},
        {"in the host's, left without commit", true, false, false, "H I"},
        {"in the host's, a statement failed", true, false, true, "H I"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("delete from Patient_Data.tbLayerTest"));
        if (c.host) {
            exec(QStringLiteral("BEGIN"));
            insert(QStringLiteral("H"), QStringLiteral("HOST"));
        }
        {
            Transaction unit(db(), QStringLiteral("Patient_Data..tbLayerTest"));
            EXPECT_EQ(unit.isSavepoint(), c.host);
            EXPECT_TRUE(db().inTransaction());
            insert(QStringLiteral("B"), QStringLiteral("UNIT"));
            if (c.failing) {
                Statement dup;
                dup.sql(u"insert into ").table(QStringLiteral("Patient_Data..tbLayerTest"))
                    .sql(u" (Code) values (").text(QStringLiteral("B")).sql(u")");
                EXPECT_THROW(db().execute(dup), Error);
            } else {
                insert(QStringLiteral("C"), QStringLiteral("UNIT"));
            }
            if (c.commit)
                unit.commit();
        }
        EXPECT_EQ(db().inTransaction(), c.host) << "the host's transaction goes on, ours has ended";
        if (c.host) {
            insert(QStringLiteral("I"), QStringLiteral("HOST AFTER"));   // still usable
            exec(QStringLiteral("COMMIT"));
        }
        EXPECT_EQ(names(), QString::fromLatin1(c.rows));
    }
}

// On SQLite a unit takes the write lock when it starts: another connection's lock makes the
// start wait out the allowance and fail, with nothing begun, instead of a later statement.
// (PostgreSQL locks rows as they are written.)
class SqliteTransaction : public DatabaseLayer {};

TEST_P(SqliteTransaction, WaitsForTheWriteLockAtItsStart)
{
    HeldWriteLock lock(openAnother(), {QStringLiteral("tbLayerTest")});
    try {
        Transaction unit(db(), QStringLiteral("Patient_Data..tbLayerTest"));
        ADD_FAILURE() << "began under another connection's write lock";
    } catch (const Error& e) {
        EXPECT_EQ(e.nativeCode(), lockCode(backend())) << e.what();
    }
    EXPECT_FALSE(db().inTransaction());
}

INSTANTIATE_TEST_SUITE_P(Db, SqliteTransaction, ::testing::Values(Backend::SQLite), Tavrolin::Testing::backendName);

// A rollback undoes what a transaction set, PostgreSQL's SET lock_timeout among it. A host's
// transaction around the connection's first statement, then rolled back, and our own units
// rolled back after meeting a lock: every later statement still waits one allowance at most.
TEST_P(DatabaseLayer, TheLockWaitBoundHoldsAfterARollback)
{
    insert(QStringLiteral("A"), QStringLiteral("X"));
    auto other = openAnother();
    if (backend() == Backend::PostgreSQL) {
        // A guard of the test only, past the library: a statement that would wait for ever ends
        // after 20 s with 57014 instead of 55P03.
        QSqlQuery(other->database()).exec(QStringLiteral("set statement_timeout = 20000"));
    }
    ASSERT_TRUE(other->database().transaction());   // the host's own, past the library
    Statement read;
    read.sql(u"select Name from ").table(QStringLiteral("Patient_Data..tbLayerTest"));
    other->query(read);
    ASSERT_TRUE(other->database().rollback());

    const auto update = [&] {
        Statement s;
        s.sql(u"update ").table(QStringLiteral("Patient_Data..tbLayerTest")).sql(u" set Name = ")
            .text(QStringLiteral("LOCKED")).sql(u" where Code = ").text(QStringLiteral("A"));
        other->execute(s);
    };
    HeldWriteLock lock(openAnother(), {QStringLiteral("tbLayerTest")});
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        QElapsedTimer clock;
        clock.start();
        try {
            if (round == 1) {
                update();
            } else {
                Transaction unit(*other);   // BEGIN IMMEDIATE on SQLite: its start meets the lock
                update();
            }
            ADD_FAILURE() << "ran under the lock";
        } catch (const Error& e) {
            EXPECT_EQ(e.nativeCode(), lockCode(backend())) << e.what();
        }
        EXPECT_LT(clock.elapsed(), 10000);
        EXPECT_FALSE(other->inTransaction());
    }
}

TAVROLIN_DB_TEST_SUITE(DatabaseLayer);

// The server ends the connection (an administrator, a restart): the call that meets it and
// every later call say that the connection was lost, keeping their numbers and the server's code.
class LostConnection : public DatabaseLayer {};

// Ends the connection's session from another one and waits until the server process has gone.
void terminateSession(DbConnection& db, DbConnection& admin)
{
    const QString pid = db.query(Statement(u"select pg_backend_pid() as pid")).text(QStringLiteral("pid"));
    admin.query(Statement(u"select pg_terminate_backend(").value(pid.toInt()).sql(u") as done"));
    for (int i = 0; i < 100; ++i) {
        Recordset rs = admin.query(Statement(u"select count(*) as n from pg_stat_activity where pid = ")
                                       .value(pid.toInt()));
        if (rs.text(QStringLiteral("n")) == QLatin1String("0"))
            break;
        QThread::msleep(50);
    }
}

// The call that meets the loss says so with the server's code; the next call reopens the
// session and runs. When the server takes no session, the clerk is told that it cannot be
// reached, and the next action (after the event loop has run) tries again.
TEST_P(LostConnection, TheNextCallReopensTheSessionOrSaysTheServerCannotBeReached)
{
    insert(QStringLiteral("A"), QStringLiteral("X"));
    auto admin = openAnother();
    std::vector<ConnectionState> states;
    QObject::connect(&db(), &DbConnection::stateChanged, [&](ConnectionState s) { states.push_back(s); });
    terminateSession(db(), *admin);

    const std::optional<Error> first = failureOf(everyKindOfCall().front(), db());
    ASSERT_TRUE(first) << "a query ran on a terminated connection";
    EXPECT_EQ(first->number(), int(Error::DatabaseError));
    EXPECT_EQ(first->nativeCode(), QStringLiteral("57P01"));   // admin_shutdown
    EXPECT_TRUE(first->description().startsWith(QStringLiteral("The connection to the database was lost")))
        << first->description().toStdString();
    EXPECT_FALSE(db().isOpen());
    EXPECT_EQ(db().state(), ConnectionState::Lost);

    for (const Call& call : everyKindOfCall()) {
        const std::optional<Error> e = failureOf(call, db());
        EXPECT_FALSE(e) << call.what << ": " << (e ? e->what() : "");
    }
    EXPECT_EQ(db().state(), ConnectionState::Open);
    EXPECT_TRUE(db().isOpen());

    // The server refuses new sessions of this database (said from another database).
    const QString name = db().query(Statement(u"select current_database() as d")).text(QStringLiteral("d"));
    auto server = openPostgres(qEnvironmentVariable("TAVROLIN_PG_CONNINFO") + QStringLiteral(" dbname=postgres"));
    server->executeScript(QStringLiteral("alter database \"%1\" with allow_connections false").arg(name));
    terminateSession(db(), *admin);
    EXPECT_TRUE(failureOf(everyKindOfCall().front(), db()));   // the loss
    for (int action = 0; action < 2; ++action) {
        for (const Call& call : everyKindOfCall()) {
            const std::optional<Error> e = failureOf(call, db());
            ASSERT_TRUE(e) << call.what;
            EXPECT_TRUE(e->description().startsWith(QStringLiteral("The database server cannot be reached (")))
                << call.what << ": " << e->what();
        }
        EXPECT_EQ(db().state(), ConnectionState::Unreachable);
        QCoreApplication::processEvents();
    }
    server->executeScript(QStringLiteral("alter database \"%1\" with allow_connections true").arg(name));
    QCoreApplication::processEvents();
    insert(QStringLiteral("B"), QStringLiteral("AFTER"));
    EXPECT_EQ(byCode(QStringLiteral("B")).text(QStringLiteral("Name")), QStringLiteral("AFTER"));
    EXPECT_EQ(db().state(), ConnectionState::Open);
    EXPECT_EQ(states, (std::vector{ConnectionState::Lost, ConnectionState::Open, ConnectionState::Lost,
                                   ConnectionState::Unreachable, ConnectionState::Open}));
}

// The lock-wait bound after a reopened session: a held lock costs one allowance, not for ever.
TEST_P(LostConnection, TheLockWaitBoundHoldsAfterTheSessionWasReopened)
{
    insert(QStringLiteral("A"), QStringLiteral("X"));
    auto admin = openAnother();
    terminateSession(db(), *admin);
    EXPECT_TRUE(failureOf(everyKindOfCall().front(), db()));
    // A guard of the test only: a statement that waited for ever ends after 20 s with 57014.
    db().executeScript(QStringLiteral("set statement_timeout = 20000"));
    HeldWriteLock lock(openAnother(), {QStringLiteral("tbLayerTest")});
    QElapsedTimer clock;
    clock.start();
    try {
        Statement s;
        s.sql(u"update ").table(QStringLiteral("Patient_Data..tbLayerTest")).sql(u" set Name = ")
            .text(QStringLiteral("LOCKED"));
        db().execute(s);
        ADD_FAILURE() << "ran under the lock";
    } catch (const Error& e) {
        EXPECT_EQ(e.nativeCode(), QStringLiteral("55P03")) << e.what();
    }
    EXPECT_LT(clock.elapsed(), 10000);
}

// SQLite has no server process that could be ended, so this suite runs on PostgreSQL alone.
INSTANTIATE_TEST_SUITE_P(Db, LostConnection, ::testing::Values(Backend::PostgreSQL), Tavrolin::Testing::backendName);

// A damaged database file: a list read past the first rows meets the damaged page and fails
// with SQLite's own words and code, instead of ending there as if the table held no more rows.
TEST(DamagedSqliteFile, AListThatMeetsADamagedPageRaises)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Enough rows to spread the table over many pages, so that a leaf in the middle can be damaged
    // while the first rows stay readable.
    const int total = 3000;
    {
        // The block closes this connection before the file is changed. The list is then read
        // through a new connection, which takes its pages from the file and not from a cache
        // filled before the damage.
        auto db = openSqlite(dir.path(), true);
        db->executeScript(QStringLiteral(
            "create table Patient_Data.tbLongList (Code integer primary key, Name varchar(100))"));
        for (int i = 1; i <= total; ++i) {
            Statement s;
            s.sql(u"insert into ").table(QStringLiteral("Patient_Data..tbLongList"))
                .sql(u" (Code, Name) values (").value(i).sql(u", ")
                .text(QStringLiteral("BARANGAY NUMBER %1 OF THE LONG LIST").arg(i)).sql(u")");
            db->execute(s);
        }
    }
    // Stops here if the helper damaged no page; with an intact file the test would go on and blame
    // the reader.
    ASSERT_GT(damageMiddleLeafPage(dir.filePath(QStringLiteral("Patient_Data.db")),
                                   QStringLiteral("tbLongList")), 0);

    auto db = openSqlite(dir.path());
    Statement s;
    // Code is the integer primary key, so this order follows the leaf pages of the table and the
    // rows before the damaged page come out first.
    s.sql(u"select Code, Name from ").table(QStringLiteral("Patient_Data..tbLongList"))
        .sql(u" order by Code");
    int rowsRead = 0;
    try {
        for (Recordset rs = db->query(s); !rs.isEOF(); rs.MoveNext())
            ++rowsRead;
        FAIL() << "the list ended after " << rowsRead << " of " << total << " rows without an error";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), int(Error::DatabaseError));
        EXPECT_EQ(e.description(), QStringLiteral("database disk image is malformed"));
        EXPECT_EQ(e.nativeCode(), QStringLiteral("11"));   // SQLITE_CORRUPT
        // Some rows but not all 3000: the error came in the middle of the list, not when the query
        // was opened.
        EXPECT_GT(rowsRead, 0);
        EXPECT_LT(rowsRead, total);
    }
}

// libpq options beyond host, port, database, user and password keep their quoted values whole:
// a blank or an apostrophe inside one is part of the value.
TEST(PostgresConnect, QuotedOptionValuesArriveWhole)
{
    const QString conninfo = qEnvironmentVariable("TAVROLIN_PG_CONNINFO");
    // Fails instead of skipping when no server is configured, so a run without PostgreSQL does not
    // pass unnoticed.
    ASSERT_FALSE(conninfo.isEmpty()) << "TAVROLIN_PG_CONNINFO is not set";
    // In a libpq connection string a value in single quotes may hold blanks, and \' stands for an
    // apostrophe inside it. The C++ literal needs \\' to produce that. Splitting the string at
    // blanks would cut both values.
    auto db = openPostgres(conninfo + QStringLiteral(" application_name='desk O\\'BRIEN two'"
                                                     " options='-c statement_timeout=4321'"));
    Recordset rs = db->query(Statement(u"select current_setting('application_name') as app, "
                                       u"current_setting('statement_timeout') as timeout"));
    ASSERT_FALSE(rs.isEOF());
    EXPECT_EQ(rs.text(QStringLiteral("app")), QStringLiteral("desk O'BRIEN two"));
    // A number without a unit means milliseconds for this setting, and PostgreSQL reports it with
    // the unit added.
    EXPECT_EQ(rs.text(QStringLiteral("timeout")), QStringLiteral("4321ms"));
}

// The allowance itself, on times of the test's choosing.
TEST(LockWaitAllowance, IsSharedSpentAndRestored)
{
    using namespace std::chrono_literals;
    using Clock = LockWaitAllowance::Clock;
    // The moments are passed in, so nothing sleeps and fifty seconds go by at once.
    const Clock::time_point t0{};
    LockWaitAllowance a;
    EXPECT_EQ(a.left(t0), 2000ms);
    // met() takes the moment and the time spent waiting: 1500 of 2000 ms leaves 500, and another
    // 900 ms brings that to 0, not to -400.
    a.met(t0 + 1s, 1500ms);
    EXPECT_EQ(a.left(t0 + 1s), 500ms);
    a.met(t0 + 2s, 900ms);   // never below nothing
    EXPECT_EQ(a.left(t0 + 2s), 0ms);
    // The thirty seconds count from the last meeting, even one without any waiting: from 20 s they
    // run to 50 s, so at 49 s nothing is left yet.
    a.met(t0 + 20s, 0ms);    // meeting the lock again keeps it spent
    EXPECT_EQ(a.left(t0 + 49s), 0ms);
    EXPECT_EQ(a.left(t0 + 50s), 2000ms);   // thirty seconds without meeting a lock
    // Spends the whole allowance again, so that the full 2000 ms one second later can come from
    // restore() and not from the passing of time.
    a.met(t0 + 51s, 2000ms);
    a.restore();             // a write ran without meeting one
    EXPECT_EQ(a.left(t0 + 52s), 2000ms);
}

// Names and expressions are checked before any SQL runs.
TEST(StatementChecks, RefusesWhatIsNotAnIdentifier)
{
    // Some names are refused for a character, others for their shape: four parts, an empty first
    // or last part, a bracket without its partner. The middle part may be empty, as in
    // Patient_Data..tbHisMaster below. The names ending in a newline catch a pattern whose $ also
    // matches before a final newline. The last one ends in a letter outside ASCII, written as
    // UTF-8 bytes, which is why the loop uses fromUtf8.
    const char* badTables[] = {"tbMaster; drop table x", "Patient_Data.dbo.tb Master", "a.b.c.d",
                               "Patient_Data.dbo.", "1table", "tb'x", "", ".tbMaster",
                               "Patient_Data.do bo.tbMaster", "tbMaster\n", "Patient_Data\n.dbo.tbMaster",
                               "[tbMaster", "tbMaster]", "tb\xc3\xa9"};
    for (const char* t : badTables) {
        Statement s;
        EXPECT_THROW(s.table(QString::fromUtf8(t)), Error) << t;
    }
    // [] has nothing left once the brackets are taken off, and 9Name starts with a digit.
    const char* badColumns[] = {"Name--", "Name, Code", "(select 1)", "", "Name\n", "[]", "9Name"};
    for (const char* c : badColumns) {
        Statement s;
        EXPECT_THROW(s.column(QString::fromLatin1(c)), Error) << c;
    }
    // An expression may be more than a name, so what is refused is whatever reaches beyond it: a
    // second statement, a comment, a quote left open, or a placeholder that has no value.
    const char* badExpressions[] = {"1=1; delete from x", "code -- comment", "a /* b */", "name = 'open", "?"};
    for (const char* e : badExpressions) {
        Statement s;
        EXPECT_THROW(s.expression(QString::fromLatin1(e)), Error) << e;
    }
    // The calls are chained on one Statement that is not run; it matters that none of them throws.
    // '--;?' is accepted because these characters stand inside a quoted text, so the check has to
    // follow the quotes.
    Statement ok;
    EXPECT_NO_THROW(ok.table(QStringLiteral("Patient_Data.dbo.tbMaster"))
                        .table(QStringLiteral("Patient_Data..tbHisMaster"))
                        .table(QStringLiteral("tbMaster"))
                        .table(QStringLiteral("[Patient_Data].[dbo].[tbMaster]"))
                        .column(QStringLiteral("[HouseStreet]"))
                        .column(QStringLiteral("_Name2"))
                        .expression(QStringLiteral("pcode || '-' || MCODE"))
                        .expression(QStringLiteral("class='K' and status ='A' and x <> '--;?'"))
                        .condition(QStringLiteral("pcode || '-' || MCODE = ?"), {QStringLiteral("39-01")}));
    Statement wrongCount;
    // Two placeholders and one value: the mismatch is found while building, before a server is
    // involved.
    EXPECT_THROW(wrongCount.condition(QStringLiteral("a = ? and b = ?"), {1}), Error);
    try {
        Statement s;
        s.table(QStringLiteral("x;y"));
    } catch (const Error& e) {
        // The description names the refused text, so that a wrong table name in a configuration
        // can be found.
        EXPECT_EQ(e.number(), int(Error::InvalidIdentifier));
        EXPECT_TRUE(e.description().contains(QStringLiteral("x;y")));
    }
}

TEST(DateTextRules, ParsesMonthFirstAndYearFirstOnly)
{
    struct Case {
        const char* text;
        QDate expected;
    };
    // The month comes first unless a four-digit year leads, and a time behind the date is ignored.
    // 13/01/2020 is refused, not read as 13 January, and so is a two-digit year. February 29
    // exists in 2000 but not in 2001. QDate() is the null date, and two null dates compare equal.
    const Case cases[] = {
        {"03/10/2020", QDate(2020, 3, 10)},
        {"3/1/2020", QDate(2020, 3, 1)},
        {"03/10/2020 02:15:37 PM", QDate(2020, 3, 10)},
        {"2020/03/10", QDate(2020, 3, 10)},
        {"02/29/2000", QDate(2000, 2, 29)},
        {"02/29/2001", QDate()},
        {"13/01/2020", QDate()},
        {"  /  /    ", QDate()},
        {"05/2 /    ", QDate()},
        {"", QDate()},
        {"10/03/20", QDate()},
        {"March 10, 2020", QDate()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateText::parseDate(QString::fromLatin1(c.text)), c.expected) << c.text;
    // 12:00 AM is midnight at the start of the day, and the seconds may be left out.
    EXPECT_EQ(DateText::parseDateTime(QStringLiteral("12/31/1999 12:00 AM")),
              QDateTime(QDate(1999, 12, 31), QTime(0, 0)));
    EXPECT_EQ(DateText::formatDateTime(QDateTime(QDate(2020, 3, 10), QTime(14, 15, 37))),
              QStringLiteral("03/10/2020 02:15:37 PM"));
}

} // namespace
