// tavrolin-db match and duplicates as scripts run them: the CSV contract, the messages, the
// exit status.

#include "Tavrolin/platform/db/Connect.h"
#include "Tavrolin/platform/db/DbConnection.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the built command-line tool as a child process on a temporary SQLite folder and checks what
// it prints and how it exits. SetUp creates the database through the tool itself, then inserts six
// people whose near-duplicates decide the expected answers. Most checks go through run, which
// gathers the exit status and both output streams, and records, which parses the CSV; the
// streaming test drives its own QProcess because it must read between two writes. The six rows
// serve the matching and the duplicates tests alike, so changing one can move the expected results
// of both.
QString q(const char* s)
{
    return QString::fromUtf8(s);
}

// The tool is looked for beside the test executable, so both have to be built into the same
// directory.
QString toolPath()
{
    return QFileInfo(QCoreApplication::applicationDirPath() + QStringLiteral("/tavrolin-db")).absoluteFilePath();
}

struct Result {
    // Stays -1 when the tool does not start, does not finish in time or crashes, so a check for 0,
    // 1 or 2 fails in those cases too.
    int exitCode = -1;
    QString out;
    QString err;
};

class MatchToolTest : public ::testing::Test {
protected:
    // A failed ASSERT here ends SetUp, and gtest then skips the test body. The create command has
    // to succeed before the direct connection is opened, because the insert needs its tables.
    void SetUp() override
    {
        ASSERT_TRUE(QFileInfo::exists(toolPath())) << "build tavrolin-db first";
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_EQ(run({q("create")}).exitCode, 0);
        auto db = Tavrolin::openSqlite(folder());
        // Records 1 to 3 are one Juan in three spellings, the third with an initial and with day
        // and month exchanged (1980-05-03 for 1980-03-05). Record 4 has his full name but another
        // birth date. Records 5 and 6 share first name and birth date, and 6 carries the surname
        // of 5 as its middle name.
        db->executeScript(q(
            "insert into Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, BirthDate, Sex) values "
            "('00000001', 'DELA CRUZ', 'JUAN', 'SANTOS', '1980-03-05', 'M'), "
            "('00000002', 'DELACRUZ', 'JUAN', 'SANTOS', '1980-03-05', 'M'), "
            "('00000003', 'De la Cruz', 'Juan', 'S.', '1980-05-03', 'M'), "
            "('00000004', 'DELA CRUZ', 'JUAN', 'SANTOS', '1950-07-21', 'M'), "
            "('00000005', 'PEÑAFLOR', 'MARIA LUISA', 'REYES', '1975-11-20', 'F'), "
            "('00000006', 'GARCIA', 'MARIA LUISA', 'PENAFLOR', '1975-11-20', 'F')"));
    }
    QString folder() const { return m_dir.filePath(q("db")); }

    Result run(QStringList args, const QByteArray& input = {})
    {
        QProcess p;
        p.start(toolPath(), QStringList{q("--sqlite"), folder()} + args);
        Result r;
        if (!p.waitForStarted(10000))
            return r;
        p.write(input);
        // Gives the tool its end of file. A command that reads standard input to the end would
        // otherwise wait until the 60-second limit.
        p.closeWriteChannel();
        if (!p.waitForFinished(60000))
            return r;
        // Qt gives no valid exit code after a crash, so a crash is reported as -1 rather than as
        // whatever exitCode returns.
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }

    // gtest builds a fixture object for each test, and the directory is removed with it, so no
    // test sees the rows of another.
    QTemporaryDir m_dir;
};

// The output's records, each a list of fields (quoted fields here hold no line breaks).
std::vector<QStringList> records(const QString& csv)
{
    std::vector<QStringList> out;
    // Only CRLF ends a record: output with bare line feeds would stay one line and fail the checks
    // on the fields. The empty piece after the last CRLF is skipped below.
    for (const QString& line : csv.split(q("\r\n"))) {
        if (line.isEmpty())
            continue;
        QStringList fields;
        QString field;
        bool quoted = false;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar c = line[i];
            if (quoted) {
                // A doubled quote inside a quoted field stands for one quote, so "a""b" reads as
                // a"b. The extra step of i passes the second of the pair, which would otherwise
                // close the field.
                if (c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
                    field += c;
                    ++i;
                } else if (c == u'"') {
                    quoted = false;
                } else {
                    field += c;
                }
            } else if (c == u'"') {
                quoted = true;
            } else if (c == u',') {
                fields << field;
                field.clear();
            } else {
                field += c;
            }
        }
        // No comma follows the last field, so it is added here; a line ending in a comma gives an
        // empty last field.
        fields << field;
        out.push_back(fields);
    }
    return out;
}

TEST_F(MatchToolTest, AnswersEachRowWithRankedCandidatesInTheContractsColumns)
{
    // Columns in any order, one unknown, a quoted name with a comma and a line break; a row
    // that finds nothing gives no line.
    const QByteArray input =
        "Sex,FirstName,Ward,LastName,id,BirthDate,MiddleName\r\n"
        "M,Juan,3B,Dela Cruz,a1,03/05/1980,Santos\r\n"
        "F,\"Maria\nLuisa\",,\"Penaflor, \",a2,1975-11-20,Reyes\r\n"
        "F,Nobody,,Zzyzx,a3,,\r\n";
    // 03/05/1980 has to be read month first, as 5 March 1980. That equals the birth date of
    // records 1 and 2 and leaves record 3 as the swapped one.
    const Result r = run({q("match")}, input);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    const auto rows = records(r.out);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], (QStringList{q("id"), q("rank"), q("HospNum"), q("score"), q("grade"), q("reasons")}));

    // Grouping keeps the output order within an id, so the rank can be compared with the position.
    std::map<QString, std::vector<QStringList>> byId;
    for (size_t i = 1; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].size(), 6) << rows[i].join(u'|').toStdString();
        byId[rows[i][0]].push_back(rows[i]);
    }
    EXPECT_EQ(byId.count(q("a3")), 0u);
    const auto& a1 = byId[q("a1")];
    ASSERT_EQ(a1.size(), 3u);   // the 1950 namesake is no candidate
    QStringList numbers;
    for (size_t k = 0; k < a1.size(); ++k) {
        EXPECT_EQ(a1[k][1], QString::number(k + 1));
        numbers << a1[k][2];
        const double score = a1[k][3].toDouble();
        EXPECT_GE(score, 0.0);
        EXPECT_LE(score, 1.0);
        if (k > 0) {
            EXPECT_LE(score, a1[k - 1][3].toDouble());
            // Listed from weakest to strongest, so going down the ranks the index may stay or fall
            // but not rise.
            static const QStringList order{q("possible"), q("probable"), q("certain")};
            EXPECT_LE(order.indexOf(a1[k][4]), order.indexOf(a1[k - 1][4]));
        }
    }
    // Sorted first, because which of the two closest records comes first is left open here.
    numbers.sort();
    EXPECT_EQ(numbers, (QStringList{q("00000001"), q("00000002"), q("00000003")}));
    EXPECT_TRUE(a1[2][5].contains(q("birth date day and month swapped"))) << a1[2][5].toStdString();

    const auto& a2 = byId[q("a2")];
    ASSERT_EQ(a2.size(), 2u);
    EXPECT_EQ(a2[0][2], q("00000005"));
    EXPECT_EQ(a2[0][4], q("certain"));
    EXPECT_EQ(a2[1][2], q("00000006"));   // registered under her husband's surname
    EXPECT_TRUE(a2[1][5].contains(q("married name"))) << a2[1][5].toStdString();

    // The limit counts candidates for each input row, not lines of the whole output.
    const auto limited = records(run({q("match"), q("--limit"), q("1")}, input).out);
    EXPECT_EQ(limited.size(), 3u);   // the header, one for a1, one for a2
}

TEST_F(MatchToolTest, AMalformedRowIsNamedByItsLineAndTheOthersAreStillAnswered)
{
    // The rows are read under a header of five columns. 02/30/1980 and 1980-13-01 have the shape
    // of a date but name no day of the calendar; 01/01/2999 is a real day in the future and so
    // gets another message.
    const struct {
        const char* row;
        const char* message;
    } cases[] = {
        {"x1,Dela Cruz,Juan,02/30/1980,M", "BirthDate \"02/30/1980\" is not a date"},
        {"x2,Dela Cruz,Juan,1980-13-01,M", "is not a date"},
        {"x3,Dela Cruz,Juan,next week,M", "is not a date"},
        {"x4,Dela Cruz,Juan,01/01/2999,M", "is impossible"},
        {"x5,Dela Cruz,Juan,,X", "Sex \"X\" is not M, F or empty"},
        {",Dela Cruz,Juan,,M", "no id"},
        {"x7,Dela Cruz,Juan", "3 fields where the header has 5"},
        {"x8,Dela Cruz,Juan,,M,extra", "6 fields where the header has 5"},
    };
    for (const auto& c : cases) {
        // Line 2 spans two lines; the bad row is on line 4.
        const QByteArray input = QByteArray("id,LastName,FirstName,BirthDate,Sex\n"
                                            "ok1,\"Dela\nCruz\",Juan,1980-03-05,M\n")
            + c.row + "\nok2,Delacruz,Juan,1980-03-05,M\n";
        const Result r = run({q("match")}, input);
        // One bad row is enough for status 1, even though its neighbours are answered.
        EXPECT_EQ(r.exitCode, 1) << c.row;
        const QStringList lines = r.err.split(u'\n', Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 1) << r.err.toStdString();
        EXPECT_TRUE(lines[0].startsWith(q("tavrolin-db: line 4: "))) << lines[0].toStdString();
        EXPECT_TRUE(lines[0].contains(q(c.message))) << c.row << ": " << lines[0].toStdString();
        // The leading line break pins the id to the start of a record, and the 1 after it is the
        // rank.
        EXPECT_TRUE(r.out.contains(q("\r\nok1,1,"))) << c.row;
        EXPECT_TRUE(r.out.contains(q("\r\nok2,1,"))) << c.row;
    }
    // A NUL, a name of 10 000 letters and quotes get an answer, never a crash.
    QByteArray odd = "id,LastName,FirstName\nn1,Dela";
    // Appended as a single character, since a NUL within the literal would end the text there.
    odd += '\0';
    odd += "Cruz,Juan\nn2," + QByteArray(10000, 'A') + ",\"\"\"Juan\"\"\"\n";
    const Result r = run({q("match")}, odd);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(q("line 2: a field holds the character NUL"))) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(q("line 3"))) << r.err.toStdString();

    const Result noId = run({q("match")}, "LastName,FirstName\nDela Cruz,Juan\n");
    EXPECT_EQ(noId.exitCode, 1);
    EXPECT_TRUE(noId.err.contains(q("line 1: the header has no id column"))) << noId.err.toStdString();
    // An unusable option value ends with status 2, an input file that cannot be read with 1.
    EXPECT_EQ(run({q("match"), q("--limit"), q("0")}).exitCode, 2);
    EXPECT_EQ(run({q("match"), q("--input"), m_dir.filePath(q("missing.csv"))}).exitCode, 1);
}

TEST_F(MatchToolTest, StreamAnswersEachRowBeforeTheNextIsWritten)
{
    QProcess p;
    p.start(toolPath(), {q("--sqlite"), folder(), q("match"), q("--stream")});
    ASSERT_TRUE(p.waitForStarted(10000));
    p.write("id,LastName,FirstName,BirthDate\r\n");
    QByteArray got;
    // Output may arrive in pieces, so it is gathered until it ends with the given text. Ten
    // seconds without new output end the wait and make the result false.
    auto readUntil = [&](const QByteArray& end) {
        while (!got.endsWith(end) && p.waitForReadyRead(10000))
            got += p.readAllStandardOutput();
        return got.endsWith(end);
    };
    ASSERT_TRUE(readUntil("reasons\r\n"));
    got.clear();
    p.write("s1,Peñaflor,Maria Luisa,1975-11-20\r\n");
    // An answer is closed by an empty line, so the CRLF of its last record is followed by another
    // one.
    ASSERT_TRUE(readUntil("\r\n\r\n")) << got.toStdString();
    EXPECT_TRUE(got.startsWith("s1,1,00000005,")) << got.toStdString();
    got.clear();
    p.write("s2,Zzyzx,Nobody,\r\n");   // no candidate: the empty line alone
    ASSERT_TRUE(readUntil("\r\n"));
    EXPECT_EQ(got, QByteArray("\r\n"));
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), 0);
}

TEST_F(MatchToolTest, DuplicatesListsEachPairOnceAtTheGradeAskedFor)
{
    const Result r = run({q("duplicates")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Progress goes to the error stream even on success, which keeps standard output pure CSV.
    EXPECT_TRUE(r.err.contains(q("duplicates: pass 3 of 3"))) << r.err.toStdString();
    const auto rows = records(r.out);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], (QStringList{q("HospNum1"), q("HospNum2"), q("score"), q("grade"), q("reasons")}));
    QStringList pairs;
    for (size_t i = 1; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].size(), 5);
        // With the smaller number always first, a pair cannot also appear the other way round.
        EXPECT_LT(rows[i][0], rows[i][1]);
        EXPECT_NE(rows[i][3], q("possible"));
        pairs << rows[i][0] + u'-' + rows[i][1];
    }
    // Three records of Juan give three pairs; Maria Luisa's married record is one more; the
    // 1950 namesake none.
    EXPECT_EQ(pairs, (QStringList{q("00000001-00000002"), q("00000001-00000003"), q("00000002-00000003"),
                                  q("00000005-00000006")}));

    const auto certain = records(run({q("duplicates"), q("--grade"), q("certain")}).out);
    for (size_t i = 1; i < certain.size(); ++i)
        EXPECT_EQ(certain[i][3], q("certain"));
    // At least one of the four pairs must be below certain, or the grade filter would show no
    // effect.
    EXPECT_LT(certain.size(), rows.size());
    EXPECT_EQ(run({q("duplicates"), q("--grade"), q("likely")}).exitCode, 2);
}

} // namespace
