// Where no display can show a box (the offscreen platform these tests run on, with no handler
// installed), a message goes to standard error and answers at once, as Escape would.

#include "Tavrolin/platform/ui/MsgBox.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

using namespace Tavrolin;

namespace {

TEST(MsgBoxWithoutDisplay, WritesToStandardErrorAndAnswersAsEscape)
{
    ASSERT_FALSE(msgBoxHandler());
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    EXPECT_FALSE(canShowMessageBoxes());

    // Should a box open after all, it is closed so that the failure shows instead of a hang.
    bool boxOpened = false;
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            boxOpened = true;
            box->close();
        }
    });
    watchdog.start(200);

    const struct {
        MsgButtons buttons;
        MsgResult answer;
    } cases[] = {
        {MsgButtons::OK, MsgResult::OK},
        {MsgButtons::OKCancel, MsgResult::Cancel},
        {MsgButtons::YesNo, MsgResult::No},
        {MsgButtons::YesNoCancel, MsgResult::Cancel},
    };
    for (const auto& c : cases) {
        ::testing::internal::CaptureStderr();
        const MsgResult r = MsgBox(QStringLiteral("no such table: Build_File.tbCoNationality"), c.buttons,
                                   MsgIcon::Critical);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(r, c.answer);
        EXPECT_EQ(err, "Tavrolin: no such table: Build_File.tbCoNationality\n");
    }
    ::testing::internal::CaptureStderr();
    MsgBox(QStringLiteral("Successfully saved."), MsgButtons::OK, MsgIcon::Information,
           QStringLiteral("Tavrolin Registration Desk"));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Tavrolin Registration Desk: Successfully saved.\n");
    EXPECT_FALSE(boxOpened);

    // A handler still takes precedence (tests record their messages as before).
    int handled = 0;
    setMsgBoxHandler([&](const Message&) {
        ++handled;
        return MsgResult::Yes;
    });
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(MsgBox(QStringLiteral("Save?"), MsgButtons::YesNo), MsgResult::Yes);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    setMsgBoxHandler(nullptr);
    EXPECT_EQ(handled, 1);
}

} // namespace
