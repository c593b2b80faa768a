// The birth date, age and name boxes while a clerk types, with the focus moving as it does on
// the desk.

#include "RecordFixture.h"

#include "Tavrolin/lookup/ctlBrowseList.h"
#include "Tavrolin/platform/ui/MaskedEdit.h"
#include "Tavrolin/platform/ui/MsgBox.h"
#include "Tavrolin/record/PatientPage.h"
#include "Tavrolin/record/ctlPatMaster_p.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace Tavrolin::Testing {
namespace {

const QString kInvalid = QStringLiteral("Invalid date...");
const QString kFuture = QStringLiteral("Future Date.");
const QString kVeryOld = QStringLiteral("Patient is more than 110 years old.");

class EntryRules : public RecordTest {
protected:
    void SetUp() override
    {
        showActive();
        startEditing();
    }

    const PatientPage::Controls& ui() { return ctlPatMasterPrivate::get(&record())->patientPage().ui(); }
    QWidget* focus() const { return QApplication::focusWidget(); }

    // Lets the reactions that run after a focus change finish.
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    // Clicks into the birth date box and types the digits over what it held.
    void typeBirthDate(const QString& digits)
    {
        QTest::mouseClick(ui().txtBirthDate, Qt::LeftButton);
        ui().txtBirthDate->selectAll();
        QTest::keyClick(ui().txtBirthDate, Qt::Key_Delete);
        ui().txtBirthDate->home(false);
        QTest::keyClicks(ui().txtBirthDate, digits);
    }
    void pressTab()
    {
        QTest::keyClick(focus(), Qt::Key_Tab);
        settle();
    }
    void clickInto(QWidget* box)
    {
        QTest::mouseClick(box, Qt::LeftButton);
        settle();
    }
    // Clicks into the years box and types over what it held.
    void typeYears(const QString& digits)
    {
        clickInto(ui().txtYears);
        ui().txtYears->selectAll();
        QTest::keyClick(ui().txtYears, Qt::Key_Delete);
        ui().txtYears->home(false);
        QTest::keyClicks(ui().txtYears, digits);
    }
    void setAge(const char* years, const char* months)
    {
        ui().txtYears->setText(QString::fromLatin1(years));
        ui().txtMonths->setText(QString::fromLatin1(months));
    }
};

// ---- birth date ----------------------------------------------------------------------------

TEST_F(EntryRules, ATypedBirthDateFillsTheAgeAndTabPassesTheAgeBoxesBy)
{
    typeBirthDate(QStringLiteral("05201980"));
    pressTab();
    EXPECT_EQ(ui().txtBirthDate->Text(), QStringLiteral("05/20/1980"));
    EXPECT_EQ(ui().txtYears->Text(), QStringLiteral("39_"));
    EXPECT_EQ(ui().txtMonths->Text(), QStringLiteral("9_"));
    ASSERT_NE(focus(), nullptr);
    EXPECT_TRUE(ui().ctlBrowseListBirthPlace->isAncestorOf(focus())) << qPrintable(focus()->objectName());
    EXPECT_TRUE(messages.empty());
}

struct BirthDateCase {
    const char* name;
    const char* typed;           // digits typed into the mask
    QStringList messages;        // shown, in order
    const char* boxAfter;        // the birth date box afterwards
    const char* yearsAfter;
    const char* monthsAfter;
    bool focusStays;
};

TEST_F(EntryRules, LeavingTheBirthDateBox)
{
    // The clock reads 03/10/2020 10:00 AM; the age boxes hold 12 years 3 months before each case.
    const BirthDateCase cases[] = {
        {"tomorrow", "03112020", {kFuture}, "  /  /    ", "12_", "3_", false},
        {"three days ahead", "03132020", {kInvalid}, "03/13/2020", "12_", "3_", true},
        {"141 years back", "03101879", {kInvalid}, "03/10/1879", "12_", "3_", true},
        {"140 years back", "03101880", {kVeryOld}, "03/10/1880", "140", "0_", false},
        {"111 years back", "03101909", {kVeryOld}, "03/10/1909", "111", "0_", false},
        {"110 years back", "03101910", {}, "03/10/1910", "110", "0_", false},
        {"today", "03102020", {}, "03/10/2020", "0__", "0_", false},
        {"partly typed", "052", {}, "05/2 /    ", "___", "__", false},
        {"emptied", "", {}, "  /  /    ", "___", "__", false},
        {"no such day", "02302019", {}, "02/30/2019", "___", "__", false},
    };
    for (const BirthDateCase& c : cases) {
        SCOPED_TRACE(c.name);
        setAge("12", "3");
        messages.clear();
        typeBirthDate(QString::fromLatin1(c.typed));
        pressTab();
        EXPECT_EQ(messages.texts(), c.messages);
        EXPECT_EQ(ui().txtBirthDate->Text(), QString::fromLatin1(c.boxAfter));
        EXPECT_EQ(ui().txtYears->Text(), QString::fromLatin1(c.yearsAfter));
        EXPECT_EQ(ui().txtMonths->Text(), QString::fromLatin1(c.monthsAfter));
        EXPECT_EQ(focus() == ui().txtBirthDate, c.focusStays);
        for (const Message& m : messages.messages()) {
            if (m.text == kInvalid)
                EXPECT_EQ(m.title, QStringLiteral("Tavrolin"));
            else if (m.text == kFuture)
                EXPECT_EQ(m.title, QStringLiteral("Warning"));
            else
                EXPECT_EQ(m.title, QStringLiteral("Demographics Warning."));
            EXPECT_EQ(m.icon, MsgIcon::None);
            EXPECT_EQ(m.buttons, MsgButtons::OK);
        }
        if (focus() == ui().txtBirthDate)
            ui().txtBirthDate->setText(QString());   // let the next case leave the box
    }
}

// Real message boxes take the focus while they are shown; that is no leaving of the box.
class WithMessageBoxes : public EntryRules {
protected:
    void SetUp() override
    {
        EntryRules::SetUp();
        setMsgBoxHandler({});   // real boxes; the recorder puts itself back at the end
        setShowBoxesWithoutDisplay(true);   // on the offscreen platform too
        connect();
    }
    void TearDown() override
    {
        m_closer.stop();
        setShowBoxesWithoutDisplay(false);
    }

    void connect()
    {
        QObject::connect(&m_closer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            // The box takes the focus a moment after it shows (later on a slow build): give it
            // up to a second before saying it has none.
            const bool focused = box->isAncestorOf(QApplication::focusWidget());
            if (!focused && ++m_waited < 100)
                return;
            m_waited = 0;
            shown << box->text();
            focusInBox.push_back(focused);
            box->button(QMessageBox::Ok)->click();
        });
        m_closer.start(10);
    }
    // Waits until the boxes of a reaction have been shown and closed.
    void waitForBoxes(int expected)
    {
        QTRY_COMPARE_WITH_TIMEOUT(int(shown.size()), expected, 5000);
        QTest::qWait(100);   // no further box follows
        // The platform gives the activation back to the window as a desktop does.
        record().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&record()));
        settle();
    }

    QStringList shown;
    std::vector<bool> focusInBox;   // whether the box had the focus while it was shown

private:
    QTimer m_closer;
    int m_waited = 0;
};

TEST_F(WithMessageBoxes, ARefusedDateShowsOneMessageAndKeepsTheFocus)
{
    typeBirthDate(QStringLiteral("03101879"));
    QTest::keyClick(focus(), Qt::Key_Tab);
    waitForBoxes(1);
    EXPECT_EQ(shown, QStringList{kInvalid});
    EXPECT_TRUE(focusInBox.at(0)) << "the message box takes the focus while it is shown";
    EXPECT_EQ(focus(), ui().txtBirthDate);

    // Another message, or another window, taking the focus from the box is no leaving.
    QTimer::singleShot(0, [] { MsgBox(QStringLiteral("Printer is out of paper.")); });
    waitForBoxes(2);
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    other.hide();
    waitForBoxes(2);
    EXPECT_EQ(shown, (QStringList{kInvalid, QStringLiteral("Printer is out of paper.")}));
    EXPECT_EQ(focus(), ui().txtBirthDate);
    shown.removeLast();

    // Each new attempt to leave is checked again, once.
    QTest::keyClick(focus(), Qt::Key_Tab);
    waitForBoxes(2);
    EXPECT_EQ(shown, (QStringList{kInvalid, kInvalid}));
    EXPECT_EQ(focus(), ui().txtBirthDate);

    // Corrected, the date is taken.
    typeBirthDate(QStringLiteral("03101909"));
    QTest::keyClick(focus(), Qt::Key_Tab);
    waitForBoxes(3);
    EXPECT_EQ(shown, (QStringList{kInvalid, kInvalid, kVeryOld}));
    EXPECT_EQ(ui().txtYears->Text(), QStringLiteral("111"));
    EXPECT_NE(focus(), ui().txtBirthDate);
}

TEST_F(WithMessageBoxes, AFutureDateShowsOneMessage)
{
    typeBirthDate(QStringLiteral("03112020"));
    QTest::keyClick(focus(), Qt::Key_Tab);
    waitForBoxes(1);
    EXPECT_EQ(shown, QStringList{kFuture});
    EXPECT_EQ(ui().txtBirthDate->Text(), QStringLiteral("  /  /    "));
}

TEST_F(WithMessageBoxes, AnOldAgeTypedInYearsShowsOneMessage)
{
    typeYears(QStringLiteral("111"));
    clickInto(ui().txtPatientName[0]);
    waitForBoxes(1);
    EXPECT_EQ(shown, QStringList{kVeryOld});
    EXPECT_EQ(ui().txtBirthDate->Text(), QStringLiteral("01/01/1909"));
}

// ---- years ---------------------------------------------------------------------------------

TEST_F(EntryRules, AnAgeTypedInYearsEstimatesTheBirthDate)
{
    const struct {
        const char* typed;
        const char* birthDate;
        QStringList messages;
    } cases[] = {
        {"45", "01/01/1975", {}},
        {"111", "01/01/1909", {kVeryOld}},
        {"110", "01/01/1910", {}},
        {"0", "01/01/2020", {}},
        {"4", "01/01/2016", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        messages.clear();
        ui().txtMonths->setText(QStringLiteral("7"));
        typeYears(QString::fromLatin1(c.typed));
        clickInto(ui().txtPatientName[0]);
        EXPECT_EQ(ui().txtBirthDate->Text(), QString::fromLatin1(c.birthDate));
        EXPECT_EQ(ui().txtMonths->Text(), QStringLiteral("__"));
        EXPECT_EQ(messages.texts(), c.messages);
        for (const Message& m : messages.messages())
            EXPECT_EQ(m.title, QStringLiteral("Demographics Warning."));
    }
}

TEST_F(EntryRules, ClickingThroughTheYearsBoxKeepsAnExactBirthDate)
{
    typeBirthDate(QStringLiteral("05201980"));
    pressTab();
    ASSERT_EQ(ui().txtYears->Text(), QStringLiteral("39_"));

    // In and out again without typing.
    clickInto(ui().txtYears);
    clickInto(ui().txtPatientName[1]);
    EXPECT_EQ(ui().txtBirthDate->Text(), QStringLiteral("05/20/1980"));
    EXPECT_EQ(ui().txtMonths->Text(), QStringLiteral("9_"));

    // Straight from the birth date box into the years box: the age is filled in while the
    // clerk is already in the years box, and leaving it still changes nothing.
    typeBirthDate(QStringLiteral("01251990"));
    clickInto(ui().txtYears);
    EXPECT_EQ(ui().txtYears->Text(), QStringLiteral("30_"));
    clickInto(ui().txtPatientName[1]);
    EXPECT_EQ(ui().txtBirthDate->Text(), QStringLiteral("01/25/1990"));
    EXPECT_EQ(ui().txtMonths->Text(), QStringLiteral("1_"));

    // Typed over with the same number is no change either.
    typeYears(QStringLiteral("30"));
    clickInto(ui().txtPatientName[1]);
    EXPECT_EQ(ui().txtBirthDate->Text(), QStringLiteral("01/25/1990"));
    EXPECT_TRUE(messages.empty());
}

TEST_F(EntryRules, ARefusedBirthDatePullingTheFocusOutOfTheYearsBoxChangesNothing)
{
    setAge("39", "9");
    typeBirthDate(QStringLiteral("03132020"));
    clickInto(ui().txtYears);
    EXPECT_EQ(messages.texts(), QStringList{kInvalid});
    EXPECT_EQ(focus(), ui().txtBirthDate);
    EXPECT_EQ(ui().txtBirthDate->Text(), QStringLiteral("03/13/2020"));
    EXPECT_EQ(ui().txtYears->Text(), QStringLiteral("39_"));
    EXPECT_EQ(ui().txtMonths->Text(), QStringLiteral("9_"));
}

TEST_F(EntryRules, AnEmptiedYearsBoxCountsAsNoYears)
{
    typeYears(QStringLiteral("45"));
    clickInto(ui().txtPatientName[0]);
    ASSERT_EQ(ui().txtBirthDate->Text(), QStringLiteral("01/01/1975"));

    typeYears(QString());   // the clerk empties it
    clickInto(ui().txtPatientName[0]);
    EXPECT_EQ(ui().txtBirthDate->Text(), QStringLiteral("01/01/2020"));

    // An empty box that the clerk only passed through leaves the date alone.
    ui().txtBirthDate->setText(QStringLiteral("05/20/1980"));
    clickInto(ui().txtYears);
    clickInto(ui().txtPatientName[0]);
    EXPECT_EQ(ui().txtBirthDate->Text(), QStringLiteral("05/20/1980"));
    EXPECT_TRUE(messages.empty());
}

TEST_F(EntryRules, TheMonthsBoxChangesNoBirthDate)
{
    ui().txtBirthDate->setText(QStringLiteral("05/20/1980"));
    clickInto(ui().txtMonths);
    QTest::keyClicks(ui().txtMonths, QStringLiteral("11"));
    clickInto(ui().txtPatientName[0]);
    EXPECT_EQ(ui().txtBirthDate->Text(), QStringLiteral("05/20/1980"));
}

// ---- names ---------------------------------------------------------------------------------

TEST_F(EntryRules, EnterInANameBoxChecksTheName)
{
    const struct {
        int box;
        const char* name;
        const char* message;   // empty: none
    } cases[] = {
        {0, "JUAN2", "Last Name must not contain numbers"},
        {0, "", "Last Name must not contain numbers"},
        {0, "DELA CRUZ", ""},
        {0, "SANTOS-REYES", ""},
        {0, "O'NEIL", "Last Name must not contain numbers"},
        {1, "MA. LUISA", ""},
        {1, "JOSE3", "First Name must not contain numbers"},
        {2, "P@Z", "Middle Name must not contain numbers"},
        {2, "", "Middle Name must not contain numbers"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        QLineEdit* box = ui().txtPatientName[size_t(c.box)];
        box->setText(QString::fromLatin1(c.name));
        clickInto(box);
        box->end(false);
        QTest::keyClick(box, Qt::Key_Return);
        if (*c.message == 0) {
            EXPECT_TRUE(messages.empty());
            continue;
        }
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().text, QString::fromLatin1(c.message));
        EXPECT_EQ(messages.last().title, QStringLiteral("Patients Name"));
        EXPECT_EQ(messages.last().icon, MsgIcon::Exclamation);
        EXPECT_EQ(focus(), box);
        EXPECT_EQ(box->selectedText(), QString::fromLatin1(c.name));
        EXPECT_EQ(box->text(), QString::fromLatin1(c.name)) << "nothing typed is taken away";
    }
}

TEST_F(EntryRules, OnlyEnterChecksTheName)
{
    QLineEdit* last = ui().txtPatientName[0];
    clickInto(last);
    QTest::keyClicks(last, QStringLiteral("JUAN2"));   // typed characters are never filtered
    EXPECT_EQ(last->text(), QStringLiteral("JUAN2"));
    pressTab();
    clickInto(ui().txtPatientName[2]);
    EXPECT_TRUE(messages.empty());

    // The keypad's Enter is Enter too.
    clickInto(last);
    QTest::keyClick(last, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(messages.count(), 1);
}

} // namespace
} // namespace Tavrolin::Testing
