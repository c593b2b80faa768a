#pragma once

// The modal search window behind every lookup field: lists the rows of one code table whose code
// equals the search text or whose description contains it, and hands the chosen row back through
// the shared selection result. One window per user-interface thread, configured afresh before
// each showing.

#include "Tavrolin/lookup/LookupConfig.h"

#include "Tavrolin/platform/LiveObject.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Tavrolin {

class FlexGrid;

class frmBrowse : public QDialog {
    Q_OBJECT

public:
    explicit frmBrowse(QWidget* parent = nullptr);
    ~frmBrowse() override;

    // The window of this user-interface thread, created on first use. It is placed over the
    // window of `context` so that it opens centred on the caller and goes when that window goes.
    static frmBrowse& shared(QWidget* context);

    // The lookup field's whole configuration (table, columns, restriction and its bound values,
    // headers) and the window's title, handed over before each showing.
    void configure(const LookupConfig& config, const QString& title);
    const LookupConfig& config() const { return m_config; }

    void setTitle(const QString& title);
    // Prepares the grid, empties the choice, loads the list and shows the window modally;
    // returns when it has closed.
    void setSearchVal(const QString& text);
    // Runs the search and refills the grid.
    void LoadData();

    // What the last showing chose (code and description); empty after a cancel.
    const QString& selectedCode() const { return m_selectedCode; }
    const QString& selectedDescription() const { return m_selectedDescription; }

    // At most this many rows while "Top Records" is ticked.
    static constexpr int kTopRecords = 300;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    LiveObject m_live;
    void SelectCurrentRow();
    void resetToDesign();

    LookupConfig m_config;
    QString m_selectedCode;
    QString m_selectedDescription;

    QLabel* Label1 = nullptr;
    QLineEdit* txtSearch = nullptr;
    QPushButton* cmdSearch = nullptr;
    QPushButton* cmdClear = nullptr;
    QCheckBox* chkTopRecords = nullptr;
    FlexGrid* Grid1 = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdCancel = nullptr;
};

} // namespace Tavrolin
