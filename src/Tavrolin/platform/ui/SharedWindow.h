#pragma once

// The one window of a kind per user-interface thread (the browse dialog, the demographics
// window, the picture window), kept in a slot of the shared state: made on first use, then
// reused. While it is not shown it moves over the window it is opened from, so that it is
// centred on and modal to that window.

#include <QPointer>
#include <QWidget>

namespace Tavrolin {

template <class Window, class Base>
Window& sharedWindow(QPointer<Base>& slot, QWidget* context)
{
    auto* window = qobject_cast<Window*>(slot.data());
    if (!window) {
        window = new Window();
        slot = window;
    }
    QWidget* owner = context ? context->window() : nullptr;
    if (owner == window)
        owner = nullptr;
    if (window->parentWidget() != owner && !window->isVisible())
        window->setParent(owner, window->windowFlags());
    return *window;
}

} // namespace Tavrolin
