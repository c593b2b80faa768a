/*
 * Turns a text into dark rectangles measured in modules and later stretches them onto a painter.
 * encode has libzint build a vector symbol, copies its geometry into the Barcode and lets the
 * symbol go, so painting needs no libzint. A caller takes a target from fit or chooses its own,
 * then hands it to paint, which scales each axis separately.
 */
#include "Tavrolin/print/Barcode.h"

#include "Tavrolin/platform/Error.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <memory>
#include <zint.h>

namespace Tavrolin {

namespace {

// Frees the symbol on every way out of encode, throws included; its vector and errtxt go with it,
// so both are read before then.
struct SymbolDeleter {
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};

// QR's error correction level M: a smudged or creased card still reads.
constexpr int kQrLevelM = 2;
// zint's vector output draws one module two units wide at scale 1.
constexpr float kUnitsPerModule = 2;

} // namespace

Barcode Barcode::encode(Kind kind, const QString& text)
{
    const QByteArray data = text.toUtf8();
    if (data.isEmpty())
        throw Error(Error::InvalidProcedureCall, QCoreApplication::translate("Tavrolin::Error", "A barcode needs a text to encode."));

    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol)
        throw Error(Error::InvalidProcedureCall, QCoreApplication::translate("Tavrolin::Error", "libzint could not create a symbol."));
    symbol->symbology = kind == Kind::QrCode ? BARCODE_QRCODE : BARCODE_CODE128;
    symbol->input_mode = UNICODE_MODE;
    symbol->show_hrt = 0;                        // the documents print the text themselves
    symbol->output_options = BARCODE_QUIET_ZONES;
    if (kind == Kind::QrCode)
        symbol->option_1 = kQrLevelM;

    const int rc = ZBarcode_Encode_and_Buffer_Vector(
        symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()), int(data.size()), 0);
    // Results below ZINT_ERROR are warnings, and the symbol is kept.
    if (rc >= ZINT_ERROR || !symbol->vector)
        throw Error(Error::InvalidProcedureCall,
                    QCoreApplication::translate("Tavrolin::Error", "The barcode of \"%1\" cannot be made: %2")
                        .arg(text, QString::fromUtf8(symbol->errtxt)));

    Barcode b;
    b.m_kind = kind;
    b.m_text = text;
    // At scale 1 a rectangle 6 units wide becomes 6 / 2 = 3 modules.
    const float u = kUnitsPerModule * symbol->scale;
    b.m_size = QSizeF(symbol->vector->width / u, symbol->vector->height / u);
    for (const zint_vector_rect* r = symbol->vector->rectangles; r; r = r->next) {
        // -1 is the foreground; the colour numbers 1 to 8 are never asked for here.
        if (r->colour == -1 || r->colour == 7)
            b.m_bars.emplace_back(r->x / u, r->y / u, r->width / u, r->height / u);
    }
    return b;
}

QRectF Barcode::fit(const QRectF& area) const
{
    // A linear code may be stretched either way, since its bars keep their relative widths.
    if (m_kind == Kind::Code128 || m_size.isEmpty())
        return area;
    // A 20 x 10 area gives a 10 x 10 square starting 5 in from the left.
    const qreal side = qMin(area.width(), area.height());
    return QRectF(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
}

void Barcode::paint(QPainter& painter, const QRectF& target) const
{
    if (m_size.isEmpty())
        return;
    const qreal sx = target.width() / m_size.width();
    const qreal sy = target.height() / m_size.height();
    // One path of every module: neighbouring modules join without hairline seams.
    QPainterPath path;
    // Winding fill keeps overlapping rectangles dark, where the odd-even rule would leave holes.
    path.setFillRule(Qt::WindingFill);
    for (const QRectF& r : m_bars)
        path.addRect(target.x() + r.x() * sx, target.y() + r.y() * sy, r.width() * sx, r.height() * sy);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillPath(path, Qt::black);
    painter.restore();
}

} // namespace Tavrolin
