/*
 * Holds the fixed tables that tie each option's index to its caption and stored code, and converts
 * between them by searching a table from front to back. A set is reached through its accessor,
 * which wraps one constant array; loading turns a code into an index, saving turns an index back
 * into a code. Captions stay in the source language in the tables and are translated when asked
 * for. Education works on plain texts instead: a few old codes are swapped for words and back, and
 * other values pass through unchanged.
 */
#include "Tavrolin/record/OptionCodes.h"

#include <QCoreApplication>

#include <array>

namespace Tavrolin {

namespace {

using Option = OptionCodes::Option;

// QT_TRANSLATE_NOOP only marks the caption for the translation tools and leaves the literal as it
// is, which keeps the table constexpr. Its context must match the one in translatedCaption.
constexpr std::array<Option, 2> kSex{{{0, QT_TRANSLATE_NOOP("Tavrolin::OptionCodes", "Male"), "M"}, {1, QT_TRANSLATE_NOOP("Tavrolin::OptionCodes", "Female"), "F"}}};

// Codes in option order; the codes were given out before the options got their places.
constexpr std::array<Option, 8> kCivilStatus{{
    {1, QT_TRANSLATE_NOOP("Tavrolin::OptionCodes", "Child"), "0"},
    {2, QT_TRANSLATE_NOOP("Tavrolin::OptionCodes", "&Single"), "1"},
    {3, QT_TRANSLATE_NOOP("Tavrolin::OptionCodes", "Married"), "2"},
    {4, QT_TRANSLATE_NOOP("Tavrolin::OptionCodes", "Widow/er"), "3"},
    {5, QT_TRANSLATE_NOOP("Tavrolin::OptionCodes", "Common-Law(Live-in)"), "6"},
    {6, QT_TRANSLATE_NOOP("Tavrolin::OptionCodes", "Separated"), "4"},
    {7, QT_TRANSLATE_NOOP("Tavrolin::OptionCodes", "Annulled"), "7"},
    {8, QT_TRANSLATE_NOOP("Tavrolin::OptionCodes", "Divorced"), "5"},
}};

// Codes are unique only within their own set: "P" is Personal here and Pay in kClassification, so
// a code must be looked up in the set it was stored from.
constexpr std::array<Option, 4> kHospitalization{{
    {0, QT_TRANSLATE_NOOP("Tavrolin::OptionCodes", "Personal"), "P"},
    {1, QT_TRANSLATE_NOOP("Tavrolin::OptionCodes", "Company"), "C"},
    {2, QT_TRANSLATE_NOOP("Tavrolin::OptionCodes", "HMO/Insurance"), "I"},
    {3, QT_TRANSLATE_NOOP("Tavrolin::OptionCodes", "Social Service"), "S"},
}};

constexpr std::array<Option, 2> kMembership{{
    {0, QT_TRANSLATE_NOOP("Tavrolin::OptionCodes", "Non-member"), "0"},
    {1, QT_TRANSLATE_NOOP("Tavrolin::OptionCodes", "Member or Dependent select below:"), "1"},
}};

// The "-1" of None is a stored code, not the "not found" result of indexOfCode: looking up "-1" in
// this set gives index 3.
constexpr std::array<Option, 7> kDiscount{{
    {0, QT_TRANSLATE_NOOP("Tavrolin::OptionCodes", "Government Employee"), "GE"},
    {1, QT_TRANSLATE_NOOP("Tavrolin::OptionCodes", "Gov. Employee Dependent"), "GD"},
    {2, QT_TRANSLATE_NOOP("Tavrolin::OptionCodes", "Senior Citizen"), "SM"},
    {3, QT_TRANSLATE_NOOP("Tavrolin::OptionCodes", "None"), "-1"},
    {4, QT_TRANSLATE_NOOP("Tavrolin::OptionCodes", "Employee"), "KE"},
    {5, QT_TRANSLATE_NOOP("Tavrolin::OptionCodes", "Employee Dependent"), "KD"},
    {6, QT_TRANSLATE_NOOP("Tavrolin::OptionCodes", "Barangay Official"), "BO"},
}};

constexpr std::array<Option, 2> kClassification{{{0, QT_TRANSLATE_NOOP("Tavrolin::OptionCodes", "Pay"), "P"}, {1, QT_TRANSLATE_NOOP("Tavrolin::OptionCodes", "Service"), "S"}}};

// With both codes empty, indexOfCode gives -1 here for every text, and codeOfIndex gives the same
// empty text for both options as for an unknown index.
constexpr std::array<Option, 2> kBirthDateEstimate{{{0, QT_TRANSLATE_NOOP("Tavrolin::OptionCodes", "Estimate"), ""}, {1, QT_TRANSLATE_NOOP("Tavrolin::OptionCodes", "Correct"), ""}}};

struct Education {
    const char* code;
    const char* shown;
};

// The shown texts are compared when saving, so they are data as much as wording: changing one
// stops educationStored from finding its code. Codes and texts are each unique, so a known code
// survives loading and saving.
constexpr std::array<Education, 7> kOlderEducation{{
    {"0", "No Grade Completed"},
    {"1", "Pre-School"},
    {"2", "Elementary"},
    {"3", "High School"},
    {"4", "Post Secondary"},
    {"5", "College"},
    {"6", "College Graduate"},
}};

} // namespace

// The set is built on the first call and lives until the program ends. It holds only a span, so
// the array behind it must have static storage, as the tables above do; the other accessors work
// the same way.
const OptionCodes& OptionCodes::sex()
{
    static const OptionCodes t(kSex);
    return t;
}

const OptionCodes& OptionCodes::civilStatus()
{
    static const OptionCodes t(kCivilStatus);
    return t;
}

const OptionCodes& OptionCodes::hospitalization()
{
    static const OptionCodes t(kHospitalization);
    return t;
}

const OptionCodes& OptionCodes::membership()
{
    static const OptionCodes t(kMembership);
    return t;
}

const OptionCodes& OptionCodes::discount()
{
    static const OptionCodes t(kDiscount);
    return t;
}

const OptionCodes& OptionCodes::classification()
{
    static const OptionCodes t(kClassification);
    return t;
}

const OptionCodes& OptionCodes::birthDateEstimate()
{
    static const OptionCodes t(kBirthDateEstimate);
    return t;
}

int OptionCodes::indexOfCode(const QString& code) const
{
    for (const Option& o : m_options) {
        // The test for an empty code keeps an empty stored value from selecting an option that
        // stores nothing. The comparison is exact: "M" finds index 0 in sex(), "m" finds nothing.
        if (*o.code && code == QLatin1StringView(o.code))
            return o.index;
    }
    return -1;
}

QString OptionCodes::codeOfIndex(int index) const
{
    // Compares the index field rather than the position in the array, since civil status starts at
    // 1: index 5 there gives code "6", and index 0 gives the empty text.
    for (const Option& o : m_options) {
        if (o.index == index)
            return QString::fromLatin1(o.code);
    }
    return {};
}

QString OptionCodes::captionOf(int index) const
{
    for (const Option& o : m_options) {
        // The caption keeps its mnemonic mark, as in "&Single", ready for a button but not for
        // plain text.
        if (o.index == index)
            return translatedCaption(o);
    }
    return {};
}

QString OptionCodes::translatedCaption(const Option& option)
{
    // Looked up afresh on each call, so a translator installed later takes effect; without a
    // translation the source caption comes back.
    return QCoreApplication::translate("Tavrolin::OptionCodes", option.caption);
}

const QStringList& educationList()
{
    // Case keeps these apart from the older texts: "NO GRADE COMPLETED" is not "No Grade
    // Completed", so educationStored returns each of these entries unchanged.
    static const QStringList list{
        QStringLiteral("NO GRADE COMPLETED"),
        QStringLiteral("NURSERY"),
        QStringLiteral("KINDER"),
        QStringLiteral("PREP"),
        QStringLiteral("GRADE 1"),
        QStringLiteral("GRADE 2"),
        QStringLiteral("GRADE 3"),
        QStringLiteral("GRADE 4"),
        QStringLiteral("GRADE 5"),
        QStringLiteral("GRADE 6"),
        QStringLiteral("GRADE 7"),
        QStringLiteral("ELEM GRAD"),
        QStringLiteral("1ST YR HS"),
        QStringLiteral("2ND YR HS"),
        QStringLiteral("3RD YR HS"),
        QStringLiteral("4TH YR HS"),
        QStringLiteral("HS GRAD"),
        QStringLiteral("1ST YR COLLEGE"),
        QStringLiteral("2ND YR COLLEGE"),
        QStringLiteral("3RD YR COLLEGE"),
        QStringLiteral("4TH YR COLLEGE"),
        QStringLiteral("5TH YR COLLEGE"),
        QStringLiteral("COLLEGE GRAD"),
        QStringLiteral("MASTERAL DEGREE UNDERGRAD"),
        QStringLiteral("MASTERAL DEGREE HOLDER"),
        QStringLiteral("DOCTORATE DEGREE UNDERGRAD"),
        QStringLiteral("DOCTORATE DEGREE HOLDER"),
        QStringLiteral("VOCATIONAL COURSE"),
    };
    return list;
}

QString educationShown(const QString& stored)
{
    for (const Education& e : kOlderEducation) {
        // "3" becomes "High School", while "HS GRAD" matches no code and is returned as it is.
        if (stored == QLatin1StringView(e.code))
            return QString::fromLatin1(e.shown);
    }
    return stored;
}

QString educationStored(const QString& shown)
{
    for (const Education& e : kOlderEducation) {
        // "College" becomes "5". A record that holds the word "College" itself is shown unchanged
        // but also comes out of here as "5".
        if (shown == QLatin1StringView(e.shown))
            return QString::fromLatin1(e.code);
    }
    return shown;
}

} // namespace Tavrolin
