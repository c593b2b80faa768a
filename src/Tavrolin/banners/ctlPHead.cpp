/*
 * Builds a banner of tabbed pages from read-only boxes and fills them by reading members of the
 * host's patient object. The constructor creates the private object and then runs init, which
 * places the children at designed positions in twips. setMyPexlane and GetData lead to fill, which
 * reads the object step by step and writes the boxes; the text getters return what those boxes
 * show, so they follow the last fill. The photograph has its own path: fill and TakePatientPic
 * both end in setPicture, which keeps the full image for a later click to enlarge.
 */
#include "Tavrolin/banners/ctlPHead.h"
#include "Tavrolin/banners/ctlPHead_p.h"

#include "Tavrolin/banners/PatientObject.h"
#include "Tavrolin/banners/frmPIC.h"
#include "Tavrolin/common/SharedState.h"
#include "Tavrolin/platform/Dispatch.h"
#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/ui/MsgBox.h"
#include "Tavrolin/platform/ui/ReadOnlyView.h"
#include "Tavrolin/platform/ui/Twips.h"
#include "Tavrolin/platform/ui/UserAction.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <exception>

namespace Tavrolin {

namespace {

namespace M = PatientObject::Member;
using PatientObject::displayText;
using PatientObject::flagText;
using PatientObject::part;
using PatientObject::partText;
using PatientObject::value;

// Rows of a page, in twips from the page's top.
constexpr int kRow[] = {45, 375, 705};
// Rows start 330 twips apart, so a height of 285 leaves a gap of 45; the last row ends at 705 +
// 285 = 990.
constexpr int kBoxHeight = 285;
// The width holds only until resizeEvent gives the pages the control's own width; the height stays
// in force after that.
constexpr int kTabWidth = 9225;
constexpr int kTabHeight = 1500;

// The row is an index into kRow, so only 0 to 2 are valid, while left and width are in twips. The
// page becomes the parent and frees the label.
QLabel* caption(QWidget* page, const QString& name, const QString& text, int left, int row, int width)
{
    auto* l = new QLabel(text, page);
    l->setObjectName(name);
    l->setGeometry(twipsRect(left, kRow[row], width, kBoxHeight));
    return l;
}

// Read-only rather than disabled, so the text can still be selected and copied.
QLineEdit* box(QWidget* page, const QString& name, int left, int row, int width)
{
    auto* b = new QLineEdit(page);
    b->setObjectName(name);
    b->setReadOnly(true);
    b->setGeometry(twipsRect(left, kRow[row], width, kBoxHeight));
    return b;
}

// A box with its caption before it; the caption is named after the box ("lblHospNum"). A
// caption wider in this font than its designed width takes what it needs from its box.
QLineEdit* labelled(QWidget* page, const char* name, const QString& text, int left, int row,
                    int labelWidth, int boxWidth)
{
    // mid(3) drops the three-letter prefix, so "txtSex" gives "lblSex"; a name passed in needs a
    // prefix of that length.
    const QString boxName = QString::fromLatin1(name);
    QLabel* l = caption(page, QStringLiteral("lbl") + boxName.mid(3), text, left, row, labelWidth);
    QLineEdit* b = box(page, boxName, left + labelWidth, row, boxWidth);
    // In pixels, with 6 to spare after the text: a text 60 wide in a label of 52 asks for 60 + 6 -
    // 52 = 14 more. The lower bound keeps a roomy label as designed, and the upper one leaves the
    // box at least about half its width.
    const int extra = qBound(0, l->fontMetrics().horizontalAdvance(text) + 6 - l->width(), b->width() / 2);
    if (extra > 0) {
        l->resize(l->width() + extra, l->height());
        // Only the left edge moves, so the right edge stays where the design put it and cannot run
        // into the next caption.
        b->setGeometry(b->geometry().adjusted(extra, 0, 0, 0));
    }
    l->setBuddy(b);
    return b;
}

// Shows a value from its beginning; a long one in full in the tooltip.
void put(QLineEdit* box, const QString& text)
{
    box->setText(text);
    // setText leaves the cursor at the end, which would scroll a long value to its tail.
    box->setCursorPosition(0);
    box->setToolTip(text);
}

} // namespace

ctlPHead::ctlPHead(QWidget* parent) : QWidget(parent), m_d(std::make_unique<ctlPHeadPrivate>(this))
{
    // Must run after m_d is set: init calls q->sizeHint(), which forwards through m_d, so calling
    // it from the private constructor would go through a null pointer.
    m_d->init();
}

// Defaulted here because unique_ptr needs the complete ctlPHeadPrivate to delete it, and the
// public header only declares that class.
ctlPHead::~ctlPHead() = default;

QObject* ctlPHead::myPexlane2() const { return m_d->m_patient; }
// Only stores the object: the boxes keep showing the former patient until GetData is called.
// setMyPexlane does both.
void ctlPHead::setMyPexlane2(QObject* patient) { m_d->m_patient = patient; }
void ctlPHead::setMyPexlane(QObject* patient) { m_d->setMyPexlane(patient); }
QString ctlPHead::HospNum() const { return m_d->HospNum(); }
QString ctlPHead::IdNum() const { return m_d->IdNum(); }
QString ctlPHead::InOut() const { return m_d->InOut(); }
QString ctlPHead::PatientName() const { return m_d->PatientName(); }
QString ctlPHead::Room() const { return m_d->Room(); }
QString ctlPHead::AdmDate() const { return m_d->AdmDate(); }
void ctlPHead::GetData() { m_d->GetData(); }
void ctlPHead::TakePatientPic() { m_d->TakePatientPic(); }
QImage ctlPHead::picture() const { return m_d->m_picture; }
QSize ctlPHead::sizeHint() const { return m_d->sizeHint(); }
QSize ctlPHead::minimumSizeHint() const { return m_d->minimumSizeHint(); }
void ctlPHead::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_d->resizeEvent(event);
}
bool ctlPHead::eventFilter(QObject* watched, QEvent* event) { return m_d->eventFilter(watched, event); }

void ctlPHeadPrivate::init()
{
    q->setObjectName(QStringLiteral("ctlPHead"));
    makeReadOnlyViewReadable(q);

    SSTab1 = new QTabWidget(q);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setGeometry(twipsRect(0, 0, kTabWidth, kTabHeight));
    // A page starts without a parent; addTab hands it to the tab widget, which then owns it. The
    // order of these calls is the order of the tabs.
    auto page = [this](const char* name, const QString& title) {
        auto* p = new QWidget();
        p->setObjectName(QString::fromLatin1(name));
        SSTab1->addTab(p, title);
        return p;
    };

    // ---- "&Patient Information" ----
    QWidget* info = page("pagePatientInformation", tr("&Patient Information"));
    txtFullName = box(info, QStringLiteral("txtFullName"), 120, 0, 4920);
    // A placeholder that PatientName() also returns until the first fill has replaced it.
    txtFullName->setText(tr("Patient Name"));
    QFont bold = txtFullName->font();
    bold.setBold(true);
    txtFullName->setFont(bold);
    // This column ends at 5160 + 780 + 2040 = 7980 twips, just short of the picture at 8100;
    // widening it would run under the photograph.
    txtHospNum = labelled(info, "txtHospNum", tr("HospNum"), 5160, 0, 780, 2040);
    txtSex = labelled(info, "txtSex", tr("Sex"), 120, 1, 390, 390);
    txtAge = labelled(info, "txtAge", tr("Age"), 990, 1, 390, 1200);
    txtRoom = labelled(info, "txtRoom", tr("Room"), 2670, 1, 510, 1860);
    txtIDNum = labelled(info, "txtIDNum", tr("IDNum"), 5160, 1, 780, 2040);
    txtAttendingDr = labelled(info, "txtAttendingDr", tr("Attending Dr"), 120, 2, 1050, 2400);
    txtRoomClass = labelled(info, "txtRoomClass", tr("Class"), 3660, 2, 480, 900);
    txtConfidential = labelled(info, "txtConfidential", tr("Confidential"), 5160, 2, 1020, 1800);
    Picture1 = new QLabel(info);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(twipsRect(8100, kRow[0], 960, 945));
    Picture1->setFrameShape(QFrame::StyledPanel);
    Picture1->setAlignment(Qt::AlignCenter);
    Picture1->setToolTip(tr("Click to enlarge"));
    Picture1->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so the control watches the label's mouse events in
    // eventFilter.
    Picture1->installEventFilter(q);

    // ---- "Registration Details" ----
    QWidget* reg = page("pageRegistrationDetails", tr("Registration Details"));
    txtDateAdmitted = labelled(reg, "txtDateAdmitted", tr("Register Date"), 120, 0, 1140, 2640);
    txtDischargeDate = labelled(reg, "txtDischargeDate", tr("Discharge Date"), 4020, 0, 1260, 2400);
    txtInOut = box(reg, QStringLiteral("txtInOut"), 7800, 0, 600);
    // "Company" names the company; the account number before it (the hospital number for a
    // personal account) has a caption of its own, so the clerk never reads it as the company.
    txtAccountNum = labelled(reg, "txtAccountNum", tr("Account No."), 120, 1, 1140, 1500);
    txtCompanyName = labelled(reg, "txtCompanyName", tr("Company"), 2880, 1, 840, 5160);
    // Groups the diet caption and box so that fill can show or hide both with one call. Its
    // children are placed relative to the frame, hence their top of 0 although the frame sits on
    // the third row.
    fraIN = new QFrame(reg);
    fraIN->setObjectName(QStringLiteral("fraIN"));
    fraIN->setFrameShape(QFrame::NoFrame);
    fraIN->setGeometry(twipsRect(0, kRow[2], 7560, kBoxHeight));
    {
        auto* diet = new QLabel(tr("Diet"), fraIN);
        diet->setObjectName(QStringLiteral("lblAdiet"));
        diet->setGeometry(twipsRect(120, 0, 1140, kBoxHeight));
        txtAdiet = new QLineEdit(fraIN);
        txtAdiet->setObjectName(QStringLiteral("txtAdiet"));
        txtAdiet->setReadOnly(true);
        txtAdiet->setGeometry(twipsRect(1260, 0, 6180, kBoxHeight));
        diet->setBuddy(txtAdiet);
    }

    // ---- "Other Info" ----
    QWidget* other = page("pageOtherInfo", tr("Other Info"));
    txtLastName = labelled(other, "txtLastName", tr("Last Name"), 120, 0, 960, 2040);
    txtFirstName = labelled(other, "txtFirstName", tr("First Name"), 3240, 0, 960, 2040);
    txtMiddleName = labelled(other, "txtMiddleName", tr("Middle Name"), 6360, 0, 1080, 1680);
    txtBirthDate = labelled(other, "txtBirthDate", tr("Birthdate"), 120, 1, 960, 2040);
    txtCivilStatus = labelled(other, "txtCivilStatus", tr("Status"), 3240, 1, 960, 2040);
    txtBloodType = labelled(other, "txtBloodType", tr("BloodType"), 6360, 1, 1080, 1680);
    txtAddress = labelled(other, "txtAddress", tr("Address"), 120, 2, 960, 8040);

    // ---- "Diagnosis" ----
    QWidget* diagnosis = page("pageDiagnosis", tr("Diagnosis"));
    txtDiagnosis = labelled(diagnosis, "txtDiagnosis", tr("Diagnosis"), 120, 0, 960, 8040);
    txtHistory = labelled(diagnosis, "txtHistory", tr("History"), 120, 1, 960, 8040);

    // ---- "Reg Type" ----
    QWidget* regType = page("pageRegType", tr("Reg Type"));
    txtOPDIDnum = labelled(regType, "txtOPDIDnum", tr("OPD ID Num:"), 120, 0, 1260, 2040);
    txtAdmissionType = labelled(regType, "txtAdmissionType", tr("Reg. type"), 3540, 0, 1260, 2040);
    txtMemberShip = labelled(regType, "txtMemberShip", tr("PH Membership"), 120, 1, 1260, 2040);
    txtVIP = labelled(regType, "txtVIP", tr("VIP"), 3540, 1, 1260, 2040);
    lblHMORoomClass = caption(regType, QStringLiteral("lblHMORoomClass"), QString(), 120, 2, 3300);
    lblSpecializedItems = caption(regType, QStringLiteral("lblSpecializedItems"), QString(), 3540, 2, 3300);
    cmdDemographics = new QPushButton(tr("Demographics"), regType);
    cmdDemographics->setObjectName(QStringLiteral("cmdDemographics"));
    cmdDemographics->setGeometry(twipsRect(7080, kRow[0], 1560, 375));
    // Inside a dialog a push button is auto-default unless told otherwise, and Enter in another
    // box of the host's dialog could then press it.
    cmdDemographics->setAutoDefault(false);

    // ---- "Service" ----
    QWidget* service = page("pageService", tr("Service"));
    // Two columns, filled row by row: i = 3 goes to the right column (4560) on row 1, i = 4 to the
    // left one (120) on row 2. kRow has three rows, so this layout has room for six boxes at most.
    for (int i = 0; i < int(txtService.size()); ++i) {
        const int left = i % 2 == 0 ? 120 : 4560;
        const QString name = QStringLiteral("txtService(%1)").arg(i);
        QLabel* l = caption(service, QStringLiteral("lblService(%1)").arg(i), tr("Service"),
                            left, i / 2, 720);
        txtService[size_t(i)] = box(service, name, left + 720, i / 2, 3480);
        l->setBuddy(txtService[size_t(i)]);
    }

    // A child of the control and not of a page, so it stays visible whichever tab is chosen.
    txtER = new QLineEdit(QStringLiteral("ER"), q);
    txtER->setObjectName(QStringLiteral("txtER"));
    txtER->setReadOnly(true);
    txtER->setAlignment(Qt::AlignCenter);
    // Only the width and height given here last; placeER moves the box later without resizing it.
    txtER->setGeometry(twipsRect(kTabWidth + 75, 120, 420, kBoxHeight));
    // The pages take the control's width; the box stays in sight at the right end of their
    // tab row (placeER), where no tab is.
    txtER->raise();

    SSTab1->setCurrentIndex(0);
    q->resize(q->sizeHint());
    // A hidden widget gets its resize event only when it is shown, so the box is placed once here
    // without waiting for resizeEvent.
    placeER();
}

QSize ctlPHeadPrivate::sizeHint() const
{
    return twipsSize(11805, 1635);
}

QSize ctlPHeadPrivate::minimumSizeHint() const
{
    // Asks through q, so a subclass that overrides sizeHint raises the minimum along with it.
    return q->sizeHint();
}

void ctlPHeadPrivate::resizeEvent(QResizeEvent*)
{
    // Works in twips to take off a margin of 20, then converts back: a control 11805 twips wide
    // gives the pages 11785. The height does not follow the control.
    SSTab1->setGeometry(0, 0, twips(pixelsToTwips(q->width()) - 20), twips(kTabHeight));
    placeER();
}

// Reads the geometry of SSTab1, so it has to run after every change to that geometry, as
// resizeEvent does.
void ctlPHeadPrivate::placeER()
{
    const QTabBar* bar = SSTab1->tabBar();
    // Taking the larger of the two heights keeps the vertical offset below from going negative
    // when the box is taller than the tabs.
    const int rowHeight = qMax(bar->sizeHint().height(), txtER->height());
    const int right = SSTab1->geometry().right() - 2;
    // Right-aligned unless the tabs need the space. With the right limit at 782 and a box 28 wide,
    // x is 754; if the tabs ask for 760, x becomes 764 and the box moves right instead of covering
    // a tab.
    const int x = qMax(bar->sizeHint().width() + 4, right - txtER->width());
    txtER->move(x, (rowHeight - txtER->height()) / 2);
}

void ctlPHeadPrivate::setMyPexlane(QObject* patient)
{
    // Stored before the fill, which reads m_patient. The object stays set even when the fill
    // fails.
    m_patient = patient;
    GetData();
}

// The getters read the boxes, not the patient object. After a fill that stopped halfway, HospNum
// can therefore belong to the new patient while Room still shows the former one.
QString ctlPHeadPrivate::HospNum() const { return txtHospNum->text(); }
QString ctlPHeadPrivate::IdNum() const { return txtIDNum->text(); }
QString ctlPHeadPrivate::InOut() const { return txtInOut->text(); }
QString ctlPHeadPrivate::PatientName() const { return txtFullName->text(); }
QString ctlPHeadPrivate::Room() const { return txtRoom->text(); }
QString ctlPHeadPrivate::AdmDate() const { return txtDateAdmitted->text(); }

void ctlPHeadPrivate::GetData()
{
    QString failure;
    // A complete fill returns from inside the try; both handlers only note the text, so the
    // message is shown once, after exception handling has ended. An Error or std::exception thus
    // never reaches the host.
    try {
        fill();
        return;
    } catch (const Error& e) {
        failure = e.description();
    } catch (const std::exception& e) {
        failure = QString::fromLocal8Bit(e.what());
    }
    MsgBox(tr("Demographics: ") + failure + tr(". Try updated Pexlane.DLL"),
           MsgButtons::OK, MsgIcon::None, QString(), q);
}

// Throws on failure and leaves the reporting to GetData. The order of the steps is visible to the
// user, because a failure leaves the earlier boxes new and the later ones old.
void ctlPHeadPrivate::fill()
{
    QObject* patient = m_patient;
    // Read as each step needs it: a part or member the object lacks stops the fill right there.
    auto demographics = [&] { return part(patient, M::Demographics); };

    put(txtHospNum, displayText(value(demographics(), M::HospNum)));
    put(txtIDNum, displayText(value(patient, M::IDNum)));

    {
        QObject* d = demographics();
        const QString last = displayText(value(d, M::LastName));
        const QString given1 = displayText(value(d, M::GivenName1));
        const QString given2 = displayText(value(d, M::GivenName2));
        // "Cruz", "Ana" and "Lim" give "Cruz, Ana Lim". The separators are added even around empty
        // parts, so without a second given name the text ends in a space, which PatientName()
        // returns too.
        put(txtFullName, last + QStringLiteral(", ") + given1 + u' ' + given2);
    }
    {
        QObject* d = demographics();
        put(txtLastName, displayText(value(d, M::LastName)));
        put(txtBirthDate, displayText(value(d, M::BirthDate)));
        put(txtSex, displayText(value(d, M::Sex)));
        put(txtAge, displayText(value(d, M::Age)));
        // The "Other Info" page shows the name's parts as well; a blood type only where the
        // patient object offers one, so an object without it is read as before.
        put(txtFirstName, displayText(value(d, M::GivenName1)));
        put(txtMiddleName, displayText(value(d, M::GivenName2)));
        if (Dispatch::has(d, M::BloodType))
            put(txtBloodType, displayText(value(d, M::BloodType)));
    }
    // Has to come before the inpatient branch, which overwrites this box with the room class of
    // the stay.
    put(txtRoomClass, displayText(partText(patient, M::RoomClass)));
    put(txtCivilStatus, displayText(partText(demographics(), M::CivilStatus)));
    lblHMORoomClass->setText(tr("HMORoomClass: ") + displayText(value(patient, M::HMORoomClass)));
    lblSpecializedItems->setText(tr("SpecializedItems: ") + flagText(value(patient, M::SpecializedItems)));
    put(txtRoom, displayText(value(patient, M::Room)));
    put(txtAddress, displayText(partText(demographics(), M::Address)));
    put(txtDiagnosis, displayText(partText(patient, M::Diagnosis)));

    // The comparison is exact and case-sensitive: only "I" and "O" select a branch, and an "i" or
    // an empty text ends in the message below.
    const QString type = displayText(value(patient, M::PatientType));
    if (type == u"I") {
        fraIN->setVisible(true);
        QObject* stay = part(patient, M::InPatient);
        put(txtMemberShip, displayText(value(stay, M::Membership)));
        put(txtAdmissionType, displayText(value(stay, M::AdmissionType)));
        put(txtDateAdmitted, displayText(value(stay, M::AdmDate)));
        put(txtDischargeDate, displayText(value(stay, M::DischargeDate)));
        put(txtAccountNum, displayText(value(part(stay, M::Account), M::AccountNum)));
        put(txtCompanyName, displayText(value(part(stay, M::Account), M::CompanyName)));
        put(txtAttendingDr, displayText(value(part(stay, M::AttendingDoctor), M::Name)));
        put(txtRoomClass, displayText(partText(stay, M::RoomClass)));
        put(txtConfidential, flagText(value(stay, M::Confidential)));
    } else if (type == u"O") {
        fraIN->setVisible(false);
        QObject* visit = part(patient, M::OutPatient);
        put(txtDateAdmitted, displayText(value(visit, M::VisitDate)));
        put(txtDischargeDate, displayText(value(visit, M::DischargeDate)));
        put(txtAccountNum, displayText(value(part(visit, M::Account), M::AccountNum)));
        put(txtCompanyName, displayText(value(part(visit, M::Account), M::CompanyName)));
        put(txtAttendingDr, displayText(value(part(visit, M::AttendingDoctor), M::Name)));
        // kServices must not exceed the size of txtService, since operator[] on a std::array does
        // not check its index.
        for (int i = 0; i < PatientObject::kServices; ++i) {
            const QByteArray member = PatientObject::serviceMember(i);
            put(txtService[size_t(i)], displayText(partText(visit, member.constData())));
        }
        put(txtHistory, displayText(partText(visit, M::History)));
    } else {
        // Not treated as a failure: nothing is thrown, and the picture and the OPD number are
        // still read afterwards.
        MsgBox(tr("no patient type"), MsgButtons::OK, MsgIcon::None, QString(), q);
    }

    setPicture(PatientObject::pictureOf(value(patient, M::Picture)));
    // Read from the inpatient part whatever the patient type is. As the last step, a failure here
    // leaves all the boxes before it filled.
    put(txtOPDIDnum, displayText(value(part(patient, M::InPatient), M::OPDIDNum)));
}

void ctlPHeadPrivate::TakePatientPic()
{
    try {
        QObject* settings = SharedState::current().userSettings();
        // Each step needs the object found by the one before it, so a missing settings object,
        // class holder or webcam ends in the same message.
        QObject* webcam = Dispatch::getObject(Dispatch::getObject(settings, "ZORVEKClasses"), "objWebcam");
        Dispatch::call(webcam, "SetZorvekUser", {QVariant::fromValue(settings)});
        Dispatch::set(webcam, "SaveToDatabase", true);
        // Set before TakePhoto so that the picture is stored under the right number. It is the
        // number on screen, so GetData must have filled the box first.
        Dispatch::set(webcam, "IDNumber", txtHospNum->text());
        Dispatch::call(webcam, "TakePhoto");
        // Changes only what the banner shows; the next fill replaces it with the Picture of the
        // patient object.
        setPicture(PatientObject::pictureOf(Dispatch::call(webcam, "GetPhoto")));
        return;
    } catch (const Error&) {
    } catch (const std::exception&) {
    }
    // Reached only through the empty handlers above, so the text of the actual error is not shown.
    MsgBox(tr("Register Webcam Dll"), MsgButtons::OK, MsgIcon::None, QString(), q);
}

// Keeps the image at full size for showEnlarged and gives the label a scaled copy. A null image
// empties the label as well, so the former patient's face does not stay on screen.
void ctlPHeadPrivate::setPicture(const QImage& picture)
{
    m_picture = picture;
    if (picture.isNull()) {
        Picture1->clear();
        return;
    }
    // Fits the image inside the frame without distorting it: 640 x 480 in an area of 60 x 60
    // becomes 60 x 45. The label never changes size, so scaling once is enough.
    Picture1->setPixmap(QPixmap::fromImage(
        picture.scaled(Picture1->contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void ctlPHeadPrivate::showEnlarged()
{
    // m_picture is passed on even when it is null, since the label stays clickable without a
    // photograph.
    frmPIC::shared(q).showPicture(m_picture);
}

bool ctlPHeadPrivate::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Picture1 && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The label still receives the release after a press that was dragged off it, so the
        // position is checked: letting go outside cancels the click.
        if (mouse->button() == Qt::LeftButton && Picture1->rect().contains(mouse->position().toPoint()))
            userAction(q, [this] { showEnlarged(); });
    }
    // The qualified call matters: a plain q->eventFilter would dispatch back to ctlPHead, which
    // forwards here, and recurse without end. The click itself is not swallowed.
    return q->QWidget::eventFilter(watched, event);
}

} // namespace Tavrolin
