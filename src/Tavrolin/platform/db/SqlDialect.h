#pragma once

#include "Tavrolin/tavrolin_export.h"

#include <QString>
#include <QVariant>

namespace Tavrolin {

class DbConnection;
class Error;
class Recordset;

enum class Backend { SQLite, PostgreSQL };

// How one database backend spells what standard SQL leaves open. Statements are written once
// (see Statement) and each dialect renders the parts that differ.
class TAVROLIN_EXPORT SqlDialect {
public:
    virtual ~SqlDialect() = default;

    virtual Backend backend() const = 0;
    virtual QString name() const = 0;

    // A table as written in the code, `Patient_Data.dbo.tbMaster` or `Patient_Data..tbHisMaster`,
    // already checked; database and table are given apart.
    virtual QString qualifiedName(const QString& database, const QString& table) const;
    // Appended to a select: at most n rows.
    virtual QString rowLimit(int n) const;
    // A date expression as mm/dd/yyyy text.
    virtual QString dateText(const QString& sqlExpression) const = 0;
    // The server's current date and time, as a value for a date-and-time column.
    virtual QString currentDateTime() const = 0;
    // The case fold every case-insensitive search compares: lower case for ASCII and for the
    // accented letters of Filipino names and places (Ñ, É, Ü, ...). foldedText is its SQL, of
    // built-in functions only, so that an index or a trigger may hold it and a program without
    // our functions can still write the rows; foldCase is the same fold of a value.
    virtual QString foldedText(const QString& sqlExpression) const = 0;
    virtual QString foldCase(const QString& text) const = 0;
    // "expression LIKE pattern" (escaped with '\\') without regard to case as foldCase has it;
    // the values it binds are appended to `values`. Answerable from an index for a prefix.
    virtual QString likeCondition(const QString& sqlExpression, const QString& pattern,
                                  QVariantList& values) const = 0;
    // "column starts with the text" for a column that holds foldedText of its value (a
    // Schema::Column marked folded): the text folded, one range of an index on the column.
    virtual QString foldedPrefixCondition(const QString& column, const QString& text,
                                          QVariantList& values) const = 0;
    // "expression = text" without regard to case, answerable from an index on lower(expression).
    virtual QString sameTextCondition(const QString& sqlExpression, const QString& text,
                                      QVariantList& values) const = 0;
    // "The column of database.table contains the text", case-insensitive, % and _ literal, as
    // likeCondition finds it; the values it binds are appended to `values`. By default exactly
    // that pattern; a dialect may narrow it down first with a trigram index of the column.
    virtual QString containsCondition(const QString& database, const QString& table,
                                      const QString& column, const QString& text,
                                      QVariantList& values) const;
    // Whether a trigram index can answer a contains search for the text: it has three
    // characters in a row. Shorter texts are searched by reading the rows.
    static bool trigramSearchable(const QString& text);
    // The table of the column's values by their folded letters (columns FoldedLetter and
    // LetterValue), where the database has one and the text is one letter: the values holding
    // it are then one range of it, in the column's order. Empty otherwise (the default).
    virtual QString letterTable(const QString& database, const QString& table, const QString& column,
                                const QString& text) const;
    // The from-item that reads the letter table's range for the text in value order and joins
    // each value's rows of the table (through its index on the column); all names qualified
    // but `table`, the values it binds appended to `values`. By default the letters are the
    // text folded by foldCase, and CROSS JOIN keeps the letters first.
    virtual QString lettersJoin(const QString& letters, const QString& qualifiedTable, const QString& table,
                                const QString& column, const QString& text, QVariantList& values) const;
    // Whether the letter table's range for the text holds exactly the values that contain it,
    // so that the rows it gives need no contains condition of their own.
    virtual bool lettersAreExact(const QString& text) const;
    // The column of database.table as a select-list item that sorts byte by byte, where that is
    // the order it has anyway and comparing bytes is cheaper than the collation's own compare;
    // otherwise the column as it stands (the default).
    virtual QString columnInByteOrder(const QString& database, const QString& table, const QString& column) const;

    // What a marked date or date-and-time value is bound as (null for an invalid one).
    virtual QVariant bindDate(const QDate& date) const = 0;
    virtual QVariant bindDateTime(const QDateTime& dateTime) const = 0;

    // True when the error is the refusal of a row whose key or unique columns another row
    // already holds.
    virtual bool isUniqueViolation(const Error& error) const = 0;

    // Runs a stored procedure without arguments and gives back its first result set.
    virtual Recordset callProcedure(const DbConnection& connection, const QString& database,
                                    const QString& procedure) const = 0;
};

} // namespace Tavrolin
