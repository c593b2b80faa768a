#pragma once

// Comma-separated values as RFC 4180 writes them: fields in double quotes may hold commas,
// line breaks and doubled quotes; UTF-8 text; CRLF or LF line ends.

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

namespace Tavrolin::Schema {

struct CsvTable {
    QStringList header;
    // One list per record, as many values as the header has names. An empty field without
    // quotes is NULL; a quoted empty field ("") is the empty text.
    std::vector<QVariantList> rows;
};

// Parses the text; a record with another number of fields than the header, or an open quote
// at the end, raises Error naming `source` and the line.
CsvTable parseCsv(const QString& text, const QString& source);
CsvTable readCsv(const QString& path);

} // namespace Tavrolin::Schema
