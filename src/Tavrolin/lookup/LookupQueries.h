#pragma once

// The SQL of the lookup controls. Table, column names, expressions and the where clause come from
// the embedding code's configuration and are checked by Statement; codes, descriptions and search
// texts are always bound values.

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>
#include <vector>

namespace Tavrolin {

class DbConnection;
class Statement;

struct LookupSettings {
    QString table;
    QString idField;
    QString idFieldConcat;    // the code expression; IDField when empty
    QString descField;
    QString descFieldConcat;  // the description expression, returned as descField
    QString descField2;
    QString whereClause;      // `?` placeholders stand for whereValues, in order
    QVariantList whereValues;

    QString codeExpression() const { return idFieldConcat.isEmpty() ? idField : idFieldConcat; }
};

class LookupQueries {
public:
    explicit LookupQueries(const DbConnection& db) : m_db(db) {}

    // The description of the first row whose code expression equals the code; nothing when no
    // row has it. The where clause is not applied.
    std::optional<QString> descriptionOfCode(const LookupSettings& s, const QString& code) const;

    // The lowest code of the rows whose description equals the text; with a second description
    // column the description compared is "description, second description". The where clause
    // is not applied.
    std::optional<QString> codeOfDescription(const LookupSettings& s, const QString& description) const;
    // The queries of descriptionOfCode and codeOfDescription, for those who run them themselves.
    static Statement descriptionStatement(const LookupSettings& s, const QString& code);
    static Statement codeStatement(const LookupSettings& s, const QString& description);

    // The browse dialog's rows: code, description and, with a second description column, that
    // one; code equal to the search text or description containing it (no condition for an
    // empty text), within the where clause, ordered by description, at most `limit` rows when
    // limit > 0.
    std::vector<QStringList> browseRows(const LookupSettings& s, const QString& search, int limit) const;
    // The query of browseRows, for those who run it themselves (benchmarks, plans).
    static Statement browseStatement(const LookupSettings& s, const QString& search, int limit);

    // The combo lookup's descriptions: the rows whose code equals a numeric search text, or whose
    // description (or second description) starts with any other text; within the where clause,
    // in the database's order.
    QStringList comboDescriptions(const LookupSettings& s, const QString& search) const;

    // How the combo lookup tells a code search from a description search.
    static bool readsAsNumber(const QString& text);

private:
    const DbConnection& m_db;
};

} // namespace Tavrolin
