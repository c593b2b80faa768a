/*
 * Checks a set of radio buttons addressed by index, where indexes may have gaps and one choice at
 * most is selected. A choice made by click, arrow key or select() runs the set's reaction, which
 * the fixture records in ran. The ways differ when the reaction throws: a click shows the error as
 * a message, while select() passes it to the caller.
 */
#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/ui/OptionGroup.h"
#include "support/MessageRecorder.h"

#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

using namespace Tavrolin;

namespace {

// Two option sets side by side in one parent, as the record's frames hold them: indexes 1, 2, 5
// and 0, 1.
class OptionGroupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Qt makes radio buttons of one parent exclusive among themselves by default, so sharing a
        // parent shows whether the two sets really stay apart.
        auto* layout = new QVBoxLayout(&parent);
        for (int index : {1, 2, 5}) {
            auto* b = new QRadioButton(QStringLiteral("a%1").arg(index), &parent);
            layout->addWidget(b);
            a.add(index, b);
        }
        for (int index : {0, 1}) {
            auto* b = new QRadioButton(QStringLiteral("b%1").arg(index), &parent);
            layout->addWidget(b);
            b_.add(index, b);
        }
        a.setReaction([this](int i) { ran.push_back(i); });
    }

    Testing::MessageRecorder messages;
    // Declared before the groups so that it is destroyed after them: the buttons belong to parent
    // and must outlive the groups that refer to them.
    QWidget parent;
    OptionGroup a;
    OptionGroup b_;
    std::vector<int> ran;
};

TEST_F(OptionGroupTest, SelectingFromCodeClearsTheOthersAndReactsOnceEachTime)
{
    EXPECT_EQ(a.selected(), -1);
    a.select(2);
    EXPECT_EQ(a.selected(), 2);
    a.select(5);
    EXPECT_FALSE(a.isSelected(2));
    EXPECT_TRUE(a.isSelected(5));
    a.select(5);   // already selected: the reaction runs again
    EXPECT_EQ(ran, (std::vector<int>{2, 5, 5}));
    EXPECT_EQ(b_.selected(), -1) << "another set in the same parent is left alone";
    b_.select(0);
    EXPECT_EQ(a.selected(), 5);
}

TEST_F(OptionGroupTest, AClickDoesWhatSelectingFromCodeDoes)
{
    a.button(1)->click();
    a.button(5)->click();
    a.button(5)->click();
    EXPECT_EQ(ran, (std::vector<int>{1, 5, 5}));
    EXPECT_EQ(a.selected(), 5);
    EXPECT_TRUE(a.isSelected(5)) << "clicking the selected option keeps it selected";
    b_.button(1)->click();
    EXPECT_EQ(a.selected(), 5);
}

TEST_F(OptionGroupTest, ArrowKeysMoveTheChoiceAndReact)
{
    parent.show();
    // Keyboard focus needs an active window. Without it the arrow key would not move the choice.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&parent));
    a.select(1);
    a.button(1)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(a.button(1), Qt::Key_Down);
    EXPECT_EQ(a.selected(), 2);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST_F(OptionGroupTest, AFailingReactionIsShownOnAClickAndThrownToCode)
{
    a.setReaction([](int) { throw Error(Error::DatabaseError, QStringLiteral("connection lost")); });
    a.button(2)->click();
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("connection lost"));
    // The selection is made before the reaction runs and is not taken back when the reaction
    // fails.
    EXPECT_TRUE(a.isSelected(2));

    EXPECT_THROW(a.select(5), Error);
    EXPECT_EQ(messages.count(), 1) << "a selection from code gets the error back instead";
}

TEST_F(OptionGroupTest, ClearingSelectsNothingAndRunsNoReaction)
{
    a.select(2);
    a.clear();
    EXPECT_EQ(a.selected(), -1);
    for (int i : a.indexes())
        EXPECT_FALSE(a.button(i)->isChecked()) << i;
    EXPECT_EQ(ran, (std::vector<int>{2}));
    // Qt does not let the checked button of an exclusive set simply be unchecked, so clearing
    // needs special handling. These steps make sure that exclusivity holds again afterwards, both
    // from code and by click.
    a.select(1);
    EXPECT_EQ(a.selected(), 1) << "still one choice at a time after clearing";
    a.button(5)->click();
    EXPECT_FALSE(a.isSelected(1));
}

TEST_F(OptionGroupTest, AnUnknownIndexIsError340)
{
    EXPECT_EQ(a.indexes(), (std::vector<int>{1, 2, 5}));
    // 0 belongs to the other set, 3 falls in a gap, 6 is past the end, and -1 is what selected()
    // returns for no choice, yet it cannot be passed to select() to clear the set.
    for (int index : {0, 3, 6, -1}) {
        try {
            a.select(index);
            ADD_FAILURE() << index;
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), OptionGroup::kNoSuchElement);
        }
        EXPECT_FALSE(a.contains(index));
    }
    // The index is refused before the reaction gets a chance to run.
    EXPECT_TRUE(ran.empty());
}

} // namespace
