#pragma once

// A barcode encoded by libzint, kept as its dark modules: rectangles in module units (the
// X dimension), quiet zones included, so that it can be painted at any size on any device.
// Code 128 for the numbers on the card, band and face sheet, QR for the card's hospital number.

#include "Tavrolin/tavrolin_export.h"

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <vector>

class QPainter;

namespace Tavrolin {

class TAVROLIN_EXPORT Barcode {
public:
    enum class Kind { Code128, QrCode };

    // Encodes the text (UTF-8; the numbers printed are ASCII). An empty text, or one libzint
    // refuses, raises Error::InvalidProcedureCall with libzint's reason.
    static Barcode encode(Kind kind, const QString& text);

    Kind kind() const { return m_kind; }
    const QString& text() const { return m_text; }
    // The symbol's size in modules, quiet zones included.
    QSizeF modules() const { return m_size; }
    // The dark modules, in module units from the top left of the quiet zone.
    const std::vector<QRectF>& bars() const { return m_bars; }

    // The largest rectangle of the symbol's proportions inside `area`, centred; a linear code
    // fills the height, a QR code stays square.
    QRectF fit(const QRectF& area) const;
    // Paints the dark modules black into `target` (device units), stretched to it.
    void paint(QPainter& painter, const QRectF& target) const;

private:
    Kind m_kind = Kind::Code128;
    QString m_text;
    QSizeF m_size;
    std::vector<QRectF> m_bars;
};

} // namespace Tavrolin
