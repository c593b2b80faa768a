// tavrolin-db address: the contract scripts depend on, on both backends.

#include "support/DbTest.h"

#include "Tavrolin/entry/AddressFinder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace Tavrolin::Testing {
namespace {

// Runs tavrolin-db address as a separate process and checks what a calling script would see: CSV
// on standard output, complaints on standard error and the exit code. Batch tests go through
// run(), which sends the whole input, closes the pipe and collects the result; the stream test
// drives its own process because it must read answers while the input is still open. Rows are
// matched to queries by input line number, and lines that get no answer are counted too.
const QString kHeader = QStringLiteral("line,rank,Barangay,CityMunicipalityPSGC,ZipCode,score,label");

class AddressToolTest : public DbTest {
protected:
    struct Result {
        // Stays -1 when the program does not start, runs out of time or crashes, so it cannot be
        // mistaken for the 0, 1 or 2 the tests expect.
        int exitCode = -1;
        QStringList lines;   // standard output, line by line
        QString err;
    };
    Result run(const QStringList& args, const QByteArray& input)
    {
        QProcess p;
        p.start(tool(), toolArguments() + QStringList{QStringLiteral("address")} + args);
        Result r;
        if (!p.waitForStarted(10000))
            return r;
        p.write(input);
        // Marks the end of the input. A program reading to the end would otherwise keep waiting
        // until the timeout below.
        p.closeWriteChannel();
        if (!p.waitForFinished(120000))
            return r;
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.lines = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n');
        // Output ending in a line break splits into one empty string too many. Empty output splits
        // into a single empty string, so removing it also makes lines.isEmpty() mean that nothing
        // was written.
        if (!r.lines.isEmpty() && r.lines.back().isEmpty())
            r.lines.removeLast();
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }
    static QString tool() { return QCoreApplication::applicationDirPath() + QStringLiteral("/tavrolin-db"); }
};

TEST_P(AddressToolTest, WritesTheRankedPlacesOfEveryLineAsCsv)
{
    const Result r = run({QStringLiteral("--limit"), QStringLiteral("2")},
                         "Sabang, Baler\nBaler\n\n!!!\nBgy 123 Zone 10 Tondo\r\n");
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    ASSERT_FALSE(r.lines.isEmpty());
    EXPECT_EQ(r.lines.front(), kHeader);
    const QStringList expectedStart = {
        QStringLiteral("1,1,Sabang,77-01,3200,"),
        QStringLiteral("1,2,,77-01,3200,"),
        // A municipality alone is answered at municipality level first.
        QStringLiteral("2,1,,77-01,3200,"),
    };
    ASSERT_GE(r.lines.size(), 6);
    for (int i = 0; i < expectedStart.size(); ++i)
        EXPECT_TRUE(r.lines[i + 1].startsWith(expectedStart[i])) << r.lines[i + 1].toStdString();
    EXPECT_TRUE(r.lines[1].endsWith(QStringLiteral(",\"Sabang, Baler, Aurora 3200\""))) << r.lines[1].toStdString();
    // Lines 3 and 4 name nothing; line 5 is answered under its own number, with the label quoted.
    EXPECT_FALSE(r.lines[4].startsWith(u"3,") || r.lines[4].startsWith(u"4,"));
    EXPECT_TRUE(r.lines.last().startsWith(u"5,")) << r.lines.last().toStdString();
    // The score is taken from AddressFinder on the same database and written with three decimals,
    // so the test pins the format and the match with the finder, not a particular number.
    EXPECT_TRUE(r.lines.contains(QStringLiteral(
        "5,1,Barangay 123,39-01,1012,%1,\"Barangay 123, Tondo I/II, NCR, City of Manila, First District 1012\"")
        .arg(AddressFinder(db()).find(QStringLiteral("Bgy 123 Zone 10 Tondo"), 1).at(0).score, 0, 'f', 3)));
    for (const QString& line : r.lines.mid(1)) {
        // Cut before the quoted label, whose own commas would upset the split. What remains ends
        // in a comma, so "1,1,Sabang,77-01,3200,score," gives seven pieces, the last one empty.
        const QStringList fields = line.left(line.indexOf(u'"')).split(u',');
        ASSERT_GE(fields.size(), 7) << line.toStdString();
        EXPECT_LE(fields[1].toInt(), 2);
    }
}

TEST_P(AddressToolTest, ReadsAFileAndSaysWhichLinesItCouldNotRead)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("queries.txt"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The length 13 is given because the text holds a NUL, at which a plain literal would end: 6 +
    // 1 + 5 letters and NUL, plus the line break. The last line, number 7, has no line break and
    // must still be answered.
    f.write(QByteArray("Peñablanca\n") + QByteArray(10000, 'a') + "\n" + QByteArray("Sabang\0Baler\n", 13)
            + "\xff\xfe Baler\n'; drop table x; --\n\"\"\"\nBaler");
    f.close();
    const Result r = run({QStringLiteral("--input"), file, QStringLiteral("--limit"), QStringLiteral("1")}, {});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("line 3: not a UTF-8 text (it holds a NUL character)"))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("line 4: not a UTF-8 text"))) << r.err.toStdString();
    ASSERT_FALSE(r.lines.isEmpty());
    EXPECT_EQ(r.lines.front(), kHeader);
    EXPECT_TRUE(r.lines.value(1).startsWith(QStringLiteral("1,1,,15-19,3502,"))) << r.lines.value(1).toStdString();
    EXPECT_TRUE(r.lines.last().startsWith(QStringLiteral("7,1,,77-01,3200,"))) << r.lines.last().toStdString();

    const Result missing = run({QStringLiteral("--input"), dir.filePath(QStringLiteral("none.txt"))}, {});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("cannot read"))) << missing.err.toStdString();
    // Bad arguments give 2, unlike the 1 for a file that cannot be read, and not even the header
    // is written.
    for (const QStringList& bad : {QStringList{QStringLiteral("--limit"), QStringLiteral("0")},
                                   QStringList{QStringLiteral("--limit")}, QStringList{QStringLiteral("--what")}}) {
        const Result r2 = run(bad, {});
        EXPECT_EQ(r2.exitCode, 2) << bad.join(u' ').toStdString();
        EXPECT_TRUE(r2.lines.isEmpty());
    }
}

TEST_P(AddressToolTest, StreamAnswersEachLineAsItIsReadThenAnEmptyLine)
{
    QProcess p;
    p.start(tool(), toolArguments() + QStringList{QStringLiteral("address"), QStringLiteral("--stream"),
                                                  QStringLiteral("--limit"), QStringLiteral("1")});
    ASSERT_TRUE(p.waitForStarted(10000));
    // Sends one line and collects output until the answer is complete. On a timeout it returns
    // what has arrived, and the caller's expectation then fails.
    auto answer = [&](const QByteArray& line) {
        p.write(line + '\n');
        QByteArray got;
        QElapsedTimer t;
        t.start();
        // The pipe stays open: the answer must come without the end of the input.
        while (got != "\n" && !got.endsWith("\n\n") && t.elapsed() < 30000) {
            if (p.waitForReadyRead(1000))
                got += p.readAllStandardOutput();
        }
        return QString::fromUtf8(got);
    };
    const QString first = answer("Sabang, Bal");
    EXPECT_TRUE(first.startsWith(kHeader + QStringLiteral("\n1,1,Sabang,77-01,3200,"))) << first.toStdString();
    EXPECT_EQ(answer("!!!"), QStringLiteral("\n"));
    EXPECT_TRUE(answer("Baler").startsWith(QStringLiteral("3,1,,77-01,3200,")));
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0);
}

TAVROLIN_DB_TEST_SUITE(AddressToolTest);

} // namespace
} // namespace Tavrolin::Testing
