/*
 * Turns an executed query into rows read forward, with one current row in m_row. The constructor
 * takes the column names, marks SQLite's date columns and fetches the first row, so the end state
 * is known before a caller asks. MoveNext then goes through readRow, which takes the next row from
 * the buffer that readAll filled or from the query itself. The field methods copy values out of
 * m_row, and a failed read closes the recordset before it throws.
 */
#include "Tavrolin/platform/db/Recordset.h"

#include "Tavrolin/platform/DateText.h"
#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/db/DriverError.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlResult>
#include <cmath>
#include <sqlite3.h>

namespace Tavrolin {

namespace {

constexpr int kItemNotFound = 3265;
const char* const kItemNotFoundText =
    "Item cannot be found in the collection corresponding to the requested name or ordinal.";

QString plainNumber(double d)
{
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
        return QString::number(qint64(d));
    return QLocale::c().toString(d, 'f', QLocale::FloatingPointShortest);
}

} // namespace

QString Field::textOf(const QVariant& value)
{
    // Tested before the type: a typed null would otherwise come out as "False" or "0".
    if (value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::QDate:
        return DateText::formatDate(value.toDate());
    case QMetaType::QDateTime:
        return DateText::formatDateTime(value.toDateTime());
    case QMetaType::Double:
    case QMetaType::Float:
        return plainNumber(value.toDouble());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QByteArray:
        return QString::fromUtf8(value.toByteArray());
    default:
        return value.toString();
    }
}

Recordset::Recordset(QSqlQuery query, QString statement)
    : m_query(std::make_unique<QSqlQuery>(std::move(query)))
    , m_statement(std::move(statement))
    , m_open(true)
{
    const QSqlRecord rec = m_query->record();
    m_names.reserve(rec.count());
    m_kinds.assign(rec.count(), ColumnKind::Other);
    for (int i = 0; i < rec.count(); ++i)
        m_names.push_back(rec.fieldName(i));

    // SQLite keeps dates as text; the declared column type says which texts are dates.
    if (m_query->driver() && m_query->driver()->dbmsType() == QSqlDriver::SQLite) {
        const QVariant handle = m_query->result()->handle();
        if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3_stmt*") == 0) {
            auto* stmt = *static_cast<sqlite3_stmt* const*>(handle.constData());
            for (int i = 0; stmt && i < rec.count(); ++i) {
                const char* decl = sqlite3_column_decltype(stmt, i);
                // SQLite gives no declared type for an expression such as max(...); that column
                // stays Other and its text is left as it is.
                if (!decl)
                    continue;
                if (qstricmp(decl, "DATE") == 0)
                    m_kinds[i] = ColumnKind::Date;
                else if (qstricmp(decl, "DATETIME") == 0 || qstricmp(decl, "TIMESTAMP") == 0)
                    m_kinds[i] = ColumnKind::DateTime;
            }
        }
    }
    // Comes last because fetchFromQuery sizes and converts the row by m_names and m_kinds. It can
    // throw, and then the caller gets no recordset at all.
    readRow();
}

Recordset::~Recordset() = default;

Recordset Recordset::readAll(QSqlQuery query, QString statement)
{
    Recordset rs(std::move(query), std::move(statement));
    // The constructor has already fetched the first row, so each pass stores the current row
    // before it fetches the next. A failed fetch throws out of here, and no partial buffer is
    // returned.
    for (; !rs.m_eof; rs.m_eof = !rs.fetchFromQuery())
        rs.m_buffer.push_back(std::move(rs.m_row));
    rs.m_query->finish();
    rs.m_query.reset();
    rs.m_buffered = true;
    // m_eof is true after the loop. With m_buffered set, this makes the first stored row current,
    // or keeps the end state if there was none.
    rs.readRow();
    return rs;
}

void Recordset::readRow()
{
    if (m_buffered) {
        m_eof = m_nextBuffered >= m_buffer.size();
        // The row is moved out of the buffer, so it can be handed out only once.
        m_row = m_eof ? std::vector<QVariant>() : std::move(m_buffer[m_nextBuffered++]);
        return;
    }
    m_eof = !fetchFromQuery();
}

bool Recordset::fetchFromQuery()
{
    m_row.clear();
    if (!m_query->next()) {
        // The driver reports a row it cannot read (a damaged page, a value the server fails to
        // compute) the same way as the end of the rows; only its error tells them apart.
        const QSqlError error = m_query->lastError();
        if (error.type() == QSqlError::NoError)
            return false;
        Close();
        throw driverError(error, m_statement);
    }
    m_row.reserve(m_names.size());
    for (int i = 0; i < int(m_names.size()); ++i) {
        QVariant v = m_query->value(i);
        if (m_kinds[i] != ColumnKind::Other && !v.isNull() && v.typeId() == QMetaType::QString) {
            const QString s = v.toString();
            if (m_kinds[i] == ColumnKind::Date) {
                // The first ten characters decide, so "2020-03-10 00:00:00" in a DATE column gives
                // March 10, 2020. Text that does not parse stays a string.
                const QDate d = QDate::fromString(s.left(10), Qt::ISODate);
                if (d.isValid())
                    v = d;
            } else {
                // Cutting at 19 characters drops fractions of a second: "2020-03-10 14:15:37.250"
                // reads as 14:15:37. A date alone fails this format and becomes midnight of that
                // day below.
                QDateTime dt = QDateTime::fromString(s.left(19), u"yyyy-MM-dd hh:mm:ss");
                if (!dt.isValid()) {
                    const QDate d = QDate::fromString(s.left(10), Qt::ISODate);
                    if (d.isValid())
                        dt = QDateTime(d, QTime(0, 0));
                }
                if (dt.isValid())
                    v = dt;
            }
        }
        m_row.push_back(std::move(v));
    }
    return true;
}

QString Recordset::fieldName(int index) const
{
    return (index >= 0 && index < int(m_names.size())) ? m_names[index] : QString();
}

int Recordset::indexOf(const QString& name) const
{
    // A name in brackets matches the bare column name. Where two columns share a name, the first
    // one wins.
    const QString plain = (name.startsWith(u'[') && name.endsWith(u']')) ? name.mid(1, name.size() - 2) : name;
    for (int i = 0; i < int(m_names.size()); ++i) {
        if (m_names[i].compare(plain, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

Field Recordset::field(const QString& name) const
{
    const int i = indexOf(name);
    if (i < 0)
        throw Error(kItemNotFound, QString::fromLatin1(kItemNotFoundText), QString(), m_statement);
    return field(i);
}

Field Recordset::field(int index) const
{
    if (index < 0 || index >= int(m_names.size()))
        throw Error(kItemNotFound, QString::fromLatin1(kItemNotFoundText), QString(), m_statement);
    // Checked after the index, so an unknown column raises 3265 even on an empty or closed result.
    // Past the end m_row is empty and must not be indexed.
    if (m_eof || !m_open) {
        throw Error(3021,
                    QCoreApplication::translate("Tavrolin::Error", "Either BOF or EOF is True, or the current record has been "
                                   "deleted. Requested operation requires a current record."),
                    QString(), m_statement);
    }
    return Field(m_names[index], m_row[index]);
}

void Recordset::MoveNext()
{
    if (!m_open || m_eof)
        return;
    readRow();
}

void Recordset::Close()
{
    if (m_query)
        m_query->finish();
    // Repeated calls find no query and change nothing more. m_names is kept, so column names can
    // still be read after closing.
    m_query.reset();
    m_row.clear();
    m_buffer.clear();
    m_eof = true;
    m_open = false;
}

} // namespace Tavrolin
