// The face of the record: pages, sections, the set-up and the editing switch.

#include "RecordFixture.h"

#include "Tavrolin/common/SharedState.h"
#include "Tavrolin/entry/ctlAddress.h"
#include "Tavrolin/entry/ctlContact.h"
#include "Tavrolin/lookup/ctlBrowseList.h"
#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/ui/MaskedEdit.h"
#include "Tavrolin/platform/ui/OptionGroup.h"
#include "Tavrolin/platform/ui/Twips.h"
#include "Tavrolin/record/AccountPage.h"
#include "Tavrolin/record/FamilyPage.h"
#include "Tavrolin/record/FormParts.h"
#include "Tavrolin/record/PatientPage.h"
#include "Tavrolin/record/SectionCodes.h"
#include "Tavrolin/lookup/LookupConfig.h"
#include "Tavrolin/record/ctlPatMaster_p.h"
#include "Tavrolin/lookup/ctlBrowseList_p.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

namespace Tavrolin::Testing {
namespace {

using FormParts::onPage;

// Finds the six blocks by object name inside the control passed in, so it works for a control from
// fresh() as well as for record(). The first four names sit on tab 3, the last two on tab 8. The
// pointers are borrowed: the blocks are child widgets of that control and die with it, so the
// vector must not outlive it.
std::vector<ctlContact*> contactBlocks(ctlPatMaster& r)
{
    std::vector<ctlContact*> blocks;
    for (const char* name : {"ctlContactSpouse", "ctlContactContact", "ctlContactMother", "ctlContactFather",
                             "ctlContactResponsible", "ctlContactInformant"})
        blocks.push_back(&child<ctlContact>(r, QString::fromLatin1(name)));
    return blocks;
}

// The enabled state of a block is read from this inner frame, which bears the plain name "Frame1"
// while the sections of the record have indexed names. findChild() gives null when there is no
// such frame, and the callers use the result unchecked, so renaming the frame would crash these
// tests rather than fail them.
QGroupBox* contactFrame(ctlContact* block)
{
    return block->findChild<QGroupBox*>(QStringLiteral("Frame1"));
}

// ---- a new control -------------------------------------------------------------------------

TEST_F(RecordTest, ANewControlShowsPage1WithEverySectionReadOnly)
{
    // Takes a control on which InitForm() has not been called, so the checks below describe what
    // construction alone gives: read-only sections, a disabled but shown Update button and a
    // hidden Save button.
    auto r = fresh();
    // Ten tabs exist although three are pages for the clerk. The count matters because the rest of
    // the code addresses pages by the fixed indexes 0, 3 and 8.
    EXPECT_EQ(ctlPatMasterPrivate::get(r.get())->SSTab1()->count(), 10);
    EXPECT_EQ(ctlPatMasterPrivate::get(r.get())->SSTab1()->currentIndex(), 0);
    for (int i = 0; i < 20; ++i)
        EXPECT_FALSE(ctlPatMasterPrivate::get(r.get())->Frame1(i)->isEnabled()) << i;
    for (ctlContact* block : contactBlocks(*r))
        EXPECT_FALSE(contactFrame(block)->isEnabled()) << qPrintable(block->objectName());
    EXPECT_FALSE(find<QLineEdit>(r.get(), QStringLiteral("txtFormDate"))->isEnabled());
    EXPECT_FALSE(ctlPatMasterPrivate::get(r.get())->cmdUpdate()->isEnabled());
    // isHidden() tells whether the widget itself is hidden, whatever its parents are. isVisible()
    // would be false for every widget here, because the control has not been shown on screen.
    EXPECT_FALSE(ctlPatMasterPrivate::get(r.get())->cmdUpdate()->isHidden());
    EXPECT_TRUE(ctlPatMasterPrivate::get(r.get())->cmdOptions(0)->isHidden());
    EXPECT_TRUE(ctlPatMasterPrivate::get(r.get())->SexCode().isEmpty());
}

// Runs the same checks on a fresh control and on the fixture's record, since the tab rules must
// hold before the set-up as well as after it. The seven unused tabs stay in the tab widget, hidden
// and disabled, because removing them would shift Page 2 and Page 3 from indexes 3 and 8 to 1 and
// 2.
TEST_F(RecordTest, OnlyThePagesCanBeChosenAndTheyKeepTheirIndexes)
{
    std::unique_ptr<ctlPatMaster> before = fresh();
    for (ctlPatMaster* r : {before.get(), &record()}) {
        QTabWidget* tabs = ctlPatMasterPrivate::get(r)->SSTab1();
        EXPECT_EQ(tabs->tabText(0), QStringLiteral("Page &1"));
        EXPECT_EQ(tabs->tabText(3), QStringLiteral("Page &2"));
        EXPECT_EQ(tabs->tabText(8), QStringLiteral("Page &3"));
        for (int tab : {1, 2, 4, 5, 6, 7, 9}) {
            EXPECT_EQ(tabs->tabText(tab), QStringLiteral("."));
            EXPECT_FALSE(tabs->isTabEnabled(tab)) << tab;
            EXPECT_FALSE(tabs->isTabVisible(tab)) << tab;
        }
        for (int tab : {0, 3, 8})
            EXPECT_TRUE(tabs->isTabEnabled(tab)) << tab;
    }

    // The clerk going through the tabs with the keyboard meets the three pages only.
    showActive();
    // Keys go to the tab bar, which passes over tabs that are hidden or disabled. From index 0,
    // three presses of Right give 3, 8 and again 8, because the bar does not wrap round at the
    // end. Three presses of Left then lead back through 3 to 0 and stay there.
    QTabBar* bar = ctlPatMasterPrivate::get(&record())->SSTab1()->tabBar();
    bar->setFocus(Qt::TabFocusReason);
    std::vector<int> visited;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(bar, Qt::Key_Right);
        visited.push_back(ctlPatMasterPrivate::get(&record())->SSTab1()->currentIndex());
    }
    EXPECT_EQ(visited, (std::vector<int>{3, 8, 8}));
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(bar, Qt::Key_Left);
    EXPECT_EQ(ctlPatMasterPrivate::get(&record())->SSTab1()->currentIndex(), 0);
}

// ---- sections and their controls -----------------------------------------------------------

struct FrameDesign {
    // Argument for Frame1() and also the number in the frame's object name; the test checks that
    // both lead to the same widget.
    int index;
    const char* caption;
    // Index of the page in SSTab1, hence 0 or 8 and not the page number in the tab's caption.
    int tab;
    // Position and size in the units of the design, relative to the page. onPage() turns them into
    // the rectangle that the widget's geometry is compared with.
    int left, top, width, height;
    std::vector<const char*> children;   // named children directly inside the frame
};

// Position is compared exactly, but width and height are lower limits, so a larger font may
// stretch a section without failing the test. Moving a section means changing its row here as
// well.
TEST_F(RecordTest, TheTwentySectionsHoldTheirControlsAtTheirDesignedPlaces)
{
    // Captions are compared to the letter, including the trailing space in "24. Patient
    // Classification ". Sections 8 and 11 share the words "Civil Status" but are different frames:
    // 8 holds the option buttons, 11 the lookup field that stays hidden. The child lists name what
    // must be there; further children do not fail the test.
    const FrameDesign frames[] = {
        {0, "1. Patient Name", 0, 120, 360, 5265, 1455, {"txtPatientName(0)", "txtPatientName(1)", "txtPatientName(2)"}},
        {1, "Hospital Number", 0, 5520, 360, 3375, 1095, {"txtHospNum", "txtIDNum", "lblPatientType"}},
        {2, "2. Sex", 0, 120, 1920, 1455, 855, {"optSex(0)", "optSex(1)"}},
        {3, "3. Date of Birth", 0, 1680, 1920, 1695, 855, {"txtBirthDate"}},
        {4, "4. Age", 0, 3480, 1920, 1935, 855, {"txtYears", "txtMonths"}},
        {5, "", 0, 5520, 1920, 5685, 735, {"ctlBrowseListBirthPlace"}},
        {6, "6. Permanent Address / Contact Information", 0, 120, 2880, 5295, 3645,
         {"ctlPermanentAdd", "txtEmailAdd", "txtPermanentLandline", "txtPermanentMobile"}},
        {7, "7. Present/Temporary Address", 0, 120, 6720, 5295, 3285,
         {"cmdUsePermanent", "ctlTemporaryAdd", "txtPresentLandline", "txtPresentMobile"}},
        {8, "8. Civil Status", 0, 5520, 2760, 5685, 1365,
         {"OptCivilStatus(1)", "OptCivilStatus(2)", "OptCivilStatus(3)", "OptCivilStatus(4)", "OptCivilStatus(5)",
          "OptCivilStatus(6)", "OptCivilStatus(7)", "OptCivilStatus(8)", "txtCivilStatus"}},
        {9, "", 0, 5520, 4200, 5685, 1455, {"cboEducation", "ctlBrowseListOccupation", "ctlBrowseListEmployer"}},
        {10, "", 0, 5520, 5640, 5685, 3495,
         {"ctlBrowseListNationality", "ctlBrowseListCitizenship", "ctlBrowseListReligion", "cmdDefaultNat(0)",
          "cmdDefaultNat(1)", "cmdDefaultNat(2)", "cmdCitizen(0)", "cmdCitizen(1)", "cmdCitizen(2)", "cmdReligion(0)",
          "cmdReligion(1)", "cmdReligion(2)", "cmdDefault"}},
        {11, "8. &Civil Status", 0, 5520, 9240, 5685, 795, {"ctlBrowseListCivilStatus"}},
        {12, "Use Record", 8, 120, 5160, 4575, 975, {"cmdUseSpouse", "cmdUseContact", "cmdUseMother", "cmdUseFather"}},
        {13, "20. Source of Referral", 8, 4800, 360, 4815, 2715,
         {"OptReferral(0)", "OptReferral(1)", "OptReferral(2)", "OptReferral(3)", "OptReferral(4)", "OptReferral(5)",
          "OptReferral(6)", "OptReferral(7)", "txtReferralSource", "txtReferralby"}},
        {14, "21. Hospitalization Plan", 8, 4800, 3120, 5655, 1335,
         {"OptHospitalization(0)", "OptHospitalization(1)", "OptHospitalization(2)", "OptHospitalization(3)",
          "ctlBrowseListAccountNum", "ctlBrowseListAccountNumInsurance", "txtCompany", "txtAccountNum"}},
        {15, "22. PhilHealth Membership", 8, 4800, 4560, 5655, 915,
         {"optNonMember", "optMember", "ctlBrowseListMedicareType"}},
        {16, "23. Discount Type", 8, 4800, 5640, 4935, 1425,
         {"OptDiscount(0)", "OptDiscount(1)", "OptDiscount(2)", "OptDiscount(3)", "OptDiscount(4)", "OptDiscount(5)",
          "OptDiscount(6)", "txtDiscountType"}},
        {17, "24. Patient Classification ", 8, 4800, 7080, 4935, 555,
         {"OptClassification(0)", "OptClassification(1)", "txtClassificationOther"}},
        {18, "26. Verified by:", 8, 4800, 7680, 4935, 690, {"txtVerifiedBy"}},
        {19, "Edit Info", 8, 4800, 8520, 4935, 1575, {"txtRemarks", "lblEntryby"}},
    };
    for (const FrameDesign& d : frames) {
        SCOPED_TRACE(d.index);
        QGroupBox* f = ctlPatMasterPrivate::get(&record())->Frame1(d.index);
        // The accessor and the object name have to agree, because other tests reach controls by
        // name while the control's own code uses the index.
        EXPECT_EQ(f->objectName(), FormParts::indexed("Frame1", d.index));
        EXPECT_EQ(f->title(), QString::fromUtf8(d.caption));
        EXPECT_EQ(f->parentWidget(), ctlPatMasterPrivate::get(&record())->SSTab1()->widget(d.tab));
        const QRect designed = onPage(d.left, d.top, d.width, d.height);
        EXPECT_EQ(f->pos(), designed.topLeft());
        // Our style draws the caption above the frame's line: a section whose rows then need
        // more height than designed grows, never shrinks.
        EXPECT_GE(f->height(), designed.height());
        // A section may be wider than designed where its captions need it in this font.
        EXPECT_GE(f->width(), designed.width());
        EXPECT_LE(f->geometry().right(), f->parentWidget()->width());
        for (const char* name : d.children) {
            // Being a direct child is part of the rule. A frame that is disabled disables its
            // children with it, so a control put on the page beside its section would stay
            // editable while the section is read-only.
            EXPECT_NE(f->findChild<QWidget*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly), nullptr) << name;
        }
    }
    // Only the hidden civil status section is hidden.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(ctlPatMasterPrivate::get(&record())->Frame1(i)->isHidden(), i == 11) << i;
}

// Each row pairs a control with the widget that must be its immediate parent. The two holders
// "scrap" and "Frame7" sit on the control itself, outside the tabs, and keep values such as the
// age and the spouse's marriage date without showing them.
TEST_F(RecordTest, ControlsOutsideTheSectionsAndTheHiddenValueHolders)
{
    ctlPatMaster& r = record();
    const struct {
        QWidget* parent;
        const char* name;
    } placed[] = {
        {&r, "SSTab1"},
        {&r, "cmdUpdate"},
        {&r, "scrap"},
        {&r, "Frame7"},
        {ctlPatMasterPrivate::get(&r)->SSTab1()->widget(0), "txtFormDate"},
        {ctlPatMasterPrivate::get(&r)->SSTab1()->widget(3), "ctlContactSpouse"},
        {ctlPatMasterPrivate::get(&r)->SSTab1()->widget(3), "ctlContactContact"},
        {ctlPatMasterPrivate::get(&r)->SSTab1()->widget(3), "ctlContactMother"},
        {ctlPatMasterPrivate::get(&r)->SSTab1()->widget(3), "ctlContactFather"},
        {ctlPatMasterPrivate::get(&r)->SSTab1()->widget(8), "ctlContactResponsible"},
        {ctlPatMasterPrivate::get(&r)->SSTab1()->widget(8), "ctlContactInformant"},
        {ctlPatMasterPrivate::get(&r)->SSTab1()->widget(8), "cmdOptions(0)"},
        {find<QWidget>("scrap"), "txtAge"},
        {find<QWidget>("scrap"), "OptBdayEstimate(0)"},
        {find<QWidget>("scrap"), "OptBdayEstimate(1)"},
        {find<QWidget>("Frame7"), "txtSpouseDateMarried"},
        {find<QWidget>("Frame7"), "cmdOptions(3)"},
    };
    for (const auto& p : placed)
        EXPECT_NE(p.parent->findChild<QWidget*>(QString::fromLatin1(p.name), Qt::FindDirectChildrenOnly), nullptr)
            << p.name;

    // Nothing shows the value holders; the hidden frames lie beyond the right edge.
    for (const char* name : {"scrap", "Frame7"}) {
        QWidget* w = find<QWidget>(QString::fromLatin1(name));
        EXPECT_TRUE(w->isHidden()) << name;
        // Hiding is checked together with the position: x must lie to the right of the tab
        // widget's last pixel column, so a holder would not cover a page even if it were shown.
        EXPECT_GT(w->x(), ctlPatMasterPrivate::get(&r)->SSTab1()->geometry().right()) << name;
    }
    // These start hidden, and some of them appear with a choice. Selecting plan 2, for example,
    // brings up ctlBrowseListAccountNumInsurance, and choosing the referral kReferralOthers brings
    // up txtReferralSource, as SettingUpLeavesTheRecordsValuesAlone shows.
    for (const char* name : {"lblPatientType", "lblEntryby", "txtCompany", "txtAccountNum", "OptCivilStatus(1)",
                             "txtReferralSource", "txtClassificationOther", "ctlBrowseListAccountNum",
                             "ctlBrowseListAccountNumInsurance", "ctlBrowseListMedicareType"})
        EXPECT_TRUE(find<QWidget>(QString::fromLatin1(name))->isHidden()) << name;
    EXPECT_FALSE(find<QWidget>(QStringLiteral("txtReferralSource"))->isEnabled());
    EXPECT_FALSE(find<QWidget>(QStringLiteral("txtClassificationOther"))->isEnabled());

    EXPECT_EQ(ctlPatMasterPrivate::get(&r)->cmdUpdate()->geometry(), twipsRect(9720, 480, 1500, 435));
    EXPECT_EQ(ctlPatMasterPrivate::get(&r)->cmdUpdate()->text(), QStringLiteral("&Update"));
    EXPECT_EQ(ctlPatMasterPrivate::get(&r)->cmdOptions(0)->text(), QStringLiteral("Sa&ve"));
    // In a Qt caption a single ampersand marks the shortcut letter and a doubled one is drawn as
    // itself, so the clerk reads "Save & Print" with P as the shortcut.
    EXPECT_EQ(ctlPatMasterPrivate::get(&r)->cmdOptions(3)->text(), QStringLiteral("Save && &Print"));
    // The index is a key and not a position in a list: 0 and 3 exist, and asking for 1 throws
    // instead of handing back null.
    EXPECT_THROW(ctlPatMasterPrivate::get(&r)->cmdOptions(1), Error);
    EXPECT_EQ(find<QLineEdit>(&r, QStringLiteral("txtFormDate"))->toolTip(), QStringLiteral("format: mm/dd/yyy hh:mm AM/PM"));
}

// Checks the texts and then that each caption fits its button in the font in use. A longer caption
// can therefore fail here on the width although its text matches the table.
TEST_F(RecordTest, CaptionsOfTheOptionsAndButtons)
{
    const struct {
        const char* name;
        const char* caption;
    } captions[] = {
        {"optSex(0)", "Male"},
        {"optSex(1)", "Female"},
        {"OptCivilStatus(1)", "Child"},
        {"OptCivilStatus(2)", "&Single"},
        {"OptCivilStatus(3)", "Married"},
        {"OptCivilStatus(4)", "Widow/er"},
        {"OptCivilStatus(5)", "Common-Law(Live-in)"},
        {"OptCivilStatus(6)", "Separated"},
        {"OptCivilStatus(7)", "Annulled"},
        {"OptCivilStatus(8)", "Divorced"},
        {"OptHospitalization(0)", "Personal"},
        {"OptHospitalization(1)", "Company"},
        {"OptHospitalization(2)", "HMO/Insurance"},
        {"OptHospitalization(3)", "Social Service"},
        {"optNonMember", "Non-member"},
        {"optMember", "Member or Dependent select below:"},
        {"OptDiscount(0)", "Government Employee"},
        {"OptDiscount(1)", "Gov. Employee Dependent"},
        {"OptDiscount(2)", "Senior Citizen"},
        {"OptDiscount(3)", "None"},
        {"OptDiscount(4)", "Employee"},
        {"OptDiscount(5)", "Employee Dependent"},
        {"OptDiscount(6)", "Barangay Official"},
        {"OptClassification(0)", "Pay"},
        {"OptClassification(1)", "Service"},
        {"OptBdayEstimate(0)", "Estimate"},
        {"OptBdayEstimate(1)", "Correct"},
        {"cmdDefaultNat(0)", "FILIPINO"},
        {"cmdDefaultNat(1)", "AMERICAN"},
        {"cmdDefaultNat(2)", "CHINESE"},
        {"cmdCitizen(0)", "FILIPINO"},
        {"cmdCitizen(1)", "AMERICAN"},
        {"cmdCitizen(2)", "CHINESE"},
        {"cmdReligion(0)", "CATHOLIC"},
        {"cmdReligion(1)", "BORN AGAIN"},
        {"cmdReligion(2)", "MUSLIM"},
        {"cmdDefault", "&Default Option"},
        {"cmdUsePermanent", "Use Permanent Address"},
        {"cmdUseSpouse", "Spouse"},
        {"cmdUseContact", "Contact"},
        {"cmdUseMother", "Mother"},
        {"cmdUseFather", "Father"},
    };
    // QAbstractButton covers the radio buttons and the push buttons, so one table serves both. The
    // two kinds part ways below, where the width is measured.
    for (const auto& c : captions) {
        auto* b = find<QAbstractButton>(QString::fromLatin1(c.name));
        EXPECT_EQ(b->text(), QString::fromUtf8(c.caption)) << c.name;
        // Nothing of a caption is cut off in the font in use.
        if (b->isHidden())
            continue;
        // A radio button also has to draw its indicator, so its own size hint is the measure. A
        // push button may be narrower than its hint, as long as the text and a margin of 8 pixels
        // fit.
        if (qobject_cast<QRadioButton*>(b)) {
            EXPECT_GE(b->width(), b->sizeHint().width()) << c.name;
        } else {
            QString shown = b->text();
            // The shortcut mark takes no room on the screen: "&Default Option" is measured as
            // "Default Option". This works because no caption in the table holds a doubled
            // ampersand, which would lose its visible character here.
            shown.remove(u'&');
            EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(shown) + 8) << c.name;
        }
    }
}

// An unfilled masked box does not read as an empty string. Text() gives the whole mask: three
// underscores for the years, two for the months, and blanks between the slashes for a date. Code
// that tests for an empty value has to compare with these forms.
TEST_F(RecordTest, BoxesTakeWhatTheRecordHolds)
{
    MaskedEdit* years = find<MaskedEdit>(QStringLiteral("txtYears"));
    MaskedEdit* months = find<MaskedEdit>(QStringLiteral("txtMonths"));
    EXPECT_EQ(find<MaskedEdit>(QStringLiteral("txtBirthDate"))->Text(), QStringLiteral("  /  /    "));
    EXPECT_EQ(years->Text(), QStringLiteral("___"));
    EXPECT_EQ(months->Text(), QStringLiteral("__"));
    EXPECT_EQ(ctlPatMasterPrivate::get(&record())->txtSpouseDateMarried()->Text(), QStringLiteral("  /  /    "));
    for (const char* name : {"txtPermanentLandline", "txtPermanentMobile", "txtPresentLandline", "txtPresentMobile"}) {
        MaskedEdit* phone = find<MaskedEdit>(QString::fromLatin1(name));
        SCOPED_TRACE(phone->objectName().toStdString());
        // The mask has room for 19 digits, yet the stored number has 13 characters with hyphens
        // among them. Text() must return just those, neither refused for the hyphens nor padded to
        // 19, or a record would be changed by merely being loaded.
        EXPECT_EQ(phone->Mask(), QString(19, u'#'));
        phone->setText(QStringLiteral("0917-123-4567"));   // a stored number in another form is kept
        EXPECT_EQ(phone->Text(), QStringLiteral("0917-123-4567"));
    }
    // The age and month boxes are no tab stops; the clerk clicks into them.
    EXPECT_EQ(years->focusPolicy(), Qt::ClickFocus);
    EXPECT_EQ(months->focusPolicy(), Qt::ClickFocus);

    // A name longer than the clerk may type, written by the record, is kept whole.
    const QString longName = QString(40, u'A');
    // Writes through the page as a load does, not through the keyboard, where the limit on the
    // length applies. Cutting the 40 letters here would shorten the name at the next save.
    ctlPatMasterPrivate::get(&record())->patientPage().setPatientName(0, longName);
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("txtPatientName(0)"))->text(), longName);
    ctlPatMasterPrivate::get(&record())->txtAge()->setText(QStringLiteral("32767"));
    EXPECT_EQ(ctlPatMasterPrivate::get(&record())->txtAge()->Text(), QStringLiteral("32767"));
}

// ---- set-up --------------------------------------------------------------------------------

struct ContactDesign {
    // Object name of the block, by which the test finds it.
    const char* name;
    const char* caption;
    // Text of the block's lblInfoMsg label; empty for the blocks that give no hint.
    const char* info;
    // Whether the block shows its relationship part, its job part and its address box. Each is
    // checked as the opposite of isHidden() on the matching child.
    bool relationship, job, address;
};

// One control class serves six kinds of people, and the set-up decides by caption and visible
// parts what each block asks for. The parent blocks ask for the job and carry the hint about
// minors; the responsible person's block is the one with all three optional parts.
TEST_F(RecordTest, TheContactBlocksAreSetUpForTheirPeople)
{
    const char* below18 = "If patient is below 18 years old please fill-up this part";
    // The captions of the responsible person and the informant end in a space, which is part of
    // the comparison.
    const ContactDesign designs[] = {
        {"ctlContactSpouse", "15. Spouse Name", "", false, false, true},
        {"ctlContactContact", "16. Person to notify in case of emergency", "", true, false, true},
        {"ctlContactMother", "17. Mother's Maiden Name", below18, false, true, false},
        {"ctlContactFather", "18. Father's Name", below18, false, true, false},
        {"ctlContactResponsible", "19. Person responsible for hospital account ", "", true, true, true},
        {"ctlContactInformant", "25. Information provided by ", "", true, false, false},
    };
    for (const ContactDesign& d : designs) {
        SCOPED_TRACE(d.name);
        auto* block = find<ctlContact>(QString::fromLatin1(d.name));
        EXPECT_EQ(contactFrame(block)->title(), QString::fromUtf8(d.caption));
        EXPECT_EQ(find<QLabel>(block, QStringLiteral("lblInfoMsg"))->text(), QString::fromUtf8(d.info));
        EXPECT_EQ(find<QWidget>(block, QStringLiteral("fraRel"))->isHidden(), !d.relationship);
        EXPECT_EQ(find<QWidget>(block, QStringLiteral("fraJob"))->isHidden(), !d.job);
        EXPECT_EQ(find<QWidget>(block, QStringLiteral("txtAddress"))->isHidden(), !d.address);
        // The block takes the room its parts need, so it covers none of its neighbours.
        EXPECT_EQ(block->size(), block->sizeHint());
    }
    // The blocks of a page do not overlap.
    for (QWidget* page : {ctlPatMasterPrivate::get(&record())->SSTab1()->widget(3), ctlPatMasterPrivate::get(&record())->SSTab1()->widget(8)}) {
        // Direct children only, so the blocks compared share one parent and their geometries use
        // the same coordinates. Rectangles from different parents could not be compared this way.
        const QList<ctlContact*> blocks = page->findChildren<ctlContact*>(QString(), Qt::FindDirectChildrenOnly);
        for (int i = 0; i < blocks.size(); ++i) {
            // Starting at i + 1 takes each pair once and leaves out comparing a block with itself,
            // which would always intersect. The four blocks on tab 3 give six pairs, the two on
            // tab 8 give one.
            for (int j = i + 1; j < blocks.size(); ++j)
                EXPECT_FALSE(blocks[i]->geometry().intersects(blocks[j]->geometry()))
                    << qPrintable(blocks[i]->objectName()) << " " << qPrintable(blocks[j]->objectName());
        }
    }
    // Searches in two steps, first the address control and then the frame inside it, because both
    // addresses contain a child named fraCountry. The permanent address shows the country, the
    // temporary one hides it.
    EXPECT_FALSE(find<QWidget>(find<QWidget>(QStringLiteral("ctlPermanentAdd")), QStringLiteral("fraCountry"))->isHidden());
    EXPECT_TRUE(find<QWidget>(find<QWidget>(QStringLiteral("ctlTemporaryAdd")), QStringLiteral("fraCountry"))->isHidden());
}

// Expected settings of one lookup field, in the shape of LookupConfig. An empty text means that
// the set-up leaves that part empty, not that the part goes unchecked: every member is compared
// for every row.
struct LookupDesign {
    const char* name;
    const char* title;
    const char* table;
    const char* idField;
    const char* idFieldConcat;
    // Column names; the members ending in Concat hold an SQL expression or a column instead. For
    // the birth place descFieldConcat joins town and province with a comma, and idFieldConcat
    // joins two code columns with a hyphen.
    const char* descField;
    const char* descField2;
    const char* descFieldConcat;
    const char* where;
    // Values that go with the where clause. They are empty in all ten rows, since the clauses here
    // carry their constants in the text, such as class='K'.
    QVariantList values;
    const char* header1;
    const char* header2;
};

// The texts must match exactly, upper and lower case included, although the table names are not
// spelled alike (tbco and tbCo). Two pairs are easily confused: nationality and citizenship read
// the same table under different titles, and the two account fields share a title and table but
// differ in the clause, class='K' against class='I'.
TEST_F(RecordTest, TheTenLookupFieldsAreSetUpOnTheirCodeTables)
{
    const LookupDesign designs[] = {
        {"ctlBrowseListBirthPlace", "5. Birth Place", "Build_File.dbo.tbcoPSGCMunCity", "code", "pcode || '-' || MCODE",
         "CITMUN", "PROV", "CITMUN || ', ' || PROV", "", {}, "Code", "Municipal"},
        {"ctlBrowseListOccupation", "10. Occupation", "Build_File.dbo.tbcoOccupation", "Code", "", "Description", "",
         "", "", {}, "", ""},
        {"ctlBrowseListEmployer", "11. Employer", "Build_File.dbo.tbcoCompany", "CompanyID", "CompanyID", "Company", "",
         "", "class='K' and status ='A'", {}, "", ""},
        {"ctlBrowseListNationality", "12. Nationality", "Build_File.dbo.tbCoNationality", "NationalityID", "",
         "Nationality", "", "", "", {}, "", ""},
        {"ctlBrowseListCitizenship", "13. Citizenship", "Build_File.dbo.tbCoNationality", "NationalityID", "",
         "Nationality", "", "", "", {}, "", ""},
        {"ctlBrowseListReligion", "14. Religion", "Build_File.dbo.tbCoReligion", "ReligionID", "", "Religion", "", "",
         "", {}, "", ""},
        {"ctlBrowseListAccountNum", "Account", "Build_File.dbo.tbcoCompany", "AccountNum", "AccountNum", "Company", "",
         "", "class='K'", {}, "", ""},
        {"ctlBrowseListAccountNumInsurance", "Account", "Build_File.dbo.tbcoCompany", "AccountNum", "AccountNum",
         "Company", "", "", "class='I'", {}, "", ""},
        {"ctlBrowseListCivilStatus", "Civil Status", "Build_File.dbo.tbCoCivilStatus", "CivilStatusID",
         "CivilStatusID", "CivilStatus", "", "", "", {}, "", ""},
        {"ctlBrowseListMedicareType", "PhilHealth Mem. Type", "Build_File.dbo.tbCoPhilHealthTypes", "TypeID", "TypeID",
         "TypeDesc", "", "", "", {}, "Code", "Description"},
    };
    for (const LookupDesign& d : designs) {
        SCOPED_TRACE(d.name);
        // Direct children of sections only: the contact blocks have lookup fields of the same names.
        ctlBrowseList* field = nullptr;
        // Goes through the sections until one holds the field and then stops. If none does, the
        // pointer stays null and the ASSERT below ends the whole test before the settings are
        // read, so the later rows are not checked either.
        for (int i = 0; i < 20 && !field; ++i)
            field = ctlPatMasterPrivate::get(&record())->Frame1(i)->findChild<ctlBrowseList*>(QString::fromLatin1(d.name), Qt::FindDirectChildrenOnly);
        ASSERT_NE(field, nullptr);
        const LookupConfig c = ctlBrowseListPrivate::get(field)->config();
        EXPECT_EQ(c.title, QString::fromUtf8(d.title));
        EXPECT_EQ(c.query.table, QString::fromLatin1(d.table));
        EXPECT_EQ(c.query.idField, QString::fromLatin1(d.idField));
        EXPECT_EQ(c.query.idFieldConcat, QString::fromLatin1(d.idFieldConcat));
        EXPECT_EQ(c.query.descField, QString::fromLatin1(d.descField));
        EXPECT_EQ(c.query.descField2, QString::fromLatin1(d.descField2));
        EXPECT_EQ(c.query.descFieldConcat, QString::fromLatin1(d.descFieldConcat));
        EXPECT_EQ(c.query.whereClause, QString::fromLatin1(d.where));
        EXPECT_EQ(c.query.whereValues, d.values);
        EXPECT_EQ(c.header1, QString::fromLatin1(d.header1));
        EXPECT_EQ(c.header2, QString::fromLatin1(d.header2));
        // The label is made from the title with a colon added: "5. Birth Place" is shown as "5.
        // Birth Place:". The colon does not belong in the title itself.
        EXPECT_EQ(find<QLabel>(field, QStringLiteral("Label1"))->text(), QString::fromUtf8(d.title) + u':');
        // The caption, boxes and button all fit inside the field and its section.
        EXPECT_GE(field->width(), field->sizeHint().width());
        EXPECT_LE(field->geometry().right(), field->parentWidget()->width());
    }
}

// InitForm() may run more than once on the same control, so it has to set things rather than add
// them. A form that grew, moved or lost a caption with each call would differ from the first
// snapshot.
TEST_F(RecordTest, SettingUpTwiceGivesTheSameFormAsOnce)
{
    ctlPatMaster& r = record();
    // Records name, geometry and hidden state of each named widget, then the text of each button.
    // Unnamed widgets are left out, as a line about them could not be traced to a control. The
    // order is that of the widget tree, so a child that is created anew or put elsewhere also
    // shows up as a difference.
    auto snapshot = [&] {
        QStringList out;
        for (QWidget* w : r.findChildren<QWidget*>()) {
            if (w->objectName().isEmpty())
                continue;
            const QRect g = w->geometry();
            out << QStringLiteral("%1 %2,%3 %4x%5 %6").arg(w->objectName()).arg(g.x()).arg(g.y()).arg(g.width())
                       .arg(g.height()).arg(w->isHidden());
        }
        for (auto* b : r.findChildren<QAbstractButton*>())
            out << b->objectName() + u'=' + b->text();
        return out;
    };
    const QStringList once = snapshot();
    QComboBox* education = find<QComboBox>(&r, QStringLiteral("cboEducation"));
    // Counted before the two further calls, so the 28 below proves both the first filling and the
    // repeats. A set-up that appended without clearing would end with 28 + 28 + 28 = 84 entries.
    const int entries = education->count();

    ctlPatMasterPrivate::get(&r)->InitForm();
    ctlPatMasterPrivate::get(&r)->InitForm();

    EXPECT_EQ(entries, 28);
    EXPECT_EQ(education->count(), 28);
    // First, middle and last entry stand for the order of the list, which a check of the count
    // alone would not notice.
    EXPECT_EQ(education->itemText(0), QStringLiteral("NO GRADE COMPLETED"));
    EXPECT_EQ(education->itemText(16), QStringLiteral("HS GRAD"));
    EXPECT_EQ(education->itemText(27), QStringLiteral("VOCATIONAL COURSE"));
    EXPECT_EQ(snapshot(), once);
}

// Fills controls of several kinds, runs the set-up again and expects each value back. This matters
// because the set-up also runs when an ID number is written, on a form that may already hold data.
TEST_F(RecordTest, SettingUpLeavesTheRecordsValuesAlone)
{
    MaskedEdit* birthDate = find<MaskedEdit>(QStringLiteral("txtBirthDate"));
    OptionGroup* sex = find<OptionGroup>(QStringLiteral("optSex"));
    ctlBrowseList* nationality = find<ctlBrowseList>(QStringLiteral("ctlBrowseListNationality"));
    ctlAddress* permanent = find<ctlAddress>(QStringLiteral("ctlPermanentAdd"));
    OptionGroup* plan = find<OptionGroup>(QStringLiteral("OptHospitalization"));
    QLineEdit* referralSource = find<QLineEdit>(QStringLiteral("txtReferralSource"));
    ctlPatMasterPrivate::get(&record())->patientPage().setPatientName(0, QStringLiteral("DELA CRUZ"));
    birthDate->setText(QStringLiteral("05/20/1980"));
    sex->select(1);
    nationality->setValue(QStringLiteral("FILIPINO"));
    permanent->setHouseNo(QStringLiteral("12 Rizal St."));
    // The parts of a full name travel as one text separated by bars, and must come back in the
    // same form.
    find<ctlContact>(QStringLiteral("ctlContactSpouse"))->setFullName(QStringLiteral("JUAN|SANTOS|DELA CRUZ"));
    // Plan 2 and the referral chosen next also control which fields are shown. The checks after
    // InitForm() therefore look at visibility as well as values: a set-up that returned these
    // fields to their hidden start would disagree with the options still selected.
    plan->select(2);
    find<OptionGroup>(QStringLiteral("OptReferral"))->select(kReferralOthers);
    referralSource->setText(QStringLiteral("Dr. Reyes Clinic"));

    ctlPatMasterPrivate::get(&record())->InitForm();

    EXPECT_EQ(find<QLineEdit>(QStringLiteral("txtPatientName(0)"))->text(), QStringLiteral("DELA CRUZ"));
    EXPECT_EQ(birthDate->Text(), QStringLiteral("05/20/1980"));
    EXPECT_EQ(sex->selected(), 1);
    EXPECT_EQ(nationality->Value(), QStringLiteral("FILIPINO"));
    EXPECT_EQ(permanent->HouseNo(), QStringLiteral("12 Rizal St."));
    EXPECT_EQ(find<ctlContact>(QStringLiteral("ctlContactSpouse"))->FullName(), QStringLiteral("JUAN|SANTOS|DELA CRUZ"));
    EXPECT_EQ(plan->selected(), 2);
    EXPECT_FALSE(find<ctlBrowseList>(QStringLiteral("ctlBrowseListAccountNumInsurance"))->isHidden());
    EXPECT_EQ(referralSource->text(), QStringLiteral("Dr. Reyes Clinic"));
    EXPECT_FALSE(referralSource->isHidden());
}

// The education box is an editable combo box whose text is free, with the list as a mere offer.
// The test guards that text against the three things that could replace it: refilling the list,
// pressing Enter and automatic completion.
TEST_F(RecordTest, SettingUpLeavesTheEducationTextAsItIs)
{
    QComboBox* education = find<QComboBox>(QStringLiteral("cboEducation"));
    // Qt selects the first item by itself when an empty combo box receives entries. Without a step
    // against that, an untouched record would show and save "NO GRADE COMPLETED".
    EXPECT_TRUE(education->currentText().isEmpty()) << "nothing is chosen by filling the list";
    // Includes a text that equals a list entry, "HS GRAD", beside free ones, as refilling the list
    // must neither drop a matching text nor swap a free one for an entry.
    for (const char* text : {"BS NURSING 2ND YR", "HS GRAD", "High School"}) {
        SCOPED_TRACE(text);
        education->setEditText(QString::fromLatin1(text));
        ctlPatMasterPrivate::get(&record())->InitForm();
        EXPECT_EQ(education->currentText(), QString::fromLatin1(text));
        EXPECT_EQ(education->count(), 28);
    }

    // What the clerk types is kept as typed and never joins the list.
    showActive();
    // The box lies in a section that is read-only until editing starts, and a disabled widget
    // takes neither focus nor keys. The window has to be active first for the focus to arrive.
    startEditing();
    education->setFocus(Qt::TabFocusReason);
    education->lineEdit()->selectAll();
    QTest::keyClicks(education, QStringLiteral("MIDWIFERY"));
    // By default an editable combo box adds the typed text to its list on Enter, which would make
    // 29 entries and offer one patient's text for the next.
    QTest::keyClick(education, Qt::Key_Return);
    EXPECT_EQ(education->currentText(), QStringLiteral("MIDWIFERY"));
    EXPECT_EQ(education->count(), 28);

    // A text that begins like a list entry stays as typed: "College" is an older education
    // text of its own, not the beginning of "COLLEGE GRAD".
    for (const char* typed : {"College", "hs", "Elementary"}) {
        // Qt's default completion ignores case, so "hs" could turn into "HS GRAD". That is why the
        // cases include lower and mixed case.
        SCOPED_TRACE(typed);
        education->setFocus(Qt::TabFocusReason);
        education->lineEdit()->selectAll();
        QTest::keyClick(education, Qt::Key_Delete);
        QTest::keyClicks(education, QString::fromLatin1(typed));
        // Tab ends the editing, the moment at which a combo box may put the matching entry in
        // place of the text. The events are processed next so that late reactions have run before
        // the text is read.
        QTest::keyClick(education, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(education->currentText(), QString::fromLatin1(typed));
    }
}

// Referral captions have two sources: the texts built into the control and the shared table, which
// wins when it is filled. The position in the table is the option's index, so entry 3 gives the
// caption of OptReferral(3). InitForm() copies the texts, so a change in the table shows after the
// next call.
TEST_F(RecordTest, ReferralCaptionsComeFromTheSharedTable)
{
    SharedState& state = SharedState::current();
    state.referralSources[3].description = QStringLiteral("Radio and Television");
    ctlPatMasterPrivate::get(&record())->InitForm();
    EXPECT_EQ(find<QRadioButton>(QStringLiteral("OptReferral(3)"))->text(), QStringLiteral("Radio and Television"));
    EXPECT_EQ(find<QRadioButton>(QStringLiteral("OptReferral(6)"))->text(), QStringLiteral("Others"));

    // Before any header or search control filled it, the table is empty: the captions stay.
    state.referralSources.clear();
    // The last index is kept beside the list, so both are reset together: an empty list goes with
    // -1. Changing one alone would describe entries that do not exist.
    state.referralLastIndex = -1;
    ctlPatMasterPrivate::get(&record())->InitForm();
    // An empty table leaves the captions as they are and does not bring back the built-in ones, so
    // this control still shows the text from the earlier call. The fresh control below has not
    // seen the filled table and therefore shows the built-in texts after the same set-up.
    EXPECT_EQ(find<QRadioButton>(QStringLiteral("OptReferral(3)"))->text(), QStringLiteral("Radio and Television"));
    auto r = fresh();
    ctlPatMasterPrivate::get(r.get())->InitForm();
    const char* designed[] = {"Government Hospital", "Private Hospital/Clinic", "Politician/Private Individual",
                              "Media", "Civic/Religious", "Government Agency", "Others", "Walk-in"};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(find<QRadioButton>(r.get(), FormParts::indexed("OptReferral", i))->text(), QString::fromLatin1(designed[i]));
}

// ---- editing -------------------------------------------------------------------------------

TEST_F(RecordTest, UpdateMakesTheSectionsEditableAndShowsTheSaveButton)
{
    startEditing();
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(ctlPatMasterPrivate::get(&record())->Frame1(i)->isEnabled()) << i;
    for (ctlContact* block : contactBlocks(record()))
        EXPECT_TRUE(contactFrame(block)->isEnabled()) << qPrintable(block->objectName());
    EXPECT_TRUE(find<QLineEdit>(QStringLiteral("txtFormDate"))->isEnabled());
    // The two buttons change places: Update goes when editing starts and Save appears, the reverse
    // of what a new control shows.
    EXPECT_TRUE(ctlPatMasterPrivate::get(&record())->cmdUpdate()->isHidden());
    EXPECT_FALSE(ctlPatMasterPrivate::get(&record())->cmdOptions(0)->isHidden());
    // Boxes that their own rules keep disabled stay so.
    EXPECT_FALSE(find<QWidget>(QStringLiteral("txtReferralSource"))->isEnabled());
    // The section around this box is enabled by now, so the false result comes from the box
    // itself. Qt leaves a child that was disabled on its own disabled when its parent is enabled,
    // and the rule for "other" classifications relies on that.
    EXPECT_FALSE(find<QWidget>(QStringLiteral("txtClassificationOther"))->isEnabled());

    // The same switch turned back makes all twenty sections and the form date read-only again.
    ctlPatMasterPrivate::get(&record())->SetFormEnabled(false);
    for (int i = 0; i < 20; ++i)
        EXPECT_FALSE(ctlPatMasterPrivate::get(&record())->Frame1(i)->isEnabled()) << i;
    EXPECT_FALSE(find<QLineEdit>(QStringLiteral("txtFormDate"))->isEnabled());
}

// SetFormEnabled(true) reads the patient type label to decide about section 16. Only the exact
// text "IN" keeps the discount closed; "in" and an empty label count as not in-patient, so
// whatever writes the label must use capitals.
TEST_F(RecordTest, AnInPatientsDiscountStaysReadOnlyAfterUpdate)
{
    QLabel* kind = find<QLabel>(QStringLiteral("lblPatientType"));
    const struct {
        const char* caption;
        bool discountEditable;
    } cases[] = {{"IN", false}, {"OUT", true}, {"", true}, {"in", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        kind->setText(QString::fromLatin1(c.caption));
        // Starting each case from a disabled section makes both outcomes meaningful: for "OUT" the
        // switch has to open it, for "IN" it has to leave it closed.
        ctlPatMasterPrivate::get(&record())->Frame1(16)->setEnabled(false);   // as the in-patient load leaves it
        ctlPatMasterPrivate::get(&record())->SetFormEnabled(true);
        EXPECT_EQ(ctlPatMasterPrivate::get(&record())->Frame1(16)->isEnabled(), c.discountEditable);
        // The sections before and after the discount open in each case, so the exception stays
        // limited to section 16.
        EXPECT_TRUE(ctlPatMasterPrivate::get(&record())->Frame1(15)->isEnabled());
        EXPECT_TRUE(ctlPatMasterPrivate::get(&record())->Frame1(17)->isEnabled());
    }
}

TEST_F(RecordTest, TheNumberBoxesTakeNoTypingAfterUpdate)
{
    record().setHospNum(QStringLiteral("000123"));
    showActive();
    startEditing();
    QLineEdit* hospNum = find<QLineEdit>(QStringLiteral("txtHospNum"));
    QLineEdit* idNum = find<QLineEdit>(QStringLiteral("txtIDNum"));
    for (QLineEdit* box : {hospNum, idNum}) {
        SCOPED_TRACE(box->objectName().toStdString());
        // The text is compared with what the box held before, since the two boxes start with
        // different contents.
        const QString before = box->text();
        QTest::mouseClick(box, Qt::LeftButton);
        // With the cursor at the end, Backspace has a digit to remove: if the box took keys,
        // "000123" with "99" typed and one Backspace would read "0001239". Both adding and
        // deleting are covered.
        box->end(false);
        QTest::keyClicks(box, QStringLiteral("99"));
        QTest::keyClick(box, Qt::Key_Backspace);
        EXPECT_EQ(box->text(), before);
    }
    // The host's writes still reach them.
    record().setHospNum(QStringLiteral("000456"));
    EXPECT_EQ(hospNum->text(), QStringLiteral("000456"));
    // Writing the ID number also starts a load, which throws here because there is no connection.
    // The number is put into the box before that, so it is there although the writer gets an
    // error.
    EXPECT_THROW(record().setIdNum(QStringLiteral("12345B")), Error);
    EXPECT_EQ(idNum->text(), QStringLiteral("12345B"));
}

// ---- the host's members --------------------------------------------------------------------

TEST_F(RecordTest, RightsEnableUpdateOnlyForExactlyE)
{
    // The cases run on one control in this order. "E" returns after refused values to show that
    // the button can be enabled again, and "X" shows that the right can be taken away. Lower case,
    // a longer text and a leading blank are refused, so the value is neither trimmed nor searched
    // for the letter.
    const struct {
        const char* rights;
        bool enabled;
    } cases[] = {{"E", true}, {"e", false}, {"EX", false}, {"", false}, {" E", false}, {"E", true}, {"X", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rights);
        record().setRights(QString::fromLatin1(c.rights));
        EXPECT_EQ(ctlPatMasterPrivate::get(&record())->cmdUpdate()->isEnabled(), c.enabled);
        EXPECT_EQ(record().MyRights(), QString::fromLatin1(c.rights));
    }
    // Writing MyRights directly changes nothing else.
    record().setMyRights(QStringLiteral("E"));
    EXPECT_FALSE(ctlPatMasterPrivate::get(&record())->cmdUpdate()->isEnabled());
}

// setHospNum() changes both the stored number and the box, while setMyHospNum() leaves the box
// alone. After the second write the two differ, so a host that wants the clerk to see the number
// has to use setHospNum().
TEST_F(RecordTest, HospNumShowsTheNumberAndMyHospNumKeepsIt)
{
    record().setHospNum(QStringLiteral("000123"));
    EXPECT_EQ(record().MyHospNum(), QStringLiteral("000123"));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("txtHospNum"))->text(), QStringLiteral("000123"));
    record().setMyHospNum(QStringLiteral("999999"));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("txtHospNum"))->text(), QStringLiteral("000123"));
}

TEST_F(RecordTest, IdNumSetsTheFormUpBeforeTheLoadAndTheLoadsFailureReachesTheWriter)
{
    // A control without set-up is needed here: its education list is filled by InitForm(), so the
    // 28 entries found afterwards show that writing the ID number ran the set-up itself.
    auto r = fresh();
    // Uses try and catch instead of EXPECT_THROW so that the number of the error can be checked
    // too. Passing through without an exception is reported as a failure by the line after the
    // call.
    try {
        r->setIdNum(QStringLiteral("A-00001"));
        ADD_FAILURE() << "without a connection the load must fail to the writer";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), Error::ObjectRequired) << qPrintable(e.description());
    }
    EXPECT_EQ(find<QLineEdit>(r.get(), QStringLiteral("txtIDNum"))->text(), QStringLiteral("A-00001"));
    EXPECT_EQ(find<QComboBox>(r.get(), QStringLiteral("cboEducation"))->count(), 28) << "the set-up ran before the load";
    EXPECT_THROW(r->Save(), Error);
}

// ValidateData() does two things: it tells whether a sex is chosen and, on success, stores the
// code that SexCode() returns. Option 0 gives "M" and option 1 gives "F". Choosing an option does
// not change the code by itself, so SexCode() must be read after a successful check.
TEST_F(RecordTest, ValidateDataWantsTheSex)
{
    EXPECT_FALSE(record().ValidateData());
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("You must specify the out-patient's sex."));
    EXPECT_EQ(messages.last().title, QStringLiteral("Notification"));
    EXPECT_EQ(messages.last().icon, MsgIcon::None);
    EXPECT_TRUE(ctlPatMasterPrivate::get(&record())->SexCode().isEmpty());

    OptionGroup& sex = *find<OptionGroup>(QStringLiteral("optSex"));
    sex.select(1);
    EXPECT_TRUE(record().ValidateData());
    EXPECT_EQ(ctlPatMasterPrivate::get(&record())->SexCode(), QStringLiteral("F"));
    sex.select(0);
    EXPECT_TRUE(record().ValidateData());
    EXPECT_EQ(ctlPatMasterPrivate::get(&record())->SexCode(), QStringLiteral("M"));
    sex.clear();
    EXPECT_FALSE(record().ValidateData());
    EXPECT_EQ(ctlPatMasterPrivate::get(&record())->SexCode(), QStringLiteral("M")) << "a refusal keeps the code of the last success";
    // Two refusals gave two messages; the two successful checks in between showed none.
    EXPECT_EQ(messages.count(), 2);
}

// The button's path differs from calling Save() directly: Save() throws to its caller, whereas a
// click turns the failure into a message, since a clerk has no caller to catch it. Validation
// comes first and stops the click when it refuses.
TEST_F(RecordTest, SaveButtonValidatesThenShowsTheSavesFailure)
{
    QSignalSpy saved(&record(), &ctlPatMaster::Saved);
    startEditing();
    ctlPatMasterPrivate::get(&record())->cmdOptions(0)->click();
    // Exactly one message proves that no save was tried after the refusal, as that would have
    // failed and added a second one.
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("You must specify the out-patient's sex.")});

    messages.clear();
    find<OptionGroup>(QStringLiteral("optSex"))->select(0);
    ctlPatMasterPrivate::get(&record())->cmdOptions(0)->click();
    // No connection: the guard shows the failure; no success message, no Saved.
    ASSERT_EQ(messages.count(), 1);
    EXPECT_NE(messages.last().text, QStringLiteral("Successfully saved."));
    EXPECT_EQ(messages.last().icon, MsgIcon::Critical);
    EXPECT_EQ(saved.count(), 0);
}

TEST_F(RecordTest, TheAgeAndDateRulesAreMembersOfTheControl)
{
    // With the clock at 03/10/2020 the expected days fit a borrowed month of 30 days: 10 - 25 + 30
    // = 15, then 3 - 1 - 1 = 1 month and 30 years. Counting real calendar days from 02/25/2020
    // would give 14, so replacing the arithmetic by date functions changes the text. The call also
    // fills the years and months boxes.
    EXPECT_EQ(record().ExactAge(QStringLiteral("01/25/1990")), QStringLiteral("30 year(s) 1 month(s) 15 day(s) old."));
    EXPECT_EQ(find<MaskedEdit>(QStringLiteral("txtYears"))->Text(), QStringLiteral("30_"));
    EXPECT_EQ(find<MaskedEdit>(QStringLiteral("txtMonths"))->Text(), QStringLiteral("1_"));
    // Takes a QDate as well as a text. Both borrows occur here: 10 - 11 + 30 = 29 days, and 3 - 3
    // - 1 + 12 = 11 months, which leaves 17 years instead of 18.
    EXPECT_EQ(record().ExactAge(QDate(2002, 3, 11)), QStringLiteral("17 year(s) 11 month(s) 29 day(s) old."));
    EXPECT_EQ(record().ExactAge(QStringLiteral("03/11/2020")), QString()) << "a future date";
    EXPECT_EQ(find<MaskedEdit>(QStringLiteral("txtYears"))->Text(), QStringLiteral("17_")) << "left as it was";
    EXPECT_TRUE(messages.empty());
    // 2020 - 1909 = 111 is above the limit, so the warning appears, but the age is still returned:
    // the message informs and does not refuse.
    EXPECT_EQ(record().ExactAge(QStringLiteral("03/10/1909")), QStringLiteral("111 year(s) 0 month(s) 0 day(s) old."));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Patient is more than 110 years old.")});
    EXPECT_EQ(messages.last().title, QStringLiteral("Demographics Warning."));

    // A blank date is accepted unless the fourth argument is false, which makes the date required.
    // The second and third arguments are the earliest and latest date allowed; 01/15/2001 fails
    // because it lies after 12/31/2000.
    EXPECT_TRUE(record().ValidateDate(QStringLiteral("  /  /    ")));
    EXPECT_FALSE(record().ValidateDate(QStringLiteral("  /  /    "), QString(), QString(), false));
    EXPECT_TRUE(record().ValidateDate(QStringLiteral("01/15/2000"), QStringLiteral("01/01/2000"), QStringLiteral("12/31/2000")));
    EXPECT_FALSE(record().ValidateDate(QStringLiteral("01/15/2001"), QStringLiteral("01/01/2000"), QStringLiteral("12/31/2000")));
    EXPECT_TRUE(record().IsAlphaBetical(QStringLiteral("DELA CRUZ")));
    // A blank between words counts as alphabetical, an apostrophe does not.
    EXPECT_FALSE(record().IsAlphaBetical(QStringLiteral("O'NEIL")));
}

// ---- the window around the record ----------------------------------------------------------

TEST_F(RecordTest, EnterInABoxPressesNoButtonOfTheWindowAround)
{
    // A real dialog is needed because Qt treats push buttons differently there: they become
    // automatic default buttons, and Enter in a text box then clicks one. In a plain window the
    // test would pass without proving anything.
    QDialog window;
    auto* layout = new QVBoxLayout(&window);
    // Created without a parent; adding it to the layout makes the dialog its owner, so it is
    // destroyed together with the dialog and must not be deleted here.
    auto* r = new ctlPatMaster;
    layout->addWidget(r);
    ctlPatMasterPrivate::get(r)->InitForm();
    r->setRights(QStringLiteral("E"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ctlPatMasterPrivate::get(r)->cmdUpdate()->click();

    // The search goes down through all levels, so it also reaches the buttons inside the lookup
    // fields and contact blocks. A button added later has to switch autoDefault off to pass.
    for (QPushButton* b : r->findChildren<QPushButton*>()) {
        EXPECT_FALSE(b->autoDefault()) << qPrintable(b->objectName());
        EXPECT_FALSE(b->isDefault()) << qPrintable(b->objectName());
    }
    // The dialog emits finished when it is accepted or rejected, so the spy notices an Enter that
    // closed the window by way of a button.
    QSignalSpy finished(&window, &QDialog::finished);
    QLineEdit* last = find<QLineEdit>(r, QStringLiteral("txtPatientName(0)"));
    for (QPushButton* b : {ctlPatMasterPrivate::get(r)->cmdOptions(0), find<QPushButton>(r, QStringLiteral("cmdDefaultNat(0)"))}) {
        b->setFocus(Qt::TabFocusReason);   // a button that had the focus becomes no default either
        last->setFocus(Qt::TabFocusReason);
        // The name has letters and a blank only, so the check that Enter runs in a name box stays
        // silent. Any message at the end would therefore come from a button pressed by mistake.
        QTest::keyClicks(last, QStringLiteral("DELA CRUZ"));
        QTest::keyClick(last, Qt::Key_Return);
        QTest::keyClick(last, Qt::Key_Enter, Qt::KeypadModifier);
    }
    EXPECT_EQ(finished.count(), 0);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(messages.empty()) << qPrintable(messages.texts().join(u'|'));
}

// Needs an active window and started editing, in that order of the calls: without activation there
// is no focus widget, and the boxes of a read-only block cannot take the focus.
TEST_F(RecordTest, ChangingPagesPutsTheFocusIntoTheFirstPerson)
{
    showActive();
    startEditing();
    QTabWidget* tabs = ctlPatMasterPrivate::get(&record())->SSTab1();
    // Tab 3 comes twice to show that the focus moves at each change of page and not just at the
    // first visit.
    const struct {
        int tab;
        const char* block;
    } cases[] = {{3, "ctlContactSpouse"}, {8, "ctlContactResponsible"}, {3, "ctlContactSpouse"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        tabs->setCurrentIndex(c.tab);
        // Read straight after the page change with no event processing between, so the focus has
        // to move within setCurrentIndex() itself.
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        // Every contact block has a box of this name, so the name alone does not tell which person
        // has the focus. The next check settles that through the block it lies in.
        EXPECT_EQ(focus->objectName(), QStringLiteral("txtLastName"));
        EXPECT_TRUE(find<QWidget>(QString::fromLatin1(c.block))->isAncestorOf(focus));
    }
    // Page 1 has no such rule: the focus goes where Qt puts it, not into a block.
    tabs->setCurrentIndex(0);
    // May be null here, which is acceptable on page 1; the loop tests for that before using the
    // pointer.
    QWidget* focus = QApplication::focusWidget();
    for (ctlContact* block : contactBlocks(record()))
        EXPECT_FALSE(focus && block->isAncestorOf(focus));
}

} // namespace
} // namespace Tavrolin::Testing
