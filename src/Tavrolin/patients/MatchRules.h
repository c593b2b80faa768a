#pragma once

// The rules by which two registrations of a Filipino patient are compared, without a database:
// how names are folded and split (particles, Sto./Sta., Ma., suffixes written in the first
// name), how they sound, how a desk mistypes them, and how birth dates go wrong. The duplicate
// finder (PatientMatcher) weighs what these rules say; each answer names its rule for the
// clerk.

#include "Tavrolin/tavrolin_export.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace Tavrolin {

class TAVROLIN_EXPORT MatchRules {
public:
    // Names longer than this are compared by their beginning only, so that a pasted page of
    // text costs no more than a long name.
    static constexpr int kMaxCompared = 60;

    // Upper case with the accented letters of Filipino and Spanish names read as their plain
    // letter (Ñ as N, É as E, Ü as U), control characters dropped; blanks, hyphens and dots
    // kept. The database's blocking keys fold the same letters the same way (MatchKeys).
    static QString fold(const QString& name);
    // A surname as one word: folded, particles joined (Dela Cruz, De la Cruz, Dela-Cruz and
    // Delacruz are DELACRUZ), Sto./Sta. written out (STO. NIÑO is SANTONINO).
    static QString surname(const QString& name);

    // A first name split into given names and a suffix written inside it.
    struct GivenNames {
        QStringList names;   // folded, Ma. written out as MARIA
        QString suffix;      // JR, SR, II, III, IV or empty
    };
    static GivenNames givenNames(const QString& firstName);

    // The sound of a name as Filipino spelling varies it: C/K/Q, Z/S, V/B, F/P/PH, J/H, Y/I,
    // a silent H, vowels (e/i and o/u are one sound in Tagalog) and doubled letters. The first
    // letter stays, an initial vowel reads as any vowel.
    static QString phoneticKey(const QString& surnameForm);

    // Letters' edit distance where swapping two neighbours is one edit (restricted
    // Damerau-Levenshtein), stopping early past `limit` (returns limit + 1 then).
    static int editDistance(const QString& a, const QString& b, int limit = 2);
    // Jaro-Winkler similarity 0..1.
    static double jaroWinkler(const QString& a, const QString& b);

    enum class Slip { None, AdjacentKey, Swapped, LetterLeftOut, OtherLetter };
    // What one typing slip turns `a` into `b`; None when they are equal or differ by more.
    static Slip slip(const QString& a, const QString& b);
    static QString slipText(Slip slip);
    static bool adjacentKeys(QChar a, QChar b);

    enum class DateRelation {
        Equal, DayMonthSwapped, OneDigitOff, Estimated, Missing, SameYear, YearsApart, DecadesApart
    };
    // How a typed birth date relates to a stored one. `estimated`: either is known to be an
    // estimate (isBDayEstimated), which the desk writes as 01/01 of the year.
    static DateRelation compareDates(const QDate& a, const QDate& b, bool estimated);
    // The day and month exchanged, or an invalid date when that is no date or the same one.
    static QDate swapDayMonth(const QDate& date);

    // A Philippine mobile number as its ten digits after the 0 or +63 (9171234567); empty when
    // it is none.
    static QString mobileNumber(const QString& text);
};

} // namespace Tavrolin
