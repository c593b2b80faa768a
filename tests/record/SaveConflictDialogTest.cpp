// The dialog of a save that met another user's change of the same entries, by keyboard alone.

#include "Tavrolin/record/SaveConflictDialog.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace Tavrolin::Testing {
namespace {

using namespace Qt::StringLiterals;

// A mnemonic presses its button as an animated click, a moment later.
void waitUntilClosed(QDialog& d)
{
    for (int i = 0; i < 100 && d.isVisible(); ++i)
        QTest::qWait(10);
}

const QList<MergeConflict> kConflicts{
    {u"Patient_Data.dbo.tbMaster"_s, u"FirstName"_s, u"1. Patient Name - First Name"_s, u"MARIA LUISA"_s,
     u"MARIBEL"_s, u"EMP002 on 03/10/2020 10:00:00 AM"_s},
    {u"Patient_Data.dbo.tbMaster2"_s, u"BirthPlace"_s, u"5. Birth Place"_s, QString(), QString(200, u'X'), QString()},
};

TEST(SaveConflictDialog, EachChoiceIsReachedByTabAndTheArrowKeysAndAltSSaves)
{
    SaveConflictDialog d(kConflicts);
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    // The first entry's choice has the focus; keep mine is chosen for every entry.
    QWidget* first = QApplication::focusWidget();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->objectName(), u"keepMine(0)"_s);
    EXPECT_EQ(d.keepMine(), (QList<bool>{true, true}));

    QTest::keyClick(first, Qt::Key_Right);   // to "Theirs" of the same entry
    EXPECT_EQ(QApplication::focusWidget()->objectName(), u"takeTheirs(0)"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);   // the next entry's choice
    EXPECT_EQ(QApplication::focusWidget()->objectName(), u"keepMine(1)"_s);
    EXPECT_EQ(d.keepMine(), (QList<bool>{false, true}));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    waitUntilClosed(d);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_FALSE(d.isVisible());
}

TEST(SaveConflictDialog, AltRReloadsAndEscapeCancels)
{
    for (const auto& [key, modifiers, result] :
         {std::tuple{Qt::Key_R, Qt::AltModifier, SaveConflictDialog::Reload},
          std::tuple{Qt::Key_Escape, Qt::NoModifier, int(QDialog::Rejected)}}) {
        SaveConflictDialog d(kConflicts);
        d.show();
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        waitUntilClosed(d);
        EXPECT_EQ(d.result(), result);
        EXPECT_FALSE(d.isVisible());
    }
}

} // namespace
} // namespace Tavrolin::Testing
