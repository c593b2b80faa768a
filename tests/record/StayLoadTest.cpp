// Loading the stay: which kind of stay a number is, what an empty number does, the out-patient
// load's own failures, the form date of an out-patient, what the in-patient load disables, the
// guarantor and the informant, and the designed empty state.

#include "StayFixture.h"

#include "Tavrolin/entry/ctlContact.h"
#include "Tavrolin/lookup/ctlBrowseList.h"
#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/ui/OptionGroup.h"
#include "Tavrolin/record/RecordQueries.h"
#include "Tavrolin/platform/db/SqlDialect.h"
#include "Tavrolin/platform/db/Statement.h"
#include "Tavrolin/record/ctlPatMaster_p.h"

#include <QComboBox>
#include <QSqlDatabase>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <atomic>
#include <chrono>
#include <thread>

using namespace Qt::StringLiterals;

namespace Tavrolin::Testing {
namespace {

// A class of its own gives these tests their own suite name, under which they are instantiated at
// the end.
class StayLoadTest : public StayTest {};

TEST_P(StayLoadTest, AnUpperCaseBAnywhereMakesAnOutPatientVisit)
{
    // The capital B counts at the start, in the middle and at the end. "12345b" has a small one
    // and stays an in-patient.
    const struct {
        const char* id;
        const char* caption;
    } cases[] = {{"12345B", "OUT"}, {"12345b", "IN"}, {"B12345", "OUT"}, {"12B45", "OUT"}, {"12345", "IN"}};
    for (const auto& c : cases) {
        const QString id = QString::fromLatin1(c.id);
        // Each number gets a row in both tables, with a UserID that names the table, such as "IN
        // 12B45" and "OUT 12B45". The entry label then shows which row was really read, which the
        // caption alone would not.
        insert(u"tbPatient"_s, {{u"HospNum"_s, kHosp}, {u"IDNum"_s, id}, {u"UserID"_s, u"IN "_s + id}});
        insert(u"tbOutPatient"_s, {{u"HospNum"_s, kHosp}, {u"IDNum"_s, id}, {u"UserID"_s, u"OUT "_s + id}});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const QString id = QString::fromLatin1(c.id);
        // One control serves all cases, so each load also has to replace the caption and the label
        // of the number before.
        open(kHosp, id);
        stay->LoadAdmission();
        EXPECT_EQ(caption(), QString::fromLatin1(c.caption));
        EXPECT_EQ(account().lblEntryby->text(), QString::fromLatin1(c.caption) + u' ' + id) << "the row of its kind";
    }
    EXPECT_TRUE(h->messages.empty());
}

// Rows keyed "" would be shared by every patient opened without a number: none is read,
// created or written. With the stay tables gone, any statement on them would fail.
TEST_P(StayLoadTest, AnEmptyAdmissionNumberIsAnInPatientStayThatTouchesNoStayRow)
{
    exec(u"drop table Patient_Data.tbPatient; drop table Patient_Data.tbPatient2; "
         u"drop table Patient_Data.tbOutPatient; drop table Patient_Data.tbpatientGuarantor; "
         u"drop table Patient_Data.tbpatientInformant"_s);
    open(kHosp, QString());
    // These values are put in by hand so that a change would show: a load that cleared the contact
    // block, or a save that emptied the form date because "abc" is no date, would alter them.
    account().ctlContactResponsible->setFullName(u"ANA|M|REYES"_s);
    patient().txtFormDate->setText(u"abc"_s);
    account().OptHospitalization->select(kPlanPersonal);

    EXPECT_NO_THROW(load());
    EXPECT_EQ(caption(), u"IN"_s);
    EXPECT_NO_THROW(save());
    EXPECT_TRUE(h->messages.empty());
    EXPECT_EQ(account().ctlContactResponsible->FullName(), u"ANA|M|REYES"_s);
    EXPECT_EQ(patient().txtFormDate->text(), u"abc"_s) << "the save did not even prepare its values";
    EXPECT_TRUE(account().txtAccountNum->text().isEmpty());
}

// A load that failed before it reached the stay leaves the caption empty, which the save
// reads as an out-patient visit whatever the number says.
TEST_P(StayLoadTest, ASaveBeforeAnyLoadUpdatesTheOutPatientRow)
{
    // The number has no B, so going by the number the save would write the in-patient row. Rows
    // exist in all three stay tables, so a save to the wrong one would leave a trace.
    const QString id = u"12345"_s;
    insert(u"tbPatient"_s, {{u"HospNum"_s, kHosp}, {u"IDNum"_s, id}, {u"UserID"_s, u"OLD"_s}});
    insert(u"tbPatient2"_s, {{u"IDNum"_s, id}, {u"Pexlane"_s, u"P"_s}});
    insert(u"tbOutPatient"_s, {{u"HospNum"_s, kHosp}, {u"IDNum"_s, id}, {u"UserID"_s, u"OLD"_s}});
    open(kHosp, id);
    // The test depends on this: once a load has set the caption, the save would no longer take the
    // path meant here.
    ASSERT_TRUE(caption().isEmpty());
    const StoredRow patientBefore = inPatientRow(id);
    const StoredRow patient2Before = inPatient2Row(id);

    stay->SaveAdmission();
    // The stored rows use lower case column names, hence userid for the column inserted as UserID.
    EXPECT_EQ(outPatientRow(id).at(u"userid"_s), text(kUser));
    // The third argument lists the columns that may differ from the earlier row. It is empty, so
    // the save must have left both in-patient rows as they were.
    expectRow(patientBefore, inPatientRow(id), {}, "tbPatient");
    expectRow(patient2Before, inPatient2Row(id), {}, "tbPatient2");
}

TEST_P(StayLoadTest, AFailingOutPatientQueryIsShownOnceAndTheGuarantorAndInformantStillLoad)
{
    const QString id = u"500B"_s;
    insert(u"tbpatientGuarantor"_s, {{u"IDNum"_s, id}, {u"GuarantorName"_s, u"JUAN||CRUZ"_s}});
    insert(u"tbpatientInformant"_s, {{u"IDNum"_s, id}, {u"InformantName"_s, u"ANA||CRUZ"_s}});
    // Only the visit's table is dropped. LoadAdmission fails, while the two loads that follow it
    // in load() still find their tables and the rows inserted above.
    exec(u"drop table Patient_Data.tbOutPatient"_s);
    open(kHosp, id);

    // The failure has to be handled inside LoadAdmission. An exception leaving it would end load()
    // before the guarantor and the informant had their turn.
    EXPECT_NO_THROW(load());
    ASSERT_EQ(h->messages.count(), 1) << h->messages.texts().join(u" / ").toStdString();
    const Message& m = h->messages.last();
    EXPECT_FALSE(m.text.isEmpty());
    EXPECT_EQ(m.title, kLibraryTitle);
    EXPECT_EQ(m.buttons, MsgButtons::OK);
    EXPECT_EQ(m.icon, MsgIcon::None);
    // The caption follows from the number, so a failing query does not keep it from being set.
    EXPECT_EQ(caption(), u"OUT"_s);
    EXPECT_EQ(account().ctlContactResponsible->FullName(), u"JUAN||CRUZ"_s);
    EXPECT_EQ(account().ctlContactInformant->FullName(), u"ANA||CRUZ"_s);
}

// An empty stored form date of a visit: the current date and time when the visit began today,
// the box as it was otherwise. A null or unreadable admission date is not today, and the rest
// of the visit still loads.
TEST_P(StayLoadTest, AnOutPatientWithoutFormDateGetsNowOnlyWhenAdmittedToday)
{
    // The fixed clock stands at 10:00 AM on 03/10/2020, and the calendar day decides, not the
    // hours passed. 2B began at midnight, ten hours ago, and gets the current time; 3B began one
    // second earlier and keeps the box. 4B has the same day and month but the year before, so the
    // year must count too.
    const QString before = u"01/02/2019 08:00:00 AM"_s;
    const struct {
        const char* id;
        QVariant admDate;
        const char* rawAdmDate;   // stored as given (SQLite only)
        QString formDate;
    } cases[] = {
        {"1B", u"03/10/2020 07:30:00 AM"_s, nullptr, u"03/10/2020 10:00:00 AM"_s},
        {"2B", u"03/10/2020 12:00:00 AM"_s, nullptr, u"03/10/2020 10:00:00 AM"_s},
        {"3B", u"03/09/2020 11:59:59 PM"_s, nullptr, before},
        {"4B", u"03/10/2019 10:00:00 AM"_s, nullptr, before},
        {"5B", QVariant(), nullptr, before},
        {"6B", QVariant(), "not a date", before},
    };
    for (const auto& c : cases) {
        // SQLite accepts any text in a date column, which is how an unreadable date can get there.
        // On another backend this case is left out and the other five run.
        if (c.rawAdmDate && backend() != Backend::SQLite)
            continue;
        SCOPED_TRACE(c.id);
        const QString id = QString::fromLatin1(c.id);
        insert(u"tbOutPatient"_s, {{u"HospNum"_s, kHosp}, {u"IDNum"_s, id}, {u"AdmDate"_s, c.admDate},
                                   {u"FormDate"_s, QVariant()}, {u"UserID"_s, u"OPD06"_s},
                                   {u"ReferralSource"_s, u"WI"_s}, {u"ReferralBy"_s, u"DR. CRUZ"_s},
                                   {u"HosPlan"_s, u"I"_s}, {u"AccountNum"_s, kInsurer},
                                   {u"DiscountType"_s, u"SM"_s}, {u"PatientType"_s, u"S"_s}});
        if (c.rawAdmDate) {
            // The insert above stored a null for this case. This statement then writes the raw
            // text as it is, without passing it through a date value.
            Statement s(u"update ");
            s.table(u"Patient_Data.dbo.tbOutPatient"_s).sql(u" set AdmDate = ").text(QString::fromLatin1(c.rawAdmDate))
                .sql(u" where IDNum = ").text(id);
            db().execute(s);
        }
        // The rows of all cases carry the same plan, referral and discount. On a reused control
        // the checks below could pass on what the case before had left.
        freshRecord();
        // Set before the load, so that a box left alone can be told from one that was emptied.
        patient().txtFormDate->setText(before);
        open(kHosp, id);
        stay->LoadAdmission();
        EXPECT_EQ(patient().txtFormDate->text(), c.formDate);
        EXPECT_TRUE(h->messages.empty()) << h->messages.texts().join(u" / ").toStdString();
        EXPECT_EQ(account().lblEntryby->text(), u"OPD06"_s);
        EXPECT_EQ(account().OptReferral->selected(), 7);
        EXPECT_EQ(account().txtReferralby->text(), u"DR. CRUZ"_s);
        EXPECT_EQ(account().OptHospitalization->selected(), kPlanInsurance);
        EXPECT_EQ(account().ctlBrowseListAccountNumInsurance->Value(), kInsurerName);
        EXPECT_EQ(account().OptDiscount->selected(), 2);
        EXPECT_EQ(account().OptClassification->selected(), 1);
    }
}

TEST_P(StayLoadTest, AStoredFormDateIsShownAndANullOneLeavesTheBox)
{
    insert(u"tbPatient"_s, {{u"HospNum"_s, kHosp}, {u"IDNum"_s, u"10"_s}, {u"FormDate"_s, u"03/10/2020 02:15:37 PM"_s}});
    insert(u"tbPatient"_s, {{u"HospNum"_s, kHosp}, {u"IDNum"_s, u"11"_s}, {u"FormDate"_s, QVariant()}});
    // This visit began today, so without a stored form date it would get the clock's 10:00 AM.
    insert(u"tbOutPatient"_s, {{u"HospNum"_s, kHosp}, {u"IDNum"_s, u"12B"_s}, {u"FormDate"_s, u"12/31/2019 11:59:00 PM"_s},
                               {u"AdmDate"_s, u"03/10/2020 09:00:00 AM"_s}});
    open(kHosp, u"10"_s);
    stay->LoadAdmission();
    EXPECT_EQ(patient().txtFormDate->text(), u"03/10/2020 02:15:37 PM"_s);
    // The same control goes on from number 10, so the date still in the box is what a null must
    // leave alone.
    open(kHosp, u"11"_s);
    stay->LoadAdmission();
    EXPECT_EQ(patient().txtFormDate->text(), u"03/10/2020 02:15:37 PM"_s) << "null leaves the box";
    open(kHosp, u"12B"_s);
    stay->LoadAdmission();
    EXPECT_EQ(patient().txtFormDate->text(), u"12/31/2019 11:59:00 PM"_s) << "a stored date wins over today";
}

// An in-patient saves neither discount nor referring person: the load disables those boxes and
// the discount section, and "&Update" leaves them so. "Others" enables its free-text box again.
TEST_P(StayLoadTest, TheInPatientLoadDisablesTheDiscountAndTheReferringPerson)
{
    insert(u"tbPatient"_s, {{u"HospNum"_s, kHosp}, {u"IDNum"_s, u"20"_s}, {u"ReferredFrom"_s, u"GH"_s}});
    insert(u"tbPatient"_s, {{u"HospNum"_s, kHosp}, {u"IDNum"_s, u"21"_s}, {u"ReferredFrom"_s, u"Dr. Reyes Clinic"_s}});
    const struct {
        const char* id;
        bool freeTextEnabled;
    } cases[] = {{"20", false}, {"21", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        freshRecord();
        open(kHosp, QString::fromLatin1(c.id));
        stay->LoadAdmission();
        h->startEditing();
        EXPECT_FALSE(ctlPatMasterPrivate::get(&record())->Frame1(16)->isEnabled());
        EXPECT_FALSE(account().txtDiscountType->isEnabledTo(ctlPatMasterPrivate::get(&record())->Frame1(16))) << "the box itself";
        EXPECT_FALSE(account().OptDiscount->button(0)->isEnabled());
        EXPECT_FALSE(account().txtReferralby->isEnabledTo(ctlPatMasterPrivate::get(&record())->Frame1(13)));
        EXPECT_EQ(account().txtReferralSource->isEnabled(), c.freeTextEnabled);
        for (int i : {13, 14, 15, 17})
            EXPECT_TRUE(ctlPatMasterPrivate::get(&record())->Frame1(i)->isEnabled()) << "Frame1(" << i << ")";
    }
    // A visit loads without changing what is enabled.
    insert(u"tbOutPatient"_s, {{u"HospNum"_s, kHosp}, {u"IDNum"_s, u"22B"_s}, {u"DiscountType"_s, u"GE"_s}});
    freshRecord();
    open(kHosp, u"22B"_s);
    stay->LoadAdmission();
    h->startEditing();
    EXPECT_TRUE(ctlPatMasterPrivate::get(&record())->Frame1(16)->isEnabled());
    EXPECT_TRUE(account().txtDiscountType->isEnabled());
    EXPECT_TRUE(account().txtReferralby->isEnabled());
}

// ---- the guarantor and the informant ---------------------------------------------------------

TEST_P(StayLoadTest, MissingGuarantorAndInformantRowsAreCreatedAndTheSaveFillsThem)
{
    const QString id = u"30"_s;
    ctlContact* g = account().ctlContactResponsible;
    ctlContact* i = account().ctlContactInformant;
    // No rows exist yet, so the names can only be in the boxes. The load has to create the rows
    // without emptying the blocks.
    g->setFullName(u"PEDRO|S|O'HARA"_s);
    i->setFullName(u"ROSA||O'HARA"_s);
    open(kHosp, id);
    load();

    StoredRow onlyKey;
    // The expected row takes its column names from the stored one, so no list of columns has to be
    // kept here. Apart from idnum each cell must equal an empty Cell, which catches a load that
    // already writes the names.
    for (const auto& [column, cell] : guarantorRow(id))
        onlyKey[column] = column == u"idnum" ? text(id) : Cell{};
    EXPECT_EQ(guarantorRow(id), onlyKey);
    // The informant's table has other columns; those of the guarantor would otherwise stay in the
    // map and spoil the comparison.
    onlyKey.clear();
    for (const auto& [column, cell] : informantRow(id))
        onlyKey[column] = column == u"idnum" ? text(id) : Cell{};
    EXPECT_EQ(informantRow(id), onlyKey);
    EXPECT_EQ(g->FullName(), u"PEDRO|S|O'HARA"_s) << "the block keeps what it showed";
    EXPECT_EQ(i->FullName(), u"ROSA||O'HARA"_s);

    g->setAddress(u"12 RIZAL ST."_s);
    g->setRelation(u"Father"_s);
    i->setMobileNumber(u"09171234567"_s);
    stay->UpdateGuarantor();
    stay->UpdateInformant();
    const StoredRow gr = guarantorRow(id);
    EXPECT_EQ(gr.at(u"guarantorname"_s), text(u"PEDRO|S|O'HARA"_s));
    EXPECT_EQ(gr.at(u"guarantoraddress"_s), text(u"12 RIZAL ST."_s));
    // The guarantor's relation goes into PatientRelationship, while the informant's table calls
    // its column InformantRelation.
    EXPECT_EQ(gr.at(u"patientrelationship"_s), text(u"Father"_s));
    const StoredRow ir = informantRow(id);
    EXPECT_EQ(ir.at(u"informantname"_s), text(u"ROSA||O'HARA"_s));
    // This column is spelled with one l, unlike GuarantorCellNum in the guarantor's table.
    EXPECT_EQ(ir.at(u"informantcelnum"_s), text(u"09171234567"_s));

    // The next load finds the rows and creates none.
    freshRecord();
    open(kHosp, id);
    load();
    // The count covers the whole table, so a second row created by this load would give 2.
    EXPECT_EQ(count(u"tbpatientGuarantor"_s), 1);
    EXPECT_EQ(count(u"tbpatientInformant"_s), 1);
    EXPECT_EQ(account().ctlContactResponsible->FullName(), u"PEDRO|S|O'HARA"_s);
    EXPECT_EQ(account().ctlContactInformant->MobileNumber(), u"09171234567"_s);
    EXPECT_TRUE(h->messages.empty());
}

// Two desks open the same new admission: the other desk's row is not committed yet when ours
// finds none. Our insert waits for it and takes it as the row, and the load goes on.
TEST_P(StayLoadTest, AnotherDeskCreatingTheSameRowAtTheSameMomentDoesNotFailTheLoad)
{
    const QString id = u"32"_s;
    // The two flags set the order of the threads. The other desk raises inserted once its row is
    // there but not committed; this thread then raises release and starts its own load.
    std::atomic<bool> inserted{false}, release{false};
    QString failure;
    std::thread otherDesk([&] {
        try {
            // The connection is opened inside the thread, because a Qt database connection may be
            // used only in the thread that created it.
            std::unique_ptr<DbConnection> theirs = openAnother();
            QSqlDatabase database = theirs->database();
            if (!database.transaction())
                throw std::runtime_error("no transaction");
            RecordQueries(*theirs).addEmptyRow(u"tbpatientGuarantor"_s, id);
            inserted = true;
            // Both waits end after ten seconds at the latest, so a side that fails cannot hang the
            // test.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!release && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            // release is raised just before our load begins, so these 300 ms give its insert time
            // to run into the uncommitted row before the commit lets it go on.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));   // while our insert waits
            database.commit();
        } catch (const Error& e) {
            // An exception that leaves a thread's function ends the whole program. The text is
            // kept instead and checked after the join.
            failure = e.description();
        } catch (const std::exception& e) {
            failure = QString::fromLocal8Bit(e.what());
        }
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!inserted && failure.isEmpty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    release = true;
    open(kHosp, id);
    account().ctlContactResponsible->setFullName(u"PEDRO||CRUZ"_s);
    // This expectation lets the test run on to join() when it fails. Leaving the body earlier
    // would destroy a thread that is still joinable, which also ends the program.
    EXPECT_NO_THROW(stay->LoadGuarantor());
    otherDesk.join();
    EXPECT_EQ(failure.toStdString(), "");
    // One row means that ours was not added beside the other desk's.
    EXPECT_EQ(count(u"tbpatientGuarantor"_s), 1);
    EXPECT_EQ(account().ctlContactResponsible->FullName(), u"PEDRO||CRUZ"_s);
    EXPECT_TRUE(h->messages.empty());
}

// The informant block shows no address, but one stored by another program is kept: loaded into
// the hidden box and written back as it was.
TEST_P(StayLoadTest, TheGuarantorAndInformantLoadEveryColumnTheyStore)
{
    const QString id = u"31B"_s;
    // The values are chosen to be easily damaged: a line break in the address here, accented
    // letters in the informant's name and address below.
    insert(u"tbpatientGuarantor"_s, {{u"IDNum"_s, id}, {u"GuarantorName"_s, u"JUAN|SANTOS|DELA CRUZ"_s},
                                     {u"GuarantorAddress"_s, u"BLK 4 LOT 2\r\nSAN ISIDRO"_s},
                                     {u"GuarantorTelNum"_s, u"0281234567"_s}, {u"GuarantorCellNum"_s, u"09181234567"_s},
                                     {u"GuarantorOccupation"_s, u"FARMER"_s}, {u"GuarantorEmployer"_s, u"SELF"_s},
                                     {u"EmployerAddress"_s, u"SAN ISIDRO"_s}, {u"PatientRelationship"_s, u"Uncle"_s}});
    insert(u"tbpatientInformant"_s, {{u"IDNum"_s, id}, {u"InformantName"_s, u"MARÍA||PEÑA"_s},
                                     {u"InformantAddress"_s, u"PUROK 3, STO. NIÑO"_s},
                                     {u"InformantTelNum"_s, u"0451234567"_s}, {u"InformantCelNum"_s, QVariant()},
                                     {u"InformantRelation"_s, u"Aunt"_s}});
    ctlContact* i = account().ctlContactInformant;
    // The stored mobile number is null. With a number already in the box, an empty box after the
    // load shows that the null was loaded and not passed over.
    i->setMobileNumber(u"09990000000"_s);
    open(kHosp, id);
    load();

    ctlContact* g = account().ctlContactResponsible;
    // The stored name holds first, middle and last name separated by bars. "DELA CRUZ" therefore
    // stays one last name in spite of its space, and "MARÍA||PEÑA" has an empty middle name.
    EXPECT_EQ(g->FirstName(), u"JUAN"_s);
    EXPECT_EQ(g->MiddleName(), u"SANTOS"_s);
    EXPECT_EQ(g->LastName(), u"DELA CRUZ"_s);
    EXPECT_EQ(g->Address(), u"BLK 4 LOT 2\r\nSAN ISIDRO"_s);
    EXPECT_EQ(g->LandLine(), u"0281234567"_s);
    EXPECT_EQ(g->MobileNumber(), u"09181234567"_s);
    EXPECT_EQ(g->Occupation(), u"FARMER"_s);
    EXPECT_EQ(g->Employer(), u"SELF"_s);
    EXPECT_EQ(g->EmployerAddress(), u"SAN ISIDRO"_s);
    EXPECT_EQ(g->Relation(), u"Uncle"_s);
    EXPECT_EQ(i->FullName(), u"MARÍA||PEÑA"_s);
    EXPECT_EQ(i->Address(), u"PUROK 3, STO. NIÑO"_s);
    EXPECT_EQ(i->LandLine(), u"0451234567"_s);
    EXPECT_TRUE(i->MobileNumber().isEmpty()) << "a null column is the empty text";
    EXPECT_EQ(i->Relation(), u"Aunt"_s);

    // Both rows are read before the save as the measure for it. Saving what was just loaded must
    // change nothing but one column: the informant's null mobile number comes back as empty text,
    // because the box cannot tell the two apart.
    const StoredRow guarantor = guarantorRow(id);
    const StoredRow informant = informantRow(id);
    stay->UpdateGuarantor();
    stay->UpdateInformant();
    expectRow(guarantor, guarantorRow(id), {}, "tbpatientGuarantor");
    expectRow(informant, informantRow(id), {{u"informantcelnum"_s, text("")}}, "tbpatientInformant");
}

// ---- the designed empty state ----------------------------------------------------------------

// What the clerk sees and what a save would read, control by control.
QStringList stateOf(QWidget* page)
{
    QStringList out;
    // findChildren() searches at every depth, so the boxes inside the address, contact and lookup
    // controls are listed too. Two pages built the same way give their widgets in the same order,
    // which lets the lists be compared line by line.
    for (QWidget* w : page->findChildren<QWidget*>()) {
        QString path;
        // The object names from the page down to the widget make a differing line easy to trace to
        // its control.
        for (QObject* o = w; o && o != page; o = o->parent())
            path.prepend(o->objectName() + u'/');
        QString value;
        // The base colour is part of the state, since some boxes change it with their option: the
        // referral free text is white only while Others is selected. qobject_cast gives null for
        // other types, so the chain ends at the first match and plain containers keep an empty
        // value.
        if (auto* e = qobject_cast<QLineEdit*>(w))
            value = e->text() + u'|' + e->palette().color(QPalette::Base).name();
        else if (auto* r = qobject_cast<QRadioButton*>(w))
            value = r->isChecked() ? u"checked"_s : u"-"_s;
        else if (auto* l = qobject_cast<QLabel*>(w))
            value = l->text();
        else if (auto* t = qobject_cast<QPlainTextEdit*>(w))
            value = t->toPlainText();
        else if (auto* c = qobject_cast<QComboBox*>(w))
            value = c->currentText();
        // Both checks leave the page itself out, so it does not matter whether it is on screen or
        // enabled as a whole.
        out << path + u' ' + value + (w->isHidden() ? u" hidden"_s : u""_s)
                   + (w->isEnabledTo(page) ? u""_s : u" disabled"_s);
    }
    return out;
}

TEST_P(StayLoadTest, ClearGivesTheDesignedEmptyState)
{
    const QString id = u"40"_s;
    insert(u"tbPatient"_s, {{u"HospNum"_s, kHosp}, {u"IDNum"_s, id}, {u"FormDate"_s, u"03/10/2020 02:15:37 PM"_s},
                            {u"UserID"_s, u"ADMIT04"_s}, {u"ReferredFrom"_s, u"Dr. Reyes Clinic"_s}, {u"ISPHIC"_s, 1},
                            {u"MedicareType"_s, kMemberType}, {u"HospPlan"_s, u"C"_s}, {u"AccountNum"_s, kCompany}});
    insert(u"tbPatient2"_s, {{u"IDNum"_s, id}, {u"Pexlane"_s, u"OTHER"_s}});
    insert(u"tbpatientGuarantor"_s, {{u"IDNum"_s, id}, {u"GuarantorName"_s, u"JUAN||CRUZ"_s},
                                     {u"GuarantorOccupation"_s, u"FARMER"_s}, {u"PatientRelationship"_s, u"Uncle"_s}});
    insert(u"tbpatientInformant"_s, {{u"IDNum"_s, id}, {u"InformantName"_s, u"ANA||CRUZ"_s},
                                     {u"InformantAddress"_s, u"PUROK 3"_s}});
    RecordHarness designed;
    designed.startEditing();

    open(kHosp, id);
    load();
    h->startEditing();
    account().txtRemarks->setPlainText(u"CORRECTED THE PLAN"_s);
    account().OptDiscount->button(1)->setChecked(true);
    ASSERT_FALSE(account().txtClassificationOther->isHidden());
    ASSERT_FALSE(account().ctlBrowseListAccountNum->isHidden());
    ASSERT_FALSE(ctlPatMasterPrivate::get(&record())->Frame1(16)->isEnabled());

    stay->clear();
    // The numbers are the host's, not the stay's.
    record().setHospNum(QString());
    patient().txtIDNum->clear();
    EXPECT_EQ(stateOf(&ctlPatMasterPrivate::get(&record())->accountPage()), stateOf(&ctlPatMasterPrivate::get(&designed.record())->accountPage()));
    EXPECT_EQ(stateOf(&ctlPatMasterPrivate::get(&record())->patientPage()), stateOf(&ctlPatMasterPrivate::get(&designed.record())->patientPage()));
    EXPECT_TRUE(designed.messages.empty()) << "the messages of this test went to the newer recorder";
}

TAVROLIN_DB_TEST_SUITE(StayLoadTest);

} // namespace
} // namespace Tavrolin::Testing
