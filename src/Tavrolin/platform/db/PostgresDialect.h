#pragma once

#include "Tavrolin/platform/db/SqlDialect.h"

namespace Tavrolin {

// One PostgreSQL database with the schemas Patient_Data and Build_File (unquoted, so folded).
class PostgresDialect : public SqlDialect {
public:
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
    QVariant bindDate(const QDate& date) const override;
    QVariant bindDateTime(const QDateTime& dateTime) const override;
    bool isUniqueViolation(const Error& error) const override;
    Recordset callProcedure(const DbConnection& connection, const QString& database,
                            const QString& procedure) const override;
};

} // namespace Tavrolin
