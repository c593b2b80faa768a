/*
 * Raises the length limit of a line box to the largest int.
 */
#include "Tavrolin/platform/ui/AnyLength.h"

#include <QLineEdit>
#include <limits>

namespace Tavrolin {

void holdAnyLength(QLineEdit* box)
{
    box->setMaxLength(std::numeric_limits<int>::max());
}

} // namespace Tavrolin
