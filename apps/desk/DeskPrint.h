#pragma once

// The desk's "Print" menu: one document of the patient and stay in hand, from the saved record,
// shown in Qt's print preview, from which the clerk prints it (or saves it as a PDF).

#include "Tavrolin/print/PrintDocument.h"

#include <QString>

class QObject;
class QWidget;

namespace Tavrolin {
class DbConnection;
}

namespace Desk {

// Reads the saved record (Error when the patient or the stay has none), adds the desk's part
// (the photograph and attending doctor of the patient object, the clerk's employee code as who
// prints), and shows the document in a print preview through the modal seam. The printer is set
// to the document's page, full page. A failure while painting is raised once the preview closes.
void printWithPreview(const Tavrolin::DbConnection& db, Tavrolin::PrintDocument::Kind kind, const QString& hospNum,
                      const QString& idNum, QObject* patientObject, const QString& clerk, QWidget* parent);

} // namespace Desk
