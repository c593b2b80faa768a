#pragma once

// The state, children and code of ctlPatientSearch, kept out of the installed header so that
// they can change without breaking hosts; the public members forward here.

#include "Tavrolin/patients/ctlPatientSearch.h"

#include "Tavrolin/platform/LiveObject.h"

#include <QCoreApplication>
#include <QPointer>

class QLineEdit;
class QPushButton;

namespace Tavrolin {

class FlexGrid;

class ctlPatientSearchPrivate {
    // Texts keep the public class's context, where translators find them.
    Q_DECLARE_TR_FUNCTIONS(Tavrolin::ctlPatientSearch)

public:
    explicit ctlPatientSearchPrivate(ctlPatientSearch* q) : q(q) {}
    static ctlPatientSearchPrivate* get(ctlPatientSearch* c) { return c->d_func(); }

    void init();
    void Init();
    void setHospNum(const QString& hospNum);
    void ShowDemographics();
    QSize sizeHint() const;
    QSize minimumSizeHint() const;
    bool eventFilter(QObject* watched, QEvent* event);
    void resizeEvent(QResizeEvent* event);

    void LoadPatientList();
    void openCurrentRow();

    LiveObject m_live;
    QPointer<DbConnection> m_con;
    QString m_idNum;
    QString m_hospNum;
    std::function<void()> m_chooseHandler;
    bool m_passingEnterOn = false;

    QLineEdit* txtSearch = nullptr;
    QPushButton* cmdSearch = nullptr;
    FlexGrid* grdPatientlist = nullptr;

    ctlPatientSearch* const q;
};

} // namespace Tavrolin
