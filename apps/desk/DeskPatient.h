#pragma once

// The desk's patient object, the host's side of the information banner (banners/PatientObject.h):
// the patient's master rows and one stay (an admission, or a visit when the number holds an
// upper-case B) loaded from the database, with the photograph the desk keeps. Values the desk's
// database does not hold (room, attending doctor, services, ...) read as empty.

#include <QDate>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

namespace Tavrolin {
class DbConnection;
}

namespace Desk {

class DeskPhotoStore;

// A part that is one text.
class DeskTextPart : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Text MEMBER text)
public:
    using QObject::QObject;
    QString text;
};

class DeskAccount : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString AccountNum MEMBER accountNum)
    Q_PROPERTY(QString CompanyName MEMBER companyName)
public:
    using QObject::QObject;
    QString accountNum;
    QString companyName;
};

class DeskDoctor : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariant Name MEMBER name)
public:
    using QObject::QObject;
    QVariant name;
};

class DeskDemographics : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString HospNum MEMBER hospNum)
    Q_PROPERTY(QString LastName MEMBER lastName)
    Q_PROPERTY(QString GivenName1 MEMBER firstName)
    Q_PROPERTY(QString GivenName2 MEMBER middleName)
    Q_PROPERTY(QVariant BirthDate MEMBER birthDate)
    Q_PROPERTY(QString Sex MEMBER sex)
    Q_PROPERTY(QString Age MEMBER age)
    Q_PROPERTY(QObject* CivilStatus READ civilStatusPart)
    Q_PROPERTY(QObject* Address READ addressPart)
public:
    explicit DeskDemographics(QObject* parent = nullptr);
    QObject* civilStatusPart() const { return civilStatus; }
    QObject* addressPart() const { return address; }

    QString hospNum, lastName, firstName, middleName, sex, age;
    QVariant birthDate;   // a QDate, or null
    DeskTextPart* civilStatus;
    DeskTextPart* address;
};

class DeskInPatient : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Membership MEMBER membership)
    Q_PROPERTY(QString AdmissionType MEMBER admissionType)
    Q_PROPERTY(QVariant AdmDate MEMBER admDate)
    Q_PROPERTY(QString DischargeDate MEMBER dischargeDate)
    Q_PROPERTY(QObject* Account READ accountPart)
    Q_PROPERTY(QObject* AttendingDoctor READ doctorPart)
    Q_PROPERTY(QObject* RoomClass READ roomClassPart)
    Q_PROPERTY(bool Confidential MEMBER confidential)
    Q_PROPERTY(QString OPDIDNum MEMBER opdIdNum)
public:
    explicit DeskInPatient(QObject* parent = nullptr);
    QObject* accountPart() const { return account; }
    QObject* doctorPart() const { return doctor; }
    QObject* roomClassPart() const { return roomClass; }

    QString membership, admissionType, dischargeDate, opdIdNum;
    QVariant admDate;
    bool confidential = false;
    DeskAccount* account;
    DeskDoctor* doctor;
    DeskTextPart* roomClass;
};

class DeskOutPatient : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariant VisitDate MEMBER visitDate)
    Q_PROPERTY(QString DischargeDate MEMBER dischargeDate)
    Q_PROPERTY(QObject* Account READ accountPart)
    Q_PROPERTY(QObject* AttendingDoctor READ doctorPart)
    Q_PROPERTY(QObject* Service1 READ service1)
    Q_PROPERTY(QObject* Service2 READ service2)
    Q_PROPERTY(QObject* Service3 READ service3)
    Q_PROPERTY(QObject* Service4 READ service4)
    Q_PROPERTY(QObject* Service5 READ service5)
    Q_PROPERTY(QObject* History READ historyPart)
public:
    explicit DeskOutPatient(QObject* parent = nullptr);
    QObject* accountPart() const { return account; }
    QObject* doctorPart() const { return doctor; }
    QObject* service1() const { return services[0]; }
    QObject* service2() const { return services[1]; }
    QObject* service3() const { return services[2]; }
    QObject* service4() const { return services[3]; }
    QObject* service5() const { return services[4]; }
    QObject* historyPart() const { return history; }

    QVariant visitDate;
    QString dischargeDate;
    DeskAccount* account;
    DeskDoctor* doctor;
    DeskTextPart* services[5];
    DeskTextPart* history;
};

class DeskPatient : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString IDNum MEMBER idNum)
    Q_PROPERTY(QString PatientType MEMBER patientType)
    Q_PROPERTY(QString Room MEMBER room)
    Q_PROPERTY(QString HMORoomClass MEMBER hmoRoomClass)
    Q_PROPERTY(bool SpecializedItems MEMBER specializedItems)
    Q_PROPERTY(QVariant Picture MEMBER picture)
    Q_PROPERTY(QObject* Demographics READ demographicsPart)
    Q_PROPERTY(QObject* RoomClass READ roomClassPart)
    Q_PROPERTY(QObject* Diagnosis READ diagnosisPart)
    Q_PROPERTY(QObject* InPatient READ inPatientPart)
    Q_PROPERTY(QObject* OutPatient READ outPatientPart)
public:
    explicit DeskPatient(QObject* parent = nullptr);

    // The patient with that hospital number in the stay with that admission or visit number.
    // A number without a master row (one just issued) or a stay without rows gives a patient
    // that holds the numbers and nothing else (hasMasterRow, hasStay). `photos` supplies the
    // photograph when given.
    static std::unique_ptr<DeskPatient> load(const Tavrolin::DbConnection& db, const QString& hospNum,
                                             const QString& idNum, const DeskPhotoStore* photos = nullptr);

    bool hasMasterRow() const { return m_hasMaster; }
    bool hasStay() const { return m_hasStay; }

    QObject* demographicsPart() const { return demographics; }
    QObject* roomClassPart() const { return roomClass; }
    QObject* diagnosisPart() const { return diagnosis; }
    QObject* inPatientPart() const { return inPatient; }
    QObject* outPatientPart() const { return outPatient; }

    QString idNum, patientType, room, hmoRoomClass;
    bool specializedItems = false;
    QVariant picture;   // a QImage, or null
    DeskDemographics* demographics;
    DeskTextPart* roomClass;
    DeskTextPart* diagnosis;
    DeskInPatient* inPatient;     // there for every stay: the banner reads its OPD number
    DeskOutPatient* outPatient;

private:
    void loadMaster(const Tavrolin::DbConnection& db);
    void loadAdmission(const Tavrolin::DbConnection& db);
    void loadVisit(const Tavrolin::DbConnection& db);
    void loadDiagnosis(const Tavrolin::DbConnection& db);

    bool m_hasMaster = false;
    bool m_hasStay = false;
};

} // namespace Desk
