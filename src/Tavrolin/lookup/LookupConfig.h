#pragma once

// Everything that configures one lookup field, handed over whole: the code table and its
// columns, the restriction, the dialog's headers and title, and how the caption is set.

#include "Tavrolin/lookup/LookupQueries.h"

#include <QString>
#include <QVariantList>
#include <Qt>

namespace Tavrolin {

struct LookupConfig {
    QString title;              // the caption, without the ':' the field adds
    LookupSettings query;       // table, code and description columns, where clause and values
    QString header1, header2, header3;
    Qt::Alignment captionAlignment = Qt::AlignLeft | Qt::AlignVCenter;

    LookupConfig withTitle(const QString& t) const
    {
        LookupConfig c = *this;
        c.title = t;
        return c;
    }
    // A plain condition from configuration.
    LookupConfig withWhere(const QString& clause) const
    {
        return withWhere(clause, {});
    }
    // A condition whose `?` placeholders stand for the values, in order; always bound.
    LookupConfig withWhere(const QString& clause, const QVariantList& values) const
    {
        LookupConfig c = *this;
        c.query.whereClause = clause;
        c.query.whereValues = values;
        return c;
    }
    LookupConfig withCaptionAlignment(Qt::Alignment a) const
    {
        LookupConfig c = *this;
        c.captionAlignment = a;
        return c;
    }
};

} // namespace Tavrolin
