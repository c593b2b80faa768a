// The desk as the registration program: its user-settings object handed over through the
// header, a patient found in the list of recent admissions and opened by a double-click,
// "&Update", an edit typed, "Sa&ve"; the row, its history copies and LastPatient.txt are
// written and the window closes. And a patient linked by a newly issued hospital number, whose
// master rows the desk creates.

#include "support/Child.h"
#include "support/DbTest.h"
#include "support/MessageRecorder.h"

#include "DeskRecords.h"
#include "DeskUserSettings.h"
#include "DeskWindow.h"

#include "Tavrolin/banners/LastPatient.h"
#include "Tavrolin/banners/ctlHeader.h"
#include "Tavrolin/banners/ctlPHead.h"
#include "Tavrolin/banners/frmDemographics.h"
#include "Tavrolin/common/ReferralSources.h"
#include "Tavrolin/common/SharedState.h"
#include "Tavrolin/patients/ctlPatientSearch.h"
#include "Tavrolin/patients/frmPatient.h"
#include "Tavrolin/platform/Dispatch.h"
#include "Tavrolin/platform/db/Recordset.h"
#include "Tavrolin/platform/db/Statement.h"
#include "Tavrolin/platform/ui/FlexGrid.h"
#include "Tavrolin/platform/ui/Modal.h"
#include "Tavrolin/record/RecordHistoryView.h"
#include "Tavrolin/record/ctlPatMaster.h"
#include "Tavrolin/platform/db/SqlDialect.h"
#include "Tavrolin/record/ctlPatMaster_p.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QApplication>
#include <QTest>
#include <QTreeWidget>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace Tavrolin::Testing {
namespace {

using namespace Qt::StringLiterals;

// Drives a real DeskWindow with synthetic keys and clicks, then checks the outcome in the rows
// read back by SQL, the recorded message boxes and the files of a temporary folder. SetUp puts the
// connection and the user-settings object into process-wide shared state, so TearDown has to
// withdraw both before they are destroyed. Modal windows are worked inside the call that opens
// them, so a test queues its acts with onDialogs before the click, key or trigger that opens the
// window. Once that call returns, the windows have been dealt with and the checks can follow at
// once.
class DeskFlowTest : public DbTest {
protected:
    void SetUp() override
    {
        // The base goes first because every step below that needs a database takes it from db().
        DbTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        initSharedConnection(&db());
        // The logs folder does not exist yet in the fresh temporary folder, so the tests that read
        // the log also prove that it gets created.
        settings = std::make_unique<Desk::DeskUserSettings>(db(), u"EMP777"_s, folder.filePath(u"logs/desk.log"_s));
        // Collecting the echoed lines lets a test assert that nothing was logged, as well as count
        // what was.
        settings->setEcho([this](const QString& line) { echoed << line; });
        settings->handOver();
        // Must be the same folder that lastPatient() reads, and it keeps the run from writing
        // LastPatient.txt anywhere else.
        setLastPatientFolder(folder.path());
    }

    void TearDown() override
    {
        // The handler captures this and uses `pending` and `shown`. Both are declared after
        // `modal` and so are destroyed before it, which is why it is removed here and not left to
        // the destructor.
        modal.reset();
        // The shared state may still hold the record's window after a test, since closing it does
        // not delete it.
        if (QDialog* w = SharedState::current().demographicsWindow)
            w->hide();
        setLastPatientFolder(QString());
        // Withdrawn while the object still exists; the other way round, the shared state would
        // keep a pointer to a deleted object. The connection below is cleared before the base's
        // TearDown for the same reason.
        Desk::DeskUserSettings::takeBack();
        settings.reset();
        SharedState::current().setConnection(nullptr);
        DbTest::TearDown();
    }

    // Returns the first field of the first row as text. A result without rows gives "<no row>", so
    // a missing row cannot pass for an empty value in a comparison.
    QString one(const QString& sql)
    {
        Statement s(sql);
        const Recordset rs = db().query(s);
        return rs.isEOF() ? u"<no row>"_s : rs.field(0).text();
    }

    // A file that cannot be opened gives an empty list, so a test expecting lines fails on the
    // count. Skipping empty parts drops the piece after the last newline: "a\nb\n" gives two
    // lines, not three.
    QStringList logLines()
    {
        QFile f(settings->logFile());
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    // Reads the whole file without the Text flag and trims nothing, so a stray line ending would
    // fail the exact comparisons made with it.
    QString lastPatient()
    {
        QFile f(QDir(folder.path()).filePath(u"LastPatient.txt"_s));
        if (!f.open(QIODevice::ReadOnly))
            return u"<no file>"_s;
        return QString::fromUtf8(f.readAll());
    }

    // The modal windows the desk opens, each shown and worked by the next of `acts`, in order;
    // a window still open afterwards is closed by its close box.
    void onDialogs(std::deque<std::function<void(QDialog&)>> acts)
    {
        // A test may call this several times. The earlier handler is removed before its queue is
        // replaced.
        modal.reset();
        // Acts left over raise no failure here; a test notices a window that never came by
        // comparing `shown` or what its acts recorded.
        pending = std::move(acts);
        modal.emplace([this](QDialog& dialog) {
            shown << dialog.objectName();
            dialog.show();
            // ADD_FAILURE and not ASSERT_TRUE, because the gtest ASSERT macros return without a
            // value and this lambda has to return the dialog's result.
            if (!QTest::qWaitForWindowExposed(&dialog))
                ADD_FAILURE() << "the window was not shown";
            if (pending.empty()) {
                ADD_FAILURE() << "an unexpected window: " << qPrintable(dialog.objectName());
            } else {
                // Taken off the queue before it runs: should an act open a further modal window,
                // the handler is entered again and must find the next act in front.
                const std::function<void(QDialog&)> act = std::move(pending.front());
                pending.pop_front();
                act(dialog);
            }
            if (dialog.isVisible())
                dialog.close();
            return dialog.result();
        });
    }

    // As the window system delivers it: the second press comes with the double-click event.
    static void doubleClick(QWidget* w, QPoint p)
    {
        QTest::mouseClick(w, Qt::LeftButton, {}, p);
        QTest::mousePress(w, Qt::LeftButton, {}, p);
        QMouseEvent dbl(QEvent::MouseButtonDblClick, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, {});
        // sendEvent delivers synchronously, so the window opened by the double-click has been
        // worked and closed by the time the caller reads `shown`.
        QCoreApplication::sendEvent(w, &dbl);
        QTest::mouseRelease(w, Qt::LeftButton, {}, p);
    }

    // In the record's window: "&Update", then `edit` on the record, then "Sa&ve" on page 3.
    static void updateAndSave(QDialog& dialog, const std::function<void(ctlPatMaster&)>& edit)
    {
        ctlPatMaster& record = child<ctlPatMaster>(dialog, "ctlPatMaster1");
        QPushButton& update = child<QPushButton>(record, "cmdUpdate");
        // A failed ASSERT leaves only this helper; the act that called it carries on with its own
        // checks.
        ASSERT_TRUE(update.isEnabled()) << "the desk opens records with the rights to edit them";
        QTest::mouseClick(&update, Qt::LeftButton);
        edit(record);
        // The save button sits on page 3, and a widget on a page that is not current is not
        // visible, so without this step the check below fails and no click is sent. The tab widget
        // is reached through the control's private class.
        ctlPatMasterPrivate::get(&record)->SSTab1()->setCurrentIndex(ctlPatMasterPrivate::kPage3);
        QPushButton& save = child<QPushButton>(record, "cmdOptions(0)");
        ASSERT_TRUE(save.isVisible());
        QTest::mouseClick(&save, Qt::LeftButton);
    }

    // Types over the selected text as a clerk would, which makes the box report user edits;
    // setText does not emit textEdited. An empty `text` types nothing and so leaves the old
    // content standing.
    static void retype(QLineEdit& box, const QString& text)
    {
        ASSERT_TRUE(box.isEnabled()) << qPrintable(box.objectName());
        box.setFocus();
        box.selectAll();
        QTest::keyClicks(&box, text);
    }

    // Declared before `settings`, so it is destroyed after it and the log's folder outlives the
    // object that writes there.
    QTemporaryDir folder;
    std::unique_ptr<Desk::DeskUserSettings> settings;
    QStringList echoed;
    // Records the message boxes and answers them: with what a test queued through answer(),
    // otherwise with the default, which for a Yes/No question is Yes.
    MessageRecorder messages;
    std::optional<ScopedModalHandler> modal;
    std::deque<std::function<void(QDialog&)>> pending;
    // Object names of the modal windows in the order they opened. It grows across onDialogs calls
    // until a test clears it.
    QStringList shown;
};

// The whole path of an ordinary edit. The admission opened is the oldest of the three while the
// newest is in hand at start-up, so the banner and header checks at the end can only pass if both
// really moved to another patient.
TEST_P(DeskFlowTest, FindByLastNameOpenUpdateTheMobileNumberAndSave)
{
    // Two of the last names share "DEL" and part at the fourth letter, so the search for "dela"
    // must use all four letters to come down to one row.
    exec(u"insert into Patient_Data.tbMaster (HospNum, LastName, FirstName, Sex, BirthDate, CellNum) values "
         "('00000042', 'DELA CRUZ', 'JUAN', 'M', '1980-03-25', '09170000001'), "
         "('00000043', 'DELOS REYES', 'ANA', 'F', '1975-01-02', NULL), "
         "('00000050', 'SANTOS', 'PEDRO', 'M', '1990-07-08', NULL)"_s);
    exec(u"insert into Patient_Data.tbMaster2 (HospNum, Spouse) values "
         "('00000042', 'MARIA||REYES'), ('00000043', NULL), ('00000050', NULL)"_s);
    exec(u"insert into Patient_Data.tbPatient (HospNum, IDNum, AdmDate) values "
         "('00000042', '24-000100', '2024-06-10 14:15:37'), ('00000043', '24-000101', '2024-06-11 08:00:00'), "
         "('00000050', '24-000102', '2024-06-12 09:30:00')"_s);
    // An earlier edit: the save's copies take the next number.
    exec(u"insert into Patient_Data.tbHisMaster (HospNum, LastName, EditNum) values ('00000042', 'DELA CRUZ', 1)"_s);

    Desk::DeskWindow window(db(), *settings, u"test database"_s);
    // The rows have to be in the database by now: the list and the patient in hand are checked
    // right after start-up without any refresh.
    window.start();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(SharedState::current().userId(), u"EMP777"_s);
    EXPECT_EQ(SharedState::current().userSettings(), settings.get());
    EXPECT_EQ(window.banner()->HospNum(), u"00000050"_s) << "the newest admission is in hand at start-up";

    FlexGrid& list = child<FlexGrid>(*window.search(), "grdPatientlist");
    // Rows() counts the header as row 0, so three admissions give 4 and the first of them is
    // TextMatrix row 1.
    EXPECT_EQ(list.Rows(), 4) << "the header row and the three admissions";
    QLineEdit& searchBox = child<QLineEdit>(*window.search(), "txtSearch");
    searchBox.setFocus();
    QTest::keyClicks(&searchBox, u"dela"_s);
    EXPECT_EQ(searchBox.text(), u"DELA"_s);
    QTest::keyClick(&searchBox, Qt::Key_Return);
    ASSERT_EQ(list.Rows(), 2) << "DELA CRUZ only";
    EXPECT_EQ(list.TextMatrix(1, 2), u"DELA CRUZ, JUAN"_s);

    // A QPointer turns null when its object is deleted, so the check after the double-click proves
    // that the closed window still exists and its result can be read.
    QPointer<QDialog> recordWindow;
    onDialogs({[&](QDialog& dialog) {
        recordWindow = &dialog;
        EXPECT_EQ(dialog.windowTitle(), u"Tavrolin - DELA CRUZ, JUAN (00000042 | 24-000100)"_s);
        EXPECT_EQ(lastPatient(), u"00000042|24-000100|DELA CRUZ, JUAN"_s) << "written before the window shows";
        updateAndSave(dialog, [](ctlPatMaster& record) {
            retype(child<QLineEdit>(record, "txtPermanentMobile"), u"09189998877"_s);
        });
        EXPECT_FALSE(dialog.isVisible()) << "the save closed the window";
    }});
    // The model has no row for the header: its row 0 is the grid's TextMatrix row 1, the one
    // admission the search left.
    doubleClick(list.viewport(), list.visualRect(list.model()->index(0, 2)).center());
    EXPECT_EQ(shown, QStringList{u"frmDemographics"_s});
    EXPECT_EQ(messages.texts(), QStringList{u"Successfully saved."_s});
    ASSERT_FALSE(recordWindow.isNull());
    EXPECT_FALSE(recordWindow->isVisible());
    EXPECT_EQ(recordWindow->result(), QDialog::Accepted);

    EXPECT_EQ(one(u"select CellNum from Patient_Data.tbMaster where HospNum = '00000042'"_s), u"09189998877"_s);
    EXPECT_EQ(one(u"select LastName from Patient_Data.tbMaster where HospNum = '00000042'"_s), u"DELA CRUZ"_s);
    EXPECT_EQ(one(u"select count(*) from Patient_Data.tbHisMaster where HospNum = '00000042' and EditNum = 2"_s), u"1"_s);
    EXPECT_EQ(one(u"select CellNum from Patient_Data.tbHisMaster where HospNum = '00000042' and EditNum = 2"_s),
              u"09170000001"_s) << "the copy holds the row as it was";
    EXPECT_EQ(one(u"select EmployeeCode from Patient_Data.tbHisMaster where HospNum = '00000042' and EditNum = 2"_s),
              u"EMP777"_s);
    // The copies of both tables carry the same edit number. Only tbHisMaster was seeded with edit
    // 1, yet the tbHisMaster2 copy is also expected under 2.
    EXPECT_EQ(one(u"select Spouse from Patient_Data.tbHisMaster2 where HospNum = '00000042' and EditNum = 2"_s),
              u"MARIA||REYES"_s);
    EXPECT_EQ(one(u"select count(*) from Patient_Data.tbHisMaster where HospNum <> '00000042'"_s), u"0"_s);
    EXPECT_EQ(lastPatient(), u"00000042|24-000100|DELA CRUZ, JUAN"_s);
    EXPECT_EQ(window.banner()->HospNum(), u"00000042"_s) << "the banner follows the admission opened";
    EXPECT_EQ(window.banner()->IdNum(), u"24-000100"_s);
    EXPECT_EQ(window.header()->MyHospNum(), u"00000042"_s);
    EXPECT_EQ(window.header()->MyIDNum(), u"24-000100"_s);
    // A step that failed during the load or the save would have left a line here even though the
    // window closed normally.
    EXPECT_TRUE(echoed.isEmpty()) << qPrintable(echoed.join(u" | "));
}

// In the link dialog: a last name nobody has, Enter searches, the question " Patient not found.
// Create a new one?" is answered Yes (the recorder's default) and "&Ok" takes the number issued.
void issueANewNumber(QDialog& dialog, QString& issued)
{
    QLineEdit& lastName = child<QLineEdit>(dialog, "txtLastName");
    lastName.setFocus();
    QTest::keyClicks(&lastName, u"QUIZON"_s);
    QTest::keyClick(&lastName, Qt::Key_Return);
    // Read after Enter, when the question has been answered and the number filled in, and before
    // "&Ok" closes the dialog. The later windows and queries are compared with it.
    issued = child<QLineEdit>(dialog, "txtHospNum").text();
    EXPECT_FALSE(issued.isEmpty());
    QTest::mouseClick(&child<QPushButton>(dialog, "cmdOk"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
}

// The least a new patient gets here: last name, first name and sex, where optSex(1) is stored as
// "F". It runs twice in the linking test, first for the save that is refused and again once the
// rows exist. The local `retype` stands in for the fixture's, which is a protected member and out
// of reach of a free function.
void typeANewPatient(ctlPatMaster& record)
{
    auto retype = [](QLineEdit& box, const QString& text) {
        ASSERT_TRUE(box.isEnabled()) << qPrintable(box.objectName());
        box.setFocus();
        box.selectAll();
        QTest::keyClicks(&box, text);
    };
    retype(child<QLineEdit>(record, "txtPatientName(0)"), u"QUIZON"_s);
    retype(child<QLineEdit>(record, "txtPatientName(1)"), u"ROSA"_s);
    QTest::mouseClick(&child<QRadioButton>(record, "optSex(1)"), Qt::LeftButton);
}

// Issuing a number creates no master rows, so the first save finds nothing to update and is
// refused. After that window is cancelled the desk offers to create the rows, and on Yes it opens
// the record again, where the same typing is saved. Hence three windows and four messages.
TEST_P(DeskFlowTest, ALinkedNewNumberGetsItsMasterRowsFromTheDeskAndThenSaves)
{
    Desk::DeskWindow window(db(), *settings, u"test database"_s);
    window.start();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    QString issued;
    onDialogs({
        [&](QDialog& dialog) { issueANewNumber(dialog, issued); },
        [&](QDialog& dialog) {
            EXPECT_EQ(child<ctlPatMaster>(dialog, "ctlPatMaster1").MyHospNum(), issued);
            updateAndSave(dialog, typeANewPatient);
            EXPECT_TRUE(dialog.isVisible()) << "the refused save leaves the window open";
            // The desk's question about the missing rows comes only after this window has closed,
            // so the act has to leave it by Cancel.
            QTest::mouseClick(&child<QPushButton>(dialog, "cmdCancel"), Qt::LeftButton);
        },
        [&](QDialog& dialog) {
            EXPECT_EQ(child<QLineEdit>(dialog, "txtPatientName(0)").text(), QString()) << "the empty row, loaded";
            updateAndSave(dialog, typeANewPatient);
            EXPECT_FALSE(dialog.isVisible()) << "saved and closed";
        },
    });
    QTest::mouseClick(window.linkButton(), Qt::LeftButton);
    ASSERT_FALSE(issued.isEmpty());
    EXPECT_EQ(shown, (QStringList{u"frmPatient"_s, u"frmDemographics"_s, u"frmDemographics"_s}));
    EXPECT_EQ(messages.texts(),
              (QStringList{u" Patient not found. Create a new one?"_s,
                           u"No patient record with hospital number %1; nothing was saved."_s.arg(issued),
                           u"Hospital number %1 has no patient record yet. Create it and open it again?"_s.arg(issued),
                           u"Successfully saved."_s}));
    // ASSERT and not EXPECT: the next line indexes the third message and must not run on a shorter
    // list.
    ASSERT_EQ(messages.count(), 4);
    EXPECT_EQ(messages.messages()[2].buttons, MsgButtons::YesNo);

    const QString where = u" where HospNum = '%1'"_s.arg(issued);
    EXPECT_EQ(one(u"select LastName from Patient_Data.tbMaster"_s + where), u"QUIZON"_s);
    EXPECT_EQ(one(u"select FirstName from Patient_Data.tbMaster"_s + where), u"ROSA"_s);
    EXPECT_EQ(one(u"select Sex from Patient_Data.tbMaster"_s + where), u"F"_s);
    EXPECT_EQ(one(u"select count(*) from Patient_Data.tbMaster2"_s + where), u"1"_s);
    // One copy, from the second save alone; the refused save must not have left one.
    EXPECT_EQ(one(u"select count(*) from Patient_Data.tbHisMaster"_s + where), u"1"_s) << "the copy of the empty row";
    // The parts are hospital number, admission and name. A linked number has no admission, and the
    // file was written before the name was typed, so both later parts are empty. The banner and
    // header below, in contrast, show the name as saved.
    EXPECT_EQ(lastPatient(), issued + u"||"_s) << "the empty row has no name yet, not a lone comma";
    EXPECT_TRUE(window.banner()->PatientName().contains(u"QUIZON"_s)) << qPrintable(window.banner()->PatientName());
    EXPECT_EQ(window.header()->PatientName(), u"QUIZON, ROSA"_s);
}

// The same start as the test above, but the clerk declines the rows: the record is not opened a
// second time and neither master table gains a row.
TEST_P(DeskFlowTest, ALinkedNewNumberWithoutTheClerksYesGetsNoRows)
{
    Desk::DeskWindow window(db(), *settings, u"test database"_s);
    window.start();
    QString issued;
    onDialogs({
        [&](QDialog& dialog) { issueANewNumber(dialog, issued); },
        [&](QDialog&) {},   // closed without saving
    });
    // Answers are used in the order the questions come. Without the second one the recorder's
    // default Yes would create the rows.
    messages.answer(MsgResult::Yes);   // a new number
    messages.answer(MsgResult::No);    // no master rows
    window.linkAction()->trigger();
    EXPECT_EQ(shown, (QStringList{u"frmPatient"_s, u"frmDemographics"_s}));
    ASSERT_EQ(messages.count(), 2) << qPrintable(messages.texts().join(u" | "));
    EXPECT_EQ(one(u"select count(*) from Patient_Data.tbMaster where HospNum = '%1'"_s.arg(issued)), u"0"_s);
    EXPECT_EQ(one(u"select count(*) from Patient_Data.tbMaster2 where HospNum = '%1'"_s.arg(issued)), u"0"_s);

    // A clerk who cancels the link dialog opens nothing.
    shown.clear();
    messages.clear();
    onDialogs({[&](QDialog& dialog) { QTest::mouseClick(&child<QPushButton>(dialog, "cmdCancel"), Qt::LeftButton); }});
    window.linkAction()->trigger();
    EXPECT_EQ(shown, QStringList{u"frmPatient"_s});
    EXPECT_TRUE(messages.empty());
}

// createMasterRows treats the two tables separately: for 00000042 it leaves the existing tbMaster
// row and its last name alone and adds only the tbMaster2 row.
TEST_P(DeskFlowTest, TheDesksMasterRowsAreInsertedOnceAndNeverOverAnExistingRow)
{
    exec(u"insert into Patient_Data.tbMaster (HospNum, LastName) values ('00000042', 'DELA CRUZ')"_s);
    EXPECT_TRUE(Desk::hasMasterRow(db(), u"00000042"_s));
    EXPECT_FALSE(Desk::hasMasterRow(db(), u"00000043"_s));
    Desk::createMasterRows(db(), u"00000042"_s);
    EXPECT_EQ(one(u"select LastName from Patient_Data.tbMaster where HospNum = '00000042'"_s), u"DELA CRUZ"_s);
    EXPECT_EQ(one(u"select count(*) from Patient_Data.tbMaster2 where HospNum = '00000042'"_s), u"1"_s)
        << "the missing one of the two is added";
    // A number with a quote in it is a bound value, not SQL.
    const QString odd = u"00'43"_s;
    // Called twice on purpose; the second call must find both rows and add nothing. The totals of
    // 2 per table are this number and 00000042.
    Desk::createMasterRows(db(), odd);
    Desk::createMasterRows(db(), odd);
    EXPECT_TRUE(Desk::hasMasterRow(db(), odd));
    EXPECT_EQ(one(u"select count(*) from Patient_Data.tbMaster"_s), u"2"_s);
    EXPECT_EQ(one(u"select count(*) from Patient_Data.tbMaster2"_s), u"2"_s);
}

// With tbMaster2 dropped, the load goes on past each failure: the last name from tbMaster still
// appears, the failures go to the log and the echo, and no message box interrupts the clerk.
TEST_P(DeskFlowTest, TheHostsLogGetsEveryFailedStepOfTheLoad)
{
    exec(u"insert into Patient_Data.tbMaster (HospNum, LastName) values ('00000042', 'DELA CRUZ')"_s);
    exec(u"drop table Patient_Data.tbMaster2"_s);
    Desk::DeskWindow window(db(), *settings, u"test database"_s);
    window.start();
    onDialogs({[&](QDialog& dialog) {
        EXPECT_EQ(child<QLineEdit>(dialog, "txtPatientName(0)").text(), u"DELA CRUZ"_s);
    }});
    window.openRecord(u"00000042"_s, QString());
    EXPECT_EQ(shown.size(), 1);
    const QStringList lines = logLines();
    // All eight lines name the dropped table, so the figure depends on how often the load uses
    // tbMaster2 and has to be adjusted when that changes.
    ASSERT_EQ(lines.size(), 8) << qPrintable(lines.join(u"\n"));
    for (const QString& line : lines) {
        EXPECT_TRUE(line.contains(u" EMP777 "_s)) << qPrintable(line);
        // PostgreSQL folds unquoted names to lower case, so the table's name may come back in a
        // different case from the one in the statement.
        EXPECT_TRUE(line.contains(u"tbmaster2"_s, Qt::CaseInsensitive)) << qPrintable(line);
    }
    EXPECT_EQ(echoed.size(), 8) << "and on standard error";
    EXPECT_TRUE(messages.empty());
}

// These names are looked up as strings at run time. Renaming a property or method of the settings
// object would still compile, and this test is what notices it.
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
    // The carriage return and the newline each become one space, which is why two spaces are
    // expected between the words.
    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.front().endsWith(u"EMP777 first  second"_s)) << qPrintable(lines.front());
}

TEST_P(DeskFlowTest, AnUnwritableLogFileIsSaidSoOnStandardError)
{
    // The log's folder would have to be created where a regular file already stands, which fails
    // whatever rights the user running the test has. The file is made after the object but before
    // the first addlog.
    Desk::DeskUserSettings blocked(db(), u"EMP777"_s, folder.filePath(u"a-file/desk.log"_s));
    QFile file(folder.filePath(u"a-file"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QStringList lines;
    blocked.setEcho([&](const QString& line) { lines << line; });
    blocked.addlog(u"the query failed"_s);
    // The message itself is echoed first, so it is not lost with the file; the reason the file
    // could not be written follows as a second line.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], u"log: the query failed"_s);
    EXPECT_TRUE(lines[1].startsWith(u"cannot write the log file"_s)) << qPrintable(lines[1]);
}

// The newest stay is sought across admissions and outpatient visits together. First an admission
// at 08:00:00 beats a visit at 07:59:59 on the same day, then a visit dated the next midnight
// beats both.
TEST_P(DeskFlowTest, WithoutAPatientTheNewestAdmissionOrVisitIsOpened)
{
    EXPECT_FALSE(Desk::newestAdmission(db()).has_value()) << "an empty database";
    // The row without a date must not win. PostgreSQL puts nulls first in a descending sort and
    // SQLite puts them last, so a plain sort would answer differently on the two.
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

// Keyboard alone: the list's designed Enter moves the focus on to "Open", which opens the
// highlighted admission; Ctrl+O does the same from anywhere in the window.
TEST_P(DeskFlowTest, TheHighlightedAdmissionOpensByKeyboard)
{
    exec(u"insert into Patient_Data.tbMaster (HospNum, LastName, FirstName, Sex) values "
         "('00000042', 'DELA CRUZ', 'JUAN', 'M'), ('00000050', 'SANTOS', 'PEDRO', 'M')"_s);
    exec(u"insert into Patient_Data.tbMaster2 (HospNum) values ('00000042'), ('00000050')"_s);
    exec(u"insert into Patient_Data.tbPatient (HospNum, IDNum, AdmDate) values "
         "('00000042', '24-000100', '2024-06-10 14:15:37'), ('00000050', '24-000102', '2024-06-12 09:30:00')"_s);
    Desk::DeskWindow window(db(), *settings, u"test database"_s);
    window.start();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    FlexGrid& list = child<FlexGrid>(*window.search(), "grdPatientlist");
    auto& open = child<QPushButton>(window, "cmdOpenAdmission");
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_Down);   // the second row: 00000042
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), &open) << "Enter moved the focus on, as designed";

    QStringList opened;
    // Notes which patient the window shows and leaves without saving. The same act serves both
    // ways of opening.
    auto record = [&](QDialog& dialog) {
        opened << child<ctlPatMaster>(dialog, "ctlPatMaster1").MyHospNum();
        dialog.reject();
    };
    onDialogs({record});
    QTest::keyClick(&open, Qt::Key_Space);
    // The record's window took the activation, and a shortcut is matched only in the active
    // window, so the desk has to be active again before Ctrl+O is sent.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    onDialogs({record});
    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(opened, (QStringList{u"00000042"_s, u"00000042"_s}));
    EXPECT_EQ(window.banner()->HospNum(), u"00000042"_s);
}

TEST_P(DeskFlowTest, HistoryShowsTheOpenPatientsSavesAndAsksForAPatientWithoutOne)
{
    {
        // This window lives in its own block and is built on an empty database, so no newest
        // admission can be in hand. It is gone before the rows are inserted and the second window
        // starts.
        Desk::DeskWindow empty(db(), *settings, u"test database"_s);
        empty.start();
        empty.historyAction()->trigger();
        EXPECT_EQ(messages.texts(), QStringList{u"Open a patient first."_s});
        messages.clear();
    }
    exec(u"insert into Patient_Data.tbMaster (HospNum, LastName, FirstName, Sex) values ('00000042', 'DELA CRUZ', 'JUAN', 'M')"_s);
    exec(u"insert into Patient_Data.tbMaster2 (HospNum) values ('00000042')"_s);
    exec(u"insert into Patient_Data.tbPatient (HospNum, IDNum, AdmDate) values ('00000042', '24-000100', '2024-06-10 14:15:37')"_s);
    Desk::DeskWindow window(db(), *settings, u"test database"_s);
    window.start();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The first act makes the one save that the second act, in the history window, then reads.
    // openRecord returns only after the first act is finished, so the order of the queue matches
    // the two calls below.
    onDialogs({[&](QDialog& dialog) {
                   updateAndSave(dialog, [](ctlPatMaster& record) {
                       retype(child<QLineEdit>(record, "txtPatientName(0)"), u"DELOS REYES"_s);
                   });
               },
               [&](QDialog& dialog) {
                   RecordHistoryView& view = child<RecordHistoryView>(dialog, "RecordHistoryView");
                   EXPECT_EQ(view.ui().lblTitle->text(), u"History of patient 00000042, admission 24-000100"_s);
                   ASSERT_EQ(view.ui().grdSaves->topLevelItemCount(), 1);
                   EXPECT_EQ(view.ui().grdSaves->topLevelItem(0)->text(2), u"EMP777"_s);
                   // The change is searched for by its field name, old value and new value, so the
                   // test does not depend on its place in the list or on other changes listed
                   // beside it.
                   bool renamed = false;
                   for (int i = 0; i < view.ui().grdChanges->topLevelItemCount(); ++i) {
                       const QTreeWidgetItem* item = view.ui().grdChanges->topLevelItem(i);
                       renamed |= item->text(0) == u"Last Name"_s && item->text(1) == u"DELA CRUZ"_s
                                  && item->text(2) == u"DELOS REYES"_s;
                   }
                   EXPECT_TRUE(renamed);
                   EXPECT_EQ(QApplication::focusWidget(), view.ui().grdSaves) << "the keyboard starts on the saves";
                   // The key goes to whichever widget has the focus, not to the button. The wait
                   // of up to two seconds allows for a close that comes through the event loop.
                   QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
                   EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, 2000)) << "Alt+E closes it";
               }});
    window.openRecord(u"00000042"_s, u"24-000100"_s);
    window.historyAction()->trigger();
    EXPECT_EQ(shown, (QStringList{u"frmDemographics"_s, u"DeskHistory"_s}));
    EXPECT_EQ(messages.texts(), QStringList{u"Successfully saved."_s});
}

// The status bar says how the connection is: lost when the server ended the session, and
// connected again once the next action has reopened it.
TEST_P(DeskFlowTest, TheStatusBarShowsTheConnectionsState)
{
    Desk::DeskWindow window(db(), *settings, u"test database"_s);
    window.start();
    QLabel* state = window.connectionState();
    ASSERT_TRUE(state);
    EXPECT_EQ(state->text(), u"Connected"_s);
    if (backend() != Backend::PostgreSQL)
        return;   // SQLite is a file: nothing ends its session
    endSession(db());
    // The query that meets the ended session is not repeated on its own: it throws and the label
    // turns to lost. The next query reopens the session and turns the label back.
    EXPECT_THROW(db().query(Statement(u"select 1 as one")), Error);
    EXPECT_EQ(state->text(), u"Connection lost: it is reopened at your next action"_s);
    db().query(Statement(u"select 1 as one"));
    EXPECT_EQ(state->text(), u"Connected"_s);
}

// TEST_P only defines the tests; they run once this line instantiates the suite for the database
// backends.
TAVROLIN_DB_TEST_SUITE(DeskFlowTest);

} // namespace
} // namespace Tavrolin::Testing
