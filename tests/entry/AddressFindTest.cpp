// The address block's "Find address:" box, worked by keyboard as a clerk does, against what the
// block's own look-ups give for the same place.

#include "support/ControlTest.h"

#include "Tavrolin/entry/AddressFinder.h"
#include "Tavrolin/entry/ctlAddress.h"
#include "Tavrolin/lookup/ctlBrowseList.h"
#include "Tavrolin/record/ctlPatMaster.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace Tavrolin::Testing {
namespace {

// Puts one address block in a real, active window, because the tests send keys to whichever widget
// has the focus.
class AddressFindTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        // The extra 40 pixels leave a margin of 20 on each side of the block, which is placed at
        // (20, 20).
        window.resize(block.sizeHint() + QSize(40, 40));
        block.setParent(&window);
        block.move(20, 20);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QLineEdit& box() { return child<QLineEdit>(block, "txtFindAddress"); }
    QAbstractItemView* findList()
    {
        // The list of places is a top-level widget of its own, so it is looked for among the
        // application's windows and not among the block's children. Null means it does not exist
        // at the moment.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == u"lstFindAddress")
                return qobject_cast<QAbstractItemView*>(w);
        }
        return nullptr;
    }
    bool listShown()
    {
        QAbstractItemView* l = findList();
        return l && l->isVisible();
    }
    QStringList listed()
    {
        QStringList out;
        QAbstractItemView* l = findList();
        // Without a list the loop ends at once and the result is empty, so value(0) on it is an
        // empty string and not a crash.
        for (int r = 0; l && r < l->model()->rowCount(); ++r)
            out << l->model()->index(r, 0).data().toString();
        return out;
    }
    // Ctrl+F in the street box, then the text typed key by key.
    void typeInFind(ctlAddress& target, const QString& text)
    {
        // The shortcut is sent to the focused widget, so the focus must be inside the target block
        // first. The keys are then added to whatever the find box already holds.
        target.findChild<QLineEdit*>(QStringLiteral("txtHouseStreet"))->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
        auto* find = target.findChild<QLineEdit*>(QStringLiteral("txtFindAddress"));
        ASSERT_TRUE(find->hasFocus());
        QTest::keyClicks(find, text);
    }
    // Everything the record saves of a block, and what its barangay browse offers next.
    static QStringList saved(ctlAddress& b)
    {
        auto& brgy = child<ctlBrowseList>(b, "ctlBrowseListBarangay");
        auto& mun = child<ctlBrowseList>(b, "ctlBrowseListMunicipality");
        auto& prov = child<ctlBrowseList>(b, "ctlBrowseListProvince");
        // The browses' filters are compared along with the fields: two blocks can show the same
        // address and still offer different barangays next. value(0) gives an empty text when a
        // block has no filter value yet.
        return {b.HouseNo(), b.Barangay(), b.Municipality(), b.Zipcode(), b.ZipcodeName(), b.Country(),
                mun.Value(), prov.ValueID(), prov.Value(), brgy.WhereClause(),
                brgy.WhereValues().value(0).toString(), mun.WhereClause()};
    }

    // Declared before block so that it is destroyed after it. The block then leaves its parent by
    // itself; the other way round the window would delete a child that is a member here.
    QWidget window;
    ctlAddress block;
};

TEST_P(AddressFindTest, EnterOnTheFirstPlaceSavesWhatTheFourLookupsWould)
{
    typeInFind(block, QStringLiteral("Sabang, Baler"));
    ASSERT_TRUE(listShown());
    EXPECT_EQ(listed().value(0), QStringLiteral("Sabang, Baler, Aurora 3200"));
    // Attached before the choice is made, as a spy counts only what is emitted after it is
    // created.
    QSignalSpy barangayChosen(&child<ctlBrowseList>(block, "ctlBrowseListBarangay"), &ctlBrowseList::NewSelection);
    // No arrow key comes first: the top row is already the current one when the list opens.
    QTest::keyClick(findList(), Qt::Key_Return);

    // The same place chosen in the barangay browse of another block.
    ctlAddress cascade;
    QSignalSpy cascadeChosen(&child<ctlBrowseList>(cascade, "ctlBrowseListBarangay"), &ctlBrowseList::NewSelection);
    // The name alone is not enough to identify the place, so the municipality in the next column
    // must match as well.
    ASSERT_TRUE(choose(child<ctlBrowseList>(cascade, "ctlBrowseListBarangay"), QStringLiteral("Sabang"),
                       [](const QStringList& row) { return row.value(1) == u"Sabang" && row.value(2) == u"Baler"; }));
    EXPECT_EQ(saved(block), saved(cascade));
    EXPECT_EQ(block.Municipality(), QStringLiteral("77-01"));
    EXPECT_EQ(block.Zipcode(), QStringLiteral("3200"));
    // A host listening to NewSelection must not be able to tell the two ways apart: one choice
    // gives one signal in both.
    EXPECT_EQ(barangayChosen.count(), cascadeChosen.count());
    EXPECT_EQ(barangayChosen.count(), 1);

    // The row closes, the street shows again and takes the focus.
    EXPECT_TRUE(child<QFrame>(block, "fraFindAddress").isHidden());
    EXPECT_TRUE(child<QLineEdit>(block, "txtHouseStreet").hasFocus());
    EXPECT_TRUE(messages().empty());
}

TEST_P(AddressFindTest, AMunicipalityAloneAndAnotherOfItsZipCodesGoThroughTheirOwnFields)
{
    // A barangay elsewhere first: choosing a municipality alone takes it away.
    typeInFind(block, QStringLiteral("Sabang, Baler"));
    QTest::keyClick(findList(), Qt::Key_Return);
    ASSERT_EQ(block.Barangay(), QStringLiteral("Sabang"));

    // Read from the table so that the test does not depend on a fixed code when the reference data
    // changes.
    const QString highest = sqlScalar(QStringLiteral("select max(ZipCode) from Build_File.tbCoAddress "
                                                     "where Town = 'Davao City' and Province = 'Davao del Sur'"));
    QSignalSpy zipChosen(&child<ctlBrowseList>(block, "ctlBrowseListZipCodeName"), &ctlBrowseList::NewSelection);
    typeInFind(block, QStringLiteral("Davao City ") + highest);
    ASSERT_TRUE(listShown());
    EXPECT_EQ(listed().value(0), QStringLiteral("Davao City, Davao del Sur ") + highest);
    QTest::keyClick(findList(), Qt::Key_Return);

    ctlAddress cascade;
    // The province is checked so that a town of the same name elsewhere is not taken. The
    // municipality comes first, and the ZIP code is then picked for it.
    ASSERT_TRUE(choose(child<ctlBrowseList>(cascade, "ctlBrowseListMunicipality"), QStringLiteral("Davao City"),
                       [](const QStringList& row) { return row.value(2) == u"Davao del Sur"; }));
    ASSERT_TRUE(choose(child<ctlBrowseList>(cascade, "ctlBrowseListZipCodeName"), highest,
                       [&](const QStringList& row) { return row.value(0) == highest; }));
    EXPECT_EQ(saved(block), saved(cascade));
    EXPECT_TRUE(block.Barangay().isEmpty());
    EXPECT_EQ(block.Zipcode(), highest);
    // The spy was created after Baler had been chosen, so the one signal belongs to Davao City.
    EXPECT_EQ(zipChosen.count(), 1);
}

TEST_P(AddressFindTest, ArrowsPickAnotherPlaceAndEscapeClosesTheListThenTheRow)
{
    block.setHouseNo(QStringLiteral("12 Rizal St."));
    typeInFind(block, QStringLiteral("San Isidro"));
    ASSERT_TRUE(listShown());
    const QStringList places = listed();
    // Down needs a second row to move to, and at(1) below needs a second match.
    ASSERT_GE(places.size(), 2);
    QTest::keyClick(findList(), Qt::Key_Down);
    QTest::keyClick(findList(), Qt::Key_Return);
    // The same search made directly, with a limit of 8. Index 1 is the row that one press of Down
    // reaches, and comparing the labels confirms that the list keeps the finder's order.
    const AddressMatch second = AddressFinder(db()).find(QStringLiteral("San Isidro"), 8).at(1);
    EXPECT_EQ(second.label(), places.at(1));
    EXPECT_EQ(block.Municipality(), second.municipalityKey);
    EXPECT_EQ(block.HouseNo(), QStringLiteral("12 Rizal St."));   // the street is the clerk's

    const QStringList before = saved(block);
    typeInFind(block, QStringLiteral("Sabang"));
    ASSERT_TRUE(listShown());
    // Escape works in two steps: sent to the list it closes only the list, and sent to the box it
    // closes the whole row. In between, Down opens the list again for the text still in the box.
    QTest::keyClick(findList(), Qt::Key_Escape);
    EXPECT_FALSE(listShown());
    EXPECT_FALSE(child<QFrame>(block, "fraFindAddress").isHidden());
    QTest::keyClick(&box(), Qt::Key_Down);   // the list comes back
    EXPECT_TRUE(listShown());
    QTest::keyClick(findList(), Qt::Key_Escape);
    QTest::keyClick(&box(), Qt::Key_Escape);
    EXPECT_TRUE(child<QFrame>(block, "fraFindAddress").isHidden());
    EXPECT_EQ(saved(block), before);   // nothing chosen, nothing changed
}

TEST_P(AddressFindTest, ATextThatNamesNoPlaceOffersNothing)
{
    const QStringList before = saved(block);
    // Punctuation only, quote characters that must not upset the query, and letters that match no
    // place. Return without a list must then leave the block as it was.
    for (const QString& text : {QStringLiteral("!!!"), QStringLiteral("''\""), QStringLiteral("zzqxj")}) {
        // The row may still be open with the previous text, and typing would only add to it.
        box().clear();
        typeInFind(block, text);
        EXPECT_FALSE(listShown()) << qPrintable(text);
        QTest::keyClick(&box(), Qt::Key_Return);
        EXPECT_EQ(saved(block), before);
    }
    EXPECT_TRUE(messages().empty());
}

TEST_P(AddressFindTest, AHostCanTurnItOffAndTheRecordsBlocksShowIt)
{
    block.setFindAddressShown(false);
    EXPECT_TRUE(child<QToolButton>(block, "cmdFindAddress").isHidden());
    child<QLineEdit>(block, "txtHouseStreet").setFocus();
    // Turning the feature off has to disable the shortcut too, not just hide the button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(child<QFrame>(block, "fraFindAddress").isHidden());

    ctlPatMaster record;
    for (const char* name : {"ctlPermanentAdd", "ctlTemporaryAdd"}) {
        auto& b = child<ctlAddress>(record, name);
        EXPECT_TRUE(b.findAddressShown()) << name;
        auto& button = child<QToolButton>(b, "cmdFindAddress");
        // The record is never shown, so isVisible() would be false for every widget in it.
        // isHidden() tells whether the button itself was hidden.
        EXPECT_FALSE(button.isHidden()) << name;
        // Inside the block's designed size: the record's layout needs no room of its own.
        EXPECT_TRUE(QRect(QPoint(), b.size()).contains(button.geometry())) << name;
        EXPECT_TRUE(QRect(QPoint(), b.size()).contains(child<QFrame>(b, "fraFindAddress").geometry())) << name;
    }
}

TAVROLIN_DB_TEST_SUITE(AddressFindTest);

} // namespace
} // namespace Tavrolin::Testing
