// Loading the patient's master rows into the form: every column into its control, the codes of
// the option groups, the birth date and ages, the names, LoadMaster2's log, and a control
// written with another patient.

#include "MasterFixture.h"

#include "Tavrolin/common/SharedState.h"
#include "Tavrolin/entry/ctlAddress.h"
#include "Tavrolin/entry/ctlContact.h"
#include "Tavrolin/lookup/ctlBrowseList.h"
#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/ui/MaskedEdit.h"
#include "Tavrolin/platform/ui/OptionGroup.h"
#include "Tavrolin/record/ctlPatMaster_p.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace Tavrolin::Testing {
namespace {

using namespace Qt::StringLiterals;

// Hospital numbers are text keys, leading zeros included. With two of them a test can load one
// patient over another.
const QString kHosp = u"00001234"_s;
const QString kOther = u"00005678"_s;

// What one control shows, against what it should show.
struct Shown {
    // Printed when the two texts differ, so a failure in a long table names its column or control.
    const char* what;
    // Read when the list is built, so the whole table shows the form as it stood before the first
    // comparison.
    QString actual;
    QString expected;
};

// EXPECT_EQ does not stop the test, so one run reports each control that is wrong and not just the
// first.
void expectShown(std::initializer_list<Shown> shown)
{
    for (const Shown& s : shown)
        EXPECT_EQ(s.actual, s.expected) << s.what;
}

// Puts patients into the tables for the load tests. The rows have to go in before open(), because
// the load reads them at the moment IdNum is written; the tests then read the controls.
class MasterLoad : public MasterFormTest {
protected:
    // A patient with a value of its own in every column that the load reads.
    void addFullPatient(const QString& hosp)
    {
        // The stored Age of 3 does not agree with the birth date: at the fixed clock of 03/10/2020
        // a patient born on 05/20/1980 is 39. A form that showed the stored age would therefore
        // fail. Sex F matters too, since an unknown code already shows as option 0.
        insert(u"tbMaster"_s, {
            {u"HospNum"_s, hosp}, {u"LastName"_s, u"DELA CRUZ"_s}, {u"FirstName"_s, u"JUAN"_s},
            {u"MiddleName"_s, u"SANTOS"_s}, {u"BirthDate"_s, u"05/20/1980"_s}, {u"Sex"_s, u"F"_s},
            {u"HouseStreet"_s, u"12 RIZAL ST."_s}, {u"Barangay"_s, u"BGY UNO"_s}, {u"ZipCode"_s, u"1000"_s},
            {u"CityMunicipalityPSGC"_s, u"39-01"_s}, {u"Country"_s, u"Japan"_s}, {u"TelNum"_s, u"81234567"_s},
            {u"Occupation"_s, u"TEACHER"_s}, {u"CivilStatus"_s, u"2"_s}, {u"HouseStreetTemp"_s, u"7 MABINI ST."_s},
            {u"BarangayTemp"_s, u"BGY DOS"_s}, {u"CityMunicipalityPSGCTemp"_s, u"39-03"_s},
            {u"ZipCodeTemp"_s, u"1001"_s}, {u"CellNum"_s, u"09171234567"_s}, {u"eMail"_s, u"juan@example.ph"_s},
            {u"CellNum2"_s, u"09181234567"_s}, {u"TelNumTemp"_s, u"87654321"_s}, {u"Citizenship"_s, u"AMERICAN"_s},
            {u"VerifiedBy"_s, u"NURSE JOY"_s}, {u"Age"_s, 3}, {u"isBDayEstimated"_s, u"Y"_s},
        });
        // Whole names are stored as first, middle and last name with bars between them, so
        // MARIA|LUNA|REYES has the last name REYES. Each relative has numbers of its own, 1111111
        // to 4444444, so a value that lands in the wrong relative's box is noticed.
        insert(u"tbMaster2"_s, {
            {u"HospNum"_s, hosp}, {u"BirthPlace"_s, u"ANTIPOLO, RIZAL"_s}, {u"ReligionID"_s, u"RC"_s},
            {u"NationalityID"_s, u"PH"_s}, {u"Employer"_s, u"ACME CORP"_s},
            {u"Spouse"_s, u"MARIA|LUNA|REYES"_s}, {u"SpouseAddress"_s, u"SPOUSE ST."_s},
            {u"SpouseTelNum"_s, u"1111111"_s}, {u"SpouseCellNum"_s, u"09191111111"_s},
            {u"SpouseMaidenName"_s, u"REYES"_s},
            {u"ContactName"_s, u"PEDRO|P|PENDUKO"_s}, {u"ContactAddress"_s, u"CONTACT ST."_s},
            {u"ContactTelNum"_s, u"2222222"_s}, {u"ContactCellNum"_s, u"09192222222"_s},
            {u"ContactRelation"_s, u"NEIGHBOUR"_s},
            {u"Mother"_s, u"ROSA|M|DELA CRUZ"_s}, {u"MotherAddress"_s, u"MOTHER ST."_s},
            {u"MotherTelNum"_s, u"3333333"_s}, {u"MotherCellNum"_s, u"09193333333"_s},
            {u"MotherOccupation"_s, u"NURSE"_s}, {u"MotherEmpName"_s, u"HOSPITAL A"_s},
            {u"MotherEmpAddress"_s, u"HOSPITAL A ST."_s},
            {u"Father"_s, u"JOSE|R|DELA CRUZ"_s}, {u"FatherAddress"_s, u"FATHER ST."_s},
            {u"FatherTelNum"_s, u"4444444"_s}, {u"FatherCellNum"_s, u"09194444444"_s},
            {u"FatherOccupation"_s, u"FARMER"_s}, {u"FatherEmpName"_s, u"FARM B"_s},
            {u"FatherEmpAddress"_s, u"FARM B ROAD"_s}, {u"Education"_s, u"HS GRAD"_s},
        });
    }

    // Makes the tbMaster row alone; a test that needs a tbMaster2 row inserts it itself. Columns
    // missing from the map are left out of the insert as well.
    void addPatient(const QString& hosp, const std::map<QString, QVariant>& master)
    {
        std::map<QString, QVariant> values = master;
        // Written after the copy, so the parameter wins over a HospNum that the map may hold.
        values[u"HospNum"_s] = hosp;
        insert(u"tbMaster"_s, values);
    }

    int selected(OptionGroup* group) { return group->selected(); }
};

TEST_P(MasterLoad, EveryColumnOfTbMasterReachesItsControl)
{
    addFullPatient(kHosp);
    open(kHosp);
    const PatientPage::Controls& p = page1();
    const ctlAddress* home = p.ctlPermanentAdd;
    const ctlAddress* present = p.ctlTemporaryAdd;
    // The trailing underscores are unfilled places of the masks: years has three places, so 39
    // reads 39_, and months has two, so 9 reads 9_. From 05/20/1980 to 03/10/2020 there are 39
    // full years, the last ending on 05/20/2019, and then 9 full months, because the tenth would
    // end on 03/20.
    expectShown({
        {"LastName", p.txtPatientName[0]->text(), u"DELA CRUZ"_s},
        {"FirstName", p.txtPatientName[1]->text(), u"JUAN"_s},
        {"MiddleName", p.txtPatientName[2]->text(), u"SANTOS"_s},
        {"BirthDate", p.txtBirthDate->Text(), u"05/20/1980"_s},
        {"years (ExactAge)", p.txtYears->Text(), u"39_"_s},
        {"months (ExactAge)", p.txtMonths->Text(), u"9_"_s},
        {"txtAge", ctlPatMasterPrivate::get(&record())->txtAge()->Text(), u"39"_s},
        {"HouseStreet", home->HouseNo(), u"12 RIZAL ST."_s},
        {"Barangay", home->Barangay(), u"BGY UNO"_s},
        {"ZipCode", home->Zipcode(), u"1000"_s},
        {"zip code's place", home->ZipcodeName(), u"Ermita, NCR, City of Manila, First District"_s},
        {"CityMunicipalityPSGC", home->Municipality(), u"39-01"_s},
        // Written after the municipality, whose look-up sets the default country.
        {"Country", home->Country(), u"Japan"_s},
        {"TelNum", p.txtPermanentLandline->Text(), u"81234567"_s},
        {"Occupation", p.ctlBrowseListOccupation->Value(), u"TEACHER"_s},
        {"CivilStatus into the hidden lookup", p.ctlBrowseListCivilStatus->ValueID(), u"2"_s},
        {"the hidden lookup's description", p.ctlBrowseListCivilStatus->Value(), u"Married"_s},
        {"CivilStatus into its box", p.txtCivilStatus->text(), u"2"_s},
        {"HouseStreetTemp", present->HouseNo(), u"7 MABINI ST."_s},
        {"BarangayTemp", present->Barangay(), u"BGY DOS"_s},
        {"CityMunicipalityPSGCTemp", present->Municipality(), u"39-03"_s},
        // Written after the municipality: the stored zip code wins.
        {"ZipCodeTemp", present->Zipcode(), u"1001"_s},
        {"CellNum", p.txtPermanentMobile->Text(), u"09171234567"_s},
        {"eMail", p.txtEmailAdd->text(), u"juan@example.ph"_s},
        {"CellNum2", p.txtPresentMobile->Text(), u"09181234567"_s},
        {"TelNumTemp", p.txtPresentLandline->Text(), u"87654321"_s},
        {"Citizenship", p.ctlBrowseListCitizenship->Value(), u"AMERICAN"_s},
        {"VerifiedBy", page3().txtVerifiedBy->text(), u"NURSE JOY"_s},
    });
    // An option's position is not its stored code. Sex F sits at position 1 and civil status 2 at
    // position 3, so load and save both have to translate.
    EXPECT_EQ(selected(p.optSex), 1) << "F is Female";
    EXPECT_EQ(selected(p.OptCivilStatus), 3) << "2 is Married";
    EXPECT_TRUE(messages().empty()) << qPrintable(messages().texts().join(u" | "));
}

TEST_P(MasterLoad, EveryColumnOfTbMaster2ReachesItsControl)
{
    addFullPatient(kHosp);
    open(kHosp);
    const PatientPage::Controls& p = page1();
    const FamilyPage::Controls& f = page2();
    // For religion and nationality the patient's row holds the code alone. The load writes RC or
    // PH, and the description, CATHOLIC or FILIPINO, comes from the control's look-up, so both
    // halves are checked.
    expectShown({
        {"BirthPlace", p.ctlBrowseListBirthPlace->Value(), u"ANTIPOLO, RIZAL"_s},
        {"ReligionID", p.ctlBrowseListReligion->ValueID(), u"RC"_s},
        {"religion looked up", p.ctlBrowseListReligion->Value(), u"CATHOLIC"_s},
        {"NationalityID", p.ctlBrowseListNationality->ValueID(), u"PH"_s},
        {"nationality looked up", p.ctlBrowseListNationality->Value(), u"FILIPINO"_s},
        {"Employer", p.ctlBrowseListEmployer->Value(), u"ACME CORP"_s},
        {"Spouse", f.ctlContactSpouse->FullName(), u"MARIA|LUNA|REYES"_s},
        {"spouse's last name", f.ctlContactSpouse->LastName(), u"REYES"_s},
        {"SpouseAddress", f.ctlContactSpouse->Address(), u"SPOUSE ST."_s},
        {"SpouseTelNum", f.ctlContactSpouse->LandLine(), u"1111111"_s},
        {"SpouseCellNum", f.ctlContactSpouse->MobileNumber(), u"09191111111"_s},
        {"ContactName", f.ctlContactContact->FullName(), u"PEDRO|P|PENDUKO"_s},
        {"ContactAddress", f.ctlContactContact->Address(), u"CONTACT ST."_s},
        {"ContactTelNum", f.ctlContactContact->LandLine(), u"2222222"_s},
        {"ContactCellNum", f.ctlContactContact->MobileNumber(), u"09192222222"_s},
        {"ContactRelation", f.ctlContactContact->Relation(), u"NEIGHBOUR"_s},
        {"Mother", f.ctlContactMother->FullName(), u"ROSA|M|DELA CRUZ"_s},
        {"MotherAddress (hidden box)", f.ctlContactMother->Address(), u"MOTHER ST."_s},
        {"MotherTelNum", f.ctlContactMother->LandLine(), u"3333333"_s},
        {"MotherCellNum", f.ctlContactMother->MobileNumber(), u"09193333333"_s},
        {"MotherOccupation", f.ctlContactMother->Occupation(), u"NURSE"_s},
        {"MotherEmpName", f.ctlContactMother->Employer(), u"HOSPITAL A"_s},
        {"MotherEmpAddress", f.ctlContactMother->EmployerAddress(), u"HOSPITAL A ST."_s},
        {"Father", f.ctlContactFather->FullName(), u"JOSE|R|DELA CRUZ"_s},
        {"FatherAddress (hidden box)", f.ctlContactFather->Address(), u"FATHER ST."_s},
        {"FatherTelNum", f.ctlContactFather->LandLine(), u"4444444"_s},
        {"FatherCellNum", f.ctlContactFather->MobileNumber(), u"09194444444"_s},
        {"FatherOccupation", f.ctlContactFather->Occupation(), u"FARMER"_s},
        {"FatherEmpName", f.ctlContactFather->Employer(), u"FARM B"_s},
        {"FatherEmpAddress", f.ctlContactFather->EmployerAddress(), u"FARM B ROAD"_s},
        {"Education", p.cboEducation->currentText(), u"HS GRAD"_s},
    });
    // Failures in the tbMaster2 steps go to this log and not to the caller, so without this check
    // a step could fail unnoticed wherever its control happens to look right.
    EXPECT_TRUE(settings->log.isEmpty()) << qPrintable(settings->log.join(u" | "));
}

// The comparison with F is exact: lower-case f, the unknown X and NULL fall to option 0, the same
// as M.
TEST_P(MasterLoad, OnlyFShowsFemale)
{
    const struct {
        const char* hosp;
        QVariant sex;
        int option;
    } cases[] = {{"H1", u"F"_s, 1}, {"H2", u"M"_s, 0}, {"H3", QVariant(), 0}, {"H4", u"X"_s, 0}, {"H5", u"f"_s, 0}};
    for (const auto& c : cases)
        addPatient(QString::fromLatin1(c.hosp), {{u"Sex"_s, c.sex}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hosp);
        open(QString::fromLatin1(c.hosp));
        EXPECT_EQ(selected(page1().optSex), c.option);
    }
}

// Codes and options run in different orders: code 4 is option 6 and code 5 is option 8. The
// unknown 9 comes last, right after a load that selected option 8, so -1 also proves that the
// previous patient's choice was dropped. The text box and the hidden lookup take the unknown code
// all the same.
TEST_P(MasterLoad, CivilStatusCodesSelectTheirOptionsAndAnUnknownCodeSelectsNone)
{
    const struct {
        const char* code;
        int option;
    } cases[] = {{"6", 5}, {"4", 6}, {"0", 1}, {"5", 8}, {"9", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // One number per code, CS6, CS4 and so on, keeps the rows apart and makes each load that
        // of another patient, which empties the form first. With one shared number, code 9 would
        // leave the former option selected.
        const QString hosp = u"CS"_s + QString::fromLatin1(c.code);
        addPatient(hosp, {{u"CivilStatus"_s, QString::fromLatin1(c.code)}});
        open(hosp);
        EXPECT_EQ(selected(page1().OptCivilStatus), c.option);
        EXPECT_EQ(page1().txtCivilStatus->text(), QString::fromLatin1(c.code));
        EXPECT_EQ(page1().ctlBrowseListCivilStatus->ValueID(), QString::fromLatin1(c.code));
    }
}

TEST_P(MasterLoad, AnUnknownCivilStatusLeavesTheOptionsAsTheyWere)
{
    addPatient(kHosp, {{u"CivilStatus"_s, u"2"_s}});
    open(kHosp);
    ASSERT_EQ(selected(page1().OptCivilStatus), 3);
    exec(u"update Patient_Data.tbMaster set CivilStatus = '9'"_s);
    // A reload of the same patient does not empty the form, and code 9 selects no option, so
    // Married stays at position 3 while the text box already shows the new code. Box and options
    // may therefore disagree after a reload.
    open(kHosp);   // the same patient again
    EXPECT_EQ(selected(page1().OptCivilStatus), 3);
    EXPECT_EQ(page1().txtCivilStatus->text(), u"9"_s);
}

TEST_P(MasterLoad, ANullBirthDateShowsTheEmptyMaskAndAgeZeroAndKeepsYearsAndMonths)
{
    addPatient(kHosp, {{u"BirthDate"_s, QVariant()}, {u"LastName"_s, u"SANTOS"_s}});
    // Typed before the form's first load, which does not empty it. With a NULL birth date the load
    // writes neither years nor months, so both survive and read 45_ and 3_ with the unfilled place
    // of their masks. The age box is different: it is set to 0.
    page1().txtYears->setText(u"45"_s);
    page1().txtMonths->setText(u"3"_s);
    open(kHosp);
    EXPECT_EQ(page1().txtBirthDate->Text(), u"  /  /    "_s);
    EXPECT_EQ(ctlPatMasterPrivate::get(&record())->txtAge()->Text(), u"0"_s);
    EXPECT_EQ(page1().txtYears->Text(), u"45_"_s);
    EXPECT_EQ(page1().txtMonths->Text(), u"3_"_s);
    EXPECT_EQ(page1().txtPatientName[0]->text(), u"SANTOS"_s) << "the load went on";
}

TEST_P(MasterLoad, ABirthDateOverAHundredAndTenYearsAgoWarnsAsExactAgeDoes)
{
    // Exactly 111 years before the fixed clock, so the birthday itself already counts as a full
    // year. The age is shown in spite of the warning, and the warning comes once.
    addPatient(kHosp, {{u"BirthDate"_s, u"03/10/1909"_s}});
    open(kHosp);
    EXPECT_EQ(ctlPatMasterPrivate::get(&record())->txtAge()->Text(), u"111"_s);
    EXPECT_EQ(messages().texts(), QStringList{u"Patient is more than 110 years old."_s});
}

// Known codes turn into words and other values pass through: 3 reads High School, 7 has no text of
// its own and reads 7, NULL reads as the empty text. A stored description such as College is shown
// unchanged.
TEST_P(MasterLoad, EducationCodesShowTheirTextAndOtherValuesShowAsStored)
{
    const struct {
        const char* hosp;
        QVariant stored;
        const char* shown;
    } cases[] = {{"E1", u"3"_s, "High School"}, {"E2", u"HS GRAD"_s, "HS GRAD"}, {"E3", u"0"_s, "No Grade Completed"},
                 {"E4", u"7"_s, "7"}, {"E5", QVariant(), ""}, {"E6", u"College"_s, "College"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hosp);
        const QString hosp = QString::fromLatin1(c.hosp);
        // The empty map still makes a tbMaster row with the number in it, so the patient exists
        // and the cases differ in the education alone.
        addPatient(hosp, {});
        insert(u"tbMaster2"_s, {{u"HospNum"_s, hosp}, {u"Education"_s, c.stored}});
        open(hosp);
        EXPECT_EQ(page1().cboEducation->currentText(), QString::fromLatin1(c.shown));
    }
}

TEST_P(MasterLoad, NamesAreShownWholeANullMiddleNameIsEmptyAndOlderWholeNamesAreSplit)
{
    const QString longName = u"MARIA CONCEPCION ÑIÑA DE LOS SANTOS-BUE"_s + u"N"_s;   // 40 characters
    // Each Ñ has to be a single UTF-16 unit for size() to give 40. The check stops the test if an
    // edit or the source encoding changes the length, since the name would then no longer test the
    // limit.
    ASSERT_EQ(longName.size(), 40);
    addPatient(kHosp, {{u"LastName"_s, u"O'BRIEN "_s}, {u"FirstName"_s, longName}, {u"MiddleName"_s, QVariant()}});
    // A name without bars is split at its blanks: the first word is the first name, the second the
    // middle name, and the rest the last name, giving JUAN, SANTOS and DELA CRUZ. Two words leave
    // the middle name empty, hence ANA||CRUZ.
    insert(u"tbMaster2"_s, {{u"HospNum"_s, kHosp}, {u"Spouse"_s, u"JUAN SANTOS DELA CRUZ"_s},
                            {u"ContactName"_s, u"ANA CRUZ"_s}});
    open(kHosp);
    // The trailing blank has to survive, because a save writes back what the box holds and a
    // trimmed name would change the stored row.
    EXPECT_EQ(page1().txtPatientName[0]->text(), u"O'BRIEN "_s);
    // QLineEdit also cuts a text set from code at its maxLength, so a limit in force during the
    // load would lose the end of this name, and a later save could store the shortened one.
    EXPECT_EQ(page1().txtPatientName[1]->text(), longName) << "a stored name longer than the clerk may type";
    EXPECT_EQ(page1().txtPatientName[2]->text(), QString());
    const ctlContact* spouse = page2().ctlContactSpouse;
    EXPECT_EQ(spouse->FirstName(), u"JUAN"_s);
    EXPECT_EQ(spouse->MiddleName(), u"SANTOS"_s);
    EXPECT_EQ(spouse->LastName(), u"DELA CRUZ"_s);
    EXPECT_EQ(page2().ctlContactContact->FullName(), u"ANA||CRUZ"_s);
}

TEST_P(MasterLoad, TelephoneNumbersThatDoNotFitTheMaskAreShownAsStored)
{
    // Brackets, hyphens, a plus sign and an underscore do not belong in a mask of digits. The
    // underscore is also how an unfilled place reads in the years box, so a box that dropped it
    // would turn 123_456 into another number. The text has to come back whole, because the save
    // stores it.
    addPatient(kHosp, {{u"TelNum"_s, u"(02) 8123-4567"_s}, {u"CellNum"_s, u"0917-123-4567"_s},
                       {u"CellNum2"_s, u"+63 917 123 4567"_s}, {u"TelNumTemp"_s, u"123_456"_s}});
    open(kHosp);
    EXPECT_EQ(page1().txtPermanentLandline->Text(), u"(02) 8123-4567"_s);
    EXPECT_EQ(page1().txtPermanentMobile->Text(), u"0917-123-4567"_s);
    EXPECT_EQ(page1().txtPresentMobile->Text(), u"+63 917 123 4567"_s);
    EXPECT_EQ(page1().txtPresentLandline->Text(), u"123_456"_s);
    EXPECT_TRUE(messages().empty()) << qPrintable(messages().texts().join(u" | "));
}

// ---- the numbers ---------------------------------------------------------------------------

TEST_P(MasterLoad, HospNumAloneLoadsNothing)
{
    addFullPatient(kHosp);
    addPatient(kOther, {{u"LastName"_s, u"OTHER"_s}});
    open(kHosp);
    // This write changes the number that the form holds and shows, nothing more. The load runs
    // from setIdNum, so a host that wrote the two in the opposite order would load the patient of
    // the former number.
    record().setHospNum(kOther);
    EXPECT_EQ(page1().txtHospNum->text(), kOther);
    EXPECT_EQ(record().MyHospNum(), kOther);
    EXPECT_EQ(page1().txtPatientName[0]->text(), u"DELA CRUZ"_s) << "the old record until IdNum is written";
    // The admission number is the same as in the load before. The write itself starts the load,
    // not a change of its value.
    record().setIdNum(QString());
    EXPECT_EQ(page1().txtPatientName[0]->text(), u"OTHER"_s);
}

TEST_P(MasterLoad, IdNumBeforeAnyHospNumLoadsWithTheEmptyNumber)
{
    addPatient(u""_s, {{u"LastName"_s, u"KEYED BY NOTHING"_s}});
    // The load does not insist on a hospital number having been written; it looks for the row
    // under whatever number the form holds.
    record().setIdNum(QString());
    EXPECT_EQ(page1().txtPatientName[0]->text(), u"KEYED BY NOTHING"_s);
}

TEST_P(MasterLoad, WithoutAnAdmissionNumberTheStayIsAnInPatientAdmissionAndNothingOfItIsRead)
{
    addPatient(kHosp, {});
    open(kHosp);
    EXPECT_EQ(page1().lblPatientType->text(), u"IN"_s);
    // These counts have no filter and take in the whole table, so a row made under another number
    // would show up too.
    EXPECT_EQ(count(u"tbpatientGuarantor"_s), 0) << "no row keyed by the empty number is made";
    EXPECT_EQ(count(u"tbpatientInformant"_s), 0);
    EXPECT_EQ(count(u"tbPatient2"_s), 0);
}

// ---- missing rows and failures ------------------------------------------------------------

TEST_P(MasterLoad, WithoutATbMaster2RowThePageOfRelativesStaysAsItWas)
{
    addPatient(kHosp, {{u"LastName"_s, u"SANTOS"_s}});
    // Set before the first load. A missing tbMaster2 row gives the load nothing to copy, and it
    // leaves these controls alone instead of blanking them.
    page2().ctlContactSpouse->setFullName(u"KEPT||AS IT WAS"_s);
    page1().cboEducation->setEditText(u"KEPT"_s);
    open(kHosp);
    EXPECT_EQ(page1().txtPatientName[0]->text(), u"SANTOS"_s);
    EXPECT_EQ(page2().ctlContactSpouse->FullName(), u"KEPT||AS IT WAS"_s);
    EXPECT_EQ(page1().cboEducation->currentText(), u"KEPT"_s);
    EXPECT_TRUE(settings->log.isEmpty()) << "a missing row is no failure";
}

TEST_P(MasterLoad, WithoutATbMasterRowPage1StaysAsItWas)
{
    // The two master tables load independently when a row is missing: without a tbMaster row the
    // patient's own fields are skipped, but the load goes on to tbMaster2. A failing tbMaster
    // query, by contrast, ends it.
    insert(u"tbMaster2"_s, {{u"HospNum"_s, kHosp}, {u"BirthPlace"_s, u"ANTIPOLO, RIZAL"_s}});
    page1().txtPatientName[0]->setText(u"KEPT"_s);
    open(kHosp);
    EXPECT_EQ(page1().txtPatientName[0]->text(), u"KEPT"_s);
    EXPECT_EQ(page1().ctlBrowseListBirthPlace->Value(), u"ANTIPOLO, RIZAL"_s) << "tbMaster2 still loads";
}

TEST_P(MasterLoad, AFailingTbMaster2QueryIsLoggedOncePerStepAndTheLoadGoesOn)
{
    addPatient(kHosp, {{u"LastName"_s, u"SANTOS"_s}});
    exec(u"drop table Patient_Data.tbMaster2"_s);
    page2().ctlContactSpouse->setFullName(u"KEPT||AS IT WAS"_s);
    // Emptied first, so that the IN checked at the end can only have been written by this load,
    // after the failed steps.
    page1().lblPatientType->setText(QString());
    // An error in the tbMaster2 steps stays inside the load. It goes to the user-settings log, and
    // the host that writes IdNum does not see it.
    EXPECT_NO_THROW(open(kHosp));
    // The query, the row check, the four lookups, the four relatives and the education.
    ASSERT_EQ(settings->log.size(), 8) << qPrintable(settings->log.join(u" | "));
    // Comparing with the first line is enough: once the query has failed, the later steps report
    // the same error, and the check below proves that the first line names the table. That check
    // ignores case, since backends may spell the name differently.
    for (const QString& line : settings->log)
        EXPECT_EQ(line, settings->log.front()) << "every later step fails the way the query did";
    EXPECT_TRUE(settings->log.front().contains(u"tbmaster2"_s, Qt::CaseInsensitive)) << qPrintable(settings->log.front());
    EXPECT_TRUE(messages().empty()) << "nothing is shown";
    EXPECT_EQ(page1().txtPatientName[0]->text(), u"SANTOS"_s);
    EXPECT_EQ(page2().ctlContactSpouse->FullName(), u"KEPT||AS IT WAS"_s);
    EXPECT_EQ(page1().lblPatientType->text(), u"IN"_s) << "the stay's step of the load still ran";
}

TEST_P(MasterLoad, WithoutAUserSettingsObjectTheFailureGoesToTheWriterOfIdNum)
{
    addPatient(kHosp, {});
    exec(u"drop table Patient_Data.tbMaster2"_s);
    // Clears the shared pointer alone; the fixture still owns the object. The load catches the
    // failed query but has nothing to log it to, so the log call raises ObjectRequired. That
    // error, and not the one about the table, is what leaves setIdNum.
    SharedState::current().setUserSettings(nullptr);
    record().setHospNum(kHosp);
    try {
        record().setIdNum(QString());
        // Reached when setIdNum returns normally, which would mean that the failure was lost
        // without a trace.
        ADD_FAILURE() << "the log call has nowhere to go";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), Error::ObjectRequired) << qPrintable(e.description());
    }
}

TEST_P(MasterLoad, AFailingTbMasterQueryEndsTheLoadThere)
{
    insert(u"tbMaster2"_s, {{u"HospNum"_s, kHosp}, {u"BirthPlace"_s, u"ANTIPOLO, RIZAL"_s}});
    exec(u"drop table Patient_Data.tbMaster"_s);
    record().setHospNum(kHosp);
    // A failure of the tbMaster query is neither caught nor logged: it goes straight to the host.
    // The birth place stays empty although its row exists, which shows that the tbMaster2 part
    // comes second and was never started.
    EXPECT_THROW(record().setIdNum(QString()), Error);
    EXPECT_EQ(page1().ctlBrowseListBirthPlace->Value(), QString()) << "LoadMaster2 did not run";
    EXPECT_TRUE(settings->log.isEmpty());
}

// ---- a control written with another patient ------------------------------------------------

TEST_P(MasterLoad, AnotherPatientStartsFromTheDesignedEmptyState)
{
    addFullPatient(kHosp);
    // Patient B: a tbMaster row with little in it, a civil status that selects nothing, no
    // birth date, no tbMaster2 row.
    addPatient(kOther, {{u"LastName"_s, u"B-PATIENT"_s}, {u"CivilStatus"_s, u"9"_s}, {u"Sex"_s, u"M"_s}});
    open(kHosp);
    ASSERT_EQ(page2().ctlContactSpouse->FullName(), u"MARIA|LUNA|REYES"_s);
    // The hospital number differs from the last load, so the form is emptied before B's row is
    // read. Without that step the fields B has no value for, the relatives above all, would show
    // A's data and the next save would store them under B.
    open(kOther);

    const PatientPage::Controls& p = page1();
    const FamilyPage::Controls& f = page2();
    // The empty state is not an empty text everywhere: masks show their blanks, a whole name of
    // three empty parts reads ||, and the age is 0. The civil status box reads 9 because B's own
    // code was written after the emptying.
    expectShown({
        {"LastName", p.txtPatientName[0]->text(), u"B-PATIENT"_s},
        {"FirstName", p.txtPatientName[1]->text(), QString()},
        {"BirthDate", p.txtBirthDate->Text(), u"  /  /    "_s},
        {"years", p.txtYears->Text(), u"___"_s},
        {"months", p.txtMonths->Text(), u"__"_s},
        {"txtAge", ctlPatMasterPrivate::get(&record())->txtAge()->Text(), u"0"_s},
        {"permanent municipality", p.ctlPermanentAdd->Municipality(), QString()},
        {"permanent country", p.ctlPermanentAdd->Country(), QString()},
        {"present zip code", p.ctlTemporaryAdd->Zipcode(), QString()},
        {"txtCivilStatus", p.txtCivilStatus->text(), u"9"_s},
        {"religion", p.ctlBrowseListReligion->ValueID(), QString()},
        {"birth place", p.ctlBrowseListBirthPlace->Value(), QString()},
        {"education", p.cboEducation->currentText(), QString()},
        {"spouse", f.ctlContactSpouse->FullName(), u"||"_s},
        {"contact's relation", f.ctlContactContact->Relation(), QString()},
        {"mother's address", f.ctlContactMother->Address(), QString()},
        {"father's employer", f.ctlContactFather->Employer(), QString()},
        {"father's employer's address", f.ctlContactFather->EmployerAddress(), QString()},
        {"permanent landline", p.txtPermanentLandline->Text(), QString()},
    });
    EXPECT_EQ(selected(p.OptCivilStatus), -1) << "A's Married is gone";
    EXPECT_EQ(selected(p.optSex), 0);

    // The save writes B's values, not A's.
    startEditing();
    pressSave();
    EXPECT_EQ(messages().texts(), QStringList{u"Successfully saved."_s});
    const StoredRow b = row(u"tbMaster"_s, kOther);
    // B's stored 9 becomes the empty text, because the save takes the code from the selected
    // option and none is selected.
    EXPECT_EQ(b.at(u"civilstatus"_s), Cell::of(QString()));
    // The rows read back are keyed by lower-case column names, so the name is lowered before the
    // look-up.
    EXPECT_EQ(b.at(u"cityMunicipalitypsgc"_s.toLower()), Cell::of(QString()));
    EXPECT_EQ(b.at(u"telnum"_s), Cell::of(QString()));
    // A default Cell stands for NULL, while Cell::of(QString()) above stands for a stored empty
    // text. The two are different results here.
    EXPECT_EQ(b.at(u"birthdate"_s), Cell{}) << "no birth date was shown, none is written";
    EXPECT_EQ(row(u"tbMaster"_s, kHosp).at(u"lastname"_s), Cell::of(u"DELA CRUZ"_s)) << "A untouched";
}

// Both opens write the same hospital number and no admission number, so the second is a reload.
// There is no tbMaster2 row to overwrite the spouse, which means that only an emptying of the form
// could remove the typed name.
TEST_P(MasterLoad, AnotherAdmissionNumberAlsoStartsFromTheEmptyStateButTheSamePatientAndStayDoNot)
{
    addPatient(kHosp, {{u"LastName"_s, u"SANTOS"_s}});
    open(kHosp);
    // Nothing of the patient's rows fills the spouse: what the clerk typed stays on a reload.
    page2().ctlContactSpouse->setFullName(u"TYPED||BEFORE"_s);
    open(kHosp);
    EXPECT_EQ(page2().ctlContactSpouse->FullName(), u"TYPED||BEFORE"_s) << "the same patient and stay";
    EXPECT_EQ(page1().txtPatientName[0]->text(), u"SANTOS"_s);
}

TEST_P(MasterLoad, ALoadThatFailedCountsAsTheLastLoad)
{
    addFullPatient(kHosp);
    addPatient(kOther, {{u"LastName"_s, u"B-PATIENT"_s}});
    open(kHosp);
    // B's first load fails (no connection) after the form went back to its empty state.
    SharedState::current().setConnection(nullptr);
    record().setHospNum(kOther);
    EXPECT_THROW(record().setIdNum(QString()), Error);
    // A's spouse is gone although B's load failed. The emptying comes before the first query and
    // is not undone, so a failed load does not leave A's data on show under B's number.
    EXPECT_EQ(page2().ctlContactSpouse->FullName(), u"||"_s);
    SharedState::current().setConnection(&db());
    page2().ctlContactSpouse->setFullName(u"TYPED||AFTER THE FAILURE"_s);
    // HospNum is not written again, since the form still holds B's. The failed try was remembered
    // as the last load, so this one is a reload: B's last name arrives from the row and the typed
    // spouse stays.
    record().setIdNum(QString());   // B again: no second emptying
    EXPECT_EQ(page1().txtPatientName[0]->text(), u"B-PATIENT"_s);
    EXPECT_EQ(page2().ctlContactSpouse->FullName(), u"TYPED||AFTER THE FAILURE"_s);
}

// The bodies of TEST_P run only for a suite that is instantiated with parameters, so this line
// belongs to the tests above and has to name their class.
TAVROLIN_DB_TEST_SUITE(MasterLoad);

} // namespace
} // namespace Tavrolin::Testing
