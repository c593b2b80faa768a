#pragma once

// What the benchmarks share: the two databases scripts/bench fills, a runner that times the
// library's way and the raw SQL of the same work in turn, and the tables printed at the end.
//
//   TAVROLIN_BENCH_SQLITE   folder of an embedded database
//   TAVROLIN_BENCH_PG       libpq connection string of a filled PostgreSQL database
//   TAVROLIN_BENCH_SIZE     the number of patients they hold

#include "Tavrolin/lookup/LookupQueries.h"
#include "Tavrolin/platform/db/DbConnection.h"
#include "Tavrolin/platform/db/Statement.h"

#include <benchmark/benchmark.h>
#include <functional>
#include <string>

namespace Tavrolin::Bench {

// 0 is SQLite, 1 PostgreSQL; null when that database was not given. Cases that need no
// database are filed under kNoDatabase.
constexpr int kNoDatabase = 2;
DbConnection* connection(int backend);
const char* backendName(int backend);

// Opens the databases named by the environment; false (with a message) when one fails.
bool openDatabases();
void closeDatabases();

// Times `library` and `raw` alternately, each iteration swapping which runs first, so that a
// cache warmed by one favours neither. Wall-clock time (server work counts); the benchmark's
// own time is the library's. The medians go into the table of the backend under `caseName`.
// `raw` may be empty: then only the library's time is shown. `next`, when given, runs untimed
// before each iteration (the next value to look up).
void paired(benchmark::State& state, int backend, const std::string& caseName,
            const std::function<void()>& library, const std::function<void()>& raw,
            const std::function<void()>& next = {});

// The rendered statement run through QSqlQuery alone, as the library would run it, every
// column of every row read as text. Gives the number of rows.
int rawQuery(const DbConnection& db, const Statement& statement);
// The same for SQL rendered beforehand, so that not even the rendering is timed.
int rawQuery(const DbConnection& db, const Statement::Rendered& rendered);

// The barangay field of the address block, and the texts its benchmarks search for.
LookupSettings barangaySettings();
const QString& browseTerm(int index);

// The number of patients the databases were filled with (TAVROLIN_BENCH_SIZE, set by
// scripts/bench; 1 000 000 when unset), so that cases spread their look-ups over all of them.
qint64 patients();

// One table per backend: case, library time, raw time, ratio (medians, in milliseconds).
void printTables();

} // namespace Tavrolin::Bench
