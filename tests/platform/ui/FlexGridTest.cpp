/*
 * Checks a grid whose header is row 0 and whose data rows count from 1, over a Qt item model that
 * holds the data rows alone. The tests write through AddItem, setTextMatrix, setRows and setCols,
 * then read back through the grid's own calls and, in places, through model(), where grid row r is
 * model row r - 1. Each test builds its own grid, so nothing carries over between them. The last
 * test needs a shown window, as it sends real key and mouse events.
 */
#include "Tavrolin/platform/ui/FlexGrid.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using Tavrolin::FlexGrid;

namespace {

// As the window system delivers it: the second press comes with the double-click event.
void doubleClick(QWidget* w, QPoint p)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, p);
    QTest::mousePress(w, Qt::LeftButton, {}, p);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(w, &dbl);
    QTest::mouseRelease(w, Qt::LeftButton, {}, p);
}

// A new grid counts one row, the header, so two AddItem calls give Rows() == 3. Row() is 0 while
// there is no data row, which is also the header's number, so code that uses Row() as an index
// must check for 0 first.
TEST(FlexGrid, HeaderIsRowZeroAndDataRowsCountFromOne)
{
    FlexGrid grid;
    EXPECT_EQ(grid.Rows(), 1);
    EXPECT_EQ(grid.Cols(), 2);
    EXPECT_EQ(grid.Row(), 0) << "no data row is current in an empty grid";

    grid.setTextMatrix(0, 0, QStringLiteral("Code"));
    grid.setTextMatrix(0, 1, QStringLiteral("Description"));
    grid.AddItem(QStringLiteral("01\tFirst"));
    grid.AddItem(QStringLiteral("02\tSecond"));

    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.TextMatrix(0, 0), QStringLiteral("Code"));
    EXPECT_EQ(grid.TextMatrix(0, 1), QStringLiteral("Description"));
    EXPECT_EQ(grid.TextMatrix(1, 0), QStringLiteral("01"));
    EXPECT_EQ(grid.TextMatrix(2, 1), QStringLiteral("Second"));
    EXPECT_EQ(grid.Row(), 1) << "the first row added becomes current";

    grid.setRow(2);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.TextMatrix(grid.Row(), 1), QStringLiteral("Second"));
}

TEST(FlexGrid, RowsOneLeavesOnlyTheHeader)
{
    FlexGrid grid;
    grid.setTextMatrix(0, 0, QStringLiteral("Code"));
    grid.AddItem(QStringLiteral("01\tFirst"));
    grid.setRows(1);
    EXPECT_EQ(grid.Rows(), 1);
    EXPECT_EQ(grid.Row(), 0);
    EXPECT_EQ(grid.TextMatrix(0, 0), QStringLiteral("Code")) << "the header row stays";
    EXPECT_EQ(grid.TextMatrix(1, 0), QString()) << "no row 1 any more";

    // A row added after emptying becomes current again, just as the first row of a new grid does.
    grid.AddItem(QStringLiteral("09\tAgain"));
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.Row(), 1);
}

TEST(FlexGrid, AddItemFillsMissingCellsAndDropsExtraOnes)
{
    FlexGrid grid;
    grid.setCols(3);
    grid.AddItem(QStringLiteral("only"));
    // The text splits at tabs into "a", "", "c" and "d". With three columns "d" has no place and
    // is dropped, and the column count does not grow to fit it.
    grid.AddItem(QStringLiteral("a\t\tc\td"));
    EXPECT_EQ(grid.TextMatrix(1, 0), QStringLiteral("only"));
    EXPECT_EQ(grid.TextMatrix(1, 1), QString());
    EXPECT_EQ(grid.TextMatrix(1, 2), QString());
    EXPECT_EQ(grid.TextMatrix(2, 1), QString()) << "an empty cell between tabs";
    EXPECT_EQ(grid.TextMatrix(2, 2), QStringLiteral("c"));
    EXPECT_EQ(grid.Cols(), 3);
}

TEST(FlexGrid, ColumnWidthsAreInTwipsAndAlignmentAppliesToTheColumn)
{
    FlexGrid grid;
    grid.setColWidth(0, 1000);
    grid.setColWidth(1, 5300);
    EXPECT_EQ(grid.columnWidth(0), 67);
    EXPECT_EQ(grid.columnWidth(1), 353);
    // The width is kept in whole pixels at 15 twips each: 5300 / 15 = 353.3 becomes 353, which
    // reads back as 5295 and not as the 5300 written. Likewise 1000 / 15 = 66.7 rounds up to 67.
    EXPECT_EQ(grid.ColWidth(1), 353 * 15);

    grid.AddItem(QStringLiteral("1\tx"));
    // Set between the two AddItem calls, so that the checks cover a row already there and one
    // added later.
    grid.setColAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
    grid.AddItem(QStringLiteral("2\ty"));
    // As the view draws it.
    auto drawn = [&](int row, int col) {
        return grid.model()->index(row - 1, col).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
    };
    EXPECT_EQ(drawn(1, 0), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(drawn(2, 0), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(drawn(2, 1), Qt::AlignLeft | Qt::AlignVCenter);
}

TEST(FlexGrid, OutOfRangeCellsReadEmptyAndIgnoreWrites)
{
    FlexGrid grid;
    grid.AddItem(QStringLiteral("1\tx"));
    // A write past the end must not create rows: Rows() stays at 2, the header and one data row.
    grid.setTextMatrix(5, 0, QStringLiteral("nowhere"));
    grid.setTextMatrix(1, 7, QStringLiteral("nowhere"));
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.TextMatrix(5, 0), QString());
    EXPECT_EQ(grid.TextMatrix(1, -1), QString());
}

TEST(FlexGrid, FewerColumnsDropTheirCellsAndNewOnesStartEmpty)
{
    FlexGrid grid;
    grid.setCols(3);
    grid.setTextMatrix(0, 2, QStringLiteral("Third"));
    grid.AddItem(QStringLiteral("a\tb\tc"));
    grid.setCols(2);
    EXPECT_EQ(grid.TextMatrix(1, 2), QString());
    EXPECT_EQ(grid.model()->columnCount(), 2);
    // Widening again must not bring back the "c" and "Third" that narrowing to two columns
    // dropped.
    grid.setCols(3);
    EXPECT_EQ(grid.TextMatrix(1, 2), QString()) << "a column given back starts empty";
    EXPECT_EQ(grid.TextMatrix(0, 2), QString());
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("b"));
    grid.setCols(0);
    EXPECT_EQ(grid.Cols(), 1) << "at least one column";
    EXPECT_EQ(grid.TextMatrix(1, 0), QStringLiteral("a"));
}

TEST(FlexGrid, RowsAddedByCountAreEmptyAndTakeSingleCells)
{
    FlexGrid grid;
    grid.AddItem(QStringLiteral("1\tx"));
    grid.setRows(4);
    EXPECT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("x")) << "growing keeps the rows there";
    EXPECT_EQ(grid.TextMatrix(3, 0), QString());
    grid.setTextMatrix(3, 1, QStringLiteral("written"));
    EXPECT_EQ(grid.TextMatrix(3, 1), QStringLiteral("written"));
    // Model row 2 is grid row 3, because the header is not in the model.
    EXPECT_EQ(grid.model()->index(2, 1).data().toString(), QStringLiteral("written")) << "and the view shows it";
    grid.setRows(2);
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.TextMatrix(3, 1), QString());
    EXPECT_EQ(grid.model()->rowCount(), 1);
}

TEST(FlexGrid, EnterAndDoubleClickAreSignalled)
{
    FlexGrid grid;
    grid.AddItem(QStringLiteral("1\tx"));
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));

    QSignalSpy down(&grid, &FlexGrid::KeyDown);
    QSignalSpy up(&grid, &FlexGrid::KeyUp);
    QSignalSpy dbl(&grid, &FlexGrid::DblClick);
    QTest::keyClick(&grid, Qt::Key_Return);
    ASSERT_EQ(down.count(), 1);
    EXPECT_EQ(down.at(0).at(0).toInt(), int(Qt::Key_Return));
    ASSERT_EQ(up.count(), 1);
    EXPECT_EQ(up.at(0).at(0).toInt(), int(Qt::Key_Return));

    // The mouse events go to the viewport, which is the widget that receives them in a Qt item
    // view. The whole sequence of two presses must give one DblClick, not two.
    doubleClick(grid.viewport(), grid.cellRect(1, 1).center());
    EXPECT_EQ(dbl.count(), 1);
}

} // namespace
