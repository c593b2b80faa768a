#pragma once

// The record as the last load found it: its keys, its kind of stay and each row as read (none
// where the table held none). Plain values, so that a save can compare them column by column
// with the rows it harvests from the form, or with the rows as they are in the database then
// (RecordFields::differences).

#include "Tavrolin/record/RecordFields.h"
#include "Tavrolin/record/SectionCodes.h"

#include <QString>
#include <optional>

namespace Tavrolin {

// One row per table of the record (none where the table held none or the stay has no such row).
struct RecordRows {
    std::optional<MasterRow> master;
    std::optional<Master2Row> master2;
    std::optional<InPatientRow> inPatient;
    std::optional<InPatient2Row> inPatient2;
    std::optional<OutPatientRow> outPatient;
    std::optional<GuarantorRow> guarantor;
    std::optional<InformantRow> informant;
};

// The rows as read; `shown` is the form's harvest of them right after the load (or the last
// save), the base against which a save tells the clerk's own changes from the form's
// normalising (names with bars, NULL read as "").
struct RecordModel : RecordRows {
    QString hospNum;
    QString idNum;
    StayKind stay = StayKind::InPatient;
    RecordRows shown;
};

} // namespace Tavrolin
