/*
 * Drives the lookup field the way a host form and a clerk do: it writes codes and descriptions,
 * types into the box, opens the search dialog, then checks code, description, tooltip and event
 * count together. The fixture builds a fresh field on a small code table for each database test,
 * with one selection handler and one signal spy that stay attached throughout. Dialog steps are
 * handed to onDialog before the call that opens the dialog. The rule running through the cases is
 * that an event follows a description becoming empty or a row being chosen, not a look-up that
 * succeeds. The tests after the database suite use a bare field with no table set.
 */
#include "support/ControlTest.h"

#include "Tavrolin/lookup/ctlBrowseList.h"
#include "Tavrolin/lookup/frmBrowse.h"
#include "Tavrolin/platform/Error.h"
#include "Tavrolin/lookup/ctlBrowseList_p.h"

#include <QApplication>
#include <QScopeGuard>
#include <QLabel>
#include <QSignalSpy>

using namespace Tavrolin;
using namespace Tavrolin::Testing;

namespace {

class BrowseList : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        createTestCodes();
        field = std::make_unique<ctlBrowseList>();
        field->setTable(QStringLiteral("Patient_Data.dbo.tbTestCodes"));
        field->setIDField(QStringLiteral("Code"));
        field->setDescField(QStringLiteral("Description"));
        field->setTitle(QStringLiteral("Test Code"));
        // The lambda reads spy when it runs, not when it is added, so it can be registered before
        // the spy exists. An entry of -1 would mean a selection fired during set-up; 0 means the
        // handler ran before the first signal was counted.
        ctlBrowseListPrivate::get(field.get())->addSelectionHandler([this] {
            // Handlers run before the signal.
            signalsBeforeHandler.push_back(spy ? spy->count() : -1);
        });
        spy = std::make_unique<QSignalSpy>(field.get(), &ctlBrowseList::NewSelection);
    }

    void TearDown() override
    {
        // The spy goes before the field it watches, and the field goes before the base fixture is
        // taken down.
        spy.reset();
        field.reset();
        ControlTest::TearDown();
    }

    QLineEdit* txtValue() { return &child<QLineEdit>(*field, "txtValue"); }
    QPushButton* cmdSearch() { return &child<QPushButton>(*field, "cmdSearch"); }
    // The count runs from set-up to the end of the test, so expectations give running totals
    // rather than events per step.
    int events() const { return int(spy->count()); }

    // A failed ASSERT in here returns only from this helper; the calling test carries on with its
    // next line.
    void showField()
    {
        field->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(field.get()));
    }

    std::unique_ptr<ctlBrowseList> field;
    std::unique_ptr<QSignalSpy> spy;
    // One entry for each run of the handler, so its size is the number of runs and each value is
    // the signal count seen at that moment.
    std::vector<int> signalsBeforeHandler;
};

// Writing a code looks its description up, but a look-up that finds its row is not a selection:
// neither handler nor signal runs. The sample description holds a quote, so the text also has to
// come back intact.
TEST_P(BrowseList, CodeThatExistsShowsItsDescriptionWithoutAnEvent)
{
    field->setValueID(QStringLiteral("03"));
    EXPECT_EQ(field->Value(), QStringLiteral("O'BRIEN STREET"));
    EXPECT_EQ(txtValue()->toolTip(), QStringLiteral("O'BRIEN STREET"));
    EXPECT_EQ(field->ValueID(), QStringLiteral("03"));
    EXPECT_EQ(events(), 0);
    EXPECT_TRUE(signalsBeforeHandler.empty());
    EXPECT_EQ(field->IDFieldConcat(), QStringLiteral("Code")) << "the code expression defaults to IDField";
}

// The row exists but its description is null, which reads as an empty string. The box goes from
// empty to empty, so the step that clears the code along with a vanished description does not
// apply.
TEST_P(BrowseList, NullDescriptionReadsEmpty)
{
    field->setValueID(QStringLiteral("NUL"));
    EXPECT_EQ(field->Value(), QString());
    EXPECT_EQ(field->ValueID(), QStringLiteral("NUL")) << "the box was already empty: nothing else changes";
    EXPECT_EQ(events(), 0);
}

TEST_P(BrowseList, EmptyCodeRunsNoQueryAndRaisesOnceWhenADescriptionWasShown)
{
    // A description must be showing first, since only the change from shown to empty raises the
    // event tested below.
    field->setValueID(QStringLiteral("01"));
    // A table that does not exist: any query now would fail.
    field->setTable(QStringLiteral("Patient_Data.dbo.tbNowhere"));
    EXPECT_NO_THROW(field->setValueID(QString()));
    EXPECT_EQ(field->Value(), QString());
    EXPECT_EQ(events(), 1);

    EXPECT_NO_THROW(field->setValueID(QString()));
    EXPECT_EQ(events(), 1) << "already empty: no second event";
}

// Code 99 has no row, so the description ANTIPOLO of code 01 is emptied. That change takes the
// code with it, which is why ValueID ends empty rather than at 99. Compare the next test, where
// the box starts empty.
TEST_P(BrowseList, MissingCodeWhileADescriptionShowsEmptiesBothWithOneEvent)
{
    field->setValueID(QStringLiteral("01"));
    field->setValueID(QStringLiteral("99"));
    EXPECT_EQ(field->Value(), QString());
    EXPECT_EQ(field->ValueID(), QString());
    EXPECT_EQ(events(), 1);
    EXPECT_EQ(signalsBeforeHandler, std::vector<int>{0}) << "the handler ran once, before the signal";
}

// With nothing shown beforehand the description does not change, so the unmatched code 99 is kept.
// A host can therefore hold a code that has no row and still read it back.
TEST_P(BrowseList, MissingCodeWhileEmptyKeepsTheCodeWithoutAnEvent)
{
    field->setValueID(QStringLiteral("99"));
    EXPECT_EQ(field->ValueID(), QStringLiteral("99"));
    EXPECT_EQ(field->Value(), QString());
    EXPECT_EQ(events(), 0);
}

// Writing a description runs no look-up: code 01 stays beside a text that is not its own. Only
// emptying the description clears the code and raises the event.
TEST_P(BrowseList, ValueWritesTouchTheCodeOnlyWhenEmptied)
{
    field->setValueID(QStringLiteral("01"));
    field->setValue(QStringLiteral("SOMETHING ELSE"));
    EXPECT_EQ(field->ValueID(), QStringLiteral("01"));
    EXPECT_EQ(txtValue()->toolTip(), QStringLiteral("SOMETHING ELSE"));
    EXPECT_EQ(events(), 0);
    field->setValue(QString());
    EXPECT_EQ(field->ValueID(), QString());
    EXPECT_EQ(events(), 1);
}

TEST_P(BrowseList, DeletingTheDescriptionByTypingEmptiesTheCode)
{
    field->setValueID(QStringLiteral("02"));
    showField();
    txtValue()->setFocus();
    // Selecting the whole text makes the one Backspace empty the box in a single edit. Deleting
    // letter by letter would pass through shorter texts first.
    txtValue()->selectAll();
    QTest::keyClick(txtValue(), Qt::Key_Backspace);
    EXPECT_EQ(field->Value(), QString());
    EXPECT_EQ(field->ValueID(), QString());
    EXPECT_EQ(events(), 1);

    // Typing a description does not look it up.
    QTest::keyClicks(txtValue(), QStringLiteral("ANTIPOLO"));
    // ANTIPOLO is the description of code 01, so an empty code here shows that typing did not
    // search. The event total stays at 1 because going from empty to filled raises nothing.
    EXPECT_EQ(field->ValueID(), QString());
    EXPECT_EQ(txtValue()->toolTip(), QStringLiteral("ANTIPOLO"));
    EXPECT_EQ(events(), 1);
}

TEST_P(BrowseList, AFailingHandlerIsShownForATypedEditAndRaisedToAHostWrite)
{
    // This handler is added to the one from the fixture. Its exception has to keep the signal from
    // being emitted, which is why the event total stays at 0 for the whole typed edit.
    ctlBrowseListPrivate::get(field.get())->addSelectionHandler([] { throw Error(Error::DatabaseError, QStringLiteral("lost connection")); });
    field->setValueID(QStringLiteral("02"));
    showField();
    txtValue()->selectAll();
    QTest::keyClick(txtValue(), Qt::Key_Delete);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, QStringLiteral("lost connection"));
    EXPECT_EQ(events(), 0) << "the signal follows the handlers";

    // Puts a description back so that the next write has something to empty. This look-up raises
    // no selection, so the throwing handler is not reached here.
    field->setValueID(QStringLiteral("02"));
    EXPECT_THROW(field->setValueID(QString()), Error) << "a host's write gets the error itself";
    // Still the one message from the typed edit: an error passed to the caller is not shown to the
    // clerk as well.
    EXPECT_EQ(messages().size(), 1u);
}

// BATANGAS is only the beginning of BATANGAS CITY, so it finds nothing here, although the search
// dialog would list that row. A miss keeps both the old code and the old description instead of
// emptying them.
TEST_P(BrowseList, AutoFindIDMatchesTheWholeDescription)
{
    field->setValueID(QStringLiteral("01"));
    field->AutoFindID(QStringLiteral("BATANGAS"));
    EXPECT_EQ(field->ValueID(), QStringLiteral("01")) << "no row: nothing changes";
    EXPECT_EQ(field->Value(), QStringLiteral("ANTIPOLO"));

    field->AutoFindID(QStringLiteral("O'BRIEN STREET"));
    EXPECT_EQ(field->ValueID(), QStringLiteral("03"));
    EXPECT_EQ(field->Value(), QStringLiteral("O'BRIEN STREET"));
    EXPECT_EQ(events(), 0);
}

// Several rows share the description: the lowest code, whatever order the rows were stored in.
TEST_P(BrowseList, AutoFindIDTakesTheLowestCodeOfASharedDescription)
{
    // A1 is inserted third of four, so neither the first nor the last stored row gives the right
    // answer by luck. Raw SQL names the table without the dbo part that the field is given.
    exec(QStringLiteral("insert into Patient_Data.tbTestCodes (Code, Description, Place, Kind) values "
                        "('Z9', 'SHARED', 'A', 'A'), ('M5', 'SHARED', 'B', 'A'), ('A1', 'SHARED', 'C', 'A'), "
                        "('K2', 'SHARED', 'D', 'A')"));
    field->AutoFindID(QStringLiteral("SHARED"));
    EXPECT_EQ(field->ValueID(), QStringLiteral("A1"));
    EXPECT_EQ(field->Value(), QStringLiteral("SHARED"));
}

TEST_P(BrowseList, AutoFindIDWithASecondDescriptionMatchesOnlyTheCombinedText)
{
    // With a second description the compared text becomes both columns joined by a comma and a
    // space. ANTIPOLO alone therefore matches no row and the code stays empty, while "ANTIPOLO,
    // RIZAL" finds code 01.
    field->setDescField2(QStringLiteral("Place"));
    field->AutoFindID(QStringLiteral("ANTIPOLO"));
    EXPECT_EQ(field->ValueID(), QString());
    field->AutoFindID(QStringLiteral("ANTIPOLO, RIZAL"));
    EXPECT_EQ(field->ValueID(), QStringLiteral("01"));
    EXPECT_EQ(field->Value(), QStringLiteral("ANTIPOLO")) << "the second description is not shown";
}

TEST_P(BrowseList, CodeExpressionAndDescriptionExpression)
{
    // Row 02 has Kind A, so its code expression yields 02-A, and its description expression yields
    // the name followed by the place in brackets. Once an expression is set, the bare column value
    // 02 equals no row and the shown description is emptied.
    field->setIDFieldConcat(QStringLiteral("Code || '-' || Kind"));
    field->setDescFieldConcat(QStringLiteral("Description || ' (' || Place || ')'"));
    field->setValueID(QStringLiteral("02-A"));
    EXPECT_EQ(field->Value(), QStringLiteral("BATANGAS CITY (BATANGAS)"));
    field->setValueID(QStringLiteral("02"));
    EXPECT_EQ(field->Value(), QString()) << "codes compare through the expression";
}

TEST_P(BrowseList, TextsThatLookLikeSqlAreLookedUpLiterally)
{
    // Pasted into the query, the first text would make the condition true for every row; used as
    // patterns, the other two would match codes such as 01 and 02. The box is empty throughout, so
    // each unmatched code is kept as written.
    for (const QString& code : {QStringLiteral("' or '1'='1"), QStringLiteral("0%"), QStringLiteral("0_")}) {
        field->setValueID(code);
        EXPECT_EQ(field->Value(), QString()) << code.toStdString();
        EXPECT_EQ(field->ValueID(), code);
    }
    EXPECT_TRUE(messages().empty());
}

TEST_P(BrowseList, ABadTableFromTheHostIsTheHostsError)
{
    // The first name is well formed but has no table behind it, while the second is not a table
    // name at all. Both must reach the caller as an Error from the look-up, since the setter
    // itself is expected to accept them.
    field->setTable(QStringLiteral("Patient_Data.dbo.tbNowhere"));
    EXPECT_THROW(field->setValueID(QStringLiteral("01")), Error);
    field->setTable(QStringLiteral("tbTestCodes; drop table x"));
    EXPECT_THROW(field->setValueID(QStringLiteral("01")), Error);
}

// The code and the description change together or not at all: a look-up whose query fails
// leaves the field exactly as it was.
TEST_P(BrowseList, AFailedLookupLeavesTheFieldAsItWas)
{
    field->setValueID(QStringLiteral("01"));
    loseConnection();
    EXPECT_THROW(field->setValueID(QStringLiteral("02")), Error);
    EXPECT_EQ(field->ValueID(), QStringLiteral("01"));
    EXPECT_EQ(field->Value(), QStringLiteral("ANTIPOLO"));
    // A lost PostgreSQL session is reopened by the next call: lose it before each.
    loseConnection();
    // The description belongs to code 02, so a look-up that went through would visibly change the
    // field. That makes the unchanged 01 below meaningful.
    EXPECT_THROW(field->AutoFindID(QStringLiteral("BATANGAS CITY")), Error);
    loseConnection();
    EXPECT_THROW(field->SearchDesc(), Error);
    EXPECT_EQ(field->ValueID(), QStringLiteral("01"));
    EXPECT_EQ(field->Value(), QStringLiteral("ANTIPOLO"));
    EXPECT_EQ(events(), 0);
}

// A choice whose reaction fails (the embedding block's follow-up look-up) does not stay half
// made: the field shows what it showed before, and the clerk sees the error.
TEST_P(BrowseList, AChoiceWhoseReactionFailsIsTakenBack)
{
    field->setValueID(QStringLiteral("01"));
    ctlBrowseListPrivate::get(field.get())->addSelectionHandler([] { throw Error(Error::DatabaseError, QStringLiteral("lost connection")); });
    showField();
    // The list opens on ANTIPOLO and is then searched for BATANGAS, which leaves BATANGAS CITY in
    // row 1, since row 0 is the header. Choosing it would set code 02 if the handler did not
    // throw, so 01 afterwards means the choice was undone.
    onDialog([&](QDialog& d) {
        grid(d)->setRow(1);
        searchBox(d)->setText(QStringLiteral("BATANGAS"));
        dialogButton(d, "cmdSearch")->click();
        grid(d)->setRow(1);
        dialogButton(d, "cmdSelect")->click();
    });
    QTest::mouseClick(cmdSearch(), Qt::LeftButton);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, QStringLiteral("lost connection"));
    EXPECT_EQ(field->ValueID(), QStringLiteral("01"));
    EXPECT_EQ(field->Value(), QStringLiteral("ANTIPOLO"));
    EXPECT_EQ(txtValue()->toolTip(), QStringLiteral("ANTIPOLO"));
    EXPECT_EQ(events(), 0);
}

TEST_P(BrowseList, ChoosingARowSetsCodeAndDescriptionAndRaisesOnce)
{
    field->setValueID(QStringLiteral("02"));
    QString title, initialSearch;
    onDialog([&](QDialog& d) {
        title = d.windowTitle();
        initialSearch = searchBox(d)->text();
        // The list opens on the current description.
        EXPECT_EQ(column(gridRows(d), 1), QStringList{QStringLiteral("BATANGAS CITY")});
        searchBox(d)->setText(QStringLiteral("TRADING"));
        dialogButton(d, "cmdSearch")->click();
        // Row 0 is the header, so row 2 is the second match. The two matches are AXB TRADING with
        // code 06 and A_B TRADING with code 05, in that order.
        grid(d)->setRow(2);
        dialogButton(d, "cmdSelect")->click();
        EXPECT_FALSE(d.isVisible());
    });
    field->Search();
    EXPECT_EQ(title, QStringLiteral("Test Code:"));
    EXPECT_EQ(initialSearch, QStringLiteral("BATANGAS CITY"));
    EXPECT_EQ(field->ValueID(), QStringLiteral("05")) << "AXB TRADING sorts before A_B TRADING";
    EXPECT_EQ(field->Value(), QStringLiteral("A_B TRADING"));
    EXPECT_EQ(events(), 1);
    EXPECT_EQ(signalsBeforeHandler, std::vector<int>{0});
}

TEST_P(BrowseList, CancelAndTheCloseBoxLeaveTheFieldUnchanged)
{
    field->setValueID(QStringLiteral("01"));
    const std::vector<std::function<void(QDialog&)>> ways = {
        [](QDialog& d) { dialogButton(d, "cmdCancel")->click(); },
        [](QDialog& d) { d.close(); },
        [](QDialog& d) { QTest::keyClick(searchBox(d), Qt::Key_Escape); },
    };
    for (const auto& way : ways) {
        onDialog([&](QDialog& d) {
            // Puts the cursor on a real row first, so that each way of leaving has a candidate it
            // could wrongly hand over.
            grid(d)->setRow(1);
            way(d);
            EXPECT_FALSE(d.isVisible());
        });
        field->Search();
        EXPECT_EQ(field->ValueID(), QStringLiteral("01"));
        EXPECT_EQ(field->Value(), QStringLiteral("ANTIPOLO"));
        EXPECT_EQ(events(), 0);
        // The dialog object is shared and outlives the showing, so a leftover selection here could
        // be taken for a choice later.
        EXPECT_TRUE(frmBrowse::shared(field.get()).selectedDescription().isEmpty());
    }
}

TEST_P(BrowseList, WhereConditionTravelsWithItsValuesToTheDialog)
{
    // The condition holds a placeholder and the value is passed beside it, so both must reach the
    // dialog's query together. The description is empty, so the list is narrowed by the place
    // alone.
    field->setWhereCondition(QStringLiteral("Place = ?"), {QStringLiteral("MANILA")});
    std::vector<QStringList> rows;
    onDialog([&](QDialog& d) { rows = gridRows(d); });
    field->Search();
    EXPECT_EQ(column(rows, 0), (QStringList{QStringLiteral("CLS"), QStringLiteral("03")}));

    // The look-ups of the field itself ignore the restriction.
    field->setValueID(QStringLiteral("01"));
    // Code 01 lies in RIZAL, outside the MANILA restriction, and is found all the same. A stored
    // code thus keeps showing its description even when the dialog would no longer offer it.
    EXPECT_EQ(field->Value(), QStringLiteral("ANTIPOLO"));

    // This clause has no placeholder, so a value kept from the earlier condition would have
    // nothing to bind to.
    field->setWhereClause(QStringLiteral("Kind = 'B'"));
    EXPECT_TRUE(field->WhereValues().isEmpty()) << "a plain clause drops the old values";
}

// By keyboard a field is one Tab stop, its description; F4 or Alt+Down there opens the search
// the button opens. A screen reader names the boxes by the caption.
TEST_P(BrowseList, OneTabStopAndTheSearchByKeyboard)
{
    QWidget window;
    field->setParent(&window);
    // The window would delete the field as its child while the fixture's unique_ptr still owns it.
    // The guard is declared after the window, so it detaches the field first, also when an ASSERT
    // leaves the test early.
    const auto giveBack = qScopeGuard([this] { field->setParent(nullptr); });
    auto* next = new QLineEdit(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    txtValue()->setFocus();
    QTest::keyClick(txtValue(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), next) << "past the button and the code box";

    int opened = 0;
    for (const auto& [key, modifiers] : {std::pair{Qt::Key_F4, Qt::NoModifier}, std::pair{Qt::Key_Down, Qt::AltModifier}}) {
        onDialog([&](QDialog& d) {
            ++opened;
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Test Code:"));
        });
        txtValue()->setFocus();
        QTest::keyClick(txtValue(), key, modifiers);
        // The dialog takes activation while it is open; the window must be active again before the
        // next round sets focus and sends its key.
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(txtValue()->accessibleName(), QStringLiteral("Test Code"));
    EXPECT_EQ(child<QLineEdit>(*field, "txtID").accessibleName(), QStringLiteral("Test Code code"));
}

TEST_P(BrowseList, ADatabaseErrorFromTheSearchButtonIsShownAndTheCursorIsBack)
{
    field->setTable(QStringLiteral("Patient_Data.dbo.tbNowhere"));
    showField();
    // Taken before the click because the check below compares two totals. The steps registered
    // next are empty, as the dialog is not expected to open.
    int shown = dialogsShown();
    onDialog([](QDialog&) {});
    QTest::mouseClick(cmdSearch(), Qt::LeftButton);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_FALSE(messages()[0].text.isEmpty());
    EXPECT_TRUE(messages()[0].title.isEmpty() || messages()[0].title == kLibraryTitle);
    // No override cursor may remain, so the wait cursor has to be removed on the error path as
    // well as after a normal load.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(dialogsShown(), shown) << "the list failed to load, so the dialog never opened";
    EXPECT_EQ(events(), 0);
}

TAVROLIN_DB_TEST_SUITE(BrowseList);

// A title as the host sets it, with the caption and weight that the label must then show.
struct TitleCase {
    const char* title;
    const char* caption;
    bool bold;
};

class BrowseListTitle : public ::testing::TestWithParam<TitleCase> {};

// The caption is the title plus a colon, even for an empty title. The label turns bold when the
// title starts with a number other than zero: "10. Occupation" is bold and "0. Nothing" is not,
// while the space before " 2 Spaces" is skipped.
TEST_P(BrowseListTitle, CaptionAndWeight)
{
    ctlBrowseList field;
    auto* label = &child<QLabel>(field, "Label1");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Label:"));
    field.setTitle(QString::fromUtf8(GetParam().title));
    EXPECT_EQ(label->text(), QString::fromUtf8(GetParam().caption));
    EXPECT_EQ(label->font().bold(), GetParam().bold);
}

INSTANTIATE_TEST_SUITE_P(Titles, BrowseListTitle,
                         ::testing::Values(TitleCase{"5. Birth Place", "5. Birth Place:", true},
                                           TitleCase{"10. Occupation", "10. Occupation:", true},
                                           TitleCase{"Occupation", "Occupation:", false},
                                           TitleCase{"0. Nothing", "0. Nothing:", false},
                                           TitleCase{" 2 Spaces", " 2 Spaces:", true},
                                           TitleCase{"", ":", false}));

// A numbered title switches bold on, but a later title without a number does not switch it off
// again.
TEST(BrowseListTitleOnce, ABoldLabelStaysBold)
{
    ctlBrowseList field;
    field.setTitle(QStringLiteral("12. Nationality"));
    field.setTitle(QStringLiteral("Nationality"));
    EXPECT_TRUE(child<QLabel>(field, "Label1").font().bold());
}

// A host's description (or a code that matches nothing) comes back whole however long; a
// line box would cut it at 32 767 characters.
TEST(BrowseListText, LongValuesComeBackWhole)
{
    // Counting numbers make the text differ along its length, so a cut or shifted part would not
    // compare equal. The loop stops once the text has at least 40000 characters, past the limit of
    // a line box.
    QString stored;
    for (int i = 0; stored.size() < 40000; ++i)
        stored += QString::number(i) + u' ';
    ctlBrowseList field;
    field.setValue(stored);
    EXPECT_EQ(field.Value(), stored);
    EXPECT_EQ(child<QLineEdit>(field, "txtValue").toolTip(), stored);
}

TEST(BrowseListLayout, ChildrenCarryTheirNamesInTabOrder)
{
    ctlBrowseList field;
    for (const char* name : {"Label1", "txtValue", "cmdSearch", "txtID"})
        child<QWidget>(field, name);
    auto* value = &child<QWidget>(field, "txtValue");
    // The focus chain holds widgets whether or not Tab stops at them, so the button comes next
    // here although the Tab key passes it by.
    EXPECT_EQ(value->nextInFocusChain(), &child<QWidget>(field, "cmdSearch"));
    EXPECT_EQ(child<QWidget>(field, "cmdSearch").toolTip(), QStringLiteral("Search"));
}

} // namespace
