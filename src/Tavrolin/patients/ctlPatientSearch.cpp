#include "Tavrolin/patients/ctlPatientSearch.h"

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
    std::function<void()> onClick;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // After the box's own handling, which may place the cursor or clear a selection.
        QLineEdit::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onClick)
            onClick();
    }
};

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

ctlPatientSearch::ctlPatientSearch(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ctlPatientSearch"));

    auto* search = new SearchBox(this);
    search->setObjectName(QStringLiteral("txtSearch"));
    search->setGeometry(twipsRect(120, 120, 2295, 375));
    search->setToolTip(tr("Beginning of the last name"));
    search->onClick = [search] { search->setSelection(0, qMin(1000, int(search->text().size()))); };
    txtSearch = search;

    cmdSearch = new QPushButton(tr("Search"), this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setGeometry(twipsRect(2520, 120, 1455, 375));
    cmdSearch->setAutoDefault(false);

    grdPatientlist = new FlexGrid(this);
    grdPatientlist->setObjectName(QStringLiteral("grdPatientlist"));
    grdPatientlist->setGeometry(twipsRect(120, 600, 9495, 4215));
    grdPatientlist->setCols(5);
    grdPatientlist->setRows(1);

    setTabOrder(txtSearch, cmdSearch);
    setTabOrder(cmdSearch, grdPatientlist);

    // The key preview: this control sees every key typed in its children before they do.
    for (QWidget* child : {static_cast<QWidget*>(txtSearch), static_cast<QWidget*>(cmdSearch),
                           static_cast<QWidget*>(grdPatientlist)})
        child->installEventFilter(this);

    connect(cmdSearch, &QPushButton::clicked, this, [this] { userAction(this, [this] { LoadPatientList(); }); });
    connect(txtSearch, &QLineEdit::returnPressed, this, [this] { userAction(this, [this] { LoadPatientList(); }); });
    connect(grdPatientlist, &FlexGrid::DblClick, this, [this] { userAction(this, [this] { openCurrentRow(); }); });
}

ctlPatientSearch::~ctlPatientSearch() = default;

QSize ctlPatientSearch::sizeHint() const
{
    return twipsSize(10725, 6000);
}

QSize ctlPatientSearch::minimumSizeHint() const
{
    return sizeHint();
}

void ctlPatientSearch::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // At the designed size the list is as designed; a larger control first gives the list its
    // empty right and bottom margins, down to the margin on its left, then grows it.
    const QSize designed = sizeHint();
    const QRect list = twipsRect(120, 600, 9495, 4215);
    const int margin = list.left();
    const int right = qMax(margin, designed.width() - list.right() - 1 - qMax(0, width() - designed.width()));
    const int bottom = qMax(margin, designed.height() - list.bottom() - 1 - qMax(0, height() - designed.height()));
    grdPatientlist->resize(qMax(list.width(), width() - list.left() - right),
                           qMax(list.height(), height() - list.top() - bottom));
}

void ctlPatientSearch::Init()
{
    initSharedConnection(m_con);
    LoadPatientList();
}

void ctlPatientSearch::setHospNum(const QString&)
{
}

void ctlPatientSearch::ShowDemographics()
{
    frmDemographics::open(this, [this](frmDemographics&, ctlPatMaster& record) {
        record.setHospNum(m_hospNum);
        record.setIdNum(m_idNum);
    });
}

void ctlPatientSearch::LoadPatientList()
{
    BusyCursor busy;
    grdPatientlist->setRows(1);
    const std::vector<RecentAdmission> admissions =
        PatientSearchQueries(SharedState::current().db()).recentAdmissions(txtSearch->text(), kListSize);
    if (admissions.empty())
        return;
    grdPatientlist->setColWidth(2, 2500);
    std::vector<QStringList> rows;
    rows.reserve(admissions.size());
    for (const RecentAdmission& a : admissions)
        rows.push_back({a.hospNum, a.idNum, a.lastName + QStringLiteral(", ") + a.firstName});
    grdPatientlist->AddItems(rows);
}

void ctlPatientSearch::openCurrentRow()
{
    const int row = grdPatientlist->Row();
    if (row < 1)
        return;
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

bool ctlPatientSearch::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);

    if (isEnter(key->key())) {
        if (m_passingEnterOn)
            return false;
        // The Enter goes to the control first, as typed; then the focus moves on as a Tab
        // would move it.
        QPointer<ctlPatientSearch> self(this);
        const std::unique_ptr<QEvent> enter(key->clone());
        m_passingEnterOn = true;
        QCoreApplication::sendEvent(watched, enter.get());
        if (!self)
            return true;
        m_passingEnterOn = false;
        focusNextChild();
        return true;
    }

    const QString typed = key->text();
    if (typed.isEmpty())
        return false;
    const QString text = previewed(typed);
    if (text == typed)
        return false;
    if (!text.isEmpty()) {
        QKeyEvent changed(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                          key->nativeVirtualKey(), key->nativeModifiers(), text, key->isAutoRepeat(),
                          quint16(key->count()));
        QCoreApplication::sendEvent(watched, &changed);
    }
    return true;
}

} // namespace Tavrolin
