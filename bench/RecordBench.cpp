// What a clerk waits for when the demographics window opens: creating the record control and
// its set-up (the part of writing an admission number that comes before the load). Run through
// scripts/bench, or alone:
//   TAVROLIN_BENCH_SQLITE   folder of an embedded database; without it a small one is made
//
// The set-up itself reads nothing from the database; the connection is there as a host hands
// it over, so that the figure is the one of a real window.

#include "common/ReferralSources.h"
#include "common/SharedState.h"
#include "platform/Error.h"
#include "platform/db/Connect.h"
#include "record/ctlPatMaster.h"
#include "schema/Schema.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace Tavrolin;

namespace {

// A new control, set up: what every opening of the demographics window does first.
void CreateAndInitForm(benchmark::State& state)
{
    for (auto _ : state) {
        ctlPatMaster record;
        record.InitForm();
        benchmark::DoNotOptimize(record.SSTab1());
    }
}

// The set-up again on a control that has one: every further write of an admission number.
void InitFormAgain(benchmark::State& state)
{
    ctlPatMaster record;
    record.InitForm();
    for (auto _ : state)
        record.InitForm();
}

// Created, set up and painted once, as the window first appears.
void CreateInitFormAndPaint(benchmark::State& state)
{
    for (auto _ : state) {
        ctlPatMaster record;
        record.InitForm();
        benchmark::DoNotOptimize(record.grab());
    }
}

} // namespace

BENCHMARK(CreateAndInitForm)->Unit(benchmark::kMillisecond);
BENCHMARK(InitFormAgain)->Unit(benchmark::kMillisecond);
BENCHMARK(CreateInitFormAndPaint)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::unique_ptr<DbConnection> db;
    QTemporaryDir scratch;
    try {
        QString dir = qEnvironmentVariable("TAVROLIN_BENCH_SQLITE");
        if (dir.isEmpty()) {
            dir = scratch.path();
            db = openSqlite(dir, true);
            Schema::create(*db);
            Schema::seed(*db);
        } else {
            db = openSqlite(dir);
        }
    } catch (const Error& e) {
        fprintf(stderr, "tavrolin-bench-record: %s\n", qPrintable(e.description()));
        return 1;
    }
    initSharedConnection(db.get());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The connection goes before Qt SQL's own statics do.
    SharedState::current().setConnection(nullptr);
    db.reset();
    return 0;
}
