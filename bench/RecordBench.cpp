// What a clerk waits for with the demographic record: creating the control and its set-up,
// opening a record (creating the control, InitForm and LoadRecord), the same open with page 1
// painted once as the window first appears, the same record written
// again into a control that has one (InitForm and LoadRecord: the part that reads the
// database), the load's statements through the data layer alone, and one save, on the
// embedded database and on PostgreSQL. Opening and saving each run beside the raw SQL of the
// same statements through QSqlQuery alone, and the ratio is printed at the end. Run through
// scripts/bench, or alone:
//   TAVROLIN_BENCH_SQLITE   folder of an embedded database; without it a small one is made
//   TAVROLIN_BENCH_PG       libpq connection string of a filled PostgreSQL database (optional)
//   --statements            prints the statements one open and one save run, and exits
//
// The record opened is a patient of the database copied under a number of its own, so that
// the saves change nothing that other benchmarks read; it and its history rows are removed at
// the end. The record has no admission number: the stay is not part of these figures.
//
// Before the figures, the statements the library runs for one open and one save (traced on
// SQLite) are compared with the raw lists; a difference stops the program, so the two sides
// always run the same statements.

#include "Tavrolin/audit/HistoryTables.h"
#include "Tavrolin/common/ReferralSources.h"
#include "Tavrolin/common/SharedState.h"
#include "Tavrolin/lookup/CodeTables.h"
#include "Tavrolin/lookup/LookupQueries.h"
#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/db/Connect.h"
#include "Tavrolin/record/ctlPatMaster.h"
#include "Tavrolin/record/AccountPage.h"
#include "Tavrolin/record/FamilyPage.h"
#include "Tavrolin/record/PatientPage.h"
#include "Tavrolin/record/RecordQueries.h"
#include "Tavrolin/record/SparePages.h"
#include "Tavrolin/platform/db/SqlDialect.h"
#include "Tavrolin/record/ctlPatMaster_p.h"
#include "schema/Schema.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <cstdio>
#include <malloc.h>
#include <map>
#include <set>
#include <memory>

using namespace Tavrolin;

namespace {

const QString kBenchHosp = QStringLiteral("BENCH-0001");

// ---- the host objects -----------------------------------------------------------------------

// What the history copies need of a host's user-settings object.
class BenchUserSettings : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* sqlconnection READ sqlconnection)
    Q_PROPERTY(QString EmployeeCode READ EmployeeCode)
public:
    DbConnection* db = nullptr;
    QObject* sqlconnection() const { return db; }
    QString EmployeeCode() const { return QStringLiteral("BENCH"); }
    Q_INVOKABLE void addlog(const QString& text) { std::fprintf(stderr, "addlog: %s\n", qPrintable(text)); }
};

struct BenchBackend {
    const char* name;
    std::unique_ptr<DbConnection> db;
};

BenchBackend g_backends[2] = {{"SQLite", nullptr}, {"PostgreSQL", nullptr}};
BenchUserSettings* g_settings = nullptr;

DbConnection* use(benchmark::State& state)
{
    DbConnection* db = g_backends[state.range(0)].db.get();
    if (!db) {
        state.SkipWithError("database not configured");
        return nullptr;
    }
    SharedState::current().setConnection(db);
    g_settings->db = db;
    state.SetLabel(g_backends[state.range(0)].name);
    return db;
}

// ---- the raw side: the same statements through QSqlQuery alone ------------------------------

struct Raw {
    QSqlDatabase db;
    QString now;   // the server's current date and time, as the backend writes it

    QSqlQuery run(const QString& sql, const QVariantList& values) const
    {
        QSqlQuery q(db);
        // As the library reads: forward only on SQLite; on PostgreSQL a whole result (the
        // driver's row-by-row mode costs more than it saves on a row or two).
        q.setForwardOnly(db.driverName() != QStringLiteral("QPSQL"));
        if (!q.prepare(sql))
            throw std::runtime_error(q.lastError().text().toStdString() + "\n" + sql.toStdString());
        for (const QVariant& v : values)
            q.addBindValue(v);
        if (!q.exec())
            throw std::runtime_error(q.lastError().text().toStdString() + "\n" + sql.toStdString());
        return q;
    }

    // The first row, every column read as text; empty when there is none.
    std::map<QString, QString> row(const QString& sql, const QVariantList& values) const
    {
        QSqlQuery q = run(sql, values);
        std::map<QString, QString> out;
        if (!q.next())
            return out;
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            out[r.fieldName(i).toLower()] = q.value(i).toString();
        return out;
    }

    QString description(const QString& sql, const QString& code) const
    {
        if (code.isEmpty())
            return {};
        const auto r = row(sql, {code});
        return r.empty() ? QString() : r.begin()->second;
    }
};

// The lookups the load runs, as the code tables configure them.
const QString kZip = QStringLiteral("select ZipCode as ZipCode, (Town || ', ' || Province) as Town, Province "
                                    "from Build_File.tbCoAddress where ZipCode = ?");

// One open as raw statements: the two master rows and the look-ups of their codes.
void rawOpen(const Raw& raw, const QString& hosp, QStringList* statements = nullptr);
void rawSave(const Raw& raw, const QString& hosp, QStringList* statements = nullptr);

// ---- tracing the library's statements on SQLite ---------------------------------------------

int traceStatement(unsigned, void* context, void*, void* sql)
{
    // Qt's SQLite driver numbers the placeholders (":0"); the statements are written with "?".
    static const QRegularExpression numbered(QStringLiteral(":[0-9]+"));
    const QString text = QString::fromUtf8(static_cast<const char*>(sql));
    // A trigger's body is reported too, as "-- TRIGGER name": the database's own work, which
    // the raw statements run as well.
    if (text.startsWith(QLatin1String("-- TRIGGER")))
        return 0;
    static_cast<QStringList*>(context)->append(QString(text).replace(numbered, QStringLiteral("?")));
    return 0;
}

QStringList traced(DbConnection& db, const std::function<void()>& work)
{
    QStringList out;
    const QVariant handle = db.database().driver()->handle();
    sqlite3* h = *static_cast<sqlite3* const*>(handle.data());
    sqlite3_trace_v2(h, SQLITE_TRACE_STMT, traceStatement, &out);
    try {
        work();
    } catch (...) {
        sqlite3_trace_v2(h, 0, nullptr, nullptr);
        throw;
    }
    sqlite3_trace_v2(h, 0, nullptr, nullptr);
    return out;
}

// ---- the benchmarks -------------------------------------------------------------------------

// Pages built ahead off or on for one benchmark, back to on (the default) after it.
class BuildAhead {
public:
    explicit BuildAhead(bool on) { ctlPatMaster::setBuildAheadEnabled(on); }
    ~BuildAhead() { ctlPatMaster::setBuildAheadEnabled(true); }
    BuildAhead(const BuildAhead&) = delete;
    BuildAhead& operator=(const BuildAhead&) = delete;
};

// A new control, set up: what every opening of the demographics window does first, building
// its own pages (the first control of a session).
void CreateAndInitForm(benchmark::State& state)
{
    const BuildAhead cold(false);
    for (auto _ : state) {
        ctlPatMaster record;
        ctlPatMasterPrivate::get(&record)->InitForm();
        benchmark::DoNotOptimize(ctlPatMasterPrivate::get(&record)->SSTab1());
    }
}

// The set-up again on a control that has one: every further write of an admission number.
void InitFormAgain(benchmark::State& state)
{
    ctlPatMaster record;
    ctlPatMasterPrivate::get(&record)->InitForm();
    for (auto _ : state)
        ctlPatMasterPrivate::get(&record)->InitForm();
}

// Created, set up and painted once, as the window first appears.
void CreateInitFormAndPaint(benchmark::State& state)
{
    const BuildAhead cold(false);
    for (auto _ : state) {
        ctlPatMaster record;
        ctlPatMasterPrivate::get(&record)->InitForm();
        benchmark::DoNotOptimize(record.grab());
    }
}

// What the event loop's idle time does after a control appears: the next control's three
// pages built (here at once; the desk builds one page per pass).
void BuildPagesAhead(benchmark::State& state)
{
    const BuildAhead warm(true);
    // What one set held ahead costs in memory: the heap it holds, measured once.
    const auto heapKiB = [] { return double(mallinfo2().uordblks) / 1024.0; };
    ctlPatMaster::setBuildAheadEnabled(false);
    ctlPatMaster::setBuildAheadEnabled(true);
    const double before = heapKiB();
    SparePages::finishNow();
    state.counters["held_KiB"] = heapKiB() - before;
    ctlPatMaster::setBuildAheadEnabled(false);
    ctlPatMaster::setBuildAheadEnabled(true);
    for (auto _ : state) {
        SparePages::finishNow();
        state.PauseTiming();
        const RecordPages pages = SparePages::take();   // the set goes, so that each pass builds one
        delete pages.patient;
        delete pages.family;
        delete pages.account;
        state.ResumeTiming();
    }
}

// One pass of that idle-time build: one page (0, 1, 2: pages 1, 2, 3), the longest a keystroke
// that comes meanwhile waits.
void BuildOnePage(benchmark::State& state)
{
    for (auto _ : state) {
        std::unique_ptr<QWidget> page;
        switch (state.range(0)) {
        case 0: page = std::make_unique<PatientPage>(); break;
        case 1: page = std::make_unique<FamilyPage>(); break;
        default: page = std::make_unique<AccountPage>(); break;
        }
        state.PauseTiming();
        page.reset();
        state.ResumeTiming();
    }
}

// Records opened one after another, each in a new control, painted once or not. Arg 1 of the
// range: with the pages built ahead during the idle time before each (not timed), as every
// opening after a session's first. Taking the control down again is not part of it.
void openRecords(benchmark::State& state, bool paint)
{
    if (!use(state))
        return;
    const bool ahead = state.range(1) != 0;
    const BuildAhead mode(ahead);
    for (auto _ : state) {
        if (ahead) {
            state.PauseTiming();
            SparePages::finishNow();
            state.ResumeTiming();
        }
        auto record = std::make_unique<ctlPatMaster>();
        record->setHospNum(kBenchHosp);
        record->setIdNum(QString());
        if (paint)
            benchmark::DoNotOptimize(record->grab());
        state.PauseTiming();
        record.reset();
        state.ResumeTiming();
    }
}

// Opening a record: the control created, HospNum and IdNum written (InitForm, LoadRecord).
void OpenRecord(benchmark::State& state)
{
    openRecords(state, false);
}

// Opening a record as the clerk sees it: the control created, the record loaded and page 1
// painted once, as the window first appears.
void OpenRecordAndPaint(benchmark::State& state)
{
    openRecords(state, true);
}

// The same record written again into a control that has one: InitForm and LoadRecord, the
// part of the open that reads the database.
void ReloadRecord(benchmark::State& state)
{
    if (!use(state))
        return;
    ctlPatMaster record;
    record.setHospNum(kBenchHosp);
    record.setIdNum(QString());
    for (auto _ : state)
        record.setIdNum(QString());
}

// The load's statements through the library's data layer alone (RecordQueries, LookupQueries),
// without a control: what of ReloadRecord is the data layer and what is filling the form.
void LoadRecordQueries(benchmark::State& state)
{
    DbConnection* db = use(state);
    if (!db)
        return;
    const RecordQueries records(*db);
    const LookupQueries lookups(*db);
    const LookupSettings zip = CodeTables::zipCodes().query, municipality = CodeTables::municipalities().query,
                         province = CodeTables::provinces().query, civil = CodeTables::civilStatus().query,
                         religion = CodeTables::religions().query, nationality = CodeTables::nationalities().query;
    const auto look = [&](const LookupSettings& s, const QString& code) {
        if (!code.isEmpty())
            benchmark::DoNotOptimize(lookups.descriptionOfCode(s, code));
    };
    for (auto _ : state) {
        if (const std::optional<MasterRow> m = records.master(kBenchHosp)) {
            look(zip, m->Zipcode);
            look(municipality, m->CityMunicipalityPSGC);
            look(province, m->CityMunicipalityPSGC.left(2));
            look(civil, m->CivilStatus);
            look(municipality, m->CityMunicipalityPSGCTemp);
            look(province, m->CityMunicipalityPSGCTemp.left(2));
            look(zip, m->ZipCodeTemp);
        }
        if (const std::optional<Master2Row> m2 = records.master2(kBenchHosp)) {
            look(religion, m2->ReligionID);
            look(nationality, m2->NationalityID);
        }
    }
}

void OpenRecordRaw(benchmark::State& state)
{
    DbConnection* db = use(state);
    if (!db)
        return;
    const Raw raw{db->database(), db->dialect().currentDateTime()};
    for (auto _ : state)
        rawOpen(raw, kBenchHosp);
}

// One save of the opened record, unedited: the check of the tbMaster row, the history copies
// and the two updates.
void SaveRecord(benchmark::State& state)
{
    if (!use(state))
        return;
    ctlPatMaster record;
    record.setHospNum(kBenchHosp);
    record.setIdNum(QString());
    record.setRights(QStringLiteral("E"));
    if (!record.ValidateData()) {
        state.SkipWithError("the bench patient has no sex");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(record.Save());
}

void SaveRecordRaw(benchmark::State& state)
{
    DbConnection* db = use(state);
    if (!db)
        return;
    const Raw raw{db->database(), db->dialect().currentDateTime()};
    for (auto _ : state)
        rawSave(raw, kBenchHosp);
}

// ---- the raw statements ---------------------------------------------------------------------

const QString kMasterSelect = QStringLiteral(
    "select LastName, FirstName, MiddleName, BirthDate, Sex, HouseStreet, Barangay, Zipcode, CityMunicipalityPSGC, "
    "Country, TelNum, Occupation, CivilStatus, HouseStreetTemp, BarangayTemp, CityMunicipalityPSGCTemp, "
    "ZipCodeTemp, CellNum, eMail, CellNum2, TelNumTemp, Citizenship, VerifiedBy from Patient_Data.tbMaster "
    "where hospnum = ?");
const QString kMaster2Select = QStringLiteral(
    "select BirthPlace, ReligionID, NationalityID, Employer, Spouse, SpouseAddress, SpouseTelNum, SpouseCellNum, "
    "ContactName, ContactAddress, ContactTelNum, ContactCellNum, ContactRelation, Mother, MotherAddress, "
    "MotherTelNum, MotherCellNum, MotherOccupation, MotherEmpName, MotherEmpAddress, Father, FatherAddress, "
    "FatherTelNum, FatherCellNum, FatherOccupation, FatherEmpName, FatherEmpAddress, Education "
    "from Patient_Data.tbMaster2 where hospnum = ?");
const QString kMunicipality = QStringLiteral(
    "select pcode || '-' || MCODE as code, CITMUN, PROV from Build_File.tbcoPSGCMunCity "
    "where pcode || '-' || MCODE = ?");
const QString kProvince = QStringLiteral("select pcode as PCODE, Prov from Build_File.tbcoPSGCProvinces where pcode = ?");
const QString kCivilStatus = QStringLiteral(
    "select CivilStatusID as CivilStatusID, CivilStatus from Build_File.tbCoCivilStatus where CivilStatusID = ?");
const QString kReligion = QStringLiteral(
    "select ReligionID as ReligionID, Religion from Build_File.tbCoReligion where ReligionID = ?");
const QString kNationality = QStringLiteral(
    "select NationalityID as NationalityID, Nationality from Build_File.tbCoNationality where NationalityID = ?");

void rawOpen(const Raw& raw, const QString& hosp, QStringList* statements)
{
    const auto note = [statements](const QString& sql) {
        if (statements)
            *statements << sql;
    };
    const std::map<QString, QString> m = raw.row(kMasterSelect, {hosp});
    note(kMasterSelect);
    if (!m.empty()) {
        // The permanent address: zip code, then municipality and its province.
        for (const auto& [zip, municipality] : {std::pair{m.at(QStringLiteral("zipcode")), m.at(QStringLiteral("citymunicipalitypsgc"))}}) {
            if (!zip.isEmpty()) {
                benchmark::DoNotOptimize(raw.description(kZip, zip));
                note(kZip);
            }
            if (!municipality.isEmpty()) {
                benchmark::DoNotOptimize(raw.description(kMunicipality, municipality));
                note(kMunicipality);
            }
            if (!municipality.left(2).isEmpty()) {
                benchmark::DoNotOptimize(raw.description(kProvince, municipality.left(2)));
                note(kProvince);
            }
        }
        if (const QString code = m.at(QStringLiteral("civilstatus")); !code.isEmpty()) {
            benchmark::DoNotOptimize(raw.description(kCivilStatus, code));
            note(kCivilStatus);
        }
        // The present address: municipality and its province, then the zip code.
        const QString municipality = m.at(QStringLiteral("citymunicipalitypsgctemp"));
        if (!municipality.isEmpty()) {
            benchmark::DoNotOptimize(raw.description(kMunicipality, municipality));
            note(kMunicipality);
        }
        if (!municipality.left(2).isEmpty()) {
            benchmark::DoNotOptimize(raw.description(kProvince, municipality.left(2)));
            note(kProvince);
        }
        if (const QString zip = m.at(QStringLiteral("zipcodetemp")); !zip.isEmpty()) {
            benchmark::DoNotOptimize(raw.description(kZip, zip));
            note(kZip);
        }
    }
    const std::map<QString, QString> m2 = raw.row(kMaster2Select, {hosp});
    note(kMaster2Select);
    if (!m2.empty()) {
        if (const QString code = m2.at(QStringLiteral("religionid")); !code.isEmpty()) {
            benchmark::DoNotOptimize(raw.description(kReligion, code));
            note(kReligion);
        }
        if (const QString code = m2.at(QStringLiteral("nationalityid")); !code.isEmpty()) {
            benchmark::DoNotOptimize(raw.description(kNationality, code));
            note(kNationality);
        }
    }
}


const QString kMasterUpdate = QStringLiteral(
    "update Patient_Data.tbMaster set LastName = ?, FirstName = ?, MiddleName = ?, Sex = ?, isBDayEstimated = ?, "
    "CivilStatus = ?, Age = ?, CellNum = ?, TelNum = ?, CellNum2 = ?, eMail = ?, Citizenship = ?, HouseStreet = ?, "
    "Barangay = ?, ZipCode = ?, CityMunicipalityPSGC = ?, Country = ?, VerifiedBy = ?, Birthdate = ?, "
    "Occupation = ?, HouseStreetTemp = ?, BarangayTemp = ?, ZipCodeTemp = ?, CityMunicipalityPSGCTemp = ?, "
    "TelNumTemp = ? where hospnum = ?");
const QString kMaster2Update = QStringLiteral(
    "update Patient_Data.tbMaster2 set BirthPlace = ?, ReligionID = ?, NationalityID = ?, Employer = ?, "
    "Education = ?, SpouseMaidenName = ?, Spouse = ?, SpouseTelNum = ?, SpouseCellNum = ?, SpouseAddress = ?, "
    "ContactName = ?, ContactTelNum = ?, ContactCellNum = ?, ContactAddress = ?, ContactRelation = ?, Mother = ?, "
    "MotherTelNum = ?, MotherCellNum = ?, MotherOccupation = ?, MotherEmpName = ?, MotherEmpAddress = ?, "
    "Father = ?, FatherTelNum = ?, FatherCellNum = ?, FatherOccupation = ?, FatherEmpName = ?, "
    "FatherEmpAddress = ? where hospnum = ?");

// The values the raw save binds: those of the record as loaded (the statements are the same
// whatever the values; these make them write what the library writes).
struct SaveValues {
    QVariantList master;
    QVariantList master2;
    // The history copies' column lists as the library names them ("c1, c2, ..."), by history table.
    std::map<QString, QString> copyColumns;
};
SaveValues g_saveValues[2];

void rawSave(const Raw& raw, const QString& hosp, QStringList* statements)
{
    const auto note = [statements](const QString& sql) {
        if (statements)
            *statements << sql;
    };
    const QString exists = QStringLiteral("select hospnum from Patient_Data.tbMaster where hospnum = ? LIMIT 1");
    {
        QSqlQuery q = raw.run(exists, {hosp});
        if (!q.next())
            throw std::runtime_error("no bench patient");
        note(exists);
    }
    // One transaction, the write lock (SQLite) or the patient's row (PostgreSQL) taken first.
    const int backend = raw.db.driverName() == QStringLiteral("QPSQL") ? 1 : 0;
    // Not prepared: PostgreSQL prepares no transaction statement.
    const auto direct = [&](const QString& sql) {
        QSqlQuery q(raw.db);
        if (!q.exec(sql))
            throw std::runtime_error(q.lastError().text().toStdString() + "\n" + sql.toStdString());
        note(sql);
    };
    direct(QStringLiteral("BEGIN"));
    if (backend == 0)
        direct(QStringLiteral("delete from Patient_Data.tbMaster where 0 = 1"));
    // The rows read again, locked, to merge them with another save's.
    const QString forUpdate = backend == 1 ? QStringLiteral(" for update") : QString();
    for (const QString& read : {kMasterSelect, kMaster2Select}) {
        raw.run(read + forUpdate, {hosp});
        note(read + forUpdate);
    }
    if (backend == 1) {
        const QString lock = QStringLiteral("select HospNum from Patient_Data.tbMaster where HospNum = ? for update");
        raw.run(lock, {hosp});
        note(lock);
    }
    const QString editNum = QStringLiteral(
        "select max(coalesce(EditNum, 0)) as EditNum from Patient_Data.tbHisMaster where HospNum = ?");
    qint64 next = 1;
    {
        QSqlQuery q = raw.run(editNum, {hosp});
        if (q.next() && !q.value(0).isNull())
            next = q.value(0).toLongLong() + 1;
        note(editNum);
    }
    // The history copies of a record without an admission number (an admission's), in order.
    for (const HistoryPair& c : historyPairs()) {
        if (c.stay == HistoryPair::Stay::OutPatientVisit)
            continue;
        const bool master = qstrcmp(c.history, "tbHisMaster") == 0;
        const QString& columns = g_saveValues[backend].copyColumns.at(QString::fromLatin1(c.history));
        QString sql = QStringLiteral("insert into Patient_Data.%1 (%2, %3) select S.%4, CAST(? AS BIGINT)")
                          .arg(QLatin1StringView(c.history), columns,
                               master ? QStringLiteral("EditNum, EmployeeCode, EditDate") : QStringLiteral("EditNum"),
                               QString(columns).replace(QStringLiteral(", "), QStringLiteral(", S.")));
        QVariantList values{QString::number(next)};
        if (master) {
            sql += QStringLiteral(", ?, ") + raw.now;
            values << QStringLiteral("BENCH");
        }
        sql += QStringLiteral(" from Patient_Data.%1 S where S.%2 = ?")
                   .arg(QLatin1StringView(c.source), QLatin1StringView(c.keyColumn));
        values << (c.byHospNum ? hosp : QStringLiteral(""));
        raw.run(sql, values);
        note(sql);
    }
    QVariantList master = g_saveValues[backend].master;
    master << hosp;
    raw.run(kMasterUpdate, master);
    note(kMasterUpdate);
    QVariantList master2 = g_saveValues[backend].master2;
    master2 << hosp;
    raw.run(kMaster2Update, master2);
    note(kMaster2Update);
    // The rows read back as the save left them.
    for (const QString& read : {kMasterSelect, kMaster2Select}) {
        raw.run(read, {hosp});
        note(read);
    }
    direct(QStringLiteral("COMMIT"));
}

// ---- set-up ---------------------------------------------------------------------------------

// A copy of a patient of the database (one with both addresses, civil status, religion and
// nationality) under the bench's own number.
void addBenchPatient(DbConnection& db)
{
    for (const char* t : {"tbMaster", "tbMaster2", "tbMasterAllergies"}) {
        db.executeScript(QStringLiteral("delete from Patient_Data.%1 where HospNum = '%2'")
                             .arg(QLatin1StringView(t), kBenchHosp));
    }
    const Raw raw{db.database(), db.dialect().currentDateTime()};
    QSqlQuery q = raw.run(QStringLiteral(
        "select m.HospNum from Patient_Data.tbMaster m join Patient_Data.tbMaster2 m2 on m2.HospNum = m.HospNum "
        "where m.BirthDate is not null and m.ZipCode <> '' and m.CityMunicipalityPSGC <> '' "
        "and m.ZipCodeTemp <> '' and m.CityMunicipalityPSGCTemp <> '' and m.CivilStatus <> '' and m.Sex <> '' "
        "and m2.ReligionID <> '' and m2.NationalityID <> '' limit 1"), {});
    if (!q.next())
        throw std::runtime_error("the database has no patient with every code filled");
    const QString source = q.value(0).toString();
    for (const char* t : {"tbMaster", "tbMaster2", "tbMasterAllergies"}) {
        const Schema::Table* table = Schema::table(QString::fromLatin1(t));
        QStringList columns, selected;
        for (const Schema::Column& c : table->columns) {
            if (c.name.compare(u"HospNum", Qt::CaseInsensitive) == 0) {
                columns << c.name;
                selected << QStringLiteral("?");
            } else if (c.name.compare(u"id", Qt::CaseInsensitive) != 0) {
                columns << c.name;
                selected << c.name;
            }
        }
        raw.run(QStringLiteral("insert into Patient_Data.%1 (%2) select %3 from Patient_Data.%1 where HospNum = ?")
                    .arg(QLatin1StringView(t), columns.join(u", "), selected.join(u", ")),
                {kBenchHosp, source});
    }
}

void removeBenchPatient(DbConnection& db)
{
    for (const Schema::Table& t : Schema::tables()) {
        if (t.database != Schema::Database::PatientData || !t.column(QStringLiteral("HospNum")))
            continue;
        db.executeScript(QStringLiteral("delete from Patient_Data.%1 where HospNum = '%2'").arg(t.name, kBenchHosp));
    }
}

// What the library's UpdateMaster and UpdateMaster2 bind for the bench patient, for the raw
// save: read from one save of the library, on the rows as they are after it.
void prepareSaveValues(int backend)
{
    DbConnection& db = *g_backends[backend].db;
    const Raw raw{db.database(), db.dialect().currentDateTime()};
    const auto m = raw.row(QStringLiteral("select * from Patient_Data.tbMaster where HospNum = ?"), {kBenchHosp});
    const auto m2 = raw.row(QStringLiteral("select * from Patient_Data.tbMaster2 where HospNum = ?"), {kBenchHosp});
    SaveValues& v = g_saveValues[backend];
    v.copyColumns.clear();
    for (const HistoryPair& c : historyPairs()) {
        v.copyColumns[QString::fromLatin1(c.history)] =
            historyCopyColumns(db, QString::fromLatin1(c.source), QString::fromLatin1(c.history)).join(QStringLiteral(", "));
    }
    const auto text = [](const std::map<QString, QString>& r, const char* c) { return QVariant(r.at(QString::fromLatin1(c))); };
    v.master.clear();
    for (const char* c : {"lastname", "firstname", "middlename", "sex", "isbdayestimated", "civilstatus"})
        v.master << text(m, c);
    v.master << QVariant(m.at(QStringLiteral("age")).toLongLong());
    for (const char* c : {"cellnum", "telnum", "cellnum2", "email", "citizenship", "housestreet", "barangay",
                          "zipcode", "citymunicipalitypsgc", "country", "verifiedby"})
        v.master << text(m, c);
    v.master << QVariant(QDate::fromString(m.at(QStringLiteral("birthdate")).left(10), Qt::ISODate));
    for (const char* c : {"occupation", "housestreettemp", "barangaytemp", "zipcodetemp", "citymunicipalitypsgctemp",
                          "telnumtemp"})
        v.master << text(m, c);
    v.master2.clear();
    for (const char* c : {"birthplace", "religionid", "nationalityid", "employer", "education", "spousemaidenname",
                          "spouse", "spousetelnum", "spousecellnum", "spouseaddress", "contactname", "contacttelnum",
                          "contactcellnum", "contactaddress", "contactrelation", "mother", "mothertelnum",
                          "mothercellnum", "motheroccupation", "motherempname", "motherempaddress", "father",
                          "fathertelnum", "fathercellnum", "fatheroccupation", "fatherempname", "fatherempaddress"})
        v.master2 << text(m2, c);
}

// The library's statements of one open and one save, traced on SQLite, against the raw lists.
bool sameStatements(bool print)
{
    DbConnection& db = *g_backends[0].db;
    SharedState::current().setConnection(&db);
    g_settings->db = &db;
    const Raw raw{db.database(), db.dialect().currentDateTime()};
    std::unique_ptr<ctlPatMaster> record;
    const QStringList open = traced(db, [&] {
        record = std::make_unique<ctlPatMaster>();
        record->setHospNum(kBenchHosp);
        record->setIdNum(QString());
    });
    record->ValidateData();
    const QStringList save = traced(db, [&] { record->Save(); });
    QStringList rawOpenList, rawSaveList;
    rawOpen(raw, kBenchHosp, &rawOpenList);
    rawSave(raw, kBenchHosp, &rawSaveList);
    if (print) {
        std::printf("One open (%lld statements):\n", qlonglong(open.size()));
        for (const QString& s : open)
            std::printf("  %s\n", qPrintable(s));
        std::printf("One save (%lld statements):\n", qlonglong(save.size()));
        for (const QString& s : save)
            std::printf("  %s\n", qPrintable(s));
    }
    bool same = true;
    for (const auto& [what, library, rawList] : {std::tuple{"open", open, rawOpenList}, std::tuple{"save", save, rawSaveList}}) {
        if (library == rawList)
            continue;
        same = false;
        std::fprintf(stderr, "tavrolin-bench-record: the raw %s differs from the library's:\n", what);
        for (qsizetype i = 0; i < qMax(library.size(), rawList.size()); ++i) {
            const QString a = library.value(i), b = rawList.value(i);
            std::fprintf(stderr, "  %s library: %s\n  %s raw:     %s\n", a == b ? " " : "*", qPrintable(a),
                         a == b ? " " : "*", qPrintable(b));
        }
    }
    return same;
}

// ---- ratios at the end ----------------------------------------------------------------------

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // With repetitions the median stands for the benchmark.
        for (const Run& r : runs) {
            if (r.error_occurred || r.iterations <= 0)
                continue;
            const std::string name = r.run_name.str();
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
                m_times[name] = r.GetAdjustedRealTime();
                m_fromMedian.insert(name);
            } else if (r.run_type == Run::RT_Iteration && !m_fromMedian.count(name)) {
                m_times[name] = r.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nLibrary beside the raw statements (real time, ms):\n");
        const std::pair<const char*, const char*> pairs[] = {
            {"OpenRecord", "OpenRecordRaw"}, {"OpenRecordAndPaint", "OpenRecordRaw"}, {"ReloadRecord", "OpenRecordRaw"},
            {"LoadRecordQueries", "OpenRecordRaw"}, {"SaveRecord", "SaveRecordRaw"}};
        for (const auto& [what, rawName] : pairs) {
            // "Name/backend" or "Name/backend/ahead".
            for (const auto& [library, time] : m_times) {
                const std::string prefix = std::string(what) + "/";
                if (library.rfind(prefix, 0) != 0)
                    continue;
                const int backend = library[prefix.size()] - '0';
                const std::string raw = std::string(rawName) + "/" + std::to_string(backend);
                if ((backend != 0 && backend != 1) || !m_times.count(raw))
                    continue;
                const bool ahead = library.size() > prefix.size() + 1 && library.back() == '1';
                const std::string shown = std::string(what) + (ahead ? " (pages built ahead)" : "");
                std::printf("  %-38s %-10s library %8.3f  raw %8.3f  ratio %5.2f\n", shown.c_str(),
                            g_backends[backend].name, time, m_times[raw], time / m_times[raw]);
            }
        }
    }

private:
    std::map<std::string, double> m_times;
    std::set<std::string> m_fromMedian;
};

} // namespace

BENCHMARK(CreateAndInitForm)->Unit(benchmark::kMillisecond);
BENCHMARK(InitFormAgain)->Unit(benchmark::kMillisecond);
BENCHMARK(CreateInitFormAndPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildPagesAhead)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildOnePage)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenRecord)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(OpenRecordAndPaint)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(ReloadRecord)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadRecordQueries)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenRecordRaw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveRecord)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveRecordRaw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bool printStatements = false;
    for (int i = 1; i < argc; ++i)
        printStatements = printStatements || qstrcmp(argv[i], "--statements") == 0;
    QTemporaryDir scratch;
    BenchUserSettings settings;
    g_settings = &settings;
    // On every way out, a failed check or set-up included: the bench patient goes, and the
    // connections go before the settings and Qt SQL's own statics do (a connection left to the
    // globals' destructors crashes the exit).
    struct Cleanup {
        ~Cleanup()
        {
            for (BenchBackend& b : g_backends) {
                try {
                    if (b.db)
                        removeBenchPatient(*b.db);
                } catch (const Error& e) {
                    std::fprintf(stderr, "tavrolin-bench-record: %s\n", qPrintable(e.description()));
                }
            }
            SharedState::current().setUserSettings(nullptr);
            SharedState::current().setConnection(nullptr);
            for (BenchBackend& b : g_backends)
                b.db.reset();
            g_settings = nullptr;
        }
    } cleanup;
    try {
        QString dir = qEnvironmentVariable("TAVROLIN_BENCH_SQLITE");
        if (dir.isEmpty()) {
            dir = scratch.path();
            g_backends[0].db = openSqlite(dir, true);
            Schema::create(*g_backends[0].db);
            Schema::seed(*g_backends[0].db);
            Schema::fill(*g_backends[0].db, 1000);
        } else {
            g_backends[0].db = openSqlite(dir);
        }
        if (const QString pg = qEnvironmentVariable("TAVROLIN_BENCH_PG"); !pg.isEmpty())
            g_backends[1].db = openPostgres(pg);
        initSharedConnection(g_backends[0].db.get());
        SharedState::current().setUserSettings(&settings);
        for (BenchBackend& b : g_backends) {
            if (b.db)
                addBenchPatient(*b.db);
        }
        for (int backend : {0, 1}) {
            if (!g_backends[backend].db)
                continue;
            // One save of the library first: the raw save then writes the same values.
            SharedState::current().setConnection(g_backends[backend].db.get());
            settings.db = g_backends[backend].db.get();
            ctlPatMaster record;
            record.setHospNum(kBenchHosp);
            record.setIdNum(QString());
            record.ValidateData();
            record.Save();
            prepareSaveValues(backend);
        }
        if (!sameStatements(printStatements))
            return 1;
    } catch (const Error& e) {
        std::fprintf(stderr, "tavrolin-bench-record: %s\n%s\n", qPrintable(e.description()), qPrintable(e.statement()));
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tavrolin-bench-record: %s\n", e.what());
        return 1;
    }
    int status = 0;
    if (!printStatements) {
        benchmark::Initialize(&argc, argv);
        RatioReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
    }
    return status;
}

#include "RecordBench.moc"
