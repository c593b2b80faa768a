/*
 * Turns a record's stored fields into the texts the documents print. The methods read the record
 * without changing it, and an invalid birth date or a missing stay gives an empty text, not an
 * error.
 */
#include "Tavrolin/print/PrintRecord.h"

#include "Tavrolin/common/AgeRules.h"
#include "Tavrolin/platform/DateText.h"

#include <QStringList>

namespace Tavrolin {

// Code M with description Male gives "M Male"; a description that only repeats the code, as with
// MALE and Male, is left out.
QString PrintCode::text() const
{
    const QString c = code.trimmed();
    const QString d = description.trimmed();
    if (c.isEmpty())
        return d;
    if (d.isEmpty() || d.compare(c, Qt::CaseInsensitive) == 0)
        return c;
    return c + u' ' + d;
}

QString PrintAllergy::text() const
{
    const QString s = severity.trimmed();
    return s.isEmpty() ? allergen.trimmed() : QStringLiteral("%1 (%2)").arg(allergen.trimmed(), s);
}

// Gives "Last, First Middle"; the comma appears only when both sides have text.
QString PrintRecord::fullName() const
{
    QStringList given;
    for (const QString& part : {firstName.trimmed(), middleName.trimmed()}) {
        if (!part.isEmpty())
            given << part;
    }
    const QString last = lastName.trimmed();
    if (given.isEmpty())
        return last;
    if (last.isEmpty())
        return given.join(u' ');
    return last + QStringLiteral(", ") + given.join(u' ');
}

QString PrintRecord::birthDateText() const
{
    return birthDate.isValid() ? DateText::formatDate(birthDate) : QString();
}

QString PrintRecord::ageText() const
{
    if (!birthDate.isValid())
        return {};
    // Age is counted to the print time, so it agrees with the date on the sheet.
    const QDateTime at = printedAt.isValid() ? printedAt : QDateTime::currentDateTime();
    const ExactAgeResult age = ExactAge(QVariant(birthDate), at);
    if (!age.isAge())
        return {};
    // The largest unit above zero is used alone: 0 years and 5 months gives "5 mos".
    if (age.years > 0)
        return QStringLiteral("%1 %2").arg(age.years).arg(age.years == 1 ? u"yr" : u"yrs");
    if (age.months > 0)
        return QStringLiteral("%1 %2").arg(age.months).arg(age.months == 1 ? u"mo" : u"mos");
    return QStringLiteral("%1 %2").arg(age.days).arg(age.days == 1 ? u"day" : u"days");
}

QString PrintRecord::stayKindText() const
{
    if (idNum.isEmpty())
        return {};
    return outPatient ? QStringLiteral("Out-patient visit") : QStringLiteral("In-patient admission");
}

QString PrintRecord::philHealthText() const
{
    // Unset differs from false: unknown membership prints nothing.
    if (!philHealthMember)
        return {};
    return *philHealthMember ? QStringLiteral("Member") : QStringLiteral("Non-member");
}

} // namespace Tavrolin
