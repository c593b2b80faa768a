#pragma once

// The patient header a host puts at the top of its patient windows: the current hospital and
// admission numbers and the "&Demographics" button that opens the patient's record in the
// demographics window. It is also how the host hands the library its connection, its user and
// its user-settings object.

#include "Tavrolin/platform/Identifiers.h"
#include "Tavrolin/platform/db/DbConnection.h"
#include "Tavrolin/tavrolin_export.h"

#include <QObject>
#include <QString>
#include <QWidget>
#include <memory>

namespace Tavrolin {

class ctlHeaderPrivate;

class TAVROLIN_EXPORT ctlHeader : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("ClassID", TAVROLIN_CLASSID_ctlHeader)
    Q_CLASSINFO("InterfaceID", TAVROLIN_IID_ctlHeader)
    Q_CLASSINFO("EventsID", TAVROLIN_EVENTSID_ctlHeader)
    Q_PROPERTY(QString MyHospNum READ MyHospNum WRITE setMyHospNum)
    Q_PROPERTY(QString MyIDNum READ MyIDNum WRITE setMyIDNum)
    Q_PROPERTY(QString PatientName READ PatientName WRITE setPatientName)
    Q_PROPERTY(QString Rights READ Rights WRITE setRights)
    Q_PROPERTY(Tavrolin::DbConnection* Con READ Con WRITE setCon)

public:
    explicit ctlHeader(QWidget* parent = nullptr);
    ~ctlHeader() override;

    // Plain values: writing them directly changes neither the boxes nor the button.
    QString MyHospNum() const;
    void setMyHospNum(const QString& v);
    QString MyIDNum() const;
    void setMyIDNum(const QString& v);
    // Shown in the window caption and written to LastPatient.txt.
    QString PatientName() const;
    void setPatientName(const QString& v);
    // Handed on unchanged to the record control.
    QString Rights() const;
    void setRights(const QString& v);

    // The host's connection; Init makes it the library's shared one. The host owns it.
    DbConnection* Con() const;
    void setCon(DbConnection* connection);
    // Makes Con the shared connection (a null one included) and fills the shared code tables.
    Q_INVOKABLE void Init();

    // Write-only, kept library-wide for this user-interface thread.
    Q_INVOKABLE void setUserID(const QString& userId);
    Q_INVOKABLE void setClsUserSet(QObject* userSettings);

    // Write-only: the value and its box together. A hospital number enables the button.
    Q_INVOKABLE void setHospNum(const QString& hospNum);
    Q_INVOKABLE void setIdNum(const QString& idNum);

    // Opens the demographics window for MyHospNum and MyIDNum with Rights, records the patient
    // in LastPatient.txt and returns when the window has closed. A record that fails to load
    // shows no window; the error goes to the caller.
    Q_INVOKABLE void ShowDemographics();

    // The designed size, in the font in use. The children are placed at designed positions, so
    // a layout that gives less would cut them off.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The name line and the summary area show the patient in hand from the shared connection
    // (name; sex, age and birth date; municipality; the stay) after every write of HospNum or
    // IdNum and after the demographics window closes. A host that fills them itself turns
    // this off; both are then left as the host writes them.
    bool isSummaryShown() const;
    void setSummaryShown(bool shown);

private:
    Q_DECLARE_PRIVATE_D(m_d, ctlHeader)
    std::unique_ptr<ctlHeaderPrivate> m_d;
};

} // namespace Tavrolin
