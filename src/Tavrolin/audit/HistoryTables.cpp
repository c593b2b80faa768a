/*
 * Holds the fixed list of row tables with their history tables, and builds the opening of the
 * insert-select that copies rows from one to the other. historyCopyStart takes the columns both
 * tables have from historyCopyColumns and names them on both sides. It stops after a comma, so the
 * caller must go on with the stamp values and the from clause.
 */
#include "Tavrolin/audit/HistoryTables.h"

#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/db/DbConnection.h"
#include "Tavrolin/platform/db/SqlDialect.h"
#include "Tavrolin/platform/db/TableColumns.h"

#include <QSet>

namespace Tavrolin {

const std::vector<HistoryPair>& historyPairs()
{
    using S = HistoryPair::Stay;
    // Guarantor and informant rows are keyed by the admission number yet marked Any, so they are
    // copied for visits and admissions alike.
    static const std::vector<HistoryPair> pairs{
        {"tbMaster", "tbHisMaster", "HospNum", true, S::Any},
        {"tbMaster2", "tbHisMaster2", "HospNum", true, S::Any},
        {"tbpatientGuarantor", "tbHisPatientGuarantor", "IDNum", false, S::Any},
        {"tbpatientInformant", "tbHisPatientInformant", "IDNum", false, S::Any},
        {"tbMasterAllergies", "tbHisMasterAllergies", "HospNum", true, S::Any},
        {"tbOutPatient", "tbHisOutPatient", "IDNum", false, S::OutPatientVisit},
        {"tbOutPatientHistory", "tbHisOutPatientHistory", "IDNum", false, S::OutPatientVisit},
        {"tbPatient", "tbHisPatient", "IDNum", false, S::InPatientAdmission},
        {"tbPatient2", "tbHisPatient2", "IDNum", false, S::InPatientAdmission},
        {"tbPatientDiagnosis", "tbHisPatientDiagnosis", "IDNum", false, S::InPatientAdmission},
        {"tbPatientHistory", "tbHisPatientHistory", "IDNum", false, S::InPatientAdmission},
    };
    return pairs;
}

QStringList historyCopyColumns(const DbConnection& db, const QString& source, const QString& history)
{
    const QString database = QStringLiteral("Patient_Data");
    // Lower case lets differing spellings share one entry, such as "history copy
    // tbmaster>tbhismaster".
    const QStringList shared = rememberedForSession(db, QStringLiteral("history copy ") + source.toLower() + u'>' + history.toLower(), [&] {
        QSet<QString> inHistory;
        for (const QString& c : tableColumns(db, database, history))
            inHistory.insert(c.toLower());
        // historyCopyStart adds EditNum itself, so a source table with a column of that name would
        // otherwise put it into the insert list twice.
        for (const char* own : {"editnum", "employeecode", "editdate"})
            inHistory.remove(QString::fromLatin1(own));
        QStringList out;
        for (const QString& c : tableColumns(db, database, source)) {
            const bool reached = Statement::isIdentifier(c) && !c.startsWith(u'[')
                && (db.backend() != Backend::PostgreSQL || c == c.toLower());
            if (reached && inHistory.contains(c.toLower()))
                out << c;
        }
        return out;
    });
    // Without a shared column the insert would name only the stamp columns and hold nothing of the
    // source row.
    if (shared.isEmpty()) {
        throw Error(Error::DatabaseError, QStringLiteral("The history table %1.%2 has no column of %1.%3.")
                                              .arg(database, history, source));
    }
    return shared;
}

Statement historyCopyStart(const DbConnection& db, const QString& source, const QString& history, bool withEditor)
{
    const QStringList columns = historyCopyColumns(db, source, history);
    Statement s(u"insert into ");
    s.table(QStringLiteral("Patient_Data..") + history).sql(u" (");
    for (const QString& c : columns)
        s.column(c).sql(u", ");
    // The order here binds the caller: edit number, then employee code, then date.
    s.sql(withEditor ? u"EditNum, EmployeeCode, EditDate) select " : u"EditNum) select ");
    for (const QString& c : columns)
        s.sql(u"S.").column(c).sql(u", ");
    return s;
}

} // namespace Tavrolin
