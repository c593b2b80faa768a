#include "Tavrolin/platform/LibraryFolder.h"

#include <QFileInfo>
#include <dlfcn.h>

namespace Tavrolin {

QString libraryFolder()
{
    // Ask the dynamic loader which loaded file holds this very function.
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&libraryFolder), &info) == 0 || !info.dli_fname
        || !*info.dli_fname)
        return QString();
    const QFileInfo file(QFile::decodeName(info.dli_fname));
    const QString canonical = file.canonicalFilePath();
    return QFileInfo(canonical.isEmpty() ? file.absoluteFilePath() : canonical).absolutePath();
}

} // namespace Tavrolin
