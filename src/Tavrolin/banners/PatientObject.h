#pragma once

// The patient object of the host's in-house patient library, as the information banner
// (ctlPHead) reads it: a QObject already loaded for the patient and stay in hand, reached late
// bound, member by member, through Dispatch. Members are Q_PROPERTYs (or dynamic properties,
// or public Q_INVOKABLE readers without arguments); a part is a member whose value is another
// such object. A member or part the object lacks raises error 438 at the read that needs it, a
// null object error 91, so the banner stops exactly there.
//
// Patient object
//   IDNum             text      admission or visit number
//   PatientType       text      "I" in-patient, "O" out-patient
//   Room              text
//   HMORoomClass      text
//   SpecializedItems  Boolean
//   Picture           picture   QImage, QPixmap, or encoded image bytes; null for none
//   Demographics      part      HospNum, LastName, GivenName1, GivenName2 (shown in that
//                               order after the last name), BirthDate (date), Sex, Age (text),
//                               CivilStatus (text part), Address (text part); BloodType
//                               (text) when the object has one
//   RoomClass         text part
//   Diagnosis         text part
//   InPatient         part      Membership, AdmissionType, AdmDate (date), DischargeDate (text),
//                               Account (AccountNum, CompanyName), AttendingDoctor (Name, any
//                               value), RoomClass (text part), Confidential (Boolean), OPDIDNum.
//                               Present for every patient type: the banner always reads its
//                               OPD ID number.
//   OutPatient        part      VisitDate (date), DischargeDate (text), Account,
//                               AttendingDoctor, Service1 .. Service5 (text parts),
//                               History (text part)
// A text part offers `Text`.

#include <QImage>
#include <QObject>
#include <QString>
#include <QVariant>

namespace Tavrolin::PatientObject {

namespace Member {
inline constexpr char IDNum[] = "IDNum";
inline constexpr char PatientType[] = "PatientType";
inline constexpr char Room[] = "Room";
inline constexpr char HMORoomClass[] = "HMORoomClass";
inline constexpr char SpecializedItems[] = "SpecializedItems";
inline constexpr char Picture[] = "Picture";
inline constexpr char Demographics[] = "Demographics";
inline constexpr char RoomClass[] = "RoomClass";
inline constexpr char Diagnosis[] = "Diagnosis";
inline constexpr char InPatient[] = "InPatient";
inline constexpr char OutPatient[] = "OutPatient";

inline constexpr char HospNum[] = "HospNum";
inline constexpr char LastName[] = "LastName";
inline constexpr char GivenName1[] = "GivenName1";
inline constexpr char GivenName2[] = "GivenName2";
inline constexpr char BirthDate[] = "BirthDate";
inline constexpr char Sex[] = "Sex";
inline constexpr char Age[] = "Age";
inline constexpr char CivilStatus[] = "CivilStatus";
inline constexpr char Address[] = "Address";
inline constexpr char BloodType[] = "BloodType";

inline constexpr char Membership[] = "Membership";
inline constexpr char AdmissionType[] = "AdmissionType";
inline constexpr char AdmDate[] = "AdmDate";
inline constexpr char VisitDate[] = "VisitDate";
inline constexpr char DischargeDate[] = "DischargeDate";
inline constexpr char Account[] = "Account";
inline constexpr char AccountNum[] = "AccountNum";
inline constexpr char CompanyName[] = "CompanyName";
inline constexpr char AttendingDoctor[] = "AttendingDoctor";
inline constexpr char Name[] = "Name";
inline constexpr char Confidential[] = "Confidential";
inline constexpr char OPDIDNum[] = "OPDIDNum";
inline constexpr char History[] = "History";
inline constexpr char Text[] = "Text";
} // namespace Member

// The out-patient part's services, Service1 to Service5.
constexpr int kServices = 5;
QByteArray serviceMember(int index);   // index 0 to 4

// A member's value (error 91 for a null object, 438 for a member it lacks).
QVariant value(QObject* object, const char* member);
// A part: the member's value as an object; a value that is no object gives null, so the next
// read of it raises error 91.
QObject* part(QObject* object, const char* member);
// `Text` of a text part.
QVariant partText(QObject* object, const char* member);

// How the banner shows a value: null as "", a flag as True or False, a date in mm/dd/yyyy with
// the time of day after it unless it is midnight, anything else as its text.
QString displayText(const QVariant& value);
// A flag as the words True or False.
QString flagText(const QVariant& value);
// A picture value as an image: QImage, QPixmap, encoded image bytes; null (or invalid) gives a
// null image. Anything else raises error 13.
QImage pictureOf(const QVariant& value);

} // namespace Tavrolin::PatientObject
