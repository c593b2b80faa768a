#pragma once

// Lookup tests on both backends: the shared connection is the test database, messages are
// recorded, and a small code table of the test's own lives in Patient_Data.

#include "support/DbTest.h"
#include "support/MessageRecorder.h"

#include "common/SharedState.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Modal.h"
#include "platform/ui/MsgBox.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <optional>
#include <vector>

namespace Tavrolin::Testing {

class LookupTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        SharedState::current().setConnection(&db());
        m_recorder.emplace();
    }

    void TearDown() override
    {
        m_modal.reset();
        m_recorder.reset();
        SharedState::current().setConnection(nullptr);
        DbTest::TearDown();
    }

    // Code, description, place, kind. Codes and texts chosen for the edge cases: a quote, a
    // percent sign and an underscore that must match literally, a code that another row's
    // description contains, a row outside the "kind A" restriction, a numeric code.
    void createTestCodes()
    {
        // Patient_Data is emptied of the schema's own tables only.
        exec(QStringLiteral("drop table if exists Patient_Data.tbTestCodes"));
        exec(QStringLiteral(
            "create table Patient_Data.tbTestCodes (Code varchar(10) primary key, "
            "Description varchar(80), Place varchar(80), Kind varchar(1))"));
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

    // Acts on the next modal dialogs while installed: the dialog is shown and exposed, `act` runs,
    // and a dialog still open afterwards is closed by its close box.
    void onDialog(std::function<void(QDialog&)> act)
    {
        m_modal.reset();
        m_modal.emplace([act = std::move(act)](QDialog& dialog) {
            dialog.show();
            if (!QTest::qWaitForWindowExposed(&dialog))
                ADD_FAILURE() << "the dialog was not shown";
            ++dialogsShown();
            act(dialog);
            if (dialog.isVisible())
                dialog.close();
            return dialog.result();
        });
    }

    static int& dialogsShown()
    {
        static int n = 0;
        return n;
    }

    static FlexGrid* grid(QDialog& d) { return d.findChild<FlexGrid*>(QStringLiteral("Grid1")); }
    static QLineEdit* searchBox(QDialog& d) { return d.findChild<QLineEdit*>(QStringLiteral("txtSearch")); }
    static QPushButton* dialogButton(QDialog& d, const char* name)
    {
        return d.findChild<QPushButton*>(QString::fromLatin1(name));
    }
    static QCheckBox* topRecords(QDialog& d) { return d.findChild<QCheckBox*>(QStringLiteral("chkTopRecords")); }

    // The grid's data rows, column by column, as the person sees them.
    static std::vector<QStringList> gridRows(QDialog& d)
    {
        std::vector<QStringList> rows;
        FlexGrid* g = grid(d);
        for (int r = 1; r < g->Rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < g->Cols(); ++c)
                cells << g->TextMatrix(r, c);
            rows.push_back(cells);
        }
        return rows;
    }

    // As the window system delivers it: the second press comes with the double-click event.
    static void doubleClick(QWidget* w, QPoint p)
    {
        QTest::mouseClick(w, Qt::LeftButton, {}, p);
        QTest::mousePress(w, Qt::LeftButton, {}, p);
        QMouseEvent dbl(QEvent::MouseButtonDblClick, p, w->mapToGlobal(p), Qt::LeftButton,
                        Qt::LeftButton, {});
        QCoreApplication::sendEvent(w, &dbl);
        QTest::mouseRelease(w, Qt::LeftButton, {}, p);
    }

    static QStringList column(const std::vector<QStringList>& rows, int c)
    {
        QStringList out;
        for (const QStringList& r : rows)
            out << r.value(c);
        return out;
    }

    const std::vector<Message>& messages() const { return m_recorder->messages(); }

private:
    std::optional<MessageRecorder> m_recorder;
    std::optional<ScopedModalHandler> m_modal;
};

} // namespace Tavrolin::Testing
