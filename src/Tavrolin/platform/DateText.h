#pragma once

// Date texts as the forms exchange them: month/day/year with a four-digit year, optionally
// followed by a time, or the year-first form yyyy/mm/dd. Nothing here depends on the locale.

#include "Tavrolin/platform/PrivateExport.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace Tavrolin::DateText {

// A calendar date, or an invalid QDate when the text is not one (an empty or partly filled
// mask included). A time after the date is accepted and ignored.
TAVROLIN_PRIVATE_EXPORT QDate parseDate(const QString& text);
// A date and time; a date alone reads as the start of its day (its midnight, or the first
// moment after it where local time skipped midnight). A time that local time skipped reads as
// the moment a clock not put forward would have shown it.
QDateTime parseDateTime(const QString& text);

// mm/dd/yyyy
QString formatDate(const QDate& date);
// The general form that keeps the seconds and parses back: 03/10/2020 02:15:37 PM
QString formatDateTime(const QDateTime& dateTime);

} // namespace Tavrolin::DateText
