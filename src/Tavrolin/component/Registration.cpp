/*
 * Keeps a process-wide flag that decides whether the factory may create controls, registers the
 * public classes with Qt's meta-type system, and reports whether live objects still forbid
 * unloading.
 */
#include "Tavrolin/component/Registration.h"

#include "Tavrolin/component/PublicClasses.h"
#include "Tavrolin/platform/LiveObject.h"

#include <QMetaType>
#include <atomic>

namespace Tavrolin {

namespace {

// Registered from the start: the library is self-registering.
std::atomic<bool> g_registered{true};

void registerMetaTypes()
{
    // The static initialiser runs the registrations once, however often and from whichever thread
    // this is called.
    static const bool done = [] {
#define TAVROLIN_REGISTER(name, folder, bitmap) qRegisterMetaType<name*>();
        TAVROLIN_PUBLIC_CLASSES(TAVROLIN_REGISTER)
#undef TAVROLIN_REGISTER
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
    // The flag starts out true, so this may run before any registerServer call and has to register
    // the types itself.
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
