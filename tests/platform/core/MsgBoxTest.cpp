#include "Tavrolin/platform/ui/MsgBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace Tavrolin;

namespace {

// Acts on the box once it is shown (the seam is not installed: the real box runs). The polling
// timer belongs to the application and removes itself once it has acted, so nothing outlives
// the test (a callback that held itself never went away).
void whenShown(std::function<void(QMessageBox*)> act)
{
    auto* poll = new QTimer(QApplication::instance());
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act = std::move(act)] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            act(box);
        }
    });
    poll->start();
}

// The offscreen platform has no display, so the tests ask for the real box: they click it.
class MsgBoxReal : public ::testing::Test {
protected:
    void SetUp() override { setShowBoxesWithoutDisplay(true); }
    void TearDown() override { setShowBoxesWithoutDisplay(false); }
};

TEST_F(MsgBoxReal, ShowsTextTitleIconAndButtons)
{
    ASSERT_FALSE(msgBoxHandler());
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    whenShown([&](QMessageBox* box) {
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->standardButtons();
        box->button(QMessageBox::No)->click();
    });
    const MsgResult r = MsgBox(QStringLiteral("Save changes?"), MsgButtons::YesNoCancel,
                               MsgIcon::Exclamation);
    EXPECT_EQ(r, MsgResult::No);
    EXPECT_EQ(title, QStringLiteral("Tavrolin"));
    EXPECT_EQ(text, QStringLiteral("Save changes?"));
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
}

TEST_F(MsgBoxReal, EscapeAnswersCancelOrNo)
{
    const struct {
        MsgButtons buttons;
        MsgResult onEscape;
    } cases[] = {
        {MsgButtons::OK, MsgResult::OK},
        {MsgButtons::OKCancel, MsgResult::Cancel},
        {MsgButtons::YesNo, MsgResult::No},
        {MsgButtons::YesNoCancel, MsgResult::Cancel},
    };
    for (const auto& c : cases) {
        whenShown([](QMessageBox* box) { box->reject(); });
        EXPECT_EQ(MsgBox(QStringLiteral("x"), c.buttons, MsgIcon::None, QStringLiteral("T")),
                  c.onEscape);
    }
}

} // namespace
