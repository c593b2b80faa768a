#pragma once

// The duplicate finder: given the demographics typed so far, the existing patients most likely
// to be the same person, best first, each with a score 0..1, a grade and the reasons a clerk
// reads ("last name Dela Cruz = DELACRUZ; birth date day and month swapped; middle name
// missing"). It only reads: candidates come from the blocking keys' indexes (MatchKeys), never
// from a scan, and are weighed by compare(), which needs no database.
//
//   PatientMatcher matcher(db);
//   for (const MatchCandidate& c : matcher.findCandidates(typed)) ...

#include "Tavrolin/tavrolin_export.h"
#include "Tavrolin/platform/db/Statement.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace Tavrolin {

class DbConnection;
class Recordset;

struct TAVROLIN_EXPORT PatientDemographics {
    QString hospNum;
    QString lastName;
    QString firstName;
    QString middleName;
    QDate birthDate;               // invalid: unknown
    bool birthDateEstimated = false;
    QString sex;                   // "M", "F" or empty
    QString cityMunicipalityPsgc;  // "pp-mm"
    QString barangay;
    QString houseStreet;
    QString cellNum;
};

// Better grades compare greater.
enum class MatchGrade { Possible, Probable, Certain };
TAVROLIN_EXPORT QString gradeText(MatchGrade grade);   // "possible", "probable", "certain"
TAVROLIN_EXPORT std::optional<MatchGrade> gradeFromText(const QString& text);

// How two registrations compare: the sum of the rules' weights, the score it gives, the grade
// (none below possible) and one reason per rule that fired, in the order name, date, sex,
// contact.
struct TAVROLIN_EXPORT MatchComparison {
    double weight = 0;
    double score = 0;
    std::optional<MatchGrade> grade;
    QStringList reasons;
};

// A registration with its names folded and split once, for comparing it with many others.
struct TAVROLIN_EXPORT MatchSubject {
    explicit MatchSubject(PatientDemographics demographics);
    PatientDemographics d;
    QString lastRaw, last;
    QStringList givenNames;
    QString suffix;
    QString firstRaw, firstJoined;
    QString middleRaw, middle;
    // The sounds, worked out when a comparison first needs them (most rows of a block agree
    // or differ plainly before that).
    const QString& lastSound() const { return sound(m_lastSound, last); }
    const QString& firstSound() const { return sound(m_firstSound, firstJoined); }
    const QString& middleSound() const { return sound(m_middleSound, middle); }

private:
    static const QString& sound(std::optional<QString>& cache, const QString& name);
    mutable std::optional<QString> m_lastSound, m_firstSound, m_middleSound;
};

struct TAVROLIN_EXPORT MatchCandidate {
    QString hospNum;
    double score = 0;
    double weight = 0;             // the weight sum the score comes from
    MatchGrade grade = MatchGrade::Possible;
    QStringList reasons;
    PatientDemographics patient;   // the stored record
};

class TAVROLIN_EXPORT PatientMatcher {
public:
    explicit PatientMatcher(const DbConnection& db) : m_db(db) {}

    // Weight sums at which a grade begins (see the weights in PatientMatcher.cpp).
    static constexpr double kPossibleFrom = 8.0;
    static constexpr double kProbableFrom = 13.0;
    static constexpr double kCertainFrom = 19.0;
    // Rows one blocking key may bring; a key this common says little anyway.
    static constexpr int kBlockRows = 2000;

    // Up to `limit` candidates of grade possible or better, best first (ties by hospital
    // number), each hospital number once; `typed.hospNum`, when set, is left out.
    std::vector<MatchCandidate> findCandidates(const PatientDemographics& typed, int limit = 5) const;

    // The stored records that share a blocking key with `typed` (at most kBlockRows per key),
    // each once, in no particular order.
    std::vector<PatientDemographics> blockCandidates(const PatientDemographics& typed) const;
    // The statements of those keys: the birth date (or its day and month swapped), the surname
    // with the first name, the married-name pairs and the swapped first and middle names.
    static std::vector<Statement> blockStatements(const PatientDemographics& typed);

    // The stored demographics of one hospital number, to look for its own duplicates.
    std::optional<PatientDemographics> record(const QString& hospNum) const;

    static MatchComparison compare(const PatientDemographics& typed, const PatientDemographics& stored);
    static MatchComparison compare(const MatchSubject& typed, const MatchSubject& stored);

    // One tbMaster row as the matcher reads it (the columns of selectColumns()).
    static QString selectColumns();
    static PatientDemographics readRow(const Recordset& row);

private:
    const DbConnection& m_db;
};

} // namespace Tavrolin
