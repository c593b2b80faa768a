// The queries a clerk waits for, at hospital scale. Run through scripts/bench, which fills
// the databases (a million patients, every barangay) and passes them in:
//   TAVROLIN_BENCH_SQLITE   folder of an embedded database
//   TAVROLIN_BENCH_PG       libpq connection string of a filled PostgreSQL database

#include "lookup/LookupQueries.h"
#include "patients/PatientSearchQueries.h"
#include "platform/Error.h"
#include "platform/db/Connect.h"
#include "schema/Schema.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <memory>

using namespace Tavrolin;

namespace {

std::unique_ptr<DbConnection> g_sqlite;
std::unique_ptr<DbConnection> g_pg;

DbConnection* connectionFor(int backend)
{
    return backend == 0 ? g_sqlite.get() : g_pg.get();
}

const char* const kLastNames[] = {"SANTOS", "REYES", "CRUZ", "BAUTISTA", "DELA CRUZ", "GARCIA",
                                  "MENDOZA", "TORRES", "VILLANUEVA", "RAMOS"};

// The patient link search: last name prefix, at most 120 rows.
void PatientsByLastNamePrefix(benchmark::State& state)
{
    DbConnection* db = connectionFor(int(state.range(0)));
    if (!db) {
        state.SkipWithError("database not configured");
        return;
    }
    size_t i = 0;
    qint64 rows = 0;
    for (auto _ : state) {
        const QString prefix = QString::fromLatin1(kLastNames[i++ % std::size(kLastNames)]).left(int(state.range(1)));
        Statement s;
        s.sql(u"select HospNum, LastName || ', ' || MiddleName || ' ' || FirstName as PatientName, LastName, MiddleName, FirstName, ")
            .dateText(QStringLiteral("BirthDate")).sql(u" as BirthDate, Sex from ")
            .table(QStringLiteral("Patient_Data.dbo.tbMaster")).sql(u" where ")
            .startsWith(QStringLiteral("LastName"), prefix).rowLimit(120);
        for (Recordset rs = db->query(s); !rs.isEOF(); rs.MoveNext()) {
            benchmark::DoNotOptimize(rs.text(QStringLiteral("PatientName")));
            ++rows;
        }
    }
    state.counters["rows/query"] = benchmark::Counter(double(rows) / double(state.iterations()));
}

// The last-name prefixes of the recent admissions list: none, one surname of the hundred and
// forty the fill uses (about 0.7% of the patients), none at all in the database, and a common
// initial (about 7%).
const char* const kAdmissionPrefixes[] = {"", "ZAMORA", "QX", "S"};

// The recent admissions list as one statement in the form first written for it: the outer join
// with the filter on the master's last name, newest 20 by admission number.
void RecentAdmissionsRawSql(benchmark::State& state)
{
    DbConnection* db = connectionFor(int(state.range(0)));
    if (!db) {
        state.SkipWithError("database not configured");
        return;
    }
    const QString prefix = QString::fromLatin1(kAdmissionPrefixes[state.range(1)]);
    qint64 rows = 0;
    for (auto _ : state) {
        Statement s;
        s.sql(u"select a.HospNum, a.IDNum, m.LastName, m.FirstName from ")
            .table(QStringLiteral("Patient_Data.dbo.tbpatient")).sql(u" a left outer join ")
            .table(QStringLiteral("Patient_Data.dbo.tbMaster")).sql(u" m on a.HospNum = m.HospNum");
        if (!prefix.isEmpty())
            s.sql(u" where ").startsWith(QStringLiteral("m.LastName"), prefix);
        s.sql(u" order by a.IDNum desc").rowLimit(20);
        for (Recordset rs = db->query(s); !rs.isEOF(); rs.MoveNext()) {
            benchmark::DoNotOptimize(rs.text(QStringLiteral("IDNum")));
            ++rows;
        }
    }
    state.counters["rows/query"] = benchmark::Counter(double(rows) / double(state.iterations()));
}

// The recent admissions list as the patient search control loads it.
void RecentAdmissionsList(benchmark::State& state)
{
    DbConnection* db = connectionFor(int(state.range(0)));
    if (!db) {
        state.SkipWithError("database not configured");
        return;
    }
    const QString prefix = QString::fromLatin1(kAdmissionPrefixes[state.range(1)]);
    const PatientSearchQueries queries(*db);
    qint64 rows = 0;
    for (auto _ : state) {
        const std::vector<RecentAdmission> list = queries.recentAdmissions(prefix);
        benchmark::DoNotOptimize(list.data());
        rows += qint64(list.size());
    }
    state.counters["rows/query"] = benchmark::Counter(double(rows) / double(state.iterations()));
}

// One patient's master row by hospital number (every record load starts here).
void MasterByHospNum(benchmark::State& state)
{
    DbConnection* db = connectionFor(int(state.range(0)));
    if (!db) {
        state.SkipWithError("database not configured");
        return;
    }
    int n = 0;
    for (auto _ : state) {
        Statement s;
        s.sql(u"select * from ").table(QStringLiteral("Patient_Data.dbo.tbMaster"))
            .sql(u" where hospnum = ").text(Schema::formatHospNum(1 + (n++ * 7919) % 1000000));
        Recordset rs = db->query(s);
        benchmark::DoNotOptimize(rs.isEOF());
    }
}

// The barangay browse dialog: 300 rows containing the typed text, ordered by name.
void BarangayBrowse(benchmark::State& state)
{
    DbConnection* db = connectionFor(int(state.range(0)));
    if (!db) {
        state.SkipWithError("database not configured");
        return;
    }
    LookupSettings s;
    s.table = QStringLiteral("Build_File.dbo.tbcoPSGCBarangays");
    s.idField = QStringLiteral("Code");
    s.idFieldConcat = QStringLiteral("pcode || '-' || MCODE");
    s.descField = QStringLiteral("Barangay");
    s.descField2 = QStringLiteral("Citmun");
    const QString searches[] = {QString(), QStringLiteral("san"), QStringLiteral("pob"), QStringLiteral("bel-")};
    const QString search = searches[state.range(1)];
    LookupQueries q(*db);
    for (auto _ : state)
        benchmark::DoNotOptimize(q.browseRows(s, search, 300));
}

void backends(benchmark::internal::Benchmark* b, std::initializer_list<int64_t> second = {})
{
    for (int backend : {0, 1}) {
        if (second.size() == 0)
            b->Args({backend});
        for (int64_t x : second)
            b->Args({backend, x});
    }
}

} // namespace

BENCHMARK(PatientsByLastNamePrefix)->Apply([](auto* b) { backends(b, {2, 4}); })->ArgNames({"pg", "prefix"})->Unit(benchmark::kMillisecond);
BENCHMARK(RecentAdmissionsRawSql)->Apply([](auto* b) { backends(b, {0, 1, 2, 3}); })->ArgNames({"pg", "prefix"})->Unit(benchmark::kMillisecond);
BENCHMARK(RecentAdmissionsList)->Apply([](auto* b) { backends(b, {0, 1, 2, 3}); })->ArgNames({"pg", "prefix"})->Unit(benchmark::kMillisecond);
BENCHMARK(MasterByHospNum)->Apply([](auto* b) { backends(b); })->ArgNames({"pg"})->Unit(benchmark::kMicrosecond);
BENCHMARK(BarangayBrowse)->Apply([](auto* b) { backends(b, {0, 1, 2, 3}); })->ArgNames({"pg", "search"})->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        if (const QString dir = qEnvironmentVariable("TAVROLIN_BENCH_SQLITE"); !dir.isEmpty())
            g_sqlite = openSqlite(dir);
        if (const QString conninfo = qEnvironmentVariable("TAVROLIN_BENCH_PG"); !conninfo.isEmpty())
            g_pg = openPostgres(conninfo);
    } catch (const Error& e) {
        fprintf(stderr, "tavrolin-bench: %s\n", qPrintable(e.description()));
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The connections go before Qt SQL's own statics do.
    g_sqlite.reset();
    g_pg.reset();
    return 0;
}
