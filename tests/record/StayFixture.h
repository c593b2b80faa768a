#pragma once

// The stay's tests: a record control on the test database (both backends) whose hospital and
// admission number boxes the test fills as the host's writes would, with the stay, guarantor
// and informant loaded and saved through StaySections. The clock is fixed at
// 03/10/2020 10:00 AM and the current user is CLERK9.

#include "RecordFixture.h"
#include "record_data/RecordDataFixture.h"

#include "Tavrolin/common/SharedState.h"
#include "Tavrolin/record/AccountPage.h"
#include "Tavrolin/record/PatientPage.h"
#include "Tavrolin/record/SectionCodes.h"
#include "Tavrolin/record/RecordForm.h"
#include "Tavrolin/record/StaySections.h"
#include "Tavrolin/record/ctlPatMaster_p.h"

#include <QLabel>
#include <QLineEdit>
#include <memory>

namespace Tavrolin::Testing {

class StayTest : public RecordDataTest {
protected:
    static inline const QString kHosp = QStringLiteral("00001234");
    static inline const QString kUser = QStringLiteral("CLERK9");
    // Reference data of Build_File.
    static inline const QString kCompany = QStringLiteral("C-0001");
    static inline const QString kCompanyName = QStringLiteral("BAGONG SILANG RICE MILL, INC.");
    static inline const QString kInsurer = QStringLiteral("H-0001");
    static inline const QString kInsurerName = QStringLiteral("KALINGA HEALTH CARE PLANS INC.");
    static inline const QString kMemberType = QStringLiteral("EP");
    static inline const QString kMemberTypeName = QStringLiteral("EMPLOYED - PRIVATE SECTOR");

    void SetUp() override
    {
        RecordDataTest::SetUp();
        SharedState::current().setConnection(&db());
        SharedState::current().setUserId(kUser);
        h = std::make_unique<RecordHarness>();
        stay = std::make_unique<StaySections>(ctlPatMasterPrivate::get(&record())->form());
    }

    void TearDown() override
    {
        stay.reset();
        h.reset();
        SharedState::current().setUserId(QString());
        SharedState::current().setConnection(nullptr);
        RecordDataTest::TearDown();
    }

    // A new control in its designed state, as the library's own window creates one each time.
    void freshRecord()
    {
        stay.reset();
        h.reset();   // first: its message recorder puts back the handler it replaced
        h = std::make_unique<RecordHarness>();
        stay = std::make_unique<StaySections>(ctlPatMasterPrivate::get(&record())->form());
    }

    ctlPatMaster& record() { return h->record(); }
    const PatientPage::Controls& patient() { return ctlPatMasterPrivate::get(&record())->patientPage().ui(); }
    const AccountPage::Controls& account() { return ctlPatMasterPrivate::get(&record())->accountPage().ui(); }
    QString caption() { return patient().lblPatientType->text(); }

    // The numbers in their boxes, as the host's writes of HospNum and IdNum leave them.
    void open(const QString& hospNum, const QString& idNum)
    {
        record().setHospNum(hospNum);
        patient().txtIDNum->setText(idNum);
    }
    // The stay's part of the record's load, and of its save.
    void load()
    {
        stay->LoadAdmission();
        stay->LoadGuarantor();
        stay->LoadInformant();
    }
    void save()
    {
        stay->SaveAdmission();
        stay->UpdateGuarantor();
        stay->UpdateInformant();
    }

    // Rows of the stay tables, keyed as the record keys them.
    StoredRow inPatientRow(const QString& id) { return readRow(QStringLiteral("tbPatient"), {{QStringLiteral("IDNum"), id}}); }
    StoredRow inPatient2Row(const QString& id) { return readRow(QStringLiteral("tbPatient2"), {{QStringLiteral("IDNum"), id}}); }
    StoredRow outPatientRow(const QString& id) { return readRow(QStringLiteral("tbOutPatient"), {{QStringLiteral("IDNum"), id}}); }
    StoredRow guarantorRow(const QString& id) { return readRow(QStringLiteral("tbpatientGuarantor"), {{QStringLiteral("IDNum"), id}}); }
    StoredRow informantRow(const QString& id) { return readRow(QStringLiteral("tbpatientInformant"), {{QStringLiteral("IDNum"), id}}); }

    std::unique_ptr<RecordHarness> h;
    std::unique_ptr<StaySections> stay;
};

inline Cell text(const QString& t)
{
    return Cell::of(t);
}

inline Cell text(const char* utf8)
{
    return Cell::of(QString::fromUtf8(utf8));
}

} // namespace Tavrolin::Testing
