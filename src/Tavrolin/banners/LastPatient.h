#pragma once

// LastPatient.txt: the patient the demographics window was last opened for, as one line
// "hospital number|admission number|name" without a line end, for other programs of the desk
// to pick up. Written in the library's own folder unless the host chose another one.

#include <QString>

class QWidget;

namespace Tavrolin {

// The folder the host chose for LastPatient.txt; the empty text (the default) means the folder
// of the library's own file. One setting for the whole process; hosts point it at their data
// folder, tests at a temporary one.
void setLastPatientFolder(const QString& folder);
QString lastPatientFolder();
// The folder in use and the file's full path in it.
QString lastPatientFile();

// The file's content: H|A|N, fields unchanged (a bar in the name included), the two bars always.
QString lastPatientText(const QString& hospNum, const QString& idNum, const QString& patientName);

// Replaces the file with the line, in UTF-8. A failure is shown once, as "Cannot write to text
// file. " with the path, a blank and the reason, and the call returns normally (false).
bool WriteLastPatient(const QString& hospNum, const QString& idNum, const QString& patientName,
                      QWidget* context = nullptr);

} // namespace Tavrolin
