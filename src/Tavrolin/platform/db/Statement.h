#pragma once

#include "Tavrolin/tavrolin_export.h"

#include <QHash>
#include <QMetaType>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <QVariantList>
#include <vector>

namespace Tavrolin {

class SqlDialect;

// A query or statement built from fixed text, checked identifiers, configuration expressions and
// bound values. No value is ever spliced into the SQL text; the dialect renders the rest when the
// statement runs.
//
//   Statement s;
//   s.sql("select * from ").table("Patient_Data.dbo.tbMaster")
//    .sql(" where hospnum = ").text(hospNum);
class TAVROLIN_EXPORT Statement {
public:
    Statement() = default;
    explicit Statement(QStringView fixedText) { sql(fixedText); }

    // Fixed SQL text written in the code. It holds no values and no placeholders.
    Statement& sql(QStringView fixedText);
    // A table named as the code writes it: `Patient_Data.dbo.tbMaster`, `Patient_Data..tbHisMaster`
    // or a bare name. Refused (Error::InvalidIdentifier) unless every part is an identifier.
    Statement& table(const QString& qualifiedName);
    // A column name from code or configuration, plain or bracketed (`[HouseStreet]`).
    Statement& column(const QString& name);
    // An expression or condition from configuration, in standard SQL (`pcode || '-' || MCODE`,
    // `class='K' and status ='A'`). It may not hold statement separators, comments or placeholders.
    Statement& expression(const QString& configExpression);
    // A configuration condition with `?` placeholders and the values they stand for, in order.
    Statement& condition(const QString& configCondition, const QVariantList& values);

    // A bound value: text, a number or null (an invalid QVariant). A text holding the character
    // NUL (U+0000) is refused here, before any SQL runs, with Error::InvalidProcedureCall; so is
    // one given to condition(), startsWith() or contains().
    Statement& value(const QVariant& value);
    // A text value. An empty text binds the empty text, never NULL (Qt SQL would bind a null
    // QString, which is what an empty box gives, as NULL).
    Statement& text(const QString& value)
    {
        return this->value(QVariant(value.isNull() ? QStringLiteral("") : value));
    }
    // A date given as text in month/day/year order (as the masked date boxes hold it), or a
    // date and time; an empty or invalid text binds NULL, never a default day.
    Statement& date(const QString& text);
    Statement& dateTime(const QString& text);

    // Case-insensitive "expression starts with / contains the text"; % and _ in the text are
    // matched literally.
    Statement& startsWith(const QString& sqlExpression, const QString& text);
    Statement& contains(const QString& sqlExpression, const QString& text);
    // Case-insensitive "expression equals the text", answered from an index on lower(expression).
    Statement& sameText(const QString& sqlExpression, const QString& text);
    // "The column starts with the text" for a column holding a case fold (SqlDialect::foldedText).
    Statement& foldedStartsWith(const QString& column, const QString& text);
    // "The column of the table contains the text", as contains() finds it; the table is named as
    // table() takes it. A dialect may answer it from a trigram index of that column.
    Statement& columnContains(const QString& qualifiedTable, const QString& column, const QString& text);
    // A select of the rows of the table whose column contains the text, read in the column's
    // order: the from-item and the first order term (the column's place in the select list,
    // `orderTerm`). Where the dialect has a table of the column's letters and the text is one
    // letter (SqlDialect::letterTable), the values holding it are read off that table in order
    // and joined to the rows; otherwise the table itself and `orderTerm`. Either way the where
    // clause still needs columnContains(), which keeps the exact matches.
    Statement& tableContaining(const QString& qualifiedTable, const QString& column, const QString& text);
    Statement& orderContaining(const QString& qualifiedTable, const QString& column, const QString& text,
                               QStringView orderTerm);
    // `part`, only where the dialect reads the column's letters for the text (as
    // tableContaining does): what a read in the letters' order needs around it.
    Statement& ifLetters(const QString& qualifiedTable, const QString& column, const QString& text, Statement part);
    // The column of the table as a select-list item whose sort the dialect may make byte by byte
    // where that gives the same order (SqlDialect::columnInByteOrder); named as table() takes it.
    Statement& columnInByteOrder(const QString& qualifiedTable, const QString& column);
    // `sqlExpression` as mm/dd/yyyy text.
    Statement& dateText(const QString& sqlExpression);
    // The server's current date and time.
    Statement& currentDateTime();
    // At most n rows; the last part of a select.
    Statement& rowLimit(int n);

    struct Rendered {
        QString sql;
        QVariantList values;
    };
    Rendered render(const SqlDialect& dialect) const;

    bool isEmpty() const { return m_parts.empty(); }

    // Checks that back the builders, public for the components that take names from configuration.
    static bool isIdentifier(const QString& name);
    static void checkIdentifier(const QString& name);            // throws Error::InvalidIdentifier
    static void checkExpression(const QString& configExpression, int placeholders = 0);
    static QString escapeLike(const QString& text);

private:
    enum class Kind { Sql, Table, Column, Expression, Value, Date, DateTime, Like, SameText, FoldedPrefix, DateText, Now,
                      Limit, ColumnContains, ContainsFrom, ContainsOrder, ByteOrder, IfLetters };
    struct Part {
        Kind kind;
        QString text;          // SQL text, identifier or expression; the column of ColumnContains
        QString database;      // for Table, ColumnContains and ByteOrder
        QVariantList values;   // for Value, Like, SameText, FoldedPrefix and Expression; table and text of
                               // ColumnContains, ContainsFrom and ContainsOrder (and its order term);
                               // table of ByteOrder
        int number = 0;        // for Limit; the index of IfLetters' part in m_nested
    };
    static void splitTable(const QString& qualifiedName, QString& database, QString& table);
    // A part about a table's column and a text (ColumnContains, ContainsFrom, ContainsOrder).
    Statement& columnTextPart(Kind kind, const QString& qualifiedTable, const QString& column, const QString& text,
                              QVariantList more = {});
    void renderInto(const SqlDialect& dialect, Rendered& out, QHash<QString, QString>& letterTables) const;
    std::vector<Part> m_parts;
    std::vector<Statement> m_nested;
};

// The index of the first UTF-16 surrogate of the text that is not half of a pair, or -1; and
// the words both backends refuse such a value with.
qsizetype loneSurrogateAt(QStringView text);
QString loneSurrogateText(QChar surrogate);

} // namespace Tavrolin

// Carried in a QVariant to Execute of a connection reached by member name.
Q_DECLARE_METATYPE(Tavrolin::Statement)
