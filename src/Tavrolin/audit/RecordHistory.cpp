#include "Tavrolin/audit/RecordHistory.h"

#include "Tavrolin/audit/clsAuditTrail.h"
#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/db/DbConnection.h"
#include "Tavrolin/platform/db/DriverError.h"
#include "Tavrolin/platform/db/SqlDialect.h"
#include "Tavrolin/platform/db/Recordset.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>
#include <QVariant>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <algorithm>
#include <sqlite3.h>

namespace Tavrolin {

namespace {

const QString kEditNum = QStringLiteral("EditNum");

// A query's rows as the history's texts. Read straight from the driver: on SQLite a date is
// ISO text already, and turning it into a local QDateTime and back costs a time-zone look-up
// per value (glibc's mktime stats /etc/localtime when TZ is unset), which for a long history
// was half the reader's time.
struct Rows {
    QStringList names;
    std::vector<QStringList> values;
};

enum class Kind { Other, Date, DateTime };

// SQLite: the declared types say which texts are dates (as the recordset reads them).
std::vector<Kind> sqliteKinds(QSqlQuery& q, int columns)
{
    std::vector<Kind> kinds(size_t(columns), Kind::Other);
    const QVariant handle = q.result() ? q.result()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0)
        return kinds;
    auto* stmt = *static_cast<sqlite3_stmt* const*>(handle.constData());
    for (int i = 0; stmt && i < columns; ++i) {
        const char* decl = sqlite3_column_decltype(stmt, i);
        if (decl && qstricmp(decl, "DATE") == 0)
            kinds[size_t(i)] = Kind::Date;
        else if (decl && (qstricmp(decl, "DATETIME") == 0 || qstricmp(decl, "TIMESTAMP") == 0))
            kinds[size_t(i)] = Kind::DateTime;
    }
    return kinds;
}

// A stored ISO text in the history's form; a text that is no date stays as it is.
QString isoText(const QString& s, Kind kind)
{
    // yyyy-MM-dd, then " hh:mm:ss" or "Thh:mm:ss"
    const auto shaped = [&s](qsizetype n) {
        static constexpr char16_t shape[] = u"0000-00-00 00:00:00";
        if (s.size() < n)
            return false;
        for (qsizetype i = 0; i < n; ++i) {
            const QChar c = s[i];
            if (shape[i] == u'0' ? !c.isDigit() || c.unicode() > '9' : i == 10 ? c != u' ' && c != u'T' : c != shape[i])
                return false;
        }
        return true;
    };
    if (kind == Kind::Date)
        return shaped(10) && QDate::fromString(s.left(10), Qt::ISODate).isValid() ? s.left(10) : s;
    if (shaped(19)) {
        QString out = s.left(19);
        out[10] = u'T';
        return out;
    }
    if (s.size() == 10 && QDate::fromString(s, Qt::ISODate).isValid())
        return s + QStringLiteral("T00:00:00");
    return s;
}

Rows readAll(const DbConnection& db, const Statement& s)
{
    const Statement::Rendered r = s.render(db.dialect());
    QSqlQuery q = db.run(r.sql, r.values);
    const QSqlRecord rec = q.record();
    const int columns = rec.count();
    Rows out;
    for (int i = 0; i < columns; ++i)
        out.names << rec.fieldName(i);
    const std::vector<Kind> kinds = db.backend() == Backend::SQLite ? sqliteKinds(q, columns)
                                                                     : std::vector<Kind>(size_t(columns), Kind::Other);
    while (q.next()) {
        QStringList row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i) {
            const QVariant v = q.value(i);
            if (kinds[size_t(i)] != Kind::Other && !v.isNull() && v.typeId() == QMetaType::QString)
                row << isoText(v.toString(), kinds[size_t(i)]);
            else
                row << RecordHistory::valueText(v);
        }
        out.values.push_back(std::move(row));
    }
    // A row the driver cannot read ends the rows as the last one would; only its error tells.
    if (q.lastError().type() != QSqlError::NoError)
        throw driverError(q.lastError(), r.sql);
    return out;
}

Statement rowsOf(const QString& table, const QString& keyColumn, const QString& key, bool byEditNum)
{
    Statement s;
    s.sql(u"select * from ")
        .table(QStringLiteral("Patient_Data..") + table)
        .sql(u" where ")
        .column(keyColumn)
        .sql(u" = ")
        .text(key);
    if (byEditNum)
        s.sql(u" order by EditNum");
    return s;
}

} // namespace

QString RecordHistory::valueText(const QVariant& value)
{
    if (value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(u"yyyy-MM-dd");
    case QMetaType::QDateTime:
        return value.toDateTime().toString(u"yyyy-MM-ddTHH:mm:ss");
    default:
        return Field::textOf(value);
    }
}

namespace {

// The parts read for a patient (and a stay), with their two queries each: the copies in edit
// order, then the current rows.
struct PartQuery {
    clsAuditTrail::HistoryCopy copy;
    QString key;
    Statement copies;
    Statement current;
};

std::vector<PartQuery> plan(const QString& hospNum, const QString& idNum)
{
    std::vector<PartQuery> out;
    for (const clsAuditTrail::HistoryCopy& copy : clsAuditTrail::copiesFor(idNum)) {
        if (!copy.byHospNum && idNum.isEmpty())
            continue;   // no stay asked for: guarantor and informant rows of "" are nobody's
        const QString key = copy.byHospNum ? hospNum : idNum;
        out.push_back(PartQuery{copy, key, rowsOf(copy.history, copy.keyColumn, key, true),
                                rowsOf(copy.source, copy.keyColumn, key, false)});
    }
    return out;
}

QString stayNumber(const QString& idNum)
{
    return idNum.trimmed().isEmpty() ? QString() : idNum;
}

} // namespace

std::vector<Statement> RecordHistory::statements(const QString& hospNum, const QString& idNum)
{
    std::vector<Statement> out;
    for (const PartQuery& q : plan(hospNum, stayNumber(idNum))) {
        out.push_back(q.copies);
        out.push_back(q.current);
    }
    return out;
}

RecordHistory RecordHistory::read(const DbConnection& db, const QString& hospNum, const QString& idNum)
{
    RecordHistory h;
    h.m_hospNum = hospNum;
    h.m_idNum = stayNumber(idNum);

    // Who and when, per edit number, from the tbMaster copies.
    std::map<qint64, std::vector<std::pair<QString, QString>>> stamps;

    for (const PartQuery& q : plan(hospNum, h.m_idNum)) {
        const clsAuditTrail::HistoryCopy& copy = q.copy;
        Part part;
        part.table = copy.source;
        part.key = q.key;
        part.ofStay = !copy.byHospNum;

        const Rows copies = readAll(db, q.copies);
        const Rows current = readAll(db, q.current);
        // A copy holds the source's columns by position, then the edit number and what it adds.
        const int editAt = int(copies.names.indexOf(QRegularExpression(
            QStringLiteral("^EditNum$"), QRegularExpression::CaseInsensitiveOption)));
        if (editAt < 0)
            throw Error(Error::InvalidProcedureCall,
                        QCoreApplication::translate("Tavrolin::Error", "The history table %1 has no column %2.").arg(copy.history, kEditNum));
        part.columns = copies.names.mid(0, editAt);
        const bool master = copy.history.compare(u"tbHisMaster", Qt::CaseInsensitive) == 0;

        for (const QStringList& values : copies.values) {
            // A null edit number counts as 0, as the next number is worked out.
            const qint64 edit = values[editAt].toLongLong();
            if (master && values.size() >= editAt + 3)
                stamps[edit].emplace_back(values[editAt + 1], values[editAt + 2]);
            part.copies[edit].push_back(values.mid(0, editAt));
            (part.ofStay ? h.m_staySaves : h.m_allSaves).insert(edit);
        }
        // The current rows, column by column as the copies have them.
        std::vector<int> from;
        for (const QString& name : part.columns) {
            const int i = int(current.names.indexOf(QRegularExpression(
                QStringLiteral("^%1$").arg(QRegularExpression::escape(name)),
                QRegularExpression::CaseInsensitiveOption)));
            from.push_back(i);
        }
        for (const QStringList& values : current.values) {
            Row row;
            row.reserve(part.columns.size());
            for (int i : from)
                row << (i < 0 ? QString() : values[i]);
            part.current.push_back(std::move(row));
        }
        if (part.ofStay) {
            // A stay's rows that name a patient must name this one.
            const int hospAt = int(current.names.indexOf(QRegularExpression(
                QStringLiteral("^HospNum$"), QRegularExpression::CaseInsensitiveOption)));
            for (const QStringList& values : current.values) {
                const QString owner = hospAt < 0 ? QString() : values[hospAt];
                if (!owner.isEmpty() && owner != hospNum)
                    throw Error(Error::InvalidProcedureCall,
                                QCoreApplication::translate("Tavrolin::Error", "The admission %1 is not one of patient %2.").arg(h.m_idNum, hospNum));
            }
        }
        for (auto& [edit, rows] : part.copies)
            std::sort(rows.begin(), rows.end());
        std::sort(part.current.begin(), part.current.end());
        part.holdsRows = !part.copies.empty() || !part.current.empty();
        h.m_parts.push_back(std::move(part));
    }

    // Every save copies the master rows, also the saves seen only in a stay's copies.
    h.m_allSaves.insert(h.m_staySaves.begin(), h.m_staySaves.end());

    for (qint64 edit : h.m_allSaves) {
        Save save;
        save.editNum = edit;
        const auto stamp = stamps.find(edit);
        if (stamp != stamps.end()) {
            auto& list = stamp->second;
            save.masterCopies = int(list.size());
            // Several saves under one number: the earliest one's stamp.
            const auto first = std::min_element(list.begin(), list.end(), [](const auto& a, const auto& b) {
                return a.second < b.second;
            });
            save.editedBy = first->first;
            save.editedAt = first->second;
        }
        for (const Part& part : h.m_parts) {
            if (!part.holdsRows || !h.copiersOf(part).count(edit))
                continue;
            const auto before = part.copies.find(edit);
            if (before == part.copies.end()) {
                save.gaps.push_back(Gap{part.table, part.key, edit});
                continue;
            }
            qint64 missing = 0;
            const std::vector<Row>* after = h.stateAfter(part, edit, missing);
            if (!after) {
                save.gaps.push_back(Gap{part.table, part.key, missing});
                continue;
            }
            h.diff(part, before->second, *after, save.changes);
        }
        h.m_saves.push_back(std::move(save));
    }
    return h;
}

bool RecordHistory::isEmpty() const
{
    return std::none_of(m_parts.begin(), m_parts.end(), [](const Part& p) { return p.holdsRows; });
}

const std::set<qint64>& RecordHistory::copiersOf(const Part& part) const
{
    return part.ofStay ? m_staySaves : m_allSaves;
}

const std::vector<RecordHistory::Row>* RecordHistory::stateAfter(const Part& part, qint64 editNum,
                                                                 qint64& missing) const
{
    const std::set<qint64>& copiers = copiersOf(part);
    const auto next = copiers.upper_bound(editNum);
    if (next == copiers.end())
        return &part.current;
    const auto copy = part.copies.find(*next);
    if (copy == part.copies.end()) {
        missing = *next;
        return nullptr;
    }
    return &copy->second;
}

void RecordHistory::diff(const Part& part, const std::vector<Row>& before, const std::vector<Row>& after,
                         std::vector<Change>& out) const
{
    // Rows alike on both sides drop out (both lists are sorted); what is left is a changed row
    // when one row is left on each side, else rows gone and rows added, each whole.
    std::vector<Row> gone, added;
    std::set_difference(before.begin(), before.end(), after.begin(), after.end(), std::back_inserter(gone));
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(added));
    const auto put = [&](const Row& was, const Row& now) {
        for (int i = 0; i < part.columns.size(); ++i) {
            const QString o = was.isEmpty() ? QString() : was[i];
            const QString n = now.isEmpty() ? QString() : now[i];
            if (o != n)
                out.push_back(Change{part.table, part.key, part.columns[i], o, n});
        }
    };
    if (gone.size() == 1 && added.size() == 1) {
        put(gone.front(), added.front());
        return;
    }
    for (const Row& r : gone)
        put(r, Row());
    for (const Row& r : added)
        put(Row(), r);
}

RecordHistory::State RecordHistory::after(qint64 editNum) const
{
    State state;
    state.afterEditNum = editNum;
    for (const Part& part : m_parts) {
        if (!part.holdsRows)
            continue;
        qint64 missing = 0;
        const std::vector<Row>* rows = stateAfter(part, editNum, missing);
        if (!rows) {
            state.gaps.push_back(Gap{part.table, part.key, missing});
            continue;
        }
        for (const Row& row : *rows) {
            for (int i = 0; i < part.columns.size(); ++i)
                state.values.push_back(Value{part.table, part.key, part.columns[i], row[i]});
        }
    }
    return state;
}

bool RecordHistory::isMoment(const QString& text)
{
    static const QRegularExpression shape(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}(T\\d{2}:\\d{2})?$"));
    if (!shape.match(text).hasMatch())
        return false;
    if (!QDate::fromString(text.left(10), u"yyyy-MM-dd").isValid())
        return false;
    return text.size() == 10 || QTime::fromString(text.mid(11), u"HH:mm").isValid();
}

RecordHistory::State RecordHistory::asOf(const QString& moment) const
{
    if (!isMoment(moment))
        throw Error(Error::InvalidProcedureCall,
                    QCoreApplication::translate("Tavrolin::Error", "%1 is no moment: write YYYY-MM-DD or YYYY-MM-DDTHH:MM.").arg(moment));
    // ISO texts order as their moments do; cut to the moment's precision, a save of that day
    // (or minute) is at it.
    qint64 last = -1;
    for (const Save& save : m_saves) {
        if (!save.editedAt.isEmpty() && save.editedAt.left(moment.size()) <= moment)
            last = std::max(last, save.editNum);
    }
    return after(last);
}

} // namespace Tavrolin
