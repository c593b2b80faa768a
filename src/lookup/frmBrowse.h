#pragma once

// The modal search window behind every lookup field: lists the rows of one code table whose code
// equals the search text or whose description contains it, and hands the chosen row back through
// the shared selection result. One window per user-interface thread, configured afresh before
// each showing.

#include "lookup/LookupQueries.h"

#include <QDialog>
#include <QString>
#include <QVariantList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Tavrolin {

class FlexGrid;

class frmBrowse : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString Table READ Table WRITE setTable)
    Q_PROPERTY(QString IDField READ IDField WRITE setIDField)
    Q_PROPERTY(QString IDFieldConcat READ IDFieldConcat WRITE setIDFieldConcat)
    Q_PROPERTY(QString DescField READ DescField WRITE setDescField)
    Q_PROPERTY(QString DescFieldConcat READ DescFieldConcat WRITE setDescFieldConcat)
    Q_PROPERTY(QString DescField2 READ DescField2 WRITE setDescField2)
    Q_PROPERTY(QString WhereClause READ WhereClause WRITE setWhereClause)
    Q_PROPERTY(QString Header1 READ Header1 WRITE setHeader1)
    Q_PROPERTY(QString Header2 READ Header2 WRITE setHeader2)
    Q_PROPERTY(QString Header3 READ Header3 WRITE setHeader3)

public:
    explicit frmBrowse(QWidget* parent = nullptr);
    ~frmBrowse() override;

    // The window of this user-interface thread, created on first use. It is placed over the
    // window of `context` so that it opens centred on the caller and goes when that window goes.
    static frmBrowse& shared(QWidget* context);

    QString Table() const { return m_s.table; }
    void setTable(const QString& v) { m_s.table = v; }
    QString IDField() const { return m_s.idField; }
    void setIDField(const QString& v) { m_s.idField = v; }
    QString IDFieldConcat() const { return m_s.idFieldConcat; }
    void setIDFieldConcat(const QString& v) { m_s.idFieldConcat = v; }
    QString DescField() const { return m_s.descField; }
    void setDescField(const QString& v) { m_s.descField = v; }
    QString DescFieldConcat() const { return m_s.descFieldConcat; }
    void setDescFieldConcat(const QString& v) { m_s.descFieldConcat = v; }
    QString DescField2() const { return m_s.descField2; }
    void setDescField2(const QString& v) { m_s.descField2 = v; }
    // A plain condition; it clears any bound values.
    QString WhereClause() const { return m_s.whereClause; }
    void setWhereClause(const QString& v);
    // A condition whose `?` placeholders stand for the values, bound in order.
    void setWhereCondition(const QString& clause, const QVariantList& values);
    QVariantList WhereValues() const { return m_s.whereValues; }
    QString Header1() const { return m_header1; }
    void setHeader1(const QString& v) { m_header1 = v; }
    QString Header2() const { return m_header2; }
    void setHeader2(const QString& v) { m_header2 = v; }
    QString Header3() const { return m_header3; }
    void setHeader3(const QString& v) { m_header3 = v; }

    void setTitle(const QString& title);
    // Prepares the grid, empties the shared selection result, loads the list and shows the window
    // modally; returns when it has closed.
    void setSearchVal(const QString& text);
    // Runs the search and refills the grid.
    void LoadData();

    // At most this many rows while "Top Records" is ticked.
    static constexpr int kTopRecords = 300;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SelectCurrentRow();
    void resetToDesign();

    LookupSettings m_s;
    QString m_header1, m_header2, m_header3;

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
