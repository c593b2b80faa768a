#include "Tavrolin/patients/PatientSearchQueries.h"

#include "Tavrolin/platform/db/DbConnection.h"
#include "Tavrolin/platform/db/Recordset.h"

namespace Tavrolin {

namespace {

const QString kAdmissions = QStringLiteral("Patient_Data.dbo.tbpatient");
const QString kMaster = QStringLiteral("Patient_Data.dbo.tbMaster");
// One row per admission with its patient's folded last name, kept by the database.
const QString kByName = QStringLiteral("Patient_Data.dbo.tbPatientLastName");

// Newest first; ties on the admission number (not the table's key) are broken by the hospital
// number, so that every backend lists the same rows in the same order.
constexpr auto kNewestFirst = u" order by a.IDNum desc, a.HospNum desc";

// The chosen admissions' numbers, as the subquery `a` of the list: the newest `limit`.
void newestAdmissions(Statement& s, int limit)
{
    s.sql(u"select a.HospNum, a.IDNum from ").table(kAdmissions).sql(u" a").sql(kNewestFirst)
        .rowLimit(limit);
}

// `names`: the distinct folded last names that start with the prefix, in order, each found by
// one step along the name index from the one before (a walk that skips each name's admissions).
// The last row is null once the names are all found. `bound` > 0 stops the walk after that many
// rows: SQLite takes it inside the recursion, PostgreSQL (which refuses that) reads the names as
// they are asked for.
void lastNames(Statement& s, const QString& prefix, int bound, Backend backend)
{
    s.sql(u"with recursive names(name) as (select (select n.LastName from ").table(kByName)
        .sql(u" n where ").foldedStartsWith(QStringLiteral("n.LastName"), prefix)
        .sql(u" order by n.LastName").rowLimit(1).sql(u") union all select (select n.LastName from ")
        .table(kByName).sql(u" n where n.LastName > names.name and ")
        .foldedStartsWith(QStringLiteral("n.LastName"), prefix).sql(u" order by n.LastName").rowLimit(1)
        .sql(u") from names where names.name is not null");
    if (bound > 0 && backend == Backend::SQLite)
        s.rowLimit(bound);
    s.sql(u") ");
}

// The newest `limit` admissions, among the newest `window`, whose patient's last name starts
// with the prefix: a walk back over the admission numbers, their names read from the same index,
// that stops at `limit` matches or at the end of the window.
//
// SQLite: the window's lowest number as a bound of the walk; the name compared unindexed (+), so
// the walk is the plan. PostgreSQL: the window as a subquery of its own, read in its order.
void newestMatchesAmongRecent(Statement& s, const QString& prefix, int limit, int window, Backend backend)
{
    if (backend == Backend::PostgreSQL) {
        s.sql(u"select w.HospNum, w.IDNum from (select a.HospNum, a.IDNum, a.LastName from ").table(kByName)
            .sql(u" a").sql(kNewestFirst).rowLimit(window).sql(u") w where ")
            .foldedStartsWith(QStringLiteral("w.LastName"), prefix)
            .sql(u" order by w.IDNum desc, w.HospNum desc").rowLimit(limit);
        return;
    }
    s.sql(u"select a.HospNum, a.IDNum from ").table(kByName).sql(u" a where a.IDNum >= (select min(w.IDNum) from (")
        .sql(u"select a.IDNum from ").table(kByName).sql(u" a").sql(kNewestFirst).rowLimit(window)
        .sql(u") w) and ").foldedStartsWith(QStringLiteral("+a.LastName"), prefix).sql(kNewestFirst).rowLimit(limit);
}

// The newest `limit` admissions of all patients whose last name starts with the prefix: for
// each such name its own newest `limit` (one range of the name index, read backwards, from the
// `limit`-th newest number on), then the newest of those. An admission without a master row has
// no name, so it lists what the outer join with the filter on the master's last name lists.
void newestMatches(Statement& s, const QString& prefix, int limit, Backend backend)
{
    s.sql(u"select * from (");
    lastNames(s, prefix, 0, backend);
    s.sql(u"select a.HospNum, a.IDNum from names inner join ").table(kByName)
        .sql(u" a on a.LastName = names.name where a.IDNum >= coalesce((select t.IDNum from ").table(kByName)
        .sql(u" t where t.LastName = names.name order by t.IDNum desc").rowLimit(1)
        .sql(QStringLiteral(" offset %1), '')").arg(limit - 1))
        .sql(kNewestFirst).rowLimit(limit).sql(u") a");
}

} // namespace

Statement PatientSearchQueries::lastNameCountStatement(const QString& lastNamePrefix, int bound,
                                                       Backend backend)
{
    // One step along the name index per name, never past the bound: a prefix of many names
    // costs no more than one of a few.
    Statement s;
    s.sql(u"select count(*) as n from (");
    lastNames(s, lastNamePrefix, bound, backend);
    s.sql(u"select name from names where name is not null").rowLimit(bound).sql(u") p");
    return s;
}

Statement PatientSearchQueries::listStatement(Way way, const QString& lastNamePrefix, int limit,
                                              int recentWindow, Backend backend)
{
    // The chosen admission numbers with their patients; a missing master row gives empty names.
    Statement s;
    s.sql(u"select a.HospNum, a.IDNum, m.LastName, m.FirstName, m.MiddleName, ")
        .dateText(QStringLiteral("m.BirthDate")).sql(u" as BirthDate, m.Sex from (");
    switch (way) {
    case Way::Newest:
        newestAdmissions(s, limit);
        break;
    case Way::AmongRecent:
        newestMatchesAmongRecent(s, lastNamePrefix, limit, qMax(limit, recentWindow), backend);
        break;
    case Way::ByLastName:
        newestMatches(s, lastNamePrefix, limit, backend);
        break;
    }
    s.sql(u") a left outer join ").table(kMaster).sql(u" m on m.HospNum = a.HospNum").sql(kNewestFirst);
    return s;
}

std::vector<RecentAdmission> PatientSearchQueries::recentAdmissions(const QString& lastNamePrefix,
                                                                    int limit, int recentWindow,
                                                                    int fewNames) const
{
    if (limit <= 0)
        return {};
    const auto list = [&](Way way) {
        std::vector<RecentAdmission> out;
        out.reserve(size_t(limit));
        Recordset rs = m_db.query(listStatement(way, lastNamePrefix, limit, recentWindow, m_db.backend()));
        for (; !rs.isEOF(); rs.MoveNext()) {
            out.push_back({rs.text(QStringLiteral("HospNum")), rs.text(QStringLiteral("IDNum")),
                           rs.text(QStringLiteral("LastName")), rs.text(QStringLiteral("FirstName")),
                           rs.text(QStringLiteral("MiddleName")), rs.text(QStringLiteral("BirthDate")),
                           rs.text(QStringLiteral("Sex"))});
        }
        rs.Close();
        return out;
    };

    if (lastNamePrefix.isEmpty())
        return list(Way::Newest);

    // The newest admissions of each name that starts with the prefix are one range of the name
    // index, so a prefix of a few names is listed from there. A prefix of many names (a letter
    // or two) is common: a walk over the newest admissions finds its matches at once; when
    // `limit` of them match, no older admission can come before them; else the names are asked
    // after all.
    if (fewNames >= 0) {
        Recordset count = m_db.query(lastNameCountStatement(lastNamePrefix, fewNames + 1, m_db.backend()));
        const int names = count.isEOF() ? 0 : count.field(0).value().toInt();
        count.Close();
        if (names <= fewNames)
            return list(Way::ByLastName);
    }
    std::vector<RecentAdmission> rows = list(Way::AmongRecent);
    if (int(rows.size()) >= limit)
        return rows;
    return list(Way::ByLastName);
}

} // namespace Tavrolin
