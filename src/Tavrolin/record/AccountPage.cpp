/*
 * Builds the account page and carries a stay's values between its controls and the calling code.
 * The constructor creates the sections frame by frame, and the referral, plan and membership
 * groups get reactions that show or hide the fields depending on them. The show functions set
 * stored values through the same groups, so a select() there runs the same reaction as a click;
 * the ToSave functions read the controls back. A value that matches no option leaves the selection
 * alone, so clearStay() has to run before another stay is shown, and showPlan() before
 * showAccount().
 */
#include "Tavrolin/record/AccountPage.h"

#include "Tavrolin/common/SharedState.h"
#include "Tavrolin/entry/ctlContact.h"
#include "Tavrolin/lookup/ctlBrowseList.h"
#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/ui/OptionGroup.h"
#include "Tavrolin/platform/ui/Twips.h"
#include "Tavrolin/platform/ui/UserAction.h"
#include "Tavrolin/record/FormParts.h"
#include "Tavrolin/record/OptionCodes.h"
#include "Tavrolin/record/SectionCodes.h"
#include "Tavrolin/lookup/ctlBrowseList_p.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace Tavrolin {

using namespace FormParts;

namespace {

// The referral captions as designed; the set-up replaces them by the shared referral table's.
const char* const kReferralCaptions[8] = {
    QT_TRANSLATE_NOOP("Tavrolin::AccountPage", "Government Hospital"), QT_TRANSLATE_NOOP("Tavrolin::AccountPage", "Private Hospital/Clinic"), QT_TRANSLATE_NOOP("Tavrolin::AccountPage", "Politician/Private Individual"), QT_TRANSLATE_NOOP("Tavrolin::AccountPage", "Media"),
    QT_TRANSLATE_NOOP("Tavrolin::AccountPage", "Civic/Religious"),     QT_TRANSLATE_NOOP("Tavrolin::AccountPage", "Government Agency"),       QT_TRANSLATE_NOOP("Tavrolin::AccountPage", "Others"),                        QT_TRANSLATE_NOOP("Tavrolin::AccountPage", "Walk-in"),
};

// Inside a frame, the right edge the options may reach.
constexpr int kFrameMargin = 120;

ctlContact* block(QWidget* page, const char* name)
{
    auto* c = new ctlContact(page);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

ctlBrowseList* lookupField(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* field = new ctlBrowseList(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setGeometry(geometry);
    return field;
}

// Fills the group from a code table. The rectangles are taken one by one in the order of
// codes.options(), so places must hold at least as many as there are options. Buttons are keyed by
// the option's own index, which later calls of button(i) use.
OptionGroup* optionRow(QObject* owner, QGroupBox* f, const char* name, const OptionCodes& codes,
                       const std::initializer_list<QRect>& places)
{
    auto* group = new OptionGroup(owner);
    auto place = places.begin();
    for (const OptionCodes::Option& o : codes.options()) {
        group->add(o.index, option(f, indexed(name, o.index), OptionCodes::translatedCaption(o), *place++));
    }
    return group;
}

} // namespace

AccountPage::AccountPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AccountPage"));

    // Down the left: the person responsible, "Use Record", the informant.
    m_ui.ctlContactResponsible = block(this, "ctlContactResponsible");
    QGroupBox* f = m_ui.Frame1[0] = frame(this, 12, tr("Use Record"), onPage(120, 5160, 4575, 975));
    // Each row points at the member to fill, so the loop creates the button and stores it in m_ui
    // in one step. The row order is the index useRecordClicked() receives and must match
    // m_useSources.
    const struct {
        QPushButton** button;
        const char* name;
        const char* caption;
    } uses[] = {
        {&m_ui.cmdUseSpouse, "cmdUseSpouse", QT_TR_NOOP("Spouse")},
        {&m_ui.cmdUseContact, "cmdUseContact", QT_TR_NOOP("Contact")},
        {&m_ui.cmdUseMother, "cmdUseMother", QT_TR_NOOP("Mother")},
        {&m_ui.cmdUseFather, "cmdUseFather", QT_TR_NOOP("Father")},
    };
    int left = 120;
    for (int i = 0; i < 4; ++i) {
        QPushButton* b = *uses[i].button = button(f, QString::fromLatin1(uses[i].name),
                                                  tr(uses[i].caption), twipsRect(left, 360, 990, 375));
        left += 1095;
        connect(b, &QPushButton::clicked, this, [this, b, i] { userAction(b, [this, i] { useRecordClicked(i); }); });
    }
    m_ui.ctlContactInformant = block(this, "ctlContactInformant");
    setTabOrder(m_ui.ctlContactResponsible, m_ui.cmdUseSpouse);
    setTabOrder(m_ui.cmdUseFather, m_ui.ctlContactInformant);

    // Down the right.
    buildReferral();
    // buildVerificationAndEditInfo() has to follow buildDiscountAndClassification(): it widens
    // frames 16 to 19 to the m_discountWidth measured there and trims the classification box
    // created there.
    buildPlanAndMembership();
    buildDiscountAndClassification();
    buildVerificationAndEditInfo();

    m_ui.cmdOptions0 = button(this, QStringLiteral("cmdOptions(0)"), tr("Sa&ve"), onPage(9720, 480, 1500, 435));
    m_ui.cmdOptions0->hide();

    placeBlocks();
}

void AccountPage::buildReferral()
{
    QGroupBox* f = m_ui.Frame1[1] = frame(this, 13, tr("20. Source of Referral"), onPage(4800, 360, 4815, 2715));
    m_ui.OptReferral = new OptionGroup(this);
    // Row i stands at 240 + 240 * i twips, so "Others", option 6, is at 1680, the top of the
    // free-text box created below.
    for (int i = 0; i < 8; ++i) {
        QRadioButton* b = option(f, indexed("OptReferral", i), QString(), twipsRect(120, 240 + 240 * i, 1200, 240));
        m_ui.OptReferral->add(i, b);
        setReferralCaption(i, tr(kReferralCaptions[i]));
    }
    m_ui.txtReferralSource = textBox(f, QStringLiteral("txtReferralSource"), twipsRect(1320, 1680, 3375, 255));
    m_ui.txtReferralSource->setEnabled(false);
    m_ui.txtReferralSource->hide();
    greyBackground(m_ui.txtReferralSource);
    m_ui.txtReferralby = textBox(f, QStringLiteral("txtReferralby"), twipsRect(1320, 2310, 3375, 285));
    label(f, tr("Referred by:"), twipsRect(120, 2310, 1155, 285))->setBuddy(m_ui.txtReferralby);
    m_ui.OptReferral->setReaction([this](int i) { referralChosen(i); });
}

void AccountPage::buildPlanAndMembership()
{
    QGroupBox* f = m_ui.Frame1[2] =
        frame(this, 14, tr("21. Hospitalization Plan"), onPage(4800, 3120, 5655, 1335));
    // Two rows of two, each option as wide as its caption.
    m_ui.OptHospitalization = optionRow(this, f, "OptHospitalization", OptionCodes::hospitalization(),
                                        {twipsRect(120, 240, 1335, 255), twipsRect(1560, 240, 1335, 255),
                                         twipsRect(120, 510, 1335, 255), twipsRect(1560, 510, 1335, 255)});
    // The second column starts 12 pixels right of the wider first-column option, and both rows get
    // the same start so that the columns line up. With a margin of 8 pixels and widths of 60 and
    // 95 it starts at 8 + 95 + 12 = 115.
    const int second = twips(120) + qMax(m_ui.OptHospitalization->button(0)->sizeHint().width(),
                                         m_ui.OptHospitalization->button(2)->sizeHint().width()) + 12;
    placeInRow({m_ui.OptHospitalization->button(0), m_ui.OptHospitalization->button(1)}, twips(120), 12,
               {twips(120), second});
    placeInRow({m_ui.OptHospitalization->button(2), m_ui.OptHospitalization->button(3)}, twips(120), 12,
               {twips(120), second});
    // Both lookups fill the same rectangle, as planChosen() shows at most one of them: the
    // company's for plan 1, the insurer's for plan 2.
    m_ui.ctlBrowseListAccountNum = lookupField(f, "ctlBrowseListAccountNum", twipsRect(0, 840, 5655, 375));
    m_ui.ctlBrowseListAccountNumInsurance =
        lookupField(f, "ctlBrowseListAccountNumInsurance", twipsRect(0, 840, 5655, 375));
    m_ui.ctlBrowseListAccountNum->hide();
    m_ui.ctlBrowseListAccountNumInsurance->hide();
    m_ui.txtCompany = textBox(f, QStringLiteral("txtCompany"), twipsRect(120, 960, 2400, 285));
    m_ui.txtAccountNum = textBox(f, QStringLiteral("txtAccountNum"), twipsRect(2640, 960, 1500, 285));
    m_ui.txtCompany->hide();
    m_ui.txtAccountNum->hide();
    m_ui.OptHospitalization->setReaction([this](int i) { planChosen(i); });

    f = m_ui.Frame1[3] = frame(this, 15, tr("22. PhilHealth Membership"), onPage(4800, 4560, 5655, 915));
    const OptionCodes& m = OptionCodes::membership();
    m_ui.optNonMember = option(f, QStringLiteral("optNonMember"), m.captionOf(0), twipsRect(120, 240, 1335, 255));
    m_ui.optMember = option(f, QStringLiteral("optMember"), m.captionOf(1), twipsRect(1560, 240, 3975, 255));
    placeInRow({m_ui.optNonMember, m_ui.optMember}, twips(120), 12, {twips(120), twips(1560)});
    m_ui.membership = new OptionGroup(this);
    m_ui.membership->add(0, m_ui.optNonMember);
    m_ui.membership->add(1, m_ui.optMember);
    m_ui.ctlBrowseListMedicareType = lookupField(f, "ctlBrowseListMedicareType", twipsRect(0, 540, 5655, 375));
    // Room for the longest membership type ("SELF-EARNING INDIVIDUAL") within the section.
    ctlBrowseListPrivate::get(m_ui.ctlBrowseListMedicareType)->setDescriptionWidth(5655 - 1800 - 480 - 615 - 180);
    m_ui.ctlBrowseListMedicareType->hide();
    m_ui.membership->setReaction([this](int i) { membershipChosen(i); });
}

void AccountPage::buildDiscountAndClassification()
{
    QGroupBox* f = m_ui.Frame1[4] = frame(this, 16, tr("23. Discount Type"), onPage(4800, 5640, 4935, 1425));
    // The rectangles go by position: the first four options form the left column, the last three
    // the right one. The loops below count on indexes 0 to 3 and 4 to 6 for the same columns.
    m_ui.OptDiscount = optionRow(this, f, "OptDiscount", OptionCodes::discount(),
                                 {twipsRect(120, 240, 2295, 255), twipsRect(120, 510, 2295, 255),
                                  twipsRect(120, 780, 2295, 255), twipsRect(120, 1050, 2295, 255),
                                  twipsRect(2520, 240, 2295, 255), twipsRect(2520, 510, 2295, 255),
                                  twipsRect(2520, 780, 2295, 255)});
    m_ui.txtDiscountType = textBox(f, QStringLiteral("txtDiscountType"), twipsRect(2520, 1035, 495, 285));
    greyBackground(m_ui.txtDiscountType);
    // Two columns as wide as their captions need.
    int firstColumn = 0;
    for (int i = 0; i <= 3; ++i)
        firstColumn = qMax(firstColumn, m_ui.OptDiscount->button(i)->sizeHint().width());
    // The second column keeps its designed place unless the first needs more room. With a designed
    // left of 168 pixels, a margin of 8 and a widest option of 200, it moves to 8 + 200 + 12 =
    // 220; with a widest option of 100 it stays at 168.
    const int secondLeft = qMax(twips(2520), twips(120) + firstColumn + 12);
    int right = 0;
    for (int i = 0; i <= 6; ++i) {
        QRadioButton* b = m_ui.OptDiscount->button(i);
        b->setGeometry(i <= 3 ? twips(120) : secondLeft, b->y(), qMax(b->width(), b->sizeHint().width()), b->height());
        right = qMax(right, b->geometry().right());
    }
    m_ui.txtDiscountType->move(secondLeft, m_ui.txtDiscountType->y());
    // A frame too narrow for its captions in this font grows, and the frames under it with it.
    m_discountWidth = qMax(f->width(), right + twips(kFrameMargin));

    f = m_ui.Frame1[5] = frame(this, 17, tr("24. Patient Classification "), onPage(4800, 7080, 4935, 555));
    m_ui.OptClassification = optionRow(this, f, "OptClassification", OptionCodes::classification(),
                                       {twipsRect(120, 240, 855, 255), twipsRect(1080, 240, 1095, 255)});
    m_ui.txtClassificationOther = textBox(f, QStringLiteral("txtClassificationOther"), twipsRect(2280, 210, 2535, 285));
    // The box starts at least 12 pixels after the end of the two options: wide captions push it to
    // the right, short ones leave it at its designed place.
    const int boxLeft = placeInRow({m_ui.OptClassification->button(0), m_ui.OptClassification->button(1)}, twips(120),
                                   12, {twips(120), twips(1080)}) + 12;
    if (boxLeft > m_ui.txtClassificationOther->x())
        m_ui.txtClassificationOther->move(boxLeft, m_ui.txtClassificationOther->y());
    m_ui.txtClassificationOther->setEnabled(false);
    m_ui.txtClassificationOther->hide();
}

void AccountPage::buildVerificationAndEditInfo()
{
    QGroupBox* f = m_ui.Frame1[6] = frame(this, 18, tr("26. Verified by:"), onPage(4800, 7680, 4935, 690));
    m_ui.txtVerifiedBy = textBox(f, QStringLiteral("txtVerifiedBy"), twipsRect(120, 300, 4695, 285));

    f = m_ui.Frame1[7] = frame(this, 19, tr("Edit Info"), onPage(4800, 8520, 4935, 1575));
    m_ui.txtRemarks = new QPlainTextEdit(f);
    m_ui.txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    m_ui.txtRemarks->setGeometry(twipsRect(120, 480, 4695, 975));
    // Tab moves on to the next field; otherwise QPlainTextEdit would take it as a character of the
    // text.
    m_ui.txtRemarks->setTabChangesFocus(true);
    label(f, tr("Remarks:"), twipsRect(120, 240, 1035, 225))->setBuddy(m_ui.txtRemarks);
    m_ui.lblEntryby = label(f, QString(), twipsRect(3000, 240, 1815, 225));
    m_ui.lblEntryby->setObjectName(QStringLiteral("lblEntryby"));
    m_ui.lblEntryby->hide();

    // Frames 16 to 19 stand under one another and share one width; qMax lets them only grow. The
    // boxes below are sized from their frames, so this loop has to come first.
    for (int i = 16; i <= 19; ++i) {
        QGroupBox* g = Frame1(i);
        g->resize(qMax(g->width(), m_discountWidth), g->height());
    }
    for (QWidget* box : {static_cast<QWidget*>(m_ui.txtVerifiedBy), static_cast<QWidget*>(m_ui.txtRemarks)})
        box->resize(box->parentWidget()->width() - 2 * twips(kFrameMargin), box->height());
    QLineEdit* other = m_ui.txtClassificationOther;
    // The box may have been pushed right by its options, so its width is cut to end one margin
    // before the frame's edge; a box that already fits keeps its width.
    other->resize(qMin(other->width(), Frame1(17)->width() - twips(kFrameMargin) - other->x()), other->height());
}

void AccountPage::placeBlocks()
{
    for (const auto& [b, left, top] : {std::tuple{m_ui.ctlContactResponsible, 120, 360},
                                       std::tuple{m_ui.ctlContactInformant, 120, 6240}})
        b->setGeometry(QRect(onPage(left, top, 0, 0).topLeft(), b->sizeHint()));
}

// Works in two passes: each lookup field grows to its size hint and the furthest right edge is
// noted, then frames 14 and 15 both grow to that edge. The page's minimumWidth() must be set
// before the call, as it limits how far they may go.
void AccountPage::fitLookupFields()
{
    int width = 0;
    for (ctlBrowseList* field : {m_ui.ctlBrowseListAccountNum, m_ui.ctlBrowseListAccountNumInsurance,
                                 m_ui.ctlBrowseListMedicareType}) {
        field->resize(qMax(field->width(), field->sizeHint().width()), field->height());
        // QRect::right() is the last pixel inside, hence the + 1: a field at 0 that is 400 wide
        // has right() 399 and needs 400, plus the 30 twips of border.
        width = qMax(width, field->geometry().right() + 1 + twips(30));
    }
    for (int i : {14, 15}) {
        QGroupBox* f = Frame1(i);
        const int room = f->parentWidget()->minimumWidth() - f->x() - twips(30);
        f->resize(qMin(room, qMax(f->width(), width)), f->height());
    }
}

void AccountPage::setReferralCaption(int index, const QString& caption)
{
    QRadioButton* b = m_ui.OptReferral->button(index);
    b->setText(caption);
    fitWidth(b, twips(1200), Frame1(13)->width() - twips(kFrameMargin));
}

// The pointers are kept and not owned, so the blocks must outlive their use here. The order is
// that of the four buttons; a null block is accepted and raises an Error only when its button is
// clicked.
void AccountPage::setUseRecordSources(ctlContact* spouse, ctlContact* contact, ctlContact* mother,
                                      ctlContact* father)
{
    m_useSources = {spouse, contact, mother, father};
}

void AccountPage::CopyToResponsible(const ctlContact& source)
{
    ctlContact* to = m_ui.ctlContactResponsible;
    to->setLastName(source.LastName());
    to->setFirstName(source.FirstName());
    to->setMiddleName(source.MiddleName());
    to->setAddress(source.Address());
    to->setLandLine(source.LandLine());
    to->setMobileNumber(source.MobileNumber());
    to->setOccupation(source.Occupation());
    to->setEmployer(source.Employer());
    to->setEmployerAddress(source.EmployerAddress());
    to->setRelation(source.Relation());
}

void AccountPage::useRecordClicked(int button)
{
    // In the order of the buttons: Spouse, Contact, Mother, Father. The emergency contact
    // keeps its own relation.
    static const char* const relations[] = {"Spouse", nullptr, "Mother", "Father"};
    static const char* const sources[] = {QT_TR_NOOP("spouse"), QT_TR_NOOP("contact"), QT_TR_NOOP("mother"), QT_TR_NOOP("father")};
    // at() throws for an index outside 0 to 3. A missing source raises the Error before anything
    // is copied, so the responsible block keeps its contents.
    const ctlContact* source = m_useSources.at(size_t(button));
    if (!source) {
        throw Error(Error::ObjectRequired,
                    tr("There is no %1 block to copy from.").arg(tr(sources[button])));
    }
    CopyToResponsible(*source);
    // Has to follow the copy, which sets the source's own relation. The word put in the field is
    // plain English, not translated, unlike the source name in the message above.
    if (relations[button])
        m_ui.ctlContactResponsible->setRelation(QString::fromLatin1(relations[button]));
}

// Index 1 is optMember; for any other index the membership type is hidden, but it keeps its code.
void AccountPage::membershipChosen(int index)
{
    m_ui.ctlBrowseListMedicareType->setVisible(index == 1);
}

// Personal (0) and Social Service (3) need no lookup and hide both. Hidden lookups are not
// emptied; accountToSave() passes both codes along with the plan.
void AccountPage::planChosen(int index)
{
    switch (index) {
    case 1:
        m_ui.ctlBrowseListAccountNum->show();
        m_ui.ctlBrowseListAccountNumInsurance->hide();
        break;
    case 2:
        m_ui.ctlBrowseListAccountNum->hide();
        m_ui.ctlBrowseListAccountNumInsurance->show();
        break;
    default:
        m_ui.ctlBrowseListAccountNum->hide();
        m_ui.ctlBrowseListAccountNumInsurance->hide();
        break;
    }
}

// The index goes unused; the group is asked for its selection instead. Leaving "Others" clears the
// free text, so going back to it starts with an empty box.
void AccountPage::referralChosen(int)
{
    QLineEdit* box = m_ui.txtReferralSource;
    if (m_ui.OptReferral->isSelected(kReferralOthers)) {
        box->setEnabled(true);
        whiteBackground(box);
        box->show();
    } else {
        box->setEnabled(false);
        box->hide();
        box->clear();
        greyBackground(box);
    }
}

// ---- the stay's rows -------------------------------------------------------------------------

namespace {

std::vector<ReferralSource> referralTable()
{
    return SharedState::current().referralTable();
}

// Shows a stored code. A code the table does not know has no description, and a description
// box emptied by that would also empty the code: the stored code stays, so that a save writes
// it back.
void showStoredCode(ctlBrowseList* field, const QString& code)
{
    field->setValueID(code);
    // Reading the code back tells whether the field accepted it. If not, the rest of its shown
    // state is carried over, with only the code put back and the description emptied.
    if (field->ValueID() == code)
        return;
    ctlBrowseListPrivate::Shown s = ctlBrowseListPrivate::get(field)->shown();
    s.code = code;
    s.description.clear();
    ctlBrowseListPrivate::get(field)->restore(s);
}

} // namespace

// Needed before another stay is shown: the show functions skip a value they cannot match to an
// option, and the previous selection would remain. The box of who verified is left alone and has
// its own clearVerifiedBy().
void AccountPage::clearStay()
{
    // 20. Source of Referral: the free-text box hidden, disabled and grey until "Others".
    m_ui.OptReferral->clear();
    m_ui.txtReferralSource->clear();
    m_ui.txtReferralSource->setEnabled(false);
    m_ui.txtReferralSource->hide();
    greyBackground(m_ui.txtReferralSource);
    m_ui.txtReferralby->clear();
    m_ui.txtReferralby->setEnabled(true);

    // 21. Hospitalization Plan.
    m_ui.OptHospitalization->clear();
    for (ctlBrowseList* field : {m_ui.ctlBrowseListAccountNum, m_ui.ctlBrowseListAccountNumInsurance}) {
        ctlBrowseListPrivate::get(field)->emptyQuietly();
        field->hide();
    }
    m_ui.txtCompany->clear();
    m_ui.txtAccountNum->clear();

    // 22. PhilHealth Membership.
    m_ui.membership->clear();
    ctlBrowseListPrivate::get(m_ui.ctlBrowseListMedicareType)->emptyQuietly();
    m_ui.ctlBrowseListMedicareType->hide();

    // 23. Discount Type: as editable as the sections around it.
    m_ui.OptDiscount->clear();
    m_ui.txtDiscountType->clear();
    // Undoes withoutDiscount(). The box needs its own call, since enabling the frame does not
    // enable a child that was disabled by itself.
    m_ui.txtDiscountType->setEnabled(true);
    // isEnabledTo(this) leaves the page's own state out. With isEnabled(), a disabled page would
    // make frame 15 look disabled, and frame 16 would be switched off by itself and stay off when
    // the page is enabled again.
    Frame1(16)->setEnabled(Frame1(15)->isEnabledTo(this));

    // 24. Patient Classification.
    m_ui.OptClassification->clear();
    m_ui.txtClassificationOther->clear();
    m_ui.txtClassificationOther->setEnabled(false);
    m_ui.txtClassificationOther->hide();

    // Edit Info.
    m_ui.txtRemarks->clear();
    m_ui.lblEntryby->clear();

    m_ui.ctlContactResponsible->clear();
    m_ui.ctlContactInformant->clear();
}

void AccountPage::clearVerifiedBy()
{
    m_ui.txtVerifiedBy->clear();
}

void AccountPage::showInPatientReferral(const QString& value)
{
    m_ui.txtReferralSource->setText(value);
    m_ui.txtReferralSource->setEnabled(false);
    showReferral(value);   // "Others" enables the box again
    m_ui.txtReferralby->setEnabled(false);
}

void AccountPage::showReferral(const QString& value)
{
    m_ui.txtReferralSource->setText(value);
    // The value is split into an option, a text for the box and whether to show it. Text and
    // visibility are set before the selection, since the reaction to "Others" keeps them while any
    // other option clears them.
    const ReferralShown shown = referralShown(value, referralTable());
    if (shown.showFreeText) {
        m_ui.txtReferralSource->setText(shown.boxText);
        m_ui.txtReferralSource->show();
    }
    // The option's reaction is the click handling: it empties and hides the free-text box for
    // every option but "Others".
    if (shown.option != kNoOption)
        m_ui.OptReferral->select(shown.option);
}

QString AccountPage::referralToSave() const
{
    return referralValue(m_ui.OptReferral->selected(), m_ui.txtReferralSource->text(), referralTable());
}

// Membership::None selects nothing and leaves what is there, so it relies on a preceding
// clearStay(). The type is used for members only.
void AccountPage::showMembership(const std::optional<bool>& isphic, const QString& medicareType)
{
    switch (membershipOf(isphic)) {
    case Membership::Member:
        m_ui.membership->select(1);   // its reaction shows the membership type
        showStoredCode(m_ui.ctlBrowseListMedicareType, medicareType);
        m_ui.ctlBrowseListMedicareType->show();
        break;
    case Membership::NonMember:
        m_ui.membership->select(0);
        break;
    case Membership::None:
        break;
    }
}

std::optional<bool> AccountPage::isphicToSave() const
{
    switch (m_ui.membership->selected()) {
    case 1: return isphicOf(Membership::Member);
    case 0: return isphicOf(Membership::NonMember);
    default: return isphicOf(Membership::None);
    }
}

QString AccountPage::medicareTypeToSave() const
{
    return m_ui.ctlBrowseListMedicareType->ValueID();
}

// A code without an option leaves the selection alone. Call this before showAccount(), which
// decides by the selected plan.
void AccountPage::showPlan(const QString& planCode)
{
    const int plan = planOption(planCode);
    if (plan != kNoOption)
        m_ui.OptHospitalization->select(plan);
}

QString AccountPage::planToSave() const
{
    return planCode(m_ui.OptHospitalization->selected());
}

void AccountPage::showAccount(const QString& account, const QString& hospNum)
{
    m_ui.txtAccountNum->setText(account);
    // The action depends on the plan selected at this point as well as on both numbers. Selecting
    // a plan runs planChosen(), which sets the lookups' visibility; the two lookup cases only fill
    // in the code.
    switch (accountPlanAction(account, hospNum, m_ui.OptHospitalization->selected())) {
    case AccountPlanAction::SelectSocialService:
        m_ui.OptHospitalization->select(kPlanSocialService);
        break;
    case AccountPlanAction::SelectPersonal:
        m_ui.OptHospitalization->select(kPlanPersonal);
        break;
    case AccountPlanAction::ShowCompany:
        showStoredCode(m_ui.ctlBrowseListAccountNum, account);
        break;
    case AccountPlanAction::ShowInsurer:
        showStoredCode(m_ui.ctlBrowseListAccountNumInsurance, account);
        break;
    case AccountPlanAction::None:
        break;
    }
}

// Not const, since it writes into the hidden boxes. The number in txtAccountNum is one of the
// inputs and is read before the result replaces it, so a second call starts from the first call's
// result.
QString AccountPage::accountToSave(const QString& hospNum)
{
    const int plan = m_ui.OptHospitalization->selected();
    const QString account = accountNumber(plan, m_ui.txtAccountNum->text(), hospNum,
                                          m_ui.ctlBrowseListAccountNum->ValueID(),
                                          m_ui.ctlBrowseListAccountNumInsurance->ValueID());
    m_ui.txtAccountNum->setText(account);
    // Only the two lookup plans have a description to store; for the others txtCompany keeps its
    // text.
    switch (accountSource(plan)) {
    case AccountSource::CompanyLookup: m_ui.txtCompany->setText(m_ui.ctlBrowseListAccountNum->Value()); break;
    case AccountSource::InsurerLookup: m_ui.txtCompany->setText(m_ui.ctlBrowseListAccountNumInsurance->Value()); break;
    default: break;
    }
    return account;
}

void AccountPage::withoutDiscount()
{
    m_ui.txtDiscountType->setEnabled(false);
    Frame1(16)->setEnabled(false);
}

// The code goes into the box even when no option matches, and discountToSave() passes it on beside
// the selection.
void AccountPage::showDiscount(const QString& code)
{
    m_ui.txtDiscountType->setText(code);
    const int discount = discountOption(code);
    if (discount != kNoOption)
        m_ui.OptDiscount->select(discount);
}

QString AccountPage::discountToSave() const
{
    return discountCode(m_ui.OptDiscount->selected(), m_ui.txtDiscountType->text());
}

// A value that matches an option selects it and leaves the box alone. Other text appears in the
// box, which clearStay() left disabled, so it can be read but not edited.
void AccountPage::showClassification(const QString& stored)
{
    const int option = classificationOption(stored);
    if (option != kNoOption) {
        m_ui.OptClassification->select(option);
        return;
    }
    m_ui.txtClassificationOther->setText(stored);
    m_ui.txtClassificationOther->show();
}

QString AccountPage::classificationToSave() const
{
    return classificationValue(m_ui.OptClassification->selected(), m_ui.txtClassificationOther->text());
}

} // namespace Tavrolin
