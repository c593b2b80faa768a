/*
 * Carries out a save as one fixed sequence: patient check, history copy, master updates, then the
 * steps that need a stay.
 */
#include "Tavrolin/record/SaveOrder.h"

#include "Tavrolin/audit/clsAuditTrail.h"
#include "Tavrolin/record/RecordQueries.h"
#include "Tavrolin/record/SectionCodes.h"

namespace Tavrolin {

namespace {

void run(const std::function<void()>& step)
{
    if (step)
        step();
}

} // namespace

void saveInOrder(const RecordQueries& queries, const QString& hospNum, const QString& idNum,
                 const SaveSteps& steps)
{
    queries.requireMaster(hospNum);
    {
        // Has to precede the updates: the history copies must hold the rows as they were.
        clsAuditTrail trail;
        trail.setHospNum(hospNum);
        trail.setIdNum(idNum);
        trail.AuditTrailMain();
    }
    run(steps.updateMaster);
    run(steps.updateMaster2);
    if (!hasStay(idNum))
        return;
    run(steps.saveAdmission);
    run(steps.updateGuarantor);
    run(steps.updateInformant);
}

} // namespace Tavrolin
