/*
 * Lays out a wristband as a single landscape page: name, numbers and birth data at the left,
 * physician and allergies in the middle, the admission number's barcode at the right. The
 * barcode's width is settled first, and the two text columns share what it leaves. Positions are
 * in millimetres and derive from the band size in the settings.
 */
#include "Tavrolin/print/WristbandDocument.h"

#include "Tavrolin/platform/Error.h"

#include <QCoreApplication>
#include <QStringList>

namespace Tavrolin {

namespace {
// The X dimension (mm) of the admission number's barcode where the band leaves room: a bedside
// scanner reads it from a curved band; a long number takes up to 40 % of the band instead.
constexpr qreal kModule = 0.4;
}

WristbandDocument::WristbandDocument(PrintRecord record, PrintSettings settings)
    : PrintDocument(std::move(record), std::move(settings))
{
    // Checks m_record because the parameter has already been moved from. layout encodes this
    // number, so a record without a stay is refused here.
    if (m_record.idNum.isEmpty())
        throw Error(Error::InvalidProcedureCall,
                    QCoreApplication::translate("Tavrolin::Error", "A wristband needs the admission number of the stay."));
}

QPageLayout WristbandDocument::pageLayout() const
{
    const QSizeF band = m_settings.wristbandSize;
    // The size is given upright and turned by Landscape: 25x254 becomes a page 254 wide and 25
    // high, as in layout. ExactMatch keeps Qt from substituting a similar standard size.
    const QPageSize size(QSizeF(band.width(), band.height()), QPageSize::Millimeter,
                         QStringLiteral("Wristband"), QPageSize::ExactMatch);
    return QPageLayout(size, QPageLayout::Landscape, QMarginsF(), QPageLayout::Millimeter);
}

QString WristbandDocument::title() const
{
    return QCoreApplication::translate("Tavrolin::PrintDocument", "Wristband %1 %2").arg(m_record.hospNum, m_record.idNum);
}

PrintPage WristbandDocument::layout(const QPaintDevice& device) const
{
    const PrintRecord& r = m_record;
    const qreal length = m_settings.wristbandSize.height();
    const qreal width = m_settings.wristbandSize.width();
    PrintPage page;
    page.size = QSizeF(length, width);

    // A 25 mm band gets a margin of 2 and h = 21; a 10 mm band gets 0.8 and h = 8.4.
    const qreal top = qMin<qreal>(2, width * 0.08);
    const qreal h = width - 2 * top;
    const qreal x0 = length * 0.12;          // the closure's end
    const qreal x1 = length * 0.94;
    const qreal cw = x1 - x0;
    const qreal gap = 3;

    const Barcode bars = Barcode::encode(Barcode::Kind::Code128, r.idNum);
    // On a 254 mm band cw is 208.28, so the bars may take up to 83.3 mm. A symbol 100 modules wide
    // needs 40, which leaves 165.28 for textWidth.
    const qreal barWidth = qMin(cw * 0.4, bars.modules().width() * kModule);
    const qreal textWidth = cw - barWidth - gap;
    const qreal aw = textWidth * 0.58;      // who
    const qreal bx = x0 + aw + gap;         // physician and allergies
    const qreal bw = textWidth - aw - gap;

    place(page, device, r.fullName(), QRectF(x0, top, aw, h * 0.42), style(11, true, 2, Qt::AlignLeft | Qt::AlignVCenter, 8));
    place(page, device, QStringLiteral("HRN %1   ADM %2").arg(r.hospNum, r.idNum),
          QRectF(x0, top + h * 0.42, aw, h * 0.29), style(8, true, 1));
    // Only the parts that are known are joined. A sex code without a description is shown as
    // stored.
    QStringList born;
    if (!r.birthDateText().isEmpty())
        born << QStringLiteral("DOB %1").arg(r.birthDateText());
    if (!r.ageText().isEmpty())
        born << QStringLiteral("(%1)").arg(r.ageText());
    const QString sex = r.sex.description.isEmpty() ? r.sex.code : r.sex.description;
    if (!sex.isEmpty())
        born << QStringLiteral("  Sex %1").arg(sex);
    place(page, device, born.join(u' '), QRectF(x0, top + h * 0.71, aw, h * 0.29), style(8, false, 1));

    // Without a physician the allergies get the full height; with one they start 30 % lower, which
    // is 6.3 mm at h = 21.
    qreal allergyTop = top;
    if (!r.attendingPhysician.isEmpty()) {
        place(page, device, QStringLiteral("Dr. %1").arg(r.attendingPhysician), QRectF(bx, top, bw, h * 0.3),
              style(8, false, 1));
        allergyTop = top + h * 0.3;
    }
    if (!r.allergies.empty()) {
        QStringList items;
        for (const PrintAllergy& a : r.allergies)
            items << a.text();
        const QRectF box(bx, allergyTop, bw, top + h - allergyTop);
        page.frames.push_back(box);
        place(page, device, QStringLiteral("ALLERGIES: %1").arg(items.join(QStringLiteral("; "))),
              box.adjusted(0.8, 0.4, -0.8, -0.4), style(8, true, 6, Qt::AlignLeft | Qt::AlignVCenter, 5));
    }

    // The bars end at x1 whatever their width. They take 72 % of the height and the readable
    // number starts at 74 %, so a narrow gap keeps them apart.
    const qreal barX = x1 - barWidth;
    page.barcodes.push_back({bars, QRectF(barX, top, barWidth, h * 0.72)});
    place(page, device, r.idNum, QRectF(barX, top + h * 0.74, barWidth, h * 0.26), style(7, false, 1, Qt::AlignCenter));
    return page;
}

} // namespace Tavrolin
