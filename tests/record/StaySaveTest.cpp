// The stay's sections from a stored row through the form into the row again: plan and account
// number, PhilHealth membership, discount, classification, referral and form date, for an
// in-patient admission and an out-patient visit alike, and the stay saved without edits.

#include "StayFixture.h"

#include "Tavrolin/common/ReferralSources.h"
#include "Tavrolin/entry/ctlContact.h"
#include "Tavrolin/lookup/ctlBrowseList.h"
#include "Tavrolin/platform/ui/OptionGroup.h"

#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

namespace Tavrolin::Testing {
namespace {

// A negative value lies outside the option numbers 0 to 7 that the tables below select, so "leave
// it alone" can't be mistaken for choosing option 0.
constexpr int kKeep = -2;   // the clerk leaves the option group as the load left it

// Where each kind of stay keeps a value.
struct Kind {
    // The flag drives every helper below. An out-patient id carries a "B", so id(101) gives "101"
    // for an admission and "101B" for a visit, and the referral and plan columns have different
    // names in the two tables.
    bool out;
    const char* name;
    QString id(int n) const { return QString::number(n) + (out ? u"B"_s : QString()); }
    QString table() const { return out ? u"tbOutPatient"_s : u"tbPatient"_s; }
    QString referral() const { return out ? u"ReferralSource"_s : u"ReferredFrom"_s; }
    QString plan() const { return out ? u"HosPlan"_s : u"HospPlan"_s; }
};
// The order matters: tests that need just one kind take kKinds[0] for the in-patient and kKinds[1]
// for the out-patient.
const Kind kKinds[] = {{false, "in-patient"}, {true, "out-patient"}};

// Holds the steps that the round-trip tests share: addStay writes the stored row, loadStay brings
// it into the form, the test changes controls and calls SaveAdmission, and stayRow, column or
// classificationOf reads the result back from the database. The helpers take a Kind, so one table
// of cases can run against both the admission and the visit tables. Row lookups use lower-case
// column names, whatever the case used when inserting.
class StaySaveTest : public StayTest {
protected:
    // A stay row of the kind; the in-patient's classification goes into its tbPatient2 row.
    void addStay(const Kind& kind, const QString& id, std::map<QString, QVariant> values,
                 const QVariant& classification = u"P"_s)
    {
        // The map is taken by value, so the caller's copy is untouched. These two keys replace
        // whatever the caller passed for them, which ties each stay to the fixture's patient.
        values[u"HospNum"_s] = kHosp;
        values[u"IDNum"_s] = id;
        if (kind.out) {
            values[u"PatientType"_s] = classification;
        } else {
            // An in-patient stay therefore starts with its tbPatient2 row in place. A test of the
            // missing row has to insert into tbPatient itself instead of using addStay.
            insert(u"tbPatient2"_s, {{u"IDNum"_s, id}, {u"Pexlane"_s, classification}});
        }
        insert(kind.table(), values);
    }

    void loadStay(const QString& id)
    {
        // Starting from a fresh record keeps the controls from carrying over what the previous
        // case left. Tests about such leftovers call open and LoadAdmission directly.
        freshRecord();
        open(kHosp, id);
        stay->LoadAdmission();
    }

    StoredRow stayRow(const Kind& kind, const QString& id)
    {
        return readRow(kind.table(), {{u"IDNum"_s, id}});
    }
    Cell classificationOf(const Kind& kind, const QString& id)
    {
        // The same value sits in PatientType on the visit's own row, but in Pexlane on the
        // separate tbPatient2 row of an admission.
        return kind.out ? outPatientRow(id).at(u"patienttype"_s) : inPatient2Row(id).at(u"pexlane"_s);
    }
    Cell column(const Kind& kind, const QString& id, const QString& name)
    {
        // Callers pass the name as written in the insert, for example "AccountNum", and it is
        // lowered here to match the keys of the row read back.
        return stayRow(kind, id).at(name.toLower());
    }
};

// ---- 21. Hospitalization Plan ----------------------------------------------------------------

TEST_P(StaySaveTest, ThePlanComesFromItsCodeAndTheAccountNumberAndSavesItsAccount)
{
    // The account can outrank the stored code: "C" with the patient's own hospital number loads as
    // personal and saves as "P", and "I" or "P" with account "SS" loads as social service and
    // saves as "S" with account "S". A personal plan replaces "OLD-ACCOUNT" with the hospital
    // number. Without a selected option the account is kept as stored, so "X-9" survives, while
    // the unknown code "Q" is saved as empty text.
    const struct {
        const char* plan;
        QString account;
        int loaded;              // the option selected after the load
        bool company, insurer;   // which account field shows
        int choose;              // what the clerk selects
        QString lookup;          // and looks up in the account field of that plan
        const char* savedPlan;
        QString savedAccount;
        QString company_;        // txtCompany after the save
    } cases[] = {
        {"C", kHosp, kPlanPersonal, false, false, kKeep, {}, "P", kHosp, {}},
        {"I", u"SS"_s, kPlanSocialService, false, false, kKeep, {}, "S", u"S"_s, {}},
        {"P", u"SS"_s, kPlanSocialService, false, false, kKeep, {}, "S", u"S"_s, {}},
        {"S", u""_s, kPlanSocialService, false, false, kKeep, {}, "S", u"S"_s, {}},
        {"P", u"OLD-ACCOUNT"_s, kPlanPersonal, false, false, kKeep, {}, "P", kHosp, {}},
        {"C", kCompany, kPlanCompany, true, false, kKeep, {}, "C", kCompany, kCompanyName},
        {"I", kInsurer, kPlanInsurance, false, true, kKeep, {}, "I", kInsurer, kInsurerName},
        {"", u"X-9"_s, kNoOption, false, false, kKeep, {}, "", u"X-9"_s, {}},
        {"Q", u""_s, kNoOption, false, false, kKeep, {}, "", u""_s, {}},
        {"P", kHosp, kPlanPersonal, false, false, kPlanSocialService, {}, "S", u"S"_s, {}},
        {"S", u"S"_s, kPlanSocialService, false, false, kPlanPersonal, {}, "P", kHosp, {}},
        {"P", kHosp, kPlanPersonal, false, false, kPlanCompany, kCompany, "C", kCompany, kCompanyName},
        {"C", kCompany, kPlanCompany, true, false, kPlanInsurance, kInsurer, "I", kInsurer, kInsurerName},
    };
    // The counter runs on across both kinds, so the 13 cases use 101 to 113 for admissions and
    // 114B to 126B for visits, and no id repeats.
    int n = 100;
    for (const Kind& kind : kKinds) {
        for (const auto& c : cases) {
            const QString id = kind.id(++n);
            SCOPED_TRACE(kind.name + (u" plan "_s + QString::fromLatin1(c.plan) + u" account "_s + c.account).toStdString());
            addStay(kind, id, {{kind.plan(), QString::fromLatin1(c.plan)}, {u"AccountNum"_s, c.account}});
            loadStay(id);
            OptionGroup& plan = *account().OptHospitalization;
            EXPECT_EQ(plan.selected(), c.loaded);
            // isHidden tells whether the field itself was hidden. isVisible would also be false
            // when a parent window isn't shown, which would make the check depend on the window.
            EXPECT_EQ(!account().ctlBrowseListAccountNum->isHidden(), c.company);
            EXPECT_EQ(!account().ctlBrowseListAccountNumInsurance->isHidden(), c.insurer);
            if (c.company)
                EXPECT_EQ(account().ctlBrowseListAccountNum->Value(), kCompanyName);
            if (c.insurer)
                EXPECT_EQ(account().ctlBrowseListAccountNumInsurance->Value(), kInsurerName);

            // The plan is selected before the account is looked up, because the lookup belongs to
            // the field of the newly chosen plan. In the last case a loaded company plan is
            // switched to insurance, and the save must write kInsurer, not the kCompany it was
            // loaded with.
            if (c.choose != kKeep)
                plan.select(c.choose);
            if (c.choose == kPlanCompany)
                account().ctlBrowseListAccountNum->setValueID(c.lookup);
            if (c.choose == kPlanInsurance)
                account().ctlBrowseListAccountNumInsurance->setValueID(c.lookup);
            // The save is checked on both sides: the row must hold the normalised plan and
            // account, and the form's own account and company boxes must follow. A stored "SS",
            // for example, must read "S" in txtAccountNum afterwards.
            stay->SaveAdmission();
            EXPECT_EQ(column(kind, id, kind.plan()), text(c.savedPlan));
            EXPECT_EQ(column(kind, id, u"AccountNum"_s), text(c.savedAccount));
            EXPECT_EQ(account().txtAccountNum->text(), c.savedAccount);
            EXPECT_EQ(account().txtCompany->text(), c.company_);
        }
    }
    EXPECT_TRUE(h->messages.empty());
}

// The same control shows one stay after another: a stored code the code table does not know
// (a company struck off since) is still shown and saved back, also after a known one.
TEST_P(StaySaveTest, ACodeTheTableDoesNotKnowSurvivesALoadAfterAKnownOne)
{
    // Two admissions with the same plan and membership, differing in whether their company and
    // member type codes are known. Both lookups are thus tried in one pass.
    addStay(kKinds[0], u"150"_s, {{u"HospPlan"_s, u"C"_s}, {u"AccountNum"_s, kCompany}, {u"ISPHIC"_s, 1},
                                 {u"MedicareType"_s, kMemberType}});
    addStay(kKinds[0], u"151"_s, {{u"HospPlan"_s, u"C"_s}, {u"AccountNum"_s, u"C-9999"_s}, {u"ISPHIC"_s, 1},
                                 {u"MedicareType"_s, u"XX"_s}});
    loadStay(u"150"_s);
    // An assertion rather than an expectation: unless the known names really are in the controls,
    // the second load would prove nothing about leftovers.
    ASSERT_EQ(account().ctlBrowseListAccountNum->Value(), kCompanyName);
    ASSERT_EQ(account().ctlBrowseListMedicareType->Value(), kMemberTypeName);
    // loadStay isn't used here, since its fresh record would remove the very state under test. The
    // controls still hold stay 150 when 151 is loaded into them.
    open(kHosp, u"151"_s);
    stay->LoadAdmission();
    // The code is compared through ValueID, because a code without a table entry has no name to
    // expect from Value.
    EXPECT_EQ(account().ctlBrowseListAccountNum->ValueID(), u"C-9999"_s);
    EXPECT_EQ(account().ctlBrowseListMedicareType->ValueID(), u"XX"_s);
    stay->SaveAdmission();
    const StoredRow row = inPatientRow(u"151"_s);
    EXPECT_EQ(row.at(u"accountnum"_s), text("C-9999"));
    EXPECT_EQ(row.at(u"medicaretype"_s), text("XX"));
}

// ---- 22. PhilHealth Membership ---------------------------------------------------------------

TEST_P(StaySaveTest, MembershipIsOneZeroOrNullAndTheTypeIsWrittenOnlyForAMember)
{
    // A default-constructed QVariant is null and stands for a NULL column in the cases.
    const QVariant null;
    // Cell{} expects NULL and text("") an empty string, and the two are not interchangeable. With
    // no option selected, ISPHIC stays NULL and the type is left alone. Choosing member without
    // picking a type replaces "OLD" with empty text, whereas switching a member to non-member
    // keeps the stored type. An ISPHIC of 2 loads as member and is saved as 1.
    const struct {
        QVariant isphic;
        QVariant type;
        int loaded;          // 1 optMember, 0 optNonMember
        bool typeShown;
        int choose;
        QString chosenType;
        Cell savedIsphic;
        Cell savedType;
    } cases[] = {
        {null, u"OLD"_s, kNoOption, false, kKeep, {}, Cell{}, text("OLD")},
        {1, kMemberType, 1, true, kKeep, {}, text("1"), text(kMemberType)},
        {0, u"OLD"_s, 0, false, kKeep, {}, text("0"), text("OLD")},
        {null, u"OLD"_s, kNoOption, false, 1, {}, text("1"), text("")},
        {1, kMemberType, 1, true, 0, {}, text("0"), text(kMemberType)},
        {0, null, 0, false, 1, kMemberType, text("1"), text(kMemberType)},
        {2, null, 1, true, kKeep, {}, text("1"), text("")},
    };
    int n = 200;
    for (const Kind& kind : kKinds) {
        for (const auto& c : cases) {
            const QString id = kind.id(++n);
            SCOPED_TRACE(kind.name + (u" ISPHIC "_s + c.isphic.toString() + u" type "_s + c.type.toString()).toStdString());
            addStay(kind, id, {{u"ISPHIC"_s, c.isphic}, {u"MedicareType"_s, c.type}});
            loadStay(id);
            EXPECT_EQ(account().membership->selected(), c.loaded);
            EXPECT_EQ(!account().ctlBrowseListMedicareType->isHidden(), c.typeShown);
            // The type is compared only for a member, since the field is hidden otherwise. A NULL
            // type reads as an empty string here, as in the case with ISPHIC 2.
            if (c.loaded == 1) {
                EXPECT_EQ(account().ctlBrowseListMedicareType->ValueID(), c.type.toString());
                if (c.type == kMemberType)
                    EXPECT_EQ(account().ctlBrowseListMedicareType->Value(), kMemberTypeName);
            }
            if (c.choose != kKeep)
                account().membership->select(c.choose);
            // Just one case names a type to look up. It comes after the selection, as the type
            // field is shown only for a member.
            if (!c.chosenType.isEmpty())
                account().ctlBrowseListMedicareType->setValueID(c.chosenType);
            stay->SaveAdmission();
            EXPECT_EQ(column(kind, id, u"ISPHIC"_s), c.savedIsphic);
            EXPECT_EQ(column(kind, id, u"MedicareType"_s), c.savedType);
        }
    }
}

// ---- 23. Discount Type (visits only) ---------------------------------------------------------

TEST_P(StaySaveTest, TheDiscountCodeSelectsItsOptionAndAnUnknownCodeSurvives)
{
    // Matching is exact and case-sensitive: "GE" selects option 0, but "ge" selects nothing and is
    // saved back as "ge". A selected option overrides an unknown code, so "XX" with option 4
    // becomes "KE". A NULL comes back as empty text.
    const struct {
        QVariant stored;
        int loaded;
        int choose;
        const char* saved;
    } cases[] = {
        {u"-1"_s, 3, kKeep, "-1"}, {u"XX"_s, kNoOption, kKeep, "XX"}, {u"BO"_s, 6, kKeep, "BO"},
        {u"GE"_s, 0, kKeep, "GE"}, {u"SM"_s, 2, 0, "GE"},            {u"XX"_s, kNoOption, 4, "KE"},
        {u""_s, kNoOption, kKeep, ""}, {QVariant(), kNoOption, kKeep, ""}, {u"ge"_s, kNoOption, kKeep, "ge"},
    };
    int n = 300;
    for (const auto& c : cases) {
        const QString id = kKinds[1].id(++n);
        SCOPED_TRACE(c.stored.toString().toStdString());
        addStay(kKinds[1], id, {{u"DiscountType"_s, c.stored}});
        loadStay(id);
        EXPECT_EQ(account().OptDiscount->selected(), c.loaded);
        // The text box must hold the stored code even when no option matches; for "XX" or "ge" it
        // is where the form still shows the value.
        EXPECT_EQ(account().txtDiscountType->text(), c.stored.toString());
        if (c.choose != kKeep)
            account().OptDiscount->select(c.choose);
        stay->SaveAdmission();
        EXPECT_EQ(outPatientRow(id).at(u"discounttype"_s), text(c.saved));
    }
}

// ---- 24. Patient Classification --------------------------------------------------------------

TEST_P(StaySaveTest, AClassificationOtherThanPayOrServiceGoesToTheVisibleFreeTextBox)
{
    // Only an exact "P" or "S" selects an option. Anything else, including "p", empty text and
    // NULL, shows the box. A NULL is saved as empty text, and choosing option 1 over a box holding
    // "OTHER" saves "S", so the option wins over the text.
    const struct {
        QVariant stored;
        int loaded;
        bool boxShown;
        int choose;
        const char* saved;
    } cases[] = {
        {u"P"_s, 0, false, kKeep, "P"},    {u"S"_s, 1, false, kKeep, "S"},
        {u"OTHER"_s, kNoOption, true, kKeep, "OTHER"}, {u"p"_s, kNoOption, true, kKeep, "p"},
        {u""_s, kNoOption, true, kKeep, ""}, {QVariant(), kNoOption, true, kKeep, ""},
        {u"OTHER"_s, kNoOption, true, 1, "S"},
    };
    int n = 400;
    for (const Kind& kind : kKinds) {
        for (const auto& c : cases) {
            const QString id = kind.id(++n);
            SCOPED_TRACE(kind.name + (u" "_s + c.stored.toString()).toStdString());
            // The classification goes in as its own argument, not in the map, because addStay
            // decides which table receives it.
            addStay(kind, id, {}, c.stored);
            loadStay(id);
            EXPECT_EQ(account().OptClassification->selected(), c.loaded);
            EXPECT_EQ(!account().txtClassificationOther->isHidden(), c.boxShown);
            // When an option matched, the box must be empty as well as hidden, so no earlier text
            // waits behind it.
            EXPECT_EQ(account().txtClassificationOther->text(), c.boxShown ? c.stored.toString() : QString());
            if (c.choose != kKeep)
                account().OptClassification->select(c.choose);
            stay->SaveAdmission();
            EXPECT_EQ(classificationOf(kind, id), text(c.saved));
        }
    }
}

// Applies to admissions only, as a visit keeps its classification on its own row. The stay is
// inserted without addStay so that tbPatient2 has no row for it.
TEST_P(StaySaveTest, AMissingPatient2RowIsCreatedAndTheSaveUpdatesIt)
{
    const QString id = u"450"_s;
    insert(u"tbPatient"_s, {{u"HospNum"_s, kHosp}, {u"IDNum"_s, id}});
    loadStay(id);
    // The load alone must already have created the row, with NULL in both columns, before anything
    // is saved.
    EXPECT_EQ(inPatient2Row(id), (StoredRow{{u"idnum"_s, text(id)}, {u"pexlane"_s, Cell{}}, {u"remarks"_s, Cell{}}}));
    // This differs from an existing row whose Pexlane is NULL, which does show the free text box.
    EXPECT_TRUE(account().txtClassificationOther->isHidden()) << "the classification keeps its state";
    EXPECT_EQ(account().OptClassification->selected(), kNoOption);

    account().OptClassification->select(1);
    account().txtRemarks->setPlainText(u"FIRST ADMISSION"_s);
    stay->SaveAdmission();
    EXPECT_EQ(inPatient2Row(id), (StoredRow{{u"idnum"_s, text(id)}, {u"pexlane"_s, text("S")},
                                            {u"remarks"_s, text("FIRST ADMISSION")}}));
}

// ---- 20. Source of Referral ------------------------------------------------------------------

TEST_P(StaySaveTest, TheReferralSelectsItsOptionAndAFreeTextSelectsOthers)
{
    // A stored value may be a description or a code: "Walk-in" and "WI" both select option 7 and
    // are saved as "WI". Matching is case-sensitive, so "walk-in" counts as free text, selects
    // option 6 and is saved unchanged. "OT" and "Others" also go to the box and keep their own
    // spelling. Empty text and NULL select nothing and are saved as empty text.
    const struct {
        QVariant stored;
        int loaded;
        const char* box;     // txtReferralSource after the load
        bool boxShown;
        const char* saved;
    } cases[] = {
        {u"Walk-in"_s, 7, "", false, "WI"},
        {u"WI"_s, 7, "", false, "WI"},
        {u"GH"_s, 0, "", false, "GH"},
        {u"Government Agency"_s, 5, "", false, "GA"},
        {u"Dr. O'Neil's Clinic, Sta. Cruz"_s, 6, "Dr. O'Neil's Clinic, Sta. Cruz", true, "Dr. O'Neil's Clinic, Sta. Cruz"},
        {u"OT"_s, 6, "OT", true, "OT"},
        {u"Others"_s, 6, "Others", true, "Others"},
        {u"walk-in"_s, 6, "walk-in", true, "walk-in"},
        {u""_s, kNoOption, "", false, ""},
        {QVariant(), kNoOption, "", false, ""},
    };
    int n = 500;
    for (const Kind& kind : kKinds) {
        for (const auto& c : cases) {
            const QString id = kind.id(++n);
            SCOPED_TRACE(kind.name + (u" "_s + c.stored.toString()).toStdString());
            addStay(kind, id, {{kind.referral(), c.stored}});
            loadStay(id);
            EXPECT_EQ(account().OptReferral->selected(), c.loaded);
            EXPECT_EQ(account().txtReferralSource->text(), QString::fromUtf8(c.box));
            EXPECT_EQ(!account().txtReferralSource->isHidden(), c.boxShown);
            stay->SaveAdmission();
            EXPECT_EQ(column(kind, id, kind.referral()), text(c.saved));
        }
    }
}

// Before any Init of a header or search control the referral table is empty: a stored code is
// then a free text, and a selected option stands for no code.
TEST_P(StaySaveTest, AnEmptyReferralTableGivesNoCode)
{
    SharedState& state = SharedState::current();
    // The list and its last index are reset together, since -1 is the index that goes with an
    // empty list.
    state.referralSources.clear();
    state.referralLastIndex = -1;
    addStay(kKinds[0], u"600"_s, {{u"ReferredFrom"_s, u"WI"_s}});
    loadStay(u"600"_s);   // the fresh record's set-up fills the table again
    state.referralSources.clear();
    state.referralLastIndex = -1;
    // LoadAdmission is called directly because loadStay would set up another fresh record and fill
    // the table again.
    stay->LoadAdmission();
    // With nothing to match against, "WI" is treated like any free text: option 6 is selected, the
    // box holds the code, and the save writes it back unchanged.
    EXPECT_EQ(account().OptReferral->selected(), 6);
    EXPECT_EQ(account().txtReferralSource->text(), u"WI"_s);
    stay->SaveAdmission();
    EXPECT_EQ(inPatientRow(u"600"_s).at(u"referredfrom"_s), text("WI"));

    // Option 7 is the one that gives "WI" when the table is filled. Here it has no code to supply,
    // so the column is overwritten with empty text.
    account().OptReferral->select(7);
    stay->SaveAdmission();
    EXPECT_EQ(inPatientRow(u"600"_s).at(u"referredfrom"_s), text(""));
    EXPECT_TRUE(h->messages.empty());
    // Refills the shared table that this test emptied. The checks above are expectations, which
    // don't leave the function, so this line is reached even when one fails.
    FillReferralSources();
}

// ---- the form date ---------------------------------------------------------------------------

// The column is a date and time: what is no date is stored as NULL, never as a text the
// database refuses half way through a save.
TEST_P(StaySaveTest, TheFormDateIsStoredAsADateAndTimeOrNull)
{
    // Text that is no date clears the box on save; "02/30/2020 10:00 AM" has the right shape but
    // names a day that doesn't exist. A date without a time is accepted: the box keeps
    // "12/31/2019" after the save, and only the reload shows the stored midnight as "12:00:00 AM".
    const struct {
        const char* box;
        const char* boxAfter;
        bool null;
        const char* reloaded;
    } cases[] = {
        {"", "", true, ""},
        {"abc", "", true, ""},
        {"02/30/2020 10:00 AM", "", true, ""},
        {"03/10/2020 02:15:37 PM", "03/10/2020 02:15:37 PM", false, "03/10/2020 02:15:37 PM"},
        {"12/31/2019", "12/31/2019", false, "12/31/2019 12:00:00 AM"},
    };
    int n = 700;
    for (const Kind& kind : kKinds) {
        for (const auto& c : cases) {
            const QString id = kind.id(++n);
            SCOPED_TRACE(kind.name + std::string(" ") + c.box);
            // The row starts with a valid date, so a NULL found afterwards must have been written
            // by the save and can't be left from the insert.
            addStay(kind, id, {{u"FormDate"_s, u"01/01/2000 01:00:00 AM"_s}});
            loadStay(id);
            patient().txtFormDate->setText(QString::fromLatin1(c.box));
            stay->SaveAdmission();
            EXPECT_EQ(patient().txtFormDate->text(), QString::fromLatin1(c.boxAfter));
            const Cell stored = column(kind, id, u"FormDate"_s);
            EXPECT_EQ(stored.null, c.null) << stored;
            // A marker that no stored date could produce. After loading a NULL it must still be
            // there, which shows that the load leaves the box untouched, while a stored date must
            // replace it.
            patient().txtFormDate->setText(u"BEFORE"_s);
            stay->LoadAdmission();
            EXPECT_EQ(patient().txtFormDate->text(), c.null ? u"BEFORE"_s : QString::fromLatin1(c.reloaded));
        }
    }
    EXPECT_TRUE(h->messages.empty());
}

// ---- the stay saved without edits ------------------------------------------------------------

// Odd stored values, loaded, "&Update", saved untouched: every column of the stay's rows, the
// guarantor's and the informant's is unchanged except UserID (the current user) and Remarks (the
// remark of this edit, empty).
TEST_P(StaySaveTest, AStaySavedWithoutEditsKeepsEveryColumn)
{
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        const QString id = kind.id(800);
        // Begins with a value set for the whole table row, then overrides the columns whose values
        // the form interprets. The overrides must be ones that a save keeps: "Walk-in", for
        // instance, would come back as "WI" and break the comparison.
        std::map<QString, QVariant> row = fullRow(kind.table(), {{u"HospNum"_s, kHosp}, {u"IDNum"_s, id}}, u"ODD"_s);
        // The two kinds split the alternatives between them: one has a NULL form date and the
        // other a real one, and likewise 0 and NULL for ISPHIC below. Neither is a member, so
        // "OLD-TYPE" must survive.
        row[u"FormDate"_s] = kind.out ? QVariant() : QVariant(u"03/10/2020 02:15:37 PM"_s);
        row[u"AdmDate"_s] = u"03/09/2020 08:00:00 AM"_s;
        row[u"UserID"_s] = u"ADMIT04"_s;
        row[kind.referral()] = kind.out ? u"OT"_s : u"Dr. O'Neil's Clinic, Sta. Ñino"_s;
        row[u"ISPHIC"_s] = kind.out ? QVariant(0) : QVariant();
        row[u"MedicareType"_s] = u"OLD-TYPE"_s;
        // Each plan is paired with an account of its own sort, because a mismatched pair would be
        // normalised by the save.
        row[kind.plan()] = kind.out ? u"I"_s : u"C"_s;
        row[u"AccountNum"_s] = kind.out ? kInsurer : kCompany;
        if (kind.out) {
            row[u"ReferralBy"_s] = u"DR. O'HARA, JR."_s;
            row[u"DiscountType"_s] = u"XX"_s;
            row[u"PatientType"_s] = u"OTHER"_s;
            row[u"Remarks"_s] = u"OLD REMARK"_s;
        } else {
            insert(u"tbPatient2"_s, {{u"IDNum"_s, id}, {u"Pexlane"_s, u"OTHER"_s}, {u"Remarks"_s, u"OLD REMARK"_s}});
        }
        insert(kind.table(), row);
        // The values include separators inside the name, a line break in the address, apostrophes
        // and a non-ASCII letter. The NULL cell number is deliberate, as it is the one guarantor
        // column expected to change.
        insert(u"tbpatientGuarantor"_s, {{u"IDNum"_s, id}, {u"GuarantorName"_s, u"JUAN|SANTOS|DELA CRUZ"_s},
                                         {u"GuarantorAddress"_s, u"BLK 4 LOT 2\r\nSTO. NIÑO"_s},
                                         {u"GuarantorTelNum"_s, u"(02) 8123-4567"_s}, {u"GuarantorCellNum"_s, QVariant()},
                                         {u"GuarantorOccupation"_s, u"FARMER"_s}, {u"GuarantorEmployer"_s, u"O'BRIEN FARMS"_s},
                                         {u"EmployerAddress"_s, u""_s}, {u"PatientRelationship"_s, u"Lolo"_s}});
        // The name has an empty part between its two separators, which must not be dropped when
        // the name is split and joined again.
        insert(u"tbpatientInformant"_s, {{u"IDNum"_s, id}, {u"InformantName"_s, u"ROSA||O'HARA"_s},
                                         {u"InformantAddress"_s, u"PUROK 3"_s}, {u"InformantTelNum"_s, u"0451234567"_s},
                                         {u"InformantCelNum"_s, u"0917-123-4567"_s}, {u"InformantRelation"_s, u"Aunt"_s}});
        // The rows are read back before the load instead of being built from the inserted values,
        // so both sides of the comparison have the database's own formatting.
        const StoredRow stayBefore = stayRow(kind, id);
        const StoredRow patient2Before = kind.out ? StoredRow() : inPatient2Row(id);
        const StoredRow guarantorBefore = guarantorRow(id);
        const StoredRow informantBefore = informantRow(id);

        // Unlike the tests above, this one loads and saves the whole record, so the guarantor and
        // informant take part too. Editing has to start between the load and the save.
        freshRecord();
        open(kHosp, id);
        load();
        h->startEditing();
        save();

        const std::map<QString, Cell> changed = {{u"userid"_s, text(kUser)}};
        if (kind.out) {
            // A visit keeps its remarks on its own row, so that exception is added to a copy of
            // the shared map. For an admission the same exception applies to tbPatient2 instead.
            std::map<QString, Cell> out = changed;
            out[u"remarks"_s] = text("");
            expectRow(stayBefore, stayRow(kind, id), out, "tbOutPatient");
        } else {
            expectRow(stayBefore, stayRow(kind, id), changed, "tbPatient");
            expectRow(patient2Before, inPatient2Row(id), {{u"remarks"_s, text("")}}, "tbPatient2");
        }
        // The guarantor's NULL cell number is written as empty text. The informant row holds no
        // NULL among the values inserted above, and none of its columns may change.
        expectRow(guarantorBefore, guarantorRow(id), {{u"guarantorcellnum"_s, text("")}}, "tbpatientGuarantor");
        expectRow(informantBefore, informantRow(id), {}, "tbpatientInformant");
        EXPECT_TRUE(h->messages.empty()) << h->messages.texts().join(u" / ").toStdString();
    }
}

// The tests are written with TEST_P, which GoogleTest runs only for suites that are instantiated
// with parameters.
TAVROLIN_DB_TEST_SUITE(StaySaveTest);

} // namespace
} // namespace Tavrolin::Testing
