#pragma once

// "Patient Link": the modal window that finds a patient in the master table by name, hospital
// number, birth date and sex or, when none is found, obtains a new hospital number, and hands
// the chosen number back to its opener (selectedHospNum; the empty text when the clerk
// cancels).
//
//   frmPatient dialog(hostWindow);
//   dialog.setHospNum(number);        // optional: loads that patient
//   showModal(dialog);
//   const QString chosen = dialog.selectedHospNum();

#include "Tavrolin/platform/LiveObject.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Tavrolin {

class FlexGrid;
class ctlBrowseList;
struct PatientCriteria;

class frmPatient : public QDialog {
    Q_OBJECT
    // Ours: before a new number is issued, the patients the duplicate finder holds likely for
    // the typed boxes are shown (PatientCandidatesDialog). On by default; a host may turn it off.
    Q_PROPERTY(bool duplicateCheck READ duplicateCheck WRITE setDuplicateCheck)
public:
    explicit frmPatient(QWidget* parent = nullptr);
    ~frmPatient() override;

    // Write-only: puts the number into the hospital number box and loads that patient. An
    // error of the load reaches the caller.
    void setHospNum(const QString& hospNum);
    // Fills the boxes from the master record of the number in the hospital number box; a
    // number without a record changes nothing.
    void LoadPatient();

    bool duplicateCheck() const { return m_duplicateCheck; }
    void setDuplicateCheck(bool on) { m_duplicateCheck = on; }

    // The number the clerk chose; empty before a choice and after closing without one (Cancel,
    // Escape, the close box).
    const QString& selectedHospNum() const { return m_selectedHospNum; }
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    LiveObject m_live;
    QString m_selectedHospNum;
    void SearchPatients();
    // The search of the boxes' contents; false (and a message) when the birth date box holds
    // a text that is no date.
    bool readCriteria(PatientCriteria& criteria);
    void GetNewHospNum();
    // False when the clerk used an existing patient or cancelled instead of a new number.
    bool checkDuplicates(const PatientCriteria& typed);
    bool m_duplicateCheck = true;
    void SelectGridPatient();
    void choose();
    void setupGrid();

    QLabel* lblHospNum = nullptr;
    QLineEdit* txtHospNum = nullptr;
    QLabel* lblLastName = nullptr;
    QLineEdit* txtLastName = nullptr;
    QLabel* lblFirstName = nullptr;
    QLineEdit* txtFirstName = nullptr;
    QLabel* lblNote = nullptr;
    QLabel* lblMiddleName = nullptr;
    QLineEdit* txtMiddleName = nullptr;
    QLabel* lblBirthDate = nullptr;
    QLineEdit* txtBirthDate = nullptr;
    QLabel* lblAge = nullptr;
    QLineEdit* txtAge = nullptr;
    QLabel* lblSex = nullptr;
    QRadioButton* OptionSexM = nullptr;
    QRadioButton* OptionSexF = nullptr;
    ctlBrowseList* ctlBrowseListOccupation = nullptr;
    ctlBrowseList* ctlBrowseListEmployer = nullptr;
    QLabel* lblEmployerAddress = nullptr;
    QLineEdit* txtEmployerAddress = nullptr;
    FlexGrid* Grid1 = nullptr;
    QPushButton* cmdSearch = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;
};

} // namespace Tavrolin
