// What a clerk sees of a search: the browse dialog offscreen, a key typed into its search box,
// timed until the grid is filled and painted; and the grid alone.

#include "Tavrolin/lookup/CodeTables.h"
#include "BenchSupport.h"

#include "Tavrolin/common/SharedState.h"
#include "Tavrolin/lookup/LookupQueries.h"
#include "Tavrolin/lookup/frmBrowse.h"
#include "Tavrolin/platform/ui/FlexGrid.h"
#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/ui/Modal.h"
#include "Tavrolin/platform/db/Statement.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace Tavrolin;
using namespace Tavrolin::Bench;

namespace {

// Counts the paint events of a widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Delivers what is pending, paints included, until the counter has moved past `before`.
void waitForPaint(const PaintCounter& counter, int before)
{
    while (counter.paints == before)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// The last character of the text typed into the search box holding the rest, as the third or
// a later character reloads the list; timed until the grid has been repainted.
void BarangayKeystroke(benchmark::State& state)
{
    const int backend = int(state.range(0));
    DbConnection* db = connection(backend);
    if (!db) {
        state.SkipWithError("database not configured");
        return;
    }
    const QString term = browseTerm(int(state.range(1)));
    SharedState::current().setConnection(db);

    frmBrowse dialog;
    dialog.configure(CodeTables::barangays(), QStringLiteral("Barangay:"));
    {
        // Left open instead of modal, so that keys can be typed into it.
        ScopedModalHandler open([](QDialog& d) {
            d.show();
            return 0;
        });
        dialog.setSearchVal(QString());
    }
    if (!QTest::qWaitForWindowExposed(&dialog)) {
        state.SkipWithError("the dialog was not shown");
        return;
    }
    auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("txtSearch"));
    auto* grid = dialog.findChild<FlexGrid*>(QStringLiteral("Grid1"));
    // The typed character always repaints the box, and the window's dirty parts are painted in
    // one pass: the grid's, when its rows changed, with the box's. A search that finds nothing
    // twice leaves the grid as it was, with nothing to paint.
    PaintCounter boxPainted(box);
    PaintCounter gridPainted(grid->viewport());
    const QChar last = term.back();
    const Statement raw = LookupQueries::browseStatement(barangaySettings(), term, frmBrowse::kTopRecords);

    paired(state, backend, "browse keystroke \"" + term.toStdString() + "\"", [&] {
        const int before = boxPainted.paints;
        const int gridBefore = gridPainted.paints;
        QTest::keyClick(box, last.toLatin1());
        waitForPaint(boxPainted, before);
        if (grid->Rows() > 1 && gridPainted.paints == gridBefore)
            throw Error(Error::InvalidProcedureCall, QStringLiteral("the grid was not repainted with the box"));
    }, [&] { benchmark::DoNotOptimize(rawQuery(*db, raw)); }, [&] {
        box->setFocus();
        box->setText(term.chopped(1));
        box->end(false);   // the key goes after the text, not over a selection
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    });
    dialog.close();
    SharedState::current().setConnection(nullptr);
}

// The grid alone: emptied, filled with 300 rows of three cells, repainted.
void GridFill(benchmark::State& state)
{
    std::vector<QStringList> rows;
    for (int i = 0; i < 300; ++i) {
        rows.push_back({QStringLiteral("%1-%2").arg(i % 88, 2, 10, QLatin1Char('0')).arg(i % 53, 2, 10, QLatin1Char('0')),
                        QStringLiteral("San Isidro %1").arg(i), QStringLiteral("Municipality %1").arg(i % 40)});
    }
    FlexGrid grid;
    grid.resize(450, 470);
    grid.setCols(3);
    grid.show();
    if (!QTest::qWaitForWindowExposed(&grid)) {
        state.SkipWithError("the grid was not shown");
        return;
    }
    PaintCounter painted(grid.viewport());
    paired(state, kNoDatabase, "grid: 300 rows filled and repainted", [&] {
        const int before = painted.paints;
        grid.setRows(1);
        grid.AddItems(rows);
        waitForPaint(painted, before);
    }, {}, [] { QCoreApplication::processEvents(); });
}

void keystrokes(benchmark::internal::Benchmark* b)
{
    // "san", "pob", "sta. cruz", "zzq"
    for (int backend : {0, 1})
        for (int term : {1, 2, 3, 4})
            b->Args({backend, term});
}

} // namespace

BENCHMARK(BarangayKeystroke)->Apply(keystrokes)->ArgNames({"pg", "search"})->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(GridFill)->UseManualTime()->Unit(benchmark::kMillisecond);
