/*
 * Looks up addresses line by line and writes the matches as CSV rows. The arguments are checked in
 * full before the input or the database is opened, so a usage mistake ends with 2 and no output.
 * One AddressFinder then serves the whole run. A line that cannot be answered is reported and
 * turns the exit code to 1, but reading goes on; a failure to open the input or the database ends
 * the run with 1.
 */
#include "AddressCommand.h"
#include "ToolMessages.h"

#include "Tavrolin/entry/AddressFinder.h"
#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/db/Connect.h"
#include "Tavrolin/platform/db/DbConnection.h"

#include <QFile>
#include <QStringDecoder>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdio.h>

namespace Tavrolin::Tool {

namespace {

const char* const kUsage =
    "usage: tavrolin-db (--sqlite DIR | --postgres CONNINFO) address [--limit N] [--input FILE] [--stream]\n"
    "  reads one address a line (UTF-8) from FILE or standard input and writes\n"
    "  line,rank,Barangay,CityMunicipalityPSGC,ZipCode,score,label as CSV on standard output\n";

using TavrolinDbTool::err;

int usage(const QString& problem)
{
    err(problem);
    std::fputs(kUsage, stderr);
    return 2;
}

// Quotes a field only when it holds a comma, a quote or a line break, and doubles the quotes
// inside: A "B", C becomes "A ""B"", C".
QString csv(const QString& field)
{
    if (!field.contains(u',') && !field.contains(u'"') && !field.contains(u'\n') && !field.contains(u'\r'))
        return field;
    QString quoted = field;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// Without a flush the bytes may wait in stdout's buffer, which a caller reading from a pipe would
// notice as a missing answer.
void write(const QByteArray& bytes, bool flush)
{
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    if (flush)
        std::fflush(stdout);
}

} // namespace

bool isAddressCommand(const QStringList& args)
{
    // The command is the first word that is neither an option nor an option's value.
    for (qsizetype i = 0; i < args.size(); ++i) {
        // These options take a value, which is skipped so that it is not mistaken for the command:
        // in "--data address seed" the first free word is seed, and the answer is false.
        // addressCommand itself refuses --data and --patients; they are listed here only to step
        // over their values.
        const QString& a = args[i];
        if (a == u"--sqlite" || a == u"--postgres" || a == u"--limit" || a == u"--input" || a == u"--data"
            || a == u"--patients") {
            ++i;
            continue;
        }
        if (a.startsWith(u'-'))
            continue;
        return a == u"address";
    }
    return false;
}

int addressCommand(const QStringList& arguments)
{
    QStringList args = arguments;
    QString sqliteDir, conninfo, inputFile;
    int limit = 5;
    bool stream = false;
    bool command = false;
    while (!args.isEmpty()) {
        const QString a = args.takeFirst();
        // Takes the next argument whatever it looks like, or gives an empty string when none is
        // left. The callers below treat an empty value as a missing one.
        auto value = [&]() { return args.isEmpty() ? QString() : args.takeFirst(); };
        if (a == u"--sqlite") {
            sqliteDir = value();
            if (sqliteDir.isEmpty())
                return usage(QStringLiteral("--sqlite needs the folder of the database."));
        } else if (a == u"--postgres") {
            conninfo = value();
            if (conninfo.isEmpty())
                return usage(QStringLiteral("--postgres needs a connection string."));
        } else if (a == u"--limit") {
            bool ok = false;
            // A missing value is an empty string, which toInt refuses, so it gets the same message
            // as a word or a number below 1.
            limit = value().toInt(&ok);
            if (!ok || limit < 1)
                return usage(QStringLiteral("--limit needs a number of results (1 or more)."));
        } else if (a == u"--input") {
            inputFile = value();
            if (inputFile.isEmpty())
                return usage(QStringLiteral("--input needs a file."));
        } else if (a == u"--stream") {
            stream = true;
        } else if (a == u"address" && !command) {
            // The command word is accepted once; a second "address" falls through to the
            // unexpected arguments.
            command = true;
        } else {
            return usage(QStringLiteral("unexpected argument %1").arg(a));
        }
    }
    // Equal emptiness means that both databases were named or neither was.
    if (sqliteDir.isEmpty() == conninfo.isEmpty())
        return usage(QStringLiteral("give either --sqlite DIR or --postgres CONNINFO."));

    FILE* input = stdin;
    if (!inputFile.isEmpty()) {
        input = std::fopen(QFile::encodeName(inputFile).constData(), "rb");
        if (!input) {
            err(QStringLiteral("cannot read %1: %2").arg(inputFile, QString::fromLocal8Bit(std::strerror(errno))));
            return 1;
        }
    }
    // Closes the input on every way out from here, exceptions included, but leaves stdin open
    // because this function did not open it.
    struct Closer {
        FILE* f;
        ~Closer()
        {
            if (f != stdin)
                std::fclose(f);
        }
    } closer{input};

    try {
        const std::unique_ptr<DbConnection> db =
            sqliteDir.isEmpty() ? openPostgres(conninfo) : openSqlite(sqliteDir, false);
        AddressFinder finder(*db);
        // Flushed even without --stream, so the header is out before the first line is waited for.
        write("line,rank,Barangay,CityMunicipalityPSGC,ZipCode,score,label\n", true);
        int status = 0;
        qint64 line = 0;
        while (true) {
            // A line at a time, so that a caller typing into a pipe gets each answer at once.
            char* buffer = nullptr;
            size_t capacity = 0;
            // With a null buffer getline allocates one for each line, whatever its length, and it
            // has to be freed even when the read fails. A negative result means the end of the
            // input or a read error, and both end the loop.
            const ssize_t read = ::getline(&buffer, &capacity, input);
            QByteArray bytes = read >= 0 ? QByteArray(buffer, qsizetype(read)) : QByteArray();
            std::free(buffer);
            if (read < 0)
                break;
            // Counts every line read, blank and refused ones too, so the number in a row or
            // message matches the line's place in the input, starting at 1.
            ++line;
            // Strips the line ending, so files with CR LF and a last line without any ending give
            // the same text.
            while (bytes.endsWith('\n') || bytes.endsWith('\r'))
                bytes.chop(1);
            QByteArray outText;
            // Made anew for each line and stateless, so a sequence cut off at the line's end is an
            // error here and cannot spill into the next line.
            QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            const QString text = utf8(bytes);
            if (utf8.hasError() || bytes.contains('\0')) {
                err(QStringLiteral("line %1: not a UTF-8 text%2").arg(line).arg(
                    bytes.contains('\0') ? QStringLiteral(" (it holds a NUL character)") : QString()));
                status = 1;
            } else {
                try {
                    const std::vector<AddressMatch> matches = finder.find(text, limit);
                    // Ranks are written from 1 in the order the finder returned the matches; the
                    // score has three decimals, so 0.5 shows as 0.500.
                    for (int rank = 0; rank < int(matches.size()); ++rank) {
                        const AddressMatch& m = matches[rank];
                        const QString row = QStringLiteral("%1,%2,%3,%4,%5,%6,%7\n")
                                                .arg(line)
                                                .arg(rank + 1)
                                                .arg(csv(m.barangay), csv(m.municipalityKey), csv(m.zipCode))
                                                .arg(m.score, 0, 'f', 3)
                                                .arg(csv(m.label()));
                        outText += row.toUtf8();
                    }
                } catch (const Error& e) {
                    err(QStringLiteral("line %1: %2").arg(line).arg(e.description()));
                    status = 1;
                }
            }
            // A blank line closes each answer, also when there are no matches or the line was
            // refused, so a caller knows when to stop reading and send the next address.
            if (stream)
                outText += '\n';
            write(outText, stream);
        }
        std::fflush(stdout);
        return status;
    } catch (const Error& e) {
        err(e.description());
        return 1;
    }
}

} // namespace Tavrolin::Tool
