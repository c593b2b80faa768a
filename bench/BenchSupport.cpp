#include "BenchSupport.h"

#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/db/Connect.h"
#include "Tavrolin/platform/db/SqlDialect.h"
#include "Tavrolin/platform/db/Statement.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace Tavrolin::Bench {

namespace {

std::unique_ptr<DbConnection> g_db[2];

struct Result {
    std::string name;
    double library = 0;   // ms
    double raw = -1;      // ms; negative when there is none
    qint64 iterations = 0;
};

// Per backend and one for the cases without a database, in the order the cases first ran.
std::vector<Result> g_results[3];

// Takes its own copy because sorting reorders the samples. An even count averages the two middle
// values, so 4, 1, 3, 2 gives 2.5; no samples give 0.
double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double seconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Keeps one row per backend and case name. A sizing run of 1 iteration followed by one of 50
// leaves the figures of the 50; on equal counts the later run wins. A replaced row keeps its place
// in the table.
void record(int backend, const std::string& name, double library, double raw, qint64 iterations)
{
    for (Result& r : g_results[backend]) {
        if (r.name == name) {
            // Google Benchmark first runs a case briefly to size it; the longest run counts.
            if (iterations >= r.iterations)
                r = Result{name, library, raw, iterations};
            return;
        }
    }
    g_results[backend].push_back(Result{name, library, raw, iterations});
}

} // namespace

// The range check also gives null for kNoDatabase, which has no slot in g_db. The pointer is
// borrowed and is valid until closeDatabases.
DbConnection* connection(int backend)
{
    return backend == 0 || backend == 1 ? g_db[backend].get() : nullptr;
}

const char* backendName(int backend)
{
    return backend == 0 ? "SQLite" : backend == 1 ? "PostgreSQL" : "Without a database";
}

// An unset or empty variable leaves its slot null and still counts as success. If PostgreSQL fails
// after SQLite has opened, the SQLite connection stays in g_db until closeDatabases.
bool openDatabases()
{
    try {
        if (const QString dir = qEnvironmentVariable("TAVROLIN_BENCH_SQLITE"); !dir.isEmpty())
            g_db[0] = openSqlite(dir);
        if (const QString conninfo = qEnvironmentVariable("TAVROLIN_BENCH_PG"); !conninfo.isEmpty())
            g_db[1] = openPostgres(conninfo);
    } catch (const Error& e) {
        std::fprintf(stderr, "tavrolin-bench: %s\n", qPrintable(e.description()));
        return false;
    }
    return true;
}

void closeDatabases()
{
    g_db[0].reset();
    g_db[1].reset();
}

void paired(benchmark::State& state, int backend, const std::string& caseName,
            const std::function<void()>& library, const std::function<void()>& raw,
            const std::function<void()>& next)
{
    std::vector<double> lib, plain;
    unsigned iteration = 0;
    try {
        // Whichever runs first pays for pages not yet read. One untimed pair starts both from the
        // same cache, and the order follows the Thue-Morse sequence, not plain alternation: a
        // case that cycles through an even number of searches would otherwise run each search in
        // the same order every time (at 5 M the library alone paid for a cold DELA CRUZ).
        if (raw) {
            if (next)
                next();
            library();
            raw();
        }
        for (auto _ : state) {
            if (next)
                next();   // outside the measured time: only SetIterationTime counts
            const bool libraryFirst = std::popcount(iteration++) % 2 == 0;
            double l = 0, r = 0;
            if (libraryFirst || !raw) {
                l = seconds(library);
                if (raw)
                    r = seconds(raw);
            } else {
                r = seconds(raw);
                l = seconds(library);
            }
            state.SetIterationTime(l);
            lib.push_back(l * 1e3);
            if (raw)
                plain.push_back(r * 1e3);
        }
    } catch (const Error& e) {
        state.SkipWithError(qPrintable(e.description()));
        return;
    }
    const double l = median(lib);
    const double r = raw ? median(plain) : -1;
    state.counters["lib_ms"] = l;
    if (raw) {
        state.counters["raw_ms"] = r;
        state.counters["ratio"] = r > 0 ? l / r : 0;
    }
    record(backend, caseName, l, r, qint64(lib.size()));
}

int rawQuery(const DbConnection& db, const Statement& statement)
{
    return rawQuery(db, statement.render(db.dialect()));
}

int rawQuery(const DbConnection& db, const Statement::Rendered& r)
{
    QSqlQuery q(db.database());
    q.setForwardOnly(db.backend() != Backend::PostgreSQL);
    bool ok;
    // A statement without values goes straight to exec. Otherwise the values are bound by
    // position, so their order must match the placeholders in the SQL.
    if (r.values.isEmpty()) {
        ok = q.exec(r.sql);
    } else {
        ok = q.prepare(r.sql);
        for (const QVariant& v : r.values)
            q.addBindValue(v);
        ok = ok && q.exec();
    }
    if (!ok)
        throw Error(Error::DatabaseError, QStringLiteral("raw query failed: ") + r.sql);
    int rows = 0;
    const int columns = q.record().count();
    while (q.next()) {
        for (int c = 0; c < columns; ++c)
            benchmark::DoNotOptimize(q.value(c).toString());
        ++rows;
    }
    return rows;
}

// Characters, not bytes: the case names may hold non-ASCII letters, and printf pads by bytes.
size_t characters(const std::string& text)
{
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted: PEÑA takes five bytes
    // but gives 4.
    size_t n = 0;
    for (const unsigned char c : text)
        n += (c & 0xC0) != 0x80;
    return n;
}

qint64 patients()
{
    bool ok = false;
    const qint64 n = qEnvironmentVariable("TAVROLIN_BENCH_SIZE").toLongLong(&ok);
    return ok && n > 0 ? n : 1000000;
}

void printTables()
{
    for (int backend : {0, 1, kNoDatabase}) {
        const std::vector<Result>& results = g_results[backend];
        if (results.empty())
            continue;
        size_t width = 4;
        for (const Result& r : results)
            width = std::max(width, characters(r.name));
        auto name = [&](const std::string& text) { return text + std::string(width - characters(text), ' '); };
        std::printf("\n%s, %lld patients (medians, ms)\n", backendName(backend), (long long)patients());
        std::printf("%s  %10s  %10s  %7s\n", name("case").c_str(), "library", "raw", "ratio");
        for (const Result& r : results) {
            if (r.raw < 0) {
                std::printf("%s  %10.3f  %10s  %7s\n", name(r.name).c_str(), r.library, "-", "-");
            } else {
                std::printf("%s  %10.3f  %10.3f  %7.2f\n", name(r.name).c_str(), r.library, r.raw,
                            r.raw > 0 ? r.library / r.raw : 0.0);
            }
        }
    }
    std::fflush(stdout);
}

} // namespace Tavrolin::Bench
