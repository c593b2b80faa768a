/*
 * Finds stored patients who may be the person just typed, and says how likely and why.
 * findCandidates has blockStatements write a few narrow queries, blockCandidates runs them and
 * merges the rows by hospital number, and compare weighs each row against the typed data. The
 * compare functions for the single fields share one Tally, to which they add a weight and a reason
 * in the clerk's words. The weight sum gives both the score and the grade; records below the
 * lowest grade are dropped, the rest sorted and cut to the limit. A record that no query brings in
 * is never weighed, so a new matching rule may need a new block as well.
 */
#include "Tavrolin/patients/PatientMatcher.h"

#include "Tavrolin/patients/MatchKeys.h"
#include "Tavrolin/patients/MatchRules.h"
#include "Tavrolin/platform/DateText.h"
#include "Tavrolin/platform/db/DbConnection.h"
#include "Tavrolin/platform/db/Recordset.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace Tavrolin {

namespace {

// Weights, as log-odds of "same person" in a hand-tuned scale: agreement adds, disagreement
// takes away. A rule's weight reflects how often the desk produces that variation for one
// person against how often two people show it (bench/MatchQuality measures the outcome).
namespace W {
// Example: equal last, first and middle names, birth date and sex add up to 6 + 6 + 4 + 7 + 0.5 =
// 23.5. The weights are multiples of one half, which a double holds exactly, so equal evidence
// gives equal sums and equal scores; a weight such as 0.1 would end that.
constexpr double lastEqual = 6, lastSpelling = 6, lastSlip = 4, lastShortSlip = 3, lastTwoSlips = 2.5,
                 lastSounds = 4, lastMarried = 4.5, lastDifferent = -6;
// firstSwapped stands for two fields, since the middle name is not weighed after it: 8.5 against
// the 6 + 4 of both names being equal.
constexpr double firstEqual = 6, firstVariant = 6, firstSwapped = 8.5, firstDropped = 4,
                 firstSlip = 4, firstShortSlip = 3, firstTwoSlips = 2.5, firstSounds = 3.5, firstInitial = 1.5,
                 firstDifferent = -10;
constexpr double middleEqual = 4, middleInitial = 2, middleSlip = 3, middleSounds = 3,
                 middleDifferent = -5;
// JR against SR with last, first and middle name equal leaves 16 - 10 = 6, a score of about 0.12,
// before the birth date is even looked at.
constexpr double suffixSame = 1, suffixLeftOut = -0.5, suffixDifferent = -10;
constexpr double dateEqual = 7, dateSwapped = 5, dateOneDigit = 4.5, dateOneDigitDecade = 2.5,
                 dateEstimated = 2.5, dateSameYear = -3, dateYearsApart = -7, dateDecadesApart = -12;
constexpr double sexEqual = 0.5, sexDifferent = -4;
constexpr double mobileEqual = 4, mobileDifferent = -0.5;
constexpr double barangayEqual = 1.5, municipalityEqual = 0.5, streetEqual = 1;
// The weight sum at which the score is one half, and how quickly it rises.
constexpr double middle = 11, spread = 2.5;
} // namespace W

using Person = MatchSubject;

// A reason with weight 0 tells the clerk that a field was missing without moving the score; a
// weight with an empty reason counts but is not shown.
struct Tally {
    double weight = 0;
    QStringList reasons;
    void add(double w, const QString& reason)
    {
        weight += w;
        if (!reason.isEmpty())
            reasons << reason;
    }
};

// One typing slip between two names, weighed by their length (a slip in a three-letter name
// is likelier a different name); two slips count in names of six letters or more.
struct SlipWeight {
    double weight = 0;
    QString text;
};
// LIM and LIN are one slip apart and three letters long, so they get shortOne; MENDOZA and MENDEZ
// are two edits apart with seven letters and get `two`. The longer name decides the length class.
// Empty means no slip rule applies, equal names included, so callers test for equality first.
std::optional<SlipWeight> slipBetween(const QString& a, const QString& b, double one, double shortOne, double two)
{
    const qsizetype longer = std::max(a.size(), b.size());
    if (longer < 3)
        return std::nullopt;
    if (const auto s = MatchRules::slip(a, b); s != MatchRules::Slip::None)
        return SlipWeight{longer <= 4 ? shortOne : one, MatchRules::slipText(s)};
    if (longer >= 6 && MatchRules::editDistance(a, b, 2) == 2)
        return SlipWeight{two, QStringLiteral("two slips")};
    return std::nullopt;
}

// Written alike but for case and blanks; anything more (Ñ as N, particles) is named.
bool sameWriting(const QString& a, const QString& b)
{
    return a.toUpper().simplified() == b.toUpper().simplified();
}

// One M on either side rules marriage out; a blank sex does not. The test is for exactly "M", the
// trimmed upper-case form readRow produces, so typed data has to come in that form too.
bool isFemaleOrUnknown(const PatientDemographics& a, const PatientDemographics& b)
{
    return a.sex != u"M" && b.sex != u"M";
}

// The surname; true when the married-name rule used the middle names.
bool compareLast(const Person& q, const Person& r, const PatientDemographics& qd,
                 const PatientDemographics& rd, Tally& t)
{
    // A missing name is no evidence either way: it adds 0 instead of the penalty for a different
    // name.
    if (q.last.isEmpty() || r.last.isEmpty()) {
        t.add(0, QStringLiteral("last name missing"));
        return false;
    }
    if (sameWriting(q.lastRaw, r.lastRaw)) {
        t.add(W::lastEqual, QStringLiteral("last name equal"));
        return false;
    }
    if (q.last == r.last) {
        t.add(W::lastSpelling, QStringLiteral("last name %1 = %2").arg(q.lastRaw, r.last));
        return false;
    }
    // Before sounds and slips: a maiden surname found whole says more than a husband's
    // surname that happens to look like it.
    if (isFemaleOrUnknown(qd, rd)) {
        // Example: typed REYES with middle name CRUZ, on record as CRUZ. The result true keeps
        // compareMiddle from running; its -5 for a differing middle name would wipe out the 4.5
        // given here.
        if (!q.middle.isEmpty() && q.middle == r.last) {
            t.add(W::lastMarried, QStringLiteral("married name: middle name %1 is the record's last name, "
                                                 "last name %2 her husband's").arg(q.middle, q.last));
            return true;
        }
        if (!r.middle.isEmpty() && r.middle == q.last) {
            t.add(W::lastMarried, QStringLiteral("married name: last name %1 is the record's middle name, "
                                                 "the record under her husband's %2").arg(q.last, r.last));
            return true;
        }
    }
    if (q.lastSound() == r.lastSound()) {
        t.add(W::lastSounds, QStringLiteral("last name %1 sounds as %2").arg(q.last, r.last));
        return false;
    }
    if (const auto s = slipBetween(q.last, r.last, W::lastSlip, W::lastShortSlip, W::lastTwoSlips)) {
        t.add(s->weight, QStringLiteral("last name %1 ~ %2: %3").arg(q.last, r.last, s->text));
        return false;
    }
    t.add(W::lastDifferent, QStringLiteral("last name %1 differs from %2").arg(q.last, r.last));
    return false;
}

// True when every name of `small` occurs in `large` and `large` has more names; order plays no
// part. MARIA is a subset of MARIA CLARA, while CLARA MARIA and MARIA CLARA have the same size and
// are not. An empty list is no subset, so a missing name does not pass for a dropped one.
bool isSubset(const QStringList& small, const QStringList& large)
{
    if (small.isEmpty() || small.size() >= large.size())
        return false;
    for (const QString& n : small) {
        if (!large.contains(n))
            return false;
    }
    return true;
}

// The first name; true when the first and middle names were found swapped.
bool compareFirst(const Person& q, const Person& r, const PatientDemographics& qd,
                  const PatientDemographics& rd, Tally& t)
{
    if (q.firstJoined.isEmpty() || r.firstJoined.isEmpty()) {
        t.add(0, QStringLiteral("first name missing"));
        return false;
    }
    // The joined form makes MARY ANN and MARYANN equal. If the names agree and only the suffix
    // differs, as in Juan and Juan Jr., the reason says just "equal", because compareSuffix weighs
    // and reports the suffix itself.
    if (q.firstJoined == r.firstJoined) {
        if (sameWriting(q.firstRaw, r.firstRaw))
            t.add(W::firstEqual, QStringLiteral("first name equal"));
        else if (q.givenNames.join(u' ') == r.givenNames.join(u' ') && q.suffix != r.suffix)
            t.add(W::firstEqual, QStringLiteral("first name equal"));
        else
            t.add(W::firstVariant, QStringLiteral("first name %1 = %2").arg(q.firstRaw, r.givenNames.join(u' ')));
        return false;
    }
    // `middle` is in surname form, so the raw middle name is read again as given names to compare
    // like with like. Both directions have to fit; one alone may be chance.
    if (!q.middle.isEmpty() && !r.middle.isEmpty()
        && MatchRules::givenNames(q.middleRaw).names.join(QString()) == r.firstJoined
        && MatchRules::givenNames(r.middleRaw).names.join(QString()) == q.firstJoined) {
        t.add(W::firstSwapped, QStringLiteral("first and middle names swapped"));
        return true;
    }
    if (isSubset(q.givenNames, r.givenNames) || isSubset(r.givenNames, q.givenNames)) {
        t.add(W::firstDropped, QStringLiteral("second given name dropped (%1, %2)")
                                   .arg(q.givenNames.join(u' '), r.givenNames.join(u' ')));
        return false;
    }
    // Twins of either sex are often named alike (Angelo, Angela): a near first name counts
    // only for the same sex.
    const bool sexesDiffer = !qd.sex.isEmpty() && !rd.sex.isEmpty() && qd.sex != rd.sex;
    // Angelo (M) and Angela (F) with equal last name, middle name and birth date come to 6 - 10 +
    // 4 + 7 - 4 = 3, a score of about 0.04. Without this condition the one differing letter would
    // count for the match.
    if (!sexesDiffer) {
        if (q.firstSound() == r.firstSound()) {
            t.add(W::firstSounds, QStringLiteral("first name %1 sounds as %2").arg(q.firstJoined, r.firstJoined));
            return false;
        }
        // As typed too, before Ma. is written out (a slip in "Ma." itself).
        for (const auto& [a, b] : {std::pair(q.firstJoined, r.firstJoined),
                                   std::pair(MatchRules::surname(q.firstRaw), MatchRules::surname(r.firstRaw))}) {
            if (const auto s = slipBetween(a, b, W::firstSlip, W::firstShortSlip, W::firstTwoSlips)) {
                t.add(s->weight, QStringLiteral("first name %1 ~ %2: %3").arg(a, b, s->text));
                return false;
            }
        }
    }
    // J against JUAN gets 1.5 instead of -10. front() needs a non-empty string, which the check at
    // the top guarantees. This rule applies even when the sexes differ.
    const bool qInitial = q.firstJoined.size() == 1;
    const bool rInitial = r.firstJoined.size() == 1;
    if ((qInitial || rInitial) && q.firstJoined.front() == r.firstJoined.front()) {
        t.add(W::firstInitial, QStringLiteral("first name given as an initial"));
        return false;
    }
    t.add(W::firstDifferent, QStringLiteral("first name %1 differs from %2").arg(q.firstJoined, r.firstJoined));
    return false;
}

void compareMiddle(const Person& q, const Person& r, Tally& t)
{
    if (q.middle.isEmpty() || r.middle.isEmpty()) {
        t.add(0, QStringLiteral("middle name missing"));
        return;
    }
    if (q.middle == r.middle) {
        if (sameWriting(q.middleRaw, r.middleRaw))
            t.add(W::middleEqual, QStringLiteral("middle name equal"));
        else
            t.add(W::middleEqual, QStringLiteral("middle name %1 = %2").arg(q.middleRaw, r.middle));
        return;
    }
    // Tested before slips and sounds, so that C against CRUZ is taken as an abbreviation and not
    // as a different name.
    if ((q.middle.size() == 1 || r.middle.size() == 1) && q.middle.front() == r.middle.front()) {
        t.add(W::middleInitial, QStringLiteral("middle name given as an initial"));
        return;
    }
    // Without weights of their own, the short slip and the two slips are derived from middleSlip:
    // 3, then 2, then 1.5.
    if (const auto s = slipBetween(q.middle, r.middle, W::middleSlip, W::middleSlip - 1, W::middleSlip - 1.5)) {
        t.add(s->weight, QStringLiteral("middle name %1 ~ %2: %3").arg(q.middle, r.middle, s->text));
        return;
    }
    if (q.middleSound() == r.middleSound()) {
        t.add(W::middleSounds, QStringLiteral("middle name %1 sounds as %2").arg(q.middle, r.middle));
        return;
    }
    t.add(W::middleDifferent, QStringLiteral("middle name %1 differs from %2").arg(q.middle, r.middle));
}

// Two names without a suffix add neither weight nor reason. A suffix on one side costs 0.5, as it
// is easily left out, while two different ones cost 10, which tells father from son.
void compareSuffix(const Person& q, const Person& r, Tally& t)
{
    const QString& a = q.suffix;
    const QString& b = r.suffix;
    if (a.isEmpty() && b.isEmpty())
        return;
    if (a == b)
        t.add(W::suffixSame, QStringLiteral("suffix %1 equal").arg(a));
    else if (a.isEmpty() || b.isEmpty())
        t.add(W::suffixLeftOut, QStringLiteral("suffix %1 left out").arg(a.isEmpty() ? b : a));
    else
        t.add(W::suffixDifferent, QStringLiteral("suffix %1 differs from %2").arg(a, b));
}

void compareDates(const PatientDemographics& q, const PatientDemographics& r, Tally& t)
{
    using R = MatchRules::DateRelation;
    // An estimate on either side is enough for the estimated rule. The switch has no default: a
    // relation added to MatchRules without a case here would add no weight and no reason.
    switch (MatchRules::compareDates(q.birthDate, r.birthDate, q.birthDateEstimated || r.birthDateEstimated)) {
    case R::Equal: t.add(W::dateEqual, QStringLiteral("birth date equal")); break;
    case R::DayMonthSwapped: t.add(W::dateSwapped, QStringLiteral("birth date day and month swapped")); break;
    case R::OneDigitOff:
        // 1965 against 1975 is one digit but ten years, and gets 2.5; 1965 against 1966 gets 4.5.
        if (std::abs(q.birthDate.year() - r.birthDate.year()) >= 10)
            t.add(W::dateOneDigitDecade, QStringLiteral("birth date one digit off, in the decade"));
        else
            t.add(W::dateOneDigit, QStringLiteral("birth date one digit off"));
        break;
    case R::Estimated: t.add(W::dateEstimated, QStringLiteral("birth date estimated (01/01)")); break;
    case R::Missing: t.add(0, QStringLiteral("birth date missing")); break;
    case R::SameYear: t.add(W::dateSameYear, QStringLiteral("birth date differs, same year")); break;
    case R::YearsApart: t.add(W::dateYearsApart, QStringLiteral("birth dates years apart")); break;
    case R::DecadesApart: t.add(W::dateDecadesApart, QStringLiteral("birth dates decades apart")); break;
    }
}

// Agreement is worth only 0.5, as two strangers often share it, and goes unmentioned; disagreement
// costs 4 and is named.
void compareSex(const PatientDemographics& q, const PatientDemographics& r, Tally& t)
{
    if (q.sex.isEmpty() || r.sex.isEmpty())
        t.add(0, QStringLiteral("sex missing"));
    else if (q.sex == r.sex)
        t.add(W::sexEqual, QString());
    else
        t.add(W::sexDifferent, QStringLiteral("sex differs"));
}

void compareContact(const PatientDemographics& q, const PatientDemographics& r, Tally& t)
{
    // mobileNumber reduces both to ten digits, so 0917... and +63917... compare equal. People
    // change numbers, so a different one costs just 0.5 and gives no reason.
    const QString qm = MatchRules::mobileNumber(q.cellNum);
    const QString rm = MatchRules::mobileNumber(r.cellNum);
    if (!qm.isEmpty() && !rm.isEmpty()) {
        if (qm == rm)
            t.add(W::mobileEqual, QStringLiteral("mobile number equal"));
        else
            t.add(W::mobileDifferent, QString());
    }
    // The municipality code is the gate: the same barangay or street name in another town counts
    // for nothing. An equal barangay replaces the municipality's 0.5 with 1.5 and is not added to
    // it, so the address gives 1.5 + 1 = 2.5 at most.
    const QString qc = q.cityMunicipalityPsgc.trimmed();
    if (!qc.isEmpty() && qc == r.cityMunicipalityPsgc.trimmed()) {
        const QString qb = MatchRules::fold(q.barangay);
        if (!qb.isEmpty() && qb == MatchRules::fold(r.barangay))
            t.add(W::barangayEqual, QStringLiteral("barangay equal"));
        else
            t.add(W::municipalityEqual, QStringLiteral("municipality equal"));
        const QString qs = MatchRules::fold(q.houseStreet);
        if (!qs.isEmpty() && qs == MatchRules::fold(r.houseStreet))
            t.add(W::streetEqual, QStringLiteral("street equal"));
    }
}

// Grades go by the weight sum, not the score, and are tested from the highest threshold down. No
// value means too weak to show; findCandidates drops such a record.
std::optional<MatchGrade> gradeOf(double weight)
{
    if (weight >= PatientMatcher::kCertainFrom)
        return MatchGrade::Certain;
    if (weight >= PatientMatcher::kProbableFrom)
        return MatchGrade::Probable;
    if (weight >= PatientMatcher::kPossibleFrom)
        return MatchGrade::Possible;
    return std::nullopt;
}

// Blank or unknown text counts as no.
bool isYes(const QString& flag)
{
    const QString f = flag.trimmed().toUpper();
    return f == u"Y" || f == u"1" || f == u"T" || f == u"YES" || f == u"TRUE";
}

// The name without characters a statement refuses, at a length any name has.
QString clean(const QString& name)
{
    QString out = name.left(4 * MatchRules::kMaxCompared);
    out.remove(QChar(0));
    return out;
}

// The typed name is wrapped in the same key expression as the column, so the database folds both
// sides alike and a difference between its folding and MatchRules cannot lose a row. The brackets
// keep each side whole when a second key follows with "and".
void addKey(Statement& st, const MatchKeys::Expression& e, const QString& column, const QString& typed)
{
    st.sql(u"(").sql(e.around(column)).sql(u") = (").sql(e.prefix).text(clean(typed)).sql(e.suffix).sql(u")");
}

} // namespace

QString gradeText(MatchGrade grade)
{
    // Possible leaves the switch for the return below, so the function has an answer for every
    // value. Without a default, a compiler can warn about a grade that has no case.
    switch (grade) {
    case MatchGrade::Certain: return QStringLiteral("certain");
    case MatchGrade::Probable: return QStringLiteral("probable");
    case MatchGrade::Possible: break;
    }
    return QStringLiteral("possible");
}

// Searches through gradeText, so the two directions cannot drift apart. The match is exact, case
// included, and a new grade has to be added to the list here.
std::optional<MatchGrade> gradeFromText(const QString& text)
{
    for (MatchGrade g : {MatchGrade::Possible, MatchGrade::Probable, MatchGrade::Certain}) {
        if (text == gradeText(g))
            return g;
    }
    return std::nullopt;
}

// Prepares a person once for many comparisons. The demographics are moved into d first, so
// everything below reads d and not the parameter. The raw forms keep the writing for the reasons
// and for sameWriting; the folded forms decide equality.
MatchSubject::MatchSubject(PatientDemographics demographics) : d(std::move(demographics))
{
    lastRaw = d.lastName.trimmed().left(MatchRules::kMaxCompared);
    last = MatchRules::surname(d.lastName);
    MatchRules::GivenNames given = MatchRules::givenNames(d.firstName);
    givenNames = std::move(given.names);
    suffix = std::move(given.suffix);
    firstJoined = givenNames.join(QString());
    firstRaw = d.firstName.trimmed().left(MatchRules::kMaxCompared);
    middleRaw = d.middleName.trimmed().left(MatchRules::kMaxCompared);
    // Folded as a surname, because the married-name rule compares it directly with the other
    // record's last name.
    middle = MatchRules::surname(d.middleName);
}

// Works the key out on first request and keeps it, since many pairs are settled before sound
// matters. An empty name is stored as an empty key and not tried again. The reference points into
// the cache.
const QString& MatchSubject::sound(std::optional<QString>& cache, const QString& name)
{
    if (!cache)
        cache = name.isEmpty() ? QString() : MatchRules::phoneticKey(name);
    return *cache;
}

MatchComparison PatientMatcher::compare(const PatientDemographics& typed, const PatientDemographics& stored)
{
    return compare(MatchSubject(typed), MatchSubject(stored));
}

MatchComparison PatientMatcher::compare(const MatchSubject& q, const MatchSubject& r)
{
    const PatientDemographics& typed = q.d;
    const PatientDemographics& stored = r.d;
    Tally t;
    // Last and first name come first because their results decide whether the middle name is still
    // to be weighed: in both special cases it has been used already. The order of the calls is
    // also the order of the reasons the clerk reads.
    const bool married = compareLast(q, r, typed, stored, t);
    const bool swapped = compareFirst(q, r, typed, stored, t);
    if (!married && !swapped)
        compareMiddle(q, r, t);
    compareSuffix(q, r, t);
    compareDates(typed, stored, t);
    compareSex(typed, stored, t);
    compareContact(typed, stored, t);

    MatchComparison c;
    c.weight = t.weight;
    // A logistic curve: weight 11 gives 0.5, weight 13.5 gives 1 / (1 + e^-1), about 0.73, and the
    // 23.5 of a full match about 0.99.
    c.score = 1.0 / (1.0 + std::exp(-(t.weight - W::middle) / W::spread));
    c.grade = gradeOf(t.weight);
    c.reasons = t.reasons;
    return c;
}

// readRow fetches these columns by name, so a column added or dropped here has to change there
// too.
QString PatientMatcher::selectColumns()
{
    return QStringLiteral("HospNum, LastName, FirstName, MiddleName, BirthDate, Sex, isBDayEstimated, "
                          "CityMunicipalityPSGC, Barangay, HouseStreet, CellNum");
}

PatientDemographics PatientMatcher::readRow(const Recordset& rs)
{
    PatientDemographics d;
    d.hospNum = rs.text(QStringLiteral("HospNum"));
    d.lastName = rs.text(QStringLiteral("LastName"));
    d.firstName = rs.text(QStringLiteral("FirstName"));
    d.middleName = rs.text(QStringLiteral("MiddleName"));
    d.birthDate = rs.value(QStringLiteral("BirthDate")).toDate();
    d.birthDateEstimated = isYes(rs.text(QStringLiteral("isBDayEstimated")));
    // compareSex and the married-name rule compare this text exactly, so padding and lower case
    // have to go here.
    d.sex = rs.text(QStringLiteral("Sex")).trimmed().toUpper();
    d.cityMunicipalityPsgc = rs.text(QStringLiteral("CityMunicipalityPSGC"));
    d.barangay = rs.text(QStringLiteral("Barangay"));
    d.houseStreet = rs.text(QStringLiteral("HouseStreet"));
    d.cellNum = rs.text(QStringLiteral("CellNum"));
    return d;
}

// Writes up to six queries: one for the birth date and five for names. With all names and a date
// typed, a man gets four, since the two married-name blocks fall away. Separate statements let
// each block have its own row limit, so a common surname cannot crowd out the others.
std::vector<Statement> PatientMatcher::blockStatements(const PatientDemographics& typed)
{
    std::vector<Statement> out;
    auto select = [](Statement& st) {
        st.sql(u"select ").sql(selectColumns()).sql(u" from ").table(QStringLiteral("Patient_Data.dbo.tbMaster"))
            .sql(u" where ");
    };
    const MatchKeys::Expression& sk = MatchKeys::surnameKey();
    const MatchKeys::Expression& fk = MatchKeys::firstNameKey();
    // Tested on the folded forms: a name that folds to nothing gives no block, which would
    // otherwise bring in records whose own key is blank.
    const bool hasLast = !MatchRules::surname(typed.lastName).isEmpty();
    const bool hasFirst = !MatchRules::givenNames(typed.firstName).names.isEmpty();
    const bool hasMiddle = !MatchRules::surname(typed.middleName).isEmpty();

    if (typed.birthDate.isValid()) {
        Statement st;
        select(st);
        st.sql(u"BirthDate = ").date(DateText::formatDate(typed.birthDate));
        const QDate swapped = MatchRules::swapDayMonth(typed.birthDate);
        // 3 April also looks for 4 March; 25 December has no counterpart and 5 May is its own. The
        // where clause holds nothing else, so this "or" stands without brackets; a further
        // condition would need them.
        if (swapped.isValid())
            st.sql(u" or BirthDate = ").date(DateText::formatDate(swapped));
        st.rowLimit(kBlockRows);
        out.push_back(std::move(st));
    }
    // (surname column, typed surname, typed first-name part) of each name block.
    struct Block {
        const char* column;
        const QString* surname;
        const QString* first;
    };
    std::vector<Block> blocks;
    if (hasLast)
        blocks.push_back({"LastName", &typed.lastName, hasFirst ? &typed.firstName : nullptr});
    const bool man = typed.sex == u"M";
    if (hasMiddle && hasFirst && !man)   // married: the record holds her maiden surname as last name
        blocks.push_back({"LastName", &typed.middleName, &typed.firstName});
    if (hasLast && hasFirst && !man)     // married: the record under her husband's, maiden as middle
        blocks.push_back({"MiddleName", &typed.lastName, &typed.firstName});
    if (hasLast && hasMiddle)     // first and middle names swapped
        blocks.push_back({"LastName", &typed.lastName, &typed.middleName});
    if (hasMiddle && hasFirst)    // a slip in the last name with a wrong birth date
        blocks.push_back({"MiddleName", &typed.middleName, &typed.firstName});
    for (const Block& b : blocks) {
        Statement st;
        select(st);
        addKey(st, sk, QString::fromLatin1(b.column), *b.surname);
        if (b.first) {
            st.sql(u" and ");
            addKey(st, fk, QStringLiteral("FirstName"), *b.first);
        }
        st.rowLimit(kBlockRows);
        out.push_back(std::move(st));
    }
    return out;
}

std::vector<PatientDemographics> PatientMatcher::blockCandidates(const PatientDemographics& typed) const
{
    std::vector<PatientDemographics> out;
    // The blocks overlap, so one patient may come back from several of them; the first row for a
    // hospital number is kept.
    QSet<QString> seen;
    for (const Statement& st : blockStatements(typed)) {
        Recordset rs = m_db.query(st);
        for (; !rs.isEOF(); rs.MoveNext()) {
            PatientDemographics d = readRow(rs);
            if (!seen.contains(d.hospNum)) {
                // The number has to be noted before the row is moved away on the next line.
                seen.insert(d.hospNum);
                out.push_back(std::move(d));
            }
        }
        rs.Close();
    }
    return out;
}

// Empty when no row has this number; otherwise the first row is taken.
std::optional<PatientDemographics> PatientMatcher::record(const QString& hospNum) const
{
    Statement st;
    st.sql(u"select ").sql(selectColumns()).sql(u" from ").table(QStringLiteral("Patient_Data.dbo.tbMaster"))
        .sql(u" where HospNum = ").text(clean(hospNum));
    Recordset rs = m_db.query(st);
    if (rs.isEOF())
        return std::nullopt;
    PatientDemographics d = readRow(rs);
    rs.Close();
    return d;
}

std::vector<MatchCandidate> PatientMatcher::findCandidates(const PatientDemographics& typed, int limit) const
{
    std::vector<MatchCandidate> out;
    // Returns before any query is sent.
    if (limit <= 0)
        return out;
    // The typed person is folded once and its sound keys are shared by all comparisons below.
    const MatchSubject subject(typed);
    for (PatientDemographics& stored : blockCandidates(typed)) {
        // When the patient is already registered, their own record would be the best match; a new
        // registration has no number and skips nothing.
        if (!typed.hospNum.isEmpty() && stored.hospNum == typed.hospNum)
            continue;
        const MatchComparison c = compare(subject, MatchSubject(stored));
        if (!c.grade)
            continue;
        // Braced values are evaluated from left to right, so hospNum is copied before `stored` is
        // moved from. The MatchSubject above worked on its own copy.
        out.push_back({stored.hospNum, c.score, c.weight, *c.grade, c.reasons, std::move(stored)});
    }
    // Ties go by hospital number, compared as text, so the same search lists its results in the
    // same order. Sorting comes before the cut, or the limit would keep whichever rows the
    // database sent first.
    std::sort(out.begin(), out.end(), [](const MatchCandidate& a, const MatchCandidate& b) {
        if (a.score != b.score)
            return a.score > b.score;
        return a.hospNum < b.hospNum;
    });
    if (out.size() > size_t(limit))
        out.resize(size_t(limit));
    return out;
}

} // namespace Tavrolin
