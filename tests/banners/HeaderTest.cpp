#include "support/MessageRecorder.h"

#include "banners/LastPatient.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Tavrolin;
using namespace Tavrolin::Testing;

namespace {

QByteArray contentOf(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<missing>";
    return f.readAll();
}

// Points LastPatient.txt at a folder for the life of the object.
class LastPatientFolder {
public:
    explicit LastPatientFolder(const QString& folder) : m_previous(lastPatientFolder())
    {
        setLastPatientFolder(folder);
    }
    ~LastPatientFolder() { setLastPatientFolder(m_previous); }

private:
    QString m_previous;
};

// The folder the loader took libtavrolin from, read from the process's own map of files.
QString loadedLibraryFolder()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return QString();
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const int slash = line.indexOf('/');
        if (slash < 0)
            continue;
        const QString path = QString::fromLocal8Bit(line.mid(slash));
        if (QFileInfo(path).fileName().startsWith(QStringLiteral("libtavrolin.so")))
            return QFileInfo(path).canonicalPath();
    }
    return QString();
}

TEST(LastPatientText, HospitalNumberAdmissionNumberAndNameBetweenTwoBars)
{
    struct Case { const char* hospNum; const char* idNum; const char* name; const char* text; };
    const Case cases[] = {
        {"00001234", "10000077", "DELA CRUZ, JUAN", "00001234|10000077|DELA CRUZ, JUAN"},
        {"", "", "JUAN", "||JUAN"},
        {"", "", "", "||"},
        {"H1", "A1", "JUAN|SANTOS|CRUZ", "H1|A1|JUAN|SANTOS|CRUZ"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lastPatientText(QString::fromUtf8(c.hospNum), QString::fromUtf8(c.idNum),
                                  QString::fromUtf8(c.name)),
                  QString::fromUtf8(c.text));
    }
}

TEST(LastPatientFile, WrittenAsOneLineWithoutALineEndAndReplacedNextTime)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const LastPatientFolder folder(dir.path());
    MessageRecorder messages;
    const QString path = dir.filePath(QStringLiteral("LastPatient.txt"));
    EXPECT_EQ(lastPatientFile(), path);

    EXPECT_TRUE(WriteLastPatient(QStringLiteral("00001234"), QStringLiteral("10000077"),
                                 QStringLiteral("PEÑA, JOSÉ MARIA")));
    EXPECT_EQ(contentOf(path), QByteArray("00001234|10000077|PE\xc3\x91" "A, JOS\xc3\x89 MARIA"))
        << "UTF-8, no line end";
    EXPECT_TRUE(WriteLastPatient(QString(), QString(), QStringLiteral("CRUZ")));
    EXPECT_EQ(contentOf(path), QByteArray("||CRUZ")) << "a shorter line leaves nothing of the longer";
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("LastPatient.txt")})
        << "no temporary file is left behind";
}

TEST(LastPatientFile, AFolderThatCannotBeWrittenGivesOneMessageWithPathAndReason)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Permissions do not stop a test run as root; a folder that is a file, or none at all, does.
    QFile plain(dir.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    for (const QString& bad : {dir.filePath(QStringLiteral("missing")), plain.fileName()}) {
        SCOPED_TRACE(bad.toStdString());
        const LastPatientFolder folder(bad);
        MessageRecorder messages;
        EXPECT_FALSE(WriteLastPatient(QStringLiteral("H"), QStringLiteral("A"), QStringLiteral("N")));
        ASSERT_EQ(messages.count(), 1);
        const QString prefix = QStringLiteral("Cannot write to text file. ") + bad + QStringLiteral("/LastPatient.txt ");
        EXPECT_TRUE(messages.last().text.startsWith(prefix)) << messages.last().text.toStdString();
        EXPECT_GT(messages.last().text.size(), prefix.size()) << "the reason follows the path";
        EXPECT_EQ(messages.last().title, QStringLiteral("Tavrolin"));
        EXPECT_EQ(messages.last().buttons, MsgButtons::OK);
        EXPECT_EQ(messages.last().icon, MsgIcon::None);
    }
}

TEST(LastPatientFile, ByDefaultInTheFolderOfTheLibraryNotTheWorkingDirectory)
{
    ASSERT_EQ(lastPatientFolder(), QString()) << "no folder chosen";
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    const QString file = lastPatientFile();
    QDir::setCurrent(before);

    const QString library = loadedLibraryFolder();
    ASSERT_FALSE(library.isEmpty());
    EXPECT_EQ(QFileInfo(file).fileName(), QStringLiteral("LastPatient.txt"));
    EXPECT_EQ(QFileInfo(file).absolutePath(), library);
}

} // namespace
