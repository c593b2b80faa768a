/*
 * Turns CSV text into a table of header names and typed-as-text values in a single pass over the
 * characters. readCsv loads and decodes the bytes, then hands the text to parseCsv, which walks it
 * with a small set of flags. A comma closes a field and a line feed closes a record; the first
 * record that is not blank becomes the header, and later ones are measured against it. Problems
 * are raised as Error, so a caller gets a whole table or none.
 */
#include "schema/Csv.h"

#include "Tavrolin/platform/Error.h"

#include <QFile>
#include <QStringDecoder>

namespace Tavrolin::Schema {

namespace {

[[noreturn]] void fail(const QString& source, int line, const QString& what)
{
    throw Error(Error::InvalidProcedureCall, QStringLiteral("%1, line %2: %3").arg(source).arg(line).arg(what));
}

} // namespace

CsvTable parseCsv(const QString& input, const QString& source)
{
    CsvTable out;
    QStringView text(input);
    // A byte order mark left in the text would otherwise become part of the first header name,
    // since trimmed() does not remove it.
    if (text.startsWith(QChar(0xFEFF)))
        text = text.mid(1);

    QVariantList record;
    QString field;
    bool quoted = false;      // the current field began with a quote
    bool inQuotes = false;    // inside the quotes of that field
    bool fieldStarted = false;
    int line = 1;
    int recordLine = 1;
    bool headerDone = false;

    auto endField = [&] {
        if (!fieldStarted && !quoted)
            record.append(QVariant());
        else
            record.append(QVariant(field));
        field.clear();
        quoted = false;
        fieldStarted = false;
    };
    auto endRecord = [&] {
        endField();
        // A line without characters yields one NULL field and is dropped, so in a one-column table
        // an empty line adds no row.
        if (record.size() == 1 && record.front().isNull()) {   // blank line
            record.clear();
            return;
        }
        if (!headerDone) {
            for (const QVariant& v : record)
                out.header << v.toString().trimmed();
            headerDone = true;
        } else {
            if (record.size() != out.header.size()) {
                fail(source, recordLine, QStringLiteral("%1 fields where the header names %2")
                                             .arg(record.size()).arg(out.header.size()));
            }
            out.rows.push_back(std::move(record));
        }
        record = QVariantList();
    };

    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (inQuotes) {
            if (c == u'"') {
                // A doubled quote stands for one quote; the extra step skips its second half,
                // which would otherwise close the field.
                if (i + 1 < text.size() && text.at(i + 1) == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                if (c == u'\n')
                    ++line;
                field += c;
            }
            continue;
        }
        if (c == u'"') {
            if (fieldStarted || quoted)
                fail(source, line, QStringLiteral("a quote inside an unquoted field"));
            quoted = true;
            inQuotes = true;
        } else if (c == u',') {
            endField();
        } else if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
            continue;
        } else if (c == u'\n') {
            endRecord();
            ++line;
            recordLine = line;
        } else {
            if (quoted)
                fail(source, line, QStringLiteral("text after the closing quote of a field"));
            field += c;
            fieldStarted = true;
        }
    }
    if (inQuotes)
        fail(source, recordLine, QStringLiteral("a quoted field is not closed"));
    // Picks up a last record that has no line end. For "a," the record already holds one value,
    // and endRecord adds the NULL after the comma.
    if (fieldStarted || quoted || !record.isEmpty())
        endRecord();
    return out;
}

CsvTable readCsv(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        throw Error(Error::InvalidProcedureCall,
                    QStringLiteral("Cannot read %1: %2").arg(path, f.errorString()));
    }
    const QByteArray bytes = f.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError())
        throw Error(Error::InvalidProcedureCall, QStringLiteral("%1 is not UTF-8 text.").arg(path));
    return parseCsv(text, path);
}

} // namespace Tavrolin::Schema
