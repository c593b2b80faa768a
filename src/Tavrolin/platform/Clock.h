#pragma once

// Today's date and time, behind one seam so that tests can fix them.

#include "Tavrolin/platform/PrivateExport.h"

#include <QDateTime>
#include <functional>

namespace Tavrolin::Clock {

QDateTime now();
TAVROLIN_PRIVATE_EXPORT QDate today();
// Fixes the clock (tests); an invalid value restores the real clock.
void setFixed(const QDateTime& now);

} // namespace Tavrolin::Clock
