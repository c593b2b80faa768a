/*
 * Turns the filled-in search criteria into one bound select on the master table and reads the rows
 * back as grid cells, employing the same connection to fetch a new hospital number or one full
 * patient record. BuildPatientQuery() touches no database, so the statement can be examined
 * without one; search() runs it. A result without a row becomes an empty list in search() and
 * nullopt in the other two.
 */
#include "Tavrolin/patients/PatientQueries.h"

#include "Tavrolin/platform/db/DbConnection.h"
#include "Tavrolin/platform/db/Recordset.h"

namespace Tavrolin {

namespace {

const QString kMaster = QStringLiteral("Patient_Data.dbo.tbMaster");
const QString kMaster2 = QStringLiteral("Patient_Data.dbo.tbMaster2");

} // namespace

// Adds one condition per filled criterion, joined by "and", so each one narrows the result. With
// none filled there is no where clause, and the first kMaxRows patients of the whole table come
// back.
Statement PatientQueries::BuildPatientQuery(const PatientCriteria& c)
{
    Statement st;
    // In SQL a null joined with || makes the whole text null, so without coalesce one missing part
    // would blank the name. The separators stay: CRUZ, no middle name, ANA reads "CRUZ,  ANA" with
    // two spaces.
    st.sql(u"select tbMaster.HospNum, "
           u"coalesce(tbMaster.LastName, '') || ', ' || coalesce(tbMaster.MiddleName, '') || ' ' || "
           u"coalesce(tbMaster.FirstName, '') as PatientName, "
           u"tbMaster.LastName, tbMaster.MiddleName, tbMaster.FirstName, ")
        .dateText(QStringLiteral("tbMaster.BirthDate"))
        .sql(u" as BirthDate, tbMaster.Sex from ").table(kMaster);

    // The first condition is opened by "where", later ones by "and". Last name and sex alone give
    // "where <last name> and <sex>", so call next() exactly once before each condition.
    bool first = true;
    auto next = [&] {
        st.sql(first ? u" where " : u" and ");
        first = false;
    };
    if (!c.lastName.isEmpty()) {
        next();
        st.startsWith(QStringLiteral("tbMaster.LastName"), c.lastName);
    }
    if (!c.hospNum.isEmpty()) {
        next();
        st.sameText(QStringLiteral("tbMaster.HospNum"), c.hospNum);
    }
    if (!c.firstName.isEmpty()) {
        next();
        st.sameText(QStringLiteral("tbMaster.FirstName"), c.firstName);
    }
    if (!c.middleName.isEmpty()) {
        next();
        st.sameText(QStringLiteral("tbMaster.MiddleName"), c.middleName);
    }
    if (c.birthDate.isValid()) {
        next();
        st.sql(u"tbMaster.BirthDate = ").date(c.birthDate.toString(u"MM/dd/yyyy"));
    }
    if (!c.sex.isEmpty()) {
        next();
        st.sql(u"upper(tbMaster.Sex) = upper(").text(c.sex).sql(u")");
    }
    st.rowLimit(kMaxRows);
    return st;
}

std::vector<QStringList> PatientQueries::search(const PatientCriteria& criteria) const
{
    Recordset rs = m_db.query(BuildPatientQuery(criteria));
    std::vector<QStringList> rows;
    for (; !rs.isEOF(); rs.MoveNext()) {
        // The cells are read by column name, so the aliases PatientName and BirthDate in the
        // select must keep their spelling.
        rows.push_back({rs.text(QStringLiteral("HospNum")), rs.text(QStringLiteral("PatientName")),
                        rs.text(QStringLiteral("BirthDate")), rs.text(QStringLiteral("Sex"))});
    }
    rs.Close();
    return rows;
}

std::optional<QString> PatientQueries::newHospNum() const
{
    Recordset rs = m_db.callProcedure(QStringLiteral("Patient_Data.dbo.sp_Adm_GetNewHospNum"));
    if (rs.isEOF())
        return std::nullopt;
    // Fields count from 0, so this is the second column.
    const QString number = rs.field(1).text();
    rs.Close();
    return number;
}

std::optional<PatientRecord> PatientQueries::load(const QString& hospNum) const
{
    Statement st;
    // The outer join keeps a patient who has no tbMaster2 row; the employer fields are then empty.
    // Only the first row is read.
    st.sql(u"select tbMaster.HospNum, tbMaster.LastName, tbMaster.FirstName, tbMaster.MiddleName, "
           u"tbMaster.BirthDate, tbMaster.Sex, tbMaster2.Employer, tbMaster2.EmployerAddress, "
           u"tbMaster.Occupation from ")
        .table(kMaster).sql(u" left outer join ").table(kMaster2)
        .sql(u" on tbMaster.HospNum = tbMaster2.HospNum where tbMaster.HospNum = ").text(hospNum);
    Recordset rs = m_db.query(st);
    if (rs.isEOF())
        return std::nullopt;
    PatientRecord r;
    r.hospNum = rs.text(QStringLiteral("HospNum"));
    r.lastName = rs.text(QStringLiteral("LastName"));
    r.firstName = rs.text(QStringLiteral("FirstName"));
    r.middleName = rs.text(QStringLiteral("MiddleName"));
    r.birthDate = rs.text(QStringLiteral("BirthDate"));
    r.sex = rs.text(QStringLiteral("Sex"));
    r.employer = rs.text(QStringLiteral("Employer"));
    r.employerAddress = rs.text(QStringLiteral("EmployerAddress"));
    r.occupation = rs.text(QStringLiteral("Occupation"));
    rs.Close();
    return r;
}

} // namespace Tavrolin
