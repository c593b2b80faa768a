/*
 * Checks that clsAuditTrail copies a patient's current rows into the tbHis tables under the next
 * edit number. The fixture publishes a fake user-settings object in SharedState, from which the
 * trail takes its connection and the employee code; a copy that fails shows up as a recorded
 * message, not as an exception. A typical test fills the source tables through db(), runs audit()
 * and reads the history tables back by hospital number or admission number. The shared settings
 * pointer has to be in place before a trail runs and is taken back in TearDown.
 */
#include "Tavrolin/audit/clsAuditTrail.h"
#include "Tavrolin/common/SharedState.h"
#include "Tavrolin/platform/Clock.h"
#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/db/Recordset.h"
#include "Tavrolin/platform/db/SqlDialect.h"
#include "Tavrolin/platform/db/Statement.h"
#include "support/DbTest.h"
#include "support/FakeUserSettings.h"
#include "support/HeldWriteLock.h"
#include "support/MessageRecorder.h"

#include <QElapsedTimer>
#include <memory>

using namespace Tavrolin;
using namespace Tavrolin::Testing;

namespace {

using Row = std::vector<QVariant>;

// Two patients, so that a test can show that rows and edit numbers of the one never leak into the
// other.
const QString kHosp = QStringLiteral("00001234");
const QString kOtherHosp = QStringLiteral("00009999");

class AuditTrailTest : public DbTest {
protected:
    // The base class comes first because the settings object is built on the address of db().
    // SharedState gets a plain pointer, while the fixture keeps the ownership.
    void SetUp() override
    {
        DbTest::SetUp();
        settings = std::make_unique<FakeUserSettings>(&db(), QStringLiteral("EMP001"));
        SharedState::current().setUserSettings(settings.get());
        // Every statement goes through the user-settings object's connection, never the
        // shared one.
        SharedState::current().setConnection(nullptr);
    }

    // The reverse order of SetUp: the shared pointer is cleared before the object it points to is
    // destroyed, and that object goes before the database whose connection it was given.
    void TearDown() override
    {
        SharedState::current().setUserSettings(nullptr);
        settings.reset();
        DbTest::TearDown();
    }

    // The patient's master rows and, for another patient, rows that must never be copied.
    void addPatient(const QString& hosp)
    {
        // The values are picked to be awkward for a copy: a quote in the middle name, a null
        // telephone number, a date, a number and, in tbMaster2, a spouse name holding the "||"
        // separator.
        Statement m;
        m.sql(u"insert into ").table(QStringLiteral("Patient_Data..tbMaster"))
            .sql(u" (HospNum, LastName, FirstName, MiddleName, BirthDate, Sex, Age, TelNum) values (")
            .text(hosp).sql(u", ").text(QStringLiteral("DELA CRUZ")).sql(u", ")
            .text(QStringLiteral("JUAN")).sql(u", ").text(QStringLiteral("O'BRIEN")).sql(u", ")
            .date(QStringLiteral("01/25/1990")).sql(u", ").text(QStringLiteral("M")).sql(u", ")
            .value(30).sql(u", ").value(QVariant()).sql(u")");
        db().execute(m);
        Statement m2;
        m2.sql(u"insert into ").table(QStringLiteral("Patient_Data..tbMaster2"))
            .sql(u" (HospNum, BirthPlace, Spouse) values (").text(hosp).sql(u", ")
            .text(QStringLiteral("ANTIPOLO")).sql(u", ").text(QStringLiteral("MARIA||SANTOS"))
            .sql(u")");
        db().execute(m2);
    }

    // Can be called repeatedly for one patient, which gives several source rows under one hospital
    // number. The patient need not have a tbMaster row.
    void addAllergy(const QString& hosp, const QString& allergen)
    {
        Statement s;
        s.sql(u"insert into ").table(QStringLiteral("Patient_Data..tbMasterAllergies"))
            .sql(u" (HospNum, Allergen, Reaction, RecordDate) values (").text(hosp).sql(u", ")
            .text(allergen).sql(u", ").text(QStringLiteral("RASH")).sql(u", ")
            .dateTime(QStringLiteral("03/10/2020 02:15:37 PM")).sql(u")");
        db().execute(s);
    }

    // One row in every stay table under the admission number (so that a test sees which set
    // the copy took), plus the guarantor and informant rows.
    void addStay(const QString& hosp, const QString& id, bool guarantor = true)
    {
        // Takes the column list as SQL text and binds the values in the same order, so the two
        // lists must match in length and order. Values all go in as text, which is enough for the
        // columns used here.
        const auto row = [&](const char* table, const char* columns, const QStringList& values) {
            Statement s;
            s.sql(u"insert into ").table(QStringLiteral("Patient_Data..") + QLatin1StringView(table))
                .sql(u" (").sql(QString::fromLatin1(columns)).sql(u") values (");
            for (int i = 0; i < values.size(); ++i) {
                if (i)
                    s.sql(u", ");
                s.text(values[i]);
            }
            s.sql(u")");
            db().execute(s);
        };
        row("tbPatient", "HospNum, IDNum, UserID", {hosp, id, QStringLiteral("U1")});
        row("tbPatient2", "IDNum, Remarks", {id, QStringLiteral("ward 3")});
        row("tbPatientDiagnosis", "IDNum, HospNum, Diagnosis", {id, hosp, QStringLiteral("FEVER")});
        row("tbPatientHistory", "IDNum, HospNum, ChiefComplaint", {id, hosp, QStringLiteral("COUGH")});
        row("tbOutPatient", "HospNum, IDNum, UserID", {hosp, id, QStringLiteral("U2")});
        row("tbOutPatientHistory", "IDNum, HospNum, ChiefComplaint", {id, hosp, QStringLiteral("HEADACHE")});
        // Leaving the guarantor out gives a stay with a source row missing, while its other tables
        // are filled.
        if (guarantor)
            row("tbPatientGuarantor", "IDNum, GuarantorName", {id, QStringLiteral("PEDRO||CRUZ")});
        row("tbPatientInformant", "IDNum, InformantName", {id, QStringLiteral("ANA||CRUZ")});
    }

    // Uses a new trail object each time, as a separate save would. The number can therefore not be
    // carried over in memory: a second call gets 2 only because the first call's history rows are
    // in the database.
    void audit(const QString& hosp, const QString& id)
    {
        clsAuditTrail trail;
        trail.setHospNum(hosp);
        trail.setIdNum(id);
        trail.AuditTrailMain();
        lastEditNum = trail.editNum();
    }

    // Returns whole rows with the fields in table order, so that callers can compare a copy with
    // its source by position. Without orderBy the order of several rows is left to the database,
    // so a caller that indexes the result has to pass one.
    std::vector<Row> rows(const QString& table, const QString& keyColumn, const QString& key,
                          const QString& orderBy = QString())
    {
        Statement s;
        s.sql(u"select * from ").table(QStringLiteral("Patient_Data..") + table)
            .sql(u" where ").column(keyColumn).sql(u" = ").text(key);
        if (!orderBy.isEmpty())
            s.sql(u" order by ").expression(orderBy);
        Recordset rs = db().query(s);
        std::vector<Row> out;
        while (!rs.isEOF()) {
            Row r;
            for (int i = 0; i < rs.fieldCount(); ++i)
                r.push_back(rs.field(i).value());
            out.push_back(std::move(r));
            rs.MoveNext();
        }
        return out;
    }

    int count(const QString& table, const QString& keyColumn, const QString& key)
    {
        return int(rows(table, keyColumn, key).size());
    }

    // Sorted by EditNum, so the result can be compared with a fixed list. Copies of several source
    // rows show as repeats, for instance 1, 1, 1 for three rows copied in one audit.
    std::vector<qint64> editNumbers(const QString& table, const QString& keyColumn, const QString& key)
    {
        Statement s;
        s.sql(u"select EditNum from ").table(QStringLiteral("Patient_Data..") + table)
            .sql(u" where ").column(keyColumn).sql(u" = ").text(key).sql(u" order by EditNum");
        Recordset rs = db().query(s);
        std::vector<qint64> out;
        for (; !rs.isEOF(); rs.MoveNext())
            out.push_back(rs.value(QStringLiteral("EditNum")).toLongLong());
        return out;
    }

    // Plants a bare history row to set where the count starts, without running an audit. Such a
    // row exists in tbHisMaster alone; a null editNum is allowed and stands for a row that never
    // got a number.
    void addHistoryEditNum(const QString& hosp, const QVariant& editNum)
    {
        Statement s;
        s.sql(u"insert into ").table(QStringLiteral("Patient_Data..tbHisMaster"))
            .sql(u" (HospNum, EditNum) values (").text(hosp).sql(u", ").value(editNum).sql(u")");
        db().execute(s);
    }

    // Owned here and merely lent to SharedState, so it has to outlive each use of the trail in a
    // test.
    std::unique_ptr<FakeUserSettings> settings;
    MessageRecorder messages;
    // Starts at -1, a value that no test expects, so that a forgotten audit() cannot pass for the
    // 0 of a failed read.
    qint64 lastEditNum = -1;
};

// The next number is one above the highest that the patient's history holds, and the master copies
// and the stay copies of one audit share it.
TEST_P(AuditTrailTest, EditNumbersCountUpPerPatient)
{
    addPatient(kHosp);
    addPatient(kOtherHosp);
    addStay(kHosp, QStringLiteral("I100"));
    addHistoryEditNum(kOtherHosp, 41);   // another patient's history does not count

    audit(kHosp, QStringLiteral("I100"));
    EXPECT_EQ(lastEditNum, 1);
    audit(kHosp, QStringLiteral("I100"));
    EXPECT_EQ(lastEditNum, 2);
    EXPECT_EQ(editNumbers(QStringLiteral("tbHisMaster"), QStringLiteral("HospNum"), kHosp),
              (std::vector<qint64>{1, 2}));
    EXPECT_EQ(editNumbers(QStringLiteral("tbHisPatient"), QStringLiteral("IDNum"), QStringLiteral("I100")),
              (std::vector<qint64>{1, 2}));
    EXPECT_TRUE(messages.empty()) << messages.texts().join(u'\n').toStdString();

    // GetEditNum works without an admission number and copies nothing. The planted 41 gives 41 + 1
    // = 42, untouched by the two audits of the first patient.
    clsAuditTrail other;
    other.setHospNum(kOtherHosp);
    EXPECT_EQ(other.GetEditNum(), 42);
}

// With nothing but a null in the history the highest number counts as 0, so the next is 1. With
// null, 4 and null it is 4, so the next is 5. The same trail object gives both answers, which
// shows that the number is read again at each call.
TEST_P(AuditTrailTest, NullEditNumbersCountAsZero)
{
    addHistoryEditNum(kHosp, QVariant());
    clsAuditTrail trail;
    trail.setHospNum(kHosp);
    EXPECT_EQ(trail.GetEditNum(), 1);

    addHistoryEditNum(kHosp, 4);
    addHistoryEditNum(kHosp, QVariant());
    EXPECT_EQ(trail.GetEditNum(), 5);
    EXPECT_TRUE(messages.empty());
}

// The 16-bit number of old wrapped after 32767 edits and stamped the copies 0.
TEST_P(AuditTrailTest, EditNumbersNeverWrap)
{
    addPatient(kHosp);
    // 32767 is the largest signed 16-bit value, so the next number, 32768, is the first that needs
    // a wider type.
    addHistoryEditNum(kHosp, 32767);
    audit(kHosp, QStringLiteral("I1"));
    EXPECT_EQ(lastEditNum, 32768);
    // Five thousand million is beyond 32 bits as well, so an int anywhere between the query and
    // editNum() would show here.
    addHistoryEditNum(kHosp, Q_INT64_C(5000000000));
    audit(kHosp, QStringLiteral("I1"));
    EXPECT_EQ(lastEditNum, Q_INT64_C(5000000001));
    // Read from tbHisMaster2 because the planted rows are in tbHisMaster. Here just the two
    // audited copies appear: 32768 and 5000000001.
    const std::vector<qint64> numbers =
        editNumbers(QStringLiteral("tbHisMaster2"), QStringLiteral("HospNum"), kHosp);
    EXPECT_EQ(numbers, (std::vector<qint64>{32768, Q_INT64_C(5000000001)}));
    EXPECT_TRUE(messages.empty());
}

TEST_P(AuditTrailTest, AdmissionNumberChoosesTheStayTables)
{
    // A capital B anywhere in the admission number makes it an out-patient visit: at the end, at
    // the start, in the middle or before trailing spaces. A small b does not count, so "100b" is
    // an in-patient stay.
    const struct {
        const char* id;
        bool outPatient;
    } cases[] = {
        {"100B", true}, {"  100B  ", true}, {"100b", false}, {"B100", true}, {"12B34", true}, {"", false},
    };
    const QStringList outTables{QStringLiteral("tbHisOutPatient"), QStringLiteral("tbHisOutPatientHistory")};
    const QStringList inTables{QStringLiteral("tbHisPatient"), QStringLiteral("tbHisPatient2"),
                               QStringLiteral("tbHisPatientDiagnosis"), QStringLiteral("tbHisPatientHistory")};
    addPatient(kHosp);
    for (const auto& c : cases) {
        const QString id = QString::fromLatin1(c.id);
        // Fills the in-patient and the out-patient tables alike, so an empty history table means
        // that the trail did not choose it, not that there was nothing to copy.
        addStay(kHosp, id);
        // The same patient is audited once per case, so the master copies pile up. The counts
        // below are by admission number and stay at 0 or 1, which also needs "100B" and its padded
        // form to be kept as different keys.
        audit(kHosp, id);
        for (const QString& t : outTables)
            EXPECT_EQ(count(t, QStringLiteral("IDNum"), id), c.outPatient ? 1 : 0) << c.id << " " << t.toStdString();
        for (const QString& t : inTables)
            EXPECT_EQ(count(t, QStringLiteral("IDNum"), id), c.outPatient ? 0 : 1) << c.id << " " << t.toStdString();
        // The always-copied rows, whatever the stay.
        EXPECT_EQ(count(QStringLiteral("tbHisPatientGuarantor"), QStringLiteral("IDNum"), id), 1) << c.id;
        EXPECT_EQ(count(QStringLiteral("tbHisPatientInformant"), QStringLiteral("IDNum"), id), 1) << c.id;
        // The static test has to agree with the tables that the copy really took, since it can be
        // called without a trail.
        EXPECT_EQ(clsAuditTrail::isOutPatientVisit(id), c.outPatient) << c.id;
    }
    EXPECT_TRUE(messages.empty()) << messages.texts().join(u'\n').toStdString();
}

// Three allergies and two audits give 1, 1, 1, 2, 2, 2: the number is settled once per audit and
// put on all the rows copied, not counted up per row.
TEST_P(AuditTrailTest, EveryAllergyRowGetsTheSameEditNumber)
{
    addPatient(kHosp);
    for (const char* a : {"PENICILLIN", "SHRIMP", "PEANUTS"})
        addAllergy(kHosp, QString::fromLatin1(a));
    // This row must stay behind, as the copy is limited to the hospital number of the trail.
    addAllergy(kOtherHosp, QStringLiteral("DUST"));
    audit(kHosp, QStringLiteral("I1"));
    audit(kHosp, QStringLiteral("I1"));
    EXPECT_EQ(editNumbers(QStringLiteral("tbHisMasterAllergies"), QStringLiteral("HospNum"), kHosp),
              (std::vector<qint64>{1, 1, 1, 2, 2, 2}));
    EXPECT_EQ(count(QStringLiteral("tbHisMasterAllergies"), QStringLiteral("HospNum"), kOtherHosp), 0);
}

// A source table without a matching row is a normal case: the copy ends with no rows and no
// message. The informant row of the same stay is still copied.
TEST_P(AuditTrailTest, NoGuarantorRowCopiesNothingAndSaysNothing)
{
    addPatient(kHosp);
    addStay(kHosp, QStringLiteral("I7"), false);
    audit(kHosp, QStringLiteral("I7"));
    EXPECT_EQ(count(QStringLiteral("tbHisPatientGuarantor"), QStringLiteral("IDNum"), QStringLiteral("I7")), 0);
    EXPECT_EQ(count(QStringLiteral("tbHisPatientInformant"), QStringLiteral("IDNum"), QStringLiteral("I7")), 1);
    EXPECT_TRUE(messages.empty());
}

TEST_P(AuditTrailTest, ANullEmployeeCodeStoresTheEmptyText)
{
    addPatient(kHosp);
    // The employee code goes into the tbMaster copy only, so that is the table to look at.
    settings->employeeCode = QVariant();
    audit(kHosp, QStringLiteral("I1"));
    Statement s;
    s.sql(u"select EmployeeCode from ").table(QStringLiteral("Patient_Data..tbHisMaster"))
        .sql(u" where HospNum = ").text(kHosp);
    Recordset rs = db().query(s);
    ASSERT_FALSE(rs.isEOF());
    // The null check is needed beside the text check, because a null QString compares equal to an
    // empty one and the text alone would not tell the two apart.
    EXPECT_FALSE(rs.field(QStringLiteral("EmployeeCode")).isNull());
    EXPECT_EQ(rs.text(QStringLiteral("EmployeeCode")), QString());
}

TEST_P(AuditTrailTest, NoUserSettingsObjectGivesOneMessagePerRoutineAndNoRows)
{
    addPatient(kHosp);
    addStay(kHosp, QStringLiteral("I1"));
    // Taken away only after the rows are written. The fixture's own queries go through db() and
    // keep working, so the tables can still be counted afterwards.
    SharedState::current().setUserSettings(nullptr);
    audit(kHosp, QStringLiteral("I1"));
    // The edit number, five copies always, four for an in-patient stay.
    ASSERT_EQ(messages.count(), 10);
    // Each routine reports for itself and the trail carries on, so the messages are alike: one for
    // the edit number and one for each of the 5 + 4 copies.
    for (const Message& m : messages.messages()) {
        EXPECT_EQ(m.text, QStringLiteral("Object variable or With block variable not set"));
        EXPECT_EQ(m.title, QStringLiteral("Tavrolin"));
        EXPECT_EQ(m.buttons, MsgButtons::OK);
    }
    // A failed read of the edit number leaves it at 0, which no successful read gives, since the
    // first real number is 1.
    EXPECT_EQ(lastEditNum, 0);
    for (const char* t : {"tbHisMaster", "tbHisMaster2", "tbHisMasterAllergies"})
        EXPECT_EQ(count(QString::fromLatin1(t), QStringLiteral("HospNum"), kHosp), 0) << t;
    for (const char* t : {"tbHisPatient", "tbHisPatient2", "tbHisPatientGuarantor", "tbHisPatientInformant"})
        EXPECT_EQ(count(QString::fromLatin1(t), QStringLiteral("IDNum"), QStringLiteral("I1")), 0) << t;
}

TEST_P(AuditTrailTest, AUserSettingsObjectWithoutAConnectionOrCodeIsShownPerRoutine)
{
    addPatient(kHosp);
    settings->connection = nullptr;
    // The B makes this an out-patient visit, which has two stay tables instead of four: 1 + 5 + 2
    // = 8 messages.
    audit(kHosp, QStringLiteral("I1B"));
    EXPECT_EQ(messages.count(), 8);   // edit number, five copies, two out-patient copies

    // An object that lacks EmployeeCode: only the tbMaster copy fails.
    messages.clear();
    // A plain QObject with a single dynamic property: the trail finds the connection by the
    // property name and needs no particular settings class.
    QObject bare;
    // The cast makes the variant hold a QObject pointer rather than a pointer to the connection's
    // own class.
    bare.setProperty("sqlconnection", QVariant::fromValue(static_cast<QObject*>(&db())));
    SharedState::current().setUserSettings(&bare);
    audit(kHosp, QStringLiteral("I1B"));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Object doesn't support this property or method"));
    EXPECT_EQ(count(QStringLiteral("tbHisMaster"), QStringLiteral("HospNum"), kHosp), 0);
    // The first audit had no connection and left no rows, so this single copy comes from the
    // second one. It needs no employee code and so goes through where the tbMaster copy fails.
    EXPECT_EQ(count(QStringLiteral("tbHisMaster2"), QStringLiteral("HospNum"), kHosp), 1);
}

TEST_P(AuditTrailTest, ACopyTheDatabaseRefusesDoesNotStopTheNext)
{
    addPatient(kHosp);
    addStay(kHosp, QStringLiteral("I1"));
    // A history table whose layout no longer matches its source.
    exec(QStringLiteral("drop table Patient_Data.tbHisMaster2"));
    // One column cannot take the source columns and the edit number, so the database refuses this
    // copy. The source table is left as it was.
    exec(QStringLiteral("create table Patient_Data.tbHisMaster2 (HospNum varchar(20))"));

    clsAuditTrail trail;
    trail.setHospNum(kHosp);
    trail.setIdNum(QStringLiteral("I1"));
    trail.AuditTrailMain();
    ASSERT_EQ(messages.count(), 1);
    // The wording is the database's and depends on the backend, so it is enough that there is one.
    EXPECT_FALSE(messages.last().text.isEmpty());
    EXPECT_EQ(messages.last().title, QStringLiteral("Tavrolin"));
    // These copies stand for the three groups: another master table, a row copied for any stay,
    // and an in-patient table. One refusal must cost no more than its own copy.
    EXPECT_EQ(count(QStringLiteral("tbHisMaster"), QStringLiteral("HospNum"), kHosp), 1);
    EXPECT_EQ(count(QStringLiteral("tbHisPatientGuarantor"), QStringLiteral("IDNum"), QStringLiteral("I1")), 1);
    EXPECT_EQ(count(QStringLiteral("tbHisPatientHistory"), QStringLiteral("IDNum"), QStringLiteral("I1")), 1);

    // The result tells a single caller whether the copy went through. The same trail then succeeds
    // with tbMaster, so a failure leaves nothing behind that blocks the next copy.
    EXPECT_FALSE(trail.CopyToHistory({QStringLiteral("tbMaster2"), QStringLiteral("tbHisMaster2"),
                                      QStringLiteral("HospNum"), true}));
    EXPECT_TRUE(trail.CopyToHistory({QStringLiteral("tbMaster"), QStringLiteral("tbHisMaster"),
                                     QStringLiteral("HospNum"), true}));
}

// Two saves: each generation of history rows holds the record as it was before that save.
TEST_P(AuditTrailTest, HistoryRowsAreTheSourceRowsPlusEditNumbers)
{
    // The server's clock stamps tbHisMaster, not the library's.
    Clock::setFixed(QDateTime(QDate(2001, 1, 1), QTime(0, 0)));
    const QString id = QStringLiteral("I55");
    addPatient(kHosp);
    addStay(kHosp, id);
    addAllergy(kHosp, QStringLiteral("PENICILLIN"));

    const QStringList hospTables{QStringLiteral("tbMaster"), QStringLiteral("tbMaster2"),
                                 QStringLiteral("tbMasterAllergies")};
    const QStringList idTables{QStringLiteral("tbPatientGuarantor"), QStringLiteral("tbPatientInformant"),
                               QStringLiteral("tbPatient"), QStringLiteral("tbPatient2"),
                               QStringLiteral("tbPatientDiagnosis"), QStringLiteral("tbPatientHistory")};
    // Swaps the "tb" in front for "tbHis": tbPatient2 becomes tbHisPatient2.
    const auto historyOf = [](const QString& t) { return QStringLiteral("tbHis") + t.mid(2); };
    // What each source table held just before each audit, by save and table name. This is what the
    // history rows are compared with later.
    std::map<QString, std::vector<Row>> before[2];

    // The order inside the loop is the point: read the source, audit, then update. The first copy
    // must hold DELA CRUZ, and the second SANTOS with age 31; the age 32 written last reaches no
    // copy.
    for (int save = 0; save < 2; ++save) {
        for (const QString& t : hospTables)
            before[save][t] = rows(t, QStringLiteral("HospNum"), kHosp);
        for (const QString& t : idTables)
            before[save][t] = rows(t, QStringLiteral("IDNum"), id);
        audit(kHosp, id);
        // What the save then writes.
        Statement u;
        u.sql(u"update ").table(QStringLiteral("Patient_Data.dbo.tbMaster"))
            .sql(u" set LastName = ").text(QStringLiteral("SANTOS")).sql(u", Age = ").value(31 + save)
            .sql(u" where HospNum = ").text(kHosp);
        db().execute(u);
        Statement g;
        g.sql(u"update ").table(QStringLiteral("Patient_Data.dbo.tbpatientGuarantor"))
            .sql(u" set GuarantorName = ").text(QStringLiteral("NEW %1").arg(save))
            .sql(u" where IDNum = ").text(id);
        db().execute(g);
    }
    // Set free before the first ASSERT, which would leave the function on failure and keep the
    // clock fixed for the tests that follow.
    Clock::setFixed({});
    ASSERT_TRUE(messages.empty()) << messages.texts().join(u'\n').toStdString();

    for (const QString& t : hospTables + idTables) {
        const QString key = hospTables.contains(t) ? QStringLiteral("HospNum") : QStringLiteral("IDNum");
        // Sorting by EditNum lets history[0] stand for the first save and history[1] for the
        // second.
        const std::vector<Row> history = rows(historyOf(t), key, key == u"HospNum" ? kHosp : id, QStringLiteral("EditNum"));
        ASSERT_EQ(history.size(), 2u) << t.toStdString();
        for (int save = 0; save < 2; ++save) {
            const Row& source = before[save][t].at(0);
            const Row& copy = history[save];
            // The history tables have the source columns first, in the same order, and the added
            // ones at the end. tbHisMaster has three of these, the edit number, the employee code
            // and the time of the edit; the others have the edit number alone.
            const size_t added = t == u"tbMaster" ? 3 : 1;
            ASSERT_EQ(copy.size(), source.size() + added) << t.toStdString();
            // Compared as text, so that a value counts as equal even if the two tables return it
            // in different variant types.
            for (size_t c = 0; c < source.size(); ++c)
                EXPECT_EQ(Field::textOf(copy[c]), Field::textOf(source[c]))
                    << t.toStdString() << " column " << c << " save " << save;
            EXPECT_EQ(copy[source.size()].toLongLong(), save + 1) << t.toStdString();
            if (t == u"tbMaster") {
                EXPECT_EQ(copy[source.size() + 1].toString(), QStringLiteral("EMP001"));
                const QDateTime stamp = copy[source.size() + 2].toDateTime();
                ASSERT_TRUE(stamp.isValid());
                // A day of slack absorbs a time zone difference between the server and this
                // machine, yet still rules out the fixed clock of 2001.
                EXPECT_LT(qAbs(stamp.secsTo(QDateTime::currentDateTime())), 24 * 3600);
            }
        }
    }
    // The second generation holds what the first save wrote.
    const std::vector<Row> masters = rows(QStringLiteral("tbHisMaster"), QStringLiteral("HospNum"), kHosp,
                                          QStringLiteral("EditNum"));
    // Column 1 is LastName, the second column after HospNum.
    EXPECT_EQ(masters[0][1].toString(), QStringLiteral("DELA CRUZ"));
    EXPECT_EQ(masters[1][1].toString(), QStringLiteral("SANTOS"));
}

TEST_P(AuditTrailTest, NumbersAreKeptAsTextAndANullIsRefused)
{
    clsAuditTrail trail;
    // An integer is accepted and turned into its text, while the blanks around an admission number
    // below are kept as they are, not trimmed.
    trail.setHospNum(12345);
    EXPECT_EQ(trail.HospNum(), QStringLiteral("12345"));
    trail.setIdNum(QStringLiteral(" 7B "));
    EXPECT_EQ(trail.IdNum(), QStringLiteral(" 7B "));
    // Both setters have to refuse a null in the same way, with error number 94, so they are run
    // through one loop by member pointer.
    for (auto write : {&clsAuditTrail::setHospNum, &clsAuditTrail::setIdNum}) {
        try {
            (trail.*write)(QVariant());
            ADD_FAILURE() << "a null was taken";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), 94);
            EXPECT_EQ(e.description(), QStringLiteral("Invalid use of Null"));
        }
    }
    // The refused write has left the earlier number in place.
    EXPECT_EQ(trail.HospNum(), QStringLiteral("12345"));
}

TEST_P(AuditTrailTest, AQuoteInAKeyIsJustAValue)
{
    // Joined into the statement text, the quotes in this key would end the literal early and
    // change the condition. Bound as a value it matches its own patient and no other, which the
    // second patient is there to show. The admission number holds a quote as well.
    const QString odd = QStringLiteral("O'1' or '1'='1");
    addPatient(odd);
    addPatient(kHosp);
    audit(odd, QStringLiteral("x'B"));
    EXPECT_EQ(count(QStringLiteral("tbHisMaster"), QStringLiteral("HospNum"), odd), 1);
    EXPECT_EQ(count(QStringLiteral("tbHisMaster"), QStringLiteral("HospNum"), kHosp), 0);
    EXPECT_TRUE(messages.empty());
}

// Another connection holds the write lock on the history tables while a clerk saves: the nine
// copies fail, each with its message, but the desk waits at most a few seconds in all (not a
// busy timeout per copy). Once the lock has gone the next save makes every copy.
TEST_P(AuditTrailTest, AHeldLockFreezesTheDeskForSecondsNotAMinute)
{
    addPatient(kHosp);
    // Together with the patient and the stay this puts one row into each of the nine source
    // tables, so that after the lock has gone every copy has something to write.
    addAllergy(kHosp, QStringLiteral("PENICILLIN"));
    addStay(kHosp, QStringLiteral("I77"));
    // The list that the trail works from also names the tables to lock, so the test follows it if
    // a table is added. An in-patient number gives 5 + 4 = 9.
    const QList<clsAuditTrail::HistoryCopy> copies = clsAuditTrail::copiesFor(QStringLiteral("I77"));
    QStringList tables;
    for (const clsAuditTrail::HistoryCopy& c : copies)
        tables << c.history;
    ASSERT_EQ(copies.size(), 9);
    QElapsedTimer clock;
    {
        // The block sets the life of the lock: it must be gone before the second audit. The clock
        // starts only once the lock is held, so the time taken to get it is not counted.
        HeldWriteLock lock(openAnother(), tables);
        clock.start();
        audit(kHosp, QStringLiteral("I77"));
    }
    const qint64 waited = clock.elapsed();
    EXPECT_LT(waited, 5000) << "the audit trail kept the desk frozen for " << waited << " ms";
    ASSERT_EQ(messages.count(), 9);
    for (const Message& m : messages.messages()) {
        // The message passes on the database's own words, which differ between the two backends.
        EXPECT_EQ(m.text, backend() == Backend::SQLite
                              ? QStringLiteral("database is locked")
                              : QStringLiteral("canceling statement due to lock timeout"));
        EXPECT_EQ(m.title, QStringLiteral("Tavrolin"));
    }
    EXPECT_EQ(lastEditNum, 1);   // the edit number is read; reading is not held up
    // Picks the key that fits a copy's key column: the hospital number for the master tables, the
    // admission number for the stay tables.
    const auto keyOf = [](const clsAuditTrail::HistoryCopy& c) { return c.byHospNum ? kHosp : QStringLiteral("I77"); };
    for (const clsAuditTrail::HistoryCopy& c : copies)
        EXPECT_EQ(count(c.history, c.keyColumn, keyOf(c)), 0) << c.history.toStdString();

    messages.clear();
    audit(kHosp, QStringLiteral("I77"));
    EXPECT_TRUE(messages.empty()) << messages.texts().join(u'\n').toStdString();
    // The number is 1 again, not 2: the failed audit left no history rows, so the count starts
    // where it did before.
    for (const clsAuditTrail::HistoryCopy& c : copies)
        EXPECT_EQ(editNumbers(c.history, c.keyColumn, keyOf(c)), std::vector<qint64>{1}) << c.history.toStdString();
}

// TEST_P only defines the test bodies; they need a suite instantiated with the database backends
// before they run.
TAVROLIN_DB_TEST_SUITE(AuditTrailTest);

} // namespace
