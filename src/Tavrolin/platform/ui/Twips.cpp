/*
 * Gives the growth of designed lengths with the application's font, never below 1.
 */
#include "Tavrolin/platform/ui/Twips.h"

#include <QFont>
#include <QGuiApplication>

namespace Tavrolin {

double twipsScale()
{
    if (QGuiApplication::instance() == nullptr)
        return 1.0;
    const QFont font = QGuiApplication::font();
    double points = font.pointSizeF();
    // Pixel-sized fonts report no points: 16 px becomes 12.
    if (points <= 0 && font.pixelSize() > 0)
        points = font.pixelSize() * 72.0 / 96.0;
    return points > kDesignedPointSize ? points / kDesignedPointSize : 1.0;
}

} // namespace Tavrolin
