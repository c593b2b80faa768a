/*
 * Looks up a company's address by its code and returns it as the one string the database has
 * joined.
 */
#include "Tavrolin/entry/EntryQueries.h"

#include "Tavrolin/platform/db/DbConnection.h"
#include "Tavrolin/platform/db/Recordset.h"
#include "Tavrolin/platform/db/Statement.h"

namespace Tavrolin {

std::optional<QString> EntryQueries::employerAddress(const QString& companyId) const
{
    Statement st;
    st.sql(u"select HouseStreet || ' ' || Barangay || ' ' || ZipCode as address from ")
        .table(QStringLiteral("Build_File.dbo.tbCoCompany"))
        .sql(u" where CompanyID = ").text(companyId);
    Recordset rs = m_db.query(st);
    // No row means an unknown code, which callers can tell from a known company whose address is
    // empty.
    if (rs.isEOF())
        return std::nullopt;
    const QString address = rs.text(QStringLiteral("address"));
    rs.Close();
    return address;
}

} // namespace Tavrolin
