/*
 * Holds the defaults a backend's dialect inherits unless it overrides them. They build SQL
 * fragments and append the values these bind to the caller's list, which must stay in the order of
 * the placeholders.
 */
#include "Tavrolin/platform/db/SqlDialect.h"

#include "Tavrolin/platform/db/Statement.h"

namespace Tavrolin {

QString SqlDialect::qualifiedName(const QString& database, const QString& table) const
{
    return database + u'.' + table;
}

QString SqlDialect::rowLimit(int n) const
{
    return QStringLiteral(" LIMIT %1").arg(n);
}

QString SqlDialect::containsCondition(const QString& database, const QString& table,
                                     const QString& column, const QString& text,
                                     QVariantList& values) const
{
    Q_UNUSED(database);
    Q_UNUSED(table);
    // Only the text is escaped; the outer % signs are added afterwards because they must remain
    // wildcards.
    return likeCondition(column, u'%' + Statement::escapeLike(text) + u'%', values);
}

QString SqlDialect::letterTable(const QString&, const QString&, const QString&, const QString&) const
{
    return QString();
}

QString SqlDialect::lettersJoin(const QString& letters, const QString& qualifiedTable, const QString& table,
                                const QString& column, const QString& text, QVariantList& values) const
{
    // Folded here because FoldedLetter is compared with plain equality.
    values << QVariant(foldCase(text));
    return QStringLiteral("%1 AS tavLetters CROSS JOIN %2 ON %3.%4 = tavLetters.LetterValue "
                          "AND tavLetters.FoldedLetter = ?")
        .arg(letters, qualifiedTable, table, column);
}

bool SqlDialect::lettersAreExact(const QString&) const
{
    return false;
}

QString SqlDialect::columnInByteOrder(const QString&, const QString&, const QString& column) const
{
    return column;
}

bool SqlDialect::trigramSearchable(const QString& text)
{
    // Characters, not UTF-16 units; a NUL would end the text early for a full-text engine.
    qsizetype characters = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isNull())
            return false;
        // A surrogate pair counts once, by its high half: two characters beyond the BMP are four
        // units but still too short for a trigram.
        if (!text.at(i).isLowSurrogate())
            ++characters;
    }
    return characters >= 3;
}

} // namespace Tavrolin
