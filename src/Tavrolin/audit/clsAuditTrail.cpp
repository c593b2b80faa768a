/*
 * Copies a patient's rows into the history tables, stamped with one more than the highest edit
 * number in that patient's tbHisMaster rows. AuditTrailMain shows each failure and goes on, while
 * copyForSave hands the same work to the caller's step function piece by piece, with errors left
 * to it. Both work out m_editNum before the first copy, since every copy writes it. The hospital
 * and admission numbers must be set beforehand, as they choose the tables and the rows.
 */
#include "Tavrolin/audit/clsAuditTrail.h"

#include "Tavrolin/audit/HistoryTables.h"
#include "Tavrolin/common/SharedState.h"
#include "Tavrolin/common/StayNumbers.h"
#include "Tavrolin/platform/Dispatch.h"
#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/db/DbConnection.h"
#include "Tavrolin/platform/ui/ShowFailures.h"
#include "Tavrolin/platform/db/Recordset.h"
#include "Tavrolin/platform/db/SqlDialect.h"
#include "Tavrolin/platform/db/Statement.h"

#include <QCoreApplication>
#include <functional>

namespace Tavrolin {

namespace {

// Raises an error on null before the setters assign, so a refused value leaves the earlier number
// in place.
QString textOf(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        throw Error(Error::InvalidUseOfNull, QCoreApplication::translate("Tavrolin::Error", "Invalid use of Null"));
    return value.toString();
}

// The connection object the host's user-settings object hands out, read at every statement.
QObject* hostConnection()
{
    return Dispatch::getObject(SharedState::current().userSettings(), "sqlconnection");
}

} // namespace

DbConnection& clsAuditTrail::historyConnection()
{
    QObject* object = hostConnection();
    if (!object)
        throw Error(Error::ObjectRequired,
                    QCoreApplication::translate("Tavrolin::Error", "Object variable or With block variable not set"));
    // A missing object and one of the wrong type raise different errors: ObjectRequired above,
    // 3001 here.
    auto* db = qobject_cast<DbConnection*>(object);
    if (!db)
        throw Error(3001, QCoreApplication::translate("Tavrolin::Error", "Arguments are of the wrong type, are out of acceptable "
                                         "range, or are in conflict with one another."));
    return *db;
}

namespace {

// Each routine shows its own failure (OK, the library's title) and lets the run go on.
bool shown(const std::function<void()>& work)
{
    return showFailures(work, MsgIcon::None, kLibraryTitle);
}

} // namespace

void clsAuditTrail::setHospNum(const QVariant& value)
{
    m_hospNum = textOf(value);
}

void clsAuditTrail::setIdNum(const QVariant& value)
{
    m_idNum = textOf(value);
}

bool clsAuditTrail::isOutPatientVisit(const QString& idNum)
{
    // The copies must be of the rows that the save changes, or a visit numbered "B100" would
    // be overwritten with no history copy.
    return ::Tavrolin::isOutPatientVisit(idNum);
}

// Drops the pairs of the other kind of stay and keeps the list's order. A visit gets the five Any
// pairs and two visit pairs, seven copies; any other number gets five and four, nine copies.
QList<clsAuditTrail::HistoryCopy> clsAuditTrail::copiesFor(const QString& idNum)
{
    const HistoryPair::Stay skipped = isOutPatientVisit(idNum) ? HistoryPair::Stay::InPatientAdmission
                                                               : HistoryPair::Stay::OutPatientVisit;
    QList<HistoryCopy> copies;
    for (const HistoryPair& p : historyPairs()) {
        if (p.stay != skipped) {
            copies.push_back({QString::fromLatin1(p.source), QString::fromLatin1(p.history),
                              QString::fromLatin1(p.keyColumn), p.byHospNum});
        }
    }
    return copies;
}

void clsAuditTrail::AuditTrailMain()
{
    m_editNum = GetEditNum();
    for (const HistoryCopy& copy : copiesFor(m_idNum))
        CopyToHistory(copy);
}

void clsAuditTrail::copyForSave(const Step& step)
{
    step(QStringLiteral("the edit number"), [&] {
        DbConnection& db = historyConnection();
        if (db.backend() == Backend::PostgreSQL) {
            // SQLite's transaction holds the database's write lock already.
            Statement lock;
            // Locks the patient's master row before the highest number is read. Otherwise two
            // saves at once could both read 4 and both stamp their copies 5. PostgreSQL holds such
            // a lock until the transaction ends, so closing the recordset does not release it.
            lock.sql(u"select HospNum from ").table(QStringLiteral("Patient_Data..tbMaster"))
                .sql(u" where HospNum = ").text(m_hospNum).sql(u" for update");
            db.query(lock).Close();
        }
        // Calls nextEditNum and not GetEditNum, so that a failure leaves this step as an error and
        // does not turn into the number 0.
        m_editNum = nextEditNum();
    });
    for (const HistoryCopy& c : copiesFor(m_idNum))
        step(QStringLiteral("the history copy into %1").arg(c.history), [&] { copy(c); });
}

// Gives 0 when the number could not be read; a successful read gives at least 1 as long as the
// stored numbers are not negative.
qint64 clsAuditTrail::GetEditNum()
{
    qint64 result = 0;
    shown([&] { result = nextEditNum(); });
    return result;
}

// Stored numbers null, 1 and 4 give 5; a single row with a null number counts as 0 and gives 1,
// the same as no history at all.
qint64 clsAuditTrail::nextEditNum() const
{
    qint64 result = 0;
    Statement s;
    s.sql(u"select max(coalesce(EditNum, 0)) as EditNum from ")
        .table(QStringLiteral("Patient_Data..tbHisMaster"))
        .sql(u" where HospNum = ")
        .text(m_hospNum);
    Recordset rs = historyConnection().query(s);
    if (!rs.isEOF()) {
        const Field f = rs.field(QStringLiteral("EditNum"));
        // No history row yet: max over nothing is null.
        result = f.isNull() ? 1 : f.value().toLongLong() + 1;
    }
    rs.Close();
    return result;
}

bool clsAuditTrail::CopyToHistory(const HistoryCopy& copy)
{
    return shown([&] { this->copy(copy); });
}

// Inserts the rows as they stand in the source table, so it has to run before the save changes
// them. A key with no source row inserts nothing and raises no error.
void clsAuditTrail::copy(const HistoryCopy& copy) const
{
    QObject* settings = SharedState::current().userSettings();
    // This flag decides both the stamp columns named by historyCopyStart and the values written
    // below; the two must agree or the insert's column and value counts differ.
    const bool master = copy.history.compare(u"tbHisMaster", Qt::CaseInsensitive) == 0;
    // Named on both sides: an upgraded history table has its added columns after EditNum.
    Statement s = historyCopyStart(historyConnection(), copy.source, copy.history, master);
    // The number is passed as text, so the cast makes the select yield a BIGINT.
    s.sql(u"CAST(").text(QString::number(m_editNum)).sql(u" AS BIGINT)");
    if (master) {
        // a null code is stored as the empty text
        s.sql(u", ").text(Dispatch::get(settings, "EmployeeCode").toString());
        s.sql(u", ").currentDateTime();
    }
    s.sql(u" from ")
        .table(QStringLiteral("Patient_Data..") + copy.source)
        .sql(u" S where S.")
        .column(copy.keyColumn)
        .sql(u" = ")
        .text(copy.byHospNum ? m_hospNum : m_idNum);
    Dispatch::call(hostConnection(), "Execute", {QVariant::fromValue(s)});
}

} // namespace Tavrolin
