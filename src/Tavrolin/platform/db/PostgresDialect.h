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
};

} // namespace Tavrolin
