// Creation by programmatic identifier and by class object, the identifiers refused, and
// registration.

#include "Tavrolin/component/Factory.h"
#include "Tavrolin/component/Registration.h"
#include "Tavrolin/component/TypeInfo.h"
#include "Tavrolin/platform/Error.h"
#include "support/Printers.h"

#include <QMetaType>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

using namespace Tavrolin;

namespace {

// Puts the library back in its registered state whatever a test did.
class Factory : public ::testing::Test {
protected:
    void TearDown() override { registerServer(); }
    // Each test gets a new container, so a check for no children sees only what that test made. As
    // the parent, it also deletes controls a failed test leaves behind.
    QWidget container;
};

template <typename F>
Error errorOf(F&& f)
{
    try {
        f();
    } catch (const Error& e) {
        return e;
    }
    // Number 0 means nothing was thrown. It matches none of the expected numbers, so a call that
    // wrongly succeeds fails the comparison.
    return Error(0, QString());
}

// The order is part of the check, because this list is compared whole with programmaticIds().
const QStringList kCreatable{"Tavrolin.ctlBrowse",  "Tavrolin.ctlHeader",
                             "Tavrolin.ctlPatientSearch", "Tavrolin.ctlContact",
                             "Tavrolin.ctlPatMaster", "Tavrolin.ctlAddress",
                             "Tavrolin.ctlBrowseList", "Tavrolin.ctlPHead"};

} // namespace

TEST_F(Factory, EnumeratesTheEightControls)
{
    EXPECT_EQ(programmaticIds(), kCreatable);
}

TEST_F(Factory, EveryIdentifierCreatesItsControlInsideTheParent)
{
    for (const QString& id : kCreatable) {
        SCOPED_TRACE(id.toStdString());
        QWidget* control = createControl(id, &container);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->parentWidget(), &container);
        // The prefix has nine characters, so mid drops it: Tavrolin.ctlBrowse becomes
        // Tavrolin::ctlBrowse, the class name Qt reports.
        EXPECT_EQ(QLatin1String(control->metaObject()->className()),
                  QStringLiteral("Tavrolin::") + id.mid(int(qstrlen("Tavrolin."))));
        // Deleting a child widget also takes it off its parent, so the container does not delete
        // it a second time.
        delete control;
    }
    // The registry's identifiers are matched as the platform matched them, without regard to case.
    std::unique_ptr<QWidget> control(createControl(QStringLiteral("TAVROLIN.CTLBROWSELIST"), &container));
    EXPECT_STREQ(control->metaObject()->className(), "Tavrolin::ctlBrowseList");
}

TEST_F(Factory, RefusesWhatIsNotACreatableControl)
{
    struct Case {
        const char* id;
        const char* says;
    };
    // All refusals share number 429, so the text has to tell them apart: a class kept internal, a
    // public one that cannot be created, or an unknown name. An identifier without the library
    // prefix counts as unknown.
    const Case cases[] = {
        {"Tavrolin.frmBrowse", "internal"},
        {"Tavrolin.frmDemographics", "internal"},
        {"Tavrolin.frmPatient", "internal"},
        {"Tavrolin.frmPIC", "internal"},
        {"Tavrolin.clsAuditTrail", "internal"},
        {"Tavrolin.Module1", "internal"},
        {"Tavrolin.clsDemographics", "not creatable"},
        {"Tavrolin.ctlNothing", "no class of that name"},
        {"ctlBrowse", "no class of that name"},
        {"Other.ctlBrowse", "no class of that name"},
        {"Tavrolin.", "no class of that name"},
        {"", "no class of that name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const QString id = QLatin1String(c.id);
        const Error e = errorOf([&] { createControl(id, &container); });
        EXPECT_EQ(e.number(), 429);
        EXPECT_TRUE(e.description().contains(u'"' + id + u'"')) << e.description().toStdString();
        EXPECT_TRUE(e.description().contains(QLatin1String(c.says))) << e.description().toStdString();
        EXPECT_EQ(errorOf([&] { classObject(id); }).number(), 429);
    }
    // A refused call must not leave a half-made widget in the parent.
    EXPECT_TRUE(container.children().isEmpty());
}

TEST_F(Factory, AControlNeedsAContainer)
{
    for (const QString& id : kCreatable) {
        const Error e = errorOf([&] { createControl(id, nullptr); });
        EXPECT_EQ(e.number(), 398) << id.toStdString();
        EXPECT_TRUE(e.description().contains(id)) << e.description().toStdString();
        // classObject succeeds without a container; only create needs one. The number 398 keeps
        // this apart from 429, where the class itself is refused.
        EXPECT_EQ(errorOf([&] { classObject(id).create(nullptr); }).number(), 398);
    }
}

TEST_F(Factory, ClassObjectsByClassIdentifier)
{
    for (const ClassTypeInfo& c : publicClasses()) {
        SCOPED_TRACE(c.className.toStdString());
        // A class can be listed as public and still have no factory.
        if (!c.creatable) {
            EXPECT_EQ(errorOf([&] { classObject(c.classId); }).number(), 429);
            continue;
        }
        const ClassFactory factory = classObject(c.classId);
        EXPECT_EQ(factory.classId(), c.classId);
        EXPECT_EQ(factory.programmaticId(), c.programmaticId);
        // Compares addresses, not contents: the factory refers to the entry in publicClasses(), so
        // that list has to stay in place and not be rebuilt for each call.
        EXPECT_EQ(&factory.typeInfo(), &c);
        std::unique_ptr<QWidget> control(factory.create(&container));
        EXPECT_EQ(control->metaObject(), c.metaObject);
        EXPECT_EQ(classObject(c.programmaticId).classId(), c.classId);
    }
    // An interface's identifier is no class's; nor is an unknown or the null one.
    for (const QUuid& id : {publicClasses()[0].interfaceId, QUuid::createUuid(), QUuid()}) {
        const Error e = errorOf([&] { classObject(id); });
        EXPECT_EQ(e.number(), 429);
        EXPECT_TRUE(e.description().contains(id.toString())) << e.description().toStdString();
    }
}

TEST_F(Factory, UnregisteredClassesAreRefusedUntilRegisteredAgain)
{
    // Taken while the classes are registered and used again after they are not. It shows that
    // create checks registration each time, so holding an old factory gives no way round
    // unregisterServer.
    const ClassFactory kept = classObject(QStringLiteral("Tavrolin.ctlAddress"));
    unregisterServer();
    EXPECT_FALSE(isRegistered());
    EXPECT_TRUE(programmaticIds().isEmpty());
    for (const QString& id : kCreatable) {
        const Error e = errorOf([&] { createControl(id, &container); });
        EXPECT_EQ(e.number(), 429);
        EXPECT_TRUE(e.description().contains(QLatin1String("not registered"))) << e.description().toStdString();
    }
    EXPECT_EQ(errorOf([&] { kept.create(&container); }).number(), 429);
    EXPECT_TRUE(container.children().isEmpty());
    // The type information stays readable.
    EXPECT_EQ(publicClasses().size(), 9);

    // The factory taken earlier works again without a new lookup, and the identifiers come back in
    // the same order.
    registerServer();
    EXPECT_TRUE(isRegistered());
    EXPECT_EQ(programmaticIds(), kCreatable);
    std::unique_ptr<QWidget> control(kept.create(&container));
    EXPECT_STREQ(control->metaObject()->className(), "Tavrolin::ctlAddress");
}

TEST_F(Factory, RegistrationMakesTheClassesKnownToTheMetaTypeSystem)
{
    registerServer();
    for (const ClassTypeInfo& c : publicClasses()) {
        // Controls are handled by pointer, so the name carries a star. QMetaType::fromName finds
        // only names already registered, and this loop also covers the class that cannot be
        // created.
        const QByteArray name = "Tavrolin::" + c.className.toLatin1() + '*';
        const QMetaType type = QMetaType::fromName(name);
        ASSERT_TRUE(type.isValid()) << name.constData();
        EXPECT_EQ(type.metaObject(), c.metaObject) << name.constData();
    }
}
