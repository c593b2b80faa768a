/*
 * Translates between the codes stored for a patient record and the option numbers, captions and
 * texts shown on the form. The functions keep no state: they work on their arguments and on
 * constant tables, mostly in pairs, one for showing a value and one for saving it. Where a value
 * fits no table, several pairs carry it through as free text, so that saving does not lose it.
 */
#include "record/SectionCodes.h"

#include "platform/DateText.h"

#include <array>

namespace Tavrolin {

namespace {

struct CodeOption {
    const char16_t* code;
    int option;
};

// Civil status: the options are not in code order (Common-Law sits at 5, Separated at 6).
constexpr std::array<CodeOption, 8> kCivilStatus{{
    {u"0", 1}, {u"1", 2}, {u"2", 3}, {u"3", 4}, {u"4", 6}, {u"5", 8}, {u"6", 5}, {u"7", 7},
}};

// The position is the stored digit, so reordering the entries would change the meaning of saved
// records.
constexpr std::array<const char16_t*, 7> kEducation{
    u"No Grade Completed", u"Pre-School", u"Elementary", u"High School",
    u"Post Secondary", u"College", u"College Graduate",
};

constexpr std::array<const char16_t*, 4> kPlans{u"P", u"C", u"I", u"S"};

// The position is the option number: "GE" is 0 and "BO" is 6. The entry "-1" is an ordinary code
// in fourth place, not a marker for no choice.
constexpr std::array<const char16_t*, 7> kDiscounts{u"GE", u"GD", u"SM", u"-1", u"KE", u"KD", u"BO"};

constexpr std::array<const char16_t*, 2> kClassifications{u"P", u"S"};

// The comparison is exact, including case; a value that is not listed gives kNoOption.
template <size_t N>
int indexOf(const std::array<const char16_t*, N>& codes, const QString& value)
{
    for (size_t i = 0; i < N; ++i) {
        if (value == QStringView(codes[i]))
            return int(i);
    }
    return kNoOption;
}

// An index outside the table gives a null string, which discountCode and classificationValue take
// as the signal to use their text instead.
template <size_t N>
QString at(const std::array<const char16_t*, N>& codes, int index)
{
    return index >= 0 && index < int(N) ? QString::fromUtf16(codes[size_t(index)]) : QString();
}

} // namespace

int sexOption(const QString& stored)
{
    return stored == u"F" ? 1 : 0;
}

QString sexCode(int option)
{
    switch (option) {
    case 0: return QStringLiteral("M");
    case 1: return QStringLiteral("F");
    default: return QString();
    }
}

int civilStatusOption(const QString& code)
{
    for (const CodeOption& c : kCivilStatus) {
        if (code == QStringView(c.code))
            return c.option;
    }
    return kNoOption;
}

// Reverses civilStatusOption: code "5" shows as option 8, and option 8 saves as "5". Each option
// occurs once in the table, so the result is unambiguous; an option outside it gives a null
// string.
QString civilStatusCode(int option)
{
    for (const CodeOption& c : kCivilStatus) {
        if (c.option == option)
            return QString::fromUtf16(c.code);
    }
    return QString();
}

// Only a single digit from 0 to 6 is translated, so "3" becomes "High School" while "7", "10" or
// free text is shown as stored.
QString educationText(const QString& stored)
{
    if (stored.size() == 1 && stored.at(0) >= u'0' && stored.at(0) <= u'6')
        return QString::fromUtf16(kEducation[size_t(stored.at(0).unicode() - u'0')]);
    return stored;
}

// Turns a listed caption back into its digit, "High School" into "3"; other text is saved as
// typed.
QString educationValue(const QString& shown)
{
    const int i = indexOf(kEducation, shown);
    return i == kNoOption ? shown : QString::number(i);
}

int planOption(const QString& code)
{
    return indexOf(kPlans, code);
}

QString planCode(int option)
{
    return at(kPlans, option);
}

// The account number is judged before the plan: the selected plan counts only when the number is
// neither "SS" nor the patient's own hospital number. The first test keeps two empty numbers from
// matching as personal.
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
    // Reached only when no known plan is selected; the number already on the form then stays.
    return currentText;
}

int discountOption(const QString& code)
{
    return indexOf(kDiscounts, code);
}

QString discountCode(int option, const QString& discountTypeText)
{
    const QString code = at(kDiscounts, option);
    return code.isNull() ? discountTypeText : code;
}

int classificationOption(const QString& stored)
{
    return indexOf(kClassifications, stored);
}

QString classificationValue(int option, const QString& otherText)
{
    const QString code = at(kClassifications, option);
    return code.isNull() ? otherText : code;
}

// The first entry whose code or description equals the value wins. A value found nowhere is shown
// under "Others" with its text in the box and showFreeText set, whereas an empty one that matches
// no entry leaves the defaults of ReferralShown.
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
    if (!value.isEmpty()) {
        shown.option = kReferralOthers;
        shown.boxText = value;
        shown.showFreeText = true;
    }
    return shown;
}

// Text in the box overrides the option's code. This lets an unlisted value survive the round trip:
// referralShown puts it in the box, and it is returned from there.
QString referralValue(int option, const QString& referralSourceText,
                      const std::vector<ReferralSource>& table)
{
    QString value;
    if (option >= 0 && size_t(option) < table.size())
        value = table[size_t(option)].code;
    if (!referralSourceText.isEmpty())
        value = referralSourceText;
    return value;
}

// Three states are kept apart: an unset value is None, which is not the same as a known
// non-member.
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

// Unknown membership counts as no here, just like a known non-member.
bool writesMedicareType(const std::optional<bool>& isphic)
{
    return isphic.value_or(false);
}

// A capital B anywhere in the number marks an out-patient: "123B" is one, "123b" is not. An empty
// number comes out as InPatient, so whether there is a stay at all is a question for hasStay.
StayKind stayKindOf(const QString& idNum)
{
    return idNum.contains(u'B', Qt::CaseSensitive) ? StayKind::OutPatient : StayKind::InPatient;
}

QString stayCaption(StayKind kind)
{
    return kind == StayKind::InPatient ? QStringLiteral("IN") : QStringLiteral("OUT");
}

// Any caption other than exactly "IN", an empty one included, means out-patient.
StayKind stayKindOfCaption(const QString& caption)
{
    return caption == u"IN" ? StayKind::InPatient : StayKind::OutPatient;
}

bool hasStay(const QString& idNum)
{
    return !idNum.isEmpty();
}

bool admittedToday(const QDate& admDate, const QDate& today)
{
    // Two invalid QDate values compare equal, so without the validity test a missing admission
    // date could pass as today.
    return admDate.isValid() && admDate == today;
}

// Text that parses as a date is returned exactly as typed, not reformatted; anything else becomes
// a null string.
QString formDateToSave(const QString& text)
{
    return DateText::parseDateTime(text).isValid() ? text : QString();
}

} // namespace Tavrolin
