/*
 * Shows a clerk the existing patients that may be the one at hand and turns the answer into a
 * decision about the hospital number. The two static functions are the usual way in: they ask
 * PatientMatcher under a busy cursor, build the dialog on the stack and run it modally. The
 * constructor copies the candidates, and a grid row serves as index into that copy, so grid and
 * vector must keep the same order. The buttons end the dialog with an Outcome value plus one,
 * which beforeNewNumber translates back.
 */
#include "Tavrolin/patients/PatientCandidatesDialog.h"

#include "Tavrolin/platform/DateText.h"
#include "Tavrolin/platform/ui/BusyCursor.h"
#include "Tavrolin/platform/ui/Modal.h"
#include "Tavrolin/platform/ui/UserAction.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace Tavrolin {

namespace {

// Qt makes a push button inside a dialog auto-default, so Enter in the grid would press one. With
// both flags off, a stray Enter there decides nothing.
QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

QString patientName(const PatientDemographics& d)
{
    return d.lastName + QStringLiteral(", ") + d.middleName + u' ' + d.firstName;
}

} // namespace

PatientCandidatesDialog::PatientCandidatesDialog(const std::vector<MatchCandidate>& candidates, Mode mode,
                                                 QWidget* parent)
    : QDialog(parent), m_candidates(candidates)
{
    setObjectName(QStringLiteral("PatientCandidatesDialog"));
    setWindowTitle(tr("Possible duplicates"));

    // One candidate of grade probable or better is enough for the sterner prompt. The comparison
    // needs MatchGrade declared from weakest to strongest. Only the wording depends on this flag;
    // the buttons follow the mode.
    bool mustAcknowledge = false;
    for (const MatchCandidate& c : candidates)
        mustAcknowledge = mustAcknowledge || c.grade >= MatchGrade::Probable;

    lblPrompt = new QLabel(this);
    lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
    lblPrompt->setWordWrap(true);
    if (mode == Mode::View) {
        lblPrompt->setText(candidates.empty() ? tr("No other record looks like this patient.")
                                              : tr("Other records that may be this patient:"));
    } else if (mustAcknowledge) {
        lblPrompt->setText(tr("This patient may be registered already. Use the record, or confirm "
                                          "that this is a different person before a new hospital number is issued."));
    } else {
        lblPrompt->setText(tr("Records that look a little like this patient. Use one, or go on with a "
                                          "new hospital number."));
    }

    grdCandidates = new QTableWidget(int(candidates.size()), 7, this);
    grdCandidates->setObjectName(QStringLiteral("grdCandidates"));
    grdCandidates->setHorizontalHeaderLabels({tr("HospNum"), tr("Patient Name"),
                                              tr("BirthDate"), tr("Sex"),
                                              tr("Grade"), tr("Score"),
                                              tr("Reasons")});
    grdCandidates->verticalHeader()->hide();
    grdCandidates->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdCandidates->setSelectionMode(QAbstractItemView::SingleSelection);
    grdCandidates->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdCandidates->setWordWrap(false);
    // Tab leaves the grid for the buttons instead of walking through its cells, which the tab
    // order set below relies on.
    grdCandidates->setTabKeyNavigation(false);
    // showReasons and currentHospNum look the patient up again by row number, so sorting the grid
    // or leaving out a row here would make them answer for somebody else.
    for (int row = 0; row < int(candidates.size()); ++row) {
        const MatchCandidate& c = candidates[size_t(row)];
        const QStringList cells{c.hospNum, patientName(c.patient), DateText::formatDate(c.patient.birthDate),
                                c.patient.sex, gradeText(c.grade), QString::number(c.score, 'f', 3),
                                c.reasons.join(QStringLiteral("; "))};
        for (int col = 0; col < cells.size(); ++col) {
            auto* item = new QTableWidgetItem(cells[col]);
            // Column 6 is Reasons; the number has to follow the header list if columns are added
            // or moved.
            if (col == 6)
                item->setToolTip(c.reasons.join(u'\n'));
            grdCandidates->setItem(row, col, item);
        }
    }
    grdCandidates->resizeColumnsToContents();
    grdCandidates->horizontalHeader()->setStretchLastSection(true);
    if (!candidates.empty())
        grdCandidates->selectRow(0);

    // The whole reasons of the current row, which the grid's column may cut.
    lblReasons = new QLabel(this);
    lblReasons->setObjectName(QStringLiteral("lblReasons"));
    lblReasons->setWordWrap(true);
    lblReasons->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Runs long after the constructor has returned, so it reads the member copy and not the
    // constructor's parameter. The current row is -1 in an empty grid, which clears the label.
    auto showReasons = [this] {
        const int row = grdCandidates->currentRow();
        lblReasons->setText(row >= 0 && row < int(m_candidates.size())
                                ? m_candidates[size_t(row)].reasons.join(QStringLiteral("; "))
                                : QString());
    };
    connect(grdCandidates, &QTableWidget::currentCellChanged, this, showReasons);
    // Row 0 was selected before the signal was connected, so the first text has to be set by hand.
    showReasons();

    cmdUse = button(this, "cmdUse", tr("&Use this patient"));
    cmdDifferent = button(this, "cmdDifferent", tr("A &different person"));
    cmdCancel = button(this, "cmdCancel", mode == Mode::View ? tr("&Close") : tr("Cancel"));
    // View keeps just the Close button, so it can end only as a rejected dialog.
    cmdUse->setVisible(mode == Mode::BeforeNewNumber);
    cmdDifferent->setVisible(mode == Mode::BeforeNewNumber);
    cmdUse->setEnabled(!candidates.empty());

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdUse);
    buttons->addWidget(cmdDifferent);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblPrompt);
    layout->addWidget(grdCandidates, 1);
    layout->addWidget(lblReasons);
    layout->addLayout(buttons);

    // Wide enough for the reasons of the first rows, within the screen's reach.
    const int wanted = grdCandidates->horizontalHeader()->length() + 40;
    resize(std::clamp(wanted, fontMetrics().averageCharWidth() * 80, fontMetrics().averageCharWidth() * 160),
           fontMetrics().height() * 20);

    setTabOrder(grdCandidates, cmdUse);
    setTabOrder(cmdUse, cmdDifferent);
    setTabOrder(cmdDifferent, cmdCancel);
    grdCandidates->setFocus();

    connect(cmdUse, &QPushButton::clicked, this, [this] { useCurrent(); });
    // QDialog::Rejected is 0 and so is Outcome::NewNumber; without the added one, "a different
    // person" could not be told from Cancel or Esc. As it is, NewNumber arrives as 1 and
    // UsePatient as 2.
    connect(cmdDifferent, &QPushButton::clicked, this, [this] { done(int(Outcome::NewNumber) + 1); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    if (mode == Mode::BeforeNewNumber)
        connect(grdCandidates, &QTableWidget::cellDoubleClicked, this, [this] { useCurrent(); });
}

QString PatientCandidatesDialog::currentHospNum() const
{
    const int row = grdCandidates->currentRow();
    return row >= 0 && row < int(m_candidates.size()) ? m_candidates[size_t(row)].hospNum : QString();
}

// Stores the number before closing, because the caller reads m_chosen once the modal loop has
// ended. With no current row, or a candidate without a number, the dialog stays open.
void PatientCandidatesDialog::useCurrent()
{
    m_chosen = currentHospNum();
    if (!m_chosen.isEmpty())
        done(int(Outcome::UsePatient) + 1);
}

PatientCandidatesDialog::Decision PatientCandidatesDialog::beforeNewNumber(QWidget* parent, const DbConnection& db,
                                                                           const PatientDemographics& typed)
{
    std::vector<MatchCandidate> candidates;
    {
        // The inner block ends the busy cursor before the dialog waits for the clerk.
        BusyCursor busy;
        candidates = PatientMatcher(db).findCandidates(typed, 10);
    }
    // A default Decision means NewNumber, so registration goes on without a question.
    if (candidates.empty())
        return {};
    PatientCandidatesDialog dialog(candidates, Mode::BeforeNewNumber, parent);
    const int result = showModal(dialog);
    if (result == int(Outcome::UsePatient) + 1)
        return {Outcome::UsePatient, dialog.m_chosen};
    if (result == int(Outcome::NewNumber) + 1)
        return {Outcome::NewNumber, {}};
    // Cancel, Esc and closing the window all end here, and no number is handed back.
    return {Outcome::Cancelled, {}};
}

void PatientCandidatesDialog::showPossibleDuplicates(QWidget* parent, const DbConnection& db, const QString& hospNum)
{
    std::vector<MatchCandidate> candidates;
    {
        BusyCursor busy;
        // The record read back carries its own hospital number, by which findCandidates leaves the
        // patient out of the list. An empty list still opens the dialog, with the prompt that no
        // other record looks alike.
        const PatientMatcher matcher(db);
        const std::optional<PatientDemographics> open = matcher.record(hospNum);
        if (!open)
            return;
        candidates = matcher.findCandidates(*open, 20);
    }
    PatientCandidatesDialog dialog(candidates, Mode::View, parent);
    dialog.setWindowTitle(tr("Possible duplicates of %1").arg(hospNum));
    showModal(dialog);
}

} // namespace Tavrolin
