/*
 * Checks the two seams through which a test controls its surroundings: the clock, which can be
 * fixed, and the message box handler, which MessageRecorder takes over while it lives. Both
 * settings outlast the call that makes them, so a test has to put back what it changed.
 */
#include "Tavrolin/platform/Clock.h"
#include "Tavrolin/platform/ui/MsgBox.h"
#include "support/MessageRecorder.h"

#include <gtest/gtest.h>

using namespace Tavrolin;
using namespace Tavrolin::Testing;

namespace {

TEST(Clock, FixedAndRestored)
{
    const QDateTime fixed(QDate(2020, 3, 10), QTime(14, 15, 37));
    Clock::setFixed(fixed);
    EXPECT_EQ(Clock::now(), fixed);
    EXPECT_EQ(Clock::today(), QDate(2020, 3, 10));
    // An empty QDateTime takes the clock back to real time. The two readings are taken one after
    // the other, so a few seconds between them are allowed.
    Clock::setFixed({});
    EXPECT_LE(qAbs(Clock::now().secsTo(QDateTime::currentDateTime())), 5);
}

TEST(MessageRecorder, RecordsTitleButtonsAndIconAndFillsInTheLibraryTitle)
{
    MessageRecorder messages;
    MsgBox(QStringLiteral("Successfully saved."));
    MsgBox(QStringLiteral("Future Date."), MsgButtons::OK, MsgIcon::None, QStringLiteral("Warning"));
    MsgBox(QStringLiteral("Delete?"), MsgButtons::YesNo, MsgIcon::Question);
    ASSERT_EQ(messages.count(), 3);
    EXPECT_EQ(messages.messages()[0].title, QStringLiteral("Tavrolin"));
    EXPECT_EQ(messages.messages()[1].title, QStringLiteral("Warning"));
    EXPECT_EQ(messages.messages()[2].buttons, MsgButtons::YesNo);
    EXPECT_EQ(messages.messages()[2].icon, MsgIcon::Question);
    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("Successfully saved."),
                                            QStringLiteral("Future Date."),
                                            QStringLiteral("Delete?")}));
}

TEST(MessageRecorder, AnswersAsScriptedThenWithTheFirstButton)
{
    MessageRecorder messages;
    // Answers are used in the order given: No for "a", Cancel for "b". After that the first button
    // of the set answers, Yes for "c" and OK for "d".
    messages.answer(MsgResult::No);
    messages.answer(MsgResult::Cancel);
    EXPECT_EQ(MsgBox(QStringLiteral("a"), MsgButtons::YesNo), MsgResult::No);
    EXPECT_EQ(MsgBox(QStringLiteral("b"), MsgButtons::OKCancel), MsgResult::Cancel);
    EXPECT_EQ(MsgBox(QStringLiteral("c"), MsgButtons::YesNoCancel), MsgResult::Yes);
    EXPECT_EQ(MsgBox(QStringLiteral("d"), MsgButtons::OKCancel), MsgResult::OK);
}

TEST(MessageRecorder, PutsBackTheHandlerItReplaced)
{
    int outer = 0;
    setMsgBoxHandler([&](const Message&) {
        ++outer;
        return MsgResult::OK;
    });
    {
        // The end of this block destroys the recorder, which reinstates the counting handler.
        MessageRecorder inner;
        MsgBox(QStringLiteral("inner"));
        EXPECT_EQ(inner.count(), 1);
    }
    MsgBox(QStringLiteral("outer"));
    EXPECT_EQ(outer, 1);
    // The handler refers to the local variable outer, so it has to go before the function returns.
    setMsgBoxHandler({});
    EXPECT_FALSE(msgBoxHandler());
}

TEST(MessageRecorder, SeesTheMessageWhileItIsShown)
{
    MessageRecorder messages;
    QString seen;
    messages.onMessage([&](const Message& m) { seen = m.text; });
    MsgBox(QStringLiteral("now"));
    EXPECT_EQ(seen, QStringLiteral("now"));
}

} // namespace
