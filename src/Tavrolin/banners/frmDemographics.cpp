#include "Tavrolin/banners/frmDemographics.h"

#include "Tavrolin/common/SharedState.h"
#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/ui/Modal.h"
#include "Tavrolin/platform/ui/Twips.h"
#include "Tavrolin/platform/ui/SharedWindow.h"
#include "Tavrolin/record/ctlPatMaster.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QScopeGuard>

namespace Tavrolin {

frmDemographics::frmDemographics(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDemographics"));
    setWindowTitle(tr(kCaption));
    setFixedSize(twipsSize(11445, 10275));
    setSizeGripEnabled(false);

    cmdCancel = new QPushButton(tr("Clos&e"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(twipsRect(9720, 960, 1500, 435));
    // Enter belongs to the record's boxes, never to a default button.
    cmdCancel->setAutoDefault(false);
    cmdCancel->setDefault(false);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

frmDemographics::~frmDemographics() = default;

frmDemographics& frmDemographics::shared(QWidget* context)
{
    return sharedWindow<frmDemographics>(SharedState::current().demographicsWindow, context);
}

ctlPatMaster* frmDemographics::ctlPatMaster1()
{
    if (!m_record) {
        auto* record = new ctlPatMaster(this);
        record->setObjectName(QStringLiteral("ctlPatMaster1"));
        record->setGeometry(twipsRect(0, 0, 11535, 10215));
        // A save closes the window; the record control is freed only after the modal call has
        // returned, never inside this handler, which runs within the control's own save.
        connect(record, &ctlPatMaster::Saved, this, &QDialog::accept);
        record->show();
        cmdCancel->raise();
        setTabOrder(record, cmdCancel);
        m_record = record;
    }
    return m_record;
}

ctlPatMaster* frmDemographics::currentRecord() const
{
    return m_record.data();
}

void frmDemographics::unload()
{
    delete m_record.data();
    setWindowTitle(tr(kCaption));
}

void frmDemographics::open(QWidget* context, const Prepare& prepare)
{
    frmDemographics& window = shared(context);
    // A modal window cannot be shown again while it is open (a host calling in from a timer or
    // from another control's handler): the record on screen must not be replaced under the clerk.
    if (window.isVisible() || window.m_opening)
        throw Error(400, QCoreApplication::translate("Tavrolin::Error", "Form already displayed; can't show modally"));

    QPointer<frmDemographics> guard(&window);
    window.m_opening = true;
    const auto done = qScopeGuard([guard] {
        if (guard) {
            guard->m_opening = false;
            guard->unload();
        }
    });
    prepare(window, *window.ctlPatMaster1());
    showModal(window);
}

} // namespace Tavrolin
