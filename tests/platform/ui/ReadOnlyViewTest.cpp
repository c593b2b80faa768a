#include "Tavrolin/platform/ui/ReadOnlyView.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

using namespace Tavrolin;

namespace {

QPalette darkPalette()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(45, 45, 48));
    p.setColor(QPalette::Base, QColor(30, 30, 30));
    p.setColor(QPalette::Button, QColor(60, 60, 64));
    for (auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        p.setColor(role, QColor(230, 230, 230));
    for (auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(70, 70, 70));   // as unreadable as the default
    return p;
}

} // namespace

TEST(ReadOnlyView, ContrastRatioIsWcags)
{
    EXPECT_NEAR(contrastRatio(Qt::black, Qt::white), 21.0, 0.01);
    EXPECT_NEAR(contrastRatio(Qt::white, Qt::white), 1.0, 1e-9);
    EXPECT_NEAR(contrastRatio(QColor(118, 118, 118), Qt::white), 4.54, 0.02);
}

// The Fusion palette's grey on grey, the application's own and a dark one: disabled text is
// readable against every background it is drawn on, and still fainter than enabled text.
TEST(ReadOnlyView, DisabledTextReadableInLightAndDarkPalettes)
{
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    const QPalette palettes[] = {fusion->standardPalette(),
                                 QApplication::palette(), darkPalette()};
    for (const QPalette& given : palettes) {
        const QPalette p = withReadableDisabledText(given);
        for (auto [text, background] : {std::pair{QPalette::Text, QPalette::Base},
                                        std::pair{QPalette::WindowText, QPalette::Window},
                                        std::pair{QPalette::ButtonText, QPalette::Button},
                                        std::pair{QPalette::Text, QPalette::Window}}) {
            const QColor t = p.color(QPalette::Disabled, text);
            EXPECT_GE(contrastRatio(t, p.color(QPalette::Disabled, background)), 4.5)
                << t.name().toStdString() << " on " << p.color(QPalette::Disabled, background).name().toStdString();
        }
        EXPECT_LE(contrastRatio(p.color(QPalette::Disabled, QPalette::Text), p.color(QPalette::Disabled, QPalette::Base)),
                  contrastRatio(p.color(QPalette::Active, QPalette::Text), p.color(QPalette::Active, QPalette::Base)) + 1e-9);
    }
}

// A right click over a disabled box offers "Copy", which puts the box's text on the clipboard.
TEST(ReadOnlyView, ADisabledBoxsValueCanBeCopied)
{
    QWidget form;
    auto* frame = new QFrame(&form);
    frame->setGeometry(10, 10, 200, 60);
    auto* box = new QLineEdit(QStringLiteral("PEÑAFLOR"), frame);
    box->setGeometry(10, 10, 150, 24);
    frame->setEnabled(false);
    makeReadOnlyViewReadable(&form);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QGuiApplication::clipboard()->clear();

    bool offered = false;
    QTimer::singleShot(0, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            offered = menu->actions().size() == 1 && menu->actions()[0]->text() == QStringLiteral("&Copy");
            menu->setActiveAction(menu->actions()[0]);
            QTest::keyClick(menu, Qt::Key_Return);
        }
    });
    // Sent where the window system sends it, to the box under the pointer; being disabled, the
    // box passes it up to the form.
    const QPoint at = box->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
    QApplication::sendEvent(box, &event);
    EXPECT_TRUE(offered);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("PEÑAFLOR"));
}
