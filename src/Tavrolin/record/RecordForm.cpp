/*
 * Carries column values between the record's row structures and the three pages that display them.
 * Text properties go through write and read, which find a control by object name and keep the
 * binding; columns with a display rule of their own go through static show (row to page) and
 * harvest (page to row) functions that take the form as an argument. The hospital number must
 * already stand on the patient page when the account functions run, and harvestMembership has to
 * precede harvestMedicareType, which tests the row.
 */
#include "Tavrolin/record/RecordForm.h"

#include "Tavrolin/common/SharedState.h"
#include "Tavrolin/common/clsDemographics.h"
#include "Tavrolin/platform/Clock.h"
#include "Tavrolin/platform/DateText.h"
#include "Tavrolin/platform/Error.h"
#include "Tavrolin/lookup/ctlBrowseList.h"
#include "Tavrolin/platform/ui/MaskedEdit.h"
#include "Tavrolin/lookup/LookupConfig.h"
#include "Tavrolin/record/AccountPage.h"
#include "Tavrolin/record/FamilyPage.h"
#include "Tavrolin/record/PatientPage.h"
#include "Tavrolin/lookup/ctlBrowseList_p.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QVariant>
#include <QWidget>

namespace Tavrolin {

// Every argument is kept by reference, so the caller's objects, the sex code string included, must
// outlive the form; harvestSex then sees whatever that string holds at the moment of the save.
RecordForm::RecordForm(QWidget& root, PatientPage& patient, FamilyPage& family, AccountPage& account,
                       MaskedEdit& ageBox, const QString& sexCode)
    : m_root(root), m_patient(patient), m_family(family), m_account(account), m_ageBox(ageBox), m_sexCode(sexCode)
{
}

QString RecordForm::hospNum() const
{
    return m_patient.hospNum();
}

QString RecordForm::idNum() const
{
    return m_patient.idNum();
}

void RecordForm::showStayKind(StayKind kind)
{
    m_patient.showStayCaption(stayCaption(kind));
}

// The kind is not held in a member: the caption on the patient page is its store, so
// stayKindOfCaption has to undo exactly what stayCaption produced.
StayKind RecordForm::stayKindToSave() const
{
    return stayKindOfCaption(m_patient.stayCaptionShown());
}

void RecordForm::collectControls(QObject* parent)
{
    for (QObject* child : parent->children()) {
        if (const QString name = child->objectName(); !name.isEmpty()) {
            // The first control with a name is stored, the second turns the entry to null, and a
            // third finds that null entry and leaves it so. An ambiguous name therefore resolves
            // to nothing instead of to whichever control came first.
            const auto at = m_controls.find(name);
            if (at == m_controls.end())
                m_controls.insert(name, child);
            else
                at.value() = nullptr;
        }
        // A public control's parts are its own; they may share a name with one of the record.
        if (child->metaObject()->indexOfClassInfo("ClassID") < 0)
            collectControls(child);
    }
}

// Turns a control and property name into an object and its meta property, searching once per pair
// of pointers. Throws InvalidProcedureCall when the name is missing, stands twice or lacks the
// property; failures are not stored.
const RecordForm::Binding& RecordForm::binding(const char* control, const char* property)
{
    // The key is the two addresses, not the text. Equal text at another address just adds a second
    // entry, but a buffer reused for a different name would get the old binding, so pass string
    // literals.
    const std::pair<const void*, const void*> key{control, property};
    if (const auto found = m_bindings.constFind(key); found != m_bindings.constEnd())
        return found.value();
    // The tree is walked once per form, so controls must exist before the first lookup; one added
    // later is not found.
    if (!m_collected) {
        collectControls(&m_root);
        m_collected = true;
    }
    const QString name = QString::fromLatin1(control);
    QObject* object = m_controls.value(name);
    if (!object) {
        throw Error(Error::InvalidProcedureCall,
                    QCoreApplication::translate("Tavrolin::Error", "The record has no single control named %1.").arg(name));
    }
    const int index = object->metaObject()->indexOfProperty(property);
    if (index < 0) {
        throw Error(Error::InvalidProcedureCall,
                    QCoreApplication::translate("Tavrolin::Error", "%1 has no property %2.").arg(name, QLatin1StringView(property)));
    }
    // The reference points into the hash and a later insert can move it, so use it at once, as
    // write and read do.
    return m_bindings.insert(key, Binding{object, object->metaObject()->property(index)}).value();
}

void RecordForm::write(const char* control, const char* property, const QString& value)
{
    const Binding& b = binding(control, property);
    b.property.write(b.object, value);
}

QString RecordForm::read(const char* control, const char* property)
{
    const Binding& b = binding(control, property);
    return b.property.read(b.object).toString();
}

namespace {

// A caption as read: "&&" is an ampersand, a single "&" marks the mnemonic.
QString readable(QString text)
{
    // Double ampersands are parked on a control character first, or the removal below would take
    // them too: "R&&D &Code:" becomes "R&D Code".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    text = text.trimmed();
    while (text.endsWith(u':'))
        text.chop(1);
    return text.trimmed();
}

} // namespace

// Serves messages, so it does not throw as binding does: a name that is unknown, ambiguous or not
// a widget comes back as itself.
QString RecordForm::captionOf(const char* control, const char* property)
{
    if (!m_collected) {
        collectControls(&m_root);
        m_collected = true;
    }
    QWidget* w = qobject_cast<QWidget*>(m_controls.value(QString::fromLatin1(control)));
    if (!w)
        return QString::fromLatin1(control);
    QString caption;
    bool ownCaption = false;
    if (const auto* field = qobject_cast<ctlBrowseList*>(w)) {
        caption = readable(ctlBrowseListPrivate::get(field)->config().title);
        ownCaption = true;
    } else if (w->metaObject()->indexOfClassInfo("ClassID") >= 0) {
        // A block with a frame of its own (a contact block) carries its caption there.
        if (const auto* frame = w->findChild<QGroupBox*>(); frame && !frame->title().trimmed().isEmpty()) {
            caption = readable(frame->title());
            ownCaption = true;
        }
    }
    if (!ownCaption) {
        QString section;
        for (QWidget* up = w->parentWidget(); up && up != &m_root; up = up->parentWidget()) {
            if (const auto* box = qobject_cast<QGroupBox*>(up)) {
                section = readable(box->title());
                break;
            }
        }
        QString label;
        if (w->parentWidget()) {
            for (const QLabel* l : w->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
                if (l->buddy() == w) {
                    label = readable(l->text());
                    break;
                }
            }
        }
        caption = section.isEmpty() ? label : label.isEmpty() ? section : section + QStringLiteral(" - ") + label;
        if (caption.isEmpty())
            caption = QString::fromLatin1(control);
    }
    // The property matters only for a composite control other than a lookup field: a block
    // captioned "Contact" with property "Mobile" gives "Contact (Mobile)", while a plain box
    // ignores the property.
    const bool block = w->metaObject()->indexOfClassInfo("ClassID") >= 0 && !qobject_cast<ctlBrowseList*>(w);
    const bool whole = !property || !block;
    return whole ? caption : caption + QStringLiteral(" (") + QString::fromLatin1(property) + u')';
}

// The master data is spread over all three pages and the age box, so each is cleared here;
// clearStay leaves the family page and the age alone.
void RecordForm::clearMaster()
{
    m_patient.clearMaster();
    m_ageBox.setText(QString());
    m_account.clearVerifiedBy();
    m_family.clearRecord();
}

void RecordForm::clearStay()
{
    m_patient.clearStay();
    m_account.clearStay();
}

// ---- tbMaster, tbMaster2 -----------------------------------------------------------------------

void RecordForm::showLastName(RecordForm& f, const MasterRow& r) { f.m_patient.setPatientName(0, r.LastName); }
// Boxes are chosen by index, 0 for last, 1 for first and 2 for middle name; show and harvest must
// agree on it or the names change places on save.
void RecordForm::showFirstName(RecordForm& f, const MasterRow& r) { f.m_patient.setPatientName(1, r.FirstName); }
void RecordForm::showMiddleName(RecordForm& f, const MasterRow& r) { f.m_patient.setPatientName(2, r.MiddleName); }
void RecordForm::harvestLastName(RecordForm& f, MasterRow& r) { r.LastName = f.m_patient.patientName(0); }
void RecordForm::harvestFirstName(RecordForm& f, MasterRow& r) { r.FirstName = f.m_patient.patientName(1); }
void RecordForm::harvestMiddleName(RecordForm& f, MasterRow& r) { r.MiddleName = f.m_patient.patientName(2); }

void RecordForm::showBirthDate(RecordForm& f, const MasterRow& r)
{
    f.m_patient.showBirthDate(r.BirthDate);
    // The age comes from the text the box now holds, not from the row, so the page must have shown
    // the date first.
    const QString shown = f.read("txtBirthDate", "Text");
    const short age = SharedState::current().demographics().ComputeAge(shown, DateText::formatDateTime(Clock::now()));
    f.m_ageBox.setText(QString::number(age));
}

void RecordForm::showSex(RecordForm& f, const MasterRow& r) { f.m_patient.showSex(r.Sex); }
// The sex is taken from the referenced code and not from the page, so validation has to run before
// the harvest.
void RecordForm::harvestSex(RecordForm& f, MasterRow& r) { r.Sex = f.m_sexCode; }
void RecordForm::showCivilStatus(RecordForm& f, const MasterRow& r) { f.m_patient.showCivilStatus(r.CivilStatus); }
void RecordForm::harvestCivilStatus(RecordForm& f, MasterRow& r) { r.CivilStatus = f.m_patient.civilStatusToSave(); }
void RecordForm::showEducation(RecordForm& f, const Master2Row& r) { f.m_patient.showEducation(r.Education); }
void RecordForm::harvestEducation(RecordForm& f, Master2Row& r) { r.Education = f.m_patient.educationToSave(); }

// ---- the stay ----------------------------------------------------------------------------------

template <class Row>
void RecordForm::showFormDate(RecordForm& f, const Row& r)
{
    f.m_patient.showFormDate(r.FormDate);
}

// A stored form date wins. With none, a visit admitted today gets the current date and time, while
// one admitted yesterday leaves the box untouched.
void RecordForm::showVisitFormDate(RecordForm& f, const OutPatientRow& r)
{
    // A null or unreadable admission date is not today: the box is left as it is.
    if (!r.FormDate.isEmpty())
        f.m_patient.showFormDate(r.FormDate);
    else if (admittedToday(r.AdmDate, Clock::today()))
        f.m_patient.showFormDate(DateText::formatDateTime(Clock::now()));
}

template <class Row>
void RecordForm::harvestFormDate(RecordForm& f, Row& r)
{
    r.FormDate = f.m_patient.formDateToSave();
}

template <class Row>
void RecordForm::harvestUserID(RecordForm&, Row& r)
{
    r.UserID = SharedState::current().userId();
}

void RecordForm::showReferredFrom(RecordForm& f, const InPatientRow& r) { f.m_account.showInPatientReferral(r.ReferredFrom); }
void RecordForm::showReferralSource(RecordForm& f, const OutPatientRow& r) { f.m_account.showReferral(r.ReferralSource); }
void RecordForm::harvestReferral(RecordForm& f, InPatientRow& r) { r.ReferredFrom = f.m_account.referralToSave(); }
void RecordForm::harvestReferral(RecordForm& f, OutPatientRow& r) { r.ReferralSource = f.m_account.referralToSave(); }

template <class Row>
void RecordForm::showMembership(RecordForm& f, const Row& r)
{
    f.m_account.showMembership(r.ISPHIC, r.MedicareType);
}

template <class Row>
void RecordForm::harvestMembership(RecordForm& f, Row& r)
{
    r.ISPHIC = f.m_account.isphicToSave();
}

template <class Row>
void RecordForm::harvestMedicareType(RecordForm& f, Row& r)
{
    // When the ISPHIC value in the row rules a type out, MedicareType keeps what the row already
    // held; it is not blanked.
    if (writesMedicareType(r.ISPHIC))
        r.MedicareType = f.m_account.medicareTypeToSave();
}

void RecordForm::showPlan(RecordForm& f, const InPatientRow& r) { f.m_account.showPlan(r.HospPlan); }
void RecordForm::showPlan(RecordForm& f, const OutPatientRow& r) { f.m_account.showPlan(r.HosPlan); }
void RecordForm::harvestPlan(RecordForm& f, InPatientRow& r) { r.HospPlan = f.m_account.planToSave(); }
void RecordForm::harvestPlan(RecordForm& f, OutPatientRow& r) { r.HosPlan = f.m_account.planToSave(); }

template <class Row>
void RecordForm::showAccount(RecordForm& f, const Row& r)
{
    f.m_account.showAccount(r.AccountNum, f.hospNum());
}

template <class Row>
void RecordForm::harvestAccount(RecordForm& f, Row& r)
{
    r.AccountNum = f.m_account.accountToSave(f.hospNum());
}

void RecordForm::showDiscount(RecordForm& f, const OutPatientRow& r) { f.m_account.showDiscount(r.DiscountType); }
void RecordForm::harvestDiscount(RecordForm& f, OutPatientRow& r) { r.DiscountType = f.m_account.discountToSave(); }
void RecordForm::showClassification(RecordForm& f, const InPatient2Row& r) { f.m_account.showClassification(r.Pexlane); }
void RecordForm::showClassification(RecordForm& f, const OutPatientRow& r) { f.m_account.showClassification(r.PatientType); }
void RecordForm::harvestClassification(RecordForm& f, InPatient2Row& r) { r.Pexlane = f.m_account.classificationToSave(); }
void RecordForm::harvestClassification(RecordForm& f, OutPatientRow& r) { r.PatientType = f.m_account.classificationToSave(); }

// The template bodies live in this source file, so other units can link only to the instances made
// here. A new shared column function needs a line in the macro, and a new stay row type needs a
// use of it below.
#define TAVROLIN_STAY_ROW(Row)                                                         \
    template void RecordForm::showFormDate<Row>(RecordForm&, const Row&);              \
    template void RecordForm::harvestFormDate<Row>(RecordForm&, Row&);                 \
    template void RecordForm::harvestUserID<Row>(RecordForm&, Row&);                   \
    template void RecordForm::showMembership<Row>(RecordForm&, const Row&);            \
    template void RecordForm::harvestMembership<Row>(RecordForm&, Row&);               \
    template void RecordForm::harvestMedicareType<Row>(RecordForm&, Row&);             \
    template void RecordForm::showAccount<Row>(RecordForm&, const Row&);               \
    template void RecordForm::harvestAccount<Row>(RecordForm&, Row&);
TAVROLIN_STAY_ROW(InPatientRow)
TAVROLIN_STAY_ROW(OutPatientRow)
#undef TAVROLIN_STAY_ROW

} // namespace Tavrolin
