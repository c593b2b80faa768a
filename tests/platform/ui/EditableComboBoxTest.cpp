#include "Tavrolin/platform/ui/EditableComboBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using namespace Tavrolin;

namespace {

const QStringList kItems{QStringLiteral("Mother"), QStringLiteral("Father"), QStringLiteral("Son"),
                         QStringLiteral("Daughter"), QStringLiteral("Brother"), QStringLiteral("Sister"),
                         QStringLiteral("Grandfather"), QStringLiteral("Grandmother"), QStringLiteral("Cousin"),
                         QStringLiteral("Uncle"), QStringLiteral("Aunt"), QStringLiteral("Nephew"),
                         QStringLiteral("Niece"), QStringLiteral("Other")};

// Two boxes filled and placed alike on a page not shown yet: Qt's own editable box and ours.
struct Pair {
    QWidget window;
    QWidget* page = new QWidget(&window);
    QComboBox* qt = new QComboBox(page);
    EditableComboBox* ours = new EditableComboBox(page);

    Pair()
    {
        qt->setEditable(true);
        for (QComboBox* box : {qt, static_cast<QComboBox*>(ours)}) {
            box->setInsertPolicy(QComboBox::NoInsert);
            box->addItems(kItems);
            box->setCurrentIndex(-1);
            box->setEditText(QString());
        }
        qt->setGeometry(10, 10, 227, 26);
        ours->setGeometry(10, 50, 227, 26);
        page->hide();
        window.resize(300, 120);
    }
};

} // namespace

TEST(EditableComboBox, IsBuiltAsSetEditableBuildsOneWithoutItsList)
{
    Pair p;
    EXPECT_TRUE(p.ours->isEditable());
    EXPECT_TRUE(p.ours->findChildren<QAbstractItemView*>().isEmpty()) << "the list waits for its first opening";
    // On a page not shown yet the line edit already fills the box, as in Qt's.
    EXPECT_EQ(p.ours->lineEdit()->geometry(), p.qt->lineEdit()->geometry());
    EXPECT_TRUE(QRect(QPoint(), p.ours->size()).contains(p.ours->lineEdit()->geometry()));
    // The completer setLineEdit makes: inline, whatever the case typed.
    const QCompleter* mine = p.ours->completer();
    const QCompleter* theirs = p.qt->completer();
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->completionMode(), theirs->completionMode());
    EXPECT_EQ(mine->caseSensitivity(), theirs->caseSensitivity());
}

TEST(EditableComboBox, TypingCompletesAndTheListOpensAsQtsDoes)
{
    Pair p;
    p.page->show();
    p.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p.window));
    // A clerk's keys reach the box, or its line edit, once it has the focus; the first of them
    // already completes.
    const struct {
        const char* how;
        bool atLineEdit;
    } ways[] = {{"keys at the box", false}, {"keys at its line edit", true}};
    for (const auto& way : ways) {
        Pair fresh;
        fresh.page->show();
        fresh.window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fresh.window));
        for (QComboBox* box : {fresh.qt, static_cast<QComboBox*>(fresh.ours)}) {
            box->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(way.atLineEdit ? static_cast<QWidget*>(box->lineEdit()) : box, QStringLiteral("Gran"));
            EXPECT_EQ(box->currentText(), QStringLiteral("Grandfather"))
                << way.how << (box == fresh.qt ? ", Qt's box" : ", ours");
        }
    }
    p.qt->showPopup();
    p.ours->showPopup();
    EXPECT_TRUE(p.ours->view()->isVisible());
    EXPECT_EQ(p.ours->view()->verticalScrollBarPolicy(), p.qt->view()->verticalScrollBarPolicy());
    EXPECT_EQ(p.ours->view()->model()->rowCount(), int(kItems.size()));
    p.qt->hidePopup();
    p.ours->hidePopup();
}

// A box whose owner takes its completion away (the education box) keeps none once typed in.
TEST(EditableComboBox, AnOwnersChoiceOfNoCompleterHolds)
{
    Pair p;
    p.ours->setCompleter(nullptr);
    p.page->show();
    p.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p.window));
    p.ours->setFocus();
    QTest::keyClicks(p.ours, QStringLiteral("Gran"));
    EXPECT_EQ(p.ours->completer(), nullptr);
    EXPECT_EQ(p.ours->currentText(), QStringLiteral("Gran"));
}
