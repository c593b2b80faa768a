/*
 * Reads and updates the record's rows by hospital number and admission number. Reads of whole rows
 * go through firstRow, with RecordFields supplying the column list and turning the result into a
 * typed row; updates go through updateStatement, with RecordFields supplying the values. Methods
 * for a stay's tables give an empty result or 0 without touching the database when hasStay refuses
 * the number. No transaction is opened here, so a caller that needs several calls to succeed or
 * fail together must hold one.
 */
#include "Tavrolin/record/RecordQueries.h"

#include <QCoreApplication>

#include "Tavrolin/platform/Clock.h"
#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/db/DbConnection.h"
#include "Tavrolin/record/SectionCodes.h"
#include "Tavrolin/platform/db/SqlDialect.h"
#include "Tavrolin/platform/db/Statement.h"

namespace Tavrolin {

namespace {

// These names are references into the table descriptions, so queries and column lists speak of the
// same tables. They are bound during static initialisation, so the RecordFields functions must
// work before main starts.
const QString& kMaster = RecordFields::master().name;
const QString& kMaster2 = RecordFields::master2().name;
const QString& kPatient = RecordFields::inPatient().name;
const QString& kPatient2 = RecordFields::inPatient2().name;
const QString& kOutPatient = RecordFields::outPatient().name;
const QString& kGuarantor = RecordFields::guarantor().name;
const QString& kInformant = RecordFields::informant().name;

ColumnValues byHospNum(const QString& hospNum)
{
    return ColumnValues().text(QStringLiteral("hospnum"), hospNum);
}

ColumnValues byHospAndId(const QString& hospNum, const QString& idNum)
{
    return ColumnValues().text(QStringLiteral("hospnum"), hospNum).text(QStringLiteral("IDNum"), idNum);
}

// The column is a parameter because the callers spell it differently: IDNum for the second
// in-patient table, idnum for the guarantor and the informant.
ColumnValues byId(const QString& column, const QString& idNum)
{
    return ColumnValues().text(column, idNum);
}

// Appends the value at the point the statement has reached, so the column and " = " must come
// first.
void bind(Statement& s, const ColumnValue& c)
{
    switch (c.kind) {
    case ColumnKind::Text:
        s.text(c.value.toString());
        break;
    case ColumnKind::Date:
        s.date(c.value.toString());
        break;
    case ColumnKind::DateTime:
        s.dateTime(c.value.toString());
        break;
    case ColumnKind::Integer:
        s.value(c.value.toLongLong());
        break;
    // Three states are kept apart: null stays null, true becomes 1 and false 0. toBool alone would
    // turn null into false.
    case ColumnKind::NullableBool:
        s.value(c.value.isNull() ? QVariant() : QVariant(c.value.toBool() ? 1 : 0));
        break;
    }
}

// Two keys give " where hospnum = … and IDNum = …". With no keys nothing is appended and the
// statement would cover the whole table, so callers must pass at least one; the key helpers above
// give one or two.
void where(Statement& s, const ColumnValues& keys)
{
    const char16_t* joiner = u" where ";
    for (const ColumnValue& k : keys.items()) {
        s.sql(joiner).column(k.column).sql(u" = ");
        bind(s, k);
        joiner = u" and ";
    }
}

} // namespace

// An empty result means no row matched. There is no ordering, so the keys are expected to name a
// single row.
std::optional<Recordset> RecordQueries::firstRow(const QString& table, const QStringList& columns,
                                                 const ColumnValues& keys) const
{
    Statement s(u"select ");
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (i)
            s.sql(u", ");
        s.column(columns[i]);
    }
    s.sql(u" from ").table(table);
    where(s, keys);
    // The clause comes last, after the conditions, and only for PostgreSQL. Such a lock lasts
    // until the transaction ends, so it protects a later update only if both run in the same one.
    if (m_forUpdate && m_db.backend() == Backend::PostgreSQL)
        s.sql(u" for update");
    Recordset rs = m_db.query(s);
    if (rs.isEOF())
        return std::nullopt;
    return rs;
}

std::optional<MasterRow> RecordQueries::master(const QString& hospNum) const
{
    // The same description gives the select list and reads the row, so the two cannot drift apart.
    const auto rs = firstRow(kMaster, RecordFields::columns(RecordFields::master()), byHospNum(hospNum));
    if (!rs)
        return std::nullopt;
    return RecordFields::read(RecordFields::master(), *rs);
}

std::optional<Master2Row> RecordQueries::master2(const QString& hospNum) const
{
    const auto rs = firstRow(kMaster2, RecordFields::columns(RecordFields::master2()), byHospNum(hospNum));
    if (!rs)
        return std::nullopt;
    return RecordFields::read(RecordFields::master2(), *rs);
}

// Both keys must match, so an admission number that belongs to another patient finds nothing. An
// empty result does not tell a missing row from a number that hasStay refuses.
std::optional<InPatientRow> RecordQueries::inPatient(const QString& hospNum, const QString& idNum) const
{
    if (!hasStay(idNum))
        return std::nullopt;
    const auto rs = firstRow(kPatient, RecordFields::columns(RecordFields::inPatient()), byHospAndId(hospNum, idNum));
    if (!rs)
        return std::nullopt;
    return RecordFields::read(RecordFields::inPatient(), *rs);
}

// Looks up by admission number alone; whether the stay belongs to the patient is not checked here.
std::optional<InPatient2Row> RecordQueries::inPatient2(const QString& idNum) const
{
    if (!hasStay(idNum))
        return std::nullopt;
    const auto rs = firstRow(kPatient2, RecordFields::columns(RecordFields::inPatient2()),
                             byId(QStringLiteral("IDNum"), idNum));
    if (!rs)
        return std::nullopt;
    return RecordFields::read(RecordFields::inPatient2(), *rs);
}

std::optional<OutPatientRow> RecordQueries::outPatient(const QString& hospNum, const QString& idNum) const
{
    if (!hasStay(idNum))
        return std::nullopt;
    const auto rs = firstRow(kOutPatient, RecordFields::columns(RecordFields::outPatient()), byHospAndId(hospNum, idNum));
    if (!rs)
        return std::nullopt;
    return RecordFields::read(RecordFields::outPatient(), *rs);
}

std::optional<GuarantorRow> RecordQueries::guarantor(const QString& idNum) const
{
    if (!hasStay(idNum))
        return std::nullopt;
    const auto rs = firstRow(kGuarantor, RecordFields::columns(RecordFields::guarantor()),
                             byId(QStringLiteral("idnum"), idNum));
    if (!rs)
        return std::nullopt;
    return RecordFields::read(RecordFields::guarantor(), *rs);
}

std::optional<InformantRow> RecordQueries::informant(const QString& idNum) const
{
    if (!hasStay(idNum))
        return std::nullopt;
    const auto rs = firstRow(kInformant, RecordFields::columns(RecordFields::informant()),
                             byId(QStringLiteral("idnum"), idNum));
    if (!rs)
        return std::nullopt;
    return RecordFields::read(RecordFields::informant(), *rs);
}

// Finds the highest edit number the given history table holds for the key, then reads who and when
// from the master history row with that number. If the guarantor's history has edits 3 and 7, the
// master history row of edit 7 answers. With no history the maximum is null, which equals nothing,
// so the result is empty.
QString RecordQueries::lastEditor(const QString& history, const QString& keyColumn, const QString& key,
                                  const QString& hospNum) const
{
    Statement s(u"select m.EmployeeCode, m.EditDate from ");
    s.table(QStringLiteral("Patient_Data..tbHisMaster")).sql(u" m where m.HospNum = ").text(hospNum)
        .sql(u" and m.EditNum = (select max(h.EditNum) from ").table(QStringLiteral("Patient_Data..") + history)
        .sql(u" h where h.").column(keyColumn).sql(u" = ").text(key).sql(u")");
    Recordset rs = m_db.query(s);
    if (rs.isEOF())
        return {};
    const QString who = rs.text(QStringLiteral("EmployeeCode"));
    const QString when = rs.text(QStringLiteral("EditDate"));
    // Without a date the employee code stands alone, so the text never ends in a bare "on".
    return when.isEmpty() ? who : QStringLiteral("%1 on %2").arg(who, when);
}

// Does not go through firstRow, so it adds no lock clause even when m_forUpdate is set. One row is
// enough for the answer.
bool RecordQueries::masterExists(const QString& hospNum) const
{
    Statement s(u"select hospnum from ");
    s.table(kMaster);
    where(s, byHospNum(hospNum));
    s.rowLimit(1);
    return !m_db.query(s).isEOF();
}

// The message says that nothing was saved, so call this before the first write, or where the throw
// rolls the writes back.
void RecordQueries::requireMaster(const QString& hospNum) const
{
    if (!masterExists(hospNum)) {
        throw Error(kNoPatientRecord,
                    QCoreApplication::translate("Tavrolin::Error", "No patient record with hospital number %1; nothing was saved.")
                        .arg(hospNum));
    }
}

// Takes the bare table name and adds the database prefix itself. True means this call inserted the
// row; false means it was already there or the number is no stay.
bool RecordQueries::addEmptyRow(const QString& table, const QString& idNum) const
{
    if (!hasStay(idNum))
        return false;
    const QString qualified = QStringLiteral("Patient_Data.dbo.") + table;
    Statement s(u"insert into ");
    // Test and insert are one statement, so an existing row gives a count of 0 instead of an
    // error.
    s.table(qualified).sql(u" (idnum) select ").text(idNum)
        .sql(u" where not exists (select 1 from ").table(qualified)
        .sql(u" where idnum = ").text(idNum).sql(u")");
    try {
        return m_db.execute(s) > 0;
    } catch (const Error& e) {
        // Another desk inserted the row between our check and our insert.
        if (m_db.dialect().isUniqueViolation(e))
            return false;
        // Any other failure goes on to the caller, since false would wrongly say the row exists.
        throw;
    }
}

// The joiner starts as " set " and becomes ", " after the first column, giving " set A = …, B = …"
// before the conditions. At least one column is needed, or the SQL is not valid.
Statement RecordQueries::updateStatement(const QString& table, const ColumnValues& set,
                                         const ColumnValues& keys)
{
    Statement s(u"update ");
    s.table(table);
    const char16_t* joiner = u" set ";
    for (const ColumnValue& c : set.items()) {
        s.sql(joiner).column(c.column).sql(u" = ");
        bind(s, c);
        joiner = u", ";
    }
    where(s, keys);
    return s;
}

int RecordQueries::update(const QString& table, const ColumnValues& set, const ColumnValues& keys) const
{
    return m_db.execute(updateStatement(table, set, keys));
}

int RecordQueries::updateMaster(const QString& hospNum, const MasterRow& row) const
{
    // The time is taken as the statement is built and handed to masterUpdate; the other updates
    // here are given the row alone.
    return update(kMaster, RecordFields::masterUpdate(row, Clock::now()), byHospNum(hospNum));
}

int RecordQueries::updateMaster2(const QString& hospNum, const Master2Row& row) const
{
    return update(kMaster2, RecordFields::master2Update(row), byHospNum(hospNum));
}

int RecordQueries::updateInPatient(const QString& hospNum, const QString& idNum,
                                   const InPatientRow& row, const InPatient2Row& row2) const
{
    if (!hasStay(idNum))
        return 0;
    // Two statements whose counts are added: 2 when each table had its one row, 1 when either was
    // missing, without telling which. If the second throws, the first has already run.
    const int changed = update(kPatient, RecordFields::inPatientUpdate(row), byHospAndId(hospNum, idNum));
    return changed + update(kPatient2, RecordFields::inPatient2Update(row2),
                            byId(QStringLiteral("IDNum"), idNum));
}

int RecordQueries::updateOutPatient(const QString& hospNum, const QString& idNum,
                                    const OutPatientRow& row) const
{
    if (!hasStay(idNum))
        return 0;
    // An update inserts nothing, so a stay without an out-patient row gives 0 and the values are
    // not stored.
    return update(kOutPatient, RecordFields::outPatientUpdate(row), byHospAndId(hospNum, idNum));
}

int RecordQueries::updateGuarantor(const QString& idNum, const GuarantorRow& row) const
{
    if (!hasStay(idNum))
        return 0;
    return update(kGuarantor, RecordFields::guarantorUpdate(row), byId(QStringLiteral("idnum"), idNum));
}

int RecordQueries::updateInformant(const QString& idNum, const InformantRow& row) const
{
    if (!hasStay(idNum))
        return 0;
    // The informant row must exist beforehand; addEmptyRow can create one for a stay that has
    // none.
    return update(kInformant, RecordFields::informantUpdate(row), byId(QStringLiteral("idnum"), idNum));
}

} // namespace Tavrolin
