/*
 * Holds the banner's working state beside its public class: the patient object, the full-size
 * photograph and pointers to the child widgets. The public object creates it, then calls init once
 * to build the children; after that, public calls and Qt events are forwarded here and act on the
 * control through q.
 */
#pragma once

// The state, children and code of ctlPHead, kept out of the installed header so that they can
// change without breaking hosts; the public members forward here.

#include "Tavrolin/banners/ctlPHead.h"

#include "Tavrolin/platform/LiveObject.h"

#include <array>
#include <QCoreApplication>
#include <QPointer>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace Tavrolin {

class ctlPHeadPrivate {
    // Texts keep the public class's context, where translators find them.
    Q_DECLARE_TR_FUNCTIONS(Tavrolin::ctlPHead)

public:
    // Only stores q. The widget pointers stay null until init has run, so no other method may be
    // called before it.
    explicit ctlPHeadPrivate(ctlPHead* q) : q(q) {}
    static ctlPHeadPrivate* get(ctlPHead* c) { return c->d_func(); }

    void init();
    void setMyPexlane(QObject* patient);
    QString HospNum() const;
    QString IdNum() const;
    QString InOut() const;
    QString PatientName() const;
    QString Room() const;
    QString AdmDate() const;
    void GetData();
    void TakePatientPic();
    QSize sizeHint() const;
    QSize minimumSizeHint() const;
    // Leaves the base class handling to ctlPHead::resizeEvent, whereas eventFilter below calls the
    // base itself.
    void resizeEvent(QResizeEvent* event);
    bool eventFilter(QObject* watched, QEvent* event);

    void placeER();
    // Lets exceptions through; call GetData to have them reported.
    void fill();
    void setPicture(const QImage& picture);
    void showEnlarged();

    LiveObject m_live;
    // Not owned. The QPointer turns null when the host destroys the object, so it never dangles
    // between fills.
    QPointer<QObject> m_patient;
    // The unscaled image; Picture1 holds only a reduced copy.
    QImage m_picture;

    // These widgets belong to their Qt parents, which delete them, so the raw pointers must not be
    // deleted here.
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
    // Shown for inpatients and hidden for outpatients, together with the diet box inside it.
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

    // The owner of this object, which therefore outlives it.
    ctlPHead* const q;
};

} // namespace Tavrolin
