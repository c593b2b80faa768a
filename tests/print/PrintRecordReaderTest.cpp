// What printing reads of a saved record, on both backends: the rows, the codes beside their
// descriptions from the reference data, the allergies, and a refusal when the record is not there.

#include "record_data/RecordDataFixture.h"

#include "Tavrolin/platform/Error.h"
#include "Tavrolin/print/PrintRecordReader.h"

#include <QObject>
#include <QVariant>

using namespace Tavrolin;
using namespace Tavrolin::Testing;

namespace {

// Stores one patient with codes, names and allergies through a database fixture, reads it back
// with PrintRecordReader, and compares the text that would be printed. SetUp gives every test the
// same patient, 00000013; the stay tests add their own in-patient or out-patient rows on top, and
// the refusal test relies on those rows being absent. An empty stay number asks for the patient
// alone, a filled one for the patient with that stay. The last test needs no rows: it hands over
// plain QObjects whose dynamic properties play the host's patient object.
class PrintRecordReaderTest : public RecordDataTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first because the inserts below need the database it prepares.
        RecordDataTest::SetUp();
        insert(QStringLiteral("tbMaster"), {
            {QStringLiteral("HospNum"), QStringLiteral("00000013")},
            {QStringLiteral("LastName"), s("PEÑAFLORIDA")},
            {QStringLiteral("FirstName"), s("NIÑA")},
            {QStringLiteral("MiddleName"), QStringLiteral("SANTOS")},
            {QStringLiteral("BirthDate"), QStringLiteral("01/25/1990")},
            {QStringLiteral("Sex"), QStringLiteral("F")},
            {QStringLiteral("CivilStatus"), QStringLiteral("6")},
            {QStringLiteral("CityMunicipalityPSGC"), QStringLiteral("01-01")},
            {QStringLiteral("HouseStreet"), QStringLiteral("12 RIZAL ST")},
        });
        // ReligionID and Education have a description to find, while NationalityID XX has none, so
        // both outcomes of a lookup are covered. Mother is stored in parts divided by bars and
        // Father as plain text, because the reader has to accept both forms.
        insert(QStringLiteral("tbMaster2"), {
            {QStringLiteral("HospNum"), QStringLiteral("00000013")},
            {QStringLiteral("ReligionID"), QStringLiteral("RC")},
            {QStringLiteral("NationalityID"), QStringLiteral("XX")},
            {QStringLiteral("Education"), QStringLiteral("3")},
            {QStringLiteral("Mother"), QStringLiteral("ROSA|LIM|SANTOS")},
            {QStringLiteral("Father"), QStringLiteral("PEDRO SANTOS")},
        });
        // SHRIMP goes in before PENICILLIN on purpose: the test expects PENICILLIN first, so the
        // order read cannot simply be the order of insertion. An empty severity has a zero first
        // character, so *severity is false and a null is stored instead of an empty text.
        for (const auto& [allergen, severity] : {std::pair{"SHRIMP", ""}, std::pair{"PENICILLIN", "SEVERE"}}) {
            insert(QStringLiteral("tbMasterAllergies"), {
                {QStringLiteral("HospNum"), QStringLiteral("00000013")},
                {QStringLiteral("Allergen"), QString::fromLatin1(allergen)},
                {QStringLiteral("Severity"), *severity ? QVariant(QString::fromLatin1(severity)) : QVariant()},
            });
        }
        // This allergy belongs to another patient number. A read that did not filter by HospNum
        // would return three allergies for 00000013 instead of two.
        insert(QStringLiteral("tbMasterAllergies"), {{QStringLiteral("HospNum"), QStringLiteral("00000099")},
                                                     {QStringLiteral("Allergen"), QStringLiteral("LATEX")}});
    }
};

TEST_P(PrintRecordReaderTest, ReadsThePatientWithCodesBesideTheirDescriptions)
{
    // The empty stay number means that no stay is looked for, which is why hasStay is expected to
    // be false below.
    const PrintRecord r = PrintRecordReader(db()).read(QStringLiteral("00000013"), QString());
    EXPECT_EQ(r.fullName(), s("PEÑAFLORIDA, NIÑA SANTOS"));
    // The stored text 01/25/1990 is read month first.
    EXPECT_EQ(r.birthDate, QDate(1990, 1, 25));
    EXPECT_EQ(r.sex.text(), QStringLiteral("F Female"));
    EXPECT_EQ(r.civilStatus.text(), QStringLiteral("6 Common-Law(Live-in)"));
    EXPECT_EQ(r.religion.text(), QStringLiteral("RC CATHOLIC"));
    EXPECT_EQ(r.nationality.text(), QStringLiteral("XX"));          // no such code: the code alone
    EXPECT_EQ(r.education.text(), QStringLiteral("3 High School"));
    EXPECT_EQ(r.permanent.municipality.text(), QStringLiteral("01-01 Bangued, Abra"));
    EXPECT_EQ(r.permanent.houseStreet, QStringLiteral("12 RIZAL ST"));
    // The bars of ROSA|LIM|SANTOS become blanks, while PEDRO SANTOS, which has no bars, comes
    // through unchanged.
    EXPECT_EQ(r.mother.name, QStringLiteral("ROSA LIM SANTOS"));
    EXPECT_EQ(r.father.name, QStringLiteral("PEDRO SANTOS"));
    // An ASSERT, not an EXPECT: with fewer than two allergies the indexing below would run past
    // the end of the list.
    ASSERT_EQ(r.allergies.size(), 2u);
    EXPECT_EQ(r.allergies[0].text(), QStringLiteral("PENICILLIN (SEVERE)"));
    // Without a severity the allergen stands alone, with no empty brackets after it.
    EXPECT_EQ(r.allergies[1].text(), QStringLiteral("SHRIMP"));
    EXPECT_FALSE(r.hasStay);
    // Compared for exact equality, so the time of printing has to come from a clock that stands at
    // kNow during the test.
    EXPECT_EQ(r.printedAt, kNow);
}

// Only the letters stored are printed as a sex: a null or odd value is not called Male.
TEST_P(PrintRecordReaderTest, PrintsTheSexThatWasStored)
{
    // X has no description and is shown as the bare code; the null gives an empty text.
    const std::pair<QVariant, const char*> cases[] = {
        {QStringLiteral("M"), "M Male"}, {QStringLiteral("F"), "F Female"}, {QStringLiteral("X"), "X"}, {QVariant(), ""}};
    int n = 0;
    for (const auto& [stored, shown] : cases) {
        // The counter is raised before use, so the records are S1 to S4 and no case meets the row
        // of another. They get no tbMaster2 row, so the read also has to manage without one.
        const QString hosp = QStringLiteral("S%1").arg(++n);
        insert(QStringLiteral("tbMaster"), {{QStringLiteral("HospNum"), hosp}, {QStringLiteral("Sex"), stored}});
        EXPECT_EQ(PrintRecordReader(db()).read(hosp, QString()).sex.text(), QString::fromLatin1(shown)) << shown;
    }
}

TEST_P(PrintRecordReaderTest, ReadsAnInPatientStayWithItsGuarantorAndInformant)
{
    // The plan column is HospPlan here but HosPlan in tbOutPatient, so the two kinds of stay
    // cannot share one list of column names. ReferredFrom holds the description Walk-in, not a
    // code.
    insert(QStringLiteral("tbPatient"), {
        {QStringLiteral("HospNum"), QStringLiteral("00000013")}, {QStringLiteral("IDNum"), QStringLiteral("10000021")},
        {QStringLiteral("HospPlan"), QStringLiteral("C")}, {QStringLiteral("AccountNum"), QStringLiteral("C-0002")},
        {QStringLiteral("ISPHIC"), 1}, {QStringLiteral("MedicareType"), QStringLiteral("EG")},
        {QStringLiteral("ReferredFrom"), QStringLiteral("Walk-in")}, {QStringLiteral("UserID"), QStringLiteral("ADMIT05")},
    });
    // This row and the guarantor and informant rows carry only IDNum, so they can be reached
    // through the stay number but not through the patient number.
    insert(QStringLiteral("tbPatient2"), {{QStringLiteral("IDNum"), QStringLiteral("10000021")},
                                          {QStringLiteral("Pexlane"), QStringLiteral("S")}});
    insert(QStringLiteral("tbpatientGuarantor"), {{QStringLiteral("IDNum"), QStringLiteral("10000021")},
                                                  {QStringLiteral("GuarantorName"), QStringLiteral("JUAN|SANTOS|DELA CRUZ")},
                                                  {QStringLiteral("PatientRelationship"), QStringLiteral("SON")}});
    insert(QStringLiteral("tbpatientInformant"), {{QStringLiteral("IDNum"), QStringLiteral("10000021")},
                                                  {QStringLiteral("InformantName"), QStringLiteral("ANA REYES")}});

    const PrintRecord r = PrintRecordReader(db()).read(QStringLiteral("00000013"), QStringLiteral("10000021"));
    EXPECT_TRUE(r.hasStay);
    EXPECT_FALSE(r.outPatient);
    EXPECT_EQ(r.plan.text(), QStringLiteral("C Company"));
    // The plan is C and the account number is a company's, so the name beside it comes from the
    // reference data.
    EXPECT_EQ(r.account.text(), QStringLiteral("C-0002 TALA MANUFACTURING CORPORATION"));
    EXPECT_EQ(r.philHealthText(), QStringLiteral("Member"));
    EXPECT_EQ(r.philHealthType.text(), QStringLiteral("EG EMPLOYED - GOVERNMENT SECTOR"));
    // The lookup runs the other way here: Walk-in was stored, and its code WI is found from the
    // description.
    EXPECT_EQ(r.referral.text(), QStringLiteral("WI Walk-in"));
    EXPECT_EQ(r.classification.text(), QStringLiteral("S Service"));
    EXPECT_EQ(r.enteredBy, QStringLiteral("ADMIT05"));
    EXPECT_EQ(r.guarantor.name, QStringLiteral("JUAN SANTOS DELA CRUZ"));
    EXPECT_EQ(r.guarantor.relation, QStringLiteral("SON"));
    EXPECT_EQ(r.informant.name, QStringLiteral("ANA REYES"));
}

TEST_P(PrintRecordReaderTest, ReadsAnOutPatientVisit)
{
    // The account number equals the patient's own HospNum, which is what turns into Personal
    // below. ISPHIC is 0 and no MedicareType is given, so the PhilHealth type has to come out
    // empty.
    insert(QStringLiteral("tbOutPatient"), {
        {QStringLiteral("HospNum"), QStringLiteral("00000013")}, {QStringLiteral("IDNum"), QStringLiteral("10000022B")},
        {QStringLiteral("HosPlan"), QStringLiteral("P")}, {QStringLiteral("AccountNum"), QStringLiteral("00000013")},
        {QStringLiteral("ISPHIC"), 0}, {QStringLiteral("DiscountType"), QStringLiteral("SM")},
        {QStringLiteral("PatientType"), QStringLiteral("CHARITY WARD")},
        {QStringLiteral("ReferralSource"), QStringLiteral("ST. LUKE'S CLINIC")}, {QStringLiteral("ReferralBy"), QStringLiteral("DR. CRUZ")},
        {QStringLiteral("AdmDate"), QStringLiteral("03/09/2020 08:00:00 AM")},
    });
    const PrintRecord r = PrintRecordReader(db()).read(QStringLiteral("00000013"), QStringLiteral("10000022B"));
    EXPECT_TRUE(r.outPatient);
    EXPECT_EQ(r.account.text(), QStringLiteral("00000013 Personal"));
    EXPECT_EQ(r.philHealthText(), QStringLiteral("Non-member"));
    EXPECT_EQ(r.philHealthType.text(), QString());
    EXPECT_EQ(r.discount.text(), QStringLiteral("SM Senior Citizen"));
    // In-patients get this entry from the Pexlane code with its description; here the PatientType
    // text is shown as stored.
    EXPECT_EQ(r.classification.text(), QStringLiteral("CHARITY WARD"));
    EXPECT_EQ(r.referral.text(), QStringLiteral("ST. LUKE'S CLINIC"));
    EXPECT_EQ(r.referredBy, QStringLiteral("DR. CRUZ"));
    // 03/09/2020 is 9 March, month first, and the time of day is dropped. Read day first, it would
    // give 3 September and fail here.
    EXPECT_EQ(r.visitDate, QDate(2020, 3, 9));
}

TEST_P(PrintRecordReaderTest, ARecordOrStayThatIsNotThereIsRefused)
{
    // In turn: a patient who does not exist, then a known patient with an in-patient number and
    // with an out-patient number that have no row. The second case holds only while the stay
    // 10000021 inserted by an earlier test is not left in the database.
    const std::pair<const char*, const char*> cases[] = {
        {"00000077", ""}, {"00000013", "10000021"}, {"00000013", "10000021B"}};
    for (const auto& [hosp, id] : cases) {
        try {
            PrintRecordReader(db()).read(QString::fromLatin1(hosp), QString::fromLatin1(id));
            // Reached only when read returns, so a missing record that yields an empty PrintRecord
            // counts as a failure.
            ADD_FAILURE() << hosp << " " << id;
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), PrintRecordReader::kNoRecord) << hosp << " " << id;
            // The message has to name the number that was not found: 00000077 when no stay was
            // asked for, otherwise the stay number, such as 10000021B.
            EXPECT_TRUE(e.description().contains(QString::fromLatin1(*id ? id : hosp))) << e.description().toStdString();
        }
    }
}

// The host's patient object gives the photograph and the attending doctor of the stay's kind.
TEST_P(PrintRecordReaderTest, TakesThePhotographAndDoctorFromThePatientObject)
{
    // The properties hold bare pointers to these objects, so all of them have to live until the
    // last call below.
    QObject patient, inPatient, outPatient, inDoctor, outDoctor;
    QImage photo(30, 40, QImage::Format_RGB32);
    // A new QImage has undefined pixels until it is filled; only its size is compared afterwards.
    photo.fill(Qt::red);
    patient.setProperty("Picture", photo);
    patient.setProperty("InPatient", QVariant::fromValue<QObject*>(&inPatient));
    patient.setProperty("OutPatient", QVariant::fromValue<QObject*>(&outPatient));
    inPatient.setProperty("AttendingDoctor", QVariant::fromValue<QObject*>(&inDoctor));
    outPatient.setProperty("AttendingDoctor", QVariant::fromValue<QObject*>(&outDoctor));
    inDoctor.setProperty("Name", QStringLiteral("DR. IN"));
    outDoctor.setProperty("Name", QStringLiteral("DR. OUT"));

    PrintRecord r;
    // outPatient has to be set before the call, since it decides whether the doctor is taken from
    // OutPatient or InPatient.
    r.outPatient = true;
    PrintRecordReader::takeFromPatientObject(r, &patient);
    EXPECT_EQ(r.photo.size(), QSize(30, 40));
    EXPECT_EQ(r.attendingPhysician, QStringLiteral("DR. OUT"));
    r.outPatient = false;
    // The same record is used again, so this also shows that DR. OUT is replaced.
    PrintRecordReader::takeFromPatientObject(r, &patient);
    EXPECT_EQ(r.attendingPhysician, QStringLiteral("DR. IN"));

    QObject bare;   // lacks every member: nothing, and no failure
    // The record still holds the photograph and DR. IN from the call before. Expecting both to be
    // empty shows that missing members clear the old values instead of leaving them in place.
    PrintRecordReader::takeFromPatientObject(r, &bare);
    EXPECT_TRUE(r.photo.isNull());
    EXPECT_EQ(r.attendingPhysician, QString());
}

// A TEST_P suite runs only once it is instantiated, and no other line here does that for this
// class.
TAVROLIN_DB_TEST_SUITE(PrintRecordReaderTest);

} // namespace
