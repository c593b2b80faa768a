// Opening and saving a patient's record at hospital scale, each beside the raw statements of
// the same work: the stay with its guarantor and informant (loaded into the record control,
// saved from it), and the whole record (the two master rows too, and the history copies of the
// save). The newest stays of each kind are opened in turn, as a desk opens today's patients.

#include "BenchSupport.h"

#include "Tavrolin/audit/HistoryTables.h"
#include "Tavrolin/audit/clsAuditTrail.h"
#include "Tavrolin/common/ReferralSources.h"
#include "Tavrolin/common/SharedState.h"
#include "Tavrolin/platform/Error.h"
#include "Tavrolin/record/RecordFields.h"
#include "Tavrolin/record/RecordQueries.h"
#include "Tavrolin/record/RecordForm.h"
#include "Tavrolin/record/StaySections.h"
#include "Tavrolin/record/ctlPatMaster.h"
#include "Tavrolin/platform/db/Statement.h"
#include "Tavrolin/record/ctlPatMaster_p.h"

#include <QDateTime>
#include <QLineEdit>
#include <memory>
#include <optional>
#include <vector>

using namespace Tavrolin;
using namespace Tavrolin::Bench;

namespace {

// Upper limit only: with fewer rows in the table the cases cycle over what there is, because the
// turn index wraps at the size of the list and not at this number.
constexpr int kStays = 50;

// The two keys every statement here is built from: the hospital number finds the master rows, the
// admission number the guarantor, informant and second in-patient rows, and the main stay row is
// found by both.
struct Stay {
    QString hospNum;
    QString idNum;
};

// Newest means highest IDNum in the database's own sort order; no date is looked at. An empty
// table gives an empty list, which recordCase turns into a skipped case.
std::vector<Stay> newestStays(const DbConnection& db, bool out)
{
    Statement s(u"select HospNum, IDNum from ");
    s.table(out ? QStringLiteral("Patient_Data.dbo.tbOutPatient") : QStringLiteral("Patient_Data.dbo.tbPatient"))
        .sql(u" order by IDNum desc")
        .rowLimit(kStays);
    std::vector<Stay> stays;
    for (Recordset rs = db.query(s); !rs.isEOF(); rs.MoveNext())
        stays.push_back({rs.text(QStringLiteral("HospNum")), rs.text(QStringLiteral("IDNum"))});
    return stays;
}

Statement selectOf(const QString& table, const QStringList& columns, const ColumnValues& keys)
{
    Statement s(u"select ");
    s.sql(columns.join(u", ")).sql(u" from ").table(table);
    // The first key is introduced by where and each later one by and, so hospnum plus IDNum gives
    // "where hospnum = … and IDNum = …". With no keys the statement has no condition and reads the
    // whole table.
    const char16_t* joiner = u" where ";
    for (const ColumnValue& k : keys.items()) {
        s.sql(joiner).column(k.column).sql(u" = ").text(k.value.toString());
        joiner = u" and ";
    }
    return s;
}

ColumnValues byHosp(const Stay& s) { return ColumnValues().text(QStringLiteral("hospnum"), s.hospNum); }
ColumnValues byHospAndId(const Stay& s) { return byHosp(s).text(QStringLiteral("IDNum"), s.idNum); }
ColumnValues byId(const Stay& s) { return ColumnValues().text(QStringLiteral("idnum"), s.idNum); }

// The description look-ups the load's lookup fields make for the stored codes: the plan's
// company or insurer, the PhilHealth membership type.
void addLookups(std::vector<Statement>& all, const DbConnection& db, const Stay& s, bool out)
{
    // The stay is queried right here, while the list is being built, because its stored codes
    // decide which look-ups exist. That query itself is not added to the list.
    const RecordQueries q(db);
    QString plan, account, type;
    // Stays empty when no stay row is found and may be null in the row too; both count as not a
    // member further down.
    std::optional<bool> member;
    if (out) {
        if (const auto r = q.outPatient(s.hospNum, s.idNum))
            plan = r->HosPlan, account = r->AccountNum, member = r->ISPHIC, type = r->MedicareType;
    } else if (const auto r = q.inPatient(s.hospNum, s.idNum)) {
        plan = r->HospPlan, account = r->AccountNum, member = r->ISPHIC, type = r->MedicareType;
    }
    if ((plan == u"C" || plan == u"I") && !account.isEmpty() && account != u"SS" && account != s.hospNum) {
        Statement c(u"select AccountNum, Company from ");
        c.table(QStringLiteral("Build_File.dbo.tbcoCompany")).sql(u" where AccountNum = ").text(account);
        all.push_back(c);
    }
    if (member.value_or(false) && !type.isEmpty()) {
        Statement t(u"select TypeID, TypeDesc from ");
        t.table(QStringLiteral("Build_File.dbo.tbCoPhilHealthTypes")).sql(u" where TypeID = ").text(type);
        all.push_back(t);
    }
}

// The read of one row table, as the record selects it.
template <class Row>
Statement selectOf(const RowTable<Row>& table, const ColumnValues& keys)
{
    // Passing the table's name instead of the table picks the overload above, so this does not
    // call itself.
    return selectOf(table.name, RecordFields::columns(table), keys);
}

// Keyed by the hospital number alone, so every stay of one patient reads the same two rows.
void addMasterReads(std::vector<Statement>& all, const Stay& s)
{
    all.push_back(selectOf(RecordFields::master(), byHosp(s)));
    all.push_back(selectOf(RecordFields::master2(), byHosp(s)));
}

// An out-patient stay is one row, an in-patient stay is two, and the second in-patient row is
// found by the admission number alone.
void addStayReads(std::vector<Statement>& all, const Stay& s, bool out)
{
    if (out) {
        all.push_back(selectOf(RecordFields::outPatient(), byHospAndId(s)));
    } else {
        all.push_back(selectOf(RecordFields::inPatient(), byHospAndId(s)));
        all.push_back(selectOf(RecordFields::inPatient2(), byId(s)));
    }
}

void addPeopleReads(std::vector<Statement>& all, const Stay& s)
{
    all.push_back(selectOf(RecordFields::guarantor(), byId(s)));
    all.push_back(selectOf(RecordFields::informant(), byId(s)));
}

// The reads of a record's load, in its order.
std::vector<Statement> loadStatements(const DbConnection& db, const Stay& s, bool out, bool masters)
{
    // The order follows the load and the look-ups depend on the stay. A whole in-patient record
    // with both look-ups makes 2 + 2 + 2 + 2 = 8 reads; an out-patient stay without look-ups or
    // masters makes 1 + 2 = 3.
    std::vector<Statement> all;
    if (masters)
        addMasterReads(all, s);
    addStayReads(all, s, out);
    addLookups(all, db, s, out);
    addPeopleReads(all, s);
    return all;
}

// The rows a whole record's save reads again before its copies (to merge them with another
// save's) and back after its updates.
void addRowReads(std::vector<Statement>& all, const Stay& s, bool out)
{
    // Unlike a load this has no description look-ups: six reads for an in-patient, five for an
    // out-patient.
    addMasterReads(all, s);
    addStayReads(all, s, out);
    addPeopleReads(all, s);
}

// The statements of a record's save with the values stored now: the existence check, the rows
// read again, the edit number and the history copies (whole record only), then the updates and
// (whole record only) the rows read back.
std::vector<Statement> saveStatements(const DbConnection& db, const Stay& s, bool out, bool masters)
{
    // Used while building to fetch the values that the updates below write back. Where a row is
    // not found, a default-constructed one takes its place, so the update is still built.
    const RecordQueries q(db);
    // A stay-only save comes to four updates for an in-patient and three for an out-patient. With
    // the masters an in-patient save has 1 + 6 + 1 + 2 + 4 + 6 = 20 statements, plus one for each
    // history copy.
    std::vector<Statement> all;
    if (masters) {
        Statement exists(u"select hospnum from ");
        exists.table(QStringLiteral("Patient_Data.dbo.tbMaster")).sql(u" where hospnum = ").text(s.hospNum).rowLimit(1);
        all.push_back(exists);
        addRowReads(all, s, out);
        // The coalesce makes null edit numbers count as 0, but a patient with no history rows at
        // all still gets one row holding null. The copies below do not use the result; they carry
        // a fixed 1.
        Statement edit(u"select max(coalesce(EditNum, 0)) as EditNum from ");
        edit.table(QStringLiteral("Patient_Data..tbHisMaster")).sql(u" where HospNum = ").text(s.hospNum);
        all.push_back(edit);
        for (const clsAuditTrail::HistoryCopy& c : clsAuditTrail::copiesFor(s.idNum)) {
            const bool master = c.history == u"tbHisMaster";
            Statement copy = historyCopyStart(db, c.source, c.history, master);
            // The select list is still open at this point, so the values go in by position: first
            // the number, cast because it is given as text, then for tbHisMaster alone the user
            // and the time, and only then the from clause.
            copy.sql(u"CAST(").text(QStringLiteral("1")).sql(u" AS BIGINT)");
            if (master)
                copy.sql(u", ").text(QStringLiteral("BENCH")).sql(u", ").currentDateTime();
            // Each copy says whether its source row is found by hospital number or admission
            // number; the value must match the key column beside it.
            copy.sql(u" from ").table(QStringLiteral("Patient_Data..") + c.source).sql(u" S where S.").column(c.keyColumn)
                .sql(u" = ").text(c.byHospNum ? s.hospNum : s.idNum);
            all.push_back(copy);
        }
        all.push_back(RecordQueries::updateStatement(RecordFields::master().name,
                                                     RecordFields::masterUpdate(q.master(s.hospNum).value_or(MasterRow()),
                                                                                QDateTime::currentDateTime()),
                                                     byHosp(s)));
        all.push_back(RecordQueries::updateStatement(RecordFields::master2().name,
                                                     RecordFields::master2Update(q.master2(s.hospNum).value_or(Master2Row())),
                                                     byHosp(s)));
    }
    if (out) {
        all.push_back(RecordQueries::updateStatement(RecordFields::outPatient().name,
                                                     RecordFields::outPatientUpdate(q.outPatient(s.hospNum, s.idNum).value_or(OutPatientRow())),
                                                     byHospAndId(s)));
    } else {
        all.push_back(RecordQueries::updateStatement(RecordFields::inPatient().name,
                                                     RecordFields::inPatientUpdate(q.inPatient(s.hospNum, s.idNum).value_or(InPatientRow())),
                                                     byHospAndId(s)));
        all.push_back(RecordQueries::updateStatement(RecordFields::inPatient2().name,
                                                     RecordFields::inPatient2Update(q.inPatient2(s.idNum).value_or(InPatient2Row())),
                                                     ColumnValues().text(QStringLiteral("IDNum"), s.idNum)));
    }
    all.push_back(RecordQueries::updateStatement(RecordFields::guarantor().name,
                                                 RecordFields::guarantorUpdate(q.guarantor(s.idNum).value_or(GuarantorRow())),
                                                 byId(s)));
    all.push_back(RecordQueries::updateStatement(RecordFields::informant().name,
                                                 RecordFields::informantUpdate(q.informant(s.idNum).value_or(InformantRow())),
                                                 byId(s)));
    if (masters)
        addRowReads(all, s, out);
    return all;
}

// The record control as the host has it: connection handed over, user settings for the history
// copies, set up once.
struct Desk {
    // The members already exist when this body runs, so the control is built before the shared
    // connection and settings are in place. InitForm comes last, after all of them are set.
    explicit Desk(DbConnection& db)
    {
        SharedState& state = SharedState::current();
        initSharedConnection(&db);
        // Stored as a plain QObject pointer in a dynamic property, which gives no ownership: the
        // connection must outlive the desk.
        settings.setProperty("sqlconnection", QVariant::fromValue<QObject*>(&db));
        settings.setProperty("EmployeeCode", QStringLiteral("BENCH"));
        state.setUserSettings(&settings);
        state.setUserId(QStringLiteral("BENCH"));
        ctlPatMasterPrivate::get(&record)->InitForm();
    }
    // The shared state holds a pointer to the settings member, so it is cleared here, before the
    // members are destroyed.
    ~Desk() { SharedState::current().setUserSettings(nullptr); }

    // The field is looked up by object name and used at once, so the control must keep a QLineEdit
    // called txtIDNum.
    void show(const Stay& s)
    {
        record.setHospNum(s.hospNum);
        // The admission number as the host's stay list leaves it, without a load.
        record.findChild<QLineEdit*>(QStringLiteral("txtIDNum"))->setText(s.idNum);
    }

    // Declaration order matters: the stay sections are built from the record's form, so the record
    // must come before them, and it is destroyed after them.
    QObject settings;
    ctlPatMaster record;
    StaySections stay{ctlPatMasterPrivate::get(&record)->form()};
};

enum class Part { Stay, WholeRecord };

// One body serves all four benchmarks. The arguments choose the database and the kind of stay; a
// database that is not configured or has no such stay skips the case instead of failing the run.
void recordCase(benchmark::State& state, bool save, Part part)
{
    const int backend = int(state.range(0));
    const bool out = state.range(1) != 0;
    DbConnection* db = connection(backend);
    if (!db) {
        state.SkipWithError("database not configured");
        return;
    }
    const std::vector<Stay> stays = newestStays(*db, out);
    if (stays.empty()) {
        state.SkipWithError("no stay of this kind in the database");
        return;
    }
    const bool whole = part == Part::WholeRecord;
    Desk desk(*db);
    size_t next = 0;
    Stay current = stays.front();
    std::vector<Statement> raw;
    // Sets up one turn: moves to the next stay, brings the control to its starting point and
    // rebuilds the raw statements for that same stay, so both sides work on the same rows. With 50
    // stays the 51st call is back at the first.
    const auto prepare = [&] {
        current = stays[next++ % stays.size()];
        // A whole-record save is left out because it sets both numbers itself just below, as part
        // of its load.
        if (!save || !whole)
            desk.show(current);
        if (save) {
            // A save follows a load; the raw statements write the values stored now.
            if (whole) {
                desk.record.setHospNum(current.hospNum);
                desk.record.setIdNum(current.idNum);
                desk.record.ValidateData();
            } else {
                desk.stay.LoadAdmission();
                desk.stay.LoadGuarantor();
                desk.stay.LoadInformant();
            }
            // Built after the load and anew each turn, since the statements carry the current
            // stay's keys and values. The queries needed for this run here and not in the raw
            // side's loop.
            raw = saveStatements(*db, current, out, whole);
        } else {
            raw = loadStatements(*db, current, out, whole);
        }
    };
    // Holds just the work to be compared: for a save the load has already been done by prepare,
    // while for a whole-record open setting the two numbers is itself the work.
    const auto library = [&] {
        if (whole && save) {
            desk.record.Save();
        } else if (whole) {
            desk.record.setHospNum(current.hospNum);
            desk.record.setIdNum(current.idNum);
        } else if (save) {
            desk.stay.SaveAdmission();
            desk.stay.UpdateGuarantor();
            desk.stay.UpdateInformant();
        } else {
            desk.stay.LoadAdmission();
            desk.stay.LoadGuarantor();
            desk.stay.LoadInformant();
        }
    };
    // A case whose first run fails says why and stops.
    try {
        // This trial turn uses up the first stay, so the next call of prepare moves on to the
        // second, or to the same one if the list holds only one.
        prepare();
        library();
    } catch (const Error& e) {
        state.SkipWithError(qPrintable(e.description()));
        return;
    }
    // Gives labels such as "whole record save, in-patient" or "stay, guarantor, informant open,
    // out-patient".
    const std::string name = std::string(whole ? "whole record" : "stay, guarantor, informant") + (save ? " save, " : " open, ")
                             + (out ? "out-patient" : "in-patient");
    paired(state, backend, name, library,
           [&] {
               // Reads raw by reference, so it runs whatever the latest prepare built, in list
               // order and on the same connection as the control. DoNotOptimize keeps the results
               // from being discarded as unused.
               for (const Statement& s : raw)
                   benchmark::DoNotOptimize(rawQuery(*db, s));
           },
           prepare);
}

void StayOpen(benchmark::State& state) { recordCase(state, false, Part::Stay); }
void StaySave(benchmark::State& state) { recordCase(state, true, Part::Stay); }
void RecordOpen(benchmark::State& state) { recordCase(state, false, Part::WholeRecord); }
void RecordSave(benchmark::State& state) { recordCase(state, true, Part::WholeRecord); }

// Registers four pairs, (0,0), (0,1), (1,0) and (1,1). The order is fixed by recordCase, which
// reads the backend from range(0) and the kind from range(1), and the argument names below follow
// it.
void kinds(benchmark::internal::Benchmark* b)
{
    for (int64_t backend : {0, 1})
        for (int64_t out : {0, 1})
            b->Args({backend, out});
}

} // namespace

// With manual time the reported figure is what the loop hands to the library for each iteration,
// not the whole iteration's duration. The names label the arguments by position, as in
// StayOpen/pg:0/out:1.
BENCHMARK(StayOpen)->Apply(kinds)->ArgNames({"pg", "out"})->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(StaySave)->Apply(kinds)->ArgNames({"pg", "out"})->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RecordOpen)->Apply(kinds)->ArgNames({"pg", "out"})->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RecordSave)->Apply(kinds)->ArgNames({"pg", "out"})->UseManualTime()->Unit(benchmark::kMillisecond);
