#pragma once

// The combo lookup for hosts: a framed search box with a button and a combo box listing the
// descriptions of a code table that match the search text.

#include "Tavrolin/platform/Identifiers.h"
#include "Tavrolin/lookup/LookupQueries.h"
#include "Tavrolin/platform/LiveObject.h"
#include "Tavrolin/tavrolin_export.h"

#include <QString>
#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Tavrolin {

class TAVROLIN_EXPORT ctlBrowse : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("ClassID", TAVROLIN_CLASSID_ctlBrowse)
    Q_CLASSINFO("InterfaceID", TAVROLIN_IID_ctlBrowse)
    Q_CLASSINFO("EventsID", TAVROLIN_EVENTSID_ctlBrowse)
    Q_PROPERTY(QString Table READ Table WRITE setTable)
    Q_PROPERTY(QString IDField READ IDField WRITE setIDField)
    Q_PROPERTY(QString DescField READ DescField WRITE setDescField)
    Q_PROPERTY(QString DescField2 READ DescField2 WRITE setDescField2)
    Q_PROPERTY(QString Title READ Title WRITE setTitle)
    Q_PROPERTY(bool AllowAdd READ AllowAdd WRITE setAllowAdd)
    Q_PROPERTY(QString WhereClause READ WhereClause WRITE setWhereClause)

public:
    explicit ctlBrowse(QWidget* parent = nullptr);
    ~ctlBrowse() override;

    QString Table() const { return m_s.table; }
    void setTable(const QString& v) { m_s.table = v; }
    QString IDField() const { return m_s.idField; }
    void setIDField(const QString& v) { m_s.idField = v; }
    QString DescField() const { return m_s.descField; }
    void setDescField(const QString& v) { m_s.descField = v; }
    QString DescField2() const { return m_s.descField2; }
    void setDescField2(const QString& v) { m_s.descField2 = v; }
    QString Title() const { return m_title; }
    void setTitle(const QString& v) { m_title = v; }
    bool AllowAdd() const { return m_allowAdd; }
    void setAllowAdd(bool v) { m_allowAdd = v; }
    QString WhereClause() const { return m_s.whereClause; }
    void setWhereClause(const QString& v) { m_s.whereClause = v; }

    // Sets the frame caption to Title; loads nothing.
    Q_INVOKABLE void Init();
    // Runs the search and refills the combo box.
    Q_INVOKABLE void Refresh();

    // The designed size, in the font in use, and the least that holds the children where they
    // are placed: a layout that gives less would cut them off.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeChildren();

    // The settings as the queries take them; the properties read and write its parts.
    LiveObject m_live;
    LookupSettings m_s;
    QString m_title;
    bool m_allowAdd = false;
    int m_titleExtra = 0;   // pixels the frame caption needs beyond the designed layout

    QGroupBox* fra1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtSearch = nullptr;
    QPushButton* cmdSearch = nullptr;
    QComboBox* Combo1 = nullptr;
};

} // namespace Tavrolin
