#include "Tavrolin/banners/LastPatient.h"

#include "Tavrolin/platform/LibraryFolder.h"
#include "Tavrolin/platform/ui/MsgBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QMutex>
#include <QMutexLocker>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace Tavrolin {

namespace {

// A process-wide host setting; the UI threads of a host may read it at the same time.
QMutex g_mutex;
QString g_folder;
QString g_libraryFolder;   // tests only
QString g_fallbackSaid;    // the fallback folder last said in the log

QString defaultFolder()
{
    QMutexLocker lock(&g_mutex);
    return g_libraryFolder.isEmpty() ? libraryFolder() : g_libraryFolder;
}

QString folderInUse()
{
    const QString chosen = lastPatientFolder();
    return chosen.isEmpty() ? defaultFolder() : chosen;
}

QString fileIn(const QString& folder)
{
    return QDir::toNativeSeparators(QDir(folder).filePath(QStringLiteral("LastPatient.txt")));
}

void sayFallbackOnce(const QString& from, const QString& to, const QString& reason)
{
    {
        QMutexLocker lock(&g_mutex);
        if (g_fallbackSaid == to)
            return;
        g_fallbackSaid = to;
    }
    qWarning("Tavrolin: LastPatient.txt cannot be written in the library's folder %s (%s); it is "
             "written in %s instead. A host chooses its folder with Tavrolin::setLastPatientFolder.",
             qPrintable(from), qPrintable(reason), qPrintable(to));
}

// Writes a new file beside the old one and renames it over the name: a reader never sees half a
// line, a failed write leaves the previous patient in place, and the rename replaces whatever
// the name is (a link that appeared since the check included) instead of writing through it.
// Gives the reason of a failure, or the empty text.
QString replaceFile(const QString& path, const QByteArray& content)
{
    const QFileInfo old(path);
    QTemporaryFile file(old.absolutePath() + QStringLiteral("/.LastPatient.XXXXXX"));
    if (!file.open())
        return file.errorString();
    // Readable by the desk's other programs, as the file was.
    file.setPermissions(old.exists() && !old.isSymLink()
                            ? old.permissions()
                            : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    if (file.write(content) != content.size() || !file.flush())
        return file.errorString();
    file.close();
    if (::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    file.setAutoRemove(false);
    return QString();
}

} // namespace

void setLastPatientFolder(const QString& folder)
{
    QMutexLocker lock(&g_mutex);
    g_folder = folder;
}

QString lastPatientFolder()
{
    QMutexLocker lock(&g_mutex);
    return g_folder;
}

QString lastPatientFile()
{
    return fileIn(folderInUse());
}

QString lastPatientFallbackFolder()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return data.isEmpty() ? QString() : QDir(data).filePath(QStringLiteral("Tavrolin"));
}

void setLibraryFolderForLastPatient(const QString& folder)
{
    QMutexLocker lock(&g_mutex);
    g_libraryFolder = folder;
}

QString lastPatientText(const QString& hospNum, const QString& idNum, const QString& patientName)
{
    return hospNum + u'|' + idNum + u'|' + patientName;
}

bool WriteLastPatient(const QString& hospNum, const QString& idNum, const QString& patientName,
                      QWidget* context)
{
    const QByteArray content = lastPatientText(hospNum, idNum, patientName).toUtf8();
    const bool chosen = !lastPatientFolder().isEmpty();
    const QString folder = folderInUse();
    QString path = fileIn(folder);
    QString reason;
    if (folder.isEmpty()) {
        reason = QCoreApplication::translate("Tavrolin::LastPatient", "The folder of the library could not be determined.");
    } else if (QFileInfo(path).isSymLink()) {
        // Its target could be any file of the machine, or none yet outside the folder.
        reason = QCoreApplication::translate("Tavrolin::LastPatient", "It is a symbolic link; only a plain file is written.");
    } else {
        reason = replaceFile(path, content);
        if (reason.isEmpty())
            return true;
        const QString fallback = chosen ? QString() : lastPatientFallbackFolder();
        if (!fallback.isEmpty() && QDir(fallback).absolutePath() != QDir(folder).absolutePath()) {
            const QString libraryReason = reason;
            path = fileIn(fallback);
            if (!QDir().mkpath(fallback))
                reason = QCoreApplication::translate("Tavrolin::LastPatient", "The folder could not be made.");
            else if (QFileInfo(path).isSymLink())
                reason = QCoreApplication::translate("Tavrolin::LastPatient", "It is a symbolic link; only a plain file is written.");
            else
                reason = replaceFile(path, content);
            if (reason.isEmpty()) {
                sayFallbackOnce(folder, fallback, libraryReason);
                return true;
            }
        }
    }
    MsgBox(QCoreApplication::translate("Tavrolin::LastPatient", "Cannot write to text file. ") + path + u' ' + reason, MsgButtons::OK,
           MsgIcon::None, QString(), context);
    return false;
}

} // namespace Tavrolin
