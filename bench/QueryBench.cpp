// The queries a clerk waits for, at hospital scale, each beside its raw SQL.

#include "BenchSupport.h"

#include "Tavrolin/lookup/CodeTables.h"

#include "Tavrolin/lookup/LookupQueries.h"
#include "Tavrolin/patients/PatientSearchQueries.h"
#include "schema/Schema.h"

#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/db/Recordset.h"

#include <QSqlQuery>
#include <cmath>
#include <cstdio>
#include <iterator>

using namespace Tavrolin;
using namespace Tavrolin::Bench;

namespace {

const char* const kLastNames[] = {"SANTOS", "REYES", "CRUZ", "BAUTISTA", "DELA CRUZ", "GARCIA",
                                  "MENDOZA", "TORRES", "VILLANUEVA", "RAMOS"};

int readAll(const DbConnection& db, const Statement& s)
{
    int rows = 0;
    for (Recordset rs = db.query(s); !rs.isEOF(); rs.MoveNext()) {
        for (int c = 0; c < rs.fieldCount(); ++c)
            benchmark::DoNotOptimize(rs.field(c).text());
        ++rows;
    }
    return rows;
}

// Runs a statement the library's way and raw; `make` builds the statement of the iteration.
void statementCase(benchmark::State& state, int backend, const std::string& name,
                   const std::function<Statement()>& make, bool rotates)
{
    DbConnection* db = connection(backend);
    if (!db) {
        state.SkipWithError("database not configured");
        return;
    }
    Statement current = make();
    paired(state, backend, name,
           [&] { benchmark::DoNotOptimize(readAll(*db, current)); },
           [&] { benchmark::DoNotOptimize(rawQuery(*db, current)); },
           rotates ? std::function<void()>([&] { current = make(); }) : std::function<void()>());
}

// The patient link search: last name prefix, at most 120 rows.
void PatientsByLastNamePrefix(benchmark::State& state)
{
    const int length = int(state.range(1));
    size_t i = 0;
    statementCase(state, int(state.range(0)),
                  "patients by last-name prefix, " + std::to_string(length) + " chars", [&] {
        const QString prefix = QString::fromLatin1(kLastNames[i++ % std::size(kLastNames)]).left(length);
        Statement s;
        s.sql(u"select HospNum, LastName || ', ' || MiddleName || ' ' || FirstName as PatientName, LastName, MiddleName, FirstName, ")
            .dateText(QStringLiteral("BirthDate")).sql(u" as BirthDate, Sex from ")
            .table(QStringLiteral("Patient_Data.dbo.tbMaster")).sql(u" where ")
            .startsWith(QStringLiteral("LastName"), prefix).rowLimit(120);
        return s;
    }, true);
}

// The last-name prefixes of the recent admissions list: none, a surname of the fill's curve
// (ZAMORA, about 0.13 % of the patients), one that no patient has, a common initial, and the
// band of surnames held by 0.28 %, 0.16 % and 0.10 % of the patients.
constexpr int kAdmissionPrefixCount = 7;
const double kBandShares[] = {0.0028, 0.0016, 0.0010};

QString admissionPrefix(int index)
{
    static const char* const fixed[] = {"", "ZAMORA", "QX", "S"};
    if (index < 4)
        return QString::fromLatin1(fixed[index]);
    // The surname whose share is nearest the band's.
    const double wanted = kBandShares[index - 4];
    QString best;
    double distance = 1;
    for (const auto& [name, share] : Schema::fillLastNames()) {
        if (std::abs(share - wanted) < distance) {
            distance = std::abs(share - wanted);
            best = name;
        }
    }
    return best;
}

std::string admissionsCase(const char* what, const QString& prefix)
{
    if (prefix.isEmpty())
        return std::string(what) + ", no prefix";
    std::string text = std::string(what) + ", prefix \"" + prefix.toStdString() + "\"";
    for (const auto& [name, share] : Schema::fillLastNames()) {
        if (name == prefix) {
            char percent[32];
            std::snprintf(percent, sizeof percent, " (%.2f %%)", share * 100);
            text += percent;
            break;
        }
    }
    return text;
}

// The first column of the first row, through QSqlQuery alone.
int rawNumber(const DbConnection& db, const Statement& statement)
{
    const Statement::Rendered r = statement.render(db.dialect());
    QSqlQuery q(db.database());
    q.setForwardOnly(true);
    q.prepare(r.sql);
    for (const QVariant& v : r.values)
        q.addBindValue(v);
    if (!q.exec() || !q.next())
        throw Error(Error::DatabaseError, QStringLiteral("raw query failed: ") + r.sql);
    return q.value(0).toInt();
}

// The recent admissions list as the patient search control loads it, beside the raw SQL of the
// same statements chosen the same way.
void RecentAdmissions(benchmark::State& state)
{
    const int backend = int(state.range(0));
    DbConnection* db = connection(backend);
    if (!db) {
        state.SkipWithError("database not configured");
        return;
    }
    using Way = PatientSearchQueries::Way;
    const QString prefix = admissionPrefix(int(state.range(1)));
    const int limit = 20;
    const auto list = [&](Way way) {
        return PatientSearchQueries::listStatement(way, prefix, limit, PatientSearchQueries::kRecentWindow,
                                                   db->backend());
    };
    const Statement newest = list(Way::Newest), amongRecent = list(Way::AmongRecent),
                    byLastName = list(Way::ByLastName),
                    count = PatientSearchQueries::lastNameCountStatement(prefix, PatientSearchQueries::kFewNames + 1,
                                                                         db->backend());
    const PatientSearchQueries queries(*db);
    paired(state, backend, admissionsCase("recent admissions", prefix),
           [&] { benchmark::DoNotOptimize(queries.recentAdmissions(prefix)); },
           [&] {
               if (prefix.isEmpty()) {
                   rawQuery(*db, newest);
               } else if (rawNumber(*db, count) <= PatientSearchQueries::kFewNames
                          || rawQuery(*db, amongRecent) < limit) {
                   rawQuery(*db, byLastName);
               }
           });
}

// The one statement first written for the list: the outer join with the filter on the master's
// last name, the newest 20 by admission number.
void RecentAdmissionsPlain(benchmark::State& state)
{
    const int backend = int(state.range(0));
    DbConnection* db = connection(backend);
    if (!db) {
        state.SkipWithError("database not configured");
        return;
    }
    const QString prefix = admissionPrefix(int(state.range(1)));
    Statement plain;
    plain.sql(u"select a.HospNum, a.IDNum, m.LastName, m.FirstName, m.MiddleName, ")
        .dateText(QStringLiteral("m.BirthDate")).sql(u" as BirthDate, m.Sex from ")
        .table(QStringLiteral("Patient_Data.dbo.tbpatient")).sql(u" a left outer join ")
        .table(QStringLiteral("Patient_Data.dbo.tbMaster")).sql(u" m on a.HospNum = m.HospNum");
    if (!prefix.isEmpty())
        plain.sql(u" where ").startsWith(QStringLiteral("m.LastName"), prefix);
    plain.sql(u" order by a.IDNum desc").rowLimit(20);
    paired(state, backend, admissionsCase("recent admissions as one outer join", prefix),
           [&] { benchmark::DoNotOptimize(readAll(*db, plain)); },
           [&] { benchmark::DoNotOptimize(rawQuery(*db, plain)); });
}

// The desk's start-up: the newest admission of each stay table.
void NewestAdmission(benchmark::State& state)
{
    const int backend = int(state.range(0));
    DbConnection* db = connection(backend);
    if (!db) {
        state.SkipWithError("database not configured");
        return;
    }
    std::vector<Statement> both;
    for (const QString& table : {QStringLiteral("Patient_Data.dbo.tbPatient"), QStringLiteral("Patient_Data.dbo.tbOutPatient")}) {
        Statement s(u"select HospNum, IDNum, AdmDate from ");
        s.table(table).sql(u" where AdmDate is not null order by AdmDate desc, IDNum desc").rowLimit(1);
        both.push_back(s);
    }
    paired(state, backend, "newest admission of both stay tables (desk start-up)",
           [&] { for (const Statement& s : both) benchmark::DoNotOptimize(readAll(*db, s)); },
           [&] { for (const Statement& s : both) benchmark::DoNotOptimize(rawQuery(*db, s)); });
}

// One patient's master row by hospital number (every record load starts here).
void MasterByHospNum(benchmark::State& state)
{
    int n = 0;
    statementCase(state, int(state.range(0)), "master row by hospital number", [&] {
        Statement s;
        s.sql(u"select * from ").table(QStringLiteral("Patient_Data.dbo.tbMaster"))
            .sql(u" where hospnum = ").text(Schema::formatHospNum(1 + (n++ * 7919) % patients()));
        return s;
    }, true);
}

} // namespace

namespace Tavrolin::Bench {

// What the barangay field of the address block searches.
LookupSettings barangaySettings()
{
    return CodeTables::barangays().query;
}

// The texts a clerk types into the barangay search: common, very common, long and rare, absent,
// a code-like text, one letter, one non-ASCII letter. Empty is the list as the dialog opens.
const QString& browseTerm(int index)
{
    static const QString terms[] = {QString(), QStringLiteral("san"), QStringLiteral("pob"),
                                    QStringLiteral("sta. cruz"), QStringLiteral("zzq"),
                                    QStringLiteral("bel-"), QStringLiteral("a"), QStringLiteral("ñ")};
    return terms[index];
}

} // namespace Tavrolin::Bench

namespace {

// The barangay browse dialog's query: 300 rows containing the typed text, ordered by name.
void BarangayBrowse(benchmark::State& state)
{
    const int backend = int(state.range(0));
    DbConnection* db = connection(backend);
    if (!db) {
        state.SkipWithError("database not configured");
        return;
    }
    const LookupSettings s = barangaySettings();
    const QString search = browseTerm(int(state.range(1)));
    const LookupQueries q(*db);
    const Statement raw = LookupQueries::browseStatement(s, search, 300);
    paired(state, backend, "browse query \"" + search.toStdString() + "\"",
           [&] { benchmark::DoNotOptimize(q.browseRows(s, search, 300)); },
           [&] { benchmark::DoNotOptimize(rawQuery(*db, raw)); });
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

BENCHMARK(PatientsByLastNamePrefix)->Apply([](auto* b) { backends(b, {2, 4}); })->ArgNames({"pg", "prefix"})->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RecentAdmissions)->Apply([](auto* b) { backends(b, {0, 1, 2, 3, 4, 5, 6}); })->ArgNames({"pg", "prefix"})->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RecentAdmissionsPlain)->Apply([](auto* b) { backends(b, {0, 1, 2, 3, 4, 5, 6}); })->ArgNames({"pg", "prefix"})->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(NewestAdmission)->Apply([](auto* b) { backends(b); })->ArgNames({"pg"})->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(MasterByHospNum)->Apply([](auto* b) { backends(b); })->ArgNames({"pg"})->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BarangayBrowse)->Apply([](auto* b) { backends(b, {0, 1, 2, 3, 4, 5, 6, 7}); })->ArgNames({"pg", "search"})->UseManualTime()->Unit(benchmark::kMillisecond);
