/*
 * Builds a modal table of conflicting entries and turns the clerk's radio buttons into one bool
 * per conflict. The constructor lays out a grid row for each MergeConflict and stores its button
 * group in m_choices, in the order of the list. keepMine and choose both work on those groups, so
 * an index into m_choices is also an index into the conflicts passed in. The three buttons end the
 * dialog with different result codes, and the choices matter only for the accepted one.
 */
#include "Tavrolin/record/SaveConflictDialog.h"

#include "Tavrolin/platform/ui/MsgBox.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Tavrolin {

namespace {

// Longest text shown in a cell before it is cut. A value of 45 characters shows its first 40 and
// an ellipsis.
constexpr int kShownChars = 40;

// A value as one short line: the whole value is its tool tip.
QLabel* valueLabel(const QString& value, QWidget* parent)
{
    // Line breaks become spaces before the length is measured, so a value of several lines stays
    // on one; a CR LF pair gives two spaces.
    QString shown = value;
    shown.replace(u'\n', u' ').replace(u'\r', u' ');
    if (shown.size() > kShownChars)
        shown = shown.left(kShownChars) + QChar(0x2026);
    // An empty value gets a visible placeholder, as a blank cell could be taken for a missing one.
    // The placeholder is not put in shown, so the comparison below sets no tool tip for it.
    auto* l = new QLabel(shown.isEmpty() ? QCoreApplication::translate("Tavrolin::SaveConflictDialog", "(empty)") : shown, parent);
    // Stored text may contain markup characters; plain format shows them as typed instead of
    // letting QLabel detect rich text.
    l->setTextFormat(Qt::PlainText);
    if (shown != value)
        l->setToolTip(value);
    return l;
}

QLabel* header(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

SaveConflictDialog::SaveConflictDialog(const QList<MergeConflict>& conflicts, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SaveConflictDialog"));
    setWindowTitle(tr("%1 - Changed by another user").arg(kLibraryTitle));
    auto* outer = new QVBoxLayout(this);
    auto* intro = new QLabel(tr(
        "Another user saved this record after you opened it and changed the same entries as you. "
        "Nothing has been saved yet. Choose which value to keep for each entry, or reload the "
        "record to see what is stored now (your changes are then dropped)."), this);
    intro->setWordWrap(true);
    outer->addWidget(intro);

    auto* area = new QScrollArea(this);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    auto* table = new QWidget(area);
    auto* grid = new QGridLayout(table);
    grid->addWidget(header(tr("Entry"), table), 0, 0);
    grid->addWidget(header(tr("Your value"), table), 0, 1);
    grid->addWidget(header(tr("Their value"), table), 0, 2);
    // Spans columns 3 and 4, which hold the two radio buttons of each entry.
    grid->addWidget(header(tr("Keep"), table), 0, 3, 1, 2);
    // Row 0 holds the headers, so conflict i sits in grid row i + 1. The object names below use
    // row - 1 and therefore count from 0: the first entry has keepMine(0) and takeTheirs(0).
    int row = 1;
    for (const MergeConflict& c : conflicts) {
        auto* caption = new QLabel(c.caption, table);
        caption->setTextFormat(Qt::PlainText);
        grid->addWidget(caption, row, 0);
        grid->addWidget(valueLabel(c.mine, table), row, 1);
        auto* theirs = new QWidget(table);
        auto* theirsLayout = new QVBoxLayout(theirs);
        theirsLayout->setContentsMargins(0, 0, 0, 0);
        theirsLayout->addWidget(valueLabel(c.theirs, theirs));
        auto* who = new QLabel(c.savedBy.isEmpty() ? tr("saved by another user")
                                                   : tr("saved by %1").arg(c.savedBy), theirs);
        who->setTextFormat(Qt::PlainText);
        who->setEnabled(false);   // the muted colour of the style
        theirsLayout->addWidget(who);
        grid->addWidget(theirs, row, 2);
        auto* mine = new QRadioButton(tr("Mine"), table);
        auto* other = new QRadioButton(tr("Theirs"), table);
        mine->setObjectName(QStringLiteral("keepMine(%1)").arg(row - 1));
        other->setObjectName(QStringLiteral("takeTheirs(%1)").arg(row - 1));
        mine->setAccessibleName(c.caption + tr(": keep mine"));
        other->setAccessibleName(c.caption + tr(": take theirs"));
        // Each entry needs a group of its own: all radio buttons share the parent table and would
        // otherwise exclude each other across entries. The ids carry the meaning that keepMine and
        // choose rely on, 1 for mine and 0 for theirs.
        auto* group = new QButtonGroup(this);
        group->addButton(mine, 1);
        group->addButton(other, 0);
        mine->setChecked(true);
        // Must be appended once per conflict and in list order, since the caller matches the
        // choices to the conflicts by position.
        m_choices.push_back(group);
        grid->addWidget(mine, row, 3);
        grid->addWidget(other, row, 4);
        ++row;
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    // The empty row after the last entry takes up spare height, so that a few entries stay
    // together at the top.
    grid->setRowStretch(row, 1);
    // The grid has to be in place before the scroll area takes the widget, or the table would not
    // be shown. The area owns it from here on.
    area->setWidget(table);
    outer->addWidget(area, 1);

    auto* buttons = new QDialogButtonBox(this);
    m_save = buttons->addButton(tr("&Save with these choices"), QDialogButtonBox::AcceptRole);
    m_reload = buttons->addButton(tr("&Reload the record"), QDialogButtonBox::ResetRole);
    m_cancel = buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    m_save->setObjectName(QStringLiteral("cmdSaveChoices"));
    m_reload->setObjectName(QStringLiteral("cmdReload"));
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton* b : {m_save, m_reload, m_cancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    // Accepted is 1 and Rejected is 0 in QDialog, so Reload, being 2, can be told apart from both.
    // The reset role closes nothing by itself, which is why done is called by hand.
    connect(m_save, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_reload, &QPushButton::clicked, this, [this] { done(Reload); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    outer->addWidget(buttons);

    // The table as wide as it needs, up to a screenful of rows.
    table->adjustSize();
    // The full width is demanded but the height is capped: a table 500 pixels high gets a minimum
    // of 360 and scrolls, one of 200 gets 200.
    const QSize need = table->sizeHint();
    area->setMinimumSize(need.width(), qMin(need.height(), 360));
    // Taking the first of an empty list is not allowed, hence the guard. Otherwise the focus
    // starts on "Mine" of the first entry.
    if (!m_choices.isEmpty())
        m_choices.first()->button(1)->setFocus(Qt::OtherFocusReason);
}

// Compares with the id of "Theirs", so a group with nothing checked (checkedId is -1) counts as
// keeping the clerk's value.
QList<bool> SaveConflictDialog::keepMine() const
{
    QList<bool> out;
    for (const QButtonGroup* g : m_choices)
        out << (g->checkedId() != 0);
    return out;
}

// The index must lie within the conflicts given to the constructor; it is not checked here.
// Checking one button unchecks the other, as the group is exclusive.
void SaveConflictDialog::choose(int conflict, bool keepMine)
{
    m_choices.at(conflict)->button(keepMine ? 1 : 0)->setChecked(true);
}

} // namespace Tavrolin
