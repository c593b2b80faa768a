/*
 * Checks how typed dates, ages and names are read, judged and turned into ages. The table tests
 * send each row through one function and print the input with a failure, so one bad row does not
 * hide the next. Two ways of counting age are covered: ComputeAge gets both dates as text and
 * gives a number, while ExactAge measures a birth against Clock in years, months and days. Tests
 * that need a certain today fix the clock first and clear it after, and the Manila tests also swap
 * the process time zone.
 */
#include "Tavrolin/common/AgeRules.h"
#include "Tavrolin/platform/Clock.h"

#include <QLocale>
#include <ctime>
#include <gtest/gtest.h>

using namespace Tavrolin;

namespace {

QString q(const char* s)
{
    return QString::fromUtf8(s);
}

// ---- what counts as a date -------------------------------------------------------------

TEST(IsDate, AcceptsMonthFirstYearFirstAndATimeAfter)
{
    // Month and day may have one digit, the year needs four. The calendar counts too: 02/29 passes
    // in 2000, a leap year, and fails in 2001. A wrong time such as 25:00 spoils a good date, and
    // an unfilled or half-filled mask is no date.
    const struct {
        const char* text;
        bool date;
    } cases[] = {
        {"03/10/2020", true},
        {"3/1/2020", true},
        {"12/31/1999", true},
        {"02/29/2000", true},
        {"02/29/2001", false},
        {"13/01/2020", false},
        {"13/45/2000", false},
        {"00/10/2020", false},
        {"2020/03/10", true},     // the comparison form
        {"03/10/2020 2:15 PM", true},
        {"03/10/2020 02:15:37 PM", true},
        {"03/10/2020 14:15:37", true},
        {"03/10/2020 25:00", false},
        {"03/10/20", false},      // four-digit years only
        {"", false},
        {"  /  /    ", false},
        {"/  /", false},
        {"05/2 /    ", false},
        {"05/20/19  ", false},
        {"abc", false},
        {"10.03.2020", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsDate(q(c.text)), c.date) << c.text;
}

TEST(IsDate, DoesNotDependOnTheLocale)
{
    // A default-constructed QLocale copies the current default, so it must be taken before the
    // change. The checks are EXPECT, not ASSERT, so a failure still reaches the line that restores
    // it.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_TRUE(IsDate(q("12/31/1999")));
    EXPECT_FALSE(IsDate(q("31/12/1999")));
    EXPECT_EQ(ComputeAge(q("03/11/2019"), q("03/10/2020")), 1);
    QLocale::setDefault(saved);
}

// ---- ComputeAge --------------------------------------------------------------------------

TEST(ComputeAge, Table)
{
    // The rows fit one rule: days from birth to now, plus one, divided by 365.25 and rounded down.
    // From 03/01/2001 to 02/28/2005 is 1460 days, and 1461 / 365.25 is exactly 4; one day less
    // gives 3.997, so 3. Below zero it still rounds down: two days before birth is -1 / 365.25, so
    // -1, while one day before is 0.
    const struct {
        const char* birth;
        const char* now;
        short age;
    } cases[] = {
        {"03/10/2020", "03/10/2020", 0},
        {"03/11/2020", "03/10/2020", 0},
        {"03/12/2020", "03/10/2020", -1},
        {"06/15/1990", "06/14/2020", 30},   // the day before the 30th birthday
        {"03/01/2001", "02/28/2005", 4},    // exactly 4.0
        {"03/01/2001", "02/27/2005", 3},
        {"02/29/2000", "02/28/2001", 1},
        {"03/11/2019", "03/10/2020", 1},
        {"", "03/10/2020", 0},
        {"  /  /    ", "03/10/2020", 0},
        {"05/2 /    ", "03/10/2020", 0},
        {"03/10/2000", "not a date", 0},
        {"03/10/2000", "", 0},
        // The callers pass the current date and time as text: the time is ignored.
        {"03/10/2000", "03/09/2020 11:59:59 PM", 20},
        {"03/10/1870", "03/10/2020", 150},
        {"01/01/2030", "03/10/2020", -10},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ComputeAge(q(c.birth), q(c.now)), c.age) << c.birth << " " << c.now;
}

TEST(ComputeAge, FarApartYearsStayInSixteenBits)
{
    // 8999 calendar years hold fewer days than 8999 * 365.25.
    EXPECT_EQ(ComputeAge(q("01/01/1000"), q("01/01/9999")), 8998);
    // The quotient is about -8998.8 and rounds down, away from zero, so swapping the dates does
    // not just flip the sign.
    EXPECT_EQ(ComputeAge(q("01/01/9999"), q("01/01/1000")), -8999);
}

// ---- ExactAge ----------------------------------------------------------------------------

class ExactAgeTest : public ::testing::Test {
protected:
    // The hour matters: with 10:30 as now, a birth at midnight today has passed, while one at
    // 11:00 PM today is still ahead.
    void fixToday(int y, int m, int d) { Clock::setFixed(QDateTime(QDate(y, m, d), QTime(10, 30))); }
    void TearDown() override { Clock::setFixed({}); }
};

// Days, months and years are subtracted apart, with borrowing. For 01/25/1990 the days are 10 - 25
// + 30 = 15 and the months 3 - 1 - 1 = 1. For 03/25/1990 the months reach -1, so 12 are added and
// the years drop to 29.
TEST_F(ExactAgeTest, TableOnTenthOfMarch2020)
{
    fixToday(2020, 3, 10);
    const struct {
        const char* birth;
        const char* text;
        const char* years;
        const char* months;
    } cases[] = {
        {"01/25/1990", "30 year(s) 1 month(s) 15 day(s) old.", "30", "1"},
        {"03/25/1990", "29 year(s) 11 month(s) 15 day(s) old.", "29", "11"},
        {"12/10/1990", "29 year(s) 3 month(s) 0 day(s) old.", "29", "3"},
        {"03/11/2002", "17 year(s) 11 month(s) 29 day(s) old.", "17", "11"},
        {"03/10/2002", "18 year(s) 0 month(s) 0 day(s) old.", "18", "0"},
        {"03/10/2020", "0 year(s) 0 month(s) 0 day(s) old.", "0", "0"},
    };
    for (const auto& c : cases) {
        const ExactAgeResult r = ExactAge(q(c.birth));
        EXPECT_EQ(r.text, q(c.text)) << c.birth;
        EXPECT_EQ(r.yearsBox, q(c.years)) << c.birth;
        EXPECT_EQ(r.monthsBox, q(c.months)) << c.birth;
        EXPECT_FALSE(r.showVeryOldWarning) << c.birth;
    }
}

TEST_F(ExactAgeTest, BorrowsThirtyDaysAndTwelveMonths)
{
    // A borrowed month has 30 days whatever its real length: from 31 January, 1 - 31 + 30 = 0 days
    // and 3 - 1 - 1 = 1 month.
    fixToday(2020, 3, 1);
    EXPECT_EQ(ExactAge(q("01/31/2020")).text, q("0 year(s) 1 month(s) 0 day(s) old."));
    fixToday(2020, 1, 1);
    EXPECT_EQ(ExactAge(q("12/31/2019")).text, q("0 year(s) 0 month(s) 0 day(s) old."));
}

TEST_F(ExactAgeTest, NoDateOrAFutureDateGivesNothing)
{
    fixToday(2020, 3, 10);
    // The last two are real dates ahead of the fixed moment, one on the next day and one later the
    // same day, so the time of day counts.
    for (const char* birth : {"", "  /  /    ", "05/2 /    ", "13/45/2000", "03/11/2020",
                              "03/10/2020 11:00 PM"}) {
        const ExactAgeResult r = ExactAge(q(birth));
        EXPECT_FALSE(r.isAge()) << birth;
        EXPECT_TRUE(r.text.isEmpty()) << birth;
        EXPECT_TRUE(r.yearsBox.isEmpty()) << birth;
        EXPECT_FALSE(r.showVeryOldWarning) << birth;
    }
}

TEST_F(ExactAgeTest, TakesADateValueAsWellAsText)
{
    fixToday(2020, 3, 10);
    EXPECT_EQ(ExactAge(QVariant(QDate(1990, 1, 25))).text, q("30 year(s) 1 month(s) 15 day(s) old."));
    EXPECT_EQ(ExactAge(QVariant(QDateTime(QDate(1990, 1, 25), QTime(8, 0)))).yearsBox, q("30"));
    EXPECT_FALSE(ExactAge(QVariant()).isAge());
    EXPECT_FALSE(ExactAge(QVariant(42)).isAge());
}

// Manila's clocks went from midnight to 1 a.m. on these days, so they had no 00:00 local time.
class ManilaTime : public ExactAgeTest {
protected:
    void SetUp() override
    {
        // qgetenv gives an empty array both for an unset variable and for an empty one, so a
        // separate flag records which state to restore.
        m_saved = qgetenv("TZ");
        m_hadTz = qEnvironmentVariableIsSet("TZ");
        qputenv("TZ", "Asia/Manila");
        tzset();
    }
    // This override replaces the base TearDown, so it has to call it, or the fixed clock would
    // outlive the test.
    void TearDown() override
    {
        if (m_hadTz)
            qputenv("TZ", m_saved);
        else
            qunsetenv("TZ");
        tzset();
        ExactAgeTest::TearDown();
    }

private:
    QByteArray m_saved;
    bool m_hadTz = false;
};

TEST_F(ManilaTime, ABirthOnADayWithoutMidnightIsADate)
{
    fixToday(2020, 6, 1);
    // Guards the premise: if this midnight were valid, the zone would not be in effect and the
    // rows below would prove nothing about the gap.
    ASSERT_FALSE(QDateTime(QDate(1990, 5, 21), QTime(0, 0)).isValid()) << "no gap in this zone";
    const struct {
        const char* birth;
        QDate date;
        const char* age;
    } cases[] = {
        {"05/21/1990", QDate(1990, 5, 21), "30 year(s) 0 month(s) 10 day(s) old."},
        {"03/28/1977", QDate(1977, 3, 28), "43 year(s) 2 month(s) 3 day(s) old."},
        {"1990/05/21", QDate(1990, 5, 21), "30 year(s) 0 month(s) 10 day(s) old."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.birth);
        const QDateTime value = DateValue(q(c.birth));
        ASSERT_TRUE(value.isValid());
        EXPECT_EQ(value.date(), c.date);
        EXPECT_EQ(value, DateValue(QVariant(c.date)));
        EXPECT_EQ(ExactAge(q(c.birth)).text, q(c.age));
        EXPECT_EQ(ExactAge(QVariant(c.date)).yearsBox, q(c.age).section(u' ', 0, 0));
    }
}

TEST_F(ManilaTime, ATimeTheClocksSkippedIsTheMomentAfterTheJump)
{
    fixToday(2020, 6, 1);
    const QDateTime skipped = DateValue(q("03/28/1977 12:12:00 AM"));
    ASSERT_TRUE(skipped.isValid());
    EXPECT_EQ(skipped.date(), QDate(1977, 3, 28));
    // The clocks jumped one hour at midnight, so 12:12 AM moves on to 1:12. Typed 12:12 and typed
    // 01:12 therefore end up as the same value.
    EXPECT_EQ(skipped.time(), QTime(1, 12));
    EXPECT_EQ(skipped, DateValue(q("03/28/1977 01:12:00 AM")));
    EXPECT_EQ(ExactAge(q("03/28/1977 12:12 AM")).text, q("43 year(s) 2 month(s) 3 day(s) old."));
    // Times the clocks did show are read as they stand.
    EXPECT_EQ(DateValue(q("03/27/1977 11:59:59 PM")).time(), QTime(23, 59, 59));
    EXPECT_EQ(DateValue(q("03/28/1977 02:00 AM")).time(), QTime(2, 0));
}

TEST_F(ExactAgeTest, WarnsAboveOneHundredTen)
{
    fixToday(2020, 3, 10);
    EXPECT_FALSE(ExactAge(q("03/10/1910")).showVeryOldWarning);   // exactly 110
    const ExactAgeResult r = ExactAge(q("03/10/1909"));
    EXPECT_TRUE(r.showVeryOldWarning);
    EXPECT_EQ(r.yearsBox, q("111"));
}

TEST_F(ExactAgeTest, AnAgeTooWideForTheYearsBoxFillsNoBoxButStillWarns)
{
    fixToday(2020, 3, 10);
    // The years box takes up to 999. At 1000 both boxes stay empty, months included, while the
    // text, the number and the warning still report the age.
    const ExactAgeResult big = ExactAge(q("03/10/1020"));
    EXPECT_EQ(big.text, q("1000 year(s) 0 month(s) 0 day(s) old."));
    EXPECT_EQ(big.years, 1000);
    EXPECT_TRUE(big.yearsBox.isEmpty());
    EXPECT_TRUE(big.monthsBox.isEmpty());
    EXPECT_TRUE(big.showVeryOldWarning);

    const ExactAgeResult fits = ExactAge(q("03/11/1020"));
    EXPECT_EQ(fits.yearsBox, q("999"));
    EXPECT_EQ(fits.monthsBox, q("11"));
}

// ---- ValidateDate ----------------------------------------------------------------------

TEST(ValidateDate, Table)
{
    // allowBlank matters only for blank values; a half-filled mask is not blank and fails even
    // when blanks are allowed. Both bounds are inclusive, and a bound that is no date sets no
    // limit. Days are compared, not text, so 10:00 AM on the end day is still inside.
    const struct {
        const char* value;
        const char* start;
        const char* end;
        bool allowBlank;
        bool valid;
    } cases[] = {
        {"", "", "", true, true},
        {"  /  /    ", "", "", true, true},
        {"   ", "", "", true, true},
        {"", "", "", false, false},
        {"  /  /    ", "", "", false, false},
        {"01/15/2000", "01/01/2000", "12/31/2000", true, true},
        {"01/15/2001", "01/01/2000", "12/31/2000", true, false},
        {"12/31/1999", "01/01/2000", "12/31/2000", true, false},
        {"01/01/2000", "01/01/2000", "12/31/2000", true, true},
        {"12/31/2000", "01/01/2000", "12/31/2000", true, true},
        {"01/15/2000", "abc", "", true, true},
        {"01/15/2000", "", "abc", true, true},
        {"01/15/2000", "  /  /    ", "  /  /    ", true, true},
        {"13/45/2000", "", "", true, false},
        {"05/2 /    ", "", "", true, false},
        {"01/15/2000", "2000/01/16", "", true, false},   // the year-first form is a bound too
        {"1/5/2000", "01/05/2000", "01/05/2000", true, true},
        {"01/15/2000 10:00 AM", "01/15/2000", "01/15/2000", true, true},
        {"02/01/2000", "01/31/2000", "", false, true},   // month order, not text order
        {"10/01/1999", "09/30/2000", "", true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValidateDate(q(c.value), q(c.start), q(c.end), c.allowBlank), c.valid)
            << c.value << " [" << c.start << ", " << c.end << "]";
}

TEST(ValidateDate, DefaultsAllowABlankAndSetNoBounds)
{
    EXPECT_TRUE(ValidateDate(QString()));
    EXPECT_TRUE(ValidateDate(q("01/01/1900")));
    EXPECT_FALSE(ValidateDate(q("abc")));
}

// ---- IsAlphaBetical --------------------------------------------------------------------

TEST(IsAlphaBetical, Table)
{
    // Plain letters in either case, space, hyphen, period and comma pass. An apostrophe or an
    // accented letter fails, and so does empty text, though a single space is accepted.
    const struct {
        const char* text;
        bool ok;
    } cases[] = {
        {"DELA CRUZ", true}, {"SANTOS-REYES", true}, {"JR.", true}, {"CRUZ, JR.", true},
        {"juan", true},      {" ", true},            {"JUAN2", false}, {"O'NEIL", false},
        {"", false},         {"PEÑA", false},        {"JUAN\tCRUZ", false}, {"(JUAN)", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsAlphaBetical(q(c.text)), c.ok) << c.text;
}

// ---- the estimated birth date from an age ----------------------------------------------

TEST(EstimatedBirthDate, JanuaryFirstOfTheYearThatManyYearsBack)
{
    const QDate today(2020, 3, 10);
    // The number read from the text is taken from the current year: 45_ gives 2020 - 45 = 1975.
    // Reading stops at an underscore, so 4_5 counts as 4 and gives 2016, and a blank mask counts
    // as 0.
    const struct {
        const char* years;
        const char* birth;
    } cases[] = {
        {"45", "01/01/1975"}, {"45_", "01/01/1975"}, {"___", "01/01/2020"}, {"", "01/01/2020"},
        {"111", "01/01/1909"}, {" 7", "01/01/2013"}, {"4_5", "01/01/2016"},
        {"999", "01/01/1021"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EstimatedBirthDate(q(c.years), today), q(c.birth)) << c.years;
    // A year that is no date gives nothing.
    EXPECT_EQ(EstimatedBirthDate(q("1500"), today), QString());
    EXPECT_EQ(EstimatedBirthDate(q("3000"), today), QString());
}

TEST(EstimatedBirthDate, UsesTheClock)
{
    // A plain TEST has no fixture to clear the clock, so the last line must do it and nothing
    // before it may return early.
    Clock::setFixed(QDateTime(QDate(2020, 3, 10), QTime(9, 0)));
    EXPECT_EQ(EstimatedBirthDate(q("45")), q("01/01/1975"));
    Clock::setFixed({});
}

TEST(LeadingNumber, ReadsLikeVal)
{
    // Spaces are skipped even between digits, a leading minus counts, and another character ends
    // the number. A value too large for int stops at 2147483647 instead of wrapping round.
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"45", 45}, {"45_", 45}, {"_", 0}, {"", 0}, {" 1 2", 12}, {"-3", -3}, {"12abc", 12},
        {"abc", 0}, {"99999999999", 2147483647},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LeadingNumber(q(c.text)), c.value) << c.text;
}

} // namespace
