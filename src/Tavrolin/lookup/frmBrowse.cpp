/*
 * Lays out the search window, fills its grid from one code table and keeps the row the user takes.
 * A caller goes through configure and then setSearchVal, which readies the grid, runs LoadData and
 * blocks in showModal; the choice is read afterwards. The search and select controls lead to
 * LoadData or SelectCurrentRow, run through userAction. Both rely on grid row 0 holding the
 * headers, so data starts at row 1.
 */
#include "Tavrolin/lookup/frmBrowse.h"

#include "Tavrolin/common/SharedState.h"
#include "Tavrolin/platform/db/DbConnection.h"
#include "Tavrolin/platform/ui/BusyCursor.h"
#include "Tavrolin/platform/ui/FlexGrid.h"
#include "Tavrolin/platform/ui/Modal.h"
#include "Tavrolin/platform/ui/Twips.h"
#include "Tavrolin/platform/ui/UserAction.h"
#include "Tavrolin/platform/ui/SharedWindow.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace Tavrolin {

namespace {

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Releasing one of these changes no text, so it must not run the query again: a capital typed with
// Shift gives two releases but needs one search.
bool isModifier(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt
        || key == Qt::Key_Meta || key == Qt::Key_AltGr || key == Qt::Key_CapsLock;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QRect& geometry)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(geometry);
    // Enter belongs to the search box and the grid, never to a default button.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

} // namespace

frmBrowse::frmBrowse(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBrowse"));
    // The children sit at absolute positions without a layout, so the window must not be resized.
    setFixedSize(twipsSize(8385, 7770));
    setSizeGripEnabled(false);

    Label1 = new QLabel(tr("&Find: "), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(twipsRect(120, 165, 900, 285));

    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setGeometry(twipsRect(1080, 135, 1935, 345));
    Label1->setBuddy(txtSearch);

    cmdSearch = button(this, "cmdSearch", tr("&Search"), twipsRect(3120, 120, 1095, 375));
    cmdSearch->setToolTip(tr("Search"));
    cmdClear = button(this, "cmdClear", tr("C&lear"), twipsRect(4320, 120, 1095, 375));

    chkTopRecords = new QCheckBox(tr("&Top 500 Records"), this);
    chkTopRecords->setObjectName(QStringLiteral("chkTopRecords"));
    chkTopRecords->setGeometry(twipsRect(5760, 135, 2500, 345));
    chkTopRecords->setChecked(true);

    Grid1 = new FlexGrid(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setGeometry(twipsRect(120, 600, 6735, 7095));

    cmdSelect = button(this, "cmdSelect", tr("S&elect"), twipsRect(6960, 600, 1335, 375));
    cmdCancel = button(this, "cmdCancel", tr("C&ancel"), twipsRect(6960, 1080, 1335, 375));

    setTabOrder(txtSearch, cmdSearch);
    setTabOrder(cmdSearch, cmdClear);
    setTabOrder(cmdClear, chkTopRecords);
    setTabOrder(chkTopRecords, Grid1);
    setTabOrder(Grid1, cmdSelect);
    setTabOrder(cmdSelect, cmdCancel);

    txtSearch->installEventFilter(this);

    connect(cmdSearch, &QPushButton::clicked, this, [this] { userAction(this, [this] { LoadData(); }); });
    connect(cmdClear, &QPushButton::clicked, this, [this] { txtSearch->clear(); });
    connect(cmdSelect, &QPushButton::clicked, this, [this] { userAction(this, [this] { SelectCurrentRow(); }); });
    // Escape does not pass through here, yet also leaves the choice empty: setSearchVal cleared
    // it, and SelectCurrentRow fills it only when accepting.
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        m_selectedCode.clear();
        m_selectedDescription.clear();
        reject();
    });
    connect(Grid1, &FlexGrid::DblClick, this, [this] { userAction(this, [this] { SelectCurrentRow(); }); });
    connect(Grid1, &FlexGrid::KeyDown, this, [this](int key) {
        if (isEnter(key))
            userAction(this, [this] { SelectCurrentRow(); });
    });
    // Enter pressed with no data row current selects nothing and leaves the window open; its
    // release then reloads the list.
    connect(Grid1, &FlexGrid::KeyUp, this, [this](int key) {
        // After a selection has closed the window the key no longer reaches the grid.
        if (isEnter(key) && isVisible())
            userAction(this, [this] { LoadData(); });
    });

    resetToDesign();
}

frmBrowse::~frmBrowse() = default;

frmBrowse& frmBrowse::shared(QWidget* context)
{
    return sharedWindow<frmBrowse>(SharedState::current().browseWindow, context);
}

void frmBrowse::configure(const LookupConfig& config, const QString& title)
{
    m_config = config;
    setTitle(title);
}

void frmBrowse::setTitle(const QString& title)
{
    setWindowTitle(title);
}

// The window is reused, so a third column or an unticked box from the last showing would otherwise
// carry over. One row means the headers alone.
void frmBrowse::resetToDesign()
{
    Grid1->setRows(1);
    Grid1->setCols(2);
    chkTopRecords->setChecked(true);
}

void frmBrowse::setSearchVal(const QString& text)
{
    resetToDesign();
    txtSearch->setText(text);

    Grid1->setColWidth(0, 1000);
    Grid1->setColWidth(1, 5300);
    Grid1->setColAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
    Grid1->setColAlignment(1, Qt::AlignLeft | Qt::AlignVCenter);

    // A reference, so the field names filled in for empty headers stay in m_config; the caller's
    // own configuration is not touched.
    LookupConfig& c = m_config;
    if (c.header1.isEmpty())
        c.header1 = c.query.idField;
    if (c.header2.isEmpty())
        c.header2 = c.query.descField;
    if (c.header3.isEmpty())
        c.header3 = c.query.descField2;
    Grid1->setTextMatrix(0, 0, c.header1);
    Grid1->setTextMatrix(0, 1, c.header2);
    // The third column takes its room from the second: widths 1000 and 5300 become 1000, 2500 and
    // 2000.
    if (!c.query.descField2.isEmpty()) {
        Grid1->setCols(3);
        Grid1->setColWidth(1, 2500);
        Grid1->setColWidth(2, 2000);
        Grid1->setTextMatrix(0, 2, c.header3);
    }

    m_selectedCode.clear();
    m_selectedDescription.clear();

    // Reads the text and check box set above, so it must follow them. No userAction here: an
    // exception leaves setSearchVal before the window shows.
    LoadData();
    txtSearch->setFocus();
    showModal(*this);
}

void frmBrowse::LoadData()
{
    BusyCursor busy;
    LookupSettings& s = m_config.query;
    if (s.idFieldConcat.isEmpty())
        s.idFieldConcat = s.idField;
    const LookupQueries queries(SharedState::current().db());
    const std::vector<QStringList> rows =
        queries.browseRows(s, txtSearch->text(), chkTopRecords->isChecked() ? kTopRecords : 0);
    // Cut back to the header only after the query has returned, so a query that throws leaves the
    // old rows standing. AddItems then appends below row 0.
    Grid1->setRows(1);
    Grid1->AddItems(rows);
}

// Without a data row (row below 1) nothing happens and the window stays open. Only columns 0 and 1
// are handed back; a second description is for display.
void frmBrowse::SelectCurrentRow()
{
    const int row = Grid1->Row();
    if (row < 1)
        return;
    m_selectedCode = Grid1->TextMatrix(row, 0);
    m_selectedDescription = Grid1->TextMatrix(row, 1);
    accept();
}

bool frmBrowse::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtSearch) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (isEnter(key->key())) {
                userAction(this, [this] { LoadData(); });
                // Consumed, so neither the line edit nor QDialog's own key handling sees this
                // Enter.
                return true;
            }
        } else if (event->type() == QEvent::KeyRelease) {
            // Handled on release because the line edit has taken in the character by then; on the
            // press the text would still lack it.
            auto* key = static_cast<QKeyEvent*>(event);
            // Search as you type from the third character on; Enter has loaded on its press.
            if (isVisible() && !isEnter(key->key()) && !isModifier(key->key())
                && txtSearch->text().size() >= 3)
                userAction(this, [this] { LoadData(); });
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace Tavrolin
