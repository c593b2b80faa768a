// The examples of the API reference (docs/api), one per control and one per part of the
// component surface, built against the installed package and run by scripts/consumer-test on
// its embedded database. The code between the //! [name] markers is what the reference shows;
// the checks after it are this program's own. That code starts at the left margin because the
// reference shows it as it stands here. Examples that open a modal window or need the
// host's own objects (a webcam, a patient library) are built but only wired to a button.
//
//   tavrolin-examples DATABASE_DIR
#include "Tavrolin/banners/ctlHeader.h"
#include "Tavrolin/banners/ctlPHead.h"
#include "Tavrolin/common/HostHandOver.h"
#include "Tavrolin/common/clsDemographics.h"
#include "Tavrolin/component/Factory.h"
#include "Tavrolin/component/Registration.h"
#include "Tavrolin/component/TypeInfo.h"
#include "Tavrolin/entry/ctlAddress.h"
#include "Tavrolin/entry/ctlContact.h"
#include "Tavrolin/lookup/ctlBrowse.h"
#include "Tavrolin/lookup/ctlBrowseList.h"
#include "Tavrolin/patients/ctlPatientSearch.h"
#include "Tavrolin/platform/Dispatch.h"
#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/db/Connect.h"
#include "Tavrolin/record/ctlPatMaster.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>
#include <memory>

namespace {

int failures = 0;

void check(bool condition, const char* what)
{
    if (!condition) {
        ++failures;
        std::fprintf(stderr, "examples: FAILED %s\n", what);
    }
}

// A patient and stay of the host's database, read with the host's own Qt SQL.
struct Stay {
    QString hospNum;
    QString idNum;
};

Stay firstStay(const QString& folder)
{
    Stay stay;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("host"));
        db.setDatabaseName(QDir(folder).filePath(QStringLiteral("Patient_Data.db")));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(QStringLiteral("SELECT HospNum, IDNum FROM tbPatient ORDER BY IDNum LIMIT 1"), db);
            if (q.next())
                stay = {q.value(0).toString(), q.value(1).toString()};
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("host"));
    return stay;
}

std::unique_ptr<Tavrolin::DbConnection> startUp(const QString& folder, QWidget* window)
{
//! [host-startup]
std::unique_ptr<Tavrolin::DbConnection> db = Tavrolin::openSqlite(folder);   // the host owns it
auto* header = new Tavrolin::ctlHeader(window);
header->setCon(db.get());
header->Init();                       // the shared connection of this thread; code tables filled
header->setUserID(QStringLiteral("EMP-0042"));   // "Entry By" of the rows a save writes
//! [host-startup]
    check(header->Con() == db.get(), "ctlHeader::Con reads back the connection");
    return db;
}

void handOverWithoutHeader(Tavrolin::DbConnection* connection, QObject* userSettings)
{
//! [host-handover]
// A host that shows only the record: connection, user and user-settings object in one call.
Tavrolin::setSharedConnection(connection, QStringLiteral("EMP-0042"), userSettings);
//! [host-handover]
}

void headerExample(QWidget* window, const Stay& stay)
{
    auto* layout = window->layout();
//! [ctlHeader]
auto* header = new Tavrolin::ctlHeader(window);
layout->addWidget(header);            // its sizeHint is its designed size
// Whenever the patient in hand changes:
header->setHospNum(stay.hospNum);     // also enables "&Demographics"
header->setIdNum(stay.idNum);
header->setPatientName(QStringLiteral("DELA CRUZ, JUAN"));
header->setRights(QStringLiteral("E"));   // "E": the clerk may press "&Update" in the record
// The clerk presses "&Demographics", or the host opens the record itself (modal):
auto* open = new QPushButton(QStringLiteral("Open record"), window);
QObject::connect(open, &QPushButton::clicked, header, &Tavrolin::ctlHeader::ShowDemographics);
//! [ctlHeader]
    check(header->MyHospNum() == stay.hospNum && header->MyIDNum() == stay.idNum,
          "ctlHeader::MyHospNum and MyIDNum follow HospNum and IdNum");
}

void searchExample(QWidget* window, Tavrolin::DbConnection* connection)
{
//! [ctlPatientSearch]
auto* search = new Tavrolin::ctlPatientSearch(window);
search->setCoNN(connection);
search->Init();                       // the 20 newest admissions
// A host that opens admissions itself; without a handler a double-click opens the record.
search->setChooseHandler([search] {
    qInfo() << "chosen:" << search->strHospNum() << search->strIDNum();
});
//! [ctlPatientSearch]
    check(search->CoNN() == connection, "ctlPatientSearch::CoNN reads back the connection");
}

void recordExample(QWidget* window, const Stay& stay)
{
    auto* layout = window->layout();
//! [ctlPatMaster]
auto* record = new Tavrolin::ctlPatMaster(window);
layout->addWidget(record);
QObject::connect(record, &Tavrolin::ctlPatMaster::Saved, [] { qInfo() << "record saved"; });
record->setHospNum(stay.hospNum);     // in this order: HospNum, IdNum, Rights
record->setIdNum(stay.idNum);         // sets the form up and loads the record
record->setRights(QStringLiteral("E"));
//! [ctlPatMaster]
    check(record->MyHospNum() == stay.hospNum && record->MyRights() == QStringLiteral("E"),
          "ctlPatMaster::MyHospNum and MyRights follow HospNum and Rights");

    auto* save = new QPushButton(QStringLiteral("Save"), window);
    QObject::connect(save, &QPushButton::clicked, record, [record] {
//! [ctlPatMaster-save]
// What "Sa&ve" does, called by the host: ValidateData first, since Save writes the sex it checked.
try {
    if (record->ValidateData() && record->Save())
        qInfo() << "written";
} catch (const Tavrolin::Error& e) {   // nothing of the failed step was written
    qWarning() << e.number() << e.description();
}
//! [ctlPatMaster-save]
    });
    check(record->ValidateDate(QStringLiteral("02/29/2000")) && !record->ValidateDate(QStringLiteral("02/30/2000")),
          "ctlPatMaster::ValidateDate");
}

void browseListExample(QWidget* window)
{
//! [ctlBrowseList]
auto* occupation = new Tavrolin::ctlBrowseList(window);
occupation->setTable(QStringLiteral("Build_File.dbo.tbcoOccupation"));
occupation->setIDField(QStringLiteral("Code"));
occupation->setDescField(QStringLiteral("Description"));
occupation->setTitle(QStringLiteral("Occupation"));   // the caption "Occupation:"
QObject::connect(occupation, &Tavrolin::ctlBrowseList::NewSelection, [occupation] {
    qInfo() << "chosen:" << occupation->ValueID() << occupation->Value();
});
occupation->setValueID(QStringLiteral("002"));   // a stored code: its description follows
//! [ctlBrowseList]
    check(occupation->Value() == QStringLiteral("FISHERMAN"), "ctlBrowseList shows the description of code 002");
    occupation->AutoFindID(QStringLiteral("FARMER"));
    check(occupation->ValueID() == QStringLiteral("001"), "ctlBrowseList::AutoFindID finds code 001");
}

void browseExample(QWidget* window)
{
//! [ctlBrowse]
auto* religion = new Tavrolin::ctlBrowse(window);
religion->setTable(QStringLiteral("Build_File.dbo.tbCoReligion"));
religion->setIDField(QStringLiteral("ReligionID"));
religion->setDescField(QStringLiteral("Religion"));
religion->setTitle(QStringLiteral("Religion"));
religion->Init();                     // the frame caption
religion->Refresh();                  // fills the list
//! [ctlBrowse]
    check(religion->Title() == QStringLiteral("Religion"), "ctlBrowse::Title");
}

void addressExample(QWidget* window)
{
//! [ctlAddress]
auto* address = new Tavrolin::ctlAddress(window);
address->setHouseNo(QStringLiteral("12 Session Road"));
address->setMunicipality(QStringLiteral("11-02"));   // Baguio City; its province is shown too
address->setZipcode(QStringLiteral("2600"));         // shows "Baguio City, Benguet"
address->setBarangay(QStringLiteral("Session Road Area"));
// Read back to save: HouseNo(), Barangay(), Municipality(), Zipcode(), Country().
address->setFindAddressShown(false);  // a host that wants the designed block without the search
//! [ctlAddress]
    check(address->ZipcodeName() == QStringLiteral("Baguio City, Benguet"), "ctlAddress::ZipcodeName of 2600");
    check(address->Municipality() == QStringLiteral("11-02"), "ctlAddress::Municipality");
}

void contactExample(QWidget* window)
{
//! [ctlContact]
auto* mother = new Tavrolin::ctlContact(window);
mother->setContactType(QStringLiteral("Mother"));   // the frame's caption
mother->setUsesJob(false);            // the frame closes up around the parts left out
mother->setFullName(QStringLiteral("MARIA|SANTOS|DELA CRUZ"));   // first|middle|last
mother->setMobileNumber(QStringLiteral("09171234567"));
//! [ctlContact]
    check(mother->LastName() == QStringLiteral("DELA CRUZ") && mother->MiddleName() == QStringLiteral("SANTOS"),
          "ctlContact::FullName splits into the three name parts");
}

// Needs the host's patient object and, for the photograph, its user-settings object.
void bannerExample(Tavrolin::ctlPHead* banner, QObject* patient)
{
//! [ctlPHead]
banner->setMyPexlane(patient);        // the host's patient object, loaded for the stay in hand
qInfo() << banner->HospNum() << banner->PatientName() << banner->Room();
banner->TakePatientPic();             // through the user-settings object's webcam object
//! [ctlPHead]
}

void ageExample()
{
//! [clsDemographics]
Tavrolin::clsDemographics ages;
const short years = ages.ComputeAge(QStringLiteral("03/10/2000"), QStringLiteral("01/03/2027"));   // 26
//! [clsDemographics]
    check(years == 26, "clsDemographics::ComputeAge in whole years");
}

void factoryExample(QWidget* window)
{
//! [factory]
for (const QString& id : Tavrolin::programmaticIds())       // "Tavrolin.ctlBrowse", ...
    qInfo() << id;
QWidget* address = Tavrolin::createControl(QStringLiteral("Tavrolin.ctlAddress"), window);
try {
    Tavrolin::createControl(QStringLiteral("Tavrolin.frmBrowse"), window);   // internal
} catch (const Tavrolin::Error& e) {
    qInfo() << e.number();            // 429
}
//! [factory]
    check(qobject_cast<Tavrolin::ctlAddress*>(address) != nullptr, "createControl made a ctlAddress");
}

void typeInfoExample()
{
//! [typeinfo]
const Tavrolin::ClassTypeInfo* info = Tavrolin::typeInfo(u"ctlPatMaster");
for (const Tavrolin::MemberInfo& m : info->members)   // in slot order: MyHospNum, MyRights, ...
    qInfo() << m.name << m.type << m.parameters << m.returnType;
//! [typeinfo]
    check(info && info->members.first().name == QStringLiteral("MyHospNum") && info->events.size() == 1,
          "typeInfo of ctlPatMaster");
}

void dispatchExample(QWidget* window)
{
//! [dispatch]
QWidget* field = Tavrolin::createControl(QStringLiteral("Tavrolin.ctlBrowseList"), window);
Tavrolin::Dispatch::set(field, "Table", QStringLiteral("Build_File.dbo.tbcoOccupation"));
Tavrolin::Dispatch::set(field, "IDField", QStringLiteral("Code"));
Tavrolin::Dispatch::set(field, "DescField", QStringLiteral("Description"));
Tavrolin::Dispatch::set(field, "Title", QStringLiteral("Occupation"));   // write-only: setTitle
Tavrolin::Dispatch::call(field, "AutoFindID", {QStringLiteral("FARMER")});
const QString code = Tavrolin::Dispatch::get(field, "valueid").toString();   // "001", any case
//! [dispatch]
    check(code == QStringLiteral("001"), "Dispatch reaches ctlBrowseList by member name");
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: tavrolin-examples DATABASE_DIR\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    try {
        QWidget window;
        new QVBoxLayout(&window);
        QObject userSettings;   // a host's own object; nothing here asks it for anything
        const Stay stay = firstStay(folder);
        check(!stay.hospNum.isEmpty(), "the database holds an admission");

        std::unique_ptr<Tavrolin::DbConnection> db = startUp(folder, &window);
        handOverWithoutHeader(db.get(), &userSettings);
        headerExample(&window, stay);
        searchExample(&window, db.get());
        recordExample(&window, stay);
        browseListExample(&window);
        browseExample(&window);
        addressExample(&window);
        contactExample(&window);
        ageExample();
        factoryExample(&window);
        typeInfoExample();
        dispatchExample(&window);
        auto* banner = new Tavrolin::ctlPHead(&window);
        auto* photograph = new QPushButton(QStringLiteral("Photograph"), &window);
        QObject::connect(photograph, &QPushButton::clicked, banner, [banner] { bannerExample(banner, nullptr); });
        window.show();
        app.processEvents();
    } catch (const Tavrolin::Error& e) {
        std::fprintf(stderr, "examples: Tavrolin::Error %d: %s\n", e.number(), qPrintable(e.description()));
        return 1;
    }
    if (failures == 0)
        std::fprintf(stderr, "examples: every example ran as the reference says\n");
    return failures == 0 ? 0 : 1;
}
