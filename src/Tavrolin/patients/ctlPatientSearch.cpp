/*
 * Lists the newest admissions, optionally narrowed by the beginning of a last name, and opens the
 * one picked. The public class hands its calls to a private half that owns the widgets' behaviour
 * and the chosen numbers. Init() prepares the shared connection and fills the list, and the button
 * or Enter in the box fills it again. A double click stores the row's hospital and admission
 * numbers, then runs the choose handler or, without one, opens the demographics. Key presses in
 * the three children pass through eventFilter() first, which changes typed text and moves the
 * focus on Enter.
 */
#include "Tavrolin/patients/ctlPatientSearch.h"
#include "Tavrolin/patients/ctlPatientSearch_p.h"

#include "Tavrolin/banners/frmDemographics.h"
#include "Tavrolin/common/ReferralSources.h"
#include "Tavrolin/common/SharedState.h"
#include "Tavrolin/patients/PatientSearchQueries.h"
#include "Tavrolin/platform/ui/BusyCursor.h"
#include "Tavrolin/platform/ui/FlexGrid.h"
#include "Tavrolin/platform/ui/Twips.h"
#include "Tavrolin/platform/ui/UserAction.h"
#include "Tavrolin/record/ctlPatMaster.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <functional>
#include <memory>

namespace Tavrolin {

namespace {

// Clicking into the search box selects what it holds, so that typing replaces it.
class SearchBox : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    // Optional; the box acts as a plain line edit while this is empty.
    std::function<void()> onClick;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // After the box's own handling, which may place the cursor or clear a selection.
        QLineEdit::mouseReleaseEvent(event);
        // A drag released outside the box is not a click and keeps the selection it made.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onClick)
            onClick();
    }
};

// Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter.
bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// What the key preview makes of a typed text: the quote dropped, letters in upper case.
QString previewed(const QString& typed)
{
    QString text = typed;
    text.remove(u'\'');
    return text.toUpper();
}

} // namespace

ctlPatientSearch::ctlPatientSearch(QWidget* parent) : QWidget(parent), m_d(std::make_unique<ctlPatientSearchPrivate>(this))
{
    // Runs once m_d is set, because the event filter installed in init() forwards to m_d.
    m_d->init();
}

// Defined here, where ctlPatientSearchPrivate is a complete type, as unique_ptr needs to delete
// it.
ctlPatientSearch::~ctlPatientSearch() = default;

DbConnection* ctlPatientSearch::CoNN() const { return m_d->m_con; }
void ctlPatientSearch::setCoNN(DbConnection* connection) { m_d->m_con = connection; }
QString ctlPatientSearch::strIDNum() const { return m_d->m_idNum; }
void ctlPatientSearch::setStrIDNum(const QString& v) { m_d->m_idNum = v; }
QString ctlPatientSearch::strHospNum() const { return m_d->m_hospNum; }
void ctlPatientSearch::setStrHospNum(const QString& v) { m_d->m_hospNum = v; }
void ctlPatientSearch::Init() { m_d->Init(); }
void ctlPatientSearch::setHospNum(const QString& hospNum) { m_d->setHospNum(hospNum); }
void ctlPatientSearch::ShowDemographics() { m_d->ShowDemographics(); }
void ctlPatientSearch::setChooseHandler(std::function<void()> handler) { m_d->m_chooseHandler = std::move(handler); }
void ctlPatientSearch::openHighlighted() { m_d->openCurrentRow(); }
QSize ctlPatientSearch::sizeHint() const { return m_d->sizeHint(); }
QSize ctlPatientSearch::minimumSizeHint() const { return m_d->minimumSizeHint(); }
bool ctlPatientSearch::eventFilter(QObject* watched, QEvent* event) { return m_d->eventFilter(watched, event); }
void ctlPatientSearch::resizeEvent(QResizeEvent* event) { m_d->resizeEvent(event); }

void ctlPatientSearchPrivate::init()
{
    q->setObjectName(QStringLiteral("ctlPatientSearch"));

    auto* search = new SearchBox(q);
    search->setObjectName(QStringLiteral("txtSearch"));
    search->setGeometry(twipsRect(120, 120, 2295, 375));
    search->setToolTip(tr("Beginning of the last name"));
    // Selects from the start, at most 1000 characters; an empty box gives a selection of length 0.
    search->onClick = [search] { search->setSelection(0, qMin(1000, int(search->text().size()))); };
    txtSearch = search;

    cmdSearch = new QPushButton(tr("Search"), q);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setGeometry(twipsRect(2520, 120, 1455, 375));
    // In a dialog an auto-default button is also pressed by Enter typed elsewhere; without this,
    // Enter in the box could start the search twice.
    cmdSearch->setAutoDefault(false);

    grdPatientlist = new FlexGrid(q);
    grdPatientlist->setObjectName(QStringLiteral("grdPatientlist"));
    grdPatientlist->setGeometry(twipsRect(120, 600, 9495, 4215));
    grdPatientlist->setCols(5);
    // Row 0 is the heading row; patients start at row 1.
    grdPatientlist->setRows(1);

    // Enter follows this order too, since eventFilter() moves on with focusNextChild(): box,
    // button, list.
    QWidget::setTabOrder(txtSearch, cmdSearch);
    QWidget::setTabOrder(cmdSearch, grdPatientlist);

    // The key preview: this control sees every key typed in its children before they do.
    for (QWidget* child : {static_cast<QWidget*>(txtSearch), static_cast<QWidget*>(cmdSearch),
                           static_cast<QWidget*>(grdPatientlist)})
        child->installEventFilter(q);

    QObject::connect(cmdSearch, &QPushButton::clicked, q, [this] { userAction(q, [this] { LoadPatientList(); }); });
    QObject::connect(txtSearch, &QLineEdit::returnPressed, q, [this] { userAction(q, [this] { LoadPatientList(); }); });
    QObject::connect(grdPatientlist, &FlexGrid::DblClick, q, [this] { userAction(q, [this] { openCurrentRow(); }); });
}

QSize ctlPatientSearchPrivate::sizeHint() const
{
    return twipsSize(10725, 6000);
}

QSize ctlPatientSearchPrivate::minimumSizeHint() const
{
    return q->sizeHint();
}

void ctlPatientSearchPrivate::resizeEvent(QResizeEvent* event)
{
    q->QWidget::resizeEvent(event);
    // At the designed size the list is as designed; a larger control first gives the list its
    // empty right and bottom margins, down to the margin on its left, then grows it.
    const QSize designed = q->sizeHint();
    // These must be the numbers init() gives the grid, or the list jumps at the first resize.
    const QRect list = twipsRect(120, 600, 9495, 4215);
    const int margin = list.left();
    // QRect::right() is left + width - 1, hence the extra - 1. In twips the designed gap is 10725
    // - 9615 = 1110. A control 300 wider leaves a gap of 810, so the list becomes 11025 - 120 -
    // 810 = 10095 wide, 600 more than designed. From 990 wider on, the gap stays at 120 and the
    // list grows one for one.
    const int right = qMax(margin, designed.width() - list.right() - 1 - qMax(0, q->width() - designed.width()));
    const int bottom = qMax(margin, designed.height() - list.bottom() - 1 - qMax(0, q->height() - designed.height()));
    // The list never gets smaller than designed; a smaller control cuts it off instead.
    grdPatientlist->resize(qMax(list.width(), q->width() - list.left() - right),
                           qMax(list.height(), q->height() - list.top() - bottom));
}

void ctlPatientSearchPrivate::Init()
{
    // Comes first because LoadPatientList() reads through SharedState's connection, not through
    // m_con.
    initSharedConnection(m_con);
    LoadPatientList();
}

void ctlPatientSearchPrivate::setHospNum(const QString&)
{
}

void ctlPatientSearchPrivate::ShowDemographics()
{
    // The record gets the numbers last stored by openCurrentRow() or by the setters, not the row
    // highlighted now.
    frmDemographics::open(q, [this](frmDemographics&, ctlPatMaster& record) {
        record.setHospNum(m_hospNum);
        record.setIdNum(m_idNum);
    });
}

void ctlPatientSearchPrivate::LoadPatientList()
{
    BusyCursor busy;
    // Drops the old patients before the query, so a search that finds nothing leaves just the
    // heading row.
    grdPatientlist->setRows(1);
    // An empty box lists the newest admissions of all patients.
    const std::vector<RecentAdmission> admissions =
        PatientSearchQueries(SharedState::current().db()).recentAdmissions(txtSearch->text(), ctlPatientSearch::kListSize);
    if (admissions.empty())
        return;
    grdPatientlist->setColWidth(2, 2500);
    std::vector<QStringList> rows;
    rows.reserve(admissions.size());
    // openCurrentRow() reads columns 0 and 1 back as the hospital and admission numbers, so keep
    // this order. An admission without a master row shows ", " as its name.
    for (const RecentAdmission& a : admissions)
        rows.push_back({a.hospNum, a.idNum, a.lastName + QStringLiteral(", ") + a.firstName});
    grdPatientlist->AddItems(rows);
}

void ctlPatientSearchPrivate::openCurrentRow()
{
    const int row = grdPatientlist->Row();
    // Row 0 is the heading and a lower number is no row; neither can be opened, and the stored
    // numbers stay as they were.
    if (row < 1)
        return;
    // Stored before the handler runs, so that it can ask the control for strHospNum() and
    // strIDNum().
    m_hospNum = grdPatientlist->TextMatrix(row, 0);
    m_idNum = grdPatientlist->TextMatrix(row, 1);
    if (m_chooseHandler) {
        // A copy: the handler may replace itself.
        const std::function<void()> handler = m_chooseHandler;
        handler();
        return;
    }
    ShowDemographics();
}

// Returning true keeps the event from the child; false lets it through unchanged.
bool ctlPatientSearchPrivate::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return q->QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);

    if (isEnter(key->key())) {
        // The copy sent below comes back through this filter. The flag lets it reach the child;
        // without it each copy would send another, without end.
        if (m_passingEnterOn)
            return false;
        // The Enter goes to the control first, as typed; then the focus moves on as a Tab
        // would move it.
        QPointer<ctlPatientSearch> self(q);
        const std::unique_ptr<QEvent> enter(key->clone());
        m_passingEnterOn = true;
        QCoreApplication::sendEvent(watched, enter.get());
        // Nothing of this object may be touched once the control is gone, not even the flag.
        if (!self)
            return true;
        m_passingEnterOn = false;
        q->focusNextChild();
        return true;
    }

    const QString typed = key->text();
    // Keys that type nothing, such as the arrows, go through as they are.
    if (typed.isEmpty())
        return false;
    const QString text = previewed(typed);
    // This also ends the round trip of the event sent below: "a" is sent again as "A", which
    // previewed() leaves alone, so the second pass lets it through.
    if (text == typed)
        return false;
    // A lone quote leaves no text, so nothing is sent and the key is swallowed.
    if (!text.isEmpty()) {
        // The text of the arriving event is not changed in place; a new event carries the new text
        // with the same key, modifiers, native codes and repeat state.
        QKeyEvent changed(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                          key->nativeVirtualKey(), key->nativeModifiers(), text, key->isAutoRepeat(),
                          quint16(key->count()));
        QCoreApplication::sendEvent(watched, &changed);
    }
    return true;
}

} // namespace Tavrolin
