/*
 * Shows a table of texts whose row numbers include the header: row 0 is the header list, and row 1
 * is the first row of the model. FlexGrid translates the numbers and checks cell coordinates, then
 * hands over to FlexGridModel, which holds the texts and alignments and tells the view what
 * changed. The model keeps the header and each row exactly m_cols long, so its cell access goes
 * without length checks. Key presses and double clicks go out as signals that carry no cell.
 */
#include "Tavrolin/platform/ui/FlexGrid.h"

#include "Tavrolin/platform/ui/Twips.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>

namespace Tavrolin {

// The grid's cells: the header texts and one list of texts per data row, each exactly as long
// as the grid has columns. Model row r is grid row r + 1.
class FlexGridModel : public QAbstractTableModel {
public:
    explicit FlexGridModel(QObject* parent) : QAbstractTableModel(parent) {}

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // A valid parent is a cell, and cells in a table have no children, so the count below one
        // must be 0.
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : m_cols;
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        if (role == Qt::DisplayRole)
            return m_rows[size_t(index.row())].at(index.column());
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(alignment(index.column()));
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_cols)
            return m_header.at(section);
        return QAbstractTableModel::headerData(section, orientation, role);
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    // Unchecked, like header() and the setters below: the grid tests the row and column before it
    // calls.
    const QString& text(int modelRow, int col) const { return m_rows[size_t(modelRow)].at(col); }
    const QString& header(int col) const { return m_header.at(col); }

    void setText(int modelRow, int col, const QString& text)
    {
        m_rows[size_t(modelRow)][col] = text;
        const QModelIndex i = index(modelRow, col);
        emit dataChanged(i, i, {Qt::DisplayRole});
    }

    void setHeader(int col, const QString& text)
    {
        m_header[col] = text;
        emit headerDataChanged(Qt::Horizontal, col, col);
    }

    // The ranges given to Qt include their last row: going from 5 rows to 3 removes 3 to 4, going
    // from 3 to 5 inserts 3 to 4. An equal count signals nothing.
    void setRowCount(int rows)
    {
        const int old = int(m_rows.size());
        if (rows < old) {
            beginRemoveRows({}, rows, old - 1);
            m_rows.resize(size_t(rows));
            endRemoveRows();
        } else if (rows > old) {
            beginInsertRows({}, old, rows - 1);
            m_rows.resize(size_t(rows), blankRow());
            endInsertRows();
        }
    }

    // Cells of removed columns are gone; added columns start empty, header included.
    void setColumnCount(int cols)
    {
        const int old = m_cols;
        if (cols == old)
            return;
        if (cols < old)
            beginRemoveColumns({}, cols, old - 1);
        else
            beginInsertColumns({}, old, cols - 1);
        // Must change before the calls to fit(), which cuts or pads to m_cols.
        m_cols = cols;
        fit(m_header);
        for (QStringList& row : m_rows)
            fit(row);
        // Columns that stay keep their alignment; added ones start left-aligned.
        m_alignment.resize(size_t(cols), Qt::AlignLeft | Qt::AlignVCenter);
        if (cols < old)
            endRemoveColumns();
        else
            endInsertColumns();
    }

    // Needs at least one row, since an empty list would announce a range that ends before it
    // starts; AddItems returns early for that.
    void append(const std::vector<QStringList>& rows)
    {
        const int first = int(m_rows.size());
        beginInsertRows({}, first, first + int(rows.size()) - 1);
        m_rows.reserve(m_rows.size() + rows.size());
        for (const QStringList& cells : rows) {
            // With 3 columns, a row of 4 cells loses the last one here, and a row of 2 gets an
            // empty third from fit().
            QStringList row = cells.size() > m_cols ? cells.mid(0, m_cols) : cells;
            fit(row);
            m_rows.push_back(std::move(row));
        }
        endInsertRows();
    }

    Qt::Alignment alignment(int col) const
    {
        // ColAlignment passes its column on unchecked, so an unknown one gets the default here.
        return col >= 0 && size_t(col) < m_alignment.size() ? m_alignment[size_t(col)]
                                                              : Qt::AlignLeft | Qt::AlignVCenter;
    }

    void setAlignment(int col, Qt::Alignment a)
    {
        m_alignment[size_t(col)] = a;
        // Without rows there is no cell to repaint, and the last row's index would be invalid.
        if (!m_rows.empty())
            emit dataChanged(index(0, col), index(int(m_rows.size()) - 1, col), {Qt::TextAlignmentRole});
    }

private:
    QStringList blankRow() const
    {
        QStringList row;
        fit(row);
        return row;
    }

    void fit(QStringList& cells) const
    {
        if (cells.size() > m_cols)
            cells.resize(m_cols);
        while (cells.size() < m_cols)
            cells.append(QString());
    }

    // The length shared by the header, each row and the alignments; setColumnCount changes them
    // together.
    int m_cols = 0;
    QStringList m_header;
    std::vector<QStringList> m_rows;
    std::vector<Qt::Alignment> m_alignment;
};

FlexGrid::FlexGrid(QWidget* parent) : QTableView(parent), m_model(new FlexGridModel(this))
{
    setModel(m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(false);
    setWordWrap(false);
    // Tab then leaves the grid for the next widget instead of moving from cell to cell.
    setTabKeyNavigation(false);
    setAlternatingRowColors(true);
    verticalHeader()->setVisible(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setCols(2);
    // The clicked index is dropped; a receiver can ask Row() and Col().
    connect(this, &QAbstractItemView::doubleClicked, this, [this] { emit DblClick(); });
}

FlexGrid::~FlexGrid() = default;

int FlexGrid::Rows() const
{
    return m_model->rowCount() + 1;
}

void FlexGrid::setRows(int rows)
{
    // The header is not a model row: 5 leaves 4 data rows, and 1, 0 or a negative number leaves
    // none.
    m_model->setRowCount(qMax(0, rows - 1));
}

int FlexGrid::Cols() const
{
    return m_model->columnCount();
}

void FlexGrid::setCols(int cols)
{
    // At least one column stays, whatever is asked for.
    m_model->setColumnCount(qMax(1, cols));
}

int FlexGrid::Row() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() + 1 : 0;
}

void FlexGrid::setRow(int row)
{
    if (row < 1 || row > m_model->rowCount()) {
        setCurrentIndex(QModelIndex());
        return;
    }
    // Keeps the current column; with no current cell Qt reports column -1, which becomes 0.
    setCurrentIndex(m_model->index(row - 1, qMax(0, currentIndex().column())));
}

int FlexGrid::Col() const
{
    return qMax(0, currentIndex().column());
}

void FlexGrid::setCol(int col)
{
    // Without a current row there is no cell to move, so the call has no effect; otherwise the
    // column is held within 0 to Cols() - 1.
    const QModelIndex current = currentIndex();
    if (current.isValid())
        setCurrentIndex(m_model->index(current.row(), qBound(0, col, Cols() - 1)));
}

QString FlexGrid::TextMatrix(int row, int col) const
{
    // With 4 data rows, 0 to 4 are valid, so row may equal rowCount() but not pass it.
    if (col < 0 || col >= Cols() || row < 0 || row > m_model->rowCount())
        return QString();
    return row == 0 ? m_model->header(col) : m_model->text(row - 1, col);
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text)
{
    if (col < 0 || col >= Cols() || row < 0 || row > m_model->rowCount())
        return;
    if (row == 0)
        m_model->setHeader(col, text);
    else
        m_model->setText(row - 1, col, text);
}

int FlexGrid::ColWidth(int col) const
{
    return pixelsToTwips(columnWidth(col));
}

void FlexGrid::setColWidth(int col, int twipsWidth)
{
    setColumnWidth(col, twips(twipsWidth));
}

Qt::Alignment FlexGrid::ColAlignment(int col) const
{
    return m_model->alignment(col);
}

void FlexGrid::setColAlignment(int col, Qt::Alignment alignment)
{
    if (col < 0 || col >= Cols())
        return;
    m_model->setAlignment(col, alignment);
}

void FlexGrid::AddItem(const QString& tabSeparated)
{
    // An empty text splits into one empty cell, so it still adds a blank row.
    AddItems({tabSeparated.split(u'\t')});
}

void FlexGrid::AddItems(const std::vector<QStringList>& rows)
{
    if (rows.empty())
        return;
    m_model->append(rows);
    ensureCurrentRow();
}

QRect FlexGrid::cellRect(int row, int col) const
{
    if (row < 1 || row > m_model->rowCount() || col < 0 || col >= Cols())
        return QRect();
    return visualRect(m_model->index(row - 1, col));
}

void FlexGrid::ensureCurrentRow()
{
    // Moves only when nothing is current, so rows added later leave the user's place alone.
    if (!currentIndex().isValid() && m_model->rowCount() > 0)
        setCurrentIndex(m_model->index(0, 0));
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
    // The table handles the key first, so after an arrow key a KeyDown receiver already reads the
    // new Row(). Return and Enter never get this far.
    QTableView::keyPressEvent(event);
    emit KeyDown(key);
}

void FlexGrid::keyReleaseEvent(QKeyEvent* event)
{
    QTableView::keyReleaseEvent(event);
    // Comes after the base call because QWidget's default handler ignores the event, which would
    // pass it on to the parent.
    event->accept();
    emit KeyUp(event->key());
}

} // namespace Tavrolin
