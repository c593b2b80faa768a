/*
 * Prints a patient's history as CSV, either as the list of changes or, with --as-of, as the state
 * at one moment. The arguments are parsed and checked first, then the database is opened and the
 * record read into a RecordHistory, from which both the CSV and its notes are made. Exit codes are
 * 0 for a printed history, 1 for an unknown patient or a failure, and 2 for bad arguments.
 */
#include "HistoryCommand.h"
#include "ToolMessages.h"

#include "Tavrolin/audit/HistoryCsv.h"
#include "Tavrolin/audit/RecordHistory.h"
#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/db/Connect.h"
#include "Tavrolin/platform/db/DbConnection.h"
#include "schema/Schema.h"

#include <QFileInfo>
#include <cstdio>

namespace Tavrolin::Tool {

namespace {

// Options followed by a value. Both functions below use this list, so they agree on which words
// are values; --data and --patients are in it to be stepped over, and historyCommand then refuses
// them.
const QStringList kValueOptions{QStringLiteral("--sqlite"), QStringLiteral("--postgres"),
                                QStringLiteral("--admission"), QStringLiteral("--as-of"),
                                QStringLiteral("--data"), QStringLiteral("--patients")};

using TavrolinDbTool::err;

int usage(const QString& problem)
{
    err(problem);
    std::fputs("usage: tavrolin-db (--sqlite DIR | --postgres CONNINFO) history HOSPNUM "
               "[--admission IDNUM] [--as-of YYYY-MM-DD[THH:MM]]\n", stderr);
    return 2;
}

// The schema's spelling of the names (PostgreSQL gives columns in lower case).
QString spelled(const QString& table, const QString& column)
{
    // A name the schema does not know comes back as it was given, so the CSV still shows it. An
    // empty column asks for the spelling of the table itself.
    const Schema::Table* t = Schema::table(table);
    if (!t)
        return column.isEmpty() ? table : column;
    if (column.isEmpty())
        return t->name;
    const Schema::Column* c = t->column(column);
    return c ? c->name : column;
}

} // namespace

// Finds the first word that is neither an option nor an option's value: "--sqlite history history"
// is true because of the second "history", as the first is the folder.
bool isHistoryCommand(const QStringList& args)
{
    for (int i = 0; i < args.size(); ++i) {
        if (kValueOptions.contains(args[i]))
            ++i;
        else if (!args[i].startsWith(u'-'))
            return args[i] == u"history";
    }
    return false;
}

int historyCommand(const QStringList& args)
{
    QString sqliteDir, conninfo, hospNum, idNum, moment;
    bool command = false, hasSqlite = false, hasPostgres = false, hasAdmission = false, hasMoment = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (kValueOptions.contains(a)) {
            // Refuses an empty value as well as a missing one, so a has-flag set below goes with a
            // non-empty string.
            if (i + 1 >= args.size() || args[i + 1].isEmpty())
                return usage(QStringLiteral("%1 needs a value.").arg(a));
            const QString value = args[++i];
            if (a == u"--sqlite")
                sqliteDir = value, hasSqlite = true;
            else if (a == u"--postgres")
                conninfo = value, hasPostgres = true;
            else if (a == u"--admission")
                idNum = value, hasAdmission = true;
            else if (a == u"--as-of")
                moment = value, hasMoment = true;
            else
                return usage(QStringLiteral("%1 does not belong to history.").arg(a));
        } else if (a.startsWith(u'-')) {
            return usage(QStringLiteral("unknown option %1").arg(a));
        } else if (!command) {
            // The first free word is taken without comparing it, which relies on isHistoryCommand
            // having accepted the same arguments.
            command = true;   // "history"
        } else if (hospNum.isEmpty()) {
            hospNum = a;
        } else {
            return usage(QStringLiteral("unexpected argument %1").arg(a));
        }
    }
    if (hasSqlite == hasPostgres)
        return usage(QStringLiteral("give either --sqlite DIR or --postgres CONNINFO."));
    if (hospNum.isEmpty())
        return usage(QStringLiteral("history needs a hospital number."));
    // A value of blanks gets past the emptiness check above and is caught here, instead of being
    // used as an admission number.
    if (hasAdmission && idNum.trimmed().isEmpty())
        return usage(QStringLiteral("--admission needs an admission number."));
    if (hasMoment && !RecordHistory::isMoment(moment))
        return usage(QStringLiteral("--as-of takes YYYY-MM-DD or YYYY-MM-DDTHH:MM, not %1.").arg(moment));

    try {
        std::unique_ptr<DbConnection> db;
        if (hasSqlite) {
            // Thrown inside the try, so a wrong folder is reported by the handler below and ends
            // with 1, not with 2 as a usage mistake does.
            if (!QFileInfo(sqliteDir).isDir())
                throw Error(Error::DatabaseError, QStringLiteral("%1 is not a folder.").arg(sqliteDir));
            db = openSqlite(sqliteDir, false);
        } else {
            db = openPostgres(conninfo);
        }
        // Without --admission idNum is still empty here.
        const RecordHistory history = RecordHistory::read(*db, hospNum, idNum);
        if (history.isEmpty()) {
            err(QStringLiteral("no patient %1: neither a row nor a history copy of it.").arg(hospNum));
            return 1;
        }
        QString csv;
        QStringList notes;
        if (hasMoment) {
            const RecordHistory::State state = history.asOf(moment);
            csv = historyStateCsv(state, spelled);
            notes = stateNotes(state);
        } else {
            csv = historyChangesCsv(history, spelled);
            notes = historyNotes(history);
        }
        std::fputs(csv.toUtf8().constData(), stdout);
        // Flushed before the notes are reported, so that the CSV comes first where both end up on
        // one terminal.
        std::fflush(stdout);
        for (const QString& note : notes)
            err(note);
        return 0;
    } catch (const Error& e) {
        err(e.description());
        return 1;
    } catch (const std::exception& e) {
        err(QString::fromLocal8Bit(e.what()));
        return 1;
    }
}

} // namespace Tavrolin::Tool
