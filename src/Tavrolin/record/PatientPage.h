#pragma once

// Page 1 of the record ("Page &1"): sections 1 to 14, the hospital and admission numbers and the
// form date, with the reactions that stay on the page (default buttons, "Use Permanent
// Address", the form date, and the birth date, age and name rules).

#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Tavrolin {

class MaskedEdit;
class OptionGroup;
class PatientEntryRules;
class TypingLimit;
class ctlAddress;
class ctlBrowseList;

class PatientPage : public QWidget {
    Q_OBJECT
public:
    // The page's controls, named as the record's loading and saving know them.
    struct Controls {
        std::array<QGroupBox*, 12> Frame1{};          // Frame1(0) to Frame1(11)

        std::array<QLineEdit*, 3> txtPatientName{};   // last, first, middle
        QLineEdit* txtHospNum = nullptr;              // read-only to the clerk
        QLineEdit* txtIDNum = nullptr;                // read-only to the clerk
        QLabel* lblPatientType = nullptr;             // hidden: "IN" or "OUT"
        QLineEdit* txtFormDate = nullptr;

        OptionGroup* optSex = nullptr;                // 0 Male, 1 Female
        MaskedEdit* txtBirthDate = nullptr;           // "##/##/####", blank prompt
        MaskedEdit* txtYears = nullptr;               // "###", prompt "_"; no tab stop
        MaskedEdit* txtMonths = nullptr;              // "##", prompt "_"; no tab stop
        ctlBrowseList* ctlBrowseListBirthPlace = nullptr;

        ctlAddress* ctlPermanentAdd = nullptr;
        QLineEdit* txtEmailAdd = nullptr;
        MaskedEdit* txtPermanentLandline = nullptr;
        MaskedEdit* txtPermanentMobile = nullptr;

        QPushButton* cmdUsePermanent = nullptr;
        ctlAddress* ctlTemporaryAdd = nullptr;
        MaskedEdit* txtPresentLandline = nullptr;
        MaskedEdit* txtPresentMobile = nullptr;

        OptionGroup* OptCivilStatus = nullptr;        // 1 (hidden "Child") to 8
        QLineEdit* txtCivilStatus = nullptr;

        QComboBox* cboEducation = nullptr;
        ctlBrowseList* ctlBrowseListOccupation = nullptr;
        ctlBrowseList* ctlBrowseListEmployer = nullptr;

        ctlBrowseList* ctlBrowseListNationality = nullptr;
        ctlBrowseList* ctlBrowseListCitizenship = nullptr;
        ctlBrowseList* ctlBrowseListReligion = nullptr;
        std::array<QPushButton*, 3> cmdDefaultNat{};
        std::array<QPushButton*, 3> cmdCitizen{};
        std::array<QPushButton*, 3> cmdReligion{};
        QPushButton* cmdDefault = nullptr;

        ctlBrowseList* ctlBrowseListCivilStatus = nullptr;   // in the hidden Frame1(11)
    };

    explicit PatientPage(QWidget* parent = nullptr);
    ~PatientPage() override;

    const Controls& ui() const { return m_ui; }
    PatientEntryRules& entryRules() const { return *m_rules; }

    // Writes a name box whole: a stored name longer than the clerk may type is kept as it is.
    void setPatientName(int index, const QString& text);
    QString patientName(int index) const;

    // ---- What the record's rows show here and take back (RecordForm) ----
    // The designed empty state of the master row's part of the page. Looks nothing up.
    void clearMaster();
    // The stay kind's caption and the form date.
    void clearStay();
    QString hospNum() const;
    QString idNum() const;
    // The birth date box; a date also fills the years and months.
    void showBirthDate(const QString& text);
    void showSex(const QString& stored);
    void showCivilStatus(const QString& code);
    QString civilStatusToSave() const;
    void showEducation(const QString& stored);
    QString educationToSave() const;
    // Only a stored form date is shown; the box keeps its text otherwise.
    void showFormDate(const QString& text);
    // A text that is no date is cleared first.
    QString formDateToSave() const;
    // lblPatientType: written by the load, read back by the save.
    void showStayCaption(const QString& caption);
    QString stayCaptionShown() const;

    // Steps of the form's set-up.
    void setDefaultButtonCaptions();
    void setAddressCountries();
    // Empties the education list and fills it again; the text in the box stays.
    void fillEducationList();

    // Reactions, as plain calls (the clicks run them in the user-action guard).
    enum class DefaultRow { Nationality, Citizenship, Religion };
    void defaultButtonClicked(DefaultRow row, int index);
    void usePermanentAddress();
    // The form date box has been left: a text that is not a date is emptied.
    void formDateLeft();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildNameAndNumbers();
    void buildSexBirthAndAge();
    void buildAddresses();
    void buildCivilStatus();
    void buildEducationAndWork();
    void buildNationalityAndReligion();

    Controls m_ui;
    std::array<TypingLimit*, 3> m_nameLimits{};
    PatientEntryRules* m_rules = nullptr;
};

} // namespace Tavrolin
