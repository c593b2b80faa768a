// Saving the patient's master rows from the form: the round trip of odd stored values, every
// control into its column, what every save computes, the history copies, the save button and
// the host's Save, and the mends (no tbMaster row, no sex code yet).

#include "MasterFixture.h"

#include "Tavrolin/common/SharedState.h"
#include "Tavrolin/entry/ctlAddress.h"
#include "Tavrolin/entry/ctlContact.h"
#include "Tavrolin/lookup/ctlBrowseList.h"
#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/ui/MaskedEdit.h"
#include "Tavrolin/platform/ui/OptionGroup.h"
#include "Tavrolin/record/RecordQueries.h"
#include "Tavrolin/record/ctlPatMaster_p.h"
#include "schema/Schema.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

namespace Tavrolin::Testing {
namespace {

using namespace Qt::StringLiterals;

// The neighbour is a second patient in the same tables, there to show that a save touches the rows
// of its own hospital number and no others.
const QString kHosp = u"00001234"_s;
const QString kNeighbour = u"00005678"_s;

// Stores patients, lets a test edit and save them on the form, and reads the tables again. A test
// compares either single columns or, through everything(), all of Patient_Data before and after.
class MasterSave : public MasterFormTest {
protected:
    // Odd stored values in every column of both master rows.
    void addOddPatient(const QString& hosp)
    {
        // fullRow builds the row, and the assignments below replace the columns whose exact text
        // the round trip depends on. A column added to the table later is then compared as well,
        // without a change here.
        auto master = fullRow(u"tbMaster"_s, {{u"HospNum"_s, hosp}}, u"RT"_s);
        master[u"LastName"_s] = s("O'BRIEN ");                                  // apostrophe, trailing blank
        master[u"FirstName"_s] = s("MARIA CONCEPCION ÑIÑA DE LOS SANTOS-BUEN");   // 40 characters, Ñ
        master[u"MiddleName"_s] = QVariant();                                   // null
        master[u"BirthDate"_s] = s("01/25/1990");
        // Not a code that the form knows: it shows as Male, and the save stores M. The history
        // copy must still hold X.
        master[u"Sex"_s] = s("X");
        master[u"CivilStatus"_s] = s("6");
        master[u"HouseStreet"_s] = s("12 RIZAL ST.\r\nBLDG 3");
        master[u"TelNum"_s] = s("(02) 8123-4567");
        master[u"CellNum"_s] = s("0917-123-4567");
        master[u"CellNum2"_s] = s("09171234567");                               // fits the mask
        master[u"eMail"_s] = QVariant();
        // Does not agree with the birth date above. At the fixed clock of 03/10/2020 a patient
        // born on 01/25/1990 is 30, and 30 is what the save has to write.
        master[u"Age"_s] = 5;
        master[u"isBDayEstimated"_s] = s("Y");
        insert(u"tbMaster"_s, master);

        auto master2 = fullRow(u"tbMaster2"_s, {{u"HospNum"_s, hosp}}, u"RT"_s);
        master2[u"ReligionID"_s] = s("RC");
        master2[u"Spouse"_s] = s("JUAN SANTOS DELA CRUZ");                      // the older blank form
        // Differs from the spouse's last name. No control holds it, and the save replaces it with
        // that last name, here DELA CRUZ.
        master2[u"SpouseMaidenName"_s] = s("OLD MAIDEN NAME");
        master2[u"SpouseTelNum"_s] = s("(02) 8123-4567");
        master2[u"ContactName"_s] = s("ANA||O'HARA");
        master2[u"Mother"_s] = s("MARÍA|ÑORA|DE LOS SANTOS ");
        master2[u"MotherAddress"_s] = s("LINE 1\r\nLINE 2");
        master2[u"Father"_s] = QVariant();
        // Stays NULL after the save because the parents' addresses are not written, while the NULL
        // telephone number below comes back as the empty text.
        master2[u"FatherAddress"_s] = QVariant();
        master2[u"FatherTelNum"_s] = QVariant();
        master2[u"Education"_s] = s("3");
        insert(u"tbMaster2"_s, master2);
        // Gives the save a row to copy into the allergies history; the allergies table itself has
        // to come through unchanged.
        insert(u"tbMasterAllergies"_s, fullRow(u"tbMasterAllergies"_s, {{u"HospNum"_s, hosp}}, u"RT"_s));
    }

    // Makes the tbMaster row and, unless the caller passes an empty optional, a tbMaster2 row too.
    // The default is an empty map, not an empty optional, so a plain call still creates a
    // tbMaster2 row with just the number for the save to update.
    void addPatient(const QString& hosp, const std::map<QString, QVariant>& master,
                    std::optional<std::map<QString, QVariant>> master2 = std::map<QString, QVariant>{})
    {
        std::map<QString, QVariant> values = master;
        values[u"HospNum"_s] = hosp;
        insert(u"tbMaster"_s, values);
        if (master2) {
            (*master2)[u"HospNum"_s] = hosp;
            insert(u"tbMaster2"_s, *master2);
        }
    }

    // Every row of every table of Patient_Data.
    std::map<QString, std::vector<StoredRow>> everything()
    {
        std::map<QString, std::vector<StoredRow>> out;
        // The list of tables comes from the schema, so a table added there is compared without a
        // change in this helper.
        for (const Schema::Table& t : Schema::tables()) {
            if (t.database == Schema::Database::PatientData)
                out[t.name] = readRows(t.name, {});
        }
        return out;
    }

    // For tests that go through the save button. Tests of a host's own Save can do without the
    // edit state and call open() alone.
    void openAndEdit(const QString& hosp)
    {
        open(hosp);
        startEditing();
    }
};

// ---- the round trip ------------------------------------------------------------------------

TEST_P(MasterSave, ARecordSavedWithoutEditsKeepsEveryColumnButWhatEverySaveChanges)
{
    addOddPatient(kHosp);
    // Has the same odd values under another number. An update that lost its condition on HospNum
    // would rewrite these rows in the same way and be caught below.
    addOddPatient(kNeighbour);
    const auto before = everything();

    openAndEdit(kHosp);
    pressSave();
    ASSERT_EQ(messages().texts(), QStringList{u"Successfully saved."_s});

    const auto after = everything();
    // Names each column that may differ for the saved patient; whatever is not listed must be
    // equal to the last character. A new rule in the save that changes a stored value needs an
    // entry here.
    const std::map<QString, std::map<QString, Cell>> changed{
        {u"tbMaster"_s,
         {{u"sex"_s, c("M")},                 // "X" shows as Male
          {u"age"_s, c("30")},                // computed at the save
          {u"isbdayestimated"_s, c("")},
          {u"middlename"_s, c("")},           // NULL texts come back as the empty text
          {u"email"_s, c("")}}},
        {u"tbMaster2"_s,
         {{u"spouse"_s, c("JUAN|SANTOS|DELA CRUZ")},   // rewritten with bars
          {u"spousemaidenname"_s, c("DELA CRUZ")},    // the spouse's last name
          {u"father"_s, c("||")},                     // an empty whole name: three empty parts
          {u"fathertelnum"_s, c("")}}},
    };
    for (const auto& [table, rows] : before) {
        SCOPED_TRACE(table.toStdString());
        const std::vector<StoredRow>& now = after.at(table);
        // The history tables grow with the save by design, so comparing their row counts here
        // would fail.
        if (table.startsWith(u"tbHis"_s))
            continue;   // below
        ASSERT_EQ(now.size(), rows.size());
        // Rows are paired by position, which relies on both reads returning a table in the same
        // order.
        for (size_t k = 0; k < rows.size(); ++k) {
            // Some tables may have no hospnum column; the count() test keeps at() from throwing
            // for them, and their rows are then expected to be unchanged.
            const bool ours = rows[k].count(u"hospnum"_s) && rows[k].at(u"hospnum"_s) == Cell::of(kHosp);
            const auto change = changed.find(table);
            expectRow(rows[k], now[k], ours && change != changed.end() ? change->second : std::map<QString, Cell>{},
                      table.toStdString() + (ours ? "" : " (untouched row)"));
        }
    }

    // One generation of history: the rows as they were before the save.
    const std::vector<StoredRow> his = readRows(u"tbHisMaster"_s, {{u"HospNum"_s, kHosp}});
    ASSERT_EQ(his.size(), 1u);
    EXPECT_EQ(his[0].at(u"editnum"_s), c("1"));
    EXPECT_EQ(his[0].at(u"lastname"_s), c("O'BRIEN "));
    // X, not M, proves that the history row was copied before the update ran. The spouse's name
    // without bars below proves the same for tbMaster2.
    EXPECT_EQ(his[0].at(u"sex"_s), c("X"));
    const std::vector<StoredRow> his2 = readRows(u"tbHisMaster2"_s, {{u"HospNum"_s, kHosp}});
    ASSERT_EQ(his2.size(), 1u);
    EXPECT_EQ(his2[0].at(u"spouse"_s), c("JUAN SANTOS DELA CRUZ"));
    EXPECT_EQ(historyRows(u"tbHisMasterAllergies"_s, kHosp), 1);
    EXPECT_EQ(historyRows(u"tbHisMaster"_s, kNeighbour), 0);
}

TEST_P(MasterSave, StoredTelephoneNumbersThatDoNotFitTheMaskAreSavedBackUnlessTheClerkEditsThem)
{
    addPatient(kHosp, {{u"TelNum"_s, u"(02) 8123-4567"_s}, {u"CellNum"_s, u"0917-123-4567"_s},
                       {u"CellNum2"_s, u"0918-765-4321"_s}, {u"TelNumTemp"_s, u"8123 4567 loc. 12"_s},
                       {u"Sex"_s, u"M"_s}});
    openAndEdit(kHosp);
    // The clerk retypes one of them: the box takes its mask again.
    MaskedEdit* mobile = page1().txtPresentMobile;
    mobile->selectAll();
    QTest::keyClick(mobile, Qt::Key_Backspace);
    // The digits have to start at the first place of the mask, wherever the deletion left the
    // cursor.
    mobile->setCursorPosition(0);
    // The hyphens are typed as a clerk would, but the mask has no place for them, so 09998887777
    // is stored. The three boxes left alone still hold text that does not fit the mask, and they
    // are saved as loaded.
    QTest::keyClicks(mobile, u"0999-888-7777"_s);
    pressSave();
    ASSERT_EQ(messages().texts(), QStringList{u"Successfully saved."_s});
    const StoredRow r = row(u"tbMaster"_s, kHosp);
    EXPECT_EQ(r.at(u"telnum"_s), c("(02) 8123-4567"));
    EXPECT_EQ(r.at(u"cellnum"_s), c("0917-123-4567"));
    EXPECT_EQ(r.at(u"telnumtemp"_s), c("8123 4567 loc. 12"));
    EXPECT_EQ(r.at(u"cellnum2"_s), c("09998887777"));
}

// ---- every control into its column ---------------------------------------------------------

TEST_P(MasterSave, EveryControlIsWrittenIntoItsColumn)
{
    // Starts with another sex and birth date than the ones entered below, so a column that the
    // save skipped cannot match by accident.
    addPatient(kHosp, {{u"Sex"_s, u"M"_s}, {u"BirthDate"_s, u"02/02/2002"_s}});
    openAndEdit(kHosp);
    const PatientPage::Controls& p = page1();
    const FamilyPage::Controls& f = page2();
    p.txtPatientName[0]->setText(u"REYES"_s);
    p.txtPatientName[1]->setText(u"ANA"_s);
    p.txtPatientName[2]->setText(u"LUNA"_s);
    p.txtBirthDate->setText(u"05/20/1980"_s);
    p.optSex->select(1);
    p.ctlPermanentAdd->setHouseNo(u"1 PERM ST."_s);
    p.ctlPermanentAdd->setBarangay(u"PERM BGY"_s);
    p.ctlPermanentAdd->setZipcode(u"1000"_s);
    p.ctlPermanentAdd->setMunicipality(u"39-01"_s);
    // Set after the municipality, whose look-up puts in its default country and would replace
    // Japan.
    p.ctlPermanentAdd->setCountry(u"Japan"_s);
    p.txtPermanentLandline->setText(u"11111111"_s);
    p.ctlBrowseListOccupation->setValue(u"TEACHER"_s);
    // Position 8 is stored as code 5, so the expected civilstatus further down is 5 and not 8.
    p.OptCivilStatus->select(8);   // Divorced
    p.ctlTemporaryAdd->setHouseNo(u"2 PRES ST."_s);
    p.ctlTemporaryAdd->setBarangay(u"PRES BGY"_s);
    p.ctlTemporaryAdd->setMunicipality(u"39-03"_s);
    // Set after the municipality for the same reason as the country above: the value entered last
    // has to be the one that stays.
    p.ctlTemporaryAdd->setZipcode(u"1001"_s);
    p.txtPermanentMobile->setText(u"09170000001"_s);
    p.txtEmailAdd->setText(u"ana@example.ph"_s);
    p.txtPresentMobile->setText(u"09170000002"_s);
    p.txtPresentLandline->setText(u"22222222"_s);
    p.ctlBrowseListCitizenship->setValue(u"AMERICAN"_s);
    page3().txtVerifiedBy->setText(u"CLERK NINE"_s);
    p.ctlBrowseListBirthPlace->setValue(u"ANTIPOLO, RIZAL"_s);
    p.ctlBrowseListReligion->setValueID(u"INC"_s);
    p.ctlBrowseListNationality->setValueID(u"PH"_s);
    p.ctlBrowseListEmployer->setValue(u"ACME CORP"_s);
    p.cboEducation->setEditText(u"High School"_s);
    // The spouse is entered in three parts and the other relatives as whole names with bars. Both
    // ways must give the same stored form, JUAN|SANTOS|DELA CRUZ. The last name also supplies
    // spousemaidenname, which has no control of its own here.
    f.ctlContactSpouse->setFirstName(u"JUAN"_s);
    f.ctlContactSpouse->setMiddleName(u"SANTOS"_s);
    f.ctlContactSpouse->setLastName(u"DELA CRUZ"_s);
    f.ctlContactSpouse->setAddress(u"SPOUSE ST."_s);
    f.ctlContactSpouse->setLandLine(u"33333333"_s);
    f.ctlContactSpouse->setMobileNumber(u"09170000003"_s);
    f.ctlContactContact->setFullName(u"PEDRO|P|PENDUKO"_s);
    f.ctlContactContact->setAddress(u"CONTACT ST."_s);
    f.ctlContactContact->setLandLine(u"44444444"_s);
    f.ctlContactContact->setMobileNumber(u"09170000004"_s);
    f.ctlContactContact->setRelation(u"NEIGHBOUR"_s);
    f.ctlContactMother->setFullName(u"ROSA|M|REYES"_s);
    // The new tbMaster2 row has no address for either parent, so the expected NULL at the end
    // shows that this text was not saved.
    f.ctlContactMother->setAddress(u"NOT WRITTEN"_s);
    f.ctlContactMother->setLandLine(u"55555555"_s);
    f.ctlContactMother->setMobileNumber(u"09170000005"_s);
    f.ctlContactMother->setOccupation(u"NURSE"_s);
    f.ctlContactMother->setEmployer(u"HOSPITAL A"_s);
    f.ctlContactMother->setEmployerAddress(u"HOSPITAL A ST."_s);
    f.ctlContactFather->setFullName(u"JOSE|R|REYES"_s);
    f.ctlContactFather->setAddress(u"NOT WRITTEN EITHER"_s);
    f.ctlContactFather->setLandLine(u"66666666"_s);
    f.ctlContactFather->setMobileNumber(u"09170000006"_s);
    f.ctlContactFather->setOccupation(u"FARMER"_s);
    f.ctlContactFather->setEmployer(u"FARM B"_s);
    f.ctlContactFather->setEmployerAddress(u"FARM B ROAD"_s);

    pressSave();
    ASSERT_EQ(messages().texts(), QStringList{u"Successfully saved."_s});

    const StoredRow m = row(u"tbMaster"_s, kHosp);
    const std::pair<const char*, Cell> master[] = {
        {"lastname", c("REYES")}, {"firstname", c("ANA")}, {"middlename", c("LUNA")},
        {"birthdate", c("05/20/1980")}, {"sex", c("F")}, {"age", c("39")}, {"isbdayestimated", c("")},
        {"housestreet", c("1 PERM ST.")}, {"barangay", c("PERM BGY")}, {"zipcode", c("1000")},
        {"citymunicipalitypsgc", c("39-01")}, {"country", c("Japan")}, {"telnum", c("11111111")},
        {"occupation", c("TEACHER")}, {"civilstatus", c("5")}, {"housestreettemp", c("2 PRES ST.")},
        {"barangaytemp", c("PRES BGY")}, {"citymunicipalitypsgctemp", c("39-03")}, {"zipcodetemp", c("1001")},
        {"cellnum", c("09170000001")}, {"email", c("ana@example.ph")}, {"cellnum2", c("09170000002")},
        {"telnumtemp", c("22222222")}, {"citizenship", c("AMERICAN")}, {"verifiedby", c("CLERK NINE")},
    };
    // at() throws for a column that is not in the row, so a misspelt name fails the test instead
    // of comparing with an empty cell.
    for (const auto& [column, value] : master)
        EXPECT_EQ(m.at(QString::fromLatin1(column)), value) << column;

    const StoredRow m2 = row(u"tbMaster2"_s, kHosp);
    // Two values are not what was typed: High School is stored as its code 3, and spousemaidenname
    // is taken from the spouse's last name.
    const std::pair<const char*, Cell> master2[] = {
        {"birthplace", c("ANTIPOLO, RIZAL")}, {"religionid", c("INC")}, {"nationalityid", c("PH")},
        {"employer", c("ACME CORP")}, {"education", c("3")},
        {"spouse", c("JUAN|SANTOS|DELA CRUZ")}, {"spousemaidenname", c("DELA CRUZ")},
        {"spouseaddress", c("SPOUSE ST.")}, {"spousetelnum", c("33333333")}, {"spousecellnum", c("09170000003")},
        {"contactname", c("PEDRO|P|PENDUKO")}, {"contactaddress", c("CONTACT ST.")},
        {"contacttelnum", c("44444444")}, {"contactcellnum", c("09170000004")}, {"contactrelation", c("NEIGHBOUR")},
        {"mother", c("ROSA|M|REYES")}, {"mothertelnum", c("55555555")}, {"mothercellnum", c("09170000005")},
        {"motheroccupation", c("NURSE")}, {"motherempname", c("HOSPITAL A")},
        {"motherempaddress", c("HOSPITAL A ST.")},
        {"father", c("JOSE|R|REYES")}, {"fathertelnum", c("66666666")}, {"fathercellnum", c("09170000006")},
        {"fatheroccupation", c("FARMER")}, {"fatherempname", c("FARM B")}, {"fatherempaddress", c("FARM B ROAD")},
        // The parents' addresses are never written.
        {"motheraddress", Cell{}}, {"fatheraddress", Cell{}},
    };
    for (const auto& [column, value] : master2)
        EXPECT_EQ(m2.at(QString::fromLatin1(column)), value) << column;
}

TEST_P(MasterSave, CivilStatusWritesTheSelectedOptionsCodeOrTheEmptyText)
{
    // The code saved is that of the selected option, not the one loaded. C3 holds the unknown 9,
    // which selects nothing, so the save stores the empty text. C4 holds 9 as well, but choosing
    // option 3 stores 2.
    const struct {
        const char* hosp;
        const char* stored;
        int choose;   // -1: leave the options as the load left them
        const char* saved;
    } cases[] = {{"C1", "6", -1, "6"}, {"C2", "4", -1, "4"}, {"C3", "9", -1, ""}, {"C4", "9", 3, "2"},
                 {"C5", "1", 7, "7"}};
    for (const auto& k : cases)
        addPatient(QString::fromLatin1(k.hosp), {{u"CivilStatus"_s, QString::fromLatin1(k.stored)}, {u"Sex"_s, u"F"_s}});
    // One form goes through the patients in turn. C3 follows C2, whose code 4 selected an option,
    // so an empty result for C3 also shows that the choice did not carry over.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.hosp);
        openAndEdit(QString::fromLatin1(k.hosp));
        // A click on the button takes the clerk's way to the option, where select() would set the
        // group from code.
        if (k.choose >= 0)
            page1().OptCivilStatus->button(k.choose)->click();
        pressSave();
        EXPECT_EQ(row(u"tbMaster"_s, QString::fromLatin1(k.hosp)).at(u"civilstatus"_s), c(k.saved));
    }
}

// The match is exact in wording and in case. College Graduate is stored as 6, but COLLEGE GRAD is
// stored as typed, and so is high school in small letters.
TEST_P(MasterSave, EducationIsSavedAsItsCodeOnlyForTheSevenTextsExactly)
{
    const struct {
        const char* typed;
        const char* saved;
    } cases[] = {{"High School", "3"}, {"HS GRAD", "HS GRAD"}, {"COLLEGE GRAD", "COLLEGE GRAD"},
                 {"College Graduate", "6"}, {"high school", "high school"}, {"", ""}};
    addPatient(kHosp, {{u"Sex"_s, u"M"_s}}, std::map<QString, QVariant>{{u"Education"_s, u"3"_s}});
    openAndEdit(kHosp);
    ASSERT_EQ(page1().cboEducation->currentText(), u"High School"_s);
    // The saves follow one another on the same open form, so each one has to replace what the case
    // before it stored.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.typed);
        page1().cboEducation->setEditText(QString::fromLatin1(k.typed));
        pressSave();
        EXPECT_EQ(row(u"tbMaster2"_s, kHosp).at(u"education"_s), c(k.saved));
    }
    // Chosen from the list as the clerk does.
    page1().cboEducation->setCurrentIndex(page1().cboEducation->findText(u"COLLEGE GRAD"_s));
    pressSave();
    EXPECT_EQ(row(u"tbMaster2"_s, kHosp).at(u"education"_s), c("COLLEGE GRAD"));
}

TEST_P(MasterSave, AnEmptyBirthDateKeepsTheStoredOneAndWritesAgeZero)
{
    addPatient(kHosp, {{u"BirthDate"_s, QVariant()}, {u"Sex"_s, u"M"_s}, {u"Age"_s, 41}});
    openAndEdit(kHosp);
    pressSave();
    // The stored 41 is replaced although no date was entered: with neither a stored nor a shown
    // birth date the age is 0. This also clears the way for the next step, where 41 has to be
    // computed anew.
    EXPECT_EQ(row(u"tbMaster"_s, kHosp).at(u"age"_s), c("0"));
    // Another program stores a birth date while the form is open: the save keeps it, shows
    // it, and computes the age from it.
    exec(u"update Patient_Data.tbMaster set BirthDate = '1979-01-01'"_s);
    // The form still shows no date, so the save takes the stored 01/01/1979 and does not overwrite
    // it with NULL. At the fixed clock of 03/10/2020 that gives the age 41.
    pressSave();
    const StoredRow r = row(u"tbMaster"_s, kHosp);
    EXPECT_EQ(r.at(u"birthdate"_s), c("01/01/1979"));
    EXPECT_EQ(page1().txtBirthDate->displayText(), u"01/01/1979"_s);
    EXPECT_EQ(r.at(u"age"_s), c("41"));

    // A partly typed date is no date: the save refuses it and names the box.
    page1().txtBirthDate->setText(u"05/2"_s);
    // The two earlier saves left their messages in the recorder, and the check below expects the
    // refusal alone.
    messages().clear();
    pressSave();
    EXPECT_EQ(messages().texts(), QStringList{u"Nothing was saved. Please correct:\n3. Date of Birth: \"05/2 /    \" is no date."_s});
    EXPECT_EQ(row(u"tbMaster"_s, kHosp).at(u"birthdate"_s), c("01/01/1979"));
}

TEST_P(MasterSave, TheParentsAddressesAreNeverWritten)
{
    addPatient(kHosp, {{u"Sex"_s, u"M"_s}},
               std::map<QString, QVariant>{{u"MotherAddress"_s, u"LOADED"_s}, {u"FatherAddress"_s, u"LOADED"_s}});
    openAndEdit(kHosp);
    ASSERT_EQ(page2().ctlContactMother->Address(), u"LOADED"_s);
    // The form still holds LOADED for the mother. If the save wrote that back, it would undo this
    // change; for the father it is the typed text that must be dropped.
    exec(u"update Patient_Data.tbMaster2 set MotherAddress = 'CHANGED MEANWHILE'"_s);
    page2().ctlContactFather->setAddress(u"TYPED"_s);
    pressSave();
    const StoredRow r = row(u"tbMaster2"_s, kHosp);
    EXPECT_EQ(r.at(u"motheraddress"_s), c("CHANGED MEANWHILE"));
    EXPECT_EQ(r.at(u"fatheraddress"_s), c("LOADED"));
}

// ---- the save button, the host's Save, the history -----------------------------------------

TEST_P(MasterSave, WithoutASexNothingIsWrittenAndNoHistoryIsMade)
{
    addPatient(kHosp, {{u"LastName"_s, u"SANTOS"_s}});
    openAndEdit(kHosp);
    // The load shows a missing sex as option 0, Male, so the selection has to be cleared before
    // the save can find none.
    page1().optSex->clear();
    page1().txtPatientName[0]->setText(u"CHANGED"_s);
    // The spy has to be connected before the button is pressed, because it records only signals
    // raised after that.
    QSignalSpy saved(&record(), &ctlPatMaster::Saved);
    pressSave();
    ASSERT_EQ(messages().count(), 1);
    EXPECT_EQ(messages().last().text, u"You must specify the out-patient's sex."_s);
    EXPECT_EQ(messages().last().title, u"Notification"_s);
    EXPECT_EQ(row(u"tbMaster"_s, kHosp).at(u"lastname"_s), c("SANTOS"));
    // No history row either: the check of the sex comes before the copies are made, so a refused
    // save leaves no trace in the tables.
    EXPECT_EQ(historyRows(u"tbHisMaster"_s, kHosp), 0);
    EXPECT_EQ(saved.count(), 0);
}

TEST_P(MasterSave, SavedIsRaisedOnlyAfterTheMessageIsClosed)
{
    addPatient(kHosp, {{u"Sex"_s, u"M"_s}});
    openAndEdit(kHosp);
    QSignalSpy saved(&record(), &ctlPatMaster::Saved);
    // -1 means that the callback never ran, which keeps a message that was not shown from passing
    // for a count of 0.
    int savedWhileShown = -1;
    // Runs while the message is up and notes how many Saved signals there were by then. A host
    // that reacts to Saved can therefore rely on the message being gone.
    messages().onMessage([&](const Message&) { savedWhileShown = saved.count(); });
    pressSave();
    ASSERT_EQ(messages().count(), 1);
    const Message& m = messages().last();
    EXPECT_EQ(m.text, u"Successfully saved."_s);
    EXPECT_EQ(m.title, u"Tavrolin"_s);
    EXPECT_EQ(m.buttons, MsgButtons::OK);
    EXPECT_EQ(m.icon, MsgIcon::Information);
    EXPECT_EQ(savedWhileShown, 0);
    EXPECT_EQ(saved.count(), 1);
    // Qt reports a child of a window that is not shown as not visible. The second half lets the
    // check pass when the test never shows the form.
    EXPECT_TRUE(page3().cmdOptions0->isVisible() || !record().isVisible()) << "the save button stays";
    EXPECT_TRUE(ctlPatMasterPrivate::get(&record())->Frame1(0)->isEnabled()) << "the form stays editable";
}

TEST_P(MasterSave, TwoSavesMakeHistoryCopiesNumberedOneAndTwo)
{
    addPatient(kHosp, {{u"LastName"_s, u"FIRST"_s}, {u"Sex"_s, u"M"_s}});
    openAndEdit(kHosp);
    page1().txtPatientName[0]->setText(u"SECOND"_s);
    pressSave();
    page1().txtPatientName[0]->setText(u"THIRD"_s);
    pressSave();
    EXPECT_EQ(messages().count(), 2);
    const std::vector<StoredRow> his = readRows(u"tbHisMaster"_s, {{u"HospNum"_s, kHosp}});
    ASSERT_EQ(his.size(), 2u);
    // Keyed by edit number, so the result does not depend on the order in which the rows are read.
    // Each copy holds the state before its save: FIRST under 1, SECOND under 2, while THIRD is in
    // tbMaster alone.
    std::map<QString, QString> byEdit;
    for (const StoredRow& r : his)
        byEdit[r.at(u"editnum"_s).text] = r.at(u"lastname"_s).text;
    EXPECT_EQ(byEdit, (std::map<QString, QString>{{u"1"_s, u"FIRST"_s}, {u"2"_s, u"SECOND"_s}}));
    EXPECT_EQ(historyRows(u"tbHisMaster2"_s, kHosp), 2);
    EXPECT_EQ(row(u"tbMaster"_s, kHosp).at(u"lastname"_s), c("THIRD"));
    // The code is that of the user-settings object made in SetUp, not the user id CLERK9 that the
    // shared state holds.
    for (const StoredRow& r : his)
        EXPECT_EQ(r.at(u"employeecode"_s), c("EMP001"));
}

// The save is one transaction: a failure at UpdateMaster2 undoes UpdateMaster and the history
// copies, is told once, and leaves the clerk's edits on the form for a retry that saves them.
TEST_P(MasterSave, AFailureAtUpdateMaster2WritesNothingIsShownOnceAndARetrySavesTheEdits)
{
    addPatient(kHosp, {{u"LastName"_s, u"BEFORE"_s}, {u"Sex"_s, u"M"_s}},
               std::map<QString, QVariant>{{u"BirthPlace"_s, u"BEFORE"_s}});
    openAndEdit(kHosp);
    // The history copy takes the columns by position; the update names them, and the load
    // (and the save's reading of the row) does not read this one.
    exec(u"alter table Patient_Data.tbMaster2 rename column SpouseMaidenName to SpouseMaidenName2"_s);
    page1().txtPatientName[0]->setText(u"AFTER"_s);
    page1().ctlBrowseListBirthPlace->setValue(u"AFTER"_s);
    QSignalSpy saved(&record(), &ctlPatMaster::Saved);
    pressSave();
    ASSERT_EQ(messages().count(), 1);
    EXPECT_TRUE(messages().last().text.startsWith(u"Nothing was saved: the update of tbMaster2 failed ("_s))
        << messages().last().text.toStdString();
    EXPECT_EQ(messages().last().icon, MsgIcon::Critical);
    EXPECT_EQ(saved.count(), 0);
    EXPECT_EQ(row(u"tbMaster"_s, kHosp).at(u"lastname"_s), c("BEFORE")) << "UpdateMaster was undone";
    EXPECT_EQ(row(u"tbMaster2"_s, kHosp).at(u"birthplace"_s), c("BEFORE"));
    // The copies went in before the failing update, so a count of 0 shows that they belong to the
    // same transaction. Left behind, they would record an edit that never took place.
    EXPECT_EQ(historyRows(u"tbHisMaster"_s, kHosp), 0);
    EXPECT_EQ(historyRows(u"tbHisMaster2"_s, kHosp), 0);

    // A host calling Save itself gets the error.
    messages().clear();
    // The button turns the error into a message, but Save() itself shows nothing and throws. A
    // host has to catch the error and tell its user.
    EXPECT_THROW(record().Save(), Error);
    EXPECT_TRUE(messages().empty());

    // Once the cause is gone the same form saves what the clerk entered.
    exec(u"alter table Patient_Data.tbMaster2 rename column SpouseMaidenName2 to SpouseMaidenName"_s);
    // Neither field is typed again: AFTER can reach the tables only if the form kept the edits
    // through two failed saves.
    pressSave();
    EXPECT_EQ(messages().texts(), QStringList{u"Successfully saved."_s});
    EXPECT_EQ(saved.count(), 1);
    EXPECT_EQ(row(u"tbMaster"_s, kHosp).at(u"lastname"_s), c("AFTER"));
    EXPECT_EQ(row(u"tbMaster2"_s, kHosp).at(u"birthplace"_s), c("AFTER"));
    // One copy after three tries, since the two failed saves took theirs back.
    EXPECT_EQ(historyRows(u"tbHisMaster"_s, kHosp), 1);
}

TEST_P(MasterSave, AHostsSaveWritesWithoutMessageOrSaved)
{
    addPatient(kHosp, {{u"LastName"_s, u"BEFORE"_s}, {u"Sex"_s, u"F"_s}});
    open(kHosp);
    QSignalSpy saved(&record(), &ctlPatMaster::Saved);
    page1().txtPatientName[0]->setText(u"BY THE HOST"_s);
    // Save() does not show the message about a missing sex, so a host asks ValidateData first. The
    // message and the Saved signal belong to the button, and neither appears here.
    ASSERT_TRUE(record().ValidateData());
    EXPECT_TRUE(record().Save());
    EXPECT_EQ(row(u"tbMaster"_s, kHosp).at(u"lastname"_s), c("BY THE HOST"));
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(saved.count(), 0);
}

// ---- mends ---------------------------------------------------------------------------------

TEST_P(MasterSave, AHostsSaveWithoutValidateDataKeepsTheStoredSex)
{
    addPatient(kHosp, {{u"Sex"_s, u"F"_s}, {u"LastName"_s, u"BEFORE"_s}});
    open(kHosp);
    // Without ValidateData the form has no sex code yet, although the option group shows Female.
    // Writing that empty code would erase the stored F, so the save has to keep the stored value
    // while it updates the other columns.
    ASSERT_TRUE(ctlPatMasterPrivate::get(&record())->SexCode().isEmpty());
    page1().txtPatientName[0]->setText(u"AFTER"_s);
    EXPECT_TRUE(record().Save());
    const StoredRow r = row(u"tbMaster"_s, kHosp);
    EXPECT_EQ(r.at(u"sex"_s), c("F"));
    EXPECT_EQ(r.at(u"lastname"_s), c("AFTER"));
}

TEST_P(MasterSave, WithoutATbMasterRowNothingIsSavedAndTheClerkIsTold)
{
    // A number just issued: no tbMaster row, but a tbMaster2 row the save must not touch.
    insert(u"tbMaster2"_s, {{u"HospNum"_s, kHosp}, {u"BirthPlace"_s, u"STORED"_s}});
    openAndEdit(kHosp);
    // A sex is chosen so that the save gets past that check and reaches the missing tbMaster row.
    page1().optSex->select(0);
    page1().ctlBrowseListBirthPlace->setValue(u"TYPED"_s);
    QSignalSpy saved(&record(), &ctlPatMaster::Saved);
    pressSave();
    ASSERT_EQ(messages().count(), 1);
    EXPECT_EQ(messages().last().text, u"No patient record with hospital number 00001234; nothing was saved."_s);
    EXPECT_EQ(saved.count(), 0);
    // An update that matches no tbMaster row is no error to the database, so the save has to
    // notice it and stop before tbMaster2. TYPED must not be stored for a patient without a master
    // row.
    EXPECT_EQ(row(u"tbMaster2"_s, kHosp).at(u"birthplace"_s), c("STORED"));
    EXPECT_EQ(count(u"tbHisMaster2"_s), 0);
    EXPECT_EQ(count(u"tbHisMaster"_s), 0);

    messages().clear();
    try {
        record().Save();
        ADD_FAILURE() << "a host's Save must get the error";
    } catch (const Error& e) {
        // The number lets a host tell a missing patient from a failed query without reading the
        // text of the error.
        EXPECT_EQ(e.number(), RecordQueries::kNoPatientRecord);
    }
    EXPECT_TRUE(messages().empty());
}

// Has to name the class used in the TEST_P cases above, since they run only once their suite is
// instantiated.
TAVROLIN_DB_TEST_SUITE(MasterSave);

} // namespace
} // namespace Tavrolin::Testing
