#pragma once

// Page 3 of the record ("Page &3"): sections 19 to 26 (the person responsible for the account,
// the referral, the hospitalization plan, PhilHealth membership, discount, classification, the
// informant, who verified the data), "Use Record", "Edit Info" and the save button, with the
// reactions of the option groups that show or hide fields.

#include "Tavrolin/common/ReferralSources.h"

#include <QString>
#include <QWidget>
#include <array>
#include <optional>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace Tavrolin {

class OptionGroup;
class ctlBrowseList;
class ctlContact;

class AccountPage : public QWidget {
    Q_OBJECT
public:
    struct Controls {
        std::array<QGroupBox*, 8> Frame1{};           // Frame1(12) to Frame1(19), at [i - 12]

        ctlContact* ctlContactResponsible = nullptr;
        QPushButton* cmdUseSpouse = nullptr;
        QPushButton* cmdUseContact = nullptr;
        QPushButton* cmdUseMother = nullptr;
        QPushButton* cmdUseFather = nullptr;
        ctlContact* ctlContactInformant = nullptr;

        OptionGroup* OptReferral = nullptr;           // 0 to 7; 6 is "Others"
        QLineEdit* txtReferralSource = nullptr;       // shown for "Others" only
        QLineEdit* txtReferralby = nullptr;

        OptionGroup* OptHospitalization = nullptr;    // Personal, Company, HMO/Insurance, Social Service
        ctlBrowseList* ctlBrowseListAccountNum = nullptr;
        ctlBrowseList* ctlBrowseListAccountNumInsurance = nullptr;
        QLineEdit* txtCompany = nullptr;              // hidden value holders
        QLineEdit* txtAccountNum = nullptr;

        OptionGroup* membership = nullptr;            // 0 optNonMember, 1 optMember
        QRadioButton* optNonMember = nullptr;
        QRadioButton* optMember = nullptr;
        ctlBrowseList* ctlBrowseListMedicareType = nullptr;

        OptionGroup* OptDiscount = nullptr;           // 0 to 6
        QLineEdit* txtDiscountType = nullptr;

        OptionGroup* OptClassification = nullptr;     // 0 Pay, 1 Service
        QLineEdit* txtClassificationOther = nullptr;

        QLineEdit* txtVerifiedBy = nullptr;
        QPlainTextEdit* txtRemarks = nullptr;
        QLabel* lblEntryby = nullptr;                 // hidden: the user of the last edit

        QPushButton* cmdOptions0 = nullptr;           // cmdOptions(0) "Sa&ve"
    };

    explicit AccountPage(QWidget* parent = nullptr);

    const Controls& ui() const { return m_ui; }
    QGroupBox* Frame1(int index) const { return m_ui.Frame1.at(size_t(index - 12)); }

    void placeBlocks();
    // A lookup field whose caption is wider than designed in this font takes the room it
    // needs; the plan and membership sections widen with it, together.
    void fitLookupFields();
    // The caption of referral option i; the option takes the width its caption needs.
    void setReferralCaption(int index, const QString& caption);

    // "Use Record": the blocks the four buttons copy from (the family page's).
    void setUseRecordSources(ctlContact* spouse, ctlContact* contact, ctlContact* mother, ctlContact* father);
    // Fills the guarantor block from another block: the name through its three parts, then the
    // address, phones, job fields and relation, each as the source holds it, shown or not.
    void CopyToResponsible(const ctlContact& source);

    // ---- What the stay's rows show here and take back (RecordForm) ----
    // The designed empty state of sections 19 to 25 and "Edit Info". Enabled and shown states
    // go back to their designed ones too (the in-patient load disables some boxes that nothing
    // else enables again).
    void clearStay();
    void clearVerifiedBy();
    // An in-patient admission: the referral box and "Referred by" read-only after the value.
    void showInPatientReferral(const QString& value);
    // ShowReferralSource: the value into the free-text box, then the option it selects.
    void showReferral(const QString& value);
    // GetReferralSource.
    QString referralToSave() const;
    void showMembership(const std::optional<bool>& isphic, const QString& medicareType);
    std::optional<bool> isphicToSave() const;
    QString medicareTypeToSave() const;
    void showPlan(const QString& planCode);
    QString planToSave() const;
    // The account number, then ShowAccountPlan: what it does to the plan selection.
    void showAccount(const QString& account, const QString& hospNum);
    // FillAccountNum: the account number of the selected plan into txtAccountNum (and the
    // lookup's description into txtCompany); gives it.
    QString accountToSave(const QString& hospNum);
    // An in-patient has no discount.
    void withoutDiscount();
    void showDiscount(const QString& code);
    QString discountToSave() const;
    void showClassification(const QString& stored);
    QString classificationToSave() const;

    // The option groups' reactions, as plain calls.
    void membershipChosen(int index);
    void planChosen(int index);
    void referralChosen(int index);

private:
    void buildReferral();
    void buildPlanAndMembership();
    void buildDiscountAndClassification();
    void buildVerificationAndEditInfo();
    void useRecordClicked(int button);

    Controls m_ui;
    int m_discountWidth = 0;
    std::array<ctlContact*, 4> m_useSources{};   // spouse, contact, mother, father
};

} // namespace Tavrolin
