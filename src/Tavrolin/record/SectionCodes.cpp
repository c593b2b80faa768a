/*
 * Translates between what the record stores and what the form shows: option indexes, account
 * numbers, referral texts, membership and the kind of stay. Most functions come in pairs, one for
 * loading and one for saving, and several lean on the OptionCodes tables. They keep no state, so
 * each result depends on the arguments and those tables.
 */
#include "Tavrolin/record/SectionCodes.h"

#include "Tavrolin/common/StayNumbers.h"
#include "Tavrolin/platform/DateText.h"
#include "Tavrolin/record/OptionCodes.h"

// The plain code and index lookups go through the one table of the options (OptionCodes); what
// is here are the rules the form adds on top of them.

namespace Tavrolin {

namespace {

// Positions in the table of OptionCodes::sex, passed to codeOfIndex; they must follow the order of
// that table.
constexpr int kMale = 0;
constexpr int kFemale = 1;

} // namespace

// Only the exact code of kFemale selects that option; an empty or unknown code selects kMale.
int sexOption(const QString& stored)
{
    return stored == OptionCodes::sex().codeOfIndex(kFemale) ? kFemale : kMale;
}

QString sexCode(int option)
{
    return OptionCodes::sex().codeOfIndex(option);
}

int civilStatusOption(const QString& code)
{
    return OptionCodes::civilStatus().indexOfCode(code);
}

QString civilStatusCode(int option)
{
    return OptionCodes::civilStatus().codeOfIndex(option);
}

int planOption(const QString& code)
{
    return OptionCodes::hospitalization().indexOfCode(code);
}

QString planCode(int option)
{
    return OptionCodes::hospitalization().codeOfIndex(option);
}

// The tests run in order and the first match wins. With hospital number "1001" and account "1001"
// the result is SelectPersonal even if kPlanCompany is selected. The empty test comes first, so
// two empty numbers do not count as equal.
AccountPlanAction accountPlanAction(const QString& accountNum, const QString& hospNum,
                                    int selectedPlan)
{
    if (accountNum.isEmpty())
        return AccountPlanAction::None;
    if (accountNum == u"SS")
        return AccountPlanAction::SelectSocialService;
    if (accountNum == hospNum)
        return AccountPlanAction::SelectPersonal;
    if (selectedPlan == kPlanCompany)
        return AccountPlanAction::ShowCompany;
    if (selectedPlan == kPlanInsurance)
        return AccountPlanAction::ShowInsurer;
    return AccountPlanAction::None;
}

AccountSource accountSource(int selectedPlan)
{
    switch (selectedPlan) {
    case kPlanPersonal: return AccountSource::HospNum;
    case kPlanCompany: return AccountSource::CompanyLookup;
    case kPlanInsurance: return AccountSource::InsurerLookup;
    case kPlanSocialService: return AccountSource::SocialService;
    default: return AccountSource::Unchanged;
    }
}

// Both lookup codes are passed in, but only the one belonging to the selected plan is used. A plan
// that accountSource does not know keeps the current text.
QString accountNumber(int selectedPlan, const QString& currentText, const QString& hospNum,
                      const QString& companyCode, const QString& insurerCode)
{
    switch (accountSource(selectedPlan)) {
    case AccountSource::HospNum: return hospNum;
    case AccountSource::CompanyLookup: return companyCode;
    case AccountSource::InsurerLookup: return insurerCode;
    case AccountSource::SocialService: return QStringLiteral("S");
    case AccountSource::Unchanged: break;
    }
    return currentText;
}

int discountOption(const QString& code)
{
    return OptionCodes::discount().indexOfCode(code);
}

// An option without a code of its own takes the text of the box, so a discount outside the table
// survives a save.
QString discountCode(int option, const QString& discountTypeText)
{
    const QString code = OptionCodes::discount().codeOfIndex(option);
    return code.isEmpty() ? discountTypeText : code;
}

int classificationOption(const QString& stored)
{
    return OptionCodes::classification().indexOfCode(stored);
}

// Works like discountCode: the typed text is used only when the option has no code.
QString classificationValue(int option, const QString& otherText)
{
    const QString code = OptionCodes::classification().codeOfIndex(option);
    return code.isEmpty() ? otherText : code;
}

// Finds the option for a stored referral, which may be a code or a description. The position in
// the table is the option number, so the table must follow the order of the options, and the first
// matching row wins.
ReferralShown referralShown(const QString& value, const std::vector<ReferralSource>& table)
{
    ReferralShown shown;
    for (size_t i = 0; i < table.size(); ++i) {
        if (value == table[i].code || value == table[i].description) {
            shown.option = int(i);
            // The click handling keeps the text only for "Others".
            shown.boxText = int(i) == kReferralOthers ? value : QString();
            return shown;
        }
    }
    // A text found in no row is shown as free text under "Others"; an empty one that matches no
    // row leaves the defaults of ReferralShown.
    if (!value.isEmpty()) {
        shown.option = kReferralOthers;
        shown.boxText = value;
        shown.showFreeText = true;
    }
    return shown;
}

// Text in the box overrides the option's code, which is why referralShown empties the box for a
// plain option. A record stored with a description is therefore saved with the code of that row.
QString referralValue(int option, const QString& referralSourceText,
                      const std::vector<ReferralSource>& table)
{
    QString value;
    // The sign is tested before the cast, as -1 would turn into a huge size_t. An option outside
    // the table gives an empty value unless the box holds text.
    if (option >= 0 && size_t(option) < table.size())
        value = table[size_t(option)].code;
    if (!referralSourceText.isEmpty())
        value = referralSourceText;
    return value;
}

// Three states: no value is kept apart from false, and isphicOf maps each state back.
Membership membershipOf(const std::optional<bool>& isphic)
{
    if (!isphic)
        return Membership::None;
    return *isphic ? Membership::Member : Membership::NonMember;
}

std::optional<bool> isphicOf(Membership membership)
{
    switch (membership) {
    case Membership::Member: return true;
    case Membership::NonMember: return false;
    case Membership::None: break;
    }
    return std::nullopt;
}

// An unknown membership counts as no, the same as false.
bool writesMedicareType(const std::optional<bool>& isphic)
{
    return isphic.value_or(false);
}

StayKind stayKindOf(const QString& idNum)
{
    return isOutPatientVisit(idNum) ? StayKind::OutPatient : StayKind::InPatient;
}

QString stayCaption(StayKind kind)
{
    return kind == StayKind::InPatient ? QStringLiteral("IN") : QStringLiteral("OUT");
}

// The comparison is exact, so "in" or an empty caption means an out-patient. Captions made by
// stayCaption map back to the same kind.
StayKind stayKindOfCaption(const QString& caption)
{
    return caption == u"IN" ? StayKind::InPatient : StayKind::OutPatient;
}

// Only an empty number means no stay; one consisting of blanks counts as a stay.
bool hasStay(const QString& idNum)
{
    return !idNum.isEmpty();
}

// Two invalid dates compare equal in Qt, so the validity test keeps a missing admission date from
// matching an invalid today.
bool admittedToday(const QDate& admDate, const QDate& today)
{
    return admDate.isValid() && admDate == today;
}

// The text is returned as typed, not reformatted; one that cannot be parsed becomes a null string.
QString formDateToSave(const QString& text)
{
    return DateText::parseDateTime(text).isValid() ? text : QString();
}

} // namespace Tavrolin
