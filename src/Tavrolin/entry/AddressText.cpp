/*
 * Turns place names and typed addresses into comparable words without touching a database.
 * Characters are folded and split into words first; canonical() then maps an abbreviation to the
 * first spelling of its group, and the word sets, which hold canonical spellings, expect words
 * that have been through it. tokens() runs the whole path for typed text and marks which words
 * point to the house, street or sitio instead of the place. The tables are constant, so nothing is
 * carried from one call to the next.
 */
#include "Tavrolin/entry/AddressText.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace Tavrolin::AddressText {

namespace {

// Spellings of one word; the first is the one that stands for all.
const std::vector<QStringList>& spellingGroups()
{
    // A spelling belongs in one group only: canonicalOf() would keep just the group inserted last.
    static const std::vector<QStringList> groups = {
        {"barangay", "brgy", "bgy", "brgy", "bry", "brg", "bgry"},
        {"poblacion", "pob"},
        {"santo", "sto"},
        {"santa", "sta"},
        {"general", "gen", "heneral"},
        {"president", "pres", "presidente"},
        {"senior", "sr"},
        {"junior", "jr"},
        {"saint", "st"},
        {"mount", "mt"},
        {"doctor", "dr"},
        {"senator", "sen"},
        {"governor", "gov"},
        {"captain", "capt"},
        {"puerto", "pto"},
        {"nuestra", "nstra"},
        {"senora", "sra"},
        {"district", "dist"},
        {"number", "no", "num", "nos"},
        {"purok", "prk"},
        {"zone", "zn"},
        {"street", "str"},
        {"avenue", "ave", "av"},
        {"road", "rd"},
        {"subdivision", "subd", "subdv"},
        {"village", "vill"},
        {"block", "blk", "bk"},
        {"phase", "ph"},
        {"kilometer", "km"},
        {"building", "bldg"},
        {"city", "cty"},
    };
    return groups;
}

const QHash<QString, QString>& canonicalOf()
{
    // Maps each spelling, the first one included, to the front of its group: "sto" and "santo"
    // both give "santo".
    static const QHash<QString, QString> map = [] {
        QHash<QString, QString> m;
        for (const QStringList& g : spellingGroups()) {
            for (const QString& s : g)
                m.insert(s, g.front());
        }
        return m;
    }();
    return map;
}

// Compared with canonical words, so an abbreviation such as "dist" or "no" need not be listed
// beside "district" or "number".
const QSet<QString> kOptional = {"city", "of", "number", "ncr", "the", "first", "second", "third", "fourth",
                                 "district", "municipality", "province", "capital"};
const QSet<QString> kGeneric = {"poblacion", "barangay", "zone", "proper", "centro", "east", "west", "north",
                                "south", "norte", "sur", "upper", "lower", "new", "old", "i", "ii", "iii", "iv",
                                "v", "vi", "vii", "a", "b", "c", "del", "de", "la", "island"};
// A number after one of these is the qualifier's own ("Zone 10"), not the place's.
const QSet<QString> kQualifiers = {"zone", "purok", "sitio", "phase", "block", "lot", "unit", "district",
                                   "kilometer", "building", "floor", "room", "street"};
// Words naming the house or the way to it; the word before a street suffix names the street,
// the word after sitio or purok the sitio.
const QSet<QString> kHouseWords = {"block", "lot", "unit", "phase", "building", "floor", "room", "subdivision",
                                   "village", "house", "compound", "apartment", "kilometer"};
const QSet<QString> kStreetSuffixes = {"street", "saint", "avenue", "road", "blvd", "boulevard", "drive", "ext",
                                       "extension", "highway", "hwy", "lane", "ln"};
const QSet<QString> kSitioWords = {"sitio", "purok"};

// No place name has a longer word; the rest of a longer one typed is not read.
constexpr qsizetype kLongestWord = 40;

Token wordToken(const QString& word)
{
    Token t;
    t.text = word;
    return t;
}

bool allDigits(const QString& w)
{
    // Only ASCII digits count, and an empty word is not a number, though all_of alone would say it
    // is.
    return !w.isEmpty() && std::all_of(w.begin(), w.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

QChar foldChar(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return (u >= 'A' && u <= 'Z') ? QChar(u + 32) : c;
    // The multiplication and division signs (0xD7 and 0xF7) sit among the Latin-1 letters without
    // being letters, so they pass unchanged.
    if (u < 0xC0 || u > 0xFF || u == 0xD7 || u == 0xF7)
        return c;
    // Latin-1 letters: lower, then the base letter of an accented one.
    static const char16_t base[64] = {
        'a', 'a', 'a', 'a', 'a', 'a', 0xE6, 'c', 'e', 'e', 'e', 'e', 'i', 'i', 'i', 'i',
        0xF0, 'n', 'o', 'o', 'o', 'o', 'o', 0xD7, 0xF8, 'u', 'u', 'u', 'u', 'y', 0xFE, 0xDF,
        'a', 'a', 'a', 'a', 'a', 'a', 0xE6, 'c', 'e', 'e', 'e', 'e', 'i', 'i', 'i', 'i',
        0xF0, 'n', 'o', 'o', 'o', 'o', 'o', 0xF7, 0xF8, 'u', 'u', 'u', 'u', 'y', 0xFE, 'y',
    };
    // The table starts at 0xC0: Ñ is 0xD1, so its index is 17, which holds 'n'.
    return QChar(base[u - 0xC0]);
}

bool isSeparator(QChar c)
{
    const char16_t u = c.unicode();
    if (u == 0 || u == ' ' || u == '\t' || u == '\n' || u == '\r')
        return true;
    // Apostrophes, hyphens and full stops split as well, so "Sto.Tomas" gives two words.
    // Everything above 0x7E, the no-break space included, counts as part of a word.
    return (u >= 0x21 && u <= 0x2F) || (u >= 0x3A && u <= 0x40) || (u >= 0x5B && u <= 0x60)
        || (u >= 0x7B && u <= 0x7E);
}

QStringList words(const QString& text, bool distinct)
{
    QStringList out;
    QString current;
    auto flush = [&] {
        if (current.isEmpty())
            return;
        if (!distinct || !out.contains(current))
            out << current;
        current.clear();
    };
    for (QChar c : text) {
        if (isSeparator(c))
            flush();
        else
            current += foldChar(c);
    }
    flush();
    return out;
}

QString canonical(const QString& foldedWord)
{
    return canonicalOf().value(foldedWord, foldedWord);
}

QStringList spellings(const QString& canonicalWord)
{
    for (const QStringList& g : spellingGroups()) {
        // Only the front spelling is matched: "santo" gives both of its spellings while "sto"
        // gives just itself, so words go through canonical() first.
        if (g.front() == canonicalWord) {
            QStringList out;
            for (const QString& s : g) {
                if (!out.contains(s))
                    out << s;
            }
            return out;
        }
    }
    return {canonicalWord};
}

bool isOptionalNameWord(const QString& canonicalWord)
{
    return kOptional.contains(canonicalWord);
}

bool isGenericNameWord(const QString& canonicalWord)
{
    return kGeneric.contains(canonicalWord);
}

int allowedSlips(const QString& typedWord)
{
    const qsizetype n = typedWord.size();
    // In a word of up to three letters one slip easily makes another word, and a number with a
    // wrong digit is another number. "baler" (5 letters) may hold one slip, "poblacion" (9) two.
    if (n < 4 || allDigits(typedWord))
        return 0;
    return n >= 8 ? 2 : 1;
}

std::vector<Token> tokens(const QString& typed, int maxTokens)
{
    std::vector<Token> out;
    QString current;
    bool lastEndedBySeparator = true;
    for (QChar c : typed) {
        if (isSeparator(c)) {
            if (!current.isEmpty()) {
                out.push_back(wordToken(current));
                current.clear();
                if (int(out.size()) >= maxTokens)
                    break;
            }
            lastEndedBySeparator = true;
        } else {
            if (current.size() < kLongestWord)
                current += foldChar(c);
            lastEndedBySeparator = false;
        }
    }
    // A word still open at the end is taken if there is room. Otherwise the last token stored was
    // ended by a separator, so it must not be marked partial.
    if (!current.isEmpty() && int(out.size()) < maxTokens)
        out.push_back(wordToken(current));
    else
        lastEndedBySeparator = true;
    if (!out.empty() && !lastEndedBySeparator)
        out.back().partial = true;

    // All tokens get their canonical spelling in a pass of their own, because the second pass
    // looks at the text of both neighbours.
    for (int i = 0; i < int(out.size()); ++i) {
        Token& t = out[i];
        t.position = i;
        const QString raw = t.text;
        t.typed = raw;
        t.number = allDigits(raw);
        // Four digits may be a zip code, so a number like 3200 is taken below neither as a
        // qualifier's number nor as a house number.
        t.zipCode = t.number && raw.size() == 4;
        t.text = canonical(raw);
        // "St." after a word ends a street's name ("Rizal St."); before one it is a saint's.
        if (raw == u"st" && i > 0 && !out[i - 1].number && out[i - 1].text != u"barangay")
            t.text = QStringLiteral("street");
    }
    // In "12 Rizal St. Sabang" the 12 leads and a word follows it, "rizal" stands before a street
    // suffix, and "st" has become "street": all three turn minor, and "sabang" is left to name the
    // place.
    for (int i = 0; i < int(out.size()); ++i) {
        Token& t = out[i];
        const QString prev = i > 0 ? out[i - 1].text : QString();
        const QString next = i + 1 < int(out.size()) ? out[i + 1].text : QString();
        // In "Zone 10" the number at position 1 gets qualifier 0; "Blk 5" works alike, as prev is
        // already "block".
        if (t.number && !t.zipCode && kQualifiers.contains(prev))
            t.qualifier = i - 1;
        if (kHouseWords.contains(t.text) || kSitioWords.contains(t.text)
            || (kStreetSuffixes.contains(t.text) && t.text != u"saint"))
            t.minor = true;
        if (!t.number && kStreetSuffixes.contains(next) && next != u"saint" && t.text != u"barangay")
            t.minor = true;
        if (!t.number && kSitioWords.contains(prev))
            t.minor = true;
        // A house number leads the text, or follows a zip code that leads it.
        const bool leading = i == 0 || (i == 1 && out[0].zipCode);
        // A number alone, or one followed by another number, is not taken for a house number.
        if (leading && t.number && !t.zipCode && i + 1 < int(out.size()) && !out[i + 1].number)
            t.minor = true;
        if (t.qualifier >= 0)
            t.minor = false;
    }
    return out;
}

} // namespace Tavrolin::AddressText
