#pragma once

// The form side of the record's row descriptions (RecordFields): the three pages as one form.
// A column bound to a control's property is written and read here through the control's object
// name; a column that a page shows by its own rule (an option group, a name box, the stay's
// plan and referral) goes to that page's named operation. This is the one place that knows
// which page holds what; the loads and saves (MasterSections, StaySections) never touch a
// widget.

#include "Tavrolin/record/RecordFields.h"
#include "Tavrolin/record/RecordModel.h"
#include "Tavrolin/record/SectionCodes.h"

#include <QHash>
#include <QMetaProperty>
#include <QString>
#include <utility>

class QObject;
class QWidget;

namespace Tavrolin {

class AccountPage;
class FamilyPage;
class MaskedEdit;
class PatientPage;

class RecordForm {
public:
    // `root` holds the pages; `ageBox` is the record's hidden age holder and `sexCode` the code
    // the last ValidateData left.
    RecordForm(QWidget& root, PatientPage& patient, FamilyPage& family, AccountPage& account,
               MaskedEdit& ageBox, const QString& sexCode);

    PatientPage& patient() const { return m_patient; }
    FamilyPage& family() const { return m_family; }
    AccountPage& account() const { return m_account; }
    // The record control: the parent of the messages the load shows.
    QWidget* root() const { return &m_root; }

    // The record as the last load found it, filled by the loads.
    RecordModel& model() { return m_model; }
    const RecordModel& model() const { return m_model; }

    // The record's keys as the host wrote them (shown in their boxes).
    QString hospNum() const;
    QString idNum() const;
    // The kind of stay: shown in lblPatientType by the load, read back from it by the save.
    void showStayKind(StayKind kind);
    StayKind stayKindToSave() const;

    // A control's property by the control's object name (unique in the record).
    void write(const char* control, const char* property, const QString& value);
    QString read(const char* control, const char* property);
    // What the clerk reads beside a control, to name it in a message: a lookup field's or a
    // contact block's own caption, else the section's title and the box's label
    // ("6. Permanent Address / Contact Information - Landline"), a part of a block added
    // after its caption. Mnemonics and a closing ':' left out.
    QString captionOf(const char* control, const char* property = nullptr);

    // The designed empty state of what the master rows and the stay rows fill.
    void clearMaster();
    void clearStay();

    // ---- The columns a page shows by its own rule (named in the descriptions) ----
    static void showLastName(RecordForm& f, const MasterRow& r);
    static void showFirstName(RecordForm& f, const MasterRow& r);
    static void showMiddleName(RecordForm& f, const MasterRow& r);
    static void harvestLastName(RecordForm& f, MasterRow& r);
    static void harvestFirstName(RecordForm& f, MasterRow& r);
    static void harvestMiddleName(RecordForm& f, MasterRow& r);
    static void showBirthDate(RecordForm& f, const MasterRow& r);
    static void showSex(RecordForm& f, const MasterRow& r);
    static void harvestSex(RecordForm& f, MasterRow& r);
    static void showCivilStatus(RecordForm& f, const MasterRow& r);
    static void harvestCivilStatus(RecordForm& f, MasterRow& r);
    static void showEducation(RecordForm& f, const Master2Row& r);
    static void harvestEducation(RecordForm& f, Master2Row& r);

    template <class Row> static void showFormDate(RecordForm& f, const Row& r);
    static void showVisitFormDate(RecordForm& f, const OutPatientRow& r);
    template <class Row> static void harvestFormDate(RecordForm& f, Row& r);
    template <class Row> static void harvestUserID(RecordForm& f, Row& r);
    static void showReferredFrom(RecordForm& f, const InPatientRow& r);
    static void showReferralSource(RecordForm& f, const OutPatientRow& r);
    static void harvestReferral(RecordForm& f, InPatientRow& r);
    static void harvestReferral(RecordForm& f, OutPatientRow& r);
    template <class Row> static void showMembership(RecordForm& f, const Row& r);
    template <class Row> static void harvestMembership(RecordForm& f, Row& r);
    template <class Row> static void harvestMedicareType(RecordForm& f, Row& r);
    static void showPlan(RecordForm& f, const InPatientRow& r);
    static void showPlan(RecordForm& f, const OutPatientRow& r);
    static void harvestPlan(RecordForm& f, InPatientRow& r);
    static void harvestPlan(RecordForm& f, OutPatientRow& r);
    template <class Row> static void showAccount(RecordForm& f, const Row& r);
    template <class Row> static void harvestAccount(RecordForm& f, Row& r);
    static void showDiscount(RecordForm& f, const OutPatientRow& r);
    static void harvestDiscount(RecordForm& f, OutPatientRow& r);
    static void showClassification(RecordForm& f, const InPatient2Row& r);
    static void showClassification(RecordForm& f, const OutPatientRow& r);
    static void harvestClassification(RecordForm& f, InPatient2Row& r);
    static void harvestClassification(RecordForm& f, OutPatientRow& r);

private:
    struct Binding {
        QObject* object = nullptr;
        QMetaProperty property;
    };
    const Binding& binding(const char* control, const char* property);
    void collectControls(QObject* parent);

    QWidget& m_root;
    PatientPage& m_patient;
    FamilyPage& m_family;
    AccountPage& m_account;
    MaskedEdit& m_ageBox;
    const QString& m_sexCode;
    // The record's controls by object name, a public control's own parts left out; a name that
    // stands twice maps to null. Collected on first use.
    QHash<QString, QObject*> m_controls;
    bool m_collected = false;
    // By the description's literals.
    QHash<std::pair<const void*, const void*>, Binding> m_bindings;
    RecordModel m_model;   // by the description's name literal
};

} // namespace Tavrolin
