#pragma once

// The record's two master rows: tbMaster (page 1) and tbMaster2 (birth place, religion,
// nationality, employer, education and the four relatives), loaded column by column in the
// order of their descriptions (RecordFields) and written back as one statement each.
//
// LoadMaster catches nothing: a failing query, or a value a control refuses, ends the load
// there and goes back to the writer of IdNum. LoadMaster2 runs each of its steps on its own: a
// step that fails is written to the host's log (addlog of the user-settings object) and the
// next step runs; a failed query fails every later step the same way. Without a user-settings
// object that log call fails, and its failure goes back to the writer of IdNum. The rows as
// read go into the form's model.

#include "Tavrolin/record/RecordFields.h"

#include <QString>
#include <optional>

namespace Tavrolin {

class RecordForm;

class MasterSections {
public:
    explicit MasterSections(RecordForm& form) : m_form(form) {}

    // The designed empty state of everything these rows fill: the name, birth date and age
    // boxes, sex, both addresses and the four telephone boxes, civil status (options, box and
    // lookup), education, the six lookup fields of page 1, who verified, and the four relatives'
    // blocks. Looks nothing up.
    void clear();

    void LoadMaster(const QString& table);
    void LoadMaster2(const QString& table);
    void UpdateMaster(const QString& table);
    void UpdateMaster2(const QString& table);

    // The rows as the form holds them now, as the updates write them.
    MasterRow masterFromForm() const;
    Master2Row master2FromForm() const;

private:
    RecordForm& m_form;
};

} // namespace Tavrolin
