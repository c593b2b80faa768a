#pragma once

// ctlBrowseList's state and the code that works on it, out of the installed header.

#include "Tavrolin/lookup/ctlBrowseList.h"

#include "Tavrolin/lookup/LookupConfig.h"
#include "Tavrolin/lookup/LookupQueries.h"
#include "Tavrolin/platform/LiveObject.h"

#include <vector>

class QEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Tavrolin {

class ctlBrowseListPrivate {
public:
    explicit ctlBrowseListPrivate(ctlBrowseList* q) : q(q) {}
    static ctlBrowseListPrivate* get(ctlBrowseList* c) { return c->d_func(); }

    void init();
    QSize sizeHint() const;
    QSize minimumSizeHint() const;
    void setDescriptionWidth(int twipsWidth, int boxWidth);
    void setCaptionAbove(bool above);
    void setWhereClause(const QString& v);
    void setWhereCondition(const QString& clause, const QVariantList& values);
    bool eventFilter(QObject* watched, QEvent* event);
    void setTitle(const QString& title);
    void configure(const LookupConfig& config);
    QString Value() const;
    void setValue(const QString& value);
    QString ValueID() const;
    void setValueID(const QString& code);
    void SearchDesc();
    void AutoFindID(const QString& desc);
    void Search();
    void choose(const QString& code, const QString& description);
    ctlBrowseList::Shown shown() const;
    void restore(const ctlBrowseList::Shown& s);
    void emptyQuietly();
    void addSelectionHandler(std::function<void()> handler);

    void placeChildren();
    // The description of the code (empty for the empty code, without a query).
    QString descriptionOf(const QString& code);
    // Shows a code and its description, which were looked up before.
    void showCode(const QString& code, const QString& description);
    void onValueTextChanged();
    void raiseNewSelection();

    ctlBrowseList* const q;
    // Everything the embedding code set up; the properties read and write its parts.
    LiveObject m_live;
    LookupConfig m_config;
    bool m_allowAdd = false;
    int m_captionExtra = 0;   // pixels the caption needs beyond its designed width
    int m_descriptionWidth = 2400;
    int m_descriptionBoxWidth = 2400;
    bool m_captionAbove = false;
    std::vector<std::function<void()>> m_selectionHandlers;

    QLabel* Label1 = nullptr;
    QLineEdit* txtValue = nullptr;
    QPushButton* cmdSearch = nullptr;
    QLineEdit* txtID = nullptr;
};

} // namespace Tavrolin
