// tavrolin-db: creates, seeds, fills and describes a Tavrolin database.
//
//   tavrolin-db --sqlite DIR COMMAND [OPTIONS]
//   tavrolin-db --postgres CONNINFO COMMAND [OPTIONS]
//
//   create                 the tables, indexes and the procedure of Patient_Data and Build_File
//   seed [--data DIR]      the reference data (geography, zip codes, countries, code lists)
//   fill --patients N      N synthetic patients with stays
//   upgrade                bring an existing database to this program's schema
//   info                   every table with its number of rows
//   print ...              a document of a saved record as a PDF (PrintCommand.h)
//   history HOSPNUM ...    the patient's saves, or the record as of a moment (HistoryCommand.h)
//   match, duplicates      the duplicate finder (MatchCommands.h)

#include "HistoryCommand.h"
#include "ToolMessages.h"
#include "PrintCommand.h"
#include "AddressCommand.h"
#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/db/Connect.h"
#include "Tavrolin/platform/db/DbConnection.h"
#include "Tavrolin/platform/db/SqlDialect.h"
#include "MatchCommands.h"
#include "schema/Schema.h"
#include "Upgrade.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlQuery>
#include <QStringList>
#include <cstdio>
#include <unistd.h>

using namespace Tavrolin;

namespace {

void out(const QString& text)
{
    // Written in the terminal's encoding and flushed line by line, so results keep their place
    // among the messages on standard error.
    std::fputs(text.toLocal8Bit().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

using TavrolinDbTool::err;

const char* const kUsage =
    "usage: tavrolin-db --sqlite DIR COMMAND [OPTIONS]\n"
    "       tavrolin-db --postgres CONNINFO COMMAND [OPTIONS]\n"
    "\n"
    "commands:\n"
    "  create               create the tables, indexes and procedure of Patient_Data and Build_File\n"
    "  seed [--data DIR]    load the reference data (default: the schema's data folder)\n"
    "  fill --patients N    add N synthetic patients with admissions and visits\n"
    "  upgrade              add what this program's schema has and the database lacks, and drop\n"
    "                       the indexes of ours that the schema replaced\n"
    "  info                 show every table with its number of rows\n"
    "  print --patient HOSPNUM [--admission IDNUM] --document card|wristband|facesheet --pdf FILE\n"
    "                       write the ID card, wristband or face sheet of a saved record as a PDF\n"
    "  history HOSPNUM [--admission IDNUM] [--as-of YYYY-MM-DD[THH:MM]]\n"
    "                       a patient's saves as CSV, or the record as it stood then\n"
    "  match [--limit N] [--input FILE] [--stream]\n"
    "                       CSV of typed patients in, their likely existing records out\n"
    "  duplicates [--grade certain|probable|possible]\n"
    "                       every pair of records of one patient at that grade or better\n"
    "\n"
    "DIR is the folder of the embedded database (Patient_Data.db and Build_File.db);\n"
    "CONNINFO is a libpq connection string (\"host=127.0.0.1 dbname=hospital user=clerk\").\n";

// An empty problem prints the usage text alone. The return value is the exit status for a wrong
// command line, so callers can return it directly.
int usage(const QString& problem)
{
    if (!problem.isEmpty())
        err(problem);
    std::fputs(kUsage, stderr);
    return 2;
}

struct Options {
    QString sqliteDir;
    QString conninfo;
    QString command;
    // Empty means the schema's default data folder.
    QString dataDir;
    // -1 means the option was not given, which main tells apart from an allowed 0.
    qint64 patients = -1;
    QStringList commandArgs;   // what follows match or duplicates
};

// Lists each database with its schema version and the row count of each table.
void info(DbConnection& db)
{
    out(QStringLiteral("%1 database").arg(db.dialect().name()));
    for (Schema::Database which : {Schema::Database::PatientData, Schema::Database::BuildFile}) {
        const QString dbName = Schema::databaseName(which);
        // A database without tables is reported and skipped, not treated as a failure, so the
        // other one is still shown.
        if (!Schema::exists(db, which)) {
            out(QStringLiteral("%1: no tables (run create)").arg(dbName));
            continue;
        }
        out(QStringLiteral("%1 (schema version %2)").arg(dbName).arg(Schema::storedVersion(db, which)));
        for (const QString& name : Schema::tableNames(which)) {
            // The names are put straight into the SQL text; they come from the schema's own list,
            // not from the user.
            QSqlQuery q = db.run(QStringLiteral("select count(*) from %1.%2").arg(dbName, name), {});
            const qint64 rows = q.next() ? q.value(0).toLongLong() : 0;
            // The name is padded on the right to 28 characters and the count on the left to 10, so
            // the numbers line up.
            out(QStringLiteral("  %1 %2").arg(name, -28).arg(rows, 10));
        }
    }
}

// Opens the database and carries out the one command. It relies on main having checked the
// options, and lets exceptions pass to main.
int run(const Options& o)
{
    std::unique_ptr<DbConnection> db;
    if (!o.sqliteDir.isEmpty()) {
        const QFileInfo dir(o.sqliteDir);
        // Only a path that exists and is something else is refused here; a missing folder goes on
        // to openSqlite, because create may be about to make a new database.
        if (dir.exists() && !dir.isDir())
            throw Error(Error::DatabaseError, QStringLiteral("%1 is not a folder.").arg(o.sqliteDir));
        // The second argument is true for create alone.
        db = openSqlite(o.sqliteDir, o.command == u"create");
    } else {
        db = openPostgres(o.conninfo);
    }

    // Started after the connection is open, so the times shown leave out connecting.
    QElapsedTimer timer;
    timer.start();
    if (o.command == u"create") {
        Schema::create(*db);
        out(QStringLiteral("Created the tables of Patient_Data and Build_File."));
    } else if (o.command == u"seed") {
        Schema::seed(*db, o.dataDir.isEmpty() ? Schema::defaultDataFolder() : o.dataDir);
        out(QStringLiteral("Loaded the reference data in %1 s.").arg(timer.elapsed() / 1000.0, 0, 'f', 1));
    } else if (o.command == u"fill") {
        // On a terminal one line counts up; in a log, a line every tenth.
        const bool terminal = ::isatty(fileno(stderr));
        // Below any real step, so the first call is shown even at 0 percent.
        qint64 lastShown = -1;
        Schema::fill(*db, o.patients, [&](qint64 done, qint64 total) {
            // A total of 0 counts as finished, which avoids a division by zero. With 50 of 200
            // done, percent is 25, so step is 25 on a terminal and 2 in a log.
            const qint64 percent = total ? done * 100 / total : 100;
            const qint64 step = terminal ? percent : percent / 10;
            // Calls that stay within the same step are dropped, except the last, which must show
            // the full count and end the line.
            if (step == lastShown && done != total)
                return;
            lastShown = step;
            std::fprintf(stderr, "%sfill: %lld of %lld patients (%lld%%), %.0f s%s", terminal ? "\r" : "",
                         (long long)done, (long long)total, (long long)percent, timer.elapsed() / 1000.0,
                         terminal && done != total ? "" : "\n");
            std::fflush(stderr);
        });
        out(QStringLiteral("Added %1 patients in %2 s.").arg(o.patients).arg(timer.elapsed() / 1000.0, 0, 'f', 1));
    } else if (o.command == u"upgrade") {
        return upgradeCommand(*db, out);
    } else if (MatchCommands::handles(o.command)) {
        return MatchCommands::run(*db, o.command, o.commandArgs);
    } else {
        // Only info is left here, because main has refused every unknown command.
        info(*db);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Asked before the QCoreApplication below is built, since a process may hold only one
    // application object.
    if (TavrolinDb::isPrintCommand(argc, argv))   // needs a QGuiApplication of its own
        return TavrolinDb::printMain(argc, argv);
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    Options o;

    // Help is honoured anywhere on the line and goes to standard output with status 0; no
    // arguments at all is an error, with the same text on standard error and status 2.
    if (args.isEmpty() || args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        std::fputs(kUsage, args.isEmpty() ? stderr : stdout);
        return args.isEmpty() ? 2 : 0;
    }
    // These two get the whole argument list and do their own parsing; the loop below would refuse
    // their options as unknown.
    if (Tool::isHistoryCommand(args))
        return Tool::historyCommand(args);
    if (Tool::isAddressCommand(args))
        return Tool::addressCommand(args);
    while (!args.isEmpty()) {
        const QString a = args.takeFirst();
        // Takes the next argument as the value. A missing value comes back as empty, so the
        // callers treat it like an empty one.
        auto valueOf = [&](const QString& option) -> QString {
            if (args.isEmpty())
                return QString();
            Q_UNUSED(option);
            return args.takeFirst();
        };
        if (a == u"--sqlite") {
            o.sqliteDir = valueOf(a);
            if (o.sqliteDir.isEmpty())
                return usage(QStringLiteral("--sqlite needs the folder of the database."));
        } else if (a == u"--postgres") {
            o.conninfo = valueOf(a);
            if (o.conninfo.isEmpty())
                return usage(QStringLiteral("--postgres needs a connection string."));
        } else if (a == u"--patients") {
            bool ok = false;
            // An empty text is no number either, so a missing value leaves `ok` false.
            o.patients = valueOf(a).toLongLong(&ok);
            if (!ok || o.patients < 0)
                return usage(QStringLiteral("--patients needs a number of patients (0 or more)."));
        } else if (a == u"--data") {
            o.dataDir = valueOf(a);
            if (o.dataDir.isEmpty())
                return usage(QStringLiteral("--data needs a folder."));
        } else if (a.startsWith(u"-")) {
            return usage(QStringLiteral("unknown option %1").arg(a));
        } else if (o.command.isEmpty()) {
            o.command = a;
            // Everything after match or duplicates belongs to that command, so the database option
            // must come before it. With "--sqlite DIR match --limit 3", commandArgs becomes
            // "--limit 3" and the loop ends.
            if (MatchCommands::handles(a)) {
                o.commandArgs = args;
                args.clear();
            }
        } else {
            return usage(QStringLiteral("unexpected argument %1").arg(a));
        }
    }
    // True when both are given or neither is; exactly one database is wanted.
    if (o.sqliteDir.isEmpty() == o.conninfo.isEmpty())
        return usage(QStringLiteral("give either --sqlite DIR or --postgres CONNINFO."));
    static const QStringList commands{QStringLiteral("create"), QStringLiteral("seed"),
                                      QStringLiteral("fill"), QStringLiteral("info"),
                                      QStringLiteral("upgrade"), QStringLiteral("match"), QStringLiteral("duplicates")};
    // An empty command is not in the list either, so a missing one is caught here too.
    if (!commands.contains(o.command))
        return usage(o.command.isEmpty() ? QStringLiteral("no command given.")
                                         : QStringLiteral("unknown command %1").arg(o.command));
    if (o.command == u"fill" && o.patients < 0)
        return usage(QStringLiteral("fill needs --patients N."));
    // An option that the command would ignore is refused, so a slip on the command line does not
    // pass unnoticed.
    if (o.command != u"fill" && o.patients >= 0)
        return usage(QStringLiteral("--patients belongs to fill."));
    if (o.command != u"seed" && !o.dataDir.isEmpty())
        return usage(QStringLiteral("--data belongs to seed."));
    // Checked before the database is opened, so a wrong option ends with the usage text and status
    // 2; the same fault thrown from run would give status 1. Other commands have no commandArgs
    // and pass.
    if (const QString problem = MatchCommands::checkArguments(o.command, o.commandArgs); !problem.isEmpty())
        return usage(problem);

    // Failures from here on are reported as one line without the usage text, since the command
    // line itself was right.
    try {
        return run(o);
    } catch (const Error& e) {
        err(e.description());
        return 1;
    } catch (const std::exception& e) {
        err(QString::fromLocal8Bit(e.what()));
        return 1;
    }
}
