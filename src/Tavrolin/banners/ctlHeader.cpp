#include "Tavrolin/banners/ctlHeader.h"

#include "Tavrolin/banners/HeaderSummary.h"
#include "Tavrolin/banners/LastPatient.h"
#include "Tavrolin/banners/frmDemographics.h"
#include "Tavrolin/common/ReferralSources.h"
#include "Tavrolin/common/SharedState.h"
#include "Tavrolin/platform/Clock.h"
#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/ui/ReadOnlyView.h"
#include "Tavrolin/platform/ui/Twips.h"
#include "Tavrolin/platform/ui/UserAction.h"
#include "Tavrolin/record/ctlPatMaster.h"

#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>

namespace Tavrolin {

namespace {

QLineEdit* box(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(geometry);
    // The header shows what the host gave it; typing here would change nothing it opens.
    b->setReadOnly(true);
    return b;
}

} // namespace

ctlHeader::ctlHeader(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ctlHeader"));
    makeReadOnlyViewReadable(this);

    txtPatientName = box(this, "txtPatientName", twipsRect(120, 120, 4215, 375));
    // Light grey on a light palette; on a dark one the same step away from the base, so the
    // palette's text stays readable on it.
    QPalette grey = txtPatientName->palette();
    const QColor base = grey.color(QPalette::Base);
    grey.setColor(QPalette::Base, base.lightness() >= 128 ? QColor(224, 224, 224) : base.lighter(160));
    txtPatientName->setPalette(grey);

    cmdEdit = new QPushButton(tr("&Demographics"), this);
    cmdEdit->setObjectName(QStringLiteral("cmdEdit"));
    // A caption wider than the designed 1215 twips in this font widens the button to the right.
    const QRect designed = twipsRect(4440, 120, 1215, 375);
    cmdEdit->setGeometry(designed.adjusted(0, 0, qMax(0, cmdEdit->sizeHint().width() - designed.width()), 0));
    cmdEdit->setAutoDefault(false);
    cmdEdit->setEnabled(false);

    txtHospNum = box(this, "txtHospNum", twipsRect(600, 720, 1095, 375));
    txtHospNum->setToolTip(tr("Hospital number"));
    txtIDNum = box(this, "txtIDNum", twipsRect(1920, 720, 1095, 375));
    txtIDNum->setToolTip(tr("Admission number"));

    txtSummary = new QPlainTextEdit(this);
    txtSummary->setObjectName(QStringLiteral("txtSummary"));
    txtSummary->setGeometry(twipsRect(120, 1200, 5655, 1215));
    txtSummary->setReadOnly(true);

    setTabOrder(txtPatientName, cmdEdit);
    setTabOrder(cmdEdit, txtHospNum);
    setTabOrder(txtHospNum, txtIDNum);
    setTabOrder(txtIDNum, txtSummary);

    connect(cmdEdit, &QPushButton::clicked, this, [this] { userAction(this, [this] { ShowDemographics(); }); });
}

ctlHeader::~ctlHeader() = default;

QSize ctlHeader::sizeHint() const
{
    return twipsSize(6750, 2595);
}

QSize ctlHeader::minimumSizeHint() const
{
    return sizeHint();
}

void ctlHeader::Init()
{
    initSharedConnection(m_con);
}

void ctlHeader::setUserID(const QString& userId)
{
    SharedState::current().setUserId(userId);
}

void ctlHeader::setClsUserSet(QObject* userSettings)
{
    SharedState::current().setUserSettings(userSettings);
}

void ctlHeader::setHospNum(const QString& hospNum)
{
    cmdEdit->setEnabled(false);
    m_myHospNum = hospNum;
    txtHospNum->setText(hospNum);
    cmdEdit->setEnabled(true);
    refreshSummary();
}

void ctlHeader::setIdNum(const QString& idNum)
{
    m_myIdNum = idNum;
    txtIDNum->setText(idNum);
    refreshSummary();
}

void ctlHeader::setSummaryShown(bool shown)
{
    m_summaryShown = shown;
    if (shown) {
        refreshSummary();
    } else {
        txtPatientName->clear();
        txtSummary->clear();
    }
}

void ctlHeader::refreshSummary()
{
    if (!m_summaryShown)
        return;
    // What the header shows is a help to the clerk, not part of what the host asked for: a
    // read that fails leaves the two areas empty and says why in their tooltip, and the write
    // of the number goes on as designed.
    txtPatientName->clear();
    txtSummary->clear();
    txtSummary->setToolTip(QString());
    DbConnection* db = SharedState::current().connection();
    const QString hospNum = txtHospNum->text();
    if (db == nullptr || hospNum.isEmpty())
        return;
    try {
        const std::optional<HeaderPatient> patient = HeaderSummary::read(*db, hospNum, txtIDNum->text());
        if (!patient) {
            txtSummary->setPlainText(tr("No patient record for hospital number %1").arg(hospNum));
            return;
        }
        txtPatientName->setText(HeaderSummary::nameLine(*patient));
        txtPatientName->setCursorPosition(0);
        txtPatientName->setToolTip(txtPatientName->text());
        txtSummary->setPlainText(HeaderSummary::summaryText(*patient, Clock::now()));
    } catch (const Error& e) {
        txtSummary->setToolTip(tr("The patient's summary could not be read: ") + e.description());
    } catch (const std::exception& e) {
        txtSummary->setToolTip(tr("The patient's summary could not be read: ") + QString::fromLocal8Bit(e.what()));
    }
}

QString ctlHeader::caption() const
{
    // The boxes, not MyHospNum and MyIDNum: the caption shows what the header shows.
    return tr("Tavrolin - %1 (%2 | %3)")
        .arg(m_patientName, txtHospNum->text(), txtIDNum->text());
}

void ctlHeader::ShowDemographics()
{
    frmDemographics::open(this, [this](frmDemographics& window, ctlPatMaster& record) {
        record.setHospNum(m_myHospNum);
        record.setIdNum(m_myIdNum);
        record.setRights(m_rights);
        window.setWindowTitle(caption());
        WriteLastPatient(m_myHospNum, m_myIdNum, m_patientName, this);
    });
    // What the clerk saved.
    refreshSummary();
}

} // namespace Tavrolin
