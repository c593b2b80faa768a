#pragma once

// The record's history, for a person: the saves newest first (edit number, when, who, how many
// fields), the changes of the selected save old beside new, a filter by field, and "as of" a
// date, which shows the whole record as it stood then. Read-only; keyboard first; the shown
// rows export to CSV. A control hosts can place; the desk shows it in a window of its own.
// Columns are named by the history window's labels (audit/HistoryLabels) and codes are shown
// with their descriptions.

#include "Tavrolin/tavrolin_export.h"

#include "Tavrolin/audit/RecordHistory.h"

#include <QDate>
#include <QWidget>
#include <functional>
#include <map>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace Tavrolin {

class TAVROLIN_EXPORT RecordHistoryView : public QWidget {
    Q_OBJECT
public:
    struct Controls {
        QLabel* lblTitle = nullptr;
        QComboBox* cboField = nullptr;       // "All fields", then each field that changed
        QCheckBox* chkAsOf = nullptr;        // the record as of the date instead of the changes
        QDateEdit* dtpAsOf = nullptr;
        QTreeWidget* grdSaves = nullptr;     // Edit No., Saved, By, Fields; newest first
        QLabel* lblDetail = nullptr;         // what the right-hand list shows
        QTreeWidget* grdChanges = nullptr;   // Field, Old, New; or Field, Value
        QPushButton* cmdExport = nullptr;
    };

    explicit RecordHistoryView(QWidget* parent = nullptr);
    ~RecordHistoryView() override;

    // Reads the patient's history (with the stay's, for an admission number) on the shared
    // connection and shows it, the newest save selected. A failure goes to the caller.
    void showHistory(const QString& hospNum, const QString& idNum = QString());
    void setHistory(RecordHistory history);
    const RecordHistory& history() const { return m_history; }

    // The record at the end of that day (the save selected is the last one made by then); an
    // invalid date goes back to the changes.
    void setAsOf(const QDate& date);
    // Only the changes of the field of that caption; empty: every field.
    void setFieldFilter(const QString& caption);

    // What the right-hand list shows, as CSV: the selected save's changes (EditNum,EditedBy,
    // EditedAt,Table,Key,Column,Old,New), or the record it shows (Table,Key,Column,Value).
    QString csv() const;
    // "Export CSV…": asks for a file and writes csv() to it; a failure is shown.
    void exportCsv();
    // How the file is chosen (a test replaces it); empty: the file dialog.
    using FileChooser = std::function<QString(QWidget* parent, const QString& suggested)>;
    static void setFileChooser(FileChooser chooser);

    // The value as the window shows it: a code with its description ("F — Female").
    QString shown(const QString& table, const QString& column, const QString& value) const;

    const Controls& ui() const { return m_ui; }

private:
    void fillSaves();
    void fillDetail();
    const RecordHistory::Save* selectedSave() const;
    bool passes(const QString& table, const QString& column) const;

    Controls m_ui;
    RecordHistory m_history;
    QString m_filter;
    qint64 m_stateEdit = -1;   // the save selected, or whose after-state "as of" shows
    mutable std::map<QString, QString> m_descriptions;   // "set|code" -> description
};

} // namespace Tavrolin
