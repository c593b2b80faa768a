// The desk as a host doing the real job: its user-settings object handed over, a patient's
// record opened, "&Update", an edit typed, "Sa&ve"; the row and its history copy are written.

#include "support/Child.h"
#include "support/DbTest.h"
#include "support/MessageRecorder.h"

#include "DeskRecords.h"
#include "DeskUserSettings.h"
#include "DeskWindow.h"

#include "common/ReferralSources.h"
#include "common/SharedState.h"
#include "platform/Dispatch.h"
#include "platform/db/Recordset.h"
#include "platform/db/Statement.h"
#include "record/ctlPatMaster.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace Tavrolin::Testing {
namespace {

using namespace Qt::StringLiterals;

class DeskFlowTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        initSharedConnection(&db());
        settings = std::make_unique<Desk::DeskUserSettings>(db(), u"EMP777"_s, folder.filePath(u"logs/desk.log"_s));
        settings->setEcho([this](const QString& line) { echoed << line; });
        settings->handOver();
    }

    void TearDown() override
    {
        Desk::DeskUserSettings::takeBack();
        settings.reset();
        SharedState::current().setConnection(nullptr);
        DbTest::TearDown();
    }

    QString one(const QString& sql)
    {
        Statement s(sql);
        const Recordset rs = db().query(s);
        return rs.isEOF() ? u"<no row>"_s : rs.field(0).text();
    }

    QStringList logLines()
    {
        QFile f(settings->logFile());
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    QTemporaryDir folder;
    std::unique_ptr<Desk::DeskUserSettings> settings;
    QStringList echoed;
    MessageRecorder messages;
};

TEST_P(DeskFlowTest, OpenUpdateChangeTheLastNameAndSave)
{
    exec(u"insert into Patient_Data.tbMaster (HospNum, LastName, FirstName, Sex, BirthDate) values "
         "('00000042', 'DELA CRUZ', 'JUAN', 'M', '1980-03-25')"_s);
    exec(u"insert into Patient_Data.tbMaster2 (HospNum, Spouse) values ('00000042', 'MARIA||REYES')"_s);

    Desk::DeskWindow window(u"test database"_s);
    window.openRecord(u"00000042"_s, QString());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ctlPatMaster& record = *window.record();
    QLineEdit& lastName = child<QLineEdit>(record, "txtPatientName(0)");
    EXPECT_EQ(lastName.text(), u"DELA CRUZ"_s);

    QPushButton& update = child<QPushButton>(record, "cmdUpdate");
    ASSERT_TRUE(update.isEnabled()) << "the desk opens the record with the rights to edit it";
    QTest::mouseClick(&update, Qt::LeftButton);
    ASSERT_TRUE(lastName.isEnabled());
    lastName.setFocus();
    lastName.selectAll();
    QTest::keyClicks(&lastName, u"DELOS SANTOS"_s);

    record.SSTab1()->setCurrentIndex(ctlPatMaster::kPage3);
    QPushButton& save = child<QPushButton>(record, "cmdOptions(0)");
    ASSERT_TRUE(save.isVisible());
    QTest::mouseClick(&save, Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList{u"Successfully saved."_s});
    EXPECT_TRUE(window.statusBar()->currentMessage().startsWith(u"Saved at"_s)) << qPrintable(window.statusBar()->currentMessage());

    EXPECT_EQ(one(u"select LastName from Patient_Data.tbMaster where HospNum = '00000042'"_s), u"DELOS SANTOS"_s);
    EXPECT_EQ(one(u"select count(*) from Patient_Data.tbHisMaster where HospNum = '00000042'"_s), u"1"_s);
    EXPECT_EQ(one(u"select LastName from Patient_Data.tbHisMaster where HospNum = '00000042'"_s), u"DELA CRUZ"_s);
    EXPECT_EQ(one(u"select EmployeeCode from Patient_Data.tbHisMaster where HospNum = '00000042'"_s), u"EMP777"_s);
    EXPECT_EQ(one(u"select EditNum from Patient_Data.tbHisMaster where HospNum = '00000042'"_s), u"1"_s);
    EXPECT_EQ(one(u"select Spouse from Patient_Data.tbHisMaster2 where HospNum = '00000042'"_s), u"MARIA||REYES"_s);
    EXPECT_TRUE(echoed.isEmpty()) << qPrintable(echoed.join(u" | "));
}

TEST_P(DeskFlowTest, TheHostsLogGetsEveryFailedStepOfTheLoad)
{
    exec(u"insert into Patient_Data.tbMaster (HospNum, LastName) values ('00000042', 'DELA CRUZ')"_s);
    exec(u"drop table Patient_Data.tbMaster2"_s);
    Desk::DeskWindow window(u"test database"_s);
    window.openRecord(u"00000042"_s, QString());
    EXPECT_EQ(child<QLineEdit>(*window.record(), "txtPatientName(0)").text(), u"DELA CRUZ"_s);
    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 8) << qPrintable(lines.join(u"\n"));
    for (const QString& line : lines) {
        EXPECT_TRUE(line.contains(u" EMP777 "_s)) << qPrintable(line);
        EXPECT_TRUE(line.contains(u"tbmaster2"_s, Qt::CaseInsensitive)) << qPrintable(line);
    }
    EXPECT_EQ(echoed.size(), 8) << "and on standard error";
    EXPECT_TRUE(messages.empty());
}

TEST_P(DeskFlowTest, TheUserSettingsObjectOffersWhatTheLibraryReachesByName)
{
    QObject* s = settings.get();
    EXPECT_EQ(Dispatch::getObject(s, "sqlconnection"), &db());
    EXPECT_EQ(Dispatch::get(s, "EmployeeCode").toString(), u"EMP777"_s);
    QObject* classes = Dispatch::getObject(s, "ZORVEKClasses");
    ASSERT_NE(classes, nullptr);
    QObject* webcam = Dispatch::getObject(classes, "objWebcam");
    ASSERT_NE(webcam, nullptr);
    EXPECT_EQ(Dispatch::getObject(classes, "objWebcam"), webcam) << "one webcam";
    EXPECT_TRUE(Dispatch::has(webcam, "TakePhoto"));
    EXPECT_EQ(SharedState::current().userSettings(), s);
    EXPECT_EQ(SharedState::current().userId(), u"EMP777"_s);

    // A description over several lines stays one line of the log.
    Dispatch::call(s, "addlog", {u"first\r\nsecond"_s});
    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.front().endsWith(u"EMP777 first  second"_s)) << qPrintable(lines.front());
}

TEST_P(DeskFlowTest, AnUnwritableLogFileIsSaidSoOnStandardError)
{
    Desk::DeskUserSettings blocked(db(), u"EMP777"_s, folder.filePath(u"a-file/desk.log"_s));
    QFile file(folder.filePath(u"a-file"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QStringList lines;
    blocked.setEcho([&](const QString& line) { lines << line; });
    blocked.addlog(u"the query failed"_s);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], u"log: the query failed"_s);
    EXPECT_TRUE(lines[1].startsWith(u"cannot write the log file"_s)) << qPrintable(lines[1]);
}

TEST_P(DeskFlowTest, WithoutAPatientTheNewestAdmissionOrVisitIsOpened)
{
    EXPECT_FALSE(Desk::newestAdmission(db()).has_value()) << "an empty database";
    exec(u"insert into Patient_Data.tbPatient (HospNum, IDNum, AdmDate) values "
         "('00000001', '24-000100', '2024-06-10 14:15:37'), ('00000002', '24-000101', '2024-06-11 08:00:00'), "
         "('00000003', '24-000102', NULL)"_s);
    exec(u"insert into Patient_Data.tbOutPatient (HospNum, IDNum, AdmDate) values "
         "('00000004', '24-000200B', '2024-06-11 07:59:59'), ('00000005', '24-000201B', NULL)"_s);
    std::optional<Desk::DeskStay> newest = Desk::newestAdmission(db());
    ASSERT_TRUE(newest.has_value());
    EXPECT_EQ(newest->hospNum, u"00000002"_s);
    EXPECT_EQ(newest->idNum, u"24-000101"_s);

    exec(u"insert into Patient_Data.tbOutPatient (HospNum, IDNum, AdmDate) values "
         "('00000006', '24-000202B', '2024-06-12 00:00:00')"_s);
    newest = Desk::newestAdmission(db());
    ASSERT_TRUE(newest.has_value());
    EXPECT_EQ(newest->hospNum, u"00000006"_s);
    EXPECT_EQ(newest->idNum, u"24-000202B"_s);
}

TAVROLIN_DB_TEST_SUITE(DeskFlowTest);

} // namespace
} // namespace Tavrolin::Testing
