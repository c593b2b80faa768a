/*
 * Checks texts and birth dates and words the refusals, without touching the form or the database.
 * refusedValues tests each value with textReason and, for a birth date, with birthDateReason; an
 * empty reason means the value passes. refusalMessage then joins the refusals into one text for
 * the clerk.
 */
#include "Tavrolin/record/SaveValidation.h"

#include "Tavrolin/common/AgeRules.h"
#include "Tavrolin/platform/db/Statement.h"

#include <QCoreApplication>

namespace Tavrolin {

namespace {

// Why a text cannot be stored as it stands, or empty.
QString textReason(const QString& text, int maxLength)
{
    if (text.contains(QChar(u'\0')))
        return QCoreApplication::translate("Tavrolin::SaveValidation", "holds the character NUL (U+0000), which cannot be stored");
    // The offending half is shown by its code in hexadecimal: a lone 0xD83D is reported as U+D83D.
    if (const qsizetype at = loneSurrogateAt(text); at >= 0) {
        return QCoreApplication::translate("Tavrolin::SaveValidation", "holds half of a character (U+%1), which cannot be stored")
            .arg(QString::number(text.at(at).unicode(), 16).toUpper());
    }
    // A maxLength of 0 switches this test off; a text of exactly maxLength characters passes.
    if (maxLength > 0 && text.size() > maxLength)
        return QCoreApplication::translate("Tavrolin::SaveValidation", "is longer than %1 characters").arg(maxLength);
    return QString();
}

QString birthDateReason(const QString& text, const QDate& today)
{
    // A box left blank or holding just its input mask is not a refusal, so this must come before
    // the date test, which would reject it.
    if (text.trimmed().isEmpty() || text == kEmptyDateMask)
        return QString();
    if (!IsDate(text))
        return QCoreApplication::translate("Tavrolin::SaveValidation", "\"%1\" is no date").arg(text);
    // Reached only for a text that IsDate accepts. A birth today passes; tomorrow is refused.
    const QDate born = DateValue(text).date();
    if (born > today)
        return QCoreApplication::translate("Tavrolin::SaveValidation", "%1 lies after today").arg(text);
    // Whole years as the save computes the age.
    if (ComputeAge(text, today.toString(u"MM/dd/yyyy")) > kImpossibleAge)
        return QCoreApplication::translate("Tavrolin::SaveValidation", "%1 is more than %2 years ago").arg(text).arg(kImpossibleAge);
    return QString();
}

} // namespace

QList<RefusedValue> refusedValues(const QList<SaveValue>& values, const QDate& today)
{
    QList<RefusedValue> refused;
    for (const SaveValue& v : values) {
        // Nulls and values of other types, such as numbers or dates, hold no text to examine and
        // pass.
        if (v.value.isNull() || v.value.typeId() != QMetaType::QString)
            continue;
        const QString text = v.value.toString();
        QString reason = textReason(text, v.maxLength);
        // At most one reason per value: the date rules are tried only on a text that can be
        // stored.
        if (reason.isEmpty() && v.kind == SaveValue::Kind::BirthDate)
            reason = birthDateReason(text, today);
        if (!reason.isEmpty())
            refused.push_back({v.caption, reason});
    }
    return refused;
}

QString refusalMessage(const QList<RefusedValue>& refused)
{
    if (refused.isEmpty())
        return QString();
    QString text = QCoreApplication::translate("Tavrolin::SaveValidation", "Nothing was saved. Please correct:");
    // One line per refusal, for example: 5. Birth Place: is longer than 30 characters.
    for (const RefusedValue& r : refused)
        text += u'\n' + r.caption.trimmed() + QStringLiteral(": ") + r.reason + u'.';
    return text;
}

} // namespace Tavrolin
