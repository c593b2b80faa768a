#include "Tavrolin/record/StaySections.h"

#include "Tavrolin/common/SharedState.h"
#include "Tavrolin/platform/ui/ShowFailures.h"
#include "Tavrolin/record/AccountPage.h"
#include "Tavrolin/record/RecordForm.h"
#include "Tavrolin/record/RecordQueries.h"
#include "Tavrolin/record/SectionCodes.h"

namespace Tavrolin {

namespace {

// Table names for AddEmptyRow, one for each row that a load creates when it is missing.
const QString kPatient2 = QStringLiteral("tbPatient2");
const QString kGuarantor = QStringLiteral("tbpatientGuarantor");
const QString kInformant = QStringLiteral("tbpatientInformant");

} // namespace

QString StaySections::hospNum() const
{
    return m_form.hospNum();
}

QString StaySections::idNum() const
{
    return m_form.idNum();
}

RecordModel& StaySections::loaded()
{
    return m_form.model();
}

// A fresh object for each call costs little: it holds just a reference to the connection of the
// current shared state.
RecordQueries StaySections::queries() const
{
    return RecordQueries(SharedState::current().db());
}

void StaySections::clear()
{
    m_form.clearStay();
}

// ---- the load --------------------------------------------------------------------------------

void StaySections::LoadAdmission()
{
    loaded().inPatient.reset();
    loaded().inPatient2.reset();
    loaded().outPatient.reset();
    const QString id = idNum();
    const StayKind kind = stayKindOf(id);
    loaded().stay = kind;
    m_form.showStayKind(kind);
    if (!hasStay(id))
        return;
    if (kind == StayKind::OutPatient)
        LoadOutPatient();
    else
        LoadInPatient();
}

void StaySections::LoadInPatient()
{
    loaded().inPatient = queries().inPatient(hospNum(), idNum());
    if (loaded().inPatient) {
        RecordFields::show(RecordFields::inPatient(), *loaded().inPatient, m_form);
        m_form.account().withoutDiscount();
    }
    LoadClassification();
}

void StaySections::LoadClassification()
{
    loaded().inPatient2 = queries().inPatient2(idNum());
    if (!loaded().inPatient2) {
        AddEmptyRow(kPatient2);
        return;
    }
    RecordFields::show(RecordFields::inPatient2(), *loaded().inPatient2, m_form);
}

void StaySections::LoadOutPatient()
{
    // Its own failures are shown here and end only this part of the load: the guarantor and
    // informant still load.
    showFailures(
        [this] {
            loaded().outPatient = queries().outPatient(hospNum(), idNum());
            if (loaded().outPatient)
                RecordFields::show(RecordFields::outPatient(), *loaded().outPatient, m_form);
        },
        MsgIcon::None, QString(), m_form.root());
}

void StaySections::AddEmptyRow(const QString& table)
{
    // The result is ignored: whether this call or another desk created the row, it exists
    // afterwards. A failure raises Error and goes to the caller.
    queries().addEmptyRow(table, idNum());
}

void StaySections::LoadGuarantor()
{
    loaded().guarantor.reset();
    if (!hasStay(idNum()))
        return;
    loaded().guarantor = queries().guarantor(idNum());
    if (!loaded().guarantor) {
        AddEmptyRow(kGuarantor);
        return;
    }
    RecordFields::show(RecordFields::guarantor(), *loaded().guarantor, m_form);
}

void StaySections::LoadInformant()
{
    loaded().informant.reset();
    if (!hasStay(idNum()))
        return;
    loaded().informant = queries().informant(idNum());
    if (!loaded().informant) {
        AddEmptyRow(kInformant);
        return;
    }
    RecordFields::show(RecordFields::informant(), *loaded().informant, m_form);
}

// ---- the save --------------------------------------------------------------------------------

void StaySections::SaveAdmission()
{
    if (!hasStay(idNum()))
        return;
    if (m_form.stayKindToSave() == StayKind::InPatient)
        UpdateInPatient();
    else
        UpdateOutPatient();
}

void StaySections::UpdateInPatient()
{
    const InPatientRow row = RecordFields::harvest(RecordFields::inPatient(), m_form);
    const InPatient2Row row2 = RecordFields::harvest(RecordFields::inPatient2(), m_form);
    queries().updateInPatient(hospNum(), idNum(), row, row2);
}

void StaySections::UpdateOutPatient()
{
    const OutPatientRow row = RecordFields::harvest(RecordFields::outPatient(), m_form);
    queries().updateOutPatient(hospNum(), idNum(), row);
}

void StaySections::UpdateGuarantor()
{
    if (!hasStay(idNum()))
        return;
    queries().updateGuarantor(idNum(), RecordFields::harvest(RecordFields::guarantor(), m_form));
}

void StaySections::UpdateInformant()
{
    if (!hasStay(idNum()))
        return;
    queries().updateInformant(idNum(), RecordFields::harvest(RecordFields::informant(), m_form));
}

} // namespace Tavrolin
