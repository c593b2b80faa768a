/*
 * Lets a test drive controls that open modal dialogs, with the test database as the shared
 * connection. A handler is installed before the click that opens the dialog and works the dialog
 * from inside that click. The handlers of choose and offered last for one call, while the one set
 * by onDialog stays until it is replaced or the test ends. The grid is read into plain string
 * lists, so results outlive the dialog, and the SQL helpers query the test's own database
 * directly.
 */
#include "support/ControlTest.h"

#include "Tavrolin/lookup/ctlBrowseList.h"
#include "Tavrolin/platform/db/DbConnection.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QSqlQuery>

namespace Tavrolin::Testing {

namespace {

// In the dialog: the search text typed, the whole list asked for, the search run.
FlexGrid& search(QDialog& dialog, const QString& text)
{
    // The text and the check box are set before the click, so that the search runs with both. The
    // returned grid belongs to the dialog and must not be used after it is gone.
    child<QLineEdit>(dialog, "txtSearch").setText(text);
    child<QCheckBox>(dialog, "chkTopRecords").setChecked(false);
    child<QPushButton>(dialog, "cmdSearch").click();
    return child<FlexGrid>(dialog, "Grid1");
}

} // namespace

void ControlTest::SetUp()
{
    // The base class goes first because db() is used on the next line.
    DbTest::SetUp();
    SharedState::current().setConnection(&db());
    m_recorder.emplace();
}

// Undoes SetUp in reverse: the shared pointer is cleared before the base class ends its part, so
// that it does not outlast the connection it points to.
void ControlTest::TearDown()
{
    m_modal.reset();
    m_recorder.reset();
    SharedState::current().setConnection(nullptr);
    DbTest::TearDown();
}

void ControlTest::onDialog(std::function<void(QDialog&)> act)
{
    // The earlier handler is gone before the new one is constructed, so the two never overlap.
    m_modal.reset();
    m_modal.emplace([act = std::move(act)](QDialog& dialog) {
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog))
            ADD_FAILURE() << "the dialog was not shown";
        ++dialogsShown();
        act(dialog);
        // A dialog that act has already closed keeps its own result; closing one that is still
        // open normally counts as a rejection.
        if (dialog.isVisible())
            dialog.close();
        return dialog.result();
    });
}

// One counter for the whole program, not reset between tests, so compare values: 3 before and 4
// after means one dialog.
int& ControlTest::dialogsShown()
{
    static int n = 0;
    return n;
}

// Returns false as well when the click opens no dialog, since only the handler sets selected.
bool ControlTest::choose(ctlBrowseList& field, const QString& text,
                         const std::function<bool(const QStringList& row)>& pick)
{
    bool selected = false;
    ScopedModalHandler modal([&](QDialog& dialog) {
        FlexGrid& grid = search(dialog, text);
        const std::vector<QStringList> rows = gridRows(grid);
        for (size_t i = 0; i < rows.size(); ++i) {
            if (pick(rows[i])) {
                // gridRows leaves out heading row 0, so rows[0] is grid row 1.
                grid.setRow(int(i) + 1);
                child<QPushButton>(dialog, "cmdSelect").click();
                selected = true;
                return dialog.result();
            }
        }
        child<QPushButton>(dialog, "cmdCancel").click();
        return dialog.result();
    });
    child<QPushButton>(field, "cmdSearch").click();
    return selected;
}

std::vector<QStringList> ControlTest::offered(ctlBrowseList& field, const QString& text)
{
    std::vector<QStringList> rows;
    ScopedModalHandler modal([&](QDialog& dialog) {
        // Copied out before the cancel, while the dialog and its grid still exist.
        rows = gridRows(search(dialog, text));
        child<QPushButton>(dialog, "cmdCancel").click();
        return dialog.result();
    });
    child<QPushButton>(field, "cmdSearch").click();
    return rows;
}

// Starts at row 1, below the headings: a grid with Rows() of 4 gives three lists, one with only
// headings gives none.
std::vector<QStringList> ControlTest::gridRows(const FlexGrid& grid)
{
    std::vector<QStringList> rows;
    for (int r = 1; r < grid.Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid.Cols(); ++c)
            cells << grid.TextMatrix(r, c);
        rows.push_back(cells);
    }
    return rows;
}

QStringList ControlTest::column(const std::vector<QStringList>& rows, int c)
{
    QStringList out;
    for (const QStringList& r : rows)
        out << r.value(c);
    return out;
}

void ControlTest::doubleClick(QWidget* w, QPoint p)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, p);
    QTest::mousePress(w, Qt::LeftButton, {}, p);
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack.
    QMouseEvent dbl(QEvent::MouseButtonDblClick, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(w, &dbl);
    QTest::mouseRelease(w, Qt::LeftButton, {}, p);
}

void ControlTest::createTestCodes()
{
    // Patient_Data is emptied of the schema's own tables only.
    exec(QStringLiteral("drop table if exists Patient_Data.tbTestCodes"));
    exec(QStringLiteral(
        "create table Patient_Data.tbTestCodes (Code varchar(10) primary key, "
        "Description varchar(80), Place varchar(80), Kind varchar(1))"));
    // Rows come in pairs that expose a wrong match: with the percent sign taken as a wildcard,
    // "100%" would also find 1000 ISLANDS, and "A_B" would also find AXB TRADING.
    exec(QStringLiteral(
        "insert into Patient_Data.tbTestCodes (Code, Description, Place, Kind) values "
        "('01', 'ANTIPOLO', 'RIZAL', 'A'), "
        "('02', 'BATANGAS CITY', 'BATANGAS', 'A'), "
        "('03', 'O''BRIEN STREET', 'MANILA', 'A'), "
        "('04', '100% PURE', 'QUEZON', 'A'), "
        "('05', 'A_B TRADING', 'CEBU', 'A'), "
        "('06', 'AXB TRADING', 'CEBU', 'A'), "
        "('07', '1000 ISLANDS', 'PALAWAN', 'A'), "
        "('BAT', 'SAN JUAN', 'BATAAN', 'A'), "
        "('CLS', 'CLOSED SHOP', 'MANILA', 'B'), "
        "('123', 'NUMBERED', 'DAVAO', 'A'), "
        "('NUL', NULL, 'NOWHERE', 'B')"));
}

// A null value comes out as an empty string, and a query without rows as an empty list.
QStringList ControlTest::sqlColumn(const QString& sql, const QVariantList& values)
{
    QSqlQuery q = db().run(sql, values);
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// No row and a null first value both give an empty string, so this cannot tell them apart.
QString ControlTest::sqlScalar(const QString& sql, const QVariantList& values)
{
    const QStringList all = sqlColumn(sql, values);
    return all.isEmpty() ? QString() : all.front();
}

void ControlTest::loseConnection()
{
    endSession(SharedState::current().db());
}

} // namespace Tavrolin::Testing
