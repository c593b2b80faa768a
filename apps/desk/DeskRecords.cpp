#include "DeskRecords.h"

#include "platform/db/DbConnection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Statement.h"

#include <QDateTime>

using namespace Tavrolin;

namespace Desk {

std::optional<DeskStay> newestAdmission(const DbConnection& db)
{
    std::optional<DeskStay> newest;
    QDateTime newestWhen;
    for (const QString& table : {QStringLiteral("Patient_Data.dbo.tbPatient"), QStringLiteral("Patient_Data.dbo.tbOutPatient")}) {
        Statement s(u"select HospNum, IDNum, AdmDate from ");
        s.table(table).sql(u" where AdmDate is not null order by AdmDate desc, IDNum desc").rowLimit(1);
        const Recordset rs = db.query(s);
        if (rs.isEOF())
            continue;
        const QDateTime when = rs.value(QStringLiteral("AdmDate")).toDateTime();
        if (!newest || when > newestWhen) {
            newest = DeskStay{rs.text(QStringLiteral("HospNum")), rs.text(QStringLiteral("IDNum"))};
            newestWhen = when;
        }
    }
    return newest;
}

} // namespace Desk
