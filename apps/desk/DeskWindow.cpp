#include "DeskWindow.h"

#include "lookup/ctlBrowse.h"
#include "platform/Error.h"
#include "record/ctlPatMaster.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

using Tavrolin::ctlBrowse;
using Tavrolin::ctlPatMaster;

namespace Desk {

DeskWindow::DeskWindow(const QString& databaseText, QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("DeskWindow"));
    setWindowTitle(QStringLiteral("Tavrolin Registration Desk"));

    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("DeskForm"));
    auto* outer = new QVBoxLayout(form);
    outer->setContentsMargins(8, 8, 8, 8);
    outer->setSpacing(8);

    // The record as a host shows it before a patient is loaded: set up, read-only until
    // "&Update".
    m_record = new ctlPatMaster(form);
    m_record->InitForm();
    m_record->setRights(QStringLiteral("E"));
    outer->addWidget(m_record, 0, Qt::AlignLeft | Qt::AlignTop);

    auto* findRow = new QHBoxLayout;
    m_municipalitySearch = new ctlBrowse(form);
    m_municipalitySearch->setObjectName(QStringLiteral("ctlBrowseMunicipality"));
    m_municipalitySearch->setTitle(QStringLiteral("Municipality or province"));
    m_municipalitySearch->setTable(QStringLiteral("Build_File.dbo.tbcoPSGCMunCity"));
    m_municipalitySearch->setIDField(QStringLiteral("MCODE"));
    m_municipalitySearch->setDescField(QStringLiteral("CITMUN"));
    m_municipalitySearch->setDescField2(QStringLiteral("PROV"));
    m_municipalitySearch->Init();
    findRow->addWidget(m_municipalitySearch);
    findRow->addStretch(1);
    outer->addLayout(findRow);
    outer->addStretch(1);

    auto* scroll = new QScrollArea;
    scroll->setWidget(form);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    setCentralWidget(scroll);

    m_databaseText = databaseText;
    statusBar()->showMessage(databaseText);
    resize(form->sizeHint() + QSize(8, statusBar()->sizeHint().height() + 8));

    connect(m_record, &ctlPatMaster::Saved, this, [this] {
        statusBar()->showMessage(QStringLiteral("Saved at %1. %2")
                                     .arg(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")), m_databaseText));
    });
}

void DeskWindow::openRecord(const QString& hospNum, const QString& idNum)
{
    // In the order a host's header writes them.
    m_record->setHospNum(hospNum);
    m_record->setIdNum(idNum);
    m_record->setRights(QStringLiteral("E"));
    const QString stay = idNum.isEmpty() ? QStringLiteral("no admission") : QStringLiteral("admission %1").arg(idNum);
    statusBar()->showMessage(QStringLiteral("Patient %1, %2. %3").arg(hospNum, stay, m_databaseText));
}

void DeskWindow::showPage(int page)
{
    static constexpr int kTabs[] = {ctlPatMaster::kPage1, ctlPatMaster::kPage2, ctlPatMaster::kPage3};
    if (page < 1 || page > 3)
        throw Tavrolin::Error(Tavrolin::Error::InvalidProcedureCall, QStringLiteral("There is no page %1.").arg(page));
    m_record->SSTab1()->setCurrentIndex(kTabs[page - 1]);
}

} // namespace Desk
