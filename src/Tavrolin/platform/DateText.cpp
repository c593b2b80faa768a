#include "Tavrolin/platform/DateText.h"

#include <QLocale>
#include <QRegularExpression>

namespace Tavrolin::DateText {

namespace {

struct Parsed {
    QDate date;
    QTime time;
    bool hasTime = false;
    bool ok = false;
};

Parsed parse(const QString& input)
{
    static const QRegularExpression monthFirst(QStringLiteral(
        R"(^\s*(\d{1,2})/(\d{1,2})/(\d{4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?\s*([AaPp][Mm])?)?\s*$)"));
    static const QRegularExpression yearFirst(QStringLiteral(
        R"(^\s*(\d{4})[/-](\d{1,2})[/-](\d{1,2})(?:[\sT]+(\d{1,2}):(\d{2})(?::(\d{2}))?\s*([AaPp][Mm])?)?\s*$)"));

    Parsed out;
    int y = 0, m = 0, d = 0;
    QRegularExpressionMatch match = monthFirst.match(input);
    if (match.hasMatch()) {
        m = match.captured(1).toInt();
        d = match.captured(2).toInt();
        y = match.captured(3).toInt();
    } else {
        match = yearFirst.match(input);
        if (!match.hasMatch())
            return out;
        y = match.captured(1).toInt();
        m = match.captured(2).toInt();
        d = match.captured(3).toInt();
    }
    out.date = QDate(y, m, d);
    if (!out.date.isValid() || y < 100)
        return out;

    if (match.hasCaptured(4)) {
        int h = match.captured(4).toInt();
        const int min = match.captured(5).toInt();
        const int sec = match.hasCaptured(6) ? match.captured(6).toInt() : 0;
        const QString ampm = match.captured(7).toUpper();
        if (!ampm.isEmpty()) {
            if (h < 1 || h > 12)
                return out;
            if (ampm == u"AM" && h == 12)
                h = 0;
            else if (ampm == u"PM" && h != 12)
                h += 12;
        }
        out.time = QTime(h, min, sec);
        if (!out.time.isValid())
            return out;
        out.hasTime = true;
    }
    out.ok = true;
    return out;
}

} // namespace

QDate parseDate(const QString& text)
{
    const Parsed p = parse(text);
    return p.ok ? p.date : QDate();
}

QDateTime parseDateTime(const QString& text)
{
    const Parsed p = parse(text);
    if (!p.ok)
        return {};
    // The start of the day, not 00:00: where the clocks went forward at midnight (Manila on
    // 28 March 1977 and 21 May 1990, among others) there was no 00:00, and a birth date on such
    // a day would be no date at all.
    if (!p.hasTime)
        return p.date.startOfDay();
    QDateTime moment(p.date, p.time);
    if (!moment.isValid()) {
        // A time the clocks skipped: read with the offset in force before they were put
        // forward, as a clock left alone would have shown it (00:12 on such a day is 01:12).
        const int before = QDateTime(p.date.addDays(-1), p.time).offsetFromUtc();
        moment = QDateTime(p.date, p.time, Qt::UTC).addSecs(-before).toLocalTime();
    }
    return moment;
}

QString formatDate(const QDate& date)
{
    return date.isValid() ? QLocale::c().toString(date, u"MM/dd/yyyy") : QString();
}

QString formatDateTime(const QDateTime& dateTime)
{
    return dateTime.isValid() ? QLocale::c().toString(dateTime, u"MM/dd/yyyy hh:mm:ss AP")
                              : QString();
}

} // namespace Tavrolin::DateText
