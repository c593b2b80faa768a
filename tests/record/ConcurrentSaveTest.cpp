// Two clerks on one patient, each at a desk of their own (a record control on a connection of
// its own), on both backends: what the later save keeps of the earlier one. A column only one
// of them changed keeps that change; one both changed to different values stops the later save
// before it writes anything, until its clerk has chosen (or reloaded).

#include "MasterFixture.h"

#include "Tavrolin/common/SharedState.h"
#include "Tavrolin/platform/Clock.h"
#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/ui/Modal.h"
#include "Tavrolin/record/RecordMerge.h"
#include "Tavrolin/record/SaveConflictDialog.h"
#include "Tavrolin/lookup/ctlBrowseList.h"
#include "Tavrolin/record/ctlPatMaster_p.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <functional>

namespace Tavrolin::Testing {
namespace {

using namespace Qt::StringLiterals;

// Plays two clerks in one process by switching the connection and user settings in SharedState
// between two desks. Each test opens the patient at the first desk, lets the second desk load,
// edit and save the same patient, and then saves at the first. That order matters: the first form
// has to hold the older values for the merge to have anything to compare. The results are checked
// in the stored rows, the history copies, the messages and the form itself.
const QString kHosp = u"00004321"_s;

// The first desk uses db() and settings from the base fixture; the second owns a connection and
// the settings of EMP002. SharedState holds plain pointers to whichever pair is in use, so every
// switch has to be undone before the first clerk goes on.
class ConcurrentSave : public MasterFormTest {
protected:
    void SetUp() override
    {
        MasterFormTest::SetUp();
        // The second connection comes first, because the settings of EMP002 are built on it.
        otherDesk = openAnother();
        otherSettings = std::make_unique<FakeUserSettings>(otherDesk.get(), u"EMP002"_s);
        insert(u"tbMaster"_s, {{u"HospNum"_s, kHosp}, {u"LastName"_s, u"SANTOS"_s}, {u"FirstName"_s, u"MARIA"_s},
                               {u"Sex"_s, u"F"_s}, {u"eMail"_s, u"old@example.ph"_s}});
        insert(u"tbMaster2"_s, {{u"HospNum"_s, kHosp}, {u"BirthPlace"_s, u"ILOILO"_s}});
    }

    void TearDown() override
    {
        // SharedState is pointed back before anything is freed, since a test that stopped halfway
        // could leave it on the other desk's objects. The settings go before the connection they
        // were given, and the base fixture is taken down last.
        SharedState::current().setConnection(&db());
        SharedState::current().setUserSettings(settings.get());
        otherSettings.reset();
        otherDesk.reset();
        MasterFormTest::TearDown();
    }

    // The other clerk opens the patient at the other desk, edits and saves.
    void otherClerkSaves(const std::function<void(ctlPatMaster&)>& edit)
    {
        SharedState& state = SharedState::current();
        state.setConnection(otherDesk.get());
        state.setUserSettings(otherSettings.get());
        {
            // The harness lives in its own block so that the other clerk's form is gone before
            // SharedState returns to the first desk.
            RecordHarness b;
            b.record().setHospNum(kHosp);
            // An empty stay number opens the patient alone, so only the patient's own rows are in
            // play.
            b.record().setIdNum(QString());
            b.startEditing();
            edit(b.record());
            ctlPatMasterPrivate::get(&b.record())->cmdOptions(0)->click();
            // Makes sure that the other save really happened; if it had been refused, the merge
            // checks that follow would have nothing to merge.
            EXPECT_EQ(b.messages.texts(), QStringList{u"Successfully saved."_s});
        }
        Clock::setFixed(RecordHarness::fixedNow());
        // Without this switch back, SharedState would go on offering the other desk's connection
        // and EMP002 to the first clerk's save.
        state.setConnection(&db());
        state.setUserSettings(settings.get());
    }

    // Index 1 is the first name and index 0 the last name, as the stored columns checked below
    // show.
    static QLineEdit* firstName(ctlPatMaster& r) { return ctlPatMasterPrivate::get(&r)->patientPage().ui().txtPatientName[1]; }

    // Reads the stored row and not the form, so a value that is only displayed cannot pass for a
    // saved one. Its columns are looked up in lower case.
    StoredRow master() { return row(u"tbMaster"_s, kHosp); }

    std::unique_ptr<DbConnection> otherDesk;
    std::unique_ptr<FakeUserSettings> otherSettings;
};

// Gathers the labels at every depth of the dialog, so the checks do not depend on its layout.
QStringList labelsOf(QDialog& d)
{
    QStringList out;
    for (const QLabel* l : d.findChildren<QLabel*>())
        out << l->text();
    return out;
}

TEST_P(ConcurrentSave, ChangesOfDifferentEntriesAreBothKeptAndTheFormShowsTheOtherOnes)
{
    open(kHosp);
    startEditing();
    // The two edits fall in different tables, FirstName in tbMaster and BirthPlace in tbMaster2,
    // so the merge is tried on both.
    otherClerkSaves([](ctlPatMaster& b) {
        firstName(b)->setText(u"MARIBEL"_s);
        ctlPatMasterPrivate::get(&b)->patientPage().ui().ctlBrowseListBirthPlace->setValue(u"CEBU"_s);
    });
    // LastName is in the same row as the other clerk's FirstName. A save that wrote the whole row
    // from this form would put MARIA back over MARIBEL.
    page1().txtPatientName[0]->setText(u"SANTOS-REYES"_s);
    page1().txtEmailAdd->setText(u"maria@example.ph"_s);
    pressSave();
    EXPECT_EQ(messages().texts(), QStringList{u"Successfully saved."_s});
    EXPECT_EQ(master().at(u"firstname"_s), c("MARIBEL"));
    EXPECT_EQ(master().at(u"lastname"_s), c("SANTOS-REYES"));
    EXPECT_EQ(master().at(u"email"_s), c("maria@example.ph"));
    EXPECT_EQ(row(u"tbMaster2"_s, kHosp).at(u"birthplace"_s), c("CEBU"));
    // The form has to take over the merged values as well, or the clerk would go on looking at the
    // old first name and birthplace.
    EXPECT_EQ(firstName(record())->text(), u"MARIBEL"_s);
    EXPECT_EQ(page1().ctlBrowseListBirthPlace->Value(), u"CEBU"_s);

    // Saved again unedited, nothing goes back: the save took the other clerk's values as its base.
    const StoredRow before = master();
    messages().clear();
    pressSave();
    EXPECT_EQ(messages().texts(), QStringList{u"Successfully saved."_s});
    // Compares the whole row, so a change to any column by the second save is noticed.
    EXPECT_EQ(master(), before);
}

// Both changed the first name: nothing is written until the clerk has chosen; the choice saves
// once, with the clerk's other changes.
TEST_P(ConcurrentSave, ChangesOfTheSameEntryAskTheClerkAndTheChoiceSavesOnce)
{
    // Each answer presses a real button of the dialog and returns its result as the outcome of the
    // modal call. Only the first two save; reload and cancel differ in what the box shows
    // afterwards.
    const struct {
        const char* name;
        std::function<int(SaveConflictDialog&)> answer;
        QString firstName;   // stored after it; empty: nothing saved by this clerk
        QString shown;       // in the box after it
    } cases[] = {
        {"keep mine", [](SaveConflictDialog& d) { d.saveButton()->click(); return d.result(); }, u"MARIA LUISA"_s,
         u"MARIA LUISA"_s},
        {"take theirs",
         [](SaveConflictDialog& d) {
             // Entry 0 is the only conflict, and false picks the other clerk's value for it.
             d.choose(0, false);
             d.saveButton()->click();
             return d.result();
         },
         u"MARIBEL"_s, u"MARIBEL"_s},
        {"reload", [](SaveConflictDialog& d) { d.reloadButton()->click(); return d.result(); }, QString(),
         u"MARIBEL"_s},
        {"cancel", [](SaveConflictDialog& d) { d.cancelButton()->click(); return d.result(); }, QString(),
         u"MARIA LUISA"_s},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const QString hosp = kHosp;
        // Puts both names back, since an earlier case may have stored MARIA LUISA or SANTOS-REYES.
        // The history rows stay, which is why they are counted relative to copies.
        exec(u"update Patient_Data.tbMaster set FirstName = 'MARIA', LastName = 'SANTOS'"_s);
        // Destroyed first on purpose: a plain assignment would build the new harness while the old
        // one still existed.
        h.reset();
        h = std::make_unique<RecordHarness>();
        open(hosp);
        startEditing();
        otherClerkSaves([](ctlPatMaster& b) { firstName(b)->setText(u"MARIBEL"_s); });
        // Counted after the other clerk's save, so any further copy comes from this clerk.
        const int copies = historyRows(u"tbHisMaster"_s, hosp);
        firstName(record())->setText(u"MARIA LUISA"_s);
        // This second edit has no conflict. It has to wait for the decision about the first name
        // and then be saved with it, whichever value is chosen.
        page1().txtPatientName[0]->setText(u"SANTOS-REYES"_s);

        QStringList shownInDialog;
        int dialogs = 0;
        QSignalSpy saved(&record(), &ctlPatMaster::Saved);
        {
            // The handler answers the dialog while pressSave is still running, so the checks
            // inside it see the database at the moment of the question.
            ScopedModalHandler handler([&](QDialog& d) {
                ++dialogs;
                shownInDialog = labelsOf(d);
                // Nothing is written while the clerk decides.
                EXPECT_EQ(master().at(u"firstname"_s), c("MARIBEL"));
                EXPECT_EQ(master().at(u"lastname"_s), c("SANTOS"));
                EXPECT_EQ(historyRows(u"tbHisMaster"_s, hosp), copies);
                // The cast to a reference throws if some other dialog appears, so an unexpected
                // one cannot be answered by mistake.
                return k.answer(dynamic_cast<SaveConflictDialog&>(d));
            });
            pressSave();
        }
        // One question is enough: after the choice the save goes through without asking again.
        EXPECT_EQ(dialogs, 1);
        EXPECT_TRUE(shownInDialog.contains(u"1. Patient Name - First Name"_s)) << shownInDialog.join(u" | "_s).toStdString();
        EXPECT_TRUE(shownInDialog.contains(u"MARIA LUISA"_s));
        EXPECT_TRUE(shownInDialog.contains(u"MARIBEL"_s));
        // Who saved theirs: the other clerk's employee code, as their history copy holds it.
        EXPECT_TRUE(std::any_of(shownInDialog.begin(), shownInDialog.end(),
                                [](const QString& t) { return t.startsWith(u"saved by EMP002 on "_s); }))
            << shownInDialog.join(u" | "_s).toStdString();
        // Reload and cancel: no message, no Saved signal and no new history copy, and the other
        // clerk's first name stays.
        if (k.firstName.isEmpty()) {
            EXPECT_TRUE(messages().empty()) << messages().texts().join(u'\n').toStdString();
            EXPECT_EQ(saved.count(), 0);
            EXPECT_EQ(master().at(u"firstname"_s), c("MARIBEL"));
            EXPECT_EQ(historyRows(u"tbHisMaster"_s, hosp), copies);
        } else {
            EXPECT_EQ(messages().texts(), QStringList{u"Successfully saved."_s});
            EXPECT_EQ(saved.count(), 1);
            EXPECT_EQ(master().at(u"firstname"_s), Cell::of(k.firstName));
            EXPECT_EQ(master().at(u"lastname"_s), c("SANTOS-REYES"));
            // Exactly one more copy shows that the choice led to a single save and not to one
            // before and one after the dialog.
            EXPECT_EQ(historyRows(u"tbHisMaster"_s, hosp), copies + 1);
        }
        // After cancel the box still holds MARIA LUISA although MARIBEL is stored, so the clerk's
        // typing is not lost; after reload it shows MARIBEL.
        EXPECT_EQ(firstName(record())->text(), k.shown);
        messages().clear();
    }
}

// A host calling Save itself gets the conflict as an Error naming both values; no dialog.
TEST_P(ConcurrentSave, AHostsSaveOfAnEntryChangedMeanwhileGetsAnErrorAndWritesNothing)
{
    open(kHosp);
    startEditing();
    otherClerkSaves([](ctlPatMaster& b) { firstName(b)->setText(u"MARIBEL"_s); });
    firstName(record())->setText(u"MARIA LUISA"_s);
    // The host's way in: validate, then Save, with no button pressed.
    ASSERT_TRUE(record().ValidateData());
    int dialogs = 0;
    // Counts any dialog that opens, so the check for none below rests on evidence.
    ScopedModalHandler handler([&](QDialog&) { ++dialogs; return 0; });
    try {
        record().Save();
        ADD_FAILURE() << "the save went through";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), kSaveConflict);
        EXPECT_TRUE(e.description().startsWith(u"Nothing was saved: another user saved this record"_s));
        EXPECT_TRUE(e.description().contains(u"1. Patient Name - First Name: yours \"MARIA LUISA\", theirs \"MARIBEL\" (saved by EMP002"_s))
            << e.description().toStdString();
    }
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(master().at(u"firstname"_s), c("MARIBEL"));
    // The one copy belongs to the other clerk's save; the refused save has added none.
    EXPECT_EQ(historyRows(u"tbHisMaster"_s, kHosp), 1);
}

// The stay's rows merge the same way; who saved theirs comes from the tbHisMaster copy of the
// edit that the stay row's latest history copy carries.
TEST_P(ConcurrentSave, TheStaysRowsMergeTooAndAConflictNamesWhoSavedThem)
{
    const QString id = u"I100"_s;
    // The patient and stay rows carry the link between HospNum and IDNum; the guarantor and
    // informant rows are found by IDNum alone.
    insert(u"tbPatient"_s, {{u"HospNum"_s, kHosp}, {u"IDNum"_s, id}});
    insert(u"tbPatient2"_s, {{u"IDNum"_s, id}});
    insert(u"tbpatientGuarantor"_s, {{u"IDNum"_s, id}, {u"GuarantorName"_s, u"PEDRO||CRUZ"_s}});
    insert(u"tbpatientInformant"_s, {{u"IDNum"_s, id}, {u"InformantName"_s, u"ANA||CRUZ"_s}});
    const auto guarantor = [](ctlPatMaster& r) { return ctlPatMasterPrivate::get(&r)->accountPage().ui().ctlContactResponsible; };
    // The same switch to the other desk and back as in otherClerkSaves, but with the stay number
    // set, so that the guarantor's entries are loaded and saved too.
    const auto otherClerkAt = [&](const QString& address) {
        SharedState& state = SharedState::current();
        state.setConnection(otherDesk.get());
        state.setUserSettings(otherSettings.get());
        {
            RecordHarness b;
            b.record().setHospNum(kHosp);
            b.record().setIdNum(id);
            b.startEditing();
            guarantor(b.record())->setAddress(address);
            ctlPatMasterPrivate::get(&b.record())->cmdOptions(0)->click();
            EXPECT_EQ(b.messages.texts(), QStringList{u"Successfully saved."_s});
        }
        Clock::setFixed(RecordHarness::fixedNow());
        state.setConnection(&db());
        state.setUserSettings(settings.get());
    };
    const auto storedAddress = [&] {
        return readRow(u"tbpatientGuarantor"_s, {{u"IDNum"_s, id}}).at(u"guarantoraddress"_s);
    };

    open(kHosp, id);
    startEditing();
    otherClerkAt(u"LOT 5 BLK 2"_s);
    // The edits touch different tables, the e-mail in tbMaster and the address in
    // tbpatientGuarantor, so both are kept without a question.
    page1().txtEmailAdd->setText(u"maria@example.ph"_s);
    pressSave();
    EXPECT_EQ(messages().texts(), QStringList{u"Successfully saved."_s});
    EXPECT_EQ(storedAddress(), c("LOT 5 BLK 2"));
    EXPECT_EQ(master().at(u"email"_s), c("maria@example.ph"));
    EXPECT_EQ(guarantor(record())->Address(), u"LOT 5 BLK 2"_s);

    // The form is not opened again: its base is now LOT 5 BLK 2, taken over by the save above. LOT
    // 7 and LOT 9 both differ from that base and from each other, which makes the conflict.
    otherClerkAt(u"LOT 7"_s);
    guarantor(record())->setAddress(u"LOT 9"_s);
    ASSERT_TRUE(record().ValidateData());
    try {
        record().Save();
        ADD_FAILURE() << "the save went through";
    } catch (const Error& e) {
        EXPECT_TRUE(e.description().contains(u"(Address): yours \"LOT 9\", theirs \"LOT 7\" (saved by EMP002 on "_s))
            << e.description().toStdString();
    }
    // The refused save has left the other clerk's address in place.
    EXPECT_EQ(storedAddress(), c("LOT 7"));
}

TAVROLIN_DB_TEST_SUITE(ConcurrentSave);

} // namespace
} // namespace Tavrolin::Testing
