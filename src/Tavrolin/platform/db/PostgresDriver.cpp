/*
 * Implements a Qt SQL driver directly on libpq. open() merges the constructor's connection string
 * with run-time settings and connects; createResult() then hands out results that share the
 * driver's one connection. A result gets its statement through reset(), or through prepare()
 * followed by exec(), and collect() drains what the server answers before take() stores the
 * outcome. Values leave as text, or as raw bytes for byte arrays, and come back as text that
 * data() parses by column type. A failure that leaves the connection broken closes the driver, so
 * later statements report a closed connection.
 */
#include "Tavrolin/platform/db/PostgresDriver.h"

#include "Tavrolin/platform/db/Statement.h"

#include <QDateTime>
#include <QLocale>
#include <QLoggingCategory>
#include <QPointer>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>
#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <libpq-fe.h>
#include <limits>
#include <optional>
#include <vector>

// libpq exposes PGconn only as an incomplete type, so the pointer has to be declared opaque before
// handle() can put it into a QVariant.
Q_DECLARE_OPAQUE_POINTER(PGconn*)
Q_DECLARE_METATYPE(PGconn*)

namespace Tavrolin {

namespace {

Q_LOGGING_CATEGORY(lcPostgres, "tavrolin.db.postgres", QtWarningMsg)

// Type OIDs of the built-in types the library reads (pg_type.dat).
enum : Oid {
    // The enum is based on Oid so that its values compare directly with what PQftype() returns. A
    // type missing here is read as text by qtTypeOf().
    kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kFloat4 = 700,
    kFloat8 = 701, kDate = 1082, kTime = 1083, kTimestamp = 1114, kTimestampTz = 1184,
    kTimeTz = 1266, kNumeric = 1700,
};

// PGresult memory belongs to libpq and has to go back through PQclear(), not delete.
struct ResultDeleter {
    void operator()(PGresult* r) const { PQclear(r); }
};
using ResultPtr = std::unique_ptr<PGresult, ResultDeleter>;

// The deleter that the constructor gives to m_conn. close(), a failed open() and the destructor
// all end the session through it.
void finishConnection(PGconn* c)
{
    if (c)
        PQfinish(c);
}

// Notices and warnings (client_min_messages is warning) go to a logging category that is off
// by default, never to standard error.
void onNotice(void*, const char* message)
{
    qCDebug(lcPostgres, "%s", message);
}

// The server's primary message and SQLSTATE; libpq's own text (a broken connection, a refused
// parameter) when the server sent none.
QSqlError errorOf(const PGresult* result, const PGconn* conn, const QString& what,
                  QSqlError::ErrorType type = QSqlError::StatementError)
{
    // Both strings stay null when the server sent no such field, because fromUtf8() and
    // fromLatin1() turn a null pointer into a null string. That lets the fallbacks below run one
    // after the other. The result may itself be null, when nothing could be sent.
    QString message;
    QString code;
    if (result) {
        message = QString::fromUtf8(PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY));
        code = QString::fromLatin1(PQresultErrorField(result, PG_DIAG_SQLSTATE));
        if (message.isEmpty())
            message = QString::fromUtf8(PQresultErrorMessage(result)).trimmed();
    }
    if (message.isEmpty() && conn)
        message = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
    // libpq's texts start with the severity ("ERROR:  ...") and run over several lines.
    message = message.section(u'\n', 0, 0).trimmed();
    // The primary message field carries no severity, so this matters for the fallback texts:
    // "FATAL:  the database system is starting up" becomes "the database system is starting up".
    for (const char* severity : {"ERROR:", "FATAL:", "PANIC:"}) {
        if (message.startsWith(QLatin1StringView(severity)))
            message = message.mid(qstrlen(severity)).trimmed();
    }
    return QSqlError(what, message, type, code);
}

// A null result counts as a failure, which is how a statement that could not be sent reaches the
// error path. So does every status other than the two below, an empty statement among them.
bool succeeded(const PGresult* r)
{
    const ExecStatusType status = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

// The outcome of what was sent: the first error when there is one (a session the server ended
// reports its own error, then that the connection closed), else the last result. A COPY that a
// statement starts is ended at once, so that the connection takes the next statement.
ResultPtr collect(PGconn* conn, bool sent)
{
    // The null result makes callers take the error text from the connection, where libpq leaves
    // the reason for a failed send.
    if (!sent)
        return nullptr;
    ResultPtr kept;
    // PQgetResult() has to be called until it returns null; libpq refuses a new command before
    // that. Each result is owned at once, so those not kept are freed on the next turn.
    while (PGresult* next = PQgetResult(conn)) {
        ResultPtr r(next);
        switch (PQresultStatus(r.get())) {
        // While a COPY is open PQgetResult() would return the same state again and again, so it is
        // ended here. Ending it with a message makes the COPY fail, and the next turn picks up
        // that error as the statement's outcome.
        case PGRES_COPY_IN:
            PQputCopyEnd(conn, "COPY is not supported on this connection");
            continue;
        // The rows are read and dropped until PQgetCopyData() reports the end. Each row is a libpq
        // allocation that must be freed, and the command's final status follows on a later turn.
        case PGRES_COPY_OUT: {
            char* row = nullptr;
            while (PQgetCopyData(conn, &row, 0) > 0)
                PQfreemem(row);
            continue;
        }
        case PGRES_COPY_BOTH:
            return r;   // replication only; the connection is of no further use
        default:
            break;
        }
        // A success may be replaced, an error may not. "SELECT 1; SELECT 1/0" ends with the
        // division error, and "INSERT ...; SELECT ..." ends with the rows of the SELECT.
        if (!kept || succeeded(kept.get()))
            kept = std::move(r);
    }
    return kept;
}

// Uses the simple query protocol, which takes several statements separated by semicolons but no
// parameters. It blocks until the last of them has finished.
ResultPtr execute(PGconn* conn, const char* sql)
{
    return collect(conn, PQsendQuery(conn, sql));
}

// ---- values going out ----------------------------------------------------------------------

// What Qt SQL binds as NULL: a null variant and the null or invalid values of the types that
// have one (a null QString is what an empty box gives).
bool isNullValue(const QVariant& v)
{
    // isNull() sees only whether the variant itself is null, not whether the QString or QDate
    // inside it is. The switch below looks into the value for those types.
    if (v.isNull())
        return true;
    switch (v.typeId()) {
    case QMetaType::QString: return v.toString().isNull();
    case QMetaType::QByteArray: return v.toByteArray().isNull();
    case QMetaType::QDate: return !v.toDate().isValid();
    case QMetaType::QTime: return !v.toTime().isValid();
    case QMetaType::QDateTime: return !v.toDateTime().isValid();
    default: return false;
    }
}

// The shortest form that reads back as the same double, so 0.1 goes out as "0.1" and no digits are
// lost. NaN and the infinities are spelled the way the server reads them.
QString doubleText(double d)
{
    if (std::isnan(d))
        return QStringLiteral("NaN");
    if (std::isinf(d))
        return d < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
    return QString::number(d, 'g', QLocale::FloatingPointShortest);
}

// A date and time with its offset from UTC: a column without a zone keeps the wall-clock time,
// one with a zone gets the right moment (Qt's own drivers send the UTC time instead).
QString dateTimeText(const QDateTime& dt)
{
    // The offset is in seconds east of UTC. For -12600 the minutes are 210, which gives "-03:30";
    // the sign is written apart, so the division works on a positive number.
    const int offset = dt.offsetFromUtc();
    const int minutes = std::abs(offset) / 60;
    return dt.toString(u"yyyy-MM-ddTHH:mm:ss.zzz")
        + (offset < 0 ? u'-' : u'+')
        + QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QChar(u'0')).arg(minutes % 60, 2, 10, QChar(u'0'));
}

// The text of a parameter, as the server reads it for any type it infers.
QString parameterText(const QVariant& v)
{
    // Expects a value that isNullValue() has already ruled out as null. Types not named here,
    // integers among them, use Qt's own text form.
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Double:
    case QMetaType::Float: return doubleText(v.toDouble());
    case QMetaType::QDate: return v.toDate().toString(Qt::ISODate);
    case QMetaType::QTime: return v.toTime().toString(u"HH:mm:ss.zzz");
    case QMetaType::QDateTime: return dateTimeText(v.toDateTime());
    default: return v.toString();
    }
}

// Parallel arrays in the shape PQsendQueryParams() takes, one entry per bound value. The pointers
// in values point into buffers, so buffers must stay alive and unchanged until the statement has
// been sent.
struct Parameters {
    std::vector<QByteArray> buffers;
    std::vector<const char*> values;
    std::vector<int> lengths;
    std::vector<int> formats;
    std::vector<Oid> types;
};

// Why a value cannot go to the server, or empty: libpq would end a text at NUL, and UTF-8 has
// no form for a lone surrogate (QString::toUtf8 would send "?" in its place).
QString refusedText(const QString& text)
{
    // Used for statement texts as well as for parameters, since both reach libpq as NUL-terminated
    // UTF-8.
    if (text.contains(QChar(u'\0')))
        return QStringLiteral("A text holds the character NUL (U+0000).");
    if (const qsizetype at = loneSurrogateAt(text); at >= 0)
        return loneSurrogateText(text.at(at));
    return QString();
}

// False, with the reason, when a value cannot be sent.
bool makeParameters(const QList<QVariant>& bound, Parameters& p, QString& refused)
{
    const size_t n = size_t(bound.size());
    // Sized once up front, so that the pointers taken further down are not followed by a resize of
    // buffers.
    p.buffers.resize(n);
    // An entry left at nullptr is sent as SQL NULL, which is why the loop simply skips null
    // values.
    p.values.assign(n, nullptr);
    p.lengths.assign(n, 0);
    p.formats.assign(n, 0);
    p.types.assign(n, 0);   // the server infers each type from the statement
    for (size_t i = 0; i < n; ++i) {
        const QVariant& v = bound.at(qsizetype(i));
        if (isNullValue(v))
            continue;
        // Byte arrays go in binary format with an explicit length, so they may hold zero bytes and
        // need no escaping. The type is named because binary data gives the server no text to
        // interpret.
        if (v.typeId() == QMetaType::QByteArray) {
            p.buffers[i] = v.toByteArray();
            p.formats[i] = 1;
            p.types[i] = kBytea;
        } else {
            const QString text = parameterText(v);
            refused = refusedText(text);
            if (!refused.isEmpty())
                return false;
            p.buffers[i] = text.toUtf8();
        }
        // constData() is not null even for an empty string or byte array, so an empty value
        // arrives as empty and not as NULL.
        p.values[i] = p.buffers[i].constData();
        p.lengths[i] = int(p.buffers[i].size());
    }
    return true;
}

// ---- values coming in ----------------------------------------------------------------------

QMetaType::Type qtTypeOf(Oid type)
{
    // Decides both the field types in record() and the parser that data() picks, so a new case
    // here needs a matching case in data(), which otherwise reads the value as UTF-8 text.
    switch (type) {
    case kBool: return QMetaType::Bool;
    case kInt2:
    case kInt4: return QMetaType::Int;
    case kOid: return QMetaType::UInt;
    case kInt8: return QMetaType::LongLong;
    case kNumeric:
    case kFloat4:
    case kFloat8: return QMetaType::Double;
    case kDate: return QMetaType::QDate;
    case kTime:
    case kTimeTz: return QMetaType::QTime;
    case kTimestamp:
    case kTimestampTz: return QMetaType::QDateTime;
    case kBytea: return QMetaType::QByteArray;
    default: return QMetaType::QString;
    }
}

// "14:15:37", "14:15:37.123456", with or without a zone after it; milliseconds kept.
QTime parseTime(QByteArrayView s, qsizetype* end = nullptr)
{
    // Checks the length and both colons first, so that the digit positions 0, 3 and 6 can be read
    // without running past the end.
    if (s.size() < 8 || s[2] != ':' || s[5] != ':')
        return {};
    const auto digits = [&](qsizetype at) { return (s[at] - '0') * 10 + (s[at + 1] - '0'); };
    for (qsizetype at : {0, 3, 6}) {
        if (!std::isdigit(uchar(s[at])) || !std::isdigit(uchar(s[at + 1])))
            return {};
    }
    qsizetype i = 8;
    int ms = 0;
    if (i < s.size() && s[i] == '.') {
        // The scale falls from 100 to 10, 1 and then 0, so ".123456" gives 100 + 20 + 3 = 123 and
        // further digits add nothing. A short fraction works too: ".5" gives 500.
        int scale = 100;
        for (++i; i < s.size() && std::isdigit(uchar(s[i])); ++i, scale /= 10)
            ms += (s[i] - '0') * scale;
    }
    // Tells parseTimestamp() where the zone begins, if there is one.
    if (end)
        *end = i;
    return QTime(digits(0), digits(3), digits(6), ms);
}

// +08, -03:30, +05:53:28 (seconds of historical zones) into seconds east of UTC.
std::optional<int> parseOffset(QByteArrayView s)
{
    if (s.size() < 3 || (s[0] != '+' && s[0] != '-'))
        return std::nullopt;
    // The parts are hours, minutes and seconds, weighted 3600, 60 and 1: "+05:53:28" gives 18000 +
    // 3180 + 28 = 21208. A fourth part finds the scale at 0 and makes the whole offset unreadable.
    int seconds = 0;
    int scale = 3600;
    for (const QByteArray& part : s.sliced(1).toByteArray().split(':')) {
        if (part.size() != 2 || !std::isdigit(uchar(part[0])) || !std::isdigit(uchar(part[1])) || scale < 1)
            return std::nullopt;
        seconds += part.toInt() * scale;
        scale /= 60;
    }
    return s[0] == '-' ? -seconds : seconds;
}

// DateStyle ISO: "2020-03-10 14:15:37[.ffffff][+08]". A value with a zone is the same moment
// in local time; one without is local time as it stands. BC dates and infinity read as invalid.
QDateTime parseTimestamp(QByteArrayView s)
{
    // The blank must stand at index 10, so only dates with a four-digit year pass. 19 is the
    // length of "2020-03-10 14:15:37", the shortest value accepted.
    if (s.size() < 19 || s[10] != ' ' || s.endsWith(" BC"))
        return {};
    const QDate date = QDate::fromString(QLatin1StringView(s.first(10)), Qt::ISODate);
    qsizetype end = 0;
    const QTime time = parseTime(s.sliced(11), &end);
    if (!date.isValid() || !time.isValid())
        return {};
    // The time starts at index 11, and end counts from there, so the rest is exactly the zone or
    // nothing.
    const QByteArrayView zone = s.sliced(11 + end);
    if (zone.isEmpty())
        return QDateTime(date, time);
    const std::optional<int> offset = parseOffset(zone);
    if (!offset)
        return {};
    return QDateTime(date, time, Qt::OffsetFromUTC, *offset).toLocalTime();
}

// The server writes the special values as words, which are matched explicitly. Text that is no
// number at all gives a null double, and data() checks for that before converting to an integer.
QVariant parseDouble(QByteArrayView s)
{
    bool ok = false;
    const double d = s.toByteArray().toDouble(&ok);
    if (ok)
        return d;
    if (s == "NaN")
        return std::numeric_limits<double>::quiet_NaN();
    if (s == "Infinity")
        return std::numeric_limits<double>::infinity();
    if (s == "-Infinity")
        return -std::numeric_limits<double>::infinity();
    return QVariant(QMetaType::fromType<double>());
}

// A numeric under a low-precision integer policy: the integer, the fraction cut off as Qt's
// drivers do; exact for integer text. A value the integer cannot hold (out of range, NaN,
// infinity) stays a double instead of wrapping.
template <typename Integer>
QVariant lowPrecisionInteger(QByteArrayView text, double d)
{
    // Integer text is parsed directly, because a double holds only 53 bits of precision:
    // 9007199254740993 would come back as 9007199254740992.
    bool ok = false;
    const qlonglong exact = text.toByteArray().toLongLong(&ok);
    if (ok && exact >= std::numeric_limits<Integer>::min() && exact <= std::numeric_limits<Integer>::max())
        return Integer(exact);
    // -2^63 and 2^63 (or 2^31) are exact doubles; the range is [min, max + 1).
    const double low = double(std::numeric_limits<Integer>::min());
    // The upper bound is the negated minimum because the largest 64-bit integer has no exact
    // double and would round up to 2^63.
    const double high = -low;
    // Only text that is not a 64-bit integer is judged by its double. "12.7" becomes 12, while
    // "3000000000" read as a 32-bit integer has ok set, skips this branch and stays the double
    // 3000000000.
    if (!ok && std::isfinite(d) && d >= low && d < high)
        return Integer(d);
    return d;
}

// One past the token of SQL text that starts at i: a whole string literal ('...', E'...' with
// backslash escapes), quoted name, comment (-- and nested /* */) or dollar-quoted body
// ($tag$...$tag$; $1 is a parameter), else the one character. Placeholders are looked for only
// in one-character tokens.
qsizetype sqlTokenEnd(const QString& sql, qsizetype i)
{
    // Requires i to be a valid index. The result is always greater than i, so callers that loop
    // from token to token make progress. An unterminated literal, name, comment or body runs to
    // the end of the text.
    const qsizetype size = sql.size();
    const auto identifierChar = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; };
    const QChar c = sql.at(i);
    const QChar next = i + 1 < size ? sql.at(i + 1) : QChar();
    qsizetype end = i + 1;
    // The letter before the quote must stand alone to mean an escape string. In date'2020-01-01'
    // the quote also follows an e, but the t before it shows that the e ends a word.
    if (c == u'\'') {
        // E'...' takes backslash escapes; '' is a quote inside either kind.
        const bool escapes = i > 0 && (sql.at(i - 1) == u'E' || sql.at(i - 1) == u'e')
            && !(i > 1 && identifierChar(sql.at(i - 2)));
        while (end < size) {
            // Skips the backslash together with the character after it, so the quote in E'it\'s'
            // does not end the literal. This can step one past the end of the text, which the
            // final min() corrects.
            if (escapes && sql.at(end) == u'\\') {
                end += 2;
            } else if (sql.at(end) == u'\'') {
                if (end + 1 < size && sql.at(end + 1) == u'\'')
                    end += 2;
                else {
                    ++end;
                    break;
                }
            } else {
                ++end;
            }
        }
    } else if (c == u'"') {
        while (end < size) {
            if (sql.at(end) == u'"') {
                if (end + 1 < size && sql.at(end + 1) == u'"')
                    end += 2;
                else {
                    ++end;
                    break;
                }
            } else {
                ++end;
            }
        }
    } else if (c == u'-' && next == u'-') {
        while (end < size && sql.at(end) != u'\n')
            ++end;
    } else if (c == u'/' && next == u'*') {
        int depth = 1;
        for (end = i + 2; end < size && depth > 0;) {
            if (sql.at(end) == u'/' && end + 1 < size && sql.at(end + 1) == u'*') {
                ++depth;
                end += 2;
            } else if (sql.at(end) == u'*' && end + 1 < size && sql.at(end + 1) == u'/') {
                --depth;
                end += 2;
            } else {
                ++end;
            }
        }
    } else if (c == u'$' && !(i > 0 && identifierChar(sql.at(i - 1)))) {
        qsizetype tagEnd = i + 1;
        // A digit after the $ means a parameter such as $1, which stays a one-character token. For
        // $$ the loop below does not move and the tag is just the two dollar signs.
        if (tagEnd < size && !sql.at(tagEnd).isDigit()) {
            while (tagEnd < size && (sql.at(tagEnd).isLetterOrNumber() || sql.at(tagEnd) == u'_'))
                ++tagEnd;
            if (tagEnd < size && sql.at(tagEnd) == u'$') {
                const QString tag = sql.mid(i, tagEnd - i + 1);
                // The body ends at the next occurrence of the same complete tag, so $a$ ... $b$
                // ... $a$ is one token.
                const qsizetype close = sql.indexOf(tag, tagEnd + 1);
                end = close < 0 ? size : close + tag.size();
            }
        }
    }
    return std::min(end, size);
}

// The first :name placeholder outside literals, quoted names, comments and dollar quotes, by
// the same rules as numberedPlaceholders; -1 for none. A cast (::text) and a slice bound
// (a[lo:hi]) are none.
qsizetype namedPlaceholderAt(const QString& sql)
{
    // Saves scanning the whole text in the common case without a colon.
    if (!sql.contains(u':'))
        return -1;
    const auto nameChar = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; };
    for (qsizetype i = 0; i < sql.size();) {
        const qsizetype end = sqlTokenEnd(sql, i);
        if (end == i + 1 && sql.at(i) == u':' && i + 1 < sql.size()) {
            const QChar before = i > 0 ? sql.at(i - 1) : QChar(u' ');
            const QChar after = sql.at(i + 1);
            // In a::text the first colon is followed by a colon and the second is preceded by one,
            // so neither counts. A name character, ] or ) before the colon marks a slice bound, as
            // in a[lo:hi] or a[(1):n].
            if ((after.isLetter() || after == u'_') && before != u':' && !nameChar(before) && before != u']'
                && before != u')')
                return i;
        }
        i = end;
    }
    return -1;
}

// ---- the result ----------------------------------------------------------------------------

class PostgresResult : public QSqlResult {
public:
    explicit PostgresResult(PostgresDriver* driver) : QSqlResult(driver), m_driver(driver) {}

    // The pointer stays owned by this object and is valid only until the next statement or
    // detachFromResultSet() frees the result.
    QVariant handle() const override { return QVariant::fromValue(static_cast<void*>(m_result.get())); }

protected:
    QVariant data(int column) override
    {
        // m_columns and m_rows are 0 unless the statement returned rows, so this check also covers
        // commands without a result set.
        if (!m_result || column < 0 || column >= m_columns || at() < 0 || at() >= m_rows)
            return {};
        const Oid type = PQftype(m_result.get(), column);
        // Has to be asked before the value is read, since PQgetvalue() returns an empty string for
        // NULL. The null variant still carries the column's type.
        if (PQgetisnull(m_result.get(), at(), column))
            return QVariant(QMetaType(qtTypeOf(type)), nullptr);
        const char* raw = PQgetvalue(m_result.get(), at(), column);
        const QByteArrayView value(raw, PQgetlength(m_result.get(), at(), column));
        switch (qtTypeOf(type)) {
        case QMetaType::Bool:
            return value == "t";
        case QMetaType::Int:
            return value.toByteArray().toInt();
        case QMetaType::UInt:
            return value.toByteArray().toUInt();
        case QMetaType::LongLong:
            return value.toByteArray().toLongLong();
        case QMetaType::Double: {
            // Under the high-precision policy a numeric is handed on as the server's text, digit
            // for digit. Float columns are doubles under every policy.
            if (type == kNumeric && numericalPrecisionPolicy() == QSql::HighPrecision)
                return QString::fromLatin1(value);
            const QVariant d = parseDouble(value);
            if (type == kNumeric && !d.isNull()) {
                if (numericalPrecisionPolicy() == QSql::LowPrecisionInt64)
                    return lowPrecisionInteger<qlonglong>(value, d.toDouble());
                if (numericalPrecisionPolicy() == QSql::LowPrecisionInt32)
                    return lowPrecisionInteger<int>(value, d.toDouble());
            }
            return d;
        }
        case QMetaType::QDate:
            // An ISO date with a four-digit year is 10 characters long. "infinity" with 8 fails
            // this test and gives an invalid date.
            return value.size() == 10 ? QDate::fromString(QLatin1StringView(value), Qt::ISODate) : QDate();
        case QMetaType::QTime:
            return parseTime(value);
        case QMetaType::QDateTime:
            return parseTimestamp(value);
        case QMetaType::QByteArray: {
            size_t length = 0;
            // The column arrives in the server's text form for bytea, which libpq decodes into a
            // buffer of its own. The bytes are copied out before that buffer is freed, and a null
            // return gives a null value.
            unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(raw), &length);
            if (!bytes)
                return QVariant(QMetaType::fromType<QByteArray>());
            QByteArray out(reinterpret_cast<const char*>(bytes), qsizetype(length));
            PQfreemem(bytes);
            return out;
        }
        default:
            return QString::fromUtf8(value);
        }
    }

    bool isNull(int column) override
    {
        return !m_result || at() < 0 || at() >= m_rows || column < 0 || column >= m_columns
            || PQgetisnull(m_result.get(), at(), column);
    }

    // The whole result is already in client memory, so moving to a row only sets the position.
    // fetchLast() on an empty result asks for row -1 and gets false.
    bool fetch(int row) override
    {
        if (!isActive() || row < 0 || row >= m_rows)
            return false;
        setAt(row);
        return true;
    }
    bool fetchFirst() override { return fetch(0); }
    bool fetchLast() override { return fetch(m_rows - 1); }
    int size() override { return isSelect() ? m_rows : -1; }

    int numRowsAffected() override
    {
        // libpq gives an empty string for commands that have no row count, which reads as 0 here.
        // -1 means there is no result at all.
        return m_result ? QByteArray(PQcmdTuples(m_result.get())).toInt() : -1;
    }

    QSqlRecord record() const override
    {
        QSqlRecord out;
        if (!m_result || !isSelect())
            return out;
        for (int i = 0; i < m_columns; ++i) {
            QSqlField field(QString::fromUtf8(PQfname(m_result.get(), i)),
                            QMetaType(qtTypeOf(PQftype(m_result.get(), i))));
            field.setSqlType(int(PQftype(m_result.get(), i)));
            out.append(field);
        }
        return out;
    }

    // Runs a statement in one step with its text unchanged: a ? is not turned into a parameter
    // here, that happens only in prepare().
    bool reset(const QString& sql) override
    {
        begin();
        if (!acceptedText(sql))
            return false;
        PGconn* conn = openConnection();
        if (!conn)
            return false;
        return take(execute(conn, sql.toUtf8().constData()));
    }

    // Qt would turn :name placeholders into ? itself, by quoting rules of its own that know
    // neither dollar quotes, comments nor E'...' (a :name inside them was replaced). Our
    // scanner finds them with the same rules as ?, and they are refused plainly.
    bool savePrepare(const QString& sql) override
    {
        // The base class alone can empty the values bound to the previous statement.
        QSqlResult::savePrepare(QString());
        // Comes after the base class call, which stores its own argument as the query text.
        setQuery(sql);
        const qsizetype named = namedPlaceholderAt(sql);
        if (named >= 0) {
            // Collects the whole name for the message, so "WHERE id = :user_id" is reported with
            // ":user_id".
            qsizetype end = named + 1;
            while (end < sql.size() && (sql.at(end).isLetterOrNumber() || sql.at(end) == u'_'))
                ++end;
            setLastError(QSqlError(QStringLiteral("Unable to prepare the statement"),
                                   QStringLiteral("Named placeholders such as %1 are not supported; write ? for "
                                                  "each value.").arg(sql.mid(named, end - named)),
                                   QSqlError::StatementError));
            return false;
        }
        return prepare(sql);
    }

    // Nothing is sent to the server here; the text is only numbered and kept. A mistake in the SQL
    // therefore shows up in exec(), not in this call.
    bool prepare(const QString& sql) override
    {
        begin();
        if (!acceptedText(sql))
            return false;
        m_prepared = numberedPlaceholders(sql).toUtf8();
        return true;
    }

    // Can be called repeatedly after one prepare(), with new values bound in between.
    bool exec() override
    {
        begin();
        PGconn* conn = openConnection();
        if (!conn)
            return false;
        Parameters p;
        QString refused;
        if (!makeParameters(boundValues(), p, refused)) {
            setLastError(QSqlError(QStringLiteral("Unable to bind a value"), refused, QSqlError::StatementError));
            return false;
        }
        // The numbered text is sent together with the values each time, and the extended protocol
        // accepts a single statement per call. The final 0 asks for results in text format, which
        // the parsers in data() rely on.
        const bool sent = PQsendQueryParams(conn, m_prepared.constData(), int(p.values.size()), p.types.data(),
                                            p.values.data(), p.lengths.data(), p.formats.data(), 0);
        return take(collect(conn, sent));
    }

    void detachFromResultSet() override
    {
        // Frees the rows early while the prepared text stays, so exec() can follow.
        m_result.reset();
        m_rows = m_columns = 0;
    }

private:
    // Clears the state of the previous statement before anything can fail, so that a refused
    // statement does not leave old rows readable.
    void begin()
    {
        m_result.reset();
        m_rows = m_columns = 0;
        setAt(QSql::BeforeFirstRow);
        setSelect(false);
        setActive(false);
    }

    bool acceptedText(const QString& sql)
    {
        const QString refused = refusedText(sql);
        if (refused.isEmpty())
            return true;
        setLastError(QSqlError(QStringLiteral("Unable to execute the statement"), refused, QSqlError::StatementError));
        return false;
    }

    // take() uses m_driver without a check of its own, so this has to succeed first in every path
    // that leads there.
    PGconn* openConnection()
    {
        PGconn* conn = m_driver && m_driver->isOpen() ? m_driver->connection() : nullptr;
        if (!conn) {
            setLastError(QSqlError(QStringLiteral("Unable to execute the statement"),
                                   QStringLiteral("The connection to the database is closed."),
                                   QSqlError::ConnectionError));
        }
        return conn;
    }

    bool take(ResultPtr r)
    {
        PGconn* conn = m_driver->connection();
        if (!succeeded(r.get())) {
            // The error is built before closeIfBroken(), because closing frees the connection
            // whose message errorOf() may need.
            setLastError(errorOf(r.get(), conn, QStringLiteral("Unable to execute the statement")));
            m_driver->closeIfBroken();
            return false;
        }
        m_result = std::move(r);
        const bool tuples = PQresultStatus(m_result.get()) == PGRES_TUPLES_OK;
        m_rows = tuples ? PQntuples(m_result.get()) : 0;
        m_columns = tuples ? PQnfields(m_result.get()) : 0;
        setSelect(tuples);
        setActive(true);
        return true;
    }

    // Turns null when the driver is destroyed first, so a result that outlives it reports a closed
    // connection.
    QPointer<PostgresDriver> m_driver;
    // The statement with its ? already rewritten to $1, $2 and so on, as UTF-8.
    QByteArray m_prepared;
    ResultPtr m_result;
    int m_rows = 0;
    int m_columns = 0;
};

// A run-time parameter inside libpq's options: blanks and backslashes escaped.
QString optionValue(const QString& value)
{
    QString out;
    for (const QChar c : value) {
        if (c == u'\\' || c.isSpace())
            out += u'\\';
        out += c;
    }
    return out;
}

struct ConninfoDeleter {
    void operator()(PQconninfoOption* o) const { PQconninfoFree(o); }
};

} // namespace

// Only stores its arguments. Errors in the connection string come up in open(), not here.
PostgresDriver::PostgresDriver(QString conninfo, QList<std::pair<QString, QString>> settings, QObject* parent)
    : QSqlDriver(parent)
    , m_conninfo(std::move(conninfo))
    , m_settings(std::move(settings))
    , m_conn(nullptr, &finishConnection)
{
}

PostgresDriver::~PostgresDriver() = default;

// Named placeholders are reported as unsupported, in line with savePrepare(), and so are multiple
// result sets, since collect() keeps just one result.
bool PostgresDriver::hasFeature(DriverFeature feature) const
{
    switch (feature) {
    case Transactions:
    case QuerySize:
    case BLOB:
    case Unicode:
    case PreparedQueries:
    case PositionalPlaceholders:
    case LowPrecisionNumbers:
    case FinishQuery:
        return true;
    default:
        return false;
    }
}

// The arguments are ignored: everything comes from the connection string and the settings given to
// the constructor. The call blocks until the connection stands or has failed.
bool PostgresDriver::open(const QString&, const QString&, const QString&, const QString&, int, const QString&)
{
    if (isOpen())
        close();
    const auto fail = [&](const QString& message) {
        setLastError(QSqlError(QStringLiteral("Unable to connect"), message, QSqlError::ConnectionError));
        setOpenError(true);
        return false;
    };

    // The string is taken apart instead of being passed on, so that options can be extended and
    // client_encoding replaced. On failure libpq allocates the message, which has to be freed
    // here.
    char* parseError = nullptr;
    const std::unique_ptr<PQconninfoOption, ConninfoDeleter> parsed(
        PQconninfoParse(m_conninfo.toUtf8().constData(), &parseError));
    if (!parsed) {
        const QString message = parseError ? QString::fromUtf8(parseError).trimmed()
                                           : QStringLiteral("The connection string cannot be read.");
        PQfreemem(parseError);
        return fail(message);
    }

    std::vector<QByteArray> keys, values;
    QString options;
    bool timeout = false;
    for (const PQconninfoOption* o = parsed.get(); o->keyword; ++o) {
        // The parser lists every option libpq knows and leaves those the string does not set at
        // null.
        if (!o->val)
            continue;
        const QByteArray key(o->keyword);
        if (key == "options") {
            options = QString::fromUtf8(o->val);
        } else if (key != "client_encoding") {
            keys.push_back(key);
            values.push_back(QByteArray(o->val));
            timeout = timeout || key == "connect_timeout";
        }
    }
    // libpq consults PGOPTIONS only when no options are passed. They are always passed below, so
    // the variable has to be read here or it would be lost.
    if (options.isNull())
        options = qEnvironmentVariable("PGOPTIONS");
    // The driver reads and writes UTF-8 and the ISO date style; the rest is the caller's.
    QList<std::pair<QString, QString>> settings = m_settings;
    // Goes last because the server applies repeated -c settings in order and the last one wins.
    // parseTimestamp() and the date parsing understand nothing but ISO.
    settings.append({QStringLiteral("DateStyle"), QStringLiteral("ISO")});
    for (const auto& [name, value] : settings)
        options += QStringLiteral(" -c %1=%2").arg(name, optionValue(value));
    keys.push_back("options");
    values.push_back(options.trimmed().toUtf8());
    keys.push_back("client_encoding");
    values.push_back("UTF8");
    if (!timeout) {
        keys.push_back("connect_timeout");
        values.push_back("10");
    }
    // These arrays only borrow from keys and values, which therefore must outlive the connect
    // call. libpq finds the end of the list by the null keyword.
    std::vector<const char*> k, v;
    for (size_t i = 0; i < keys.size(); ++i) {
        k.push_back(keys[i].constData());
        v.push_back(values[i].constData());
    }
    k.push_back(nullptr);
    v.push_back(nullptr);

    // The final 0 keeps libpq from expanding a dbname value that itself looks like a connection
    // string.
    m_conn.reset(PQconnectdbParams(k.data(), v.data(), 0));
    if (!m_conn || PQstatus(m_conn.get()) != CONNECTION_OK) {
        // A failed attempt normally still returns a connection object that holds the reason, so
        // the message is copied before reset() frees it.
        const QString message = m_conn ? QString::fromUtf8(PQerrorMessage(m_conn.get())).trimmed()
                                       : QStringLiteral("out of memory");
        m_conn.reset();
        return fail(message);
    }
    PQsetNoticeProcessor(m_conn.get(), &onNotice, nullptr);
    // Shared by all drivers of the process and atomic, since they may open on different threads.
    // Each successful open gets a new number starting at 1, so a reopened driver can be told from
    // its earlier session; a failed open leaves the number as it was.
    static std::atomic<quint64> sessions{0};
    m_session = ++sessions;
    setLastError(QSqlError());
    setOpenError(false);
    setOpen(true);
    return true;
}

// Results already fetched stay readable, because a PGresult does not depend on its connection. New
// statements on them fail in openConnection().
void PostgresDriver::close()
{
    m_conn.reset();
    setOpen(false);
    setOpenError(false);
}

QSqlResult* PostgresDriver::createResult() const
{
    // Qt declares this method const, but a result must be able to close the driver when the
    // connection breaks, hence the cast.
    return new PostgresResult(const_cast<PostgresDriver*>(this));
}

PGconn* PostgresDriver::connection() const
{
    return m_conn.get();
}

// Looks only in the list given to the constructor, not at what the server currently uses. Names
// compare without regard to case, the first match counts, and a null string means the name is not
// there.
QString PostgresDriver::startupSetting(const QString& name) const
{
    for (const auto& [key, value] : m_settings) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return QString();
}

bool PostgresDriver::closeIfBroken()
{
    // PQstatus() reports what libpq already knows and does not contact the server, so a lost
    // connection shows only after a statement has failed on it. That is why this is called on the
    // error paths.
    if (!m_conn || PQstatus(m_conn.get()) != CONNECTION_BAD)
        return false;
    close();
    return true;
}

QVariant PostgresDriver::handle() const
{
    return m_conn ? QVariant::fromValue(m_conn.get()) : QVariant();
}

// Both texts must be plain literals, as failure is read as Latin-1. It becomes the driver text of
// the error, with the server's message beside it.
bool PostgresDriver::runCommand(const char* sql, const char* failure)
{
    if (!m_conn) {
        setLastError(QSqlError(QString::fromLatin1(failure),
                               QStringLiteral("The connection to the database is closed."),
                               QSqlError::ConnectionError));
        return false;
    }
    const ResultPtr r = execute(m_conn.get(), sql);
    if (!succeeded(r.get())) {
        setLastError(errorOf(r.get(), m_conn.get(), QString::fromLatin1(failure), QSqlError::TransactionError));
        closeIfBroken();
        return false;
    }
    // COMMIT of a transaction that failed part way rolls it back and says so in its tag.
    if (qstrcmp(sql, "COMMIT") == 0 && qstrcmp(PQcmdStatus(r.get()), "ROLLBACK") == 0) {
        setLastError(QSqlError(QString::fromLatin1(failure), QStringLiteral("The transaction was rolled back."),
                               QSqlError::TransactionError));
        return false;
    }
    return true;
}

bool PostgresDriver::beginTransaction()
{
    return runCommand("BEGIN", "Could not begin the transaction");
}

bool PostgresDriver::commitTransaction()
{
    return runCommand("COMMIT", "Could not commit the transaction");
}

bool PostgresDriver::rollbackTransaction()
{
    return runCommand("ROLLBACK", "Could not roll the transaction back");
}

QString PostgresDriver::formatValue(const QSqlField& field, bool trimStrings) const
{
    // Produces a literal for SQL text, as opposed to makeParameters(), which sends values apart
    // from the statement.
    const QVariant v = field.value();
    if (isNullValue(v))
        return QStringLiteral("NULL");
    // Doubles quotes inside the text: O'Brien becomes 'O''Brien'.
    const auto quoted = [](QString text) { return u'\'' + text.replace(u'\'', QStringLiteral("''")) + u'\''; };
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case QMetaType::QByteArray:
        // The bytes 01 and FF give '\x01ff'::bytea.
        return QStringLiteral("'\\x%1'::bytea").arg(QString::fromLatin1(v.toByteArray().toHex()));
    case QMetaType::Double:
    case QMetaType::Float: {
        const QString text = doubleText(v.toDouble());
        // NaN and Infinity are quoted, since the bare words would be read as column names.
        return std::isfinite(v.toDouble()) ? text : quoted(text);
    }
    case QMetaType::QString:
        return quoted(trimStrings ? v.toString().trimmed() : v.toString());
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
        return quoted(parameterText(v));
    default:
        return QSqlDriver::formatValue(field, trimStrings);
    }
}

QString PostgresDriver::escapeIdentifier(const QString& identifier, IdentifierType) const
{
    // A name already in double quotes is returned as it is, so escaping twice does not add a
    // second pair. Otherwise a"b becomes "a""b".
    if (identifier.size() >= 2 && identifier.startsWith(u'"') && identifier.endsWith(u'"'))
        return identifier;
    QString out = identifier;
    out.replace(u'"', QStringLiteral("\"\""));
    return u'"' + out + u'"';
}

QString numberedPlaceholders(const QString& sql, int* count)
{
    // Numbers the placeholders from 1 in text order, matching the order of the bound values. "a =
    // ? AND b = '?'" becomes "a = $1 AND b = '?'" with a count of 1, because the quoted one is
    // part of a longer token.
    int n = 0;
    if (!sql.contains(u'?')) {
        if (count)
            *count = 0;
        return sql;
    }
    QString out;
    out.reserve(sql.size() + 16);
    // Text is copied in runs up to each placeholder.
    qsizetype copied = 0;
    for (qsizetype i = 0; i < sql.size();) {
        const qsizetype end = sqlTokenEnd(sql, i);
        if (end == i + 1 && sql.at(i) == u'?') {
            out += QStringView(sql).sliced(copied, i - copied);
            out += u'$';
            out += QString::number(++n);
            copied = end;
        }
        i = end;
    }
    // Adds what follows the last placeholder, or the whole text when every ? stood inside a
    // literal, name or comment.
    out += QStringView(sql).sliced(copied);
    if (count)
        *count = n;
    return out;
}

} // namespace Tavrolin
