#pragma once

// The designed geometry is in twips (1440 to the inch); on screen one logical pixel is 15 twips.

#include <QRect>
#include <QSize>
#include <cmath>

namespace Tavrolin {

constexpr int kTwipsPerPixel = 15;

inline int twips(int value)
{
    return int(std::lround(double(value) / kTwipsPerPixel));
}

inline QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

inline QSize twipsSize(int width, int height)
{
    return QSize(twips(width), twips(height));
}

} // namespace Tavrolin
