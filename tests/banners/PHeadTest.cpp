/*
 * Drives the patient banner with fake host objects and checks its boxes, captions, photograph and
 * messages. Assigning a patient through setMyPexlane runs the fill at once; the tests then find
 * the child widgets by object name and compare what they show. A fill that fails raises no
 * exception to the test: it leaves a message in the fixture's recorder and the boxes as far as
 * they were written. The user settings and the picture window are held in SharedState, beyond the
 * life of one banner, so the fixture resets them after each test.
 */
#include "support/Child.h"
#include "support/FakePatient.h"
#include "support/FakeUserSettings.h"
#include "support/MessageRecorder.h"

#include "Tavrolin/banners/PatientObject.h"
#include "Tavrolin/banners/ctlPHead.h"
#include "Tavrolin/banners/frmPIC.h"
#include "Tavrolin/common/SharedState.h"
#include "Tavrolin/platform/Dispatch.h"
#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/ui/Twips.h"

#include <QBuffer>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <map>
#include <memory>

namespace Tavrolin::Testing {
namespace {

QString text(QWidget& w, const char* box)
{
    return child<QLineEdit>(w, box).text();
}

QString caption(QWidget& w, const char* label)
{
    return child<QLabel>(w, label).text();
}

using Expected = std::map<std::string, QString>;

// Looks only at the boxes named in the map, so a box that must stay untouched has to be listed
// with its old value. An empty map checks nothing. EXPECT rather than ASSERT lets one run report
// all the differing boxes, each with its name.
void expectBoxes(ctlPHead& banner, const Expected& expected)
{
    for (const auto& [box, value] : expected)
        EXPECT_EQ(text(banner, box.c_str()), value) << box;
}

class PHeadTest : public ::testing::Test {
protected:
    // Runs after the test body has ended. Settings installed by a test are locals of that body and
    // are already destroyed here, so the shared pointer must not reach the next test. The picture
    // window is null unless a click has opened it, and closing it only hides it.
    void TearDown() override
    {
        SharedState::current().setUserSettings(nullptr);
        if (QWidget* w = SharedState::current().pictureWindow)
            w->close();
    }

    // Built anew with the fixture, so each test starts with an empty list. Tests that loop over
    // cases must call clear() themselves, or the counts add up from case to case.
    MessageRecorder messages;
};

// ---- layout ------------------------------------------------------------------------------

TEST_F(PHeadTest, SixPagesWithTheirBoxesAndCaptions)
{
    ctlPHead banner;
    auto* tabs = &child<QTabWidget>(banner, QStringLiteral("SSTab1"));
    // Fatal on purpose: widget(i) gives null for a missing page, and the page pointers are
    // dereferenced below.
    ASSERT_EQ(tabs->count(), 6);
    const char* pages[] = {"&Patient Information", "Registration Details", "Other Info", "Diagnosis",
                           "Reg Type", "Service"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(tabs->tabText(i), QString::fromLatin1(pages[i]));
    EXPECT_EQ(tabs->currentIndex(), 0);

    struct Box {
        // Zero-based tab index, in the order of the captions in pages.
        int page;
        const char* box;
        const char* label;   // "" for a box without a caption
    };
    const Box boxes[] = {
        {0, "txtFullName", ""}, {0, "txtHospNum", "HospNum"}, {0, "txtIDNum", "IDNum"},
        {0, "txtSex", "Sex"}, {0, "txtAge", "Age"}, {0, "txtRoom", "Room"},
        {0, "txtRoomClass", "Class"}, {0, "txtAttendingDr", "Attending Dr"},
        {0, "txtConfidential", "Confidential"},
        {1, "txtDateAdmitted", "Register Date"}, {1, "txtDischargeDate", "Discharge Date"},
        {1, "txtAccountNum", "Account No."}, {1, "txtCompanyName", "Company"}, {1, "txtInOut", ""},
        {1, "txtAdiet", "Diet"},
        {2, "txtLastName", "Last Name"}, {2, "txtFirstName", "First Name"},
        {2, "txtMiddleName", "Middle Name"}, {2, "txtBirthDate", "Birthdate"},
        {2, "txtCivilStatus", "Status"}, {2, "txtAddress", "Address"}, {2, "txtBloodType", "BloodType"},
        {3, "txtDiagnosis", "Diagnosis"}, {3, "txtHistory", "History"},
        {4, "txtOPDIDnum", "OPD ID Num:"}, {4, "txtAdmissionType", "Reg. type"},
        {4, "txtMemberShip", "PH Membership"}, {4, "txtVIP", "VIP"},
        {5, "txtService(0)", "Service"}, {5, "txtService(1)", "Service"}, {5, "txtService(2)", "Service"},
        {5, "txtService(3)", "Service"}, {5, "txtService(4)", "Service"},
    };
    for (const Box& b : boxes) {
        SCOPED_TRACE(b.box);
        QWidget* page = tabs->widget(b.page);
        // The search starts at the page, not at the banner, so a box placed on the wrong tab is
        // not found.
        auto* box = &child<QLineEdit>(*page, b.box);
        EXPECT_TRUE(box->isReadOnly());
        QString label;
        // A caption belongs to a box through its buddy, not through its position or name. With no
        // such label, as for txtFullName, label stays a null QString, which compares equal to the
        // "" in the table.
        for (QLabel* l : page->findChildren<QLabel*>()) {
            if (l->buddy() == box)
                label = l->text();
        }
        EXPECT_EQ(label, QString::fromLatin1(b.label));
    }
    // The references returned here are dropped; the lines are there for the lookup of that type
    // and name on that page.
    child<QLabel>(*tabs->widget(0), "Picture1");
    child<QFrame>(*tabs->widget(1), "fraIN");
    child<QLabel>(*tabs->widget(4), "lblHMORoomClass");
    child<QLabel>(*tabs->widget(4), "lblSpecializedItems");
    EXPECT_EQ(child<QPushButton>(*tabs->widget(4), "cmdDemographics").text(), u"Demographics");

    // Texts shown before any patient is assigned. Later tests use "Patient Name" to tell a
    // full-name box that was never written from one that was filled.
    EXPECT_EQ(text(banner, "txtFullName"), u"Patient Name");
    EXPECT_EQ(text(banner, "txtER"), u"ER");
    EXPECT_EQ(banner.sizeHint(), twipsSize(11805, 1635));
}

TEST_F(PHeadTest, WideningTheBannerWidensItsPagesAndKeepsTheirHeight)
{
    ctlPHead banner;
    auto* tabs = &child<QTabWidget>(banner, QStringLiteral("SSTab1"));
    banner.show();
    // The widths below are meaningful only once the window is really on screen and its pages have
    // been laid out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&banner));
    const int pageHeight = tabs->height();
    EXPECT_EQ(pageHeight, twips(1500));

    // Each size starts from the one before: wide, then narrow and tall, then wide and low. The
    // banner's height changes at each step while the tab widget's must not.
    for (const QSize size : {QSize(1200, 109), QSize(600, 300), QSize(1601, 60)}) {
        SCOPED_TRACE(size.width());
        const int pageWidthBefore = tabs->currentWidget()->width();
        banner.resize(size);
        // Lets posted events, such as a pending layout, run before the widths are read.
        QCoreApplication::processEvents();
        // The tab widget is 20 twips narrower than the banner. The subtraction is done in twips,
        // before the conversion, so that rounding to pixels happens only once.
        EXPECT_EQ(tabs->width(), twips(size.width() * kTwipsPerPixel - 20));
        EXPECT_EQ(tabs->height(), pageHeight);
        // Growth is expected only for the steps to 1200 and 1601. The step to 600 shrinks the
        // page, so comparing it with the width before would fail.
        if (size.width() > 1000)
            EXPECT_GT(tabs->currentWidget()->width(), pageWidthBefore);
    }
}

// ---- GetData -----------------------------------------------------------------------------

TEST_F(PHeadTest, AnInPatientFillsTheBoxesInOrder)
{
    // The test keeps ownership; the banner is only lent the pointer. Declared before the banner,
    // the patient is also destroyed after it.
    std::unique_ptr<FakeHostObject> patient(makeFakePatient(FakeStay::InPatient));
    ctlPHead banner;
    banner.setMyPexlane(patient.get());

    // A read that fails stops the fill with a message, so an empty list shows that it ran to its
    // end. The recorded texts are printed to name the failing step.
    EXPECT_TRUE(messages.empty()) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(banner.myPexlane2(), patient.get());
    expectBoxes(banner, {
        {"txtHospNum", "00012345"},
        {"txtIDNum", "24-000123"},
        {"txtFullName", "DELA CRUZ, JUAN SANTOS"},
        {"txtLastName", "DELA CRUZ"},
        {"txtBirthDate", "03/25/1980"},
        {"txtSex", "M"},
        {"txtAge", "44 years"},
        {"txtRoomClass", "WARD"},   // the admission's, replacing the patient's
        {"txtCivilStatus", "Married"},
        {"txtRoom", "301-B"},
        {"txtAddress", "12 RIZAL ST., SAN ISIDRO, ANTIPOLO CITY, RIZAL"},
        {"txtDiagnosis", "COMMUNITY-ACQUIRED PNEUMONIA"},
        {"txtMemberShip", "MEMBER"},
        {"txtAdmissionType", "PAY"},
        {"txtDateAdmitted", "03/10/2024 02:15:37 PM"},
        {"txtDischargeDate", ""},
        {"txtAccountNum", "C-0007"},
        {"txtCompanyName", "PACIFIC TRADING CORP."},
        {"txtAttendingDr", "DR. MARIA REYES"},
        {"txtConfidential", "False"},
        {"txtOPDIDnum", "OPD-0777"},
        // the name's parts as the name line has them; the fake offers no blood type
        {"txtFirstName", "JUAN"}, {"txtMiddleName", "SANTOS"},
        // left as they are
        {"txtBloodType", ""}, {"txtVIP", ""},
        {"txtInOut", ""}, {"txtAdiet", ""}, {"txtER", "ER"}, {"txtHistory", ""}, {"txtService(0)", ""},
    });
    EXPECT_EQ(caption(banner, "lblHMORoomClass"), u"HMORoomClass: SEMI-PRIVATE");
    EXPECT_EQ(caption(banner, "lblSpecializedItems"), u"SpecializedItems: True");
    EXPECT_FALSE(child<QFrame>(banner, QStringLiteral("fraIN")).isHidden());
    EXPECT_EQ(banner.picture(), fakePatientPicture());

    // The banner's properties give the same text as the matching boxes, so InOut is empty here
    // because nothing wrote txtInOut.
    EXPECT_EQ(banner.HospNum(), u"00012345");
    EXPECT_EQ(banner.IdNum(), u"24-000123");
    EXPECT_EQ(banner.PatientName(), u"DELA CRUZ, JUAN SANTOS");
    EXPECT_EQ(banner.Room(), u"301-B");
    EXPECT_EQ(banner.AdmDate(), u"03/10/2024 02:15:37 PM");
    EXPECT_EQ(banner.InOut(), u"");
    // As a host reaches them, by name.
    EXPECT_EQ(Dispatch::get(&banner, "PatientName").toString(), u"DELA CRUZ, JUAN SANTOS");
    EXPECT_EQ(Dispatch::getObject(&banner, "myPexlane2"), patient.get());
}

TEST_F(PHeadTest, AnOutPatientHidesTheInPatientFrameAndFillsTheFiveServices)
{
    // Both patients go through one banner, so values left over from the first can be seen after
    // the second.
    std::unique_ptr<FakeHostObject> admitted(makeFakePatient(FakeStay::InPatient));
    std::unique_ptr<FakeHostObject> visit(makeFakePatient(FakeStay::OutPatient));
    // Gives the visit its own number: the box must go from 00012345 to 00099999, which proves that
    // the demographic part is filled again for the second patient.
    visit->part("Demographics")->set("HospNum", QStringLiteral("00099999"));
    ctlPHead banner;
    banner.setMyPexlane(admitted.get());
    banner.setMyPexlane(visit.get());

    EXPECT_TRUE(messages.empty()) << messages.texts().join(u'|').toStdString();
    // isHidden reads the frame's own state. isVisible would be false in either case, because the
    // banner itself is never shown.
    EXPECT_TRUE(child<QFrame>(banner, QStringLiteral("fraIN")).isHidden());
    expectBoxes(banner, {
        {"txtHospNum", "00099999"},
        {"txtIDNum", "24-000456B"},
        {"txtRoomClass", "PRIVATE"},            // the patient's room class stays
        {"txtDateAdmitted", "03/11/2024"},       // a visit at midnight shows no time
        {"txtDischargeDate", "03/11/2024"},
        {"txtAccountNum", "00012345"},
        {"txtCompanyName", "PERSONAL"},
        {"txtAttendingDr", "DR. JOSE RIZAL"},
        {"txtService(0)", "SERVICE 1"}, {"txtService(1)", "SERVICE 2"}, {"txtService(2)", "SERVICE 3"},
        {"txtService(3)", "SERVICE 4"}, {"txtService(4)", "SERVICE 5"},
        {"txtHistory", "COUGH FOR 3 DAYS"},
        {"txtOPDIDnum", "OPD-0777"},
        // the out-patient path leaves the previous patient's admission boxes
        {"txtMemberShip", "MEMBER"}, {"txtAdmissionType", "PAY"}, {"txtConfidential", "False"},
    });

    // Back to an in-patient: the frame shows again, the services keep the visit's values.
    banner.setMyPexlane(admitted.get());
    EXPECT_FALSE(child<QFrame>(banner, QStringLiteral("fraIN")).isHidden());
    EXPECT_EQ(text(banner, "txtService(4)"), u"SERVICE 5");
}

TEST_F(PHeadTest, AnUnknownTypeSaysSoOnceThenStillShowsThePhotographAndTheOpdNumber)
{
    // An empty string, a letter the banner does not take and an unset value must all end in the
    // same branch.
    for (const QVariant& type : {QVariant(QStringLiteral("")), QVariant(QStringLiteral("i")), QVariant()}) {
        SCOPED_TRACE(type.toString().toStdString());
        messages.clear();
        std::unique_ptr<FakeHostObject> patient(makeFakePatient(FakeStay::InPatient));
        patient->set("PatientType", type);
        ctlPHead banner;
        banner.setMyPexlane(patient.get());
        // Fatal, because last() below needs a recorded message.
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().text, u"no patient type");
        EXPECT_EQ(messages.last().buttons, MsgButtons::OK);
        EXPECT_EQ(messages.last().icon, MsgIcon::None);
        EXPECT_EQ(messages.last().title, u"Tavrolin");
        EXPECT_EQ(banner.picture(), fakePatientPicture());
        // Photograph and OPD number are read after the branch on the patient type, so an unknown
        // type does not prevent them.
        EXPECT_EQ(text(banner, "txtOPDIDnum"), u"OPD-0777");
        EXPECT_EQ(text(banner, "txtDateAdmitted"), u"");
        // Neither stay was filled, so the patient's own room class remains; an in-patient's
        // admission would have replaced PRIVATE with WARD.
        EXPECT_EQ(text(banner, "txtRoomClass"), u"PRIVATE");
    }
}

TEST_F(PHeadTest, AFailureStopsTheFillThereAndKeepsWhatWasFilled)
{
    // The two texts differ in the middle only: this one is for a member that is missing, the next
    // for a member that exists but holds no object, and also for a banner without a patient.
    const QString lacks = QStringLiteral("Demographics: Object doesn't support this property or method. Try updated Pexlane.DLL");
    const QString noObject = QStringLiteral("Demographics: Object variable or With block variable not set. Try updated Pexlane.DLL");
    struct Case {
        const char* what;
        // Damages one thing in an otherwise complete patient, so the message can come only from
        // that.
        std::function<void(FakeHostObject&)> spoil;
        QString message;
        Expected filled;      // boxes the fill reached
        Expected untouched;   // boxes after the failure, as they were
    };
    // The rows follow the order of the fill: demographics, diagnosis, admission, picture, OPD
    // number. Without GivenName2, for example, the two numbers are already written, but the full
    // name still reads "Patient Name" and the last name is empty. In the picture rows
    // txtConfidential is filled and txtOPDIDnum is not, which places the picture between them.
    // Moving a read in the fill can therefore break a row here.
    const Case cases[] = {
        {"no demographic part", [](FakeHostObject& p) { p.remove("Demographics"); }, lacks,
         {}, {{"txtHospNum", ""}, {"txtFullName", "Patient Name"}}},
        {"a demographic part that is no object", [](FakeHostObject& p) { p.set("Demographics", QStringLiteral("x")); },
         noObject, {}, {{"txtHospNum", ""}}},
        {"no second given name", [](FakeHostObject& p) { p.part("Demographics")->remove("GivenName2"); }, lacks,
         {{"txtHospNum", "00012345"}, {"txtIDNum", "24-000123"}},
         {{"txtFullName", "Patient Name"}, {"txtLastName", ""}}},
        {"no diagnosis part", [](FakeHostObject& p) { p.remove("Diagnosis"); }, lacks,
         {{"txtRoom", "301-B"}, {"txtAddress", "12 RIZAL ST., SAN ISIDRO, ANTIPOLO CITY, RIZAL"}},
         {{"txtDiagnosis", ""}, {"txtDateAdmitted", ""}}},
        {"an admission without an account", [](FakeHostObject& p) { p.part("InPatient")->remove("Account"); }, lacks,
         {{"txtMemberShip", "MEMBER"}, {"txtAdmissionType", "PAY"}, {"txtDateAdmitted", "03/10/2024 02:15:37 PM"},
          {"txtDischargeDate", ""}},
         {{"txtAccountNum", ""}, {"txtOPDIDnum", ""}}},
        {"no picture member", [](FakeHostObject& p) { p.remove("Picture"); }, lacks,
         {{"txtConfidential", "False"}}, {{"txtOPDIDnum", ""}}},
        {"a picture that is no picture", [](FakeHostObject& p) { p.set("Picture", 42); },
         QStringLiteral("Demographics: Type mismatch. Try updated Pexlane.DLL"),
         {{"txtConfidential", "False"}}, {{"txtOPDIDnum", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        std::unique_ptr<FakeHostObject> patient(makeFakePatient(FakeStay::InPatient));
        // Must come before the assignment below, which already runs the fill.
        c.spoil(*patient);
        ctlPHead banner;
        banner.setMyPexlane(patient.get());
        // Exactly one message, however many boxes were still to come: the fill ends at the first
        // failure and does not go on to the next box.
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().text, c.message);
        EXPECT_EQ(messages.last().buttons, MsgButtons::OK);
        EXPECT_EQ(messages.last().icon, MsgIcon::None);
        expectBoxes(banner, c.filled);
        expectBoxes(banner, c.untouched);
    }

    // An out-patient whose object has no admission part: all is filled but the OPD number.
    messages.clear();
    std::unique_ptr<FakeHostObject> visit(makeFakePatient(FakeStay::OutPatient));
    // The OPD number is read from the admission part for an out-patient too, and as the last step,
    // so history and photograph are already in place when the read fails.
    visit->remove("InPatient");
    ctlPHead banner;
    banner.setMyPexlane(visit.get());
    EXPECT_EQ(messages.texts(), QStringList{lacks});
    EXPECT_EQ(text(banner, "txtHistory"), u"COUGH FOR 3 DAYS");
    EXPECT_EQ(banner.picture(), fakePatientPicture());
    EXPECT_EQ(text(banner, "txtOPDIDnum"), u"");
}

TEST_F(PHeadTest, WithoutAPatientObjectNothingIsFilled)
{
    ctlPHead banner;
    banner.GetData();
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral("Demographics: Object variable or With block variable not set. Try updated Pexlane.DLL")});
    EXPECT_EQ(text(banner, "txtFullName"), u"Patient Name");
    EXPECT_EQ(text(banner, "txtHospNum"), u"");

    // An object the host has since destroyed counts as none.
    auto* patient = makeFakePatient(FakeStay::InPatient);
    // A raw pointer, because the object has to die while the banner still refers to it. The banner
    // must notice this and return null from myPexlane2, not the old address.
    banner.setMyPexlane2(patient);
    delete patient;
    // Drops what was recorded so far, so that the count below belongs to the second GetData alone.
    messages.clear();
    banner.GetData();
    EXPECT_EQ(messages.count(), 1);
    EXPECT_EQ(banner.myPexlane2(), nullptr);
}

TEST_F(PHeadTest, FlagsReadTrueOrFalseAndAMidnightDateShowsNoTime)
{
    struct Case {
        QVariant specialized, confidential, admitted, born;
        const char* specializedText;
        const char* confidentialText;
        const char* admittedText;
        const char* bornText;
    };
    // Dates: midnight prints the date alone, one second later prints 12:00:01 AM, a QDate has no
    // time to print, and an unset value gives an empty box. A string passes through unchanged, so
    // "1/2/1990" gains no leading zeros. Flags: 1 reads True, while 0 and an unset value read
    // False.
    const Case cases[] = {
        {false, true, QDateTime(QDate(2024, 1, 2), QTime(0, 0)), QDate(2000, 12, 31),
         "SpecializedItems: False", "True", "01/02/2024", "12/31/2000"},
        {true, false, QDateTime(QDate(2024, 1, 2), QTime(0, 0, 1)), QDateTime(QDate(1950, 7, 4), QTime(0, 0)),
         "SpecializedItems: True", "False", "01/02/2024 12:00:01 AM", "07/04/1950"},
        {1, 0, QDate(2024, 2, 29), QVariant(), "SpecializedItems: True", "False", "02/29/2024", ""},
        {QVariant(), QVariant(), QStringLiteral("as the host wrote it"), QStringLiteral("1/2/1990"),
         "SpecializedItems: False", "False", "as the host wrote it", "1/2/1990"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.admittedText);
        std::unique_ptr<FakeHostObject> patient(makeFakePatient(FakeStay::InPatient));
        patient->set("SpecializedItems", c.specialized);
        patient->part("InPatient")->set("Confidential", c.confidential);
        patient->part("InPatient")->set("AdmDate", c.admitted);
        patient->part("Demographics")->set("BirthDate", c.born);
        ctlPHead banner;
        banner.setMyPexlane(patient.get());
        // A member that exists but is unset is no failure, unlike one taken away with remove().
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(caption(banner, "lblSpecializedItems"), QString::fromLatin1(c.specializedText));
        EXPECT_EQ(text(banner, "txtConfidential"), QString::fromLatin1(c.confidentialText));
        EXPECT_EQ(text(banner, "txtDateAdmitted"), QString::fromUtf8(c.admittedText));
        EXPECT_EQ(text(banner, "txtBirthDate"), QString::fromLatin1(c.bornText));
    }
}

TEST(PatientObjectTest, PicturesComeAsImagesPixmapsOrEncodedBytes)
{
    const QImage image = fakePatientPicture();
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    }
    EXPECT_EQ(PatientObject::pictureOf(QVariant(image)), image);
    // Decoding may give another pixel format, and QImage's comparison takes the format into
    // account, so the result is converted back first.
    EXPECT_EQ(PatientObject::pictureOf(QVariant(png)).convertToFormat(image.format()), image);
    // An unset value means no picture and gives a null image. Bytes that cannot be decoded, and a
    // string, which is not taken as a file name, throw instead.
    EXPECT_TRUE(PatientObject::pictureOf(QVariant()).isNull());
    EXPECT_THROW(PatientObject::pictureOf(QVariant(QByteArray("not a picture"))), Error);
    EXPECT_THROW(PatientObject::pictureOf(QVariant(QStringLiteral("photo.jpg"))), Error);
}

// ---- the photograph ----------------------------------------------------------------------

TEST_F(PHeadTest, TakePatientPicCallsTheWebcamInOrderWithTheHospitalNumber)
{
    FakeUserSettings settings;
    SharedState::current().setUserSettings(&settings);
    std::unique_ptr<FakeHostObject> patient(makeFakePatient(FakeStay::InPatient));
    ctlPHead banner;
    banner.setMyPexlane(patient.get());

    banner.TakePatientPic();
    FakeWebcam* webcam = settings.webcam();
    // The order matters: user, save flag and number have to be set before TakePhoto, and GetPhoto
    // can fetch the picture only after it.
    EXPECT_EQ(webcam->calls, (QStringList{"SetZorvekUser", "SaveToDatabase=true", "IDNumber=00012345",
                                          "TakePhoto", "GetPhoto"}));
    EXPECT_EQ(webcam->user, &settings);
    // The photograph is filed under the hospital number. The ID number, also known to the banner,
    // must not be used as the key.
    ASSERT_TRUE(webcam->saved.contains(QStringLiteral("00012345")));
    EXPECT_FALSE(webcam->saved.contains(QStringLiteral("24-000123")));
    // The banner now shows the new photograph in place of the one that came with the patient.
    EXPECT_EQ(banner.picture(), webcam->saved.value(QStringLiteral("00012345")));
    EXPECT_TRUE(messages.empty());
}

TEST_F(PHeadTest, AnyWebcamFailureSaysRegisterWebcamDll)
{
    struct Case {
        const char* what;
        // Returns the object to install as user settings: null, the fake, or plain, a bare QObject
        // without the members the banner asks for.
        std::function<QObject*(FakeUserSettings&, QObject& plain)> settings;
        int failTakePhoto;
    };
    const Case cases[] = {
        {"no user-settings object", [](FakeUserSettings&, QObject&) -> QObject* { return nullptr; }, 0},
        {"settings without ZORVEKClasses", [](FakeUserSettings&, QObject& plain) { return &plain; }, 0},
        {"no webcam object", [](FakeUserSettings& s, QObject&) { s.classes->webcam = nullptr; return &s; }, 0},
        {"the photograph fails", [](FakeUserSettings& s, QObject&) { return &s; }, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        FakeUserSettings settings;
        // Fetched before the case runs, since one case sets classes->webcam to null. The pointer
        // kept here still serves to read the call log at the end.
        FakeWebcam* webcam = settings.webcam();
        webcam->failTakePhoto = c.failTakePhoto;
        QObject plain;
        SharedState::current().setUserSettings(c.settings(settings, plain));
        std::unique_ptr<FakeHostObject> patient(makeFakePatient(FakeStay::InPatient));
        ctlPHead banner;
        banner.setMyPexlane(patient.get());

        banner.TakePatientPic();
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().text, u"Register Webcam Dll");
        EXPECT_EQ(messages.last().buttons, MsgButtons::OK);
        EXPECT_EQ(messages.last().icon, MsgIcon::None);
        EXPECT_EQ(banner.picture(), fakePatientPicture()) << "the photograph shown stays";
        // The failure comes before the new picture is fetched, which is why the old one can stay.
        EXPECT_FALSE(webcam->calls.contains(u"GetPhoto"));
        // settings and plain end with this pass of the loop, while TearDown runs only after the
        // last one, so the shared pointer has to be reset here.
        SharedState::current().setUserSettings(nullptr);
    }
}

TEST_F(PHeadTest, AClickOnThePhotographOpensTheSamePictureWindowEveryTime)
{
    QWidget host;
    // Owned by host through the parent link, so it is not deleted by hand.
    auto* banner = new ctlPHead(&host);
    host.resize(banner->sizeHint());
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    auto* photo = &child<QLabel>(*banner, QStringLiteral("Picture1"));

    QTest::mouseClick(photo, Qt::LeftButton);
    auto* window = qobject_cast<frmPIC*>(SharedState::current().pictureWindow.data());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(window->windowTitle(), u"Paitent Picture");
    // No patient is assigned yet: the window opens all the same, with a null picture and without a
    // message.
    EXPECT_TRUE(window->picture().isNull());
    EXPECT_TRUE(messages.empty());

    // Modeless: the banner still takes a new patient while the window is open.
    std::unique_ptr<FakeHostObject> patient(makeFakePatient(FakeStay::InPatient));
    banner->setMyPexlane(patient.get());
    // A click on the photograph while the window is open hands it the current picture and creates
    // no second window.
    QTest::mouseClick(photo, Qt::LeftButton);
    EXPECT_EQ(SharedState::current().pictureWindow.data(), window);
    EXPECT_EQ(window->picture(), fakePatientPicture());

    auto* close = &child<QPushButton>(*window, QStringLiteral("cmdExit"));
    EXPECT_EQ(close->text(), u"&Close");
    // Closing hides the window without destroying it, so the next click can show the same object
    // and the pointer held here stays valid.
    close->click();
    EXPECT_FALSE(window->isVisible());
    QTest::mouseClick(photo, Qt::LeftButton);
    EXPECT_EQ(SharedState::current().pictureWindow.data(), window);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(PHeadTest, ThePictureWindowKeepsItsDesignedGeometry)
{
    // Created directly, without a banner or a picture, so the sizes are those the window gives
    // itself.
    frmPIC window;
    EXPECT_EQ(window.size(), twipsSize(7260, 5430));
    EXPECT_EQ(child<QLabel>(window, QStringLiteral("Image1")).geometry(), twipsRect(0, 0, 5000, 5000));
    // Only the position is compared; the rectangle of zero size serves to convert the two
    // coordinates from twips.
    EXPECT_EQ(child<QPushButton>(window, QStringLiteral("cmdExit")).pos(), twipsRect(5280, 120, 0, 0).topLeft());
}

} // namespace
} // namespace Tavrolin::Testing
