#include "Tavrolin/banners/LastPatient.h"

#include "Tavrolin/platform/LibraryFolder.h"
#include "Tavrolin/platform/ui/MsgBox.h"

#include <QDir>
#include <QMutex>
#include <QMutexLocker>
#include <QSaveFile>

namespace Tavrolin {

namespace {

// A process-wide host setting; the UI threads of a host may read it at the same time.
QMutex g_mutex;
QString g_folder;

QString folderInUse()
{
    const QString chosen = lastPatientFolder();
    return chosen.isEmpty() ? libraryFolder() : chosen;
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
    return QDir::toNativeSeparators(QDir(folderInUse()).filePath(QStringLiteral("LastPatient.txt")));
}

QString lastPatientText(const QString& hospNum, const QString& idNum, const QString& patientName)
{
    return hospNum + u'|' + idNum + u'|' + patientName;
}

bool WriteLastPatient(const QString& hospNum, const QString& idNum, const QString& patientName,
                      QWidget* context)
{
    const QString path = lastPatientFile();
    QString reason;
    if (folderInUse().isEmpty()) {
        reason = QStringLiteral("The folder of the library could not be determined.");
    } else {
        // Written beside the old file and renamed over it: a reader never sees half a line,
        // and a failed write leaves the previous patient in place.
        QSaveFile file(path);
        const QByteArray line = lastPatientText(hospNum, idNum, patientName).toUtf8();
        if (file.open(QIODevice::WriteOnly) && file.write(line) == line.size() && file.commit())
            return true;
        reason = file.errorString();
    }
    MsgBox(QStringLiteral("Cannot write to text file. ") + path + u' ' + reason, MsgButtons::OK,
           MsgIcon::None, QString(), context);
    return false;
}

} // namespace Tavrolin
