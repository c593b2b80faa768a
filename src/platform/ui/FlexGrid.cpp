/*
 * Gives a QTableWidget the addressing of a grid whose row 0 is the header: data rows count from 1,
 * columns from 0, and the methods translate to the widget's own zero-based rows. Text reaches the
 * cells through setCell, which applies the column's alignment from m_alignment; setCols keeps that
 * list as long as the column count. Keys and double clicks are passed on as signals for the owner
 * to act on.
 */
#include "platform/ui/FlexGrid.h"

#include "platform/ui/Twips.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace Tavrolin {

FlexGrid::FlexGrid(QWidget* parent) : QTableWidget(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(false);
    setWordWrap(false);
    // Tab then moves the focus on to the next control instead of the next cell.
    setTabKeyNavigation(false);
    setAlternatingRowColors(true);
    verticalHeader()->setVisible(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Goes through setCols so that the alignment list and the header items exist from the start.
    setCols(2);
    connect(this, &QTableWidget::cellDoubleClicked, this, [this] { emit DblClick(); });
}

int FlexGrid::Rows() const
{
    return rowCount() + 1;
}

void FlexGrid::setRows(int rows)
{
    // The header is counted, so setRows(1) leaves no data rows and setRows(4) leaves three.
    setRowCount(qMax(0, rows - 1));
}

int FlexGrid::Cols() const
{
    return columnCount();
}

void FlexGrid::setCols(int cols)
{
    const int old = columnCount();
    setColumnCount(qMax(1, cols));
    m_alignment.resize(size_t(columnCount()), Qt::AlignLeft | Qt::AlignVCenter);
    // Only the added columns get a header item; existing captions stay.
    for (int c = old; c < columnCount(); ++c)
        setHorizontalHeaderItem(c, new QTableWidgetItem());
}

// 0 means that no data row is current, which is also what setRow(0) brings about.
int FlexGrid::Row() const
{
    return currentRow() < 0 ? 0 : currentRow() + 1;
}

void FlexGrid::setRow(int row)
{
    if (row < 1 || row > rowCount()) {
        setCurrentCell(-1, -1);
        return;
    }
    // Keeps the current column; with none current, column 0 is used.
    setCurrentCell(row - 1, qMax(0, currentColumn()));
}

int FlexGrid::Col() const
{
    return qMax(0, currentColumn());
}

void FlexGrid::setCol(int col)
{
    if (currentRow() >= 0)
        setCurrentCell(currentRow(), qBound(0, col, columnCount() - 1));
}

QString FlexGrid::TextMatrix(int row, int col) const
{
    // Here row may equal rowCount(), because the last data row has that number: with three data
    // rows, rows 0 to 3 are valid.
    if (col < 0 || col >= columnCount() || row < 0 || row > rowCount())
        return QString();
    const QTableWidgetItem* it = row == 0 ? horizontalHeaderItem(col) : item(row - 1, col);
    return it ? it->text() : QString();
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text)
{
    if (col < 0 || col >= columnCount() || row < 0 || row > rowCount())
        return;
    if (row == 0) {
        QTableWidgetItem* header = horizontalHeaderItem(col);
        if (!header) {
            header = new QTableWidgetItem();
            setHorizontalHeaderItem(col, header);
        }
        header->setText(text);
        return;
    }
    setCell(row - 1, col, text);
}

int FlexGrid::ColWidth(int col) const
{
    return columnWidth(col) * kTwipsPerPixel;
}

void FlexGrid::setColWidth(int col, int twipsWidth)
{
    setColumnWidth(col, twips(twipsWidth));
}

Qt::Alignment FlexGrid::ColAlignment(int col) const
{
    return col >= 0 && size_t(col) < m_alignment.size() ? m_alignment[size_t(col)]
                                                          : Qt::AlignLeft | Qt::AlignVCenter;
}

void FlexGrid::setColAlignment(int col, Qt::Alignment alignment)
{
    if (col < 0 || size_t(col) >= m_alignment.size())
        return;
    // The stored value serves cells filled later; the loop brings those already filled into line.
    m_alignment[size_t(col)] = alignment;
    for (int r = 0; r < rowCount(); ++r) {
        if (QTableWidgetItem* it = item(r, col))
            it->setTextAlignment(alignment);
    }
}

// Takes a zero-based widget row, unlike the public methods. The table owns the new item and
// deletes the one it replaces.
void FlexGrid::setCell(int tableRow, int col, const QString& text)
{
    auto* it = new QTableWidgetItem(text);
    it->setTextAlignment(ColAlignment(col));
    setItem(tableRow, col, it);
}

void FlexGrid::AddItem(const QString& tabSeparated)
{
    AddItems({tabSeparated.split(u'\t')});
}

// Grows the table once for the whole batch and holds back repainting meanwhile. Cells beyond the
// last column are dropped, and a short row leaves its remaining cells without an item, which
// TextMatrix reads as empty. The earlier update state is restored, not simply switched on, so a
// caller's own pause lasts.
void FlexGrid::AddItems(const std::vector<QStringList>& rows)
{
    if (rows.empty())
        return;
    const bool updates = updatesEnabled();
    setUpdatesEnabled(false);
    int r = rowCount();
    setRowCount(r + int(rows.size()));
    const int cols = columnCount();
    for (const QStringList& cells : rows) {
        for (int c = 0; c < cols && c < cells.size(); ++c)
            setCell(r, c, cells.at(c));
        ++r;
    }
    ensureCurrentRow();
    setUpdatesEnabled(updates);
}

void FlexGrid::ensureCurrentRow()
{
    if (currentRow() < 0 && rowCount() > 0)
        setCurrentCell(0, 0);
}

void FlexGrid::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Ours: not the dialog's default button.
        event->accept();
        emit KeyDown(key);
        return;
    }
    // The table handles the key first, so a listener to KeyDown already sees the row that an arrow
    // key moved to.
    QTableWidget::keyPressEvent(event);
    emit KeyDown(key);
}

void FlexGrid::keyReleaseEvent(QKeyEvent* event)
{
    QTableWidget::keyReleaseEvent(event);
    event->accept();
    emit KeyUp(event->key());
}

} // namespace Tavrolin
