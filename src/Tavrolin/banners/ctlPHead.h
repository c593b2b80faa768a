#pragma once

// The patient information banner of a ward or clinic window: six tabbed pages that show what
// the host's patient object (see PatientObject.h) holds for the patient and stay in hand, and
// the patient's photograph, which a click enlarges and TakePatientPic renews through the host's
// webcam object. The banner reads no database.

#include "Tavrolin/platform/Identifiers.h"
#include "Tavrolin/tavrolin_export.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <QWidget>
#include <memory>

namespace Tavrolin {

class ctlPHeadPrivate;

class TAVROLIN_EXPORT ctlPHead : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("ClassID", TAVROLIN_CLASSID_ctlPHead)
    Q_CLASSINFO("InterfaceID", TAVROLIN_IID_ctlPHead)
    Q_CLASSINFO("EventsID", TAVROLIN_EVENTSID_ctlPHead)
    Q_PROPERTY(QObject* myPexlane2 READ myPexlane2 WRITE setMyPexlane2)
    Q_PROPERTY(QString HospNum READ HospNum)
    Q_PROPERTY(QString IdNum READ IdNum)
    Q_PROPERTY(QString InOut READ InOut)
    Q_PROPERTY(QString PatientName READ PatientName)
    Q_PROPERTY(QString Room READ Room)
    Q_PROPERTY(QString AdmDate READ AdmDate)

public:
    explicit ctlPHead(QWidget* parent = nullptr);
    ~ctlPHead() override;

    // The patient object in use; the host owns it.
    QObject* myPexlane2() const;
    void setMyPexlane2(QObject* patient);
    // Write-only: uses the object and fills the boxes from it.
    Q_INVOKABLE void setMyPexlane(QObject* patient);

    // What the boxes show; nothing of their own.
    QString HospNum() const;
    QString IdNum() const;
    QString InOut() const;
    QString PatientName() const;
    QString Room() const;
    QString AdmDate() const;

    // Fills the boxes from myPexlane2, in a fixed order. A failure stops it there with a
    // message; the boxes filled before keep their new values.
    Q_INVOKABLE void GetData();
    // Photographs the patient through the host's webcam object (the user-settings object's
    // ZORVEKClasses.objWebcam), stored under the hospital number, and shows the photograph.
    // Any failure is reported as "Register Webcam Dll".
    Q_INVOKABLE void TakePatientPic();

    // The photograph shown (a null image when there is none).
    QImage picture() const;

    // The designed size, in the font in use. The children are placed at designed positions, so
    // a layout that gives less would cut them off.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Q_DECLARE_PRIVATE_D(m_d, ctlPHead)
    std::unique_ptr<ctlPHeadPrivate> m_d;
};

} // namespace Tavrolin
