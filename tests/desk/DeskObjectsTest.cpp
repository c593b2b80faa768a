/*
 * Tests the desk's patient and webcam objects against a database, through their own fields and
 * through the ctlPHead banner that displays them. The fixture seeds one patient with an admission
 * and a visit, and a second with a nearly bare master row. A photograph goes from a source
 * callback through DeskWebcam into tbDeskPhotos, where a second webcam, a DeskPhotoStore or the
 * next load of the patient finds it again. The fixed clock and the shared user settings outlive a
 * single test, so TearDown puts both back. The message recorder shows whether the clerk was told
 * anything.
 */
#include "support/Child.h"
#include "support/DbTest.h"
#include "support/FakePatient.h"
#include "support/FakeUserSettings.h"
#include "support/MessageRecorder.h"

#include "DeskPatient.h"
#include "DeskWebcam.h"

#include "Tavrolin/banners/ctlPHead.h"
#include "Tavrolin/common/SharedState.h"
#include "Tavrolin/platform/Clock.h"
#include "Tavrolin/platform/db/Recordset.h"
#include "Tavrolin/platform/db/Statement.h"

#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace Tavrolin::Testing {
namespace {

QString boxText(QWidget& banner, const char* name)
{
    return child<QLineEdit>(banner, name).text();
}

// A picture that survives JPEG: two large plain halves.
QImage testPhoto(QColor left, QColor right, QSize size = QSize(300, 400))
{
    // A QImage made this way starts with undefined pixels, so the two rectangles must cover it
    // completely.
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(0, 0, size.width() / 2, size.height(), left);
    // The right half takes whatever width is left, so an odd width leaves no unpainted column: 301
    // is split into 150 and 151.
    p.fillRect(size.width() / 2, 0, size.width() - size.width() / 2, size.height(), right);
    return image;
}

// Allows a difference of up to 11 in each channel, since lossy storage does not give back exact
// colours: 200 against 189 passes, 200 against 188 does not. Alpha is not compared.
bool near(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) < 12 && std::abs(a.green() - b.green()) < 12 && std::abs(a.blue() - b.blue()) < 12;
}

class DeskObjectsTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Someone born on 1980-03-25 is 44 on this day, which agrees with the Age column below, so
        // the expected age does not drift with the real date.
        Clock::setFixed(QDateTime(QDate(2024, 6, 15), QTime(9, 0)));
        // The second row leaves birth date, address and civil status NULL on purpose; the test of
        // sparse records depends on it.
        exec(QStringLiteral(
            "insert into Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, BirthDate, Sex, "
            "HouseStreet, Barangay, CityMunicipalityPSGC, CivilStatus, Age) values "
            "('00000042', 'DELA CRUZ', 'JUAN', 'SANTOS', '1980-03-25', 'M', '12 Rizal St.', 'San Isidro', "
            "'58-02', '2', 44), "
            "('00000043', 'SANTOS', 'ANA', NULL, NULL, 'F', NULL, NULL, NULL, NULL, 30)"));
        // The admission has a time of day and the discharge is at midnight. The banner test
        // expects the first with its time and the second as a date alone.
        exec(QStringLiteral(
            "insert into Patient_Data.tbPatient (HospNum, IDNum, AdmDate, DischargeDate, ISPHIC, MedicareType, "
            "AccountNum) values ('00000042', '24-000100', '2024-06-10 14:15:37', '2024-06-14 00:00:00', 1, 'EP', "
            "'C-0002')"));
        exec(QStringLiteral("insert into Patient_Data.tbPatient2 (IDNum, Pexlane) values ('24-000100', 'P')"));
        exec(QStringLiteral(
            "insert into Patient_Data.tbOutPatient (HospNum, IDNum, AdmDate, AccountNum) values "
            "('00000042', '24-000200B', '2024-06-12 00:00:00', '00000042')"));
        // Two complaints for the same visit, an hour apart, so that a test can tell which of them
        // the banner takes.
        exec(QStringLiteral(
            "insert into Patient_Data.tbOutPatientHistory (IDNum, HospNum, ChiefComplaint, RecordDate) values "
            "('24-000200B', '00000042', 'FEVER', '2024-06-12 08:00:00'), "
            "('24-000200B', '00000042', 'FEVER AND COUGH', '2024-06-12 09:00:00')"));
        exec(QStringLiteral(
            "insert into Patient_Data.tbPatientDiagnosis (IDNum, HospNum, Diagnosis, RecordDate) values "
            "('24-000100', '00000042', 'DENGUE FEVER', '2024-06-10 15:00:00')"));
    }

    void TearDown() override
    {
        Clock::setFixed(QDateTime());
        // The banner test shares a settings object that is local to its body and already destroyed
        // when TearDown runs, so the pointer must not stay behind for the next test.
        SharedState::current().setUserSettings(nullptr);
        DbTest::TearDown();
    }

    MessageRecorder messages;
};

TEST_P(DeskObjectsTest, TheDeskPatientShowsAnAdmissionInTheBanner)
{
    std::unique_ptr<Desk::DeskPatient> patient =
        Desk::DeskPatient::load(db(), QStringLiteral("00000042"), QStringLiteral("24-000100"));
    EXPECT_TRUE(patient->hasMasterRow());
    EXPECT_TRUE(patient->hasStay());

    ctlPHead banner;
    banner.setMyPexlane(patient.get());
    EXPECT_TRUE(messages.empty()) << messages.texts().join(u'|').toStdString();
    // Many of these are composed or looked up, not copied: the full name joins three columns,
    // civil status 2 becomes Married, 58-02 becomes Antipolo City, Rizal, and EP becomes the
    // membership text. A change to the seeded rows or to the reference data has to be followed
    // here.
    const std::pair<const char*, const char*> expected[] = {
        {"txtHospNum", "00000042"},
        {"txtIDNum", "24-000100"},
        {"txtFullName", "DELA CRUZ, JUAN SANTOS"},
        {"txtBirthDate", "03/25/1980"},
        {"txtSex", "M"},
        {"txtAge", "44 yrs"},
        {"txtCivilStatus", "Married"},
        {"txtAddress", "12 Rizal St., San Isidro, Antipolo City, Rizal"},
        {"txtDiagnosis", "DENGUE FEVER"},
        {"txtMemberShip", "Member: EMPLOYED - PRIVATE SECTOR"},
        {"txtAdmissionType", "Pay"},
        {"txtDateAdmitted", "06/10/2024 02:15:37 PM"},
        {"txtDischargeDate", "06/14/2024"},
        {"txtAccountNum", "C-0002"},
        {"txtCompanyName", "TALA MANUFACTURING CORPORATION"},
        {"txtConfidential", "False"},
    };
    for (const auto& [box, value] : expected)
        EXPECT_EQ(boxText(banner, box), QString::fromUtf8(value)) << box;
}

TEST_P(DeskObjectsTest, TheDeskPatientShowsAVisitInTheBanner)
{
    // The hospital number is the same as in the admission test; the second number alone leads to
    // the outpatient row.
    std::unique_ptr<Desk::DeskPatient> patient =
        Desk::DeskPatient::load(db(), QStringLiteral("00000042"), QStringLiteral("24-000200B"));
    EXPECT_EQ(patient->patientType, u"O");
    ctlPHead banner;
    banner.setMyPexlane(patient.get());
    EXPECT_TRUE(messages.empty()) << messages.texts().join(u'|').toStdString();
    // The seeded AdmDate is at midnight, so no time follows the date, unlike the admission's
    // 02:15:37 PM.
    EXPECT_EQ(boxText(banner, "txtDateAdmitted"), u"06/12/2024");
    EXPECT_EQ(boxText(banner, "txtAccountNum"), u"00000042");
    // The visit's account number is the hospital number itself, and the banner then names no
    // company.
    EXPECT_EQ(boxText(banner, "txtCompanyName"), u"Personal");
    // The later of the two seeded complaints, 09:00 over 08:00.
    EXPECT_EQ(boxText(banner, "txtHistory"), u"FEVER AND COUGH");
    EXPECT_EQ(boxText(banner, "txtService(0)"), u"");
}

TEST_P(DeskObjectsTest, ANumberWithoutRowsGivesAPatientWithOnlyItsNumbers)
{
    // Neither number has a row, yet load still returns an object that the banner can show without
    // a message.
    std::unique_ptr<Desk::DeskPatient> fresh =
        Desk::DeskPatient::load(db(), QStringLiteral("00000099"), QStringLiteral("24-000999"));
    EXPECT_FALSE(fresh->hasMasterRow());
    EXPECT_FALSE(fresh->hasStay());
    ctlPHead banner;
    banner.setMyPexlane(fresh.get());
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(boxText(banner, "txtHospNum"), u"00000099");
    // Only the separators of "last, first middle" remain when all three names are empty: a comma
    // and two spaces.
    EXPECT_EQ(boxText(banner, "txtFullName"), u",  ");

    // Null columns read as empty; a missing birth date keeps the stored age.
    std::unique_ptr<Desk::DeskPatient> sparse =
        Desk::DeskPatient::load(db(), QStringLiteral("00000043"), QStringLiteral("24-000300"));
    EXPECT_TRUE(sparse->hasMasterRow());
    EXPECT_EQ(sparse->demographics->age, u"30");
    EXPECT_EQ(sparse->demographics->address->text, u"");
    EXPECT_TRUE(sparse->demographics->birthDate.isNull());
}

TEST_P(DeskObjectsTest, TheWebcamStoresAChosenFileForTheHospitalNumber)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("photo.png"));
    ASSERT_TRUE(testPhoto(QColor(200, 30, 30), QColor(30, 30, 200), QSize(1200, 1600)).save(file));

    Desk::DeskWebcam webcam(db());
    int chosen = 0;
    // The three callbacks are, in order: whether there is a camera, a picture from the camera, and
    // the path of a chosen file. With the first answering false the file is asked for, and the
    // counter shows how often.
    webcam.setSources({[] { return false; }, [](QWidget*) { return QImage(); },
                       [&](QWidget*) { ++chosen; return file; }});
    FakeUserSettings settings(&db(), QStringLiteral("EMP042"));

    // As the banner calls it.
    webcam.SetZorvekUser(&settings);
    webcam.setSaveToDatabase(true);
    webcam.setIDNumber(QStringLiteral("00000042"));
    webcam.TakePhoto();
    EXPECT_EQ(chosen, 1);
    const QImage photo = webcam.GetPhoto().value<QImage>();
    ASSERT_FALSE(photo.isNull());
    // 1600 is reduced to 640, a factor of 0.4, and 1200 by the same factor gives 480, so the
    // proportions are kept.
    EXPECT_EQ(photo.size(), QSize(480, 640));   // kept at most 640 pixels a side
    // The colours meet at x = 240, so samples at 100 and 380 lie well inside their halves, away
    // from any blending at the seam.
    EXPECT_TRUE(near(photo.pixelColor(100, 320), QColor(200, 30, 30)));
    EXPECT_TRUE(near(photo.pixelColor(380, 320), QColor(30, 30, 200)));

    // Stored with who took it, and found again by another webcam object and by the patient.
    Recordset rs = db().query(Statement(u"select HospNum, TakenBy from ").table(QStringLiteral("Patient_Data..tbDeskPhotos")));
    ASSERT_FALSE(rs.isEOF());
    EXPECT_EQ(rs.text(QStringLiteral("HospNum")), u"00000042");
    EXPECT_EQ(rs.text(QStringLiteral("TakenBy")), u"EMP042");
    rs.Close();
    // This object has taken no photograph, so what it returns can only come from the database.
    // Changing its number must also drop the earlier patient's picture, which the check with
    // 00000043 proves.
    Desk::DeskWebcam again(db());
    again.setIDNumber(QStringLiteral("00000042"));
    EXPECT_EQ(again.GetPhoto().value<QImage>().size(), QSize(480, 640));
    again.setIDNumber(QStringLiteral("00000043"));
    EXPECT_FALSE(again.GetPhoto().isValid());
    Desk::DeskPhotoStore store(db());
    // Passing the store is what lets load fill the patient's picture.
    std::unique_ptr<Desk::DeskPatient> patient =
        Desk::DeskPatient::load(db(), QStringLiteral("00000042"), QStringLiteral("24-000100"), &store);
    EXPECT_EQ(patient->picture.value<QImage>().size(), QSize(480, 640));

    // A second photograph replaces the first.
    ASSERT_TRUE(testPhoto(QColor(20, 160, 20), QColor(20, 160, 20)).save(file));
    webcam.TakePhoto();
    EXPECT_TRUE(near(webcam.GetPhoto().value<QImage>().pixelColor(10, 10), QColor(20, 160, 20)));
    Recordset count = db().query(Statement(u"select count(*) as n from ").table(QStringLiteral("Patient_Data..tbDeskPhotos")));
    EXPECT_EQ(count.text(QStringLiteral("n")), u"1");
    EXPECT_TRUE(messages.empty());
}

TEST_P(DeskObjectsTest, TheWebcamLeavesThingsAsTheyWereWhenTheClerkCancelsOrTheFileIsNoPicture)
{
    QTemporaryDir folder;
    // The name ends in .png but the content is text, so the refusal has to come from reading the
    // file and not from its suffix.
    const QString notAPicture = folder.filePath(QStringLiteral("notes.png"));
    {
        // The inner block closes the file, which flushes it to disk before the webcam opens it.
        QFile f(notAPicture);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("these are notes, not a photograph");
    }
    QString next;
    Desk::DeskWebcam webcam(db());
    // The lambda captures next by reference, so each step below changes the clerk's choice without
    // setting the sources again.
    webcam.setSources({[] { return false; }, [](QWidget*) { return QImage(); }, [&](QWidget*) { return next; }});
    webcam.setSaveToDatabase(true);
    webcam.setIDNumber(QStringLiteral("00000042"));

    next.clear();   // cancelled
    webcam.TakePhoto();
    EXPECT_FALSE(webcam.GetPhoto().isValid());
    EXPECT_TRUE(messages.empty());

    next = notAPicture;
    webcam.TakePhoto();
    EXPECT_FALSE(webcam.GetPhoto().isValid());
    // Cancelling was silent; an unreadable file gives exactly one message, and it starts with the
    // path so the clerk knows which file was meant.
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().text.startsWith(notAPicture + QStringLiteral(" is not a picture")))
        << messages.last().text.toStdString();

    // Without a hospital number there is nothing to keep it under: the clerk is told, no file asked.
    messages.clear();
    int asked = 0;
    webcam.setSources({[] { return false; }, [](QWidget*) { return QImage(); }, [&](QWidget*) { ++asked; return next; }});
    webcam.setIDNumber(QString());
    webcam.TakePhoto();
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(messages.count(), 1);
}

TEST_P(DeskObjectsTest, WithACameraThePhotographComesFromIt)
{
    Desk::DeskWebcam webcam(db());
    int files = 0;
    webcam.setSources({[] { return true; }, [](QWidget*) { return testPhoto(Qt::white, Qt::black); },
                       [&](QWidget*) { ++files; return QString(); }});
    // With saving off, the hospital number is still set but must not lead to a row in
    // tbDeskPhotos.
    webcam.setSaveToDatabase(false);
    webcam.setIDNumber(QStringLiteral("00000043"));
    webcam.TakePhoto();
    EXPECT_EQ(files, 0);
    // Not saved: the photograph taken is what GetPhoto gives, and nothing is stored.
    EXPECT_EQ(webcam.GetPhoto().value<QImage>(), testPhoto(Qt::white, Qt::black));
    Recordset count = db().query(Statement(u"select count(*) as n from ").table(QStringLiteral("Patient_Data..tbDeskPhotos")));
    EXPECT_EQ(count.text(QStringLiteral("n")), u"0");
}

TEST_P(DeskObjectsTest, TheBannerPhotographsThroughTheDesksWebcam)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("photo.jpg"));
    ASSERT_TRUE(testPhoto(QColor(240, 200, 40), QColor(240, 200, 40)).save(file));
    Desk::DeskWebcam webcam(db());
    webcam.setSources({[] { return false; }, [](QWidget*) { return QImage(); }, [&](QWidget*) { return file; }});
    // A user-settings object as the library reaches it: ZORVEKClasses.objWebcam.
    FakeHostObject settings;
    // The variant holds a plain pointer and owns nothing, so webcam is declared before settings
    // and outlives it.
    settings.addPart("ZORVEKClasses")->set("objWebcam", QVariant::fromValue<QObject*>(&webcam));
    settings.set("EmployeeCode", QStringLiteral("EMP007"));
    SharedState::current().setUserSettings(&settings);

    Desk::DeskPhotoStore store(db());
    std::unique_ptr<Desk::DeskPatient> patient =
        Desk::DeskPatient::load(db(), QStringLiteral("00000042"), QStringLiteral("24-000100"), &store);
    EXPECT_FALSE(patient->picture.isValid());
    ctlPHead banner;
    banner.setMyPexlane(patient.get());
    // The test gives the webcam neither a number, a user nor the save flag. The stored row checked
    // below therefore shows that the banner passes them on before the photograph is taken.
    banner.TakePatientPic();
    EXPECT_TRUE(messages.empty()) << messages.texts().join(u'|').toStdString();
    ASSERT_FALSE(banner.picture().isNull());
    EXPECT_TRUE(near(banner.picture().pixelColor(5, 5), QColor(240, 200, 40)));

    // The next load of the patient carries the photograph.
    patient = Desk::DeskPatient::load(db(), QStringLiteral("00000042"), QStringLiteral("24-000100"), &store);
    EXPECT_TRUE(near(patient->picture.value<QImage>().pixelColor(5, 5), QColor(240, 200, 40)));
    Recordset rs = db().query(Statement(u"select TakenBy from ").table(QStringLiteral("Patient_Data..tbDeskPhotos")));
    // The code comes from the EmployeeCode of the shared settings.
    EXPECT_EQ(rs.text(QStringLiteral("TakenBy")), u"EMP007");
}

TAVROLIN_DB_TEST_SUITE(DeskObjectsTest);

} // namespace
} // namespace Tavrolin::Testing
