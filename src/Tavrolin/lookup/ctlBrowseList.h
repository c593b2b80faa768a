#pragma once

// The lookup field: a caption, a description box, a "..." search button and a narrow code box,
// configured at run time with the code table, its code column and its description column.

#include "Tavrolin/platform/Identifiers.h"
#include "Tavrolin/tavrolin_export.h"

#include <QString>
#include <QVariantList>
#include <QWidget>
#include <memory>

namespace Tavrolin {

class ctlBrowseListPrivate;

class TAVROLIN_EXPORT ctlBrowseList : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("ClassID", TAVROLIN_CLASSID_ctlBrowseList)
    Q_CLASSINFO("InterfaceID", TAVROLIN_IID_ctlBrowseList)
    Q_CLASSINFO("EventsID", TAVROLIN_EVENTSID_ctlBrowseList)
    Q_PROPERTY(QString Table READ Table WRITE setTable)
    Q_PROPERTY(QString IDField READ IDField WRITE setIDField)
    Q_PROPERTY(QString IDFieldConcat READ IDFieldConcat WRITE setIDFieldConcat)
    Q_PROPERTY(QString DescFieldConcat READ DescFieldConcat WRITE setDescFieldConcat)
    Q_PROPERTY(QString DescField READ DescField WRITE setDescField)
    Q_PROPERTY(QString DescField2 READ DescField2 WRITE setDescField2)
    Q_PROPERTY(bool AllowAdd READ AllowAdd WRITE setAllowAdd)
    Q_PROPERTY(QString WhereClause READ WhereClause WRITE setWhereClause)
    Q_PROPERTY(QString Header1 READ Header1 WRITE setHeader1)
    Q_PROPERTY(QString Header2 READ Header2 WRITE setHeader2)
    Q_PROPERTY(QString Header3 READ Header3 WRITE setHeader3)
    Q_PROPERTY(QString Value READ Value WRITE setValue)
    Q_PROPERTY(QString ValueID READ ValueID WRITE setValueID)

public:
    explicit ctlBrowseList(QWidget* parent = nullptr);
    ~ctlBrowseList() override;

    QString Table() const;
    void setTable(const QString& v);
    QString IDField() const;
    void setIDField(const QString& v);
    QString IDFieldConcat() const;
    void setIDFieldConcat(const QString& v);
    QString DescFieldConcat() const;
    void setDescFieldConcat(const QString& v);
    QString DescField() const;
    void setDescField(const QString& v);
    QString DescField2() const;
    void setDescField2(const QString& v);
    bool AllowAdd() const;
    void setAllowAdd(bool v);
    // A plain condition from configuration; it clears any bound values.
    QString WhereClause() const;
    void setWhereClause(const QString& v);
    // A condition whose `?` placeholders stand for the given values, in order; the values are
    // bound, never written into the SQL text. Handed on to the browse dialog.
    void setWhereCondition(const QString& clause, const QVariantList& values);
    QVariantList WhereValues() const;
    QString Header1() const;
    void setHeader1(const QString& v);
    QString Header2() const;
    void setHeader2(const QString& v);
    QString Header3() const;
    void setHeader3(const QString& v);

    // Write-only: the caption.
    Q_INVOKABLE void setTitle(const QString& title);

    QString Value() const;
    void setValue(const QString& value);
    QString ValueID() const;
    void setValueID(const QString& code);

    Q_INVOKABLE void SearchDesc();
    Q_INVOKABLE void AutoFindID(const QString& Desc);
    Q_INVOKABLE void Search();

    // The designed size, in the font in use, and the least that holds the children where they
    // are placed: a layout that gives less would cut them off.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void NewSelection();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Q_DECLARE_PRIVATE_D(m_d, ctlBrowseList)
    std::unique_ptr<ctlBrowseListPrivate> m_d;
};

} // namespace Tavrolin
