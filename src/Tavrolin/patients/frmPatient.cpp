/*
 * Builds a fixed-size form whose boxes both show a loaded patient record and hold the search
 * criteria. A search reads the boxes into a PatientCriteria, queries the master table and fills
 * the grid; an empty result leads through a question and a duplicate check to a new number in the
 * hospital number box. The result is m_selectedHospNum: it is set just before accept() and cleared
 * by reject(), so the opener reads it once the window has closed. Each query uses the connection
 * SharedState holds at that moment.
 */
#include "Tavrolin/patients/frmPatient.h"

#include "Tavrolin/common/SharedState.h"
#include "Tavrolin/lookup/CodeTables.h"
#include "Tavrolin/lookup/ctlBrowseList.h"
#include "Tavrolin/patients/PatientCandidatesDialog.h"
#include "Tavrolin/patients/PatientQueries.h"
#include "Tavrolin/platform/DateText.h"
#include "Tavrolin/platform/db/DbConnection.h"
#include "Tavrolin/platform/ui/BusyCursor.h"
#include "Tavrolin/platform/ui/FlexGrid.h"
#include "Tavrolin/platform/ui/MsgBox.h"
#include "Tavrolin/platform/ui/Twips.h"
#include "Tavrolin/platform/ui/UserAction.h"
#include "Tavrolin/lookup/ctlBrowseList_p.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>

namespace Tavrolin {

namespace {

// The macro only marks the text for the translators; tr() looks it up when the message is shown.
// The context given here must stay the class's full name, or tr() would not find the translation.
const char* const kNotFound = QT_TRANSLATE_NOOP("Tavrolin::frmPatient", " Patient not found. Create a new one?");
const char* const kNoHospNum = QT_TRANSLATE_NOOP("Tavrolin::frmPatient", "No Hospital Number.");

// The helpers hand the new widget to its parent, which deletes it, so the members that hold these
// pointers are never deleted by hand.
QLabel* label(QWidget* parent, const char* name, const QString& caption, const QRect& geometry)
{
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(geometry);
    return l;
}

QLineEdit* box(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(geometry);
    return b;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QRect& geometry)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(geometry);
    // Enter belongs to the last-name box, never to a default button.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

// Qt reports the main key as Key_Return and the one on the number pad as Key_Enter; both count.
bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Rows of the two columns of boxes, in twips.
constexpr int kRow[] = {120, 480, 840, 1200, 1560};
// Must stay below the 360 twips between two rows: the box at 120 ends at 435 and the next one
// starts at 480.
constexpr int kBoxHeight = 315;

} // namespace

frmPatient::frmPatient(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPatient"));
    setWindowTitle(tr("Patient Link"));
    // Nothing here is in a layout, so the size must cover the lowest and rightmost child: the grid
    // ends at 3240 + 3255 = 6495 and 120 + 8655 = 8775, which leaves a margin of 120 twips on both
    // sides.
    setFixedSize(twipsSize(8895, 6615));
    setSizeGripEnabled(false);

    // Left column: number and names.
    lblHospNum = label(this, "lblHospNum", tr("Hospital #:"), twipsRect(120, kRow[0], 1560, kBoxHeight));
    txtHospNum = box(this, "txtHospNum", twipsRect(1800, kRow[0], 1800, kBoxHeight));
    // Only the colour of this one box changes. It still takes typing, and a number typed here is
    // part of the search.
    QPalette grey = txtHospNum->palette();
    grey.setColor(QPalette::Base, grey.color(QPalette::Button));
    txtHospNum->setPalette(grey);
    lblHospNum->setBuddy(txtHospNum);

    lblLastName = label(this, "lblLastName", tr("&Last Name:"), twipsRect(120, kRow[1], 1560, kBoxHeight));
    txtLastName = box(this, "txtLastName", twipsRect(1800, kRow[1], 2520, kBoxHeight));
    // With a buddy set, Alt+L on the label moves the focus to the box, so the box has to exist
    // before this call.
    lblLastName->setBuddy(txtLastName);
    lblFirstName = label(this, "lblFirstName", tr("*First Name:"), twipsRect(120, kRow[2], 1560, kBoxHeight));
    txtFirstName = box(this, "txtFirstName", twipsRect(1800, kRow[2], 2520, kBoxHeight));
    lblFirstName->setBuddy(txtFirstName);
    lblMiddleName = label(this, "lblMiddleName", tr("Middle Name:"), twipsRect(120, kRow[3], 1560, kBoxHeight));
    txtMiddleName = box(this, "txtMiddleName", twipsRect(1800, kRow[3], 2520, kBoxHeight));
    lblMiddleName->setBuddy(txtMiddleName);
    lblNote = label(this, "lblNote", tr("*not recommended for searching"),
                    twipsRect(1800, kRow[4], 2700, 255));
    QFont small = lblNote->font();
    small.setItalic(true);
    small.setPointSizeF(small.pointSizeF() * 0.85);
    lblNote->setFont(small);

    // Right column: birth date, age, sex.
    lblBirthDate = label(this, "lblBirthDate", tr("Birthdate :"), twipsRect(4560, kRow[0], 960, kBoxHeight));
    txtBirthDate = box(this, "txtBirthDate", twipsRect(5580, kRow[0], 1320, kBoxHeight));
    txtBirthDate->setPlaceholderText(tr("mm/dd/yyyy"));
    lblBirthDate->setBuddy(txtBirthDate);
    lblAge = label(this, "lblAge", tr("Age:"), twipsRect(4560, kRow[1], 960, kBoxHeight));
    txtAge = box(this, "txtAge", twipsRect(5580, kRow[1], 600, kBoxHeight));
    lblAge->setBuddy(txtAge);
    lblSex = label(this, "lblSex", tr("Sex"), twipsRect(4560, kRow[2], 960, kBoxHeight));
    OptionSexM = new QRadioButton(tr("&Male"), this);
    OptionSexM->setObjectName(QStringLiteral("OptionSexM"));
    OptionSexM->setGeometry(twipsRect(5580, kRow[2], 960, kBoxHeight));
    OptionSexF = new QRadioButton(tr("&Female"), this);
    OptionSexF->setObjectName(QStringLiteral("OptionSexF"));
    OptionSexF->setGeometry(twipsRect(6540, kRow[2], 1020, kBoxHeight));
    // The group lets one button at most be checked. Neither is checked at first, and a search then
    // carries no sex.
    auto* sexGroup = new QButtonGroup(this);
    sexGroup->addButton(OptionSexM);
    sexGroup->addButton(OptionSexF);

    // Work and employer: shown and loaded, not searched.
    ctlBrowseListOccupation = new ctlBrowseList(this);
    ctlBrowseListOccupation->setObjectName(QStringLiteral("ctlBrowseListOccupation"));
    ctlBrowseListPrivate::get(ctlBrowseListOccupation)->configure(CodeTables::occupations().withTitle(tr("Occupation")));
    ctlBrowseListOccupation->setGeometry(QRect(QPoint(0, twips(1980)), ctlBrowseListOccupation->sizeHint()));
    ctlBrowseListEmployer = new ctlBrowseList(this);
    ctlBrowseListEmployer->setObjectName(QStringLiteral("ctlBrowseListEmployer"));
    ctlBrowseListPrivate::get(ctlBrowseListEmployer)->configure(
        CodeTables::companies(QStringLiteral("K"), true).withTitle(tr("Employer")));
    ctlBrowseListEmployer->setGeometry(QRect(QPoint(0, twips(2370)), ctlBrowseListEmployer->sizeHint()));
    lblEmployerAddress = label(this, "lblEmployerAddress", tr("Emp. Addr.:"),
                               twipsRect(120, 2760, 1560, kBoxHeight));
    txtEmployerAddress = box(this, "txtEmployerAddress", twipsRect(1800, 2760, 3495, kBoxHeight));
    lblEmployerAddress->setBuddy(txtEmployerAddress);

    cmdSearch = button(this, "cmdSearch", tr("&Search"), twipsRect(7680, 120, 1095, 375));
    cmdOk = button(this, "cmdOk", tr("&Ok"), twipsRect(7680, 540, 1095, 375));
    cmdCancel = button(this, "cmdCancel", tr("Cancel"), twipsRect(7680, 960, 1095, 375));

    Grid1 = new FlexGrid(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setGeometry(twipsRect(120, 3240, 8655, 3255));
    // Lays out the header row and the columns once; the grid then stays hidden until the first
    // search shows it.
    setupGrid();
    Grid1->setVisible(false);

    // Each call puts its second widget right after its first, so the calls must run from the front
    // of the chain to its end. A new widget needs a link on both sides at its place in the chain.
    setTabOrder(txtHospNum, txtLastName);
    setTabOrder(txtLastName, txtFirstName);
    setTabOrder(txtFirstName, txtMiddleName);
    setTabOrder(txtMiddleName, txtBirthDate);
    setTabOrder(txtBirthDate, txtAge);
    setTabOrder(txtAge, OptionSexM);
    setTabOrder(OptionSexM, OptionSexF);
    setTabOrder(OptionSexF, ctlBrowseListOccupation);
    setTabOrder(ctlBrowseListOccupation, ctlBrowseListEmployer);
    setTabOrder(ctlBrowseListEmployer, txtEmployerAddress);
    setTabOrder(txtEmployerAddress, cmdSearch);
    setTabOrder(cmdSearch, cmdOk);
    setTabOrder(cmdOk, cmdCancel);
    setTabOrder(cmdCancel, Grid1);
    // The hospital number box comes first in the tab order; without this line the window would
    // open there instead of at the last name.
    txtLastName->setFocus();

    // The filter sees the key before the box and the dialog do, which is how Enter can start a
    // search from this box alone.
    txtLastName->installEventFilter(this);
    connect(cmdSearch, &QPushButton::clicked, this, [this] { userAction(this, [this] { SearchPatients(); }); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { userAction(this, [this] { choose(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(Grid1, &FlexGrid::DblClick, this, [this] { userAction(this, [this] { SelectGridPatient(); }); });
}

frmPatient::~frmPatient() = default;

// Row 0 is the header, so patients start at row 1. SelectGridPatient relies on that and on column
// 0 holding the hospital number; moving the column means changing both.
void frmPatient::setupGrid()
{
    static const char* const headers[] = {QT_TR_NOOP("HospNum"), QT_TR_NOOP("Patient Name"), QT_TR_NOOP("BirthDate"), QT_TR_NOOP("Sex")};
    static constexpr int widths[] = {1000, 3500, 1200, 500};
    Grid1->setCols(4);
    Grid1->setRows(1);
    for (int c = 0; c < 4; ++c) {
        Grid1->setTextMatrix(0, c, tr(headers[c]));
        Grid1->setColWidth(c, widths[c]);
        Grid1->setColAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
    }
    // The designed width holds 8 digits only in a small font: in a wider one the number column
    // grows so that a hospital number shows whole.
    const int numberWidth = pixelsToTwips(Grid1->fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 16);
    // The column only ever grows. At 15 twips to the pixel, digits 7 pixels wide need (56 + 16) *
    // 15 = 1080 twips and widen it from 1000; digits 6 pixels wide need 960 and leave it alone.
    if (numberWidth > widths[0])
        Grid1->setColWidth(0, numberWidth);
}

// The box is filled first because LoadPatient takes its number from there. This does not count as
// a choice: selectedHospNum() stays empty until the clerk confirms.
void frmPatient::setHospNum(const QString& hospNum)
{
    txtHospNum->setText(hospNum);
    LoadPatient();
}

void frmPatient::LoadPatient()
{
    std::optional<PatientRecord> record;
    {
        BusyCursor busy;
        record = PatientQueries(SharedState::current().db()).load(txtHospNum->text());
    }
    if (!record)
        return;
    // The box takes the number in the form the record holds it, which replaces what was typed.
    txtHospNum->setText(record->hospNum);
    txtLastName->setText(record->lastName);
    txtFirstName->setText(record->firstName);
    txtMiddleName->setText(record->middleName);
    txtBirthDate->setText(record->birthDate);
    if (record->sex == u"M")
        OptionSexM->setChecked(true);
    else if (record->sex == u"F")
        OptionSexF->setChecked(true);
    ctlBrowseListOccupation->setValue(record->occupation);
    ctlBrowseListEmployer->setValue(record->employer);
    txtEmployerAddress->setText(record->employerAddress);
}

// Only fields with an entry are set for birth date and sex, so the caller passes a fresh
// PatientCriteria. On false the clerk has already been told why, and the caller just stops.
bool frmPatient::readCriteria(PatientCriteria& c)
{
    c.hospNum = txtHospNum->text();
    c.lastName = txtLastName->text();
    c.firstName = txtFirstName->text();
    c.middleName = txtMiddleName->text();
    const QString birth = txtBirthDate->text();
    if (!birth.trimmed().isEmpty()) {
        // "3/5/1980" reads as March 5 and "1980-03-25" is accepted too. "13/25/1980" has no such
        // month and "03/25/80" lacks the four-digit year, so both give an invalid date.
        c.birthDate = DateText::parseDate(birth);
        if (!c.birthDate.isValid()) {
            MsgBox(tr("The birthdate \"%1\" is not a date. Type it as mm/dd/yyyy, "
                                  "for example 03/25/1980.").arg(birth.trimmed()),
                   MsgButtons::OK, MsgIcon::Exclamation, QString(), this);
            txtBirthDate->setFocus();
            // With the whole text selected, the next key typed replaces the rejected date.
            txtBirthDate->selectAll();
            return false;
        }
    }
    if (OptionSexM->isChecked())
        c.sex = QStringLiteral("M");
    else if (OptionSexF->isChecked())
        c.sex = QStringLiteral("F");
    return true;
}

// The criteria are read before the grid is touched, so a rejected birth date leaves the previous
// result on screen. When no row is found, three steps follow and each can stop the rest: the
// question, the duplicate check, the new number.
void frmPatient::SearchPatients()
{
    PatientCriteria criteria;
    if (!readCriteria(criteria))
        return;

    std::vector<QStringList> rows;
    {
        BusyCursor busy;
        Grid1->setVisible(true);
        // Cuts the grid back to its header before the query runs. If the query throws, no rows of
        // an earlier search remain beside the new criteria.
        Grid1->setRows(1);
        rows = PatientQueries(SharedState::current().db()).search(criteria);
        Grid1->AddItems(rows);
    }
    // Asked with the normal pointer: the clerk answers it.
    if (rows.empty()
        && MsgBox(tr(kNotFound), MsgButtons::YesNo, MsgIcon::None, QString(), this) == MsgResult::Yes
        && checkDuplicates(criteria))
        GetNewHospNum();
}

// Only fills the box. The window stays open, and the number becomes the result when the clerk
// presses Ok; when none is returned, the box keeps its text.
void frmPatient::GetNewHospNum()
{
    BusyCursor busy;
    const std::optional<QString> number = PatientQueries(SharedState::current().db()).newHospNum();
    if (number)
        txtHospNum->setText(*number);
}

// True lets the caller go on to GetNewHospNum. With the check turned off that is the answer at
// once, and no candidates are shown.
bool frmPatient::checkDuplicates(const PatientCriteria& typed)
{
    if (!m_duplicateCheck)
        return true;
    PatientDemographics d;
    d.lastName = typed.lastName;
    d.firstName = typed.firstName;
    d.middleName = typed.middleName;
    d.birthDate = typed.birthDate;
    d.sex = typed.sex;
    const auto decision = PatientCandidatesDialog::beforeNewNumber(this, SharedState::current().db(), d);
    // The existing patient's number goes through choose(), which closes the window with it. The
    // result below is then false, so no new number overwrites it.
    if (decision.outcome == PatientCandidatesDialog::Outcome::UsePatient) {
        txtHospNum->setText(decision.hospNum);
        choose();
    }
    return decision.outcome == PatientCandidatesDialog::Outcome::NewNumber;
}

void frmPatient::SelectGridPatient()
{
    const int row = Grid1->Row();
    // Row 0 is the header and a lower value is no row at all; a double-click there chooses
    // nothing.
    if (row < 1)
        return;
    txtHospNum->setText(Grid1->TextMatrix(row, 0));
    m_selectedHospNum = txtHospNum->text();
    accept();
}

// Takes whatever the number box holds, be it typed, loaded, newly issued or picked from the
// candidates, without another query.
void frmPatient::choose()
{
    if (txtHospNum->text().isEmpty()) {
        MsgBox(tr(kNoHospNum), MsgButtons::OK, MsgIcon::None, QString(), this);
        return;
    }
    m_selectedHospNum = txtHospNum->text();
    accept();
}

// QDialog sends Escape and the close box here as well, so this one override clears the result for
// every way of cancelling. accept() does not pass through here and keeps it.
void frmPatient::reject()
{
    m_selectedHospNum.clear();
    QDialog::reject();
}

bool frmPatient::eventFilter(QObject* watched, QEvent* event)
{
    // The type is tested before the cast, since only a key event may be read as QKeyEvent.
    if (watched == txtLastName && event->type() == QEvent::KeyPress
        && isEnter(static_cast<QKeyEvent*>(event)->key())) {
        userAction(this, [this] { SearchPatients(); });
        // Consumes the key, so that neither the box nor the dialog's own Enter handling acts on it
        // after the search.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace Tavrolin
