/*
 * Reads members of the host's patient object by name through Dispatch and converts their values
 * for display. part and partText step into nested objects, displayText and flagText give words,
 * and pictureOf gives an image. Errors are left to go on to the caller.
 */
#include "Tavrolin/banners/PatientObject.h"

#include "Tavrolin/platform/DateText.h"
#include "Tavrolin/platform/Dispatch.h"
#include "Tavrolin/platform/Error.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QPixmap>

namespace Tavrolin::PatientObject {

// Indexes count from 0 but member names from 1, so index 0 gives "Service1" and 4 gives
// "Service5".
QByteArray serviceMember(int index)
{
    return "Service" + QByteArray::number(index + 1);
}

QVariant value(QObject* object, const char* member)
{
    return Dispatch::get(object, member);
}

QObject* part(QObject* object, const char* member)
{
    return Dispatch::toObject(Dispatch::get(object, member));
}

// Two reads in a row, so an error can come from the part itself or from its Text.
QVariant partText(QObject* object, const char* member)
{
    return Dispatch::get(part(object, member), Member::Text);
}

QString flagText(const QVariant& value)
{
    return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
}

QString displayText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return flagText(value);
    case QMetaType::QDate:
        return DateText::formatDate(value.toDate());
    case QMetaType::QDateTime: {
        const QDateTime at = value.toDateTime();
        // A time of exactly 00:00 is taken as no time, and the date stands alone.
        return at.time() == QTime(0, 0) ? DateText::formatDate(at.date()) : DateText::formatDateTime(at);
    }
    default:
        break;
    }
    return value.toString();
}

QImage pictureOf(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.metaType().id()) {
    case QMetaType::QImage:
        return value.value<QImage>();
    case QMetaType::QPixmap:
        return value.value<QPixmap>().toImage();
    case QMetaType::QByteArray: {
        QImage image;
        // Bytes that don't decode raise error 481, which keeps a damaged picture distinct from an
        // absent one.
        if (!image.loadFromData(value.toByteArray()))
            throw Error(481, QCoreApplication::translate("Tavrolin::Error", "Invalid picture"));
        return image;
    }
    default:
        throw Error(13, QCoreApplication::translate("Tavrolin::Error", "Type mismatch"));
    }
}

} // namespace Tavrolin::PatientObject
