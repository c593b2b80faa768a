/*
 * Recognises the print command in the raw arguments and carries it out, from command line to PDF.
 * isPrintCommand has to be asked before any Qt application object exists, because printMain
 * creates its own. printMain then checks every argument before it touches the settings or the
 * database, reads the record, stamps it with the login name and has the document write itself.
 * Command-line faults leave through usage with status 2, and exceptions from the later steps end
 * as status 1.
 */
#include "PrintCommand.h"
#include "ToolMessages.h"

#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/db/Connect.h"
#include "Tavrolin/platform/db/DbConnection.h"
#include "Tavrolin/print/PrintDocument.h"
#include "Tavrolin/print/PrintRecordReader.h"
#include "Tavrolin/print/PrintSettings.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QStringList>
#include <cstdio>
#include <cstring>
#include <memory>
#include <pwd.h>
#include <unistd.h>

using namespace Tavrolin;

namespace TavrolinDb {

namespace {

const char* const kUsage =
    "usage: tavrolin-db (--sqlite DIR | --postgres CONNINFO) print --patient HOSPNUM [--admission IDNUM]\n"
    "                   --document card|wristband|facesheet --pdf FILE\n"
    "\n"
    "Writes the patient's ID card, the stay's wristband or the registration face sheet as a PDF.\n"
    "The hospital's name, the band's size and the face sheet's paper are the settings\n"
    "Print/HospitalName, Print/WristbandSize (25x254) and Print/PaperSize (A4 or Letter) in\n"
    "~/.config/Tavrolin/print.conf.\n";

using TavrolinDbTool::err;

int usage(const QString& problem)
{
    // The problem comes first, then the usage text, both on standard error.
    err(problem);
    std::fputs(kUsage, stderr);
    return 2;
}

// 1 to 20 letters, digits and hyphens: what the schema keeps as a hospital or admission number.
bool isNumber(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9-]{1,20}$"));
    return pattern.match(text).hasMatch();
}

QString loginName()
{
    // The account of the effective user id comes first; the USER variable, which the caller can
    // set freely, serves only when that id has no entry. The name is copied at once because
    // getpwuid returns shared storage.
    if (const passwd* pw = ::getpwuid(::geteuid()))
        return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

} // namespace

bool isPrintCommand(int argc, char** argv)
{
    // The first word that is neither an option nor a database value decides. The values are
    // skipped so that a folder called print is not mistaken for the command: "--sqlite print info"
    // gives false, "--sqlite DIR print" gives true.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--sqlite") == 0 || std::strcmp(argv[i], "--postgres") == 0) {
            ++i;
            continue;
        }
        // Other options are passed over without their values, so such a value written before the
        // command word is taken for the command.
        if (argv[i][0] == '-')
            continue;
        return std::strcmp(argv[i], "print") == 0;
    }
    return false;
}

int printMain(int argc, char** argv)
{
    // Qt picks the platform when the application object is built, so the variable must be set
    // before the next statement.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QString sqliteDir, conninfo, hospNum, idNum, document, pdf;
    bool hasAdmission = false;
    // Taken from Qt rather than argv, without the program's name.
    QStringList args = app.arguments().mid(1);
    while (!args.isEmpty()) {
        const QString a = args.takeFirst();
        if (a == u"print")
            continue;
        if (a == u"--help" || a == u"-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        // Each option that takes a value maps to the variable it fills, so the checks below serve
        // all of them. An option given twice keeps its last value.
        QString* target = a == u"--sqlite" ? &sqliteDir : a == u"--postgres" ? &conninfo
                        : a == u"--patient" ? &hospNum : a == u"--admission" ? &idNum
                        : a == u"--document" ? &document : a == u"--pdf" ? &pdf : nullptr;
        if (!target)
            return usage(a.startsWith(u'-') ? QStringLiteral("unknown option %1").arg(a)
                                            : QStringLiteral("unexpected argument %1").arg(a));
        if (args.isEmpty() || args.first().isEmpty())
            return usage(QStringLiteral("%1 needs a value.").arg(a));
        *target = args.takeFirst();
        hasAdmission = hasAdmission || a == u"--admission";
    }
    // Equal means both are given or neither is; exactly one is wanted.
    if (sqliteDir.isEmpty() == conninfo.isEmpty())
        return usage(QStringLiteral("give either --sqlite DIR or --postgres CONNINFO."));
    if (hospNum.isEmpty())
        return usage(QStringLiteral("print needs --patient HOSPNUM."));
    if (!isNumber(hospNum))
        return usage(QStringLiteral("%1 is no hospital number (1 to 20 letters, digits and -).").arg(hospNum));
    if (hasAdmission && !isNumber(idNum))
        return usage(QStringLiteral("%1 is no admission number (1 to 20 letters, digits and -).").arg(idNum));
    // Set by kindOfName, and used only once that call has succeeded. A missing --document fails
    // there as well and gets its own message.
    PrintDocument::Kind kind;
    if (!PrintDocument::kindOfName(document, &kind))
        return usage(document.isEmpty() ? QStringLiteral("print needs --document card, wristband or facesheet.")
                                        : QStringLiteral("unknown document %1 (card, wristband or facesheet)").arg(document));
    if (pdf.isEmpty())
        return usage(QStringLiteral("print needs --pdf FILE."));
    // Only the wristband insists on a stay; for the other documents idNum may go to the reader
    // empty.
    if (kind == PrintDocument::Kind::Wristband && idNum.isEmpty())
        return usage(QStringLiteral("a wristband needs --admission IDNUM."));

    try {
        // Loaded before the database is opened, so a bad setting fails without a connection.
        const PrintSettings settings = PrintSettings::load();
        std::unique_ptr<DbConnection> db;
        if (!sqliteDir.isEmpty()) {
            // The folder must exist already, since print reads a saved record and creates nothing.
            if (!QFileInfo(sqliteDir).isDir())
                throw Error(Error::DatabaseError, QStringLiteral("%1 is not a folder.").arg(sqliteDir));
            db = openSqlite(sqliteDir, false);
        } else {
            db = openPostgres(conninfo);
        }
        PrintRecord record = PrintRecordReader(*db).read(hospNum, idNum);
        // Has to be set before the record is moved into the document on the next line.
        record.printedBy = loginName();
        PrintDocument::create(kind, std::move(record), settings)->writePdf(pdf);
        return 0;
    } catch (const Error& e) {
        err(e.description());
        return 1;
    } catch (const std::exception& e) {
        err(QString::fromLocal8Bit(e.what()));
        return 1;
    }
}

} // namespace TavrolinDb
