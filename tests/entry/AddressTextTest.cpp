// The text rules of the one-box address search, without a database.

#include "Tavrolin/entry/AddressText.h"

#include <gtest/gtest.h>

using namespace Tavrolin;

namespace {

// The words are joined by a bar so that one string comparison covers the folding, the order and
// the places where the text was split. "Tondo I/II" must give three words, not two.
TEST(AddressText, WordsFoldCaseTildesAccentsAndPunctuation)
{
    struct Case {
        const char* text;
        const char* words;   // joined by '|'
    };
    const Case cases[] = {
        {"Sto. Niño", "sto|nino"},
        {"PEÑABLANCA", "penablanca"},
        {"ÉLAN, Übersee", "elan|ubersee"},
        {"  Bgy.   12 -  O'Brien\\St.\t(Pob.)\n", "bgy|12|o|brien|st|pob"},
        {"Tondo I/II", "tondo|i|ii"},
        {"\"quoted\";#3", "quoted|3"},
        {"", ""},
        {"...,,,---", ""},
        // Letters beyond Latin-1 are kept as they are.
        {"Ωmega", "Ωmega"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AddressText::words(QString::fromUtf8(c.text)).join(u'|'), QString::fromUtf8(c.words)) << c.text;
    }
    // NUL, which no stored name holds, ends a word like a blank.
    EXPECT_EQ(AddressText::words(QString::fromUtf8("a\0b", 3)).join(u'|'), QStringLiteral("a|b"));
    // With true as the second argument a repeated word is kept only where it first stands: four
    // words become two, still in typed order.
    EXPECT_EQ(AddressText::words(QStringLiteral("San Roque San Roque"), true).join(u'|'), QStringLiteral("san|roque"));
}

TEST(AddressText, AbbreviationsShareOneSpelling)
{
    const std::pair<const char*, const char*> same[] = {
        {"brgy", "barangay"}, {"bgy", "barangay"}, {"pob", "poblacion"}, {"sto", "santo"}, {"sta", "santa"},
        {"gen", "general"},   {"pres", "president"}, {"sr", "senior"},   {"st", "saint"},  {"mt", "mount"},
    };
    // Both directions are checked: the short form leads to the full word, and the full word lists
    // the short form among its spellings.
    for (const auto& [abbreviation, word] : same) {
        EXPECT_EQ(AddressText::canonical(QString::fromLatin1(abbreviation)), QString::fromLatin1(word)) << abbreviation;
        // Looks for the abbreviation in the list instead of comparing the whole list, because a
        // word can have several: barangay has both brgy and bgy.
        EXPECT_TRUE(AddressText::spellings(QString::fromLatin1(word)).contains(QString::fromLatin1(abbreviation)))
            << word;
    }
    // A word without an abbreviation is its own canonical form and its own single spelling, so
    // callers need no special case for it.
    EXPECT_EQ(AddressText::canonical(QStringLiteral("sabang")), QStringLiteral("sabang"));
    EXPECT_EQ(AddressText::spellings(QStringLiteral("sabang")), QStringList{QStringLiteral("sabang")});
}

TEST(AddressText, TokensTellThePlaceFromTheHouseStreetZoneAndZipCode)
{
    // One line with every kind of part. "St." follows a name here and so becomes street, not
    // saint, and the text ends without a blank, which leaves "Ma" unfinished.
    const auto tokens = AddressText::tokens(QStringLiteral("123 Rizal St., Purok 5 Sitio Ilaya, Bgy 12 Zone 10, Tondo 1012 Ma"));
    // What each token must carry. The qualifier is the index, in this same list, of the word that
    // a number belongs to, or -1: "5" has 3 for purok and "10" has 9 for zone. The number after
    // barangay keeps -1, as it is part of the place's own name.
    struct Expect {
        const char* text;
        bool minor;
        int qualifier;
        bool zip;
        bool partial;
    };
    const Expect expected[] = {
        {"123", true, -1, false, false},       // the house number
        {"rizal", true, -1, false, false},     // the street
        {"street", true, -1, false, false},
        {"purok", true, -1, false, false},
        {"5", false, 3, false, false},         // the purok's
        {"sitio", true, -1, false, false},
        {"ilaya", true, -1, false, false},     // the sitio's name
        {"barangay", false, -1, false, false},
        {"12", false, -1, false, false},       // the barangay's number
        {"zone", false, -1, false, false},
        {"10", false, 9, false, false},        // the zone's
        {"tondo", false, -1, false, false},
        {"1012", false, -1, true, false},
        {"ma", false, -1, false, true},        // still being typed
    };
    // ASSERT, because the loop indexes expected by the token's position and a longer list would
    // read past the end of the array.
    ASSERT_EQ(tokens.size(), std::size(expected));
    for (size_t i = 0; i < tokens.size(); ++i) {
        const auto& t = tokens[i];
        const Expect& e = expected[i];
        EXPECT_EQ(t.text, QString::fromLatin1(e.text)) << i;
        EXPECT_EQ(t.minor, e.minor) << e.text;
        EXPECT_EQ(t.qualifier, e.qualifier) << e.text;
        EXPECT_EQ(t.zipCode, e.zip) << e.text;
        EXPECT_EQ(t.partial, e.partial) << e.text;
    }
    // "St." before a name is a saint's; a blank after the last word ends it.
    const auto saint = AddressText::tokens(QStringLiteral("St. Francis "));
    ASSERT_EQ(saint.size(), 2u);
    EXPECT_EQ(saint[0].text, QStringLiteral("saint"));
    EXPECT_FALSE(saint[1].partial);
}

TEST(AddressText, BadTextGivesFewOrNoTokens)
{
    EXPECT_TRUE(AddressText::tokens(QStringLiteral("!!! ''' \"\" ;;")).empty());
    EXPECT_TRUE(AddressText::tokens(QString()).empty());
    const QString longText = QString(10000, u'x');
    const auto one = AddressText::tokens(longText);
    ASSERT_EQ(one.size(), 1u);
    // A single endless word is cut to at most 40 characters, which bounds the work of comparing
    // it.
    EXPECT_LE(one[0].text.size(), 40);
    QString many;
    for (int i = 0; i < 5000; ++i)
        many += QStringLiteral("ab ");
    // 5000 words are cut to 24 tokens. Repeats count towards that limit here; they are not merged.
    EXPECT_EQ(AddressText::tokens(many).size(), 24u);
}

TEST(AddressText, EditDistanceCountsSlipsUpToTheLimit)
{
    struct Case {
        const char* a;
        const char* b;
        int limit;
        int distance;
    };
    // Two neighbouring letters swapped count as one slip, not as two replacements. Past the limit
    // the result is limit + 1, whatever the true distance: "a" to "xyz" takes 3 steps but gives 2
    // with a limit of 1. Such a result means only "too far".
    const Case cases[] = {
        {"sabang", "sabang", 2, 0},  {"sabnag", "sabang", 2, 1},   // two letters swapped
        {"sabag", "sabang", 2, 1},   {"sabangg", "sabang", 2, 1},  // one left out, one too many
        {"sabeng", "sabang", 2, 1},  {"baler", "balud", 1, 2},     // over the limit: limit + 1
        {"penablanca", "penablnaca", 2, 1}, {"a", "xyz", 1, 2},
        {"", "abc", 5, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AddressText::editDistance(QString::fromLatin1(c.a), QString::fromLatin1(c.b), c.limit), c.distance)
            << c.a << " " << c.b;
    // The allowance grows with length: none for three letters, one for six, two for ten. A number
    // of five digits gets none, since one changed digit names a different number.
    EXPECT_EQ(AddressText::allowedSlips(QStringLiteral("bal")), 0);
    EXPECT_EQ(AddressText::allowedSlips(QStringLiteral("sabang")), 1);
    EXPECT_EQ(AddressText::allowedSlips(QStringLiteral("penablanca")), 2);
    EXPECT_EQ(AddressText::allowedSlips(QStringLiteral("12345")), 0);
}

} // namespace
