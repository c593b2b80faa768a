#include "Tavrolin/platform/LibraryFolder.h"

#include <QFileInfo>
#include <dlfcn.h>

namespace Tavrolin {

QString libraryFolder()
{
    // Ask the dynamic loader which loaded file holds this very function.
    // The loader names the main program "": linked into a program, the library's file is it.
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&libraryFolder), &info) == 0 || !info.dli_fname)
        return QString();
    const QFileInfo file(*info.dli_fname ? QFile::decodeName(info.dli_fname)
                                         : QFile::symLinkTarget(QStringLiteral("/proc/self/exe")));
    if (file.filePath().isEmpty())
        return QString();
    const QString canonical = file.canonicalFilePath();
    return QFileInfo(canonical.isEmpty() ? file.absoluteFilePath() : canonical).absolutePath();
}

} // namespace Tavrolin
