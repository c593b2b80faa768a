/*
 * Works a lookup field through its own widgets, as a clerk would. A modal handler is installed
 * first, then the field's cmdSearch button is clicked, and the handler searches, reads the grid
 * and leaves by cmdSelect or cmdCancel. What it found comes back through captured locals, which
 * are returned after the click. SetUp lends the test database to the shared state and records
 * messages; TearDown undoes both before the base class tears down.
 */
#include "entry/EntryTest.h"

#include "common/SharedState.h"
#include "lookup/ctlBrowseList.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Modal.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

namespace Tavrolin::Testing {

namespace {

template <class T>
T& child(QObject& parent, const char* name)
{
    // findChild also looks through nested children, and both the type and the object name must
    // match.
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    if (!found)
        throw std::runtime_error(std::string("no child named ") + name);
    return *found;
}

std::vector<QStringList> rowsOf(const FlexGrid& grid)
{
    std::vector<QStringList> rows;
    // Row 0 holds the headings, so element i of the result is grid row i + 1.
    for (int r = 1; r < grid.Rows(); ++r) {
        QStringList row;
        for (int c = 0; c < grid.Cols(); ++c)
            row << grid.TextMatrix(r, c);
        rows.push_back(row);
    }
    return rows;
}

// In the shown dialog: the search text typed, the whole list asked for, the search run.
FlexGrid& search(QDialog& dialog, const QString& text)
{
    child<QLineEdit>(dialog, "txtSearch").setText(text);
    child<QCheckBox>(dialog, "chkTopRecords").setChecked(false);
    child<QPushButton>(dialog, "cmdSearch").click();
    return child<FlexGrid>(dialog, "Grid1");
}

} // namespace

void EntryTest::SetUp()
{
    DbTest::SetUp();
    SharedState::current().setConnection(&db());
    setMsgBoxHandler([this](const Message& m) {
        messages.push_back(m);
        return MsgResult::OK;
    });
}

void EntryTest::TearDown()
{
    // The handler captures this fixture, so it must not stay installed once the test object is
    // gone.
    setMsgBoxHandler({});
    SharedState::current().setConnection(nullptr);
    DbTest::TearDown();
}

bool EntryTest::choose(ctlBrowseList& field, const QString& text,
                       const std::function<bool(const QStringList& row)>& pick)
{
    bool selected = false;
    ScopedModalHandler modal([&](QDialog& dialog) {
        FlexGrid& grid = search(dialog, text);
        const std::vector<QStringList> rows = rowsOf(grid);
        for (size_t i = 0; i < rows.size(); ++i) {
            if (pick(rows[i])) {
                // Back from list index to grid row: a match at index 0 is grid row 1.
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

std::vector<QStringList> EntryTest::offered(ctlBrowseList& field, const QString& text)
{
    std::vector<QStringList> rows;
    ScopedModalHandler modal([&](QDialog& dialog) {
        rows = rowsOf(search(dialog, text));
        child<QPushButton>(dialog, "cmdCancel").click();
        return dialog.result();
    });
    child<QPushButton>(field, "cmdSearch").click();
    return rows;
}

QStringList EntryTest::column(const QString& sql, const QVariantList& values)
{
    QSqlQuery q = db().run(sql, values);
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

QString EntryTest::scalar(const QString& sql, const QVariantList& values)
{
    const QStringList all = column(sql, values);
    // No row and a NULL in the first row both give an empty string, so a caller cannot tell them
    // apart.
    return all.isEmpty() ? QString() : all.front();
}

} // namespace Tavrolin::Testing
