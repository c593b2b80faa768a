#pragma once

// The values a save would refuse or spoil, found before anything is written and named by the
// caption of the box that holds each: a text holding NUL or half of a UTF-16 pair (the
// database refuses both), a text longer than its column, a birth date that is no date
// ("00/00/0000", "02/30/2020"), lies after today or more than 140 whole years back (the age
// the save computes would be negative or impossible). An empty birth date box is no refusal:
// the save then leaves the stored date as it is. Pure: the caller hands over the values the
// save's statements would bind, with their captions.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace Tavrolin {

struct SaveValue {
    enum class Kind { Text, BirthDate };

    QString caption;    // as the clerk reads it beside the box ("5. Birth Place")
    QVariant value;
    Kind kind = Kind::Text;
    int maxLength = 0;  // characters the column holds; 0 for any number
};

struct RefusedValue {
    QString caption;
    QString reason;

    bool operator==(const RefusedValue&) const = default;
};

// Every refused value, in the order given; empty when the save may go on.
QList<RefusedValue> refusedValues(const QList<SaveValue>& values, const QDate& today);

// The one message for the clerk: "Nothing was saved. Please correct:" and a line per refused
// value, "<caption>: <reason>". Empty for none.
QString refusalMessage(const QList<RefusedValue>& refused);

} // namespace Tavrolin
