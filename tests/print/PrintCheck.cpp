/*
 * Judges printed output through outside programs and fresh measurements. A PDF goes through
 * rasterize to become a greyscale image, which decodeBarcodes then reads, while popplerTool hands
 * back what a command-line tool prints about the file. layoutProblems needs no PDF: it works from
 * the placed texts and the device whose pixels they were measured in. The functions share no
 * state, and a tool that fails shows up as an empty string or a null image rather than an
 * exception.
 */
#include "PrintCheck.h"

#include <QFontMetricsF>
#include <QProcess>
#include <QTemporaryDir>
#include <zbar.h>

using namespace zbar;   // zbar.h puts its C interface in this namespace for C++

namespace Tavrolin::Testing {

// The tool's error stream is not returned, and a tool that succeeds but prints nothing gives the
// same empty string as one that fails.
QString popplerTool(const QString& tool, const QStringList& args)
{
    QProcess p;
    p.start(tool, args);
    if (!p.waitForStarted(10000) || !p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit
        || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

QImage rasterize(const QString& pdfFile, int dpi)
{
    QTemporaryDir dir;
    const QString stem = dir.filePath(QStringLiteral("page"));
    QProcess p;
    // With -singlefile, pdftoppm writes exactly stem + ".png", with no page number added, so the
    // name loaded below is known beforehand.
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"),
                                          QStringLiteral("-png"), QStringLiteral("-singlefile"), pdfFile, stem});
    if (!p.waitForStarted(10000) || !p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
}

Decoded decodeBarcodes(const QImage& source)
{
    const QImage image = source.convertToFormat(QImage::Format_Grayscale8);
    // zbar reads Y800: one byte a pixel, rows without padding.
    QByteArray pixels;
    pixels.reserve(image.width() * image.height());
    // QImage pads its rows to a multiple of 4 bytes, so an image 1011 pixels wide has rows of 1012
    // bytes. Copying width() bytes a row drops the padding, which would otherwise shift each
    // following row.
    for (int y = 0; y < image.height(); ++y)
        pixels.append(reinterpret_cast<const char*>(image.constScanLine(y)), image.width());

    zbar_image_scanner_t* scanner = zbar_image_scanner_create();
    zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 1);
    zbar_image_t* z = zbar_image_create();
    zbar_image_set_format(z, zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(z, unsigned(image.width()), unsigned(image.height()));
    // The image keeps a pointer to these bytes, and the null handler leaves freeing them to this
    // function, so pixels must stay unchanged until z is destroyed.
    zbar_image_set_data(z, pixels.constData(), unsigned(pixels.size()), nullptr);
    zbar_scan_image(scanner, z);
    Decoded found;
    for (const zbar_symbol_t* s = zbar_image_first_symbol(z); s; s = zbar_symbol_next(s)) {
        found.emplace(zbar_get_symbol_name(zbar_symbol_get_type(s)),
                      std::string(zbar_symbol_get_data(s), zbar_symbol_get_data_length(s)));
    }
    zbar_image_destroy(z);
    zbar_image_scanner_destroy(scanner);
    return found;
}

QStringList layoutProblems(const PrintPage& page, const QPaintDevice& device)
{
    QStringList problems;
    const qreal mx = TextFit::mmPerPixelX(device);
    const qreal my = TextFit::mmPerPixelY(device);
    const qreal slack = 0.05;   // mm: rounding of the type's measures
    const QRectF sheet(QPointF(0, 0), page.size);
    std::vector<QRectF> inks;
    for (const FittedText& t : page.texts) {
        const QString name = QStringLiteral("\"%1\"").arg(t.text);
        if (t.joined() != t.text)
            problems << name + QStringLiteral(" printed as \"%1\"").arg(t.joined());
        if (!t.fits)
            problems << name + QStringLiteral(" does not fit its box");
        if (!sheet.adjusted(-slack, -slack, slack, slack).contains(t.box))
            problems << name + QStringLiteral(" has its box off the page");
        const QFontMetricsF fm(t.font, &device);
        QRectF ink;
        for (int i = 0; i < t.lines.size(); ++i) {
            // The line's ink and its advance, measured afresh, at its baseline.
            const QRectF tight = fm.tightBoundingRect(t.lines[i]);
            // Glyphs may reach left of the origin or past the advance, so the wider extent counts.
            // With left -2, right 101 and advance 100, the line starts 2 pixels before the origin
            // and is 103 wide. The top is negative above the baseline, so adding it moves up.
            const QRectF line(t.origins[size_t(i)].x() + qMin<qreal>(0, tight.left()) * mx,
                              t.origins[size_t(i)].y() + tight.top() * my,
                              (qMax(fm.horizontalAdvance(t.lines[i]), tight.right()) - qMin<qreal>(0, tight.left())) * mx,
                              tight.height() * my);
            if (!t.box.adjusted(-slack, -slack, slack, slack).contains(line))
                problems << name + QStringLiteral(" line \"%1\" leaves its box").arg(t.lines[i]);
            ink = ink.isNull() ? line : ink.united(line);
        }
        for (const PrintPage::PlacedBarcode& b : page.barcodes) {
            if (b.rect.adjusted(slack, slack, -slack, -slack).intersects(ink))
                problems << name + QStringLiteral(" overlaps a barcode");
        }
        // The list holds the earlier texts alone, so a pair is compared once and a text never with
        // itself. Shrinking by the slack lets neighbours touch without being reported.
        for (const QRectF& other : inks) {
            if (other.adjusted(slack, slack, -slack, -slack).intersects(ink))
                problems << name + QStringLiteral(" overlaps another text");
        }
        inks.push_back(ink);
    }
    return problems;
}

} // namespace Tavrolin::Testing
