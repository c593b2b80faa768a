/*
 * Builds a patient out of QObjects whose members are dynamic properties, looked up by name at run
 * time. The set method writes a value, addPart hangs a further object under a name, and
 * addTextPart joins the two; makeFakePatient fills a whole tree with them. Each part is a child of
 * the object above it, so deleting the patient frees everything.
 */
#include "support/FakePatient.h"

#include <QColor>

namespace Tavrolin::Testing {

FakeHostObject& FakeHostObject::set(const char* member, const QVariant& value)
{
    // Writing an invalid value would delete the dynamic property, so it is replaced by a null
    // text: the member stays there and reads as null. Use remove to make it disappear.
    setProperty(member, value.isValid() ? value : QVariant(QMetaType::fromType<QString>()));
    return *this;
}

FakeHostObject* FakeHostObject::addPart(const char* member)
{
    auto* p = new FakeHostObject(this);
    p->setObjectName(QString::fromLatin1(member));
    // Stored as a plain QObject pointer, the type that part asks for. Adding the same name twice
    // redirects the property to the new object, while the old one lives on as a child until the
    // parent is deleted.
    setProperty(member, QVariant::fromValue<QObject*>(p));
    return p;
}

FakeHostObject& FakeHostObject::addTextPart(const char* member, const QString& text)
{
    addPart(member)->set("Text", text);
    return *this;
}

FakeHostObject* FakeHostObject::part(const char* member) const
{
    const QVariant v = property(member);
    // A missing member gives an invalid variant and a member such as Room a text; neither carries
    // the pointer flag, so both give null.
    if (!(v.metaType().flags() & QMetaType::PointerToQObject))
        return nullptr;
    return qobject_cast<FakeHostObject*>(v.value<QObject*>());
}

void FakeHostObject::remove(const char* member)
{
    // Qt removes a dynamic property written with an invalid value.
    setProperty(member, QVariant());
}

QImage fakePatientPicture()
{
    // Size and colour are fixed, so a test can compare a picture it finds with a fresh call.
    QImage image(40, 50, QImage::Format_RGB32);
    image.fill(QColor(200, 40, 60));
    return image;
}

FakeHostObject* makeFakePatient(FakeStay stay, QObject* parent)
{
    auto* p = new FakeHostObject(parent);
    // Only IDNum and PatientType depend on the stay; everything below is the same for both.
    p->set("IDNum", stay == FakeStay::InPatient ? QStringLiteral("24-000123") : QStringLiteral("24-000456B"));
    p->set("PatientType", stay == FakeStay::InPatient ? QStringLiteral("I") : QStringLiteral("O"));
    p->set("Room", QStringLiteral("301-B"));
    p->set("HMORoomClass", QStringLiteral("SEMI-PRIVATE"));
    p->set("SpecializedItems", true);
    p->set("Picture", fakePatientPicture());

    FakeHostObject* d = p->addPart("Demographics");
    d->set("HospNum", QStringLiteral("00012345"));
    d->set("LastName", QStringLiteral("DELA CRUZ"));
    d->set("GivenName1", QStringLiteral("JUAN"));
    d->set("GivenName2", QStringLiteral("SANTOS"));
    d->set("BirthDate", QDate(1980, 3, 25));
    d->set("Sex", QStringLiteral("M"));
    d->set("Age", QStringLiteral("44 years"));
    d->addTextPart("CivilStatus", QStringLiteral("Married"));
    d->addTextPart("Address", QStringLiteral("12 RIZAL ST., SAN ISIDRO, ANTIPOLO CITY, RIZAL"));

    p->addTextPart("RoomClass", QStringLiteral("PRIVATE"));
    p->addTextPart("Diagnosis", QStringLiteral("COMMUNITY-ACQUIRED PNEUMONIA"));

    FakeHostObject* in = p->addPart("InPatient");
    in->set("Membership", QStringLiteral("MEMBER"));
    in->set("AdmissionType", QStringLiteral("PAY"));
    in->set("AdmDate", QDateTime(QDate(2024, 3, 10), QTime(14, 15, 37)));
    in->set("DischargeDate", QStringLiteral(""));
    FakeHostObject* inAccount = in->addPart("Account");
    inAccount->set("AccountNum", QStringLiteral("C-0007"));
    inAccount->set("CompanyName", QStringLiteral("PACIFIC TRADING CORP."));
    in->addPart("AttendingDoctor")->set("Name", QStringLiteral("DR. MARIA REYES"));
    // The third distinct room class, after SEMI-PRIVATE and PRIVATE on the patient itself, so the
    // value shows which member was read.
    in->addTextPart("RoomClass", QStringLiteral("WARD"));
    in->set("Confidential", false);
    in->set("OPDIDNum", QStringLiteral("OPD-0777"));

    FakeHostObject* out = p->addPart("OutPatient");
    out->set("VisitDate", QDateTime(QDate(2024, 3, 11), QTime(0, 0)));
    // A text, whereas VisitDate above is a QDateTime; readers meet both kinds.
    out->set("DischargeDate", QStringLiteral("03/11/2024"));
    FakeHostObject* outAccount = out->addPart("Account");
    outAccount->set("AccountNum", QStringLiteral("00012345"));
    outAccount->set("CompanyName", QStringLiteral("PERSONAL"));
    out->addPart("AttendingDoctor")->set("Name", QStringLiteral("DR. JOSE RIZAL"));
    const char* services[] = {"Service1", "Service2", "Service3", "Service4", "Service5"};
    // Adding 1 keeps text and member in step: Service1 holds "SERVICE 1", Service5 "SERVICE 5".
    for (int i = 0; i < 5; ++i)
        out->addTextPart(services[i], QStringLiteral("SERVICE %1").arg(i + 1));
    out->addTextPart("History", QStringLiteral("COUGH FOR 3 DAYS"));
    return p;
}

} // namespace Tavrolin::Testing
