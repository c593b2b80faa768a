#pragma once

// How our forms look and behave where the design disables a box to show a value read-only:
// the value stays readable (disabled text at a contrast of at least 4.5 : 1 against its
// background, in whatever palette the host uses) and a clerk can still copy it (a context menu
// "Copy" over any disabled box that shows a text).

#include "Tavrolin/tavrolin_export.h"

#include <QColor>
#include <QPalette>

class QWidget;

namespace Tavrolin {

// WCAG's contrast ratio of two colours, 1 to 21.
TAVROLIN_EXPORT double contrastRatio(const QColor& a, const QColor& b);

// The palette with its disabled text roles (Text, WindowText, ButtonText, PlaceholderText)
// made readable against the disabled backgrounds they are drawn on, still told apart from
// enabled text where the palette leaves room for that.
TAVROLIN_EXPORT QPalette withReadableDisabledText(const QPalette& palette);

// Gives `root` the readable palette and the copy menu over its disabled boxes.
TAVROLIN_EXPORT void makeReadOnlyViewReadable(QWidget* root);

} // namespace Tavrolin
