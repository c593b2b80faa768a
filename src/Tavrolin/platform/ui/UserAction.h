#pragma once

// Every reaction to a person's click, key or focus change runs inside this guard: an error is
// shown as its description in a message box with the library's title, and the host keeps
// running. No exception ever leaves a Qt signal, slot or event handler of the library.

#include <functional>

class QWidget;

namespace Tavrolin {

// Runs the work; gives false when it failed (the failure has been shown). `context` is the
// widget the person worked, used as the message box's parent; it may be null.
bool userAction(QWidget* context, const std::function<void()>& work);

} // namespace Tavrolin
