#include "RecordDataFixture.h"

#include "Tavrolin/common/SharedState.h"
#include "Tavrolin/platform/Error.h"
#include "Tavrolin/record/SaveOrder.h"
#include "Tavrolin/record/SectionCodes.h"
#include "support/FakeUserSettings.h"
#include "support/MessageRecorder.h"

#include <QThread>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

using namespace Tavrolin;
using namespace Tavrolin::Testing;
using namespace Qt::StringLiterals;

namespace {

const QString kHosp = u"00001234"_s;
const QString kId = u"I100"_s;
// The same number as kId plus a B, which alone makes it an outpatient stay. An update that matched
// only the start of the number would confuse the two.
const QString kVisit = u"I100B"_s;

// Covers both kinds of stay, so a test can also check that the tables of the other kind received
// nothing.
const QStringList kHistoryTables{
    u"tbHisMaster"_s, u"tbHisMaster2"_s, u"tbHisPatientGuarantor"_s, u"tbHisPatientInformant"_s,
    u"tbHisMasterAllergies"_s, u"tbHisOutPatient"_s, u"tbHisOutPatientHistory"_s,
    u"tbHisPatient"_s, u"tbHisPatient2"_s, u"tbHisPatientDiagnosis"_s, u"tbHisPatientHistory"_s,
};

class SaveOrderTest : public RecordDataTest {
protected:
    void SetUp() override
    {
        RecordDataTest::SetUp();
        settings = std::make_unique<FakeUserSettings>(&db(), u"EMP001"_s);
        // The history copies need these settings; without them they fail with a message, as the
        // last test shows.
        SharedState::current().setUserSettings(settings.get());
    }

    void TearDown() override
    {
        // Cleared before the object is destroyed, so that SharedState is not left with a pointer
        // to freed memory.
        SharedState::current().setUserSettings(nullptr);
        settings.reset();
        RecordDataTest::TearDown();
    }

    // Every row a save may copy or write, for both kinds of stay.
    void addRecord(bool master = true)
    {
        // Leaving out this one row still keeps all the others, so a copy or update made despite
        // the missing patient would have rows to work on and would show.
        if (master)
            insert(u"tbMaster"_s, {{u"HospNum"_s, kHosp}, {u"LastName"_s, u"DELA CRUZ"_s}});
        insert(u"tbMaster2"_s, {{u"HospNum"_s, kHosp}, {u"BirthPlace"_s, u"ANTIPOLO"_s}});
        insert(u"tbMasterAllergies"_s, {{u"HospNum"_s, kHosp}, {u"Allergen"_s, u"PENICILLIN"_s}});
        for (const QString& id : {kId, kVisit}) {
            insert(u"tbpatientGuarantor"_s, {{u"IDNum"_s, id}, {u"GuarantorName"_s, u"PEDRO||CRUZ"_s}});
            insert(u"tbpatientInformant"_s, {{u"IDNum"_s, id}, {u"InformantName"_s, u"ANA||CRUZ"_s}});
        }
        insert(u"tbPatient"_s, {{u"HospNum"_s, kHosp}, {u"IDNum"_s, kId}});
        insert(u"tbPatient2"_s, {{u"IDNum"_s, kId}});
        insert(u"tbPatientDiagnosis"_s, {{u"IDNum"_s, kId}, {u"Diagnosis"_s, u"FEVER"_s}});
        insert(u"tbPatientHistory"_s, {{u"IDNum"_s, kId}, {u"ChiefComplaint"_s, u"COUGH"_s}});
        insert(u"tbOutPatient"_s, {{u"HospNum"_s, kHosp}, {u"IDNum"_s, kVisit}});
        insert(u"tbOutPatientHistory"_s, {{u"IDNum"_s, kVisit}, {u"ChiefComplaint"_s, u"HEADACHE"_s}});
    }

    std::map<QString, int> historyCounts()
    {
        std::map<QString, int> out;
        for (const QString& t : kHistoryTables)
            out[t] = count(t);
        return out;
    }

    // Steps that note their names and run the real update.
    SaveSteps recordingSteps(const QString& id, QStringList& calls)
    {
        // The steps take a copy of this object because they run after this function has returned.
        // The list is captured by reference, so that the caller sees the names.
        const RecordQueries q = queries();
        SaveSteps steps;
        steps.updateMaster = [&calls, q] {
            calls << u"UpdateMaster"_s;
            MasterRow m;
            // Differs from the DELA CRUZ that addRecord stores, which lets the tests tell a row
            // from before the update from one after it.
            m.LastName = u"SANTOS"_s;
            m.Sex = u"M"_s;
            q.updateMaster(kHosp, m);
        };
        steps.updateMaster2 = [&calls, q] {
            calls << u"UpdateMaster2"_s;
            q.updateMaster2(kHosp, Master2Row{});
        };
        steps.saveAdmission = [&calls, q, id] {
            calls << u"SaveAdmission"_s;
            // Both kinds of stay note the same step name, so kAllSteps serves for either.
            if (stayKindOf(id) == StayKind::InPatient)
                q.updateInPatient(kHosp, id, InPatientRow{}, InPatient2Row{});
            else
                q.updateOutPatient(kHosp, id, OutPatientRow{});
        };
        steps.updateGuarantor = [&calls, q, id] {
            calls << u"UpdateGuarantor"_s;
            q.updateGuarantor(id, GuarantorRow{});
        };
        steps.updateInformant = [&calls, q, id] {
            calls << u"UpdateInformant"_s;
            q.updateInformant(id, InformantRow{});
        };
        return steps;
    }

    std::unique_ptr<FakeUserSettings> settings;
    MessageRecorder messages;
};

const QStringList kAllSteps{u"UpdateMaster"_s, u"UpdateMaster2"_s, u"SaveAdmission"_s,
                            u"UpdateGuarantor"_s, u"UpdateInformant"_s};

// A hospital number without its tbMaster row (one just issued by the patient link dialog):
// the save would change no master row and report success. It now stops before anything.
TEST_P(SaveOrderTest, WithoutTheMasterRowNothingIsCopiedOrWritten)
{
    addRecord(false);
    // Holds the rows of the patient tables before the attempt, to prove that nothing was changed,
    // which the empty list of calls alone would not show.
    std::map<QString, std::vector<StoredRow>> before;
    for (const QString& t : Schema::tableNames(Schema::Database::PatientData))
        before[t] = readRows(t, {});
    QStringList calls;
    try {
        saveInOrder(queries(), kHosp, kId, recordingSteps(kId, calls));
        // Reached only when saveInOrder returns normally. Without it, a save that raised no error
        // would skip the checks in the handler unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), RecordQueries::kNoPatientRecord);
        EXPECT_EQ(e.description(), u"No patient record with hospital number 00001234; nothing was saved."_s);
    }
    EXPECT_TRUE(calls.isEmpty()) << calls.join(u' ').toStdString();
    EXPECT_TRUE(messages.empty());
    for (const auto& [t, rows] : before) {
        const std::vector<StoredRow> after = readRows(t, {});
        ASSERT_EQ(after.size(), rows.size()) << t.toStdString();
        for (size_t k = 0; k < rows.size(); ++k)
            expectRow(rows[k], after[k], {}, t.toStdString());
    }
}

// One admission number with the history tables it must fill and the steps it must run. History
// tables not named in it must stay empty.
struct StayCase {
    QString idNum;
    QStringList copied;   // history tables that receive one row
    QStringList steps;
};

TEST_P(SaveOrderTest, HistoryCopiesFirstThenTheUpdatesInOrder)
{
    const StayCase cases[] = {
        {kId,
         {u"tbHisMaster"_s, u"tbHisMaster2"_s, u"tbHisPatientGuarantor"_s, u"tbHisPatientInformant"_s,
          u"tbHisMasterAllergies"_s, u"tbHisPatient"_s, u"tbHisPatient2"_s, u"tbHisPatientDiagnosis"_s,
          u"tbHisPatientHistory"_s},
         kAllSteps},
        {kVisit,
         {u"tbHisMaster"_s, u"tbHisMaster2"_s, u"tbHisPatientGuarantor"_s, u"tbHisPatientInformant"_s,
          u"tbHisMasterAllergies"_s, u"tbHisOutPatient"_s, u"tbHisOutPatientHistory"_s},
         kAllSteps},
        // No admission number: the master rows only; no row keyed "" is written.
        {QString(),
         {u"tbHisMaster"_s, u"tbHisMaster2"_s, u"tbHisMasterAllergies"_s},
         {u"UpdateMaster"_s, u"UpdateMaster2"_s}},
    };
    for (const StayCase& c : cases) {
        // Names the admission number in failure messages, since the three cases share the same
        // checks.
        SCOPED_TRACE(c.idNum.toStdString());
        // Clears what the previous case left, history copies included; otherwise the counts of one
        // and the edit number 1 expected below would not hold.
        for (const QString& t : Schema::tableNames(Schema::Database::PatientData))
            exec(u"delete from Patient_Data.%1"_s.arg(t));
        addRecord();
        QStringList calls;
        SaveSteps steps = recordingSteps(c.idNum, calls);
        // Filled at the moment the first update starts. Counting after the save would show that
        // copies exist, but not that they came first.
        std::map<QString, int> copiesWhenUpdating;
        const auto update = steps.updateMaster;
        // The original step is captured by value because the member is being replaced; calling
        // steps.updateMaster from inside would call this wrapper again without end.
        steps.updateMaster = [&, update] {
            copiesWhenUpdating = historyCounts();
            update();
        };
        saveInOrder(queries(), kHosp, c.idNum, steps);

        EXPECT_EQ(calls, c.steps);
        // If the first update never ran, the map is empty and reads as 0, so the tables that
        // should have a copy fail here.
        for (const QString& t : kHistoryTables)
            EXPECT_EQ(copiesWhenUpdating[t], c.copied.contains(t) ? 1 : 0) << t.toStdString();
        // The copies hold the rows as they were before this save, all under one edit number.
        EXPECT_EQ(readRow(u"tbHisMaster"_s, {{u"HospNum"_s, kHosp}}).at(u"lastname"_s), Cell::of(u"DELA CRUZ"_s));
        EXPECT_EQ(readRow(u"tbMaster"_s, {{u"HospNum"_s, kHosp}}).at(u"lastname"_s), Cell::of(u"SANTOS"_s));
        // The history starts empty, so this save gets edit number 1, and the same number in each
        // table ties the copies together.
        for (const QString& t : c.copied)
            EXPECT_EQ(readRows(t, {}).front().at(u"editnum"_s), Cell::of(u"1"_s)) << t.toStdString();
        EXPECT_TRUE(messages.empty()) << messages.texts().join(u'\n').toStdString();
    }
}

// A failure anywhere rolls the whole save back: no copy and no update stays, the steps after it
// do not run, and one error names what failed. The same save run again writes everything, its
// copies numbered as if the failed one had never been.
TEST_P(SaveOrderTest, AFailureWritesNothingAndNamesWhatFailed)
{
    const struct {
        const char* name;
        bool withSettings;
        QStringList calls;
        QString message;
    } cases[] = {
        {"an update fails", true, {u"UpdateMaster"_s, u"UpdateMaster2"_s},
         u"Nothing was saved: the update of tbMaster2 failed (server closed the connection unexpectedly)."_s},
        // Without the user-settings object no copy can be made, so nothing is updated either.
        {"no user-settings object", false, {},
         u"Nothing was saved: the history copies failed (Object variable or With block variable not set)."_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& t : Schema::tableNames(Schema::Database::PatientData))
            exec(u"delete from Patient_Data.%1"_s.arg(t));
        addRecord();
        SharedState::current().setUserSettings(c.withSettings ? settings.get() : nullptr);
        QStringList calls;
        SaveSteps steps = recordingSteps(kId, calls);
        const auto update2 = steps.updateMaster2;
        steps.updateMaster2 = [&calls] {
            calls << u"UpdateMaster2"_s;
            throw Error(Error::DatabaseError, u"server closed the connection unexpectedly"_s);
        };
        try {
            saveInOrder(queries(), kHosp, kId, steps);
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_EQ(e.description(), c.message);
        }
        EXPECT_EQ(calls, c.calls);
        EXPECT_TRUE(messages.empty()) << "one error for the caller, no box of its own";
        for (const QString& t : kHistoryTables)
            EXPECT_EQ(count(t), 0) << t.toStdString();
        EXPECT_EQ(readRow(u"tbMaster"_s, {{u"HospNum"_s, kHosp}}).at(u"lastname"_s), Cell::of(u"DELA CRUZ"_s));

        SharedState::current().setUserSettings(settings.get());
        steps.updateMaster2 = update2;
        calls.clear();
        saveInOrder(queries(), kHosp, kId, steps);
        EXPECT_EQ(calls, kAllSteps);
        EXPECT_EQ(readRow(u"tbMaster"_s, {{u"HospNum"_s, kHosp}}).at(u"lastname"_s), Cell::of(u"SANTOS"_s));
        EXPECT_EQ(readRow(u"tbHisMaster"_s, {{u"HospNum"_s, kHosp}}).at(u"editnum"_s), Cell::of(u"1"_s));
    }
}

// The user-settings object may hand out a connection of its own for the copies. Two
// connections cannot share one transaction (on SQLite the second would wait for the first's
// write lock), so the copies commit first and the updates follow in their own: a failure of an
// update leaves that generation of copies, rows as they still are, and says so.
TEST_P(SaveOrderTest, CopiesOnAConnectionOfTheirOwnCommitBeforeTheUpdates)
{
    addRecord();
    auto history = openAnother();
    settings->connection = history.get();
    QStringList calls;
    SaveSteps steps = recordingSteps(kId, calls);
    const auto update2 = steps.updateMaster2;
    steps.updateMaster2 = [] { throw Error(Error::DatabaseError, u"database or disk is full"_s); };
    try {
        saveInOrder(queries(), kHosp, kId, steps);
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.description(), u"Nothing was saved: the update of tbMaster2 failed (database or disk is full). "
                                   "The history copies made before it were kept."_s);
    }
    EXPECT_EQ(readRow(u"tbMaster"_s, {{u"HospNum"_s, kHosp}}).at(u"lastname"_s), Cell::of(u"DELA CRUZ"_s));
    EXPECT_EQ(count(u"tbHisMaster"_s), 1);
    EXPECT_EQ(count(u"tbHisPatient"_s), 1);

    steps.updateMaster2 = update2;
    saveInOrder(queries(), kHosp, kId, steps);
    EXPECT_EQ(readRow(u"tbMaster"_s, {{u"HospNum"_s, kHosp}}).at(u"lastname"_s), Cell::of(u"SANTOS"_s));
    EXPECT_EQ(count(u"tbHisMaster"_s, {{u"EditNum"_s, u"2"_s}}), 1);
    EXPECT_EQ(readRow(u"tbHisMaster"_s, {{u"EditNum"_s, u"2"_s}}).at(u"lastname"_s), Cell::of(u"DELA CRUZ"_s));
    EXPECT_TRUE(messages.empty());
    settings->connection = &db();
}

// Two desks save the same patient at the same moment, each on its own connection and thread.
// Each save, once it has read its edit number, waits a moment for the other to have read one
// too before it writes its copies: with the number read under no lock both would read the
// same; taken under the patient's lock, the second save can only read after the first has
// committed, so the two copies carry two numbers.
TEST_P(SaveOrderTest, TwoSavesOfOnePatientAtTheSameMomentTakeTwoEditNumbers)
{
    addRecord();
    std::mutex mutex;
    std::condition_variable changed;
    int arrived = 0;
    const auto meet = [&] {
        std::unique_lock lock(mutex);
        ++arrived;
        changed.notify_all();
        changed.wait_for(lock, std::chrono::milliseconds(500), [&] { return arrived >= 2; });
    };
    std::vector<std::string> failures(2);
    const auto desk = [&](int n) {
        try {
            auto connection = openAnother();
            FakeUserSettings own(connection.get(), QStringLiteral("DESK%1").arg(n));
            SharedState& state = SharedState::current();   // this thread's
            state.setConnection(connection.get());
            state.setUserSettings(&own);
            bool met = false;
            connection->setStatementObserver([&](const QString& sql) {
                if (!met && sql.startsWith(u"insert into"_s, Qt::CaseInsensitive)
                    && sql.contains(u"tbhismaster "_s, Qt::CaseInsensitive)) {
                    met = true;
                    meet();
                }
            });
            SaveSteps steps;
            const RecordQueries q(*connection);
            steps.updateMaster = [q, n] {
                MasterRow m;
                m.LastName = QStringLiteral("DESK %1").arg(n);
                m.Sex = u"M"_s;
                q.updateMaster(kHosp, m);
            };
            saveInOrder(q, kHosp, kId, steps);
            connection->setStatementObserver({});
            state.setUserSettings(nullptr);
            state.setConnection(nullptr);
        } catch (const std::exception& e) {
            failures[size_t(n - 1)] = e.what();
        }
    };
    std::thread one(desk, 1);
    std::thread two(desk, 2);
    one.join();
    two.join();
    EXPECT_EQ(failures, (std::vector<std::string>{"", ""}));
    std::set<QString> numbers;
    for (const StoredRow& r : readRows(u"tbHisMaster"_s, {{u"HospNum"_s, kHosp}}))
        numbers.insert(r.at(u"editnum"_s).text);
    EXPECT_EQ(numbers, (std::set<QString>{u"1"_s, u"2"_s}));
    // Each generation is whole: every copy of one save carries its number.
    EXPECT_EQ(count(u"tbHisMaster2"_s, {{u"EditNum"_s, u"1"_s}}), 1);
    EXPECT_EQ(count(u"tbHisMaster2"_s, {{u"EditNum"_s, u"2"_s}}), 1);
}

TAVROLIN_DB_TEST_SUITE(SaveOrderTest);

} // namespace
