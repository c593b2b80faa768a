#pragma once

// How a table stores one column: what the schema creates for it. The record's row tables give
// theirs beside each column (record/RecordFields.h); the schema (schema/SchemaTables.cpp) makes
// every table from such columns.

#include <QString>

namespace Tavrolin {

struct StoredColumn {
    enum class Type { Text, Date, DateTime, SmallInt, Integer, BigInt };

    QString name;
    Type type = Type::Text;
    int width = 0;           // for text: the widest value expected (documentation; no backend limits it)
    bool noCase = false;     // searched by prefix patterns: case-insensitive collation on SQLite
    bool notNull = false;
    // Holds a case fold (SqlDialect::foldedText) and is compared byte by byte (COLLATE "C" on
    // PostgreSQL), so that a prefix is one range of an index on it whatever the database's locale.
    bool folded = false;

    // The same column under the table's own spelling, where the statements spell it otherwise.
    StoredColumn spelled(const char* spelling) const
    {
        StoredColumn c = *this;
        c.name = QString::fromLatin1(spelling);
        return c;
    }
};

// The columns by kind, unnamed; the table's description names them.
namespace Stored {

inline StoredColumn text(int width = 0) { return {QString(), StoredColumn::Type::Text, width}; }
inline StoredColumn key(int width) { return {QString(), StoredColumn::Type::Text, width, false, true}; }
inline StoredColumn nocase(int width) { return {QString(), StoredColumn::Type::Text, width, true}; }
inline StoredColumn date() { return {QString(), StoredColumn::Type::Date}; }
inline StoredColumn dateTime() { return {QString(), StoredColumn::Type::DateTime}; }
inline StoredColumn smallInt() { return {QString(), StoredColumn::Type::SmallInt}; }
inline StoredColumn bigInt() { return {QString(), StoredColumn::Type::BigInt}; }

// The widths the tables share.
inline constexpr int kName = 60;       // a person's name part
inline constexpr int kWholeName = 200; // first|middle|last of a relative
inline constexpr int kAddress = 250;
inline constexpr int kPhone = 30;
inline constexpr int kHospNum = 20;
inline constexpr int kIdNum = 20;
inline constexpr int kCode = 20;
inline constexpr int kDesc = 150;

} // namespace Stored

} // namespace Tavrolin
