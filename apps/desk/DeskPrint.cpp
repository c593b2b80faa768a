/*
 * Shows one patient document in Qt's print preview. The saved record is completed from the patient
 * object and with the clerk's code, then moved into a PrintDocument, so every field must be set
 * before create is called. The document supplies the page layout and title, and paints itself
 * whenever the dialog asks.
 */
#include "DeskPrint.h"

#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/ui/Modal.h"
#include "Tavrolin/print/PrintRecordReader.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

using namespace Tavrolin;

namespace Desk {

void printWithPreview(const DbConnection& db, PrintDocument::Kind kind, const QString& hospNum, const QString& idNum,
                      QObject* patientObject, const QString& clerk, QWidget* parent)
{
    const PrintSettings settings = PrintSettings::load();
    PrintRecord record = PrintRecordReader(db).read(hospNum, idNum);
    PrintRecordReader::takeFromPatientObject(record, patientObject);
    record.printedBy = clerk;
    const std::unique_ptr<PrintDocument> document = PrintDocument::create(kind, std::move(record), settings);

    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setPageLayout(document->pageLayout());
    printer.setDocName(document->title());
    QPrintPreviewDialog preview(&printer, parent);
    preview.setObjectName(QStringLiteral("dlgPrintPreview"));
    preview.setWindowTitle(document->title());
    // No exception may cross the dialog's signal: the first failure is kept and raised after.
    QString failure;
    // The preview can ask for painting more than once, for example after a change of page setup,
    // so one fault can come up repeatedly. The lambda uses locals by reference, which works
    // because showModal returns only after the dialog is done.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&](QPrinter* target) {
        try {
            document->render(*target);
        } catch (const Error& e) {
            if (failure.isEmpty())
                failure = e.description();
        }
    });
    showModal(preview);
    if (!failure.isEmpty())
        throw Error(Error::InvalidProcedureCall, failure);
}

} // namespace Desk
