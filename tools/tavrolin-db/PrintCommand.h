#pragma once

// tavrolin-db ... print: one document of a saved record as a PDF file.
//
//   tavrolin-db (--sqlite DIR | --postgres CONNINFO) print --patient HOSPNUM [--admission IDNUM]
//               --document card|wristband|facesheet --pdf FILE
//
// Painting text needs a QGuiApplication, which the other commands do without; print makes its
// own, on the offscreen platform unless QT_QPA_PLATFORM names another, so it runs without a
// display. Exit status 0 when the file is written, 1 when the record, the stay, a setting or
// the file fails (the reason on standard error), 2 for a wrong command line.

namespace TavrolinDb {

// The command word of the arguments is "print".
bool isPrintCommand(int argc, char** argv);
int printMain(int argc, char** argv);

} // namespace TavrolinDb
