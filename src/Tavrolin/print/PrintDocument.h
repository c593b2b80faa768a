#pragma once

// A printed document of the desk: one page laid out from a PrintRecord and the printing
// settings, painted on any QPagedPaintDevice (a QPrinter, a QPdfWriter, a preview). The page
// is laid out for the device it is painted on, in millimetres, its type measured with the
// device's fonts; `layout` gives that page to whoever wants to check it before printing.

#include "Tavrolin/print/Barcode.h"
#include "Tavrolin/print/PrintRecord.h"
#include "Tavrolin/print/PrintSettings.h"
#include "Tavrolin/print/TextFit.h"
#include "Tavrolin/tavrolin_export.h"

#include <QImage>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;

namespace Tavrolin {

// The page as laid out: everything in millimetres from the page's top left corner.
struct TAVROLIN_EXPORT PrintPage {
    struct PlacedBarcode {
        Barcode barcode;
        QRectF rect;
    };
    struct PlacedImage {
        QImage image;
        QRectF rect;     // the frame; the image is fitted inside it, its proportions kept
    };

    QSizeF size;                          // the page, landscape for card and band
    std::vector<FittedText> texts;
    std::vector<PlacedBarcode> barcodes;
    std::vector<PlacedImage> images;
    std::vector<QRectF> frames;           // thin outlines
    std::vector<QRectF> shades;           // light grey fills behind headings

    void paint(QPainter& painter, const QPaintDevice& device) const;
};

class TAVROLIN_EXPORT PrintDocument {
public:
    enum class Kind { IdCard, Wristband, FaceSheet };

    PrintDocument(PrintRecord record, PrintSettings settings)
        : m_record(std::move(record)), m_settings(std::move(settings)) {}
    virtual ~PrintDocument() = default;

    // The document of that kind. A wristband needs a stay: without one it raises Error.
    static std::unique_ptr<PrintDocument> create(Kind kind, PrintRecord record, PrintSettings settings);
    // "card", "wristband", "facesheet"; false for any other name.
    static bool kindOfName(const QString& name, Kind* kind);

    virtual Kind kind() const = 0;
    // The page size and orientation, without margins.
    virtual QPageLayout pageLayout() const = 0;
    // Laid out for painting on `device`.
    virtual PrintPage layout(const QPaintDevice& device) const = 0;
    // The PDF's title and the print job's name.
    virtual QString title() const = 0;

    // Gives the device the page layout and paints the page. A printer set to print inside its
    // margins must be set to the full page first (QPrinter::setFullPage). Raises Error when the
    // device refuses the page size or cannot be painted on.
    void render(QPagedPaintDevice& device) const;
    // The page as a PDF file, fonts embedded, written whole or not at all. Raises Error when the
    // file cannot be written.
    void writePdf(const QString& fileName) const;

    const PrintRecord& record() const { return m_record; }
    const PrintSettings& settings() const { return m_settings; }

protected:
    // The hospital's name, or the document's own name when none is set.
    QString heading(const QString& fallback) const;
    static TextStyle style(qreal pointSize, bool bold, int maxLines,
                           Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter,
                           qreal minimumPointSize = 5);
    // Fits the text into the box and puts it on the page.
    static void place(PrintPage& page, const QPaintDevice& device, const QString& text, const QRectF& box,
                      const TextStyle& style);

    PrintRecord m_record;
    PrintSettings m_settings;
};

} // namespace Tavrolin
