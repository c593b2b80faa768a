/*
 * Holds what the printed documents share: choosing one, fitting its texts, and taking a finished
 * page to a device or a PDF file. writePdf calls render, which sets the device's page layout, asks
 * the derived class for its page and has PrintPage::paint draw it. That order matters, since type
 * is measured on the same device, with the same layout, that is then painted.
 */
#include "Tavrolin/print/PrintDocument.h"

#include "Tavrolin/platform/Error.h"
#include "Tavrolin/print/FaceSheetDocument.h"
#include "Tavrolin/print/IdCardDocument.h"
#include "Tavrolin/print/WristbandDocument.h"

#include <QCoreApplication>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace Tavrolin {

namespace {

constexpr qreal kLine = 0.2;   // mm, outlines

QRectF toDevice(const QRectF& mm, qreal px, qreal py)
{
    return QRectF(mm.x() * px, mm.y() * py, mm.width() * px, mm.height() * py);
}

} // namespace

// Draws in layers, shades first and texts last, so headings stay readable on their grey.
// Millimetres become device pixels on each axis separately.
void PrintPage::paint(QPainter& painter, const QPaintDevice& device) const
{
    const qreal px = 1 / TextFit::mmPerPixelX(device);
    const qreal py = 1 / TextFit::mmPerPixelY(device);
    painter.save();
    for (const QRectF& r : shades)
        painter.fillRect(toDevice(r, px, py), QColor(225, 225, 225));
    QPen pen(Qt::black);
    pen.setWidthF(kLine * px);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    for (const QRectF& r : frames)
        painter.drawRect(toDevice(r, px, py));
    for (const PlacedImage& i : images) {
        if (i.image.isNull())
            continue;
        const QRectF frame = toDevice(i.rect, px, py);
        QSizeF s = QSizeF(i.image.size());
        // Scales up as well as down: a square picture in an 18.4 x 23.4 mm frame becomes 18.4 x
        // 18.4, centred with 2.5 mm free above and below.
        s.scale(frame.size(), Qt::KeepAspectRatio);
        const QRectF target(frame.center().x() - s.width() / 2, frame.center().y() - s.height() / 2,
                            s.width(), s.height());
        painter.drawImage(target, i.image);
    }
    for (const PlacedBarcode& b : barcodes)
        b.barcode.paint(painter, toDevice(b.rect, px, py));
    painter.setPen(Qt::black);
    for (const FittedText& t : texts)
        t.paint(painter, device);
    painter.restore();
}

// The record and settings are moved into the document, which owns them from then on.
std::unique_ptr<PrintDocument> PrintDocument::create(Kind kind, PrintRecord record, PrintSettings settings)
{
    switch (kind) {
    case Kind::IdCard:
        return std::make_unique<IdCardDocument>(std::move(record), std::move(settings));
    case Kind::Wristband:
        return std::make_unique<WristbandDocument>(std::move(record), std::move(settings));
    case Kind::FaceSheet:
        return std::make_unique<FaceSheetDocument>(std::move(record), std::move(settings));
    }
    // Reached only by a value outside the enumeration.
    return nullptr;
}

// Compares exactly, case included. kind may be null to test a name alone, and what it points to
// stays untouched when the name is unknown.
bool PrintDocument::kindOfName(const QString& name, Kind* kind)
{
    static const struct { const char16_t* name; Kind kind; } names[] = {
        {u"card", Kind::IdCard}, {u"wristband", Kind::Wristband}, {u"facesheet", Kind::FaceSheet}};
    for (const auto& n : names) {
        if (name == QStringView(n.name)) {
            if (kind)
                *kind = n.kind;
            return true;
        }
    }
    return false;
}

QString PrintDocument::heading(const QString& fallback) const
{
    return m_settings.hospitalName.isEmpty() ? fallback : m_settings.hospitalName;
}

TextStyle PrintDocument::style(qreal pointSize, bool bold, int maxLines, Qt::Alignment alignment,
                               qreal minimumPointSize)
{
    TextStyle s;
    s.font = TextFit::font(pointSize, bold);
    s.maxLines = maxLines;
    s.alignment = alignment;
    s.minimumPointSize = minimumPointSize;
    return s;
}

// Blank text adds nothing, so callers can pass empty fields without a check.
void PrintDocument::place(PrintPage& page, const QPaintDevice& device, const QString& text, const QRectF& box,
                          const TextStyle& style)
{
    if (text.trimmed().isEmpty())
        return;
    page.texts.push_back(TextFit::fit(text, box, style, device));
}

void PrintDocument::render(QPagedPaintDevice& device) const
{
    const QPageLayout wanted = pageLayout();
    // Must come before layout and before the painter begins, as the page size cannot change for a
    // page already being painted.
    if (!device.setPageLayout(wanted))
        throw Error(Error::InvalidProcedureCall,
                    QCoreApplication::translate("Tavrolin::Error", "The printer does not take the page of the %1 (%2 x %3 mm).")
                        .arg(title())
                        .arg(wanted.fullRect(QPageLayout::Millimeter).width(), 0, 'f', 1)
                        .arg(wanted.fullRect(QPageLayout::Millimeter).height(), 0, 'f', 1));
    const PrintPage page = layout(device);
    QPainter painter;
    if (!painter.begin(&device))
        throw Error(Error::InvalidProcedureCall, QCoreApplication::translate("Tavrolin::Error", "The %1 cannot be printed here.").arg(title()));
    page.paint(painter, device);
    painter.end();
}

// QSaveFile writes to a temporary file and replaces the target at commit. If render throws, commit
// is not reached and an existing file keeps its content.
void PrintDocument::writePdf(const QString& fileName) const
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw Error(Error::InvalidProcedureCall,
                    QCoreApplication::translate("Tavrolin::Error", "%1 cannot be written: %2").arg(fileName, file.errorString()));
    {
        // The scope ends the writer before commit closes the file it writes to.
        QPdfWriter pdf(&file);
        pdf.setTitle(title());
        pdf.setCreator(QStringLiteral("Tavrolin"));
        render(pdf);
    }
    if (!file.commit())
        throw Error(Error::InvalidProcedureCall,
                    QCoreApplication::translate("Tavrolin::Error", "%1 cannot be written: %2").arg(fileName, file.errorString()));
}

} // namespace Tavrolin
