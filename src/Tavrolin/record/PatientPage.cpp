/*
 * Builds the first page of the patient record from fixed twip coordinates and moves values between
 * its controls and the strings used for loading and saving. The constructor runs the build
 * methods, which fill m_ui, and then hands the finished boxes to the birth date, age and name
 * rules. Captions, address countries and the education list are separate set-up calls. Clear the
 * page before showing a new record, because some show methods leave a control as it was when they
 * get nothing usable. Clicks, and leaving the form date box, go through userAction to plain
 * methods.
 */
#include "Tavrolin/record/PatientPage.h"

#include "Tavrolin/common/AgeRules.h"
#include "Tavrolin/entry/TypingLimit.h"
#include "Tavrolin/entry/ctlAddress.h"
#include "Tavrolin/lookup/ctlBrowseList.h"
#include "Tavrolin/platform/ui/EditableComboBox.h"
#include "Tavrolin/platform/ui/MaskedEdit.h"
#include "Tavrolin/platform/ui/OptionGroup.h"
#include "Tavrolin/platform/ui/TextWidth.h"
#include "Tavrolin/platform/ui/Twips.h"
#include "Tavrolin/platform/ui/UserAction.h"
#include "Tavrolin/record/FormParts.h"
#include "Tavrolin/record/OptionCodes.h"
#include "Tavrolin/record/PatientEntryRules.h"
#include "Tavrolin/record/SectionCodes.h"
#include "Tavrolin/lookup/ctlBrowseList_p.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QFontDatabase>
#include <climits>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace Tavrolin {

using namespace FormParts;

namespace {

constexpr int kNameChars = 30;
// Twips, shared by the three rows of default buttons. The lefts lie 1440 apart and a button is
// 1335 wide, which leaves a gap of 105 between neighbours.
constexpr int kDefaultButtonLefts[3] = {1320, 2760, 4200};

// The position in the array is the button's index. These texts are also what the lookup fields are
// asked to find, so a change here changes the search and not just the caption. The nationalities
// serve the citizenship row as well.
const char* const kNationalities[3] = {"FILIPINO", "AMERICAN", "CHINESE"};
const char* const kReligions[3] = {"CATHOLIC", "BORN AGAIN", "MUSLIM"};

ctlBrowseList* lookupField(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* field = new ctlBrowseList(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setGeometry(geometry);
    return field;
}

MaskedEdit* phoneBox(QWidget* parent, const char* name, const QRect& geometry)
{
    MaskedEdit* box = maskedBox(parent, QString::fromLatin1(name), geometry);
    box->usePhoneMask();
    return box;
}

// The width of the given rectangle is a minimum: the label grows to hold its text. Callers that
// place something beside it must read its geometry afterwards instead of relying on the rectangle
// they passed.
QLabel* boldLabel(QWidget* parent, const QString& text, const QRect& geometry)
{
    auto* l = new QLabel(text, parent);
    QFont bold = l->font();
    bold.setBold(true);
    l->setFont(bold);
    QRect r = geometry;
    // Measured after the bold font is set, since bold text usually runs wider than the plain font.
    // A text of 150 pixels in a place of 141 gives a label of 154; a text of 100 keeps the 141.
    r.setWidth(qMax(r.width(), textWidth(l->font(), text) + 4));
    l->setGeometry(r);
    return l;
}

} // namespace

// The order of the build calls matters beyond the layout: Qt chains the Tab key through widgets in
// the order they are created, so moving a call changes the clerk's path through the page.
PatientPage::PatientPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PatientPage"));
    buildNameAndNumbers();
    buildSexBirthAndAge();
    buildAddresses();
    buildCivilStatus();
    buildEducationAndWork();
    buildNationalityAndReligion();

    // The form date comes last on the page, after the sections; its box follows its caption.
    QLabel* formDate = label(this, tr("&Form Date&&Time:"), onPage(5520, 1590, 1425, 255));
    formDate->setObjectName(QStringLiteral("lblFormDate"));
    QRect box = onPage(6960, 1560, 1815, 285);
    // The box moves only when the caption reaches into its place. With the caption's right edge at
    // 470 and the box at 464 the shift is 10; with the edge at 450 the sum is negative and qMax
    // keeps the box where it was designed.
    box.translate(qMax(0, formDate->geometry().right() + 4 - box.left()), 0);
    m_ui.txtFormDate = textBox(this, QStringLiteral("txtFormDate"), box);
    // Wide enough for a date and time with seconds, as the record stores it.
    const int dateTime = textWidth(m_ui.txtFormDate->font(), QStringLiteral("00/00/0000 00:00:00 PM")) + 12;
    m_ui.txtFormDate->resize(qMax(box.width(), dateTime), box.height());
    m_ui.txtFormDate->setToolTip(tr("format: mm/dd/yyy hh:mm AM/PM"));
    formDate->setBuddy(m_ui.txtFormDate);
    // Must follow the assignment of m_ui.txtFormDate, because eventFilter recognises the box by
    // comparing pointers with that member.
    m_ui.txtFormDate->installEventFilter(this);

    // Hidden: the civil status code table behind the options.
    m_ui.Frame1[11] = frame(this, 11, tr("8. &Civil Status"), onPage(5520, 9240, 5685, 795));
    // The field sits in a frame that is hidden, and Qt keeps the children of a hidden parent
    // invisible. showCivilStatus still gives it the code.
    m_ui.ctlBrowseListCivilStatus = lookupField(m_ui.Frame1[11], "ctlBrowseListCivilStatus", twipsRect(0, 240, 5655, 375));
    m_ui.Frame1[11]->hide();

    // The rules take the box pointers as they are now, so this has to come after the build methods
    // have created the boxes; earlier the pointers would still be null.
    m_rules = new PatientEntryRules(m_ui.txtBirthDate, m_ui.txtYears, m_ui.txtMonths, m_ui.txtPatientName, this);
}

PatientPage::~PatientPage() = default;

void PatientPage::buildNameAndNumbers()
{
    QGroupBox* f = m_ui.Frame1[0] = frame(this, 0, tr("1. Patient Name"), onPage(120, 360, 5265, 1455));
    const char* const captions[3] = {QT_TR_NOOP("Last Name:"), QT_TR_NOOP("First Name:"), QT_TR_NOOP("Middle Name:")};
    std::array<QLabel*, 3> labels{};
    // The rows come out at 240, 600 and 960 twips for last, first and middle name. The same index
    // is used by setPatientName and patientName.
    for (int i = 0; i < 3; ++i) {
        const int top = 240 + 360 * i;
        QLabel* l = label(f, tr(captions[i]), twipsRect(120, top, 1275, 285));
        QLineEdit* box = textBox(f, indexed("txtPatientName", i), twipsRect(1440, top, 2205, 285));
        // The limit applies to typing. It is kept in m_nameLimits because setPatientName writes
        // through it, which lets a longer stored name into the box.
        m_nameLimits[size_t(i)] = new TypingLimit(box, kNameChars);
        l->setBuddy(box);
        m_ui.txtPatientName[size_t(i)] = box;
        labels[size_t(i)] = l;
    }
    // A caption wider than its place in this font pushes the boxes right, all three in line.
    int boxLeft = m_ui.txtPatientName[0]->x();
    for (QLabel* l : labels)
        boxLeft = qMax(boxLeft, l->geometry().right() + 3);
    // Moving keeps the width, so the right edges shift along with the left ones. The e-mail box in
    // buildAddresses is treated differently and gets narrower instead.
    for (QLineEdit* box : m_ui.txtPatientName)
        box->move(boxLeft, box->y());

    f = m_ui.Frame1[1] = frame(this, 1, tr("Hospital Number"), onPage(5520, 360, 3375, 1095));
    m_ui.txtHospNum = textBox(f, QStringLiteral("txtHospNum"), twipsRect(840, 240, 1860, 405));
    QFont big = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    big.setPointSizeF(13);
    big.setBold(true);
    m_ui.txtHospNum->setFont(big);
    label(f, tr("Admission #:"), twipsRect(240, 720, 1140, 285), Qt::AlignRight | Qt::AlignVCenter);
    m_ui.txtIDNum = textBox(f, QStringLiteral("txtIDNum"), twipsRect(1440, 720, 1140, 285));
    // Every load and save, and the history copies, take their keys from these two boxes: a
    // number typed over would save this form into another patient's rows. Only HospNum and
    // IdNum write them.
    for (QLineEdit* key : {m_ui.txtHospNum, m_ui.txtIDNum}) {
        key->setReadOnly(true);
        // Tab passes the two keys by, while a click still gives focus, so the clerk can select and
        // copy a number from the read-only box.
        key->setFocusPolicy(Qt::ClickFocus);
    }
    // Used as a store and not as a display: showStayCaption puts the stay kind in, and
    // stayCaptionShown hands it back for saving. Removing the hidden label would lose that value
    // between load and save.
    m_ui.lblPatientType = label(f, QString(), twipsRect(2640, 720, 615, 285));
    m_ui.lblPatientType->setObjectName(QStringLiteral("lblPatientType"));
    m_ui.lblPatientType->hide();
}

void PatientPage::buildSexBirthAndAge()
{
    QGroupBox* f = m_ui.Frame1[2] = frame(this, 2, tr("2. Sex"), onPage(120, 1920, 1455, 855));
    m_ui.optSex = new OptionGroup(this);
    // Index, caption and position come from the option table. Index 0 lies at 240 twips and index
    // 1 at 510, so the table's indexes must stay small and consecutive for the buttons to fit the
    // frame.
    for (const OptionCodes::Option& o : OptionCodes::sex().options()) {
        m_ui.optSex->add(o.index, option(f, indexed("optSex", o.index), OptionCodes::translatedCaption(o),
                                         twipsRect(240, 240 + 270 * o.index, 1095, 255)));
    }

    f = m_ui.Frame1[3] = frame(this, 3, tr("3. Date of Birth"), onPage(1680, 1920, 1695, 855));
    m_ui.txtBirthDate = maskedBox(f, QStringLiteral("txtBirthDate"), twipsRect(120, 240, 1455, 285));
    m_ui.txtBirthDate->setMask(QStringLiteral("##/##/####"));
    m_ui.txtBirthDate->setPromptChar(QStringLiteral(" "));
    m_ui.txtBirthDate->setFormat(QStringLiteral("mm/dd/yyyy"));
    label(f, tr("MM/DD/YYYY"), twipsRect(120, 540, 1455, 225), Qt::AlignCenter);

    f = m_ui.Frame1[4] = frame(this, 4, tr("4. Age"), onPage(3480, 1920, 1935, 855));
    m_ui.txtYears = maskedBox(f, QStringLiteral("txtYears"), twipsRect(120, 240, 615, 285));
    // Three places, so that an age of 100 or more fits.
    m_ui.txtYears->setMask(QStringLiteral("###"));
    label(f, QStringLiteral(":"), twipsRect(765, 240, 120, 285), Qt::AlignCenter);
    m_ui.txtMonths = maskedBox(f, QStringLiteral("txtMonths"), twipsRect(915, 240, 495, 285));
    m_ui.txtMonths->setMask(QStringLiteral("##"));
    for (MaskedEdit* box : {m_ui.txtYears, m_ui.txtMonths}) {
        box->setPromptChar(QStringLiteral("_"));
        // No tab stop: the Tab key passes the age by; the clerk reaches it by clicking.
        box->setFocusPolicy(Qt::ClickFocus);
    }
    label(f, tr("years"), twipsRect(120, 540, 615, 225));
    label(f, tr("months"), twipsRect(915, 540, 795, 225));

    // The frame has no title of its own because the lookup field inside carries the caption.
    f = m_ui.Frame1[5] = frame(this, 5, QString(), onPage(5520, 1920, 5685, 735));
    m_ui.ctlBrowseListBirthPlace = lookupField(f, "ctlBrowseListBirthPlace", twipsRect(0, 30, 5655, 690));
    // A town with its province and district is longer than a row beside the caption allows;
    // the section has the height for the caption above the boxes.
    ctlBrowseListPrivate::get(m_ui.ctlBrowseListBirthPlace)->setCaptionAbove(true);
    // The subtraction leaves 4320 of the field's 5655 twips for the description. If the field's
    // width above changes, this figure has to change with it.
    ctlBrowseListPrivate::get(m_ui.ctlBrowseListBirthPlace)->setDescriptionWidth(5655 - 120 - 480 - 615 - 120);
}

void PatientPage::buildAddresses()
{
    QGroupBox* f = m_ui.Frame1[6] = frame(this, 6, tr("6. Permanent Address / Contact Information"),
                                          onPage(120, 2880, 5295, 3645));
    // The block takes the height of its own size hint; the INT_MAX in the bound below means that
    // only the width is cut to the frame. The e-mail and phone boxes have fixed tops, so a taller
    // block would run into them.
    m_ui.ctlPermanentAdd = new ctlAddress(f);
    m_ui.ctlPermanentAdd->setObjectName(QStringLiteral("ctlPermanentAdd"));
    // As wide as its frame, which the rounding of a larger font may leave a pixel narrower.
    m_ui.ctlPermanentAdd->setGeometry(QRect(QPoint(0, twips(240)), m_ui.ctlPermanentAdd->sizeHint().boundedTo(QSize(f->width(), INT_MAX))));
    m_ui.txtEmailAdd = textBox(f, QStringLiteral("txtEmailAdd"), twipsRect(1440, 2475, 3570, 285));
    QLabel* email = label(f, tr("Email-address: "), twipsRect(120, 2475, 1275, 285));
    email->setBuddy(m_ui.txtEmailAdd);
    // A caption wider than its place in this font pushes the box right; the box keeps its right
    // edge.
    const int boxLeft = qMax(m_ui.txtEmailAdd->x(), email->geometry().right() + 3);
    // Only the left edge is adjusted. A caption that reaches 10 pixels too far moves the edge by
    // 10 and makes the box 10 pixels narrower, so it still ends inside the frame.
    m_ui.txtEmailAdd->setGeometry(m_ui.txtEmailAdd->geometry().adjusted(boxLeft - m_ui.txtEmailAdd->x(), 0, 0, 0));
    m_ui.txtPermanentLandline = phoneBox(f, "txtPermanentLandline", twipsRect(1440, 2835, 2205, 285));
    label(f, tr("Landline:"), twipsRect(120, 2835, 1275, 285))->setBuddy(m_ui.txtPermanentLandline);
    m_ui.txtPermanentMobile = phoneBox(f, "txtPermanentMobile", twipsRect(1440, 3195, 2205, 285));
    label(f, tr("Mobile No:"), twipsRect(120, 3195, 1275, 285))->setBuddy(m_ui.txtPermanentMobile);

    f = m_ui.Frame1[7] = frame(this, 7, tr("7. Present/Temporary Address"), onPage(120, 6720, 5295, 3285));
    m_ui.ctlTemporaryAdd = new ctlAddress(f);
    m_ui.ctlTemporaryAdd->setObjectName(QStringLiteral("ctlTemporaryAdd"));
    // As wide as its frame, which the rounding of a larger font may leave a pixel narrower.
    m_ui.ctlTemporaryAdd->setGeometry(QRect(QPoint(0, twips(240)), m_ui.ctlTemporaryAdd->sizeHint().boundedTo(QSize(f->width(), INT_MAX))));
    // The present address shows no country; its button takes that row, beside the block's
    // own clear button.
    m_ui.cmdUsePermanent = button(f, QStringLiteral("cmdUsePermanent"), tr("Use Permanent Address"),
                                  twipsRect(120, 2040, 2535, 345));
    // The button shares its area with the address block, and the widget on top gets the mouse
    // clicks. Raising it keeps it visible and clickable there.
    m_ui.cmdUsePermanent->raise();
    m_ui.txtPresentLandline = phoneBox(f, "txtPresentLandline", twipsRect(1440, 2490, 2205, 285));
    label(f, tr("Landline:"), twipsRect(120, 2490, 1275, 285))->setBuddy(m_ui.txtPresentLandline);
    m_ui.txtPresentMobile = phoneBox(f, "txtPresentMobile", twipsRect(1440, 2850, 2205, 285));
    label(f, tr("Mobile No:"), twipsRect(120, 2850, 1275, 285))->setBuddy(m_ui.txtPresentMobile);

    // The guard wraps the call here and not inside usePermanentAddress, so other code can run the
    // copy directly without being treated as a click.
    connect(m_ui.cmdUsePermanent, &QPushButton::clicked, this,
            [this] { userAction(m_ui.cmdUsePermanent, [this] { usePermanentAddress(); }); });
}

void PatientPage::buildCivilStatus()
{
    QGroupBox* f = m_ui.Frame1[8] = frame(this, 8, tr("8. Civil Status"), onPage(5520, 2760, 5685, 1365));
    // Three columns of three rows; "Child" (1) is kept hidden.
    struct Place {
        // The index is the option's number in OptionCodes::civilStatus() and is used for the
        // object name, the caption and the group alike. The other three are twips.
        int index, left, top, width;
    };
    // The options run down the columns: 2 to 4, then 5 to 7, then 8. In the last column the middle
    // place belongs to the hidden option 1 and the bottom one to txtCivilStatus, so neither is
    // free for a new option.
    const Place places[] = {
        {2, 120, 240, 1455},  {3, 120, 540, 1455},  {4, 120, 840, 1455},
        {5, 1680, 240, 2415}, {6, 1680, 540, 2415}, {7, 1680, 840, 2415},
        {8, 4200, 240, 1335}, {1, 4200, 540, 1335},
    };
    m_ui.OptCivilStatus = new OptionGroup(this);
    for (const Place& p : places) {
        QRadioButton* b = option(f, indexed("OptCivilStatus", p.index), OptionCodes::civilStatus().captionOf(p.index),
                                 twipsRect(p.left, p.top, p.width, 255));
        m_ui.OptCivilStatus->add(p.index, b);
    }
    // Hidden but still a member of the group, so a stored code that maps to option 1 can be
    // selected by showCivilStatus and is given back by civilStatusToSave.
    m_ui.OptCivilStatus->button(1)->hide();
    m_ui.txtCivilStatus = textBox(f, QStringLiteral("txtCivilStatus"), twipsRect(4200, 840, 495, 285));
    greyBackground(m_ui.txtCivilStatus);
}

void PatientPage::buildEducationAndWork()
{
    QGroupBox* f = m_ui.Frame1[9] = frame(this, 9, QString(), onPage(5520, 4200, 5685, 1455));
    QLabel* caption = boldLabel(f, tr("9.Educational Attainment:"), twipsRect(120, 255, 2115, 285));
    m_ui.cboEducation = new EditableComboBox(f);
    m_ui.cboEducation->setObjectName(QStringLiteral("cboEducation"));
    // Any other text may be typed; it is kept as typed, not added to the list.
    m_ui.cboEducation->setInsertPolicy(QComboBox::NoInsert);
    // No completion: it would turn a typed "College", an older education text of its own, into
    // "COLLEGE GRAD".
    m_ui.cboEducation->setCompleter(nullptr);
    // The right edge stays at 5295 twips whatever the caption needs. As designed the box is 5295 -
    // 2280 = 3015 twips wide, and a wider caption takes its room from the box.
    const int left = qMax(twips(2280), caption->geometry().right() + 6);
    m_ui.cboEducation->setGeometry(QRect(left, twips(240), twips(5295) - left, twips(315)));
    caption->setBuddy(m_ui.cboEducation);
    // Rows 360 twips apart: each field no higher than its row.
    m_ui.ctlBrowseListOccupation = lookupField(f, "ctlBrowseListOccupation", twipsRect(0, 660, 5655, 360));
    m_ui.ctlBrowseListEmployer = lookupField(f, "ctlBrowseListEmployer", twipsRect(0, 1020, 5655, 360));
}

void PatientPage::buildNationalityAndReligion()
{
    QGroupBox* f = m_ui.Frame1[10] = frame(this, 10, QString(), onPage(5520, 5640, 5685, 3495));
    // The field and button members are pointers into m_ui, because the loop creates the controls
    // and stores them through these addresses. One loop can so build three sections that differ
    // only in names, tops and the row they report.
    struct Row {
        ctlBrowseList** field;
        const char* fieldName;
        int fieldTop;
        std::array<QPushButton*, 3>* buttons;
        const char* buttonName;
        int buttonTop;
        DefaultRow row;
    };
    // The sections repeat every 960 twips, with the buttons 405 below their field: 195 and 600,
    // 1155 and 1560, 2115 and 2520.
    const Row rows[] = {
        {&m_ui.ctlBrowseListNationality, "ctlBrowseListNationality", 195, &m_ui.cmdDefaultNat, "cmdDefaultNat", 600,
         DefaultRow::Nationality},
        {&m_ui.ctlBrowseListCitizenship, "ctlBrowseListCitizenship", 1155, &m_ui.cmdCitizen, "cmdCitizen", 1560,
         DefaultRow::Citizenship},
        {&m_ui.ctlBrowseListReligion, "ctlBrowseListReligion", 2115, &m_ui.cmdReligion, "cmdReligion", 2520,
         DefaultRow::Religion},
    };
    for (const Row& r : rows) {
        *r.field = lookupField(f, r.fieldName, twipsRect(0, r.fieldTop, 5655, 375));
        for (int i = 0; i < 3; ++i) {
            // Created without a caption; setDefaultButtonCaptions supplies it. A click searches
            // for the button's text, so the captions must be set before the buttons are of use.
            QPushButton* b = button(f, indexed(r.buttonName, i), QString(),
                                    twipsRect(kDefaultButtonLefts[i], r.buttonTop, 1335, 375));
            (*r.buttons)[size_t(i)] = b;
            // The row, the index and the button are captured by value. Both r and the table it
            // refers to are gone when this method returns, long before a click, so capturing r by
            // reference would leave it dangling.
            connect(b, &QPushButton::clicked, this, [this, b, row = r.row, i] {
                userAction(b, [this, row, i] { defaultButtonClicked(row, i); });
            });
        }
    }
    // Kept from the designed form; it has no effect.
    m_ui.cmdDefault = button(f, QStringLiteral("cmdDefault"), tr("&Default Option"),
                             twipsRect(1320, 3000, 1695, 375));
}

void PatientPage::setPatientName(int index, const QString& text)
{
    // The index runs from 0 to 2. With at() a wrong one throws std::out_of_range instead of
    // writing past the array, and a negative one is caught too, since it becomes a huge size_t.
    m_nameLimits.at(size_t(index))->write(text);
}

QString PatientPage::patientName(int index) const
{
    return m_ui.txtPatientName.at(size_t(index))->text();
}

// The hospital and admission numbers are left alone here: they are the keys under which the page
// is loaded and saved. The form date and stay caption belong to clearStay.
void PatientPage::clearMaster()
{
    for (int i = 0; i < 3; ++i)
        setPatientName(i, QString());
    for (MaskedEdit* box : {m_ui.txtBirthDate, m_ui.txtYears, m_ui.txtMonths, m_ui.txtPermanentLandline,
                            m_ui.txtPermanentMobile, m_ui.txtPresentLandline, m_ui.txtPresentMobile})
        box->setText(QString());
    m_ui.optSex->clear();
    m_ui.ctlPermanentAdd->clear();
    m_ui.ctlTemporaryAdd->clear();
    m_ui.txtEmailAdd->clear();
    m_ui.OptCivilStatus->clear();
    m_ui.txtCivilStatus->clear();
    // When the list has no empty entry findText gives -1, which leaves no entry selected. The text
    // is emptied separately afterwards, because changing the index of an editable box also
    // rewrites its text.
    m_ui.cboEducation->setCurrentIndex(m_ui.cboEducation->findText(QString(), Qt::MatchExactly | Qt::MatchCaseSensitive));
    m_ui.cboEducation->setEditText(QString());
    // The hidden civil status field is emptied along with the visible ones; otherwise it would
    // keep the code of the record shown before.
    for (ctlBrowseList* field : {m_ui.ctlBrowseListBirthPlace, m_ui.ctlBrowseListOccupation,
                                 m_ui.ctlBrowseListEmployer, m_ui.ctlBrowseListNationality,
                                 m_ui.ctlBrowseListCitizenship, m_ui.ctlBrowseListReligion,
                                 m_ui.ctlBrowseListCivilStatus})
        ctlBrowseListPrivate::get(field)->emptyQuietly();
}

void PatientPage::clearStay()
{
    m_ui.lblPatientType->clear();
    // Needed because showFormDate ignores an empty text. Without this, a stay with no stored form
    // date would go on showing the date of the stay before it.
    m_ui.txtFormDate->clear();
}

QString PatientPage::hospNum() const
{
    return m_ui.txtHospNum->text();
}

QString PatientPage::idNum() const
{
    return m_ui.txtIDNum->text();
}

void PatientPage::showBirthDate(const QString& text)
{
    // The box is written first, since the age is worked out from the text read back from it and
    // not from the argument. For an empty date the years and months are not touched; clearMaster
    // is what empties them.
    m_ui.txtBirthDate->setText(text);
    if (text != kEmptyDateMask)
        m_rules->ExactAge(m_ui.txtBirthDate->Text());   // fills the years and months
}

void PatientPage::showSex(const QString& stored)
{
    m_ui.optSex->select(sexOption(stored));
}

void PatientPage::showCivilStatus(const QString& code)
{
    m_ui.ctlBrowseListCivilStatus->setValueID(code);
    m_ui.txtCivilStatus->setText(code);
    // A code that has no option still appears in the text box and the hidden field, but the
    // selected option stays as it was. A previous record's choice therefore has to be removed by
    // clearMaster first.
    if (const int option = civilStatusOption(code); option != kNoOption)
        m_ui.OptCivilStatus->select(option);
}

// The selected option alone decides the result; neither the text box nor the hidden lookup field
// is read, so writing to those two does not change what is saved.
QString PatientPage::civilStatusToSave() const
{
    // The options are exclusive, so the first selected one in index order is the selected one.
    return civilStatusCode(m_ui.OptCivilStatus->selected());
}

void PatientPage::showEducation(const QString& stored)
{
    const QString text = educationShown(stored);
    QComboBox* box = m_ui.cboEducation;
    // Whole text and same case are required, so "College Grad" does not select "COLLEGE GRAD".
    // Without a match the index becomes -1, which blanks the edit line, and that is why the text
    // is set after it.
    box->setCurrentIndex(box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    box->setEditText(text);
}

QString PatientPage::educationToSave() const
{
    return educationStored(m_ui.cboEducation->currentText());
}

void PatientPage::showFormDate(const QString& text)
{
    if (!text.isEmpty())
        m_ui.txtFormDate->setText(text);
}

// Though const, the call can change the page: const protects the pointers in m_ui and not the
// controls they lead to. The clerk sees the box empty when its text is refused.
QString PatientPage::formDateToSave() const
{
    // The leading :: is needed because this method has the same name as the free function and
    // would hide it. The function's result serves as a test; what is returned is the box's own
    // text.
    if (::Tavrolin::formDateToSave(m_ui.txtFormDate->text()).isEmpty())
        m_ui.txtFormDate->clear();
    return m_ui.txtFormDate->text();
}

void PatientPage::showStayCaption(const QString& caption)
{
    m_ui.lblPatientType->setText(caption);
}

QString PatientPage::stayCaptionShown() const
{
    return m_ui.lblPatientType->text();
}

// The captions are set as plain Latin-1 texts without tr(), because defaultButtonClicked passes
// them on as search texts. A translated caption would make the lookup search for a different word.
void PatientPage::setDefaultButtonCaptions()
{
    for (int i = 0; i < 3; ++i) {
        m_ui.cmdDefaultNat[size_t(i)]->setText(QString::fromLatin1(kNationalities[i]));
        m_ui.cmdCitizen[size_t(i)]->setText(QString::fromLatin1(kNationalities[i]));
        m_ui.cmdReligion[size_t(i)]->setText(QString::fromLatin1(kReligions[i]));
    }
    // Each caption whole ("BORN AGAIN" is wider than its designed button in some fonts).
    const std::vector<int> lefts{twips(kDefaultButtonLefts[0]), twips(kDefaultButtonLefts[1]), twips(kDefaultButtonLefts[2])};
    for (auto* row : {&m_ui.cmdDefaultNat, &m_ui.cmdCitizen, &m_ui.cmdReligion})
        placeInRow({(*row)[0], (*row)[1], (*row)[2]}, lefts[0], twips(45), lefts);
}

void PatientPage::setAddressCountries()
{
    m_ui.ctlPermanentAdd->setUsesCountry(true);
    // The row this frees is where cmdUsePermanent lies. Turning the country on here would put the
    // button over it.
    m_ui.ctlTemporaryAdd->setUsesCountry(false);
}

void PatientPage::fillEducationList()
{
    QComboBox* box = m_ui.cboEducation;
    // Taken before clear(), which removes the text along with the entries. The fill may thus run
    // while a record is on the page without losing its education.
    const QString typed = box->currentText();
    box->clear();
    box->addItems(educationList());
    // Adding the entries chose the first one; the box keeps what it showed instead.
    box->setCurrentIndex(-1);
    // Even a text equal to an entry ends up with no entry selected. That does no harm to saving,
    // since educationToSave reads the text and not the index.
    box->setEditText(typed);
}

// Picks the lookup field that belongs to the row and lets it search for the caption on the button.
// The switch has no default branch, so a compiler can warn when a row is added to the enum and not
// handled here.
void PatientPage::defaultButtonClicked(DefaultRow row, int index)
{
    switch (row) {
    case DefaultRow::Nationality:
        m_ui.ctlBrowseListNationality->AutoFindID(m_ui.cmdDefaultNat.at(size_t(index))->text());
        break;
    case DefaultRow::Citizenship:
        m_ui.ctlBrowseListCitizenship->AutoFindID(m_ui.cmdCitizen.at(size_t(index))->text());
        break;
    case DefaultRow::Religion:
        m_ui.ctlBrowseListReligion->AutoFindID(m_ui.cmdReligion.at(size_t(index))->text());
        break;
    }
}

void PatientPage::usePermanentAddress()
{
    ctlAddress* from = m_ui.ctlPermanentAdd;
    ctlAddress* to = m_ui.ctlTemporaryAdd;
    // In this order: the municipality and the zip code look up their places on the present
    // address, and the zip code's name then shows exactly what the permanent one shows. The
    // country and the blocks' own landlines are not copied.
    to->setHouseNo(from->HouseNo());
    to->setBarangay(from->Barangay());
    to->setMunicipality(from->Municipality());
    to->setZipcode(from->Zipcode());
    to->setZipcodeName(from->ZipcodeName());
    // These are the page's own phone boxes, apart from the landlines inside the address blocks.
    // The e-mail address has no second box and so is not part of the copy.
    m_ui.txtPresentLandline->setText(m_ui.txtPermanentLandline->Text());
    m_ui.txtPresentMobile->setText(m_ui.txtPermanentMobile->Text());
}

// Runs when the box is left, so a wrong date disappears before the clerk moves on. formDateToSave
// checks again, which covers a save made while the box still has the focus.
void PatientPage::formDateLeft()
{
    if (!IsDate(m_ui.txtFormDate->text()))
        m_ui.txtFormDate->clear();
}

bool PatientPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui.txtFormDate && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Switching to another window or opening a popup, such as the box's own context menu, also
        // sends a focus-out. The clerk is not done with the box then, and a half-typed date would
        // be wiped.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            userAction(m_ui.txtFormDate, [this] { formDateLeft(); });
    }
    // Returning false lets the box handle the event as well; a line edit needs its focus-out to
    // stop the cursor and finish editing.
    return false;
}

} // namespace Tavrolin
