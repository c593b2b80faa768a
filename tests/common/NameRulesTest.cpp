/*
 * Checks how a full name is joined into one text and taken apart again, and how the table of
 * referral sources is filled. JoinNameParts puts bars between three parts, and SplitName reads
 * that form as well as names with only spaces; TakeToken, tested on its own, cuts the text before
 * a separator and leaves the remainder in its argument. The referral tests work on the SharedState
 * of the running thread, which outlives a single test, so they refill the table before they look
 * at it.
 */
#include "Tavrolin/common/NameRules.h"
#include "Tavrolin/common/ReferralSources.h"
#include "Tavrolin/common/SharedState.h"

#include <gtest/gtest.h>

using namespace Tavrolin;

namespace {

struct SplitCase {
    const char* whole;
    const char* first;
    const char* middle;
    const char* last;
};

class SplitNameTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitNameTest, GivesThreeParts)
{
    const SplitCase& c = GetParam();
    // The outputs start as x so that a part SplitName fails to write shows up, even where the
    // expected part is empty.
    QString first = QStringLiteral("x"), middle = QStringLiteral("x"), last = QStringLiteral("x");
    SplitName(QString::fromUtf8(c.whole), first, middle, last);
    EXPECT_EQ(first, QString::fromUtf8(c.first)) << c.whole;
    EXPECT_EQ(middle, QString::fromUtf8(c.middle)) << c.whole;
    EXPECT_EQ(last, QString::fromUtf8(c.last)) << c.whole;
}

// With a bar in the text only bars separate; otherwise single spaces do. The first two tokens
// become first and middle, and the remainder, further separators included, becomes last, so
// A|B|C|D ends in C|D. If nothing remains, the middle moves to last: JUAN CRUZ first gives the
// middle CRUZ, then shifts it. Nothing is trimmed, which is why three spaces leave one space as
// the last name.
INSTANTIATE_TEST_SUITE_P(
    Examples, SplitNameTest,
    ::testing::Values(SplitCase{"JUAN|SANTOS|DELA CRUZ", "JUAN", "SANTOS", "DELA CRUZ"},
                      SplitCase{"JUAN SANTOS DELA CRUZ", "JUAN", "SANTOS", "DELA CRUZ"},
                      SplitCase{"JUAN CRUZ", "JUAN", "", "CRUZ"},
                      SplitCase{"JUAN", "JUAN", "", ""},
                      SplitCase{"", "", "", ""},
                      SplitCase{"JUAN||DELA CRUZ", "JUAN", "", "DELA CRUZ"},
                      SplitCase{"JUAN|SANTOS|", "JUAN", "", "SANTOS"},
                      SplitCase{"DELA CRUZ|JUAN", "DELA CRUZ", "", "JUAN"},
                      SplitCase{"JUAN  CRUZ", "JUAN", "", "CRUZ"},
                      // Edge cases: what joining produced, blanks, bars inside parts.
                      SplitCase{"JUAN||", "JUAN", "", ""},
                      SplitCase{"||CRUZ", "", "", "CRUZ"},
                      SplitCase{"   ", "", "", " "},
                      SplitCase{"JUAN | CRUZ", "JUAN ", "", " CRUZ"},
                      SplitCase{"A|B|C|D", "A", "B", "C|D"},
                      SplitCase{"MA. LUISA DE LOS SANTOS", "MA.", "LUISA", "DE LOS SANTOS"},
                      SplitCase{"|", "", "", ""},
                      SplitCase{"Ñ|É|Ü", "Ñ", "É", "Ü"}));

TEST(NameRules, JoinKeepsEveryPartAsItIs)
{
    EXPECT_EQ(JoinNameParts(QStringLiteral("JUAN"), QStringLiteral("SANTOS"),
                            QStringLiteral("DELA CRUZ")),
              QStringLiteral("JUAN|SANTOS|DELA CRUZ"));
    // Both bars are written even for empty parts, so the position of a bar still tells which part
    // is absent.
    EXPECT_EQ(JoinNameParts(QStringLiteral("JUAN"), {}, {}), QStringLiteral("JUAN||"));
    EXPECT_EQ(JoinNameParts({}, {}, QStringLiteral("CRUZ")), QStringLiteral("||CRUZ"));
    EXPECT_EQ(JoinNameParts(QStringLiteral(" A "), {}, QStringLiteral(" B")),
              QStringLiteral(" A || B"));
}

TEST(NameRules, SplitOfJoinGivesThePartsBackUnlessTheLastIsEmpty)
{
    const NameParts round = SplitName(JoinNameParts(QStringLiteral("JUAN"), QStringLiteral("SANTOS"),
                                                    QStringLiteral("DELA CRUZ")));
    EXPECT_EQ(round.first, QStringLiteral("JUAN"));
    EXPECT_EQ(round.middle, QStringLiteral("SANTOS"));
    EXPECT_EQ(round.last, QStringLiteral("DELA CRUZ"));

    // The middle name comes back as the last name when the last one is empty.
    const NameParts shifted = SplitName(JoinNameParts(QStringLiteral("JUAN"),
                                                      QStringLiteral("SANTOS"), {}));
    // Joining these parts again would give JUAN||SANTOS, not the JUAN|SANTOS| it came from, so a
    // round trip can change the text for good.
    EXPECT_EQ(shifted.middle, QString());
    EXPECT_EQ(shifted.last, QStringLiteral("SANTOS"));
}

TEST(NameRules, TakeTokenConsumesUpToTheSeparator)
{
    struct Case {
        const char* text;
        const char* separator;
        const char* token;
        const char* rest;
    };
    // Without a separator the whole text is the token and nothing is left, so A| and A would give
    // the same result. An empty separator takes nothing and leaves the text as it was, so a loop
    // that runs until the text is empty would not end.
    const Case cases[] = {
        {"A|B|C", "|", "A", "B|C"},
        {"ABC", "|", "ABC", ""},
        {"|B", "|", "", "B"},
        {"A|", "|", "A", ""},
        {"", "|", "", ""},
        {"AxxBxxC", "xx", "A", "BxxC"},
        {"aXb", "x", "aXb", ""},    // case-sensitive
        {"ABC", "", "", "ABC"},      // an empty separator is found at once
    };
    for (const Case& c : cases) {
        QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(TakeToken(text, QString::fromUtf8(c.separator)), QString::fromUtf8(c.token))
            << c.text;
        EXPECT_EQ(text, QString::fromUtf8(c.rest)) << c.text;
    }
}

TEST(ReferralSources, RefillsKeepExactlyTheEightRows)
{
    SharedState& state = SharedState::current();
    FillReferralSources();
    FillReferralSources();
    // ASSERT, because the loop below indexes eight rows and must not run on a shorter table.
    ASSERT_EQ(state.referralSources.size(), 8u);
    EXPECT_EQ(state.referralLastIndex, 7);
    const char* expected[][2] = {
        {"GH", "Government Hospital"}, {"CL", "Private Hospital/Clinic"},
        {"PV", "Politician/Private Individual"}, {"ME", "Media"}, {"RE", "Civic/Religious"},
        {"GA", "Government Agency"}, {"OT", "Others"}, {"WI", "Walk-in"},
    };
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(state.referralSources[i].code, QString::fromLatin1(expected[i][0]));
        EXPECT_EQ(state.referralSources[i].description, QString::fromLatin1(expected[i][1]));
    }
}

TEST(ReferralSources, RefillDropsWhateverWasInTheTable)
{
    SharedState& state = SharedState::current();
    // Twelve rows are more than the refill writes, so rows left over from before would show in the
    // size and in the last index.
    state.referralSources.assign(12, ReferralSource{QStringLiteral("XX"), QStringLiteral("old")});
    state.referralLastIndex = 11;
    FillReferralSources();
    EXPECT_EQ(state.referralSources.size(), 8u);
    EXPECT_EQ(state.referralLastIndex, 7);
    EXPECT_EQ(state.referralSources.front().code, QStringLiteral("GH"));
}

} // namespace
