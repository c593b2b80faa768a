#pragma once

// The designed geometry is in twips (1440 to the inch); on screen one logical pixel is 15 twips
// in the font the design was drawn for (9 pt). In a larger application font every designed
// length grows with the font, so that captions and values still fit their boxes; at 9 pt and
// below the geometry is the designed one.

#include "Tavrolin/tavrolin_export.h"

#include <QRect>
#include <QSize>
#include <cmath>

namespace Tavrolin {

constexpr int kTwipsPerPixel = 15;
// The point size the designed geometry fits.
constexpr double kDesignedPointSize = 9.0;

// How much the application's font is larger than the designed one (1 at 9 pt or less). Read
// from the application's font when it is asked for, so that a host's font set before it creates
// our controls counts.
TAVROLIN_EXPORT double twipsScale();

inline int twips(int value)
{
    return int(std::lround(double(value) * twipsScale() / kTwipsPerPixel));
}

// A length on screen back in designed twips.
inline int pixelsToTwips(int pixels)
{
    return int(std::lround(double(pixels) * kTwipsPerPixel / twipsScale()));
}

inline QRect twipsRect(int left, int top, int width, int height)
{
    // Edges are scaled, not lengths, so that boxes laid edge to edge in twips stay edge to edge
    // in a larger font.
    const int x = twips(left);
    const int y = twips(top);
    return QRect(x, y, twips(left + width) - x, twips(top + height) - y);
}

inline QSize twipsSize(int width, int height)
{
    return QSize(twips(width), twips(height));
}

} // namespace Tavrolin
