#include "Tavrolin/lookup/ctlBrowse.h"

#include "Tavrolin/common/SharedState.h"
#include "Tavrolin/platform/db/DbConnection.h"
#include "Tavrolin/lookup/LookupQueries.h"
#include "Tavrolin/platform/ui/BusyCursor.h"
#include "Tavrolin/platform/ui/Twips.h"
#include "Tavrolin/platform/ui/UserAction.h"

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

    Label1 = new QLabel(tr("Search: "), fra1);
    Label1->setObjectName(QStringLiteral("Label1"));

    txtSearch = new QLineEdit(fra1);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    Label1->setBuddy(txtSearch);

    cmdSearch = new QPushButton(tr("&Go..."), fra1);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setToolTip(tr("Search"));
    cmdSearch->setAutoDefault(false);

    Combo1 = new QComboBox(fra1);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);

    setTabOrder(txtSearch, cmdSearch);
    setTabOrder(cmdSearch, Combo1);

    placeChildren();
    txtSearch->installEventFilter(this);
    connect(cmdSearch, &QPushButton::clicked, this, [this] { userAction(this, [this] { Refresh(); }); });
}

ctlBrowse::~ctlBrowse() = default;

QSize ctlBrowse::sizeHint() const
{
    return twipsSize(4335, 1005) + QSize(0, m_titleExtra);
}

QSize ctlBrowse::minimumSizeHint() const
{
    // The extent its children were placed in, which placeChildren keeps as the minimum size;
    // the designed size above it is only the room it likes.
    return minimumSize();
}

void ctlBrowse::placeChildren()
{
    // The designed positions assume a caption drawn on the frame line; where the style puts the
    // caption above the frame, the contents move down by the difference.
    m_titleExtra = qMax(0, fra1->contentsRect().top() - twips(150));
    const int dy = m_titleExtra;
    fra1->setGeometry(twipsRect(0, 0, 4335, 975).adjusted(0, 0, 0, dy));
    Label1->setGeometry(twipsRect(120, 240, 945, 315).translated(0, dy));
    txtSearch->setGeometry(twipsRect(1080, 225, 1935, 315).translated(0, dy));
    cmdSearch->setGeometry(twipsRect(3120, 150, 615, 375).translated(0, dy));
    Combo1->setGeometry(twipsRect(120, 600, 4095, 330).translated(0, dy));
    setMinimumSize(twipsSize(4335, 975) + QSize(0, dy));
    updateGeometry();
}

void ctlBrowse::Init()
{
    fra1->setTitle(m_title);
    placeChildren();
}

void ctlBrowse::Refresh()
{
    BusyCursor busy;
    Combo1->clear();
    const QStringList descriptions =
        LookupQueries(SharedState::current().db()).comboDescriptions(m_s, txtSearch->text());
    Combo1->addItems(descriptions);
    // The list is offered, nothing is chosen yet: the box stays empty, as after the clear.
    Combo1->setCurrentIndex(-1);
}

bool ctlBrowse::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtSearch && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            userAction(this, [this] { Refresh(); });
            // Not the host dialog's default button as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace Tavrolin
