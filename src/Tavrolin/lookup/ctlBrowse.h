#pragma once

// The combo lookup for hosts: a framed search box with a button and a combo box listing the
// descriptions of a code table that match the search text.

#include "Tavrolin/platform/Identifiers.h"
#include "Tavrolin/tavrolin_export.h"

#include <QString>
#include <QWidget>
#include <memory>

namespace Tavrolin {

class ctlBrowsePrivate;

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

    QString Table() const;
    void setTable(const QString& v);
    QString IDField() const;
    void setIDField(const QString& v);
    QString DescField() const;
    void setDescField(const QString& v);
    QString DescField2() const;
    void setDescField2(const QString& v);
    QString Title() const;
    void setTitle(const QString& v);
    bool AllowAdd() const;
    void setAllowAdd(bool v);
    QString WhereClause() const;
    void setWhereClause(const QString& v);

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
    Q_DECLARE_PRIVATE_D(m_d, ctlBrowse)
    std::unique_ptr<ctlBrowsePrivate> m_d;
};

} // namespace Tavrolin
