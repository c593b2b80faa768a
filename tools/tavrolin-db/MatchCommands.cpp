/*
 * Runs the two commands of the duplicate finder: match turns typed patients into ranked
 * candidates, duplicates turns tbMaster into a list of likely pairs. The same parse serves
 * checkArguments, which only wants the problem text, and run, which fills the options again before
 * it picks the command. match takes one CSV record at a time through CsvReader, checks it and
 * hands it to PatientMatcher. duplicates reads the table in three differently sorted passes, and
 * all of them feed one Pairs, whose map is printed only after the last pass. Results go to
 * standard output, problems and progress to standard error.
 */
#include "MatchCommands.h"
#include "ToolMessages.h"

#include "Tavrolin/patients/MatchKeys.h"
#include "Tavrolin/patients/PatientMatcher.h"
#include "Tavrolin/platform/Clock.h"
#include "Tavrolin/platform/DateText.h"
#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/db/DbConnection.h"
#include "Tavrolin/platform/db/Recordset.h"

#include <QElapsedTimer>
#include <QHash>
#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <unistd.h>

namespace Tavrolin::MatchCommands {

namespace {

// ---- CSV (RFC 4180) ----------------------------------------------------------------------

QByteArray csvField(const QString& text)
{
    // Only a field with a comma, a quote or a line break is wrapped in quotes. Inner quotes are
    // doubled before the wrapping, or the outer ones would be doubled too: a"b,c becomes "a""b,c".
    QByteArray s = text.toUtf8();
    if (s.contains(',') || s.contains('"') || s.contains('\n') || s.contains('\r')) {
        s.replace("\"", "\"\"");
        return '"' + s + '"';
    }
    return s;
}

void writeRecord(std::FILE* f, const QStringList& fields)
{
    QByteArray line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i)
            line += ',';
        line += csvField(fields[i]);
    }
    // The line is built whole and ends in CR LF, whatever the platform's own line ending is.
    line += "\r\n";
    std::fwrite(line.constData(), 1, size_t(line.size()), f);
}

// Reads one record at a time; quoted fields may hold commas, quotes and line breaks.
class CsvReader {
public:
    explicit CsvReader(std::FILE* f) : m_file(f) {}

    // The next record's fields and the line it starts on; false at the end. `problem` is set
    // for a record that cannot be read (a quote left open at the end).
    bool next(QStringList& fields, qint64& line, QString& problem)
    {
        fields.clear();
        problem.clear();
        // One character is read ahead here, and the loop below starts with it: its for statement
        // has no first step and reads only after a turn.
        int c = std::getc(m_file);
        while (c == '\r' || c == '\n') {    // blank lines hold no record
            if (c == '\n')
                ++m_line;
            c = std::getc(m_file);
        }
        if (c == EOF)
            return false;
        line = m_line;
        QByteArray field;
        bool quoted = false;
        bool inQuotes = false;
        for (;; c = std::getc(m_file)) {
            if (inQuotes) {
                if (c == EOF) {
                    // The record is still returned as true, so the caller can name its line; the
                    // call after this one then finds the end of the file.
                    problem = QStringLiteral("a quoted field is not closed");
                    fields << QString::fromUtf8(field);
                    return true;
                }
                if (c == '"') {
                    // A quote inside quotes needs the character after it: a second quote stands
                    // for one literal quote, anything else closes the field. That other character
                    // is pushed back, so the next turn treats it as a comma, line end or text.
                    const int d = std::getc(m_file);
                    if (d == '"') {
                        field += '"';
                    } else {
                        inQuotes = false;
                        std::ungetc(d, m_file);
                    }
                } else {
                    if (c == '\n')
                        ++m_line;
                    field += char(c);
                }
                continue;
            }
            // A quote opens a quoted field only as the field's first character; later ones are
            // kept as text. `quoted` stays set after the closing quote, so an empty quoted field
            // cannot be opened a second time.
            if (c == '"' && field.isEmpty() && !quoted) {
                inQuotes = quoted = true;
            } else if (c == ',') {
                fields << QString::fromUtf8(field);
                field.clear();
                // The end of the file ends a record just as a line feed does, so a last line
                // without a line break is not lost.
                quoted = false;
            } else if (c == '\n' || c == EOF) {
                // Lines are split at the LF, so the CR of a CR LF pair is still at the end of the
                // last field and is cut off here.
                if (field.endsWith('\r'))
                    field.chop(1);
                fields << QString::fromUtf8(field);
                if (c == '\n')
                    ++m_line;
                return true;
            } else {
                field += char(c);
            }
        }
    }

private:
    std::FILE* m_file;
    // Counts physical lines from 1, including blank lines and breaks inside quotes, so messages
    // match what a text editor shows.
    qint64 m_line = 1;
};

using TavrolinDbTool::err;

QString scoreText(double score)
{
    // Fixed notation with three decimals and a point in every locale, so 0.9 is written as 0.900
    // and no decimal comma can appear in the CSV.
    return QString::number(score, 'f', 3);
}

// ---- match -------------------------------------------------------------------------------

struct MatchOptions {
    // Candidates asked for per typed patient; parse accepts nothing below 1.
    int limit = 5;
    // Empty means standard input.
    QString input;
    // Ends the answer to each input record with a blank line and a flush, for a caller that sends
    // one record and waits.
    bool stream = false;
};

struct DuplicateOptions {
    // The weakest grade that is still listed.
    MatchGrade grade = MatchGrade::Probable;
};

// Tells three results apart: a null QDate when no date was typed, which is allowed, a valid date,
// or nullopt with `problem` set.
std::optional<QDate> birthDate(const QString& text, QString& problem)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QDate();
    // The ISO form needs all ten characters, so 2001-2-3 is refused. The other form needs exactly
    // two slashes and no space before DateText sees it. Anything else leaves d invalid.
    QDate d;
    if (t.size() == 10 && t[4] == u'-' && t[7] == u'-')
        d = QDate::fromString(t, u"yyyy-MM-dd");
    else if (t.count(u'/') == 2 && !t.contains(u' '))
        d = DateText::parseDate(t);
    if (!d.isValid()) {
        problem = QStringLiteral("BirthDate \"%1\" is not a date (YYYY-MM-DD or MM/DD/YYYY)").arg(t.left(40));
        return std::nullopt;
    }
    // A date in the future or before the year 1850 is refused: 1849-12-31 fails, 1850-01-01
    // passes.
    if (d > Clock::today() || d.year() < 1850) {
        problem = QStringLiteral("BirthDate \"%1\" is impossible").arg(t);
        return std::nullopt;
    }
    return d;
}

int match(DbConnection& db, const MatchOptions& o)
{
    std::FILE* in = stdin;
    if (!o.input.isEmpty()) {
        in = std::fopen(o.input.toLocal8Bit().constData(), "rb");
        if (!in) {
            err(QStringLiteral("cannot read %1").arg(o.input));
            return 1;
        }
    }
    // Closes the input file on every way out, exceptions included, but leaves standard input open.
    struct Closer {
        std::FILE* f;
        ~Closer() { if (f != stdin) std::fclose(f); }
    } closer{in};

    std::FILE* out = stdout;
    writeRecord(out, {QStringLiteral("id"), QStringLiteral("rank"), QStringLiteral("HospNum"), QStringLiteral("score"),
                      QStringLiteral("grade"), QStringLiteral("reasons")});
    // Flushed before any input is read, so a caller at the other end of a pipe has the header row
    // at once.
    std::fflush(out);

    CsvReader reader(in);
    QStringList header;
    qint64 line = 0;
    QString problem;
    if (!reader.next(header, line, problem)) {
        err(QStringLiteral("line 1: no header row"));
        return 1;
    }
    // A byte order mark left on the first name would keep that column from being found.
    if (!header.isEmpty() && header.front().startsWith(QChar(0xFEFF)))
        header.front().remove(0, 1);
    // Columns are found by name, trimmed and in lower case, so their order and case are free. When
    // a name comes twice, the later column wins.
    QHash<QString, int> column;
    for (int i = 0; i < header.size(); ++i)
        column.insert(header[i].trimmed().toLower(), i);
    if (!column.contains(QStringLiteral("id"))) {
        err(QStringLiteral("line %1: the header has no id column").arg(line));
        return 1;
    }

    const PatientMatcher matcher(db);
    bool malformed = false;
    QStringList fields;
    while (reader.next(fields, line, problem)) {
        // A column the header lacks reads as empty. The check against fields.size() matters
        // because the id is fetched even from a record already found too short.
        auto value = [&](const char* name) {
            const int i = column.value(QString::fromLatin1(name).toLower(), -1);
            return i >= 0 && i < fields.size() ? fields[i] : QString();
        };
        // The checks below each run only while `problem` is empty, so the first fault found is the
        // one reported.
        if (problem.isEmpty() && fields.size() != header.size())
            problem = QStringLiteral("%1 fields where the header has %2").arg(fields.size()).arg(header.size());
        PatientDemographics d;
        const QString id = value("id");
        if (problem.isEmpty() && id.trimmed().isEmpty())
            problem = QStringLiteral("no id");
        if (problem.isEmpty()) {
            for (const QString& f : fields) {
                if (f.contains(QChar(0))) {
                    problem = QStringLiteral("a field holds the character NUL");
                    break;
                }
            }
        }
        if (problem.isEmpty()) {
            // A null date from an empty field passes here and leaves the birth date unset; a bad
            // one sets `problem`.
            if (const std::optional<QDate> date = birthDate(value("BirthDate"), problem))
                d.birthDate = *date;
        }
        const QString sex = value("Sex").trimmed();
        if (problem.isEmpty() && !sex.isEmpty() && sex != u"M" && sex != u"F")
            problem = QStringLiteral("Sex \"%1\" is not M, F or empty").arg(sex.left(20));
        // A malformed record costs only itself: it is reported with its line, the loop goes on,
        // and the exit status becomes 1 at the end.
        if (!problem.isEmpty()) {
            err(QStringLiteral("line %1: %2").arg(line).arg(problem));
            malformed = true;
            if (o.stream) {
                // A refused record also gets its blank line, so a streaming caller still receives
                // one end mark per record and does not wait for an answer that never comes.
                std::fputs("\r\n", out);
                std::fflush(out);
            }
            continue;
        }
        d.lastName = value("LastName");
        d.firstName = value("FirstName");
        d.middleName = value("MiddleName");
        d.sex = sex;
        d.cityMunicipalityPsgc = value("CityMunicipalityPSGC");
        d.barangay = value("Barangay");
        d.houseStreet = value("HouseStreet");
        d.cellNum = value("CellNum");
        // With no candidates no row is written; in stream mode the blank line alone is then the
        // answer.
        const std::vector<MatchCandidate> found = matcher.findCandidates(d, o.limit);
        int rank = 0;
        for (const MatchCandidate& c : found) {
            writeRecord(out, {id, QString::number(++rank), c.hospNum, scoreText(c.score), gradeText(c.grade),
                              c.reasons.join(QStringLiteral("; "))});
        }
        if (o.stream) {
            std::fputs("\r\n", out);
            std::fflush(out);
        }
    }
    std::fflush(out);
    return malformed ? 1 : 0;
}

// ---- duplicates --------------------------------------------------------------------------

class Progress {
public:
    // Whether standard error is a terminal decides the form: there one line is rewritten by a
    // carriage return, elsewhere each report is a line of its own.
    explicit Progress(qint64 total) : m_total(total), m_terminal(::isatty(fileno(stderr))) { m_timer.start(); }
    void show(int pass, qint64 done, bool last = false)
    {
        // Reports every 20000 rows and at the end of a pass.
        if (!last && done % 20000 != 0)
            return;
        std::fprintf(stderr, "%sduplicates: pass %d of 3, %lld of %lld rows, %lld pairs, %.0f s%s",
                     m_terminal ? "\r" : "", pass, (long long)done, (long long)m_total, (long long)pairs,
                     m_timer.elapsed() / 1000.0, m_terminal && !last ? "" : "\n");
        std::fflush(stderr);
    }
    // Counted up by Pairs::compare, and not reset between passes.
    qint64 pairs = 0;

private:
    // The rows of the whole table. Each pass filters its rows, so a pass may finish with fewer
    // than this.
    qint64 m_total;
    bool m_terminal;
    QElapsedTimer m_timer;
};

struct Pairs {
    MatchGrade least;
    // Keyed by the two hospital numbers, the smaller first, so a pair met in either order or in
    // several passes has one entry.
    std::map<std::pair<QString, QString>, MatchComparison> found;
    Progress* progress = nullptr;

    // Weighs two records unless they are the same one or their pair is already kept. A2 and A1, in
    // either order, get the key (A1, A2) and are weighed as compare(A2, A1), so the result does
    // not depend on which pass met them.
    void compare(const MatchSubject& a, const MatchSubject& b)
    {
        if (a.d.hospNum == b.d.hospNum)
            return;
        const bool ordered = a.d.hospNum < b.d.hospNum;
        std::pair<QString, QString> key = ordered ? std::pair(a.d.hospNum, b.d.hospNum) : std::pair(b.d.hospNum, a.d.hospNum);
        if (found.count(key))
            return;
        // The pair is weighed as the later registration typed against the earlier record.
        MatchComparison c = ordered ? PatientMatcher::compare(b, a) : PatientMatcher::compare(a, b);
        // No grade means no match. The comparison relies on MatchGrade's values rising with the
        // strength of the match.
        if (c.grade && *c.grade >= least) {
            found.emplace(std::move(key), std::move(c));
            ++progress->pairs;
        }
    }
    void within(const std::vector<MatchSubject>& group)
    {
        // Compares each pair of the group once, so the work grows with the square of its size: 4
        // rows take 6 comparisons, 100 take 4950.
        for (size_t i = 0; i < group.size(); ++i) {
            for (size_t j = i + 1; j < group.size(); ++j)
                compare(group[i], group[j]);
        }
    }
};

// Builds a query over tbMaster with the columns PatientMatcher::readRow needs. The three arguments
// become part of the SQL text itself; the callers pass only fixed text and key expressions, and
// extraColumns brings its own leading comma.
Statement selectAll(const QString& extraColumns, const QString& where, const QString& order)
{
    Statement st;
    st.sql(u"select ").sql(PatientMatcher::selectColumns()).sql(extraColumns).sql(u" from ")
        .table(QStringLiteral("Patient_Data.dbo.tbMaster"));
    if (!where.isEmpty())
        st.sql(u" where ").sql(where);
    st.sql(u" order by ").sql(order);
    return st;
}

int duplicates(DbConnection& db, const DuplicateOptions& o)
{
    Recordset count = db.query(Statement(u"select count(*) as n from ").table(QStringLiteral("Patient_Data.dbo.tbMaster")));
    Progress progress(count.value(QStringLiteral("n")).toLongLong());
    count.Close();
    Pairs pairs{o.grade, {}, &progress};

    // The surname key is applied to last and middle names alike, which is what lets pass 3 compare
    // one with the other. The parentheses keep each expression whole inside a larger condition.
    const MatchKeys::Expression& sk = MatchKeys::surnameKey();
    const MatchKeys::Expression& fk = MatchKeys::firstNameKey();
    const QString lastKey = u'(' + sk.around(QStringLiteral("LastName")) + u')';
    const QString middleKey = u'(' + sk.around(QStringLiteral("MiddleName")) + u')';
    const QString firstKey = u'(' + fk.around(QStringLiteral("FirstName")) + u')';

    // Pass 1: one birth date; pass 2: one surname sound with one first-name beginning. Rows
    // come in key order, so a group is whole when the key changes.
    auto groups = [&](int pass, const Statement& st, const QStringList& keyColumns) {
        Recordset rs = db.query(st);
        std::vector<MatchSubject> group;
        QStringList groupKey;
        qint64 done = 0;
        for (; !rs.isEOF(); rs.MoveNext()) {
            QStringList key;
            for (const QString& k : keyColumns)
                key << rs.text(k);
            // This works only because each query sorts by the columns in keyColumns; unsorted rows
            // would split a group and lose pairs.
            if (key != groupKey) {
                // An empty first key part, such as a surname that yields no key, would throw
                // unrelated records together, so that group is dropped. An empty second part is
                // let through.
                if (!groupKey.isEmpty() && !groupKey.front().isEmpty())
                    pairs.within(group);
                group.clear();
                groupKey = key;
            }
            group.emplace_back(PatientMatcher::readRow(rs));
            progress.show(pass, ++done);
        }
        // No key change follows the last group, so it is compared here.
        if (!groupKey.isEmpty() && !groupKey.front().isEmpty())
            pairs.within(group);
        rs.Close();
        progress.show(pass, done, true);
    };
    groups(1, selectAll(QString(), QStringLiteral("BirthDate is not null"), QStringLiteral("BirthDate")),
           {QStringLiteral("BirthDate")});
    groups(2, selectAll(QStringLiteral(", %1 as k1, %2 as k2").arg(lastKey, firstKey),
                        QStringLiteral("LastName is not null"), QStringLiteral("%1, %2").arg(lastKey, firstKey)),
           {QStringLiteral("k1"), QStringLiteral("k2")});

    // Pass 3: a married woman's maiden surname as another record's middle name: each group of
    // middle-name keys against the records whose last name has that key.
    {
        // Records marked M are left out. The test for null is needed because in SQL a null Sex
        // compared with 'M' is not true, and those rows would drop out too.
        Recordset rs = db.query(selectAll(QStringLiteral(", %1 as k1, %2 as k2").arg(middleKey, firstKey),
                                          QStringLiteral("MiddleName is not null and (Sex is null or upper(Sex) <> 'M')"),
                                          QStringLiteral("%1, %2").arg(middleKey, firstKey)));
        std::vector<MatchSubject> group;
        QString k1, k2;
        qint64 done = 0;
        // Fetches the records whose last name has the group's middle-name key and whose first name
        // has the same key, then compares each with the whole group. A record that meets itself
        // here is skipped by Pairs::compare.
        auto flush = [&] {
            if (group.empty() || k1.isEmpty())
                return;
            Statement st;
            st.sql(u"select ").sql(PatientMatcher::selectColumns()).sql(u" from ")
                .table(QStringLiteral("Patient_Data.dbo.tbMaster")).sql(u" where ").sql(lastKey).sql(u" = ").text(k1)
                .sql(u" and ").sql(firstKey).sql(u" = ").text(k2);
            // Limits how many records one common name can bring in for comparison.
            st.rowLimit(PatientMatcher::kBlockRows);
            Recordset maiden = db.query(st);
            for (; !maiden.isEOF(); maiden.MoveNext()) {
                const MatchSubject m(PatientMatcher::readRow(maiden));
                for (const MatchSubject& g : group)
                    pairs.compare(m, g);
            }
            maiden.Close();
        };
        for (; !rs.isEOF(); rs.MoveNext()) {
            const QString a = rs.text(QStringLiteral("k1"));
            const QString b = rs.text(QStringLiteral("k2"));
            if (a != k1 || b != k2) {
                flush();
                group.clear();
                k1 = a;
                k2 = b;
            }
            group.emplace_back(PatientMatcher::readRow(rs));
            progress.show(3, ++done);
        }
        // The last group has no key change after it to flush it.
        flush();
        rs.Close();
        progress.show(3, done, true);
    }

    writeRecord(stdout, {QStringLiteral("HospNum1"), QStringLiteral("HospNum2"), QStringLiteral("score"),
                         QStringLiteral("grade"), QStringLiteral("reasons")});
    // The map is sorted, so the rows come out by HospNum1, then HospNum2.
    for (const auto& [key, c] : pairs.found) {
        writeRecord(stdout, {key.first, key.second, scoreText(c.score), gradeText(*c.grade),
                             c.reasons.join(QStringLiteral("; "))});
    }
    std::fflush(stdout);
    return 0;
}

// Reads the options of one command into its own struct; an option of the other command counts as
// unexpected. On false, `problem` holds the message.
bool parse(const QString& command, const QStringList& args, MatchOptions& m, DuplicateOptions& d, QString& problem)
{
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (command == u"match" && a == u"--limit") {
            bool ok = false;
            // Without a value `ok` stays false, so a missing number and a bad one get the same
            // message.
            m.limit = hasValue ? args[++i].toInt(&ok) : 0;
            if (!ok || m.limit < 1) {
                problem = QStringLiteral("--limit needs a number of candidates (1 or more).");
                return false;
            }
        } else if (command == u"match" && a == u"--input") {
            if (!hasValue || args[i + 1].isEmpty()) {
                problem = QStringLiteral("--input needs a file.");
                return false;
            }
            m.input = args[++i];
        } else if (command == u"match" && a == u"--stream") {
            m.stream = true;
        } else if (command == u"duplicates" && a == u"--grade") {
            const std::optional<MatchGrade> g = hasValue ? gradeFromText(args[++i]) : std::nullopt;
            if (!g) {
                problem = QStringLiteral("--grade needs certain, probable or possible.");
                return false;
            }
            d.grade = *g;
        } else {
            problem = QStringLiteral("unexpected argument %1 for %2").arg(a, command);
            return false;
        }
    }
    return true;
}

} // namespace

bool handles(const QString& command)
{
    return command == u"match" || command == u"duplicates";
}

QString checkArguments(const QString& command, const QStringList& arguments)
{
    // The parsed options are thrown away; only the message counts. A command that is not one of
    // these two passes as long as it has no arguments.
    MatchOptions m;
    DuplicateOptions d;
    QString problem;
    parse(command, arguments, m, d, problem);
    return problem;
}

int run(DbConnection& db, const QString& command, const QStringList& arguments)
{
    MatchOptions m;
    DuplicateOptions d;
    QString problem;
    // main has already checked the arguments, so this throws only for a caller that skipped
    // checkArguments.
    if (!parse(command, arguments, m, d, problem))
        throw Error(Error::InvalidProcedureCall, problem);
    // Whatever is not match runs duplicates, so callers ask handles first.
    return command == u"match" ? match(db, m) : duplicates(db, d);
}

} // namespace Tavrolin::MatchCommands
