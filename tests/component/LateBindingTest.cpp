// Late binding reaches every public member of the surface by its name: write-only members
// through their writers, readable ones through their Qt properties, methods as invokables.

#include "Tavrolin/common/SharedState.h"
#include "Tavrolin/component/Factory.h"
#include "Tavrolin/component/TypeInfo.h"
#include "Tavrolin/entry/ctlAddress.h"
#include "Tavrolin/entry/ctlContact.h"
#include "Tavrolin/lookup/ctlBrowseList.h"
#include "Tavrolin/platform/Dispatch.h"
#include "Tavrolin/platform/Error.h"
#include "Tavrolin/common/clsDemographics.h"
#include "Tavrolin/lookup/LookupConfig.h"
#include "Tavrolin/lookup/ctlBrowseList_p.h"
#include "support/Child.h"
#include "support/FakePatient.h"
#include "support/MessageRecorder.h"
#include "support/Printers.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace Tavrolin;
using namespace Tavrolin::Testing;

namespace {

// Turns the outcome of a call into a number that can be compared: the number of the Error it
// throws, or 0 when it returns normally. Another kind of exception is not caught here and fails
// the test.
template <typename F>
int errorNumberOf(F&& f)
{
    try {
        f();
    } catch (const Error& e) {
        return e.number();
    }
    return 0;
}

// An instance of a public class: the controls from the factory, the age calculator made as
// the library makes it.
std::unique_ptr<QObject> instanceOf(const ClassTypeInfo& c, QWidget* container)
{
    // The factory is used only for classes marked creatable. The result has an owner in the
    // unique_ptr even when it is a child of the container; the callers declare the container
    // first, so the object goes first and takes itself off its parent's list, and is not deleted
    // twice.
    if (!c.creatable)
        return std::make_unique<clsDemographics>();
    return std::unique_ptr<QObject>(createControl(c.programmaticId, container));
}

} // namespace

// Each row writes one member by name and then looks for the effect elsewhere, in SharedState, a
// child widget or another property, because the member itself cannot be read back.
TEST(LateBinding, WriteOnlyMembersAreWrittenThroughTheirWriters)
{
    // Made before the first control, so that the final check covers messages from every row.
    MessageRecorder messages;
    QWidget container;
    QObject settings;
    FakeHostObject* patient = makeFakePatient(FakeStay::InPatient, &container);

    // The member is the name a host would use, not the name of its writer; check receives the
    // control after the write.
    struct Case {
        const char* id;
        const char* member;
        QVariant value;
        std::function<void(QObject&)> check;
    };
    // Some checks capture settings and patient by reference, which works because the rows run
    // while both are still in scope.
    const Case cases[] = {
        {"Tavrolin.ctlHeader", "UserID", QStringLiteral("E0042"),
         [](QObject&) { EXPECT_EQ(SharedState::current().userId(), QStringLiteral("E0042")); }},
        {"Tavrolin.ctlHeader", "clsUserSet", QVariant::fromValue(&settings),
         [&](QObject&) { EXPECT_EQ(SharedState::current().userSettings(), &settings); }},
        {"Tavrolin.ctlHeader", "HospNum", QStringLiteral("1234567"),
         [](QObject& o) {
             // One write must reach both the readable property and the visible text field.
             EXPECT_EQ(o.property("MyHospNum").toString(), QStringLiteral("1234567"));
             EXPECT_EQ(child<QLineEdit>(o, "txtHospNum").text(), QStringLiteral("1234567"));
         }},
        {"Tavrolin.ctlHeader", "IdNum", QStringLiteral("500123"),
         [](QObject& o) { EXPECT_EQ(child<QLineEdit>(o, "txtIDNum").text(), QStringLiteral("500123")); }},
        {"Tavrolin.ctlPatientSearch", "HospNum", QStringLiteral("1234567"), [](QObject&) {}},
        {"Tavrolin.ctlContact", "FrameEnabled", false,
         [](QObject& o) { EXPECT_FALSE(child<QGroupBox>(o, "Frame1").isEnabled()); }},
        {"Tavrolin.ctlContact", "ContactType", QStringLiteral("Spouse"),
         [](QObject& o) { EXPECT_EQ(child<QGroupBox>(o, "Frame1").title(), QStringLiteral("Spouse")); }},
        {"Tavrolin.ctlContact", "InfoMsg", QStringLiteral("Fill up this part"),
         [](QObject& o) { EXPECT_EQ(child<QLabel>(o, "lblInfoMsg").text(), QStringLiteral("Fill up this part")); }},
        {"Tavrolin.ctlContact", "UsesJob", false,
         [](QObject& o) { EXPECT_TRUE(child<QWidget>(o, "fraJob").isHidden()); }},
        {"Tavrolin.ctlPatMaster", "HospNum", QStringLiteral("7654321"),
         [](QObject& o) { EXPECT_EQ(o.property("MyHospNum").toString(), QStringLiteral("7654321")); }},
        {"Tavrolin.ctlAddress", "UsesCountry", false,
         [](QObject& o) { EXPECT_TRUE(child<QWidget>(o, "fraCountry").isHidden()); }},
        {"Tavrolin.ctlBrowseList", "Title", QStringLiteral("10. Occupation"),
         [](QObject& o) { EXPECT_EQ(ctlBrowseListPrivate::get(static_cast<ctlBrowseList*>(&o))->config().title, QStringLiteral("10. Occupation")); }},
        {"Tavrolin.ctlPHead", "myPexlane", QVariant::fromValue<QObject*>(patient),
         [&](QObject& o) {
             // The object written through myPexlane is read back through myPexlane2, its readable
             // counterpart. A filled HospNum shows that the control also took data from the
             // patient.
             EXPECT_EQ(Dispatch::getObject(&o, "myPexlane2"), patient);
             EXPECT_FALSE(Dispatch::get(&o, "HospNum").toString().isEmpty());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + "." + c.member);
        // Each row gets a new control, so a value left by an earlier row cannot make a check pass.
        // SharedState does outlive the control, which is why the rows that end there write values
        // of their own.
        std::unique_ptr<QWidget> control(createControl(QLatin1String(c.id), &container));
        EXPECT_TRUE(Dispatch::has(control.get(), c.member));
        Dispatch::set(control.get(), c.member, c.value);
        c.check(*control);
        // Tried after the write, to show that having a value does not make the member readable.
        // The name is known, as has() confirmed above, and reading it still raises 438.
        EXPECT_EQ(errorNumberOf([&] { Dispatch::get(control.get(), c.member); }), 438);
    }
    EXPECT_TRUE(messages.empty()) << messages.texts().join(u'\n').toStdString();
}

// Over the whole surface: a write-only member cannot be read (438), every readable member and
// every method is there by name, and nothing of the table is missing from the meta-object.
TEST(LateBinding, EveryMemberOfTheTablesIsReachedByName)
{
    QWidget container;
    for (const ClassTypeInfo& c : publicClasses()) {
        // One object serves all members of its class, so the reads and refused writes below follow
        // each other on the same instance.
        std::unique_ptr<QObject> object = instanceOf(c, &container);
        for (const MemberInfo& m : c.members) {
            SCOPED_TRACE((c.className + u'.' + m.name).toStdString());
            // Kept in a variable because the constData() pointers used below are valid only as
            // long as this array lives.
            const QByteArray name = m.name.toLatin1();
            EXPECT_TRUE(Dispatch::has(object.get(), name.constData()));
            // The read is tried for every member, but its result counts only for write-only and
            // readable ones; for the rest, being found by name is enough.
            const int read = errorNumberOf([&] { Dispatch::get(object.get(), name.constData()); });
            if (m.kind == MemberKind::WriteOnly) {
                EXPECT_EQ(read, 438);
            } else if (m.isReadable()) {
                EXPECT_EQ(read, 0);
            }
            if (m.kind == MemberKind::ReadOnly) {
                // The read-only members in the tables are text, so a QString fits their type and
                // the error must come from the missing writer, not from a failed conversion.
                EXPECT_EQ(errorNumberOf([&] { Dispatch::set(object.get(), name.constData(), QString()); }), 438);
            }
        }
    }
}

TEST(LateBinding, MethodsAreCalledByNameWithTheirArguments)
{
    QWidget container;
    std::unique_ptr<QWidget> record(createControl(QStringLiteral("Tavrolin.ctlPatMaster"), &container));
    // A space between letters is accepted, while the digit in "JUAN2" below makes the answer
    // false.
    EXPECT_TRUE(Dispatch::call(record.get(), "IsAlphaBetical", {QStringLiteral("DELA CRUZ")}).toBool());
    EXPECT_FALSE(Dispatch::call(record.get(), "IsAlphaBetical", {QStringLiteral("JUAN2")}).toBool());
    // The optional parameters may be left out.
    EXPECT_TRUE(Dispatch::call(record.get(), "ValidateDate", {QStringLiteral("03/10/2020")}).toBool());
    // Here the second argument, strStart, is given as well: 03/10/2020 lies before 01/01/2021, so
    // the same date that passed above is now refused. The last two parameters are still left out.
    EXPECT_FALSE(Dispatch::call(record.get(), "ValidateDate",
                                {QStringLiteral("03/10/2020"), QStringLiteral("01/01/2021")})
                     .toBool());

    clsDemographics age;
    // The two dates are exactly 40 years apart, so the result does not depend on how part years
    // are counted.
    EXPECT_EQ(Dispatch::call(&age, "ComputeAge", {QStringLiteral("03/10/1980"), QStringLiteral("03/10/2020")}),
              QVariant(short(40)));
}

// A host connects to an event by its name, as to any Qt signal without arguments.
TEST(LateBinding, EventsAreSignalsConnectedByName)
{
    QWidget container;
    for (const ClassTypeInfo& c : publicClasses()) {
        std::unique_ptr<QObject> object = instanceOf(c, &container);
        for (const MemberInfo& e : c.events) {
            SCOPED_TRACE((c.className + u'.' + e.name).toStdString());
            // Builds by hand the text that Qt's SIGNAL() macro would give: the signal code digit,
            // then the signature, as in "2Saved()". String-based connect needs that leading digit
            // to tell signals from slots.
            const QByteArray signal = QByteArray::number(QSIGNAL_CODE) + e.name.toLatin1() + "()";
            // The connection converts to false when the signal does not exist, so an event missing
            // from the class fails here without being emitted.
            EXPECT_TRUE(QObject::connect(object.get(), signal.constData(), &container, SLOT(update())));
        }
    }
}
