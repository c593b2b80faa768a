// The form's own reactions: option groups that show or hide fields, the default buttons,
// "Use Permanent Address" and the form date.

#include "RecordFixture.h"

#include "Tavrolin/common/SharedState.h"
#include "Tavrolin/entry/ctlAddress.h"
#include "Tavrolin/lookup/LookupQueries.h"
#include "Tavrolin/lookup/ctlBrowseList.h"
#include "Tavrolin/platform/ui/MaskedEdit.h"
#include "Tavrolin/platform/ui/OptionGroup.h"
#include "Tavrolin/record/AccountPage.h"
#include "Tavrolin/record/PatientPage.h"
#include "Tavrolin/record/SectionCodes.h"
#include "Tavrolin/lookup/LookupConfig.h"
#include "Tavrolin/record/ctlPatMaster_p.h"
#include "Tavrolin/lookup/ctlBrowseList_p.h"

#include <QApplication>
#include <QLineEdit>
#include <QSqlQuery>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

namespace Tavrolin::Testing {
namespace {

// Selecting an option from code and clicking it must do the same.
enum class How { FromCode, ByClick };

// The same index goes to both paths: select takes it directly, and button returns the radio button
// for that index to click. Tests pass GetParam() here, so each body runs once for either path and
// must reach the same result.
void choose(OptionGroup& group, int index, How how)
{
    if (how == How::FromCode)
        group.select(index);
    else
        group.button(index)->click();
}

class OptionReactions : public RecordTest, public ::testing::WithParamInterface<How> {
protected:
    // Editing has to be on before any body runs, since the record starts read-only with its boxes
    // disabled. This override replaces an inherited SetUp, so shared setup added to a base must be
    // called from here.
    void SetUp() override { startEditing(); }
    const AccountPage::Controls& ui() { return ctlPatMasterPrivate::get(&record())->accountPage().ui(); }
};

TEST_P(OptionReactions, ThePlanShowsOnlyTheAccountFieldOfItsKind)
{
    // The order matters. It goes from company to insurer, then to neither, back to insurer and out
    // through option 3, so both fields are seen appearing and disappearing. The last two rows
    // choose 1 twice, which must leave the company field shown and not toggle it.
    const struct {
        int option;
        bool company, insurer;
    } steps[] = {{1, true, false}, {2, false, true}, {0, false, false}, {2, false, true},
                 {3, false, false}, {1, true, false}, {1, true, false}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.option);
        choose(*ui().OptHospitalization, s.option, GetParam());
        EXPECT_EQ(ui().OptHospitalization->selected(), s.option);
        // isHidden reads the field's own hidden state, so it gives an answer even if the window
        // was never shown. isVisible would then be false for both fields.
        EXPECT_EQ(ui().ctlBrowseListAccountNum->isHidden(), !s.company);
        EXPECT_EQ(ui().ctlBrowseListAccountNumInsurance->isHidden(), !s.insurer);
    }
    EXPECT_TRUE(messages.empty());
}

TEST_P(OptionReactions, OthersShowsAWhiteFreeTextBoxAndAnyOtherOptionEmptiesIt)
{
    QLineEdit* box = ui().txtReferralSource;
    const QColor white(Qt::white);
    choose(*ui().OptReferral, kReferralOthers, GetParam());
    EXPECT_FALSE(box->isHidden());
    EXPECT_TRUE(box->isEnabled());
    EXPECT_EQ(box->palette().color(QPalette::Base), white);
    EXPECT_TRUE(box->text().isEmpty());

    // The box needs text before Others is chosen a second time, because a reaction that wrongly
    // cleared it would go unnoticed on an empty box.
    box->setText(QStringLiteral("Dr. Reyes Clinic"));
    choose(*ui().OptReferral, kReferralOthers, GetParam());
    EXPECT_EQ(box->text(), QStringLiteral("Dr. Reyes Clinic")) << "choosing Others again keeps the text";

    // Every round refills the box, leaves Others and returns to it. With 0, for example, the text
    // goes, the box is hidden and disabled, and choosing Others again shows it for the round with
    // 7.
    for (int other : {0, 7, 5}) {
        SCOPED_TRACE(other);
        box->setText(QStringLiteral("Dr. Reyes Clinic"));
        choose(*ui().OptReferral, other, GetParam());
        EXPECT_TRUE(box->isHidden());
        EXPECT_FALSE(box->isEnabled());
        EXPECT_TRUE(box->text().isEmpty());
        // Asking the palette for a role alone uses the colour group of the widget's present state,
        // so on the disabled box this reads the disabled background.
        EXPECT_NE(box->palette().color(QPalette::Base), white);
        choose(*ui().OptReferral, kReferralOthers, GetParam());
        EXPECT_FALSE(box->isHidden());
    }
}

TEST_P(OptionReactions, MemberShowsThePhilHealthTypeAndNonMemberHidesIt)
{
    // Index 1 belongs to optMember and index 0 to the other button; the isChecked lines tie the
    // indexes to the buttons.
    choose(*ui().membership, 1, GetParam());
    EXPECT_FALSE(ui().ctlBrowseListMedicareType->isHidden());
    EXPECT_TRUE(ui().optMember->isChecked());
    EXPECT_FALSE(ui().optNonMember->isChecked());
    choose(*ui().membership, 0, GetParam());
    EXPECT_TRUE(ui().ctlBrowseListMedicareType->isHidden());
    EXPECT_FALSE(ui().optMember->isChecked());
}

TEST_P(OptionReactions, OptionsWithoutAReactionOnlySelect)
{
    const PatientPage::Controls& p = ctlPatMasterPrivate::get(&record())->patientPage().ui();
    for (OptionGroup* g : {p.optSex, p.OptCivilStatus, ui().OptDiscount, ui().OptClassification}) {
        // Indexes are asked from the group because they need not begin at 0: the first civil
        // status is 1, as the check after the loop shows.
        const std::vector<int> all = g->indexes();
        // Choosing the last option first makes the following choice of the first one a real change
        // wherever a group has more than one option.
        choose(*g, all.back(), GetParam());
        choose(*g, all.front(), GetParam());
        EXPECT_EQ(g->selected(), all.front());
    }
    // One set does not clear another.
    EXPECT_EQ(p.optSex->selected(), 0);
    EXPECT_EQ(p.OptCivilStatus->selected(), 1);
    EXPECT_TRUE(messages.empty());
}

// The lambda supplies the last part of each test's name. Googletest needs these to be unique, so
// another How value added to the list also needs its own name here.
INSTANTIATE_TEST_SUITE_P(Record, OptionReactions, ::testing::Values(How::FromCode, How::ByClick),
                         [](const auto& info) { return info.param == How::FromCode ? "FromCode" : "ByClick"; });

// ---- the form date -------------------------------------------------------------------------

TEST_F(RecordTest, LeavingTheFormDateEmptiesWhatIsNoDate)
{
    // Focus moves only within an active window, and the date is checked when the box loses focus,
    // so the form must really be shown.
    showActive();
    startEditing();
    QLineEdit* box = ctlPatMasterPrivate::get(&record())->patientPage().ui().txtFormDate;
    QLineEdit* next = ctlPatMasterPrivate::get(&record())->patientPage().ui().txtPatientName[0];
    // A date may stand with or without a time and is kept exactly as typed. A day that does not
    // exist, such as 30 February, or an hour of 25 empties the whole box, including the valid date
    // before the bad time.
    const struct {
        const char* typed;
        const char* left;
    } cases[] = {
        {"abc", ""},
        {"03/10/2020 10:15 AM", "03/10/2020 10:15 AM"},
        {"03/10/2020", "03/10/2020"},
        {"02/30/2020", ""},
        {"03/10/2020 25:00", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        box->setFocus(Qt::MouseFocusReason);
        // Text kept from the case before, such as 03/10/2020, would otherwise mix with the new
        // keystrokes.
        box->clear();
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        next->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(box->text(), QString::fromLatin1(c.left));
    }
    EXPECT_TRUE(messages.empty());
}

// ---- with the code tables ------------------------------------------------------------------

class RecordTables : public RecordDbTest {
protected:
    ctlPatMaster& record() { return h->record(); }
    // This is the patient page, while ui() in OptionReactions is the account page.
    const PatientPage::Controls& ui() { return ctlPatMasterPrivate::get(&record())->patientPage().ui(); }
};

TEST_P(RecordTables, DefaultButtonsChooseTheirCaptionsInTheTables)
{
    h->startEditing();
    const struct {
        QPushButton* button;
        ctlBrowseList* field;
        const char* code;
        const char* description;
    } cases[] = {
        {ui().cmdDefaultNat[0], ui().ctlBrowseListNationality, "PH", "FILIPINO"},
        {ui().cmdDefaultNat[1], ui().ctlBrowseListNationality, "US", "AMERICAN"},
        {ui().cmdDefaultNat[2], ui().ctlBrowseListNationality, "CN", "CHINESE"},
        {ui().cmdCitizen[0], ui().ctlBrowseListCitizenship, "PH", "FILIPINO"},
        {ui().cmdCitizen[2], ui().ctlBrowseListCitizenship, "CN", "CHINESE"},
        {ui().cmdReligion[0], ui().ctlBrowseListReligion, "RC", "CATHOLIC"},
        {ui().cmdReligion[1], ui().ctlBrowseListReligion, "BA", "BORN AGAIN"},
        {ui().cmdReligion[2], ui().ctlBrowseListReligion, "MUS", "MUSLIM"},
    };
    // A click looks up the button's caption in the field's table and sets code and description
    // together. The three nationality buttons run in turn, so PH gives way to US and then to CN,
    // which the checks after the loop rely on.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        c.button->click();
        EXPECT_EQ(c.field->ValueID(), QString::fromLatin1(c.code));
        EXPECT_EQ(c.field->Value(), QString::fromLatin1(c.description));
    }
    // Each row works its own field only.
    EXPECT_EQ(ui().ctlBrowseListNationality->ValueID(), QStringLiteral("CN"));
    EXPECT_EQ(ui().ctlBrowseListCitizenship->ValueID(), QStringLiteral("CN"));

    // A caption the table lacks changes nothing.
    ui().cmdDefaultNat[1]->setText(QStringLiteral("MARTIAN"));
    // This button chose US in the loop. Now its caption finds no row, so CN must survive and no
    // message may appear.
    ui().cmdDefaultNat[1]->click();
    EXPECT_EQ(ui().ctlBrowseListNationality->ValueID(), QStringLiteral("CN"));
    EXPECT_EQ(ui().ctlBrowseListNationality->Value(), QStringLiteral("CHINESE"));
    EXPECT_TRUE(h->messages.empty()) << qPrintable(h->messages.texts().join(u'|'));

    // "&Default Option" does nothing at all.
    ui().cmdDefault->click();
    EXPECT_EQ(ui().ctlBrowseListNationality->ValueID(), QStringLiteral("CN"));
    EXPECT_TRUE(h->messages.empty());
}

TEST_P(RecordTables, ADefaultButtonsDatabaseFailureIsShownToTheClerk)
{
    h->startEditing();
    // The connection is taken away only after editing has started, so the click is what meets the
    // failure.
    SharedState::current().setConnection(nullptr);
    ui().cmdReligion[0]->click();
    // ASSERT stops the test here, because last() below needs a message to read.
    ASSERT_EQ(h->messages.count(), 1);
    EXPECT_EQ(h->messages.last().icon, MsgIcon::Critical);
    EXPECT_TRUE(ui().ctlBrowseListReligion->ValueID().isEmpty());
}

TEST_P(RecordTables, UsePermanentAddressCopiesTheAddressButNotTheCountry)
{
    h->startEditing();
    ctlAddress* permanent = ui().ctlPermanentAdd;
    ctlAddress* present = ui().ctlTemporaryAdd;
    permanent->setHouseNo(QStringLiteral("12 O'Brien St."));
    permanent->setBarangay(QStringLiteral("Bel-Air"));
    permanent->setMunicipality(QStringLiteral("76-02"));
    permanent->setZipcode(QStringLiteral("1209"));
    // The country is set after the municipality, since setting a municipality also sets the
    // country and would overwrite Japan.
    permanent->setCountry(QStringLiteral("Japan"));
    ui().txtPermanentLandline->setText(QStringLiteral("028123456"));
    ui().txtPermanentMobile->setText(QStringLiteral("0917-123-4567"));
    // With Japan on both sides, neither copying the country nor leaving it alone could produce
    // Philippines. Only the copied municipality can.
    present->setCountry(QStringLiteral("Japan"));

    ui().cmdUsePermanent->click();

    EXPECT_TRUE(h->messages.empty()) << qPrintable(h->messages.texts().join(u'|'));
    EXPECT_EQ(present->HouseNo(), QStringLiteral("12 O'Brien St."));
    EXPECT_EQ(present->Barangay(), QStringLiteral("Bel-Air"));
    EXPECT_EQ(present->Municipality(), QStringLiteral("76-02"));
    // The test never sets a province. Municipality 76-02 has to bring province 76 and its name
    // with it, so the inner lists are read directly.
    auto* presentProvince = present->findChild<ctlBrowseList*>(QStringLiteral("ctlBrowseListProvince"));
    auto* presentTown = present->findChild<ctlBrowseList*>(QStringLiteral("ctlBrowseListMunicipality"));
    EXPECT_EQ(presentTown->Value(), QStringLiteral("Makati City"));
    EXPECT_EQ(presentProvince->ValueID(), QStringLiteral("76"));
    EXPECT_EQ(presentProvince->Value(), QStringLiteral("NCR, Fourth District"));
    EXPECT_EQ(present->Zipcode(), QStringLiteral("1209"));
    EXPECT_EQ(present->ZipcodeName(), permanent->ZipcodeName());
    EXPECT_EQ(present->ZipcodeName(), QStringLiteral("Makati City, NCR, Fourth District"));
    // The phone numbers sit in boxes outside ctlAddress, so the button has to copy them apart from
    // the address.
    EXPECT_EQ(ui().txtPresentLandline->Text(), QStringLiteral("028123456"));
    EXPECT_EQ(ui().txtPresentMobile->Text(), QStringLiteral("0917-123-4567"));
    // The present address keeps the country its municipality gives it.
    EXPECT_EQ(present->Country(), QStringLiteral("Philippines"));
    EXPECT_EQ(permanent->Country(), QStringLiteral("Japan"));
}

TEST_P(RecordTables, TheLookupFieldsOfferOnlyTheRowsOfTheirClass)
{
    const AccountPage::Controls& a = ctlPatMasterPrivate::get(&record())->accountPage().ui();
    // Each count is written out separately from the field's own query, so a lost or wrong class
    // filter shows as a difference. Employers must also have status A; the company account field
    // takes class K whatever the status.
    const struct {
        ctlBrowseList* field;
        const char* countSql;
    } cases[] = {
        {ui().ctlBrowseListEmployer, "select count(*) from Build_File.tbcoCompany where class = 'K' and status = 'A'"},
        {a.ctlBrowseListAccountNum, "select count(*) from Build_File.tbcoCompany where class = 'K'"},
        {a.ctlBrowseListAccountNumInsurance, "select count(*) from Build_File.tbcoCompany where class = 'I'"},
        {ui().ctlBrowseListBirthPlace, "select count(*) from Build_File.tbcoPSGCMunCity"},
        {a.ctlBrowseListMedicareType, "select count(*) from Build_File.tbCoPhilHealthTypes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field->objectName().toStdString());
        const LookupQueries queries(db());
        // The query comes from the field's own configuration, and the null string and 0 must not
        // narrow it, as the count covers all matching rows.
        const auto rows = queries.browseRows(ctlBrowseListPrivate::get(c.field)->config().query, QString(), 0);
        QSqlQuery q = db().run(QString::fromLatin1(c.countSql), {});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(int(rows.size()), q.value(0).toInt());
        // Two empty results would also be equal, so the table must hold at least one such row.
        EXPECT_GT(rows.size(), 0u);
    }
    // A code shows its description through the standard code and description expressions.
    ui().ctlBrowseListBirthPlace->setValueID(QStringLiteral("76-02"));
    EXPECT_EQ(ui().ctlBrowseListBirthPlace->Value(), QStringLiteral("Makati City, NCR, Fourth District"));
    ui().ctlBrowseListCivilStatus->setValueID(QStringLiteral("2"));
    EXPECT_EQ(ui().ctlBrowseListCivilStatus->Value(), QStringLiteral("Married"));
}

TAVROLIN_DB_TEST_SUITE(RecordTables);

} // namespace
} // namespace Tavrolin::Testing
