#pragma once

// A read-only grid that keeps the row arithmetic of the classic flex grid: row 0 is the fixed
// header row, data rows count from 1, Rows includes the header, AddItem takes one text with the
// cells separated by tabs, column widths are in twips. The header row is shown as the table's
// horizontal header. The cells live in one model as plain texts, so that a list of a few
// hundred rows fills in one step instead of an item per cell.

#include <QStringList>
#include <QTableView>
#include <vector>

namespace Tavrolin {

class FlexGridModel;

class FlexGrid : public QTableView {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    // Rows including the header row; setting 1 leaves only the header.
    int Rows() const;
    void setRows(int rows);
    int Cols() const;
    void setCols(int cols);
    // One fixed header row; nothing else is supported.
    int FixedRows() const { return 1; }

    // The current row: 0 when no data row is current (the header, or an empty grid).
    int Row() const;
    void setRow(int row);
    int Col() const;
    void setCol(int col);

    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);

    // Width in twips.
    int ColWidth(int col) const;
    void setColWidth(int col, int twipsWidth);
    Qt::Alignment ColAlignment(int col) const;
    void setColAlignment(int col, Qt::Alignment alignment);

    // Adds a data row at the end from tab-separated cells; missing cells stay empty, cells beyond
    // the last column are dropped. The first row added becomes the current row.
    void AddItem(const QString& tabSeparated);
    // The same for many rows at once, faster for long lists.
    void AddItems(const std::vector<QStringList>& rows);

    // Where a data cell (row 1 and on) is shown, in viewport coordinates; empty when there is no
    // such cell or it is scrolled away.
    QRect cellRect(int row, int col) const;

signals:
    void DblClick();
    void KeyDown(int key);
    void KeyUp(int key);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void ensureCurrentRow();

    FlexGridModel* m_model;
};

} // namespace Tavrolin
