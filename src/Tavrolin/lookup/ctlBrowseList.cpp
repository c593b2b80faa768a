#include "Tavrolin/lookup/ctlBrowseList.h"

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
    static const QRegularExpression re(QStringLiteral(R"(^\s*([+-]?(\d+(\.\d*)?|\.\d+)))"));
    const QRegularExpressionMatch m = re.match(text);
    return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
}

} // namespace

ctlBrowseList::ctlBrowseList(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ctlBrowseList"));

    Label1 = new QLabel(tr("Label:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    txtValue = new QLineEdit(this);
    txtValue->setObjectName(QStringLiteral("txtValue"));
    holdAnyLength(txtValue);

    cmdSearch = new QPushButton(QStringLiteral("..."), this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setToolTip(tr("Search"));
    cmdSearch->setAutoDefault(false);

    txtID = new QLineEdit(this);
    txtID->setObjectName(QStringLiteral("txtID"));
    holdAnyLength(txtID);
    QPalette grey = txtID->palette();
    grey.setColor(QPalette::Base, grey.color(QPalette::Button));
    txtID->setPalette(grey);

    setTabOrder(txtValue, cmdSearch);
    setTabOrder(cmdSearch, txtID);
    // One Tab stop per field: the button and the code box keep their places in the order but
    // take the focus only when clicked; F4 or Alt+Down in the description opens the search.
    cmdSearch->setFocusPolicy(Qt::ClickFocus);
    txtID->setFocusPolicy(Qt::ClickFocus);
    txtValue->installEventFilter(this);
    setFocusProxy(txtValue);
    placeChildren();

    // The person's edit runs in the guard; a host's write of Value runs the same reaction as a
    // direct call (setValue).
    connect(txtValue, &QLineEdit::textEdited, this,
            [this] { userAction(this, [this] { onValueTextChanged(); }); });
    connect(cmdSearch, &QPushButton::clicked, this, [this] { userAction(this, [this] { Search(); }); });
}

ctlBrowseList::~ctlBrowseList() = default;

QSize ctlBrowseList::sizeHint() const
{
    const int grown = m_descriptionWidth - 2400;
    if (m_captionAbove)
        return twipsSize(120 + m_descriptionWidth + 480 + 615 + 120, 285 + 60 + 285 + 60);
    return twipsSize(5655 + grown, 375) + QSize(m_captionExtra, 0);
}

QSize ctlBrowseList::minimumSizeHint() const
{
    // The extent its children were placed in, which placeChildren keeps as the minimum size;
    // the designed size above it is only the room it likes.
    return minimumSize();
}

void ctlBrowseList::setDescriptionWidth(int twipsWidth, int boxWidth)
{
    m_descriptionWidth = twipsWidth;
    m_descriptionBoxWidth = boxWidth < 0 ? twipsWidth : qMin(boxWidth, twipsWidth);
    placeChildren();
}

void ctlBrowseList::setCaptionAbove(bool above)
{
    m_captionAbove = above;
    placeChildren();
}

void ctlBrowseList::placeChildren()
{
    if (m_captionAbove) {
        m_captionExtra = 0;
        const int needed = textWidth(Label1->font(), Label1->text()) + 4;
        Label1->setGeometry(twipsRect(120, 0, 1650, 285).adjusted(0, 0, qMax(0, needed - twips(1650)), 0));
        const int top = 285 + 60;
        txtValue->setGeometry(twipsRect(120, top, m_descriptionBoxWidth, 285));
        // The button ends where the code box begins.
        cmdSearch->setGeometry(twipsRect(120 + m_descriptionWidth, top, 480, 285));
        txtID->setGeometry(twipsRect(120 + m_descriptionWidth + 480, top, 615, 285));
        setMinimumSize(QSize(txtID->geometry().right() + 1, txtID->geometry().bottom() + 1));
        updateGeometry();
        return;
    }
    // The designed positions; a caption wider than its 1650 twips in this font pushes the boxes
    // to the right instead of being cut off.
    const int labelWidth = twips(1650);
    const int needed = textWidth(Label1->font(), Label1->text()) + 4;
    m_captionExtra = qMax(0, needed - labelWidth);
    const int dx = m_captionExtra;
    const int codeLeft = 1800 + m_descriptionWidth + 480;
    Label1->setGeometry(twipsRect(120, 0, 1650, 285).adjusted(0, 0, dx, 0));
    txtValue->setGeometry(twipsRect(1800, 0, m_descriptionBoxWidth, 285).translated(dx, 0));
    // The button ends where the code box begins.
    cmdSearch->setGeometry(twipsRect(1800 + m_descriptionWidth, 0, 480, 285).translated(dx, 0));
    txtID->setGeometry(twipsRect(codeLeft, 0, 615, 285).translated(dx, 0));
    setMinimumSize(twipsSize(codeLeft + 615, 285) + QSize(dx, 0));
    updateGeometry();
}

void ctlBrowseList::setWhereClause(const QString& v)
{
    m_config.query.whereClause = v;
    m_config.query.whereValues.clear();
}

void ctlBrowseList::setWhereCondition(const QString& clause, const QVariantList& values)
{
    m_config.query.whereClause = clause;
    m_config.query.whereValues = values;
}

bool ctlBrowseList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtValue && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool f4 = key->key() == Qt::Key_F4 && key->modifiers() == Qt::NoModifier;
        const bool altDown = key->key() == Qt::Key_Down && key->modifiers() == Qt::AltModifier;
        if (f4 || altDown) {
            userAction(this, [this] { Search(); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ctlBrowseList::setTitle(const QString& title)
{
    m_config.title = title;
    // A screen reader names the boxes by the caption the clerk sees.
    const QString name = QString(title).remove(u'&').trimmed();
    txtValue->setAccessibleName(name);
    txtID->setAccessibleName(name + tr(" code"));
    cmdSearch->setAccessibleName(tr("Search ") + name);
    Label1->setText(title + u':');
    if (leadingNumber(title) > 0) {
        QFont bold = Label1->font();
        bold.setBold(true);
        Label1->setFont(bold);
    }
    placeChildren();
}

void ctlBrowseList::configure(const LookupConfig& config)
{
    m_config = config;
    Label1->setAlignment(config.captionAlignment);
    setTitle(config.title);
}

QString ctlBrowseList::Value() const
{
    return txtValue->text();
}

void ctlBrowseList::setValue(const QString& value)
{
    txtValue->setToolTip(value);
    if (txtValue->text() == value)
        return;
    txtValue->setText(value);
    txtValue->setCursorPosition(0);   // a long description shows its beginning
    onValueTextChanged();
}

QString ctlBrowseList::ValueID() const
{
    return txtID->text();
}

// Every look-up runs before anything is shown, so that a failing query leaves the field as it
// was: the code and the description change together or not at all.
void ctlBrowseList::setValueID(const QString& code)
{
    showCode(code, descriptionOf(code));
}

void ctlBrowseList::SearchDesc()
{
    setValue(descriptionOf(txtID->text()));
}

void ctlBrowseList::AutoFindID(const QString& desc)
{
    if (m_config.query.idFieldConcat.isEmpty())
        m_config.query.idFieldConcat = m_config.query.idField;
    const LookupQueries queries(SharedState::current().db());
    const std::optional<QString> code = queries.codeOfDescription(m_config.query, desc);
    if (!code)
        return;
    showCode(*code, descriptionOf(*code));
}

QString ctlBrowseList::descriptionOf(const QString& code)
{
    if (code.isEmpty())
        return QString();
    if (m_config.query.idFieldConcat.isEmpty())
        m_config.query.idFieldConcat = m_config.query.idField;
    const LookupQueries queries(SharedState::current().db());
    return queries.descriptionOfCode(m_config.query, code).value_or(QString());
}

void ctlBrowseList::showCode(const QString& code, const QString& description)
{
    txtID->setText(code);
    setValue(description);
}

ctlBrowseList::Shown ctlBrowseList::shown() const
{
    return {txtID->text(), txtValue->text(), m_config.query.whereClause, m_config.query.whereValues};
}

void ctlBrowseList::restore(const Shown& s)
{
    // The boxes' own setters: no reaction runs.
    txtID->setText(s.code);
    txtValue->setText(s.description);
    txtValue->setCursorPosition(0);
    txtValue->setToolTip(s.description);
    m_config.query.whereClause = s.whereClause;
    m_config.query.whereValues = s.whereValues;
}

void ctlBrowseList::emptyQuietly()
{
    Shown empty = shown();
    empty.code.clear();
    empty.description.clear();
    restore(empty);
}

void ctlBrowseList::Search()
{
    frmBrowse& dialog = frmBrowse::shared(this);
    // Titled with the caption as shown ("Occupation:").
    dialog.configure(m_config, Label1->text());
    dialog.setSearchVal(txtValue->text());

    if (dialog.selectedDescription().isEmpty())
        return;
    choose(dialog.selectedCode(), dialog.selectedDescription());
}

void ctlBrowseList::choose(const QString& code, const QString& description)
{
    // A choice whose reaction fails (the embedding block's follow-up look-ups) is taken back.
    const Shown before = shown();
    try {
        showCode(code, description);
        raiseNewSelection();
    } catch (...) {
        restore(before);
        throw;
    }
}

void ctlBrowseList::addSelectionHandler(std::function<void()> handler)
{
    m_selectionHandlers.push_back(std::move(handler));
}

void ctlBrowseList::onValueTextChanged()
{
    txtValue->setToolTip(txtValue->text());
    if (!txtValue->text().isEmpty())
        return;
    setValueID(QString());
    raiseNewSelection();
}

void ctlBrowseList::raiseNewSelection()
{
    // A copy: a handler may add handlers while the list runs.
    const std::vector<std::function<void()>> handlers = m_selectionHandlers;
    for (const auto& handler : handlers)
        handler();
    emit NewSelection();
}

} // namespace Tavrolin
