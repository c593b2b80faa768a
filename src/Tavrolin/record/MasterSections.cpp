/*
 * Carries the two master rows between the form and the database, keyed by the hospital number that
 * stands in txtHospNum. A load checks the table name, fetches the row through RecordQueries and
 * sets the controls of the patient, family and account pages; an update reads the same controls
 * into a row struct and hands it over whole. The form is the only place the values live between a
 * load and an update, so whatever a control holds at that moment is what gets written. The
 * hospital number must be on the form before any load or update runs.
 */
#include "Tavrolin/record/MasterSections.h"

#include "Tavrolin/common/AgeRules.h"
#include "Tavrolin/common/SharedState.h"
#include "Tavrolin/common/clsDemographics.h"
#include "Tavrolin/entry/ctlAddress.h"
#include "Tavrolin/entry/ctlContact.h"
#include "Tavrolin/lookup/ctlBrowseList.h"
#include "Tavrolin/platform/Clock.h"
#include "Tavrolin/platform/DateText.h"
#include "Tavrolin/platform/Dispatch.h"
#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/Failures.h"
#include "Tavrolin/platform/ui/MaskedEdit.h"
#include "Tavrolin/platform/ui/OptionGroup.h"
#include "Tavrolin/record/AccountPage.h"
#include "Tavrolin/record/FamilyPage.h"
#include "Tavrolin/record/OptionCodes.h"
#include "Tavrolin/record/PatientPage.h"
#include "Tavrolin/record/RecordFields.h"
#include "Tavrolin/record/RecordQueries.h"
#include "Tavrolin/record/SectionCodes.h"
#include "Tavrolin/record/ctlPatMaster.h"

#include <QComboBox>
#include <QLineEdit>
#include <functional>
#include <optional>

namespace Tavrolin {

namespace {

// The routines serve one table each; a history table would need its own columns.
void requireTable(const QString& table, const char* expected)
{
    // Letter case is ignored, so "TBMASTER" passes for tbMaster, while any other name throws
    // before the form or the database is touched.
    if (table.compare(QLatin1StringView(expected), Qt::CaseInsensitive) != 0) {
        throw Error(Error::InvalidProcedureCall,
                    QStringLiteral("The patient record reads and writes %1, not %2.")
                        .arg(QLatin1StringView(expected), table));
    }
}

// Empty code and description; the field keeps its restriction and nothing reacts.
void emptyField(ctlBrowseList* field)
{
    // The field's whole state is copied, two members are blanked and the rest goes back unchanged
    // through restore, which is how the restriction survives.
    ctlBrowseList::Shown empty = field->shown();
    empty.code.clear();
    empty.description.clear();
    field->restore(empty);
}

void showEducation(QComboBox* box, const QString& text)
{
    // A text that is not among the items gives index -1, and the edit text then shows it all the
    // same. The index has to be set first, because changing it replaces the text in the edit line.
    box->setCurrentIndex(box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    box->setEditText(text);
}

// A whole name, its address and its two telephone numbers: what every relative's block shows.
void showPerson(ctlContact* block, const QString& name, const QString& address, const QString& landLine,
                const QString& mobile)
{
    block->setFullName(name);
    block->setAddress(address);
    block->setLandLine(landLine);
    block->setMobileNumber(mobile);
}

// Kept apart from showPerson because only the mother and the father have job fields filled from
// the row; the spouse and the contact get none.
void showJob(ctlContact* block, const QString& occupation, const QString& employer, const QString& employerAddress)
{
    block->setOccupation(occupation);
    block->setEmployer(employer);
    block->setEmployerAddress(employerAddress);
}

// The host's log, through the user-settings object as it is when the failure happens.
void addlog(const Error& failure)
{
    Dispatch::call(SharedState::current().userSettings(), "addlog", {QVariant(failure.description())});
}

} // namespace

// Neither load empties a field when its row is missing, so without this call a former patient's
// values would stay on the form. The hospital number is not cleared here, as the loads look their
// rows up by it.
void MasterSections::clear()
{
    PatientPage& page = m_record.patientPage();
    const PatientPage::Controls& p = page.ui();
    for (int i = 0; i < 3; ++i)
        page.setPatientName(i, QString());
    for (MaskedEdit* box : {p.txtBirthDate, p.txtYears, p.txtMonths, m_record.txtAge(), p.txtPermanentLandline,
                            p.txtPermanentMobile, p.txtPresentLandline, p.txtPresentMobile})
        box->setText(QString());
    p.optSex->clear();
    p.ctlPermanentAdd->clear();
    p.ctlTemporaryAdd->clear();
    p.txtEmailAdd->clear();
    p.OptCivilStatus->clear();
    p.txtCivilStatus->clear();
    showEducation(p.cboEducation, QString());
    for (ctlBrowseList* field : {p.ctlBrowseListBirthPlace, p.ctlBrowseListOccupation, p.ctlBrowseListEmployer,
                                 p.ctlBrowseListNationality, p.ctlBrowseListCitizenship, p.ctlBrowseListReligion,
                                 p.ctlBrowseListCivilStatus})
        emptyField(field);
    // This box sits on the account page, but its value is a tbMaster column, so it is emptied and
    // loaded together with the patient's fields.
    m_record.accountPage().ui().txtVerifiedBy->clear();
    const FamilyPage::Controls& f = m_record.familyPage().ui();
    for (ctlContact* block : {f.ctlContactSpouse, f.ctlContactContact, f.ctlContactMother, f.ctlContactFather})
        block->clear();
}

void MasterSections::LoadMaster(const QString& table, int)
{
    requireTable(table, "tbMaster");
    PatientPage& page = m_record.patientPage();
    const PatientPage::Controls& p = page.ui();
    // The query runs before any control is set, so a failure in it leaves the form as it was. A
    // control that refuses a value later on leaves the fields before it filled and those after it
    // untouched.
    const std::optional<MasterRow> found = RecordQueries(SharedState::current().db()).master(p.txtHospNum->text());
    if (!found)
        return;   // nothing on the form changes
    const MasterRow& r = *found;

    page.setPatientName(0, r.LastName);
    page.setPatientName(1, r.FirstName);
    page.setPatientName(2, r.MiddleName);

    // The date goes into the masked box first, and both age calculations read it back from there,
    // so they work on the text as the box returns it and not on the column's own text.
    p.txtBirthDate->setText(r.BirthDate);
    if (r.hasBirthDate())
        m_record.ExactAge(p.txtBirthDate->Text());   // fills the years and months
    // This runs with or without a birth date in the row, measured up to the present moment; only
    // the years and months depend on hasBirthDate.
    const short age = SharedState::current().demographics().ComputeAge(p.txtBirthDate->Text(),
                                                                        DateText::formatDateTime(Clock::now()));
    m_record.txtAge()->setText(QString::number(age));

    p.optSex->select(sexOption(r.Sex));

    // The permanent address in this order: the zip code before the municipality.
    ctlAddress* home = p.ctlPermanentAdd;
    home->setHouseNo(r.HouseStreet);
    home->setBarangay(r.Barangay);
    home->setZipcode(r.Zipcode);
    home->setMunicipality(r.CityMunicipalityPSGC);
    home->setCountry(r.Country);

    p.txtPermanentLandline->setText(r.TelNum);
    p.ctlBrowseListOccupation->setValue(r.Occupation);

    // One code feeds three controls: the lookup field, the text box and the option group. Only the
    // option group is read back by masterFromForm, so a change to the other two alone is not
    // saved.
    p.ctlBrowseListCivilStatus->setValueID(r.CivilStatus);
    p.txtCivilStatus->setText(r.CivilStatus);
    // With a code that has no option, the group is left as it stands and not cleared, so an
    // earlier selection remains unless clear ran first.
    if (const int option = civilStatusOption(r.CivilStatus); option != kNoOption)
        p.OptCivilStatus->select(option);

    // The present address in this order: the municipality before the zip code; it has no country.
    ctlAddress* present = p.ctlTemporaryAdd;
    present->setHouseNo(r.HouseStreetTemp);
    present->setBarangay(r.BarangayTemp);
    present->setMunicipality(r.CityMunicipalityPSGCTemp);
    present->setZipcode(r.ZipCodeTemp);

    p.txtPermanentMobile->setText(r.CellNum);
    p.txtEmailAdd->setText(r.eMail);
    p.txtPresentMobile->setText(r.CellNum2);
    p.txtPresentLandline->setText(r.TelNumTemp);

    p.ctlBrowseListCitizenship->setValue(r.Citizenship);
    m_record.accountPage().ui().txtVerifiedBy->setText(r.VerifiedBy);
}

void MasterSections::LoadMaster2(const QString& table)
{
    requireTable(table, "tbMaster2");
    const PatientPage::Controls& p = m_record.patientPage().ui();
    const FamilyPage::Controls& f = m_record.familyPage().ui();

    // 1. The query. When it fails, every later step that needs its row fails the same way.
    std::optional<Master2Row> found;
    // The failure is kept as a value so that later steps can throw it again after the query's own
    // handler has finished.
    std::optional<Error> queryFailure;
    reportFailures(
        [&] { found = RecordQueries(SharedState::current().db()).master2(p.txtHospNum->text()); },
        [&](const Error& e) {
            queryFailure = e;
            addlog(e);
        });
    // The failure is checked before the optional is dereferenced. Steps call this only after the
    // no-row return below, so when there is no failure there is a row.
    const auto row = [&]() -> const Master2Row& {
        if (queryFailure)
            throw *queryFailure;
        return *found;
    };

    // 2. No row: the page of relatives stays as it is.
    bool noRow = false;
    // After a failed query noRow stays false, so the steps still run and each logs the failure.
    // One failed query therefore gives eight log calls: the query itself, this check and the six
    // steps below.
    reportFailures(
        [&] {
            if (queryFailure)
                throw *queryFailure;
            noRow = !found;
        },
        addlog);
    if (noRow)
        return;

    // Each entry is a unit of failure: the first setter that throws ends its own entry only. If
    // the religion is refused, nationality and employer are not set, but the spouse's block is
    // still filled. Moving a setter to another entry changes what is lost with it.
    const std::function<void()> steps[] = {
        // 3.
        [&] {
            const Master2Row& r = row();
            // Birth place and employer are set by value, religion and nationality by ID.
            // master2FromForm reads each with the matching call, and the two must be changed
            // together.
            p.ctlBrowseListBirthPlace->setValue(r.BirthPlace);
            p.ctlBrowseListReligion->setValueID(r.ReligionID);
            p.ctlBrowseListNationality->setValueID(r.NationalityID);
            p.ctlBrowseListEmployer->setValue(r.Employer);
        },
        // 4. to 7.
        [&] {
            const Master2Row& r = row();
            showPerson(f.ctlContactSpouse, r.Spouse, r.SpouseAddress, r.SpouseTelNum, r.SpouseCellNum);
        },
        [&] {
            const Master2Row& r = row();
            showPerson(f.ctlContactContact, r.ContactName, r.ContactAddress, r.ContactTelNum, r.ContactCellNum);
            f.ctlContactContact->setRelation(r.ContactRelation);
        },
        [&] {
            const Master2Row& r = row();
            showPerson(f.ctlContactMother, r.Mother, r.MotherAddress, r.MotherTelNum, r.MotherCellNum);
            showJob(f.ctlContactMother, r.MotherOccupation, r.MotherEmpName, r.MotherEmpAddress);
        },
        [&] {
            const Master2Row& r = row();
            showPerson(f.ctlContactFather, r.Father, r.FatherAddress, r.FatherTelNum, r.FatherCellNum);
            showJob(f.ctlContactFather, r.FatherOccupation, r.FatherEmpName, r.FatherEmpAddress);
        },
        // 8.
        [&] { showEducation(p.cboEducation, educationShown(row().Education)); },
    };
    // The steps run in order in this same call, so the references they capture to local variables
    // stay valid.
    for (const std::function<void()>& step : steps)
        reportFailures(step, addlog);
}

// The counterpart of LoadMaster: each column shown there is read back here. A column added to the
// load but not here would go to the update with the struct's initial value instead of what the
// form shows.
MasterRow MasterSections::masterFromForm() const
{
    const PatientPage::Controls& p = m_record.patientPage().ui();
    MasterRow r;
    r.LastName = p.txtPatientName[0]->text();
    r.FirstName = p.txtPatientName[1]->text();
    r.MiddleName = p.txtPatientName[2]->text();
    r.BirthDate = p.txtBirthDate->Text();
    // The code comes from the record's own SexCode and not from the option group directly, while
    // loading goes through sexOption.
    r.Sex = m_record.SexCode();
    r.HouseStreet = p.ctlPermanentAdd->HouseNo();
    r.Barangay = p.ctlPermanentAdd->Barangay();
    r.Zipcode = p.ctlPermanentAdd->Zipcode();
    r.CityMunicipalityPSGC = p.ctlPermanentAdd->Municipality();
    r.Country = p.ctlPermanentAdd->Country();
    r.TelNum = p.txtPermanentLandline->Text();
    r.Occupation = p.ctlBrowseListOccupation->Value();
    // The options are exclusive, so the first selected one in index order is the selected one.
    r.CivilStatus = civilStatusCode(p.OptCivilStatus->selected());
    r.HouseStreetTemp = p.ctlTemporaryAdd->HouseNo();
    r.BarangayTemp = p.ctlTemporaryAdd->Barangay();
    r.CityMunicipalityPSGCTemp = p.ctlTemporaryAdd->Municipality();
    r.ZipCodeTemp = p.ctlTemporaryAdd->Zipcode();
    r.CellNum = p.txtPermanentMobile->Text();
    r.eMail = p.txtEmailAdd->text();
    r.CellNum2 = p.txtPresentMobile->Text();
    r.TelNumTemp = p.txtPresentLandline->Text();
    r.Citizenship = p.ctlBrowseListCitizenship->Value();
    r.VerifiedBy = m_record.accountPage().ui().txtVerifiedBy->text();
    return r;
}

// The counterpart of LoadMaster2, for rows that are written whole: a block that was never filled
// is read like any other and its present content goes into the row.
Master2Row MasterSections::master2FromForm() const
{
    const PatientPage::Controls& p = m_record.patientPage().ui();
    const FamilyPage::Controls& f = m_record.familyPage().ui();
    Master2Row r;
    r.BirthPlace = p.ctlBrowseListBirthPlace->Value();
    r.ReligionID = p.ctlBrowseListReligion->ValueID();
    r.NationalityID = p.ctlBrowseListNationality->ValueID();
    r.Employer = p.ctlBrowseListEmployer->Value();
    // Turns the older wording back into its code, so a row loaded with "2" and shown as
    // "Elementary" is saved as "2" again.
    r.Education = educationStored(p.cboEducation->currentText());
    // The last-name part goes into a column of its own beside the full name below. Loading sets
    // the block from the full name alone and does not read this column.
    r.SpouseMaidenName = f.ctlContactSpouse->LastName();
    r.Spouse = f.ctlContactSpouse->FullName();
    r.SpouseTelNum = f.ctlContactSpouse->LandLine();
    r.SpouseCellNum = f.ctlContactSpouse->MobileNumber();
    r.SpouseAddress = f.ctlContactSpouse->Address();
    r.ContactName = f.ctlContactContact->FullName();
    r.ContactTelNum = f.ctlContactContact->LandLine();
    r.ContactCellNum = f.ctlContactContact->MobileNumber();
    r.ContactAddress = f.ctlContactContact->Address();
    r.ContactRelation = f.ctlContactContact->Relation();
    r.Mother = f.ctlContactMother->FullName();
    r.MotherTelNum = f.ctlContactMother->LandLine();
    r.MotherCellNum = f.ctlContactMother->MobileNumber();
    r.MotherOccupation = f.ctlContactMother->Occupation();
    r.MotherEmpName = f.ctlContactMother->Employer();
    r.MotherEmpAddress = f.ctlContactMother->EmployerAddress();
    r.Father = f.ctlContactFather->FullName();
    r.FatherTelNum = f.ctlContactFather->LandLine();
    r.FatherCellNum = f.ctlContactFather->MobileNumber();
    r.FatherOccupation = f.ctlContactFather->Occupation();
    r.FatherEmpName = f.ctlContactFather->Employer();
    r.FatherEmpAddress = f.ctlContactFather->EmployerAddress();
    // The parents' addresses are shown but never written (master2Update leaves them out).
    return r;
}

void MasterSections::UpdateMaster(const QString& table)
{
    requireTable(table, "tbMaster");
    const QString hospNum = m_record.patientPage().ui().txtHospNum->text();
    // The form is read completely before the statement runs. Unlike in LoadMaster2, no failure is
    // caught or logged here, so it reaches the caller.
    RecordQueries(SharedState::current().db()).updateMaster(hospNum, masterFromForm());
}

void MasterSections::UpdateMaster2(const QString& table)
{
    requireTable(table, "tbMaster2");
    const QString hospNum = m_record.patientPage().ui().txtHospNum->text();
    // Separate from UpdateMaster: neither calls the other, so saving both rows takes both calls.
    RecordQueries(SharedState::current().db()).updateMaster2(hospNum, master2FromForm());
}

} // namespace Tavrolin
