#pragma once

// Where the style draws a frame's caption. Ours draw it above the frame's line, where the design
// had it on the line, so the rows of a frame start below it.

#include <QRect>

class QGroupBox;

namespace Tavrolin {

// The caption's rectangle in the frame's coordinates (empty for a frame without a title).
QRect groupBoxCaption(const QGroupBox& frame);

} // namespace Tavrolin
