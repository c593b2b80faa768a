// Reading a patient's history: a patient with 1 000 saves (master rows, two allergies, an
// admission with its guarantor and informant, every save changing something), among history
// tables that also hold one generation of every other patient. The reader's whole work (queries
// and the rebuild) beside the raw SQL of the same queries.

#include "BenchSupport.h"

#include "Tavrolin/audit/RecordHistory.h"
#include "Tavrolin/audit/HistoryTables.h"
#include "Tavrolin/audit/clsAuditTrail.h"
#include "Tavrolin/common/SharedState.h"
#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/db/Recordset.h"
#include "Tavrolin/platform/db/SqlDialect.h"

#include <QObject>
#include <QSqlDatabase>
#include <cstdio>

using namespace Tavrolin;
using namespace Tavrolin::Bench;

namespace {

// The number serves three ends: how many saves prepare() writes, how many history rows tell it
// that the work is already done, and how many saves a timed read must give back.
constexpr int kSaves = 1000;
const QString kHosp = QStringLiteral("99999001");   // beyond the fill's numbers
const QString kAdm = QStringLiteral("IH99999001");

// Takes the bare table name and puts the Patient_Data prefix on itself; the key is passed as a
// text value, not pasted into the SQL.
int countOf(const DbConnection& db, const QString& table, const QString& column, const QString& key)
{
    Statement s(u"select count(*) as n from ");
    s.table(QStringLiteral("Patient_Data..") + table).sql(u" where ").column(column).sql(u" = ").text(key);
    return db.query(s).value(QStringLiteral("n")).toInt();
}

void run(const DbConnection& db, const QString& sql)
{
    db.executeScript(sql);
}

// Changes only a row that already exists: with no row under the key the statement touches nothing
// and reports nothing, so prepare() must insert the patient's rows first.
void update(const DbConnection& db, const QString& table, const QString& keyColumn, const QString& key,
            const QString& column, const QString& value)
{
    Statement s(u"update ");
    s.table(QStringLiteral("Patient_Data..") + table).sql(u" set ").column(column).sql(u" = ").text(value)
        .sql(u" where ").column(keyColumn).sql(u" = ").text(key);
    db.execute(s);
}

// Once per database: a generation of every patient's rows, then the patient of 1 000 saves.
void prepare(DbConnection& db)
{
    // The rows are written in one transaction, so a full count of the patient's history rows
    // stands for a finished earlier run, and later cases on the same database skip the work.
    if (countOf(db, QStringLiteral("tbHisMaster"), QStringLiteral("HospNum"), kHosp) >= kSaves)
        return;
    std::fprintf(stderr, "history: preparing %d saves on %s\n", kSaves, qPrintable(db.dialect().name()));
    QSqlDatabase handle = db.database();
    handle.transaction();
    // The copy runs before the test patient is inserted, so that patient gets no row marked FILL
    // and its history begins with its first save.
    for (const clsAuditTrail::HistoryCopy& c : clsAuditTrail::copiesFor(QString())) {
        // The master history takes two values more than the other tables, the FILL mark and the
        // time; the select list must grow with the column list that historyCopyStart opens.
        const bool master = c.history.compare(u"tbHisMaster", Qt::CaseInsensitive) == 0;
        Statement s = historyCopyStart(db, c.source, c.history, master);
        s.sql(u"CAST(1 AS BIGINT)");
        if (master)
            s.sql(u", 'FILL', ").currentDateTime();
        // There is no where clause: each source table is copied whole, which gives the history its
        // bulk of other patients.
        s.sql(u" from ").table(QStringLiteral("Patient_Data..") + c.source).sql(u" S");
        db.execute(s);
    }
    run(db, QStringLiteral("insert into Patient_Data.tbMaster (HospNum, LastName, FirstName, Sex) "
                           "values ('99999001', 'HISTORIA', 'MARIA', 'F');"
                           "insert into Patient_Data.tbMaster2 (HospNum, ReligionID) values ('99999001', 'RC');"
                           "insert into Patient_Data.tbPatient (HospNum, IDNum, HospPlan) values ('99999001', 'IH99999001', 'P');"
                           "insert into Patient_Data.tbPatient2 (IDNum, Remarks) values ('IH99999001', '');"
                           "insert into Patient_Data.tbpatientGuarantor (IDNum, GuarantorName) values ('IH99999001', 'A||B');"
                           "insert into Patient_Data.tbpatientInformant (IDNum, InformantName) values ('IH99999001', 'C||D');"
                           "insert into Patient_Data.tbMasterAllergies (HospNum, Allergen) values ('99999001', 'PENICILLIN');"
                           "insert into Patient_Data.tbMasterAllergies (HospNum, Allergen) values ('99999001', 'LATEX')"));
    // The audit trail finds its connection and user through these dynamic properties. The object
    // lives on this stack, so the shared pointer to it is cleared before the function ends.
    QObject settings;
    settings.setProperty("sqlconnection", QVariant::fromValue<QObject*>(&db));
    SharedState::current().setUserSettings(&settings);
    // The audit runs before the updates of its round, so it meets the state the round before left:
    // in round 2 TelNum is still 1.
    for (int i = 1; i <= kSaves; ++i) {
        // The remainder gives seven users in turn, EMP0 to EMP6.
        settings.setProperty("EmployeeCode", QStringLiteral("EMP%1").arg(i % 7));
        clsAuditTrail trail;
        trail.setHospNum(kHosp);
        trail.setIdNum(kAdm);
        trail.AuditTrailMain();
        const QString n = QString::number(i);
        update(db, QStringLiteral("tbMaster"), QStringLiteral("HospNum"), kHosp, QStringLiteral("TelNum"), n);
        // The columns change at different rates: TelNum and Remarks in each round, LastName in 333
        // of the 1000, Spouse in 200 and GuarantorTelNum in 100.
        if (i % 3 == 0)
            update(db, QStringLiteral("tbMaster"), QStringLiteral("HospNum"), kHosp, QStringLiteral("LastName"),
                   QStringLiteral("HISTORIA %1").arg(i));
        if (i % 5 == 0)
            update(db, QStringLiteral("tbMaster2"), QStringLiteral("HospNum"), kHosp, QStringLiteral("Spouse"),
                   QStringLiteral("JUAN||%1").arg(i));
        update(db, QStringLiteral("tbPatient2"), QStringLiteral("IDNum"), kAdm, QStringLiteral("Remarks"), n);
        if (i % 10 == 0)
            update(db, QStringLiteral("tbpatientGuarantor"), QStringLiteral("IDNum"), kAdm,
                   QStringLiteral("GuarantorTelNum"), n);
    }
    SharedState::current().setUserSettings(nullptr);
    handle.commit();
}

// Preparation happens before paired() starts, so its cost is in neither time; a database error
// there skips the case with its message.
void PatientHistory(benchmark::State& state)
{
    const int backend = int(state.range(0));
    const bool withStay = state.range(1) != 0;
    DbConnection* db = connection(backend);
    if (!db) {
        state.SkipWithError("no database");
        return;
    }
    try {
        prepare(*db);
    } catch (const Error& e) {
        state.SkipWithError(qPrintable(e.description()));
        return;
    }
    // An empty admission number asks for the history without the stay, and the same value goes to
    // the statements and to the reader, so that both sides do the same queries.
    const QString id = withStay ? kAdm : QString();
    std::vector<Statement::Rendered> rendered;
    // Rendered once here, so the raw side times only the running and reading of the queries.
    for (const Statement& s : RecordHistory::statements(kHosp, id))
        rendered.push_back(s.render(db->dialect()));
    size_t saves = 0;
    paired(state, backend, withStay ? "history, 1000 saves, with the stay" : "history, 1000 saves, master rows",
           [&] { saves = RecordHistory::read(*db, kHosp, id).saves().size(); },
           [&] {
               for (const Statement::Rendered& r : rendered)
                   rawQuery(*db, r);
           });
    // Checks the count left by the last timed read, so that a reader which loses saves cannot pass
    // for a fast one.
    if (saves < size_t(kSaves))
        state.SkipWithError("fewer saves than prepared");
}

} // namespace

BENCHMARK(PatientHistory)
    ->Args({0, 1})->Args({0, 0})->Args({1, 1})->Args({1, 0})
    ->ArgNames({"pg", "stay"})->UseManualTime()->Unit(benchmark::kMillisecond);
