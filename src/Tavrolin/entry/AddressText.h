#pragma once

// The text rules of the one-box address search, without a database: how a place name and a
// clerk's text become words (case, Ñ and N, accents, punctuation), which spellings mean the same
// word (Brgy. and Barangay, Sto. and Santo), which words of a typed address describe the place
// and which only the house, street, sitio or zone, and how close a typed word is to a name's.

#include "Tavrolin/platform/PrivateExport.h"
#include "Tavrolin/common/EditDistance.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace Tavrolin::AddressText {

// The fold of one character: ASCII and Latin-1 capitals lowered, the Latin-1 letters with an
// accent or tilde given as their base letter (Ñ and ñ as n, É as e). Other characters as they are.
TAVROLIN_PRIVATE_EXPORT QChar foldChar(QChar c);
// True for the characters that end a word: blanks, tabs, line ends and the ASCII punctuation
// (and NUL, which no stored name holds).
TAVROLIN_PRIVATE_EXPORT bool isSeparator(QChar c);
// The folded words of a text in order (each word once: `distinct` true). The database's triggers
// store the same words for every place name (schema/AddressIndex builds their SQL from foldChar
// and isSeparator).
QStringList words(const QString& text, bool distinct = false);

// The one spelling that stands for a word and its abbreviations: "brgy", "bgy" and "barangay"
// give "barangay", "sto" gives "santo", "pob" "poblacion". Other words are their own.
QString canonical(const QString& foldedWord);
// Every spelling the place names may use for a canonical word ("santo" gives santo, sto).
QStringList spellings(const QString& canonicalWord);
// Words a place name may carry that a clerk leaves out without naming another place
// ("City" of "San Fernando City", "of", "No." of "Barangay No. 1", "NCR" and "District" of
// Manila's districts): they neither need to be typed nor count against a name.
bool isOptionalNameWord(const QString& canonicalWord);
// Words common to so many names that a name missing them is only a little further off.
bool isGenericNameWord(const QString& canonicalWord);

// The typed word's distance from a name's word (common/EditDistance).
using Tavrolin::editDistance;
// How many slips a typed word of this length may hold and still be read as a name's word.
int allowedSlips(const QString& typedWord);

// One word of a clerk's text, as the search reads it.
struct Token {
    QString text;            // canonical, folded
    QString typed;           // folded as typed (before the abbreviations are spelled out)
    int position = 0;        // index among the text's tokens
    bool partial = false;    // the last word, still being typed (no separator after it)
    bool number = false;     // digits only
    bool zipCode = false;    // four digits: a zip code when one of the place's is typed
    // The word names the house, street, sitio, purok or zone rather than the place; it still
    // counts, but little, when a name holds it.
    bool minor = false;
    // A number that belongs to the qualifier before it ("Zone 10", "Blk 5", "Purok 3"): it
    // counts only in a name that also holds that qualifier.
    int qualifier = -1;      // position of the qualifier, or -1
    // Set by the finder: the word names a province ("Laguna").
    bool provinceWord = false;
};

// The text a clerk typed, as tokens. At most `maxTokens` words are read (the rest of a very long
// text is ignored); a text of punctuation only gives none.
std::vector<Token> tokens(const QString& typed, int maxTokens = 24);

} // namespace Tavrolin::AddressText
