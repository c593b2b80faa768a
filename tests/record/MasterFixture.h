#pragma once

// The record control on a database, both backends: the master rows loaded into the real form
// and saved from it, with the host's user-settings object (its connection for the history
// copies, its log) and the clock fixed at 03/10/2020 10:00 AM.

#include "RecordFixture.h"
#include "record_data/RecordDataFixture.h"
#include "support/FakeUserSettings.h"

#include "Tavrolin/entry/ctlContact.h"
#include "Tavrolin/platform/ui/MaskedEdit.h"
#include "Tavrolin/record/AccountPage.h"
#include "Tavrolin/record/FamilyPage.h"
#include "Tavrolin/record/PatientPage.h"
#include "Tavrolin/record/ctlPatMaster_p.h"

#include <memory>

namespace Tavrolin::Testing {

class MasterFormTest : public RecordDataTest {
protected:
    void SetUp() override;
    void TearDown() override;

    ctlPatMaster& record() { return h->record(); }
    const PatientPage::Controls& page1() { return ctlPatMasterPrivate::get(&record())->patientPage().ui(); }
    const FamilyPage::Controls& page2() { return ctlPatMasterPrivate::get(&record())->familyPage().ui(); }
    const AccountPage::Controls& page3() { return ctlPatMasterPrivate::get(&record())->accountPage().ui(); }
    MessageRecorder& messages() { return h->messages; }

    // What a host writes: HospNum, then IdNum (by default no admission number: no stay).
    void open(const QString& hospNum, const QString& idNum = QString());
    // "&Update" with the rights that allow it.
    void startEditing() { h->startEditing(); }
    // "Sa&ve" as the clerk presses it.
    void pressSave();

    QLineEdit* page1Box(int nameIndex) { return page1().txtPatientName[size_t(nameIndex)]; }
    MaskedEdit* birthDateBox() { return page1().txtBirthDate; }
    ctlContact* page2Spouse() { return page2().ctlContactSpouse; }

    // The one row of the patient in a table of Patient_Data, every column.
    StoredRow row(const QString& table, const QString& hospNum);
    int historyRows(const QString& table, const QString& hospNum);

    std::unique_ptr<FakeUserSettings> settings;
    std::unique_ptr<RecordHarness> h;
};

} // namespace Tavrolin::Testing
