/*
 * Builds and runs the address block: a street box, five browse fields (barangay, municipality,
 * province, zip code, country) and a search row that can cover the street. ctlAddress only
 * forwards to ctlAddressPrivate, which holds the widgets and the state. Choosing in one field runs
 * a handler that fills or narrows the related ones, and a place picked in the search goes through
 * the same handlers. These cascades run inside wholeOrNothing(), so an error on the way puts the
 * street and the five fields back as they were. The search's matches and its list model are kept
 * row for row alike.
 */
#include "Tavrolin/entry/ctlAddress.h"
#include "Tavrolin/entry/ctlAddress_p.h"

#include "Tavrolin/common/SharedState.h"
#include "Tavrolin/entry/AddressFinder.h"
#include "Tavrolin/entry/TypingLimit.h"
#include "Tavrolin/lookup/CodeTables.h"
#include "Tavrolin/lookup/ctlBrowseList.h"
#include "Tavrolin/platform/ui/AnyLength.h"
#include "Tavrolin/platform/ui/TextWidth.h"
#include "Tavrolin/platform/ui/Twips.h"
#include "Tavrolin/platform/ui/UserAction.h"
#include "Tavrolin/lookup/ctlBrowseList_p.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmapCache>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStringListModel>
#include <QToolButton>

namespace Tavrolin {

namespace {

// Written as the country field's Value, not as its code.
const QString kDefaultCountry = QStringLiteral("Philippines");

// Room of the rows' descriptions: the code boxes end just inside the block's right edge.
constexpr int kDescriptionWidth = 2745;
// In twips, like the width above. The country row gives up this much and a gap of 15, so its
// description is 2745 - 450 - 15 = 2280 wide.
constexpr int kClearWidth = 450;

// Creates one browse field and configures it before it is placed. The parent owns the field, so
// the caller only keeps the pointer.
ctlBrowseList* makeField(QWidget* parent, const char* name, const LookupConfig& config, const QRect& geometry)
{
    auto* field = new ctlBrowseList(parent);
    field->setObjectName(QString::fromLatin1(name));
    // The field sits left of the block's edge so that its description box lines up with the
    // street box; its caption is set flush right so that the part cut off is blank.
    ctlBrowseListPrivate::get(field)->configure(config.withCaptionAlignment(Qt::AlignRight | Qt::AlignVCenter));
    field->setGeometry(geometry);
    return field;
}

// Places offered at a time in the search's list.
constexpr int kFoundPlaces = 8;

// A magnifying glass, drawn so that it needs no icon theme; once for the blocks of a size.
QIcon findIcon(int size)
{
    // The size is part of the key, so blocks with different icon sizes do not share a picture. The
    // cache may drop an entry at any time; the icon is then drawn again.
    const QString key = QStringLiteral("Tavrolin.ctlAddress.find.%1").arg(size);
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        // Drawn at twice the size and marked with a pixel ratio of 2 below: for size 9 the pixmap
        // is 18 by 18 pixels but still counts as 9 by 9, and stays sharp on dense screens.
        pixmap = QPixmap(size * 2, size * 2);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(40, 40, 40), size * 0.22));
        const double r = size * 0.55;
        p.drawEllipse(QPointF(size * 0.85, size * 0.85), r, r);
        p.drawLine(QPointF(size * 1.25, size * 1.25), QPointF(size * 1.8, size * 1.8));
        // Painting has to end before the pixmap is changed and copied into the cache.
        p.end();
        pixmap.setDevicePixelRatio(2);
        QPixmapCache::insert(key, pixmap);
    }
    return QIcon(pixmap);
}

} // namespace

ctlAddress::ctlAddress(QWidget* parent) : QWidget(parent), m_d(std::make_unique<ctlAddressPrivate>(this))
{
    // Runs only once m_d is set: a resize or font change during the build comes back through
    // ctlAddress's event handlers, which call m_d.
    m_d->init();
}

ctlAddress::~ctlAddress() = default;

QString ctlAddress::MyAddressType() const { return m_d->m_addressType; }
void ctlAddress::setMyAddressType(const QString& v) { m_d->m_addressType = v; }
bool ctlAddress::pblnBottonClick() const { return m_d->m_buttonClick; }
void ctlAddress::setpblnBottonClick(bool v) { m_d->m_buttonClick = v; }
bool ctlAddress::SearchBarangay() const { return m_d->m_searchBarangay; }
void ctlAddress::setSearchBarangay(bool v) { m_d->m_searchBarangay = v; }
void ctlAddress::setUsesCountry(bool uses) { m_d->setUsesCountry(uses); }
QString ctlAddress::HouseNo() const { return m_d->HouseNo(); }
void ctlAddress::setHouseNo(const QString& v) { m_d->setHouseNo(v); }
QString ctlAddress::Barangay() const { return m_d->Barangay(); }
void ctlAddress::setBarangay(const QString& v) { m_d->setBarangay(v); }
QString ctlAddress::Municipality() const { return m_d->Municipality(); }
void ctlAddress::setMunicipality(const QString& key) { m_d->setMunicipality(key); }
QString ctlAddress::ZipcodeName() const { return m_d->ZipcodeName(); }
void ctlAddress::setZipcodeName(const QString& v) { m_d->setZipcodeName(v); }
QString ctlAddress::Zipcode() const { return m_d->Zipcode(); }
void ctlAddress::setZipcode(const QString& v) { m_d->setZipcode(v); }
QString ctlAddress::Country() const { return m_d->Country(); }
void ctlAddress::setCountry(const QString& v) { m_d->setCountry(v); }
QString ctlAddress::LandLine() const { return m_d->LandLine(); }
void ctlAddress::setLandLine(const QString& v) { m_d->setLandLine(v); }
void ctlAddress::clear() { m_d->clear(); }
QSize ctlAddress::sizeHint() const { return m_d->sizeHint(); }
QSize ctlAddress::minimumSizeHint() const { return m_d->minimumSizeHint(); }
bool ctlAddress::findAddressShown() const { return m_d->m_findShown; }
void ctlAddress::setFindAddressShown(bool shown) { m_d->setFindAddressShown(shown); }
void ctlAddress::openFindAddress() { m_d->openFindAddress(); }
std::vector<AddressMatch> ctlAddress::findAddressResults() const { return m_d->findAddressResults(); }
void ctlAddress::chooseFoundAddress(int row) { m_d->chooseFoundAddress(row); }
bool ctlAddress::eventFilter(QObject* watched, QEvent* event) { return m_d->eventFilter(watched, event); }
void ctlAddress::changeEvent(QEvent* event) { m_d->changeEvent(event); }
void ctlAddress::resizeEvent(QResizeEvent* event) { m_d->resizeEvent(event); }

// Out of line: the parts it owns are complete only here.
ctlAddressPrivate::ctlAddressPrivate(ctlAddress* q) : q(q) {}
ctlAddressPrivate::~ctlAddressPrivate() = default;

// Creates the widgets as children of the block, which owns them, and wires them up. The fields
// must exist before the tab order and the handlers that name them, and the search row before
// placeFindRow() measures its caption.
void ctlAddressPrivate::init()
{
    q->setObjectName(QStringLiteral("ctlAddress"));

    lblStreet = new QLabel(tr("No./Street:"), q);
    lblStreet->setObjectName(QStringLiteral("lblStreet"));
    lblStreet->setGeometry(twipsRect(30, 60, 1350, 255));
    lblStreet->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    txtHouseStreet = new QLineEdit(q);
    txtHouseStreet->setObjectName(QStringLiteral("txtHouseStreet"));
    txtHouseStreet->setGeometry(twipsRect(1440, 0, 3570, 315));
    // A person can type up to 100 characters here. Code that sets the street goes through
    // m_streetLimit's write(), so that a longer stored value stays whole.
    m_streetLimit = new TypingLimit(txtHouseStreet, 100);
    lblStreet->setBuddy(txtHouseStreet);

    // The rows follow one another every 360 twips. A field starts at -360 and is 5655 wide, so it
    // ends at 5295, the block's own width in sizeHint().
    ctlBrowseListBarangay = makeField(q, "ctlBrowseListBarangay",
                                      CodeTables::barangays().withTitle(tr("Barangay")),
                                      twipsRect(-360, 360, 5655, 375));
    ctlBrowseListMunicipality = makeField(q, "ctlBrowseListMunicipality",
                                          CodeTables::municipalities().withTitle(tr("Municipality")),
                                          twipsRect(-360, 720, 5655, 375));
    ctlBrowseListProvince = makeField(q, "ctlBrowseListProvince",
                                      CodeTables::provinces().withTitle(tr("Province")),
                                      twipsRect(-360, 1080, 5655, 375));
    ctlBrowseListZipCodeName = makeField(q, "ctlBrowseListZipCodeName",
                                         CodeTables::zipCodes().withTitle(tr("ZipCode")),
                                         twipsRect(-360, 1440, 5655, 375));

    // The country row has a frame of its own so that setUsesCountry() can hide it as a whole. The
    // "clr" button is not in that frame and stays visible.
    fraCountry = new QFrame(q);
    fraCountry->setObjectName(QStringLiteral("fraCountry"));
    fraCountry->setFrameShape(QFrame::NoFrame);
    fraCountry->setGeometry(twipsRect(120, 1800, 5655, 375));
    // Inside the frame, which starts at 120, an x of -480 comes out at -360 in the block, in line
    // with the other fields.
    ctlBrowseListCountry = makeField(fraCountry, "ctlBrowseListCountry",
                                     CodeTables::countries().withTitle(tr("Country")),
                                     twipsRect(-480, 0, 5895, 375));
    // The rows' descriptions take the room up to the block's right edge, so that a town and
    // its province read whole; the country row keeps its search button and code box in the
    // same column and leaves the end of its description's room to "clr".
    for (ctlBrowseList* field : {ctlBrowseListBarangay, ctlBrowseListMunicipality, ctlBrowseListProvince,
                                 ctlBrowseListZipCodeName})
        ctlBrowseListPrivate::get(field)->setDescriptionWidth(kDescriptionWidth);
    ctlBrowseListPrivate::get(ctlBrowseListCountry)->setDescriptionWidth(kDescriptionWidth, kDescriptionWidth - kClearWidth - 15);

    cmdClear = new QPushButton(tr("clr"), q);
    cmdClear->setObjectName(QStringLiteral("cmdClear"));
    // The description column starts at -360 + 1800 = 1440, under the street box, and ends at 1440
    // + 2745 = 4185. The button takes its last 450 twips, from 3735 on.
    cmdClear->setGeometry(twipsRect(-360 + 1800 + kDescriptionWidth - kClearWidth, 1800, kClearWidth, 285));
    // In a dialog, Enter could otherwise press this button and empty the address.
    cmdClear->setAutoDefault(false);
    // The button lies over the country row's area, so it has to stay above that frame to be seen
    // and clicked.
    cmdClear->raise();

    // Below the rows, never shown: the landline kept for the embedding code.
    fraHidden = new QFrame(q);
    fraHidden->setObjectName(QStringLiteral("fraHidden"));
    fraHidden->setGeometry(twipsRect(120, 2280, 5655, 375));
    fraHidden->hide();
    txtLandline = new QLineEdit(fraHidden);
    txtLandline->setAccessibleName(tr("Landline"));
    txtLandline->setObjectName(QStringLiteral("txtLandline"));
    holdAnyLength(txtLandline);

    // Each call puts the second widget right after the first, so the chain is built from the top
    // row down.
    QWidget::setTabOrder(txtHouseStreet, ctlBrowseListBarangay);
    QWidget::setTabOrder(ctlBrowseListBarangay, ctlBrowseListMunicipality);
    QWidget::setTabOrder(ctlBrowseListMunicipality, ctlBrowseListProvince);
    QWidget::setTabOrder(ctlBrowseListProvince, ctlBrowseListZipCodeName);
    QWidget::setTabOrder(ctlBrowseListZipCodeName, ctlBrowseListCountry);
    QWidget::setTabOrder(ctlBrowseListCountry, cmdClear);

    // The fields call these as plain calls, inside whatever started the change: a host's write
    // gets the error back, a person's choice runs in the field's user-action guard.
    ctlBrowseListPrivate::get(ctlBrowseListBarangay)->addSelectionHandler([this] { wholeOrNothing([this] { onBarangayChosen(); }); });
    ctlBrowseListPrivate::get(ctlBrowseListMunicipality)->addSelectionHandler([this] { wholeOrNothing([this] { onMunicipalityChosen(); }); });
    ctlBrowseListPrivate::get(ctlBrowseListProvince)->addSelectionHandler([this] { wholeOrNothing([this] { onProvinceChosen(); }); });
    // The country has no handler, since no other field follows from it.
    ctlBrowseListPrivate::get(ctlBrowseListZipCodeName)->addSelectionHandler([this] { wholeOrNothing([this] { onZipCodeChosen(); }); });

    // The tooltip gives the whole street where the box is too narrow for it.
    QObject::connect(txtHouseStreet, &QLineEdit::textChanged, txtHouseStreet, &QWidget::setToolTip);
    // wholeOrNothing() is the inner call, so the block is already restored when userAction() gets
    // to see the error.
    QObject::connect(cmdClear, &QPushButton::clicked, q,
            [this] { userAction(q, [this] { wholeOrNothing([this] { cmdClear_Click(); }); }); });

    // The search: a button in the room right of the street box, and a row over the street row.
    cmdFindAddress = new QToolButton(q);
    cmdFindAddress->setObjectName(QStringLiteral("cmdFindAddress"));
    // The street box ends at 1440 + 3570 = 5010; the button follows after a gap of 15 and ends at
    // 5295, the block's edge.
    cmdFindAddress->setGeometry(twipsRect(5025, 15, 270, 285));
    cmdFindAddress->setIcon(findIcon(twips(270) / 2));
    cmdFindAddress->setToolTip(tr("Find address (Ctrl+F)"));
    cmdFindAddress->setAccessibleName(tr("Find address"));
    cmdFindAddress->setAutoRaise(true);
    // The button takes focus by mouse only, which keeps it out of the Tab order of the rows.
    cmdFindAddress->setFocusPolicy(Qt::ClickFocus);
    fraFindAddress = new QFrame(q);
    fraFindAddress->setObjectName(QStringLiteral("fraFindAddress"));
    fraFindAddress->setFrameShape(QFrame::NoFrame);
    // The row covers the street row without hiding it; without a filled background the street
    // would show through.
    fraFindAddress->setAutoFillBackground(true);
    fraFindAddress->setGeometry(twipsRect(0, 0, 5295, 345));
    lblFindAddress = new QLabel(tr("Find address:"), fraFindAddress);
    lblFindAddress->setObjectName(QStringLiteral("lblFindAddress"));
    lblFindAddress->setGeometry(twipsRect(30, 60, 1350, 255));
    lblFindAddress->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtFindAddress = new QLineEdit(fraFindAddress);
    txtFindAddress->setObjectName(QStringLiteral("txtFindAddress"));
    txtFindAddress->setGeometry(twipsRect(1440, 0, 3570, 315));
    txtFindAddress->setPlaceholderText(tr("barangay, town, province or zip code"));
    txtFindAddress->setClearButtonEnabled(false);
    lblFindAddress->setBuddy(txtFindAddress);
    fraFindAddress->hide();
    placeFindRow();

    m_findModel = new QStringListModel(q);
    // Escape, the keys that reopen the list, and loss of focus are handled in eventFilter().
    txtFindAddress->installEventFilter(q);

    QObject::connect(cmdFindAddress, &QToolButton::clicked, q, &ctlAddress::openFindAddress);
    auto* shortcut = new QShortcut(QKeySequence::Find, q);
    // Ctrl+F works only while the focus is inside this block, so several blocks in one window do
    // not compete for the key.
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(shortcut, &QShortcut::activated, q, [this] {
        if (m_findShown && q->isEnabled())
            openFindAddress();
    });
    // textEdited reports a person's typing only, so clearing the box from code starts no search.
    QObject::connect(txtFindAddress, &QLineEdit::textEdited, q,
            [this](const QString& text) { userAction(q, [&] { onFindTextEdited(text); }); });

    // The height its rows need; the width is the frame's that holds it.
    q->setMinimumHeight(twips(2175));
}

QSize ctlAddressPrivate::sizeHint() const
{
    // The width reaches the search button's right edge (5025 + 270) and the height the country
    // row's end (1800 + 375). The hidden landline frame at 2280 lies below that.
    return twipsSize(5295, 2175);
}

QSize ctlAddressPrivate::minimumSizeHint() const
{
    return q->sizeHint();
}

void ctlAddressPrivate::setFindAddressShown(bool shown)
{
    m_findShown = shown;
    cmdFindAddress->setVisible(shown);
    // Without its button the search must not stay open over the street row.
    if (!shown)
        closeFindAddress();
}

void ctlAddressPrivate::openFindAddress()
{
    if (!m_findShown)
        return;
    fraFindAddress->show();
    fraFindAddress->raise();
    txtFindAddress->setFocus(Qt::ShortcutFocusReason);
    // Text is left in the box when the row closed because the focus moved on. Selecting it lets
    // the next typing replace it.
    txtFindAddress->selectAll();
}

QCompleter* ctlAddressPrivate::findCompleter()
{
    // The completer and its popup are made at the first list shown, so m_findCompleter may still
    // be null elsewhere and is tested there.
    if (m_findCompleter != nullptr)
        return m_findCompleter;
    m_findCompleter = new QCompleter(m_findModel, q);
    // The places are already found and ranked. Filtering by prefix would drop good ones: "baler
    // sabang" is not the beginning of "Sabang, Baler, Aurora 3200".
    m_findCompleter->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_findCompleter->setMaxVisibleItems(kFoundPlaces);
    // The completer is attached by setWidget() instead of the box's setCompleter(), so the list
    // opens only where showFoundList() asks for it.
    m_findCompleter->setWidget(txtFindAddress);
    m_findCompleter->popup()->setObjectName(QStringLiteral("lstFindAddress"));
    // With nothing filtered, the row in the list is also the row in m_found.
    QObject::connect(m_findCompleter, qOverload<const QModelIndex&>(&QCompleter::activated), q,
            [this](const QModelIndex& index) { userAction(q, [&] { chooseFoundAddress(index.row()); }); });
    return m_findCompleter;
}

void ctlAddressPrivate::closeFindAddress()
{
    if (m_findCompleter != nullptr)
        m_findCompleter->popup()->hide();
    // Asked before the row is hidden, because hiding a widget takes the focus away from it.
    const bool hadFocus = fraFindAddress->isAncestorOf(QApplication::focusWidget());
    fraFindAddress->hide();
    // The street gets the focus only if the search row had it; a person who has moved on to
    // another field stays there.
    if (hadFocus)
        txtHouseStreet->setFocus(Qt::OtherFocusReason);
}

void ctlAddressPrivate::placeFindRow()
{
    if (cmdFindAddress == nullptr)
        return;   // a resize or font change while the block is being built
    // A caption wider than its designed width in the current font takes the room from its box.
    const QRect label = twipsRect(30, 60, 1350, 255);
    // Both rectangles start from the design at every call, so repeated font changes and resizes do
    // not add up.
    const QRect box = twipsRect(1440, 0, 3570, 315);
    // With a label 90 pixels wide and a caption of 100, extra is 100 + 4 - 90 = 14: the label
    // grows by 14 and the box starts 14 further right, its right end unmoved.
    const int extra = std::max(0, textWidth(lblFindAddress->font(), lblFindAddress->text()) + 4 - label.width());
    lblFindAddress->setGeometry(label.adjusted(0, 0, extra, 0));
    txtFindAddress->setGeometry(box.adjusted(extra, 0, 0, 0));
    // The button keeps to the block, which takes its frame's width (a pixel less than designed
    // in some fonts).
    QRect button = twipsRect(5025, 15, 270, 285);
    // QRect::right() is the last pixel inside, so it may be at most width - 1. In a block 352
    // pixels wide, a button whose right is 352 moves to 351.
    if (button.right() >= q->width())
        button.moveRight(q->width() - 1);
    cmdFindAddress->setGeometry(button);
}

void ctlAddressPrivate::resizeEvent(QResizeEvent* event)
{
    q->QWidget::resizeEvent(event);
    placeFindRow();
}

void ctlAddressPrivate::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        placeFindRow();
    q->QWidget::changeEvent(event);
}

bool ctlAddressPrivate::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != txtFindAddress)
        return q->QWidget::eventFilter(watched, event);
    // While the list is open its keys belong to the completer, so the handling below applies only
    // when it is closed.
    const bool listShown = m_findCompleter != nullptr && m_findCompleter->popup()->isVisible();
    if (event->type() == QEvent::KeyPress && !listShown) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Returning true stops Escape here; a dialog holding the block would otherwise close on
        // it.
        if (key == Qt::Key_Escape) {
            txtFindAddress->clear();
            closeFindAddress();
            return true;
        }
        // The list closed by Escape comes back with the arrows or Enter.
        if ((key == Qt::Key_Down || key == Qt::Key_Return || key == Qt::Key_Enter) && !m_found.empty()) {
            showFoundList();
            return true;
        }
    }
    // Leaving the box for another field closes the row, so that the street shows again.
    if (event->type() == QEvent::FocusOut && !listShown) {
        // Opening a popup and switching to another window also take the focus, but the person has
        // not left the search then, so the row stays open.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            QMetaObject::invokeMethod(q, [this] {
                // Runs after the focus change is complete, and so sees where the focus ended up.
                // If it came back to the box, or the list has opened meanwhile, the row stays.
                if (!txtFindAddress->hasFocus() && !(m_findCompleter != nullptr && m_findCompleter->popup()->isVisible()))
                    closeFindAddress();
            }, Qt::QueuedConnection);
    }
    return q->QWidget::eventFilter(watched, event);
}

AddressFinder& ctlAddressPrivate::finder()
{
    // One finder per connection: a host that hands over another gets answers from that one.
    const DbConnection& db = SharedState::current().db();
    // A finder holds a reference to its connection and the tables it has read, so neither may
    // outlast a change of connection. For the same connection it is kept, and its tables are not
    // read again.
    if (!m_finder || m_finderDb != &db) {
        m_finder = std::make_unique<AddressFinder>(db);
        m_finderDb = &db;
    }
    return *m_finder;
}

void ctlAddressPrivate::onFindTextEdited(const QString& text)
{
    // Emptied before the search, so that if find() raises, a row still listed is out of range for
    // chooseFoundAddress() and cannot bring back an old place.
    m_found.clear();
    m_found = finder().find(text, kFoundPlaces);
    QStringList labels;
    for (const AddressMatch& m : m_found)
        labels << m.label();
    m_findModel->setStringList(labels);
    // Nothing found: an open list is hidden, but none is created just for that.
    if (labels.isEmpty()) {
        if (m_findCompleter != nullptr)
            m_findCompleter->popup()->hide();
        return;
    }
    showFoundList();
}

void ctlAddressPrivate::showFoundList()
{
    // As wide as the longest place needs (the box is narrower than most labels), within the screen.
    QCompleter* completer = findCompleter();
    QAbstractItemView* list = completer->popup();
    // At least as wide as the box, and wide enough for the longest label plus four average
    // characters: a label of 300 pixels with characters of 7 needs 328. The cap at half the screen
    // comes last and wins over both.
    int width = txtFindAddress->width();
    for (const QString& label : m_findModel->stringList())
        width = std::max(width, list->fontMetrics().horizontalAdvance(label) + list->fontMetrics().averageCharWidth() * 4);
    if (const QScreen* screen = txtFindAddress->screen())
        width = std::min(width, screen->availableGeometry().width() / 2);
    completer->complete(QRect(0, 0, width, txtFindAddress->height()));
    // The best match is made current, so Enter takes it without an arrow key.
    list->setCurrentIndex(m_findModel->index(0));
}

std::vector<AddressMatch> ctlAddressPrivate::findAddressResults() const
{
    return m_found;
}

void ctlAddressPrivate::chooseFoundAddress(int row)
{
    // The row may come from a host as well as from the list; one outside the matches is ignored.
    if (row < 0 || row >= int(m_found.size()))
        return;
    // A copy, since the fields raise events while the match is applied and a host answering one
    // with clear() would empty m_found.
    const AddressMatch match = m_found[size_t(row)];
    // If this raises, the lines below do not run, and the search text and its matches stay for
    // another try.
    wholeOrNothing([&] { applyMatch(match); });
    txtFindAddress->clear();
    m_found.clear();
    m_findModel->setStringList({});
    closeFindAddress();
    txtHouseStreet->setFocus(Qt::OtherFocusReason);
}

// Each field is chosen as its browse dialog's choice would be, so that the block's own
// reactions fill the rest and its fields raise their events: the barangay (which brings its
// municipality, province, the municipality's first zip code and the country) or the
// municipality alone, then the zip code when the place found is another of the municipality's.
void ctlAddressPrivate::applyMatch(const AddressMatch& match)
{
    if (!match.barangay.isEmpty()) {
        // A barangay field's ValueID is the key of its municipality and its Value the barangay's
        // name, which is what onBarangayChosen() builds on.
        ctlBrowseListPrivate::get(ctlBrowseListBarangay)->choose(match.municipalityKey, match.barangay);
    } else {
        // A barangay of another place would not belong to the municipality chosen.
        if (!ctlBrowseListBarangay->Value().isEmpty() && ctlBrowseListBarangay->ValueID() != match.municipalityKey)
            ctlBrowseListBarangay->setValueID(QString());
        ctlBrowseListPrivate::get(ctlBrowseListMunicipality)->choose(match.municipalityKey, match.municipality);
    }
    // Comes last, because the municipality's cascade looks up a zip code itself and would replace
    // this one. If that already found 3200 and the match says 3200, nothing is chosen again. The
    // text "Baler, Aurora" is what onZipCodeChosen() then uses to find the municipality.
    if (!match.zipCode.isEmpty() && ctlBrowseListZipCodeName->ValueID() != match.zipCode)
        ctlBrowseListPrivate::get(ctlBrowseListZipCodeName)->choose(match.zipCode, match.municipality + QStringLiteral(", ") + match.province);
}

void ctlAddressPrivate::setUsesCountry(bool uses)
{
    fraCountry->setVisible(uses);
}

QString ctlAddressPrivate::HouseNo() const
{
    return txtHouseStreet->text();
}

void ctlAddressPrivate::setHouseNo(const QString& v)
{
    m_streetLimit->write(v);
}

QString ctlAddressPrivate::Barangay() const
{
    return ctlBrowseListBarangay->Value();
}

void ctlAddressPrivate::setBarangay(const QString& v)
{
    ctlBrowseListBarangay->setValue(v);
}

QString ctlAddressPrivate::Municipality() const
{
    return ctlBrowseListMunicipality->ValueID();
}

void ctlAddressPrivate::setMunicipality(const QString& key)
{
    // A key set by code fills in the province and the country. Unlike onMunicipalityChosen(), this
    // does not itself look up a zip code or narrow the barangays.
    wholeOrNothing([&] {
        ctlBrowseListMunicipality->setValueID(key);
        SetProvinceFromMunicipality();
        SetDefaultCountry();
    });
}

QString ctlAddressPrivate::ZipcodeName() const
{
    return ctlBrowseListZipCodeName->Value();
}

void ctlAddressPrivate::setZipcodeName(const QString& v)
{
    ctlBrowseListZipCodeName->setValue(v);
}

QString ctlAddressPrivate::Zipcode() const
{
    return ctlBrowseListZipCodeName->ValueID();
}

void ctlAddressPrivate::setZipcode(const QString& v)
{
    ctlBrowseListZipCodeName->setValueID(v);
}

QString ctlAddressPrivate::Country() const
{
    return ctlBrowseListCountry->Value();
}

void ctlAddressPrivate::setCountry(const QString& v)
{
    ctlBrowseListCountry->setValue(v);
}

QString ctlAddressPrivate::LandLine() const
{
    return txtLandline->text();
}

void ctlAddressPrivate::setLandLine(const QString& v)
{
    txtLandline->setText(v);
}

void ctlAddressPrivate::clear()
{
    // Empties the block for code, the landline and the search included. The country is left blank
    // here, where cmdClear_Click() writes the default one.
    m_streetLimit->write(QString());
    for (ctlBrowseList* field : {ctlBrowseListBarangay, ctlBrowseListMunicipality, ctlBrowseListProvince,
                                 ctlBrowseListZipCodeName, ctlBrowseListCountry}) {
        // Starts from the field's present state and blanks only the code and description, so that
        // whatever else Shown carries, such as the restriction of the provinces, goes back
        // unchanged.
        ctlBrowseListPrivate::Shown empty = ctlBrowseListPrivate::get(field)->shown();
        empty.code.clear();
        empty.description.clear();
        // The barangays and municipalities are restricted only by the cascade.
        if (field == ctlBrowseListBarangay || field == ctlBrowseListMunicipality) {
            empty.whereClause.clear();
            empty.whereValues.clear();
        }
        ctlBrowseListPrivate::get(field)->restore(empty);
    }
    txtLandline->clear();
    txtFindAddress->clear();
    m_found.clear();
    m_findModel->setStringList({});
    closeFindAddress();
}

// Runs a change and, if it raises, puts back the street and the five fields and passes the error
// on. Calls may nest, as when a found place is applied and a field's handler opens its own: the
// inner one returns to its own start, the outer one then to the state before the whole change. The
// landline and the search are not covered.
void ctlAddressPrivate::wholeOrNothing(const std::function<void()>& change)
{
    const QString houseNo = HouseNo();
    std::vector<std::pair<ctlBrowseList*, ctlBrowseListPrivate::Shown>> before;
    for (ctlBrowseList* field : {ctlBrowseListBarangay, ctlBrowseListMunicipality, ctlBrowseListProvince,
                                 ctlBrowseListZipCodeName, ctlBrowseListCountry})
        before.emplace_back(field, ctlBrowseListPrivate::get(field)->shown());
    try {
        change();
    } catch (...) {
        // write() and not setText(), in keeping with setHouseNo(), so that a street longer than
        // the typing limit comes back whole.
        m_streetLimit->write(houseNo);
        for (const auto& [field, shown] : before)
            ctlBrowseListPrivate::get(field)->restore(shown);
        // The same error goes on to the host that wrote the value or to the guard around a
        // person's action.
        throw;
    }
}

void ctlAddressPrivate::SetProvinceFromMunicipality()
{
    // The key has the form "pp-mm", so "03-14" gives province "03". An empty key gives an empty
    // province.
    ctlBrowseListProvince->setValueID(ctlBrowseListMunicipality->ValueID().left(2));
}

void ctlAddressPrivate::FindZipCode(const QString& place)
{
    ctlBrowseListZipCodeName->AutoFindID(place);
}

void ctlAddressPrivate::SetDefaultCountry()
{
    ctlBrowseListCountry->setValue(kDefaultCountry);
}

void ctlAddressPrivate::onBarangayChosen()
{
    // The barangay's ID serves directly as the municipality's key; the rest then follows as if the
    // municipality had been chosen.
    ctlBrowseListMunicipality->setValueID(ctlBrowseListBarangay->ValueID());
    onMunicipalityChosen();
    SetDefaultCountry();
}

void ctlAddressPrivate::onMunicipalityChosen()
{
    SetProvinceFromMunicipality();
    // The zip code is looked up by a text such as "Baler, Aurora", so the province must have been
    // set by the line before.
    FindZipCode(ctlBrowseListMunicipality->Value() + QStringLiteral(", ") + ctlBrowseListProvince->Value());
    SetDefaultCountry();
    const QString key = ctlBrowseListMunicipality->ValueID();
    // With a municipality set, the barangay field offers only that one's barangays; an empty key
    // lifts the restriction.
    if (key.isEmpty())
        ctlBrowseListBarangay->setWhereClause(QString());
    else
        ctlBrowseListBarangay->setWhereCondition(CodeTables::municipalityKey() + QStringLiteral(" = ?"), {key});
}

void ctlAddressPrivate::onProvinceChosen()
{
    // A province only narrows the choice of municipalities, or lifts that limit when empty. This
    // step itself writes no other field.
    const QString code = ctlBrowseListProvince->ValueID();
    if (code.isEmpty())
        ctlBrowseListMunicipality->setWhereClause(QString());
    else
        ctlBrowseListMunicipality->setWhereCondition(QStringLiteral("PCODE = ?"), {code});
}

void ctlAddressPrivate::onZipCodeChosen()
{
    // Works the other way round, from the zip code's place name to the municipality. It does not
    // call onMunicipalityChosen(), whose own zip code lookup could replace the code just chosen,
    // for instance in a town with several.
    ctlBrowseListMunicipality->AutoFindID(ctlBrowseListZipCodeName->Value());
    SetProvinceFromMunicipality();
    SetDefaultCountry();
}

void ctlAddressPrivate::cmdClear_Click()
{
    // The button's version of emptying the block: it goes field by field through the ordinary
    // setters, leaves the landline alone and ends with the default country. A failure midway is
    // undone by the wholeOrNothing() around the call.
    setHouseNo(QString());
    ctlBrowseListBarangay->setValueID(QString());
    ctlBrowseListMunicipality->setValueID(QString());
    ctlBrowseListProvince->setValueID(QString());
    ctlBrowseListZipCodeName->setValueID(QString());
    ctlBrowseListCountry->setValueID(QString());
    SetDefaultCountry();
}

} // namespace Tavrolin
