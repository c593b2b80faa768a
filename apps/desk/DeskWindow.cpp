/*
 * Builds the registration desk's main window and carries out its menu, button and list actions.
 * Clerk actions that touch records run inside act(), which turns an exception into a message box,
 * while start() lets failures through to its caller. Opening a record loads a DeskPatient for the
 * banner, hands the same numbers to the header, waits for the record's window and then loads
 * again. The loaded patient is shared state: the banner points at it, and the print entries and
 * the header's name are derived from it. The constructor only builds widgets, so start() has to
 * run before records can be opened.
 */
#include "DeskWindow.h"

#include "DeskPrint.h"
#include "DeskRecords.h"
#include "DeskUserSettings.h"

#include "Tavrolin/banners/ctlHeader.h"
#include "Tavrolin/banners/ctlPHead.h"
#include "Tavrolin/common/SharedState.h"
#include "Tavrolin/patients/ctlPatientSearch.h"
#include "Tavrolin/patients/PatientCandidatesDialog.h"
#include "Tavrolin/patients/frmPatient.h"
#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/db/DbConnection.h"
#include "Tavrolin/platform/ui/Modal.h"
#include "Tavrolin/platform/ui/MsgBox.h"
#include "Tavrolin/platform/ui/Twips.h"
#include "Tavrolin/record/RecordHistoryView.h"

#include <QAction>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <exception>

using namespace Tavrolin;

namespace Desk {

namespace {

// The name as the header shows it and LastPatient.txt keeps it, "LAST, FIRST"; a number without
// a master row, or with the empty one a new number gets, has none (not a lone ", ").
QString patientName(const DeskPatient& patient)
{
    const DeskDemographics& d = *patient.demographics;
    // Both halves must be empty for the name to be empty. With only the last name SMITH present
    // the result is "SMITH, ", comma included.
    if (d.lastName.isEmpty() && d.firstName.isEmpty())
        return {};
    return d.lastName + QStringLiteral(", ") + d.firstName;
}

// Pins a control to its size hint, so that spare room in the layout goes to its neighbours
// instead.
void fixedSize(QWidget* w)
{
    w->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    w->setMinimumSize(w->sizeHint());
}

} // namespace

QString DeskWindow::connectionStateText(ConnectionState state)
{
    // There is no default label, so a compiler that checks enum switches can point out a new state
    // without a text; the return below covers values outside the enum.
    switch (state) {
    case ConnectionState::Open: return tr("Connected");
    case ConnectionState::Closed: return tr("Connection closed");
    case ConnectionState::Lost: return tr("Connection lost: it is reopened at your next action");
    case ConnectionState::Unreachable: return tr("The database server cannot be reached");
    }
    return QString();
}

// The connection and the user settings are kept as references, and the photo store works on the
// same connection, so both objects must outlive the window. No query is made here by the photo
// store; its table waits for start().
DeskWindow::DeskWindow(DbConnection& db, DeskUserSettings& userSettings, const QString& databaseText, QWidget* parent)
    : QMainWindow(parent), m_db(db), m_userSettings(userSettings), m_databaseText(databaseText), m_photos(db)
{
    setObjectName(QStringLiteral("DeskWindow"));
    setWindowTitle(kTitle);

    m_linkAction = new QAction(tr("&Link patient…"), this);
    m_linkAction->setObjectName(QStringLiteral("actLinkPatient"));
    m_linkAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    m_linkAction->setStatusTip(tr("Find a patient by name, or issue a new hospital number"));
    // The work goes through act() because Qt does not support exceptions leaving a slot and
    // passing through its event loop.
    connect(m_linkAction, &QAction::triggered, this, [this] { act([this] { linkPatient(); }); });
    m_historyAction = new QAction(tr("&History…"), this);
    m_historyAction->setObjectName(QStringLiteral("actHistory"));
    m_historyAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    m_historyAction->setStatusTip(tr("Who changed what in the patient's record, and the record as of a date"));
    connect(m_historyAction, &QAction::triggered, this, [this] { act([this] { showHistory(); }); });
    auto* duplicates = new QAction(tr("Possible &duplicates…"), this);
    duplicates->setObjectName(QStringLiteral("actPossibleDuplicates"));
    duplicates->setStatusTip(tr("Other records that may belong to the patient in the header"));
    connect(duplicates, &QAction::triggered, this, [this] {
        // The hospital number is read when the action fires, not when the menu is built, so it is
        // that of the patient in the header at that moment.
        act([this] { PatientCandidatesDialog::showPossibleDuplicates(this, m_db, m_header->MyHospNum()); });
    });
    auto* quit = new QAction(tr("&Quit"), this);
    quit->setShortcut(QKeySequence::Quit);
    connect(quit, &QAction::triggered, this, &QWidget::close);
    QMenu* menu = menuBar()->addMenu(tr("&Patient"));
    menu->addAction(m_linkAction);
    menu->addAction(m_historyAction);
    menu->addAction(duplicates);
    menu->addSeparator();
    menu->addAction(quit);
    QMenu* print = menuBar()->addMenu(tr("P&rint"));
    // QT_TR_NOOP only marks the captions for translation; tr() in the loop looks them up at run
    // time.
    const struct { PrintDocument::Kind kind; const char* caption; const char* name; } documents[] = {
        {PrintDocument::Kind::IdCard, QT_TR_NOOP("&ID card"), "actPrintCard"},
        {PrintDocument::Kind::Wristband, QT_TR_NOOP("&Wristband"), "actPrintWristband"},
        {PrintDocument::Kind::FaceSheet, QT_TR_NOOP("&Face sheet"), "actPrintFaceSheet"}};
    for (const auto& d : documents) {
        QAction* a = print->addAction(tr(d.caption));
        a->setObjectName(QLatin1String(d.name));
        // Disabled until showInBanner() has loaded a patient and knows which documents it can
        // have.
        a->setEnabled(false);
        // The kind is captured by value, since the loop variable is gone by the time the clerk
        // picks the entry.
        connect(a, &QAction::triggered, this, [this, kind = d.kind] { act([this, kind] { printDocument(kind); }); });
        // The slot is the enum's value, not the row in the table above, because printAction() and
        // showInBanner() index the same way. The values must therefore stay within the array's 0
        // to 2.
        m_printActions[int(d.kind)] = a;
    }

    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("DeskForm"));
    auto* outer = new QVBoxLayout(form);
    outer->setContentsMargins(8, 8, 8, 8);
    outer->setSpacing(6);

    auto* top = new QHBoxLayout;
    m_header = new ctlHeader(form);
    fixedSize(m_header);
    top->addWidget(m_header, 0, Qt::AlignTop);
    auto* buttons = new QVBoxLayout;
    m_linkButton = new QPushButton(tr("Link patient…"), form);
    m_linkButton->setObjectName(QStringLiteral("cmdLinkPatient"));
    m_linkButton->setAutoDefault(false);
    m_linkButton->setToolTip(m_linkAction->statusTip());
    // The button triggers the action instead of calling linkPatient() itself, so menu, shortcut
    // and button share one path through act().
    connect(m_linkButton, &QPushButton::clicked, m_linkAction, &QAction::trigger);
    buttons->addWidget(m_linkButton);
    buttons->addStretch(1);
    top->addLayout(buttons);
    top->addStretch(1);
    outer->addLayout(top);

    m_banner = new ctlPHead(form);
    m_banner->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_banner->setMinimumSize(m_banner->sizeHint());
    outer->addWidget(m_banner);

    auto* listRow = new QHBoxLayout;
    auto* listCaption = new QLabel(tr("Recent admissions (type the beginning of a last name, then Enter):"), form);
    listRow->addWidget(listCaption, 1);
    // The list opens a row on a double-click; the button opens the highlighted one by keyboard
    // (Alt+O, or Ctrl+O from anywhere in the window).
    m_search = new ctlPatientSearch(form);
    m_search->setMinimumSize(m_search->sizeHint());
    m_search->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Made after the list, so that it follows the list in the focus chain: Enter in the list
    // moves the focus on to it.
    m_openButton = new QPushButton(tr("&Open"), form);
    m_openButton->setObjectName(QStringLiteral("cmdOpenAdmission"));
    m_openButton->setAutoDefault(false);
    m_openButton->setToolTip(tr("Open the highlighted admission (Ctrl+O)"));
    listRow->addWidget(m_openButton);
    outer->addLayout(listRow);
    outer->addWidget(m_search, 1);
    setCentralWidget(form);

    auto* openAction = new QAction(tr("&Open highlighted admission"), this);
    openAction->setObjectName(QStringLiteral("actOpenAdmission"));
    openAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(openAction, &QAction::triggered, this, [this] { act([this] { m_search->openHighlighted(); }); });
    connect(m_openButton, &QPushButton::clicked, openAction, &QAction::trigger);
    // Inserted before the link action, which puts it first in the Patient menu although it is
    // created last.
    menu->insertAction(m_linkAction, openAction);

    statusBar()->showMessage(databaseText);
    m_connectionState = new QLabel(connectionStateText(m_db.state()), this);
    m_connectionState->setObjectName(QStringLiteral("connectionState"));
    statusBar()->addPermanentWidget(m_connectionState);
    // The label is the context object, so the connection ends when the label is destroyed. The
    // database connection outlives the window and may still change state after that.
    connect(&m_db, &DbConnection::stateChanged, m_connectionState,
            [this](ConnectionState state) { m_connectionState->setText(connectionStateText(state)); });
    // Brings the window to its layout's size first; the extra height below is added to that
    // result.
    adjustSize();
    // Room for the list to show its twenty admissions without a scroll bar.
    resize(width(), height() + twips(1185));

    // A double-clicked admission opens through the header: the desk's user, rights and
    // LastPatient.txt, and the banner follows.
    m_search->setChooseHandler([this] {
        // Both numbers are copied out of the list before the record opens. Capturing them by
        // reference is sound because act() runs the work before it returns.
        const QString hospNum = m_search->strHospNum();
        const QString idNum = m_search->strIDNum();
        act([&] { openRecord(hospNum, idNum); });
    });
}

// m_patient is freed with the window's members, but the banner is a child widget and lives until
// the base class destructor deletes it. Without the reset it would point at a freed patient in
// between.
DeskWindow::~DeskWindow()
{
    // Before the patient object goes; the banner only points at it.
    m_banner->setMyPexlane2(nullptr);
}

void DeskWindow::act(const std::function<void()>& work)
{
    // The text is kept here so that the message box, which runs its own event loop, opens after
    // the exception handler has been left.
    QString failure;
    try {
        work();
        return;
    } catch (const Error& e) {
        failure = e.description();
    } catch (const std::exception& e) {
        failure = QString::fromLocal8Bit(e.what());
    }
    MsgBox(failure, MsgButtons::OK, MsgIcon::Exclamation, kTitle, this);
}

void DeskWindow::start()
{
    m_header->setCon(&m_db);
    m_header->Init();
    m_header->setUserID(m_userSettings.EmployeeCode());
    m_header->setClsUserSet(&m_userSettings);
    m_header->setRights(kRights);
    // qobject_cast gives null for a null object or one of another type, so a missing webcam just
    // skips this step.
    if (auto* classes = qobject_cast<DeskClasses*>(m_userSettings.ZORVEKClasses())) {
        if (auto* webcam = qobject_cast<DeskWebcam*>(classes->objWebcam()))
            webcam->setDialogParent(this);
    }
    // Must precede the first showInBanner(), which hands the photo store to DeskPatient::load.
    m_photos.ensureTable();

    m_search->setCoNN(&m_db);
    m_search->Init();

    // With no admission in the database the banner and header stay without a patient, m_patient
    // stays null and the print entries stay disabled.
    if (const std::optional<DeskStay> newest = newestAdmission(m_db)) {
        // Comes before the header is filled, because patientName() below dereferences the
        // m_patient that this call sets.
        showInBanner(newest->hospNum, newest->idNum);
        m_header->setHospNum(newest->hospNum);
        m_header->setIdNum(newest->idNum);
        m_header->setPatientName(patientName(*m_patient));
    }
}

void DeskWindow::showInBanner(const QString& hospNum, const QString& idNum)
{
    // Loaded into a local first: if the load throws, the banner and m_patient keep the previous
    // patient.
    std::unique_ptr<DeskPatient> patient = DeskPatient::load(m_db, hospNum, idNum, &m_photos);
    // The banner is moved to the new patient before the assignment below frees the old one; the
    // other order would leave it pointing at freed memory for a moment. Moving the unique_ptr does
    // not change the object's address.
    m_banner->setMyPexlane(patient.get());
    m_patient = std::move(patient);
    const bool hasPatient = m_patient->hasMasterRow();
    m_printActions[int(PrintDocument::Kind::IdCard)]->setEnabled(hasPatient);
    m_printActions[int(PrintDocument::Kind::FaceSheet)]->setEnabled(hasPatient);
    // A patient with a master row but no stay gets the ID card and the face sheet, but no
    // wristband.
    m_printActions[int(PrintDocument::Kind::Wristband)]->setEnabled(hasPatient && m_patient->hasStay());
}

void DeskWindow::printDocument(PrintDocument::Kind kind)
{
    if (!m_patient)
        return;
    // The numbers come from the loaded patient, not from the header, so the document matches what
    // the banner shows.
    printWithPreview(m_db, kind, m_patient->demographics->hospNum, m_patient->idNum, m_patient.get(),
                     m_userSettings.EmployeeCode(), this);
}

void DeskWindow::openRecord(const QString& hospNum, const QString& idNum)
{
    showInBanner(hospNum, idNum);
    // In the order a host writes them; the rights were written at start-up.
    m_header->setHospNum(hospNum);
    m_header->setIdNum(idNum);
    m_header->setPatientName(patientName(*m_patient));
    const QString stay = idNum.isEmpty() ? tr("no admission") : tr("admission %1").arg(idNum);
    // The three-argument arg() fills the places in one pass, so a "%2" inside a database folder's
    // name is left as it is.
    statusBar()->showMessage(tr("Patient %1, %2. %3").arg(hospNum, stay, m_databaseText));
    m_header->ShowDemographics();
    // What the clerk saved shows in the banner and in the header's name.
    showInBanner(hospNum, idNum);
    // Uses the patient just reloaded; the object loaded before the record's window opened holds
    // the old name.
    m_header->setPatientName(patientName(*m_patient));
}

void DeskWindow::showHistory()
{
    const QString hospNum = m_header->MyHospNum();
    if (hospNum.isEmpty()) {
        MsgBox(tr("Open a patient first."), MsgButtons::OK, MsgIcon::Information, kTitle, this);
        return;
    }
    // The dialog lives on the stack and owns the view and the button, so they go with it on
    // return, also when loading the history throws.
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("DeskHistory"));
    dialog.setWindowTitle(tr("History - %1").arg(m_header->PatientName().isEmpty() ? hospNum : m_header->PatientName()));
    auto* layout = new QVBoxLayout(&dialog);
    auto* view = new RecordHistoryView(&dialog);
    view->showHistory(hospNum, m_header->MyIDNum());
    layout->addWidget(view);
    auto* close = new QPushButton(tr("Clos&e"), &dialog);
    close->setObjectName(QStringLiteral("cmdClose"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, &dialog, &QDialog::reject);
    layout->addWidget(close, 0, Qt::AlignRight);
    // The size is at least 900 by 520 in each direction separately: a hint of 1000 by 400 gives
    // 1000 by 520.
    dialog.resize(dialog.sizeHint().expandedTo(QSize(900, 520)));
    view->setFocus();
    showModal(dialog);
}

void DeskWindow::linkPatient()
{
    QString hospNum;
    {
        // The inner block destroys the link dialog before the record's window opens; only the
        // chosen number leaves it.
        frmPatient dialog(this);
        showModal(dialog);
        hospNum = dialog.selectedHospNum();
    }
    if (hospNum.isEmpty())
        return;
    openRecord(hospNum, QString());
    // Asked only after openRecord() has returned, that is, once the record's window has closed. A
    // patient who has a master row needs nothing more.
    if (hasMasterRow(m_db, hospNum))
        return;
    const MsgResult answer =
        MsgBox(tr("Hospital number %1 has no patient record yet. Create it and open it again?").arg(hospNum),
               MsgButtons::YesNo, MsgIcon::Question, kTitle, this);
    if (answer != MsgResult::Yes)
        return;
    // If creating the rows throws, the record is not opened again and the error reaches act() when
    // the action started this.
    createMasterRows(m_db, hospNum);
    // Loads the patient afresh, so the name and the print entries now follow the new master row.
    openRecord(hospNum, QString());
}

} // namespace Desk
