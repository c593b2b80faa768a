// The record's history after saves through the real form, on both backends: each save by another
// employee changes fields of every kind (text, date, masked phone, option codes, education code,
// lookup codes, address, a relative's whole name, the stay's plan, membership and form date, the
// guarantor and the informant). The reader must give exactly the columns each save changed, with
// its employee, in order, and the record after each save exactly as the tables held it then.

#include "MasterFixture.h"

#include "Tavrolin/audit/RecordHistory.h"
#include "Tavrolin/entry/ctlAddress.h"
#include "Tavrolin/entry/ctlContact.h"
#include "Tavrolin/lookup/ctlBrowseList.h"
#include "Tavrolin/platform/ui/MaskedEdit.h"
#include "Tavrolin/platform/ui/OptionGroup.h"

#include <QComboBox>
#include <QLineEdit>
#include <functional>
#include <set>

namespace Tavrolin::Testing {
namespace {

using namespace Qt::StringLiterals;

const QString kHosp = u"00001234"_s;
const QString kAdm = u"I100"_s;

// "table|key|column" (lower case) -> value, as the history gives values.
using Snapshot = std::map<QString, QString>;

class HistoryRoundTrip : public MasterFormTest {
protected:
    Snapshot snapshot()
    {
        Snapshot out;
        const std::pair<const char*, bool> tables[] = {
            {"tbMaster", true}, {"tbMaster2", true}, {"tbpatientGuarantor", false},
            {"tbpatientInformant", false}, {"tbPatient", false}, {"tbPatient2", false}};
        for (const auto& [name, byHosp] : tables) {
            const QString table = QString::fromLatin1(name);
            const QString key = byHosp ? kHosp : kAdm;
            Statement s(u"select * from ");
            s.table(u"Patient_Data.dbo."_s + table).sql(u" where ")
                .column(byHosp ? u"HospNum"_s : u"IDNum"_s).sql(u" = ").text(key);
            Recordset rs = db().query(s);
            EXPECT_FALSE(rs.isEOF()) << name;
            for (int i = 0; !rs.isEOF() && i < rs.fieldCount(); ++i)
                out[(table + u'|' + key + u'|' + rs.fieldName(i)).toLower()] = RecordHistory::valueText(rs.field(i).value());
        }
        return out;
    }

    static Snapshot ofState(const RecordHistory::State& state)
    {
        Snapshot out;
        for (const RecordHistory::Value& v : state.values)
            out[(v.table + u'|' + v.key + u'|' + v.column).toLower()] = v.value;
        return out;
    }

    // "table|key|column: old -> new" for every value that differs.
    static std::set<QString> difference(const Snapshot& before, const Snapshot& after)
    {
        std::set<QString> out;
        for (const auto& [where, value] : after) {
            const QString was = before.count(where) ? before.at(where) : QString();
            if (was != value)
                out.insert(where + u": "_s + was + u" -> "_s + value);
        }
        return out;
    }
    static std::set<QString> changes(const RecordHistory::Save& save)
    {
        std::set<QString> out;
        for (const RecordHistory::Change& c : save.changes)
            out.insert((c.table + u'|' + c.key + u'|' + c.column).toLower() + u": "_s + c.oldValue + u" -> "_s + c.newValue);
        return out;
    }

    void saveAs(const QString& employee, const std::function<void()>& edits)
    {
        settings->employeeCode = employee;
        h.reset();   // first: its message recorder puts back the handler it replaced
        h = std::make_unique<RecordHarness>();
        open(kHosp, kAdm);
        startEditing();
        edits();
        pressSave();
        ASSERT_EQ(messages().texts(), QStringList{u"Successfully saved."_s});
    }
};

struct Edit {
    const char* where;   // table|key|column, lower case
    const char* value;   // what the save leaves there
};

TEST_P(HistoryRoundTrip, TheReaderGivesExactlyWhatEachSaveChangedAndTheRecordAfterEach)
{
    insert(u"tbMaster"_s, {{u"HospNum"_s, kHosp}, {u"LastName"_s, u"CRUZ"_s}, {u"FirstName"_s, u"JUAN"_s},
                           {u"BirthDate"_s, u"01/25/1990"_s}, {u"Sex"_s, u"M"_s}, {u"CivilStatus"_s, u"1"_s}});
    insert(u"tbMaster2"_s, {{u"HospNum"_s, kHosp}, {u"Education"_s, u"3"_s}, {u"ReligionID"_s, u"RC"_s}});
    insert(u"tbPatient"_s, {{u"HospNum"_s, kHosp}, {u"IDNum"_s, kAdm}, {u"HospPlan"_s, u"P"_s},
                            {u"AccountNum"_s, kHosp}, {u"AdmDate"_s, u"03/09/2020 07:00:00 AM"_s}});

    struct Step {
        const char* employee;
        std::function<void(const PatientPage::Controls&, const FamilyPage::Controls&, const AccountPage::Controls&)> edits;
        std::vector<Edit> expected;   // among what the save changed
    };
    const std::vector<Step> steps = {
        {"EMP1", [](const auto&, const auto&, const auto&) {}, {}},   // unedited: only what every save writes
        {"EMP2", [](const auto& p1, const auto&, const auto&) {
             p1.txtPatientName[0]->setText(u"REYES"_s);
             p1.txtBirthDate->setText(u"02/26/1991"_s);
             p1.txtPermanentMobile->setText(u"09171234567"_s);
         }, {{"tbmaster|00001234|lastname", "REYES"}, {"tbmaster|00001234|birthdate", "1991-02-26"},
             {"tbmaster|00001234|age", "29"}, {"tbmaster|00001234|cellnum", "09171234567"}}},
        {"EMP3", [](const auto& p1, const auto&, const auto&) {
             p1.optSex->select(1);
             p1.OptCivilStatus->select(3);   // Married
             p1.cboEducation->setEditText(u"College"_s);
         }, {{"tbmaster|00001234|sex", "F"}, {"tbmaster|00001234|civilstatus", "2"},
             {"tbmaster2|00001234|education", "5"}}},
        {"EMP4", [](const auto& p1, const auto& p2, const auto&) {
             p1.ctlBrowseListReligion->setValueID(u"INC"_s);
             p1.ctlPermanentAdd->setHouseNo(u"5 MABINI ST."_s);
             p2.ctlContactSpouse->setFirstName(u"ANA"_s);
             p2.ctlContactSpouse->setLastName(u"SANTOS"_s);
         }, {{"tbmaster2|00001234|religionid", "INC"}, {"tbmaster|00001234|housestreet", "5 MABINI ST."},
             {"tbmaster2|00001234|spouse", "ANA||SANTOS"}, {"tbmaster2|00001234|spousemaidenname", "SANTOS"}}},
        {"EMP5", [](const auto& p1, const auto&, const auto& p3) {
             p3.OptHospitalization->select(3);   // Social Service
             p3.membership->select(1);
             p3.ctlBrowseListMedicareType->setValueID(u"EP"_s);
             p1.txtFormDate->setText(u"03/09/2020 08:05:09 AM"_s);
             p3.ctlContactResponsible->setFullName(u"PEDRO|P|PENDUKO"_s);
             p3.ctlContactInformant->setFullName(u"ROSA||REYES"_s);
         }, {{"tbpatient|I100|hospplan", "S"}, {"tbpatient|I100|isphic", "1"}, {"tbpatient|I100|medicaretype", "EP"},
             {"tbpatient|I100|formdate", "2020-03-09T08:05:09"},
             {"tbpatientguarantor|I100|guarantorname", "PEDRO|P|PENDUKO"},
             {"tbpatientinformant|I100|informantname", "ROSA||REYES"}}},
        {"EMP1", [](const auto& p1, const auto&, const auto&) { p1.txtPatientName[0]->setText(u"CRUZ"_s); },
         {{"tbmaster|00001234|lastname", "CRUZ"}}},
    };

    std::vector<Snapshot> states{};
    // The stay's empty rows are made by the first load; the record before its first save is
    // what that load left.
    open(kHosp, kAdm);
    states.push_back(snapshot());
    for (const Step& step : steps) {
        saveAs(QString::fromLatin1(step.employee), [&] { step.edits(page1(), page2(), page3()); });
        states.push_back(snapshot());
    }

    const RecordHistory history = RecordHistory::read(db(), kHosp, kAdm);
    ASSERT_EQ(history.saves().size(), steps.size());
    EXPECT_EQ(ofState(history.after(-1)), states[0]);
    for (size_t k = 0; k < steps.size(); ++k) {
        SCOPED_TRACE("save " + std::to_string(k + 1));
        const RecordHistory::Save& save = history.saves()[k];
        EXPECT_EQ(save.editNum, qint64(k + 1));
        EXPECT_EQ(save.editedBy, QString::fromLatin1(steps[k].employee));
        EXPECT_TRUE(save.gaps.empty());
        const std::set<QString> changed = changes(save);
        EXPECT_EQ(changed, difference(states[k], states[k + 1]));
        for (const Edit& e : steps[k].expected) {
            const QString where = QString::fromLatin1(e.where).toLower();
            const QString line = where + u": "_s + (states[k].count(where) ? states[k].at(where) : QString()) + u" -> "_s
                                 + QString::fromLatin1(e.value);
            EXPECT_TRUE(changed.count(line)) << line.toStdString();
        }
        EXPECT_EQ(ofState(history.after(save.editNum)), states[k + 1]);
    }
    // An unedited save changes nothing once the record has been saved: the last but one step
    // changed the stay, the last only the last name back.
    EXPECT_EQ(changes(history.saves().back()).size(), 1u);
}

TAVROLIN_DB_TEST_SUITE(HistoryRoundTrip);

} // namespace
} // namespace Tavrolin::Testing
