#pragma once

// The option sets of the demographic record: each option's index in its control array, its
// caption and the code the record stores for it. Loading and saving go through these tables
// (the plain lookups of SectionCodes are built on them), and the form takes its captions from
// them, so a caption and its code cannot drift apart.

#include <QString>
#include <QStringList>
#include <span>

namespace Tavrolin {

class OptionCodes {
public:
    struct Option {
        int index;
        const char* caption;
        const char* code;   // empty where the record stores nothing for the option
    };

    // optSex: 0 "Male" M, 1 "Female" F.
    static const OptionCodes& sex();
    // OptCivilStatus 1 to 8 (index 1 "Child" is kept hidden on the form).
    static const OptionCodes& civilStatus();
    // OptHospitalization: Personal P, Company C, HMO/Insurance I, Social Service S.
    static const OptionCodes& hospitalization();
    // optNonMember (0, code 0) and optMember (1, code 1).
    static const OptionCodes& membership();
    // OptDiscount 0 to 6; "None" is -1.
    static const OptionCodes& discount();
    // OptClassification: Pay P, Service S.
    static const OptionCodes& classification();
    // OptBdayEstimate: Estimate, Correct (nothing stored).
    static const OptionCodes& birthDateEstimate();

    std::span<const Option> options() const { return m_options; }
    // The index of the option whose code equals the text exactly; -1 when none has it.
    int indexOfCode(const QString& code) const;
    // The code of the option of that index; empty for an unknown index.
    QString codeOfIndex(int index) const;
    // The caption as shown, in the translation installed (context "Tavrolin::OptionCodes").
    QString captionOf(int index) const;
    static QString translatedCaption(const Option& option);

    explicit constexpr OptionCodes(std::span<const Option> options) : m_options(options) {}

private:
    std::span<const Option> m_options;
};

// The educational attainment list, in the order the list offers it (28 entries).
const QStringList& educationList();
// Older stored education codes "0" to "6" and the texts shown for them; any other stored value
// is shown as it is.
QString educationShown(const QString& stored);
// What is stored for a shown education text: one of the seven texts (exact, case-sensitive)
// gives its code, any other text is stored as it is.
QString educationStored(const QString& shown);

} // namespace Tavrolin
