// The date texts of the masked date boxes and the age rules built on them. Line 0 is the text
// under test; lines 1 and 2, when present, are a second date (the reference of an age, a bound).

#include "FuzzCheck.h"

#include "Tavrolin/common/AgeRules.h"
#include "Tavrolin/platform/DateText.h"

using namespace Tavrolin;
using namespace Tavrolin::Fuzz;

namespace {

void checkOneText(const QString& text)
{
    // The separate readers must agree on whether a text is a date. For an unreadable text the last
    // comparison still holds, as Qt treats two invalid QDateTime values as equal.
    const QDate date = DateText::parseDate(text);
    const QDateTime moment = DateText::parseDateTime(text);
    const auto what = [&] { return shown(text); };

    FUZZ_CHECK(IsDate(text) == date.isValid(), what());
    FUZZ_CHECK(moment.isValid() == date.isValid(), what());
    FUZZ_CHECK(DateValue(QVariant(text)) == moment, what());
    if (date.isValid()) {
        FUZZ_CHECK(date.year() >= 100 && date.year() <= 9999, what());
        FUZZ_CHECK(moment.date() == date, what());
        // What the boxes show reads back as the same date and moment.
        const QString dateText = DateText::formatDate(date);
        FUZZ_CHECK(dateText.size() == 10, what() + QStringLiteral(" -> ") + dateText);
        FUZZ_CHECK(DateText::parseDate(dateText) == date, what() + QStringLiteral(" -> ") + dateText);
        const QString momentText = DateText::formatDateTime(moment);
        FUZZ_CHECK(DateText::parseDateTime(momentText) == moment, what() + QStringLiteral(" -> ") + momentText);
        FUZZ_CHECK(DateValue(QVariant(date)) == date.startOfDay(), what());
        // With the same date on both sides the age is 0, and a date used as its own lower and
        // upper bound must pass, so both bounds are inclusive.
        FUZZ_CHECK(ComputeAge(text, text) == 0, what());
        FUZZ_CHECK(ValidateDate(text, text, text, false), what());
    } else {
        FUZZ_CHECK(DateText::formatDate(date).isEmpty(), what());
        FUZZ_CHECK(ComputeAge(text, QStringLiteral("03/10/2020")) == 0, what());
        FUZZ_CHECK(!ExactAge(QVariant(text), QDateTime(QDate(2020, 3, 10), QTime(10, 0))).isAge(), what());
    }

    // The last argument of ValidateDate decides only about blank input: the empty mask passes with
    // true and fails with false. A text that is neither blank nor a date must fail both ways.
    const bool blank = text.trimmed().isEmpty() || text == kEmptyDateMask;
    FUZZ_CHECK(ValidateDate(text, {}, {}, true) == (blank || date.isValid()), what());
    FUZZ_CHECK(ValidateDate(text, {}, {}, false) == (!blank && date.isValid()), what());

    // The years box: whatever was typed, the estimate is a date or nothing.
    const QString estimate = EstimatedBirthDate(text, QDate(2020, 3, 10));
    FUZZ_CHECK(estimate.isEmpty() || IsDate(estimate), what() + QStringLiteral(" -> ") + estimate);
    (void)LeadingNumber(text);
    (void)IsAlphaBetical(text);
}

void checkAge(const QString& birth, const QString& reference)
{
    const auto what = [&] { return shown(birth) + QStringLiteral(" / ") + shown(reference); };
    const QDate b = DateText::parseDate(birth);
    const QDate r = DateText::parseDate(reference);
    const short age = ComputeAge(birth, reference);
    if (b.isValid() && r.isValid()) {
        FUZZ_CHECK(b <= r ? age >= 0 : age <= 0, what());
        // The bound is generous: with years from 100 to 9999, two dates lie at most 9899 years
        // apart.
        FUZZ_CHECK(age >= -10000 && age <= 10000, what());
    } else {
        FUZZ_CHECK(age == 0, what());
    }

    const QDateTime now = DateText::parseDateTime(reference);
    if (!now.isValid())
        return;
    const ExactAgeResult exact = ExactAge(QVariant(birth), now);
    if (exact.isAge()) {
        FUZZ_CHECK(b.isValid() && b <= now.date(), what());
        FUZZ_CHECK(exact.years >= 0 && exact.months >= 0 && exact.months < 12, what());
        FUZZ_CHECK(exact.days >= 0 && exact.days <= 30, what());
        // The years box holds up to three digits: 999 is shown, while 1000 must leave it empty.
        FUZZ_CHECK(exact.yearsBox.isEmpty() == (exact.years > 999), what());
        FUZZ_CHECK(exact.showVeryOldWarning == (exact.years > kVeryOldAge), what());
    } else {
        // A missing age is allowed only for an unreadable birth or one after the reference. The
        // time of day counts here, so a birth at 10:05 against a reference of 10:00 on the same
        // day may have none.
        FUZZ_CHECK(!b.isValid() || DateText::parseDateTime(birth) > now, what());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Splitting yields at least one element even for empty input, so the empty text is tested too.
    const QStringList lines = inputText(data, size).split(u'\n');
    const QString text = line(lines, 0);
    checkOneText(text);
    if (lines.size() > 1) {
        checkOneText(line(lines, 1));
        checkAge(text, line(lines, 1));
        const QString lower = line(lines, 1);
        const QString upper = line(lines, 2);
        const QDate value = DateText::parseDate(text);
        const QDate lo = DateText::parseDate(lower);
        const QDate hi = DateText::parseDate(upper);
        if (value.isValid()) {
            // A bound that is missing or unreadable leaves its side open: 03/10/2020 with no lower
            // bound and 03/10/2020 as upper bound is inside.
            const bool inside = (!lo.isValid() || lo <= value) && (!hi.isValid() || value <= hi);
            FUZZ_CHECK(ValidateDate(text, lower, upper, false) == inside,
                       shown(text) + QStringLiteral(" in ") + shown(lower) + QStringLiteral("..") + shown(upper));
        }
    }
    return 0;
}
