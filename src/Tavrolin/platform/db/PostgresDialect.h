#pragma once

#include "Tavrolin/platform/PrivateExport.h"
#include "Tavrolin/platform/db/SqlDialect.h"

#include <QHash>

namespace Tavrolin {

// One PostgreSQL database with the schemas Patient_Data and Build_File (unquoted, so folded).
class TAVROLIN_PRIVATE_EXPORT PostgresDialect : public SqlDialect {
public:
    // With the name of its connection, the dialect can see which character indexes the database
    // has; without one it never uses them.
    explicit PostgresDialect(const QString& connectionName = QString());

    Backend backend() const override { return Backend::PostgreSQL; }
    QString name() const override { return QStringLiteral("PostgreSQL"); }
    QString dateText(const QString& sqlExpression) const override;
    QString currentDateTime() const override;
    // lower() as the database's character type has it (every letter under a UTF-8 locale).
    QString foldedText(const QString& sqlExpression) const override;
    QString foldCase(const QString& text) const override;
    QString likeCondition(const QString& sqlExpression, const QString& pattern,
                          QVariantList& values) const override;
    QString foldedPrefixCondition(const QString& column, const QString& text,
                                  QVariantList& values) const override;
    QString sameTextCondition(const QString& sqlExpression, const QString& text,
                              QVariantList& values) const override;
    // A text too short for the trigram index is narrowed by the column's characters index (the
    // rows holding each of its characters) where the database has one.
    QString containsCondition(const QString& database, const QString& table, const QString& column,
                              const QString& text, QVariantList& values) const override;

    // COLLATE "C" where the column's collation is byte order already: "C" or "POSIX", or the
    // database's when that is libc's C, POSIX or C.UTF-8 (code point order, which is UTF-8's
    // byte order); a sort then compares bytes instead of calling the C library per pair.
    QString columnInByteOrder(const QString& database, const QString& table, const QString& column) const override;
    // Whether a libc locale name orders text by code point.
    static bool isCodePointLocale(const QString& locale);

    // Texts of three characters: the table of the column's values by each run of three folded
    // characters (PostgresDialect::trigramLetters), where the database has it and folds by the
    // C library (one character to one, so that a value holds the text exactly when its fold
    // holds the text's fold as one of its runs).
    QString letterTable(const QString& database, const QString& table, const QString& column,
                        const QString& text) const override;
    // JOIN (PostgreSQL has no CROSS JOIN with a condition), the text folded by the server's
    // lower(), which filled the table.
    QString lettersJoin(const QString& letters, const QString& qualifiedTable, const QString& table,
                        const QString& column, const QString& text, QVariantList& values) const override;
    bool lettersAreExact(const QString& text) const override;
    // The table of a column's values by their runs of three folded characters (FoldedLetter the
    // run, LetterValue the value), named after the table and the column.
    static QString trigramLetters(const QString& table, const QString& column);

    // The characters index of a column: a GIN index on charactersOf(column).
    static QString charactersIndex(const QString& index);
    static QString charactersOf(const QString& sqlExpression);
    QVariant bindDate(const QDate& date) const override;
    QVariant bindDateTime(const QDateTime& dateTime) const override;
    bool isUniqueViolation(const Error& error) const override;
    Recordset callProcedure(const DbConnection& connection, const QString& database,
                            const QString& procedure) const override;

private:
    bool hasCharactersIndex(const QString& database, const QString& table, const QString& column) const;

    QString m_connectionName;
    // Read once per connection: an index made later is used from the next connection on.
    mutable QHash<QString, bool> m_charactersIndexes;   // "database.table.column", lower case
    mutable QHash<QString, bool> m_byteOrdered;         // the same keys
    mutable QHash<QString, bool> m_trigramLetters;      // "database.table", lower case
};

} // namespace Tavrolin
