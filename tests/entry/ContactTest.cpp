/*
 * Drives the contact block ctlContact both as its host does, through setters and properties, and
 * as a user does, with keys sent to its child boxes. Results are read back from the properties,
 * the boxes' texts and the widgets' geometry. The rule behind many of the tests is that a stored
 * value comes back exactly as written, while typed input may be limited or brought to one form.
 * The name, layout and person tests need no database; the employer tests choose companies through
 * the browse list and depend on the shared connection.
 */
#include "support/ControlTest.h"

#include "Tavrolin/common/SharedState.h"
#include "Tavrolin/entry/ctlContact.h"
#include "Tavrolin/lookup/ctlBrowseList.h"
#include "Tavrolin/platform/ui/MaskedEdit.h"
#include "Tavrolin/platform/ui/Twips.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace Tavrolin::Testing {
namespace {

// Finds a child widget by type and object name. The pointer stays the block's property: it must
// not be deleted, or used after the block is gone. Renaming a widget in the block breaks the tests
// that look it up here.
template <class T>
T* part(QWidget& block, const char* name)
{
    return &child<T>(block, name);
}

// ---- names ------------------------------------------------------------------------------

struct NameCase {
    const char* written;
    const char* first;
    const char* middle;
    const char* last;
    // What FullName() gives afterwards. It has two bars in every case, so it can differ from the
    // text written: "JUAN" reads back as "JUAN||".
    const char* readBack;
};

TEST(ContactNameTest, FullNameGoesThroughTheSharedNameRules)
{
    // With bars the text is split at them; without, at blanks, where everything after the second
    // blank is the last name. Two words are first and last, and a doubled blank stands for an
    // empty middle name. A middle name with nothing after it moves to the last name: "A|B|" reads
    // back as "A||B".
    const NameCase cases[] = {
        {"JUAN|SANTOS|DELA CRUZ", "JUAN", "SANTOS", "DELA CRUZ", "JUAN|SANTOS|DELA CRUZ"},
        {"JUAN SANTOS DELA CRUZ", "JUAN", "SANTOS", "DELA CRUZ", "JUAN|SANTOS|DELA CRUZ"},
        {"JUAN CRUZ", "JUAN", "", "CRUZ", "JUAN||CRUZ"},
        {"JUAN", "JUAN", "", "", "JUAN||"},
        {"", "", "", "", "||"},
        {"A||C", "A", "", "C", "A||C"},
        {"A|B|", "A", "", "B", "A||B"},
        {"DELA CRUZ|JUAN", "DELA CRUZ", "", "JUAN", "DELA CRUZ||JUAN"},
        {"JUAN  DELA CRUZ", "JUAN", "", "DELA CRUZ", "JUAN||DELA CRUZ"},
        {"||CRUZ", "", "", "CRUZ", "||CRUZ"},
        {"O'BRIEN|MARY|ANNE", "O'BRIEN", "MARY", "ANNE", "O'BRIEN|MARY|ANNE"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.written);
        // A new block for each case, so a part left empty cannot pass or fail because of the name
        // before it.
        ctlContact block;
        block.setFullName(QString::fromUtf8(c.written));
        EXPECT_EQ(block.FirstName(), QString::fromUtf8(c.first));
        EXPECT_EQ(block.MiddleName(), QString::fromUtf8(c.middle));
        EXPECT_EQ(block.LastName(), QString::fromUtf8(c.last));
        EXPECT_EQ(block.FullName(), QString::fromUtf8(c.readBack));
    }
}

TEST(ContactNameTest, NameBoxesLimitTypingButKeepStoredNames)
{
    ctlContact block;
    auto* last = part<QLineEdit>(block, "txtLastName");
    // Forty keys are sent and thirty arrive: the box limits what can be typed.
    QTest::keyClicks(last, QString(40, u'A'));
    EXPECT_EQ(block.LastName().size(), 30);

    // These 42 characters exceed the typing limit of 30. QLineEdit applies its maximum length to
    // setText as well, so a stored name survives only if the block makes room for it. Otherwise
    // saving the record would shorten the name.
    const QString stored = QStringLiteral("DELA CRUZ-SANTIAGO Y MAGBANUA DE LOS REYES");
    block.setFullName(QStringLiteral("JUAN||") + stored);
    EXPECT_EQ(block.LastName(), stored);
    EXPECT_EQ(block.FullName(), QStringLiteral("JUAN||") + stored);
}

// ---- layout -----------------------------------------------------------------------------

struct Layout {
    // Positions and sizes in twips, before the shift for the frame's caption. The flags tell
    // whether the address, relation and job parts are shown.
    int contactTop, contactHeight, relTop, jobTop, frameHeight;
    bool address, rel, job;
};

// setup receives a new block and makes the host's calls in order; expected is the layout after the
// last of them.
struct LayoutCase {
    const char* name;
    std::function<void(ctlContact&)> setup;
    Layout expected;
};

void expectLayout(ctlContact& block, const Layout& want)
{
    auto* frame = part<QGroupBox>(block, "Frame1");
    auto* contact = part<QFrame>(block, "fraContact");
    auto* rel = part<QFrame>(block, "fraRel");
    auto* job = part<QFrame>(block, "fraJob");
    // Every row lies as much lower as the first, below the frame's caption.
    const int below = part<QLineEdit>(block, "txtLastName")->y() - twips(240);
    // A negative value would put the first row above its designed place, into the caption.
    EXPECT_GE(below, 0);
    // The left edge and width are fixed; the top and height vary with the parts left out. The
    // shift moves the whole rectangle, so it does not change the height.
    EXPECT_EQ(contact->geometry(), twipsRect(120, want.contactTop, 4335, want.contactHeight).translated(0, below));
    EXPECT_EQ(rel->geometry(), twipsRect(120, want.relTop, 4335, 375).translated(0, below));
    EXPECT_EQ(job->geometry(), twipsRect(50, want.jobTop, 4455, 1335).translated(0, below));
    // The frame keeps its top and grows at the bottom by the same shift, so the last row still
    // fits.
    EXPECT_EQ(frame->geometry(), twipsRect(0, 0, 4575, want.frameHeight).adjusted(0, 0, 0, below));
    // The host sizes the block by its hint, which must therefore follow the frame whenever a part
    // is left out or comes back.
    EXPECT_EQ(block.sizeHint(), frame->size());
    // isHidden and not isVisible: the block is never shown in these tests, and isVisible is false
    // for children of a window that is not on screen.
    EXPECT_EQ(!part<QPlainTextEdit>(block, "txtAddress")->isHidden(), want.address);
    EXPECT_EQ(!part<QLabel>(block, "LabelA")->isHidden(), want.address);
    EXPECT_EQ(!rel->isHidden(), want.rel);
    EXPECT_EQ(!job->isHidden(), want.job);
}

TEST(ContactLayoutTest, TheFrameClosesUpAroundTheLeftOutParts)
{
    // The starting point for the other rows. An empty message takes 240 off, no address 765, no
    // relation 375 and no job 1335, and everything below the missing part moves up by that amount.
    // Without the address, for example, fraContact shrinks from 1575 to 810 and fraRel rises from
    // 3120 to 2355.
    const Layout designed{1560, 1575, 3120, 3480, 4935, true, true, true};
    // The rows that repeat a call check that the same height is not taken off twice; a second
    // empty message would otherwise bring fraContact to 1080 instead of 1320. The rows that switch
    // a part off and on check that the exact amount returns.
    const LayoutCase cases[] = {
        {"as designed", [](ctlContact&) {}, designed},
        {"info message shown", [](ctlContact& b) { b.setInfoMsg(QStringLiteral("Fill this")); }, designed},
        {"info message empty", [](ctlContact& b) { b.setInfoMsg(QString()); },
         {1320, 1575, 2880, 3240, 4695, true, true, true}},
        {"info message empty twice", [](ctlContact& b) { b.setInfoMsg(QString()); b.setInfoMsg(QString()); },
         {1320, 1575, 2880, 3240, 4695, true, true, true}},
        {"info message empty then text", [](ctlContact& b) { b.setInfoMsg(QString()); b.setInfoMsg(QStringLiteral("x")); },
         designed},
        {"no address", [](ctlContact& b) { b.setUsesAddress(false); },
         {1560, 810, 2355, 2715, 4170, false, true, true}},
        {"no address twice", [](ctlContact& b) { b.setUsesAddress(false); b.setUsesAddress(false); },
         {1560, 810, 2355, 2715, 4170, false, true, true}},
        {"address off and on", [](ctlContact& b) { b.setUsesAddress(false); b.setUsesAddress(true); }, designed},
        {"no relation", [](ctlContact& b) { b.setUsesRelationship(false); },
         {1560, 1575, 3120, 3105, 4560, true, false, true}},
        {"no job", [](ctlContact& b) { b.setUsesJob(false); },
         {1560, 1575, 3120, 3480, 3600, true, true, false}},
        {"no relation and no job", [](ctlContact& b) { b.setUsesRelationship(false); b.setUsesJob(false); },
         {1560, 1575, 3120, 3105, 4935 - 375 - 1335, true, false, false}},
        {"relation and job back", [](ctlContact& b) {
             // Two parts leave and come back. Each setter has to adjust for its own part alone, or
             // the heights would not add up to the design again.
             b.setUsesRelationship(false); b.setUsesJob(false); b.setUsesRelationship(true); b.setUsesJob(true);
         }, designed},
        // The record form's mother and father blocks, and its informant.
        {"mother", [](ctlContact& b) {
             // A message with text leaves the rows where they are, so only the address and the
             // relation come off: 4935 - 765 - 375 = 3795.
             b.setInfoMsg(QStringLiteral("If patient is below 18 years old please fill-up this part"));
             b.setUsesRelationship(false); b.setUsesJob(true); b.setUsesAddress(false);
         }, {1560, 810, 2355, 2340, 3795, false, false, true}},
        {"informant", [](ctlContact& b) {
             // The relation is switched on while already on, which must add nothing. The message,
             // the address and the job come off, and fraJob, though hidden, still moves to 3480 -
             // 240 - 765 = 2475.
             b.setInfoMsg(QString()); b.setUsesRelationship(true); b.setUsesJob(false); b.setUsesAddress(false);
         }, {1320, 810, 2115, 2475, 4935 - 240 - 765 - 1335, false, true, false}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, because the calls change the current layout and would
        // otherwise build on the case before.
        ctlContact block;
        c.setup(block);
        expectLayout(block, c.expected);
    }
}

TEST(ContactLayoutTest, InfoLineShowsItsTextOnceWritten)
{
    ctlContact block;
    auto* info = part<QLabel>(block, "lblInfoMsg");
    // Before any message is written the label is hidden, yet its row is still kept free, as the
    // "as designed" case shows.
    EXPECT_TRUE(info->isHidden());
    block.setInfoMsg(QStringLiteral("If patient is below 18 years old please fill-up this part"));
    EXPECT_FALSE(info->isHidden());
    EXPECT_EQ(info->text(), QStringLiteral("If patient is below 18 years old please fill-up this part"));
    // Shown whole within the frame, not cut at its end.
    EXPECT_LE(info->fontMetrics().horizontalAdvance(info->text()), info->width());
    EXPECT_LE(info->geometry().right(), part<QGroupBox>(block, "Frame1")->contentsRect().right());
    block.setInfoMsg(QString());
    // An empty message clears the text but does not hide the label again, so its hidden state does
    // not tell whether the row has closed up.
    EXPECT_FALSE(info->isHidden());
    EXPECT_TRUE(info->text().isEmpty());
}

TEST(ContactLayoutTest, CaptionAndEnabledFrame)
{
    ctlContact block;
    auto* frame = part<QGroupBox>(block, "Frame1");
    EXPECT_EQ(frame->title(), QStringLiteral("Contact"));
    EXPECT_TRUE(frame->isEnabled());
    block.setContactType(QStringLiteral("15. Spouse Name"));
    EXPECT_EQ(frame->title(), QStringLiteral("15. Spouse Name"));
    block.setFrameEnabled(false);
    // Qt counts a child as disabled while its parent is, so disabling the frame reaches the boxes
    // without a call to each of them.
    EXPECT_FALSE(part<QLineEdit>(block, "txtLastName")->isEnabled());
    EXPECT_FALSE(part<ctlBrowseList>(block, "ctlBrowseListEmployer")->isEnabled());
    block.setFrameEnabled(true);
    EXPECT_TRUE(part<QLineEdit>(block, "txtLastName")->isEnabled());
}

// ---- person -----------------------------------------------------------------------------

TEST(ContactPersonTest, RelationOffersTheListAndTakesAnyText)
{
    ctlContact block;
    auto* relation = part<QComboBox>(block, "txtRelation");
    QStringList offered;
    for (int i = 0; i < relation->count(); ++i)
        offered << relation->itemText(i);
    EXPECT_EQ(offered, (QStringList{"Mother", "Father", "Son", "Daughter", "Brother", "Sister", "Grandfather",
                                    "Grandmother", "Cousin", "Uncle", "Aunt", "Nephew", "Niece", "Other"}));
    // A QComboBox selects its first item once it is filled. The block has to undo that, or a
    // contact without a relation would be saved as "Mother".
    EXPECT_TRUE(block.Relation().isEmpty());
    block.setRelation(QStringLiteral("Sister"));
    EXPECT_EQ(block.Relation(), QStringLiteral("Sister"));
    block.setRelation(QStringLiteral("Godmother"));
    EXPECT_EQ(block.Relation(), QStringLiteral("Godmother"));
    // A relation outside the list is kept as text only. It must not be added to the choices, which
    // still number 14.
    EXPECT_EQ(relation->count(), 14);
    block.setRelation(QString());
    EXPECT_TRUE(block.Relation().isEmpty());
}

TEST(ContactPersonTest, TextPropertiesReadBackAsWritten)
{
    ctlContact block;
    // Each property gets a different text, so a value that ends up in the wrong box is noticed.
    block.setAddress(QStringLiteral("12 Jupiter St.\nBel-Air, Makati City"));
    block.setOccupation(QStringLiteral("Teacher"));
    block.setEmployer(QStringLiteral("Some Company"));
    block.setEmployerAddress(QStringLiteral("88 Ayala Ave."));
    EXPECT_EQ(block.Address(), QStringLiteral("12 Jupiter St.\nBel-Air, Makati City"));
    EXPECT_EQ(block.Occupation(), QStringLiteral("Teacher"));
    EXPECT_EQ(block.Employer(), QStringLiteral("Some Company"));
    EXPECT_EQ(block.EmployerAddress(), QStringLiteral("88 Ayala Ave."));
    // Descriptions only: no code is looked up.
    EXPECT_TRUE(part<ctlBrowseList>(block, "ctlBrowseListOccupation")->ValueID().isEmpty());
    EXPECT_TRUE(part<ctlBrowseList>(block, "ctlBrowseListEmployer")->ValueID().isEmpty());
}

// A stored address with Windows line breaks loads and saves unchanged; an edit reads as the box
// holds it.
TEST(ContactPersonTest, StoredMultiLineTextsComeBackUnchanged)
{
    // Mixes two kinds of line break on purpose. QPlainTextEdit gives each break back as a plain
    // \n, so the original text can return only if the block keeps it apart from the box.
    const QString stored = QStringLiteral("12 Jupiter St.\r\nBel-Air\rMakati City");
    ctlContact block;
    block.setAddress(stored);
    block.setEmployerAddress(stored);
    EXPECT_EQ(block.Address(), stored);
    EXPECT_EQ(block.EmployerAddress(), stored);

    auto* address = part<QPlainTextEdit>(block, "txtAddress");
    // The cursor has to go to the end first, or the keys would land before the street.
    address->moveCursor(QTextCursor::End);
    QTest::keyClicks(address, QStringLiteral(" 1200"));
    // After an edit the kept text no longer counts: the address is read from the box, and the \r\n
    // and the \r both become \n.
    EXPECT_EQ(block.Address(), QStringLiteral("12 Jupiter St.\nBel-Air\nMakati City 1200"));
    block.setAddress(stored);
    EXPECT_EQ(block.Address(), stored) << "a new write is kept again";
}

// The phone boxes: a stored number in any form loads and saves unchanged; typed numbers read
// as their digits.
TEST(ContactPersonTest, PhoneNumbersComeBackAsTheyWereStored)
{
    // Numbers with punctuation, with letters, and with the underscore, which typed numbers must
    // not contain when read. A stored "_" is data and has to come back, not be dropped as an
    // unfilled position.
    const QString stored[] = {
        QStringLiteral("0917-123-4567"), QStringLiteral("(02) 8123-4567"), QStringLiteral("09171234567"),
        QStringLiteral("8123-4567 loc. 12"), QStringLiteral("123_456"), QStringLiteral("_"), QString(),
    };
    // The drawn text follows two patterns. An empty number and the plain eleven digits are padded
    // with blanks to the 19 positions of the box; the others are drawn just as stored, since
    // leftJustified with a width of 0 adds nothing.
    for (const QString& number : stored) {
        SCOPED_TRACE(qPrintable(number));
        ctlContact block;
        block.setLandLine(number);
        block.setMobileNumber(number);
        EXPECT_EQ(block.LandLine(), number);
        EXPECT_EQ(block.MobileNumber(), number);
        // Drawn without the prompt: the box does not have the focus.
        EXPECT_EQ(part<MaskedEdit>(block, "txtLandline")->displayText(),
                  number.isEmpty() ? QString(19, u' ') : number.leftJustified(number == u"09171234567" ? 19 : 0, u' '));
    }
}

// A stored value longer than a line box holds by default (32 767 characters) comes back whole;
// a cut one would be saved back shortened.
TEST(ContactPersonTest, LongStoredValuesComeBackWhole)
{
    QString stored;
    // Joins counting numbers until there are at least 40000 characters. Unlike one repeated
    // letter, this text also shows a piece lost or moved in the middle.
    for (int i = 0; stored.size() < 40000; ++i)
        stored += QString::number(i) + u' ';
    // Goes through the properties by name, so one body serves line boxes, text boxes, the combo
    // box and the browse lists.
    for (const char* property : {"LastName", "FirstName", "MiddleName", "Address", "Relation", "LandLine",
                                 "MobileNumber", "Occupation", "Employer", "EmployerAddress"}) {
        SCOPED_TRACE(property);
        ctlContact block;
        // setProperty gives false for a name the class does not declare, but stores the value on
        // the object all the same. Without the ASSERT a misspelt name would read back correctly
        // and prove nothing.
        ASSERT_TRUE(block.setProperty(property, stored));
        // The length is compared first because its failure message is short; the next line would
        // print both texts.
        EXPECT_EQ(block.property(property).toString().size(), stored.size());
        EXPECT_EQ(block.property(property).toString(), stored);
    }
    ctlContact block;
    // The stored text is full of blanks. The bars make the name split at them alone, so all of it
    // stays in the first name.
    block.setFullName(stored + QStringLiteral("|B|C"));
    EXPECT_EQ(block.FirstName(), stored);
}

TEST(ContactPersonTest, TypedPhoneNumbersReadAsTheirDigits)
{
    ctlContact block;
    auto* mobile = part<MaskedEdit>(block, "txtMobileNumber");
    // A masked box takes keys from the cursor onwards, so the number has to start at the first
    // position.
    mobile->setCursorPosition(0);
    QTest::keyClicks(mobile, QStringLiteral("09171234567"));
    EXPECT_EQ(block.MobileNumber(), QStringLiteral("09171234567"));
    // The positions left unfilled must not reach the record as prompt characters.
    EXPECT_FALSE(block.MobileNumber().contains(u'_'));
    // The box that was not touched must read as empty, not as the blanks it draws.
    EXPECT_EQ(block.LandLine(), QString());
}

// ---- employer ---------------------------------------------------------------------------

class ContactEmployerTest : public ControlTest {
protected:
    ctlBrowseList& employer() { return *part<ctlBrowseList>(block, "ctlBrowseListEmployer"); }
    // Searches the employer list and picks the row whose first column, the company's code, equals
    // the given one. Rows are matched by code because a search text can fit several companies.
    // False means the choice failed, so callers wrap it in ASSERT_TRUE.
    bool chooseEmployer(const QString& search, const QString& code)
    {
        return choose(employer(), search, [&](const QStringList& row) { return row.value(0) == code; });
    }
    // Declared in the derived class, so it is built after ControlTest's own members and destroyed
    // before them.
    ctlContact block;
};

TEST_P(ContactEmployerTest, ChoosingAnEmployerShowsItsAddress)
{
    ASSERT_TRUE(chooseEmployer(QStringLiteral("RICE MILL"), QStringLiteral("K0001")));
    EXPECT_EQ(block.Employer(), QStringLiteral("BAGONG SILANG RICE MILL, INC."));
    // The parts of the address are joined by single blanks into one line, with the zip code last.
    EXPECT_EQ(block.EmployerAddress(), QStringLiteral("Km. 5 Maharlika Highway San Isidro 3100"));
    EXPECT_TRUE(messages().empty());
}

TEST_P(ContactEmployerTest, AnAddressWithANullPartIsEmpty)
{
    // Confirms the data first: if K0006 had a street, the test would no longer cover a null part.
    ASSERT_EQ(sqlScalar(QStringLiteral("select count(*) from Build_File.tbcoCompany "
                                    "where CompanyID = 'K0006' and HouseStreet is null")),
              QStringLiteral("1"));
    // Puts text in the box beforehand, so that an empty address afterwards must come from the
    // choice and not from a box that was never filled.
    block.setEmployerAddress(QStringLiteral("left from before"));
    ASSERT_TRUE(chooseEmployer(QStringLiteral("DAGAT"), QStringLiteral("K0006")));
    EXPECT_EQ(block.Employer(), QStringLiteral("DAGAT-DAGATAN FISHING COOPERATIVE"));
    // One null part empties the whole address; the remaining parts are not shown on their own.
    EXPECT_EQ(block.EmployerAddress(), QString());
}

TEST_P(ContactEmployerTest, OnlyActiveCompaniesOfClassKAreOffered)
{
    const std::vector<QStringList> rows = offered(employer());
    const QStringList expected = sqlColumn(QStringLiteral(
        "select CompanyID from Build_File.tbcoCompany where class = 'K' and status = 'A'"));
    // An equal count together with the check of each code shows that nothing is left out and
    // nothing extra offered, as long as no company is listed twice.
    EXPECT_EQ(rows.size(), size_t(expected.size()));
    for (const QStringList& row : rows)
        EXPECT_TRUE(expected.contains(row.value(0))) << qPrintable(row.value(0));
}

TEST_P(ContactEmployerTest, EmptyingTheEmployerEmptiesItsAddress)
{
    ASSERT_TRUE(chooseEmployer(QStringLiteral("RICE MILL"), QStringLiteral("K0001")));
    auto* description = &child<QLineEdit>(employer(), "txtValue");
    // Selects the text and deletes it with one key, as a user would, so the browse list reports
    // the change itself.
    description->selectAll();
    QTest::keyClick(description, Qt::Key_Backspace);
    EXPECT_TRUE(block.Employer().isEmpty());
    // The code has to go with the description, or the record would keep pointing to a company that
    // is no longer shown.
    EXPECT_TRUE(employer().ValueID().isEmpty());
    EXPECT_TRUE(block.EmployerAddress().isEmpty());
    EXPECT_TRUE(messages().empty());

    // The host's write takes the same way.
    ASSERT_TRUE(chooseEmployer(QStringLiteral("RICE MILL"), QStringLiteral("K0001")));
    // Clearing by the setter sends no keys, yet it must empty the address as well. The employer is
    // chosen again first so that there is an address to lose.
    block.setEmployer(QString());
    EXPECT_TRUE(block.EmployerAddress().isEmpty());
}

TEST_P(ContactEmployerTest, AFailedLookupDuringAChoiceIsShown)
{
    ASSERT_TRUE(chooseEmployer(QStringLiteral("RICE MILL"), QStringLiteral("K0001")));
    // The connection goes only after the choice has succeeded, so the failure falls on the lookup
    // that clearing the employer sets off.
    SharedState::current().setConnection(nullptr);
    auto* description = &child<QLineEdit>(employer(), "txtValue");
    description->selectAll();
    QTest::keyClick(description, Qt::Key_Backspace);
    // Exactly one message: the failure is neither swallowed nor reported twice for a single key.
    EXPECT_EQ(messages().size(), 1u);
}

// Gives the employer tests their database parameter. The tests written with plain TEST above do
// not depend on it and run once.
TAVROLIN_DB_TEST_SUITE(ContactEmployerTest);

} // namespace
} // namespace Tavrolin::Testing
