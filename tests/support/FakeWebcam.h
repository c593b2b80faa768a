#pragma once

// Test double of the host's webcam object and of the object that leads to it
// (ZORVEKClasses.objWebcam). It keeps the calls it received, in order.

#include <QImage>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>

namespace Tavrolin::Testing {

class FakeWebcam : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool SaveToDatabase READ SaveToDatabase WRITE setSaveToDatabase)
    Q_PROPERTY(QString IDNumber READ IDNumber WRITE setIDNumber)
public:
    explicit FakeWebcam(QObject* parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE void SetZorvekUser(QObject* userSettings);
    bool SaveToDatabase() const { return m_saveToDatabase; }
    void setSaveToDatabase(bool on);
    QString IDNumber() const { return m_idNumber; }
    void setIDNumber(const QString& id);
    // Takes a picture (a small image drawn from the identifier) and, with SaveToDatabase set,
    // stores it for IDNumber.
    Q_INVOKABLE void TakePhoto();
    // The last picture taken, as a QImage; an invalid value before the first.
    Q_INVOKABLE QVariant GetPhoto();

    // What the test looks at.
    QStringList calls;                 // "SetZorvekUser", "SaveToDatabase=true", "IDNumber=...", ...
    QPointer<QObject> user;            // the object handed to SetZorvekUser
    QMap<QString, QImage> saved;       // photographs stored per identifier
    // Makes TakePhoto raise this error number (0: works).
    int failTakePhoto = 0;

private:
    bool m_saveToDatabase = false;
    QString m_idNumber;
    QImage m_last;
};

// The object that ZORVEKClasses returns: it offers the webcam.
class FakeZorvekClasses : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* objWebcam READ objWebcam)
public:
    explicit FakeZorvekClasses(QObject* parent = nullptr);
    QObject* objWebcam() const { return webcam; }

    FakeWebcam* webcam;
};

} // namespace Tavrolin::Testing
