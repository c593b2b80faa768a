#include "Tavrolin/patients/MatchKeys.h"

#include <QStringList>

namespace Tavrolin {

namespace {

QString literal(const char* utf8)
{
    QString s = QString::fromUtf8(utf8);
    s.replace(u'\'', QStringLiteral("''"));
    return u'\'' + s + u'\'';
}

void wrapReplace(MatchKeys::Expression& e, const char* from, const char* to)
{
    e.prefix = QStringLiteral("replace(") + e.prefix;
    e.suffix += QStringLiteral(", %1, %2)").arg(literal(from), literal(to));
}

void wrap(MatchKeys::Expression& e, const QString& function)
{
    e.prefix = function + u'(' + e.prefix;
    e.suffix += u')';
}

// Blanks, hyphens, dots, commas and apostrophes do not count in a name.
const char* const kSeparators[] = {" ", "-", ".", ",", "'"};

MatchKeys::Expression foldedExpression()
{
    MatchKeys::Expression e{QStringLiteral("coalesce("), QStringLiteral(", '')")};
    for (const MatchKeys::Fold& f : MatchKeys::letterFolds())
        wrapReplace(e, f.from, f.to);
    wrap(e, QStringLiteral("upper"));
    return e;
}

void removeSeparators(MatchKeys::Expression& e)
{
    for (const char* s : kSeparators)
        wrapReplace(e, s, "");
}

void applySounds(MatchKeys::Expression& e, const std::vector<MatchKeys::Fold>& folds)
{
    for (const MatchKeys::Fold& f : folds)
        wrapReplace(e, f.from, f.to);
}

// The same steps on a text here: replace() of SQL and of QString both rewrite left to right
// without overlaps; upper() of SQLite changes ASCII letters only.
QString upperFolded(const QString& name)
{
    QString s = name;
    for (const MatchKeys::Fold& f : MatchKeys::letterFolds())
        s.replace(QString::fromUtf8(f.from), QString::fromUtf8(f.to));
    for (QChar& c : s) {
        if (c.unicode() >= u'a' && c.unicode() <= u'z')
            c = QChar(c.unicode() - 32);
    }
    return s;
}

QString withoutSeparators(QString s)
{
    for (const char* sep : kSeparators)
        s.remove(QString::fromLatin1(sep));
    return s;
}

QString folded(const QString& name)
{
    return withoutSeparators(upperFolded(name));
}

QString applyFolds(QString s, const std::vector<MatchKeys::Fold>& folds)
{
    for (const MatchKeys::Fold& f : folds)
        s.replace(QString::fromLatin1(f.from), QString::fromLatin1(f.to));
    return s;
}

} // namespace

const std::vector<MatchKeys::Fold>& MatchKeys::letterFolds()
{
    static const std::vector<Fold> folds = {{"ñ", "N"}, {"Ñ", "N"}};
    return folds;
}

// SQLite's parser allows about 27 nested calls in an index term: the fold takes 8, so each
// list of sounds stays short, and only the spellings that vary most are in it.
const std::vector<MatchKeys::Fold>& MatchKeys::soundFolds()
{
    // Order matters: each step sees what the ones before it wrote.
    static const std::vector<Fold> folds = {
        {"SANTO", "STO"}, {"SANTA", "STA"},
        {"PH", "P"}, {"F", "P"},
        {"CE", "SE"}, {"CI", "SI"}, {"QU", "K"}, {"C", "K"},
        {"Z", "S"}, {"V", "B"}, {"H", ""}, {"J", "H"}, {"Y", "I"},
        // e/i and o/u are one sound in Tagalog.
        {"E", "I"}, {"O", "U"},
        {"LL", "L"}, {"RR", "R"},
    };
    return folds;
}

const std::vector<MatchKeys::Fold>& MatchKeys::firstNameFolds()
{
    static const std::vector<Fold> folds = {
        {"H", ""}, {"C", "K"}, {"F", "P"}, {"V", "B"}, {"Z", "S"}, {"Y", "I"},
    };
    return folds;
}

const MatchKeys::Expression& MatchKeys::surnameKey()
{
    static const Expression e = [] {
        Expression x = foldedExpression();
        removeSeparators(x);
        applySounds(x, soundFolds());
        return x;
    }();
    return e;
}

const MatchKeys::Expression& MatchKeys::firstNameKey()
{
    static const Expression e = [] {
        Expression x = foldedExpression();
        // Ma. and Ma are Maria, found by a mark before the name's first letter.
        x.prefix = QStringLiteral("('#' || ") + x.prefix;
        x.suffix += u')';
        wrapReplace(x, "#MA.", "#MARIA");
        wrapReplace(x, "#MA ", "#MARIA ");
        wrapReplace(x, "#", "");
        removeSeparators(x);
        applySounds(x, firstNameFolds());
        x.prefix = QStringLiteral("substr(") + x.prefix;
        x.suffix += QStringLiteral(", 1, %1)").arg(kFirstNameKeyLength);
        return x;
    }();
    return e;
}

QString MatchKeys::surnameKeyOf(const QString& name)
{
    return applyFolds(folded(name), soundFolds());
}

QString MatchKeys::firstNameKeyOf(const QString& name)
{
    QString s = u'#' + upperFolded(name);
    s.replace(QStringLiteral("#MA."), QStringLiteral("#MARIA"));
    s.replace(QStringLiteral("#MA "), QStringLiteral("#MARIA "));
    s.remove(u'#');
    return applyFolds(withoutSeparators(s), firstNameFolds()).left(kFirstNameKeyLength);
}

} // namespace Tavrolin
