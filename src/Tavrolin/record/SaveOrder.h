#pragma once

// The order of a save of the demographic record, for ctlPatMaster::Save:
//   1. the patient's tbMaster row must exist; without it an Error is raised before anything
//      else: no history copy, no update (RecordQueries::requireMaster);
//   2. the history copies of the rows as they are before this save (clsAuditTrail, through the
//      user-settings object's connection). Always tbMaster, tbMaster2, the guarantor, the
//      informant and the allergies; then for an admission number holding an upper-case B
//      (an out-patient visit, as the save writes it) tbOutPatient and tbOutPatientHistory, for every other one tbPatient,
//      tbPatient2, tbPatientDiagnosis and tbPatientHistory. The audit trail shows its own
//      failures and the save goes on;
//   3. UpdateMaster, UpdateMaster2;
//   4. SaveAdmission (UpdateInPatient when the caption of lblPatientType is exactly "IN",
//      UpdateOutPatient otherwise), UpdateGuarantor, UpdateInformant; skipped for an empty
//      admission number.
// Each step builds its statement from the form when it runs. A failure ends the save at that
// step and goes back to the caller; what ran before it stays applied (no transaction).

#include <QString>
#include <functional>

namespace Tavrolin {

class RecordQueries;

struct SaveSteps {
    std::function<void()> updateMaster;
    std::function<void()> updateMaster2;
    std::function<void()> saveAdmission;
    std::function<void()> updateGuarantor;
    std::function<void()> updateInformant;
};

// Runs the steps above for the hospital and admission numbers as the boxes hold them. A step
// left empty is skipped.
void saveInOrder(const RecordQueries& queries, const QString& hospNum, const QString& idNum,
                 const SaveSteps& steps);

} // namespace Tavrolin
