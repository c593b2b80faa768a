/*
 * Runs RecordQueries against real tables: reads rows into their structs, writes them back, and
 * creates missing rows. The tests store rows with the fixture's insert, call one query method, and
 * compare the struct or the whole stored row afterwards, so a column touched by mistake shows up
 * too. Each update is driven from a table of cases holding the row to save and the cells it must
 * leave behind. Ages depend on the clock that the fixture holds still. The later tests cover two
 * connections creating the same row, and stays without an admission number.
 */
#include "RecordDataFixture.h"

#include "Tavrolin/platform/Error.h"
#include "Tavrolin/record/SectionCodes.h"
#include "Tavrolin/platform/db/SqlDialect.h"
#include "Tavrolin/platform/db/Statement.h"

#include <QSqlDatabase>
#include <QThread>
#include <atomic>
#include <chrono>
#include <thread>

using namespace Tavrolin;
using namespace Tavrolin::Testing;
using namespace Qt::StringLiterals;

namespace {

// The leading zeros matter: numbers are matched as text, so "1234" is a different patient.
const QString kHosp = QStringLiteral("00001234");
// A second patient, for rows that must not be found or changed through the first one's number.
const QString kOther = QStringLiteral("00009999");
const QString kId = QStringLiteral("I100");
const QString kVisit = QStringLiteral("1234B");

const QString kLongName = s("MARIA CONCEPCION DE LOS SANTOS-BUENAVENT");   // 40 characters

// Adds nothing to the fixture; it gives these tests a suite name of their own, which the macro at
// the end of the file refers to.
class RecordQueriesTest : public RecordDataTest {};

// ---- Reads -------------------------------------------------------------------------------------

TEST_P(RecordQueriesTest, MasterRowsReadOddValuesExactly)
{
    // Guards the constant: if someone shortens the name, the test stops here instead of passing
    // with a value that no longer has the intended width.
    ASSERT_EQ(kLongName.size(), 40);
    // Apostrophe, accented letters, a trailing space and a line break must all come back as they
    // were stored, with nothing trimmed or changed. MiddleName is bound as null, while eMail is
    // not given at all and takes its default.
    insert(u"tbMaster"_s, {{u"HospNum"_s, kHosp}, {u"LastName"_s, s("O'BRIEN")},
                           {u"FirstName"_s, s("JOSÉ ÑIÑO ")}, {u"MiddleName"_s, QVariant()},
                           {u"BirthDate"_s, s("01/25/1990")}, {u"Sex"_s, s("X")},
                           {u"HouseStreet"_s, s("12 RIZAL ST.\r\nBLDG 3")},
                           {u"TelNum"_s, s("(02) 8123-4567")}, {u"CellNum"_s, s("0917-123-4567")},
                           {u"CivilStatus"_s, s("9")}, {u"VerifiedBy"_s, kLongName}});
    const std::optional<MasterRow> m = queries().master(kHosp);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->LastName, s("O'BRIEN"));
    EXPECT_EQ(m->FirstName, s("JOSÉ ÑIÑO "));
    EXPECT_EQ(m->MiddleName, QString());
    EXPECT_EQ(m->BirthDate, s("01/25/1990"));
    EXPECT_TRUE(m->hasBirthDate());
    EXPECT_EQ(m->Sex, s("X"));
    EXPECT_EQ(m->HouseStreet, s("12 RIZAL ST.\r\nBLDG 3"));
    EXPECT_EQ(m->TelNum, s("(02) 8123-4567"));
    EXPECT_EQ(m->CellNum, s("0917-123-4567"));
    EXPECT_EQ(m->CivilStatus, s("9"));
    EXPECT_EQ(m->VerifiedBy, kLongName);
    EXPECT_EQ(m->eMail, QString());   // null reads as ""

    insert(u"tbMaster"_s, {{u"HospNum"_s, kOther}, {u"BirthDate"_s, QVariant()}});
    const std::optional<MasterRow> noBirth = queries().master(kOther);
    ASSERT_TRUE(noBirth);
    // A missing birth date reads as the blank mask, not as "". masterUpdate takes the same mask
    // for no date, so loading and saving such a row leaves the column alone.
    EXPECT_EQ(noBirth->BirthDate, s("  /  /    "));
    EXPECT_FALSE(noBirth->hasBirthDate());

    // The "||" within the name and the line break within the address are plain data and must not
    // split or cut the value.
    insert(u"tbMaster2"_s, {{u"HospNum"_s, kHosp}, {u"Spouse"_s, s("JUAN SANTOS DELA CRUZ")},
                            {u"Mother"_s, s("ANA||O'HARA")}, {u"MotherAddress"_s, s("LINE 1\r\nLINE 2")},
                            {u"Education"_s, s("3")}, {u"ContactRelation"_s, s("TIYA ")}});
    const std::optional<Master2Row> m2 = queries().master2(kHosp);
    ASSERT_TRUE(m2);
    EXPECT_EQ(m2->Spouse, s("JUAN SANTOS DELA CRUZ"));
    EXPECT_EQ(m2->Mother, s("ANA||O'HARA"));
    EXPECT_EQ(m2->MotherAddress, s("LINE 1\r\nLINE 2"));
    EXPECT_EQ(m2->Education, s("3"));
    EXPECT_EQ(m2->ContactRelation, s("TIYA "));
    EXPECT_EQ(m2->Father, QString());
}

TEST_P(RecordQueriesTest, StayRowsReadTheirValues)
{
    // The in-patient row has a form date and ISPHIC 1. The out-patient row further down has a null
    // form date and ISPHIC 0, so both sides of each are read once.
    insert(u"tbPatient"_s, {{u"HospNum"_s, kHosp}, {u"IDNum"_s, kId},
                            {u"FormDate"_s, s("03/10/2020 02:15:37 PM")}, {u"UserID"_s, s("CLERK1")},
                            {u"ReferredFrom"_s, s("ST. LUKE'S CLINIC")}, {u"ISPHIC"_s, 1},
                            {u"MedicareType"_s, s("M")}, {u"HospPlan"_s, s("C")},
                            {u"AccountNum"_s, s("K001")}});
    insert(u"tbPatient2"_s, {{u"IDNum"_s, kId}, {u"Pexlane"_s, s("OTHER")}, {u"Remarks"_s, s("old")}});
    insert(u"tbOutPatient"_s, {{u"HospNum"_s, kHosp}, {u"IDNum"_s, kVisit}, {u"FormDate"_s, QVariant()},
                               {u"AdmDate"_s, s("03/10/2020 08:00:00 AM")}, {u"ISPHIC"_s, 0},
                               {u"HosPlan"_s, s("S")}, {u"AccountNum"_s, s("SS")},
                               {u"DiscountType"_s, s("XX")}, {u"PatientType"_s, s("P")},
                               {u"ReferralSource"_s, s("Walk-in")}, {u"ReferralBy"_s, s("DR. ÑAÑEZ")}});

    const std::optional<InPatientRow> in = queries().inPatient(kHosp, kId);
    ASSERT_TRUE(in);
    EXPECT_EQ(in->FormDate, s("03/10/2020 02:15:37 PM"));
    EXPECT_EQ(in->UserID, s("CLERK1"));
    EXPECT_EQ(in->ReferredFrom, s("ST. LUKE'S CLINIC"));
    EXPECT_EQ(in->ISPHIC, std::optional<bool>(true));
    EXPECT_EQ(in->MedicareType, s("M"));
    EXPECT_EQ(in->HospPlan, s("C"));
    EXPECT_EQ(in->AccountNum, s("K001"));
    const std::optional<InPatient2Row> in2 = queries().inPatient2(kId);
    ASSERT_TRUE(in2);
    EXPECT_EQ(in2->Pexlane, s("OTHER"));
    // The stored text is "old", so an empty field proves that the query passes this column by.
    // updateInPatient does write it.
    EXPECT_EQ(in2->Remarks, QString());   // never loaded

    const std::optional<OutPatientRow> out = queries().outPatient(kHosp, kVisit);
    ASSERT_TRUE(out);
    // Unlike the birth date, a null form date reads as the empty text and not as a mask.
    EXPECT_EQ(out->FormDate, QString());
    // Stored with the time 08:00:00 AM; the field is a plain date, so the time is dropped.
    EXPECT_EQ(out->AdmDate, QDate(2020, 3, 10));
    EXPECT_EQ(out->ISPHIC, std::optional<bool>(false));
    EXPECT_EQ(out->HosPlan, s("S"));
    EXPECT_EQ(out->AccountNum, s("SS"));
    EXPECT_EQ(out->DiscountType, s("XX"));
    EXPECT_EQ(out->PatientType, s("P"));
    EXPECT_EQ(out->ReferralSource, s("Walk-in"));
    EXPECT_EQ(out->ReferralBy, s("DR. ÑAÑEZ"));

    // The in-patient admission is no out-patient visit and the other way round.
    EXPECT_FALSE(queries().outPatient(kHosp, kId));
    // Hospital number and admission number must both match: the visit is not found as an
    // admission, nor is the admission found under another patient's number.
    EXPECT_FALSE(queries().inPatient(kHosp, kVisit));
    EXPECT_FALSE(queries().inPatient(kOther, kId));
}

TEST_P(RecordQueriesTest, IsphicNullZeroAndOneAndAnUnreadableAdmissionDate)
{
    // The admission number, the value put into the column, and what the row must read back, where
    // no value means null.
    struct Case {
        const char* id;
        QVariant stored;
        std::optional<bool> read;
    };
    // Null stays apart from 0, and 2 reads as true just as 1 does.
    const Case cases[] = {{"V1B", QVariant(), std::nullopt}, {"V2B", 0, false}, {"V3B", 1, true},
                          {"V4B", 2, true}};
    for (const Case& c : cases)
        insert(u"tbOutPatient"_s, {{u"HospNum"_s, kHosp}, {u"IDNum"_s, s(c.id)}, {u"ISPHIC"_s, c.stored},
                                   {u"AdmDate"_s, QVariant()}});
    for (const Case& c : cases) {
        const auto out = queries().outPatient(kHosp, s(c.id));
        ASSERT_TRUE(out) << c.id;
        EXPECT_EQ(out->ISPHIC, c.read) << c.id;
        EXPECT_FALSE(out->AdmDate.isValid()) << c.id;
    }
    // Only SQLite keeps such a word as it is in a date column. PostgreSQL accepts "yesterday" as
    // date input and would store a real day.
    if (backend() == Backend::SQLite) {
        // An old row whose admission date is no date at all reads as no date, not as a failure.
        exec(u"update Patient_Data.tbOutPatient set AdmDate = 'yesterday' where IDNum = 'V1B'"_s);
        const auto out = queries().outPatient(kHosp, s("V1B"));
        ASSERT_TRUE(out);
        EXPECT_FALSE(out->AdmDate.isValid());
        // An invalid date must not count as today, so a row like this is treated as not admitted
        // today.
        EXPECT_FALSE(admittedToday(out->AdmDate, Clock::today()));
    }
}

TEST_P(RecordQueriesTest, GuarantorAndInformantRows)
{
    // fullRow stores the tag and the column's own name, as in "G GuarantorName", so a value read
    // from the wrong column is noticed.
    insert(u"tbpatientGuarantor"_s, fullRow(u"tbpatientGuarantor"_s, {{u"IDNum"_s, kId}}, u"G"_s));
    insert(u"tbpatientInformant"_s, {{u"IDNum"_s, kId}, {u"InformantName"_s, s("ANA CRUZ")},
                                     {u"InformantAddress"_s, s("STORED BY ANOTHER PROGRAM")}});
    const auto g = queries().guarantor(kId);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->GuarantorName, s("G GuarantorName"));
    EXPECT_EQ(g->EmployerAddress, s("G EmployerAddress"));
    EXPECT_EQ(g->PatientRelationship, s("G PatientRelationship"));
    const auto i = queries().informant(kId);
    ASSERT_TRUE(i);
    EXPECT_EQ(i->InformantName, s("ANA CRUZ"));
    EXPECT_EQ(i->InformantAddress, s("STORED BY ANOTHER PROGRAM"));
    // An admission number without a row gives an empty result, even though the tables hold rows of
    // another admission.
    EXPECT_FALSE(queries().guarantor(u"I999"_s));
    EXPECT_FALSE(queries().informant(u"I999"_s));
}

TEST_P(RecordQueriesTest, MissingRowsReadAsNothing)
{
    // Nothing has been inserted, so each lookup must come back empty rather than throw.
    EXPECT_FALSE(queries().master(kHosp));
    EXPECT_FALSE(queries().master2(kHosp));
    EXPECT_FALSE(queries().inPatient(kHosp, kId));
    EXPECT_FALSE(queries().inPatient2(kId));
    EXPECT_FALSE(queries().outPatient(kHosp, kVisit));
    EXPECT_FALSE(queries().guarantor(kId));
    EXPECT_FALSE(queries().informant(kId));
}

// ---- Each update writes exactly its columns ------------------------------------------------------

struct UpdateCase {
    // The table read back and compared. An update that writes two tables has one case for each.
    const char* table;
    std::map<QString, QString> keys;        // of the updated row
    std::map<QString, QString> otherKeys;   // of a row that must stay as it was
    // Receives the queries only when the case is run and holds its own copy of the row to save.
    std::function<int(const RecordQueries&)> update;
    // Lists only the columns that must be written. A column missing here is expected to keep its
    // old value, so a forgotten entry fails the test.
    std::map<QString, Cell> written;        // column (lower case) -> value afterwards
};

// Hides the fixture's function of the same name for the code in this namespace. A local variable
// called c hides this one in turn, which is why loops that need both use another name.
Cell c(const char* text)
{
    return Cell::of(QString::fromUtf8(text));
}

// Builds one case for each updated table. Values are usually "NEW " and the column's name, so a
// column saved into its neighbour is caught. Columns with a format or rule of their own get a
// fitting value instead.
std::vector<UpdateCase> updateCases()
{
    std::vector<UpdateCase> cases;
    {
        MasterRow r;
        r.LastName = s("NEW LastName"); r.FirstName = s("NEW FirstName"); r.MiddleName = s("NEW MiddleName");
        // The birth date has to be a real one and the sex code must be set, or updateMaster would
        // leave their columns out.
        r.BirthDate = s("01/25/1990"); r.Sex = s("F");
        r.HouseStreet = s("NEW HouseStreet"); r.Barangay = s("NEW Barangay"); r.Zipcode = s("NEW ZipCode");
        r.CityMunicipalityPSGC = s("NEW CityMunicipalityPSGC"); r.Country = s("NEW Country");
        r.TelNum = s("NEW TelNum"); r.Occupation = s("NEW Occupation"); r.CivilStatus = s("6");
        r.HouseStreetTemp = s("NEW HouseStreetTemp"); r.BarangayTemp = s("NEW BarangayTemp");
        r.CityMunicipalityPSGCTemp = s("NEW CityMunicipalityPSGCTemp"); r.ZipCodeTemp = s("NEW ZipCodeTemp");
        r.CellNum = s("NEW CellNum"); r.eMail = s("NEW eMail"); r.CellNum2 = s("NEW CellNum2");
        r.TelNumTemp = s("NEW TelNumTemp"); r.Citizenship = s("NEW Citizenship"); r.VerifiedBy = s("NEW VerifiedBy");
        std::map<QString, Cell> w;
        // The keys are in lower case because readRows names its columns that way. The columns with
        // special values are added after the loop.
        for (const char* col : {"LastName", "FirstName", "MiddleName", "HouseStreet", "Barangay", "ZipCode",
                                "CityMunicipalityPSGC", "Country", "TelNum", "Occupation", "HouseStreetTemp",
                                "BarangayTemp", "CityMunicipalityPSGCTemp", "ZipCodeTemp", "CellNum", "eMail",
                                "CellNum2", "TelNumTemp", "Citizenship", "VerifiedBy"})
            w[s(col).toLower()] = Cell::of(u"NEW "_s + s(col));
        w[u"birthdate"_s] = c("01/25/1990");
        w[u"sex"_s] = c("F");
        w[u"civilstatus"_s] = c("6");
        // From 01/25/1990 to the fixture's fixed day, 03/10/2020, is 30 whole years. The row
        // struct has no age set here; the update works it out.
        w[u"age"_s] = c("30");
        // The estimated flag is emptied by each save, although nothing in the row asks for it.
        w[u"isbdayestimated"_s] = c("");
        cases.push_back({"tbMaster", {{u"HospNum"_s, kHosp}}, {{u"HospNum"_s, kOther}},
                         [r](const RecordQueries& q) { return q.updateMaster(kHosp, r); }, w});
    }
    {
        Master2Row r;
        std::map<QString, Cell> w;
        // Fills the field and its expected cell with the same text, so the two cannot drift apart.
        // The name passed must be the column that the field is saved to.
        const auto set = [&](QString& member, const char* col) {
            member = u"NEW "_s + s(col);
            w[s(col).toLower()] = Cell::of(member);
        };
        set(r.BirthPlace, "BirthPlace"); set(r.ReligionID, "ReligionID"); set(r.NationalityID, "NationalityID");
        set(r.Employer, "Employer"); set(r.Education, "Education"); set(r.SpouseMaidenName, "SpouseMaidenName");
        set(r.Spouse, "Spouse"); set(r.SpouseTelNum, "SpouseTelNum"); set(r.SpouseCellNum, "SpouseCellNum");
        set(r.SpouseAddress, "SpouseAddress"); set(r.ContactName, "ContactName");
        set(r.ContactTelNum, "ContactTelNum"); set(r.ContactCellNum, "ContactCellNum");
        set(r.ContactAddress, "ContactAddress"); set(r.ContactRelation, "ContactRelation");
        set(r.Mother, "Mother"); set(r.MotherTelNum, "MotherTelNum"); set(r.MotherCellNum, "MotherCellNum");
        set(r.MotherOccupation, "MotherOccupation"); set(r.MotherEmpName, "MotherEmpName");
        set(r.MotherEmpAddress, "MotherEmpAddress"); set(r.Father, "Father");
        set(r.FatherTelNum, "FatherTelNum"); set(r.FatherCellNum, "FatherCellNum");
        set(r.FatherOccupation, "FatherOccupation"); set(r.FatherEmpName, "FatherEmpName");
        set(r.FatherEmpAddress, "FatherEmpAddress");
        // Loaded but never written: changed in the database between load and save, they stay.
        r.MotherAddress = s("NEW MotherAddress");
        // Neither address is entered in w, so the stored rows must still read "OLD MotherAddress"
        // and "OLD FatherAddress" afterwards.
        r.FatherAddress = s("NEW FatherAddress");
        cases.push_back({"tbMaster2", {{u"HospNum"_s, kHosp}}, {{u"HospNum"_s, kOther}},
                         [r](const RecordQueries& q) { return q.updateMaster2(kHosp, r); }, w});
    }
    {
        InPatientRow r;
        r.FormDate = s("03/10/2020 02:15:37 PM"); r.UserID = s("NEW UserID"); r.ReferredFrom = s("WI");
        r.ISPHIC = true; r.MedicareType = s("NEW MedicareType"); r.HospPlan = s("P"); r.AccountNum = s("00001234");
        InPatient2Row r2;
        r2.Pexlane = s("S"); r2.Remarks = s("NEW Remarks");
        // updateInPatient writes tbPatient and tbPatient2 in one call, so the same call appears in
        // two cases, each checking one of the tables. The other row here has the same hospital
        // number and another admission, so matching on the patient alone would be caught.
        cases.push_back({"tbPatient", {{u"HospNum"_s, kHosp}, {u"IDNum"_s, kId}},
                         {{u"HospNum"_s, kHosp}, {u"IDNum"_s, u"I200"_s}},
                         [r, r2](const RecordQueries& q) { return q.updateInPatient(kHosp, kId, r, r2); },
                         {{u"formdate"_s, c("03/10/2020 02:15:37 PM")}, {u"userid"_s, c("NEW UserID")},
                          {u"referredfrom"_s, c("WI")}, {u"isphic"_s, c("1")},
                          {u"medicaretype"_s, c("NEW MedicareType")}, {u"hospplan"_s, c("P")},
                          {u"accountnum"_s, c("00001234")}}});
        // tbPatient2 is matched by the admission number alone. The rows of the case before are
        // still in tbPatient when this one runs, since only the table under test is cleared.
        cases.push_back({"tbPatient2", {{u"IDNum"_s, kId}}, {{u"IDNum"_s, u"I200"_s}},
                         [r, r2](const RecordQueries& q) { return q.updateInPatient(kHosp, kId, r, r2); },
                         {{u"pexlane"_s, c("S")}, {u"remarks"_s, c("NEW Remarks")}}});
    }
    {
        OutPatientRow r;
        r.Remarks = s("NEW Remarks"); r.FormDate = s("03/10/2020 02:15:37 PM"); r.HosPlan = s("S");
        r.AccountNum = s("S"); r.UserID = s("NEW UserID"); r.DiscountType = s("-1"); r.PatientType = s("OTHER");
        r.ReferralSource = s("ST. LUKE'S"); r.ReferralBy = s("NEW ReferralBy"); r.ISPHIC = false;
        // With ISPHIC false the type must not be saved, and the admission date is loaded but not
        // written. Neither is in the expected list, so both must keep what fullRow stored.
        r.MedicareType = s("NOT WRITTEN"); r.AdmDate = QDate(2001, 1, 1);
        // Here the other row shares the visit number and differs in the hospital number, the
        // reverse of the tbPatient case. An update that matched on IDNum alone would change it.
        cases.push_back({"tbOutPatient", {{u"HospNum"_s, kHosp}, {u"IDNum"_s, kVisit}},
                         {{u"HospNum"_s, kOther}, {u"IDNum"_s, kVisit}},
                         [r](const RecordQueries& q) { return q.updateOutPatient(kHosp, kVisit, r); },
                         {{u"remarks"_s, c("NEW Remarks")}, {u"formdate"_s, c("03/10/2020 02:15:37 PM")},
                          {u"hosplan"_s, c("S")}, {u"accountnum"_s, c("S")}, {u"userid"_s, c("NEW UserID")},
                          {u"discounttype"_s, c("-1")}, {u"patienttype"_s, c("OTHER")},
                          {u"referralsource"_s, c("ST. LUKE'S")}, {u"referralby"_s, c("NEW ReferralBy")},
                          {u"isphic"_s, c("0")}}});
    }
    {
        // All eight guarantor columns are plain texts, so the helper covers the whole row.
        GuarantorRow r;
        std::map<QString, Cell> w;
        const auto set = [&](QString& member, const char* col) {
            member = u"NEW "_s + s(col);
            w[s(col).toLower()] = Cell::of(member);
        };
        set(r.GuarantorName, "GuarantorName"); set(r.GuarantorAddress, "GuarantorAddress");
        set(r.GuarantorTelNum, "GuarantorTelNum"); set(r.GuarantorCellNum, "GuarantorCellNum");
        set(r.GuarantorOccupation, "GuarantorOccupation"); set(r.GuarantorEmployer, "GuarantorEmployer");
        set(r.EmployerAddress, "EmployerAddress"); set(r.PatientRelationship, "PatientRelationship");
        cases.push_back({"tbpatientGuarantor", {{u"IDNum"_s, kId}}, {{u"IDNum"_s, u"I200"_s}},
                         [r](const RecordQueries& q) { return q.updateGuarantor(kId, r); }, w});
    }
    {
        // The address is among the written columns, so it has to be loaded before a save or it
        // would be lost.
        InformantRow r;
        std::map<QString, Cell> w;
        const auto set = [&](QString& member, const char* col) {
            member = u"NEW "_s + s(col);
            w[s(col).toLower()] = Cell::of(member);
        };
        set(r.InformantName, "InformantName"); set(r.InformantAddress, "InformantAddress");
        set(r.InformantTelNum, "InformantTelNum"); set(r.InformantCelNum, "InformantCelNum");
        set(r.InformantRelation, "InformantRelation");
        cases.push_back({"tbpatientInformant", {{u"IDNum"_s, kId}}, {{u"IDNum"_s, u"I200"_s}},
                         [r](const RecordQueries& q) { return q.updateInformant(kId, r); }, w});
    }
    return cases;
}

TEST_P(RecordQueriesTest, EachUpdateWritesExactlyItsColumns)
{
    // For each case: store two full rows, update one, then compare both in full. For example, Age
    // goes from the 7 that fullRow gives to 30, while the HospNum of the same row stays.
    for (const UpdateCase& u : updateCases()) {
        const QString table = s(u.table);
        SCOPED_TRACE(u.table);
        // The case holds its keys as texts for reading. Inserting takes variants, hence the
        // copies.
        std::map<QString, QVariant> keys, otherKeys;
        for (const auto& [k, v] : u.keys)
            keys[k] = v;
        for (const auto& [k, v] : u.otherKeys)
            otherKeys[k] = v;
        // Several cases use the same keys, and a row left behind would make readRow find more than
        // one and throw.
        exec(u"delete from Patient_Data.%1"_s.arg(table));
        // With each column filled, a column blanked by mistake differs from one left alone. With
        // nulls the two would look the same.
        insert(table, fullRow(table, keys, u"OLD"_s));
        insert(table, fullRow(table, otherKeys, u"OTHER"_s));
        const StoredRow before = readRow(table, u.keys);
        const StoredRow otherBefore = readRow(table, u.otherKeys);

        // The count it returns is not looked at here; the stored rows are the proof.
        u.update(queries());

        expectRow(before, readRow(table, u.keys), u.written, u.table);
        // Nothing may differ in the other row, hence the empty list of changes.
        expectRow(otherBefore, readRow(table, u.otherKeys), {}, std::string(u.table) + " (other row)");
    }
}

TEST_P(RecordQueriesTest, AnUpdateWithoutItsRowChangesNothing)
{
    // The result is the number of rows changed. Updates do not create a missing row, so a save of
    // a new stay needs addEmptyRow first for the tables that it serves.
    EXPECT_EQ(queries().updateMaster(kHosp, MasterRow{}), 0);
    EXPECT_EQ(queries().updateMaster2(kHosp, Master2Row{}), 0);
    EXPECT_EQ(queries().updateInPatient(kHosp, kId, InPatientRow{}, InPatient2Row{}), 0);
    EXPECT_EQ(queries().updateOutPatient(kHosp, kVisit, OutPatientRow{}), 0);
    EXPECT_EQ(queries().updateGuarantor(kId, GuarantorRow{}), 0);
    EXPECT_EQ(queries().updateInformant(kId, InformantRow{}), 0);
}

// ---- What a save leaves out -----------------------------------------------------------------

TEST_P(RecordQueriesTest, NoDateAndNoSexCodeKeepTheStoredValues)
{
    // The age of 29 is there to show the difference below: the birth date and sex survive the
    // save, the age does not.
    insert(u"tbMaster"_s, {{u"HospNum"_s, kHosp}, {u"BirthDate"_s, s("06/15/1990")}, {u"Sex"_s, s("F")},
                           {u"Age"_s, 29}});
    MasterRow r;
    r.BirthDate = s("  /  /    ");
    r.Sex.clear();
    queries().updateMaster(kHosp, r);
    const StoredRow after = readRow(u"tbMaster"_s, {{u"HospNum"_s, kHosp}});
    EXPECT_EQ(after.at(u"birthdate"_s), c("06/15/1990"));
    EXPECT_EQ(after.at(u"sex"_s), c("F"));
    // Age is written with each save and is 0 without a birth date, so the stored 29 is replaced
    // even though the birth date itself is kept.
    EXPECT_EQ(after.at(u"age"_s), c("0"));
}

TEST_P(RecordQueriesTest, MedicareTypeIsWrittenOnlyForAMember)
{
    // The membership saved, and what the two columns must hold afterwards in both stay tables.
    struct Case {
        std::optional<bool> isphic;
        Cell isphicAfter;
        Cell medicareAfter;
    };
    // A member's empty type replaces "STORED" with "". For a non-member or an unknown membership
    // only ISPHIC changes, to 0 or to null, and the stored type remains.
    const Case cases[] = {{true, c("1"), c("")}, {false, c("0"), c("STORED")},
                          {std::nullopt, Cell{}, c("STORED")}};
    for (const Case& k : cases) {
        // Each round starts again from ISPHIC 1 and type "STORED", so the result of one case
        // cannot carry over into the next.
        exec(u"delete from Patient_Data.tbPatient"_s);
        exec(u"delete from Patient_Data.tbOutPatient"_s);
        insert(u"tbPatient"_s, {{u"HospNum"_s, kHosp}, {u"IDNum"_s, kId}, {u"ISPHIC"_s, 1},
                                {u"MedicareType"_s, s("STORED")}});
        insert(u"tbOutPatient"_s, {{u"HospNum"_s, kHosp}, {u"IDNum"_s, kVisit}, {u"ISPHIC"_s, 1},
                                   {u"MedicareType"_s, s("STORED")}});
        InPatientRow in;
        in.ISPHIC = k.isphic;   // a member with an empty membership type
        OutPatientRow out;
        out.ISPHIC = k.isphic;
        queries().updateInPatient(kHosp, kId, in, {});
        queries().updateOutPatient(kHosp, kVisit, out);
        // The two tables follow the same rule and differ only in the admission number used to find
        // the row.
        for (const auto& [table, id] : {std::pair{u"tbPatient"_s, kId}, std::pair{u"tbOutPatient"_s, kVisit}}) {
            const StoredRow row = readRow(table, {{u"HospNum"_s, kHosp}, {u"IDNum"_s, id}});
            EXPECT_EQ(row.at(u"isphic"_s), k.isphicAfter) << table.toStdString();
            EXPECT_EQ(row.at(u"medicaretype"_s), k.medicareAfter) << table.toStdString();
        }
    }
}

TEST_P(RecordQueriesTest, FormDateIsStoredAsADateTimeOrNull)
{
    // The text as it stands in the form, and the cell it must leave in the table.
    struct Case {
        const char* box;
        Cell stored;
    };
    // Text that is no date is stored as null and raises no error. Otherwise the missing parts are
    // filled in: "3/1/2020 9:05 AM" gains zeros and seconds, and a date without a time becomes
    // midnight, which reads as 12:00:00 AM.
    const Case cases[] = {{"", Cell{}}, {"abc", Cell{}}, {"  /  /    ", Cell{}},
                          {"03/10/2020 02:15:37 PM", c("03/10/2020 02:15:37 PM")},
                          {"3/1/2020 9:05 AM", c("03/01/2020 09:05:00 AM")},
                          {"03/10/2020", c("03/10/2020 12:00:00 AM")}};
    // One row in each table serves all the cases; each save overwrites the form date of the one
    // before.
    insert(u"tbPatient"_s, {{u"HospNum"_s, kHosp}, {u"IDNum"_s, kId}});
    insert(u"tbOutPatient"_s, {{u"HospNum"_s, kHosp}, {u"IDNum"_s, kVisit}});
    for (const Case& k : cases) {
        InPatientRow in;
        in.FormDate = s(k.box);
        OutPatientRow out;
        out.FormDate = s(k.box);
        queries().updateInPatient(kHosp, kId, in, {});
        queries().updateOutPatient(kHosp, kVisit, out);
        EXPECT_EQ(readRow(u"tbPatient"_s, {{u"IDNum"_s, kId}}).at(u"formdate"_s), k.stored) << k.box;
        EXPECT_EQ(readRow(u"tbOutPatient"_s, {{u"IDNum"_s, kVisit}}).at(u"formdate"_s), k.stored) << k.box;
        // and it survives a reload and a save
        const auto reread = queries().outPatient(kHosp, kVisit);
        ASSERT_TRUE(reread);
        // For the null cases the expected text is empty, which is also how a null form date loads.
        EXPECT_EQ(reread->FormDate, k.stored.text) << k.box;
    }
}

// ---- The patient's tbMaster row --------------------------------------------------------------

TEST_P(RecordQueriesTest, ASaveNeedsThePatientsMasterRow)
{
    EXPECT_FALSE(queries().masterExists(kHosp));
    try {
        // Meant to be called before anything is written: it throws when the patient has no
        // tbMaster row, and the message tells the user that nothing was saved.
        queries().requireMaster(kHosp);
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        // Callers can recognise this error by its number, without comparing the message.
        EXPECT_EQ(e.number(), RecordQueries::kNoPatientRecord);
        EXPECT_EQ(e.description(), s("No patient record with hospital number 00001234; nothing was saved."));
    }
    insert(u"tbMaster"_s, {{u"HospNum"_s, kHosp}});
    EXPECT_TRUE(queries().masterExists(kHosp));
    EXPECT_NO_THROW(queries().requireMaster(kHosp));
    // Compared as text: a number of another width is another patient.
    EXPECT_FALSE(queries().masterExists(u"1234"_s));
    // A trailing space counts as well: the number is not trimmed before it is compared.
    EXPECT_FALSE(queries().masterExists(u"00001234 "_s));
}

// ---- AddEmptyRow ---------------------------------------------------------------------------------

TEST_P(RecordQueriesTest, AddEmptyRowCreatesARowHoldingOnlyTheAdmissionNumber)
{
    // These three tables are keyed by the admission number alone, so that is the one value a new
    // row needs.
    for (const QString& table : {u"tbPatient2"_s, u"tbpatientGuarantor"_s, u"tbpatientInformant"_s}) {
        SCOPED_TRACE(table.toStdString());
        // True means that this call created the row, false that no row was added.
        EXPECT_TRUE(queries().addEmptyRow(table, kId));
        const StoredRow row = readRow(table, {{u"IDNum"_s, kId}});
        // Each column but the key must be null and not "", so the row reads as one that nobody has
        // filled in yet.
        for (const auto& [column, value] : row)
            EXPECT_EQ(value, column == u"idnum" ? Cell::of(kId) : Cell{}) << column.toStdString();
        // A second call finds it and adds nothing.
        EXPECT_FALSE(queries().addEmptyRow(table, kId));
        EXPECT_EQ(count(table, {{u"IDNum"_s, kId}}), 1);
    }
}

TEST_P(RecordQueriesTest, AddEmptyRowAcceptsOnlyATableName)
{
    // A table name cannot be bound as a value and has to become part of the statement's text.
    // Anything beyond a plain name, such as a space or a semicolon, is therefore refused with an
    // Error.
    EXPECT_THROW(queries().addEmptyRow(u"tbPatient2 where 1=1"_s, kId), Error);
    EXPECT_THROW(queries().addEmptyRow(u"tbPatient2;drop"_s, kId), Error);
}

// Two desks open the same new admission: both found no row, both create it.
TEST_P(RecordQueriesTest, TwoDesksCreatingTheSameRowOneAfterTheOther)
{
    // A second connection stands for the other desk, since each desk has its own session with the
    // database.
    std::unique_ptr<DbConnection> other = openAnother();
    RecordQueries mine(db()), theirs(*other);
    // Both look before either creates, so each believes that the row is missing.
    EXPECT_FALSE(mine.guarantor(kId));
    EXPECT_FALSE(theirs.guarantor(kId));
    EXPECT_TRUE(mine.addEmptyRow(u"tbpatientGuarantor"_s, kId));
    // The second desk is told that the row is already there and gets no error, so it can carry on
    // with its save.
    EXPECT_FALSE(theirs.addEmptyRow(u"tbpatientGuarantor"_s, kId));
    EXPECT_EQ(count(u"tbpatientGuarantor"_s), 1);
}

// The other desk's insert is not committed yet when ours runs: ours waits for it and then
// takes its row as existing, whether the database reports a unique violation (PostgreSQL) or
// lets us see the row once the lock is free (SQLite).
TEST_P(RecordQueriesTest, TwoDesksCreatingTheSameRowAtTheSameMoment)
{
    // A QSqlDatabase copy refers to the same connection, so the insert below, which goes through
    // db(), is part of the transaction started here.
    QSqlDatabase first = db().database();
    ASSERT_TRUE(first.transaction());
    insert(u"tbpatientInformant"_s, {{u"IDNum"_s, kId}});

    // The two flags are read while the thread is still running and so must be atomic. The result
    // and the failure text are plain variables and may be read only after join().
    std::atomic<bool> started{false}, finished{false};
    std::optional<bool> created;
    QString failure;
    // The thread opens its own connection, because Qt allows a connection to be used only in the
    // thread that created it.
    std::thread desk([&] {
        // An exception leaving a thread function ends the whole program, so a failure is kept as
        // text and checked after the join.
        try {
            std::unique_ptr<DbConnection> second = openAnother();
            // Set only once the connection is open, so that the time taken to open it is not
            // mistaken for waiting on the row.
            started = true;
            created = RecordQueries(*second).addEmptyRow(u"tbpatientInformant"_s, kId);
        } catch (const Error& e) {
            failure = e.description();
        } catch (const std::exception& e) {
            failure = QString::fromLocal8Bit(e.what());
        }
        // Reached after a failure too, so the loop below does not go on polling for a desk that
        // has already given up.
        finished = true;
    });

    // Wait until the second desk is held up by the first one's uncommitted row.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // If the connection cannot be opened, started stays false and this loop ends at the deadline
    // instead of hanging.
    while (!started && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (backend() == Backend::PostgreSQL) {
        // A third connection does the watching: the first is inside its transaction and the second
        // is blocked on the row.
        std::unique_ptr<DbConnection> watcher = openAnother();
        bool waiting = false;
        // Stops as soon as the second desk is seen waiting, or has finished without waiting, which
        // the checks below report as a failure.
        while (!waiting && !finished && std::chrono::steady_clock::now() < deadline) {
            Recordset rs = watcher->query(Statement(
                u"select count(*) as n from pg_stat_activity where wait_event_type = 'Lock' "
                u"and datname = current_database()"));
            waiting = rs.value(u"n"_s).toInt() > 0;
            if (!waiting)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_TRUE(waiting) << "the second desk never waited for the first";
    } else {
        // SQLite has no view of waiting sessions to ask, so the second desk is given a fixed time
        // to reach its insert and must still be held up at the end of it.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    EXPECT_FALSE(finished) << "the second desk did not wait for the first";
    // The commit has to come before the join. The second desk is waiting for this very row, and
    // joining first would leave each side waiting for the other.
    ASSERT_TRUE(first.commit());
    desk.join();

    EXPECT_EQ(failure.toStdString(), "");
    // An unset result would mean that the call never returned. False means that it returned and
    // took the first desk's row as existing.
    EXPECT_EQ(created, std::optional<bool>(false));
    EXPECT_EQ(count(u"tbpatientInformant"_s), 1);
}

// ---- An empty admission number --------------------------------------------------------------------

TEST_P(RecordQueriesTest, AnEmptyAdmissionNumberTouchesNoSharedRow)
{
    // Rows keyed "" left by older programs, shared by every patient opened without a number.
    insert(u"tbPatient"_s, {{u"HospNum"_s, kHosp}, {u"IDNum"_s, s("")}, {u"UserID"_s, s("A")}});
    // The rows differ by table, but all share the empty key. A query that used the empty number
    // like any other would find them.
    insert(u"tbPatient2"_s, {{u"IDNum"_s, s("")}, {u"Pexlane"_s, s("P")}});
    insert(u"tbOutPatient"_s, {{u"HospNum"_s, kHosp}, {u"IDNum"_s, s("")}, {u"UserID"_s, s("A")}});
    insert(u"tbpatientGuarantor"_s, {{u"IDNum"_s, s("")}, {u"GuarantorName"_s, s("PATIENT A'S")}});
    insert(u"tbpatientInformant"_s, {{u"IDNum"_s, s("")}, {u"InformantName"_s, s("PATIENT A'S")}});
    // Holds the tables as they were, so that at the end whole rows can be compared and not just
    // the fields tried here.
    std::map<QString, std::vector<StoredRow>> before;
    for (const QString& t : {u"tbPatient"_s, u"tbPatient2"_s, u"tbOutPatient"_s, u"tbpatientGuarantor"_s,
                             u"tbpatientInformant"_s})
        before[t] = readRows(t, {});

    const RecordQueries q = queries();
    // The number passed is a null text. It must find nothing, although rows with an empty number
    // are stored.
    EXPECT_FALSE(q.inPatient(kHosp, QString()));
    EXPECT_FALSE(q.inPatient2(QString()));
    EXPECT_FALSE(q.outPatient(kHosp, QString()));
    EXPECT_FALSE(q.guarantor(QString()));
    EXPECT_FALSE(q.informant(QString()));
    GuarantorRow g;
    // Differs from the stored name, so an update that reached the shared row would show in the
    // comparison at the end.
    g.GuarantorName = s("PATIENT B'S");
    InformantRow i;
    i.InformantName = s("PATIENT B'S");
    InPatientRow in;
    in.UserID = s("B");
    OutPatientRow out;
    out.UserID = s("B");
    // Zero rows changed, although an empty number would match a stored row in each of these
    // tables.
    EXPECT_EQ(q.updateInPatient(kHosp, QString(), in, {}), 0);
    EXPECT_EQ(q.updateOutPatient(kHosp, QString(), out), 0);
    EXPECT_EQ(q.updateGuarantor(QString(), g), 0);
    EXPECT_EQ(q.updateInformant(QString(), i), 0);
    for (const QString& t : {u"tbPatient2"_s, u"tbpatientGuarantor"_s, u"tbpatientInformant"_s})
        EXPECT_FALSE(q.addEmptyRow(t, QString()));
    // So far a refusal could also mean that the row was already there. With the table emptied,
    // only the empty number is left as the reason for creating nothing.
    exec(u"delete from Patient_Data.tbpatientGuarantor"_s);
    EXPECT_FALSE(q.addEmptyRow(u"tbpatientGuarantor"_s, QString()));
    EXPECT_EQ(count(u"tbpatientGuarantor"_s), 0);
    // This table has just been emptied by the test itself, so its earlier rows can no longer be
    // compared.
    before.erase(u"tbpatientGuarantor"_s);

    for (const auto& [t, rows] : before) {
        const std::vector<StoredRow> after = readRows(t, {});
        // The rows are paired by position below, so the sizes must agree first. readRows sorts
        // them, which puts the same row at the same place both times.
        ASSERT_EQ(after.size(), rows.size()) << t.toStdString();
        for (size_t k = 0; k < rows.size(); ++k)
            expectRow(rows[k], after[k], {}, t.toStdString());
    }
}

// GoogleTest runs a TEST_P test only for a suite that has been given its parameters, so the suite
// must be named here for the tests above to run.
TAVROLIN_DB_TEST_SUITE(RecordQueriesTest);

} // namespace
