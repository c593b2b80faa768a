#pragma once

#include <QString>

namespace Tavrolin {

// The folder that holds the library's own shared-library file, as the loader found it (not the
// working directory and not the host program's folder). Absolute, without a trailing separator;
// symbolic links to the file are resolved to the file itself. Linked into a program, the
// program's folder.
QString libraryFolder();

} // namespace Tavrolin
