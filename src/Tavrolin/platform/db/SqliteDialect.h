#pragma once

#include "Tavrolin/platform/PrivateExport.h"
#include "Tavrolin/platform/db/SqlDialect.h"

#include <QHash>
#include <QSet>

namespace Tavrolin {

// The embedded database: two attached files; dates stored as ISO text in columns declared
// DATE and DATETIME; stored procedures kept as their statement in Patient_Data.tbProcedures.
class TAVROLIN_PRIVATE_EXPORT SqliteDialect : public SqlDialect {
public:
    // With the name of its connection, the dialect can see which trigram indexes the database
    // has; without one it never uses them.
    explicit SqliteDialect(const QString& connectionName = QString());

    Backend backend() const override { return Backend::SQLite; }
    QString name() const override { return QStringLiteral("SQLite"); }
    QString dateText(const QString& sqlExpression) const override;
    QString currentDateTime() const override;
    // lower() and LIKE fold ASCII only here; the accented letters are folded by replace(),
    // and a pattern or text holding one is still narrowed by the indexes on the column or on
    // lower(column), through each case of its first accented letter.
    QString foldedText(const QString& sqlExpression) const override;
    QString foldCase(const QString& text) const override;
    QString likeCondition(const QString& sqlExpression, const QString& pattern,
                          QVariantList& values) const override;
    QString foldedPrefixCondition(const QString& column, const QString& text,
                                  QVariantList& values) const override;
    QString sameTextCondition(const QString& sqlExpression, const QString& text,
                              QVariantList& values) const override;
    // From the column's trigram table when the database has one and the text is long enough.
    QString containsCondition(const QString& database, const QString& table, const QString& column,
                              const QString& text, QVariantList& values) const override;
    QVariant bindDate(const QDate& date) const override;
    QVariant bindDateTime(const QDateTime& dateTime) const override;
    bool isUniqueViolation(const Error& error) const override;
    Recordset callProcedure(const DbConnection& connection, const QString& database,
                            const QString& procedure) const override;

    // The trigram index of a column, in the table's database: an FTS5 table over a table of the
    // column's distinct values, both named after the table and the column.
    static QString trigramTable(const QString& table, const QString& column);
    static QString trigramValues(const QString& table, const QString& column);
    // Beside it, each distinct value's folded letters, one row per letter and value (columns
    // FoldedLetter, LetterValue), so that a one-letter text is one range of it in value order.
    static QString letterTable(const QString& table, const QString& column);
    QString letterTable(const QString& database, const QString& table, const QString& column,
                        const QString& text) const override;

private:
    struct Catalogue {
        qint64 schemaVersion = -1;
        QSet<QString> trigramTables;   // lower case
        QSet<QString> letterTables;    // lower case
    };
    bool hasTrigramTable(const QString& database, const QString& name) const;
    const Catalogue* catalogue(const QString& database) const;
    QString m_connectionName;
    mutable QHash<QString, Catalogue> m_catalogues;   // by database, lower case
};

} // namespace Tavrolin
