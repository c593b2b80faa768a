// The patient link dialog's search, in each shape its boxes give, beside the raw SQL of the same
// statement: the clerk waits for it after every Search.

#include "BenchSupport.h"

#include "Tavrolin/patients/PatientQueries.h"
#include "schema/Schema.h"

#include <iterator>

using namespace Tavrolin;
using namespace Tavrolin::Bench;

namespace {

// Names the fill gives to many patients (each surname to about 0.7%, each first name to about
// 1.7% of one sex), and one that nobody has.
const char* const kLastNames[] = {"ZAMORA", "SANTOS", "VILLANUEVA", "DELA CRUZ", "O'NEIL", "PEÑA"};
const char* const kFirstNames[] = {"JOSE", "MARIA", "ANTONIO", "ROSARIO", "RICARDO", "CARMEN"};

// The index wraps at the end of the list, so a growing counter is a valid argument. The names are
// decoded as UTF-8, which PEÑA needs.
QString pick(const char* const* names, size_t count, size_t i)
{
    return QString::fromUtf8(names[i % count]);
}

struct Shape {
    const char* name;
    // The boxes filled for the i-th search.
    PatientCriteria (*criteria)(size_t i);
};

// Both lists hold six names, so last(i) and first(i) move in step: ZAMORA comes only with JOSE,
// SANTOS only with MARIA. Lists of different lengths would give more pairs.
QString last(size_t i) { return pick(kLastNames, std::size(kLastNames), i); }
QString first(size_t i) { return pick(kFirstNames, std::size(kFirstNames), i); }
// 97 shares no factor with 20000, so the dates jump about yet repeat only after 20000 searches. i
// = 1 gives 7 April 1960.
QDate birth(size_t i) { return QDate(1960, 1, 1).addDays(qint64(i * 97 % 20000)); }

// A row's position is the benchmark's second argument, so inserting or reordering rows renumbers
// the shapes in the results.
const Shape kShapes[] = {
    {"last name 3 chars + first name", [](size_t i) {
         PatientCriteria c;
         // Cut to a lower-case prefix, so DELA CRUZ is searched as "del".
         c.lastName = last(i).left(3).toLower();
         c.firstName = first(i).toLower();
         return c;
     }},
    {"last name + first name", [](size_t i) {
         PatientCriteria c;
         c.lastName = last(i);
         c.firstName = first(i);
         return c;
     }},
    {"last + first + middle name", [](size_t i) {
         PatientCriteria c;
         c.lastName = last(i);
         c.firstName = first(i);
         // The next name in the list, so the middle name differs from the last name: ZAMORA goes
         // with SANTOS.
         c.middleName = last(i + 1);
         return c;
     }},
    {"last name 1 char + sex", [](size_t i) {
         PatientCriteria c;
         c.lastName = last(i).left(1);
         c.sex = i % 2 ? QStringLiteral("M") : QStringLiteral("F");
         return c;
     }},
    {"last name + birth date", [](size_t i) {
         PatientCriteria c;
         c.lastName = last(i);
         c.birthDate = birth(i);
         return c;
     }},
    {"first name", [](size_t i) {
         PatientCriteria c;
         c.firstName = first(i);
         return c;
     }},
    {"middle name", [](size_t i) {
         PatientCriteria c;
         c.middleName = last(i);
         return c;
     }},
    {"birth date", [](size_t i) {
         PatientCriteria c;
         c.birthDate = birth(i);
         return c;
     }},
    {"hospital number", [](size_t i) {
         PatientCriteria c;
         // The remainder runs from 0 to patients() - 1, and adding 1 makes the numbers start at 1.
         // patients() must not be zero.
         c.hospNum = Schema::formatHospNum(qint64(1 + (i * 7919) % patients()));
         return c;
     }},
    {"absent last name + first name", [](size_t i) {
         PatientCriteria c;
         c.lastName = QStringLiteral("QX");
         c.firstName = first(i);
         return c;
     }},
    {"no box filled", [](size_t) { return PatientCriteria(); }},
};

void PatientLink(benchmark::State& state)
{
    const int backend = int(state.range(0));
    DbConnection* db = connection(backend);
    if (!db) {
        // SkipWithError only marks the run, so the return is needed to keep the null connection
        // from being dereferenced below.
        state.SkipWithError("database not configured");
        return;
    }
    const Shape& shape = kShapes[state.range(1)];
    const PatientQueries queries(*db);
    size_t i = 0;
    PatientCriteria criteria = shape.criteria(i);
    // Built from the same criteria as the search, so both sides of the pair ask the same question.
    Statement raw = PatientQueries::BuildPatientQuery(criteria);
    paired(state, backend, std::string("patient link, ") + shape.name,
           [&] { benchmark::DoNotOptimize(queries.search(criteria)); },
           [&] { benchmark::DoNotOptimize(rawQuery(*db, raw)); },
           [&] {
               // Index 0 was used for the initial values, hence the increment first. The callbacks
               // capture by reference, so criteria and raw must change together.
               criteria = shape.criteria(++i);
               raw = PatientQueries::BuildPatientQuery(criteria);
           });
}

} // namespace

BENCHMARK(PatientLink)
    ->Apply([](auto* b) {
        // Each backend runs with every row of kShapes, and a new row is picked up through
        // std::size.
        for (int backend : {0, 1})
            for (int shape = 0; shape < int(std::size(kShapes)); ++shape)
                b->Args({backend, shape});
    })
    ->ArgNames({"pg", "shape"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
