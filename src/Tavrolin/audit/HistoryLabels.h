#pragma once

// THE HISTORY WINDOW'S LABELS: how the record history window names a stored column ("Last
// Name", "Permanent Address: Barangay") and which code set its values belong to, so that a code
// can be shown with its description. One table (HistoryLabels.cpp), for the window alone; it is
// meant to give way to the record's own field table once that describes every column with the
// control that shows it.

#include "Tavrolin/tavrolin_export.h"

#include <QString>

namespace Tavrolin {

enum class HistoryCodeSet {
    None,
    Sex, CivilStatus, Education, Plan, Membership, Discount, Classification,   // the record's options
    Religion, Nationality, PhilHealthType, Municipality,                      // Build_File code tables
};

class TAVROLIN_EXPORT HistoryLabels {
public:
    // The caption of a column; a column the table does not know reads "table: column".
    static QString caption(const QString& table, const QString& column);
    static HistoryCodeSet codeSet(const QString& table, const QString& column);
    // The schema's spelling of a name the database gave (PostgreSQL folds names to lower case);
    // an unknown name stays as it is. With an empty column: the table's spelling.
    static QString spelling(const QString& table, const QString& column);
};

} // namespace Tavrolin
