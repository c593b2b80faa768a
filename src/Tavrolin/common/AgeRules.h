#pragma once

// Age and date rules of the demographic record. Date texts are month/day/year with a
// four-digit year (one- or two-digit month and day), optionally followed by a time, or the
// year-first form yyyy/mm/dd; an empty or partly filled mask ("  /  /    ") is no date. Nothing
// depends on the machine's locale.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace Tavrolin {

// The text of an empty birth date box.
inline const QString kEmptyDateMask = QStringLiteral("  /  /    ");

// Ages above this show "Patient is more than 110 years old.".
constexpr int kVeryOldAge = 110;
// The birth date check refuses whole-year ages above this (and below 0).
constexpr int kImpossibleAge = 140;

bool IsDate(const QString& text);
// A text, QDate or QDateTime as a date and time; invalid when it is none. A date alone is the
// start of its day (DateText::parseDateTime).
QDateTime DateValue(const QVariant& value);

// floor((D + 1) / 365.25), D the calendar days from birth to the reference (negative when the
// birth is later); 0 when either text is not a date. Can step to the next year a day early.
short ComputeAge(const QString& strBirth, const QString& strNow);

// The age in years, months and days as of today (the Clock). `text` is empty when the birth
// date is no date or lies after the current date and time; the record control then changes
// nothing. Otherwise it writes yearsBox and monthsBox into its two boxes and, when
// showVeryOldWarning is set, shows the over-110 message.
//
// The years box holds three digits. An age of 1000 years or more (a birth date before the year
// 1000, typed wrongly) cannot be shown there and is never cut to its first digits: both boxes
// receive the empty text, the text still tells the whole age, and the warning is shown.
struct ExactAgeResult {
    QString text;
    int years = 0;
    int months = 0;
    int days = 0;
    QString yearsBox;
    QString monthsBox;
    bool showVeryOldWarning = false;

    bool isAge() const { return !text.isEmpty(); }
};
ExactAgeResult ExactAge(const QVariant& birthDate);
// The same arithmetic against a given moment.
ExactAgeResult ExactAge(const QVariant& birthDate, const QDateTime& now);

// Blank (trimmed empty or the empty mask) gives allowBlank; a value that is no date gives
// false; otherwise start <= value <= end, a bound that is empty or no date counting as none.
bool ValidateDate(const QString& strValue, const QString& strStart = QString(),
                  const QString& strEnd = QString(), bool blnAllowBlank = true);

// Only the letters a-z and A-Z, hyphen, comma, full stop and blank; an empty text gives false.
bool IsAlphaBetical(const QString& testString);

// The leading number of a box's text, as the platform's Val reads it: blanks are skipped, an
// optional sign, then digits up to the first other character; no digits give 0.
int LeadingNumber(const QString& text);

// "01/01/" followed by (current year - the number in the years box), or the empty text when
// that is no date.
QString EstimatedBirthDate(const QString& yearsBoxText);
QString EstimatedBirthDate(const QString& yearsBoxText, const QDate& today);

} // namespace Tavrolin
