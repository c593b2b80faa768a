#pragma once

// tavrolin-db (--sqlite DIR | --postgres CONNINFO) history HOSPNUM [--admission IDNUM]
//             [--as-of YYYY-MM-DD[THH:MM]]

#include <QStringList>

namespace Tavrolin::Tool {

// Whether the arguments (without the program's name) ask for the history command.
bool isHistoryCommand(const QStringList& args);
// Runs it: CSV on standard output, notes and errors on standard error. 0 done, 1 a failure
// (no such patient, an admission of another patient, the database), 2 bad arguments.
int historyCommand(const QStringList& args);

} // namespace Tavrolin::Tool
