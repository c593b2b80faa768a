#pragma once

#include "Tavrolin/tavrolin_export.h"

#include <QImage>
#include <QStringView>

namespace Tavrolin {

// The toolbox bitmaps of the eight controls: 16 x 15 pixels in the 16 VGA colours, kept under
// fixed resource numbers (ctlPHead 30000 ... ctlBrowse 30007) in the library's own resources.

// The bitmap with that resource number; a null image for a number that has none.
TAVROLIN_EXPORT QImage toolboxBitmap(int resourceId);

// The resource number of a control's bitmap, by class name ("ctlAddress", also written
// "Tavrolin::ctlAddress" or as the programmatic identifier "Tavrolin.ctlAddress"); 0 for a class
// without one.
TAVROLIN_EXPORT int toolboxBitmapId(QStringView className);

} // namespace Tavrolin
