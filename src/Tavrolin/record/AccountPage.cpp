/*
 * Builds the account page of a record in code and keeps its dependent fields in step with the
 * options chosen. The constructor lays out two contact blocks and the copy buttons on the left,
 * then the option frames on the right from top to bottom. Later build steps use widgets and widths
 * left by earlier ones, so their order matters. Each click passes through userAction: a copy
 * button ends in useRecordClicked, while an option reaches its reaction through OptionGroup, which
 * also runs it for a selection made from code.
 */
#include "Tavrolin/record/AccountPage.h"

#include "Tavrolin/entry/ctlContact.h"
#include "Tavrolin/lookup/ctlBrowseList.h"
#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/ui/OptionGroup.h"
#include "Tavrolin/platform/ui/Twips.h"
#include "Tavrolin/platform/ui/UserAction.h"
#include "Tavrolin/record/FormParts.h"
#include "Tavrolin/record/OptionCodes.h"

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
    "Government Hospital", "Private Hospital/Clinic", "Politician/Private Individual", "Media",
    "Civic/Religious",     "Government Agency",       "Others",                        "Walk-in",
};

// Inside a frame, the right edge the options may reach.
constexpr int kFrameMargin = 120;

// Sets no geometry; placeBlocks gives the block its position and size once the page is built.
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

// Pairs the options with the rectangles by position, not by index, so places must hold at least as
// many rectangles as codes has options. The group belongs to owner, while the buttons are made in
// the frame f.
OptionGroup* optionRow(QObject* owner, QGroupBox* f, const char* name, const OptionCodes& codes,
                       const std::initializer_list<QRect>& places)
{
    auto* group = new OptionGroup(owner);
    auto place = places.begin();
    for (const OptionCodes::Option& o : codes.options()) {
        group->add(o.index, option(f, indexed(name, o.index), QString::fromLatin1(o.caption), *place++));
    }
    return group;
}

} // namespace

AccountPage::AccountPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AccountPage"));

    // Down the left: the person responsible, "Use Record", the informant.
    m_ui.ctlContactResponsible = block(this, "ctlContactResponsible");
    QGroupBox* f = m_ui.Frame1[0] = frame(this, 12, QStringLiteral("Use Record"), onPage(120, 5160, 4575, 975));
    // Each row holds the address of a member, so the loop below both creates the button and fills
    // that member. The row number is what useRecordClicked receives, so the rows must keep the
    // order of setUseRecordSources.
    const struct {
        QPushButton** button;
        const char* name;
        const char* caption;
    } uses[] = {
        {&m_ui.cmdUseSpouse, "cmdUseSpouse", "Spouse"},
        {&m_ui.cmdUseContact, "cmdUseContact", "Contact"},
        {&m_ui.cmdUseMother, "cmdUseMother", "Mother"},
        {&m_ui.cmdUseFather, "cmdUseFather", "Father"},
    };
    // Left edges run 120, 1215, 2310 and 3405 twips. Each button is 990 wide, which leaves 105
    // twips (7 pixels) between neighbours, and the last one ends at 4395 inside the 4575 of the
    // frame.
    int left = 120;
    for (int i = 0; i < 4; ++i) {
        QPushButton* b = *uses[i].button = button(f, QString::fromLatin1(uses[i].name),
                                                  QString::fromLatin1(uses[i].caption), twipsRect(left, 360, 990, 375));
        left += 1095;
        // b and i are captured by value because both are gone when the click arrives. The guard
        // turns the error for an absent source block into a message box.
        connect(b, &QPushButton::clicked, this, [this, b, i] { userAction(b, [this, i] { useRecordClicked(i); }); });
    }
    m_ui.ctlContactInformant = block(this, "ctlContactInformant");
    // Tab goes from the responsible block to the four buttons, which follow each other in order of
    // creation, and then on to the informant block.
    setTabOrder(m_ui.ctlContactResponsible, m_ui.cmdUseSpouse);
    setTabOrder(m_ui.cmdUseFather, m_ui.ctlContactInformant);

    // Down the right.
    buildReferral();
    buildPlanAndMembership();
    // Has to run before buildVerificationAndEditInfo, which reads m_discountWidth and trims the
    // classification text box made here.
    buildDiscountAndClassification();
    buildVerificationAndEditInfo();

    m_ui.cmdOptions0 = button(this, QStringLiteral("cmdOptions(0)"), QStringLiteral("Sa&ve"), onPage(9720, 480, 1500, 435));
    // An explicit hide() outlasts the showing of the page: the button stays hidden until it is
    // shown itself.
    m_ui.cmdOptions0->hide();

    placeBlocks();
}

void AccountPage::buildReferral()
{
    QGroupBox* f = m_ui.Frame1[1] = frame(this, 13, QStringLiteral("20. Source of Referral"), onPage(4800, 360, 4815, 2715));
    m_ui.OptReferral = new OptionGroup(this);
    for (int i = 0; i < 8; ++i) {
        // Rows are 240 twips apart. Row 6, designed as "Others", lies at 240 + 240 * 6 = 1680,
        // level with the referral source box below.
        QRadioButton* b = option(f, indexed("OptReferral", i), QString(), twipsRect(120, 240 + 240 * i, 1200, 240));
        m_ui.OptReferral->add(i, b);
        // Comes after add(), because setReferralCaption finds the button through the group and
        // would throw for an index not yet there. It also fits the width, so the option is created
        // without a caption.
        setReferralCaption(i, QString::fromLatin1(kReferralCaptions[i]));
    }
    m_ui.txtReferralSource = textBox(f, QStringLiteral("txtReferralSource"), twipsRect(1320, 1680, 3375, 255));
    // No reaction has run yet, so the box is put by hand into the state referralChosen gives it
    // for any option but Others.
    m_ui.txtReferralSource->setEnabled(false);
    m_ui.txtReferralSource->hide();
    greyBackground(m_ui.txtReferralSource);
    m_ui.txtReferralby = textBox(f, QStringLiteral("txtReferralby"), twipsRect(1320, 2310, 3375, 285));
    label(f, QStringLiteral("Referred by:"), twipsRect(120, 2310, 1155, 285))->setBuddy(m_ui.txtReferralby);
    m_ui.OptReferral->setReaction([this](int i) { referralChosen(i); });
}

void AccountPage::buildPlanAndMembership()
{
    QGroupBox* f = m_ui.Frame1[2] =
        frame(this, 14, QStringLiteral("21. Hospitalization Plan"), onPage(4800, 3120, 5655, 1335));
    // Two rows of two, each option as wide as its caption.
    m_ui.OptHospitalization = optionRow(this, f, "OptHospitalization", OptionCodes::hospitalization(),
                                        {twipsRect(120, 240, 1335, 255), twipsRect(1560, 240, 1335, 255),
                                         twipsRect(120, 510, 1335, 255), twipsRect(1560, 510, 1335, 255)});
    // The second column starts 12 pixels after the wider of the two left-hand options. With hints
    // of 90 and 110 pixels that is 8 + 110 + 12 = 130. Both rows get the same value, so the
    // columns line up.
    const int second = twips(120) + qMax(m_ui.OptHospitalization->button(0)->sizeHint().width(),
                                         m_ui.OptHospitalization->button(2)->sizeHint().width()) + 12;
    placeInRow({m_ui.OptHospitalization->button(0), m_ui.OptHospitalization->button(1)}, twips(120), 12,
               {twips(120), second});
    placeInRow({m_ui.OptHospitalization->button(2), m_ui.OptHospitalization->button(3)}, twips(120), 12,
               {twips(120), second});
    // Both lookups occupy the same rectangle, so at most one may be visible at a time; planChosen
    // sees to that.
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

    f = m_ui.Frame1[3] = frame(this, 15, QStringLiteral("22. PhilHealth Membership"), onPage(4800, 4560, 5655, 915));
    const OptionCodes& m = OptionCodes::membership();
    m_ui.optNonMember = option(f, QStringLiteral("optNonMember"), m.captionOf(0), twipsRect(120, 240, 1335, 255));
    m_ui.optMember = option(f, QStringLiteral("optMember"), m.captionOf(1), twipsRect(1560, 240, 3975, 255));
    placeInRow({m_ui.optNonMember, m_ui.optMember}, twips(120), 12, {twips(120), twips(1560)});
    // These two buttons have names of their own instead of array indexes. The group numbers them 0
    // and 1, as in the option codes, and membershipChosen relies on 1 being the member.
    m_ui.membership = new OptionGroup(this);
    m_ui.membership->add(0, m_ui.optNonMember);
    m_ui.membership->add(1, m_ui.optMember);
    m_ui.ctlBrowseListMedicareType = lookupField(f, "ctlBrowseListMedicareType", twipsRect(0, 540, 5655, 375));
    m_ui.ctlBrowseListMedicareType->hide();
    m_ui.membership->setReaction([this](int i) { membershipChosen(i); });
}

void AccountPage::buildDiscountAndClassification()
{
    QGroupBox* f = m_ui.Frame1[4] = frame(this, 16, QStringLiteral("23. Discount Type"), onPage(4800, 5640, 4935, 1425));
    m_ui.OptDiscount = optionRow(this, f, "OptDiscount", OptionCodes::discount(),
                                 {twipsRect(120, 240, 2295, 255), twipsRect(120, 510, 2295, 255),
                                  twipsRect(120, 780, 2295, 255), twipsRect(120, 1050, 2295, 255),
                                  twipsRect(2520, 240, 2295, 255), twipsRect(2520, 510, 2295, 255),
                                  twipsRect(2520, 780, 2295, 255)});
    m_ui.txtDiscountType = textBox(f, QStringLiteral("txtDiscountType"), twipsRect(2520, 1035, 495, 285));
    greyBackground(m_ui.txtDiscountType);
    // Two columns as wide as their captions need.
    int firstColumn = 0;
    // Options 0 to 3 form the left column and 4 to 6 the right one.
    for (int i = 0; i <= 3; ++i)
        firstColumn = qMax(firstColumn, m_ui.OptDiscount->button(i)->sizeHint().width());
    // The designed 168 pixels are the least. A first column 140 wide gives 8 + 140 + 12 = 160, so
    // 168 stays; one 170 wide moves the second column to 190.
    const int secondLeft = qMax(twips(2520), twips(120) + firstColumn + 12);
    // Collects the rightmost pixel of all seven options, from which m_discountWidth follows. The
    // frame is not resized here, because the frames that must grow with it do not all exist yet.
    int right = 0;
    for (int i = 0; i <= 6; ++i) {
        QRadioButton* b = m_ui.OptDiscount->button(i);
        b->setGeometry(i <= 3 ? twips(120) : secondLeft, b->y(), qMax(b->width(), b->sizeHint().width()), b->height());
        right = qMax(right, b->geometry().right());
    }
    m_ui.txtDiscountType->move(secondLeft, m_ui.txtDiscountType->y());
    // A frame too narrow for its captions in this font grows, and the frames under it with it.
    m_discountWidth = qMax(f->width(), right + twips(kFrameMargin));

    f = m_ui.Frame1[5] = frame(this, 17, QStringLiteral("24. Patient Classification "), onPage(4800, 7080, 4935, 555));
    m_ui.OptClassification = optionRow(this, f, "OptClassification", OptionCodes::classification(),
                                       {twipsRect(120, 240, 855, 255), twipsRect(1080, 240, 1095, 255)});
    m_ui.txtClassificationOther = textBox(f, QStringLiteral("txtClassificationOther"), twipsRect(2280, 210, 2535, 285));
    // The text box is only ever pushed to the right. Its designed left edge is 152 pixels, so a
    // boxLeft of 140 changes nothing and one of 165 moves it.
    const int boxLeft = placeInRow({m_ui.OptClassification->button(0), m_ui.OptClassification->button(1)}, twips(120),
                                   12, {twips(120), twips(1080)}) + 12;
    if (boxLeft > m_ui.txtClassificationOther->x())
        m_ui.txtClassificationOther->move(boxLeft, m_ui.txtClassificationOther->y());
    m_ui.txtClassificationOther->setEnabled(false);
    m_ui.txtClassificationOther->hide();
}

void AccountPage::buildVerificationAndEditInfo()
{
    QGroupBox* f = m_ui.Frame1[6] = frame(this, 18, QStringLiteral("26. Verified by:"), onPage(4800, 7680, 4935, 690));
    m_ui.txtVerifiedBy = textBox(f, QStringLiteral("txtVerifiedBy"), twipsRect(120, 300, 4695, 285));

    f = m_ui.Frame1[7] = frame(this, 19, QStringLiteral("Edit Info"), onPage(4800, 8520, 4935, 1575));
    m_ui.txtRemarks = new QPlainTextEdit(f);
    m_ui.txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    m_ui.txtRemarks->setGeometry(twipsRect(120, 480, 4695, 975));
    // Lets Tab leave the remarks for the next field instead of typing a tab character.
    m_ui.txtRemarks->setTabChangesFocus(true);
    label(f, QStringLiteral("Remarks:"), twipsRect(120, 240, 1035, 225))->setBuddy(m_ui.txtRemarks);
    m_ui.lblEntryby = label(f, QString(), twipsRect(3000, 240, 1815, 225));
    m_ui.lblEntryby->setObjectName(QStringLiteral("lblEntryby"));
    m_ui.lblEntryby->hide();

    // Gives the discount frame and the three below it the width worked out in
    // buildDiscountAndClassification, and never makes one narrower. The boxes below are sized from
    // their frames, so this must come first.
    for (int i = 16; i <= 19; ++i) {
        QGroupBox* g = Frame1(i);
        g->resize(qMax(g->width(), m_discountWidth), g->height());
    }
    // Leaves 8 pixels free on both sides: a frame 378 wide gives a box of 362.
    for (QWidget* box : {static_cast<QWidget*>(m_ui.txtVerifiedBy), static_cast<QWidget*>(m_ui.txtRemarks)})
        box->resize(box->parentWidget()->width() - 2 * twips(kFrameMargin), box->height());
    QLineEdit* other = m_ui.txtClassificationOther;
    // Only shortens the box, so that one pushed right by long captions still ends inside the
    // frame. In a frame 329 wide, a box at 152 keeps its 169 pixels, while one at 165 is cut to
    // 329 - 8 - 165 = 156.
    other->resize(qMin(other->width(), Frame1(17)->width() - twips(kFrameMargin) - other->x()), other->height());
}

// Only the corner comes from the design, hence the zero width and height; the size is whatever
// each block hints.
void AccountPage::placeBlocks()
{
    for (const auto& [b, left, top] : {std::tuple{m_ui.ctlContactResponsible, 120, 360},
                                       std::tuple{m_ui.ctlContactInformant, 120, 6240}})
        b->setGeometry(QRect(onPage(left, top, 0, 0).topLeft(), b->sizeHint()));
}

// Widens the lookups to their hints first, then gives both of their frames the width that the
// widest lookup needs. Fields and frames are not made narrower for a smaller hint.
void AccountPage::fitLookupFields()
{
    int width = 0;
    for (ctlBrowseList* field : {m_ui.ctlBrowseListAccountNum, m_ui.ctlBrowseListAccountNumInsurance,
                                 m_ui.ctlBrowseListMedicareType}) {
        field->resize(qMax(field->width(), field->sizeHint().width()), field->height());
        // QRect::right() is the last pixel inside, so 1 is added to get the width. A field at 0
        // that is 400 wide needs 399 + 1 + 2 = 402.
        width = qMax(width, field->geometry().right() + 1 + twips(30));
    }
    for (int i : {14, 15}) {
        QGroupBox* f = Frame1(i);
        // The parent's minimum width must be set before this runs. Without one it is 0, which
        // makes room negative. The limit wins over the width wanted by the lookups and over the
        // frame's present width.
        const int room = f->parentWidget()->minimumWidth() - f->x() - twips(30);
        f->resize(qMin(room, qMax(f->width(), width)), f->height());
    }
}

// The width is fitted again with each caption, between 80 pixels and the frame's right margin. An
// index not in the group ends in error 340 from button().
void AccountPage::setReferralCaption(int index, const QString& caption)
{
    QRadioButton* b = m_ui.OptReferral->button(index);
    b->setText(caption);
    fitWidth(b, twips(1200), Frame1(13)->width() - twips(kFrameMargin));
}

// A source may be null; that is reported only when its button is clicked. Fields are read at the
// click, so later edits in a source block are picked up.
void AccountPage::setUseRecordSources(ctlContact* spouse, ctlContact* contact, ctlContact* mother,
                                      ctlContact* father)
{
    m_useSources = {spouse, contact, mother, father};
}

// Overwrites the fields one by one, and blank values in the source are passed on too. The relation
// is among them, so a caller that wants another one must set it afterwards.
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
    static const char* const sources[] = {"spouse", "contact", "mother", "father"};
    const ctlContact* source = m_useSources.at(size_t(button));
    // Checked before any field is written, so a failed click leaves the responsible block as it
    // was.
    if (!source) {
        throw Error(Error::ObjectRequired,
                    QStringLiteral("There is no %1 block to copy from.").arg(QLatin1StringView(sources[button])));
    }
    CopyToResponsible(*source);
    // Must follow the copy, which has just set the source's own relation. The null entry for
    // Contact leaves that one in place.
    if (relations[button])
        m_ui.ctlContactResponsible->setRelation(QString::fromLatin1(relations[button]));
}

// Hiding the lookup does not empty it, so a choice made there is still present after switching to
// non-member and back.
void AccountPage::membershipChosen(int index)
{
    m_ui.ctlBrowseListMedicareType->setVisible(index == 1);
}

// Plans 1 and 2 each have their own account lookup, and any other index hides both. What was
// entered in a hidden lookup is kept.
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

// The index passed in is ignored and the group is asked instead. This works for clicks and for
// selections from code, because the button is checked before the reaction runs in both cases.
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
        // Unlike the hidden lookups, this box loses its text: going from Others to another source
        // and back starts empty.
        box->clear();
        greyBackground(box);
    }
}

} // namespace Tavrolin
