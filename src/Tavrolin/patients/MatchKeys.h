#pragma once

// The blocking keys of the duplicate finder, computed by the database itself: indexes on these
// expressions of tbMaster's names (schema/SchemaTables.cpp) keep every row findable, whichever
// program wrote it, and a search applies the same expression to what the clerk typed. Built-in
// functions only (replace, upper, coalesce, substr), the same text on SQLite and PostgreSQL.

#include "Tavrolin/tavrolin_export.h"

#include <QString>
#include <vector>

namespace Tavrolin {

class TAVROLIN_EXPORT MatchKeys {
public:
    struct Fold {
        const char* from;   // UTF-8
        const char* to;
    };
    // The accented letters read as plain ones, before upper case (SQLite's upper() knows
    // ASCII only, so both cases are listed).
    static const std::vector<Fold>& letterFolds();
    // The phonetic rewriting of a surname (MatchRules::phoneticKey), and the lighter one of
    // the first name's beginning.
    static const std::vector<Fold>& soundFolds();
    static const std::vector<Fold>& firstNameFolds();

    // An expression split around its one operand: prefix + operand + suffix.
    struct Expression {
        QString prefix;
        QString suffix;
        QString around(const QString& operand) const { return prefix + operand + suffix; }
    };
    // The phonetic key of a surname (LastName, or MiddleName, the mother's maiden surname).
    static const Expression& surnameKey();
    // The first letters of the first name as it sounds (Ma. and Maria alike).
    static constexpr int kFirstNameKeyLength = 3;
    static const Expression& firstNameKey();

    // The same keys computed here, for a typed name: equal to what the database computes
    // for names of ASCII letters and Ñ (PostgreSQL's upper() also folds other letters, which
    // SQLite's leaves as they are).
    static QString surnameKeyOf(const QString& name);
    static QString firstNameKeyOf(const QString& name);
};

} // namespace Tavrolin
