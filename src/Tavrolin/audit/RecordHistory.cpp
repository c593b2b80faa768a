#include "Tavrolin/audit/RecordHistory.h"

#include "Tavrolin/audit/clsAuditTrail.h"
#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/db/DbConnection.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>
#include <QVariant>
#include <algorithm>

namespace Tavrolin {

namespace {

const QString kEditNum = QStringLiteral("EditNum");

struct Rows {
    QStringList names;
    std::vector<std::vector<QVariant>> values;
};

Rows readAll(const DbConnection& db, const Statement& s)
{
    Recordset rs = db.query(s);
    Rows out;
    for (int i = 0; i < rs.fieldCount(); ++i)
        out.names << rs.fieldName(i);
    for (; !rs.isEOF(); rs.MoveNext()) {
        std::vector<QVariant> row;
        row.reserve(size_t(rs.fieldCount()));
        for (int i = 0; i < rs.fieldCount(); ++i)
            row.push_back(rs.field(i).value());
        out.values.push_back(std::move(row));
    }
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

RecordHistory RecordHistory::read(const DbConnection& db, const QString& hospNum, const QString& idNum)
{
    RecordHistory h;
    h.m_hospNum = hospNum;
    h.m_idNum = idNum.trimmed().isEmpty() ? QString() : idNum;

    // Who and when, per edit number, from the tbMaster copies.
    std::map<qint64, std::vector<std::pair<QString, QString>>> stamps;

    for (const clsAuditTrail::HistoryCopy& copy : clsAuditTrail::copiesFor(h.m_idNum)) {
        if (!copy.byHospNum && h.m_idNum.isEmpty())
            continue;   // no stay asked for: guarantor and informant rows of "" are nobody's
        Part part;
        part.table = copy.source;
        part.key = copy.byHospNum ? hospNum : h.m_idNum;
        part.ofStay = !copy.byHospNum;

        const Rows copies = readAll(db, rowsOf(copy.history, copy.keyColumn, part.key, true));
        const Rows current = readAll(db, rowsOf(copy.source, copy.keyColumn, part.key, false));
        // A copy holds the source's columns by position, then the edit number and what it adds.
        const int editAt = int(copies.names.indexOf(QRegularExpression(
            QStringLiteral("^EditNum$"), QRegularExpression::CaseInsensitiveOption)));
        if (editAt < 0)
            throw Error(Error::InvalidProcedureCall,
                        QStringLiteral("The history table %1 has no column %2.").arg(copy.history, kEditNum));
        part.columns = copies.names.mid(0, editAt);
        const bool master = copy.history.compare(u"tbHisMaster", Qt::CaseInsensitive) == 0;

        for (const std::vector<QVariant>& values : copies.values) {
            Row row;
            row.reserve(editAt);
            for (int i = 0; i < editAt; ++i)
                row << valueText(values[size_t(i)]);
            // A null edit number counts as 0, as the next number is worked out.
            const qint64 edit = values[size_t(editAt)].isNull() ? 0 : values[size_t(editAt)].toLongLong();
            part.copies[edit].push_back(std::move(row));
            (part.ofStay ? h.m_staySaves : h.m_allSaves).insert(edit);
            if (master && int(values.size()) >= editAt + 3)
                stamps[edit].emplace_back(valueText(values[size_t(editAt + 1)]),
                                          valueText(values[size_t(editAt + 2)]));
        }
        // The current rows, column by column as the copies have them.
        std::vector<int> from;
        for (const QString& name : part.columns) {
            const int i = int(current.names.indexOf(QRegularExpression(
                QStringLiteral("^%1$").arg(QRegularExpression::escape(name)),
                QRegularExpression::CaseInsensitiveOption)));
            from.push_back(i);
        }
        for (const std::vector<QVariant>& values : current.values) {
            Row row;
            for (int i : from)
                row << (i < 0 ? QString() : valueText(values[size_t(i)]));
            part.current.push_back(std::move(row));
        }
        if (part.ofStay) {
            // A stay's rows that name a patient must name this one.
            const int hospAt = int(current.names.indexOf(QRegularExpression(
                QStringLiteral("^HospNum$"), QRegularExpression::CaseInsensitiveOption)));
            for (const std::vector<QVariant>& values : current.values) {
                const QString owner = hospAt < 0 ? QString() : valueText(values[size_t(hospAt)]);
                if (!owner.isEmpty() && owner != hospNum)
                    throw Error(Error::InvalidProcedureCall,
                                QStringLiteral("The admission %1 is not one of patient %2.").arg(h.m_idNum, hospNum));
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
                    QStringLiteral("%1 is no moment: write YYYY-MM-DD or YYYY-MM-DDTHH:MM.").arg(moment));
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
