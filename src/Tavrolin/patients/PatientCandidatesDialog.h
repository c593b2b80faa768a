#pragma once

// "Possible duplicates": the existing patients the duplicate finder holds likely for what the
// clerk typed, with grade, score and reasons. Before a new hospital number is issued the clerk
// either uses one of them or confirms "a different person"; a host's view of the open patient
// shows the same list to look at.
//
//   const auto decision = PatientCandidatesDialog::beforeNewNumber(parent, db, typed);
//   if (decision.outcome == PatientCandidatesDialog::Outcome::NewNumber) ...

#include "Tavrolin/patients/PatientMatcher.h"

#include <QDialog>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

namespace Tavrolin {

class DbConnection;

class TAVROLIN_EXPORT PatientCandidatesDialog : public QDialog {
    Q_OBJECT
public:
    enum class Mode {
        BeforeNewNumber,   // use a candidate, or confirm a different person
        View               // look only
    };
    PatientCandidatesDialog(const std::vector<MatchCandidate>& candidates, Mode mode, QWidget* parent = nullptr);

    enum class Outcome { NewNumber, UsePatient, Cancelled };
    struct Decision {
        Outcome outcome = Outcome::NewNumber;
        QString hospNum;   // for UsePatient
    };
    // Without a candidate: NewNumber, and nothing is shown. Otherwise the dialog is shown
    // modally and says what the clerk chose.
    static Decision beforeNewNumber(QWidget* parent, const DbConnection& db, const PatientDemographics& typed);

    // The view of one patient's possible duplicates (Mode::View); nothing is shown for a number
    // without a record.
    static void showPossibleDuplicates(QWidget* parent, const DbConnection& db, const QString& hospNum);

    // The hospital number of the candidate in the current row; empty when none is.
    QString currentHospNum() const;

private:
    void useCurrent();

    std::vector<MatchCandidate> m_candidates;
    QLabel* lblPrompt = nullptr;
    QTableWidget* grdCandidates = nullptr;
    QLabel* lblReasons = nullptr;
    QPushButton* cmdUse = nullptr;
    QPushButton* cmdDifferent = nullptr;
    QPushButton* cmdCancel = nullptr;
    QString m_chosen;
};

} // namespace Tavrolin
