/*
 * Turns date texts and values into ages, range checks and estimated birth dates, keeping no state
 * between calls. Texts are parsed by DateText, and an unreadable one ends in a neutral answer such
 * as 0, false or an empty result. ComputeAge divides a count of days while ExactAge subtracts
 * calendar fields, so the two can differ just before a birthday.
 */
#include "Tavrolin/common/AgeRules.h"

#include "Tavrolin/platform/Clock.h"
#include "Tavrolin/platform/DateText.h"

#include <limits>

namespace Tavrolin {

namespace {

constexpr int kYearsBoxLimit = 999;

// Largest whole number not greater than a / b, for b > 0.
qint64 floorDiv(qint64 a, qint64 b)
{
    // C++ division rounds toward zero, so -4 / 1461 gives 0; the step down makes it -1, the true
    // floor.
    qint64 q = a / b;
    if ((a % b != 0) && (a < 0))
        --q;
    return q;
}

} // namespace

bool IsDate(const QString& text)
{
    return DateText::parseDate(text).isValid();
}

QDateTime DateValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QDate: {
        const QDate d = value.toDate();
        return d.isValid() ? d.startOfDay() : QDateTime();
    }
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QString:
        return DateText::parseDateTime(value.toString());
    // Any other type, an empty variant included, is no date.
    default:
        break;
    }
    return {};
}

short ComputeAge(const QString& strBirth, const QString& strNow)
{
    const QDate birth = DateText::parseDate(strBirth);
    const QDate now = DateText::parseDate(strNow);
    if (!birth.isValid() || !now.isValid())
        return 0;
    // (D + 1) / 365.25 == 4 (D + 1) / 1461, exact in integers.
    const qint64 days = birth.daysTo(now);
    // Born 01/01/2000, on 12/31/2000: 365 days, 4 * 366 = 1464, so the age is already 1, where
    // ExactAge still gives 0 years 11 months 30 days.
    const qint64 years = floorDiv(4 * (days + 1), 1461);
    // Four-digit years keep this far inside 16 bits; the clamp only guards the type.
    if (years > std::numeric_limits<short>::max())
        return std::numeric_limits<short>::max();
    if (years < std::numeric_limits<short>::min())
        return std::numeric_limits<short>::min();
    return short(years);
}

ExactAgeResult ExactAge(const QVariant& birthDate)
{
    return ExactAge(birthDate, Clock::now());
}

ExactAgeResult ExactAge(const QVariant& birthDate, const QDateTime& now)
{
    ExactAgeResult r;
    const QDateTime birth = DateValue(birthDate);
    // The time counts too: a birth later today is refused, while today's date alone starts at
    // midnight and gives an age of zero.
    if (!birth.isValid() || birth > now)
        return r;

    const QDate b = birth.date();
    const QDate t = now.date();
    r.years = t.year() - b.year();
    r.months = t.month() - b.month();
    r.days = t.day() - b.day();
    // A borrowed month always counts 30 days, so 31 January to 1 March is 1 month 0 days. Days go
    // first because their borrow can push the months below zero: 12/15/2000 to 01/10/2001 starts
    // as 1, -11, -5 and ends as 0 years 0 months 25 days.
    if (r.days < 0) {
        r.days = 30 - (-r.days);
        r.months -= 1;
    }
    if (r.months < 0) {
        r.months = 12 - (-r.months);
        r.years -= 1;
    }
    r.text = QStringLiteral("%1 year(s) %2 month(s) %3 day(s) old.")
                 .arg(r.years)
                 .arg(r.months)
                 .arg(r.days);
    if (r.years <= kYearsBoxLimit) {
        r.yearsBox = QString::number(r.years);
        r.monthsBox = QString::number(r.months);
    }
    r.showVeryOldWarning = r.years > kVeryOldAge;
    return r;
}

bool ValidateDate(const QString& strValue, const QString& strStart, const QString& strEnd,
                  bool blnAllowBlank)
{
    if (strValue.trimmed().isEmpty() || strValue == kEmptyDateMask)
        return blnAllowBlank;
    const QDate value = DateText::parseDate(strValue);
    if (!value.isValid())
        return false;
    // Comparing dates orders them as comparing their yyyy/mm/dd texts would.
    const QDate start = DateText::parseDate(strStart);
    const QDate end = DateText::parseDate(strEnd);
    // A missing bound is replaced by the value itself, which makes its comparison true.
    const QDate lower = start.isValid() ? start : value;
    const QDate upper = end.isValid() ? end : value;
    return lower <= value && value <= upper;
}

bool IsAlphaBetical(const QString& testString)
{
    if (testString.isEmpty())
        return false;
    for (const QChar c : testString) {
        const char16_t u = c.unicode();
        // Accented letters such as Ñ fail here, as do digits and tabs.
        const bool ok = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || u == u'-' ||
                        u == u',' || u == u'.' || u == u' ';
        if (!ok)
            return false;
    }
    return true;
}

int LeadingNumber(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto skipBlanks = [&] {
        while (i < n && (text[i] == u' ' || text[i] == u'\t'))
            ++i;
    };
    skipBlanks();
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    qint64 value = 0;
    for (;;) {
        // Blanks are skipped between digits as well, so "1 2x" reads as 12.
        skipBlanks();
        if (i >= n || text[i] < u'0' || text[i] > u'9')
            break;
        value = value * 10 + (text[i].unicode() - u'0');
        // Capping at every step keeps the next multiplication within 64 bits however many digits
        // follow, and lets the negated value fit an int.
        if (value > std::numeric_limits<int>::max())
            value = std::numeric_limits<int>::max();
        ++i;
    }
    return int(negative ? -value : value);
}

QString EstimatedBirthDate(const QString& yearsBoxText)
{
    return EstimatedBirthDate(yearsBoxText, Clock::today());
}

QString EstimatedBirthDate(const QString& yearsBoxText, const QDate& today)
{
    // Subtracting in 64 bits keeps a huge negative entry from overflowing. In 2024 a box of 30
    // gives 01/01/1994, and an empty box counts as 0 and gives 01/01/2024.
    const qint64 year = qint64(today.year()) - LeadingNumber(yearsBoxText);
    const QString text = QStringLiteral("01/01/") + QString::number(year);
    return IsDate(text) ? text : QString();
}

} // namespace Tavrolin
