#pragma once

// LastPatient.txt: the patient the demographics window was last opened for, as one line
// "hospital number|admission number|name" without a line end, for other programs of the desk
// to pick up. Written in the library's own folder unless the host chose another one; where the
// library's folder cannot be written (a packaged library in /usr/lib), in the user's data folder.

#include "Tavrolin/tavrolin_export.h"

#include <QString>

class QWidget;

namespace Tavrolin {

// The folder the host chose for LastPatient.txt; the empty text (the default) means the folder
// of the library's own file. One setting for the whole process; hosts point it at their data
// folder, tests at a temporary one. A chosen folder is used as it is: no fallback.
TAVROLIN_EXPORT void setLastPatientFolder(const QString& folder);
TAVROLIN_EXPORT QString lastPatientFolder();
// The file's full path in the folder in use: the chosen one, else the library's folder.
TAVROLIN_EXPORT QString lastPatientFile();
// Where the file goes when no folder was chosen and the library's folder cannot be written:
// "Tavrolin" in the user's data folder (QStandardPaths::GenericDataLocation, ~/.local/share),
// the same for every program of the user, so that the desk's programs find one file.
TAVROLIN_EXPORT QString lastPatientFallbackFolder();

// The library's folder as the default above sees it; tests put a temporary one in its place
// (the empty text gives the real one back).
void setLibraryFolderForLastPatient(const QString& folder);

// The file's content: H|A|N, fields unchanged (a bar in the name included), the two bars always.
QString lastPatientText(const QString& hospNum, const QString& idNum, const QString& patientName);

// Replaces the file with the line, in UTF-8. Without a chosen folder, a library folder that
// cannot be written sends the file to the fallback folder (made when missing), which is said once
// per folder in the log (qWarning: an installation matter for whoever reads the host's log, not
// a clerk's). A failure of the last place tried is shown once, as "Cannot write to text file. "
// with that path, a blank and the reason, and the call returns normally (false). A symbolic
// link in the file's place is refused, never written through, and not sent elsewhere.
bool WriteLastPatient(const QString& hospNum, const QString& idNum, const QString& patientName,
                      QWidget* context = nullptr);

} // namespace Tavrolin
