// The address block's cascade when a clerk chooses a barangay: its municipality, the province,
// the zip code of "municipality, province" and that zip code's place, the four look-ups ctlAddress
// makes, beside the raw SQL of the same four statements.

#include "BenchSupport.h"

#include "Tavrolin/lookup/CodeTables.h"
#include "Tavrolin/lookup/LookupQueries.h"
#include "Tavrolin/platform/db/Recordset.h"
#include "Tavrolin/platform/db/Statement.h"
#include "Tavrolin/platform/db/SqlDialect.h"

#include <vector>

using namespace Tavrolin;
using namespace Tavrolin::Bench;

namespace {

struct Cascade {
    QString municipality;   // the barangay's municipality key
    QString province;       // its first two characters
    QString place;          // "municipality, province" as the block shows them
    QString zipCode;        // the lowest zip code of that place
    std::vector<Statement::Rendered> raw;   // the four statements, rendered
};

// Every 97th barangay (about 430 over the country), each with what its cascade looks up.
std::vector<Cascade> cascades(const DbConnection& db)
{
    const LookupQueries q(db);
    const LookupSettings municipalities = CodeTables::municipalities().query;
    const LookupSettings provinces = CodeTables::provinces().query;
    const LookupSettings zipCodes = CodeTables::zipCodes().query;
    Statement keys;
    keys.sql(u"select ").expression(CodeTables::municipalityKey()).sql(u" as k from ")
        .table(QStringLiteral("Build_File.dbo.tbcoPSGCBarangays")).sql(u" order by pcode, MCODE, Barangay");
    std::vector<Cascade> out;
    int n = 0;
    for (Recordset rs = db.query(keys); !rs.isEOF(); rs.MoveNext()) {
        if (n++ % 97)
            continue;
        Cascade c;
        c.municipality = rs.text(QStringLiteral("k"));
        c.province = c.municipality.left(2);
        c.place = q.descriptionOfCode(municipalities, c.municipality).value_or(QString()) + QStringLiteral(", ")
            + q.descriptionOfCode(provinces, c.province).value_or(QString());
        c.zipCode = q.codeOfDescription(zipCodes, c.place).value_or(QString());
        for (const Statement& s : {LookupQueries::descriptionStatement(municipalities, c.municipality),
                                   LookupQueries::descriptionStatement(provinces, c.province),
                                   LookupQueries::codeStatement(zipCodes, c.place),
                                   LookupQueries::descriptionStatement(zipCodes, c.zipCode)})
            c.raw.push_back(s.render(db.dialect()));
        if (c.zipCode.isEmpty())
            c.raw.pop_back();
        out.push_back(std::move(c));
    }
    return out;
}

void AddressCascade(benchmark::State& state)
{
    const int backend = int(state.range(0));
    DbConnection* db = connection(backend);
    if (!db) {
        state.SkipWithError("database not configured");
        return;
    }
    const std::vector<Cascade> all = cascades(*db);
    if (all.empty()) {
        state.SkipWithError("no barangays");
        return;
    }
    const LookupSettings municipalities = CodeTables::municipalities().query;
    const LookupSettings provinces = CodeTables::provinces().query;
    const LookupSettings zipCodes = CodeTables::zipCodes().query;
    const LookupQueries q(*db);
    size_t i = 0;
    paired(state, backend, "address cascade (4 look-ups)",
           [&] {
               // As ctlAddress runs it: each answer makes the next question.
               const QString key = all[i].municipality;
               const QString municipality = q.descriptionOfCode(municipalities, key).value_or(QString());
               const QString province = q.descriptionOfCode(provinces, key.left(2)).value_or(QString());
               const std::optional<QString> zip = q.codeOfDescription(zipCodes, municipality + QStringLiteral(", ") + province);
               if (zip)
                   benchmark::DoNotOptimize(q.descriptionOfCode(zipCodes, *zip));
           },
           [&] {
               for (const Statement::Rendered& r : all[i].raw)
                   benchmark::DoNotOptimize(rawQuery(*db, r));
           },
           [&] { i = (i + 1) % all.size(); });
}

} // namespace

BENCHMARK(AddressCascade)->Arg(0)->Arg(1)->ArgNames({"pg"})->UseManualTime()->Unit(benchmark::kMicrosecond);
