/*
 * Exercises the search dialog through the lookup field that opens it: what it lists, how a row is
 * chosen, and what the field holds afterwards. Each test registers its dialog steps with onDialog
 * and then calls Search, which runs them against the open window and returns once it has closed.
 * The first fixture uses a small code table of eleven rows for exact matches, restrictions,
 * headers and errors. The second uses the large barangay table for the row limit, reloading while
 * typing, and keys built from two columns. One window is reused by the fields, so several cases
 * check that nothing carries over from an earlier showing.
 */
#include "support/ControlTest.h"

#include "Tavrolin/lookup/ctlBrowseList.h"
#include "Tavrolin/lookup/frmBrowse.h"
#include "Tavrolin/platform/db/DbConnection.h"
#include "Tavrolin/platform/db/Recordset.h"
#include "Tavrolin/platform/db/Statement.h"

#include <QApplication>
#include <QSignalSpy>
#include <algorithm>

using namespace Tavrolin;
using namespace Tavrolin::Testing;

namespace {

// The dialog as the lookup field opens it, on the test's own code table.
class BrowseDialog : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        createTestCodes();
        field = std::make_unique<ctlBrowseList>();
        field->setTable(QStringLiteral("Patient_Data.dbo.tbTestCodes"));
        field->setIDField(QStringLiteral("Code"));
        field->setDescField(QStringLiteral("Description"));
        field->setTitle(QStringLiteral("Code"));
    }
    void TearDown() override
    {
        // The field is destroyed while the base fixture is still set up.
        field.reset();
        ControlTest::TearDown();
    }

    // Opens the dialog on `initial`, then types or sets `search` and presses the search button
    // when given; gives the rows listed.
    std::vector<QStringList> listFor(const QString& initial, const std::optional<QString>& search = {})
    {
        // Writing the description runs no look-up, so any text can serve as the opening search,
        // even one that matches no row.
        field->setValue(initial);
        std::vector<QStringList> rows;
        onDialog([&](QDialog& d) {
            if (search) {
                searchBox(d)->setText(*search);
                dialogButton(d, "cmdSearch")->click();
            }
            // The rows are copied while the dialog is open, after the optional second search, so
            // they reflect the last list loaded.
            rows = gridRows(d);
        });
        field->Search();
        return rows;
    }

    std::unique_ptr<ctlBrowseList> field;
};

TEST_P(BrowseDialog, EmptySearchListsEveryRowOrderedByDescription)
{
    const std::vector<QStringList> rows = listFor(QString());
    ASSERT_EQ(rows.size(), 11u);
    // Where a null description sorts is the database's choice; the rest is in order.
    QStringList descriptions = column(rows, 1);
    // The row with the null description reads as an empty string and is dropped here, which takes
    // the eleven rows to ten.
    descriptions.removeAll(QString());
    ASSERT_EQ(descriptions.size(), 10);
    // QString compares by character code, so the database has to sort the same way. X is 0x58 and
    // the underscore 0x5F, which puts AXB TRADING before A_B TRADING.
    EXPECT_TRUE(std::is_sorted(descriptions.begin(), descriptions.end()));
    EXPECT_EQ(descriptions.first(), QStringLiteral("100% PURE"));
}

TEST_P(BrowseDialog, CodeEqualOrDescriptionContaining)
{
    EXPECT_EQ(column(listFor(QStringLiteral("BAT")), 0),
              (QStringList{QStringLiteral("02"), QStringLiteral("BAT")}))
        << "BATANGAS CITY by its description, SAN JUAN by its code";
    // The codes are expected in description order, not code order, so 06 for AXB TRADING precedes
    // 05 for A_B TRADING.
    EXPECT_EQ(column(listFor(QStringLiteral("trading")), 0),
              (QStringList{QStringLiteral("06"), QStringLiteral("05")}))
        << "the description match ignores case";
    EXPECT_TRUE(listFor(QStringLiteral("NOTHING LIKE IT")).empty());
}

// Read as wildcards, A_B would also find AXB TRADING, and a lone percent sign or underscore would
// match far more than one row. Taken literally, the percent sign occurs only in 100% PURE and the
// underscore only in A_B TRADING. The backslash is a plain character too and must not upset the
// pattern.
TEST_P(BrowseDialog, QuotePercentAndUnderscoreAreSearchedLiterally)
{
    EXPECT_EQ(column(listFor(QStringLiteral("O'BRIEN")), 0), QStringList{QStringLiteral("03")});
    EXPECT_EQ(column(listFor(QStringLiteral("100%")), 0), QStringList{QStringLiteral("04")});
    EXPECT_EQ(column(listFor(QStringLiteral("A_B")), 0), QStringList{QStringLiteral("05")});
    EXPECT_TRUE(listFor(QStringLiteral("%")).size() == 1u);
    EXPECT_TRUE(listFor(QStringLiteral("_")).size() == 1u);
    EXPECT_TRUE(listFor(QStringLiteral("\\")).empty());
    EXPECT_TRUE(listFor(QStringLiteral("'); drop table Patient_Data.tbTestCodes; --")).empty());
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(listFor(QString()).size(), 11u) << "the table is still there";
}

TEST_P(BrowseDialog, WhereClauseRestrictsCodeMatchesToo)
{
    // Shows that CLS is found by its code while there is no restriction, so the empty list below
    // is due to the clause.
    EXPECT_EQ(column(listFor(QStringLiteral("CLS")), 0), QStringList{QStringLiteral("CLS")});
    field->setWhereClause(QStringLiteral("Kind = 'A'"));
    // The clause has to apply to the code match and the description match as one group. Joined to
    // the description match alone, it would let the equal code CLS through.
    EXPECT_TRUE(listFor(QStringLiteral("CLS")).empty());
    EXPECT_EQ(listFor(QString()).size(), 9u);
    EXPECT_EQ(column(listFor(QStringLiteral("SHOP")), 0), QStringList());

    // Placeholders take their values in order: B for Kind, NOWHERE for Place. Setting this
    // condition also replaces the clause on Kind A, since both together could match no row.
    field->setWhereCondition(QStringLiteral("Kind = ? and Place <> ?"),
                             {QStringLiteral("B"), QStringLiteral("NOWHERE")});
    EXPECT_EQ(column(listFor(QString()), 0), QStringList{QStringLiteral("CLS")});
}

TEST_P(BrowseDialog, ASecondDescriptionGivesThreeColumnsButTheResultCarriesTwo)
{
    field->setDescField2(QStringLiteral("Place"));
    field->setHeader1(QStringLiteral("Code"));
    field->setHeader2(QStringLiteral("Name"));
    QStringList headers;
    int cols = 0;
    onDialog([&](QDialog& d) {
        FlexGrid* g = grid(d);
        cols = g->Cols();
        // Row 0 of the grid holds the headings, so the data starts at row 1.
        for (int c = 0; c < g->Cols(); ++c)
            headers << g->TextMatrix(0, c);
        EXPECT_EQ(g->TextMatrix(1, 2), QStringLiteral("RIZAL"));
        g->setRow(1);
        dialogButton(d, "cmdSelect")->click();
    });
    // Set after the steps are registered but before Search, which is when the dialog reads it.
    // ANTIPOLO is thus the only row, and row 1 in the steps refers to it.
    field->setValue(QStringLiteral("ANTIPOLO"));
    field->Search();
    EXPECT_EQ(cols, 3);
    EXPECT_EQ(headers, (QStringList{QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Place")}))
        << "an empty Header3 shows the column name";
    // The shared dialog keeps its selection after closing, so it can be read here. It carries the
    // code and the first description; the place in the third column is for display only.
    EXPECT_EQ(frmBrowse::shared(field.get()).selectedCode(), QStringLiteral("01"));
    EXPECT_EQ(frmBrowse::shared(field.get()).selectedDescription(), QStringLiteral("ANTIPOLO"));
    EXPECT_EQ(field->Value(), QStringLiteral("ANTIPOLO"));

    // The next showing starts from two columns again.
    field->setDescField2(QString());
    // The window is the one used above, so its third column and old headings must be gone. The
    // headers are emptied before Search, and each heading falls back to its column name: the
    // second reads Description instead of Name.
    onDialog([&](QDialog& d) {
        cols = grid(d)->Cols();
        headers = {grid(d)->TextMatrix(0, 0), grid(d)->TextMatrix(0, 1)};
    });
    field->setHeader1(QString());
    field->setHeader2(QString());
    field->Search();
    EXPECT_EQ(cols, 2);
    EXPECT_EQ(headers, (QStringList{QStringLiteral("Code"), QStringLiteral("Description")}));
}

TEST_P(BrowseDialog, NoMatchLeavesTheHeaderAndSelectingDoesNothing)
{
    field->setValueID(QStringLiteral("01"));
    // Created after the code is set, so the count covers only what the dialog does.
    QSignalSpy spy(field.get(), &ctlBrowseList::NewSelection);
    bool stillOpen = false;
    onDialog([&](QDialog& d) {
        searchBox(d)->setText(QStringLiteral("ZZZ"));
        QTest::keyClick(searchBox(d), Qt::Key_Return);
        // Rows counts the header, so 1 means that no data row is listed.
        EXPECT_EQ(grid(d)->Rows(), 1);
        // The button, Enter and a double click are tried in turn with no data row to choose. The
        // double click uses a fixed point because there is no data cell whose position could be
        // asked for.
        dialogButton(d, "cmdSelect")->click();
        QTest::keyClick(grid(d), Qt::Key_Return);
        doubleClick(grid(d)->viewport(), QPoint(20, 10));
        // Read before Cancel, which closes the dialog and would hide whether an earlier step had
        // already done so.
        stillOpen = d.isVisible();
        dialogButton(d, "cmdCancel")->click();
    });
    field->Search();
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(field->ValueID(), QStringLiteral("01"));
    EXPECT_EQ(spy.count(), 0);
}

TEST_P(BrowseDialog, EnterAndDoubleClickInTheGridSelect)
{
    // The steps run inside Search, so the description set further down is already the search text
    // when they start.
    onDialog([&](QDialog& d) {
        grid(d)->setFocus();
        grid(d)->setRow(2);
        QTest::keyClick(grid(d), Qt::Key_Return);
    });
    // AXB TRADING, then A_B TRADING.
    field->setValue(QStringLiteral("TRADING"));
    field->Search();
    EXPECT_EQ(field->ValueID(), QStringLiteral("05"));

    onDialog([&](QDialog& d) {
        FlexGrid* g = grid(d);
        // Row 1 is AXB TRADING, so the expected code is 06. No row is set beforehand: the double
        // click itself has to pick the one under the pointer.
        doubleClick(g->viewport(), g->cellRect(1, 1).center());
    });
    field->setValue(QStringLiteral("TRADING"));
    field->Search();
    EXPECT_EQ(field->ValueID(), QStringLiteral("06"));
}

TEST_P(BrowseDialog, ClearEmptiesTheSearchBoxWithoutReloading)
{
    onDialog([&](QDialog& d) {
        dialogButton(d, "cmdClear")->click();
        EXPECT_EQ(searchBox(d)->text(), QString());
        // Two rows are the header and ANTIPOLO. A reload with the emptied box would list all
        // eleven rows and give twelve.
        EXPECT_EQ(grid(d)->Rows(), 2) << "the grid keeps the last list";
    });
    field->setValue(QStringLiteral("ANTIPOLO"));
    field->Search();
}

TEST_P(BrowseDialog, AnErrorFromTheDialogsOwnButtonIsShownAndTheDialogStays)
{
    bool open = false;
    onDialog([&](QDialog& d) {
        // The table is dropped only after the dialog has loaded its first list, so the failure
        // comes from the button's query and not from opening.
        exec(QStringLiteral("drop table Patient_Data.tbTestCodes"));
        dialogButton(d, "cmdSearch")->click();
        open = d.isVisible();
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    });
    field->Search();
    EXPECT_TRUE(open);
    ASSERT_EQ(messages().size(), 1u);
    // Checked again after closing, because Search has its own path back to the caller once the
    // dialog is gone.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_P(BrowseDialog, OneWindowPerThreadReusedAcrossFields)
{
    ctlBrowseList other;
    other.setTable(field->Table());
    other.setIDField(QStringLiteral("Code"));
    other.setDescField(QStringLiteral("Description"));
    // The addresses are compared after both showings have ended, so the dialog must be kept
    // between them and not rebuilt for each field.
    QDialog* first = nullptr;
    QDialog* second = nullptr;
    onDialog([&](QDialog& d) { first = &d; });
    field->Search();
    onDialog([&](QDialog& d) { second = &d; });
    other.Search();
    EXPECT_EQ(first, second);
    EXPECT_EQ(SharedState::current().browseWindow.data(), first);
}

TAVROLIN_DB_TEST_SUITE(BrowseDialog);

// The dialog over the real reference data: every barangay of the country.
class BarangayBrowse : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        field = std::make_unique<ctlBrowseList>();
        field->setTitle(QStringLiteral("Barangay"));
        field->setTable(QStringLiteral("Build_File.dbo.tbcoPSGCBarangays"));
        field->setIDField(QStringLiteral("Code"));
        // The code handed back joins two columns into a municipality key such as 05-06. Barangays
        // of one municipality share it, so it does not identify a single row.
        field->setIDFieldConcat(QStringLiteral("pcode || '-' || MCODE"));
        field->setDescField(QStringLiteral("Barangay"));
        field->setDescField2(QStringLiteral("Citmun"));
        field->setHeader1(QStringLiteral("Code"));
        field->setHeader2(QStringLiteral("Barangay"));
        field->setHeader3(QStringLiteral("Municipal"));
    }
    void TearDown() override
    {
        field.reset();
        ControlTest::TearDown();
    }

    // Counts with a direct query that bypasses the dialog, giving the list sizes an independent
    // figure to be measured against.
    int barangayCount()
    {
        Recordset rs = db().query(Statement(u"select count(*) as n from ").table(QStringLiteral("Build_File.dbo.tbcoPSGCBarangays")));
        return rs.value(QStringLiteral("n")).toInt();
    }

    std::unique_ptr<ctlBrowseList> field;
};

TEST_P(BarangayBrowse, AtMost300RowsOrderedByNameUntilUnticked)
{
    // Stops the test if the reference table has another size, since the expected full list below
    // is that same fixed number.
    ASSERT_EQ(barangayCount(), 42011);
    std::vector<QStringList> top, all;
    QString caption;
    onDialog([&](QDialog& d) {
        caption = topRecords(d)->text();
        top = gridRows(d);
        // The list is read again only after the search button is pressed, so the change of limit
        // is tested together with a fresh load.
        topRecords(d)->setChecked(false);
        dialogButton(d, "cmdSearch")->click();
        all = gridRows(d);
    });
    field->Search();
    // The design's pair: the caption says 500, the list holds 300.
    EXPECT_EQ(caption, QStringLiteral("&Top 500 Records"));
    ASSERT_EQ(top.size(), 300u);
    const QStringList names = column(top, 1);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_EQ(top[0].size(), 3);
    // Two characters, a hyphen and two more, as in 05-06.
    EXPECT_EQ(top[0][0].size(), 5) << "the municipality key pcode-MCODE";
    EXPECT_EQ(all.size(), 42011u);
    const QStringList allNames = column(all, 1);
    EXPECT_TRUE(std::is_sorted(allNames.begin(), allNames.end()));
}

TEST_P(BarangayBrowse, EachKeystrokeFromTheThirdCharacterReloads)
{
    std::vector<int> rowsAfterKey;
    std::vector<bool> allMatch;
    onDialog([&](QDialog& d) {
        QLineEdit* box = searchBox(d);
        box->setFocus();
        for (const QChar c : QStringLiteral("sant")) {
            // The rows are read straight after each key, so the reload has to finish within the
            // key event; one put off to a timer would not be seen here.
            QTest::keyClick(box, c.toLatin1());
            rowsAfterKey.push_back(grid(d)->Rows() - 1);
            bool match = true;
            for (const QStringList& row : gridRows(d))
                match = match && row[1].contains(box->text(), Qt::CaseInsensitive);
            allMatch.push_back(match);
        }
    });
    field->Search();
    ASSERT_EQ(rowsAfterKey.size(), 4u);
    EXPECT_EQ(rowsAfterKey[0], 300) << "one character: still the first list";
    EXPECT_EQ(rowsAfterKey[1], 300);
    // After two letters the grid still holds the opening list, ordered by name, and not all of its
    // rows contain "sa".
    EXPECT_FALSE(allMatch[1]);
    EXPECT_TRUE(allMatch[2]) << "the third character reloads";
    EXPECT_TRUE(allMatch[3]) << "and so does every further one";
    // An empty list would also count as all matching, so the last reload must have found at least
    // one row.
    EXPECT_GT(rowsAfterKey[3], 0);
    EXPECT_LE(rowsAfterKey[3], 300);
}

TEST_P(BarangayBrowse, ASearchWithAQuoteFindsNamesWithAQuote)
{
    std::vector<QStringList> rows;
    onDialog([&](QDialog& d) {
        // The quote is the third character, so the first reload already runs with it in the search
        // text; the final s reloads once more.
        QTest::keyClicks(searchBox(d), QStringLiteral("Em's"));
        rows = gridRows(d);
        grid(d)->setRow(1);
        dialogButton(d, "cmdSelect")->click();
    });
    field->Search();
    ASSERT_FALSE(rows.empty());
    for (const QStringList& row : rows)
        EXPECT_TRUE(row[1].contains(QStringLiteral("Em's"), Qt::CaseInsensitive)) << row[1].toStdString();
    // Row 1 of the grid is rows[0], because gridRows leaves the header out.
    EXPECT_EQ(field->Value(), rows[0][1]);
    EXPECT_EQ(field->ValueID(), rows[0][0]) << "a barangay carries its municipality's key";
    EXPECT_TRUE(messages().empty());
}

TEST_P(BarangayBrowse, TheMunicipalityKeyTravelsAsAValue)
{
    // The left side repeats the expression the field uses as its code, and the key is bound to the
    // placeholder. The rows can therefore be checked by their first column.
    field->setWhereCondition(QStringLiteral("pcode || '-' || MCODE = ?"), {QStringLiteral("05-06")});
    std::vector<QStringList> rows;
    onDialog([&](QDialog& d) {
        // Lifts the row limit so that the check below covers the whole municipality.
        topRecords(d)->setChecked(false);
        dialogButton(d, "cmdSearch")->click();
        rows = gridRows(d);
    });
    field->Search();
    ASSERT_FALSE(rows.empty());
    for (const QStringList& row : rows) {
        EXPECT_EQ(row[0], QStringLiteral("05-06"));
        EXPECT_EQ(row[2], QStringLiteral("Legazpi City"));
    }
}

TEST_P(BarangayBrowse, BirthPlaceListsTownAndProvinceAndLooksTheChoiceUpAgain)
{
    ctlBrowseList birthPlace;
    birthPlace.setTitle(QStringLiteral("5. Birth Place"));
    birthPlace.setTable(QStringLiteral("Build_File.dbo.tbcoPSGCMunCity"));
    birthPlace.setIDField(QStringLiteral("code"));
    birthPlace.setIDFieldConcat(QStringLiteral("pcode || '-' || MCODE"));
    birthPlace.setDescField(QStringLiteral("CITMUN"));
    birthPlace.setDescField2(QStringLiteral("PROV"));
    // The shown description becomes town and province together, which tells apart towns of the
    // same name such as San Jose. The second description still fills a column of its own.
    birthPlace.setDescFieldConcat(QStringLiteral("CITMUN || ', ' || PROV"));
    birthPlace.setValue(QStringLiteral("San Jose"));
    std::vector<QStringList> rows;
    onDialog([&](QDialog& d) {
        rows = gridRows(d);
        // Grid row 2 is rows[1]. Taking the second match rather than the first shows that the
        // chosen row is used, not simply the top one.
        grid(d)->setRow(2);
        dialogButton(d, "cmdSelect")->click();
    });
    birthPlace.Search();
    ASSERT_GE(rows.size(), 3u);
    const QStringList names = column(rows, 1);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end())) << "ordered by town and province";
    for (const QStringList& row : rows)
        EXPECT_EQ(row[1], row[1].section(QStringLiteral(", "), 0, 0) + QStringLiteral(", ") + row[2]);
    EXPECT_EQ(birthPlace.ValueID(), rows[1][0]);

    const QString code = birthPlace.ValueID();
    // Empties the field first, so that the description checked at the end can only come from
    // looking the key up.
    birthPlace.setValueID(QString());
    birthPlace.setValueID(code);
    EXPECT_EQ(birthPlace.Value(), rows[1][1]) << "the key finds the same town again";
}

TAVROLIN_DB_TEST_SUITE(BarangayBrowse);

} // namespace
