/*
 * Pins down the MatchRules functions for names, typing slips, dates and phone numbers with inputs
 * and expected results, needing neither a database nor a window. The table-driven tests stream the
 * input into each failing check, so a bad row is named and the remaining rows still run. The
 * phonetic test feeds the result of surname into phoneticKey, so a change to surname folding can
 * break it as well. The tests share no state and can run in any order.
 */
#include "Tavrolin/patients/MatchRules.h"

#include <gtest/gtest.h>

using namespace Tavrolin;

namespace {

QString q(const char* s)
{
    return QString::fromUtf8(s);
}

// Blanks, hyphens, dots and apostrophes vanish, accents go and case is raised, so "De la Cruz" and
// "Dela-Cruz" meet in DELACRUZ. Abbreviations are spelled out: "Sto. Tomas" gives SANTOTOMAS, as
// "Santo Tomas" does. An empty name stays empty.
TEST(MatchRulesNames, SurnamesFoldParticlesAccentsAndAbbreviations)
{
    const struct {
        const char* written;
        const char* form;
    } cases[] = {
        {"Dela Cruz", "DELACRUZ"},   {"De la Cruz", "DELACRUZ"},  {"Delacruz", "DELACRUZ"},
        {"Dela-Cruz", "DELACRUZ"},   {" dela  cruz ", "DELACRUZ"}, {"Delos Santos", "DELOSSANTOS"},
        {"De los Santos", "DELOSSANTOS"}, {"Del Rosario", "DELROSARIO"}, {"Peñaflor", "PENAFLOR"},
        {"PEÑAFLOR", "PENAFLOR"},    {"Penaflor", "PENAFLOR"},    {"Sto. Tomas", "SANTOTOMAS"},
        {"Santo Tomas", "SANTOTOMAS"}, {"Sta. Maria", "SANTAMARIA"}, {"Sta Maria", "SANTAMARIA"},
        {"O'Brien", "OBRIEN"},       {"Ybáñez", "YBANEZ"},        {"Mu\xc3\xb1oz\x01", "MUNOZ"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchRules::surname(q(c.written)), q(c.form)) << c.written;
}

// The suffix is split off and brought to one spelling: "JUAN JUNIOR" and "Juan Jr." both give JUAN
// with JR. "Ma.Luisa" still gives two names, although no blank follows the dot.
TEST(MatchRulesNames, FirstNamesGiveGivenNamesAndTheSuffixWrittenInside)
{
    const struct {
        const char* written;
        const char* names;   // joined by blanks
        const char* suffix;
    } cases[] = {
        {"Juan", "JUAN", ""},           {"Juan Jr.", "JUAN", "JR"},    {"Juan Jr", "JUAN", "JR"},
        {"JUAN JUNIOR", "JUAN", "JR"},  {"Pedro Sr.", "PEDRO", "SR"},  {"Jose III", "JOSE", "III"},
        {"Jose II", "JOSE", "II"},      {"Ma. Luisa", "MARIA LUISA", ""}, {"Ma.Luisa", "MARIA LUISA", ""},
        {"Maria Luisa", "MARIA LUISA", ""}, {"Mary Grace", "MARY GRACE", ""},
        // A given name that only looks like a suffix when it comes first.
        {"Junior", "JUNIOR", ""},
    };
    for (const auto& c : cases) {
        const MatchRules::GivenNames g = MatchRules::givenNames(q(c.written));
        EXPECT_EQ(g.names.join(u' '), q(c.names)) << c.written;
        EXPECT_EQ(g.suffix, q(c.suffix)) << c.written;
    }
}

// Keys are compared after surname has folded both names, which is how "Sto. Domingo" meets "Santo
// Domingo". The false rows guard against keys that are too coarse: Lim and Lin differ in one
// letter and must stay apart.
TEST(MatchRulesNames, PhoneticKeyJoinsFilipinoSpellingsOnly)
{
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"Quiambao", "Kiambao", true},  {"Villanueva", "Vilanueva", true}, {"Cecilia", "Sesilia", true},
        {"Jimenez", "Jimenes", true},   {"Philip", "Felip", true},          {"Fernandez", "Pernandez", true},
        {"Ybañez", "Ibanez", true},     {"Gonzales", "Gonzalez", true},     {"Dumalo", "Domalo", true},
        {"Thomas", "Tomas", true},      {"Sto. Domingo", "Santo Domingo", true},
        {"Santos", "Reyes", false},     {"Cruz", "Garcia", false},          {"Lim", "Lin", false},
        {"Bautista", "Batista", false},  {"Manalo", "Manalastas", false},
    };
    for (const auto& c : cases) {
        const QString ka = MatchRules::phoneticKey(MatchRules::surname(q(c.a)));
        const QString kb = MatchRules::phoneticKey(MatchRules::surname(q(c.b)));
        EXPECT_EQ(ka == kb, c.same) << c.a << " " << ka.toStdString() << " / " << c.b << " " << kb.toStdString();
    }
}

// None stands for equal strings and also for strings more than one slip apart, so it must not be
// read as equality: SANTOS to SATNSO takes two swaps and gives None.
TEST(MatchRulesSlips, OneSlipIsNamedByItsKind)
{
    using S = MatchRules::Slip;
    const struct {
        const char* a;
        const char* b;
        S slip;
    } cases[] = {
        {"SANTOS", "SANTOS", S::None},       {"SANTOS", "SANTIS", S::AdjacentKey}, // O beside I
        {"SANTOS", "SAMTOS", S::AdjacentKey}, {"SANTOS", "SANTSO", S::Swapped},
        {"REYES", "RYEES", S::Swapped},      {"SANTOS", "SANTS", S::LetterLeftOut},
        {"SANTS", "SANTOS", S::LetterLeftOut}, {"SANTOS", "SANTAS", S::OtherLetter},
        {"SANTOS", "SATNSO", S::None},       {"SANTOS", "SAN", S::None},
        {"GARCIA", "GRACIA", S::Swapped},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchRules::slip(q(c.a), q(c.b)), c.slip) << c.a << " " << c.b;
}

TEST(MatchRulesSlips, KeyboardNeighboursAcrossRows)
{
    EXPECT_TRUE(MatchRules::adjacentKeys(u'E', u'S'));
    EXPECT_TRUE(MatchRules::adjacentKeys(u'E', u'D'));
    EXPECT_TRUE(MatchRules::adjacentKeys(u'd', u'X'));
    EXPECT_TRUE(MatchRules::adjacentKeys(u'N', u'M'));
    EXPECT_FALSE(MatchRules::adjacentKeys(u'E', u'X'));
    EXPECT_FALSE(MatchRules::adjacentKeys(u'A', u'L'));
    // Digits are no neighbours even where their keys touch; the rule covers letters, in either
    // case.
    EXPECT_FALSE(MatchRules::adjacentKeys(u'1', u'2'));
}

TEST(MatchRulesSlips, EditDistanceAndJaroWinkler)
{
    EXPECT_EQ(MatchRules::editDistance(q("SANTOS"), q("SANTSO")), 1);
    EXPECT_EQ(MatchRules::editDistance(q("SANTOS"), q("SANTOS")), 0);
    EXPECT_EQ(MatchRules::editDistance(q("SANTOS"), q("REYES")), 3);   // past the limit of 2
    // Five letters are added here, yet the answer is again 3, so 3 means "more than 2" and is no
    // true distance.
    EXPECT_EQ(MatchRules::editDistance(q("ABC"), q("ABCDEFGH")), 3);
    // Jaro alone gives 0.944 for this pair; the shared prefix MAR adds 3 x 0.1 x 0.056, which
    // makes 0.961.
    EXPECT_NEAR(MatchRules::jaroWinkler(q("MARTHA"), q("MARHTA")), 0.961, 0.001);
    EXPECT_NEAR(MatchRules::jaroWinkler(q("DIXON"), q("DICKSONX")), 0.813, 0.001);
    EXPECT_EQ(MatchRules::jaroWinkler(q(""), q("A")), 0.0);
    // A pasted page costs what a long name does and still compares.
    const QString huge(10000, u'A');
    // The second string is one letter longer but the distance is 0: the far end of very long input
    // is not compared.
    EXPECT_EQ(MatchRules::editDistance(huge, huge + u'B'), 0);
    EXPECT_EQ(MatchRules::jaroWinkler(huge, huge), 1.0);
}

// Each pair gets a single relation, so where several could apply the order of the checks decides.
// 1 January of the same year is Estimated even without the flag, while 1 January 1981 against
// March 1980 needs the flag and is YearsApart otherwise. Four years give YearsApart, 29 years
// DecadesApart.
TEST(MatchRulesDates, RelationsOfTwoBirthDates)
{
    using R = MatchRules::DateRelation;
    const struct {
        QDate a;
        QDate b;
        bool estimated;
        R relation;
    } cases[] = {
        {QDate(1980, 3, 5), QDate(1980, 3, 5), false, R::Equal},
        {QDate(1980, 3, 5), QDate(1980, 5, 3), false, R::DayMonthSwapped},
        {QDate(1980, 3, 25), QDate(1980, 3, 26), false, R::OneDigitOff},
        {QDate(1980, 3, 5), QDate(1990, 3, 5), false, R::OneDigitOff},
        {QDate(1980, 3, 5), QDate(1980, 1, 1), false, R::Estimated},
        {QDate(1980, 3, 5), QDate(1981, 1, 1), true, R::Estimated},
        {QDate(1980, 3, 5), QDate(1981, 1, 1), false, R::YearsApart},
        {QDate(1980, 3, 5), QDate(), false, R::Missing},
        {QDate(1980, 3, 5), QDate(1980, 11, 20), false, R::SameYear},
        {QDate(1980, 3, 5), QDate(1984, 7, 9), false, R::YearsApart},
        {QDate(1955, 3, 5), QDate(1984, 7, 9), false, R::DecadesApart},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchRules::compareDates(c.a, c.b, c.estimated), c.relation) << c.a.toString().toStdString() << " "
                                                                               << c.b.toString().toStdString();
    // Day 13 and later cannot be a month; a day equal to its month swaps into itself.
    EXPECT_FALSE(MatchRules::swapDayMonth(QDate(1980, 3, 13)).isValid());
    EXPECT_FALSE(MatchRules::swapDayMonth(QDate(1980, 4, 4)).isValid());
    EXPECT_EQ(MatchRules::swapDayMonth(QDate(1980, 3, 12)), QDate(1980, 12, 3));
}

// The result is the ten digits from the 9 onward, whether 0, +63 or nothing was written before
// them. A landline, a short number or one digit too many gives an empty string.
TEST(MatchRulesContact, MobileNumbersInEveryWrittenForm)
{
    for (const char* written : {"09171234567", "0917-123-4567", "+639171234567", "+63 917 123 4567", "9171234567"})
        EXPECT_EQ(MatchRules::mobileNumber(q(written)), q("9171234567")) << written;
    for (const char* none : {"", "1234", "(02) 8123-4567", "091712345678"})
        EXPECT_EQ(MatchRules::mobileNumber(q(none)), QString()) << none;
}

} // namespace
