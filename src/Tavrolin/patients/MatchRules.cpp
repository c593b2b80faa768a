/*
 * Brings names, dates and mobile numbers into comparable forms and tells how two of them differ.
 * Names pass through fold, then tokens, and come out of surname or givenNames in plain capitals;
 * phoneticKey, editDistance, jaroWinkler and slip are meant for such forms, since they compare
 * letters exactly and do not fold case or accents themselves. Name lengths are capped by limited,
 * which bounds the work of the pairwise loops. Nothing is kept between calls.
 */
#include "Tavrolin/patients/MatchRules.h"

#include "Tavrolin/common/EditDistance.h"
#include "Tavrolin/patients/MatchKeys.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace Tavrolin {

namespace {

bool isSeparator(QChar c)
{
    return c == u' ' || c == u'-' || c == u'.' || c == u',' || c == u'\'' || c == u'\t';
}

// Runs of separators yield no empty tokens: "STA. CRUZ" gives STA and CRUZ, although a dot and a
// blank stand between them.
QStringList tokens(const QString& folded)
{
    QStringList out;
    QString current;
    for (QChar c : folded) {
        if (isSeparator(c)) {
            if (!current.isEmpty())
                out << current;
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.isEmpty())
        out << current;
    return out;
}

// Long and short spellings give one form, so JUNIOR and JR compare equal. An empty result means
// the token is no suffix.
QString suffixOf(const QString& token)
{
    if (token == u"JR" || token == u"JUNIOR")
        return QStringLiteral("JR");
    if (token == u"SR" || token == u"SENIOR")
        return QStringLiteral("SR");
    if (token == u"II" || token == u"III" || token == u"IV")
        return token;
    return {};
}

constexpr std::array<const char*, 3> kKeyboardRows = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};

bool keyPosition(QChar c, int& row, int& col)
{
    const char ch = char(c.toUpper().toLatin1());
    for (int r = 0; r < 3; ++r) {
        const char* p = std::strchr(kKeyboardRows[r], ch);
        // toLatin1 gives 0 for a character outside Latin-1, and strchr would find that 0 at the
        // row's terminator; the test on ch rules this out.
        if (ch && p) {
            row = r;
            col = int(p - kKeyboardRows[r]);
            return true;
        }
    }
    return false;
}

QString limited(const QString& s)
{
    return s.size() > MatchRules::kMaxCompared ? s.left(MatchRules::kMaxCompared) : s;
}

} // namespace

QString MatchRules::fold(const QString& name)
{
    // One pass: the accented letters of Filipino and Spanish names as their plain capital.
    QString out;
    // Cut before the loop so that an overlong input costs little; four times the compared length
    // leaves room for separators and characters dropped later.
    const QStringView in = QStringView(name).left(4 * kMaxCompared);
    out.reserve(in.size());
    for (QChar c : in) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            if (u < 0x20 || u == 0x7f)
                continue;
            out += u >= u'a' && u <= u'z' ? QChar(u - 32) : c;
            continue;
        }
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            continue;
        switch (u) {
        case u'ñ': case u'Ñ': out += u'N'; break;
        case u'á': case u'Á': case u'à': case u'À': out += u'A'; break;
        case u'é': case u'É': case u'è': case u'È': out += u'E'; break;
        case u'í': case u'Í': out += u'I'; break;
        case u'ó': case u'Ó': out += u'O'; break;
        case u'ú': case u'Ú': case u'ü': case u'Ü': out += u'U'; break;
        default: out += c.toUpper();
        }
    }
    return out.simplified();
}

// Joins the tokens, so spacing and hyphens do not matter: "Sta. Cruz" and "Santa Cruz" both give
// SANTACRUZ. The abbreviation is expanded only when another token follows; a surname that is just
// STO stays as it is.
QString MatchRules::surname(const QString& name)
{
    QStringList parts = tokens(fold(name));
    if (parts.size() > 1) {
        if (parts.front() == u"STO")
            parts.front() = QStringLiteral("SANTO");
        else if (parts.front() == u"STA")
            parts.front() = QStringLiteral("SANTA");
    }
    return limited(parts.join(QString()));
}

MatchRules::GivenNames MatchRules::givenNames(const QString& firstName)
{
    GivenNames out;
    const QStringList parts = tokens(fold(firstName));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        // The first token is never read as a suffix, so a first name of "JR" alone is kept as a
        // name. Of several suffixes the last one wins.
        const QString suffix = i > 0 ? suffixOf(parts[i]) : QString();
        if (!suffix.isEmpty()) {
            out.suffix = suffix;
            continue;
        }
        if (parts[i] == u"MA")
            out.names << QStringLiteral("MARIA");
        else
            out.names << limited(parts[i]);
    }
    return out;
}

QString MatchRules::phoneticKey(const QString& surnameForm)
{
    // The folds run in a fixed order, each on the result of the one before: SANTACRUZ becomes
    // STACRUZ, then STAKRUZ, then STAKRUS.
    return MatchKeys::surnameKeyOf(limited(surnameForm));
}

int MatchRules::editDistance(const QString& a, const QString& b, int limit)
{
    // The namespace is spelled out because the plain name would find this method itself.
    return Tavrolin::editDistance(limited(a), limited(b), limit);
}

// From 0 for nothing in common to 1 for equal. MARTHA and MARHTA match in all 6 letters with one
// transposition: (1 + 1 + 5/6) / 3 = 0.944, and the shared prefix of 3 lifts it to 0.961.
double MatchRules::jaroWinkler(const QString& a0, const QString& b0)
{
    const QString a = limited(a0);
    const QString b = limited(b0);
    if (a.isEmpty() && b.isEmpty())
        return 1.0;
    if (a.isEmpty() || b.isEmpty())
        return 0.0;
    const int n = int(a.size());
    const int m = int(b.size());
    // Letters match only within this distance of each other. For very short names the formula
    // would go below zero, hence the floor at 0.
    const int window = std::max(0, std::max(n, m) / 2 - 1);
    std::vector<char> usedA(n, 0), usedB(m, 0);
    int matches = 0;
    for (int i = 0; i < n; ++i) {
        const int lo = std::max(0, i - window);
        const int hi = std::min(m - 1, i + window);
        for (int j = lo; j <= hi; ++j) {
            if (!usedB[j] && a[i] == b[j]) {
                usedA[i] = usedB[j] = 1;
                ++matches;
                break;
            }
        }
    }
    if (matches == 0)
        return 0.0;
    int transpositions = 0;
    for (int i = 0, j = 0; i < n; ++i) {
        if (!usedA[i])
            continue;
        // Needs no bound on j: every match marked one letter on each side, so a used letter of b
        // remains for each used letter of a.
        while (!usedB[j])
            ++j;
        if (a[i] != b[j])
            ++transpositions;
        ++j;
    }
    const double mm = matches;
    // The count holds each letter out of order, so a swapped pair counts 2 and is halved to one
    // transposition.
    const double jaro = (mm / n + mm / m + (mm - transpositions / 2.0) / mm) / 3.0;
    int prefix = 0;
    while (prefix < 4 && prefix < n && prefix < m && a[prefix] == b[prefix])
        ++prefix;
    return jaro + prefix * 0.1 * (1.0 - jaro);
}

bool MatchRules::adjacentKeys(QChar a, QChar b)
{
    int ra = 0, ca = 0, rb = 0, cb = 0;
    if (!keyPosition(a, ra, ca) || !keyPosition(b, rb, cb))
        return false;
    // Example for the rows: S, at column 1, touches W at column 1 and E at column 2 above it.
    if (ra == rb)
        return std::abs(ca - cb) == 1;
    // Each row sits half a key to the right of the one above it.
    if (rb == ra + 1)
        return cb == ca || cb == ca - 1;
    if (ra == rb + 1)
        return ca == cb || ca == cb - 1;
    return false;
}

// Names the single typing slip that turns one text into the other. None covers both equal texts
// and texts further apart, so a caller must tell those two cases apart itself.
MatchRules::Slip MatchRules::slip(const QString& a0, const QString& b0)
{
    const QString a = limited(a0);
    const QString b = limited(b0);
    if (a == b)
        return Slip::None;
    if (a.size() == b.size()) {
        int first = -1;
        int count = 0;
        for (int i = 0; i < a.size(); ++i) {
            if (a[i] != b[i]) {
                if (first < 0)
                    first = i;
                ++count;
            }
        }
        if (count == 1)
            return adjacentKeys(a[first], b[first]) ? Slip::AdjacentKey : Slip::OtherLetter;
        // Two differences count as a swap only when they are neighbours and cross over, as in
        // MARAI for MARIA.
        if (count == 2 && first + 1 < a.size() && a[first] == b[first + 1] && a[first + 1] == b[first])
            return Slip::Swapped;
        return Slip::None;
    }
    const QString& longer = a.size() > b.size() ? a : b;
    const QString& shorter = a.size() > b.size() ? b : a;
    if (longer.size() != shorter.size() + 1)
        return Slip::None;
    int i = 0;
    while (i < shorter.size() && shorter[i] == longer[i])
        ++i;
    // Past the common start, skipping one letter of the longer text must make the rests equal. For
    // SANTO and SANTOS both rests are empty.
    return QStringView(shorter).mid(i) == QStringView(longer).mid(i + 1) ? Slip::LetterLeftOut : Slip::None;
}

QString MatchRules::slipText(Slip s)
{
    switch (s) {
    case Slip::AdjacentKey: return QStringLiteral("an adjacent key");
    case Slip::Swapped: return QStringLiteral("two letters swapped");
    case Slip::LetterLeftOut: return QStringLiteral("a letter left out");
    case Slip::OtherLetter: return QStringLiteral("one letter differs");
    case Slip::None: break;
    }
    return {};
}

// Invalid when the swap gives no other real date: a day above 12 cannot be a month, and 5 May
// swaps to itself.
QDate MatchRules::swapDayMonth(const QDate& date)
{
    if (!date.isValid() || date.day() > 12 || date.day() == date.month())
        return {};
    return QDate(date.year(), date.day(), date.month());
}

// The tests run from the most specific to the loosest, and the first that fits decides. So
// 1965-03-12 against 1985-03-12 is OneDigitOff, not DecadesApart.
MatchRules::DateRelation MatchRules::compareDates(const QDate& a, const QDate& b, bool estimated)
{
    if (!a.isValid() || !b.isValid())
        return DateRelation::Missing;
    if (a == b)
        return DateRelation::Equal;
    if (swapDayMonth(a) == b)
        return DateRelation::DayMonthSwapped;
    // 1 January on either side is read as a date known by its year only. The years must then
    // agree, or differ by at most one when estimated is set.
    const bool newYear = (a.month() == 1 && a.day() == 1) || (b.month() == 1 && b.day() == 1);
    if (newYear && (estimated ? std::abs(a.year() - b.year()) <= 1 : a.year() == b.year()))
        return DateRelation::Estimated;
    const QString da = a.toString(u"yyyyMMdd");
    const QString db = b.toString(u"yyyyMMdd");
    int differing = 0;
    for (int i = 0; i < da.size() && i < db.size(); ++i)
        differing += da[i] != db[i];
    if (da.size() == db.size() && differing == 1)
        return DateRelation::OneDigitOff;
    if (a.year() == b.year())
        return DateRelation::SameYear;
    return std::abs(a.year() - b.year()) >= 15 ? DateRelation::DecadesApart : DateRelation::YearsApart;
}

// Reduces the ways of writing a number to ten digits starting with 9, by dropping a leading 63
// from twelve digits or a leading 0 from eleven. Anything else gives an empty string, so two empty
// results do not mean the same number.
QString MatchRules::mobileNumber(const QString& text)
{
    QString digits;
    for (QChar c : text.left(40)) {
        if (c.isDigit() && c.unicode() < 128)
            digits += c;
    }
    if (digits.size() == 12 && digits.startsWith(u"63"))
        digits = digits.mid(2);
    else if (digits.size() == 11 && digits.startsWith(u'0'))
        digits = digits.mid(1);
    return digits.size() == 10 && digits.startsWith(u'9') ? digits : QString();
}

} // namespace Tavrolin
