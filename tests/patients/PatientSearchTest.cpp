/*
 * Checks the list of newest admissions behind the patient search, first as SQL statements and then
 * as the search control shows it. A data class writes patients and admissions to the database and
 * keeps the same rows in memory, from which it works out the expected list without SQL. The query
 * tests compare that with each way to the list and look at the query plans; the control tests
 * drive the box, the button and the grid with simulated keys and clicks. A test must call fill
 * before it reads, unless it wants empty tables, and Init decides which connection SharedState
 * holds.
 */
#include "support/ControlTest.h"
#include "support/DbTest.h"
#include "support/QueryPlan.h"

#include "Tavrolin/common/SharedState.h"
#include "Tavrolin/patients/PatientSearchQueries.h"
#include "Tavrolin/patients/ctlPatientSearch.h"
#include "Tavrolin/record/PatientPage.h"
#include "Tavrolin/record/ctlPatMaster.h"
#include "Tavrolin/banners/ctlHeader.h"
#include "Tavrolin/lookup/ctlBrowseList.h"
#include "schema/Schema.h"
#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/db/DbConnection.h"
#include "Tavrolin/platform/ui/FlexGrid.h"
#include "Tavrolin/platform/ui/Twips.h"
#include "Tavrolin/platform/db/Recordset.h"
#include "Tavrolin/record/ctlPatMaster_p.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QProcess>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <QDate>
#include <QRandomGenerator>
#include <algorithm>
#include <map>
#include <optional>
#include <set>

using namespace Tavrolin;
using namespace Tavrolin::Testing;

namespace {

// One master row as the model holds it. An invalid birthDate and an empty text both appear as
// empty text in an expected row; only lastName tells null from empty, since the two are different
// values to write to the column.
struct Patient {
    QString hospNum;
    std::optional<QString> lastName;   // nullopt: a null column
    QString firstName;
    QString middleName;
    QDate birthDate;
    QString sex;
};

// The key pair of one stay. Its hospNum need not belong to any Patient, and expected then gives
// the row empty names.
struct Admission {
    QString hospNum;
    QString idNum;
};

// Patients and admissions written through the test's own statements, and what the list of
// recent admissions must give for them, worked out here row by row.
class RecentAdmissionsData {
public:
    // The connection is held by reference, so it must outlive this object.
    explicit RecentAdmissionsData(DbConnection& db) : m_db(db) {}

    // The model takes the patient only after execute has returned, so a statement that throws
    // leaves the map as it was.
    void addPatient(const Patient& p)
    {
        Statement s;
        // A missing last name is bound as a null QVariant, while an empty one goes in as a string.
        // An invalid date becomes the empty string before it reaches date().
        s.sql(u"insert into ").table(QStringLiteral("Patient_Data.dbo.tbMaster"))
            .sql(u" (HospNum, LastName, FirstName, MiddleName, BirthDate, Sex) values (")
            .text(p.hospNum).sql(u", ").value(p.lastName ? QVariant(*p.lastName) : QVariant())
            .sql(u", ").text(p.firstName).sql(u", ").text(p.middleName).sql(u", ")
            .date(p.birthDate.toString(u"MM/dd/yyyy")).sql(u", ").text(p.sex).sql(u")");
        m_db.execute(s);
        patients[p.hospNum] = p;
    }

    // Does not ask whether the patient exists; stays without a master row are part of the data.
    // Every call appends one entry, so the vector mirrors the rows one for one.
    void addAdmission(const QString& hospNum, const QString& idNum)
    {
        Statement s;
        s.sql(u"insert into ").table(QStringLiteral("Patient_Data.dbo.tbPatient"))
            .sql(u" (HospNum, IDNum) values (").text(hospNum).sql(u", ").text(idNum).sql(u")");
        m_db.execute(s);
        admissions.push_back({hospNum, idNum});
    }

    // Names chosen for the edge cases: prefixes shared by several names, a quote, % and _ that
    // must match literally, a letter outside ASCII, an empty and a null last name.
    void fill()
    {
        // Thirteen names with three patients each give H0001 to H0039: SANTOS is H0001 to H0003,
        // SAN JUAN H0004 to H0006. A_B stands beside AXB and 100% PURO beside 100X because a
        // wildcard reading of A_ or 100% would list the second of each pair too.
        static const char* const names[] = {"SANTOS", "SAN JUAN", "SANTIAGO", "DELA CRUZ",
                                             "DEL ROSARIO", "O'NEIL", "A_B", "AXB", "100% PURO",
                                             "100X", "PEÑA", "REYES", ""};
        // The fixed seed gives the same numbers in every run and on both backends. The draws below
        // follow the map's order of hospital numbers, so adding a patient shifts the stays of
        // those sorted after it.
        QRandomGenerator random(12);
        int n = 0;
        for (const char* name : names) {
            for (int copy = 0; copy < 3; ++copy) {
                ++n;
                // For n = 14 this is H0014, born 1964-03-15, sex F. The month stays within 1 to 12
                // and the day within 1 to 28, so every date is valid.
                addPatient({QStringLiteral("H%1").arg(n, 4, 10, QLatin1Char('0')), QString::fromUtf8(name),
                            QStringLiteral("FIRST%1").arg(n), QStringLiteral("MID%1").arg(n),
                            QDate(1950 + n, 1 + n % 12, 1 + n % 28), n % 2 ? QStringLiteral("M") : QStringLiteral("F")});
            }
        }
        // The one patient with a null last name, who also has no middle name, birth date or sex.
        // Such a row may appear in the list without a prefix but under no prefix at all.
        addPatient({QStringLiteral("H9000"), std::nullopt, QStringLiteral("NULLNAME"), QString(), QDate(), QString()});
        // Two or three stays for most patients, numbers spread so that matches and others mix;
        // one number shared by two patients, and stays of a patient without a master row.
        std::set<QString> numbers;
        for (const auto& [hospNum, p] : patients) {
            const int stays = int(random.bounded(4));
            for (int s = 0; s < stays; ++s) {
                // Gives 10000000 to 10089999. All numbers have eight digits, so comparing them as
                // text orders them as numbers, and the fixed numbers added after the loop stay
                // above every drawn one.
                const QString idNum = QString::number(10000000 + random.bounded(90000));
                // A number drawn a second time is dropped, so a patient may end up with fewer
                // stays than were drawn for him, and ties do not arise by chance among the drawn
                // numbers.
                if (numbers.insert(idNum).second)
                    addAdmission(hospNum, idNum);
            }
        }
        // These fix the top of the unfiltered list: 10099999 for H0004, then the same number for
        // H0001, then 10099998 for ORPHAN. The last stay, 10000001, puts another row without a
        // patient near the lower end.
        addAdmission(QStringLiteral("H0001"), QStringLiteral("10099999"));
        addAdmission(QStringLiteral("H0004"), QStringLiteral("10099999"));
        addAdmission(QStringLiteral("ORPHAN"), QStringLiteral("10099998"));
        addAdmission(QStringLiteral("ORPHAN"), QStringLiteral("10000001"));
    }

    // What the list must hold: the admissions whose patient's last name starts with the prefix
    // (ASCII letters compared without case), every admission for no prefix, highest number first
    // and on a tie the highest hospital number first.
    std::vector<RecentAdmission> expected(const QString& prefix, int limit) const
    {
        std::vector<Admission> chosen;
        for (const Admission& a : admissions) {
            const auto p = patients.find(a.hospNum);
            // Without a prefix even a stay with no patient is kept; with one, a missing patient or
            // a null last name rules the stay out, as a comparison with null does in SQL. Qt's
            // case folding covers letters beyond ASCII too, so ñ finds Ñañez.
            if (!prefix.isEmpty()
                && (p == patients.end() || !p->second.lastName
                    || !p->second.lastName->startsWith(prefix, Qt::CaseInsensitive)))
                continue;
            chosen.push_back(a);
        }
        // Both keys descend, which leaves no order open between stays of different patients. With
        // the number alone, H0001 and H0004 could come out either way round for 10099999, as
        // std::sort keeps no order among equals.
        std::sort(chosen.begin(), chosen.end(), [](const Admission& x, const Admission& y) {
            return x.idNum != y.idNum ? x.idNum > y.idNum : x.hospNum > y.hospNum;
        });
        // The cut must follow the sort, or it would keep the first rows written instead of the
        // highest numbers.
        if (int(chosen.size()) > limit)
            chosen.resize(size_t(limit));
        std::vector<RecentAdmission> out;
        for (const Admission& a : chosen) {
            const auto p = patients.find(a.hospNum);
            // Reached only without a prefix, since the filter above has already dropped stays with
            // no patient when there is one.
            if (p == patients.end()) {
                out.push_back({a.hospNum, a.idNum, {}, {}, {}, {}, {}});
                continue;
            }
            // A null last name becomes empty text here, so the list cannot tell it from an empty
            // one.
            out.push_back({a.hospNum, a.idNum, p->second.lastName.value_or(QString()),
                           p->second.firstName, p->second.middleName,
                           p->second.birthDate.toString(u"MM/dd/yyyy"), p->second.sex});
        }
        return out;
    }

    // Both containers are public because a test that changes the tables with its own SQL has to
    // make the same change here, or expected goes on describing the old rows.
    std::map<QString, Patient> patients;
    std::vector<Admission> admissions;

private:
    DbConnection& m_db;
};

// Turns rows into text, one line each, so that a failed comparison prints both lists in full. The
// newline after every row also lets a shorter list be compared as the beginning of a longer one
// without half a row passing as a match.
std::string describe(const std::vector<RecentAdmission>& rows)
{
    std::string out;
    for (const RecentAdmission& r : rows) {
        out += (r.hospNum + u'/' + r.idNum + u'/' + r.lastName + u'/' + r.firstName + u'/'
                + r.middleName + u'/' + r.birthDate + u'/' + r.sex).toStdString();
        out += "\n";
    }
    return out;
}

class RecentAdmissionsQuery : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The data object needs a connection when it is built, which is why it sits in an optional
        // and is made only after the base SetUp.
        data.emplace(db());
    }
    void fill() { data->fill(); }
    std::vector<RecentAdmission> expected(const QString& prefix, int limit) const
    {
        return data->expected(prefix, limit);
    }
    std::optional<RecentAdmissionsData> data;
};

// Every way to the list gives the same rows: the walk over the newest admissions finding enough
// matches (a wide window), finding too few (a narrow one, so the last-name index is asked), and
// no prefix at all; on both backends alike, since both are held to the same expectation.
TEST_P(RecentAdmissionsQuery, ListsTheNewestMatchingAdmissions)
{
    fill();
    const PatientSearchQueries queries(db());
    // DELA with a blank must leave out DEL ROSARIO, while DEL takes both. ZZZ and a lone blank
    // match nobody; the blank must give an empty list and not count as no prefix.
    const QString prefixes[] = {QString(), QStringLiteral("SAN"), QStringLiteral("san"),
                                QStringLiteral("SANTOS"), QStringLiteral("DEL"), QStringLiteral("DELA "),
                                QStringLiteral("O'"), QStringLiteral("A_"), QStringLiteral("100%"),
                                QStringLiteral("PEÑ"), QStringLiteral("ZZZ"), QStringLiteral(" ")};
    for (const QString& prefix : prefixes) {
        // The limit of 3 is reached with few matches, so the same prefix is tried both with the
        // list cut off and with it running out of rows.
        for (const int limit : {20, 3}) {
            for (const int window : {1, 7, 40, PatientSearchQueries::kRecentWindow}) {
                // Never counted, counted but more than 1 (so the window is walked), and the
                // count the control uses (every fixture's prefix is listed from the name index).
                for (const int few : {-1, 1, PatientSearchQueries::kFewNames}) {
                    SCOPED_TRACE(("prefix '" + prefix + "', limit " + QString::number(limit) + ", window "
                                  + QString::number(window) + ", few " + QString::number(few)).toStdString());
                    const std::vector<RecentAdmission> rows = queries.recentAdmissions(prefix, limit, window, few);
                    // Window and count bound are left out of the expectation: they may change how
                    // the rows are found, but never which rows come back.
                    EXPECT_EQ(describe(rows), describe(expected(prefix, limit)));
                }
            }
        }
    }
}

TEST_P(RecentAdmissionsQuery, WithoutAPrefixTheTwentyHighestNumbers)
{
    fill();
    // Called with the prefix alone, so this also pins the default limit of 20. The first three
    // rows are the fixed stays from fill, as the drawn numbers end at 10089999.
    const std::vector<RecentAdmission> rows = PatientSearchQueries(db()).recentAdmissions(QString());
    ASSERT_EQ(rows.size(), 20u);
    EXPECT_EQ(rows[0].idNum, QStringLiteral("10099999"));
    EXPECT_EQ(rows[0].hospNum, QStringLiteral("H0004")) << "a tie goes to the higher hospital number";
    EXPECT_EQ(rows[1].hospNum, QStringLiteral("H0001"));
    // The admission without a master row is listed with empty names.
    EXPECT_EQ(rows[2].hospNum, QStringLiteral("ORPHAN"));
    EXPECT_EQ(rows[2].idNum, QStringLiteral("10099998"));
    EXPECT_EQ(rows[2].lastName, QString());
    EXPECT_EQ(rows[2].firstName, QString());
}

TEST_P(RecentAdmissionsQuery, NoAdmissionsNoRows)
{
    // fill is not called, so there are no stays to find; the second call asks the same of the path
    // with a prefix.
    EXPECT_TRUE(PatientSearchQueries(db()).recentAdmissions(QString()).empty());
    EXPECT_TRUE(PatientSearchQueries(db()).recentAdmissions(QStringLiteral("SANTOS")).empty());
}

// Each way to the list reads its rows through an index, never by a walk over a whole table.
// Each way's statement, run alone, gives the rows and order of the one outer join first
// written for the list, wherever it stops short of the whole answer by design (the window's
// walk may find fewer); and the count is the number of such patients, up to its bound.
TEST_P(RecentAdmissionsQuery, EachWayListsWhatTheOneOuterJoinLists)
{
    fill();
    using Way = PatientSearchQueries::Way;
    // Reads the columns by name, so each statement under test has to return them under these
    // names, the birth date already as text. The order of the rows is kept, as it is part of what
    // is compared.
    const auto read = [&](const Statement& s) {
        std::vector<RecentAdmission> out;
        for (Recordset rs = db().query(s); !rs.isEOF(); rs.MoveNext()) {
            out.push_back({rs.text(QStringLiteral("HospNum")), rs.text(QStringLiteral("IDNum")),
                           rs.text(QStringLiteral("LastName")), rs.text(QStringLiteral("FirstName")),
                           rs.text(QStringLiteral("MiddleName")), rs.text(QStringLiteral("BirthDate")),
                           rs.text(QStringLiteral("Sex"))});
        }
        return out;
    };
    const QString prefixes[] = {QStringLiteral("SAN"), QStringLiteral("santos"), QStringLiteral("DEL"),
                                QStringLiteral("O'"), QStringLiteral("A_"), QStringLiteral("100%"),
                                QStringLiteral("PEÑ"), QStringLiteral("ZZZ")};
    for (const QString& prefix : prefixes) {
        for (const int limit : {20, 4}) {
            SCOPED_TRACE(("prefix '" + prefix + "', limit " + QString::number(limit)).toStdString());
            // The reference statement: one join, one filter, one sort, with no window and no name
            // index asked for. It is slower to answer but plain to read, and the other statements
            // are measured against it.
            Statement plain;
            plain.sql(u"select a.HospNum, a.IDNum, m.LastName, m.FirstName, m.MiddleName, ")
                .dateText(QStringLiteral("m.BirthDate")).sql(u" as BirthDate, m.Sex from ")
                .table(QStringLiteral("Patient_Data.dbo.tbpatient")).sql(u" a left outer join ")
                .table(QStringLiteral("Patient_Data.dbo.tbMaster")).sql(u" m on a.HospNum = m.HospNum where ")
                .startsWith(QStringLiteral("m.LastName"), prefix)
                .sql(u" order by a.IDNum desc, a.HospNum desc").rowLimit(limit);
            const std::string whole = describe(read(plain));
            // The window is passed as 0 because a list by last name must be complete whatever the
            // window; it has to equal the reference row for row.
            EXPECT_EQ(describe(read(PatientSearchQueries::listStatement(Way::ByLastName, prefix, limit, 0,
                                                                        backend()))), whole);
            for (const int window : {1, 9, 40, PatientSearchQueries::kRecentWindow}) {
                SCOPED_TRACE("window " + std::to_string(window));
                const std::vector<RecentAdmission> among = read(PatientSearchQueries::listStatement(
                    Way::AmongRecent, prefix, limit, window, backend()));
                // A full list from the window is the whole answer; a short one is its beginning.
                if (int(among.size()) == limit)
                    EXPECT_EQ(describe(among), whole);
                else
                    EXPECT_EQ(whole.substr(0, describe(among).size()), describe(among));
            }
            // The names of admitted patients, told apart by their fold.
            std::set<QString> names;
            // Only patients with a stay count, and a name shared by several patients counts once.
            // For SAN at least SANTOS and SAN JUAN are there, through the fixed stays of H0001 and
            // H0004, so bounds 1 and 2 give 1 and 2, and bound 1000 gives the true number.
            for (const Admission& a : data->admissions) {
                const auto p = data->patients.find(a.hospNum);
                if (p != data->patients.end() && p->second.lastName
                    && p->second.lastName->startsWith(prefix, Qt::CaseInsensitive))
                    names.insert(p->second.lastName->toLower());
            }
            for (const int bound : {1, 2, 1000}) {
                Recordset rs = db().query(PatientSearchQueries::lastNameCountStatement(prefix, bound, backend()));
                EXPECT_EQ(rs.field(0).value().toInt(), qMin(int(names.size()), bound)) << bound;
            }
        }
    }
}

// Another program writes the tables with plain SQL, knowing nothing of the name index: on
// SQLite the sqlite3 shell itself where it is installed. The list stays what the outer join
// gives after every step.
TEST_P(RecentAdmissionsQuery, RowsWrittenWithPlainSqlStayFound)
{
    fill();
    // The shell is used only where it is installed; otherwise, and on PostgreSQL, the same SQL
    // goes through the test's own connection.
    const bool shell = backend() == Backend::SQLite && QFile::exists(QStringLiteral("/usr/bin/sqlite3"));
    const auto write = [&](const QString& sql) {
        if (!shell) {
            exec(sql);
            return;
        }
        QString script = sql;
        // The shell opens Patient_Data.db itself, so the tables have no database prefix there. All
        // occurrences are replaced, since one step holds two statements.
        script.replace(QStringLiteral("Patient_Data."), QString());
        QProcess p;
        p.start(QStringLiteral("/usr/bin/sqlite3"), {sqliteFolder() + QStringLiteral("/Patient_Data.db"), script});
        // An ASSERT in a lambda leaves only the lambda. The step loop would go on after a failed
        // write, and the comparisons that follow would then fail as well.
        ASSERT_TRUE(p.waitForFinished(10000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    };
    auto& patients = data->patients;
    auto& admissions = data->admissions;
    // Moves the stays in the model to a new hospital number; the patient's own entry has to be
    // moved separately, as it is the key of the map.
    const auto renumber = [&](const QString& from, const QString& to) {
        for (Admission& a : admissions) {
            if (a.hospNum == from)
                a.hospNum = to;
        }
    };
    // Each step pairs a change in SQL with the same change to the model. The steps build on one
    // another, so their order counts: some reach a stay by its place at the end of the vector,
    // which holds only while nothing else is appended in between.
    const struct {
        const char* what;
        const char* sql;
        std::function<void()> model;
    } steps[] = {
        {"a stay before its patient",
         "insert into Patient_Data.tbPatient (HospNum, IDNum) values ('N0001', '10100001')",
         [&] { admissions.push_back({QStringLiteral("N0001"), QStringLiteral("10100001")}); }},
        {"then the patient",
         "insert into Patient_Data.tbMaster (HospNum, LastName, FirstName) values ('N0001', 'Ñañez', 'ANA')",
         [&] { patients[QStringLiteral("N0001")] = {QStringLiteral("N0001"), QStringLiteral("Ñañez"),
                                                    QStringLiteral("ANA"), {}, {}, {}}; }},
        {"a stay of a known patient",
         "insert into Patient_Data.tbPatient (HospNum, IDNum) values ('N0001', '10100002')",
         [&] { admissions.push_back({QStringLiteral("N0001"), QStringLiteral("10100002")}); }},
        {"a new last name",
         "update Patient_Data.tbMaster set LastName = 'SANTOS-ÑAÑEZ' where HospNum = 'N0001'",
         [&] { patients[QStringLiteral("N0001")].lastName = QStringLiteral("SANTOS-ÑAÑEZ"); }},
        {"an update that leaves the name",
         "update Patient_Data.tbMaster set FirstName = 'ANNA', LastName = LastName where HospNum = 'N0001'",
         [&] { patients[QStringLiteral("N0001")].firstName = QStringLiteral("ANNA"); }},
        {"a stay moved to another patient",
         "update Patient_Data.tbPatient set HospNum = 'H0001' where IDNum = '10100001'",
         [&] { admissions[admissions.size() - 2].hospNum = QStringLiteral("H0001"); }},
        {"a stay written again whole",
         "insert or replace into Patient_Data.tbPatient (HospNum, IDNum) values ('N0001', '10100002')",
         [] {}},
        {"a stay renumbered",
         "update Patient_Data.tbPatient set IDNum = '10100009' where IDNum = '10100002'",
         [&] { admissions.back().idNum = QStringLiteral("10100009"); }},
        {"a patient renumbered with his stays",
         "update Patient_Data.tbMaster set HospNum = 'N0002' where HospNum = 'N0001'; "
         "update Patient_Data.tbPatient set HospNum = 'N0002' where HospNum = 'N0001'",
         [&] {
             // The number is the map's key, so the entry is copied, erased and put back under the
             // new one. Copying first matters, as erase destroys the original. One stay is still
             // N0001's by now, 10100009, because 10100001 went to H0001 earlier.
             Patient p = patients[QStringLiteral("N0001")];
             patients.erase(QStringLiteral("N0001"));
             p.hospNum = QStringLiteral("N0002");
             patients[p.hospNum] = p;
             renumber(QStringLiteral("N0001"), QStringLiteral("N0002"));
         }},
        {"a last name emptied", "update Patient_Data.tbMaster set LastName = NULL where HospNum = 'H0001'",
         [&] { patients[QStringLiteral("H0001")].lastName.reset(); }},
        {"a patient deleted", "delete from Patient_Data.tbMaster where HospNum = 'N0002'",
         [&] { patients.erase(QStringLiteral("N0002")); }},
        {"a stay deleted", "delete from Patient_Data.tbPatient where IDNum = '10099999' and HospNum = 'H0004'",
         [&] {
             // The number alone would not do, since H0001 holds 10099999 too. fill has put the row
             // there and no earlier step removes it, so find_if cannot return end().
             admissions.erase(std::find_if(admissions.begin(), admissions.end(), [](const Admission& a) {
                 return a.idNum == u"10099999" && a.hospNum == u"H0004";
             }));
         }},
    };
    const PatientSearchQueries queries(db());
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        QString sql = QString::fromUtf8(step.sql);
        if (backend() == Backend::PostgreSQL && sql.startsWith(u"insert or replace into")) {
            // PostgreSQL has no insert or replace. sizeof counts the closing zero, so 23
            // characters are cut: the 22 of the phrase and the blank after it. What remains starts
            // at the table name, and the conflict clause overwrites the row already there.
            sql = sql.mid(int(sizeof("insert or replace into"))).prepend(QStringLiteral("insert into "))
                  + QStringLiteral(" on conflict (HospNum, IDNum) do update set AdmDate = excluded.AdmDate");
        }
        write(sql);
        step.model();
        // The prefixes follow N0001 through its names: ñ finds it as Ñañez, and after the new last
        // name only santos and SANTOS-ñ do. Asking for all of them after each step also shows a
        // name that was left behind in the index.
        for (const char* prefix : {"", "ñ", "Ñañ", "santos", "SANTOS-ñ", "SANTOS"}) {
            SCOPED_TRACE(prefix);
            const QString p = QString::fromUtf8(prefix);
            EXPECT_EQ(describe(queries.recentAdmissions(p)), describe(expected(p, 20)));
            // The second call sets the count bound to -1 and the window to 40, so the list is also
            // reached without counting names first.
            EXPECT_EQ(describe(queries.recentAdmissions(p, 20, 40, -1)), describe(expected(p, 20)));
        }
    }
}

TEST_P(RecentAdmissionsQuery, EachWayIsAnsweredFromAnIndex)
{
    // No rows are needed here, as the test reads plans and not results.
    if (backend() == Backend::PostgreSQL) {
        exec(QStringLiteral("SET enable_seqscan = off"));   // ask whether an index can answer at all
        // and not a bitmap read of whichever index of the empty table, sorted afterwards
        exec(QStringLiteral("SET enable_bitmapscan = off"));
    }
    using Way = PatientSearchQueries::Way;
    struct Case {
        Way way;
        const char* prefix;
        const char* index;
    };
    // One case for each way to the list, and a second by last name with a small letter outside
    // ASCII, which must still be turned into a range on the index and not into a filter over all
    // names.
    const Case cases[] = {
        {Way::Newest, "", "ix_tbPatient_IDNum"},
        {Way::AmongRecent, "ZAMORA", "ix_tbPatientLastName_IDNum"},
        {Way::ByLastName, "ZAMORA", "ix_tbPatientLastName_LastName"},
        {Way::ByLastName, "peñ", "ix_tbPatientLastName_LastName"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const QString plan = queryPlan(db(), PatientSearchQueries::listStatement(
                                                 c.way, QString::fromUtf8(c.prefix), 20,
                                                 PatientSearchQueries::kRecentWindow, backend()));
        // Case is ignored because PostgreSQL folds unquoted index names to small letters.
        EXPECT_TRUE(plan.contains(QString::fromLatin1(c.index), Qt::CaseInsensitive)) << plan.toStdString();
        // No table is walked: the master rows are looked up by key, the admissions read from
        // their indexes.
        if (backend() == Backend::SQLite) {
            // The multiline option lets the pattern match at the start of any line of the plan. It
            // refuses a line beginning with SCAN on the alias m, n or t, even if an index is named
            // behind it; a SEARCH line passes.
            EXPECT_FALSE(plan.contains(QRegularExpression(QStringLiteral("^SCAN [mnt]( |$)"),
                                                          QRegularExpression::MultilineOption)))
                << plan.toStdString();
        } else {
            EXPECT_FALSE(plan.contains(QStringLiteral("Seq Scan"))) << plan.toStdString();
        }
    }
    // The names are counted along the name index, one step each.
    const QString count = queryPlan(db(), PatientSearchQueries::lastNameCountStatement(QStringLiteral("SAN"), 65,
                                                                                       backend()));
    EXPECT_TRUE(count.contains(QStringLiteral("ix_tbPatientLastName_LastName"), Qt::CaseInsensitive))
        << count.toStdString();
}

TAVROLIN_DB_TEST_SUITE(RecentAdmissionsQuery);

// ---- the control ---------------------------------------------------------------------------

class PatientSearchControl : public ControlTest {
protected:
    void SetUp() override
    {
        // The base SetUp comes first, as the data and the control both take its connection. Init
        // is left to each test, so that rows can be written before the first load.
        ControlTest::SetUp();
        data.emplace(db());
        search = std::make_unique<ctlPatientSearch>();
        search->setCoNN(&db());
    }
    void TearDown() override
    {
        // The control was given a pointer to the fixture's connection, so it is destroyed before
        // the base class takes its own things down.
        search.reset();
        ControlTest::TearDown();
    }

    // The children are found by object name, so renaming a widget in the control breaks these
    // three helpers.
    FlexGrid& grid() { return child<FlexGrid>(*search, "grdPatientlist"); }
    QLineEdit& box() { return child<QLineEdit>(*search, "txtSearch"); }
    QPushButton& button() { return child<QPushButton>(*search, "cmdSearch"); }

    // The grid rows the list must show for the expected admissions.
    std::vector<QStringList> shown(const QString& prefix)
    {
        std::vector<QStringList> rows;
        // Last and first name share one column, joined by a comma and a blank, and the last two
        // columns stay empty. A stay without a patient therefore shows a bare comma and blank.
        for (const RecentAdmission& a : data->expected(prefix, 20))
            rows.push_back({a.hospNum, a.idNum, a.lastName + QStringLiteral(", ") + a.firstName, QString(), QString()});
        return rows;
    }

    void showActive()
    {
        // Focus is given only within an active window, so tests that send keys or ask for the
        // focus widget call this first.
        search->show();
        search->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(search.get()));
    }

    std::optional<RecentAdmissionsData> data;
    std::unique_ptr<ctlPatientSearch> search;
};

TEST_P(PatientSearchControl, InitListsTheTwentyHighestAdmissionNumbers)
{
    data->fill();
    search->Init();
    // Init also publishes the control's connection and loads the referral sources into the state
    // shared with the other controls.
    EXPECT_EQ(SharedState::current().connection(), &db());
    EXPECT_EQ(SharedState::current().referralSources.size(), 8u);
    // Twenty stays and the header row, which Rows counts and gridRows leaves out; index 2 below is
    // thus the third stay, ORPHAN.
    ASSERT_EQ(grid().Rows(), 21);
    ASSERT_EQ(grid().Cols(), 5);
    EXPECT_EQ(gridRows(grid()), shown(QString()));
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(grid().TextMatrix(0, c), QString()) << "the header row has no captions";
    // The width goes through whole pixels, so it may come back off by up to the twips of one
    // pixel.
    EXPECT_NEAR(grid().ColWidth(2), 2500, kTwipsPerPixel);
    // The admission without a master row: its numbers and an empty name part.
    EXPECT_EQ(gridRows(grid())[2], (QStringList{QStringLiteral("ORPHAN"), QStringLiteral("10099998"),
                                               QStringLiteral(", "), QString(), QString()}));
}

TEST_P(PatientSearchControl, ATypedLastNameListsItsNewestAdmissionsAtTheNextInit)
{
    data->fill();
    search->Init();
    showActive();
    box().setFocus();
    // The keys arrive in small letters and the box shows capitals, while the grid keeps its old
    // rows until Init reads the box again.
    QTest::keyClicks(&box(), QStringLiteral("dela"));
    EXPECT_EQ(box().text(), QStringLiteral("DELA"));
    EXPECT_EQ(gridRows(grid()), shown(QString())) << "typing alone does not search";
    search->Init();
    EXPECT_EQ(gridRows(grid()), shown(QStringLiteral("DELA")));
}

TEST_P(PatientSearchControl, TheSearchButtonAndEnterInTheBoxReloadTheList)
{
    data->fill();
    search->Init();
    showActive();

    box().setText(QStringLiteral("SAN"));
    button().click();
    EXPECT_EQ(gridRows(grid()), shown(QStringLiteral("SAN")));

    // The text is set directly because the box drops a typed quote, so this prefix could not be
    // entered with keys.
    box().setText(QStringLiteral("O'"));
    box().setFocus();
    QTest::keyClick(&box(), Qt::Key_Return);
    EXPECT_EQ(gridRows(grid()), shown(QStringLiteral("O'")));
    EXPECT_EQ(QApplication::focusWidget(), &button()) << "and Enter moves on";

    box().clear();
    button().click();
    EXPECT_EQ(gridRows(grid()), shown(QString()));
    EXPECT_TRUE(messages().empty());
}

TEST_P(PatientSearchControl, AFailingLoadEmptiesTheListAndGoesToTheCallerOrTheGuard)
{
    data->fill();
    search->Init();
    ASSERT_EQ(grid().Rows(), 21);
    loseConnection();
    // Init called by a host hands the error on, but not before the grid is down to its header row,
    // so no stale patients remain on view.
    EXPECT_THROW(search->Init(), Error);
    EXPECT_EQ(grid().Rows(), 1);
    loseConnection();   // a lost PostgreSQL session is reopened by the next call
    button().click();
    ASSERT_EQ(messages().size(), 1u) << "the button's failure is shown, not thrown";
    EXPECT_EQ(messages().back().title, QStringLiteral("Tavrolin"));
}

TEST_P(PatientSearchControl, HospNumChangesNothing)
{
    data->fill();
    search->Init();
    search->setStrHospNum(QStringLiteral("H0001"));
    search->setStrIDNum(QStringLiteral("10099999"));
    const std::vector<QStringList> before = gridRows(grid());
    // With no shared connection a query made through it could not succeed, so the unchanged grid
    // and the lack of messages show that the setter does no work.
    SharedState::current().setConnection(nullptr);   // nothing may query either
    search->setHospNum(QStringLiteral("H0002"));
    EXPECT_EQ(search->strHospNum(), QStringLiteral("H0001"));
    EXPECT_EQ(search->strIDNum(), QStringLiteral("10099999"));
    EXPECT_EQ(gridRows(grid()), before);
    EXPECT_TRUE(messages().empty());
}

TEST_P(PatientSearchControl, ADoubleClickOnTheHeaderOrAnEmptyListDoesNothing)
{
    // Init runs before fill, so the grid holds nothing but its header and the double-click lands
    // on the bare viewport.
    showActive();
    search->Init();
    ASSERT_EQ(grid().Rows(), 1);
    search->setStrHospNum(QStringLiteral("KEPT"));
    const int shownBefore = dialogsShown();
    onDialog([](QDialog&) { ADD_FAILURE() << "no window may open"; });
    doubleClick(grid().viewport(), grid().viewport()->rect().center());

    data->fill();
    search->Init();
    QHeaderView* header = grid().horizontalHeader();
    // The point lies five pixels into the second column's heading. The grid has rows by now, so
    // only the place of the click keeps it from choosing one.
    doubleClick(header->viewport(), QPoint(header->sectionPosition(1) + 5, header->height() / 2));
    EXPECT_EQ(dialogsShown(), shownBefore);
    EXPECT_EQ(search->strHospNum(), QStringLiteral("KEPT"));
    EXPECT_TRUE(messages().empty());
}

TEST_P(PatientSearchControl, KeyPreviewUpperCasesDropsTheQuoteAndEnterMovesOn)
{
    showActive();
    struct Case { const char* typed; const char* shows; };
    // The quote is dropped wherever it is typed, two quotes leave the box empty, and blanks,
    // hyphens and digits pass.
    const Case cases[] = {
        {"dela cruz", "DELA CRUZ"},
        {"o'neil", "ONEIL"},
        {"''", ""},
        {"Sy-2", "SY-2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        box().clear();
        box().setFocus();
        QTest::keyClicks(&box(), QString::fromUtf8(c.typed));
        EXPECT_EQ(box().text(), QString::fromUtf8(c.shows));
    }

    // Enter goes on through the control's tab order: box, button, list.
    box().clear();
    box().setFocus();
    // Key_Enter is the key of the number pad and Key_Return the main one; both have to move the
    // focus.
    QTest::keyClick(&box(), Qt::Key_Enter);
    EXPECT_EQ(QApplication::focusWidget(), &button());
    QTest::keyClick(&button(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), &grid());
}

TEST_P(PatientSearchControl, AClickInTheBoxSelectsWhatItHolds)
{
    showActive();
    box().setText(QStringLiteral("SANTOS"));
    // Clears any selection, so that the one found afterwards can only come from the click.
    box().deselect();
    QTest::mouseClick(&box(), Qt::LeftButton, {}, QPoint(4, box().height() / 2));
    EXPECT_EQ(box().selectedText(), QStringLiteral("SANTOS"));
    // A second click into the selection would start a drag and clear it; the text stays selected.
    QTest::mouseClick(&box(), Qt::LeftButton, {}, QPoint(10, box().height() / 2));
    EXPECT_EQ(box().selectedText(), QStringLiteral("SANTOS"));
    QTest::keyClicks(&box(), QStringLiteral("cruz"));
    EXPECT_EQ(box().text(), QStringLiteral("CRUZ")) << "typing replaces it";
}

// A host that opens admissions through its own header takes the double-click over.
TEST_P(PatientSearchControl, AChooseHandlerTakesTheDoubleClickOver)
{
    data->fill();
    search->Init();
    showActive();
    onDialog([](QDialog&) { ADD_FAILURE() << "the control opens no window of its own"; });
    const int shownBefore = dialogsShown();
    QStringList chosen;
    // The handler gets no arguments and reads the choice from the control, so both numbers must be
    // set before it is called.
    search->setChooseHandler([&] { chosen << search->strHospNum() + u'/' + search->strIDNum(); });
    // Grid rows count the header as row 0 while the model does not, so grid row 4 is model row 3.
    const auto cell = [&](int row) { return grid().visualRect(grid().model()->index(row - 1, 2)).center(); };

    doubleClick(grid().viewport(), cell(4));
    EXPECT_EQ(chosen, QStringList{grid().TextMatrix(4, 0) + u'/' + grid().TextMatrix(4, 1)});
    QHeaderView* header = grid().horizontalHeader();
    doubleClick(header->viewport(), QPoint(header->sectionPosition(1) + 5, header->height() / 2));
    EXPECT_EQ(chosen.size(), 1) << "nothing on the header row";

    // The error is thrown inside an event handler, where no caller could catch it; the control has
    // to turn it into a message.
    search->setChooseHandler([] { throw Error(91, QStringLiteral("Object variable or With block variable not set")); });
    doubleClick(grid().viewport(), cell(1));
    ASSERT_EQ(messages().size(), 1u) << "the handler's failure is shown, not thrown";
    EXPECT_EQ(messages().back().text, QStringLiteral("Object variable or With block variable not set"));
    EXPECT_EQ(dialogsShown(), shownBefore);
}

// Init of a search control after a header's with another connection: from then on every
// control of the library works on the search control's connection.
TEST_P(PatientSearchControl, TheLatestInitsConnectionServesEveryControl)
{
    std::unique_ptr<DbConnection> other = openEmptyDatabase(backend());
    Schema::create(*other);
    RecentAdmissionsData elsewhere(*other);
    // This stay has a higher number than any in the fixture's own data, so it would head the list
    // if the search still asked the other database.
    elsewhere.addPatient({QStringLiteral("ELSEWHERE"), QStringLiteral("SANTOS"), QStringLiteral("ANA"), {}, {}, {}});
    elsewhere.addAdmission(QStringLiteral("ELSEWHERE"), QStringLiteral("99999999"));
    data->fill();
    createTestCodes();

    ctlHeader header;
    header.setCon(other.get());
    header.Init();
    EXPECT_EQ(SharedState::current().connection(), other.get());
    search->Init();
    EXPECT_EQ(SharedState::current().connection(), &db());
    EXPECT_EQ(gridRows(grid()), shown(QString()));

    // The field is given no connection of its own. It can find ANTIPOLO only through the shared
    // one, which the search's Init has just replaced.
    ctlBrowseList field;
    field.setTable(QStringLiteral("Patient_Data.dbo.tbTestCodes"));   // only in the search's database
    field.setIDField(QStringLiteral("Code"));
    field.setDescField(QStringLiteral("Description"));
    field.setValueID(QStringLiteral("01"));
    EXPECT_EQ(field.Value(), QStringLiteral("ANTIPOLO"));
    EXPECT_TRUE(messages().empty());
    SharedState::current().setConnection(&db());   // the fixture's own, before `other` goes
}

TEST_P(PatientSearchControl, ADoubleClickOnARowOpensThatAdmissionForViewing)
{
    data->fill();
    search->Init();
    showActive();
    // Rows 1 to 3 are the fixed stays, the third without a patient. Row 4 is the first with a
    // drawn number, so it has a master row for the record window to load.
    const int row = 4;
    const QString hospNum = grid().TextMatrix(row, 0);
    const QString idNum = grid().TextMatrix(row, 1);
    const QRect cell = grid().visualRect(grid().model()->index(row - 1, 2));
    int opened = 0;
    // Runs while the window is open. The numbers were read from the grid beforehand, so the record
    // is compared with what the user saw, and the counter shows that exactly one window came up.
    onDialog([&](QDialog& window) {
        ++opened;
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Tavrolin Record"));
        ctlPatMaster& record = child<ctlPatMaster>(window, "ctlPatMaster1");
        EXPECT_EQ(record.MyHospNum(), hospNum);
        EXPECT_EQ(ctlPatMasterPrivate::get(&record)->patientPage().ui().txtIDNum->text(), idNum);
        EXPECT_FALSE(ctlPatMasterPrivate::get(&record)->cmdUpdate()->isEnabled()) << "the search control has no rights to give";
    });
    doubleClick(grid().viewport(), cell.center());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(search->strHospNum(), hospNum);
    EXPECT_EQ(search->strIDNum(), idNum);
    EXPECT_TRUE(messages().empty());

}

TAVROLIN_DB_TEST_SUITE(PatientSearchControl);

} // namespace
