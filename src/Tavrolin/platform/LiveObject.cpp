#include "Tavrolin/platform/LiveObject.h"

#include <atomic>

namespace Tavrolin {

namespace {
// Objects live on their own user-interface thread, but hosts may have several such threads.
std::atomic<int> g_live{0};
}

LiveObject::LiveObject() noexcept
{
    g_live.fetch_add(1, std::memory_order_relaxed);
}

LiveObject::LiveObject(const LiveObject&) noexcept : LiveObject() {}

LiveObject::~LiveObject()
{
    release();
}

void LiveObject::release() noexcept
{
    if (m_counted) {
        m_counted = false;
        g_live.fetch_sub(1, std::memory_order_relaxed);
    }
}

int LiveObject::count() noexcept
{
    return g_live.load(std::memory_order_relaxed);
}

} // namespace Tavrolin
