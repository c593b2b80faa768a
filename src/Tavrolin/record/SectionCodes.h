#pragma once

// The codes of the record's option groups and what the form does with them, as pure functions.
// The codes themselves, with each option's index and caption, live in one table (OptionCodes).
// An option is given by its index in its group (the index of the control array, `optSex(1)`,
// `OptCivilStatus(5)`); kNoOption stands for "none selected" on save and "select nothing" on
// load. Stored values are compared exactly and case-sensitively.

#include "Tavrolin/common/SharedState.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace Tavrolin {

constexpr int kNoOption = -1;

// ---- Sex: optSex(0) "Male", optSex(1) "Female" ----------------------------------------------

// Only "F" selects Female; anything else, null and "X" included, selects Male.
int sexOption(const QString& stored);
// What ValidateData makes of the selection: "M", "F", or "" when none is selected.
QString sexCode(int option);

// ---- Civil status: OptCivilStatus(1) to (8) -------------------------------------------------

// "0" Child 1, "1" Single 2, "2" Married 3, "3" Widow/er 4, "4" Separated 6, "5" Divorced 8,
// "6" Common-Law 5, "7" Annulled 7; any other code selects nothing.
int civilStatusOption(const QString& code);
// The code of a selected option; "" for none (or an index outside 1 to 8).
QString civilStatusCode(int option);

// ---- Education (the text of cboEducation): educationShown / educationStored of OptionCodes --

// ---- Hospitalization plan: OptHospitalization(0) to (3) -------------------------------------

constexpr int kPlanPersonal = 0;
constexpr int kPlanCompany = 1;
constexpr int kPlanInsurance = 2;
constexpr int kPlanSocialService = 3;

// "P" 0, "C" 1, "I" 2, "S" 3; any other code (the empty one included) selects nothing.
int planOption(const QString& code);
// "P", "C", "I", "S", or "" when none is selected.
QString planCode(int option);

// ShowAccountPlan: what the account number just loaded does to the plan selection.
enum class AccountPlanAction {
    None,
    SelectSocialService,   // the account number is "SS"
    SelectPersonal,        // it equals the hospital number
    ShowCompany,           // Company is selected: the company lookup's ValueID becomes it
    ShowInsurer,           // HMO/Insurance is selected: the insurer lookup's ValueID becomes it
};
AccountPlanAction accountPlanAction(const QString& accountNum, const QString& hospNum,
                                    int selectedPlan);

// FillAccountNum: where the account number to save comes from. For Company and HMO/Insurance
// the form also puts the lookup's description into txtCompany.
enum class AccountSource { Unchanged, HospNum, CompanyLookup, InsurerLookup, SocialService };
AccountSource accountSource(int selectedPlan);
// The account number FillAccountNum leaves in txtAccountNum: the hospital number, the lookup's
// code, "S", or the current text when no plan is selected.
QString accountNumber(int selectedPlan, const QString& currentText, const QString& hospNum,
                      const QString& companyCode, const QString& insurerCode);

// ---- Discount type: OptDiscount(0) to (6), out-patients only --------------------------------

// "GE" 0, "GD" 1, "SM" 2, "-1" 3 (None), "KE" 4, "KD" 5, "BO" 6; others select nothing.
int discountOption(const QString& code);
// The selected option's code; with none selected the text of txtDiscountType, so that a code
// outside the table survives a save.
QString discountCode(int option, const QString& discountTypeText);

// ---- Patient classification: OptClassification(0) "Pay", (1) "Service" ---------------------

// "P" 0, "S" 1; any other value, the empty one included, goes into the visible
// txtClassificationOther instead.
int classificationOption(const QString& stored);
// "P", "S", or the text of txtClassificationOther when neither is selected.
QString classificationValue(int option, const QString& otherText);

// ---- Source of referral: OptReferral(0) to (7), one per row of the referral table -----------

constexpr int kReferralOthers = 6;

// ShowReferralSource after the value was put into txtReferralSource. `option` is the option to
// select (its click handling runs), kNoOption for none. `boxText` is what txtReferralSource
// holds afterwards: the click handling empties it for every option but "Others", so a known
// code or description ends with an empty box, a free text (and "OT" or "Others") with the text.
// `showFreeText` is true for a free text, which also makes the box visible. The scan never
// reads past the table, an empty one (before any Init) included.
struct ReferralShown {
    int option = kNoOption;
    QString boxText;
    bool showFreeText = false;
};
ReferralShown referralShown(const QString& value, const std::vector<ReferralSource>& table);
// GetReferralSource: the code of the selected option's row ("" for none, or an index beyond
// the table), replaced by the text of txtReferralSource when that is not empty.
QString referralValue(int option, const QString& referralSourceText,
                      const std::vector<ReferralSource>& table);

// ---- PhilHealth membership: optMember, optNonMember -----------------------------------------

enum class Membership { None, Member, NonMember };

// ISPHIC null selects neither option; true (any non-zero number) Member; false NonMember.
Membership membershipOf(const std::optional<bool>& isphic);
// What the save binds: 1, 0, or NULL for neither.
std::optional<bool> isphicOf(Membership membership);
// MedicareType is written only for a member.
bool writesMedicareType(const std::optional<bool>& isphic);

// ---- The kind of stay -----------------------------------------------------------------------

enum class StayKind { InPatient, OutPatient };

// An upper-case "B" anywhere in the admission number is an out-patient visit; every other
// number, the empty one and a lower-case b included, an in-patient admission.
StayKind stayKindOf(const QString& idNum);
// The caption of lblPatientType: "IN" or "OUT".
QString stayCaption(StayKind kind);
// What the save reads back from the caption: exactly "IN" is an in-patient admission; any
// other caption, the empty one before any load included, an out-patient visit.
StayKind stayKindOfCaption(const QString& caption);
// An empty admission number keys rows that every patient would share: with it no stay,
// guarantor or informant row is read, created or written.
bool hasStay(const QString& idNum);

// ---- Form date ------------------------------------------------------------------------------

// The out-patient load with an empty FormDate: the form date becomes the current date and time
// only when AdmDate is today. A null or unreadable AdmDate (an invalid date) is not today.
bool admittedToday(const QDate& admDate, const QDate& today);
// What the save leaves in txtFormDate: the text when it is a date (and time), else "" (the
// box is cleared). The empty text is stored as NULL.
QString formDateToSave(const QString& text);

} // namespace Tavrolin
