#pragma once

// The patient information banner of a ward or clinic window: six tabbed pages that show what
// the host's patient object (see PatientObject.h) holds for the patient and stay in hand, and
// the patient's photograph, which a click enlarges and TakePatientPic renews through the host's
// webcam object. The banner reads no database.

#include "Tavrolin/platform/Identifiers.h"
#include "Tavrolin/platform/LiveObject.h"
#include "Tavrolin/tavrolin_export.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace Tavrolin {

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
    QObject* myPexlane2() const { return m_patient; }
    void setMyPexlane2(QObject* patient) { m_patient = patient; }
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
    QImage picture() const { return m_picture; }

    // The designed size, in the font in use. The children are placed at designed positions, so
    // a layout that gives less would cut them off.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeER();
    void fill();
    void setPicture(const QImage& picture);
    void showEnlarged();

    LiveObject m_live;
    QPointer<QObject> m_patient;
    QImage m_picture;

    QTabWidget* SSTab1 = nullptr;
    QLineEdit* txtER = nullptr;

    // "&Patient Information"
    QLineEdit* txtFullName = nullptr;
    QLineEdit* txtHospNum = nullptr;
    QLineEdit* txtIDNum = nullptr;
    QLineEdit* txtSex = nullptr;
    QLineEdit* txtAge = nullptr;
    QLineEdit* txtRoom = nullptr;
    QLineEdit* txtRoomClass = nullptr;
    QLineEdit* txtAttendingDr = nullptr;
    QLineEdit* txtConfidential = nullptr;
    QLabel* Picture1 = nullptr;
    // "Registration Details"
    QLineEdit* txtDateAdmitted = nullptr;
    QLineEdit* txtDischargeDate = nullptr;
    QLineEdit* txtAccountNum = nullptr;
    QLineEdit* txtCompanyName = nullptr;
    QLineEdit* txtInOut = nullptr;
    QFrame* fraIN = nullptr;
    QLineEdit* txtAdiet = nullptr;
    // "Other Info"
    QLineEdit* txtLastName = nullptr;
    QLineEdit* txtFirstName = nullptr;
    QLineEdit* txtMiddleName = nullptr;
    QLineEdit* txtBirthDate = nullptr;
    QLineEdit* txtCivilStatus = nullptr;
    QLineEdit* txtAddress = nullptr;
    QLineEdit* txtBloodType = nullptr;
    // "Diagnosis"
    QLineEdit* txtDiagnosis = nullptr;
    QLineEdit* txtHistory = nullptr;
    // "Reg Type"
    QLineEdit* txtOPDIDnum = nullptr;
    QLineEdit* txtAdmissionType = nullptr;
    QLineEdit* txtMemberShip = nullptr;
    QLineEdit* txtVIP = nullptr;
    QLabel* lblHMORoomClass = nullptr;
    QLabel* lblSpecializedItems = nullptr;
    QPushButton* cmdDemographics = nullptr;
    // "Service"
    std::array<QLineEdit*, 5> txtService{};
};

} // namespace Tavrolin
