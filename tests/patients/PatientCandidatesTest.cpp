/*
 * Drives the patient dialog to the point where it would issue a new hospital number and checks
 * that the candidates window steps in first. Each test seeds a database, and the fixture publishes
 * its connection through SharedState and records message boxes. A modal handler plays the clerk:
 * it notes what the window lists, performs one Act and returns the window's result to the dialog.
 * The tests then compare the number box, the dialog's result and the next number of the counter.
 * That counter is shared state, so cases that expect particular numbers depend on where the
 * previous one left it.
 */
#include "support/Child.h"
#include "support/DbTest.h"
#include "support/MessageRecorder.h"

#include "Tavrolin/common/SharedState.h"
#include "Tavrolin/patients/PatientCandidatesDialog.h"
#include "Tavrolin/patients/frmPatient.h"
#include "Tavrolin/platform/ui/Modal.h"
#include "Tavrolin/platform/db/Recordset.h"
#include "Tavrolin/platform/db/SqlDialect.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <optional>

namespace Tavrolin::Testing {
namespace {

QString q(const char* s)
{
    return QString::fromUtf8(s);
}

// What the clerk does in the candidates window, once it shows.
enum class Act { Use, UseSecond, Different, Cancel, AltD, AltU, Escape };

class PatientCandidatesTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Patients 1 and 2 differ only in number and in birth dates that are each other's day and
        // month swapped, 5 March and 3 May, so both must turn up as candidates. Reyes is the row
        // that must not.
        exec(q("insert into Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, BirthDate, Sex) values "
               "('00000001', 'DELA CRUZ', 'JUAN', 'SANTOS', '1980-03-05', 'M'), "
               "('00000002', 'DELA CRUZ', 'JUAN', 'SANTOS', '1980-05-03', 'M'), "
               "('00000003', 'REYES', 'ANA', 'LIM', '1990-01-02', 'F')"));
        // SharedState gets a plain pointer to the fixture's connection, so this has to follow
        // DbTest::SetUp, and TearDown has to clear it before DbTest::TearDown.
        SharedState::current().setConnection(&db());
        messages.emplace();
    }
    void TearDown() override
    {
        messages.reset();
        SharedState::current().setConnection(nullptr);
        DbTest::TearDown();
    }

    // Types a second registration of Juan that the designed search does not find (its last
    // name is no prefix of DELA CRUZ) and asks for a new number.
    void typeJuanAndAskForANumber(frmPatient& dialog)
    {
        child<QLineEdit>(dialog, "txtLastName").setText(q("Delacruz"));
        child<QLineEdit>(dialog, "txtFirstName").setText(q("Juan"));
        child<QLineEdit>(dialog, "txtMiddleName").setText(q("Santos"));
        child<QLineEdit>(dialog, "txtBirthDate").setText(q("03/05/1980"));
        child<QRadioButton>(dialog, "OptionSexM").setChecked(true);
        // The answer is queued before the click because the question is asked while the click is
        // still running.
        messages->answer(MsgResult::Yes);   // " Patient not found. Create a new one?"
        child<QPushButton>(dialog, "cmdSearch").click();
    }

    // The next number the procedure would give: whether the dialog drew one.
    QString nextNumber()
    {
        // Asking draws a number itself. If the dialog took 00000001, this returns 00000002; if it
        // took none, this returns 00000001. Field 1 is the second column, the formatted number.
        Recordset rs = db().callProcedure(q("Patient_Data.dbo.sp_Adm_GetNewHospNum"));
        return rs.field(1).text();
    }

    std::optional<MessageRecorder> messages;
    QStringList shown;        // hospital numbers the candidates window listed
    QStringList grades;
    int windows = 0;

    ModalHandler acting(Act act)
    {
        // Stands in for running the dialog modally, so its return value is what the caller sees as
        // the answer. A dialog of another type is rejected without being counted in windows.
        return [this, act](QDialog& d) -> int {
            auto* c = qobject_cast<PatientCandidatesDialog*>(&d);
            if (!c)
                return QDialog::Rejected;
            ++windows;
            auto& grid = child<QTableWidget>(*c, "grdCandidates");
            for (int r = 0; r < grid.rowCount(); ++r) {
                shown << grid.item(r, 0)->text();
                grades << grid.item(r, 4)->text();
            }
            c->show();
            // Alt shortcuts are delivered to the active window, so the key cases would do nothing
            // if sent earlier.
            EXPECT_TRUE(QTest::qWaitForWindowActive(c));
            switch (act) {
            case Act::Use: child<QPushButton>(*c, "cmdUse").click(); break;
            case Act::UseSecond:
                // Down moves from the first row to the second, which works because the window
                // opens with the first row current. Alt+U must then use the row the clerk moved
                // to.
                grid.setFocus();
                QTest::keyClick(&grid, Qt::Key_Down);
                QTest::keyClick(c, Qt::Key_U, Qt::AltModifier);
                break;
            case Act::Different: child<QPushButton>(*c, "cmdDifferent").click(); break;
            case Act::Cancel: child<QPushButton>(*c, "cmdCancel").click(); break;
            case Act::AltD: QTest::keyClick(c, Qt::Key_D, Qt::AltModifier); break;
            case Act::AltU: QTest::keyClick(c, Qt::Key_U, Qt::AltModifier); break;
            case Act::Escape: QTest::keyClick(c, Qt::Key_Escape); break;
            }
            // A mnemonic presses its button as an animated click, a moment later.
            EXPECT_TRUE(QTest::qWaitFor([c] { return !c->isVisible(); }, 3000)) << "the window closed";
            return c->result();
        };
    }
};

TEST_P(PatientCandidatesTest, ALikelyPatientMustBeUsedOrDeclinedBeforeANumberIsIssued)
{
    // "Different" ends with the new number in the box but the link dialog not accepted, since
    // drawing a number is not yet choosing a patient. Cancel and Escape leave the box empty and
    // the counter untouched.
    const struct {
        Act act;
        const char* hospNum;    // in the number box afterwards
        bool accepted;          // the link dialog closed with a choice
        bool numberDrawn;
    } cases[] = {
        {Act::Use, "00000001", true, false},
        {Act::AltU, "00000001", true, false},
        {Act::UseSecond, "00000002", true, false},
        {Act::Different, "00000001", false, true},   // a new number: the first of a new database
        {Act::AltD, "00000001", false, true},
        {Act::Cancel, "", false, false},
        {Act::Escape, "", false, false},
    };
    for (const auto& c : cases) {
        shown.clear();
        grades.clear();
        ScopedModalHandler modal(acting(c.act));
        frmPatient dialog;
        typeJuanAndAskForANumber(dialog);
        // Order counts in this comparison: the patient with the same birth date comes before the
        // one with day and month swapped, although both are graded certain.
        EXPECT_EQ(shown, (QStringList{q("00000001"), q("00000002")})) << int(c.act);
        EXPECT_EQ(grades, (QStringList{q("certain"), q("certain")})) << int(c.act);
        EXPECT_EQ(child<QLineEdit>(dialog, "txtHospNum").text(), q(c.hospNum)) << int(c.act);
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted) << int(c.act);
        // The boxes keep what was typed whatever the answer.
        EXPECT_EQ(child<QLineEdit>(dialog, "txtLastName").text(), q("Delacruz"));
        const QString next = nextNumber();
        EXPECT_EQ(next == q("00000001"), !c.numberDrawn) << int(c.act) << " next " << next.toStdString();
        // Winds the counter back so that the next case again starts at 00000001; nextNumber has
        // drawn from it even where the dialog did not. SQLite keeps the last number issued, hence
        // 0, while setval with false makes 1 the next value handed out.
        exec(db().backend() == Backend::SQLite
                 ? q("update Patient_Data.tbHospNumCounter set LastValue = 0")
                 : q("select setval('patient_data.hospnumseq', 1, false)"));
    }
}

TEST_P(PatientCandidatesTest, WithoutCandidatesOrWithTheCheckOffNothingChanges)
{
    ScopedModalHandler modal(acting(Act::Cancel));
    {
        frmPatient dialog;
        child<QLineEdit>(dialog, "txtLastName").setText(q("Zzyzx"));
        child<QLineEdit>(dialog, "txtFirstName").setText(q("Nobody"));
        messages->answer(MsgResult::Yes);
        child<QPushButton>(dialog, "cmdSearch").click();
        // The seeded patients were inserted directly and did not move the counter, so the first
        // number drawn is still 00000001. The second dialog below goes on from there to 00000002.
        EXPECT_EQ(child<QLineEdit>(dialog, "txtHospNum").text(), q("00000001"));
    }
    {
        frmPatient dialog;
        EXPECT_TRUE(dialog.duplicateCheck());
        dialog.setDuplicateCheck(false);
        // setProperty returns true only for a property declared in the class; a misspelt name
        // would create a dynamic property and return false.
        EXPECT_TRUE(dialog.setProperty("duplicateCheck", false));   // a host reaching it by name
        typeJuanAndAskForANumber(dialog);
        EXPECT_EQ(child<QLineEdit>(dialog, "txtHospNum").text(), q("00000002"));
    }
    EXPECT_EQ(windows, 0);
    EXPECT_EQ(messages->count(), 2);
}

TEST_P(PatientCandidatesTest, ViewOfTheOpenPatientOnlyShows)
{
    PatientDemographics open;
    open.hospNum = q("00000001");
    open.lastName = q("DELA CRUZ");
    open.firstName = q("JUAN");
    open.middleName = q("SANTOS");
    open.birthDate = QDate(1980, 3, 5);
    const auto found = PatientMatcher(db()).findCandidates(open, 10);
    PatientCandidatesDialog view(found, PatientCandidatesDialog::Mode::View);
    // The view is never shown, so isVisible would be false for each button. isVisibleTo tells
    // whether a button would appear along with its window.
    EXPECT_FALSE(child<QPushButton>(view, "cmdUse").isVisibleTo(&view));
    EXPECT_FALSE(child<QPushButton>(view, "cmdDifferent").isVisibleTo(&view));
    EXPECT_EQ(child<QPushButton>(view, "cmdCancel").text(), q("&Close"));
    EXPECT_EQ(child<QTableWidget>(view, "grdCandidates").rowCount(), 1);   // itself left out
    EXPECT_EQ(view.currentHospNum(), q("00000002"));

    // The host's view of the open patient, by its number.
    QStringList titles;
    {
        ScopedModalHandler modal([&](QDialog& d) {
            titles << d.windowTitle();
            shown << child<QTableWidget>(d, "grdCandidates").item(0, 0)->text();
            return int(QDialog::Rejected);
        });
        PatientCandidatesDialog::showPossibleDuplicates(nullptr, db(), q("00000001"));
        // The handler would add a second title if a window opened here, so the single title
        // expected below also proves that an unknown number opens none.
        PatientCandidatesDialog::showPossibleDuplicates(nullptr, db(), q("99999999"));   // no record: nothing
    }
    EXPECT_EQ(titles, QStringList{q("Possible duplicates of 00000001")});
    EXPECT_EQ(shown, QStringList{q("00000002")});

    // For a look at the window (TAVROLIN_SCREENSHOTS=folder): the default font and 13 pt.
    const QByteArray folder = qgetenv("TAVROLIN_SCREENSHOTS");
    if (!folder.isEmpty()) {
        const QFont original = QApplication::font();
        // 0 keeps the original point size, and the number also ends up in the file name:
        // candidates-0.png and candidates-13.png. Nothing is asserted about the pictures.
        for (int points : {0, 13}) {
            QFont font = original;
            if (points)
                font.setPointSize(points);
            QApplication::setFont(font);
            PatientCandidatesDialog shot(PatientMatcher(db()).findCandidates(
                                             [] { PatientDemographics d; d.lastName = q("Dela Cruz");
                                                  d.firstName = q("Juan"); d.middleName = q("S.");
                                                  d.birthDate = QDate(1980, 5, 3); return d; }(), 10),
                                         PatientCandidatesDialog::Mode::BeforeNewNumber);
            shot.show();
            QTest::qWaitForWindowExposed(&shot);
            shot.grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/candidates-%1.png").arg(points));
        }
        // The font belongs to the whole application and would otherwise carry over into later
        // tests.
        QApplication::setFont(original);
    }
}

TAVROLIN_DB_TEST_SUITE(PatientCandidatesTest);

} // namespace
} // namespace Tavrolin::Testing
