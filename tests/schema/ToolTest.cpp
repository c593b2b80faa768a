// tavrolin-db as a person runs it: exit codes and messages.

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString toolPath()
{
    // Every program of the build tree is in its bin/.
    return QFileInfo(QCoreApplication::applicationDirPath() + QStringLiteral("/tavrolin-db"))
        .absoluteFilePath();
}

struct Result {
    // Starts at -1, which no test expects, so a run that never started or was cut off cannot pass
    // for one of the expected 0, 1 or 2.
    int exitCode = -1;
    QString out;
    QString err;
};

// Blocks until the tool ends. A start that takes over 10 seconds or a run over 120 gives the
// untouched Result with empty texts; a crash gives -1 too, but with what was printed until then.
// Leaving early destroys p, and QProcess then kills a program still running.
Result runTool(const QStringList& args)
{
    QProcess p;
    p.start(toolPath(), args);
    Result r;
    if (!p.waitForStarted(10000) || !p.waitForFinished(120000))
        return r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

class ToolTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(QFileInfo::exists(toolPath())) << "build tavrolin-db first: " << toolPath().toStdString();
        ASSERT_TRUE(m_dir.isValid());
    }
    // Only a path: nothing is made here, so create starts without a database. Each test has its
    // own m_dir and so its own folder.
    QString folder() const { return m_dir.filePath(QStringLiteral("desk")); }

    QTemporaryDir m_dir;
};

TEST_F(ToolTest, CreatesSeedsFillsAndDescribesAnEmbeddedDatabase)
{
    Result r = runTool({QStringLiteral("--sqlite"), folder(), QStringLiteral("create")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    r = runTool({QStringLiteral("--sqlite"), folder(), QStringLiteral("seed")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    r = runTool({QStringLiteral("--sqlite"), folder(), QStringLiteral("fill"), QStringLiteral("--patients"), QStringLiteral("25")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(u"25 of 25")) << r.err.toStdString();

    r = runTool({QStringLiteral("--sqlite"), folder(), QStringLiteral("info")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The count must end at a word boundary: tbMaster and 25 match "tbMaster  25" but not
    // "tbMaster  250". r is captured by reference, so the lambda reads the output of the info run.
    auto shows = [&](const char* table, const char* rows) {
        return r.out.contains(QRegularExpression(QStringLiteral("\\b%1\\s+%2\\b").arg(QLatin1String(table), QLatin1String(rows))));
    };
    EXPECT_TRUE(shows("tbMaster", "25")) << r.out.toStdString();
    EXPECT_TRUE(shows("tbcoPSGCBarangays", "42011")) << r.out.toStdString();
    EXPECT_TRUE(shows("tbcoPSGCMunCity", "1655"));
    EXPECT_TRUE(shows("tbcoPSGCProvinces", "88"));
    EXPECT_TRUE(shows("countries", "249"));
    EXPECT_TRUE(shows("tbHisMaster", "0"));
}

TEST_F(ToolTest, RefusesWhatCannotWorkWithAMessageAndAFailingExitCode)
{
    // The cases for a second create and a second seed need a database that has been through both.
    ASSERT_EQ(runTool({QStringLiteral("--sqlite"), folder(), QStringLiteral("create")}).exitCode, 0);
    ASSERT_EQ(runTool({QStringLiteral("--sqlite"), folder(), QStringLiteral("seed")}).exitCode, 0);

    struct Case { QStringList args; int exitCode; const char* message; };
    const QString missing = m_dir.filePath(QStringLiteral("nothing-here"));
    // Exit code 1 goes with well-formed commands that could not be carried out, 2 with command
    // lines that are themselves wrong. The connect_timeout of 5 seconds keeps the PostgreSQL
    // attempt well below the limit in runTool.
    const Case cases[] = {
        {{"--sqlite", folder(), "create"}, 1, "exist already"},
        {{"--sqlite", folder(), "seed"}, 1, "already"},
        {{"--sqlite", missing, "info"}, 1, "does not exist"},
        {{"--sqlite", missing, "fill", "--patients", "5"}, 1, "does not exist"},
        {{"--postgres", "host=127.0.0.1 port=1 dbname=none connect_timeout=5", "info"}, 1, "Cannot connect"},
        {{"--sqlite", folder(), "fill"}, 2, "--patients"},
        {{"--sqlite", folder(), "fill", "--patients", "many"}, 2, "--patients"},
        {{"--sqlite", folder(), "drop"}, 2, "unknown command"},
        {{"info"}, 2, "--sqlite DIR or --postgres"},
    };
    for (const Case& c : cases) {
        const Result r = runTool(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.join(u' ').toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String(c.message))) << c.args.join(u' ').toStdString() << ": " << r.err.toStdString();
    }
    // The refused info and fill must not leave a new folder or file at the path they were given.
    EXPECT_FALSE(QFileInfo::exists(missing));
}

} // namespace
