/*
 * Checks the texts HeaderSummary builds for a patient, the one-line name and the three-line
 * summary, as plain functions of a HeaderPatient and a given moment, with no control or database
 * involved. patient() supplies a complete record, and each summary test changes its own copy step
 * by step, so a later expectation in a test also rests on the fields emptied or changed before it.
 * The summary's lines are sex with age and birth date, then municipality, then the stay.
 */
#include "Tavrolin/banners/HeaderSummary.h"

#include <gtest/gtest.h>

using namespace Tavrolin;

namespace {

// Fixed, so that the expected ages do not move with the calendar: a birth on 03/10/1980 gives 46
// here, because the birthday in 2027 is still to come.
const QDateTime kNow(QDate(2027, 1, 3), QTime(9, 30));

HeaderPatient patient()
{
    HeaderPatient p;
    p.lastName = QStringLiteral("DELA CRUZ");
    p.firstName = QStringLiteral("JUAN");
    p.middleName = QStringLiteral("SANTOS");
    p.sex = QStringLiteral("M");
    p.birthDate = QDate(1980, 3, 10);
    p.municipality = QStringLiteral("BALER, AURORA");
    p.idNum = QStringLiteral("10000451");
    p.stayFound = true;
    p.stayDate = QDateTime(QDate(2027, 1, 2), QTime(14, 30));
    return p;
}

} // namespace

TEST(HeaderSummaryText, NameLineIsTheLastNameThenTheGivenNamesWithoutEmptyParts)
{
    struct Case {
        const char* last;
        const char* first;
        const char* middle;
        const char* line;
    } cases[] = {
        {"DELA CRUZ", "JUAN", "SANTOS", "DELA CRUZ, JUAN SANTOS"},
        {"PEÑAFLOR", "MA. LUISA", "", "PEÑAFLOR, MA. LUISA"},
        {"SANTOS", "", "", "SANTOS"},
        {"", "ANA", "REYES", "ANA REYES"},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        HeaderPatient p;
        p.lastName = QString::fromUtf8(c.last);
        p.firstName = QString::fromUtf8(c.first);
        p.middleName = QString::fromUtf8(c.middle);
        EXPECT_EQ(HeaderSummary::nameLine(p), QString::fromUtf8(c.line)) << c.last << "|" << c.first;
    }
}

TEST(HeaderSummaryText, SexAgeBirthDatePlaceAndStayOnThreeLines)
{
    EXPECT_EQ(HeaderSummary::summaryText(patient(), kNow),
              QStringLiteral("Male, 46 years (born 03/10/1980)\nBALER, AURORA\n"
                             "In-patient admission 10000451, 01/02/2027 14:30"));
}

TEST(HeaderSummaryText, WhatIsNotOnFileIsSaidNotGuessed)
{
    HeaderPatient p = patient();
    p.sex = QStringLiteral("f");
    p.birthDate = QDate();
    p.municipality.clear();
    p.idNum = QStringLiteral("10000451B");
    p.visit = true;
    // A stay at exactly midnight is shown as a date alone, without 00:00 after it.
    p.stayDate = QDateTime(QDate(2027, 1, 2), QTime(0, 0));
    EXPECT_EQ(HeaderSummary::summaryText(p, kNow),
              QStringLiteral("Female, no birth date\nNo municipality on file\nOut-patient visit 10000451B, 01/02/2027"));

    p.sex.clear();
    p.stayFound = false;
    EXPECT_EQ(HeaderSummary::summaryText(p, kNow).section(u'\n', 0, 0), QStringLiteral("Sex not stated, no birth date"));
    // This takes everything from the third line to the end, so an unwanted fourth line would fail
    // the comparison too.
    EXPECT_EQ(HeaderSummary::summaryText(p, kNow).section(u'\n', 2), QStringLiteral("Out-patient visit 10000451B (not on file)"));

    p.idNum.clear();
    EXPECT_EQ(HeaderSummary::summaryText(p, kNow).section(u'\n', 2), QStringLiteral("No admission or visit"));
}

TEST(HeaderSummaryText, AnInfantsAgeInMonthsOrDaysAndABirthAfterTodayWithoutAnAge)
{
    HeaderPatient p = patient();
    p.birthDate = QDate(2026, 10, 1);
    EXPECT_TRUE(HeaderSummary::summaryText(p, kNow).startsWith(QStringLiteral("Male, 3 months (born 10/01/2026)")));
    p.birthDate = QDate(2026, 12, 30);
    EXPECT_TRUE(HeaderSummary::summaryText(p, kNow).startsWith(QStringLiteral("Male, 3 days (born 12/30/2026)")));
    // A birth date later than kNow stands without an age and without the brackets.
    p.birthDate = QDate(2027, 5, 1);
    EXPECT_TRUE(HeaderSummary::summaryText(p, kNow).startsWith(QStringLiteral("Male, born 05/01/2027")));
}
