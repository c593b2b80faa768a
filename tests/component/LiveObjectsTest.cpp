// Whether the library may be unloaded: only while none of its objects is alive, however they
// were made.

#include "Tavrolin/audit/clsAuditTrail.h"
#include "Tavrolin/banners/ctlHeader.h"
#include "Tavrolin/banners/ctlPHead.h"
#include "Tavrolin/banners/frmDemographics.h"
#include "Tavrolin/banners/frmPIC.h"
#include "Tavrolin/common/SharedState.h"
#include "Tavrolin/common/clsDemographics.h"
#include "Tavrolin/component/Factory.h"
#include "Tavrolin/component/Registration.h"
#include "Tavrolin/entry/ctlAddress.h"
#include "Tavrolin/entry/ctlContact.h"
#include "Tavrolin/lookup/ctlBrowse.h"
#include "Tavrolin/lookup/ctlBrowseList.h"
#include "Tavrolin/lookup/frmBrowse.h"
#include "Tavrolin/patients/ctlPatientSearch.h"
#include "Tavrolin/patients/frmPatient.h"
#include "Tavrolin/platform/ui/SharedWindow.h"
#include "Tavrolin/record/ctlPatMaster.h"

#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace Tavrolin;

namespace {

// The library's objects inside a widget, the widget itself included when it is one of them.
int libraryObjectsIn(const QObject& root)
{
    // Counts by walking the object tree, independently of the library's own counter, so that the
    // tests can hold one figure against the other.
    int n = 0;
    auto counts = [](const QObject& o) {
        const QByteArray name = o.metaObject()->className();
        // The class name must match exactly, namespace included, so an object of a derived class
        // with its own meta-object is not counted. A new library class has to be added to this
        // list, or the two counts will differ as soon as one is alive.
        for (const char* c : {"Tavrolin::ctlBrowse", "Tavrolin::ctlHeader", "Tavrolin::clsDemographics",
                              "Tavrolin::ctlPatientSearch", "Tavrolin::ctlContact",
                              "Tavrolin::ctlPatMaster", "Tavrolin::ctlAddress",
                              "Tavrolin::ctlBrowseList", "Tavrolin::ctlPHead", "Tavrolin::frmBrowse",
                              "Tavrolin::frmDemographics", "Tavrolin::frmPatient", "Tavrolin::frmPIC"})
            if (name == c)
                return true;
        return false;
    };
    if (counts(root))
        ++n;
    // findChildren searches at every depth but leaves out the root, which is why the root is
    // counted separately above.
    for (const QObject* o : root.findChildren<QObject*>())
        n += counts(*o) ? 1 : 0;
    return n;
}

// A class name for the trace and a function that makes one object with new. The caller deletes the
// result.
struct Maker {
    const char* name;
    std::function<QObject*(QWidget*)> make;
};

// The same thirteen classes that the count above knows. The controls and the calculator take the
// given parent; the four windows ignore it and are made without one.
const Maker kDirect[] = {
    {"ctlBrowse", [](QWidget* p) { return new ctlBrowse(p); }},
    {"ctlHeader", [](QWidget* p) { return new ctlHeader(p); }},
    {"clsDemographics", [](QWidget* p) { return new clsDemographics(p); }},
    {"ctlPatientSearch", [](QWidget* p) { return new ctlPatientSearch(p); }},
    {"ctlContact", [](QWidget* p) { return new ctlContact(p); }},
    {"ctlPatMaster", [](QWidget* p) { return new ctlPatMaster(p); }},
    {"ctlAddress", [](QWidget* p) { return new ctlAddress(p); }},
    {"ctlBrowseList", [](QWidget* p) { return new ctlBrowseList(p); }},
    {"ctlPHead", [](QWidget* p) { return new ctlPHead(p); }},
    {"frmBrowse", [](QWidget*) { return new frmBrowse(); }},
    {"frmDemographics", [](QWidget*) { return new frmDemographics(); }},
    {"frmPatient", [](QWidget*) { return new frmPatient(); }},
    {"frmPIC", [](QWidget*) { return new frmPIC(); }},
};

} // namespace

// The starting point for the tests below, which compare absolute numbers: an object left alive by
// static data or by an earlier test would shift each of them.
TEST(LiveObjects, NoneAtFirst)
{
    EXPECT_EQ(liveObjects(), 0);
    EXPECT_TRUE(canUnloadNow());
}

TEST(LiveObjects, EveryClassAndWindowMadeWithNewHoldsTheLibrary)
{
    QWidget container;
    for (const Maker& m : kDirect) {
        SCOPED_TRACE(m.name);
        // An assertion that ends the test, so that an object left behind by one class is not
        // blamed on the classes after it.
        ASSERT_TRUE(canUnloadNow());
        QObject* object = m.make(&container);
        EXPECT_FALSE(canUnloadNow());
        // Its inner controls count as well.
        EXPECT_EQ(liveObjects(), libraryObjectsIn(*object));
        // Deleting the object also deletes its inner controls and takes it out of the container,
        // so the count must fall back to 0 at once, while the container is still alive.
        delete object;
        EXPECT_EQ(liveObjects(), 0);
        EXPECT_TRUE(canUnloadNow());
    }
}

TEST(LiveObjects, InnerControlsOfTheBlocks)
{
    QWidget container;
    {
        ctlAddress address(&container);
        // The block itself and its lookup fields: 6 objects. Written as a number here, so a field
        // added to the block or lost from it is noticed even though the tree walk would agree with
        // the counter.
        EXPECT_EQ(liveObjects(), 1 + 5);   // five lookup fields
    }
    {
        ctlContact contact(&container);
        EXPECT_EQ(liveObjects(), 1 + 2);   // occupation and employer
    }
    {
        // Two address blocks, six contact blocks and ten lookup fields of its own.
        ctlPatMaster record(&container);
        // The record itself, 2 address blocks of 6, 6 contact blocks of 3 and 10 lookup fields: 1
        // + 12 + 18 + 10 = 41. A change inside a block therefore changes this sum as well.
        EXPECT_EQ(liveObjects(), 1 + 2 * (1 + 5) + 6 * (1 + 2) + 10);
    }
    // Each block above went at the end of its scope, though the container they were parented to is
    // still alive.
    EXPECT_EQ(liveObjects(), 0);
}

TEST(LiveObjects, ControlsOfTheFactoryGoWithTheirContainer)
{
    auto container = std::make_unique<QWidget>();
    for (const QString& id : programmaticIds())
        createControl(id, container.get());
    // The returned pointers are dropped on purpose: the container is the parent and owns the
    // controls. This one is made in addition to those of the list.
    createControl(QStringLiteral("Tavrolin.ctlPatMaster"), container.get());
    EXPECT_FALSE(canUnloadNow());
    EXPECT_EQ(liveObjects(), libraryObjectsIn(*container));
    // Destroying the container is the only clean-up here; the controls and their inner fields must
    // go with it.
    container.reset();
    EXPECT_EQ(liveObjects(), 0);
    EXPECT_TRUE(canUnloadNow());
}

TEST(LiveObjects, AHostsAgeCalculatorHoldsTheLibraryTheSharedOneDoesNot)
{
    // Using the shared calculator makes sure that it exists by the time of the check. It must not
    // count, since it lives in the shared state and would otherwise keep the library from being
    // unloaded.
    SharedState::current().demographics().ComputeAge(QStringLiteral("01/01/2000"),
                                                      QStringLiteral("01/01/2020"));
    EXPECT_TRUE(canUnloadNow());
    {
        // The same class made by a host does count, for as long as its scope lasts.
        clsDemographics own;
        EXPECT_FALSE(canUnloadNow());
    }
    EXPECT_TRUE(canUnloadNow());
}

TEST(LiveObjects, AHistoryCopyInProgressHoldsTheLibrary)
{
    {
        // The expected number is written out because this class is not among the names the tree
        // walk looks for.
        clsAuditTrail trail;
        EXPECT_EQ(liveObjects(), 1);
    }
    EXPECT_TRUE(canUnloadNow());
}

// The shared windows of the UI thread are made inside the window they are opened from and go
// with it; only then may the library go.
TEST(LiveObjects, SharedWindowsGoWithTheWindowTheyWereOpenedFrom)
{
    auto host = std::make_unique<QWidget>();
    // The windows are opened from a widget inside the host, not from the host itself, so the test
    // covers an opener that is not the outermost window.
    QWidget* inner = new QWidget(host.get());
    sharedWindow<frmBrowse>(SharedState::current().browseWindow, inner);
    sharedWindow<frmPIC>(SharedState::current().pictureWindow, inner);
    EXPECT_FALSE(canUnloadNow());
    // Equal counts mean that both shared windows, with the controls in them, are found below the
    // host. A window without a parent would be counted as alive but missed by the walk.
    EXPECT_EQ(liveObjects(), libraryObjectsIn(*host));
    host.reset();
    // The shared state must notice that the window has been destroyed; a pointer kept here would
    // be used the next time the window is asked for.
    EXPECT_TRUE(SharedState::current().browseWindow.isNull());
    EXPECT_TRUE(canUnloadNow());
}
