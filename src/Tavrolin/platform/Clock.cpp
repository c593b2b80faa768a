/*
 * A valid date in the one static slot overrides the system's local time, and today() follows
 * because it goes through now().
 */
#include "Tavrolin/platform/Clock.h"

namespace Tavrolin::Clock {

namespace {

QDateTime& fixedSlot()
{
    static QDateTime fixed;
    return fixed;
}

} // namespace

QDateTime now()
{
    const QDateTime& fixed = fixedSlot();
    return fixed.isValid() ? fixed : QDateTime::currentDateTime();
}

QDate today()
{
    return now().date();
}

void setFixed(const QDateTime& now)
{
    fixedSlot() = now;
}

} // namespace Tavrolin::Clock
