/*
 * Keeps one atomic flag that decides whether the factory creates controls, and reports a separate
 * count of live objects that decides whether the library may be unloaded. Neither affects the
 * other: unregistering leaves existing objects alive and the meta types registered.
 */
#include "Tavrolin/component/Registration.h"

#include "Tavrolin/banners/ctlHeader.h"
#include "Tavrolin/banners/ctlPHead.h"
#include "Tavrolin/common/clsDemographics.h"
#include "Tavrolin/entry/ctlAddress.h"
#include "Tavrolin/entry/ctlContact.h"
#include "Tavrolin/lookup/ctlBrowse.h"
#include "Tavrolin/lookup/ctlBrowseList.h"
#include "Tavrolin/patients/ctlPatientSearch.h"
#include "Tavrolin/platform/LiveObject.h"
#include "Tavrolin/record/ctlPatMaster.h"

#include <QMetaType>
#include <atomic>

namespace Tavrolin {

namespace {

// Registered from the start: the library is self-registering.
std::atomic<bool> g_registered{true};

// The static's initialiser runs once, even with several threads calling, so repeated calls cost
// almost nothing.
void registerMetaTypes()
{
    static const bool done = [] {
        qRegisterMetaType<ctlBrowse*>();
        qRegisterMetaType<ctlHeader*>();
        qRegisterMetaType<clsDemographics*>();
        qRegisterMetaType<ctlPatientSearch*>();
        qRegisterMetaType<ctlContact*>();
        qRegisterMetaType<ctlPatMaster*>();
        qRegisterMetaType<ctlAddress*>();
        qRegisterMetaType<ctlBrowseList*>();
        qRegisterMetaType<ctlPHead*>();
        qRegisterMetaType<DbConnection*>();
        return true;
    }();
    (void)done;
}

} // namespace

void registerServer()
{
    registerMetaTypes();
    g_registered = true;
}

void unregisterServer()
{
    g_registered = false;
}

bool isRegistered()
{
    if (!g_registered)
        return false;
    // The flag starts as true, so registerServer may not have run yet; the first query then
    // registers the meta types.
    registerMetaTypes();
    return true;
}

bool canUnloadNow()
{
    return liveObjects() == 0;
}

int liveObjects()
{
    return LiveObject::count();
}

} // namespace Tavrolin
