/*
 * Joins and splits three-part names held as one text. SplitName works on its own copy, from which
 * TakeToken removes one piece at a time, so what remains after two calls is the last name.
 */
#include "Tavrolin/common/NameRules.h"

namespace Tavrolin {

QString JoinNameParts(const QString& first, const QString& middle, const QString& last)
{
    return first + u'|' + middle + u'|' + last;
}

QString TakeToken(QString& text, const QString& separator)
{
    // An empty separator is found at the first position: the token is empty, the text stays.
    const qsizetype at = text.indexOf(separator, 0, Qt::CaseSensitive);
    if (at < 0) {
        QString token = text;
        text.clear();
        return token;
    }
    QString token = text.left(at);
    text = text.mid(at + separator.size());
    return token;
}

void SplitName(const QString& wholeName, QString& first, QString& middle, QString& last)
{
    QString rest = wholeName;
    const QString separator = rest.contains(u'|') ? QStringLiteral("|") : QStringLiteral(" ");
    first = TakeToken(rest, separator);
    const QString second = TakeToken(rest, separator);
    // Nothing left means the second piece ended the text: JUAN|CRUZ gives an empty middle name and
    // CRUZ as the last. JUAN|SANTOS|DELA CRUZ leaves DELA CRUZ, blank included.
    if (rest.isEmpty()) {
        middle.clear();
        last = second;
    } else {
        middle = second;
        last = rest;
    }
}

NameParts SplitName(const QString& wholeName)
{
    NameParts parts;
    SplitName(wholeName, parts.first, parts.middle, parts.last);
    return parts;
}

} // namespace Tavrolin
