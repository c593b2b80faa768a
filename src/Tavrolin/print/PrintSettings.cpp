/*
 * Reads the three printing settings and checks them before anything is laid out. load() opens the
 * user's store and passes it to the overload, which keeps the defaults for a blank band size or
 * paper and throws for one it cannot accept.
 */
#include "Tavrolin/print/PrintSettings.h"

#include "Tavrolin/platform/Error.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSettings>

namespace Tavrolin {

// "25x254" gives a width of 25 and a length of 254. "5x254" fits the pattern but is narrower than
// 10, so ok becomes false and the size returned is an empty QSizeF. The limits themselves are
// accepted.
QSizeF PrintSettings::parseBandSize(const QString& text, bool* ok)
{
    // The unit may stand only once, at the end: "25x254 mm" matches, "25mm x 254mm" does not.
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(\\d+(?:\\.\\d+)?)\\s*[xX]\\s*(\\d+(?:\\.\\d+)?)\\s*(?:mm)?\\s*$"));
    const QRegularExpressionMatch m = pattern.match(text);
    const qreal width = m.hasMatch() ? m.captured(1).toDouble() : 0;
    const qreal length = m.hasMatch() ? m.captured(2).toDouble() : 0;
    const bool good = m.hasMatch() && width >= kMinBandWidth && width <= kMaxBandWidth
                      && length >= kMinBandLength && length <= kMaxBandLength;
    // ok may be null for a caller that only wants the size.
    if (ok)
        *ok = good;
    return good ? QSizeF(width, length) : QSizeF();
}

PrintSettings PrintSettings::load()
{
    const QSettings settings(QStringLiteral("Tavrolin"), QStringLiteral("print"));
    return load(settings);
}

PrintSettings PrintSettings::load(const QSettings& settings)
{
    PrintSettings p;
    p.hospitalName = settings.value(kHospitalName).toString().simplified();

    const QString band = settings.value(kWristbandSize).toString();
    if (!band.trimmed().isEmpty()) {
        bool ok = false;
        // On failure this overwrites the default with an empty size, but the throw below then
        // discards p.
        p.wristbandSize = parseBandSize(band, &ok);
        if (!ok)
            throw Error(Error::InvalidProcedureCall,
                        QCoreApplication::translate("Tavrolin::Error", "The setting %1 is \"%2\"; it needs the band's width x length in "
                                       "millimetres, such as 25x254 (width %3 to %4, length %5 to %6).")
                            .arg(kWristbandSize, band).arg(kMinBandWidth).arg(kMaxBandWidth)
                            .arg(kMinBandLength).arg(kMaxBandLength));
    }

    const QString paper = settings.value(kPaperSize).toString().trimmed();
    if (paper.isEmpty() || paper.compare(u"A4", Qt::CaseInsensitive) == 0)
        p.paper = QPageSize::A4;
    else if (paper.compare(u"Letter", Qt::CaseInsensitive) == 0)
        p.paper = QPageSize::Letter;
    else
        throw Error(Error::InvalidProcedureCall,
                    QCoreApplication::translate("Tavrolin::Error", "The setting %1 is \"%2\"; it needs A4 or Letter.").arg(kPaperSize, paper));
    return p;
}

} // namespace Tavrolin
