// What a clerk waits for between pressing "&Demographics" and seeing the record: the patient
// header's ShowDemographics up to the window on the screen (a new record control, its set-up and
// load, the caption, LastPatient.txt, the window shown and painted once), at hospital scale.

#include "BenchSupport.h"

#include "Tavrolin/banners/LastPatient.h"
#include "Tavrolin/banners/ctlHeader.h"
#include "Tavrolin/common/SharedState.h"
#include "Tavrolin/platform/ui/Modal.h"
#include "Tavrolin/platform/db/Recordset.h"
#include "Tavrolin/platform/db/Statement.h"
#include "Tavrolin/record/SparePages.h"
#include "Tavrolin/record/ctlPatMaster.h"

#include <QDialog>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <utility>
#include <vector>

using namespace Tavrolin;
using namespace Tavrolin::Bench;

namespace {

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
            .text(QString::number(10000001 + qint64(k) * (patients() * 27 / 10 / count))).sql(u" order by a.IDNum").rowLimit(1);
        Recordset rs = db.query(s);
        if (!rs.isEOF()) {
            stays.push_back({rs.text(QStringLiteral("HospNum")), rs.text(QStringLiteral("IDNum")),
                             rs.text(QStringLiteral("LastName")) + QStringLiteral(", ") + rs.text(QStringLiteral("FirstName"))});
        }
    }
    return stays;
}

// Arg "ahead" 1: the window's record takes pages built in the idle time before it (untimed), as
// every record a session opens after its first; 0: it builds its own, as the first.
void ShowDemographics(benchmark::State& state)
{
    const int backend = int(state.range(0));
    const bool ahead = state.range(1) != 0;
    ctlPatMaster::setBuildAheadEnabled(ahead);
    DbConnection* db = connection(backend);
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
    {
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
        paired(state, backend,
               ahead ? "header ShowDemographics to the window shown, pages built ahead"
                     : "header ShowDemographics to the window shown",
               [&] { header.ShowDemographics(); }, {},
               [&] {
                   if (ahead)
                       SparePages::finishNow();
                   const Stay& stay = stays[i++ % stays.size()];
                   header.setHospNum(stay.hospNum);
                   header.setIdNum(stay.idNum);
                   header.setPatientName(stay.name);
               });
    }
    SharedState::current().setConnection(nullptr);
    setLastPatientFolder(QString());
    ctlPatMaster::setBuildAheadEnabled(true);
}

} // namespace

BENCHMARK(ShowDemographics)->ArgsProduct({{0, 1}, {0, 1}})->ArgNames({"pg", "ahead"})->UseManualTime()->Unit(benchmark::kMillisecond);
