/*
 * Moves the stay's part of the record (referral, plan, account number, membership, discount,
 * classification, guarantor, informant) between the form's controls and the database. The controls
 * hold the state: a load reads a row and sets them, a save reads them back into a row, and the
 * queries are keyed by what the two number boxes hold at that moment. The loads set what a row
 * contains but do not undo every earlier selection, so they build on the empty state that clear()
 * makes. LoadAdmission also sets the IN/OUT caption, from which SaveAdmission later chooses the
 * table to update.
 */
#include "Tavrolin/record/StaySections.h"

#include "Tavrolin/common/SharedState.h"
#include "Tavrolin/entry/ctlContact.h"
#include "Tavrolin/lookup/ctlBrowseList.h"
#include "Tavrolin/platform/Clock.h"
#include "Tavrolin/platform/DateText.h"
#include "Tavrolin/platform/ui/OptionGroup.h"
#include "Tavrolin/platform/ui/ShowFailures.h"
#include "Tavrolin/record/AccountPage.h"
#include "Tavrolin/record/FormParts.h"
#include "Tavrolin/record/PatientPage.h"
#include "Tavrolin/record/RecordQueries.h"
#include "Tavrolin/record/SectionCodes.h"
#include "Tavrolin/record/ctlPatMaster.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace Tavrolin {

namespace {

// The rows of the shared referral table up to its last index; none before any Init.
std::vector<ReferralSource> referralTable()
{
    const SharedState& state = SharedState::current();
    // The last index is turned into a count and held between 0 and the size of the list: last
    // index -1 gives 0 rows, 7 with eight entries gives 8, 7 with five entries gives 5. The
    // iterators below therefore stay inside the list.
    const size_t rows = size_t(qBound(0, int(state.referralLastIndex) + 1, int(state.referralSources.size())));
    return {state.referralSources.begin(), state.referralSources.begin() + qsizetype(rows)};
}

// A lookup field showing nothing, without a query or a reaction.
void emptyLookup(ctlBrowseList* field)
{
    // Starting from the field's current state changes the code and description and leaves whatever
    // else Shown holds as it was.
    ctlBrowseList::Shown s = field->shown();
    s.code.clear();
    s.description.clear();
    field->restore(s);
}

// Shows a stored code. A code the table does not know has no description, and a description
// box emptied by that would also empty the code: the stored code stays, so that a save writes
// it back.
void showStoredCode(ctlBrowseList* field, const QString& code)
{
    field->setValueID(code);
    // The normal case: the field kept the code, so the description it found stays on show.
    if (field->ValueID() == code)
        return;
    ctlBrowseList::Shown s = field->shown();
    s.code = code;
    s.description.clear();
    field->restore(s);
}

// Empties the whole block, including the occupation and employer parts that LoadInformant does not
// fill.
void emptyBlock(ctlContact* block)
{
    block->setFullName(QString());
    block->setAddress(QString());
    block->setLandLine(QString());
    block->setMobileNumber(QString());
    block->setOccupation(QString());
    block->setEmployer(QString());
    block->setEmployerAddress(QString());
    block->setRelation(QString());
}

Membership membershipSelected(const OptionGroup& membership)
{
    // The indexes must agree with showMembership, which selects 1 for a member and 0 for a
    // non-member. With neither selected the save binds NULL.
    switch (membership.selected()) {
    case 1: return Membership::Member;
    case 0: return Membership::NonMember;
    default: return Membership::None;
    }
}

// Table names for AddEmptyRow, one for each row that a load creates when it is missing.
const QString kPatient2 = QStringLiteral("tbPatient2");
const QString kGuarantor = QStringLiteral("tbpatientGuarantor");
const QString kInformant = QStringLiteral("tbpatientInformant");

} // namespace

// Read from the box on each call, so a number changed between two calls keys the later query.
QString StaySections::hospNum() const
{
    return m_record.patientPage().ui().txtHospNum->text();
}

QString StaySections::idNum() const
{
    return m_record.patientPage().ui().txtIDNum->text();
}

// A fresh object for each call costs little: it holds just a reference to the connection of the
// current shared state.
RecordQueries StaySections::queries() const
{
    return RecordQueries(SharedState::current().db());
}

// ---- the designed empty state ---------------------------------------------------------------

void StaySections::clear()
{
    const PatientPage::Controls& p = m_record.patientPage().ui();
    const AccountPage::Controls& a = m_record.accountPage().ui();

    // An empty caption reads back as an out-patient visit, so LoadAdmission has to set it again
    // before a stay is saved.
    p.lblPatientType->clear();
    p.txtFormDate->clear();

    // 20. Source of Referral: the free-text box hidden, disabled and grey until "Others".
    a.OptReferral->clear();
    a.txtReferralSource->clear();
    a.txtReferralSource->setEnabled(false);
    a.txtReferralSource->hide();
    FormParts::greyBackground(a.txtReferralSource);
    a.txtReferralby->clear();
    // Undoes the in-patient load, which disables this box.
    a.txtReferralby->setEnabled(true);

    // 21. Hospitalization Plan.
    a.OptHospitalization->clear();
    // Both account lookups are hidden here, since with no plan selected neither applies.
    for (ctlBrowseList* field : {a.ctlBrowseListAccountNum, a.ctlBrowseListAccountNumInsurance}) {
        emptyLookup(field);
        field->hide();
    }
    a.txtCompany->clear();
    a.txtAccountNum->clear();

    // 22. PhilHealth Membership.
    a.membership->clear();
    emptyLookup(a.ctlBrowseListMedicareType);
    a.ctlBrowseListMedicareType->hide();

    // 23. Discount Type: as editable as the sections around it.
    a.OptDiscount->clear();
    a.txtDiscountType->clear();
    a.txtDiscountType->setEnabled(true);
    // Copies the state of the neighbouring section, undoing the in-patient load's disabling.
    // isEnabledTo leaves the page's own state out: with isEnabled, a page disabled at this moment
    // would disable the frame explicitly, and it would stay so after the page was enabled again.
    m_record.Frame1(16)->setEnabled(m_record.Frame1(15)->isEnabledTo(&m_record.accountPage()));

    // 24. Patient Classification.
    a.OptClassification->clear();
    a.txtClassificationOther->clear();
    a.txtClassificationOther->setEnabled(false);
    a.txtClassificationOther->hide();

    // Edit Info.
    a.txtRemarks->clear();
    a.lblEntryby->clear();

    emptyBlock(a.ctlContactResponsible);
    emptyBlock(a.ctlContactInformant);
}

// ---- the load --------------------------------------------------------------------------------

void StaySections::LoadAdmission()
{
    const QString id = idNum();
    const StayKind kind = stayKindOf(id);
    // Set before the check for an empty number, so the caption is filled in either case; an empty
    // number shows "IN" and loads nothing more.
    m_record.patientPage().ui().lblPatientType->setText(stayCaption(kind));
    if (!hasStay(id))
        return;
    if (kind == StayKind::OutPatient)
        LoadOutPatient();
    else
        LoadInPatient();
}

void StaySections::LoadInPatient()
{
    const PatientPage::Controls& p = m_record.patientPage().ui();
    const AccountPage::Controls& a = m_record.accountPage().ui();
    if (const std::optional<InPatientRow> row = queries().inPatient(hospNum(), idNum())) {
        // An empty stored date leaves the box as it is; there is no fallback to the current time
        // as for an out-patient.
        if (!row->FormDate.isEmpty())
            p.txtFormDate->setText(row->FormDate);
        a.lblEntryby->setText(row->UserID);
        // The text goes in before ShowReferralSource, which sets the box itself only for free
        // text. A stored "OT" relies on this line to have its text in the box when "Others" is
        // selected.
        a.txtReferralSource->setText(row->ReferredFrom);
        a.txtReferralSource->setEnabled(false);
        ShowReferralSource(row->ReferredFrom);   // "Others" enables the box again
        a.txtReferralby->setEnabled(false);
        showMembership(row->ISPHIC, row->MedicareType);
        // The plan first: ShowAccountPlan refines the option it chose.
        selectPlan(row->HospPlan);
        // ShowAccountPlan reads the number from this box, so it has to be filled first.
        a.txtAccountNum->setText(row->AccountNum);
        ShowAccountPlan();
        // An in-patient has no discount.
        a.txtDiscountType->setEnabled(false);
        m_record.Frame1(16)->setEnabled(false);
    }
    // Runs even when tbPatient has no row, because the classification comes from tbPatient2.
    LoadClassification();
}

void StaySections::LoadClassification()
{
    const std::optional<InPatient2Row> row = queries().inPatient2(idNum());
    // A missing row is created now so that the later update of tbPatient2 has a row to change.
    // There is nothing to show yet, and the classification controls stay as they are.
    if (!row) {
        AddEmptyRow(kPatient2);
        return;
    }
    showClassification(row->Pexlane);
}

void StaySections::LoadOutPatient()
{
    // Its own failures are shown here and end only this part of the load: the guarantor and
    // informant still load.
    showFailures(
        [this] {
            const PatientPage::Controls& p = m_record.patientPage().ui();
            const AccountPage::Controls& a = m_record.accountPage().ui();
            const std::optional<OutPatientRow> row = queries().outPatient(hospNum(), idNum());
            // Without a row the controls keep their state, and none is created here, unlike the
            // tbPatient2, guarantor and informant rows.
            if (!row)
                return;
            // A null or unreadable admission date is not today: the box is left as it is.
            if (!row->FormDate.isEmpty())
                p.txtFormDate->setText(row->FormDate);
            else if (admittedToday(row->AdmDate, Clock::today()))
                p.txtFormDate->setText(DateText::formatDateTime(Clock::now()));
            a.lblEntryby->setText(row->UserID);
            a.txtReferralSource->setText(row->ReferralSource);
            ShowReferralSource(row->ReferralSource);
            a.txtReferralby->setText(row->ReferralBy);
            showMembership(row->ISPHIC, row->MedicareType);
            selectPlan(row->HosPlan);
            a.txtAccountNum->setText(row->AccountNum);
            ShowAccountPlan();
            // The text is set whether or not an option matches. An unknown code such as "XX"
            // selects nothing but stays in the box, where discountCode picks it up at the save.
            a.txtDiscountType->setText(row->DiscountType);
            const int discount = discountOption(row->DiscountType);
            if (discount != kNoOption)
                a.OptDiscount->select(discount);
            showClassification(row->PatientType);
        },
        MsgIcon::None, QString(), &m_record);
}

void StaySections::showMembership(const std::optional<bool>& isphic, const QString& medicareType)
{
    const AccountPage::Controls& a = m_record.accountPage().ui();
    switch (membershipOf(isphic)) {
    case Membership::Member:
        a.membership->select(1);   // its reaction shows the membership type
        // Follows the selection, whose reaction also works on this lookup. A code without a
        // description is kept, so the save can write it back.
        showStoredCode(a.ctlBrowseListMedicareType, medicareType);
        a.ctlBrowseListMedicareType->show();
        break;
    case Membership::NonMember:
        a.membership->select(0);
        break;
    // A stored NULL selects nothing, but it does not clear an earlier selection either; clear()
    // does that.
    case Membership::None:
        break;
    }
}

// An unknown or empty plan code leaves the selection alone. ShowAccountPlan may still choose a
// plan afterwards from the account number.
void StaySections::selectPlan(const QString& planCode)
{
    const int plan = planOption(planCode);
    if (plan != kNoOption)
        m_record.accountPage().ui().OptHospitalization->select(plan);
}

void StaySections::showClassification(const QString& stored)
{
    const AccountPage::Controls& a = m_record.accountPage().ui();
    const int option = classificationOption(stored);
    if (option != kNoOption) {
        a.OptClassification->select(option);
        return;
    }
    // Values other than the two codes are shown as text, an empty one as a visible empty box. The
    // save takes the text back because no option is selected.
    a.txtClassificationOther->setText(stored);
    a.txtClassificationOther->show();
}

void StaySections::ShowReferralSource(const QString& value)
{
    const AccountPage::Controls& a = m_record.accountPage().ui();
    // For example "Radio ad", found in no row, gives option 6 with free text: the box is filled
    // and shown, then "Others" is selected. An empty value that matches no row selects nothing.
    const ReferralShown shown = referralShown(value, referralTable());
    if (shown.showFreeText) {
        a.txtReferralSource->setText(value);
        a.txtReferralSource->show();
    }
    // The option's reaction is the click handling: it empties and hides the free-text box for
    // every option but "Others".
    if (shown.option != kNoOption)
        a.OptReferral->select(shown.option);
}

// Runs after selectPlan and after the account box is filled, since it judges by both. With Company
// selected, account "C12" goes into the company lookup; an account equal to the hospital number
// switches the plan to Personal instead.
void StaySections::ShowAccountPlan()
{
    const AccountPage::Controls& a = m_record.accountPage().ui();
    const QString account = a.txtAccountNum->text();
    switch (accountPlanAction(account, hospNum(), a.OptHospitalization->selected())) {
    case AccountPlanAction::SelectSocialService:
        a.OptHospitalization->select(kPlanSocialService);
        break;
    case AccountPlanAction::SelectPersonal:
        a.OptHospitalization->select(kPlanPersonal);
        break;
    case AccountPlanAction::ShowCompany:
        // The lookup must hold the code, not just the account box: at the save FillAccountNum
        // overwrites the box with the lookup's ValueID.
        showStoredCode(a.ctlBrowseListAccountNum, account);
        break;
    case AccountPlanAction::ShowInsurer:
        showStoredCode(a.ctlBrowseListAccountNumInsurance, account);
        break;
    case AccountPlanAction::None:
        break;
    }
}

void StaySections::AddEmptyRow(const QString& table)
{
    // The result is ignored: whether this call or another desk created the row, it exists
    // afterwards. A failure raises Error and goes to the caller.
    queries().addEmptyRow(table, idNum());
}

void StaySections::LoadGuarantor()
{
    if (!hasStay(idNum()))
        return;
    const std::optional<GuarantorRow> row = queries().guarantor(idNum());
    // The new row holds just the admission number, so there is nothing to show. Creating it lets
    // UpdateGuarantor find a row to change.
    if (!row) {
        AddEmptyRow(kGuarantor);
        return;
    }
    ctlContact* c = m_record.accountPage().ui().ctlContactResponsible;
    c->setFullName(row->GuarantorName);
    c->setAddress(row->GuarantorAddress);
    c->setLandLine(row->GuarantorTelNum);
    c->setMobileNumber(row->GuarantorCellNum);
    c->setOccupation(row->GuarantorOccupation);
    c->setEmployer(row->GuarantorEmployer);
    c->setEmployerAddress(row->EmployerAddress);
    c->setRelation(row->PatientRelationship);
}

// Works like LoadGuarantor but fills fewer fields: the informant row is read for name, address,
// the two phone numbers and relation, not for occupation or employer.
void StaySections::LoadInformant()
{
    if (!hasStay(idNum()))
        return;
    const std::optional<InformantRow> row = queries().informant(idNum());
    if (!row) {
        AddEmptyRow(kInformant);
        return;
    }
    ctlContact* c = m_record.accountPage().ui().ctlContactInformant;
    c->setFullName(row->InformantName);
    c->setAddress(row->InformantAddress);
    c->setLandLine(row->InformantTelNum);
    c->setMobileNumber(row->InformantCelNum);
    c->setRelation(row->InformantRelation);
}

// ---- the save --------------------------------------------------------------------------------

void StaySections::SaveAdmission()
{
    if (!hasStay(idNum()))
        return;
    // The kind comes from the caption that the load set, not from the admission number again.
    // Anything that changes the caption changes which table is written.
    if (stayKindOfCaption(m_record.patientPage().ui().lblPatientType->text()) == StayKind::InPatient)
        UpdateInPatient();
    else
        UpdateOutPatient();
}

// Collects what both kinds of stay save. It also changes the form: the account number and company
// boxes are refilled from the plan, and an unreadable form date is cleared. Call it once for each
// save, before the row is filled.
StaySections::StayValues StaySections::valuesToSave(bool outPatient)
{
    const PatientPage::Controls& p = m_record.patientPage().ui();
    const AccountPage::Controls& a = m_record.accountPage().ui();
    StayValues v;
    // For an in-patient the discount stays empty, and UpdateInPatient does not use it.
    if (outPatient)
        v.discount = discountCode(a.OptDiscount->selected(), a.txtDiscountType->text());
    v.classification = classificationValue(a.OptClassification->selected(), a.txtClassificationOther->text());
    // Must come before the account box is read, or the number from before the plan was changed
    // would be saved.
    FillAccountNum();
    v.account = a.txtAccountNum->text();
    v.plan = planCode(a.OptHospitalization->selected());
    v.referral = GetReferralSource();
    // The box is cleared and then read, so the form shows what is saved: a text like "n/a" leaves
    // an empty box and an empty date.
    if (formDateToSave(p.txtFormDate->text()).isEmpty())
        p.txtFormDate->clear();
    v.formDate = p.txtFormDate->text();
    v.isphic = isphicOf(membershipSelected(*a.membership));
    // For a non-member, or with neither option selected, the type stays empty even if the hidden
    // lookup still holds a code.
    if (writesMedicareType(v.isphic))
        v.medicareType = a.ctlBrowseListMedicareType->ValueID();
    v.userId = SharedState::current().userId();
    return v;
}

// Spreads the values over two rows: plan, account, date, user, referral and membership go to
// tbPatient, remarks and classification (as Pexlane) to tbPatient2. The first update stays applied
// if the second fails.
void StaySections::UpdateInPatient()
{
    const StayValues v = valuesToSave(false);
    InPatientRow row;
    row.HospPlan = v.plan;
    row.AccountNum = v.account;
    row.FormDate = v.formDate;
    row.UserID = v.userId;
    row.ReferredFrom = v.referral;
    row.ISPHIC = v.isphic;
    row.MedicareType = v.medicareType;
    InPatient2Row row2;
    row2.Remarks = m_record.accountPage().ui().txtRemarks->toPlainText();
    row2.Pexlane = v.classification;
    queries().updateInPatient(hospNum(), idNum(), row, row2);
}

// Everything goes into one row here, with names that differ from the in-patient's: HosPlan for
// HospPlan, ReferralSource for ReferredFrom, PatientType for Pexlane. Discount and ReferralBy are
// saved for out-patients alone.
void StaySections::UpdateOutPatient()
{
    const AccountPage::Controls& a = m_record.accountPage().ui();
    const StayValues v = valuesToSave(true);
    OutPatientRow row;
    row.Remarks = a.txtRemarks->toPlainText();
    row.FormDate = v.formDate;
    row.HosPlan = v.plan;
    row.AccountNum = v.account;
    row.UserID = v.userId;
    row.DiscountType = v.discount;
    row.PatientType = v.classification;
    row.ReferralSource = v.referral;
    row.ReferralBy = a.txtReferralby->text();
    row.ISPHIC = v.isphic;
    row.MedicareType = v.medicareType;
    queries().updateOutPatient(hospNum(), idNum(), row);
}

// Text in the box replaces the option's code. This works because selecting any option but "Others"
// empties the box; text left behind there would be saved in place of the newly chosen code.
QString StaySections::GetReferralSource() const
{
    const AccountPage::Controls& a = m_record.accountPage().ui();
    return referralValue(a.OptReferral->selected(), a.txtReferralSource->text(), referralTable());
}

// Rewrites the account box from the selected plan: the hospital number for Personal, the lookup's
// code for Company or Insurance, "S" for Social Service. With no plan selected the number stays as
// loaded or typed.
void StaySections::FillAccountNum()
{
    const AccountPage::Controls& a = m_record.accountPage().ui();
    switch (accountSource(a.OptHospitalization->selected())) {
    case AccountSource::HospNum:
        a.txtAccountNum->setText(hospNum());
        break;
    case AccountSource::CompanyLookup:
        a.txtAccountNum->setText(a.ctlBrowseListAccountNum->ValueID());
        // The description goes along with the code, so txtCompany names the same company as the
        // account number.
        a.txtCompany->setText(a.ctlBrowseListAccountNum->Value());
        break;
    case AccountSource::InsurerLookup:
        a.txtAccountNum->setText(a.ctlBrowseListAccountNumInsurance->ValueID());
        a.txtCompany->setText(a.ctlBrowseListAccountNumInsurance->Value());
        break;
    case AccountSource::SocialService:
        a.txtAccountNum->setText(QStringLiteral("S"));
        break;
    case AccountSource::Unchanged:
        break;
    }
}

// The counterpart of LoadGuarantor, field for field. A field added to one has to be added to the
// other, or a save would not write back what was loaded.
void StaySections::UpdateGuarantor()
{
    if (!hasStay(idNum()))
        return;
    const ctlContact* c = m_record.accountPage().ui().ctlContactResponsible;
    GuarantorRow row;
    row.GuarantorName = c->FullName();
    row.GuarantorAddress = c->Address();
    row.GuarantorTelNum = c->LandLine();
    row.GuarantorCellNum = c->MobileNumber();
    row.GuarantorOccupation = c->Occupation();
    row.GuarantorEmployer = c->Employer();
    row.EmployerAddress = c->EmployerAddress();
    row.PatientRelationship = c->Relation();
    queries().updateGuarantor(idNum(), row);
}

// Saves the same fields that LoadInformant shows; occupation and employer entered in this block
// are not stored.
void StaySections::UpdateInformant()
{
    if (!hasStay(idNum()))
        return;
    const ctlContact* c = m_record.accountPage().ui().ctlContactInformant;
    InformantRow row;
    row.InformantName = c->FullName();
    row.InformantAddress = c->Address();
    row.InformantTelNum = c->LandLine();
    row.InformantCelNum = c->MobileNumber();
    row.InformantRelation = c->Relation();
    queries().updateInformant(idNum(), row);
}

} // namespace Tavrolin
