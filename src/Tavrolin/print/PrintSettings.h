#pragma once

// The printing settings of a desk, in QSettings (organisation "Tavrolin", application "print",
// so the desk and tavrolin-db on one machine share them: ~/.config/Tavrolin/print.conf):
//
//   Print/HospitalName    text on top of every document           default: empty
//   Print/WristbandSize   band width x length in millimetres       default: 25x254
//   Print/PaperSize       the face sheet's paper, A4 or Letter     default: A4
//
// A value that cannot be read raises Error when the settings are read, naming the setting:
// a band printed at a size nobody set, or on the wrong paper, would be wasted at the desk.

#include "Tavrolin/tavrolin_export.h"

#include <QPageSize>
#include <QSizeF>
#include <QString>

class QSettings;

namespace Tavrolin {

struct TAVROLIN_EXPORT PrintSettings {
    static inline const QString kHospitalName = QStringLiteral("Print/HospitalName");
    static inline const QString kWristbandSize = QStringLiteral("Print/WristbandSize");
    static inline const QString kPaperSize = QStringLiteral("Print/PaperSize");

    // Bands between these sizes (millimetres) are accepted.
    static constexpr qreal kMinBandWidth = 10, kMaxBandWidth = 60;
    static constexpr qreal kMinBandLength = 100, kMaxBandLength = 400;

    QString hospitalName;
    QSizeF wristbandSize{25, 254};           // width x length, millimetres
    QPageSize::PageSizeId paper = QPageSize::A4;

    // The settings of this machine's user (the file above).
    static PrintSettings load();
    static PrintSettings load(const QSettings& settings);

    // "25x254" (also "25 x 254", "25X254", decimals with a point) as width x length.
    static QSizeF parseBandSize(const QString& text, bool* ok);
};

} // namespace Tavrolin
