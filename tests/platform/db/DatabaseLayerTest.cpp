#include "support/DbTest.h"

#include "platform/DateText.h"
#include "platform/Error.h"
#include "platform/db/Connect.h"
#include "platform/db/DbConnection.h"

#include <QDate>
#include <optional>

using namespace Tavrolin;
using Tavrolin::Testing::DbTest;

namespace {

class DatabaseLayer : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        exec(QStringLiteral(
            "create table Patient_Data.tbLayerTest (Code varchar(20) primary key, "
            "Name varchar(100), Born DATE, Stamp DATETIME, Amount numeric(12,2), Count_ integer)")
                 .replace(QStringLiteral("DATETIME"),
                          backend() == Backend::PostgreSQL ? QStringLiteral("timestamp(0)")
                                                           : QStringLiteral("DATETIME")));
    }

    void insert(const QString& code, const QVariant& name, const QString& born = QString(),
                const QString& stamp = QString())
    {
        Statement s;
        s.sql(u"insert into ").table(QStringLiteral("Patient_Data.dbo.tbLayerTest"))
            .sql(u" (Code, Name, Born, Stamp) values (").text(code).sql(u", ").value(name)
            .sql(u", ").date(born).sql(u", ").dateTime(stamp).sql(u")");
        EXPECT_EQ(db().execute(s), 1);
    }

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
        s.sql(u"select Code from ").table(QStringLiteral("Patient_Data..tbLayerTest"))
            .sql(u" where Name = ").text(texts[i]);
        Recordset rs = db().query(s);
        ASSERT_FALSE(rs.isEOF()) << texts[i].toStdString();
        EXPECT_EQ(rs.text(QStringLiteral("code")), QString::number(i));
        EXPECT_EQ(byCode(QString::number(i)).text(QStringLiteral("Name")), texts[i]);
    }
}

TEST_P(DatabaseLayer, PatternsAreCaseInsensitiveAndTakeWildcardsLiterally)
{
    insert(QStringLiteral("1"), QStringLiteral("SANTOS"));
    insert(QStringLiteral("2"), QStringLiteral("SANTIAGO"));
    insert(QStringLiteral("3"), QStringLiteral("100% COTTON"));
    insert(QStringLiteral("4"), QStringLiteral("1000 COTTON"));
    insert(QStringLiteral("5"), QStringLiteral("A_B"));
    insert(QStringLiteral("6"), QStringLiteral("AXB"));
    insert(QStringLiteral("7"), QStringLiteral("D'ANGELO"));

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
    const Case cases[] = {
        {true, "sant", "1,2"},      {true, "SANTO", "1"},   {true, "100%", "3"},
        {false, "0% c", "3"},       {true, "A_", "5"},      {false, "_", "5"},
        {true, "", "1,2,3,4,5,6,7"}, {false, "'", "7"},     {true, "d'a", "7"},
        {false, "\\", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(codes(c.prefix, QString::fromUtf8(c.text)), QString::fromLatin1(c.expected))
            << (c.prefix ? "starts with " : "contains ") << c.text;
}

TEST_P(DatabaseLayer, DatesBindAndReadTheSameOnBothBackends)
{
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
    EXPECT_EQ(rs.text(QStringLiteral("Count_")), QStringLiteral("1000000"));
    EXPECT_EQ(rs.text(QStringLiteral("Amount")).toDouble(), 1234567.5);
    EXPECT_FALSE(rs.text(QStringLiteral("Amount")).contains(u'e'));
}

TEST_P(DatabaseLayer, FirstRowOnlyAndMissingRowIsNoError)
{
    insert(QStringLiteral("A"), QStringLiteral("FIRST"));
    insert(QStringLiteral("B"), QStringLiteral("SECOND"));
    Statement s;
    s.sql(u"select Name from ").table(QStringLiteral("Patient_Data.dbo.tbLayerTest")).sql(u" order by Code");
    Recordset rs = db().query(s);
    ASSERT_FALSE(rs.isEOF());
    EXPECT_EQ(rs.text(QStringLiteral("Name")), QStringLiteral("FIRST"));
    rs.MoveNext();
    EXPECT_EQ(rs.text(QStringLiteral("Name")), QStringLiteral("SECOND"));
    rs.MoveNext();
    EXPECT_TRUE(rs.isEOF());
    rs.MoveNext();   // past the end stays at the end
    EXPECT_TRUE(rs.isEOF());

    Recordset none = byCode(QStringLiteral("nobody"));
    EXPECT_TRUE(none.isEOF());
    none.Close();
    EXPECT_FALSE(none.isOpen());

    Statement limited;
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
        Statement touch;
        touch.sql(u"update ").table(QStringLiteral("Patient_Data.dbo.tbLayerTest"))
            .sql(u" set Name = ").text(QStringLiteral("Y")).sql(u" where Code = ").text(QStringLiteral("Z"));
        db().execute(touch);
    }
    EXPECT_EQ(seen, QStringLiteral("ABCDE"));
}

TEST_P(DatabaseLayer, RefusedStatementRaisesWithDriverCodeAndStatementButNoValues)
{
    insert(QStringLiteral("A"), QStringLiteral("X"));
    try {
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
            EXPECT_EQ(e.nativeCode(), QStringLiteral("23505"));
        }
        EXPECT_FALSE(e.description().isEmpty());
        EXPECT_TRUE(e.statement().contains(QStringLiteral("insert into")));
        EXPECT_FALSE(e.statement().contains(QStringLiteral("SECRET-VALUE")));
        EXPECT_FALSE(e.description().contains(QStringLiteral("SECRET-VALUE")));
    }
    try {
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
    exec(QStringLiteral("create table Patient_Data.tbUniqueTest (Code varchar(20) primary key, "
                        "Other varchar(20) not null, Alt varchar(20) unique)"));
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
    const auto duplicateKey = refusal(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("2"));
    const auto duplicateUnique = refusal(QStringLiteral("B"), QStringLiteral("x"), QStringLiteral("1"));
    const auto notNull = refusal(QStringLiteral("C"), QVariant(), QStringLiteral("3"));
    ASSERT_TRUE(duplicateKey && duplicateUnique && notNull);
    EXPECT_TRUE(db().dialect().isUniqueViolation(*duplicateKey)) << duplicateKey->nativeCode().toStdString();
    EXPECT_TRUE(db().dialect().isUniqueViolation(*duplicateUnique)) << duplicateUnique->nativeCode().toStdString();
    EXPECT_FALSE(db().dialect().isUniqueViolation(*notNull)) << notNull->nativeCode().toStdString();
    EXPECT_FALSE(db().dialect().isUniqueViolation(Error(Error::DatabaseError, QStringLiteral("x"))));
}

TEST_P(DatabaseLayer, NoStatementLeavesATransactionOpen)
{
    insert(QStringLiteral("A"), QStringLiteral("X"));
    try {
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
    Recordset first = db().callProcedure(QStringLiteral("Patient_Data.dbo.sp_Adm_GetNewHospNum"));
    ASSERT_FALSE(first.isEOF());
    auto other = openAnother();
    Recordset second = other->callProcedure(QStringLiteral("Patient_Data.dbo.sp_Adm_GetNewHospNum"));
    ASSERT_FALSE(second.isEOF());
    EXPECT_NE(first.field(1).text(), second.field(1).text());
    EXPECT_FALSE(second.field(1).text().isEmpty());
    insert(QStringLiteral("after"), QStringLiteral("X"));   // and the first connection still writes
}

TAVROLIN_DB_TEST_SUITE(DatabaseLayer);

// libpq options beyond host, port, database, user and password keep their quoted values whole:
// a blank or an apostrophe inside one is part of the value.
TEST(PostgresConnect, QuotedOptionValuesArriveWhole)
{
    const QString conninfo = qEnvironmentVariable("TAVROLIN_PG_CONNINFO");
    ASSERT_FALSE(conninfo.isEmpty()) << "TAVROLIN_PG_CONNINFO is not set";
    auto db = openPostgres(conninfo + QStringLiteral(" application_name='desk O\\'BRIEN two'"
                                                     " options='-c statement_timeout=4321'"));
    Recordset rs = db->query(Statement(u"select current_setting('application_name') as app, "
                                       u"current_setting('statement_timeout') as timeout"));
    ASSERT_FALSE(rs.isEOF());
    EXPECT_EQ(rs.text(QStringLiteral("app")), QStringLiteral("desk O'BRIEN two"));
    EXPECT_EQ(rs.text(QStringLiteral("timeout")), QStringLiteral("4321ms"));
}

// Names and expressions are checked before any SQL runs.
TEST(StatementChecks, RefusesWhatIsNotAnIdentifier)
{
    const char* badTables[] = {"tbMaster; drop table x", "Patient_Data.dbo.tb Master", "a.b.c.d",
                               "Patient_Data.dbo.", "1table", "tb'x", ""};
    for (const char* t : badTables) {
        Statement s;
        EXPECT_THROW(s.table(QString::fromLatin1(t)), Error) << t;
    }
    const char* badColumns[] = {"Name--", "Name, Code", "(select 1)", ""};
    for (const char* c : badColumns) {
        Statement s;
        EXPECT_THROW(s.column(QString::fromLatin1(c)), Error) << c;
    }
    const char* badExpressions[] = {"1=1; delete from x", "code -- comment", "a /* b */", "name = 'open", "?"};
    for (const char* e : badExpressions) {
        Statement s;
        EXPECT_THROW(s.expression(QString::fromLatin1(e)), Error) << e;
    }
    Statement ok;
    EXPECT_NO_THROW(ok.table(QStringLiteral("Patient_Data.dbo.tbMaster"))
                        .table(QStringLiteral("Patient_Data..tbHisMaster"))
                        .column(QStringLiteral("[HouseStreet]"))
                        .expression(QStringLiteral("pcode || '-' || MCODE"))
                        .expression(QStringLiteral("class='K' and status ='A' and x <> '--;?'"))
                        .condition(QStringLiteral("pcode || '-' || MCODE = ?"), {QStringLiteral("39-01")}));
    Statement wrongCount;
    EXPECT_THROW(wrongCount.condition(QStringLiteral("a = ? and b = ?"), {1}), Error);
    try {
        Statement s;
        s.table(QStringLiteral("x;y"));
    } catch (const Error& e) {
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
    EXPECT_EQ(DateText::parseDateTime(QStringLiteral("12/31/1999 12:00 AM")),
              QDateTime(QDate(1999, 12, 31), QTime(0, 0)));
    EXPECT_EQ(DateText::formatDateTime(QDateTime(QDate(2020, 3, 10), QTime(14, 15, 37))),
              QStringLiteral("03/10/2020 02:15:37 PM"));
}

} // namespace
