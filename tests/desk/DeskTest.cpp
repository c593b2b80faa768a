// tavrolin-desk as a person or a script runs it: the screenshots of a desk that starts cleanly,
// and start-up lookups that fail with nobody to click their message away.

#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/db/Connect.h"
#include "Tavrolin/platform/db/DbConnection.h"
#include "Tavrolin/platform/db/Recordset.h"
#include "Tavrolin/platform/db/Statement.h"
#include "Tavrolin/platform/db/SqlDialect.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace Tavrolin;

namespace {

QString built(const char* relative)
{
    // Every program of the build tree is in its bin/.
    return QFileInfo(QCoreApplication::applicationDirPath() + u'/' + QLatin1String(relative))
        .absoluteFilePath();
}

struct Outcome {
    bool finished = false;
    int exitCode = -1;
    QString err;
};

Outcome run(const QString& program, const QStringList& args, int seconds)
{
    QProcess p;
    p.start(program, args);
    Outcome r;
    if (!p.waitForStarted(10000))
        return r;
    r.finished = p.waitForFinished(seconds * 1000);
    if (!r.finished) {
        p.kill();
        p.waitForFinished(5000);
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

// A database made by tavrolin-db (tables, reference data, a few patients), on either backend, removed at
// the end of the test.
class DeskTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFileInfo::exists(built("tavrolin-desk")));
        ASSERT_TRUE(QFileInfo::exists(built("tavrolin-db")));
        ASSERT_TRUE(m_dir.isValid());
        if (GetParam() == Backend::SQLite) {
            m_where = {QStringLiteral("--sqlite"), m_dir.filePath(QStringLiteral("desk"))};
        } else {
            m_admin = qEnvironmentVariable("TAVROLIN_PG_CONNINFO");
            ASSERT_FALSE(m_admin.isEmpty()) << "TAVROLIN_PG_CONNINFO is not set";
            static int number = 0;
            m_pgName = QStringLiteral("tavrolin_desk_%1_%2").arg(::getpid()).arg(++number);
            openPostgres(m_admin)->executeScript(QStringLiteral("CREATE DATABASE %1").arg(m_pgName));
            m_where = {QStringLiteral("--postgres"), m_admin + QStringLiteral(" dbname=") + m_pgName};
        }
        // A few patients, so that the desk opens the newest admission at start-up.
        const QStringList steps[] = {{QStringLiteral("create")}, {QStringLiteral("seed")},
                                     {QStringLiteral("fill"), QStringLiteral("--patients"), QStringLiteral("20")}};
        for (const QStringList& step : steps) {
            const Outcome r = run(built("tavrolin-db"), m_where + step, 300);
            ASSERT_EQ(r.exitCode, 0) << step.join(u' ').toStdString() << ": " << r.err.toStdString();
        }
    }

    void TearDown() override
    {
        if (!m_pgName.isEmpty()) {
            try {
                openPostgres(m_admin)->executeScript(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_pgName));
            } catch (const Error&) {
            }
        }
    }

    std::unique_ptr<DbConnection> open() const
    {
        return GetParam() == Backend::SQLite ? openSqlite(m_where[1]) : openPostgres(m_where[1]);
    }

    Outcome screenshot(const QString& file, const QStringList& more = {}) const
    {
        return run(built("tavrolin-desk"), m_where + QStringList{QStringLiteral("--screenshot"), file} + more, 120);
    }

    // The hospital number and admission of one filled admission.
    QStringList anAdmission() const
    {
        Statement s(u"select HospNum, IDNum from Patient_Data.tbPatient order by IDNum");
        const Recordset rs = open()->query(s);
        if (rs.isEOF())
            return {};
        return {QStringLiteral("--patient"), rs.text(QStringLiteral("HospNum")), QStringLiteral("--admission"),
                rs.text(QStringLiteral("IDNum"))};
    }

    QTemporaryDir m_dir;
    QStringList m_where;
    QString m_admin, m_pgName;
};

TEST_P(DeskTest, AScreenshotOfADeskThatStartsCleanly)
{
    const QString png = m_dir.filePath(QStringLiteral("desk.png"));
    const Outcome r = screenshot(png);
    ASSERT_TRUE(r.finished) << "the desk did not finish";
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_GT(QFileInfo(png).size(), 0);
}

TEST_P(DeskTest, AScreenshotOfAPatientsRecordOpenedThroughTheHeader)
{
    const QStringList admission = anAdmission();
    ASSERT_FALSE(admission.isEmpty());
    const QString png = m_dir.filePath(QStringLiteral("record.png"));
    const Outcome r = screenshot(png, admission + QStringList{QStringLiteral("--page"), QStringLiteral("2")});
    ASSERT_TRUE(r.finished) << "the desk waits on the record's window";
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_GT(QFileInfo(png).size(), 0);
}

// A table that a start-up lookup reads is missing: the message goes to standard error, the desk
// exits with status 1 and writes no picture of the broken window, instead of waiting for ever on
// a box the offscreen platform cannot show. The list of recent admissions reads tbPatient; the
// banner and the record of the patient asked for read the municipalities.
TEST_P(DeskTest, AFailedStartUpLookupEndsTheScreenshotWithItsMessage)
{
    const QStringList admission = anAdmission();
    ASSERT_FALSE(admission.isEmpty());
    const struct {
        const char* table;
        bool withPatient;
    } cases[] = {{"Build_File.tbcoPSGCMunCity", true}, {"Patient_Data.tbPatient", false}};   // one after the other
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        open()->executeScript(QStringLiteral("drop table %1").arg(QLatin1String(c.table)));
        const QString png = m_dir.filePath(QStringLiteral("desk.png"));
        const Outcome r = screenshot(png, c.withPatient ? admission : QStringList());
        ASSERT_TRUE(r.finished) << "the desk hangs on a message nobody can see";
        EXPECT_EQ(r.exitCode, 1);
        const QString table = QString::fromLatin1(c.table).section(u'.', 1);
        EXPECT_TRUE(r.err.contains(table, Qt::CaseInsensitive)) << r.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(png));
    }
}

INSTANTIATE_TEST_SUITE_P(Desk, DeskTest, ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const ::testing::TestParamInfo<Backend>& info) {
                             return std::string(info.param == Backend::SQLite ? "SQLite" : "PostgreSQL");
                         });

} // namespace
