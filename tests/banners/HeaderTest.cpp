#include "support/Child.h"
#include "support/ControlTest.h"
#include "support/FakeUserSettings.h"
#include "support/MessageRecorder.h"

#include "banners/LastPatient.h"
#include "banners/ctlHeader.h"
#include "banners/frmDemographics.h"
#include "common/SharedState.h"
#include "platform/Error.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Twips.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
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

// ---- the header ----------------------------------------------------------------------------

QString boxText(ctlHeader& header, const char* name)
{
    return child<QLineEdit>(header, name).text();
}

bool buttonEnabled(ctlHeader& header)
{
    return child<QPushButton>(header, "cmdEdit").isEnabled();
}

TEST(Header, StartsEmptyWithTheButtonDisabled)
{
    ctlHeader header;
    EXPECT_EQ(header.objectName(), QStringLiteral("ctlHeader"));
    EXPECT_EQ(header.sizeHint(), twipsSize(6750, 2595));
    QPushButton& button = child<QPushButton>(header, "cmdEdit");
    EXPECT_EQ(button.text(), QStringLiteral("&Demographics"));
    EXPECT_FALSE(button.isEnabled());
    EXPECT_EQ(button.geometry().topLeft(), twipsRect(4440, 120, 1215, 375).topLeft());
    EXPECT_GE(button.width(), button.sizeHint().width()) << "the caption is not cut off";
    for (const char* box : {"txtPatientName", "txtHospNum", "txtIDNum"})
        EXPECT_EQ(boxText(header, box), QString()) << box;
    EXPECT_EQ(child<QPlainTextEdit>(header, "txtSummary").toPlainText(), QString());
    EXPECT_EQ(child<QLineEdit>(header, "txtPatientName").palette().color(QPalette::Base), QColor(224, 224, 224));
    EXPECT_EQ(child<QLineEdit>(header, "txtHospNum").geometry(), twipsRect(600, 720, 1095, 375));
    EXPECT_EQ(child<QLineEdit>(header, "txtIDNum").geometry(), twipsRect(1920, 720, 1095, 375));
    for (const QString& value : {header.MyHospNum(), header.MyIDNum(), header.PatientName(), header.Rights()})
        EXPECT_EQ(value, QString());
    EXPECT_EQ(header.Con(), nullptr);
}

TEST(Header, HospNumAndIdNumShowTheirValuesAndAHospitalNumberEnablesTheButton)
{
    ctlHeader header;
    header.setIdNum(QStringLiteral("10000077"));
    EXPECT_EQ(header.MyIDNum(), QStringLiteral("10000077"));
    EXPECT_EQ(boxText(header, "txtIDNum"), QStringLiteral("10000077"));
    EXPECT_FALSE(buttonEnabled(header)) << "an admission number alone does not enable it";

    header.setHospNum(QStringLiteral("00001234"));
    EXPECT_EQ(header.MyHospNum(), QStringLiteral("00001234"));
    EXPECT_EQ(boxText(header, "txtHospNum"), QStringLiteral("00001234"));
    EXPECT_TRUE(buttonEnabled(header));
    header.setHospNum(QString());
    EXPECT_TRUE(buttonEnabled(header)) << "any write of HospNum enables it, the empty one too";
}

TEST(Header, WritingMyHospNumOrMyIDNumLeavesTheBoxesAndTheButtonAlone)
{
    ctlHeader header;
    header.setMyHospNum(QStringLiteral("00001234"));
    header.setMyIDNum(QStringLiteral("10000077"));
    EXPECT_EQ(header.MyHospNum(), QStringLiteral("00001234"));
    EXPECT_EQ(boxText(header, "txtHospNum"), QString());
    EXPECT_EQ(boxText(header, "txtIDNum"), QString());
    EXPECT_FALSE(buttonEnabled(header));
}

class HeaderOnDatabase : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        setLastPatientFolder(folder.path());
    }
    void TearDown() override
    {
        setLastPatientFolder(QString());
        SharedState::current().setUserSettings(nullptr);
        SharedState::current().setUserId(QString());
        ControlTest::TearDown();
    }
    QString lastPatientPath() const { return folder.filePath(QStringLiteral("LastPatient.txt")); }

    QTemporaryDir folder;
};

TEST_P(HeaderOnDatabase, InitAndTheHostValuesGoToTheSharedState)
{
    SharedState& state = SharedState::current();
    state.setConnection(nullptr);
    ctlHeader header;
    header.setCon(&db());
    EXPECT_EQ(header.Con(), &db());
    EXPECT_EQ(state.connection(), nullptr) << "only Init hands the connection over";
    header.Init();
    EXPECT_EQ(state.connection(), &db());
    EXPECT_EQ(state.referralSources.size(), 8u);
    header.Init();
    EXPECT_EQ(state.referralSources.size(), 8u) << "refilled, not added to";

    FakeUserSettings settings(&db());
    header.setUserID(QStringLiteral("CLERK01"));
    header.setClsUserSet(&settings);
    EXPECT_EQ(state.userId(), QStringLiteral("CLERK01"));
    EXPECT_EQ(state.userSettings(), &settings);

    header.setCon(nullptr);
    header.Init();
    EXPECT_EQ(state.connection(), nullptr) << "a null connection is handed over too";
}

// A record that cannot load (here: the host never handed over a connection) opens no window and
// writes no LastPatient.txt; the error reaches the host's call, or the guard of the button.
TEST_P(HeaderOnDatabase, ARecordThatFailsToLoadShowsNoWindow)
{
    SharedState::current().setConnection(nullptr);
    onDialog([](QDialog&) { ADD_FAILURE() << "no window may open"; });
    const int shownBefore = dialogsShown();
    ctlHeader header;
    header.setHospNum(QStringLiteral("00001234"));
    header.setIdNum(QStringLiteral("10000077"));
    header.setPatientName(QStringLiteral("DELA CRUZ, JUAN"));
    QString description;
    try {
        header.ShowDemographics();
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        description = e.description();
    }
    EXPECT_FALSE(QFileInfo::exists(lastPatientPath()));
    EXPECT_TRUE(messages().empty());

    child<QPushButton>(header, "cmdEdit").click();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages().back().text, description);
    EXPECT_EQ(messages().back().title, QStringLiteral("Tavrolin"));
    EXPECT_EQ(dialogsShown(), shownBefore);
    EXPECT_FALSE(QFileInfo::exists(lastPatientPath()));
    EXPECT_EQ(frmDemographics::shared(&header).currentRecord(), nullptr);
}

TAVROLIN_DB_TEST_SUITE(HeaderOnDatabase);

} // namespace
