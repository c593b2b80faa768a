#pragma once

// The patient's wristband, as long as the band of the settings (default 25 x 254 mm, printed
// landscape): name, hospital and admission numbers, birth date and age, sex, the attending
// physician when the host gave one, a Code 128 barcode of the admission number and the
// allergies when there are any. The ends of the band are left clear for its closure.

#include "Tavrolin/print/PrintDocument.h"

namespace Tavrolin {

class TAVROLIN_EXPORT WristbandDocument : public PrintDocument {
public:
    // A band is for a stay: without an admission number it raises Error.
    WristbandDocument(PrintRecord record, PrintSettings settings);

    Kind kind() const override { return Kind::Wristband; }
    QPageLayout pageLayout() const override;
    PrintPage layout(const QPaintDevice& device) const override;
    QString title() const override;
};

} // namespace Tavrolin
