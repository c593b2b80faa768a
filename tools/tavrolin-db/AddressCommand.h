#pragma once

// tavrolin-db (--sqlite DIR | --postgres CONNINFO) address [--limit N] [--input FILE] [--stream]

#include <QStringList>

namespace Tavrolin::Tool {

// True when the arguments (without the program's name) ask for the address command.
bool isAddressCommand(const QStringList& args);
// Runs it: one query a line from FILE or standard input, CSV on standard output; 0, 1 when a
// line could not be answered, 2 for bad arguments.
int addressCommand(const QStringList& args);

} // namespace Tavrolin::Tool
