/*
 * Collects the values a save would bind and raises one Error if refusedValues finds fault with
 * some of them. valuesToSave harvests row after row from the form through the RecordFields tables,
 * and add turns each written column into a SaveValue with its caption. captionOfValue picks that
 * caption from the form, so the message can name the boxes the clerk sees. refuseBadValues ties
 * these together and supplies today's date for the birth date rules.
 */
#include "Tavrolin/record/SaveCheck.h"

#include "Tavrolin/common/AgeRules.h"
#include "Tavrolin/platform/Clock.h"
#include "Tavrolin/platform/Error.h"
#include "Tavrolin/record/RecordFields.h"
#include "Tavrolin/record/RecordForm.h"
#include "Tavrolin/record/SectionCodes.h"

#include <QHash>

namespace Tavrolin {

namespace {

// The box of a column that the page's own code shows.
const char* boxOf(const QString& column)
{
    // Built once, on the first call. ReferredFrom and ReferralSource share one box, as do Pexlane
    // and PatientType, so either column of a pair leads to the same caption.
    static const QHash<QString, const char*> boxes{
        {QStringLiteral("LastName"), "txtPatientName(0)"},
        {QStringLiteral("FirstName"), "txtPatientName(1)"},
        {QStringLiteral("MiddleName"), "txtPatientName(2)"},
        {QStringLiteral("Education"), "cboEducation"},
        {QStringLiteral("FormDate"), "txtFormDate"},
        {QStringLiteral("ReferredFrom"), "txtReferralSource"},
        {QStringLiteral("ReferralSource"), "txtReferralSource"},
        {QStringLiteral("AccountNum"), "txtAccountNum"},
        {QStringLiteral("MedicareType"), "ctlBrowseListMedicareType"},
        {QStringLiteral("DiscountType"), "txtDiscountType"},
        {QStringLiteral("Pexlane"), "txtClassificationOther"},
        {QStringLiteral("PatientType"), "txtClassificationOther"},
    };
    // A column without an entry yields nullptr, which makes captionOfValue fall back to the
    // column's own name.
    return boxes.value(column, nullptr);
}

// Appends the values one table would write and returns the harvested row, so that the caller can
// still look at a field that written() left out.
template <class Row>
Row add(QList<SaveValue>& out, RecordForm& form, const RowTable<Row>& table)
{
    const Row row = RecordFields::harvest(table, form);
    for (const RecordFields::WrittenValue& v : RecordFields::written(table, row)) {
        SaveValue s;
        s.caption = captionOfValue(form, v);
        s.value = v.value;
        // The column name alone selects the birth date rules; every other column gets only the
        // text rules.
        s.kind = v.column == u"BirthDate" ? SaveValue::Kind::BirthDate : SaveValue::Kind::Text;
        out.push_back(s);
    }
    return row;
}

} // namespace

QString captionOfValue(RecordForm& form, const RecordFields::WrittenValue& v)
{
    // A control named by the field table wins, and only then is its property passed on. For a
    // value of AccountNum without a control, boxOf gives txtAccountNum and the property is
    // nullptr.
    const char* control = v.control ? v.control : boxOf(v.column);
    return control ? form.captionOf(control, v.control ? v.property : nullptr) : v.column;
}

QList<SaveValue> valuesToSave(RecordForm& form)
{
    QList<SaveValue> out;
    // Only this row is kept, because its BirthDate may have to be added by hand below.
    const MasterRow master = add(out, form, RecordFields::master());
    // A birth date that is no date is left out of the update, but the age is computed from it.
    if (!IsDate(master.BirthDate))
        out.push_back({form.captionOf("txtBirthDate"), master.BirthDate, SaveValue::Kind::BirthDate});
    add(out, form, RecordFields::master2());
    // The same condition as in saveInOrder: without an admission number these rows are not
    // updated, so their values must not block the save.
    if (hasStay(form.idNum())) {
        if (form.stayKindToSave() == StayKind::InPatient) {
            add(out, form, RecordFields::inPatient());
            add(out, form, RecordFields::inPatient2());
        } else {
            add(out, form, RecordFields::outPatient());
        }
        add(out, form, RecordFields::guarantor());
        add(out, form, RecordFields::informant());
    }
    return out;
}

void refuseBadValues(RecordForm& form)
{
    // All refusals are gathered before throwing, so the clerk gets them in one message instead of
    // one per attempt.
    const QList<RefusedValue> refused = refusedValues(valuesToSave(form), Clock::today());
    if (!refused.isEmpty())
        throw Error(kValuesRefused, refusalMessage(refused));
}

} // namespace Tavrolin
