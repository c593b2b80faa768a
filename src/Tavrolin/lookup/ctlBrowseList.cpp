/*
 * Keeps a description box and a code box in step with a code table and tells the embedding code
 * when a selection is made or emptied. The public widget forwards to a private object holding the
 * configuration, the boxes and the selection handlers. Codes and descriptions are looked up
 * through LookupQueries, and Search takes a row from the browse dialog. New contents pass through
 * showCode and setValue, whose reaction to an emptied description also clears the code, while
 * restore writes the boxes without any reaction. Handlers run before the NewSelection signal, and
 * a choice they reject by throwing is undone.
 */
#include "Tavrolin/lookup/ctlBrowseList.h"
#include "Tavrolin/lookup/ctlBrowseList_p.h"

#include "Tavrolin/common/SharedState.h"
#include "Tavrolin/platform/db/DbConnection.h"
#include "Tavrolin/lookup/LookupQueries.h"
#include "Tavrolin/lookup/frmBrowse.h"
#include "Tavrolin/platform/ui/AnyLength.h"
#include "Tavrolin/platform/ui/TextWidth.h"
#include "Tavrolin/platform/ui/Twips.h"
#include "Tavrolin/platform/ui/UserAction.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRegularExpression>

namespace Tavrolin {

namespace {

// The leading decimal number of a text, 0 when it does not start with one ("10. Occupation"
// gives 10).
double leadingNumber(const QString& text)
{
    // The capture leaves out leading blanks and takes an optional sign with digits, a fraction or
    // both: " -2.5x" gives -2.5, ".5" gives 0.5 and "A1" gives 0.
    static const QRegularExpression re(QStringLiteral(R"(^\s*([+-]?(\d+(\.\d*)?|\.\d+)))"));
    const QRegularExpressionMatch m = re.match(text);
    return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
}

} // namespace

ctlBrowseList::ctlBrowseList(QWidget* parent) : QWidget(parent), m_d(std::make_unique<ctlBrowseListPrivate>(this))
{
    // m_d must be set by now: init installs this widget as an event filter, and the filter goes
    // through m_d.
    m_d->init();
}

ctlBrowseList::~ctlBrowseList() = default;

QString ctlBrowseList::Table() const { return m_d->m_config.query.table; }
void ctlBrowseList::setTable(const QString& v) { m_d->m_config.query.table = v; }
QString ctlBrowseList::IDField() const { return m_d->m_config.query.idField; }
void ctlBrowseList::setIDField(const QString& v) { m_d->m_config.query.idField = v; }
QString ctlBrowseList::IDFieldConcat() const { return m_d->m_config.query.idFieldConcat; }
void ctlBrowseList::setIDFieldConcat(const QString& v) { m_d->m_config.query.idFieldConcat = v; }
QString ctlBrowseList::DescFieldConcat() const { return m_d->m_config.query.descFieldConcat; }
void ctlBrowseList::setDescFieldConcat(const QString& v) { m_d->m_config.query.descFieldConcat = v; }
QString ctlBrowseList::DescField() const { return m_d->m_config.query.descField; }
void ctlBrowseList::setDescField(const QString& v) { m_d->m_config.query.descField = v; }
QString ctlBrowseList::DescField2() const { return m_d->m_config.query.descField2; }
void ctlBrowseList::setDescField2(const QString& v) { m_d->m_config.query.descField2 = v; }
bool ctlBrowseList::AllowAdd() const { return m_d->m_allowAdd; }
void ctlBrowseList::setAllowAdd(bool v) { m_d->m_allowAdd = v; }
QString ctlBrowseList::WhereClause() const { return m_d->m_config.query.whereClause; }
QVariantList ctlBrowseList::WhereValues() const { return m_d->m_config.query.whereValues; }
QString ctlBrowseList::Header1() const { return m_d->m_config.header1; }
void ctlBrowseList::setHeader1(const QString& v) { m_d->m_config.header1 = v; }
QString ctlBrowseList::Header2() const { return m_d->m_config.header2; }
void ctlBrowseList::setHeader2(const QString& v) { m_d->m_config.header2 = v; }
QString ctlBrowseList::Header3() const { return m_d->m_config.header3; }
void ctlBrowseList::setHeader3(const QString& v) { m_d->m_config.header3 = v; }
void ctlBrowseList::setWhereClause(const QString& v) { m_d->setWhereClause(v); }
void ctlBrowseList::setWhereCondition(const QString& clause, const QVariantList& values) { m_d->setWhereCondition(clause, values); }
void ctlBrowseList::setTitle(const QString& title) { m_d->setTitle(title); }
QString ctlBrowseList::Value() const { return m_d->Value(); }
void ctlBrowseList::setValue(const QString& value) { m_d->setValue(value); }
QString ctlBrowseList::ValueID() const { return m_d->ValueID(); }
void ctlBrowseList::setValueID(const QString& code) { m_d->setValueID(code); }
void ctlBrowseList::SearchDesc() { m_d->SearchDesc(); }
void ctlBrowseList::AutoFindID(const QString& Desc) { m_d->AutoFindID(Desc); }
void ctlBrowseList::Search() { m_d->Search(); }
QSize ctlBrowseList::sizeHint() const { return m_d->sizeHint(); }
QSize ctlBrowseList::minimumSizeHint() const { return m_d->minimumSizeHint(); }
bool ctlBrowseList::eventFilter(QObject* watched, QEvent* event) { return m_d->eventFilter(watched, event); }

void ctlBrowseListPrivate::init()
{
    q->setObjectName(QStringLiteral("ctlBrowseList"));

    Label1 = new QLabel(tr("Label:"), q);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    txtValue = new QLineEdit(q);
    txtValue->setObjectName(QStringLiteral("txtValue"));
    holdAnyLength(txtValue);

    cmdSearch = new QPushButton(QStringLiteral("..."), q);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setToolTip(tr("Search"));
    cmdSearch->setAutoDefault(false);

    txtID = new QLineEdit(q);
    txtID->setObjectName(QStringLiteral("txtID"));
    holdAnyLength(txtID);
    QPalette grey = txtID->palette();
    // Only the colour makes the code box look inactive. SearchDesc looks up whatever code it
    // holds.
    grey.setColor(QPalette::Base, grey.color(QPalette::Button));
    txtID->setPalette(grey);

    QWidget::setTabOrder(txtValue, cmdSearch);
    QWidget::setTabOrder(cmdSearch, txtID);
    // One Tab stop per field: the button and the code box keep their places in the order but
    // take the focus only when clicked; F4 or Alt+Down in the description opens the search.
    cmdSearch->setFocusPolicy(Qt::ClickFocus);
    txtID->setFocusPolicy(Qt::ClickFocus);
    txtValue->installEventFilter(q);
    // Setting the focus on the field as a whole puts the cursor in the description box.
    q->setFocusProxy(txtValue);
    placeChildren();

    // The person's edit runs in the guard; a host's write of Value runs the same reaction as a
    // direct call (setValue).
    QObject::connect(txtValue, &QLineEdit::textEdited, q,
            [this] { userAction(q, [this] { onValueTextChanged(); }); });
    QObject::connect(cmdSearch, &QPushButton::clicked, q, [this] { userAction(q, [this] { Search(); }); });
}


QSize ctlBrowseListPrivate::sizeHint() const
{
    // The designed 5655 twips include a description 2400 wide, so a width of 3000 asks for 6255.
    const int grown = m_descriptionWidth - 2400;
    // With the caption on its own row the width is the margins, description, button and code box:
    // 3735 twips for a description of 2400, and 690 high.
    if (m_captionAbove)
        return twipsSize(120 + m_descriptionWidth + 480 + 615 + 120, 285 + 60 + 285 + 60);
    return twipsSize(5655 + grown, 375) + QSize(m_captionExtra, 0);
}

QSize ctlBrowseListPrivate::minimumSizeHint() const
{
    // The extent its children were placed in, which placeChildren keeps as the minimum size;
    // the designed size above it is only the room it likes.
    return q->minimumSize();
}

void ctlBrowseListPrivate::setDescriptionWidth(int twipsWidth, int boxWidth)
{
    m_descriptionWidth = twipsWidth;
    // A negative box width means the full description width. A smaller one narrows the box alone:
    // with 2400 and 900 the box is 900 wide, yet the button stays 2400 from the box's left edge. A
    // larger one is cut to the description width, so the box never runs under the button.
    m_descriptionBoxWidth = boxWidth < 0 ? twipsWidth : qMin(boxWidth, twipsWidth);
    placeChildren();
}

void ctlBrowseListPrivate::setCaptionAbove(bool above)
{
    m_captionAbove = above;
    placeChildren();
}

void ctlBrowseListPrivate::placeChildren()
{
    if (m_captionAbove) {
        // On its own row a long caption pushes no box aside.
        m_captionExtra = 0;
        const int needed = textWidth(Label1->font(), Label1->text()) + 4;
        Label1->setGeometry(twipsRect(120, 0, 1650, 285).adjusted(0, 0, qMax(0, needed - twips(1650)), 0));
        const int top = 285 + 60;
        txtValue->setGeometry(twipsRect(120, top, m_descriptionBoxWidth, 285));
        // The button ends where the code box begins.
        cmdSearch->setGeometry(twipsRect(120 + m_descriptionWidth, top, 480, 285));
        txtID->setGeometry(twipsRect(120 + m_descriptionWidth + 480, top, 615, 285));
        // QRect::right() and bottom() name the last pixel inside, so one is added to get an
        // extent. The code box is the rightmost box and sits on the lower row.
        q->setMinimumSize(QSize(txtID->geometry().right() + 1, txtID->geometry().bottom() + 1));
        q->updateGeometry();
        return;
    }
    // The designed positions; a caption wider than its 1650 twips in this font pushes the boxes
    // to the right instead of being cut off.
    const int labelWidth = twips(1650);
    const int needed = textWidth(Label1->font(), Label1->text()) + 4;
    // If the caption needs 130 pixels and 1650 twips make 110, the label grows by 20 and the
    // description, button and code boxes all move 20 to the right. A caption that fits gives 0 and
    // keeps the designed places.
    m_captionExtra = qMax(0, needed - labelWidth);
    const int dx = m_captionExtra;
    const int codeLeft = 1800 + m_descriptionWidth + 480;
    Label1->setGeometry(twipsRect(120, 0, 1650, 285).adjusted(0, 0, dx, 0));
    txtValue->setGeometry(twipsRect(1800, 0, m_descriptionBoxWidth, 285).translated(dx, 0));
    // The button ends where the code box begins.
    cmdSearch->setGeometry(twipsRect(1800 + m_descriptionWidth, 0, 480, 285).translated(dx, 0));
    txtID->setGeometry(twipsRect(codeLeft, 0, 615, 285).translated(dx, 0));
    // For a description of 2400 the code box starts at 4680, which makes the minimum 5295 twips
    // plus the pixels the caption added.
    q->setMinimumSize(twipsSize(codeLeft + 615, 285) + QSize(dx, 0));
    q->updateGeometry();
}

void ctlBrowseListPrivate::setWhereClause(const QString& v)
{
    m_config.query.whereClause = v;
    // Values left from an earlier condition would no longer match the placeholders of the new
    // text.
    m_config.query.whereValues.clear();
}

void ctlBrowseListPrivate::setWhereCondition(const QString& clause, const QVariantList& values)
{
    // Clause and values are replaced together, since the placeholders are matched by order.
    // Nothing is looked up again, and the code and description look-ups do not apply the
    // condition, so the contents shown stay as they are.
    m_config.query.whereClause = clause;
    m_config.query.whereValues = values;
}

bool ctlBrowseListPrivate::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtValue && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Modifiers are compared exactly, so Alt+F4 and plain Down are left to their usual
        // handling.
        const bool f4 = key->key() == Qt::Key_F4 && key->modifiers() == Qt::NoModifier;
        const bool altDown = key->key() == Qt::Key_Down && key->modifiers() == Qt::AltModifier;
        if (f4 || altDown) {
            userAction(q, [this] { Search(); });
            return true;
        }
    }
    return q->QWidget::eventFilter(watched, event);
}

void ctlBrowseListPrivate::setTitle(const QString& title)
{
    m_config.title = title;
    // A screen reader names the boxes by the caption the clerk sees.
    const QString name = QString(title).remove(u'&').trimmed();
    // The ampersand is dropped because it only marks a shortcut letter: "&Occupation" names the
    // boxes "Occupation" and "Occupation code".
    txtValue->setAccessibleName(name);
    txtID->setAccessibleName(name + tr(" code"));
    cmdSearch->setAccessibleName(tr("Search ") + name);
    // The colon is added here, so titles are passed without one. Search reuses the finished text
    // as the dialog's title.
    Label1->setText(title + u':');
    // A numbered caption such as "10. Occupation" is shown bold; one without a leading number, or
    // numbered 0, does not trigger it.
    if (leadingNumber(title) > 0) {
        QFont bold = Label1->font();
        bold.setBold(true);
        Label1->setFont(bold);
    }
    // Last, because both the text and the bold font decide how much room the caption needs.
    placeChildren();
}

void ctlBrowseListPrivate::configure(const LookupConfig& config)
{
    // Replaces everything set through the properties so far, the where condition and its values
    // included. The contents of the boxes are not touched.
    m_config = config;
    Label1->setAlignment(config.captionAlignment);
    setTitle(config.title);
}

QString ctlBrowseListPrivate::Value() const
{
    return txtValue->text();
}

void ctlBrowseListPrivate::setValue(const QString& value)
{
    txtValue->setToolTip(value);
    // This return also ends the recursion of an emptied field: onValueTextChanged calls setValueID
    // with an empty code, which comes back here with an empty text that is already shown.
    if (txtValue->text() == value)
        return;
    txtValue->setText(value);
    txtValue->setCursorPosition(0);   // a long description shows its beginning
    // QLineEdit does not emit textEdited for setText, so the reaction has to be called by hand.
    onValueTextChanged();
}

QString ctlBrowseListPrivate::ValueID() const
{
    return txtID->text();
}

// Every look-up runs before anything is shown, so that a failing query leaves the field as it
// was: the code and the description change together or not at all.
void ctlBrowseListPrivate::setValueID(const QString& code)
{
    showCode(code, descriptionOf(code));
}

void ctlBrowseListPrivate::SearchDesc()
{
    setValue(descriptionOf(txtID->text()));
}

void ctlBrowseListPrivate::AutoFindID(const QString& desc)
{
    if (m_config.query.idFieldConcat.isEmpty())
        m_config.query.idFieldConcat = m_config.query.idField;
    const LookupQueries queries(SharedState::current().db());
    const std::optional<QString> code = queries.codeOfDescription(m_config.query, desc);
    // No match leaves the field as it was, code and description alike.
    if (!code)
        return;
    // Shows the description read back by code rather than the text passed in. With a second
    // description column the two can differ, as the match is made on both columns joined.
    showCode(*code, descriptionOf(*code));
}

QString ctlBrowseListPrivate::descriptionOf(const QString& code)
{
    // An empty code needs no query, so clearing the field works without touching the database.
    if (code.isEmpty())
        return QString();
    if (m_config.query.idFieldConcat.isEmpty())
        m_config.query.idFieldConcat = m_config.query.idField;
    const LookupQueries queries(SharedState::current().db());
    return queries.descriptionOfCode(m_config.query, code).value_or(QString());
}

void ctlBrowseListPrivate::showCode(const QString& code, const QString& description)
{
    // With a non-empty description this raises no selection; choose does that itself once both
    // boxes are filled.
    txtID->setText(code);
    setValue(description);
}

ctlBrowseListPrivate::Shown ctlBrowseListPrivate::shown() const
{
    // The where condition is part of the snapshot, so restore also takes back a change a handler
    // made to it.
    return {txtID->text(), txtValue->text(), m_config.query.whereClause, m_config.query.whereValues};
}

void ctlBrowseListPrivate::restore(const Shown& s)
{
    // The boxes' own setters: no reaction runs.
    txtID->setText(s.code);
    txtValue->setText(s.description);
    txtValue->setCursorPosition(0);
    // Set by hand, as the reaction that normally updates the tooltip is bypassed.
    txtValue->setToolTip(s.description);
    m_config.query.whereClause = s.whereClause;
    m_config.query.whereValues = s.whereValues;
}

void ctlBrowseListPrivate::emptyQuietly()
{
    // Starting from the current state keeps the where condition; only the two texts are emptied.
    // Unlike setValue with an empty text, this calls no handler and emits no signal.
    Shown empty = shown();
    empty.code.clear();
    empty.description.clear();
    restore(empty);
}

void ctlBrowseListPrivate::Search()
{
    // The dialog comes from shared(), so it gets this field's configuration before each search,
    // then the search text, and only then is its selection read.
    frmBrowse& dialog = frmBrowse::shared(q);
    // Titled with the caption as shown ("Occupation:").
    dialog.configure(m_config, Label1->text());
    dialog.setSearchVal(txtValue->text());

    // An empty description counts as no choice and leaves the field unchanged.
    if (dialog.selectedDescription().isEmpty())
        return;
    choose(dialog.selectedCode(), dialog.selectedDescription());
}

void ctlBrowseListPrivate::choose(const QString& code, const QString& description)
{
    // A choice whose reaction fails (the embedding block's follow-up look-ups) is taken back.
    const Shown before = shown();
    try {
        showCode(code, description);
        raiseNewSelection();
    } catch (...) {
        // Takes back this field's own state only; what earlier handlers did elsewhere stays. The
        // rethrow hands the same exception to the caller.
        restore(before);
        throw;
    }
}

void ctlBrowseListPrivate::addSelectionHandler(std::function<void()> handler)
{
    // Handlers run in the order they were added, and whatever they capture must stay valid for as
    // long as the field may call them.
    m_selectionHandlers.push_back(std::move(handler));
}

void ctlBrowseListPrivate::onValueTextChanged()
{
    txtValue->setToolTip(txtValue->text());
    // Only emptying the box takes effect at once. Other typed text leaves the code alone and
    // serves as the search text when Search runs.
    if (!txtValue->text().isEmpty())
        return;
    setValueID(QString());
    raiseNewSelection();
}

void ctlBrowseListPrivate::raiseNewSelection()
{
    // A copy: a handler may add handlers while the list runs.
    const std::vector<std::function<void()>> handlers = m_selectionHandlers;
    // A handler added during the loop is first called at the next selection. One that throws stops
    // the later handlers and the signal.
    for (const auto& handler : handlers)
        handler();
    emit q->NewSelection();
}

} // namespace Tavrolin
