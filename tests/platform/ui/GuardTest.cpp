/*
 * Checks the guards around a user's action: userAction turns an exception into a message box and a
 * false result, BusyCursor gives its cursor back when its scope ends, and ScopedModalHandler
 * replaces what showModal does for as long as it lives. No real box or dialog is waited on,
 * because a recorder or an installed handler answers in its place.
 */
#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/ui/BusyCursor.h"
#include "Tavrolin/platform/ui/Modal.h"
#include "Tavrolin/platform/ui/MsgBox.h"
#include "Tavrolin/platform/ui/UserAction.h"
#include "support/MessageRecorder.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

using namespace Tavrolin;

namespace {

class Guard : public ::testing::Test {
protected:
    Testing::MessageRecorder recorder;
    // Refers to the recorder's own list, so recorder must stay declared before it. Messages
    // recorded later in a test show up here without asking again.
    const std::vector<Message>& messages = recorder.messages();
};

TEST_F(Guard, ErrorFromAClickIsShownWithTheLibraryTitleAndTheCursorIsBack)
{
    QPushButton button;
    QObject::connect(&button, &QPushButton::clicked, &button, [&] {
        userAction(&button, [] {
            BusyCursor busy;
            // Leaving by exception destroys busy on the way out, which is why no override cursor
            // is left after the click.
            throw Error(Error::DatabaseError, QStringLiteral("no such table: tbNowhere"));
        });
    });
    button.click();   // the exception must not reach Qt's signal machinery

    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("no such table: tbNowhere"));
    EXPECT_TRUE(messages[0].title.isEmpty() || messages[0].title == kLibraryTitle);
    EXPECT_EQ(messages[0].buttons, MsgButtons::OK);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(Guard, StandardExceptionsAreShownToo)
{
    // Work with no parent widget is allowed, and the false result tells the caller that the work
    // failed.
    EXPECT_FALSE(userAction(nullptr, [] { throw std::runtime_error("out of range"); }));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("out of range"));
}

TEST_F(Guard, WorkThatSucceedsShowsNothing)
{
    int ran = 0;
    EXPECT_TRUE(userAction(nullptr, [&] { ++ran; }));
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(messages.empty());
}

TEST(BusyCursor, NestsAndRestoresOnEveryPath)
{
    {
        BusyCursor outer;
        try {
            BusyCursor inner;
            // A fatal check, since the next line dereferences the pointer.
            ASSERT_NE(QApplication::overrideCursor(), nullptr);
            EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
            throw std::runtime_error("x");
        } catch (const std::runtime_error&) {
        }
        ASSERT_NE(QApplication::overrideCursor(), nullptr) << "the outer one still holds";
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(ModalSeam, TheInstalledFunctionActsOnTheDialogAndIsRestored)
{
    QDialog dialog;
    QDialog* seen = nullptr;
    {
        ScopedModalHandler handler([&](QDialog& d) {
            seen = &d;
            d.accept();
            return d.result();
        });
        EXPECT_EQ(showModal(dialog), int(QDialog::Accepted));
        {
            ScopedModalHandler inner([](QDialog& d) {
                d.reject();
                return d.result();
            });
            EXPECT_EQ(showModal(dialog), int(QDialog::Rejected));
        }
        // Cleared because the first showModal already set it. Without this the last check would
        // pass even if the outer handler had not come back.
        seen = nullptr;
        EXPECT_EQ(showModal(dialog), int(QDialog::Accepted));
    }
    EXPECT_EQ(seen, &dialog) << "the outer handler is back after the inner one";
}

} // namespace
