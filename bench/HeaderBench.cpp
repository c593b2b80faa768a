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

void ShowDemographics(benchmark::State& state)
{
    const int backend = int(state.range(0));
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
        paired(state, backend, "header ShowDemographics to the window shown",
               [&] { header.ShowDemographics(); }, {},
               [&] {
                   const Stay& stay = stays[i++ % stays.size()];
                   header.setHospNum(stay.hospNum);
                   header.setIdNum(stay.idNum);
                   header.setPatientName(stay.name);
               });
    }
    SharedState::current().setConnection(nullptr);
    setLastPatientFolder(QString());
}

} // namespace

BENCHMARK(ShowDemographics)->Arg(0)->Arg(1)->ArgNames({"pg"})->UseManualTime()->Unit(benchmark::kMillisecond);
