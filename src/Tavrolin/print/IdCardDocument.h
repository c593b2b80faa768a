#pragma once

// The patient's ID card, CR80 (85.6 x 54 mm, landscape): the hospital's name, the patient's
// name, the hospital number as text, as a Code 128 barcode and as a QR code, birth date, sex
// and the photograph when there is one.

#include "Tavrolin/print/PrintDocument.h"

namespace Tavrolin {

class TAVROLIN_EXPORT IdCardDocument : public PrintDocument {
public:
    using PrintDocument::PrintDocument;

    static constexpr qreal kWidth = 85.6;    // mm
    static constexpr qreal kHeight = 54.0;

    Kind kind() const override { return Kind::IdCard; }
    QPageLayout pageLayout() const override;
    PrintPage layout(const QPaintDevice& device) const override;
    QString title() const override;
};

} // namespace Tavrolin
