/*
 * Passes the work to showFailures with the Critical icon and the default title.
 */
#include "Tavrolin/platform/ui/UserAction.h"

#include "Tavrolin/platform/ui/ShowFailures.h"

namespace Tavrolin {

bool userAction(QWidget* context, const std::function<void()>& work)
{
    return showFailures(work, MsgIcon::Critical, QString(), context);
}

} // namespace Tavrolin
