#include "Tavrolin/platform/LibraryFolder.h"

#include <QFileInfo>
#include <dlfcn.h>
#include <link.h>

namespace Tavrolin {

namespace {

// Whether an address lies in a loaded segment of the main program (the first object the
// loader lists).
bool inMainProgram(const void* address)
{
    struct Search {
        ElfW(Addr) address;
        bool found = false;
    } search{reinterpret_cast<ElfW(Addr)>(address)};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto& s = *static_cast<Search*>(data);
            for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& segment = info->dlpi_phdr[i];
                const ElfW(Addr) start = info->dlpi_addr + segment.p_vaddr;
                if (segment.p_type == PT_LOAD && s.address >= start && s.address < start + segment.p_memsz)
                    s.found = true;
            }
            return 1;   // the main program only
        },
        &search);
    return search.found;
}

} // namespace

QString libraryFolder()
{
    // Ask the dynamic loader which loaded file holds this very function. Linked into a program,
    // that is the program, which the loader names by the path it was started with ("./host",
    // relative to a working folder the program may since have left): its real file is
    // /proc/self/exe.
    const void* self = reinterpret_cast<const void*>(&libraryFolder);
    Dl_info info{};
    if (dladdr(self, &info) == 0 || !info.dli_fname)
        return QString();
    const QFileInfo file(!*info.dli_fname || inMainProgram(self)
                             ? QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))
                             : QFile::decodeName(info.dli_fname));
    if (file.filePath().isEmpty())
        return QString();
    const QString canonical = file.canonicalFilePath();
    return QFileInfo(canonical.isEmpty() ? file.absoluteFilePath() : canonical).absolutePath();
}

} // namespace Tavrolin
