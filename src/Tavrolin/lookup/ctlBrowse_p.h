#pragma once

// ctlBrowse's state and the code that works on it, out of the installed header.

#include "Tavrolin/lookup/ctlBrowse.h"

#include "Tavrolin/lookup/LookupQueries.h"
#include "Tavrolin/platform/LiveObject.h"
#include <QCoreApplication>

class QComboBox;
class QEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Tavrolin {

class ctlBrowsePrivate {
    // Texts keep the public class's context, where translators find them.
    Q_DECLARE_TR_FUNCTIONS(Tavrolin::ctlBrowse)

public:
    explicit ctlBrowsePrivate(ctlBrowse* q) : q(q) {}
    static ctlBrowsePrivate* get(ctlBrowse* c) { return c->d_func(); }

    void init();
    QSize sizeHint() const;
    QSize minimumSizeHint() const;
    void Init();
    void Refresh();
    bool eventFilter(QObject* watched, QEvent* event);
    void placeChildren();

    ctlBrowse* const q;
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
