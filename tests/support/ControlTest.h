#pragma once

// The fixture of the tests of controls on a database (lookup fields, browse dialog, address and
// contact blocks), on both backends: the test database is the shared connection, message boxes
// are recorded instead of shown, and modal dialogs are worked as a clerk would.

#include "support/Child.h"
#include "support/DbTest.h"
#include "support/MessageRecorder.h"

#include "Tavrolin/common/SharedState.h"
#include "Tavrolin/platform/ui/FlexGrid.h"
#include "Tavrolin/platform/ui/Modal.h"
#include "Tavrolin/platform/ui/MsgBox.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QVariantList>
#include <functional>
#include <optional>
#include <vector>

namespace Tavrolin {
class ctlBrowseList;
}

namespace Tavrolin::Testing {

class ControlTest : public DbTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Messages shown since the test began.
    const std::vector<Message>& messages() const { return m_recorder->messages(); }
    MessageRecorder& recorder() { return *m_recorder; }

    // ---- the dialog, shown ------------------------------------------------------------
    // Acts on the next modal dialogs while installed: the dialog is shown and exposed, `act`
    // runs, and a dialog still open afterwards is closed by its close box.
    void onDialog(std::function<void(QDialog&)> act);
    // How many dialogs onDialog has shown in this program.
    static int& dialogsShown();

    // ---- a lookup field's browse dialog, worked without showing it ---------------------
    // Presses the field's "..." button; in the dialog that opens, searches for `search` (all
    // rows, not only the top ones) and selects the first listed row (code, description[,
    // second description]) that `pick` accepts, or cancels when none does. Gives whether a
    // row was selected.
    bool choose(ctlBrowseList& field, const QString& search,
                const std::function<bool(const QStringList& row)>& pick);
    // Presses the field's "..." button, lists what the dialog offers for `search` (all rows)
    // and cancels.
    std::vector<QStringList> offered(ctlBrowseList& field, const QString& search = QString());

    // ---- parts of the browse dialog --------------------------------------------------------
    static FlexGrid* grid(QDialog& d) { return &child<FlexGrid>(d, "Grid1"); }
    static QLineEdit* searchBox(QDialog& d) { return &child<QLineEdit>(d, "txtSearch"); }
    static QPushButton* dialogButton(QDialog& d, const char* name) { return &child<QPushButton>(d, name); }
    static QCheckBox* topRecords(QDialog& d) { return &child<QCheckBox>(d, "chkTopRecords"); }
    // The grid's data rows, column by column, as the person sees them.
    static std::vector<QStringList> gridRows(const FlexGrid& grid);
    static std::vector<QStringList> gridRows(QDialog& d) { return gridRows(*grid(d)); }
    static QStringList column(const std::vector<QStringList>& rows, int c);
    // As the window system delivers it: the second press comes with the double-click event.
    static void doubleClick(QWidget* w, QPoint p);

    // ---- data --------------------------------------------------------------------------------
    // A small code table of the test's own, Patient_Data.tbTestCodes (Code, Description, Place,
    // Kind), with the edge cases: a quote, a percent sign and an underscore that must match
    // literally, a code that another row's description contains, rows outside "kind A", a
    // numeric code, a null description.
    void createTestCodes();
    // The first column of fixed test SQL with bound values: all rows, or the first one.
    QStringList sqlColumn(const QString& sql, const QVariantList& values = {});
    QString sqlScalar(const QString& sql, const QVariantList& values = {});

    // Cuts the shared connection (the test database unless the test handed over another) as a
    // failing network or server would: on PostgreSQL the server ends the session, on SQLite the
    // connection is closed. The next query on it fails.
    void loseConnection();

private:
    std::optional<MessageRecorder> m_recorder;
    std::optional<ScopedModalHandler> m_modal;
};

} // namespace Tavrolin::Testing
