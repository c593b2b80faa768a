/*
 * Checks how a typed patient is matched against stored records, in two layers. The
 * PatientMatcherCompare tests call the static compare() on pairs built in memory and look at the
 * grade, weight, score and reasons it returns. The PatientMatcherTest cases run per database
 * backend: SetUp() inserts a small set of patients, then findCandidates() has to fetch likely rows
 * through key lookups and return them graded and sorted. The last tests tie the layers together,
 * since the phonetic keys computed in C++ must equal those the database computes, and the lookups
 * must be answered from an index.
 */
#include "support/DbTest.h"
#include "support/QueryPlan.h"

#include "Tavrolin/patients/MatchKeys.h"
#include "Tavrolin/patients/MatchRules.h"
#include "Tavrolin/patients/PatientMatcher.h"
#include "Tavrolin/platform/db/Recordset.h"
#include "Tavrolin/platform/db/SqlDialect.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace Tavrolin::Testing {
namespace {

// Decodes as UTF-8 because the names below contain ñ. A literal ends at its first NUL, so tests
// that need an embedded NUL append QChar(0) themselves.
QString q(const char* s)
{
    return QString::fromUtf8(s);
}

// Sets just the three names, birth date and sex; the hospital number, contact details and
// estimated flag stay at their defaults, and tests set them afterwards. An invalid QDate() stands
// for an unknown birth date, and "" for an unknown name part.
PatientDemographics person(const char* last, const char* first, const char* middle, QDate birth,
                           const char* sex)
{
    PatientDemographics d;
    d.lastName = q(last);
    d.firstName = q(first);
    d.middleName = q(middle);
    d.birthDate = birth;
    d.sex = q(sex);
    return d;
}

// Both day and month are 12 or less, so swapping them still gives a valid date: 5 March becomes 3
// May. A day above 12 could not be used for the swapped date case.
const QDate kBirth(1980, 3, 5);

// ---- the rules and their weights, without a database -----------------------------------

struct Variation {
    // Appears in failure messages only, to tell which row of the table failed.
    const char* name;
    PatientDemographics stored;
    PatientDemographics typed;
    // A lower bound, so a rule may grade a pair higher without breaking the row.
    MatchGrade atLeast;
    const char* reason;   // part of one reason
};

// Each row differs from the stored record in the way its name describes, and must both reach its
// grade and give the reason that explains it. Checking the reason keeps a row from passing through
// some other rule that happens to score well.
TEST(PatientMatcherCompare, EveryDeskVariationOfOnePersonIsFoundWithItsRule)
{
    const PatientDemographics juan = person("Dela Cruz", "Juan", "Santos", kBirth, "M");
    const PatientDemographics maria = person("Peñaflor", "Maria Luisa", "Reyes", QDate(1975, 11, 20), "F");
    // Takes the patient by value, so the change is made to a copy and juan and maria stay as they
    // are for the following rows.
    auto with = [](PatientDemographics d, auto change) {
        change(d);
        return d;
    };
    // In the reasons, the typed spelling stands left of the sign and the stored or folded one
    // right: typed "Crz" against stored "Cruz" gives "CRZ ~ CRUZ". An "=" marks names equal after
    // folding, a "~" names that differ by a slip. "Snots" for "Santos" counts two slips: the A is
    // left out, giving SNTOS, then T and O are swapped. "Crux" for "Cruz" is an adjacent key
    // because X lies beside Z, and "MS." for "Ma." because S lies beside A.
    const Variation cases[] = {
        {"same", juan, juan, MatchGrade::Certain, "last name equal"},
        {"particle", juan, with(juan, [](auto& d) { d.lastName = q("DELACRUZ"); }), MatchGrade::Certain,
         "last name DELACRUZ = DELACRUZ"},
        {"particle spaced", juan, with(juan, [](auto& d) { d.lastName = q("De la Cruz"); }), MatchGrade::Certain,
         "= DELACRUZ"},
        {"hyphen and case", juan, with(juan, [](auto& d) { d.lastName = q("dela-cruz"); }), MatchGrade::Certain,
         "= DELACRUZ"},
        {"enye", maria, with(maria, [](auto& d) { d.lastName = q("Penaflor"); }), MatchGrade::Certain,
         "last name Penaflor = PENAFLOR"},
        {"ma.", maria, with(maria, [](auto& d) { d.firstName = q("Ma. Luisa"); }), MatchGrade::Certain,
         "first name Ma. Luisa = MARIA LUISA"},
        {"suffix left out", with(juan, [](auto& d) { d.firstName = q("Juan Jr."); }), juan, MatchGrade::Certain,
         "suffix JR left out"},
        {"suffix written out", with(juan, [](auto& d) { d.firstName = q("Juan Jr."); }),
         with(juan, [](auto& d) { d.firstName = q("JUAN JUNIOR"); }), MatchGrade::Certain, "suffix JR equal"},
        {"middle missing", juan, with(juan, [](auto& d) { d.middleName.clear(); }), MatchGrade::Certain,
         "middle name missing"},
        {"middle initial", juan, with(juan, [](auto& d) { d.middleName = q("S."); }), MatchGrade::Certain,
         "middle name given as an initial"},
        {"first and middle swapped", juan, with(juan, [](auto& d) { std::swap(d.firstName, d.middleName); }),
         MatchGrade::Certain, "first and middle names swapped"},
        {"second given name dropped", maria, with(maria, [](auto& d) { d.firstName = q("Luisa"); }),
         MatchGrade::Certain, "second given name dropped"},
        {"married", maria,
         with(maria, [](auto& d) { d.lastName = q("Garcia"); d.middleName = q("Peñaflor"); }), MatchGrade::Probable,
         "married name: middle name PENAFLOR is the record's last name"},
        {"married, record under husband's",
         with(maria, [](auto& d) { d.lastName = q("Garcia"); d.middleName = q("Peñaflor"); }), maria,
         MatchGrade::Probable, "married name: last name PENAFLOR is the record's middle name"},
        {"adjacent key", juan, with(juan, [](auto& d) { d.lastName = q("Dela Crux"); }), MatchGrade::Certain,
         "an adjacent key"},
        {"letters swapped", juan, with(juan, [](auto& d) { d.firstName = q("Jaun"); }), MatchGrade::Certain,
         "two letters swapped"},
        {"letter left out", maria, with(maria, [](auto& d) { d.lastName = q("Peñflor"); }), MatchGrade::Certain,
         "a letter left out"},
        {"sounds alike", juan, with(juan, [](auto& d) { d.lastName = q("Delakrus"); }), MatchGrade::Certain,
         "sounds as"},
        {"day and month swapped", juan, with(juan, [](auto& d) { d.birthDate = QDate(1980, 5, 3); }),
         MatchGrade::Certain, "birth date day and month swapped"},
        {"one digit off", juan, with(juan, [](auto& d) { d.birthDate = QDate(1980, 3, 6); }), MatchGrade::Certain,
         "birth date one digit off"},
        {"estimated date", juan,
         with(juan, [](auto& d) { d.birthDate = QDate(1980, 1, 1); d.birthDateEstimated = true; }),
         MatchGrade::Probable, "birth date estimated (01/01)"},
        {"no birth date", juan, with(juan, [](auto& d) { d.birthDate = QDate(); }), MatchGrade::Probable,
         "birth date missing"},
        {"no sex", juan, with(juan, [](auto& d) { d.sex.clear(); }), MatchGrade::Certain, "sex missing"},
        {"a slip in a short name", with(juan, [](auto& d) { d.lastName = q("Cruz"); }),
         with(juan, [](auto& d) { d.lastName = q("Crz"); }), MatchGrade::Certain, "last name CRZ ~ CRUZ: a letter left out"},
        {"two slips in a long name", with(juan, [](auto& d) { d.lastName = q("Santos"); }),
         with(juan, [](auto& d) { d.lastName = q("Snots"); }), MatchGrade::Certain, "two slips"},
        {"a slip in Ma.", with(maria, [](auto& d) { d.firstName = q("Ma. Luisa"); }),
         with(maria, [](auto& d) { d.firstName = q("MS. LUISA"); }), MatchGrade::Certain,
         "first name MSLUISA ~ MALUISA: an adjacent key"},
        {"Ma. as the middle name, swapped", maria,
         with(maria, [](auto& d) { d.firstName = q("Reyes"); d.middleName = q("Ma. Luisa"); }), MatchGrade::Certain,
         "first and middle names swapped"},
        {"husband's surname like her own", maria,
         with(maria, [](auto& d) { d.lastName = q("Penaflores"); d.middleName = q("Peñaflor"); }),
         MatchGrade::Probable, "married name"},
        {"married with a slip and a swapped date", maria,
         with(maria, [](auto& d) { d.lastName = q("Garcia"); d.middleName = q("Peñaflor");
                                   d.birthDate = QDate(1975, 11, 20); d.firstName = q("Maria Luisa"); }),
         MatchGrade::Probable, "married name"},
    };
    for (const Variation& c : cases) {
        // The typed patient comes first and the stored record second. The order matters to the
        // reasons: in the two married rows the same pair is passed both ways round and must be
        // explained differently.
        const MatchComparison m = PatientMatcher::compare(c.typed, c.stored);
        // An empty grade means no candidate. ASSERT leaves the test at this point, so the next
        // line does not dereference an empty optional; the rows after a failing one are then not
        // run.
        ASSERT_TRUE(m.grade) << c.name << ": " << m.reasons.join(u"; ").toStdString();
        EXPECT_GE(*m.grade, c.atLeast) << c.name << " weight " << m.weight << ": " << m.reasons.join(u"; ").toStdString();
        // The reasons are joined first because the expected text is a fragment; contains() on the
        // list itself would match whole entries only.
        EXPECT_TRUE(m.reasons.join(u"; ").contains(q(c.reason))) << c.name << ": " << m.reasons.join(u"; ").toStdString();
        EXPECT_GE(m.score, 0.0);
        EXPECT_LE(m.score, 1.0);
    }
}

// The opposite of the table above: pairs that agree on much and still have to be kept apart. The
// twins Jose and Joel share surname, middle name, birth date and sex, so the first name alone must
// rule the pair out. For the father and son with no suffix written, it is the birth date alone,
// and for Sr. and Jr. with no dates, the suffix alone.
TEST(PatientMatcherCompare, RelativesAndNamesakesAreNotTheSamePerson)
{
    const struct {
        const char* name;
        PatientDemographics stored;
        PatientDemographics typed;
        std::optional<MatchGrade> atMost;   // nullopt: not a candidate at all
    } cases[] = {
        {"brother", person("Santos", "Jose", "Reyes", QDate(1980, 3, 5), "M"),
         person("Santos", "Pedro", "Reyes", QDate(1983, 8, 14), "M"), std::nullopt},
        {"sister", person("Santos", "Jose", "Reyes", QDate(1980, 3, 5), "M"),
         person("Santos", "Ana", "Reyes", QDate(1982, 3, 5), "F"), std::nullopt},
        {"twin", person("Santos", "Jose", "Reyes", QDate(1980, 3, 5), "M"),
         person("Santos", "Joel", "Reyes", QDate(1980, 3, 5), "M"), std::nullopt},
        {"twins named alike, of the other sex", person("Bautista", "Angelo", "Lim", QDate(1999, 6, 1), "M"),
         person("Bautista", "Angela", "Lim", QDate(1999, 6, 1), "F"), std::nullopt},
        {"father and his Jr. son", person("Dela Cruz", "Juan", "Santos", QDate(1955, 2, 10), "M"),
         person("Dela Cruz", "Juan Jr.", "Santos", QDate(1984, 9, 30), "M"), std::nullopt},
        {"father and son, no suffix written", person("Dela Cruz", "Juan", "Santos", QDate(1955, 2, 10), "M"),
         person("Dela Cruz", "Juan", "Santos", QDate(1984, 9, 30), "M"), std::nullopt},
        {"father Sr., son Jr., dates unknown", person("Dela Cruz", "Juan Sr.", "Santos", QDate(), "M"),
         person("Dela Cruz", "Juan Jr.", "Santos", QDate(), "M"), std::nullopt},
        {"common name, other middle name, other year", person("Santos", "Maria", "Cruz", QDate(1970, 4, 4), "F"),
         person("Santos", "Maria", "Garcia", QDate(1972, 8, 9), "F"), std::nullopt},
        {"common name, other middle name, same year", person("Santos", "Maria", "Cruz", QDate(1970, 4, 4), "F"),
         person("Santos", "Maria", "Garcia", QDate(1970, 8, 9), "F"), std::nullopt},
        {"common name, middle unknown, other year", person("Santos", "Maria", "", QDate(1970, 4, 4), "F"),
         person("Santos", "Maria", "Cruz", QDate(1968, 8, 9), "F"), std::nullopt},
        {"a man is no married woman", person("Reyes", "Jose", "Santos", QDate(1980, 3, 5), "M"),
         person("Garcia", "Jose", "Reyes", QDate(1980, 3, 5), "M"), MatchGrade::Possible},
    };
    // In the last row the typed middle name Reyes equals the stored last name, which is the
    // pattern of a married name. Both records are male, so the pair may be graded Possible at
    // most, where the women in the table above reach Probable.
    for (const auto& c : cases) {
        const MatchComparison m = PatientMatcher::compare(c.typed, c.stored);
        const std::string why = std::string(c.name) + " weight " + std::to_string(m.weight) + ": "
            + m.reasons.join(u"; ").toStdString();
        if (!c.atMost) {
            // No grade at all is required here; even the lowest one would offer a relative as a
            // duplicate.
            EXPECT_FALSE(m.grade) << why;
        } else if (m.grade) {
            // Reached only when a grade exists. A missing grade also satisfies an upper bound, so
            // that case passes without a check.
            EXPECT_LE(*m.grade, *c.atMost) << why;
        }
    }
}

TEST(PatientMatcherCompare, ContactDetailsAddWeightAndHugeOrOddInputIsHarmless)
{
    PatientDemographics stored = person("Santos", "Maria", "", QDate(), "F");
    // Copied before any contact detail is set, so namesOnly measures the weight of the names and
    // sex alone and serves as the baseline below.
    PatientDemographics typed = stored;
    const double namesOnly = PatientMatcher::compare(typed, stored).weight;
    stored.cellNum = q("09171234567");
    // The same number as the stored one in international form: +63 takes the place of the leading
    // 0, and the spaces are dropped. The reason checked below therefore shows that numbers are
    // normalised before they are compared.
    typed.cellNum = q("+63 917 123 4567");
    stored.cityMunicipalityPsgc = typed.cityMunicipalityPsgc = q("13-74");
    stored.barangay = q("Barangay 1");
    typed.barangay = q("BARANGAY 1");
    const MatchComparison withContact = PatientMatcher::compare(typed, stored);
    // Mobile number, city and barangay together must add more than 4 to the weight; how it is
    // divided among them is left open.
    EXPECT_GT(withContact.weight, namesOnly + 4);
    // contains() on the list compares whole entries, so this wording must match exactly.
    EXPECT_TRUE(withContact.reasons.contains(q("mobile number equal")));
    EXPECT_TRUE(withContact.reasons.contains(q("barangay equal")));

    PatientDemographics odd;
    odd.lastName = QString(10000, u'X');
    // The NUL is appended as a QChar because q() would stop reading at one inside its literal.
    // Quotes and SQL text are plain characters to compare(), which has to return normally with no
    // grade.
    odd.firstName = QString(q("Jo\"se")) + QChar(0) + q("'; drop table tbMaster; --");
    const MatchComparison m = PatientMatcher::compare(odd, stored);
    EXPECT_FALSE(m.grade);
}

TEST(PatientMatcherCompare, GradesFollowTheScore)
{
    EXPECT_EQ(gradeText(MatchGrade::Certain), q("certain"));
    EXPECT_EQ(gradeFromText(q("probable")), MatchGrade::Probable);
    // The lookup is case-sensitive: only the lower case text that gradeText() writes is
    // recognised, and other text gives an empty result.
    EXPECT_FALSE(gradeFromText(q("Probable")));
    // The grade thresholds lie on the rising score, so sorting by score never puts a better
    // grade below a worse one.
    const PatientDemographics base = person("Reyes", "Ana", "Lim", kBirth, "F");
    // Loses two pieces of evidence, the middle name and the birth date, yet keeps enough to be
    // graded, so the two results can be ordered both by score and by grade.
    PatientDemographics weaker = base;
    weaker.middleName.clear();
    weaker.birthDate = QDate();
    const MatchComparison a = PatientMatcher::compare(base, base);
    const MatchComparison b = PatientMatcher::compare(weaker, base);
    EXPECT_GT(a.score, b.score);
    EXPECT_GT(*a.grade, *b.grade);
}

// ---- the search, on both backends -------------------------------------------------------

class PatientMatcherTest : public DbTest {
protected:
    // The base class runs first because exec() needs the database it prepares. The rows are
    // inserted again for each test, so a test may add rows of its own.
    void SetUp() override
    {
        DbTest::SetUp();
        // Rows 1 and 2 are one person under two spellings of the surname; 3 has the same full name
        // but an earlier birth year, and 4 is a brother. Rows 5 and 6 serve the blocking key test.
        // Row 7 has NULL in every column but its number, so a search must cope with NULLs and must
        // not take missing values for equal ones.
        exec(q("insert into Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, BirthDate, Sex, CellNum) values "
               "('00000001', 'DELA CRUZ', 'JUAN', 'SANTOS', '1980-03-05', 'M', '09171234567'), "
               "('00000002', 'DELACRUZ', 'JUAN', 'SANTOS', '1980-03-05', 'M', NULL), "
               "('00000003', 'DELA CRUZ', 'JUAN', 'SANTOS', '1955-02-10', 'M', NULL), "
               "('00000004', 'DELA CRUZ', 'PEDRO', 'SANTOS', '1983-08-14', 'M', NULL), "
               "('00000005', 'PEÑAFLOR', 'MARIA LUISA', 'REYES', '1975-11-20', 'F', NULL), "
               "('00000006', 'GARCIA', 'ANA', 'LIM', '1990-07-07', 'F', NULL), "
               "('00000007', NULL, NULL, NULL, NULL, NULL, NULL)"));
    }
    std::vector<MatchCandidate> find(const PatientDemographics& d, int limit = 5)
    {
        return PatientMatcher(db()).findCandidates(d, limit);
    }
};

// The typed date is 3 May while rows 1 and 2 hold 5 March, so both are found through the swapped
// day and month.
TEST_P(PatientMatcherTest, FindsTheSamePersonBestFirstAndLeavesRelativesOut)
{
    const auto found = find(person("De la Cruz", "Juan", "Santos", QDate(1980, 5, 3), "M"));
    // Asserted before the elements are indexed, since a shorter result would be read past its end.
    ASSERT_EQ(found.size(), 2u);
    // Equal scores go by hospital number; the father (1955) and the brother are no candidates.
    EXPECT_EQ(found[0].hospNum, q("00000001"));
    EXPECT_EQ(found[1].hospNum, q("00000002"));
    EXPECT_EQ(found[0].grade, MatchGrade::Certain);
    EXPECT_TRUE(found[0].reasons.contains(q("birth date day and month swapped")));
    // The candidate carries the stored patient's data: no mobile number was typed, so this one can
    // come only from the row.
    EXPECT_EQ(found[0].patient.cellNum, q("09171234567"));

    // The limit cuts the sorted list. Zero means no candidates, not an unlimited search.
    EXPECT_EQ(find(person("De la Cruz", "Juan", "Santos", QDate(1980, 5, 3), "M"), 1).size(), 1u);
    EXPECT_TRUE(find(person("De la Cruz", "Juan", "Santos", QDate(1980, 5, 3), "M"), 0).empty());
    // The record being edited is not its own duplicate.
    PatientDemographics self = person("Dela Cruz", "Juan", "Santos", kBirth, "M");
    // With the hospital number set, row 1 is left out although it matches in every typed field;
    // row 2, the real duplicate, must still be found.
    self.hospNum = q("00000001");
    const auto others = find(self);
    ASSERT_EQ(others.size(), 1u);
    EXPECT_EQ(others[0].hospNum, q("00000002"));
}

// A row has to be fetched by some key before it can be compared, so each typed patient here spoils
// some of the fields a key could use. For the married case the surname differs and the date is a
// digit off (17 for 7 July), leaving the typed middle name Garcia to meet the stored last name.
TEST_P(PatientMatcherTest, EachBlockingKeyBringsItsVariation)
{
    const struct {
        const char* name;
        PatientDemographics typed;
        const char* hospNum;
    } cases[] = {
        {"surname slip and a wrong date", person("Penaflor", "Ma. Luisa", "Reyes", QDate(1975, 11, 21), "F"), "00000005"},
        {"only the birth date agrees exactly",
         person("Pinaflor", "Luisa", "Reyes", QDate(1975, 11, 20), "F"), "00000005"},
        {"married, under her husband's surname", person("Santiago", "Ana", "Garcia", QDate(1990, 7, 17), "F"), "00000006"},
        {"first and middle swapped, date unknown", person("Garcia", "Lim", "Ana", QDate(), "F"), "00000006"},
        {"a slip in the last name and a wrong date", person("Garsia", "Ana", "Lim", QDate(1990, 7, 17), "F"), "00000006"},
    };
    for (const auto& c : cases) {
        const auto found = find(c.typed);
        ASSERT_FALSE(found.empty()) << c.name;
        // Only the best candidate is checked; further ones may follow it.
        EXPECT_EQ(found[0].hospNum, q(c.hospNum)) << c.name;
    }
    // Nothing typed, or only a page of X: no candidate, no failure.
    EXPECT_TRUE(find(PatientDemographics{}).empty());
    PatientDemographics junk;
    junk.lastName = QString(10000, u'X') + QChar(0);
    // Quotes and the LIKE wildcards % and _ must be treated as ordinary characters; as wildcards
    // they could match any stored name.
    junk.firstName = q("'\"%_");
    EXPECT_TRUE(find(junk).empty());
}

TEST_P(PatientMatcherTest, ARowWrittenByAnyProgramIsFoundAtOnce)
{
    // Plain SQL, as another program would write it: the keys are the database's own.
    exec(q("insert into Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, BirthDate, Sex) "
           "values ('00000100', 'Villanueva', 'Cristina', 'Bautista', '1968-12-01', 'F')"));
    // No birth date is typed and both names are misspelt, so the row can be reached only through
    // what the names sound like. The insert above gives no key values, which shows that the
    // database derives them itself.
    const auto found = find(person("Vilanueba", "Kristina", "Bautista", QDate(), "F"));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].hospNum, q("00000100"));
    EXPECT_TRUE(found[0].reasons.join(u"; ").contains(q("sounds as"))) << found[0].reasons.join(u"; ").toStdString();
}

// The same name must fold to the same key in SQL and in C++; if one side changed alone, a key
// computed from typed text would miss the stored row. For example, Peñaflor becomes PINAPLUR: E to
// I, Ñ to N, F to P and O to U. Quiambao becomes KIAMBAU, Hilario loses its H, and Sto. and Santo
// fold alike.
TEST_P(PatientMatcherTest, KeysFoldAlikeOnBothBackendsAndAsTheRulesDo)
{
    const struct {
        const char* name;
        const char* surnameKey;
    } cases[] = {
        {"Dela Cruz", "DILAKRUS"}, {"de la cruz", "DILAKRUS"}, {"Peñaflor", "PINAPLUR"},
        {"PEÑAFLOR", "PINAPLUR"}, {"Sto. Tomas", "STUTUMAS"}, {"Santo Tomas", "STUTUMAS"},
        {"Quiambao", "KIAMBAU"}, {"Ybañez", "IBANIS"}, {"Hilario", "ILARIU"}, {"", ""},
    };
    for (const auto& c : cases) {
        Statement st;
        // The key is an SQL expression split into a prefix and a suffix, and the name is placed
        // between them, so the database does the folding here and no table is read.
        st.sql(u"select ").sql(MatchKeys::surnameKey().prefix).text(q(c.name)).sql(MatchKeys::surnameKey().suffix)
            .sql(u" as k");
        Recordset rs = db().query(st);
        EXPECT_EQ(rs.text(q("k")), q(c.surnameKey)) << c.name;
        // The C++ path has two steps: surname() normalises the name, then phoneticKey() folds the
        // sounds. An empty name gives an empty key on both sides.
        EXPECT_EQ(MatchRules::phoneticKey(MatchRules::surname(q(c.name))), q(c.surnameKey)) << c.name;
    }
    // The first name key is three letters long and is taken after "Ma." has been expanded, so "Ma.
    // Luisa" and "Maria" share MAR. Cristina gives KRI because C folds to K, which is how a typed
    // Kristina meets it.
    Statement st;
    st.sql(u"select ").sql(MatchKeys::firstNameKey().prefix).text(q("Ma. Luisa")).sql(MatchKeys::firstNameKey().suffix)
        .sql(u" as a, ").sql(MatchKeys::firstNameKey().prefix).text(q("Maria")).sql(MatchKeys::firstNameKey().suffix)
        .sql(u" as b");
    Recordset rs = db().query(st);
    EXPECT_EQ(rs.text(q("a")), q("MAR"));
    EXPECT_EQ(rs.text(q("b")), q("MAR"));
    EXPECT_EQ(MatchKeys::firstNameKeyOf(q("Ma. Luisa")), q("MAR"));
    EXPECT_EQ(MatchKeys::firstNameKeyOf(q("Cristina")), q("KRI"));
}

TEST_P(PatientMatcherTest, EveryBlockIsAnIndexLookupNeverAScan)
{
    // Seven rows: PostgreSQL would rightly read them all, so the plan is asked with scans
    // priced out, which still chooses a scan where no index can answer.
    exec(db().backend() == Backend::SQLite ? q("analyze Patient_Data") : q("set enable_seqscan = off"));
    PatientDemographics typed = person("Garcia", "Ana", "Lim", QDate(1990, 7, 7), "F");
    for (const Statement& st : PatientMatcher::blockStatements(typed)) {
        const QString plan = queryPlan(db(), st);
        if (db().backend() == Backend::SQLite) {
            // SQLite describes an index lookup as SEARCH and a full walk as SCAN, and a SCAN may
            // also name an index. Both checks are needed: one for the index, one against walking
            // it from end to end.
            EXPECT_TRUE(plan.contains(q("USING INDEX"))) << plan.toStdString();
            EXPECT_FALSE(plan.contains(q("SCAN"))) << plan.toStdString();
        } else {
            EXPECT_FALSE(plan.contains(q("Seq Scan"))) << plan.toStdString();
        }
    }
}

// TEST_P only registers a pattern; the cases above run once this line supplies the backends as
// parameters.
TAVROLIN_DB_TEST_SUITE(PatientMatcherTest);

} // namespace
} // namespace Tavrolin::Testing
