/*
 * Checks the patient header from the LastPatient.txt line it leaves behind to the record window it
 * opens. The file functions are worked first, on temporary folders, then a ctlHeader without a
 * database, then one with a connection and stored patients. In the last group a test writes the
 * numbers, name and rights, sets a handler with onDialog and calls ShowDemographics, which loads
 * the record, writes the file, shows the window and returns after it has closed. The chosen
 * folder, user id and user settings live outside the header, so guards and fixtures put them back
 * between tests.
 */
#include "support/Child.h"
#include "support/ControlTest.h"
#include "support/FakeUserSettings.h"
#include "support/MessageRecorder.h"

#include "Tavrolin/banners/LastPatient.h"
#include "Tavrolin/banners/ctlHeader.h"
#include "Tavrolin/banners/frmDemographics.h"
#include "Tavrolin/common/SharedState.h"
#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/ui/Modal.h"
#include "Tavrolin/platform/ui/Twips.h"
#include "Tavrolin/record/PatientPage.h"
#include "Tavrolin/record/ctlPatMaster.h"
#include "Tavrolin/platform/db/Statement.h"
#include "Tavrolin/record/ctlPatMaster_p.h"

#include <QDir>
#include <QtGlobal>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iostream>

using namespace Tavrolin;
using namespace Tavrolin::Testing;

namespace {

// Gives the raw bytes, so a wrong encoding or a stray line end shows in the comparison. A file
// that cannot be opened gives "<missing>", which lets a test expect an absent file in the same way
// as a content.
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
    // m_previous is initialised before the body runs, so the old folder is read before the new one
    // replaces it. An empty folder means that none is chosen and the default place applies.
    explicit LastPatientFolder(const QString& folder) : m_previous(lastPatientFolder())
    {
        setLastPatientFolder(folder);
    }
    // Runs also when an ASSERT leaves the test early; otherwise the chosen folder would stay set,
    // and the test of the default folder, which begins by expecting none, would fail.
    ~LastPatientFolder() { setLastPatientFolder(m_previous); }

private:
    QString m_previous;
};

// The folder the loader took libtavrolin from, read from the process's own map of files.
QString loadedLibraryFolder()
{
    // Where the system has no such map the result is empty, and the test of the default folder
    // asserts against that before it compares.
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return QString();
    for (const QByteArray& line : maps.readAll().split('\n')) {
        // The path is the last column of a map line and begins at its first slash. Lines for
        // memory that belongs to no file, such as the heap, have no slash and are passed over.
        const int slash = line.indexOf('/');
        if (slash < 0)
            continue;
        const QString path = QString::fromLocal8Bit(line.mid(slash));
        // Matching the beginning of the name takes a versioned file such as libtavrolin.so.1 as
        // well. canonicalPath gives the folder without the file name and with links resolved, the
        // same form as the fallback below, so the results can be compared as text.
        if (QFileInfo(path).fileName().startsWith(QStringLiteral("libtavrolin.so")))
            return QFileInfo(path).canonicalPath();
    }
    // Linked into the test program itself.
    return QFileInfo(QCoreApplication::applicationFilePath()).canonicalPath();
}

TEST(LastPatientText, HospitalNumberAdmissionNumberAndNameBetweenTwoBars)
{
    struct Case { const char* hospNum; const char* idNum; const char* name; const char* text; };
    // The last case shows that bars in the name are not escaped: "JUAN|SANTOS|CRUZ" makes a line
    // of five fields, so a reader has to take everything after the second bar as the name.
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
    // Declared after dir and therefore destroyed before it: the setting goes back while the
    // temporary folder still exists.
    const LastPatientFolder folder(dir.path());
    MessageRecorder messages;
    const QString path = dir.filePath(QStringLiteral("LastPatient.txt"));
    EXPECT_EQ(lastPatientFile(), path);

    EXPECT_TRUE(WriteLastPatient(QStringLiteral("00001234"), QStringLiteral("10000077"),
                                 QStringLiteral("PEÑA, JOSÉ MARIA")));
    // The literal is split after \x91 because a hex escape runs on for as long as hex digits
    // follow, and the A of the name is one. Joined, it would be read as part of the escape.
    EXPECT_EQ(contentOf(path), QByteArray("00001234|10000077|PE\xc3\x91" "A, JOS\xc3\x89 MARIA"))
        << "UTF-8, no line end";
    EXPECT_TRUE(WriteLastPatient(QString(), QString(), QStringLiteral("CRUZ")));
    EXPECT_EQ(contentOf(path), QByteArray("||CRUZ")) << "a shorter line leaves nothing of the longer";
    EXPECT_TRUE(messages.empty());
    // Hidden files are listed too, so that a temporary file with a leading dot would be noticed.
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
        // The space at the end belongs to the prefix. A text longer than the prefix therefore has
        // something after the path and the space, which is how the reason is checked without tying
        // the test to the system's wording.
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
    // Rests on the earlier tests having put the setting back; with a folder still chosen, the
    // default place could not be seen.
    ASSERT_EQ(lastPatientFolder(), QString()) << "no folder chosen";
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString before = QDir::currentPath();
    // The file's path is asked for while the process stands in another folder, so a path built
    // from the working directory would show. The old directory is put back before the next check
    // that could leave the test, and before the folder it stood in is deleted.
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    const QString file = lastPatientFile();
    QDir::setCurrent(before);

    const QString library = loadedLibraryFolder();
    ASSERT_FALSE(library.isEmpty());
    EXPECT_EQ(QFileInfo(file).fileName(), QStringLiteral("LastPatient.txt"));
    EXPECT_EQ(QFileInfo(file).absolutePath(), library);
}

// A link in the file's place could point anywhere (a dangling one at a file not yet made, outside
// the folder): it is refused with the file named, and neither the link nor its target changes.
TEST(LastPatientFile, ASymbolicLinkInItsPlaceIsRefusedAndNothingIsWrittenThroughIt)
{
    QTemporaryDir folder, outside;
    ASSERT_TRUE(folder.isValid() && outside.isValid());
    const LastPatientFolder chosen(folder.path());
    const QString path = folder.filePath(QStringLiteral("LastPatient.txt"));
    const QString victim = outside.filePath(QStringLiteral("passwd"));
    QFile existing(victim);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly) && existing.write("root:x:0:0") > 0);
    existing.close();
    // The first target exists, so writing through the link would change its content; the second
    // does not, so writing through the link would create it. The checks at the end of the loop
    // look for both effects in every round.
    const struct {
        const char* name;
        QString target;
    } links[] = {
        {"to a file outside the folder", victim},
        {"dangling, to a path outside the folder", outside.filePath(QStringLiteral("made-by-us"))},
    };
    for (const auto& l : links) {
        SCOPED_TRACE(l.name);
        // Removes the link of the round before, not the file it points to. QFile::link fails when
        // the name is already taken, so without this the second round would stop at its ASSERT. In
        // the first round there is nothing to remove, and the result is ignored.
        QFile::remove(path);
        ASSERT_TRUE(QFile::link(l.target, path));
        MessageRecorder messages;
        EXPECT_FALSE(WriteLastPatient(QStringLiteral("00001234"), QStringLiteral("1"), QStringLiteral("CRUZ")));
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().text, QStringLiteral("Cannot write to text file. ") + path
                                            + QStringLiteral(" It is a symbolic link; only a plain file is written."));
        // The link must still be there with its old target: replacing it by a plain file would
        // also leave the outside file unchanged, but would not be the refusal that is wanted.
        EXPECT_EQ(QFileInfo(path).symLinkTarget(), l.target);
        EXPECT_EQ(contentOf(victim), QByteArray("root:x:0:0"));
        EXPECT_FALSE(QFileInfo::exists(outside.filePath(QStringLiteral("made-by-us"))));
        // QDir::System is needed for the second round, because Qt leaves a link to a file that
        // does not exist out of the list without it.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                  QStringList{QStringLiteral("LastPatient.txt")})
            << "no temporary file is left behind";
    }
}

// Warnings the library writes while the object lives.
class WarningRecorder {
public:
    // Qt takes a plain function as its message handler, which cannot know an object, so the lines
    // are kept in a static list. Each new recorder empties that list; two alive at once would
    // share it, so a test keeps one at a time.
    WarningRecorder() : m_previous(qInstallMessageHandler(&WarningRecorder::record)) { s_lines.clear(); }
    ~WarningRecorder() { qInstallMessageHandler(m_previous); }
    const QStringList& lines() const { return s_lines; }

private:
    static void record(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        // Messages of other kinds are dropped while the recorder lives, as nothing is passed on to
        // the previous handler.
        if (type == QtWarningMsg)
            s_lines << text;
    }
    static inline QStringList s_lines;
    QtMessageHandler m_previous;
};

// A packaged library lives where a clerk cannot write: without a chosen folder the file then goes
// to the user's data folder, which the log says once. Root writes through any file mode, so a
// folder "under" a regular file stands for one that cannot be written.
TEST(LastPatientFile, AnUnwritableLibraryFolderFallsBackToTheUsersDataFolderAndSaysSoOnce)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile plain(dir.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const QString writable = dir.filePath(QStringLiteral("lib"));
    const QString unwritable = plain.fileName() + QStringLiteral("/lib");
    const QString dataHome = dir.filePath(QStringLiteral("share"));
    const QString fallbackFile = dataHome + QStringLiteral("/Tavrolin/LastPatient.txt");
    ASSERT_TRUE(QDir().mkpath(writable));
    // Where the line is expected to end up. Library and Fallback go with a write that returns
    // true; Nowhere goes with false and a message that names messagePath.
    enum class Lands { Library, Fallback, Nowhere };
    const struct {
        const char* name;
        QString library;
        QString chosen;       // the host's setting; empty for the default
        QString dataHome;     // XDG_DATA_HOME
        bool linkInFallback;  // a symbolic link already in the fallback file's place
        Lands lands;
        QString messagePath;  // the path the one message names, when there is one
    } cases[] = {
        {"a writable library folder is used", writable, {}, dataHome, false, Lands::Library, {}},
        {"an unwritable one falls back", unwritable, {}, dataHome, false, Lands::Fallback, {}},
        {"a fallback that cannot be written either is the message",
         unwritable, {}, plain.fileName() + QStringLiteral("/share"), false, Lands::Nowhere,
         plain.fileName() + QStringLiteral("/share/Tavrolin/LastPatient.txt")},
        {"a link in the fallback's place is refused", unwritable, {}, dataHome, true, Lands::Nowhere,
         fallbackFile},
        {"a folder the host chose has no fallback", writable, unwritable, dataHome, false, Lands::Nowhere,
         unwritable + QStringLiteral("/LastPatient.txt")},
    };
    const QByteArray previousDataHome = qgetenv("XDG_DATA_HOME");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes away what the case before left in both places. The checks below expect "<missing>"
        // wherever the line should not have gone, and an old file would spoil them.
        QDir(dataHome).removeRecursively();
        QFile::remove(writable + QStringLiteral("/LastPatient.txt"));
        const QString victim = dir.filePath(QStringLiteral("victim"));
        // The victim is never created, so the link dangles, and the mere existence of the victim
        // afterwards would prove a write through it.
        if (c.linkInFallback) {
            ASSERT_TRUE(QDir().mkpath(dataHome + QStringLiteral("/Tavrolin")));
            ASSERT_TRUE(QFile::link(victim, fallbackFile));
        }
        // On Linux the user's data folder is taken from this variable, so each case can send the
        // fallback to a folder of its own. It has to be set before the writes.
        qputenv("XDG_DATA_HOME", c.dataHome.toLocal8Bit());
        // Stands in for the folder the library was loaded from, so that an unwritable one can be
        // tried without moving the library.
        setLibraryFolderForLastPatient(c.library);
        // An empty string here means no choice by the host, which leaves the library folder and
        // its fallback in play. The last case gives an unwritable choice beside a writable library
        // folder, and still nothing may be written.
        const LastPatientFolder folder(c.chosen);
        MessageRecorder messages;
        WarningRecorder warnings;
        // Two writes in each case tell the two kinds of notice apart: the warning about the
        // fallback comes once for both, while a failed write gives its message each time, hence
        // the count of 2 below.
        for (int time = 0; time < 2; ++time)
            EXPECT_EQ(WriteLastPatient(QStringLiteral("H"), QStringLiteral("A"), QStringLiteral("N")),
                      c.lands != Lands::Nowhere);
        // Taken back straight after the writes, before an ASSERT below can leave the test, so that
        // later tests find the real library folder again.
        setLibraryFolderForLastPatient(QString());

        EXPECT_EQ(contentOf(writable + QStringLiteral("/LastPatient.txt")),
                  c.lands == Lands::Library ? QByteArray("H|A|N") : QByteArray("<missing>"));
        if (!c.linkInFallback)
            EXPECT_EQ(contentOf(fallbackFile), c.lands == Lands::Fallback ? QByteArray("H|A|N") : QByteArray("<missing>"));
        else
            EXPECT_FALSE(QFileInfo::exists(victim)) << "nothing written through the link";
        if (c.lands == Lands::Fallback) {
            ASSERT_EQ(warnings.lines().size(), 1) << "said once, not at every write";
            EXPECT_TRUE(warnings.lines()[0].contains(unwritable) && warnings.lines()[0].contains(dataHome + QStringLiteral("/Tavrolin")))
                << warnings.lines()[0].toStdString();
        } else {
            EXPECT_EQ(warnings.lines().size(), 0);
        }
        if (c.messagePath.isEmpty()) {
            EXPECT_EQ(messages.count(), 0);
        } else {
            ASSERT_EQ(messages.count(), 2) << "one message at each failed write";
            // The space after the path makes sure the path ends there; a message that named a
            // longer path would not match.
            EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("Cannot write to text file. ") + c.messagePath + u' '))
                << messages.last().text.toStdString();
        }
    }
    // A null array means the variable was not set, which is different from set but empty, so it is
    // removed again and not written back as an empty value.
    if (previousDataHome.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", previousDataHome);
}

// A program that holds the library and was started by a relative path ("./host"), then left
// its working folder: the file still goes to the program's own folder. The test program runs
// itself that way.
TEST(LastPatientFile, InAProgramStartedByARelativePathItIsTheProgramsFolder)
{
    // The child's half of the test: it leaves its working folder, prints the path and returns. Its
    // output is the result, and the checks are made by the parent, which goes on below.
    if (qEnvironmentVariableIsSet("TAVROLIN_LEAVE_TO")) {
        QDir::setCurrent(qEnvironmentVariable("TAVROLIN_LEAVE_TO"));
        std::cout << "FILE=" << lastPatientFile().toStdString() << std::endl;
        return;
    }
    // The expected path is in the program's folder, which holds when the library is linked into
    // the program, since loadedLibraryFolder() then falls back to that same folder. With the
    // library elsewhere the test has nothing to compare and is skipped.
    if (loadedLibraryFolder() != QFileInfo(QCoreApplication::applicationFilePath()).canonicalPath())
        GTEST_SKIP() << "the library is a shared object here";
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QFileInfo program(QCoreApplication::applicationFilePath());
    QProcess child;
    // The child begins in the program's folder so that "./" and the file name find it. Starting it
    // by its full path would miss the point, as the relative path is what the test is about.
    child.setWorkingDirectory(program.absolutePath());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // This variable does two things: it tells the child where to go, and it keeps the child from
    // starting a child of its own.
    env.insert(QStringLiteral("TAVROLIN_LEAVE_TO"), elsewhere.path());
    child.setProcessEnvironment(env);
    child.start(QStringLiteral("./") + program.fileName(),
                {QStringLiteral("--gtest_filter=LastPatientFile.InAProgramStartedByARelativePathItIsTheProgramsFolder")});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
    const qsizetype at = out.indexOf(QStringLiteral("FILE="));
    ASSERT_GE(at, 0) << out.toStdString();
    // The test framework prints lines of its own around the answer, so the path is cut out from
    // behind the marker, which is 5 characters long, up to the end of that line. The ASSERT above
    // catches an output without the marker.
    const QString file = out.mid(at + 5).section(u'\n', 0, 0).trimmed();
    EXPECT_EQ(file, program.canonicalPath() + QStringLiteral("/LastPatient.txt"));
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
    // Only the corner is held to the design. The width may grow beyond 1215 twips when the font
    // needs it, so it is compared with the size hint instead.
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

// The header keeps each number twice, as a stored value and as the text of a box. setHospNum and
// setIdNum write both, and setHospNum also enables the button; the My... setters write the stored
// value alone. The record and LastPatient.txt use the stored values, the window's caption the
// boxes.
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

// Gives each test a database, a temporary folder for LastPatient.txt and, afterwards, a shared
// state without its user or settings, so that nothing a header handed over reaches the next test.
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
        // The shared state holds just the address of a settings object that belongs to the test,
        // so it must not keep it once the test is over.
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
    // Starting from null makes sure that the connection seen after Init came from this header and
    // not from the fixture.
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
    // Taken as a difference, so that the check at the end does not depend on what the counter held
    // before.
    const int shownBefore = dialogsShown();
    ctlHeader header;
    header.setHospNum(QStringLiteral("00001234"));
    header.setIdNum(QStringLiteral("10000077"));
    header.setPatientName(QStringLiteral("DELA CRUZ, JUAN"));
    QString description;
    // The record is loaded before the file is written and the window shown, so an error in the
    // load ends the call with neither done. Called by the host, ShowDemographics lets the error
    // through to the host.
    try {
        header.ShowDemographics();
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 91) << "the first query of the load finds no connection";
        description = e.description();
    }
    EXPECT_FALSE(QFileInfo::exists(lastPatientPath()));
    EXPECT_TRUE(messages().empty());

    // The same failure by way of the button: an exception must not travel through Qt's signal
    // code, so the guard of the button catches it and shows the description in a message box. The
    // text must be the one the host received above.
    child<QPushButton>(header, "cmdEdit").click();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages().back().text, description);
    EXPECT_EQ(messages().back().title, QStringLiteral("Tavrolin"));
    EXPECT_EQ(dialogsShown(), shownBefore);
    EXPECT_FALSE(QFileInfo::exists(lastPatientPath()));
    // The window is shared and outlives the failed call, so the record it was being prepared with
    // has to be gone; otherwise the next opening could meet a half-loaded one.
    EXPECT_EQ(frmDemographics::shared(&header).currentRecord(), nullptr);
}

TAVROLIN_DB_TEST_SUITE(HeaderOnDatabase);


// ---- opening real records -------------------------------------------------------------------

// A patient with an in-patient admission, as the record control loads it.
class HeaderWithRecords : public HeaderOnDatabase {
protected:
    // The order matters: the base prepares the database first, the connection is given to the
    // header before Init, and Init passes it to the shared state. The user and the settings
    // follow, as a save in the record window needs them for its history copy.
    void SetUp() override
    {
        HeaderOnDatabase::SetUp();
        settings.emplace(&db());
        header.setCon(&db());
        header.Init();
        header.setUserID(QStringLiteral("CLERK01"));
        header.setClsUserSet(&*settings);
        addRecord(QStringLiteral("00001234"), QStringLiteral("10000077"), QStringLiteral("DELA CRUZ"), QStringLiteral("JUAN"));
        addRecord(QStringLiteral("00005678"), QStringLiteral("10000090"), QStringLiteral("SANTOS"), QStringLiteral("ANA"));
    }
    void TearDown() override
    {
        SharedState::current().setUserSettings(nullptr);
        HeaderOnDatabase::TearDown();
    }

    // One patient takes four rows: tbMaster and tbMaster2 are found by the hospital number,
    // tbPatient ties the admission number to it, and tbPatient2 is found by the admission number.
    // Everyone gets the middle name REYES and the sex M. No birth date, municipality or admission
    // date is stored, so a test that needs one adds it.
    void addRecord(const QString& hospNum, const QString& idNum, const QString& last, const QString& first)
    {
        db().execute(Statement(u"insert into ").table(QStringLiteral("Patient_Data.dbo.tbMaster"))
                         .sql(u" (HospNum, LastName, FirstName, MiddleName, Sex) values (").text(hospNum)
                         .sql(u", ").text(last).sql(u", ").text(first).sql(u", ").text(QStringLiteral("REYES"))
                         .sql(u", 'M')"));
        db().execute(Statement(u"insert into ").table(QStringLiteral("Patient_Data.dbo.tbMaster2"))
                         .sql(u" (HospNum) values (").text(hospNum).sql(u")"));
        db().execute(Statement(u"insert into ").table(QStringLiteral("Patient_Data.dbo.tbPatient"))
                         .sql(u" (HospNum, IDNum) values (").text(hospNum).sql(u", ").text(idNum).sql(u")"));
        db().execute(Statement(u"insert into ").table(QStringLiteral("Patient_Data.dbo.tbPatient2"))
                         .sql(u" (IDNum) values (").text(idNum).sql(u")"));
    }

    // Uses the setters that fill the boxes too, as a host would. The rights "E" allow editing; an
    // empty string leaves the record's update button disabled.
    void choose(const QString& hospNum, const QString& idNum, const QString& name, const QString& rights = QStringLiteral("E"))
    {
        header.setHospNum(hospNum);
        header.setIdNum(idNum);
        header.setPatientName(name);
        header.setRights(rights);
    }

    // The reference is good only while the window's handler runs, since the record control is
    // freed when the modal call has returned. A test that looks at it afterwards keeps a QPointer.
    static ctlPatMaster& recordOf(QDialog& window) { return child<ctlPatMaster>(window, "ctlPatMaster1"); }

    // Filled in SetUp, once the base has prepared the database; a plain member would be built
    // before that. It is declared before header, so it is destroyed after it.
    std::optional<FakeUserSettings> settings;
    ctlHeader header;
};

TEST_P(HeaderWithRecords, ShowDemographicsOpensTheRecordWithItsCaptionAfterWritingLastPatient)
{
    choose(QStringLiteral("00001234"), QStringLiteral("10000077"), QStringLiteral("DELA CRUZ, JUAN"));
    // Counted because the checks inside the handler would pass unnoticed if no window were opened
    // at all. The handler has to be set before ShowDemographics, which returns after the window
    // has closed.
    int opened = 0;
    onDialog([&](QDialog& window) {
        ++opened;
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Tavrolin - DELA CRUZ, JUAN (00001234 | 10000077)"));
        ctlPatMaster& record = recordOf(window);
        EXPECT_EQ(record.MyHospNum(), QStringLiteral("00001234"));
        EXPECT_EQ(record.MyRights(), QStringLiteral("E"));
        EXPECT_EQ(ctlPatMasterPrivate::get(&record)->patientPage().ui().txtPatientName[0]->text(), QStringLiteral("DELA CRUZ")) << "loaded";
        EXPECT_TRUE(ctlPatMasterPrivate::get(&record)->cmdUpdate()->isEnabled()) << "the rights are written after the load";
        EXPECT_EQ(contentOf(lastPatientPath()), QByteArray("00001234|10000077|DELA CRUZ, JUAN"))
            << "written before the window shows";
    });
    header.ShowDemographics();
    EXPECT_EQ(opened, 1);

    // A second patient with a bar in the name and no rights: the file must be replaced with the
    // bar kept as it is, and the record must open without editing.
    choose(QStringLiteral("00005678"), QStringLiteral("10000090"), QStringLiteral("SANTOS|ANA"), QString());
    onDialog([&](QDialog& window) {
        EXPECT_FALSE(ctlPatMasterPrivate::get(&recordOf(window))->cmdUpdate()->isEnabled()) << "no rights, no editing";
    });
    header.ShowDemographics();
    EXPECT_EQ(contentOf(lastPatientPath()), QByteArray("00005678|10000090|SANTOS|ANA"))
        << "replaced, the bar in the name unchanged";
    EXPECT_TRUE(messages().empty());
}

TEST_P(HeaderWithRecords, BeforeAnyNumberTheRecordGetsEmptyNumbersAndTheFileTwoBars)
{
    // The numbers are left unwritten and the button disabled, so the call comes from the host. A
    // missing number is no error: the record opens empty, and the caption and the file keep their
    // bars with nothing between them.
    header.setPatientName(QStringLiteral("WALK IN"));
    int opened = 0;
    onDialog([&](QDialog& window) {
        ++opened;
        EXPECT_EQ(recordOf(window).MyHospNum(), QString());
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Tavrolin - WALK IN ( | )"));
    });
    header.ShowDemographics();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(contentOf(lastPatientPath()), QByteArray("||WALK IN"));
}

TEST_P(HeaderWithRecords, AFolderThatCannotBeWrittenIsSaidOnceAndTheWindowStillOpens)
{
    const QString missing = folder.filePath(QStringLiteral("missing"));
    setLastPatientFolder(missing);
    choose(QStringLiteral("00001234"), QStringLiteral("10000077"), QStringLiteral("DELA CRUZ, JUAN"));
    int opened = 0;
    onDialog([&](QDialog&) {
        ++opened;
        // An ASSERT in here leaves the handler, not the test, so the window is still closed and
        // the checks after ShowDemographics are made.
        ASSERT_EQ(messages().size(), 1u) << "said before the window shows";
        EXPECT_TRUE(messages().back().text.startsWith(
            QStringLiteral("Cannot write to text file. ") + missing + QStringLiteral("/LastPatient.txt ")));
    });
    header.ShowDemographics();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(messages().size(), 1u);
}

TEST_P(HeaderWithRecords, WritingMyHospNumDirectlyReachesTheRecordButNotTheBoxes)
{
    // Fills boxes and stored values with the first patient; the two writes below then change the
    // stored values alone. So the record loads 00005678 and the file names 00005678 and 10000090,
    // while the caption still reads 00001234 and 10000077.
    choose(QStringLiteral("00001234"), QStringLiteral("10000077"), QStringLiteral("SANTOS, ANA"));
    header.setMyHospNum(QStringLiteral("00005678"));
    header.setMyIDNum(QStringLiteral("10000090"));
    EXPECT_EQ(boxText(header, "txtHospNum"), QStringLiteral("00001234"));
    EXPECT_TRUE(buttonEnabled(header));
    onDialog([&](QDialog& window) {
        ctlPatMaster& record = recordOf(window);
        EXPECT_EQ(record.MyHospNum(), QStringLiteral("00005678"));
        EXPECT_EQ(ctlPatMasterPrivate::get(&record)->patientPage().ui().txtPatientName[0]->text(), QStringLiteral("SANTOS"));
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Tavrolin - SANTOS, ANA (00001234 | 10000077)"))
            << "the caption shows what the boxes show";
    });
    header.ShowDemographics();
    EXPECT_EQ(contentOf(lastPatientPath()), QByteArray("00005678|10000090|SANTOS, ANA"));
}

TEST_P(HeaderWithRecords, SavingClosesTheWindowAndCloseClosesWithoutSaving)
{
    const QString before = sqlScalar(QStringLiteral("select LastName from Patient_Data.tbMaster where HospNum = ?"),
                                     {QStringLiteral("00001234")});
    choose(QStringLiteral("00001234"), QStringLiteral("10000077"), QStringLiteral("DELA CRUZ, JUAN"));
    // A QPointer turns null when its object is destroyed, which shows after each call that the
    // record control was freed, and inside the second handler that it was still alive after Saved.
    QPointer<ctlPatMaster> record;
    onDialog([&](QDialog& window) {
        record = &recordOf(window);
        // The name is changed while the record is being edited, and the window is then closed by
        // its own button. The change must be lost without a question or a message, so the stored
        // name is compared with the one read at the start.
        ctlPatMasterPrivate::get(record)->cmdUpdate()->click();
        ctlPatMasterPrivate::get(record)->patientPage().ui().txtPatientName[0]->setText(QStringLiteral("NOT SAVED"));
        child<QPushButton>(window, "cmdCancel").click();
        EXPECT_FALSE(window.isVisible());
    });
    header.ShowDemographics();
    EXPECT_TRUE(record.isNull());
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(sqlScalar(QStringLiteral("select LastName from Patient_Data.tbMaster where HospNum = ?"),
                        {QStringLiteral("00001234")}), before);

    onDialog([&](QDialog& window) {
        record = &recordOf(window);
        ctlPatMasterPrivate::get(record)->cmdUpdate()->click();
        // This is the record's save button. Its Saved signal closes the window while the click is
        // still being handled, so the record control has to live until the modal call returns.
        ctlPatMasterPrivate::get(record)->cmdOptions(0)->click();
        EXPECT_FALSE(window.isVisible()) << "Saved closed it";
        EXPECT_FALSE(record.isNull()) << "the record control outlives its own Saved";
    });
    header.ShowDemographics();
    EXPECT_TRUE(record.isNull());
    // The one message is the save's own: closing without saving, in the first half, left none.
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages().back().text, QStringLiteral("Successfully saved."));
    // The history copy went through the user-settings object the header handed over.
    EXPECT_EQ(sqlScalar(QStringLiteral("select EmployeeCode || '/' || EditNum from Patient_Data.tbHisMaster where HospNum = ?"),
                        {QStringLiteral("00001234")}),
              QStringLiteral("EMP001/1"));
}


// The name line and the summary follow the numbers the host writes, from the stored rows.
TEST_P(HeaderWithRecords, NameLineAndSummaryShowThePatientInHandAndFollowASave)
{
    // The row is completed before choose(), because the header reads the patient when a number is
    // written to it. The municipality is stored as a code of two parts, and the summary shows the
    // name that belongs to it.
    db().execute(Statement(u"update ").table(QStringLiteral("Patient_Data.dbo.tbMaster"))
                     .sql(u" set BirthDate = ").date(QStringLiteral("03/10/1980"))
                     .sql(u", CityMunicipalityPSGC = '37-01' where HospNum = '00001234'"));
    const QString town = sqlScalar(QStringLiteral("select CITMUN || ', ' || PROV from Build_File.tbcoPSGCMunCity "
                                                  "where pcode || '-' || MCODE = '37-01'"));
    // The town is looked up under the same code and not written out here. An empty answer would
    // make the comparison below worthless, so it ends the test.
    ASSERT_FALSE(town.isEmpty());
    auto& name = child<QLineEdit>(header, "txtPatientName");
    auto& summary = child<QPlainTextEdit>(header, "txtSummary");

    choose(QStringLiteral("00001234"), QStringLiteral("10000077"), QStringLiteral("DELA CRUZ, JUAN"));
    EXPECT_EQ(name.text(), QStringLiteral("DELA CRUZ, JUAN REYES"));
    const QStringList lines = summary.toPlainText().split(u'\n');
    ASSERT_EQ(lines.size(), 3) << summary.toPlainText().toStdString();
    // Only the two ends of the line are compared, since the age between them depends on the day
    // the test is run.
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Male, "))) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("(born 03/10/1980)"))) << lines[0].toStdString();
    EXPECT_EQ(lines[1], town);
    // The admission was stored without a date, so the line ends with its number.
    EXPECT_EQ(lines[2], QStringLiteral("In-patient admission 10000077"));

    // Another patient's number alone already changes both; a number without a record says so.
    header.setHospNum(QStringLiteral("00005678"));
    // The name comes from the stored row and not from the host, whose last setPatientName still
    // says DELA CRUZ, JUAN.
    EXPECT_EQ(name.text(), QStringLiteral("SANTOS, ANA REYES"));
    // The admission number is still the first patient's. It exists, but not for hospital number
    // 00005678, so the two are looked up together and the stay counts as not on file.
    EXPECT_TRUE(summary.toPlainText().endsWith(QStringLiteral("In-patient admission 10000077 (not on file)")));
    header.setHospNum(QStringLiteral("09999999"));
    EXPECT_EQ(name.text(), QString());
    EXPECT_EQ(summary.toPlainText(), QStringLiteral("No patient record for hospital number 09999999"));

    // A save in the window shows in the header when it closes.
    choose(QStringLiteral("00001234"), QStringLiteral("10000077"), QStringLiteral("DELA CRUZ, JUAN"));
    onDialog([&](QDialog& window) {
        ctlPatMaster& record = recordOf(window);
        ctlPatMasterPrivate::get(&record)->cmdUpdate()->click();
        // Index 1 is the given name and index 0 the last name, so the saved row becomes DELA CRUZ,
        // JUANITO.
        ctlPatMasterPrivate::get(&record)->patientPage().ui().txtPatientName[1]->setText(QStringLiteral("JUANITO"));
        ctlPatMasterPrivate::get(&record)->cmdOptions(0)->click();
    });
    header.ShowDemographics();
    // No number was written after the save, so the new name can only appear because
    // ShowDemographics reads the patient again once the window has closed.
    EXPECT_EQ(name.text(), QStringLiteral("DELA CRUZ, JUANITO REYES"));

    // A host that fills them itself turns it off; the boxes are then the host's.
    header.setSummaryShown(false);
    // Turning the summary off empties the boxes at once, and the number written next no longer
    // fills them.
    EXPECT_EQ(name.text(), QString());
    header.setHospNum(QStringLiteral("00005678"));
    EXPECT_EQ(summary.toPlainText(), QString());
}

TAVROLIN_DB_TEST_SUITE(HeaderWithRecords);

} // namespace
