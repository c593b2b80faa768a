#pragma once

// The state, children and code of ctlPatMaster, kept out of the installed header so that they
// can change without breaking hosts; the public members forward here.

#include "Tavrolin/record/ctlPatMaster.h"

#include "Tavrolin/platform/LiveObject.h"

#include <array>
#include <optional>
#include <QCoreApplication>

class QFrame;
class QGroupBox;
class QPushButton;
class QTabWidget;

namespace Tavrolin {

class AccountPage;
class FamilyPage;
class MasterSections;
class StaySections;
class MaskedEdit;
class OptionGroup;
class PatientPage;
class RecordForm;
struct RecordModel;
struct MergeState;

class ctlPatMasterPrivate {
    // Texts keep the public class's context, where translators find them.
    Q_DECLARE_TR_FUNCTIONS(Tavrolin::ctlPatMaster)

public:
    explicit ctlPatMasterPrivate(ctlPatMaster* q);
    ~ctlPatMasterPrivate();
    static ctlPatMasterPrivate* get(const ctlPatMaster* c)
    {
        return const_cast<ctlPatMaster*>(c)->d_func();
    }

    void init();
    void setHospNum(const QString& hospNum);
    void setIdNum(const QString& idNum);
    void setRights(const QString& rights);
    bool Save();
    QString ExactAge(const QVariant& BirthDate);
    bool ValidateData();
    bool ValidateDate(const QString& strValue, const QString& strStart, const QString& strEnd,
                      const QVariant& blnAllowBlank);
    bool IsAlphaBetical(const QString& TestString) const;
    QSize sizeHint() const;
    bool eventFilter(QObject* watched, QEvent* event);

    // Tab indexes of the three pages; the tabs between them hold nothing and cannot be chosen.
    static constexpr int kPage1 = 0;
    static constexpr int kPage2 = 3;
    static constexpr int kPage3 = 8;
    static constexpr int kTabs = 10;

    // The form's set-up, run by every write of IdNum before the load: unavailable tabs, the
    // contact and address blocks, default buttons, lookup fields, referral captions and the
    // education list. It leaves the record's values alone and gives the same form every time.
    void InitForm();
    // Makes the sections editable or read-only. While the stay is an in-patient admission the
    // discount section stays read-only: an in-patient saves no discount.
    void SetFormEnabled(bool enabled);

    // The pages as one form, for the record's loading and saving.
    RecordForm& form() const { return *m_form; }
    // The record as the last load found it.
    const RecordModel& loaded() const;

    // What the record's loading and saving reach.
    PatientPage& patientPage() const { return *m_patient; }
    FamilyPage& familyPage() const { return *m_family; }
    AccountPage& accountPage() const { return *m_account; }
    QTabWidget* SSTab1() const { return m_tabs; }
    QGroupBox* Frame1(int index) const { return m_frames.at(size_t(index)); }
    QPushButton* cmdUpdate() const { return m_cmdUpdate; }
    // cmdOptions(0) "Sa&ve" and the never shown cmdOptions(3) "Save && &Print".
    QPushButton* cmdOptions(int index) const;
    // Hidden value holders.
    MaskedEdit* txtAge() const { return m_txtAge; }
    OptionGroup& OptBdayEstimate() const { return *m_bdayEstimate; }
    MaskedEdit* txtSpouseDateMarried() const { return m_txtSpouseDateMarried; }
    // "M" or "F" as the last ValidateData left it; empty before.
    const QString& SexCode() const { return m_sexCode; }

    void placeTabOrder();
    void placeSaveButton();
    void buildHiddenHolders();
    void ShowReferralCaptions();
    void LoadRecord();
    // The form's harvest right after a load: the base of the next save's merge.
    void rememberShown();
    void cmdUpdate_Click();
    void cmdOptions_Click(int index);
    void SSTab1_Click(int tab);

    LiveObject m_live;
    QString m_myHospNum;
    QString m_myRights;
    QString m_sexCode;

    // The hospital and admission numbers of the last load that started.
    struct LoadKeys {
        QString hospNum;
        QString idNum;
        bool operator==(const LoadKeys&) const = default;
    };
    std::optional<LoadKeys> m_lastLoad;

    QTabWidget* m_tabs = nullptr;
    PatientPage* m_patient = nullptr;
    FamilyPage* m_family = nullptr;
    AccountPage* m_account = nullptr;
    std::array<QGroupBox*, 20> m_frames{};
    QPushButton* m_cmdUpdate = nullptr;

    QFrame* m_scrap = nullptr;
    QFrame* m_frame7 = nullptr;
    MaskedEdit* m_txtAge = nullptr;
    OptionGroup* m_bdayEstimate = nullptr;
    MaskedEdit* m_txtSpouseDateMarried = nullptr;
    QPushButton* m_cmdOptions3 = nullptr;

    // The entries the last save found changed by another user too, and the clerk's choices
    // for them (used by the next save while the stored values are those shown).
    std::unique_ptr<MergeState> m_merge;

    std::unique_ptr<RecordForm> m_form;
    std::unique_ptr<MasterSections> m_master;
    std::unique_ptr<StaySections> m_stay;

    ctlPatMaster* const q;
};

} // namespace Tavrolin
