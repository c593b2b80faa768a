/*
 * Builds a framed entry block for a contact person: names, phone numbers, address, relation to the
 * patient, occupation and employer. The public members pass their calls to ctlContactPrivate,
 * whose init makes the widgets once, widens the caption column, makes room for the frame's title
 * and ends in relayout. The settings that show or hide a part store a flag and run relayout again,
 * which works out every section's place anew from those flags. Values live in the widgets
 * themselves, and the multi-line boxes also carry the text as it was stored. Choosing an employer
 * fetches its address from the database and overwrites the address box, so a stored address has to
 * be written after the employer.
 */
#include "Tavrolin/entry/ctlContact.h"
#include "Tavrolin/entry/ctlContact_p.h"

#include "Tavrolin/common/NameRules.h"
#include "Tavrolin/common/SharedState.h"
#include "Tavrolin/entry/EntryQueries.h"
#include "Tavrolin/entry/TypingLimit.h"
#include "Tavrolin/lookup/CodeTables.h"
#include "Tavrolin/lookup/ctlBrowseList.h"
#include "Tavrolin/platform/ui/AnyLength.h"
#include "Tavrolin/platform/ui/EditableComboBox.h"
#include "Tavrolin/platform/ui/GroupBoxCaption.h"
#include "Tavrolin/platform/ui/MaskedEdit.h"
#include "Tavrolin/platform/ui/TextWidth.h"
#include "Tavrolin/platform/ui/Twips.h"
#include "Tavrolin/lookup/ctlBrowseList_p.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextDocument>

namespace Tavrolin {

namespace {

// The designed geometry (twips) and what each optional part takes when it is left out.
constexpr int kFrameWidth = 4575;
// With all parts shown the sections end at 1560 + 1575 = 3135 (contact), 3120 + 375 = 3495
// (relation) and 3480 + 1335 = 4815 (job), which leaves 120 to the frame's bottom. Neighbours
// overlap by 15. A changed height has to be carried into the tops below it and into the frame
// height.
constexpr int kFrameHeight = 4935;
constexpr int kContactTop = 1560;
constexpr int kContactHeight = 1575;
constexpr int kRelTop = 3120;
constexpr int kJobTop = 3480;
constexpr int kInfoLine = 240;
constexpr int kAddressBox = 765;
constexpr int kRelSection = 375;
constexpr int kJobSection = 1335;

// The limit given to each of the three name boxes, in characters.
constexpr int kNameChars = 30;
// The job fields' descriptions: their code boxes end inside the section's 4455 twips.
constexpr int kJobDescriptionWidth = 2010;

// The message under the names is longer than its place in our font: it is set a little smaller
// rather than cut off.
void fitToPlace(QLabel* label)
{
    // Drops the reduction made for an earlier message, so that each text is measured from the
    // inherited font and a short one after a long one is shown at full size.
    label->setFont(QFont());
    QFont font = label->font();
    const QRect place = label->geometry();
    // Half a point is taken off until the widest line fits or the size is no longer above 6. From
    // 8.25 points the last size tried is 5.75, as 6.25 still passes the test. A font set in pixels
    // reports a point size of -1 and is left alone.
    while (font.pointSizeF() > 6.0
           && QFontMetrics(font).boundingRect(place, int(label->alignment()), label->text()).width() > place.width()) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        label->setFont(font);
    }
}

// The width a caption needs in its font, line by line.
int captionWidth(const QLabel* label)
{
    // The widest line counts: "Employer \nAddress:" is measured as two texts, not as one long one.
    int widest = 0;
    for (const QString& line : label->text().split(u'\n'))
        widest = qMax(widest, textWidth(label->font(), line));
    // Four pixels are added so that the text does not fill its label to the very edge.
    return widest + 4;
}

QLabel* caption(QWidget* parent, const QString& text, const QRect& geometry)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

// A borderless container for one part of the block. Its children are placed relative to it, so
// relayout can move or hide the whole part by touching the section alone.
QFrame* section(QWidget* parent, const char* name)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setFrameShape(QFrame::NoFrame);
    return frame;
}

// Makes one captioned row of the name part. The limiter comes back through the reference because
// the name setters write through it and not through the box.
QLineEdit* nameBox(QWidget* parent, const char* name, const QString& label, int top, TypingLimit*& limit)
{
    QLabel* l = caption(parent, label, twipsRect(120, top, 1275, 285));
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(twipsRect(1440, top, 2205, 285));
    limit = new TypingLimit(box, kNameChars);
    l->setBuddy(box);
    return box;
}

// The left edge of 1320 is relative to the contact section, which starts at 120, so the box lines
// up with the name boxes at 1440.
MaskedEdit* phoneBox(QWidget* parent, const char* name, int top)
{
    auto* box = new MaskedEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->usePhoneMask();
    box->setGeometry(twipsRect(1320, top, 2205, 285));
    return box;
}

QPlainTextEdit* multiLineBox(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(geometry);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab leaves the box instead of being typed into it; otherwise the tab order set in init would
    // stop here.
    box->setTabChangesFocus(true);
    return box;
}

// The box turns the "\r\n" and "\r" of a stored text into "\n"; the stored text is given back
// exactly as written until the clerk edits it, so loading and saving a record changes nothing.
void writeKept(QPlainTextEdit* box, const QString& text)
{
    box->setPlainText(text);
    box->setProperty("storedText", text);
    // This flag decides what readKept gives back. The first edit sets it, and undoing back to this
    // state clears it again.
    box->document()->setModified(false);
}

QString readKept(const QPlainTextEdit* box)
{
    // A stored "a\r\nb" is shown as "a\nb" but read back with its "\r\n". Once a "c" is typed at
    // the end, the result is "a\nbc". A box never written has no such property and reads as empty.
    return box->document()->isModified() ? box->toPlainText() : box->property("storedText").toString();
}

ctlBrowseList* lookupField(QWidget* parent, const char* name, const LookupConfig& config, int top)
{
    auto* field = new ctlBrowseList(parent);
    field->setObjectName(QString::fromLatin1(name));
    // Its description box lines up with the employer's address box; the caption is set flush
    // right so that the part left of the section is blank.
    ctlBrowseListPrivate::get(field)->configure(config.withCaptionAlignment(Qt::AlignRight | Qt::AlignVCenter));
    // The field reaches from -480 to 4815 while its section is 4455 wide. Qt clips children to
    // their parent, so what lies beyond either edge is not drawn.
    field->setGeometry(twipsRect(-480, top, 5295, 375));
    // Narrower than designed, so that the code box ends inside the section.
    ctlBrowseListPrivate::get(field)->setDescriptionWidth(kJobDescriptionWidth);
    return field;
}

} // namespace

ctlContact::ctlContact(QWidget* parent) : QWidget(parent), m_d(std::make_unique<ctlContactPrivate>(this))
{
    // Run only after m_d is set: init changes the widget's size and geometry, and the size hints
    // of the widget go through m_d.
    m_d->init();
}

// Defined here because destroying m_d needs the complete type of ctlContactPrivate.
ctlContact::~ctlContact() = default;

void ctlContact::setFrameEnabled(bool enabled) { m_d->setFrameEnabled(enabled); }
void ctlContact::setContactType(const QString& caption) { m_d->setContactType(caption); }
void ctlContact::setInfoMsg(const QString& text) { m_d->setInfoMsg(text); }
void ctlContact::setUsesAddress(bool uses) { m_d->setUsesAddress(uses); }
void ctlContact::setUsesRelationship(bool uses) { m_d->setUsesRelationship(uses); }
void ctlContact::setUsesJob(bool uses) { m_d->setUsesJob(uses); }
QString ctlContact::LastName() const { return m_d->LastName(); }
void ctlContact::setLastName(const QString& v) { m_d->setLastName(v); }
QString ctlContact::FirstName() const { return m_d->FirstName(); }
void ctlContact::setFirstName(const QString& v) { m_d->setFirstName(v); }
QString ctlContact::MiddleName() const { return m_d->MiddleName(); }
void ctlContact::setMiddleName(const QString& v) { m_d->setMiddleName(v); }
QString ctlContact::FullName() const { return m_d->FullName(); }
void ctlContact::setFullName(const QString& v) { m_d->setFullName(v); }
QString ctlContact::Address() const { return m_d->Address(); }
void ctlContact::setAddress(const QString& v) { m_d->setAddress(v); }
QString ctlContact::Relation() const { return m_d->Relation(); }
void ctlContact::setRelation(const QString& v) { m_d->setRelation(v); }
QString ctlContact::LandLine() const { return m_d->LandLine(); }
void ctlContact::setLandLine(const QString& v) { m_d->setLandLine(v); }
QString ctlContact::MobileNumber() const { return m_d->MobileNumber(); }
void ctlContact::setMobileNumber(const QString& v) { m_d->setMobileNumber(v); }
QString ctlContact::Occupation() const { return m_d->Occupation(); }
void ctlContact::setOccupation(const QString& v) { m_d->setOccupation(v); }
QString ctlContact::Employer() const { return m_d->Employer(); }
void ctlContact::setEmployer(const QString& v) { m_d->setEmployer(v); }
QString ctlContact::EmployerAddress() const { return m_d->EmployerAddress(); }
void ctlContact::setEmployerAddress(const QString& v) { m_d->setEmployerAddress(v); }
void ctlContact::clear() { m_d->clear(); }
QSize ctlContact::sizeHint() const { return m_d->sizeHint(); }
QSize ctlContact::minimumSizeHint() const { return m_d->minimumSizeHint(); }

// Builds every widget at its designed place and then corrects those places. fitCaptionColumn and
// makeRoomForTitle add to the present positions, so they may run only once and only after all rows
// exist. relayout comes last, as it uses the title room just measured, and can be repeated freely.
void ctlContactPrivate::init()
{
    q->setObjectName(QStringLiteral("ctlContact"));

    Frame1 = new QGroupBox(tr("Contact"), q);
    Frame1->setObjectName(QStringLiteral("Frame1"));

    txtLastName = nameBox(Frame1, "txtLastName", tr("Last Name:"), 240, m_lastLimit);
    txtFirstName = nameBox(Frame1, "txtFirstName", tr("First Name:"), 600, m_firstLimit);
    txtMiddleName = nameBox(Frame1, "txtMiddleName", tr("Middle Name:"), 960, m_middleLimit);

    lblInfoMsg = new QLabel(Frame1);
    lblInfoMsg->setObjectName(QStringLiteral("lblInfoMsg"));
    // As wide as the frame allows: the message is longer than its designed place in our font.
    lblInfoMsg->setGeometry(twipsRect(240, 1320, kFrameWidth - 360, 255));
    // Stays hidden until setInfoMsg is first called.
    lblInfoMsg->hide();

    fraContact = section(Frame1, "fraContact");
    // Each caption is its box's buddy, which names the box for a screen reader.
    QLabel* landline = caption(fraContact, tr("Landline:"), twipsRect(0, 0, 1290, 285));
    txtLandline = phoneBox(fraContact, "txtLandline", 0);
    landline->setBuddy(txtLandline);
    QLabel* mobile = caption(fraContact, tr("Mobile Number:"), twipsRect(0, 360, 1290, 285));
    txtMobileNumber = phoneBox(fraContact, "txtMobileNumber", 360);
    mobile->setBuddy(txtMobileNumber);
    LabelA = caption(fraContact, tr("Address:"), twipsRect(0, 720, 1275, 285));
    LabelA->setObjectName(QStringLiteral("LabelA"));
    // Set to the top so that the caption stands beside the first line of the tall box and not at
    // its middle.
    LabelA->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    txtAddress = multiLineBox(fraContact, "txtAddress", twipsRect(1320, 720, 3045, 765));
    LabelA->setBuddy(txtAddress);

    fraRel = section(Frame1, "fraRel");
    QLabel* relation = caption(fraRel, tr("Rel. to Patient:"), twipsRect(0, 15, 1275, 285));
    txtRelation = new EditableComboBox(fraRel);
    txtRelation->setObjectName(QStringLiteral("txtRelation"));
    // A relation typed by hand is kept as the box's text but does not join the list when Enter is
    // pressed.
    txtRelation->setInsertPolicy(QComboBox::NoInsert);
    holdAnyLength(txtRelation->lineEdit());
    txtRelation->addItems(ctlContact::relations());
    // Filling an empty combo box makes its first entry current. Without this and the empty text, a
    // fresh block would claim "Mother" as the relation.
    txtRelation->setCurrentIndex(-1);
    txtRelation->setEditText(QString());
    txtRelation->setGeometry(twipsRect(1320, 0, 3015, 315));

    fraJob = section(Frame1, "fraJob");
    ctlBrowseListOccupation = lookupField(fraJob, "ctlBrowseListOccupation",
                                          CodeTables::occupations().withTitle(tr("Occupation")), 20);
    // Active companies of class K.
    ctlBrowseListEmployer = lookupField(fraJob, "ctlBrowseListEmployer",
                                        CodeTables::companies(QStringLiteral("K"), true)
                                            .withTitle(tr("Employer")),
                                        360);
    QLabel* employerCaption =
        caption(fraJob, tr("Employer \nAddress:"), twipsRect(70, 720, 1215, 525));
    employerCaption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    relation->setBuddy(txtRelation);
    txtEmployerAddress = multiLineBox(fraJob, "txtEmployerAddress", twipsRect(1320, 720, 3045, 525));
    // Its caption is set on two lines; the name reads as one.
    txtEmployerAddress->setAccessibleName(tr("Employer Address"));
    // Only the background changes, to the colour of a button. The box still takes typing, and
    // EmployerAddress returns what was typed.
    QPalette grey = txtEmployerAddress->palette();
    grey.setColor(QPalette::Base, grey.color(QPalette::Button));
    txtEmployerAddress->setPalette(grey);

    // Each call starts from the widget the one before ended on. Qt builds the chain step by step,
    // so the calls have to stay in this order; a new field goes in between its two neighbours.
    QWidget::setTabOrder(txtLastName, txtFirstName);
    QWidget::setTabOrder(txtFirstName, txtMiddleName);
    QWidget::setTabOrder(txtMiddleName, txtLandline);
    QWidget::setTabOrder(txtLandline, txtMobileNumber);
    QWidget::setTabOrder(txtMobileNumber, txtAddress);
    QWidget::setTabOrder(txtAddress, txtRelation);
    QWidget::setTabOrder(txtRelation, ctlBrowseListOccupation);
    QWidget::setTabOrder(ctlBrowseListOccupation, ctlBrowseListEmployer);
    QWidget::setTabOrder(ctlBrowseListEmployer, txtEmployerAddress);

    fitCaptionColumn();
    makeRoomForTitle();

    // A plain call inside whatever started the change (a host's write or the field's guard).
    ctlBrowseListPrivate::get(ctlBrowseListEmployer)->addSelectionHandler([this] { onEmployerChosen(); });

    relayout();
}

void ctlContactPrivate::makeRoomForTitle()
{
    // Our style draws the frame's caption above its line, where the design had it on the line:
    // the rows start below the caption.
    const QRect caption = groupBoxCaption(*Frame1);
    // The room is what the caption needs beyond the first row's designed top, in pixels. If
    // twips(240) is 16 and the caption ends at 20, every row moves down by 20 + 2 - 16 = 6. A
    // caption that already fits gives 0, never a move upwards.
    m_titleRoom = qMax(0, caption.bottom() + 2 - twips(240));
    for (QObject* o : Frame1->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        // The three sections are left out because relayout adds m_titleRoom to them itself, and
        // the boxes inside them move along with their section. The message label is moved too,
        // although it is hidden at this point.
        if (w != nullptr && w != fraContact && w != fraRel && w != fraJob)
            w->move(w->x(), w->y() + m_titleRoom);
    }
}

void ctlContactPrivate::fitCaptionColumn()
{
    // Every caption in the block's font, in full: where one needs more than its place, the
    // column of boxes moves right by as much, and the wide boxes give up that width so that
    // they still end inside the frame.
    int extra = 0;
    // The search goes down into the sections, so one shift holds for the whole column. A caption
    // 85 pixels wide that needs 93 gives an extra of 8: every caption grows by 8 and every box
    // starts 8 further right. The message label is skipped because it has a line of its own and
    // fitToPlace shrinks its text.
    for (QLabel* label : Frame1->findChildren<QLabel*>()) {
        if (label == lblInfoMsg)
            continue;
        extra = qMax(extra, captionWidth(label) - label->width());
    }
    extra = qMax(0, extra);
    for (QLabel* label : Frame1->findChildren<QLabel*>()) {
        if (label != lblInfoMsg)
            label->resize(label->width() + extra, label->height());
    }
    // These boxes keep their width: they end at 1440 + 2205 = 3645 of the frame's 4575, which
    // leaves room on the right.
    for (QWidget* box : std::initializer_list<QWidget*>{txtLastName, txtFirstName, txtMiddleName, txtLandline,
                                                         txtMobileNumber})
        box->move(box->x() + extra, box->y());
    // The wide boxes end inside their section (the address box was designed a little past it).
    const int sectionRight = twips(4335) - 1;
    for (QWidget* box : std::initializer_list<QWidget*>{txtAddress, txtRelation, txtEmployerAddress}) {
        // Only the left edge moves, so the box gets narrower by the extra. The right edge is then
        // capped: the address box would reach 1320 + 3045 = 4365 in a section 4335 wide.
        QRect g = box->geometry().adjusted(extra, 0, 0, 0);
        g.setRight(qMin(g.right(), sectionRight));
        box->setGeometry(g);
    }
    for (ctlBrowseList* field : {ctlBrowseListOccupation, ctlBrowseListEmployer}) {
        field->move(field->x() + extra, field->y());
        // What the field moves right is taken off its description, so that the code box behind it
        // does not move out of the section. The extra is in pixels and the width in twips, hence
        // the conversion.
        ctlBrowseListPrivate::get(field)->setDescriptionWidth(kJobDescriptionWidth - pixelsToTwips(extra));
    }
}

const QStringList& ctlContact::relations()
{
    // Built at the first call and shared by all blocks. The words are not translated, so the same
    // text is offered and read back in every interface language.
    static const QStringList list{
        QStringLiteral("Mother"),      QStringLiteral("Father"),      QStringLiteral("Son"),
        QStringLiteral("Daughter"),    QStringLiteral("Brother"),     QStringLiteral("Sister"),
        QStringLiteral("Grandfather"), QStringLiteral("Grandmother"), QStringLiteral("Cousin"),
        QStringLiteral("Uncle"),       QStringLiteral("Aunt"),        QStringLiteral("Nephew"),
        QStringLiteral("Niece"),       QStringLiteral("Other"),
    };
    return list;
}

QSize ctlContactPrivate::sizeHint() const
{
    return Frame1->size();
}

QSize ctlContactPrivate::minimumSizeHint() const
{
    // Asked through the widget and not computed here, so that a subclass with its own sizeHint
    // gets a matching minimum.
    return q->sizeHint();
}

// Every place follows from which parts are shown, so writing a setting twice changes nothing
// and showing a part again puts it back where it was designed.
void ctlContactPrivate::relayout()
{
    // Each value is the height its part gives up, 0 while the part is shown. Every section below a
    // missing part moves up by that part's height.
    const int info = m_infoClosed ? kInfoLine : 0;
    const int address = m_usesAddress ? 0 : kAddressBox;
    const int rel = m_usesRelationship ? 0 : kRelSection;
    const int job = m_usesJob ? 0 : kJobSection;

    fraContact->setGeometry(twipsRect(120, kContactTop - info, 4335, kContactHeight - address).translated(0, m_titleRoom));
    fraRel->setGeometry(twipsRect(120, kRelTop - info - address, 4335, kRelSection).translated(0, m_titleRoom));
    // With the message shown but neither address nor relation, the job section starts at 3480 -
    // 765 - 375 = 2340 and the frame is 4935 - 1140 = 3795 high, before the title room is added.
    fraJob->setGeometry(twipsRect(50, kJobTop - info - address - rel, 4455, kJobSection).translated(0, m_titleRoom));
    // The address row is no section of its own, so its two widgets are hidden one by one. The
    // shortened contact section, 1575 - 765 = 810 high, still holds the phone rows, which end at
    // 360 + 285 = 645.
    LabelA->setVisible(m_usesAddress);
    txtAddress->setVisible(m_usesAddress);
    fraRel->setVisible(m_usesRelationship);
    fraJob->setVisible(m_usesJob);

    // The title room is added to the height only, to match the sections that were moved down by
    // it.
    Frame1->setGeometry(twipsRect(0, 0, kFrameWidth, kFrameHeight - info - address - rel - job).adjusted(0, 0, 0, m_titleRoom));
    // This enlarges a block that has become too small, but does not shrink one when a part is
    // hidden. A surrounding layout learns of the new size hints through updateGeometry.
    q->setMinimumSize(Frame1->size());
    q->updateGeometry();
}

void ctlContactPrivate::setFrameEnabled(bool enabled)
{
    // Disabling the group box disables everything in it; values can still be read and written by
    // the host.
    Frame1->setEnabled(enabled);
}

void ctlContactPrivate::setContactType(const QString& caption)
{
    Frame1->setTitle(caption);
}

// The text has to be set before it is fitted, as fitToPlace measures the label's own text. An
// empty message gives up its line: relayout then puts the contact section at 1560 - 240 = 1320,
// where the label begins.
void ctlContactPrivate::setInfoMsg(const QString& text)
{
    lblInfoMsg->setText(text);
    fitToPlace(lblInfoMsg);
    lblInfoMsg->show();
    m_infoClosed = text.isEmpty();
    relayout();
}

// Hides the address row without emptying it: Address still returns the text, and showing the row
// again brings it back. The relationship and job settings treat their parts in the same way.
void ctlContactPrivate::setUsesAddress(bool uses)
{
    m_usesAddress = uses;
    relayout();
}

void ctlContactPrivate::setUsesRelationship(bool uses)
{
    m_usesRelationship = uses;
    relayout();
}

void ctlContactPrivate::setUsesJob(bool uses)
{
    m_usesJob = uses;
    relayout();
}

QString ctlContactPrivate::LastName() const
{
    return txtLastName->text();
}

void ctlContactPrivate::setLastName(const QString& v)
{
    m_lastLimit->write(v);
}

QString ctlContactPrivate::FirstName() const
{
    return txtFirstName->text();
}

void ctlContactPrivate::setFirstName(const QString& v)
{
    m_firstLimit->write(v);
}

QString ctlContactPrivate::MiddleName() const
{
    return txtMiddleName->text();
}

void ctlContactPrivate::setMiddleName(const QString& v)
{
    m_middleLimit->write(v);
}

QString ctlContactPrivate::FullName() const
{
    return JoinNameParts(FirstName(), MiddleName(), LastName());
}

// All three boxes are written each time. The parts start out empty, so one that SplitName does not
// fill clears its box and no piece of the former name stays behind.
void ctlContactPrivate::setFullName(const QString& v)
{
    QString first, middle, last;
    SplitName(v, first, middle, last);
    setFirstName(first);
    setMiddleName(middle);
    setLastName(last);
}

QString ctlContactPrivate::Address() const
{
    return readKept(txtAddress);
}

void ctlContactPrivate::setAddress(const QString& v)
{
    writeKept(txtAddress, v);
}

QString ctlContactPrivate::Relation() const
{
    return txtRelation->currentText();
}

// Shows any text, listed or not. The match is exact: "mother" does not find "Mother", so the index
// becomes -1 and the text stays as written. The text is set last because setting the index to -1
// empties the edit line.
void ctlContactPrivate::setRelation(const QString& v)
{
    const int index = txtRelation->findText(v, Qt::MatchExactly | Qt::MatchCaseSensitive);
    txtRelation->setCurrentIndex(index);
    txtRelation->setEditText(v);
}

QString ctlContactPrivate::LandLine() const
{
    return txtLandline->Text();
}

void ctlContactPrivate::setLandLine(const QString& v)
{
    txtLandline->setText(v);
}

QString ctlContactPrivate::MobileNumber() const
{
    return txtMobileNumber->Text();
}

void ctlContactPrivate::setMobileNumber(const QString& v)
{
    txtMobileNumber->setText(v);
}

QString ctlContactPrivate::Occupation() const
{
    return ctlBrowseListOccupation->Value();
}

void ctlContactPrivate::setOccupation(const QString& v)
{
    ctlBrowseListOccupation->setValue(v);
}

QString ctlContactPrivate::Employer() const
{
    return ctlBrowseListEmployer->Value();
}

// A write here can run onEmployerChosen, which replaces the employer's address. When loading a
// record, call setEmployerAddress after this.
void ctlContactPrivate::setEmployer(const QString& v)
{
    ctlBrowseListEmployer->setValue(v);
}

QString ctlContactPrivate::EmployerAddress() const
{
    return readKept(txtEmployerAddress);
}

void ctlContactPrivate::setEmployerAddress(const QString& v)
{
    writeKept(txtEmployerAddress, v);
}

// Empties the values only; the title, the message and the choice of parts shown stay as they are.
// The employer's address is written after the employer field is emptied, so that it ends up empty
// whatever that step does.
void ctlContactPrivate::clear()
{
    setFullName(QString());
    txtLandline->setText(QString());
    txtMobileNumber->setText(QString());
    writeKept(txtAddress, QString());
    setRelation(QString());
    ctlBrowseListPrivate::get(ctlBrowseListOccupation)->emptyQuietly();
    ctlBrowseListPrivate::get(ctlBrowseListEmployer)->emptyQuietly();
    writeKept(txtEmployerAddress, QString());
}

// Replaces the address box with the chosen employer's address, including anything typed there.
// When none is found the box is emptied, so the former employer's address does not remain. The
// text goes in through writeKept and so counts as unedited.
void ctlContactPrivate::onEmployerChosen()
{
    // Made anew on each call, so it works on the connection that is current at the moment of
    // choosing.
    const EntryQueries queries(SharedState::current().db());
    writeKept(txtEmployerAddress, queries.employerAddress(ctlBrowseListEmployer->ValueID()).value_or(QString()));
}

} // namespace Tavrolin
