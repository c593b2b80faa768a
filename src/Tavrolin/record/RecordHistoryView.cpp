/*
 * Shows one record's saves beside either the changes of the selected save or the whole record as
 * it stood after it. showHistory reads a history and hands it to setHistory; that and the filter
 * and date setters end in fillSaves, which rebuilds the list, picks a row and calls fillDetail.
 * Three things steer the output: the field filter, the as-of tick, and m_stateEdit, the number of
 * the save to select. The CSV export obeys the same filter, tick and selection but leaves codes
 * undescribed.
 */
#include "Tavrolin/record/RecordHistoryView.h"

#include "Tavrolin/audit/HistoryCsv.h"
#include "Tavrolin/audit/HistoryLabels.h"
#include "Tavrolin/common/SharedState.h"
#include "Tavrolin/lookup/CodeTables.h"
#include "Tavrolin/lookup/LookupQueries.h"
#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/ui/MsgBox.h"
#include "Tavrolin/platform/ui/UserAction.h"
#include "Tavrolin/record/OptionCodes.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <set>

namespace Tavrolin {

namespace {

// One chooser serves all views; while it is empty, exportCsv opens the file dialog.
RecordHistoryView::FileChooser& fileChooser()
{
    static RecordHistoryView::FileChooser chooser;
    return chooser;
}

const char* const kAllFields = QT_TRANSLATE_NOOP("Tavrolin::RecordHistoryView", "All fields");
const char* const kNotKnown = QT_TRANSLATE_NOOP("Tavrolin::RecordHistoryView", "not known");

QTreeWidget* list(QWidget* parent, const char* name, const QStringList& headers)
{
    auto* w = new QTreeWidget(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setHeaderLabels(headers);
    w->setRootIsDecorated(false);
    w->setUniformRowHeights(true);
    w->setAllColumnsShowFocus(true);
    w->setSelectionMode(QAbstractItemView::SingleSelection);
    w->setEditTriggers(QAbstractItemView::NoEditTriggers);
    w->setWordWrap(false);
    return w;
}

// An unknown code gives an empty string, which shown reads as no description. A caption such as
// "&Other select below:" comes out as "Other".
QString optionCaption(const OptionCodes& codes, const QString& code)
{
    const int index = codes.indexOfCode(code);
    if (index < 0)
        return QString();
    QString caption = codes.captionOf(index);
    caption.remove(u'&');
    caption.remove(QStringLiteral(" select below:"));
    return caption;
}

QString shownTime(const QString& iso)
{
    return iso.isEmpty() ? QCoreApplication::translate("Tavrolin::RecordHistoryView", kNotKnown) : QString(iso).replace(u'T', u' ');
}

QString gapText(const RecordHistory::Gap& g)
{
    return QCoreApplication::translate("Tavrolin::RecordHistoryView", "history copy %1 is missing").arg(g.missingCopy);
}

} // namespace

RecordHistoryView::RecordHistoryView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RecordHistoryView"));
    auto* outer = new QVBoxLayout(this);

    m_ui.lblTitle = new QLabel(this);
    m_ui.lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont bold = m_ui.lblTitle->font();
    bold.setBold(true);
    m_ui.lblTitle->setFont(bold);
    outer->addWidget(m_ui.lblTitle);

    auto* filters = new QHBoxLayout;
    auto* fieldLabel = new QLabel(tr("&Field:"), this);
    m_ui.cboField = new QComboBox(this);
    m_ui.cboField->setObjectName(QStringLiteral("cboField"));
    m_ui.cboField->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    fieldLabel->setBuddy(m_ui.cboField);
    m_ui.chkAsOf = new QCheckBox(tr("The record &as of"), this);
    m_ui.chkAsOf->setObjectName(QStringLiteral("chkAsOf"));
    m_ui.dtpAsOf = new QDateEdit(QDate::currentDate(), this);
    m_ui.dtpAsOf->setObjectName(QStringLiteral("dtpAsOf"));
    m_ui.dtpAsOf->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    m_ui.dtpAsOf->setCalendarPopup(true);
    m_ui.cmdExport = new QPushButton(tr("E&xport CSV…"), this);
    m_ui.cmdExport->setObjectName(QStringLiteral("cmdExport"));
    m_ui.cmdExport->setAutoDefault(false);
    filters->addWidget(fieldLabel);
    filters->addWidget(m_ui.cboField);
    filters->addSpacing(16);
    filters->addWidget(m_ui.chkAsOf);
    filters->addWidget(m_ui.dtpAsOf);
    filters->addStretch(1);
    filters->addWidget(m_ui.cmdExport);
    outer->addLayout(filters);

    auto* split = new QSplitter(Qt::Horizontal, this);
    auto* left = new QWidget(split);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    auto* savesLabel = new QLabel(tr("&Saves, newest first:"), left);
    m_ui.grdSaves = list(left, "grdSaves", {tr("Edit No."), tr("Saved"),
                                            tr("By"), tr("Fields")});
    // fillSaves adds up the column widths; a stretched last column would count spare room as
    // needed width.
    m_ui.grdSaves->header()->setStretchLastSection(false);
    savesLabel->setBuddy(m_ui.grdSaves);
    leftLayout->addWidget(savesLabel);
    leftLayout->addWidget(m_ui.grdSaves);
    auto* right = new QWidget(split);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    m_ui.lblDetail = new QLabel(right);
    m_ui.lblDetail->setObjectName(QStringLiteral("lblDetail"));
    m_ui.grdChanges = list(right, "grdChanges", {tr("Field"), tr("Old"), tr("New")});
    m_ui.lblDetail->setBuddy(m_ui.grdChanges);
    rightLayout->addWidget(m_ui.lblDetail);
    rightLayout->addWidget(m_ui.grdChanges);
    split->addWidget(left);
    split->addWidget(right);
    // The saves take what their columns need; the changes the rest.
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    // One pixel is raised by the splitter to the left pane's minimum, which fillSaves sets; a size
    // of 0 would collapse the pane instead.
    split->setSizes({1, 4000});
    outer->addWidget(split, 1);

    setTabOrder(m_ui.cboField, m_ui.chkAsOf);
    setTabOrder(m_ui.chkAsOf, m_ui.dtpAsOf);
    setTabOrder(m_ui.dtpAsOf, m_ui.cmdExport);
    setTabOrder(m_ui.cmdExport, m_ui.grdSaves);
    setTabOrder(m_ui.grdSaves, m_ui.grdChanges);
    setFocusProxy(m_ui.grdSaves);

    // activated comes from the user's choice alone, so refilling or setting the box in code does
    // not run the filter again. Entry 0 is "All fields" and maps to the empty filter.
    connect(m_ui.cboField, &QComboBox::activated, this, [this](int index) {
        userAction(this, [&] { setFieldFilter(index <= 0 ? QString() : m_ui.cboField->itemText(index)); });
    });
    // clicked likewise ignores setChecked. Unticking sends a null date, which setAsOf takes as a
    // return to the changes.
    connect(m_ui.chkAsOf, &QCheckBox::clicked, this, [this](bool on) {
        userAction(this, [&] { setAsOf(on ? m_ui.dtpAsOf->date() : QDate()); });
    });
    // This signal also follows a date set in code, which is why setAsOf blocks it. Picking a date
    // ticks the box as well.
    connect(m_ui.dtpAsOf, &QDateEdit::userDateChanged, this, [this](const QDate& date) {
        userAction(this, [&] { setAsOf(date); });
    });
    connect(m_ui.grdSaves, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        userAction(this, [&] {
            // A null item leaves m_stateEdit as it was, so the next fillSaves can still look for
            // that save.
            if (item)
                m_stateEdit = item->data(0, Qt::UserRole).toLongLong();
            fillDetail();
        });
    });
    connect(m_ui.cmdExport, &QPushButton::clicked, this, [this] { userAction(this, [&] { exportCsv(); }); });
    fillSaves();
}

RecordHistoryView::~RecordHistoryView() = default;

void RecordHistoryView::setFileChooser(FileChooser chooser)
{
    fileChooser() = std::move(chooser);
}

// Throws ObjectRequired without a connection. The read finishes before setHistory starts, so a
// failing read leaves the history on display untouched.
void RecordHistoryView::showHistory(const QString& hospNum, const QString& idNum)
{
    DbConnection* db = SharedState::current().connection();
    if (!db)
        throw Error(Error::ObjectRequired, QCoreApplication::translate("Tavrolin::Error", "Object variable or With block variable not set"));
    setHistory(RecordHistory::read(*db, hospNum, idNum));
}

// Replaces the history and everything derived from it. Pointers from selectedSave into the former
// history end here, and cached descriptions are dropped so codes are looked up afresh.
void RecordHistoryView::setHistory(RecordHistory history)
{
    m_history = std::move(history);
    m_descriptions.clear();
    m_ui.lblTitle->setText(m_history.idNum().isEmpty()
                               ? tr("History of patient %1").arg(m_history.hospNum())
                               : tr("History of patient %1, admission %2").arg(m_history.hospNum(), m_history.idNum()));
    // The fields that changed, by caption, in the order of the labels' captions.
    std::set<QString> captions;
    // The set sorts the captions and merges columns that share one, so picking an entry later
    // covers all of those columns.
    for (const RecordHistory::Save& save : m_history.saves()) {
        for (const RecordHistory::Change& c : save.changes)
            captions.insert(HistoryLabels::caption(c.table, c.column));
    }
    m_ui.cboField->clear();
    m_ui.cboField->addItem(tr(kAllFields));
    for (const QString& c : captions)
        m_ui.cboField->addItem(c);
    m_filter.clear();
    // The last element is the newest save, as fillSaves walks the list backwards for its
    // newest-first order; -1 stands for no save.
    m_stateEdit = m_history.saves().empty() ? -1 : m_history.saves().back().editNum;
    fillSaves();
}

void RecordHistoryView::setFieldFilter(const QString& caption)
{
    m_filter = caption;
    const int index = caption.isEmpty() ? 0 : m_ui.cboField->findText(caption);
    m_ui.cboField->setCurrentIndex(index < 0 ? 0 : index);
    fillSaves();
}

// A null date leaves as-of mode and keeps m_stateEdit; a valid one enters it and makes the save
// that asOf names the one to select.
void RecordHistoryView::setAsOf(const QDate& date)
{
    m_ui.chkAsOf->setChecked(date.isValid());
    if (date.isValid()) {
        // setDate would otherwise emit userDateChanged and enter this method again.
        const QSignalBlocker quiet(m_ui.dtpAsOf);
        m_ui.dtpAsOf->setDate(date);
        m_stateEdit = m_history.asOf(date.toString(u"yyyy-MM-dd")).afterEditNum;
    }
    fillSaves();
}

bool RecordHistoryView::passes(const QString& table, const QString& column) const
{
    return m_filter.isEmpty() || HistoryLabels::caption(table, column) == m_filter;
}

void RecordHistoryView::fillSaves()
{
    // clear and setCurrentItem would otherwise run the selection handler halfway through the
    // rebuild, so the detail is filled by hand at the end.
    const QSignalBlocker quiet(m_ui.grdSaves);
    m_ui.grdSaves->clear();
    QTreeWidgetItem* current = nullptr;
    for (auto it = m_history.saves().rbegin(); it != m_history.saves().rend(); ++it) {
        int fields = 0;
        for (const RecordHistory::Change& c : it->changes)
            fields += passes(c.table, c.column) ? 1 : 0;
        // In as-of mode each save marks a state of the whole record and stays listed. With the
        // filter on one field, a save that changed only other fields is hidden among the changes
        // but listed with a count of 0 as of a date.
        if (!m_filter.isEmpty() && fields == 0 && !m_ui.chkAsOf->isChecked())
            continue;
        QString count = QString::number(fields);
        if (!it->gaps.empty())
            count += tr(" (incomplete)");
        // No master copy means the editor is not known; three copies under one number add "(3
        // saves share the number)" to the name.
        QString who = it->masterCopies == 0 ? tr(kNotKnown) : it->editedBy;
        if (it->masterCopies > 1)
            who += tr(" (%1 saves share the number)").arg(it->masterCopies);
        auto* item = new QTreeWidgetItem(m_ui.grdSaves, {QString::number(it->editNum), shownTime(it->editedAt), who, count});
        item->setData(0, Qt::UserRole, it->editNum);
        item->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        if (it->editNum == m_stateEdit)
            current = item;
    }
    // Outside as-of mode the newest listed save stands in for one the filter hid. In as-of mode an
    // empty selection is meaningful: it means the record before its first save. topLevelItem gives
    // null for an empty list.
    if (!current && !m_ui.chkAsOf->isChecked())
        current = m_ui.grdSaves->topLevelItem(0);
    m_ui.grdSaves->setCurrentItem(current);
    // The fallback becomes the new wanted save, so clearing the filter does not jump back to the
    // earlier one.
    if (current)
        m_stateEdit = current->data(0, Qt::UserRole).toLongLong();
    // The list of saves is never narrower than its columns, in any font.
    int width = 2 * m_ui.grdSaves->frameWidth() + m_ui.grdSaves->verticalScrollBar()->sizeHint().width();
    // With a frame of 1, a scroll bar of 17 and columns of 60, 120, 100 and 40, the minimum is 2 +
    // 17 + 320 = 339 pixels.
    for (int i = 0; i < m_ui.grdSaves->columnCount(); ++i) {
        m_ui.grdSaves->resizeColumnToContents(i);
        width += m_ui.grdSaves->columnWidth(i);
    }
    m_ui.grdSaves->setMinimumWidth(width);
    fillDetail();
}

// Matches by the number stored in the item. The pointer leads into m_history, so use it at once
// and do not keep it; null means no selection.
const RecordHistory::Save* RecordHistoryView::selectedSave() const
{
    const QTreeWidgetItem* item = m_ui.grdSaves->currentItem();
    if (!item)
        return nullptr;
    const qint64 edit = item->data(0, Qt::UserRole).toLongLong();
    for (const RecordHistory::Save& s : m_history.saves()) {
        if (s.editNum == edit)
            return &s;
    }
    return nullptr;
}

void RecordHistoryView::fillDetail()
{
    QTreeWidget* grid = m_ui.grdChanges;
    grid->clear();
    const RecordHistory::Save* save = selectedSave();
    QFont italic = grid->font();
    italic.setItalic(true);
    // A gap concerns a table, so its row names the table alone and is greyed and italic to stand
    // apart from recorded values.
    const auto gapRow = [&](const RecordHistory::Gap& g, int columns) {
        auto* item = new QTreeWidgetItem(grid, {HistoryLabels::spelling(g.table, QString()), tr(kNotKnown), gapText(g)});
        for (int i = 0; i < columns; ++i) {
            item->setFont(i, italic);
            item->setForeground(i, palette().brush(QPalette::Disabled, QPalette::Text));
        }
    };
    if (m_ui.chkAsOf->isChecked()) {
        // Setting header labels can add columns but not remove them, so the count has to be
        // lowered first to drop the third.
        grid->setColumnCount(2);
        grid->setHeaderLabels({tr("Field"), tr("Value")});
        const qint64 after = save ? save->editNum : -1;
        m_ui.lblDetail->setText(after < 0 ? tr("&The record before its first save:")
                                          : tr("&The record after edit %1 (%2):").arg(after).arg(shownTime(save->editedAt)));
        const RecordHistory::State state = m_history.after(after);
        for (const RecordHistory::Value& v : state.values) {
            if (passes(v.table, v.column))
                new QTreeWidgetItem(grid, {HistoryLabels::caption(v.table, v.column), shown(v.table, v.column, v.value)});
        }
        // Gaps ignore the field filter: a missing copy could have held a change of any column in
        // its table.
        for (const RecordHistory::Gap& g : state.gaps)
            gapRow(g, 2);
    } else {
        grid->setColumnCount(3);
        grid->setHeaderLabels({tr("Field"), tr("Old"), tr("New")});
        m_ui.lblDetail->setText(save ? tr("C&hanges of edit %1:").arg(save->editNum)
                                     : tr("C&hanges: no save"));
        if (save) {
            for (const RecordHistory::Change& c : save->changes) {
                if (passes(c.table, c.column))
                    new QTreeWidgetItem(grid, {HistoryLabels::caption(c.table, c.column),
                                               shown(c.table, c.column, c.oldValue), shown(c.table, c.column, c.newValue)});
            }
            for (const RecordHistory::Gap& g : save->gaps)
                gapRow(g, 3);
        }
    }
    // The last column is left out because the header stretches it over the remaining width.
    for (int i = 0; i + 1 < grid->columnCount(); ++i)
        grid->resizeColumnToContents(i);
    if (grid->topLevelItemCount() > 0)
        grid->setCurrentItem(grid->topLevelItem(0));
}

// Keeps the code first and adds its description: "X1" described as "Example" becomes "X1 —
// Example". A value that is empty, belongs to no code set or has no description is returned
// unchanged.
QString RecordHistoryView::shown(const QString& table, const QString& column, const QString& value) const
{
    if (value.isEmpty())
        return value;
    const HistoryCodeSet set = HistoryLabels::codeSet(table, column);
    QString description;
    switch (set) {
    case HistoryCodeSet::None:
        return value;
    case HistoryCodeSet::Sex: description = optionCaption(OptionCodes::sex(), value); break;
    case HistoryCodeSet::CivilStatus: description = optionCaption(OptionCodes::civilStatus(), value); break;
    case HistoryCodeSet::Plan: description = optionCaption(OptionCodes::hospitalization(), value); break;
    case HistoryCodeSet::Membership: description = optionCaption(OptionCodes::membership(), value); break;
    case HistoryCodeSet::Discount: description = optionCaption(OptionCodes::discount(), value); break;
    case HistoryCodeSet::Classification: description = optionCaption(OptionCodes::classification(), value); break;
    case HistoryCodeSet::Education:
        // When the function returns its input there is no separate wording, and the value would be
        // shown twice.
        if (educationShown(value) != value)
            description = educationShown(value);
        break;
    case HistoryCodeSet::Religion:
    case HistoryCodeSet::Nationality:
    case HistoryCodeSet::PhilHealthType:
    case HistoryCodeSet::Municipality: {
        // The set's number is part of the key because the same code may occur in several tables:
        // set 4 with code "01" gives "4|01".
        const QString key = QString::number(int(set)) + u'|' + value;
        const auto cached = m_descriptions.find(key);
        if (cached != m_descriptions.end()) {
            description = cached->second;
            break;
        }
        const LookupConfig config = set == HistoryCodeSet::Religion      ? CodeTables::religions()
                                    : set == HistoryCodeSet::Nationality ? CodeTables::nationalities()
                                    : set == HistoryCodeSet::PhilHealthType ? CodeTables::philHealthTypes()
                                                                            : CodeTables::municipalities();
        // A look-up that fails leaves the code alone: the history is still worth reading.
        if (DbConnection* db = SharedState::current().connection()) {
            try {
                description = LookupQueries(*db).descriptionOfCode(config.query, value).value_or(QString());
            } catch (const Error&) {
                description.clear();
            }
        }
        // An empty result is stored too, so a failed or missing description is not queried again
        // for every row until setHistory clears the map.
        m_descriptions[key] = description;
        break;
    }
    }
    return description.isEmpty() ? value : value + QStringLiteral(" — ") + description;
}

// Captions and descriptions are for reading on screen; the file gets its names from
// HistoryLabels::spelling and the values as recorded.
QString RecordHistoryView::csv() const
{
    const auto spelt = [](const QString& table, const QString& column) {
        return HistoryLabels::spelling(table, column);
    };
    const RecordHistory::Save* save = selectedSave();
    if (m_ui.chkAsOf->isChecked()) {
        RecordHistory::State state = m_history.after(save ? save->editNum : -1);
        std::erase_if(state.values, [&](const RecordHistory::Value& v) { return !passes(v.table, v.column); });
        return historyStateCsv(state, spelt);
    }
    QString out = csvLine({QStringLiteral("EditNum"), QStringLiteral("EditedBy"), QStringLiteral("EditedAt"),
                           QStringLiteral("Table"), QStringLiteral("Key"), QStringLiteral("Column"),
                           QStringLiteral("Old"), QStringLiteral("New")});
    // Without a selected save the result is the header line alone.
    if (save) {
        for (const RecordHistory::Change& c : save->changes) {
            if (passes(c.table, c.column))
                out += csvLine({QString::number(save->editNum), save->editedBy, save->editedAt, spelt(c.table, QString()),
                                c.key, spelt(c.table, c.column), c.oldValue, c.newValue});
        }
    }
    return out;
}

void RecordHistoryView::exportCsv()
{
    const QString suggested = QStringLiteral("history-%1.csv").arg(m_history.hospNum());
    const QString path = fileChooser()
                             ? fileChooser()(this, suggested)
                             : QFileDialog::getSaveFileName(this, tr("Export CSV"), suggested,
                                                            tr("CSV files (*.csv)"));
    if (path.isEmpty())
        return;
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failure leaves
    // an existing file as it was.
    QSaveFile file(path);
    const QByteArray bytes = csv().toUtf8();
    // Order matters: a failed open skips the write, and a short write throws before commit, so
    // incomplete output is discarded.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw Error(Error::InvalidProcedureCall,
                    tr("Cannot write %1: %2").arg(path, file.errorString()));
}

} // namespace Tavrolin
