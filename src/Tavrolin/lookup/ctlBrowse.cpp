/*
 * Lets a host search a code table and offers the matching descriptions in a combo box. The public
 * widget forwards its properties and calls to a private object, which keeps the settings and
 * builds the child widgets. Setting a property only stores the value: the caption appears with
 * Init, and the table is read by Refresh. The button and the Return key reach Refresh through
 * userAction, while a host's own call goes to it directly.
 */
#include "Tavrolin/lookup/ctlBrowse.h"
#include "Tavrolin/lookup/ctlBrowse_p.h"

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

ctlBrowse::ctlBrowse(QWidget* parent) : QWidget(parent), m_d(std::make_unique<ctlBrowsePrivate>(this))
{
    // Called once m_d is set, because init makes this widget the event filter of the search box
    // and that filter goes through m_d. Not to be confused with Init, which the host may call
    // repeatedly.
    m_d->init();
}

// Defaulted here, where ctlBrowsePrivate is complete: the unique_ptr cannot delete the incomplete
// type the header knows.
ctlBrowse::~ctlBrowse() = default;

QString ctlBrowse::Table() const { return m_d->m_s.table; }
void ctlBrowse::setTable(const QString& v) { m_d->m_s.table = v; }
QString ctlBrowse::IDField() const { return m_d->m_s.idField; }
void ctlBrowse::setIDField(const QString& v) { m_d->m_s.idField = v; }
QString ctlBrowse::DescField() const { return m_d->m_s.descField; }
void ctlBrowse::setDescField(const QString& v) { m_d->m_s.descField = v; }
QString ctlBrowse::DescField2() const { return m_d->m_s.descField2; }
void ctlBrowse::setDescField2(const QString& v) { m_d->m_s.descField2 = v; }
QString ctlBrowse::Title() const { return m_d->m_title; }
void ctlBrowse::setTitle(const QString& v) { m_d->m_title = v; }
bool ctlBrowse::AllowAdd() const { return m_d->m_allowAdd; }
void ctlBrowse::setAllowAdd(bool v) { m_d->m_allowAdd = v; }
QString ctlBrowse::WhereClause() const { return m_d->m_s.whereClause; }
void ctlBrowse::setWhereClause(const QString& v) { m_d->m_s.whereClause = v; }
void ctlBrowse::Init() { m_d->Init(); }
void ctlBrowse::Refresh() { m_d->Refresh(); }
QSize ctlBrowse::sizeHint() const { return m_d->sizeHint(); }
QSize ctlBrowse::minimumSizeHint() const { return m_d->minimumSizeHint(); }
bool ctlBrowse::eventFilter(QObject* watched, QEvent* event) { return m_d->eventFilter(watched, event); }

void ctlBrowsePrivate::init()
{
    q->setObjectName(QStringLiteral("ctlBrowse"));

    fra1 = new QGroupBox(q);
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
    // Return in the editable combo box must not add the typed text as a row; the rows come from
    // Refresh alone.
    Combo1->setInsertPolicy(QComboBox::NoInsert);

    QWidget::setTabOrder(txtSearch, cmdSearch);
    QWidget::setTabOrder(cmdSearch, Combo1);

    placeChildren();
    txtSearch->installEventFilter(q);
    QObject::connect(cmdSearch, &QPushButton::clicked, q, [this] { userAction(q, [this] { Refresh(); }); });
}

QSize ctlBrowsePrivate::sizeHint() const
{
    // m_titleExtra is already in pixels, so it is added after the twips are converted.
    return twipsSize(4335, 1005) + QSize(0, m_titleExtra);
}

QSize ctlBrowsePrivate::minimumSizeHint() const
{
    // The extent its children were placed in, which placeChildren keeps as the minimum size;
    // the designed size above it is only the room it likes.
    return q->minimumSize();
}

void ctlBrowsePrivate::placeChildren()
{
    // The designed positions assume a caption drawn on the frame line; where the style puts the
    // caption above the frame, the contents move down by the difference.
    m_titleExtra = qMax(0, fra1->contentsRect().top() - twips(150));
    // With twips(150) at 10 pixels and contents starting at 18, dy is 8: the frame grows by 8 and
    // the children move down by 8. Contents starting at 10 or higher up move nothing.
    const int dy = m_titleExtra;
    fra1->setGeometry(twipsRect(0, 0, 4335, 975).adjusted(0, 0, 0, dy));
    Label1->setGeometry(twipsRect(120, 240, 945, 315).translated(0, dy));
    txtSearch->setGeometry(twipsRect(1080, 225, 1935, 315).translated(0, dy));
    cmdSearch->setGeometry(twipsRect(3120, 150, 615, 375).translated(0, dy));
    Combo1->setGeometry(twipsRect(120, 600, 4095, 330).translated(0, dy));
    q->setMinimumSize(twipsSize(4335, 975) + QSize(0, dy));
    q->updateGeometry();
}

void ctlBrowsePrivate::Init()
{
    fra1->setTitle(m_title);
    // A new title can change where the frame's contents begin, so the offset is worked out again.
    placeChildren();
}

void ctlBrowsePrivate::Refresh()
{
    BusyCursor busy;
    // Emptied before the query, so an exception from it leaves no rows of the previous search
    // behind.
    Combo1->clear();
    const QStringList descriptions =
        LookupQueries(SharedState::current().db()).comboDescriptions(m_s, txtSearch->text());
    // Filling an empty combo box makes its first row current, hence the reset that follows.
    Combo1->addItems(descriptions);
    // The list is offered, nothing is chosen yet: the box stays empty, as after the clear.
    Combo1->setCurrentIndex(-1);
}

bool ctlBrowsePrivate::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtSearch && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            userAction(q, [this] { Refresh(); });
            // Not the host dialog's default button as well.
            return true;
        }
    }
    // The qualified call is needed: a plain q->eventFilter would come straight back here without
    // end.
    return q->QWidget::eventFilter(watched, event);
}

} // namespace Tavrolin
