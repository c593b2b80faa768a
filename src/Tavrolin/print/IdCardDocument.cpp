/*
 * Lays out the card by fixed millimetre positions: heading and rule on top, then photograph, name
 * and numbers, and QR code side by side, then a linear barcode across the foot. layout appends
 * each piece to the page and paints nothing; the text column's width comes from the photograph and
 * QR boxes, so moving either changes it.
 */
#include "Tavrolin/print/IdCardDocument.h"

#include <QCoreApplication>

namespace Tavrolin {

namespace {
constexpr qreal kMargin = 3;
}

// The size is given upright, 54 x 85.6, and Landscape turns it to 85.6 x 54, the size layout works
// in; ExactMatch keeps it from being taken for a nearby standard size.
QPageLayout IdCardDocument::pageLayout() const
{
    const QPageSize size(QSizeF(kHeight, kWidth), QPageSize::Millimeter, QStringLiteral("CR80"),
                         QPageSize::ExactMatch);
    return QPageLayout(size, QPageLayout::Landscape, QMarginsF(), QPageLayout::Millimeter);
}

QString IdCardDocument::title() const
{
    return QCoreApplication::translate("Tavrolin::PrintDocument", "ID card %1").arg(m_record.hospNum);
}

PrintPage IdCardDocument::layout(const QPaintDevice& device) const
{
    const PrintRecord& r = m_record;
    PrintPage page;
    page.size = QSizeF(kWidth, kHeight);
    const qreal inner = kWidth - 2 * kMargin;

    place(page, device, heading(QStringLiteral("Patient ID card")), QRectF(kMargin, 1.8, inner, 6),
          style(9, true, 2, Qt::AlignCenter));
    page.shades.push_back(QRectF(kMargin, 8.2, inner, 0.4));

    // Photograph, left; QR code of the hospital number, right; the name and numbers between.
    const QRectF photo(kMargin, 10, 19, 24);
    page.frames.push_back(photo);
    if (!r.photo.isNull())
        page.images.push_back({r.photo, photo.adjusted(0.3, 0.3, -0.3, -0.3)});
    const Barcode qr = Barcode::encode(Barcode::Kind::QrCode, r.hospNum);
    const QRectF qrArea(kWidth - kMargin - 17, 10, 17, 17);
    page.barcodes.push_back({qr, qr.fit(qrArea)});

    const qreal x = photo.right() + 2;
    // x is 3 + 19 + 2 = 24 and the QR box starts at 85.6 - 3 - 17 = 65.6, so the column is 40.1 mm
    // wide.
    const qreal w = qrArea.left() - 1.5 - x;
    place(page, device, r.fullName(), QRectF(x, 10, w, 10), style(10, true, 2, Qt::AlignLeft | Qt::AlignTop, 7));
    place(page, device, QStringLiteral("Hospital No."), QRectF(x, 20.5, w, 2.6), style(5.5, false, 1));
    place(page, device, r.hospNum, QRectF(x, 23, w, 4), style(9, true, 1));
    place(page, device, QStringLiteral("Birth date"), QRectF(x, 27.6, w * 0.62, 2.6), style(5.5, false, 1));
    place(page, device, QStringLiteral("Sex"), QRectF(x + w * 0.66, 27.6, w * 0.34, 2.6), style(5.5, false, 1));
    place(page, device, r.birthDateText(), QRectF(x, 30, w * 0.62, 4), style(8, false, 1));
    // The code stands in only when there is no description; the box is about 13.6 mm wide.
    place(page, device, r.sex.description.isEmpty() ? r.sex.code : r.sex.description,
          QRectF(x + w * 0.66, 30, w * 0.34, 4), style(8, false, 1));

    // Code 128 of the hospital number across the card, its text beneath.
    const Barcode bars = Barcode::encode(Barcode::Kind::Code128, r.hospNum);
    page.barcodes.push_back({bars, QRectF(kMargin, 35.5, inner, 12)});
    place(page, device, r.hospNum, QRectF(kMargin, 47.8, inner, 3.6), style(7, false, 1, Qt::AlignCenter));
    return page;
}

} // namespace Tavrolin
