// `tavrolin-db history` on both backends: the CSV a script reads (header, order, names, value
// forms, quoting), the record as of a moment, notes for what the CSV cannot hold, exit codes.

#include "audit/HistoryFixture.h"
#include "schema/Csv.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

namespace Tavrolin::Testing {
namespace {

// Makes edits through the fixture, runs tavrolin-db history as a separate process and compares
// what it prints with the edits made. Where times matter, the saves come first and stamp then
// gives edits 1 and 2 fixed moments, so the expected output does not depend on the clock. tool()
// returns the exit code and both output streams; csv() parses standard output into a table, so
// commas and line breaks inside quoted values do not break the rows apart. The remaining tests
// look at notes on standard error and at refused arguments.
struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

class HistoryToolTest : public HistoryTest {
protected:
    ToolRun tool(const QStringList& args)
    {
        const QString path = QCoreApplication::applicationDirPath() + u"/tavrolin-db"_s;
        // An EXPECT because gtest's ASSERT macros return without a value and cannot be used in a
        // function that returns one. The run goes on, fails to start and yields -1.
        EXPECT_TRUE(QFileInfo::exists(path)) << "build tavrolin-db first";
        QProcess p;
        p.start(path, toolArguments() + QStringList{u"history"_s} + args);
        ToolRun r;
        // Either failure returns the untouched result: -1 and two empty strings.
        if (!p.waitForStarted(10000) || !p.waitForFinished(60000))
            return r;
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }

    static Schema::CsvTable csv(const ToolRun& r) { return Schema::parseCsv(r.out, u"stdout"_s); }
    // Turns a parsed row into text for comparison with a QStringList. Null and empty values both
    // become an empty string, so these comparisons do not tell them apart.
    static QStringList line(const QVariantList& row)
    {
        QStringList out;
        for (const QVariant& v : row)
            out << v.toString();
        return out;
    }
};

TEST_P(HistoryToolTest, WritesEveryChangeOldestFirstWithTheSchemasNamesAndStoredForms)
{
    addStay(kAdm);
    save(u"EMP1"_s, kAdm, [&] {
        setMaster(u"BirthDate"_s, u"02/26/1991"_s);
        // Comma, double quotes and a line break in one value: each needs CSV quoting, and the
        // value must come back from the parser unchanged.
        setMaster(u"HouseStreet"_s, u"12 RIZAL ST., \"BLDG\" 3\nUNIT 4"_s);
        set(u"tbPatient"_s, u"IDNum"_s, kAdm, u"FormDate"_s, u"03/10/2020 08:05:09 AM"_s);
    });
    save(u"EMP2"_s, kAdm, [&] {
        set(u"tbpatientGuarantor"_s, u"IDNum"_s, kAdm, u"GuarantorName"_s, u"MARIA||CRUZ"_s);
        setMaster(u"MiddleName"_s, u""_s);   // null to "": no change
    });
    // Given on a 12-hour clock and expected back in ISO form: 02:15:37 PM becomes T14:15:37.
    stamp(1, u"03/10/2020 09:30:00 AM"_s);
    stamp(2, u"03/11/2020 02:15:37 PM"_s);

    const ToolRun r = tool({kHosp, u"--admission"_s, kAdm});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    const Schema::CsvTable t = csv(r);
    EXPECT_EQ(t.header, (QStringList{u"EditNum"_s, u"EditedBy"_s, u"EditedAt"_s, u"Table"_s, u"Key"_s,
                                     u"Column"_s, u"Old"_s, u"New"_s}));
    // Edit 1 gives three rows and edit 2 only one, since its MiddleName step changes nothing.
    // BirthDate is written as a bare date, FormDate with its time.
    const QStringList expected[] = {
        {u"1"_s, u"EMP1"_s, u"2020-03-10T09:30:00"_s, u"tbMaster"_s, kHosp, u"BirthDate"_s, u"1990-01-25"_s, u"1991-02-26"_s},
        {u"1"_s, u"EMP1"_s, u"2020-03-10T09:30:00"_s, u"tbMaster"_s, kHosp, u"HouseStreet"_s, u""_s,
         u"12 RIZAL ST., \"BLDG\" 3\nUNIT 4"_s},
        {u"1"_s, u"EMP1"_s, u"2020-03-10T09:30:00"_s, u"tbPatient"_s, kAdm, u"FormDate"_s, u"2020-03-09T14:15:37"_s,
         u"2020-03-10T08:05:09"_s},
        {u"2"_s, u"EMP2"_s, u"2020-03-11T14:15:37"_s, u"tbpatientGuarantor"_s, kAdm, u"GuarantorName"_s,
         u"PEDRO||CRUZ"_s, u"MARIA||CRUZ"_s},
    };
    // An ASSERT because the loop below indexes expected by the number of rows received.
    ASSERT_EQ(t.rows.size(), std::size(expected)) << r.out.toStdString();
    for (size_t i = 0; i < t.rows.size(); ++i)
        EXPECT_EQ(line(t.rows[i]), expected[i]) << "row " << i;

    // Without the admission: the master rows only.
    const ToolRun master = tool({kHosp});
    ASSERT_EQ(master.exitCode, 0) << master.err.toStdString();
    const Schema::CsvTable m = csv(master);
    // The two are BirthDate and HouseStreet of edit 1. The FormDate and GuarantorName changes
    // belong to the admission and drop out, which leaves nothing of edit 2.
    ASSERT_EQ(m.rows.size(), 2u) << master.out.toStdString();
    for (const QVariantList& row : m.rows)
        EXPECT_EQ(row[3].toString(), u"tbMaster"_s);
}

TEST_P(HistoryToolTest, AsOfWritesTheRecordAfterTheLastSaveAtOrBeforeTheMoment)
{
    save(u"EMP1"_s, QString(), [&] { setMaster(u"LastName"_s, u"REYES"_s); });
    save(u"EMP2"_s, QString(), [&] { setMaster(u"LastName"_s, u"SANTOS"_s); });
    stamp(1, u"03/10/2020 09:30:00 AM"_s);
    stamp(2, u"03/11/2020 02:15:37 PM"_s);

    struct Case { const char* moment; const char* lastName; };
    // A moment covers the whole of its last unit. The bare date 2020-03-10 takes in that day's
    // save at 09:30, and T14:15 takes in the one at 14:15:37, while T14:14 does not. A moment
    // before the first save gives the name as it stood before any edit, CRUZ.
    for (const Case& c : {Case{"2020-03-09", "CRUZ"}, Case{"2020-03-10", "REYES"},
                          Case{"2020-03-11T14:14", "REYES"}, Case{"2020-03-11T14:15", "SANTOS"}}) {
        SCOPED_TRACE(c.moment);
        const ToolRun r = tool({kHosp, u"--as-of"_s, QString::fromLatin1(c.moment)});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const Schema::CsvTable t = csv(r);
        EXPECT_EQ(t.header, (QStringList{u"Table"_s, u"Key"_s, u"Column"_s, u"Value"_s}));
        // Gathered in a list so that a missing LastName row or a second one fails as surely as a
        // wrong name.
        QStringList lastNames;
        int masterColumns = 0;
        for (const QVariantList& row : t.rows) {
            masterColumns += row[0].toString() == u"tbMaster"_s ? 1 : 0;
            if (row[2].toString() == u"LastName"_s)
                lastNames << row[3].toString();
        }
        EXPECT_EQ(lastNames, QStringList{QString::fromLatin1(c.lastName)});
        // Every column of the row, the empty ones included.
        EXPECT_EQ(masterColumns, int(tableOf(u"tbMaster"_s).columns.size()));
    }
}

TEST_P(HistoryToolTest, SaysOnStandardErrorWhatTheCsvCannotHold)
{
    save(u"EMP1"_s, QString(), [&] { set(u"tbMaster2"_s, u"HospNum"_s, kHosp, u"ReligionID"_s, u"INC"_s); });
    // Changes nothing but still counts as an edit, which the last expectation needs: it looks for
    // a note on edit 2.
    save(u"EMP2"_s, QString());
    // One missing copy is noted twice, under edit 1 and under edit 2, because both need the
    // tbMaster2 copy numbered 2.
    dropCopy(u"tbHisMaster2"_s, u"HospNum"_s, kHosp, 2);
    dropCopy(u"tbHisMaster"_s, u"HospNum"_s, kHosp, 1);
    const ToolRun r = tool({kHosp});
    // Gaps in the stored copies are notes, not failures, so the exit code stays 0.
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(u"edit 1: tbMaster2 00001234: no copy numbered 2"_s)) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(u"edit 1: no tbMaster copy"_s)) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(u"edit 2: tbMaster2 00001234: no copy numbered 2"_s)) << r.err.toStdString();
}

TEST_P(HistoryToolTest, RefusesBadArgumentsWithTwoAndWhatCannotBeReadWithOne)
{
    // Gives kOther to another patient. The last case then names an admission that exists but is
    // not one of kHosp's, and must be refused for that reason.
    insert(u"tbPatient"_s, {{u"HospNum"_s, u"00009999"_s}, {u"IDNum"_s, kOther}});
    struct Case { QStringList args; int exitCode; const char* message; };
    // Code 2 is for arguments wrong in themselves, such as 2020-02-30, which has the right shape
    // but is no date. Code 1 is for well-formed arguments that the data does not bear out. A blank
    // admission number gets a different message from a missing one.
    const Case cases[] = {
        {{}, 2, "needs a hospital number"},
        {{kHosp, u"00005678"_s}, 2, "unexpected argument"},
        {{kHosp, u"--as-of"_s, u"03/10/2020"_s}, 2, "--as-of takes YYYY-MM-DD"},
        {{kHosp, u"--as-of"_s, u"2020-02-30"_s}, 2, "--as-of takes YYYY-MM-DD"},
        {{kHosp, u"--admission"_s}, 2, "--admission needs a value"},
        {{kHosp, u"--admission"_s, u" "_s}, 2, "--admission needs an admission number"},
        {{kHosp, u"--patients"_s, u"3"_s}, 2, "does not belong to history"},
        {{u"00000000"_s}, 1, "no patient 00000000"},
        {{kHosp, u"--admission"_s, kOther}, 1, "is not one of patient"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const ToolRun r = tool(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        // A refusal writes no header either, so a script never takes it for an empty history.
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromLatin1(c.message))) << r.err.toStdString();
    }
}

TAVROLIN_DB_TEST_SUITE(HistoryToolTest);

} // namespace
} // namespace Tavrolin::Testing
