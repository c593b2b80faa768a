// tavrolin-db print as a clerk's script runs it: the PDF it writes, read back, and the exit
// status and message of every way it can be asked wrongly.

#include "PrintCheck.h"

#include "Tavrolin/platform/db/Connect.h"
#include "Tavrolin/platform/db/DbConnection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Tavrolin;
using namespace Tavrolin::Testing;

namespace {

// An exit code of -1 stands for a tool that did not start, ran out of time or crashed; no test
// expects it, so such a run fails its comparison.
struct Result {
    int exitCode = -1;
    QString err;
};

// Gives each test a temporary folder of its own with a new database in "db" and settings in
// "config", both removed with m_dir. Tests write settings first and then call run, which points
// the tool at both folders.
class PrintCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QFileInfo::exists(tool())) << tool().toStdString();
        // The create run comes before the inserts, which need its tables. A failed assertion here
        // keeps the test body from running.
        ASSERT_EQ(run({QStringLiteral("create")}).exitCode, 0);
        auto db = openSqlite(folder());
        db->executeScript(QString::fromUtf8(
            "insert into Patient_Data.tbMaster (HospNum, LastName, FirstName, Sex) values ('H-00013', 'PEÑA', 'NIÑO', 'M');"
            "insert into Patient_Data.tbPatient (HospNum, IDNum) values ('H-00013', '2027-000042');"
            "insert into Patient_Data.tbMasterAllergies (HospNum, Allergen, Severity) values ('H-00013', 'PENICILLIN', 'SEVERE')"));
        QDir(m_dir.path()).mkpath(QStringLiteral("config/Tavrolin"));
    }

    QString tool() const { return QCoreApplication::applicationDirPath() + QStringLiteral("/tavrolin-db"); }
    QString folder() const { return m_dir.filePath(QStringLiteral("db")); }
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // The QSettings object writes its file when it is destroyed at the end of this function, so a
    // run started afterwards reads the new value.
    void setSetting(const QString& key, const QString& value)
    {
        QSettings s(path(QStringLiteral("config/Tavrolin/print.conf")), QSettings::IniFormat);
        s.setValue(key, value);
    }

    Result run(const QStringList& args)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Makes the tool read the print.conf that setSetting writes instead of the settings of
        // whoever runs the tests.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config")));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));   // print runs without a display of its own accord
        env.remove(QStringLiteral("DISPLAY"));
        p.setProcessEnvironment(env);
        p.start(tool(), QStringList{QStringLiteral("--sqlite"), folder()} + args);
        Result r;
        if (!p.waitForStarted(10000) || !p.waitForFinished(120000))
            return r;
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.err = QString::fromLocal8Bit(p.readAllStandardError());
        return r;
    }

    // An empty admission leaves the --admission option out altogether. With one, the list has nine
    // entries and ends in --pdf and the file, so mid(0, 7) of it is the same command without its
    // --pdf option.
    QStringList printArgs(const char* document, const QString& pdf, const char* admission = "2027-000042")
    {
        QStringList a{QStringLiteral("print"), QStringLiteral("--patient"), QStringLiteral("H-00013")};
        if (*admission)
            a << QStringLiteral("--admission") << QString::fromLatin1(admission);
        return a << QStringLiteral("--document") << QString::fromLatin1(document) << QStringLiteral("--pdf") << pdf;
    }

    QTemporaryDir m_dir;
};

TEST_F(PrintCommandTest, WritesEachDocumentWithItsBarcodesAndTheHospitalsName)
{
    setSetting(QStringLiteral("Print/HospitalName"), QStringLiteral("OSPITAL NG MAYNILA"));
    const struct { const char* document; Decoded codes; } cases[] = {
        {"card", {{"QR-Code", "H-00013"}, {"CODE-128", "H-00013"}}},
        {"wristband", {{"CODE-128", "2027-000042"}}},
        {"facesheet", {{"CODE-128", "H-00013"}, {"CODE-128", "2027-000042"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        const QString pdf = path(QStringLiteral("%1.pdf").arg(QLatin1String(c.document)));
        const Result r = run(printArgs(c.document, pdf));
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        // Both sides are multisets, so a missing, extra or repeated barcode fails the comparison,
        // while the order in which they are found does not matter.
        EXPECT_EQ(decodeBarcodes(rasterize(pdf)), c.codes);
        // The "-" sends the extracted text to standard output, which is what popplerTool returns.
        const QString text = popplerTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        EXPECT_TRUE(text.contains(QString::fromUtf8("PEÑA, NIÑO"))) << text.toStdString();
        // The wristband is left out of this check, so nothing is required of it about the
        // hospital's name.
        if (QByteArray(c.document) != "wristband") {
            EXPECT_TRUE(text.contains(u"OSPITAL NG MAYNILA")) << text.toStdString();
        }
    }
}

TEST_F(PrintCommandTest, RefusesWhatCannotBePrintedWithAMessageAndAnExitStatus)
{
    const QString pdf = path(QStringLiteral("out.pdf"));
    struct Case { QStringList args; int exitCode; const char* message; };
    // Status 2 goes with arguments that are missing or malformed, such as a hospital number with a
    // space or an admission number of 21 characters. Status 1 goes with well-formed requests that
    // cannot be carried out: an unknown patient or admission, or a folder that does not exist.
    const Case cases[] = {
        {printArgs("card", pdf) .replaceInStrings(QStringLiteral("H-00013"), QStringLiteral("H-99999")), 1,
         "No patient record with hospital number H-99999"},
        {printArgs("facesheet", pdf, "2027-000043"), 1, "No admission 2027-000043"},
        {printArgs("wristband", pdf, ""), 2, "a wristband needs --admission IDNUM"},
        {printArgs("label", pdf), 2, "unknown document label"},
        {printArgs("card", pdf).replaceInStrings(QStringLiteral("H-00013"), QStringLiteral("H 13")), 2, "no hospital number"},
        {printArgs("card", pdf, "123456789012345678901"), 2, "no admission number"},
        {printArgs("card", pdf).mid(0, 7), 2, "print needs --pdf FILE"},
        {printArgs("card", path(QStringLiteral("missing/out.pdf"))), 1, "cannot be written"},
    };
    for (const Case& c : cases) {
        const Result r = run(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.join(u' ').toStdString() << "\n" << r.err.toStdString();
        // The message is a fragment to be found within the error output, so the tool may print
        // more around it.
        EXPECT_TRUE(r.err.contains(QString::fromLatin1(c.message))) << r.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(pdf)) << c.message;
    }

    // Set after the loop because the setting stays in force for later runs of this test. The
    // default band's page is 254 by 25 mm, but a band size is held width first, then length; given
    // in this order it is refused, and the error must name the setting.
    setSetting(QStringLiteral("Print/WristbandSize"), QStringLiteral("254x25"));
    const Result r = run(printArgs("wristband", pdf));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(u"Print/WristbandSize")) << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

} // namespace
