// The whole record through the real form, on both backends: master rows, stay, guarantor and
// informant loaded, "&Update", saved unedited with the save button and compared column by
// column; the history copies one save makes for each kind of stay; and a save that meets a fault
// before each of its statements in turn, then is saved again.

#include "MasterFixture.h"

#include "Tavrolin/common/SharedState.h"
#include "Tavrolin/platform/ui/MsgBox.h"
#include "Tavrolin/record/RecordForm.h"
#include "Tavrolin/record/RecordModel.h"
#include "Tavrolin/record/SparePages.h"
#include "Tavrolin/platform/db/SqlDialect.h"
#include "Tavrolin/record/ctlPatMaster_p.h"
#include "schema/Schema.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <algorithm>
#include <set>

namespace Tavrolin::Testing {
namespace {

using namespace Qt::StringLiterals;

const QString kHosp = u"00001234"_s;
const QString kNeighbour = u"00005678"_s;
const QString kUser = u"CLERK9"_s;
// Reference data of Build_File.
const QString kCompany = u"C-0001"_s;
const QString kInsurer = u"H-0001"_s;

using Tables = std::map<QString, std::vector<StoredRow>>;

// One patient's numbers: the in-patient admission and the out-patient visit.
struct Keys {
    QString hosp, in, out;
};

class WholeRecord : public MasterFormTest {
protected:
    // Odd stored values in every column of every table of the record, and the clinical rows
    // that only the history copies carry along (several per key).
    void addRecord(const Keys& k)
    {
        auto master = fullRow(u"tbMaster"_s, {{u"HospNum"_s, k.hosp}}, u"RT"_s);
        master[u"LastName"_s] = s("O'BRIEN ");                                  // apostrophe, trailing blank
        master[u"FirstName"_s] = s("MARIA CONCEPCION ÑIÑA DE LOS SANTOS-BUEN");   // 40 characters, Ñ
        master[u"MiddleName"_s] = QVariant();                                   // null
        master[u"BirthDate"_s] = s("01/25/1990");
        master[u"Sex"_s] = s("X");
        master[u"CivilStatus"_s] = s("6");
        master[u"HouseStreet"_s] = s("12 RIZAL ST.\r\nBLDG 3");
        master[u"TelNum"_s] = s("(02) 8123-4567");
        master[u"CellNum"_s] = s("0917-123-4567");
        master[u"eMail"_s] = QVariant();
        master[u"Age"_s] = 5;
        master[u"isBDayEstimated"_s] = s("Y");
        insert(u"tbMaster"_s, master);

        auto master2 = fullRow(u"tbMaster2"_s, {{u"HospNum"_s, k.hosp}}, u"RT"_s);
        master2[u"Spouse"_s] = s("JUAN SANTOS DELA CRUZ");                      // the older blank form
        master2[u"SpouseMaidenName"_s] = s("OLD MAIDEN NAME");
        master2[u"SpouseTelNum"_s] = s("(02) 8123-4567");
        master2[u"ContactName"_s] = s("ANA||O'HARA");
        master2[u"Mother"_s] = s("MARÍA|ÑORA|DE LOS SANTOS ");
        master2[u"MotherAddress"_s] = s("LINE 1\r\nLINE 2");
        master2[u"Father"_s] = QVariant();
        master2[u"FatherTelNum"_s] = QVariant();
        master2[u"Education"_s] = s("3");
        insert(u"tbMaster2"_s, master2);

        auto patient = fullRow(u"tbPatient"_s, {{u"HospNum"_s, k.hosp}, {u"IDNum"_s, k.in}}, u"RT"_s);
        patient[u"FormDate"_s] = s("03/09/2020 02:15:37 PM");                  // with seconds
        patient[u"ReferredFrom"_s] = s("ST. LUKE'S CLINIC");                   // free text
        patient[u"ISPHIC"_s] = QVariant();
        patient[u"MedicareType"_s] = s("EP");
        patient[u"HospPlan"_s] = s("C");
        patient[u"AccountNum"_s] = kCompany;
        insert(u"tbPatient"_s, patient);
        auto patient2 = fullRow(u"tbPatient2"_s, {{u"IDNum"_s, k.in}}, u"RT"_s);
        patient2[u"Pexlane"_s] = s("OTHER");                                    // free-text classification
        insert(u"tbPatient2"_s, patient2);

        auto visit = fullRow(u"tbOutPatient"_s, {{u"HospNum"_s, k.hosp}, {u"IDNum"_s, k.out}}, u"RT"_s);
        visit[u"FormDate"_s] = s("03/10/2020 08:05:09 AM");
        visit[u"AdmDate"_s] = s("03/10/2020 08:00:00 AM");
        visit[u"ReferralSource"_s] = s("DR. REYES' CLINIC");
        visit[u"ReferralBy"_s] = s("DR. ÑAÑEZ ");
        visit[u"ISPHIC"_s] = QVariant();
        visit[u"MedicareType"_s] = s("EP");
        visit[u"HosPlan"_s] = s("I");
        visit[u"AccountNum"_s] = kInsurer;
        visit[u"DiscountType"_s] = s("XX");
        visit[u"PatientType"_s] = s("CHARITY WARD");
        insert(u"tbOutPatient"_s, visit);

        for (const QString& id : {k.in, k.out}) {
            auto guarantor = fullRow(u"tbpatientGuarantor"_s, {{u"IDNum"_s, id}}, u"RT"_s);
            guarantor[u"GuarantorName"_s] = s("PEDRO CRUZ");
            guarantor[u"GuarantorAddress"_s] = s("LOT 5\r\nBLK 2");
            guarantor[u"GuarantorTelNum"_s] = s("(02) 8123-4567");
            guarantor[u"GuarantorCellNum"_s] = QVariant();
            insert(u"tbpatientGuarantor"_s, guarantor);
            auto informant = fullRow(u"tbpatientInformant"_s, {{u"IDNum"_s, id}}, u"RT"_s);
            informant[u"InformantName"_s] = s("ANA||CRUZ");
            informant[u"InformantTelNum"_s] = s("0917-123-4567");
            informant[u"InformantAddress"_s] = s("STORED BY ANOTHER PROGRAM");
            insert(u"tbpatientInformant"_s, informant);
        }
        for (const char* tag : {"A1", "A2"}) {
            insert(u"tbMasterAllergies"_s, fullRow(u"tbMasterAllergies"_s, {{u"HospNum"_s, k.hosp}}, s(tag)));
            insert(u"tbPatientDiagnosis"_s,
                   fullRow(u"tbPatientDiagnosis"_s, {{u"IDNum"_s, k.in}, {u"HospNum"_s, k.hosp}}, s(tag)));
            insert(u"tbOutPatientHistory"_s,
                   fullRow(u"tbOutPatientHistory"_s, {{u"IDNum"_s, k.out}, {u"HospNum"_s, k.hosp}}, s(tag)));
        }
        insert(u"tbPatientHistory"_s,
               fullRow(u"tbPatientHistory"_s, {{u"IDNum"_s, k.in}, {u"HospNum"_s, k.hosp}}, u"H"_s));
    }

    // Every row of every table of Patient_Data (history tables included).
    Tables everything()
    {
        Tables out;
        for (const Schema::Table& t : Schema::tables()) {
            if (t.database == Schema::Database::PatientData)
                out[t.name] = readRows(t.name, {});
        }
        return out;
    }

    // The rows of one patient and its two stays, table by table.
    Tables rowsOf(const Keys& k)
    {
        Tables out;
        for (const auto& [table, rows] : everything()) {
            std::vector<StoredRow>& mine = out[table];
            for (const StoredRow& r : rows) {
                const auto hosp = r.find(u"hospnum"_s);
                const auto id = r.find(u"idnum"_s);
                if ((hosp != r.end() && hosp->second == Cell::of(k.hosp))
                    || (id != r.end() && (id->second == Cell::of(k.in) || id->second == Cell::of(k.out))))
                    mine.push_back(r);
            }
        }
        return out;
    }

    static bool isHistory(const QString& table) { return !Schema::table(table)->historyOf.isEmpty(); }
    // The history copies of these tables go by hospital number, the others by admission number.
    static bool byHospNum(const QString& source)
    {
        return source == u"tbMaster"_s || source == u"tbMaster2"_s || source == u"tbMasterAllergies"_s;
    }

    // A fresh control on the record, editing: as the library's window opens one.
    void openEditing(const QString& hosp, const QString& id)
    {
        h.reset();   // first: its message recorder puts back the handler it replaced
        h = std::make_unique<RecordHarness>();
        open(hosp, id);
        startEditing();
    }

    // Hands the library another connection, as a host does after reconnecting.
    void handOver(DbConnection& connection)
    {
        SharedState::current().setConnection(&connection);
        settings->connection = &connection;
    }
};

// What every save of the record above changes, beside the stay's own changes.
std::map<QString, std::map<QString, Cell>> recordChanges(bool out)
{
    std::map<QString, std::map<QString, Cell>> changes{
        {u"tbMaster"_s,
         {{u"sex"_s, c("M")},                 // "X" shows as Male
          {u"age"_s, c("30")},                // computed at the save
          {u"isbdayestimated"_s, c("")},
          {u"middlename"_s, c("")},           // NULL texts come back as the empty text
          {u"email"_s, c("")}}},
        {u"tbMaster2"_s,
         {{u"spouse"_s, c("JUAN|SANTOS|DELA CRUZ")},   // rewritten with bars
          {u"spousemaidenname"_s, c("DELA CRUZ")},    // the spouse's last name
          {u"father"_s, c("||")},                     // an empty whole name: three empty parts
          {u"fathertelnum"_s, c("")}}},
        {u"tbpatientGuarantor"_s, {{u"guarantorname"_s, c("PEDRO||CRUZ")}, {u"guarantorcellnum"_s, c("")}}},
    };
    if (out) {
        changes[u"tbOutPatient"_s] = {{u"userid"_s, Cell::of(kUser)}, {u"remarks"_s, c("")}};
    } else {
        changes[u"tbPatient"_s] = {{u"userid"_s, Cell::of(kUser)}};
        changes[u"tbPatient2"_s] = {{u"remarks"_s, c("")}};
    }
    return changes;
}

struct StayCase {
    bool out;
    const char* name;
};
const StayCase kStays[] = {{false, "in-patient admission"}, {true, "out-patient visit"}};

// ---- the round trip of the whole record ------------------------------------------------------

TEST_P(WholeRecord, ARecordSavedUneditedKeepsEveryColumnOfEveryTableButWhatEverySaveChanges)
{
    const Keys mine{kHosp, u"I100"_s, u"1234B"_s};
    addRecord(mine);
    addRecord({kNeighbour, u"I200"_s, u"5678B"_s});
    // Each kind of stay opened by a control that builds its pages, then by one that takes pages
    // built ahead (as every control after a session's first).
    for (const bool ahead : {false, true})
    for (const StayCase& stay : kStays) {
        SCOPED_TRACE(stay.name);
        SCOPED_TRACE(ahead ? "pages built ahead" : "pages built by the control");
        const QString id = stay.out ? mine.out : mine.in;
        const Tables before = everything();
        ctlPatMaster::setBuildAheadEnabled(ahead);
        if (ahead)
            SparePages::finishNow();
        openEditing(kHosp, id);
        ASSERT_FALSE(SparePages::ready()) << "the control did not take the pages built ahead";
        ctlPatMaster::setBuildAheadEnabled(true);
        ASSERT_EQ(ctlPatMasterPrivate::get(&record())->patientPage().ui().lblPatientType->text(), stay.out ? u"OUT"_s : u"IN"_s);
        pressSave();
        ASSERT_EQ(messages().texts(), QStringList{u"Successfully saved."_s});

        const Tables after = everything();
        const auto changes = recordChanges(stay.out);
        for (const auto& [table, rows] : before) {
            SCOPED_TRACE(table.toStdString());
            if (isHistory(table))
                continue;   // the audit test
            const std::vector<StoredRow>& now = after.at(table);
            ASSERT_EQ(now.size(), rows.size());
            for (size_t k = 0; k < rows.size(); ++k) {
                const StoredRow& r = rows[k];
                const auto hosp = r.find(u"hospnum"_s);
                const auto idnum = r.find(u"idnum"_s);
                // The rows this save writes: the master rows by hospital number, the stay's by
                // admission number (and the hospital number where the table has one).
                const bool keyedById = idnum != r.end();
                const bool ours = keyedById ? idnum->second == Cell::of(id)
                                                  && (hosp == r.end() || hosp->second == Cell::of(kHosp))
                                            : hosp != r.end() && hosp->second == Cell::of(kHosp);
                const auto change = changes.find(table);
                expectRow(r, now[k], ours && change != changes.end() ? change->second : std::map<QString, Cell>{},
                          table.toStdString() + (ours ? "" : " (untouched row)"));
            }
        }
        // The master rows were saved by the first case already: this save writes them again
        // unchanged. The stay of the other kind stays as stored.
    }
}

// The model keeps each row as the load read it, and the form harvested unedited gives it back
// but for the columns every save changes (the same ones the round trip above lists).
TEST_P(WholeRecord, TheRowsAsLoadedAndTheRowsHarvestedDifferOnlyWhereEverySaveChanges)
{
    const Keys mine{kHosp, u"I100"_s, u"1234B"_s};
    addRecord(mine);
    for (const StayCase& stay : kStays) {
        SCOPED_TRACE(stay.name);
        const QString id = stay.out ? mine.out : mine.in;
        openEditing(kHosp, id);
        ASSERT_TRUE(record().ValidateData());
        const RecordModel m = ctlPatMasterPrivate::get(&record())->loaded();
        EXPECT_EQ(m.hospNum, kHosp);
        EXPECT_EQ(m.idNum, id);
        EXPECT_EQ(m.stay, stay.out ? StayKind::OutPatient : StayKind::InPatient);
        ASSERT_TRUE(m.master && m.master2 && m.guarantor && m.informant);
        EXPECT_EQ(m.master->LastName, u"O'BRIEN "_s) << "as stored";
        ASSERT_EQ(bool(m.outPatient), stay.out);
        ASSERT_EQ(bool(m.inPatient), !stay.out);

        RecordForm& form = ctlPatMasterPrivate::get(&record())->form();
        std::map<QString, QStringList> changed{
            {u"tbMaster"_s, RecordFields::differences(RecordFields::master(), *m.master,
                                                       RecordFields::harvest(RecordFields::master(), form))},
            {u"tbMaster2"_s, RecordFields::differences(RecordFields::master2(), *m.master2,
                                                        RecordFields::harvest(RecordFields::master2(), form))},
            {u"tbpatientGuarantor"_s,
             RecordFields::differences(RecordFields::guarantor(), *m.guarantor,
                                       RecordFields::harvest(RecordFields::guarantor(), form))},
            {u"tbpatientInformant"_s,
             RecordFields::differences(RecordFields::informant(), *m.informant,
                                       RecordFields::harvest(RecordFields::informant(), form))},
        };
        if (stay.out)
            changed[u"tbOutPatient"_s] = RecordFields::differences(
                RecordFields::outPatient(), *m.outPatient, RecordFields::harvest(RecordFields::outPatient(), form));
        else
            changed[u"tbPatient"_s] = RecordFields::differences(
                RecordFields::inPatient(), *m.inPatient, RecordFields::harvest(RecordFields::inPatient(), form));

        // Of what every save changes, what a row read back can differ in: not the computed
        // columns, nor a NULL that reads as the empty text already, nor a column never loaded.
        std::map<QString, QStringList> expected;
        for (const auto& [table, columns] : recordChanges(stay.out)) {
            if (!changed.count(table))
                continue;
            QStringList& e = expected[table];
            for (const auto& [column, value] : columns) {
                static const QStringList readAlready{u"age"_s, u"isbdayestimated"_s, u"middlename"_s, u"email"_s,
                                                     u"fathertelnum"_s, u"guarantorcellnum"_s, u"remarks"_s};
                if (!readAlready.contains(column))
                    e << column;
            }
        }
        for (auto& [table, columns] : changed) {
            for (QString& c : columns)
                c = c.toLower();
            columns.sort();
            expected[table].sort();
            EXPECT_EQ(columns, expected[table]) << table.toStdString();
        }
    }
}

// ---- the history copies of one save ----------------------------------------------------------

TEST_P(WholeRecord, OneSaveCopiesExactlyTheRowsOfItsKindOfStayWithOneEditNumber)
{
    const Keys mine{kHosp, u"I100"_s, u"1234B"_s};
    addRecord(mine);
    addRecord({kNeighbour, u"I200"_s, u"5678B"_s});
    const std::vector<QString> always{u"tbHisMaster"_s, u"tbHisMaster2"_s, u"tbHisPatientGuarantor"_s,
                                      u"tbHisPatientInformant"_s, u"tbHisMasterAllergies"_s};
    const std::vector<QString> inPatient{u"tbHisPatient"_s, u"tbHisPatient2"_s, u"tbHisPatientDiagnosis"_s,
                                         u"tbHisPatientHistory"_s};
    const std::vector<QString> outPatient{u"tbHisOutPatient"_s, u"tbHisOutPatientHistory"_s};
    int edit = 0;
    for (const StayCase& stay : kStays) {
        SCOPED_TRACE(stay.name);
        ++edit;
        const QString id = stay.out ? mine.out : mine.in;
        const Tables before = everything();
        openEditing(kHosp, id);
        pressSave();
        ASSERT_EQ(messages().texts(), QStringList{u"Successfully saved."_s});
        const Tables after = everything();

        std::vector<QString> named = always;
        for (const QString& t : stay.out ? outPatient : inPatient)
            named.push_back(t);
        for (const Schema::Table& t : Schema::tables()) {
            if (t.database != Schema::Database::PatientData || t.historyOf.isEmpty())
                continue;
            SCOPED_TRACE(t.name.toStdString());
            const std::vector<StoredRow>& was = before.at(t.name);
            const std::vector<StoredRow>& now = after.at(t.name);
            const bool copied = std::find(named.begin(), named.end(), t.name) != named.end();
            // The source rows of this patient and stay as they were before the save.
            const Schema::Table& source = *Schema::table(t.historyOf);
            const QString key = byHospNum(source.name) ? u"hospnum"_s : u"idnum"_s;
            std::vector<StoredRow> sources;
            for (const StoredRow& r : before.at(source.name)) {
                if (r.at(key) == Cell::of(key == u"hospnum"_s ? kHosp : id))
                    sources.push_back(r);
            }
            ASSERT_EQ(now.size(), was.size() + (copied ? sources.size() : 0));
            if (copied) {
                ASSERT_FALSE(sources.empty()) << "the fixture holds a row to copy";
            }
            // The new rows: each a source row as it was, stamped with this save's number.
            std::vector<StoredRow> added;
            for (const StoredRow& r : now) {
                if (std::find(was.begin(), was.end(), r) == was.end())
                    added.push_back(r);
            }
            ASSERT_EQ(added.size(), now.size() - was.size());
            std::vector<StoredRow> copies;
            for (const StoredRow& r : added) {
                EXPECT_EQ(r.at(u"editnum"_s), Cell::of(QString::number(edit)));
                StoredRow copy;
                for (const auto& [column, cell] : sources.front())
                    copy[column] = r.at(column);
                copies.push_back(copy);
            }
            auto order = [](const std::vector<StoredRow>& v) {
                QStringList keys;
                for (const StoredRow& r : v) {
                    QString key;
                    for (const auto& [column, cell] : r)
                        key += column + u'=' + (cell.null ? u"NULL"_s : u'"' + cell.text + u'"') + u'\x1f';
                    keys << key;
                }
                keys.sort();
                return keys;
            };
            EXPECT_EQ(order(copies), order(sources));
        }
        const std::vector<StoredRow> his = readRows(u"tbHisMaster"_s, {{u"HospNum"_s, kHosp}, {u"EditNum"_s, QString::number(edit)}});
        ASSERT_EQ(his.size(), 1u);
        EXPECT_EQ(his[0].at(u"employeecode"_s), c("EMP001"));
    }
}

// ---- a fault at each statement of a save ----------------------------------------------------

// The history tables one save of this kind of stay copies into.
std::vector<QString> copiedTables(bool out)
{
    std::vector<QString> named{u"tbHisMaster"_s, u"tbHisMaster2"_s, u"tbHisPatientGuarantor"_s,
                               u"tbHisPatientInformant"_s, u"tbHisMasterAllergies"_s};
    const std::vector<QString> in{u"tbHisPatient"_s, u"tbHisPatient2"_s, u"tbHisPatientDiagnosis"_s,
                                  u"tbHisPatientHistory"_s};
    const std::vector<QString> visit{u"tbHisOutPatient"_s, u"tbHisOutPatientHistory"_s};
    for (const QString& t : out ? visit : in)
        named.push_back(t);
    return named;
}

enum class Fault {
    Error,        // the statement fails (a lock, a full disk, a refused value)
    EndSession,   // the server ends the session (PostgreSQL) or the connection closes (SQLite)
};

// A fault injected before each statement of a save in turn: nothing of the save stays in any
// table, the clerk sees one message that says so, and the same form saved again writes the
// whole record once (its copies numbered 1, as if the failed save had never been). After an
// ended PostgreSQL session the retry runs on the same connection, reopened; a closed SQLite
// connection is replaced by the host.
TEST_P(WholeRecord, AFaultAtAnyStatementOfASaveWritesNothingAndARetrySavesEverything)
{
    const Keys first{u"00009000"_s, u"I9000"_s, u"9000B"_s};
    addRecord(first);
    const struct {
        Fault fault;
        const char* name;
    } faults[] = {{Fault::Error, "a failing statement"}, {Fault::EndSession, "an ended session"}};
    int patient = 0;
    for (const StayCase& stay : kStays) {
        SCOPED_TRACE(stay.name);
        // The statements of a whole save, on a connection as fresh as the ones below.
        QStringList statements;
        {
            auto clean = openAnother();
            handOver(*clean);
            openEditing(first.hosp, stay.out ? first.out : first.in);
            clean->setStatementObserver([&](const QString& sql) { statements << sql; });
            pressSave();
            clean->setStatementObserver({});
            ASSERT_EQ(messages().texts(), QStringList{u"Successfully saved."_s});
            handOver(db());
        }
        ASSERT_GE(statements.size(), stay.out ? 14 : 17) << statements.join(u'\n').toStdString();
        EXPECT_TRUE(statements.contains(u"BEGIN"_s)) << statements.join(u'\n').toStdString();
        EXPECT_EQ(statements.back(), u"COMMIT"_s);

        for (const auto& f : faults) {
            for (int cut = 0; cut < statements.size(); ++cut) {
                SCOPED_TRACE(std::string(f.name) + " before statement " + std::to_string(cut + 1) + ": "
                             + statements[cut].left(60).toStdString());
                ++patient;
                const Keys k{QStringLiteral("%1").arg(10000 + patient, 8, 10, QChar(u'0')),
                             QStringLiteral("I%1").arg(patient), QStringLiteral("%1B").arg(patient)};
                addRecord(k);
                const QString id = stay.out ? k.out : k.in;
                auto connection = openAnother();
                handOver(*connection);
                openEditing(k.hosp, id);
                const Tables before = rowsOf(k);

                int seen = 0;
                bool acting = false;
                connection->setStatementObserver([&](const QString&) {
                    if (acting || seen++ != cut)
                        return;   // endSession's own statements, and all but the k-th
                    if (f.fault == Fault::Error)
                        throw Error(Error::DatabaseError, u"database or disk is full"_s, u"13"_s, QString());
                    acting = true;
                    endSession(*connection);
                    acting = false;
                });
                QSignalSpy saved(&record(), &ctlPatMaster::Saved);
                pressSave();
                connection->setStatementObserver({});

                EXPECT_EQ(saved.count(), 0);
                ASSERT_EQ(messages().count(), 1) << messages().texts().join(u'\n').toStdString();
                const Message told = messages().last();
                EXPECT_TRUE(told.text.startsWith(u"Nothing was saved: "_s)) << told.text.toStdString();
                if (f.fault == Fault::Error)
                    EXPECT_TRUE(told.text.contains(u"(database or disk is full)"_s)) << told.text.toStdString();
                EXPECT_EQ(told.title, u"Tavrolin"_s);
                EXPECT_EQ(told.icon, MsgIcon::Critical);
                EXPECT_TRUE(record().isEnabled());
                EXPECT_EQ(rowsOf(k), before) << "nothing of the save stayed";

                // The same form, saved again.
                std::unique_ptr<DbConnection> replaced;
                if (f.fault == Fault::EndSession && backend() == Backend::SQLite) {
                    replaced = openAnother();
                    handOver(*replaced);
                }
                messages().clear();
                pressSave();
                ASSERT_EQ(messages().texts(), QStringList{u"Successfully saved."_s});
                EXPECT_EQ(saved.count(), 1);
                const Tables after = rowsOf(k);
                const auto changes = recordChanges(stay.out);
                const std::vector<QString> copied = copiedTables(stay.out);
                for (const auto& [table, rows] : before) {
                    SCOPED_TRACE(table.toStdString());
                    const std::vector<StoredRow>& now = after.at(table);
                    if (isHistory(table)) {
                        const QString source = Schema::table(table)->historyOf;
                        size_t copies = 0;
                        if (std::find(copied.begin(), copied.end(), table) != copied.end()) {
                            for (const StoredRow& r : before.at(source))
                                copies += byHospNum(source) || r.at(u"idnum"_s) == Cell::of(id) ? 1 : 0;
                        }
                        ASSERT_EQ(now.size(), rows.size() + copies);
                        for (const StoredRow& r : now)
                            EXPECT_EQ(r.at(u"editnum"_s), c("1"));
                        continue;
                    }
                    ASSERT_EQ(now.size(), rows.size());
                    for (size_t r = 0; r < rows.size(); ++r) {
                        const auto hosp = rows[r].find(u"hospnum"_s);
                        const auto idnum = rows[r].find(u"idnum"_s);
                        const bool ours = idnum != rows[r].end() ? idnum->second == Cell::of(id) : hosp != rows[r].end();
                        const auto change = changes.find(table);
                        expectRow(rows[r], now[r],
                                  ours && change != changes.end() ? change->second : std::map<QString, Cell>{},
                                  table.toStdString() + (ours ? "" : " (the other stay)"));
                    }
                }
                handOver(db());
            }
        }
    }
}

TAVROLIN_DB_TEST_SUITE(WholeRecord);

} // namespace
} // namespace Tavrolin::Testing
