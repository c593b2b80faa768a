#pragma once

#include "Tavrolin/tavrolin_export.h"

// How many objects of the library are alive in the process: every public class and internal
// window holds one LiveObject, whoever created it (a host with new, the factory, a control for
// its inner controls). The library's file may be unloaded only while the count is 0.

namespace Tavrolin {

class TAVROLIN_EXPORT LiveObject {
public:
    LiveObject() noexcept;
    LiveObject(const LiveObject&) noexcept;
    LiveObject& operator=(const LiveObject&) noexcept { return *this; }
    ~LiveObject();

    // For the objects of the shared state, which lives until the library is unloaded: such an
    // object no longer keeps the library loaded.
    void release() noexcept;

    static int count() noexcept;

private:
    bool m_counted = true;
};

} // namespace Tavrolin
