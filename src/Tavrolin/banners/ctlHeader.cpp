/*
 * Builds the patient header and opens the demographics window for the patient in hand. The public
 * class passes its calls on to ctlHeaderPrivate, which holds the numbers, the name, the rights and
 * the widgets. Setting a hospital or admission number stores it, shows it in its box and rereads
 * the summary through the connection in SharedState. The button leads to ShowDemographics, which
 * hands the stored values to the record and refreshes the summary afterwards.
 */
#include "Tavrolin/banners/ctlHeader.h"
#include "Tavrolin/banners/ctlHeader_p.h"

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

ctlHeader::ctlHeader(QWidget* parent) : QWidget(parent), m_d(std::make_unique<ctlHeaderPrivate>(this))
{
    m_d->init();
}

// Defined here because destroying the unique_ptr needs the complete ctlHeaderPrivate.
ctlHeader::~ctlHeader() = default;

QString ctlHeader::MyHospNum() const { return m_d->m_myHospNum; }
// Changes the stored number alone: the box, the button and the summary stay as they were, unlike
// with setHospNum. The same holds for setMyIDNum and setIdNum.
void ctlHeader::setMyHospNum(const QString& v) { m_d->m_myHospNum = v; }
QString ctlHeader::MyIDNum() const { return m_d->m_myIdNum; }
void ctlHeader::setMyIDNum(const QString& v) { m_d->m_myIdNum = v; }
QString ctlHeader::PatientName() const { return m_d->m_patientName; }
void ctlHeader::setPatientName(const QString& v) { m_d->m_patientName = v; }
QString ctlHeader::Rights() const { return m_d->m_rights; }
void ctlHeader::setRights(const QString& v) { m_d->m_rights = v; }
DbConnection* ctlHeader::Con() const { return m_d->m_con; }
void ctlHeader::setCon(DbConnection* connection) { m_d->m_con = connection; }
void ctlHeader::Init() { m_d->Init(); }
void ctlHeader::setUserID(const QString& userId) { m_d->setUserID(userId); }
void ctlHeader::setClsUserSet(QObject* userSettings) { m_d->setClsUserSet(userSettings); }
void ctlHeader::setHospNum(const QString& hospNum) { m_d->setHospNum(hospNum); }
void ctlHeader::setIdNum(const QString& idNum) { m_d->setIdNum(idNum); }
void ctlHeader::ShowDemographics() { m_d->ShowDemographics(); }
QSize ctlHeader::sizeHint() const { return m_d->sizeHint(); }
QSize ctlHeader::minimumSizeHint() const { return m_d->minimumSizeHint(); }
bool ctlHeader::isSummaryShown() const { return m_d->m_summaryShown; }
void ctlHeader::setSummaryShown(bool shown) { m_d->setSummaryShown(shown); }

void ctlHeaderPrivate::init()
{
    q->setObjectName(QStringLiteral("ctlHeader"));
    makeReadOnlyViewReadable(q);

    txtPatientName = box(q, "txtPatientName", twipsRect(120, 120, 4215, 375));
    // Light grey on a light palette; on a dark one the same step away from the base, so the
    // palette's text stays readable on it.
    QPalette grey = txtPatientName->palette();
    const QColor base = grey.color(QPalette::Base);
    grey.setColor(QPalette::Base, base.lightness() >= 128 ? QColor(224, 224, 224) : base.lighter(160));
    txtPatientName->setPalette(grey);

    cmdEdit = new QPushButton(tr("&Demographics"), q);
    cmdEdit->setObjectName(QStringLiteral("cmdEdit"));
    // A caption wider than the designed 1215 twips in this font widens the button to the right.
    const QRect designed = twipsRect(4440, 120, 1215, 375);
    // Only the right edge moves: a size hint 10 pixels wider than designed adds 10 pixels, and a
    // narrower one adds nothing, since qMax stops at 0.
    cmdEdit->setGeometry(designed.adjusted(0, 0, qMax(0, cmdEdit->sizeHint().width() - designed.width()), 0));
    // Keeps Enter in a surrounding dialog from pressing this button as an automatic default.
    cmdEdit->setAutoDefault(false);
    // Stays off until setHospNum gives a patient to open.
    cmdEdit->setEnabled(false);

    txtHospNum = box(q, "txtHospNum", twipsRect(600, 720, 1095, 375));
    txtHospNum->setToolTip(tr("Hospital number"));
    txtIDNum = box(q, "txtIDNum", twipsRect(1920, 720, 1095, 375));
    txtIDNum->setToolTip(tr("Admission number"));

    txtSummary = new QPlainTextEdit(q);
    txtSummary->setObjectName(QStringLiteral("txtSummary"));
    txtSummary->setGeometry(twipsRect(120, 1200, 5655, 1215));
    txtSummary->setReadOnly(true);

    QWidget::setTabOrder(txtPatientName, cmdEdit);
    QWidget::setTabOrder(cmdEdit, txtHospNum);
    QWidget::setTabOrder(txtHospNum, txtIDNum);
    QWidget::setTabOrder(txtIDNum, txtSummary);

    // With q as the context object, the connection ends when the header is destroyed, so the
    // captured pointer isn't used after that.
    QObject::connect(cmdEdit, &QPushButton::clicked, q, [this] { userAction(q, [this] { ShowDemographics(); }); });
}

QSize ctlHeaderPrivate::sizeHint() const
{
    return twipsSize(6750, 2595);
}

QSize ctlHeaderPrivate::minimumSizeHint() const
{
    // Asks through q, so a subclass that overrides sizeHint also changes the minimum.
    return q->sizeHint();
}

void ctlHeaderPrivate::Init()
{
    // Uses the connection stored by setCon, so the host sets that first. refreshSummary doesn't
    // look at m_con; it takes its connection from SharedState.
    initSharedConnection(m_con);
}

void ctlHeaderPrivate::setUserID(const QString& userId)
{
    SharedState::current().setUserId(userId);
}

void ctlHeaderPrivate::setClsUserSet(QObject* userSettings)
{
    SharedState::current().setUserSettings(userSettings);
}

void ctlHeaderPrivate::setHospNum(const QString& hospNum)
{
    // The button is off while the stored number and the box are being changed, and comes back once
    // both hold the new one.
    cmdEdit->setEnabled(false);
    m_myHospNum = hospNum;
    txtHospNum->setText(hospNum);
    cmdEdit->setEnabled(true);
    // Must come after setText, because refreshSummary takes the numbers from the boxes and not
    // from the stored fields.
    refreshSummary();
}

void ctlHeaderPrivate::setIdNum(const QString& idNum)
{
    m_myIdNum = idNum;
    txtIDNum->setText(idNum);
    // The admission number decides which stay table is read and what the last summary line says,
    // so a new one needs a fresh read even for the same patient.
    refreshSummary();
}

void ctlHeaderPrivate::setSummaryShown(bool shown)
{
    m_summaryShown = shown;
    // Showing reads the patient at once, so the host needn't set the numbers again; hiding empties
    // both areas.
    if (shown) {
        refreshSummary();
    } else {
        txtPatientName->clear();
        txtSummary->clear();
    }
}

void ctlHeaderPrivate::refreshSummary()
{
    // A hidden summary costs no query when the numbers change.
    if (!m_summaryShown)
        return;
    // What the header shows is a help to the clerk, not part of what the host asked for: a
    // read that fails leaves the two areas empty and says why in their tooltip, and the write
    // of the number goes on as designed.
    txtPatientName->clear();
    // Emptied before the checks below, so a missing connection, an empty number or a failed read
    // can't leave the previous patient's details beside a new number.
    txtSummary->clear();
    txtSummary->setToolTip(QString());
    DbConnection* db = SharedState::current().connection();
    const QString hospNum = txtHospNum->text();
    if (db == nullptr || hospNum.isEmpty())
        return;
    try {
        const std::optional<HeaderPatient> patient = HeaderSummary::read(*db, hospNum, txtIDNum->text());
        // No master row is an ordinary answer and is said in the text area; the tooltip is kept
        // for reads that fail.
        if (!patient) {
            txtSummary->setPlainText(tr("No patient record for hospital number %1").arg(hospNum));
            return;
        }
        txtPatientName->setText(HeaderSummary::nameLine(*patient));
        // setText leaves the cursor at the end, which would scroll a long name to its last part.
        // Position 0 shows the last name first, and the tooltip holds the whole line.
        txtPatientName->setCursorPosition(0);
        txtPatientName->setToolTip(txtPatientName->text());
        txtSummary->setPlainText(HeaderSummary::summaryText(*patient, Clock::now()));
    } catch (const Error& e) {
        // Nothing is thrown further, so setHospNum, setIdNum and ShowDemographics finish normally
        // when the summary can't be read.
        txtSummary->setToolTip(tr("The patient's summary could not be read: ") + e.description());
    } catch (const std::exception& e) {
        txtSummary->setToolTip(tr("The patient's summary could not be read: ") + QString::fromLocal8Bit(e.what()));
    }
}

QString ctlHeaderPrivate::caption() const
{
    // The boxes, not MyHospNum and MyIDNum: the caption shows what the header shows.
    return tr("Tavrolin - %1 (%2 | %3)")
        .arg(m_patientName, txtHospNum->text(), txtIDNum->text());
}

void ctlHeaderPrivate::ShowDemographics()
{
    // The lambda prepares the window and its record with the stored fields, so a number the host
    // set through setMyHospNum or setMyIDNum is the one opened, even where the boxes show another.
    frmDemographics::open(q, [this](frmDemographics& window, ctlPatMaster& record) {
        record.setHospNum(m_myHospNum);
        record.setIdNum(m_myIdNum);
        record.setRights(m_rights);
        window.setWindowTitle(caption());
        // The result isn't used: WriteLastPatient shows its own message when it fails, and the
        // window opens all the same.
        WriteLastPatient(m_myHospNum, m_myIdNum, m_patientName, q);
    });
    // What the clerk saved.
    refreshSummary();
}

} // namespace Tavrolin
