/*
 * Runs a save as a chain of named steps inside one transaction, or two when the history copies use
 * another connection. Each piece of work goes through step, which turns an Error into a
 * StepFailure carrying the step's name; saveInOrder catches that and raises the final message
 * through nothingSaved. A few errors bypass this wrapping because their text is already complete.
 * The order matters: checks first, then merge and copies, then updates, the read-back and the
 * commit.
 */
#include "Tavrolin/record/SaveOrder.h"

#include "Tavrolin/audit/clsAuditTrail.h"
#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/db/DbConnection.h"
#include "Tavrolin/platform/db/Transaction.h"
#include "Tavrolin/record/RecordMerge.h"
#include "Tavrolin/record/RecordQueries.h"
#include "Tavrolin/record/SectionCodes.h"

#include <QCoreApplication>
#include <optional>

namespace Tavrolin {

namespace {

// The written table of every Transaction of a save: on SQLite its write lock is taken first.
const QString kLockTable = QStringLiteral("Patient_Data..tbMaster");

// A part of the save that failed, with what it was.
struct StepFailure {
    // A noun phrase such as "the update of tbMaster", since it is placed in front of "failed" in
    // the message.
    QString what;
    Error error;
};

// Also handed to clsAuditTrail::copyForSave, so failures of the copies can be reported in the same
// form. An empty function counts as done.
void step(const QString& what, const std::function<void()>& work)
{
    if (!work)
        return;
    try {
        work();
    } catch (const Error& e) {
        // These say in their own words that nothing was saved.
        if (e.number() == RecordQueries::kNoPatientRecord || e.number() == kDatabaseReadOnly
            || e.number() == kSaveConflict)
            throw;
        // StepFailure is not an Error, so the handler in saveInOrder catches only wrapped failures
        // and lets the errors rethrown above pass unchanged.
        throw StepFailure{what, e};
    }
}

Error nothingSaved(const StepFailure& f, bool copiesKept)
{
    // The reason ends up inside brackets followed by a full stop, so its own is removed: "disk
    // full." becomes "Nothing was saved: the update of tbMaster failed (disk full)."
    QString reason = f.error.description().trimmed();
    if (reason.endsWith(u'.'))
        reason.chop(1);
    QString text = QCoreApplication::translate("Tavrolin::Error", "Nothing was saved: %1 failed (%2).").arg(f.what, reason);
    if (copiesKept)
        text += QCoreApplication::translate("Tavrolin::Error", " The history copies made before it were kept.");
    // Number, native code and statement are those of the first error, so callers can still tell
    // failures apart by number.
    return Error(f.error.number(), text, f.error.nativeCode(), f.error.statement());
}

} // namespace

void saveInOrder(const RecordQueries& queries, const QString& hospNum, const QString& idNum,
                 const SaveSteps& steps)
{
    const DbConnection& shared = queries.connection();
    clsAuditTrail trail;
    trail.setHospNum(hospNum);
    trail.setIdNum(idNum);

    // Declared outside the try because the handler reads it. It turns true only after the copies
    // have been committed on a separate connection.
    bool copiesKept = false;
    try {
        step(QStringLiteral("the look-up of the patient's record"), [&] { queries.requireMaster(hospNum); });
        // A pointer, as the connection is obtained inside a step and compared by address with the
        // shared one below.
        const DbConnection* history = nullptr;
        step(QStringLiteral("the history copies"), [&] { history = &clsAuditTrail::historyConnection(); });
        step(QStringLiteral("the check that the database can be written"), [&] {
            if (shared.isReadOnly() || history->isReadOnly()) {
                throw Error(kDatabaseReadOnly, QCoreApplication::translate("Tavrolin::Error", "The database cannot be written: it is open for "
                                                              "reading only. Nothing was saved."));
            }
        });
        // Lives inside the try block, so a failure destroys an open transaction during unwinding,
        // before the handler builds its message.
        std::optional<Transaction> unit;
        const auto begin = [&](const DbConnection& db) {
            step(QStringLiteral("the start of the save"), [&] { unit.emplace(db, kLockTable); });
        };
        const auto commit = [&] { step(QStringLiteral("the commit of the save"), [&] { unit->commit(); }); };

        const QString merging = QStringLiteral("the reading of the record as stored now");
        begin(*history);
        // With a single connection the merge, the copies and the updates share this transaction,
        // and rows locked by the merge stay locked until the commit.
        if (history == &shared)
            step(merging, steps.merge);
        trail.copyForSave(step);
        // With two connections the copies are committed first, and the merge runs in the second
        // transaction, the one that also holds the updates.
        if (history != &shared) {
            commit();
            copiesKept = true;
            unit.reset();
            begin(shared);
            step(merging, steps.merge);
        }
        step(QStringLiteral("the update of tbMaster"), steps.updateMaster);
        step(QStringLiteral("the update of tbMaster2"), steps.updateMaster2);
        if (hasStay(idNum)) {
            step(QStringLiteral("the update of the stay"), steps.saveAdmission);
            step(QStringLiteral("the update of the guarantor"), steps.updateGuarantor);
            step(QStringLiteral("the update of the informant"), steps.updateInformant);
        }
        // Runs before the commit, so it sees this save's own changes, and a failure here still
        // undoes the updates.
        step(QStringLiteral("the reading of the saved record"), steps.remember);
        commit();
    } catch (const StepFailure& f) {
        throw nothingSaved(f, copiesKept);
    }
}

} // namespace Tavrolin
