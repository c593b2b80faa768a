#pragma once

// The order of a save of the demographic record, for ctlPatMaster::Save:
//   1. the patient's tbMaster row must exist; without it an Error is raised before anything
//      else: no history copy, no update (RecordQueries::requireMaster);
//   2. a database that refuses writes (DbConnection::isReadOnly) ends the save at once with one
//      Error kDatabaseReadOnly, before any statement that writes;
//   3. the merge with what another save wrote since the load (RecordMerge: the rows read
//      again and locked); a conflict ends the save before anything is written;
//   4. the history copies of the rows as they are before this save (clsAuditTrail, through the
//      user-settings object's connection). Always tbMaster, tbMaster2, the guarantor, the
//      informant and the allergies; then for an admission number holding an upper-case B
//      (an out-patient visit, as the save writes it) tbOutPatient and tbOutPatientHistory, for every other one tbPatient,
//      tbPatient2, tbPatientDiagnosis and tbPatientHistory;
//   5. UpdateMaster, UpdateMaster2;
//   6. SaveAdmission (UpdateInPatient when the caption of lblPatientType is exactly "IN",
//      UpdateOutPatient otherwise), UpdateGuarantor, UpdateInformant; skipped for an empty
//      admission number.
// Each step builds its statement from the form when it runs. Steps 3 to 6 are one Transaction
// (platform/db/Transaction.h: a savepoint inside a host's transaction) that takes the write lock
// of Patient_Data on SQLite before the first copy. A failure anywhere rolls it all back and
// raises one Error of the failure's number: "Nothing was saved: <what> failed (<reason>)." The
// form is not touched, so the clerk's entries stay for a second save.
// When the user-settings object hands out a connection other than the shared one, the copies
// are one transaction on it, committed before the updates' transaction on the shared one
// begins: two connections cannot hold one transaction, and on SQLite the second would wait for
// the first's write lock for ever. A failure of the updates then leaves that generation of
// copies (rows as they still are; the message says so) and never a half-written record.

#include <QString>
#include <functional>

namespace Tavrolin {

class RecordQueries;

// "Cannot update. Database or object is read-only."
constexpr int kDatabaseReadOnly = 3027;

struct SaveSteps {
    // Inside the transaction before the first copy: the rows read again, locked, and merged
    // with the form (RecordMerge); a conflict raises its own Error, which ends the save as it is.
    std::function<void()> merge;
    std::function<void()> updateMaster;
    std::function<void()> updateMaster2;
    std::function<void()> saveAdmission;
    std::function<void()> updateGuarantor;
    std::function<void()> updateInformant;
    // After the updates, before the commit: the rows read back as the save left them.
    std::function<void()> remember;
};

// Runs the steps above for the hospital and admission numbers as the boxes hold them. A step
// left empty is skipped.
void saveInOrder(const RecordQueries& queries, const QString& hospNum, const QString& idNum,
                 const SaveSteps& steps);

} // namespace Tavrolin
