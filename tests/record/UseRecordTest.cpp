// "Use Record": the four buttons that fill section 19 (the person responsible for the account)
// from the spouse, the emergency contact, the mother or the father.

#include "RecordFixture.h"

#include "Tavrolin/entry/ctlContact.h"
#include "Tavrolin/record/AccountPage.h"
#include "Tavrolin/record/FamilyPage.h"
#include "Tavrolin/platform/db/Statement.h"
#include "Tavrolin/platform/db/Recordset.h"
#include "Tavrolin/record/ctlPatMaster_p.h"

#include <QPushButton>
#include <functional>

using namespace Qt::StringLiterals;

namespace Tavrolin::Testing {
namespace {

struct Person {
    QString last, first, middle, address, landLine, mobile, occupation, employer, employerAddress, relation;
};

void write(ctlContact& c, const Person& p)
{
    c.setLastName(p.last);
    c.setFirstName(p.first);
    c.setMiddleName(p.middle);
    c.setAddress(p.address);
    c.setLandLine(p.landLine);
    c.setMobileNumber(p.mobile);
    c.setOccupation(p.occupation);
    c.setEmployer(p.employer);
    c.setEmployerAddress(p.employerAddress);
    c.setRelation(p.relation);
}

void expectHolds(const ctlContact& c, const Person& p, const QString& relation)
{
    EXPECT_EQ(c.LastName(), p.last);
    EXPECT_EQ(c.FirstName(), p.first);
    EXPECT_EQ(c.MiddleName(), p.middle);
    EXPECT_EQ(c.Address(), p.address);
    EXPECT_EQ(c.LandLine(), p.landLine);
    EXPECT_EQ(c.MobileNumber(), p.mobile);
    EXPECT_EQ(c.Occupation(), p.occupation);
    EXPECT_EQ(c.Employer(), p.employer);
    EXPECT_EQ(c.EmployerAddress(), p.employerAddress);
    EXPECT_EQ(c.Relation(), relation);
}

class UseRecordTest : public RecordDbTest {
protected:
    const AccountPage::Controls& account() { return ctlPatMasterPrivate::get(&h->record())->accountPage().ui(); }
    const FamilyPage::Controls& family() { return ctlPatMasterPrivate::get(&h->record())->familyPage().ui(); }
};

// Every property is copied as the source block holds it, also those the block does not show
// (the spouse's and contact's job, the parents' address, the relation of spouse and parents).
// The name goes through its three parts, so a last name of two words stays one part.
TEST_P(UseRecordTest, EachButtonCopiesItsBlockIntoTheGuarantor)
{
    const Person before{u"OLD"_s, u"OLD"_s, u"OLD"_s, u"OLD ADDRESS"_s, u"0288888888"_s, u"09998888888"_s,
                        u"OLD JOB"_s, u"OLD EMPLOYER"_s, u"OLD EMPLOYER ADDRESS"_s, u"Other"_s};
    const struct {
        const char* button;
        std::function<ctlContact*(const FamilyPage::Controls&)> source;
        Person person;
        const char* relation;   // nullptr: the source's own
    } cases[] = {
        {"cmdUseSpouse", [](const auto& f) { return f.ctlContactSpouse; },
         {u"DELA CRUZ"_s, u"JUAN CARLOS"_s, u"SANTOS"_s, u"12 RIZAL ST.\nSAN ISIDRO"_s, u"0281234567"_s,
          u"09171234567"_s, u"FARMER"_s, u"O'BRIEN FARMS"_s, u"SAN ISIDRO"_s, u"Cousin"_s},
         "Spouse"},
        {"cmdUseContact", [](const auto& f) { return f.ctlContactContact; },
         {u"PEÑA"_s, u"MARÍA"_s, u""_s, u"PUROK 3"_s, u""_s, u"09181234567"_s, u"NURSE"_s, u""_s, u""_s, u"Aunt"_s},
         nullptr},
        {"cmdUseMother", [](const auto& f) { return f.ctlContactMother; },
         {u"REYES"_s, u"ANA"_s, u"LIM"_s, u"HIDDEN MOTHER ADDRESS"_s, u"0451234567"_s, u""_s, u"TEACHER"_s, u""_s,
          u"DEPED DIVISION OFFICE"_s, u""_s},
         "Mother"},
        {"cmdUseFather", [](const auto& f) { return f.ctlContactFather; },
         {u"REYES"_s, u"JOSE"_s, u"TAN"_s, u"HIDDEN FATHER ADDRESS"_s, u""_s, u"09191234567"_s, u"DRIVER"_s,
          u"TALA MANUFACTURING CORPORATION"_s, u"LIGHT INDUSTRY PARK"_s, u"Brother"_s},
         "Father"},
    };
    h->startEditing();   // the buttons are on a section that is read-only until "&Update"
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        ctlContact& guarantor = *account().ctlContactResponsible;
        write(guarantor, before);
        ctlContact& source = *c.source(family());
        write(source, c.person);
        h->find<QPushButton>(QString::fromLatin1(c.button))->click();
        expectHolds(guarantor, c.person, c.relation ? QString::fromLatin1(c.relation) : c.person.relation);
        expectHolds(source, c.person, c.person.relation);
    }
    EXPECT_TRUE(h->messages.empty()) << h->messages.texts().join(u" / ").toStdString();
    // The copy is saved with the record, not by the button.
    Statement rows(u"select count(*) as n from ");
    rows.table(u"Patient_Data.dbo.tbpatientGuarantor"_s);
    EXPECT_EQ(db().query(rows).value(u"n"_s).toInt(), 0);
}

TAVROLIN_DB_TEST_SUITE(UseRecordTest);

} // namespace
} // namespace Tavrolin::Testing
