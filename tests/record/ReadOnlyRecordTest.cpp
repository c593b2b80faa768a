// The record while it is read-only: its values stay readable against their boxes and can be
// copied.

#include "RecordFixture.h"

#include "Tavrolin/platform/ui/ReadOnlyView.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>

namespace Tavrolin::Testing {

// Read-only until "&Update", and still readable and copyable.
TEST_F(RecordTest, TheReadOnlyRecordIsReadableAndCopyable)
{
    auto* box = find<QLineEdit>(QStringLiteral("txtPatientName(0)"));
    box->setText(QStringLiteral("DELA CRUZ-PEÑAFLOR"));
    // The colours below are those of the disabled state, so they matter only if the box really is
    // disabled.
    ASSERT_FALSE(box->isEnabled());
    const QPalette p = box->palette();
    EXPECT_GE(contrastRatio(p.color(QPalette::Disabled, QPalette::Text), p.color(QPalette::Disabled, QPalette::Base)), 4.5);
    EXPECT_GE(contrastRatio(p.color(QPalette::Disabled, QPalette::WindowText), p.color(QPalette::Disabled, QPalette::Window)), 4.5);

    showActive();
    // An empty clipboard ensures that the name found at the end was put there by the menu.
    QGuiApplication::clipboard()->clear();
    bool offered = false;
    // The timer is set before the event is sent because an open menu runs its own event loop and
    // holds up sendEvent. The callback fires inside that loop, activates the first action with
    // Return and so lets the test go on.
    QTimer::singleShot(0, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            offered = true;
            menu->setActiveAction(menu->actions().value(0));
            QTest::keyClick(menu, Qt::Key_Return);
        }
    });
    const QPoint at = box->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
    QApplication::sendEvent(box, &event);
    EXPECT_TRUE(offered);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("DELA CRUZ-PEÑAFLOR"));
}

} // namespace Tavrolin::Testing
