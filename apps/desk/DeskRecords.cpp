/*
 * Runs the desk's few direct queries on stays and master rows over a connection the caller owns.
 * No state is kept between calls. The functions differ in effect: two only read, and the third
 * inserts rows and can safely be repeated.
 */
#include "DeskRecords.h"

#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/db/DbConnection.h"
#include "Tavrolin/platform/db/SqlDialect.h"
#include "Tavrolin/platform/db/Recordset.h"
#include "Tavrolin/platform/db/Statement.h"

#include <QDateTime>

using namespace Tavrolin;

namespace Desk {

std::optional<DeskStay> newestAdmission(const DbConnection& db)
{
    std::optional<DeskStay> newest;
    QDateTime newestWhen;
    for (const QString& table : {QStringLiteral("Patient_Data.dbo.tbPatient"), QStringLiteral("Patient_Data.dbo.tbOutPatient")}) {
        Statement s(u"select HospNum, IDNum, AdmDate from ");
        // The stay number breaks ties between equal dates, so the same row comes first on each
        // call.
        s.table(table).sql(u" where AdmDate is not null order by AdmDate desc, IDNum desc").rowLimit(1);
        const Recordset rs = db.query(s);
        if (rs.isEOF())
            continue;
        const QDateTime when = rs.value(QStringLiteral("AdmDate")).toDateTime();
        // Only a strictly later time replaces the first find. If an admission and a visit both
        // start at 08:00, the admission stays, because tbPatient is read first.
        if (!newest || when > newestWhen) {
            newest = DeskStay{rs.text(QStringLiteral("HospNum")), rs.text(QStringLiteral("IDNum"))};
            newestWhen = when;
        }
    }
    return newest;
}

bool hasMasterRow(const DbConnection& db, const QString& hospNum)
{
    Statement s(u"select HospNum from ");
    s.table(QStringLiteral("Patient_Data.dbo.tbMaster")).sql(u" where HospNum = ").text(hospNum).rowLimit(1);
    return !db.query(s).isEOF();
}

void createMasterRows(const DbConnection& db, const QString& hospNum)
{
    for (const QString& table : {QStringLiteral("Patient_Data.dbo.tbMaster"), QStringLiteral("Patient_Data.dbo.tbMaster2")}) {
        Statement s(u"insert into ");
        s.table(table).sql(u" (HospNum) select ").text(hospNum)
            .sql(u" where not exists (select 1 from ").table(table).sql(u" where HospNum = ").text(hospNum).sql(u")");
        // Each table has its own try, so a row that already exists in tbMaster does not keep
        // tbMaster2 from being tried. Errors other than a duplicate key go to the caller.
        try {
            db.execute(s);
        } catch (const Error& e) {
            // Another desk inserted the row between our check and our insert.
            if (!db.dialect().isUniqueViolation(e))
                throw;
        }
    }
}

} // namespace Desk
