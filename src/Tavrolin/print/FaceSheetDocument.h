#pragma once

// The registration face sheet, one page of A4 or Letter (by the settings): the demographic
// record as a form of labelled boxes (patient, addresses, contact, family, the stay with
// PhilHealth, discount, referral, guarantor and informant, who verified it) with the hospital
// and admission numbers as Code 128 barcodes, and when and by whom it was printed. Codes are
// printed with their descriptions.

#include "Tavrolin/print/PrintDocument.h"

namespace Tavrolin {

class TAVROLIN_EXPORT FaceSheetDocument : public PrintDocument {
public:
    using PrintDocument::PrintDocument;

    Kind kind() const override { return Kind::FaceSheet; }
    QPageLayout pageLayout() const override;
    PrintPage layout(const QPaintDevice& device) const override;
    QString title() const override;
};

} // namespace Tavrolin
