#pragma once

// The message-box form of reportFailures: the failure's description in a box with an OK button.

#include "Tavrolin/platform/Failures.h"
#include "Tavrolin/platform/ui/MsgBox.h"

class QWidget;

namespace Tavrolin {

// Runs the work; a failure is shown (its description, OK, the icon and title given; an empty
// title is the library's) and gives false. A box that cannot be shown never throws from here.
bool showFailures(const std::function<void()>& work, MsgIcon icon = MsgIcon::None,
                  const QString& title = QString(), QWidget* parent = nullptr);

} // namespace Tavrolin
