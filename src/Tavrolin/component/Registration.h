#pragma once

#include "Tavrolin/tavrolin_export.h"

// The library's registration as a component server. The library registers itself when it is
// loaded; registerServer makes the nine public classes known to Qt's meta-type system and to
// the factory, unregisterServer takes them out of the factory (creation is refused until they
// are registered again). The library may be unloaded only while no object of it is alive: the
// public classes and internal windows, however created, inner controls included.

namespace Tavrolin {

TAVROLIN_EXPORT void registerServer();
TAVROLIN_EXPORT void unregisterServer();
TAVROLIN_EXPORT bool isRegistered();

// True while liveObjects() is 0.
TAVROLIN_EXPORT bool canUnloadNow();
TAVROLIN_EXPORT int liveObjects();

} // namespace Tavrolin
