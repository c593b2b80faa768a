/*
 * Imitates a camera without hardware: each setter and invokable method first logs its call, then
 * works on the stored state. TakePhoto uses the identifier and save flag of that moment, so both
 * must be set before it.
 */
#include "support/FakeWebcam.h"

#include "Tavrolin/platform/Error.h"

#include <QColor>
#include <QCryptographicHash>

namespace Tavrolin::Testing {

void FakeWebcam::SetZorvekUser(QObject* userSettings)
{
    calls << QStringLiteral("SetZorvekUser");
    user = userSettings;
}

void FakeWebcam::setSaveToDatabase(bool on)
{
    calls << QStringLiteral("SaveToDatabase=%1").arg(on ? u"true" : u"false");
    m_saveToDatabase = on;
}

void FakeWebcam::setIDNumber(const QString& id)
{
    calls << QStringLiteral("IDNumber=") + id;
    m_idNumber = id;
}

void FakeWebcam::TakePhoto()
{
    calls << QStringLiteral("TakePhoto");
    // The call is already logged when this throws, and the previous picture stays, so GetPhoto
    // still returns that one.
    if (failTakePhoto != 0)
        throw Error(failTakePhoto, QStringLiteral("The camera is not connected."));
    // A picture that differs per patient, so a test can tell whose photograph it shows.
    const QByteArray hash = QCryptographicHash::hash(m_idNumber.toUtf8(), QCryptographicHash::Md5);
    m_last = QImage(32, 24, QImage::Format_RGB32);
    m_last.fill(QColor(quint8(hash[0]), quint8(hash[1]), quint8(hash[2])));
    if (m_saveToDatabase)
        saved.insert(m_idNumber, m_last);
}

QVariant FakeWebcam::GetPhoto()
{
    calls << QStringLiteral("GetPhoto");
    return m_last.isNull() ? QVariant() : QVariant(m_last);
}

FakeZorvekClasses::FakeZorvekClasses(QObject* parent)
    : QObject(parent), webcam(new FakeWebcam(this))
{
}

} // namespace Tavrolin::Testing
