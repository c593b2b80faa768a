/*
 * Checks the conversions between stored codes and the option numbers, texts and dates of a form,
 * without a database. Many cases are tables that load a stored value and save the result again,
 * which shows what survives an unedited save and what is replaced. Matching is exact throughout
 * the code tables, so another case or an extra blank makes a value unknown. An unknown value gives
 * kNoOption unless a default applies, and whether it is kept then depends on the text carried
 * along with the option.
 */
#include "Tavrolin/record/OptionCodes.h"
#include "Tavrolin/record/SectionCodes.h"

#include <gtest/gtest.h>

using namespace Tavrolin;

namespace {

// Reads the literal as UTF-8. An empty literal compares equal to QString(), so these tests do not
// tell an empty string from a null one.
QString q(const char* s)
{
    return QString::fromUtf8(s);
}

// The position of a row is its option number: GH is 0, OT is 6 and WI is 7. Reordering the rows
// would change the expected options below.
const std::vector<ReferralSource>& referralTable()
{
    static const std::vector<ReferralSource> rows{
        {q("GH"), q("Government Hospital")}, {q("CL"), q("Private Hospital/Clinic")},
        {q("PV"), q("Politician/Private Individual")}, {q("ME"), q("Media")},
        {q("RE"), q("Civic/Religious")}, {q("GA"), q("Government Agency")},
        {q("OT"), q("Others")}, {q("WI"), q("Walk-in")},
    };
    return rows;
}

struct CodeCase {
    const char* stored;
    int option;
};

// Whatever is not exactly F falls to option 0 and would be saved as M, including "f" and "F " with
// a blank.
TEST(SectionCodes, SexOnlyFSelectsFemale)
{
    for (const CodeCase& c : {CodeCase{"F", 1}, CodeCase{"M", 0}, CodeCase{"", 0}, CodeCase{"X", 0},
                              CodeCase{"f", 0}, CodeCase{"F ", 0}, CodeCase{"FEMALE", 0}}) {
        EXPECT_EQ(sexOption(q(c.stored)), c.option) << c.stored;
    }
    EXPECT_EQ(sexCode(0), q("M"));
    EXPECT_EQ(sexCode(1), q("F"));
    EXPECT_EQ(sexCode(kNoOption), QString());
}

TEST(SectionCodes, CivilStatusCodesAndTheirOptions)
{
    // The options are not in code order.
    const CodeCase cases[] = {{"0", 1}, {"1", 2}, {"2", 3}, {"3", 4}, {"4", 6}, {"5", 8},
                              {"6", 5}, {"7", 7}, {"9", kNoOption}, {"", kNoOption},
                              {"06", kNoOption}, {" 6", kNoOption}, {"S", kNoOption}};
    for (const CodeCase& c : cases) {
        EXPECT_EQ(civilStatusOption(q(c.stored)), c.option) << c.stored;
        // Skipped for unknown codes, because several stored values share kNoOption and none can be
        // recovered from it.
        if (c.option != kNoOption)
            EXPECT_EQ(civilStatusCode(c.option), q(c.stored)) << c.stored;
    }
    // The options run from 1 to 8, so 0 and 9 are the values just outside the range.
    for (int none : {kNoOption, 0, 9})
        EXPECT_EQ(civilStatusCode(none), QString()) << none;
}

TEST(SectionCodes, EducationCodesShowTheirTextAndOtherTextsStayAsTyped)
{
    // A stored value, the text shown for it, and what is stored when that shown text is saved
    // unchanged.
    struct Case {
        const char* stored;
        const char* shown;
        const char* saved;
    };
    const Case cases[] = {
        {"0", "No Grade Completed", "0"}, {"1", "Pre-School", "1"}, {"2", "Elementary", "2"},
        {"3", "High School", "3"}, {"4", "Post Secondary", "4"}, {"5", "College", "5"},
        {"6", "College Graduate", "6"},
        {"7", "7", "7"}, {"", "", ""}, {"HS GRAD", "HS GRAD", "HS GRAD"},
        {"COLLEGE GRAD", "COLLEGE GRAD", "COLLEGE GRAD"},
        // The comparison on save is exact: another case or a trailing blank is a typed text.
        {"high school", "high school", "high school"}, {"College ", "College ", "College "},
        // A stored text that equals one of the seven is saved as its code.
        {"High School", "High School", "3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(educationShown(q(c.stored)), q(c.shown)) << c.stored;
        // Chains load and save: "3" is shown as High School and stored as "3" again, while "7" has
        // no text, is shown as it is and stays "7".
        EXPECT_EQ(educationStored(educationShown(q(c.stored))), q(c.saved)) << c.stored;
    }
}

TEST(SectionCodes, PlanCodes)
{
    const CodeCase cases[] = {{"P", 0}, {"C", 1}, {"I", 2}, {"S", 3}, {"", kNoOption},
                              {"p", kNoOption}, {"X", kNoOption}, {"SS", kNoOption}};
    for (const CodeCase& c : cases) {
        EXPECT_EQ(planOption(q(c.stored)), c.option) << c.stored;
        // Unlike a discount code, an unknown plan is not carried through: X loads as no option,
        // and that is saved as an empty code.
        EXPECT_EQ(planCode(c.option), c.option == kNoOption ? QString() : q(c.stored));
    }
}

TEST(SectionCodes, TheLoadedAccountNumberRefinesThePlan)
{
    using A = AccountPlanAction;
    struct Case {
        const char* account;
        int selected;
        A action;
    };
    const QString hosp = q("00001234");
    // SS and the hospital number decide the plan even against the option already selected. Another
    // account such as K001 only shows its company or insurer when that plan is selected, and
    // otherwise does nothing.
    const Case cases[] = {
        {"", kPlanCompany, A::None},
        {"SS", kNoOption, A::SelectSocialService},
        {"SS", kPlanCompany, A::SelectSocialService},
        // Stored "C" with the hospital number as account ends as Personal.
        {"00001234", kPlanCompany, A::SelectPersonal},
        {"00001234", kNoOption, A::SelectPersonal},
        {"K001", kPlanCompany, A::ShowCompany},
        {"I001", kPlanInsurance, A::ShowInsurer},
        {"K001", kPlanPersonal, A::None},
        {"K001", kNoOption, A::None},
        {"ss", kNoOption, A::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(accountPlanAction(q(c.account), hosp, c.selected), c.action) << c.account << " " << c.selected;
}

TEST(SectionCodes, TheAccountNumberSavedFollowsThePlan)
{
    // The values all differ, so each result shows which argument it was taken from.
    const QString hosp = q("00001234"), current = q("OLD"), company = q("K001"), insurer = q("I009");
    EXPECT_EQ(accountNumber(kPlanPersonal, current, hosp, company, insurer), hosp);
    EXPECT_EQ(accountNumber(kPlanCompany, current, hosp, company, insurer), company);
    EXPECT_EQ(accountNumber(kPlanInsurance, current, hosp, company, insurer), insurer);
    EXPECT_EQ(accountNumber(kPlanSocialService, current, hosp, company, insurer), q("S"));
    // Without a plan the loaded account stays, so an unedited record does not lose it.
    EXPECT_EQ(accountNumber(kNoOption, current, hosp, company, insurer), current);
    EXPECT_EQ(accountSource(kPlanCompany), AccountSource::CompanyLookup);
    EXPECT_EQ(accountSource(kNoOption), AccountSource::Unchanged);
}

TEST(SectionCodes, DiscountCodesAndUnknownCodesSurvive)
{
    // The code "-1" is a text like the others and selects option 3; "1" is unknown.
    const CodeCase cases[] = {{"GE", 0}, {"GD", 1}, {"SM", 2}, {"-1", 3}, {"KE", 4}, {"KD", 5},
                              {"BO", 6}, {"XX", kNoOption}, {"", kNoOption}, {"1", kNoOption},
                              {"ge", kNoOption}};
    for (const CodeCase& c : cases) {
        const int option = discountOption(q(c.stored));
        EXPECT_EQ(option, c.option) << c.stored;
        // Load then save without a choice: the box carries the stored code.
        EXPECT_EQ(discountCode(option, q(c.stored)), q(c.stored)) << c.stored;
    }
    // A chosen option wins over the carried code: option 2 replaces XX with SM.
    EXPECT_EQ(discountCode(2, q("XX")), q("SM"));
}

TEST(SectionCodes, ClassificationPayServiceOrFreeText)
{
    const CodeCase cases[] = {{"P", 0}, {"S", 1}, {"OTHER", kNoOption}, {"", kNoOption},
                              {"p", kNoOption}, {"Pay", kNoOption}};
    for (const CodeCase& c : cases) {
        const int option = classificationOption(q(c.stored));
        EXPECT_EQ(option, c.option) << c.stored;
        // The free text is filled only when neither P nor S matched, as it would be after loading.
        const QString other = option == kNoOption ? q(c.stored) : QString();
        EXPECT_EQ(classificationValue(option, other), q(c.stored)) << c.stored;
    }
    // A selected option takes precedence, so text left in the box is ignored.
    EXPECT_EQ(classificationValue(1, q("OTHER")), q("S"));
}

TEST(SectionCodes, ReferralShownAndSavedBack)
{
    // The box can hold text without being shown: OT fills it but leaves freeText false, and only a
    // value missing from the table shows it.
    struct Case {
        const char* stored;
        int option;
        const char* box;
        bool freeText;
        const char* saved;
    };
    const Case cases[] = {
        {"WI", 7, "", false, "WI"},
        {"Walk-in", 7, "", false, "WI"},           // a description is saved as its code
        {"GH", 0, "", false, "GH"},
        {"Private Hospital/Clinic", 1, "", false, "CL"},
        {"OT", 6, "OT", false, "OT"},              // "Others" keeps the loaded text
        {"Others", 6, "Others", false, "Others"},
        {"ST. LUKE'S CLINIC", 6, "ST. LUKE'S CLINIC", true, "ST. LUKE'S CLINIC"},
        {"wi", 6, "wi", true, "wi"},               // case-sensitive
        {"", kNoOption, "", false, ""},
    };
    for (const Case& c : cases) {
        const ReferralShown shown = referralShown(q(c.stored), referralTable());
        EXPECT_EQ(shown.option, c.option) << c.stored;
        EXPECT_EQ(shown.boxText, q(c.box)) << c.stored;
        EXPECT_EQ(shown.showFreeText, c.freeText) << c.stored;
        // Saves from the option and the box text together. Option 7 takes the code WI from the
        // table, whereas option 6 stores the box text, so a loaded OT and a loaded Others each
        // stay as they were.
        EXPECT_EQ(referralValue(shown.option, shown.boxText, referralTable()), q(c.saved)) << c.stored;
    }
}

TEST(SectionCodes, ReferralBeforeTheTableIsFilled)
{
    const std::vector<ReferralSource> empty;
    // Nothing matches; a free text still selects "Others".
    EXPECT_EQ(referralShown(q("WI"), empty).option, kReferralOthers);
    // An empty value is not free text, so it selects nothing, even without a table.
    EXPECT_EQ(referralShown(q(""), empty).option, kNoOption);
    // An option beyond the table has no code.
    for (int option : {0, 6, 7, 8, 100, kNoOption})
        EXPECT_EQ(referralValue(option, QString(), empty), QString()) << option;
    // The full table has eight rows, options 0 to 7, so 8 is the first option past its end.
    EXPECT_EQ(referralValue(8, QString(), referralTable()), QString());
    // Others takes its value from the box and needs no table row, so a typed text is kept even
    // here.
    EXPECT_EQ(referralValue(6, q("FREE"), empty), q("FREE"));
    // Holds only GH, CL and PV. Option 7 now lies beyond the end, and Walk-in is no longer known,
    // so it is treated as free text.
    const std::vector<ReferralSource> shortTable(referralTable().begin(), referralTable().begin() + 3);
    EXPECT_EQ(referralValue(7, QString(), shortTable), QString());
    EXPECT_EQ(referralShown(q("Walk-in"), shortTable).option, kReferralOthers);
}

TEST(SectionCodes, PhilHealthMembership)
{
    // Three states are kept apart in both directions: no answer, yes and no. Merging no answer
    // with no would turn a stored NULL into false.
    EXPECT_EQ(membershipOf(std::nullopt), Membership::None);
    EXPECT_EQ(membershipOf(true), Membership::Member);
    EXPECT_EQ(membershipOf(false), Membership::NonMember);
    EXPECT_EQ(isphicOf(Membership::None), std::nullopt);
    EXPECT_EQ(isphicOf(Membership::Member), std::optional<bool>(true));
    EXPECT_EQ(isphicOf(Membership::NonMember), std::optional<bool>(false));
    EXPECT_TRUE(writesMedicareType(true));
    EXPECT_FALSE(writesMedicareType(false));
    // A missing answer counts as no here: the type is written for members only.
    EXPECT_FALSE(writesMedicareType(std::nullopt));
}

TEST(SectionCodes, KindOfStay)
{
    struct Case {
        const char* idNum;
        StayKind kind;
    };
    // A capital B at any position means outpatient; a small b does not. An empty number counts as
    // inpatient, so code that needs to know whether there is a stay at all must ask hasStay.
    const Case cases[] = {{"12345B", StayKind::OutPatient}, {"B12345", StayKind::OutPatient},
                          {"12B45", StayKind::OutPatient}, {"12345B ", StayKind::OutPatient},
                          {"12345b", StayKind::InPatient}, {"", StayKind::InPatient},
                          {"12345", StayKind::InPatient}};
    for (const Case& c : cases)
        EXPECT_EQ(stayKindOf(q(c.idNum)), c.kind) << c.idNum;
    EXPECT_EQ(stayCaption(StayKind::InPatient), q("IN"));
    EXPECT_EQ(stayCaption(StayKind::OutPatient), q("OUT"));
    EXPECT_EQ(stayKindOfCaption(q("IN")), StayKind::InPatient);
    // Only the exact caption IN means inpatient. An empty or differently written caption falls to
    // outpatient, the opposite of the default for an empty number.
    for (const char* caption : {"OUT", "", "in", "IN "})
        EXPECT_EQ(stayKindOfCaption(q(caption)), StayKind::OutPatient) << caption;
    EXPECT_FALSE(hasStay(QString()));
    EXPECT_FALSE(hasStay(q("")));
    EXPECT_TRUE(hasStay(q("12345")));
}

TEST(SectionCodes, FormDate)
{
    // A fixed day passed in as an argument keeps the result independent of the clock.
    const QDate today(2020, 3, 10);
    EXPECT_TRUE(admittedToday(today, today));
    EXPECT_FALSE(admittedToday(today.addDays(-1), today));
    EXPECT_FALSE(admittedToday(QDate(), today));   // null or unreadable AdmDate

    // An acceptable text is returned as typed, not reformatted: 3/1/2020 9:05 AM gains no leading
    // zeros.
    for (const char* kept : {"03/10/2020 02:15:37 PM", "03/10/2020", "3/1/2020 9:05 AM"})
        EXPECT_EQ(formDateToSave(q(kept)), q(kept)) << kept;
    // One bad part discards the whole text: 03/10/2020 25:00 has a valid date, but hour 25 clears
    // it all. The blank mask with only slashes also counts as empty.
    for (const char* cleared : {"", "abc", "  /  /    ", "13/45/2020", "03/10/2020 25:00"})
        EXPECT_EQ(formDateToSave(q(cleared)), QString()) << cleared;
}

} // namespace
