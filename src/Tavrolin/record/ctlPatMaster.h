#pragma once

// The demographic record control: a patient's record on three pages with twenty-six numbered
// sections. The host writes HospNum, IdNum and Rights (in that order); writing IdNum sets the
// form up and loads the record; "&Update" makes the sections editable and "Sa&ve" validates
// and saves, then raises Saved.
//
// The pages hold the sections and the reactions that stay on the form; this class is the
// public face: the host's members, the form's set-up, and what the record's loading and saving
// reach the pages through.

#include "Tavrolin/platform/Identifiers.h"
#include "Tavrolin/platform/LiveObject.h"
#include "Tavrolin/tavrolin_export.h"

#include <QString>
#include <QVariant>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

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

class TAVROLIN_EXPORT ctlPatMaster : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("ClassID", TAVROLIN_CLASSID_ctlPatMaster)
    Q_CLASSINFO("InterfaceID", TAVROLIN_IID_ctlPatMaster)
    Q_CLASSINFO("EventsID", TAVROLIN_EVENTSID_ctlPatMaster)
    Q_PROPERTY(QString MyHospNum READ MyHospNum WRITE setMyHospNum)
    Q_PROPERTY(QString MyRights READ MyRights WRITE setMyRights)

public:
    // Tab indexes of the three pages; the tabs between them hold nothing and cannot be chosen.
    static constexpr int kPage1 = 0;
    static constexpr int kPage2 = 3;
    static constexpr int kPage3 = 8;
    static constexpr int kTabs = 10;

    explicit ctlPatMaster(QWidget* parent = nullptr);
    ~ctlPatMaster() override;

    // The hospital number last written through HospNum; writing it changes nothing else.
    QString MyHospNum() const { return m_myHospNum; }
    void setMyHospNum(const QString& v) { m_myHospNum = v; }
    // The rights last written through Rights; writing it changes nothing else.
    QString MyRights() const { return m_myRights; }
    void setMyRights(const QString& v) { m_myRights = v; }

    // Write-only, so not Qt properties.
    // The patient: shown in the hospital number box; loaded by the next write of IdNum.
    Q_INVOKABLE void setHospNum(const QString& hospNum);
    // The stay: shown in the admission number box; sets the form up and loads the record.
    Q_INVOKABLE void setIdNum(const QString& idNum);
    // "E" (exactly) lets the user start editing with "&Update"; anything else does not.
    Q_INVOKABLE void setRights(const QString& rights);

    // Writes the record in the order of SaveOrder.h, once every value it would write has passed
    // SaveCheck (else Error kValuesRefused naming the boxes, nothing read or written): the check
    // that the patient's tbMaster row exists, the history copies, both master rows, then the stay, guarantor and informant.
    // Another user's save since the load is merged in (RecordMerge.h); entries both changed
    // raise Error kSaveConflict with both values and nothing is written.
    // True when every step ran; a failure raises the Error and ends the save at its step (what
    // ran before stays). Sex is written as the last ValidateData left SexCode, so a host calls
    // ValidateData first.
    Q_INVOKABLE bool Save();
    // The age as of today in years, months and days, also written into the years and months
    // boxes; see PatientEntryRules::ExactAge.
    Q_INVOKABLE QString ExactAge(const QVariant& BirthDate);
    // Checks the record before a save (the sex must be chosen) and prepares SexCode.
    Q_INVOKABLE bool ValidateData();
    Q_INVOKABLE bool ValidateDate(const QString& strValue, const QString& strStart = QString(),
                                  const QString& strEnd = QString(), const QVariant& blnAllowBlank = QVariant(true));
    Q_INVOKABLE bool IsAlphaBetical(const QString& TestString) const;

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

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void Saved();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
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
};

} // namespace Tavrolin
