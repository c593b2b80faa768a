// tavrolin-db as a person runs it: exit codes and messages.

#include "Tavrolin/platform/db/Connect.h"
#include "Tavrolin/platform/db/DbConnection.h"
#include "Tavrolin/platform/db/SchemaVersion.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds the path from the directory of the running test program, which Qt can only tell once a
// QCoreApplication exists. SetUp checks the same path that runTool starts.
QString toolPath()
{
    // Every program of the build tree is in its bin/.
    return QFileInfo(QCoreApplication::applicationDirPath() + QStringLiteral("/tavrolin-db"))
        .absoluteFilePath();
}

// The -1 stands for a run without a normal exit, so it can't be mistaken for the codes 0, 1 and 2
// that the tests expect.
struct Result {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the tool to its end and collects both output streams. The arguments go to the process as a
// list, without a shell, so a connection string with spaces stays one argument.
Result runTool(const QStringList& args)
{
    QProcess p;
    p.start(toolPath(), args);
    Result r;
    // A tool that doesn't start within 10 seconds or finish within 120 gives the untouched Result:
    // exit code -1 and empty texts.
    if (!p.waitForStarted(10000) || !p.waitForFinished(120000))
        return r;
    // QProcess's exit code means something only after a normal exit, so a crash is turned into -1.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

// GoogleTest makes a new fixture object for each test, so each one works in its own temporary
// directory, which goes away with the object.
class ToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so a missing program is
        // reported once and not as a row of failed runs.
        ASSERT_TRUE(QFileInfo::exists(toolPath())) << "build tavrolin-db first: " << toolPath().toStdString();
        ASSERT_TRUE(m_dir.isValid());
    }
    // Only puts the path together; the directory is not made here.
    QString folder() const { return m_dir.filePath(QStringLiteral("desk")); }

    QTemporaryDir m_dir;
};

// Each step is a process of its own, so the database in the folder is all that carries over from
// one to the next. The order matters: the steps are ASSERTs because a later one has no meaning
// after an earlier one failed.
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
    // Looks for the table name, white space and the row count as whole words: "88" does not match
    // a count of 880. It captures r by reference and so reads the output of the latest run, here
    // info.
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
    // The database has to exist and be seeded first, or the repeated create and seed below would
    // have nothing to refuse.
    ASSERT_EQ(runTool({QStringLiteral("--sqlite"), folder(), QStringLiteral("create")}).exitCode, 0);
    ASSERT_EQ(runTool({QStringLiteral("--sqlite"), folder(), QStringLiteral("seed")}).exitCode, 0);

    struct Case { QStringList args; int exitCode; const char* message; };
    const QString missing = m_dir.filePath(QStringLiteral("nothing-here"));
    // Exit code 1 goes with a well-formed command that can't be carried out, 2 with a command line
    // that is itself wrong. The PostgreSQL case counts on nothing listening on port 1 of this
    // machine.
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
    // The checks are EXPECTs, so one failing case doesn't hide the rest; the joined arguments tell
    // which one it was.
    for (const Case& c : cases) {
        const Result r = runTool(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.join(u' ').toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String(c.message))) << c.args.join(u' ').toStdString() << ": " << r.err.toStdString();
    }
    // Neither info nor fill may leave a folder behind at the path they refused.
    EXPECT_FALSE(QFileInfo::exists(missing));
}

// The previous release's embedded database, both files, from its DDL; then seeded by the tool.
void createPrevious(const QString& folder)
{
    QFile f(QStringLiteral(TAVROLIN_PREVIOUS_SCHEMA "/sqlite.sql"));
    // ASSERT macros leave by a plain return, so this helper has to return void.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString ddl = QString::fromUtf8(f.readAll());
    auto db = Tavrolin::openSqlite(folder, true);
    // A statement ends at a line holding only a semicolon, so semicolons inside a statement, as in
    // a trigger body, don't cut it. The file is read without newline translation and needs plain
    // \n line ends.
    for (const QString& statement : ddl.split(QStringLiteral("\n;\n"), Qt::SkipEmptyParts))
        db->run(statement, {});
}

// Gives the first column of the first row as a number, or -1 if there is no row. It opens the
// database anew for each call.
qint64 single(const QString& folder, const QString& sql)
{
    auto db = Tavrolin::openSqlite(folder);
    QSqlQuery q = db->run(sql, {});
    return q.next() ? q.value(0).toLongLong() : -1;
}

TEST_F(ToolTest, UpgradesAnEmbeddedDatabaseOfThePreviousReleaseOnceAndRefusesANewerOne)
{
    createPrevious(folder());
    ASSERT_EQ(runTool({QStringLiteral("--sqlite"), folder(), QStringLiteral("seed")}).exitCode, 0);
    // A database of a release before the barangays' contains-search: its side tables, filled from
    // the rows there, and its triggers are made by upgrade.
    {
        // SQLite drops along with a table only the triggers attached to that table, hence the
        // separate DROP TRIGGER statements.
        auto db = Tavrolin::openSqlite(folder());
        for (const char* sql : {"DROP TABLE Build_File.tbcoPSGCBarangays_Barangay_trgm",
                                "DROP TABLE Build_File.tbcoPSGCBarangays_Barangay_values",
                                "DROP TRIGGER Build_File.tbcoPSGCBarangays_Barangay_trgm_insert",
                                "DROP TRIGGER Build_File.tbcoPSGCBarangays_Barangay_trgm_delete",
                                "DROP TRIGGER Build_File.tbcoPSGCBarangays_Barangay_trgm_update"})
            db->run(QString::fromLatin1(sql), {});
    }
    // Counted before the upgrade, as this is the number of rows the new values table must report.
    // The lower bound keeps the test from passing on a nearly empty table.
    const qint64 distinct = single(folder(), QStringLiteral("select count(distinct Barangay) from Build_File.tbcoPSGCBarangays"));
    ASSERT_GT(distinct, 1000);

    Result r = runTool({QStringLiteral("--sqlite"), folder(), QStringLiteral("upgrade")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Split into lines so that the expected messages are compared whole; a longer row count or
    // version would not pass as a match.
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    for (const QString& expected : {
             QStringLiteral("Build_File: created table tbcoPSGCBarangays_Barangay_values, filled with %1 rows").arg(distinct),
             QStringLiteral("Build_File: created trigger tbcoPSGCBarangays_Barangay_trgm_update on tbcoPSGCBarangays"),
             QStringLiteral("Build_File: schema version 1 -> %1").arg(Tavrolin::kSchemaVersion),
             QStringLiteral("Patient_Data: created index ix_tbPatient_AdmDate on tbPatient"),
             QStringLiteral("Patient_Data: schema version 1 -> %1").arg(Tavrolin::kSchemaVersion)})
        EXPECT_TRUE(lines.contains(expected)) << expected.toStdString() << "\n" << r.out.toStdString();
    // Only the start of this line is checked, since the test doesn't work out the number of letter
    // rows.
    EXPECT_TRUE(r.out.contains(u"Build_File: created table tbcoPSGCBarangays_Barangay_letters, filled with "))
        << r.out.toStdString();
    // The trigram index holds every value and follows the table from now on.
    EXPECT_EQ(single(folder(), QStringLiteral("select count(*) from Build_File.tbcoPSGCBarangays_Barangay_trgm "
                                              "where tbcoPSGCBarangays_Barangay_trgm match 'pob'")),
              single(folder(), QStringLiteral("select count(*) from Build_File.tbcoPSGCBarangays_Barangay_values "
                                              "where Barangay like '%pob%'")));
    {
        // The row goes into the main table alone, so only triggers can bring it into the side
        // tables. QQZZYY contains the trigram qzz, and its three different letters, each written
        // twice, must give three letter rows.
        auto db = Tavrolin::openSqlite(folder());
        db->run(QStringLiteral("insert into Build_File.tbcoPSGCBarangays (pcode, MCODE, Barangay) values ('99', '99', 'QQZZYY')"), {});
    }
    EXPECT_EQ(single(folder(), QStringLiteral("select count(*) from Build_File.tbcoPSGCBarangays_Barangay_trgm "
                                              "where tbcoPSGCBarangays_Barangay_trgm match 'qzz'")), 1);
    // So do the values' letters, through the values table's own triggers.
    EXPECT_EQ(single(folder(), QStringLiteral("select count(*) from Build_File.tbcoPSGCBarangays_Barangay_letters "
                                              "where LetterValue = 'QQZZYY' and FoldedLetter in ('q', 'z', 'y')")), 3);

    // A second upgrade must print exactly two lines, one for each of Build_File and Patient_Data,
    // both saying there is nothing to do.
    r = runTool({QStringLiteral("--sqlite"), folder(), QStringLiteral("upgrade")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out.count(u"nothing to do"), 2) << r.out.toStdString();
    EXPECT_EQ(r.out.count(u'\n'), 2) << r.out.toStdString();
    r = runTool({QStringLiteral("--sqlite"), folder(), QStringLiteral("info")});
    EXPECT_TRUE(r.out.contains(QStringLiteral("Patient_Data (schema version %1)").arg(Tavrolin::kSchemaVersion))) << r.out.toStdString();

    {
        // Raises the version of Patient_Data alone, while Build_File stays current.
        auto db = Tavrolin::openSqlite(folder());
        db->run(QStringLiteral("update Patient_Data.tbSchemaVersion set Version = Version + 1"), {});
    }
    r = runTool({QStringLiteral("--sqlite"), folder(), QStringLiteral("upgrade")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Patient_Data has schema version %1, newer than this program (schema version %2)")
                                   .arg(Tavrolin::kSchemaVersion + 1).arg(Tavrolin::kSchemaVersion)))
        << r.err.toStdString();
    // Empty output shows that the refusal comes before anything is reported for Build_File, whose
    // own version is fine.
    EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
}

} // namespace
