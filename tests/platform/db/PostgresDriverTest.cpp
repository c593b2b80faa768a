// The PostgreSQL connection on our libpq driver: values travel apart from the SQL text, so the
// server's log of a failing statement holds none of them and every query is one statement on
// the server; results read as the library's types; the connection string is libpq's.

#include "support/DbTest.h"
#include "support/Printers.h"

#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/db/Connect.h"
#include "Tavrolin/platform/db/DbConnection.h"
#include "Tavrolin/platform/db/PostgresDriver.h"
#include "Tavrolin/platform/db/Recordset.h"
#include "Tavrolin/platform/db/SqlDialect.h"
#include "Tavrolin/platform/db/Statement.h"

#include <QDate>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

using namespace Tavrolin;
using Tavrolin::Testing::DbTest;

namespace {

// The server's log from the moment this object was made (the server writes each line before it
// answers the statement). scripts/test starts the server and says where its log goes.
class ServerLog {
public:
    ServerLog() : m_path(qEnvironmentVariable("TAVROLIN_PG_LOG")), m_start(QFileInfo(m_path).size()) {}

    bool isKnown() const { return !m_path.isEmpty() && QFileInfo::exists(m_path); }
    QString path() const { return m_path; }

    QString text() const
    {
        QFile f(m_path);
        if (!f.open(QIODevice::ReadOnly) || !f.seek(m_start))
            return QString();
        return QString::fromUtf8(f.readAll());
    }

    // The lines of one server process (the default prefix carries "[pid]"), waiting a moment
    // for `expected` to appear among them.
    QStringList linesOf(int pid, const QString& expected = QString()) const
    {
        const QString tag = QStringLiteral("[%1] ").arg(pid);
        const QDeadlineTimer deadline(5000);
        QStringList lines;
        do {
            lines.clear();
            for (const QString& line : text().split(u'\n')) {
                if (line.contains(tag))
                    lines << line.mid(line.indexOf(tag) + tag.size());
            }
            if (expected.isEmpty() || lines.join(u'\n').contains(expected))
                break;
            QThread::msleep(20);
        } while (!deadline.hasExpired());
        return lines;
    }

private:
    QString m_path;
    qint64 m_start;
};

class PostgresDriverTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        exec(QStringLiteral("create table Patient_Data.tbDriverProbe (HospNum varchar(20) primary key, "
                            "LastName varchar(60), Phone varchar(30), Visits integer)"));
        Statement s;
        s.sql(u"insert into ").table(kTable).sql(u" (HospNum, LastName, Phone, Visits) values (")
            .text(QStringLiteral("00000001")).sql(u", ").text(QStringLiteral("SANTOS")).sql(u", ")
            .text(QStringLiteral("0917-000-0000")).sql(u", ").value(1).sql(u")");
        db().execute(s);
    }

    int backendPid() { return db().query(Statement(u"select pg_backend_pid() as pid")).value(QStringLiteral("pid")).toInt(); }

    // One value read back from `select <expression> as v`.
    QVariant selected(const QString& expression)
    {
        Recordset rs = db().query(Statement(QStringLiteral("select %1 as v").arg(expression)));
        return rs.isEOF() ? QVariant() : rs.value(QStringLiteral("v"));
    }

    // A text no other test writes: a patient's name or number that must not reach the log.
    static QString distinctive(const QString& prefix)
    {
        return prefix + QString::number(QRandomGenerator::global()->generate64() % 1000000000000ULL);
    }

    const QString kTable = QStringLiteral("Patient_Data.dbo.tbDriverProbe");
};

// A statement that the server refuses is written to its log with the statement's text (the
// server's default, log_min_error_statement = error). The text holds $1, $2 where the values
// were, never the values: neither the refused name nor the phone number appears in the log.
TEST_P(PostgresDriverTest, AFailedStatementLeavesNoBoundValueInTheServerLog)
{
    const ServerLog log;
    ASSERT_TRUE(log.isKnown()) << "TAVROLIN_PG_LOG does not name the server's log: run the tests through scripts/test";
    const int pid = backendPid();
    const QString name = distinctive(QStringLiteral("DELA CRUZ-"));
    const QString phone = distinctive(QStringLiteral("0917-"));

    struct Case {
        const char* what;
        const char* sqlstate;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"a duplicate hospital number", "23505", [&] {
             Statement s;
             s.sql(u"insert into ").table(kTable).sql(u" (HospNum, LastName, Phone) values (")
                 .text(QStringLiteral("00000001")).sql(u", ").text(name).sql(u", ").text(phone).sql(u")");
             db().execute(s);
         }},
        {"a column that does not exist", "42703", [&] {
             Statement s;
             s.sql(u"update ").table(kTable).sql(u" set LastName = ").text(name).sql(u", Phne = ").text(phone)
                 .sql(u" where HospNum = ").text(QStringLiteral("00000001"));
             db().execute(s);
         }},
        {"a row the server cannot compute", "22012", [&] {
             Statement s;
             s.sql(u"select HospNum from ").table(kTable).sql(u" where Phone <> ").text(phone)
                 .sql(u" and LastName <> ").text(name).sql(u" and 1 / (Visits - Visits) > 0");
             db().query(s);
         }},
    };
    for (const Case& c : cases) {
        std::optional<Error> failure;
        try {
            c.run();
        } catch (const Error& e) {
            failure = e;
        }
        ASSERT_TRUE(failure) << c.what << " was not refused";
        EXPECT_EQ(failure->nativeCode(), QString::fromLatin1(c.sqlstate)) << c.what << ": " << failure->what();
        // The server logged the statement in full, with its placeholders numbered.
        const QString logged = QStringLiteral("STATEMENT:  ") + numberedPlaceholders(failure->statement());
        const QStringList lines = log.linesOf(pid, logged);
        EXPECT_TRUE(lines.join(u'\n').contains(logged))
            << c.what << ": the server did not log the statement\n" << lines.join(u'\n').toStdString();
    }
    const QString all = log.text();
    EXPECT_FALSE(all.contains(name)) << "the name reached " << log.path().toStdString();
    EXPECT_FALSE(all.contains(phone)) << "the phone number reached " << log.path().toStdString();
}

// A query is one statement on the server: no PREPARE before it, no DEALLOCATE after it, and
// nothing else in between. Counted from the server's own record of every statement.
TEST_P(PostgresDriverTest, OneQueryIsOneStatementOnTheServer)
{
    const ServerLog log;
    ASSERT_TRUE(log.isKnown()) << "TAVROLIN_PG_LOG does not name the server's log: run the tests through scripts/test";
    const int pid = backendPid();
    db().executeScript(QStringLiteral("SET log_statement = 'all'"));

    Statement lookUp;
    lookUp.sql(u"select LastName as probe_lookup from ").table(kTable).sql(u" where HospNum = ")
        .text(QStringLiteral("00000001")).sql(u" and Visits = ").value(1);
    EXPECT_EQ(db().query(lookUp).text(QStringLiteral("probe_lookup")), QStringLiteral("SANTOS"));
    Statement update;
    update.sql(u"update ").table(kTable).sql(u" set Phone = ").text(QStringLiteral("0917-111-1111"))
        .sql(u" where HospNum = ").text(QStringLiteral("00000001"));
    EXPECT_EQ(db().execute(update), 1);
    EXPECT_FALSE(db().callProcedure(QStringLiteral("Patient_Data.dbo.sp_Adm_GetNewHospNum")).isEOF());
    db().executeScript(QStringLiteral("SET log_statement = 'none'"));

    QStringList statements;
    for (const QString& line : log.linesOf(pid, QStringLiteral("SET log_statement = 'none'"))) {
        if (line.contains(QStringLiteral("LOG:  statement: ")) || line.contains(QStringLiteral("LOG:  execute ")))
            statements << line.mid(line.indexOf(QStringLiteral("LOG:  ")) + 6);
    }
    const QStringList expected = {
        QStringLiteral("execute <unnamed>: select LastName as probe_lookup from Patient_Data.tbDriverProbe "
                       "where HospNum = $1 and Visits = $2"),
        QStringLiteral("execute <unnamed>: update Patient_Data.tbDriverProbe set Phone = $1 where HospNum = $2"),
        QStringLiteral("statement: select * from Patient_Data.sp_Adm_GetNewHospNum()"),
        QStringLiteral("statement: SET log_statement = 'none'"),
    };
    EXPECT_EQ(statements, expected);
}

// Each column type reads as the Qt type the library has always had from PostgreSQL, and shows
// the same text.
TEST_P(PostgresDriverTest, ColumnTypesReadAsTheLibrarysTypes)
{
    struct Case {
        const char* expression;
        QMetaType::Type type;
        const char* text;
    };
    const Case cases[] = {
        {"true", QMetaType::Bool, "True"},
        {"false", QMetaType::Bool, "False"},
        {"-7::int2", QMetaType::Int, "-7"},
        {"2147483647::int4", QMetaType::Int, "2147483647"},
        {"9007199254740993::int8", QMetaType::LongLong, "9007199254740993"},
        {"count(*)", QMetaType::LongLong, "1"},
        {"1234567.50::numeric(12,2)", QMetaType::Double, "1234567.5"},
        {"0.1::float8", QMetaType::Double, "0.1"},
        {"0.5::float4", QMetaType::Double, "0.5"},
        {"'NaN'::float8", QMetaType::Double, nullptr},
        {"'O''BRIEN \\ 100%'::text", QMetaType::QString, "O'BRIEN \\ 100%"},
        {"'PEÑAFLORIDA'::varchar(20)", QMetaType::QString, "PEÑAFLORIDA"},
        {"'ab'::char(4)", QMetaType::QString, "ab  "},
        {"''::text", QMetaType::QString, ""},
        {"'2020-03-10'::date", QMetaType::QDate, "03/10/2020"},
        {"'0099-01-31'::date", QMetaType::QDate, "01/31/0099"},
        {"'2020-03-10 14:15:37'::timestamp(0)", QMetaType::QDateTime, "03/10/2020 02:15:37 PM"},
        {"'2020-03-10 00:00:05.987654'::timestamp", QMetaType::QDateTime, "03/10/2020 12:00:05 AM"},
        {"'14:15:37.5'::time", QMetaType::QTime, nullptr},
        {"'\\x00ff41'::bytea", QMetaType::QByteArray, nullptr},
        {"'{1,2}'::int[]", QMetaType::QString, "{1,2}"},
    };
    for (const Case& c : cases) {
        const QString expression = QString::fromUtf8(c.expression);
        Recordset rs = db().query(Statement(u"select ").expression(expression).sql(u" as v from ").table(kTable));
        ASSERT_FALSE(rs.isEOF()) << c.expression;
        const Field f = rs.field(QStringLiteral("v"));
        EXPECT_EQ(f.value().typeId(), int(c.type)) << c.expression << ": " << f.value().typeName();
        EXPECT_FALSE(f.isNull()) << c.expression;
        if (c.text) {
            EXPECT_EQ(f.text(), QString::fromUtf8(c.text)) << c.expression;
        }
    }
    EXPECT_EQ(selected(QStringLiteral("'\\x00ff41'::bytea")).toByteArray(), QByteArray("\0\xff" "A", 3));
    EXPECT_EQ(selected(QStringLiteral("'14:15:37.5'::time")).toTime(), QTime(14, 15, 37, 500));
    EXPECT_EQ(selected(QStringLiteral("'2020-03-10 00:00:05.987654'::timestamp")).toDateTime(),
              QDateTime(QDate(2020, 3, 10), QTime(0, 0, 5, 987)));
    // A moment with a zone is the same moment in local time.
    EXPECT_EQ(selected(QStringLiteral("'2020-03-10 06:15:37+00'::timestamptz")).toDateTime(),
              QDateTime(QDate(2020, 3, 10), QTime(6, 15, 37), Qt::UTC));
    EXPECT_EQ(selected(QStringLiteral("'2020-03-10 06:15:37-03:30'::timestamptz")).toDateTime(),
              QDateTime(QDate(2020, 3, 10), QTime(9, 45, 37), Qt::UTC));
    // Days the Qt types cannot hold read as no date, shown as the empty text.
    for (const char* expression : {"'infinity'::date", "'0044-03-15 BC'::date", "'-infinity'::timestamp"})
        EXPECT_EQ(Field(QString(), selected(QString::fromLatin1(expression))).text(), QString()) << expression;

    // A null stays null, of its column's type, and reads as the empty text.
    for (const char* expression : {"null::int4", "null::date", "null::timestamp", "null::text", "null::numeric", "null::bool"}) {
        const QVariant v = selected(QString::fromLatin1(expression));
        EXPECT_TRUE(v.isNull()) << expression;
        EXPECT_EQ(Field(QString(), v).text(), QString()) << expression;
    }
}

// Each kind of value a caller binds reaches the server as that value, whatever type the
// server gives the parameter.
TEST_P(PostgresDriverTest, BoundValuesArriveAsTheyWereBound)
{
    const QDateTime local(QDate(2020, 3, 10), QTime(14, 15, 37, 250));
    struct Case {
        const char* what;
        QVariant value;
        const char* cast;
        QVariant expected;
    };
    const Case cases[] = {
        {"a text with quotes and backslashes", QStringLiteral("O'BRIEN \\ 'x'); --"), "text", QStringLiteral("O'BRIEN \\ 'x'); --")},
        {"a text in no cast at all", QStringLiteral("PEÑA"), nullptr, QStringLiteral("PEÑA")},
        {"the empty text", QStringLiteral(""), "text", QStringLiteral("")},
        {"the largest 64-bit number", std::numeric_limits<qint64>::max(), "int8", std::numeric_limits<qint64>::max()},
        {"a negative number into text", -5, "text", QStringLiteral("-5")},
        {"a number into numeric", 1234567.5, "numeric", 1234567.5},
        {"a double's every digit", 0.1 + 0.2, "float8", 0.1 + 0.2},
        {"a bool", true, "bool", true},
        {"a date", QDate(2020, 3, 10), "date", QDate(2020, 3, 10)},
        {"a date and time into a column without a zone", local, "timestamp", local},
        {"a date and time into a column with a zone", local, "timestamptz", local},
        {"bytes with NUL and high bytes", QByteArray("\0\x01\xff'\\", 5), "bytea", QByteArray("\0\x01\xff'\\", 5)},
    };
    for (const Case& c : cases) {
        Statement s(u"select ");
        s.value(c.value);
        if (c.cast)
            s.sql(QStringLiteral("::%1").arg(QString::fromLatin1(c.cast)));
        s.sql(u" as v");
        Recordset rs = db().query(s);
        ASSERT_FALSE(rs.isEOF()) << c.what;
        EXPECT_EQ(rs.value(QStringLiteral("v")), c.expected) << c.what << ": " << rs.text(QStringLiteral("v")).toStdString();
    }
    // A text holding NUL would arrive cut there: the driver refuses it, also from callers that
    // bind without a Statement (the loader).
    try {
        db().run(QStringLiteral("select ?::text as v"), {QStringLiteral("AB") + QChar(u'\0') + QStringLiteral("CD")});
        ADD_FAILURE() << "a text holding NUL was sent";
    } catch (const Error& e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("U+0000"))) << e.what();
    }
    // What Qt SQL binds as NULL: a null variant, a null text (an empty box), an invalid date.
    for (const QVariant& v : {QVariant(), QVariant(QString()), QVariant(QDate()), QVariant(QDateTime())}) {
        QSqlQuery q = db().run(QStringLiteral("select ?::text is null as n"), {v});
        ASSERT_TRUE(q.next());
        EXPECT_TRUE(q.value(0).toBool()) << v.typeName();
    }
}

// A `?` is a placeholder only where the server would see one: literals, quoted names, comments
// and dollar-quoted texts keep theirs.
TEST_P(PostgresDriverTest, OnlyPlaceholdersOutsideQuotesAndCommentsTakeValues)
{
    struct Case {
        const char* sql;
        QVariantList values;
        const char* row;
    };
    const Case cases[] = {
        {"select '?' as a, ? as b", {QStringLiteral("x")}, "?|x"},
        {"select 'it''s ?' as a, ? as b", {QStringLiteral("x")}, "it's ?|x"},
        {"select E'\\'?' as a, ? as b", {QStringLiteral("x")}, "'?|x"},
        {"select 1 as \"col?\", ? as b", {QStringLiteral("x")}, "1|x"},
        {"select ? as a -- is it?\n, ? as b", {QStringLiteral("x"), QStringLiteral("y")}, "x|y"},
        {"select /* ? /* ? */ ? */ ? as a", {QStringLiteral("x")}, "x"},
        {"select $$?$$ as a, $q$ ? $q$ as b, ? as c", {QStringLiteral("x")}, "?| ? |x"},
        {"select ?::int + ? as a, 'a?'||? as b", {2, 3, QStringLiteral("b")}, "5|a?b"},
    };
    for (const Case& c : cases) {
        QSqlQuery q = db().run(QString::fromUtf8(c.sql), c.values);
        ASSERT_TRUE(q.next()) << c.sql;
        QStringList row;
        for (int i = 0; i < q.record().count(); ++i)
            row << q.value(i).toString();
        EXPECT_EQ(row.join(u'|'), QString::fromUtf8(c.row)) << c.sql;
    }
}

// Qt turns :name placeholders into ? by rules of its own, which know neither dollar quotes,
// comments nor E'...': ours leaves those texts alone and refuses a named placeholder plainly.
TEST_P(PostgresDriverTest, NamedPlaceholdersAreRefusedAndTextsThatOnlyLookLikeOneStayAsTheyAre)
{
    struct Case {
        const char* sql;
        const char* row;   // nullptr: refused
    };
    const Case cases[] = {
        {"select $$:name$$ as a", ":name"},
        {"select $q$ it is :name $q$ as a", " it is :name "},
        {"select ':name' as a", ":name"},
        {"select E'\\':name' as a", "':name"},
        {"select 1 as a -- :name\n", "1"},
        {"select /* :name */ 2 as a", "2"},
        {"select 3::text as a", "3"},
        {"select (array[1,2,3])[1:2] as a", "{1,2}"},
        {"select :name as a", nullptr},
        {"select 1 as a where 1 = :x", nullptr},
    };
    for (const Case& c : cases) {
        QSqlQuery q(db().database());
        const bool prepared = q.prepare(QString::fromUtf8(c.sql));
        if (!c.row) {
            EXPECT_FALSE(prepared) << c.sql;
            EXPECT_TRUE(q.lastError().databaseText().startsWith(u"Named placeholders such as :"))
                << c.sql << ": " << q.lastError().text().toStdString();
            continue;
        }
        ASSERT_TRUE(prepared && q.exec() && q.next()) << c.sql << ": " << q.lastError().text().toStdString();
        EXPECT_EQ(q.value(0).toString(), QString::fromUtf8(c.row)) << c.sql;
    }
    // The values of a statement are not those of the one before it.
    QSqlQuery q(db().database());
    ASSERT_TRUE(q.prepare(QStringLiteral("select ?::text as a")));
    q.addBindValue(QStringLiteral("first"));
    ASSERT_TRUE(q.exec() && q.next());
    ASSERT_TRUE(q.prepare(QStringLiteral("select ?::text || ?::text as a")));
    q.addBindValue(QStringLiteral("x"));
    q.addBindValue(QStringLiteral("y"));
    ASSERT_TRUE(q.exec() && q.next()) << q.lastError().text().toStdString();
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("xy"));
}

// Half a UTF-16 pair has no UTF-8 form: sent as it is, the server would store "?". Refused, in
// a bound value (also from callers that bind without a Statement) and in the SQL text.
TEST_P(PostgresDriverTest, ALoneSurrogateIsRefusedInAValueAndInTheText)
{
    const QString lone = QStringLiteral("AB") + QChar(0xD83D) + QStringLiteral("CD");
    try {
        db().run(QStringLiteral("select ?::text as v"), {lone});
        ADD_FAILURE() << "a lone surrogate was sent";
    } catch (const Error& e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("U+D83D"))) << e.what();
    }
    QSqlQuery q(db().database());
    EXPECT_FALSE(q.exec(QStringLiteral("select '") + lone + QStringLiteral("' as v")));
    EXPECT_TRUE(q.lastError().databaseText().contains(QStringLiteral("U+D83D"))) << q.lastError().text().toStdString();
    const QString pair = QStringLiteral("AB") + QChar(0xD83D) + QChar(0xDE00);
    EXPECT_EQ(db().run(QStringLiteral("select ?::text as v"), {pair}).next() ? 1 : 0, 1);
}

// Numerics under each precision policy: the integer policies give integers where the value
// fits (the fraction cut off, as Qt's drivers do) and a double where it does not, never a
// wrapped number; NaN stays NaN.
TEST_P(PostgresDriverTest, NumericsReadUnderEveryPrecisionPolicyWithoutWrapping)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* numeric;
        QVariant int32, int64, dbl;   // what each policy reads
    };
    const Case cases[] = {
        {"42", 42, qlonglong(42), 42.0},
        {"-7.9", -7, qlonglong(-7), -7.9},
        {"2147483647", 2147483647, qlonglong(2147483647), 2147483647.0},
        {"2147483648", 2147483648.0, qlonglong(2147483648LL), 2147483648.0},
        {"-2147483649.5", -2147483649.5, qlonglong(-2147483649LL), -2147483649.5},
        {"9223372036854775807", 9223372036854775807.0, std::numeric_limits<qlonglong>::max(), 9223372036854775807.0},
        {"9223372036854775808", 9223372036854775808.0, 9223372036854775808.0, 9223372036854775808.0},
        {"1e30", 1e30, 1e30, 1e30},
        {"NaN", nan, nan, nan},
    };
    const struct {
        QSql::NumericalPrecisionPolicy policy;
        const char* name;
    } policies[] = {{QSql::LowPrecisionInt32, "Int32"}, {QSql::LowPrecisionInt64, "Int64"},
                    {QSql::LowPrecisionDouble, "Double"}, {QSql::HighPrecision, "High"}};
    for (const Case& c : cases) {
        for (const auto& p : policies) {
            SCOPED_TRACE(std::string(c.numeric) + " as " + p.name);
            QSqlQuery q(db().database());
            q.setNumericalPrecisionPolicy(p.policy);
            ASSERT_TRUE(q.exec(QStringLiteral("select '%1'::numeric as v").arg(QString::fromLatin1(c.numeric))) && q.next());
            const QVariant v = q.value(0);
            if (p.policy == QSql::HighPrecision) {
                // The server's own text of the value.
                EXPECT_EQ(v.metaType(), QMetaType::fromType<QString>());
                if (!std::isnan(c.dbl.toDouble()))
                    EXPECT_EQ(v.toString().toDouble(), c.dbl.toDouble());
                continue;
            }
            const QVariant& expected = p.policy == QSql::LowPrecisionInt32 ? c.int32
                : p.policy == QSql::LowPrecisionInt64                     ? c.int64
                                                                          : c.dbl;
            EXPECT_EQ(v.metaType(), expected.metaType()) << v.typeName();
            if (expected.metaType() == QMetaType::fromType<double>() && std::isnan(expected.toDouble()))
                EXPECT_TRUE(std::isnan(v.toDouble()));
            else
                EXPECT_EQ(v, expected);
        }
    }
}

// The loader's transactions: rolled back, committed, and a commit after a failed statement
// reports that the transaction was rolled back instead of claiming success.
TEST_P(PostgresDriverTest, TransactionsCommitRollBackAndReportAFailedOne)
{
    QSqlDatabase conn = db().database();
    const auto insert = [&](const QString& hospNum) {
        Statement s;
        s.sql(u"insert into ").table(kTable).sql(u" (HospNum) values (").text(hospNum).sql(u")");
        db().execute(s);
    };
    const auto count = [&] {
        return db().query(Statement(u"select count(*) as n from ").table(kTable)).text(QStringLiteral("n"));
    };
    ASSERT_TRUE(conn.transaction());
    insert(QStringLiteral("A"));
    EXPECT_TRUE(conn.rollback());
    EXPECT_EQ(count(), QStringLiteral("1"));

    ASSERT_TRUE(conn.transaction());
    insert(QStringLiteral("B"));
    EXPECT_TRUE(conn.commit());
    EXPECT_EQ(count(), QStringLiteral("2"));

    ASSERT_TRUE(conn.transaction());
    insert(QStringLiteral("C"));
    EXPECT_THROW(insert(QStringLiteral("B")), Error);
    EXPECT_FALSE(conn.commit());
    EXPECT_EQ(count(), QStringLiteral("2"));
}

// A host that opens a closed connection again gets the same session as before.
TEST_P(PostgresDriverTest, AConnectionOpenedAgainHasItsSettings)
{
    db().database().close();
    ASSERT_TRUE(db().database().open()) << db().database().lastError().text().toStdString();
    Statement s;
    s.sql(u"select LastName from ").table(kTable).sql(u" where HospNum = ").text(QStringLiteral("00000001"));
    EXPECT_EQ(db().query(s).text(QStringLiteral("LastName")), QStringLiteral("SANTOS"));
    EXPECT_EQ(selected(QStringLiteral("current_setting('DateStyle')")).toString(), QStringLiteral("ISO, MDY"));
    EXPECT_EQ(selected(QStringLiteral("current_setting('search_path')")).toString().remove(u' '),
              QStringLiteral("patient_data,build_file,public"));
}

INSTANTIATE_TEST_SUITE_P(Db, PostgresDriverTest, ::testing::Values(Backend::PostgreSQL), Tavrolin::Testing::backendName);

// The connection string is libpq's own: key=value pairs or a URI, its errors in its words. The
// session's settings hold whatever options the string gives.
TEST(PostgresConnectionString, IsReadByLibpq)
{
    const QString conninfo = qEnvironmentVariable("TAVROLIN_PG_CONNINFO");
    ASSERT_FALSE(conninfo.isEmpty()) << "TAVROLIN_PG_CONNINFO is not set";
    std::unique_ptr<DbConnection> first = openPostgres(conninfo);
    const auto setting = [](DbConnection& db, const char* name) {
        return db.query(Statement(QStringLiteral("select current_setting('%1') as v").arg(QString::fromLatin1(name))))
            .text(QStringLiteral("v"));
    };
    const QString host = first->database().hostName();
    const int port = first->database().port();
    const QString user = first->database().userName();
    const QString dbname = first->database().databaseName();
    EXPECT_FALSE(host.isEmpty());
    EXPECT_GT(port, 0);

    auto uri = openPostgres(QStringLiteral("postgresql://%1@%2:%3/%4?application_name=desk%20two")
                                .arg(user, host).arg(port).arg(dbname));
    EXPECT_EQ(setting(*uri, "application_name"), QStringLiteral("desk two"));

    // The caller's options do not undo the settings the library reads and writes by.
    auto theirs = openPostgres(conninfo + QStringLiteral(" options='-c DateStyle=SQL,DMY -c search_path=public'"));
    EXPECT_EQ(setting(*theirs, "search_path").remove(u' '), QStringLiteral("patient_data,build_file,public"));
    Recordset rs = theirs->query(Statement(u"select date '2020-03-10' as d"));
    EXPECT_EQ(rs.value(QStringLiteral("d")).toDate(), QDate(2020, 3, 10));

    struct Bad {
        const char* conninfo;
        const char* says;
    };
    const Bad bad[] = {
        {"host=127.0.0.1 nonsense=1", "invalid connection option \"nonsense\""},
        {"host=127.0.0.1 port", "missing \"=\" after \"port\""},
    };
    for (const Bad& b : bad) {
        try {
            openPostgres(QString::fromLatin1(b.conninfo));
            ADD_FAILURE() << b.conninfo << " was taken";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), int(Error::DatabaseError)) << b.conninfo;
            EXPECT_TRUE(e.description().startsWith(QStringLiteral("Cannot connect to PostgreSQL: "))) << e.what();
            EXPECT_TRUE(e.description().contains(QString::fromLatin1(b.says))) << e.what();
        }
    }
}

} // namespace
