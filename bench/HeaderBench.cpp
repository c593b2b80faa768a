// What a clerk waits for between pressing "&Demographics" and seeing the record: the patient
// header's ShowDemographics up to the window on the screen (a new record control, its set-up and
// load, the caption, LastPatient.txt, the window shown and painted once), at hospital scale.
// Run through scripts/bench, which passes the filled databases in:
//   TAVROLIN_BENCH_SQLITE   folder of an embedded database
//   TAVROLIN_BENCH_PG       libpq connection string of a filled PostgreSQL database

#include "banners/LastPatient.h"
#include "banners/ctlHeader.h"
#include "common/SharedState.h"
#include "platform/Error.h"
#include "platform/db/Connect.h"
#include "platform/ui/Modal.h"

#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <utility>
#include <vector>

using namespace Tavrolin;

namespace {

std::unique_ptr<DbConnection> g_sqlite;
std::unique_ptr<DbConnection> g_pg;

// In-patient admissions spread over the whole range of numbers, with their patients' names.
struct Stay {
    QString hospNum;
    QString idNum;
    QString name;
};

std::vector<Stay> spreadOfStays(const DbConnection& db, int count)
{
    std::vector<Stay> stays;
    for (int k = 0; k < count; ++k) {
        Statement s;
        s.sql(u"select a.HospNum, a.IDNum, m.LastName, m.FirstName from ")
            .table(QStringLiteral("Patient_Data.dbo.tbpatient")).sql(u" a inner join ")
            .table(QStringLiteral("Patient_Data.dbo.tbMaster")).sql(u" m on m.HospNum = a.HospNum where a.IDNum >= ")
            .text(QString::number(10000001 + qint64(k) * 9000)).sql(u" order by a.IDNum").rowLimit(1);
        Recordset rs = db.query(s);
        if (!rs.isEOF()) {
            stays.push_back({rs.text(QStringLiteral("HospNum")), rs.text(QStringLiteral("IDNum")),
                             rs.text(QStringLiteral("LastName")) + QStringLiteral(", ") + rs.text(QStringLiteral("FirstName"))});
        }
    }
    return stays;
}

void ShowDemographics(benchmark::State& state)
{
    DbConnection* db = state.range(0) == 0 ? g_sqlite.get() : g_pg.get();
    if (!db) {
        state.SkipWithError("database not configured");
        return;
    }
    const std::vector<Stay> stays = spreadOfStays(*db, 200);
    if (stays.empty()) {
        state.SkipWithError("no in-patient admissions in the database");
        return;
    }
    QTemporaryDir folder;
    setLastPatientFolder(folder.path());
    ctlHeader header;
    header.setCon(db);
    header.Init();
    header.setRights(QStringLiteral("E"));
    // The window is shown and painted, then closed as "Clos&e" would.
    ScopedModalHandler modal([](QDialog& dialog) {
        dialog.show();
        benchmark::DoNotOptimize(dialog.grab());
        dialog.reject();
        return dialog.result();
    });
    size_t i = 0;
    for (auto _ : state) {
        const Stay& stay = stays[i++ % stays.size()];
        header.setHospNum(stay.hospNum);
        header.setIdNum(stay.idNum);
        header.setPatientName(stay.name);
        try {
            header.ShowDemographics();
        } catch (const Error& e) {
            state.SkipWithError(qPrintable(e.description()));
            break;
        }
    }
    setLastPatientFolder(QString());
}

} // namespace

BENCHMARK(ShowDemographics)->Arg(0)->Arg(1)->ArgNames({"pg"})->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Offscreen unless told otherwise: the window is painted, not looked at.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    try {
        if (const QString dir = qEnvironmentVariable("TAVROLIN_BENCH_SQLITE"); !dir.isEmpty())
            g_sqlite = openSqlite(dir);
        if (const QString conninfo = qEnvironmentVariable("TAVROLIN_BENCH_PG"); !conninfo.isEmpty())
            g_pg = openPostgres(conninfo);
    } catch (const Error& e) {
        fprintf(stderr, "tavrolin-bench-header: %s\n", qPrintable(e.description()));
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The window and the connections go before Qt's own statics do.
    delete SharedState::current().demographicsWindow.data();
    SharedState::current().setConnection(nullptr);
    g_sqlite.reset();
    g_pg.reset();
    return 0;
}
