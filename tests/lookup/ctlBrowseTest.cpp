/*
 * Exercises ctlBrowse, which fills a drop-down list with descriptions from a table according to
 * the text in its search box. The fixture configures the control and calls Init; after that a test
 * sets the search text and calls Refresh, presses Enter or clicks the button, then reads the list
 * back. Text that reads as a number is looked up as a code, other text as the start of a
 * description. Errors are thrown to a host that calls Refresh and shown as a message when the user
 * started the search.
 */
#include "support/ControlTest.h"

#include "Tavrolin/lookup/ctlBrowse.h"
#include "Tavrolin/lookup/LookupQueries.h"
#include "Tavrolin/platform/Error.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>

using namespace Tavrolin;
using namespace Tavrolin::Testing;

namespace {

class ComboBrowse : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        createTestCodes();
        combo = std::make_unique<ctlBrowse>();
        combo->setTable(QStringLiteral("Patient_Data.dbo.tbTestCodes"));
        combo->setIDField(QStringLiteral("Code"));
        combo->setDescField(QStringLiteral("Description"));
        combo->setTitle(QStringLiteral("Test codes"));
        // Called once the properties are set, because it copies the title to the group box. It
        // does not fill the list.
        combo->Init();
    }
    void TearDown() override
    {
        combo.reset();
        ControlTest::TearDown();
    }

    QLineEdit* search() { return &child<QLineEdit>(*combo, "txtSearch"); }
    QComboBox* list() { return &child<QComboBox>(*combo, "Combo1"); }
    // Reads the items of the list and not its edit text, which may hold something else.
    QStringList entries()
    {
        QStringList out;
        for (int i = 0; i < list()->count(); ++i)
            out << list()->itemText(i);
        return out;
    }
    // Returns the list as it stands after one refresh, so each call shows the effect of its own
    // text.
    QStringList refreshWith(const QString& text)
    {
        search()->setText(text);
        combo->Refresh();
        return entries();
    }

    std::unique_ptr<ctlBrowse> combo;
};

TEST_P(ComboBrowse, InitSetsTheCaptionAndLoadsNothing)
{
    EXPECT_EQ(child<QGroupBox>(*combo, "fra1").title(), QStringLiteral("Test codes"));
    EXPECT_EQ(list()->count(), 0);
}

TEST_P(ComboBrowse, EmptySearchListsEveryRowAndRepeatedRefreshDoesNotAccumulate)
{
    EXPECT_EQ(refreshWith(QString()).size(), 11);
    // The second refresh must replace the 11 entries; appending would give 22.
    EXPECT_EQ(refreshWith(QString()).size(), 11);
    combo->setWhereClause(QStringLiteral("Kind = 'B'"));
    QStringList kindB = refreshWith(QString());
    // Sorted because the order is not under test here; the empty entry then comes first.
    kindB.sort();
    EXPECT_EQ(kindB, (QStringList{QString(), QStringLiteral("CLOSED SHOP")})) << "a null adds an empty entry";
}

TEST_P(ComboBrowse, AFilledListOffersItsEntriesWithoutChoosingOne)
{
    // The list is editable, so leftover typed text is a second thing a refresh has to clear.
    list()->setEditText(QStringLiteral("typed before"));
    ASSERT_FALSE(refreshWith(QStringLiteral("ANTI")).isEmpty());
    // QComboBox makes the first item current when items are added to an empty list, so the control
    // has to reset the index after filling.
    EXPECT_EQ(list()->currentIndex(), -1);
    EXPECT_EQ(list()->currentText(), QString()) << "the first description is not shown as chosen";
}

TEST_P(ComboBrowse, TextSearchMatchesThePrefixOfEitherDescription)
{
    QStringList found = refreshWith(QStringLiteral("ba"));
    // SAN JUAN has the code BAT but is not listed: a text search does not look at codes. It
    // appears below only once Place is searched as well.
    EXPECT_EQ(found, QStringList{QStringLiteral("BATANGAS CITY")});
    combo->setDescField2(QStringLiteral("Place"));
    found = refreshWith(QStringLiteral("ba"));
    found.sort();
    EXPECT_EQ(found, (QStringList{QStringLiteral("BATANGAS CITY"), QStringLiteral("SAN JUAN")}))
        << "SAN JUAN by its place BATAAN";
    // As a pattern, A_ would also fit ANTIPOLO and AXB TRADING; only the row with a real
    // underscore may come back.
    EXPECT_EQ(refreshWith(QStringLiteral("A_")), QStringList{QStringLiteral("A_B TRADING")});
    EXPECT_EQ(refreshWith(QStringLiteral("O'B")), QStringList{QStringLiteral("O'BRIEN STREET")});
    EXPECT_TRUE(messages().empty());
}

TEST_P(ComboBrowse, NumericSearchListsTheRowsFoundByCode)
{
    EXPECT_EQ(refreshWith(QStringLiteral("123")), QStringList{QStringLiteral("NUMBERED")});
    // The leading zero counts as part of the code and the text still reads as a number.
    EXPECT_EQ(refreshWith(QStringLiteral("01")), QStringList{QStringLiteral("ANTIPOLO")});
    EXPECT_TRUE(refreshWith(QStringLiteral("1000")).isEmpty())
        << "a number is a code, not the start of a description";
}

TEST_P(ComboBrowse, WordsThatAParserTakesForInfinityOrNotANumberAreDescriptions)
{
    // Number parsers commonly accept Inf as infinity, which would send this search to the codes.
    // Treated as text it finds the two rows named Infanta, and equal descriptions are not merged.
    combo->setTable(QStringLiteral("Build_File.dbo.tbcoPSGCMunCity"));
    combo->setIDField(QStringLiteral("MCODE"));
    combo->setDescField(QStringLiteral("CITMUN"));
    EXPECT_EQ(refreshWith(QStringLiteral("Inf")), (QStringList{QStringLiteral("Infanta"), QStringLiteral("Infanta")}));
}

TEST_P(ComboBrowse, EnterInTheSearchBoxRefreshes)
{
    combo->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(combo.get()));
    search()->setText(QStringLiteral("ANTI"));
    QTest::keyClick(search(), Qt::Key_Return);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("ANTIPOLO")});
}

TEST_P(ComboBrowse, ADatabaseErrorFromTheButtonIsShownAndTheCursorIsBack)
{
    // The column does not exist, so every fill fails, whoever starts it.
    combo->setWhereClause(QStringLiteral("NoSuchColumn = 1"));
    combo->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(combo.get()));
    QTest::mouseClick(&child<QPushButton>(*combo, "cmdSearch"), Qt::LeftButton);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_FALSE(messages()[0].text.isEmpty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_THROW(combo->Refresh(), Error) << "the host's call gets the error itself";
}

TAVROLIN_DB_TEST_SUITE(ComboBrowse);

TEST(ComboBrowseNumbers, WhatReadsAsANumber)
{
    for (const char* yes : {"1", "007", " 12 ", "-5", "3.5"})
        EXPECT_TRUE(LookupQueries::readsAsNumber(QString::fromLatin1(yes))) << yes;
    // Blanks around a number are accepted, but blanks alone, mixed text and the special
    // floating-point words are not.
    for (const char* no : {"", " ", "12a", "A1", "1-2", "Inf", "nan", "-INF", "NaN"})
        EXPECT_FALSE(LookupQueries::readsAsNumber(QString::fromLatin1(no))) << no;
}

} // namespace
