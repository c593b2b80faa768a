#pragma once

// A person's name stored as one text: first "|" middle "|" last (JUAN|SANTOS|DELA CRUZ).
// Older stored names separate the parts with blanks; splitting accepts both.

#include <QString>

namespace Tavrolin {

struct NameParts {
    QString first;
    QString middle;
    QString last;
};

// first|middle|last, nothing trimmed, empty parts kept.
QString JoinNameParts(const QString& first, const QString& middle, const QString& last);

// Splits on "|" when the text holds one, else on single blanks. Two pieces are first and last;
// from three on, everything after the second separator is the last name.
void SplitName(const QString& wholeName, QString& first, QString& middle, QString& last);
NameParts SplitName(const QString& wholeName);

// Takes the text up to the first separator (exact, case-sensitive) and leaves what follows it
// in `text`; without a separator takes all of it and leaves `text` empty.
QString TakeToken(QString& text, const QString& separator);

} // namespace Tavrolin
