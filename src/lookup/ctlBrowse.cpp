/*
 * Lets the user search a lookup table and pick from the matching descriptions in a drop-down list.
 * The table, field and filter members must be set before a search, since Refresh copies them into
 * the query settings each time. The Go button and the Enter key in the search box both lead to
 * Refresh; Init only puts the title on the frame.
 */
#include "lookup/ctlBrowse.h"

#include "common/SharedState.h"
#include "platform/db/DbConnection.h"
#include "lookup/LookupQueries.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/Twips.h"
#include "platform/ui/UserAction.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace Tavrolin {

ctlBrowse::ctlBrowse(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ctlBrowse"));

    fra1 = new QGroupBox(this);
    fra1->setObjectName(QStringLiteral("fra1"));
    fra1->setGeometry(twipsRect(0, 0, 4335, 975));

    Label1 = new QLabel(QStringLiteral("Search: "), fra1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(twipsRect(120, 240, 945, 315));

    txtSearch = new QLineEdit(fra1);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setGeometry(twipsRect(1080, 225, 1935, 315));
    Label1->setBuddy(txtSearch);

    cmdSearch = new QPushButton(QStringLiteral("&Go..."), fra1);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setToolTip(QStringLiteral("Search"));
    cmdSearch->setGeometry(twipsRect(3120, 150, 615, 375));
    cmdSearch->setAutoDefault(false);

    Combo1 = new QComboBox(fra1);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    // Text typed into the editable box is not added as an item, so the list holds only what the
    // last search returned.
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->setGeometry(twipsRect(120, 585, 4095, 330));

    setTabOrder(txtSearch, cmdSearch);
    setTabOrder(cmdSearch, Combo1);
    setMinimumSize(twipsSize(4335, 975));

    // The filter is what lets eventFilter see Enter before the search box handles it.
    txtSearch->installEventFilter(this);
    connect(cmdSearch, &QPushButton::clicked, this, [this] { userAction(this, [this] { Refresh(); }); });
}

ctlBrowse::~ctlBrowse() = default;

QSize ctlBrowse::sizeHint() const
{
    return twipsSize(4335, 1005);
}

void ctlBrowse::Init()
{
    fra1->setTitle(m_title);
}

// The old list is emptied before the query runs, so a query that fails by throwing leaves an empty
// list rather than results of an earlier search.
void ctlBrowse::Refresh()
{
    BusyCursor busy;
    Combo1->clear();
    LookupSettings s;
    s.table = m_table;
    s.idField = m_idField;
    s.descField = m_descField;
    s.descField2 = m_descField2;
    s.whereClause = m_whereClause;
    const QStringList descriptions =
        LookupQueries(SharedState::current().db()).comboDescriptions(s, txtSearch->text());
    Combo1->addItems(descriptions);
}

bool ctlBrowse::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtSearch && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Key_Return is the main key and Key_Enter the one on the keypad. Other keys go on to the
        // search box as usual.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            userAction(this, [this] { Refresh(); });
            // Not the host dialog's default button as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace Tavrolin
