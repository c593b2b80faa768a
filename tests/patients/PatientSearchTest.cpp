#include "support/DbTest.h"
#include "support/QueryPlan.h"

#include "patients/PatientSearchQueries.h"
#include "platform/db/DbConnection.h"

#include <QDate>
#include <QRandomGenerator>
#include <algorithm>
#include <map>
#include <optional>
#include <set>

using namespace Tavrolin;
using namespace Tavrolin::Testing;

namespace {

struct Patient {
    QString hospNum;
    std::optional<QString> lastName;   // nullopt: a null column
    QString firstName;
    QString middleName;
    QDate birthDate;
    QString sex;
};

struct Admission {
    QString hospNum;
    QString idNum;
};

// Patients and admissions written through the test's own statements, and what the list of
// recent admissions must give for them, worked out here row by row.
class RecentAdmissionsData : public DbTest {
protected:
    void addPatient(const Patient& p)
    {
        Statement s;
        s.sql(u"insert into ").table(QStringLiteral("Patient_Data.dbo.tbMaster"))
            .sql(u" (HospNum, LastName, FirstName, MiddleName, BirthDate, Sex) values (")
            .text(p.hospNum).sql(u", ").value(p.lastName ? QVariant(*p.lastName) : QVariant())
            .sql(u", ").text(p.firstName).sql(u", ").text(p.middleName).sql(u", ")
            .date(p.birthDate.toString(u"MM/dd/yyyy")).sql(u", ").text(p.sex).sql(u")");
        db().execute(s);
        patients[p.hospNum] = p;
    }

    void addAdmission(const QString& hospNum, const QString& idNum)
    {
        Statement s;
        s.sql(u"insert into ").table(QStringLiteral("Patient_Data.dbo.tbPatient"))
            .sql(u" (HospNum, IDNum) values (").text(hospNum).sql(u", ").text(idNum).sql(u")");
        db().execute(s);
        admissions.push_back({hospNum, idNum});
    }

    // Names chosen for the edge cases: prefixes shared by several names, a quote, % and _ that
    // must match literally, a letter outside ASCII, an empty and a null last name.
    void fill()
    {
        static const char* const names[] = {"SANTOS", "SAN JUAN", "SANTIAGO", "DELA CRUZ",
                                             "DEL ROSARIO", "O'NEIL", "A_B", "AXB", "100% PURO",
                                             "100X", "PEÑA", "REYES", ""};
        QRandomGenerator random(12);
        int n = 0;
        for (const char* name : names) {
            for (int copy = 0; copy < 3; ++copy) {
                ++n;
                addPatient({QStringLiteral("H%1").arg(n, 4, 10, QLatin1Char('0')), QString::fromUtf8(name),
                            QStringLiteral("FIRST%1").arg(n), QStringLiteral("MID%1").arg(n),
                            QDate(1950 + n, 1 + n % 12, 1 + n % 28), n % 2 ? QStringLiteral("M") : QStringLiteral("F")});
            }
        }
        addPatient({QStringLiteral("H9000"), std::nullopt, QStringLiteral("NULLNAME"), QString(), QDate(), QString()});
        // Two or three stays for most patients, numbers spread so that matches and others mix;
        // one number shared by two patients, and stays of a patient without a master row.
        std::set<QString> numbers;
        for (const auto& [hospNum, p] : patients) {
            const int stays = int(random.bounded(4));
            for (int s = 0; s < stays; ++s) {
                const QString idNum = QString::number(10000000 + random.bounded(90000));
                if (numbers.insert(idNum).second)
                    addAdmission(hospNum, idNum);
            }
        }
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
            if (!prefix.isEmpty()
                && (p == patients.end() || !p->second.lastName
                    || !p->second.lastName->startsWith(prefix, Qt::CaseInsensitive)))
                continue;
            chosen.push_back(a);
        }
        std::sort(chosen.begin(), chosen.end(), [](const Admission& x, const Admission& y) {
            return x.idNum != y.idNum ? x.idNum > y.idNum : x.hospNum > y.hospNum;
        });
        if (int(chosen.size()) > limit)
            chosen.resize(size_t(limit));
        std::vector<RecentAdmission> out;
        for (const Admission& a : chosen) {
            const auto p = patients.find(a.hospNum);
            if (p == patients.end()) {
                out.push_back({a.hospNum, a.idNum, {}, {}, {}, {}, {}});
                continue;
            }
            out.push_back({a.hospNum, a.idNum, p->second.lastName.value_or(QString()),
                           p->second.firstName, p->second.middleName,
                           p->second.birthDate.toString(u"MM/dd/yyyy"), p->second.sex});
        }
        return out;
    }

    std::map<QString, Patient> patients;
    std::vector<Admission> admissions;
};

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

class RecentAdmissionsQuery : public RecentAdmissionsData {};

// Every way to the list gives the same rows: the walk over the newest admissions finding enough
// matches (a wide window), finding too few (a narrow one, so the last-name index is asked), and
// no prefix at all; on both backends alike, since both are held to the same expectation.
TEST_P(RecentAdmissionsQuery, ListsTheNewestMatchingAdmissions)
{
    fill();
    const PatientSearchQueries queries(db());
    const QString prefixes[] = {QString(), QStringLiteral("SAN"), QStringLiteral("san"),
                                QStringLiteral("SANTOS"), QStringLiteral("DEL"), QStringLiteral("DELA "),
                                QStringLiteral("O'"), QStringLiteral("A_"), QStringLiteral("100%"),
                                QStringLiteral("PEÑ"), QStringLiteral("ZZZ"), QStringLiteral(" ")};
    for (const QString& prefix : prefixes) {
        for (const int limit : {20, 3}) {
            for (const int window : {1, 7, 40, PatientSearchQueries::kRecentWindow}) {
                SCOPED_TRACE(("prefix '" + prefix + "', limit " + QString::number(limit) + ", window "
                              + QString::number(window)).toStdString());
                const std::vector<RecentAdmission> rows = queries.recentAdmissions(prefix, limit, window);
                EXPECT_EQ(describe(rows), describe(expected(prefix, limit)));
            }
        }
    }
}

TEST_P(RecentAdmissionsQuery, WithoutAPrefixTheTwentyHighestNumbers)
{
    fill();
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
    EXPECT_TRUE(PatientSearchQueries(db()).recentAdmissions(QString()).empty());
    EXPECT_TRUE(PatientSearchQueries(db()).recentAdmissions(QStringLiteral("SANTOS")).empty());
}

// Each way to the list reads its rows through an index, never by a walk over a whole table.
TEST_P(RecentAdmissionsQuery, EachWayIsAnsweredFromAnIndex)
{
    if (backend() == Backend::PostgreSQL)
        exec(QStringLiteral("SET enable_seqscan = off"));   // ask whether an index can answer at all
    using Way = PatientSearchQueries::Way;
    struct Case {
        Way way;
        const char* prefix;
        const char* index;
    };
    const Case cases[] = {
        {Way::Newest, "", "ix_tbPatient_IDNum"},
        {Way::AmongRecent, "ZAMORA", "ix_tbPatient_IDNum"},
        {Way::ByLastName, "ZAMORA", "ix_tbMaster_LastName"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const QString plan = queryPlan(db(), PatientSearchQueries::listStatement(
                                                 c.way, QString::fromLatin1(c.prefix), 20));
        EXPECT_TRUE(plan.contains(QString::fromLatin1(c.index), Qt::CaseInsensitive)) << plan.toStdString();
        // The master rows are looked up by key or read from the last-name index, never walked.
        if (backend() == Backend::SQLite)
            EXPECT_FALSE(plan.contains(QStringLiteral("SCAN m"))) << plan.toStdString();
        else
            EXPECT_FALSE(plan.contains(QStringLiteral("Seq Scan"))) << plan.toStdString();
    }
}

TAVROLIN_DB_TEST_SUITE(RecentAdmissionsQuery);

} // namespace
