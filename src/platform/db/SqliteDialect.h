#pragma once

#include "platform/db/SqlDialect.h"

namespace Tavrolin {

// The embedded database: two attached files; dates stored as ISO text in columns declared
// DATE and DATETIME; stored procedures kept as their statement in Patient_Data.tbProcedures.
class SqliteDialect : public SqlDialect {
public:
    Backend backend() const override { return Backend::SQLite; }
    QString name() const override { return QStringLiteral("SQLite"); }
    QString dateText(const QString& sqlExpression) const override;
    QString currentDateTime() const override;
    QString likeCondition(const QString& sqlExpression) const override;
    QVariant bindDate(const QDate& date) const override;
    QVariant bindDateTime(const QDateTime& dateTime) const override;
    bool isUniqueViolation(const Error& error) const override;
    Recordset callProcedure(const DbConnection& connection, const QString& database,
                            const QString& procedure) const override;
};

} // namespace Tavrolin
