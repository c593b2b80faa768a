#pragma once

// ctlBrowseList's state and the code that works on it, out of the installed header.

#include "Tavrolin/lookup/ctlBrowseList.h"

#include "Tavrolin/lookup/LookupConfig.h"
#include "Tavrolin/lookup/LookupQueries.h"
#include "Tavrolin/platform/LiveObject.h"

#include <functional>
#include <QCoreApplication>
#include <QVariantList>
#include <vector>

class QEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Tavrolin {

class ctlBrowseListPrivate {
    // Texts keep the public class's context, where translators find them.
    Q_DECLARE_TR_FUNCTIONS(Tavrolin::ctlBrowseList)

public:
    explicit ctlBrowseListPrivate(ctlBrowseList* q) : q(q) {}
    static ctlBrowseListPrivate* get(const ctlBrowseList* c)
    {
        return const_cast<ctlBrowseList*>(c)->d_func();
    }

    // What the library's own embedding controls (the address and contact blocks, the record)
    // use and a host does not.

    // The whole configuration at once (see lookup/CodeTables.h for the tables the library
    // knows): table, columns, restriction, the dialog's headers, the caption and its alignment.
    // It replaces every setting; the shown code and description stay.
    void configure(const LookupConfig& config);
    LookupConfig config() const { return m_config; }

    // A choice made elsewhere than in the browse dialog (the address block's search box), taken
    // as the dialog's choice is: the code and description shown as given, then NewSelection.
    // When a selection handler fails, the field is put back and the error goes on.
    void choose(const QString& code, const QString& description);

    // What the field shows and offers, so that an embedding block whose change of several fields
    // fails part way can put each field back as it was. Putting it back looks nothing up and
    // runs no reaction.
    struct Shown {
        QString code;
        QString description;
        QString whereClause;
        QVariantList whereValues;
    };
    Shown shown() const;
    void restore(const Shown& s);
    // Empty code and description, the restriction kept: the quiet way to empty a field, with
    // no query and no selection raised.
    void emptyQuietly();

    // For the library's own embedding controls: called, as a plain C++ call, wherever
    // NewSelection is raised, before the signal. An error in a handler goes back to whoever
    // started the change (the host's write, or the user-action guard of a click or key).
    void addSelectionHandler(std::function<void()> handler);

    // The description box's width in twips (2400 as designed); the search button and the code
    // box follow it. For an embedding control that has room for longer descriptions, or less.
    // A narrower `boxWidth` leaves the rest of that room blank, for a button of the embedding
    // control, with the search button and code box still in line with the fields above.
    void setDescriptionWidth(int twipsWidth, int boxWidth = -1);
    // The caption on a row of its own above the boxes, which then start at the caption's left,
    // for a field whose frame has the height for two rows but not the width for long values.
    void setCaptionAbove(bool above);

    void init();
    QSize sizeHint() const;
    QSize minimumSizeHint() const;
    void setWhereClause(const QString& v);
    void setWhereCondition(const QString& clause, const QVariantList& values);
    bool eventFilter(QObject* watched, QEvent* event);
    void setTitle(const QString& title);
    QString Value() const;
    void setValue(const QString& value);
    QString ValueID() const;
    void setValueID(const QString& code);
    void SearchDesc();
    void AutoFindID(const QString& desc);
    void Search();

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
