#pragma once

// The width a caption takes in a font, as QFontMetrics::horizontalAdvance gives it. The forms
// measure the same few captions in every block they build ("Last Name:" in each contact
// block, "Label:" in each lookup field before it is configured); shaping a text each time is a
// good part of what building a record costs, so each caption is measured once per font.

#include <QString>

class QFont;

namespace Tavrolin {

int textWidth(const QFont& font, const QString& text);

} // namespace Tavrolin
