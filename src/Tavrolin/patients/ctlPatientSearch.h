#pragma once

// The list of the most recent in-patient admissions, optionally narrowed by the beginning of the
// patient's last name; a double-click opens the admission in the demographics window.

#include "Tavrolin/platform/Identifiers.h"
#include "Tavrolin/platform/db/DbConnection.h"
#include "Tavrolin/tavrolin_export.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

namespace Tavrolin {

class ctlPatientSearchPrivate;

class TAVROLIN_EXPORT ctlPatientSearch : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("ClassID", TAVROLIN_CLASSID_ctlPatientSearch)
    Q_CLASSINFO("InterfaceID", TAVROLIN_IID_ctlPatientSearch)
    Q_CLASSINFO("EventsID", TAVROLIN_EVENTSID_ctlPatientSearch)
    Q_PROPERTY(Tavrolin::DbConnection* CoNN READ CoNN WRITE setCoNN)
    Q_PROPERTY(QString strIDNum READ strIDNum WRITE setStrIDNum)
    Q_PROPERTY(QString strHospNum READ strHospNum WRITE setStrHospNum)

public:
    explicit ctlPatientSearch(QWidget* parent = nullptr);
    ~ctlPatientSearch() override;

    // The host's connection; Init makes it the library's shared one. The host owns it.
    DbConnection* CoNN() const;
    void setCoNN(DbConnection* connection);

    // The admission last chosen in the list (or set by the host).
    QString strIDNum() const;
    void setStrIDNum(const QString& v);
    QString strHospNum() const;
    void setStrHospNum(const QString& v);

    // Makes CoNN the shared connection (a null one included), fills the shared code tables and
    // loads the list.
    Q_INVOKABLE void Init();
    // Write-only; accepted and ignored.
    Q_INVOKABLE void setHospNum(const QString& hospNum);

    // Opens the demographics window for strHospNum and strIDNum and returns when it has closed.
    // A record that fails to load shows no window; the error goes to the caller.
    Q_INVOKABLE void ShowDemographics();

    // Not a member hosts reach by name: for a host that opens admissions itself (through its
    // patient header, with its user's rights and LastPatient.txt). While a handler is set, a
    // double-click on a row sets strHospNum and strIDNum and calls it instead of
    // ShowDemographics; an error from it is shown like the control's own. An empty function
    // restores the double-click's own opening.
    void setChooseHandler(std::function<void()> handler);

    // What a double-click on the highlighted row does, for a host that offers it by keyboard
    // too (an "Open" button). No row highlighted: nothing.
    void openHighlighted();

    // The list holds at most this many admissions.
    static constexpr int kListSize = 20;

    // The designed size, in the font in use. The children are placed at designed positions, so
    // a layout that gives less would cut them off.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The list takes what the control gains beyond its designed size.
    void resizeEvent(QResizeEvent* event) override;

private:
    Q_DECLARE_PRIVATE_D(m_d, ctlPatientSearch)
    std::unique_ptr<ctlPatientSearchPrivate> m_d;
};

} // namespace Tavrolin
