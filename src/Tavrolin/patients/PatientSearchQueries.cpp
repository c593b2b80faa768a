#include "Tavrolin/patients/PatientSearchQueries.h"

#include "Tavrolin/platform/db/DbConnection.h"

namespace Tavrolin {

namespace {

const QString kAdmissions = QStringLiteral("Patient_Data.dbo.tbpatient");
const QString kMaster = QStringLiteral("Patient_Data.dbo.tbMaster");

// Newest first; ties on the admission number (not the table's key) are broken by the hospital
// number, so that every backend lists the same rows in the same order.
constexpr auto kNewestFirst = u" order by a.IDNum desc, a.HospNum desc";

// The chosen admissions' numbers, as the subquery `a` of the list: the newest `limit`.
void newestAdmissions(Statement& s, int limit)
{
    s.sql(u"select a.HospNum, a.IDNum from ").table(kAdmissions).sql(u" a").sql(kNewestFirst)
        .rowLimit(limit);
}

// The newest `limit` of the admissions, among those numbered at least as high as the lowest of
// the newest `window`, whose patient's last name starts with the prefix: a walk back over the
// admission numbers that stops at `limit` matches or at the end of the window.
//
// SQLite: written as the outer join, which with the filter on the master's last name lists what
// an inner join would, and which keeps the admissions the outer loop (SQLite never reorders it),
// so the walk is the plan.
//
// PostgreSQL: the window as a subquery of its own (a limit that the planner can neither flatten
// nor hand to parallel workers) and the patients as a set it is tested against. With the
// counted surnames of the last-name index the planner chooses by the prefix: a very common one
// walks the window probing each patient by key and stops at `limit`; one of a few thousand
// patients reads their numbers from the last-name index alone into a hash and walks the window
// against that, where probing each admission costs more than the whole hash.
void newestMatchesAmongRecent(Statement& s, const QString& prefix, int limit, int window, Backend backend)
{
    if (backend == Backend::PostgreSQL) {
        s.sql(u"select w.HospNum, w.IDNum from (select a.HospNum, a.IDNum from ").table(kAdmissions)
            .sql(u" a").sql(kNewestFirst).rowLimit(window).sql(u") w where w.HospNum in (select m.HospNum from ")
            .table(kMaster).sql(u" m where ").startsWith(QStringLiteral("m.LastName"), prefix)
            .sql(u") order by w.IDNum desc, w.HospNum desc").rowLimit(limit);
        return;
    }
    s.sql(u"select a.HospNum, a.IDNum from ").table(kAdmissions).sql(u" a left outer join ")
        .table(kMaster).sql(u" m on m.HospNum = a.HospNum where a.IDNum >= (select min(w.IDNum) from (")
        .sql(u"select a.IDNum from ").table(kAdmissions).sql(u" a").sql(kNewestFirst).rowLimit(window)
        .sql(u") w) and ").startsWith(QStringLiteral("m.LastName"), prefix).sql(kNewestFirst).rowLimit(limit);
}

// The newest `limit` admissions of all patients whose last name starts with the prefix, found
// from the last-name index. An inner join: with the filter on the master's last name an
// admission without a master row never qualifies, so it lists what the outer join would.
void newestMatches(Statement& s, const QString& prefix, int limit)
{
    s.sql(u"select a.HospNum, a.IDNum from ").table(kMaster).sql(u" m inner join ")
        .table(kAdmissions).sql(u" a on a.HospNum = m.HospNum where ")
        .startsWith(QStringLiteral("m.LastName"), prefix).sql(kNewestFirst).rowLimit(limit);
}

} // namespace

Statement PatientSearchQueries::patientCountStatement(const QString& lastNamePrefix, int bound)
{
    // Counted from the last-name index alone, and never past the bound: a common name costs no
    // more than a rare one.
    Statement s;
    s.sql(u"select count(*) as n from (select m.HospNum from ").table(kMaster).sql(u" m where ")
        .startsWith(QStringLiteral("m.LastName"), lastNamePrefix).rowLimit(bound).sql(u") p");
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
        newestMatches(s, lastNamePrefix, limit);
        break;
    }
    s.sql(u") a left outer join ").table(kMaster).sql(u" m on m.HospNum = a.HospNum").sql(kNewestFirst);
    return s;
}

std::vector<RecentAdmission> PatientSearchQueries::recentAdmissions(const QString& lastNamePrefix,
                                                                    int limit, int recentWindow,
                                                                    int fewPatients) const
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

    // A walk over the admissions by number finds the newest matches of a common name at once,
    // but reads every admission of the window for a rare or absent one; the last-name index is
    // the other way round. So count the patients first, up to a bound the index answers at
    // once: a few are listed from the index. Otherwise walk the newest admissions only: when
    // `limit` of them match, no older admission can come before them; else the index lists the
    // patients' admissions after all.
    if (fewPatients >= 0) {
        Recordset count = m_db.query(patientCountStatement(lastNamePrefix, fewPatients + 1));
        const int patients = count.isEOF() ? 0 : count.field(0).value().toInt();
        count.Close();
        if (patients <= fewPatients)
            return list(Way::ByLastName);
    }
    std::vector<RecentAdmission> rows = list(Way::AmongRecent);
    if (int(rows.size()) >= limit)
        return rows;
    return list(Way::ByLastName);
}

} // namespace Tavrolin
