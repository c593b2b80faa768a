/*
 * Stores a patient with values that are awkward to carry through a form, loads one stay, saves it
 * unedited and compares the patient tables with a snapshot taken beforehand. A test adds two
 * patients, takes the snapshot, runs the load and save, then passes the comparison the expected
 * cell changes and the keys of the rows they apply to. The second patient, and the first patient's
 * other stay, reveal an update that reaches too many rows. The fixture owns the user settings that
 * SharedState points to, so the two must be set up and cleared together.
 */
#include "RecordDataFixture.h"
#include "UneditedForm.h"

#include "Tavrolin/common/ReferralSources.h"
#include "Tavrolin/common/SharedState.h"
#include "Tavrolin/record/SaveOrder.h"
#include "support/FakeUserSettings.h"
#include "support/MessageRecorder.h"

using namespace Tavrolin;
using namespace Tavrolin::Testing;
using namespace Qt::StringLiterals;

namespace {

// Both tests save this patient; loadAndSave uses this number directly. The neighbour's rows must
// come through untouched.
const QString kHosp = u"00001234"_s;
const QString kNeighbour = u"00005678"_s;
const QString kUser = u"CLERK9"_s;

// A record read, saved without edits and read again, on every table it touches. Only what
// every save changes may differ: Age, isBDayEstimated, SpouseMaidenName, a Sex other than M or
// F, a whole name stored with blanks, a NULL text that is written (it comes back as ""), and
// the stay's UserID and Remarks.
class RoundTripTest : public RecordDataTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first because the settings object below is built on the address of
        // db().
        RecordDataTest::SetUp();
        settings = std::make_unique<FakeUserSettings>(&db(), u"EMP001"_s);
        SharedState::current().setUserSettings(settings.get());
        FillReferralSources();
    }

    void TearDown() override
    {
        // SharedState was given a plain pointer, so it is cleared before the object it points to
        // is destroyed. The settings object in turn goes before the base fixture, whose database
        // it refers to.
        SharedState::current().setUserSettings(nullptr);
        settings.reset();
        RecordDataTest::TearDown();
    }

    // Starts each row from fullRow and overrides the columns whose round trip is delicate. The
    // patient gets an inpatient and an outpatient stay under one hospital number, so that saving
    // one of them also shows whether the other is left alone.
    void addPatient(const QString& hosp, const QString& inId, const QString& outId)
    {
        auto master = fullRow(u"tbMaster"_s, {{u"HospNum"_s, hosp}}, u"RT"_s);
        master[u"LastName"_s] = s("O'BRIEN ");                       // apostrophe, trailing blank
        master[u"FirstName"_s] = s("MARIA CONCEPCION ÑIÑA DE LOS SANTOS-BUE");   // 40, Ñ
        // This NULL is written back as an empty string, which is why kMasterChanges lists
        // middlename. The same goes for eMail below.
        master[u"MiddleName"_s] = QVariant();                        // null
        master[u"BirthDate"_s] = s("01/25/1990");
        // X loads as option 0, because only F selects the other option, and option 0 is saved as
        // M.
        master[u"Sex"_s] = s("X");
        // Code 6 belongs to option 5, while option 6 belongs to code 4. A save that mixed up codes
        // and options would therefore change this value.
        master[u"CivilStatus"_s] = s("6");
        master[u"HouseStreet"_s] = s("12 RIZAL ST.\r\nBLDG 3");
        master[u"TelNum"_s] = s("(02) 8123-4567");
        master[u"CellNum"_s] = s("0917-123-4567");
        master[u"eMail"_s] = QVariant();
        // Disagrees with the birth date above, so a recalculation is visible: the save is expected
        // to leave 30, which fits 01/25/1990 on any day from 25 January 2020 to 24 January 2021.
        master[u"Age"_s] = 5;
        master[u"isBDayEstimated"_s] = s("Y");
        insert(u"tbMaster"_s, master);

        auto master2 = fullRow(u"tbMaster2"_s, {{u"HospNum"_s, hosp}}, u"RT"_s);
        // Saved as JUAN|SANTOS|DELA CRUZ, with the last two words kept together as the third part.
        // SpouseMaidenName below ends up with that same third part, DELA CRUZ.
        master2[u"Spouse"_s] = s("JUAN SANTOS DELA CRUZ");          // the older blank form
        master2[u"SpouseMaidenName"_s] = s("OLD MAIDEN NAME");
        // Already in the three-part form with an empty middle part, so it must come back exactly
        // as it is.
        master2[u"ContactName"_s] = s("ANA||O'HARA");
        master2[u"Mother"_s] = s("MARÍA|ÑORA|DE LOS SANTOS ");
        master2[u"MotherAddress"_s] = s("LINE 1\r\nLINE 2");
        // The three NULLs for the father end differently: the name becomes two bars around empty
        // parts, the telephone number becomes an empty string, and the address has no entry in
        // kMasterChanges, so it must stay NULL.
        master2[u"Father"_s] = QVariant();
        master2[u"FatherAddress"_s] = QVariant();
        master2[u"FatherTelNum"_s] = QVariant();
        master2[u"Education"_s] = s("3");
        insert(u"tbMaster2"_s, master2);

        auto patient = fullRow(u"tbPatient"_s, {{u"HospNum"_s, hosp}, {u"IDNum"_s, inId}}, u"RT"_s);
        patient[u"FormDate"_s] = s("03/10/2020 02:15:37 PM");
        patient[u"ReferredFrom"_s] = s("ST. LUKE'S CLINIC");        // free text
        patient[u"ISPHIC"_s] = QVariant();
        // Plan C with an account that is not the hospital number stays a company plan, so both
        // columns keep their values. The column is HospPlan here but HosPlan in tbOutPatient.
        patient[u"HospPlan"_s] = s("C");
        patient[u"AccountNum"_s] = s("K001");
        insert(u"tbPatient"_s, patient);
        auto patient2 = fullRow(u"tbPatient2"_s, {{u"IDNum"_s, inId}}, u"RT"_s);
        patient2[u"Pexlane"_s] = s("OTHER");
        insert(u"tbPatient2"_s, patient2);

        auto visit = fullRow(u"tbOutPatient"_s, {{u"HospNum"_s, hosp}, {u"IDNum"_s, outId}}, u"RT"_s);
        visit[u"FormDate"_s] = QVariant();
        visit[u"AdmDate"_s] = s("03/09/2020 08:00:00 AM");
        // Matches the "Others" row of the referral table. The loaded text is kept for that option,
        // so OT is stored again.
        visit[u"ReferralSource"_s] = s("OT");
        visit[u"ReferralBy"_s] = s("DR. ÑAÑEZ ");
        // Zero is an answer and NULL is the lack of one. This 0 must not turn into NULL, nor the
        // NULL of the inpatient row into 0.
        visit[u"ISPHIC"_s] = 0;
        visit[u"HosPlan"_s] = s("S");
        visit[u"AccountNum"_s] = s("S");
        // Not a known discount code. It survives because the save falls back on the loaded code
        // when no option is selected.
        visit[u"DiscountType"_s] = s("XX");
        visit[u"PatientType"_s] = s("");
        insert(u"tbOutPatient"_s, visit);

        // These two tables are keyed by stay, not by patient, so each stay needs its own pair of
        // rows; loadAndSave asserts that both are found.
        for (const QString& id : {inId, outId}) {
            auto guarantor = fullRow(u"tbpatientGuarantor"_s, {{u"IDNum"_s, id}}, u"RT"_s);
            // Two words fill the first and last parts, so this is saved as PEDRO||CRUZ.
            guarantor[u"GuarantorName"_s] = s("PEDRO CRUZ");
            guarantor[u"GuarantorAddress"_s] = s("LOT 5\r\nBLK 2");
            guarantor[u"GuarantorCellNum"_s] = QVariant();
            insert(u"tbpatientGuarantor"_s, guarantor);
            auto informant = fullRow(u"tbpatientInformant"_s, {{u"IDNum"_s, id}}, u"RT"_s);
            informant[u"InformantName"_s] = s("ANA||CRUZ");
            // The tests list no changes for the informant row, so this text must still be there
            // after the informant has been updated.
            informant[u"InformantAddress"_s] = s("STORED BY ANOTHER PROGRAM");
            insert(u"tbpatientInformant"_s, informant);
        }
        insert(u"tbMasterAllergies"_s, fullRow(u"tbMasterAllergies"_s, {{u"HospNum"_s, hosp}}, u"RT"_s));
    }

    // Every row of every table the record lives in (history tables aside).
    std::map<QString, std::vector<StoredRow>> everything()
    {
        std::map<QString, std::vector<StoredRow>> out;
        for (const Schema::Table& t : Schema::tables()) {
            // A save adds rows to the history tables, which would break the row count comparison
            // in expectUnchangedBut. The tests count those tables separately.
            if (t.database == Schema::Database::PatientData && t.historyOf.isEmpty())
                out[t.name] = readRows(t.name, {});
        }
        return out;
    }

    // Loads the record as the form does, then saves it as the form would without edits.
    void loadAndSave(const QString& idNum)
    {
        const RecordQueries q = queries();
        const auto& table = SharedState::current().referralSources;
        const std::optional<MasterRow> master = q.master(kHosp);
        const std::optional<Master2Row> master2 = q.master2(kHosp);
        // A failed ASSERT leaves only this function; the calling test carries on with its
        // comparison.
        ASSERT_TRUE(master && master2);
        // The steps capture local variables by reference. They must therefore be run by
        // saveInOrder below and not be kept beyond this function.
        SaveSteps steps;
        steps.updateMaster = [&] { q.updateMaster(kHosp, unedited(*master)); };
        steps.updateMaster2 = [&] { q.updateMaster2(kHosp, unedited(*master2)); };
        // Declared outside the branches because the saveAdmission step refers to them after its
        // branch has ended.
        std::optional<InPatientRow> in;
        std::optional<InPatient2Row> in2;
        std::optional<OutPatientRow> out;
        // A capital B in the number makes it an outpatient stay: 1234B takes the second branch,
        // I100 the first.
        if (stayKindOf(idNum) == StayKind::InPatient) {
            in = q.inPatient(kHosp, idNum);
            in2 = q.inPatient2(idNum);
            ASSERT_TRUE(in && in2);
            steps.saveAdmission = [&] {
                q.updateInPatient(kHosp, idNum, unedited(*in, kHosp, kUser, table), unedited(*in2));
            };
        } else {
            out = q.outPatient(kHosp, idNum);
            ASSERT_TRUE(out);
            steps.saveAdmission = [&] { q.updateOutPatient(kHosp, idNum, unedited(*out, kHosp, kUser, table)); };
        }
        const std::optional<GuarantorRow> guarantor = q.guarantor(idNum);
        const std::optional<InformantRow> informant = q.informant(idNum);
        ASSERT_TRUE(guarantor && informant);
        steps.updateGuarantor = [&] { q.updateGuarantor(idNum, unedited(*guarantor)); };
        steps.updateInformant = [&] { q.updateInformant(idNum, unedited(*informant)); };
        saveInOrder(q, kHosp, idNum, steps);
    }

    // Pairs the rows before and after by position, so readRows must return them in the same order
    // both times. A row may differ only in the listed columns, and only when its old values match
    // the key given for its table; other rows must be equal in full.
    void expectUnchangedBut(const std::map<QString, std::vector<StoredRow>>& before,
                            const std::map<QString, std::map<QString, Cell>>& changes,
                            const std::map<QString, std::map<QString, QString>>& changedRowKeys)
    {
        const auto after = everything();
        for (const auto& [table, rows] : before) {
            const std::vector<StoredRow>& now = after.at(table);
            // Checked before the loop because now[k] is read for each old row.
            ASSERT_EQ(now.size(), rows.size()) << table.toStdString();
            for (size_t k = 0; k < rows.size(); ++k) {
                bool changedRow = false;
                if (const auto key = changedRowKeys.find(table); key != changedRowKeys.end()) {
                    changedRow = true;
                    // Every key column has to match. The names are in lower case, as in the stored
                    // rows, unlike the names used for inserting.
                    for (const auto& [column, value] : key->second)
                        changedRow = changedRow && rows[k].at(column) == Cell::of(value);
                }
                const auto change = changes.find(table);
                // A table can have a key but no changes, as the informant table does. Its saved
                // row is then compared in full as well.
                expectRow(rows[k], now[k], changedRow && change != changes.end() ? change->second
                                                                                 : std::map<QString, Cell>{},
                          table.toStdString() + (changedRow ? "" : " (untouched row)"));
            }
        }
    }

    std::unique_ptr<FakeUserSettings> settings;
    MessageRecorder messages;
};

// What every save changes in the master rows of the fixture above.
const std::map<QString, std::map<QString, Cell>> kMasterChanges{
    {u"tbMaster"_s,
     {{u"sex"_s, c("M")}, {u"age"_s, c("30")}, {u"isbdayestimated"_s, c("")},
      {u"middlename"_s, c("")}, {u"email"_s, c("")}}},
    {u"tbMaster2"_s,
     {{u"spouse"_s, c("JUAN|SANTOS|DELA CRUZ")}, {u"spousemaidenname"_s, c("DELA CRUZ")},
      // An empty whole name comes out of its contact block as three empty parts.
      {u"father"_s, c("||")}, {u"fathertelnum"_s, c("")}}},
};

TEST_P(RoundTripTest, AnInPatientRecordSavedWithoutEditsKeepsItsValues)
{
    addPatient(kHosp, u"I100"_s, u"1234B"_s);
    addPatient(kNeighbour, u"I200"_s, u"5678B"_s);
    const auto before = everything();

    loadAndSave(u"I100"_s);

    auto changes = kMasterChanges;
    changes[u"tbPatient"_s] = {{u"userid"_s, Cell::of(kUser)}};
    // Remarks belongs to tbPatient2 for an inpatient stay; for an outpatient stay it is in
    // tbOutPatient itself.
    changes[u"tbPatient2"_s] = {{u"remarks"_s, c("")}};
    changes[u"tbpatientGuarantor"_s] = {{u"guarantorname"_s, c("PEDRO||CRUZ")},
                                        {u"guarantorcellnum"_s, c("")}};
    expectUnchangedBut(before, changes,
                       {{u"tbMaster"_s, {{u"hospnum"_s, kHosp}}}, {u"tbMaster2"_s, {{u"hospnum"_s, kHosp}}},
                        {u"tbPatient"_s, {{u"idnum"_s, u"I100"_s}}}, {u"tbPatient2"_s, {{u"idnum"_s, u"I100"_s}}},
                        {u"tbpatientGuarantor"_s, {{u"idnum"_s, u"I100"_s}}},
                        {u"tbpatientInformant"_s, {{u"idnum"_s, u"I100"_s}}}});
    EXPECT_TRUE(messages.empty()) << messages.texts().join(u'\n').toStdString();
    // One copy for the saved stay, none for the neighbour's stay or the outpatient stay of the
    // same patient.
    EXPECT_EQ(count(u"tbHisPatient"_s), 1);
    EXPECT_EQ(count(u"tbHisOutPatient"_s), 0);
}

TEST_P(RoundTripTest, AnOutPatientRecordSavedWithoutEditsKeepsItsValues)
{
    addPatient(kHosp, u"I100"_s, u"1234B"_s);
    addPatient(kNeighbour, u"I200"_s, u"5678B"_s);
    const auto before = everything();

    loadAndSave(u"1234B"_s);

    auto changes = kMasterChanges;
    // FormDate stays NULL: admitted on another day, the box stays empty and an empty form date
    // is stored as NULL.
    changes[u"tbOutPatient"_s] = {{u"userid"_s, Cell::of(kUser)}, {u"remarks"_s, c("")}};
    changes[u"tbpatientGuarantor"_s] = {{u"guarantorname"_s, c("PEDRO||CRUZ")},
                                        {u"guarantorcellnum"_s, c("")}};
    // The key names only 1234B, so the inpatient guarantor I100 must keep its PEDRO CRUZ with the
    // blank.
    expectUnchangedBut(before, changes,
                       {{u"tbMaster"_s, {{u"hospnum"_s, kHosp}}}, {u"tbMaster2"_s, {{u"hospnum"_s, kHosp}}},
                        {u"tbOutPatient"_s, {{u"idnum"_s, u"1234B"_s}}},
                        {u"tbpatientGuarantor"_s, {{u"idnum"_s, u"1234B"_s}}},
                        {u"tbpatientInformant"_s, {{u"idnum"_s, u"1234B"_s}}}});
    EXPECT_TRUE(messages.empty()) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(count(u"tbHisOutPatient"_s), 1);
    EXPECT_EQ(count(u"tbHisPatient"_s), 0);
}

TAVROLIN_DB_TEST_SUITE(RoundTripTest);

} // namespace
