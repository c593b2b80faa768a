#include "DeskWindow.h"

#include "DeskRecords.h"
#include "DeskUserSettings.h"

#include "Tavrolin/banners/ctlHeader.h"
#include "Tavrolin/banners/ctlPHead.h"
#include "Tavrolin/common/SharedState.h"
#include "Tavrolin/patients/ctlPatientSearch.h"
#include "Tavrolin/patients/frmPatient.h"
#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/db/DbConnection.h"
#include "Tavrolin/platform/ui/Modal.h"
#include "Tavrolin/platform/ui/MsgBox.h"

#include <QAction>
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
    if (d.lastName.isEmpty() && d.firstName.isEmpty())
        return {};
    return d.lastName + QStringLiteral(", ") + d.firstName;
}

void fixedSize(QWidget* w)
{
    w->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    w->setMinimumSize(w->sizeHint());
}

} // namespace

DeskWindow::DeskWindow(DbConnection& db, DeskUserSettings& userSettings, const QString& databaseText, QWidget* parent)
    : QMainWindow(parent), m_db(db), m_userSettings(userSettings), m_databaseText(databaseText), m_photos(db)
{
    setObjectName(QStringLiteral("DeskWindow"));
    setWindowTitle(kTitle);

    m_linkAction = new QAction(QStringLiteral("&Link patient…"), this);
    m_linkAction->setObjectName(QStringLiteral("actLinkPatient"));
    m_linkAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    m_linkAction->setStatusTip(QStringLiteral("Find a patient by name, or issue a new hospital number"));
    connect(m_linkAction, &QAction::triggered, this, [this] { act([this] { linkPatient(); }); });
    auto* quit = new QAction(QStringLiteral("&Quit"), this);
    quit->setShortcut(QKeySequence::Quit);
    connect(quit, &QAction::triggered, this, &QWidget::close);
    QMenu* menu = menuBar()->addMenu(QStringLiteral("&Patient"));
    menu->addAction(m_linkAction);
    menu->addSeparator();
    menu->addAction(quit);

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
    m_linkButton = new QPushButton(QStringLiteral("Link patient…"), form);
    m_linkButton->setObjectName(QStringLiteral("cmdLinkPatient"));
    m_linkButton->setAutoDefault(false);
    m_linkButton->setToolTip(m_linkAction->statusTip());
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

    auto* listCaption = new QLabel(QStringLiteral("Recent admissions (type the beginning of a last name, then Enter):"), form);
    outer->addWidget(listCaption);
    m_search = new ctlPatientSearch(form);
    fixedSize(m_search);
    outer->addWidget(m_search, 0, Qt::AlignLeft);
    outer->addStretch(1);
    setCentralWidget(form);

    statusBar()->showMessage(databaseText);
    adjustSize();

    // A double-clicked admission opens through the header: the desk's user, rights and
    // LastPatient.txt, and the banner follows.
    m_search->setChooseHandler([this] {
        const QString hospNum = m_search->strHospNum();
        const QString idNum = m_search->strIDNum();
        act([&] { openRecord(hospNum, idNum); });
    });
}

DeskWindow::~DeskWindow()
{
    // Before the patient object goes; the banner only points at it.
    m_banner->setMyPexlane2(nullptr);
}

void DeskWindow::act(const std::function<void()>& work)
{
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
    if (auto* classes = qobject_cast<DeskClasses*>(m_userSettings.ZORVEKClasses())) {
        if (auto* webcam = qobject_cast<DeskWebcam*>(classes->objWebcam()))
            webcam->setDialogParent(this);
    }
    m_photos.ensureTable();

    m_search->setCoNN(&m_db);
    m_search->Init();

    if (const std::optional<DeskStay> newest = newestAdmission(m_db)) {
        showInBanner(newest->hospNum, newest->idNum);
        m_header->setHospNum(newest->hospNum);
        m_header->setIdNum(newest->idNum);
        m_header->setPatientName(patientName(*m_patient));
    }
}

void DeskWindow::showInBanner(const QString& hospNum, const QString& idNum)
{
    std::unique_ptr<DeskPatient> patient = DeskPatient::load(m_db, hospNum, idNum, &m_photos);
    m_banner->setMyPexlane(patient.get());
    m_patient = std::move(patient);
}

void DeskWindow::openRecord(const QString& hospNum, const QString& idNum)
{
    showInBanner(hospNum, idNum);
    // In the order a host writes them; the rights were written at start-up.
    m_header->setHospNum(hospNum);
    m_header->setIdNum(idNum);
    m_header->setPatientName(patientName(*m_patient));
    const QString stay = idNum.isEmpty() ? QStringLiteral("no admission") : QStringLiteral("admission %1").arg(idNum);
    statusBar()->showMessage(QStringLiteral("Patient %1, %2. %3").arg(hospNum, stay, m_databaseText));
    m_header->ShowDemographics();
    // What the clerk saved shows in the banner and in the header's name.
    showInBanner(hospNum, idNum);
    m_header->setPatientName(patientName(*m_patient));
}

void DeskWindow::linkPatient()
{
    QString hospNum;
    {
        frmPatient dialog(this);
        showModal(dialog);
        hospNum = dialog.selectedHospNum();
    }
    if (hospNum.isEmpty())
        return;
    openRecord(hospNum, QString());
    if (hasMasterRow(m_db, hospNum))
        return;
    const MsgResult answer =
        MsgBox(QStringLiteral("Hospital number %1 has no patient record yet. Create it and open it again?").arg(hospNum),
               MsgButtons::YesNo, MsgIcon::Question, kTitle, this);
    if (answer != MsgResult::Yes)
        return;
    createMasterRows(m_db, hospNum);
    openRecord(hospNum, QString());
}

} // namespace Desk
