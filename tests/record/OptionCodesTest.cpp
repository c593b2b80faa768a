/*
 * Checks the tables that turn stored option codes into option indexes and back, and the separate
 * translation of education values. One list of cases drives indexOfCode with known and unknown
 * codes, and each code that is found must come back from codeOfIndex, so the two directions have
 * to agree. A second pass over six option sets looks for repeated indexes or codes. The education
 * functions are compared value by value, once for showing and once for saving.
 */
#include "Tavrolin/record/OptionCodes.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace Tavrolin;

namespace {

struct CodeCase {
    const OptionCodes* set;
    const char* code;
    int index;
};

TEST(OptionCodes, StoredCodesFindTheirOptions)
{
    // The index need not follow the digit in the code: civil status "0" gives 1 and "6" gives 5.
    // Matching is exact, so "f" does not find "F" and "SS" does not find "S"; both give -1.
    const CodeCase cases[] = {
        {&OptionCodes::sex(), "M", 0},
        {&OptionCodes::sex(), "F", 1},
        {&OptionCodes::sex(), "f", -1},
        {&OptionCodes::civilStatus(), "0", 1},
        {&OptionCodes::civilStatus(), "1", 2},
        {&OptionCodes::civilStatus(), "4", 6},    // Separated
        {&OptionCodes::civilStatus(), "5", 8},    // Divorced
        {&OptionCodes::civilStatus(), "6", 5},    // Common-Law(Live-in)
        {&OptionCodes::civilStatus(), "7", 7},
        {&OptionCodes::civilStatus(), "9", -1},
        {&OptionCodes::civilStatus(), "", -1},
        {&OptionCodes::hospitalization(), "S", 3},
        {&OptionCodes::hospitalization(), "SS", -1},
        {&OptionCodes::membership(), "1", 1},
        {&OptionCodes::discount(), "-1", 3},
        {&OptionCodes::discount(), "BO", 6},
        {&OptionCodes::discount(), "XX", -1},
        {&OptionCodes::classification(), "P", 0},
        {&OptionCodes::classification(), "OTHER", -1},
        {&OptionCodes::birthDateEstimate(), "", -1},   // nothing is stored for these
    };
    for (const CodeCase& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(c.set->indexOfCode(QString::fromLatin1(c.code)), c.index);
        // -1 stands for no option, so there is no index to turn back into a code.
        if (c.index >= 0) {
            EXPECT_EQ(c.set->codeOfIndex(c.index), QString::fromLatin1(c.code));
        }
    }
    // QString's == treats null and empty alike, so either result passes here.
    EXPECT_EQ(OptionCodes::discount().codeOfIndex(7), QString());
}

TEST(OptionCodes, EverySetHasDistinctIndexesAndCodes)
{
    for (const OptionCodes* set : {&OptionCodes::sex(), &OptionCodes::civilStatus(), &OptionCodes::hospitalization(),
                                   &OptionCodes::membership(), &OptionCodes::discount(),
                                   &OptionCodes::classification()}) {
        // A QSet drops repeats, so a size below the number of options means that two options share
        // an index or a code.
        QSet<int> indexes;
        QSet<QString> codes;
        for (const OptionCodes::Option& o : set->options()) {
            indexes.insert(o.index);
            codes.insert(QString::fromLatin1(o.code));
        }
        EXPECT_EQ(indexes.size(), qsizetype(set->options().size()));
        EXPECT_EQ(codes.size(), qsizetype(set->options().size()));
    }
}

TEST(OptionCodes, EducationKeepsEverythingButTheSevenOlderCodes)
{
    // A value without a translation passes through unchanged. That includes " 3": the space is not
    // trimmed, so it does not become High School.
    const struct {
        const char* stored;
        const char* shown;
    } load[] = {{"3", "High School"}, {"0", "No Grade Completed"}, {"6", "College Graduate"}, {"7", "7"},
                {"HS GRAD", "HS GRAD"}, {"", ""}, {" 3", " 3"}};
    for (const auto& c : load)
        EXPECT_EQ(educationShown(QString::fromLatin1(c.stored)), QString::fromLatin1(c.shown)) << c.stored;

    // Saving compares the caption exactly: "High School" becomes "3", while "high school" is
    // stored as typed.
    const struct {
        const char* shown;
        const char* stored;
    } save[] = {{"High School", "3"}, {"HS GRAD", "HS GRAD"}, {"COLLEGE GRAD", "COLLEGE GRAD"},
                {"College Graduate", "6"}, {"high school", "high school"}, {"", ""}};
    for (const auto& c : save)
        EXPECT_EQ(educationStored(QString::fromLatin1(c.shown)), QString::fromLatin1(c.stored)) << c.shown;

    // 28 entries and 28 distinct ones together mean that no entry appears twice.
    EXPECT_EQ(educationList().size(), 28);
    EXPECT_EQ(QSet<QString>(educationList().begin(), educationList().end()).size(), 28);
}

} // namespace
