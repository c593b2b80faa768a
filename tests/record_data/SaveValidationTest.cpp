// The values a save would refuse or spoil, found before it writes and named by their boxes.

#include "Tavrolin/record/SaveValidation.h"

#include <gtest/gtest.h>

using namespace Tavrolin;
using namespace Qt::StringLiterals;

namespace {

// Checks which boxes refusedValues turns down and the exact wording of each reason, first one
// value at a time from a table, then three values in one call. Dates are judged against this fixed
// day instead of the clock, so the limits around today and 140 years back stay where the cases put
// them. The list that comes back is then handed to refusalMessage, which makes a single text of
// it.
const QDate kToday(2020, 3, 10);

// Serves only the failure output; the comparisons work on the lists themselves. Two refusals read
// "caption: reason | caption: reason", and an empty list gives an empty string.
std::string described(const QList<RefusedValue>& refused)
{
    QStringList out;
    for (const RefusedValue& r : refused)
        out << r.caption + u": "_s + r.reason;
    return out.join(u" | "_s).toStdString();
}

TEST(SaveValidation, EachValueTheSaveWouldRefuseOrSpoilIsNamedByItsBox)
{
    using Kind = SaveValue::Kind;
    // The age limit is inclusive: 03/10/1880 is exactly 140 years before kToday and passes, while
    // 03/09/1879 lies 141 years and a day back and is refused.
    const struct {
        const char* what;
        // Cases that name no kind or length take SaveValue's defaults. With a length of 5, the six
        // characters of 123456 are refused and 12345 passes.
        SaveValue value;
        QString reason;   // empty: accepted
    } cases[] = {
        {"a plain name", {u"1. Last Name"_s, u"DELA CRUZ"_s}, {}},
        {"a name with Ñ and a whole pair", {u"1. Last Name"_s, u"PEÑA \U0001F600"_s}, {}},
        {"a pasted NUL", {u"First Name"_s, u"JUAN"_s + QChar(u'\0')},
         u"holds the character NUL (U+0000), which cannot be stored"_s},
        {"half of a pair", {u"First Name"_s, u"JUAN"_s + QChar(0xD83D)},
         u"holds half of a character (U+D83D), which cannot be stored"_s},
        {"longer than its column", {u"Zip Code"_s, u"123456"_s, Kind::Text, 5}, u"is longer than 5 characters"_s},
        {"as long as its column", {u"Zip Code"_s, u"12345"_s, Kind::Text, 5}, {}},
        {"a null value", {u"e-Mail"_s, QVariant()}, {}},
        {"an empty birth date box", {u"3. Birth Date"_s, u"  /  /    "_s, Kind::BirthDate}, {}},
        {"no birth date at all", {u"3. Birth Date"_s, u""_s, Kind::BirthDate}, {}},
        {"a birth date of noughts", {u"3. Birth Date"_s, u"00/00/0000"_s, Kind::BirthDate},
         u"\"00/00/0000\" is no date"_s},
        {"the 30th of February", {u"3. Birth Date"_s, u"02/30/2020"_s, Kind::BirthDate},
         u"\"02/30/2020\" is no date"_s},
        {"a birth date after today", {u"3. Birth Date"_s, u"12/31/9999"_s, Kind::BirthDate},
         u"12/31/9999 lies after today"_s},
        {"born today", {u"3. Birth Date"_s, u"03/10/2020"_s, Kind::BirthDate}, {}},
        {"140 years ago", {u"3. Birth Date"_s, u"03/10/1880"_s, Kind::BirthDate}, {}},
        {"more than 140 years ago", {u"3. Birth Date"_s, u"03/09/1879"_s, Kind::BirthDate},
         u"03/09/1879 is more than 140 years ago"_s},
        {"a NUL in a birth date box", {u"3. Birth Date"_s, u"01/25/1990"_s + QChar(u'\0'), Kind::BirthDate},
         u"holds the character NUL (U+0000), which cannot be stored"_s},
    };
    for (const auto& c : cases) {
        const QList<RefusedValue> refused = refusedValues({c.value}, kToday);
        if (c.reason.isEmpty()) {
            EXPECT_TRUE(refused.isEmpty()) << c.what << ": " << described(refused);
        } else {
            // The whole list is compared, so a second reason for the same box fails too: the birth
            // date ending in NUL must give the NUL reason alone, not "is no date" as well.
            EXPECT_EQ(refused, (QList<RefusedValue>{{c.value.caption, c.reason}})) << c.what << ": " << described(refused);
        }
    }
}

// All refused values at once, in the order of the boxes, in one message.
TEST(SaveValidation, OneMessageListsEveryRefusedBox)
{
    const QList<RefusedValue> refused = refusedValues(
        {{u"1. Last Name"_s, u"OK"_s},
         {u"First Name"_s, u"A"_s + QChar(u'\0')},
         {u"3. Birth Date"_s, u"02/30/2020"_s, SaveValue::Kind::BirthDate}},
        kToday);
    // The accepted Last Name leaves no line behind. The reasons carry no full stop of their own;
    // the message adds it, and no line break follows the last one.
    EXPECT_EQ(refusalMessage(refused),
              u"Nothing was saved. Please correct:\n"
              "First Name: holds the character NUL (U+0000), which cannot be stored.\n"
              "3. Birth Date: \"02/30/2020\" is no date."_s);
    EXPECT_EQ(refusalMessage({}), QString());
}

} // namespace
