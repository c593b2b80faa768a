#pragma once

// The demographic record control: a patient's record on three pages with twenty-six numbered
// sections. The host writes HospNum, IdNum and Rights (in that order); writing IdNum sets the
// form up and loads the record; "&Update" makes the sections editable and "Sa&ve" validates
// and saves, then raises Saved.
//
// The pages hold the sections and the reactions that stay on the form; this class is the
// public face, the host's members. The form's set-up and what the record's loading and saving
// reach the pages through are ctlPatMasterPrivate's (ctlPatMaster_p.h).

#include "Tavrolin/platform/Identifiers.h"
#include "Tavrolin/tavrolin_export.h"

#include <QString>
#include <QVariant>
#include <QWidget>
#include <memory>

namespace Tavrolin {

class ctlPatMasterPrivate;

class TAVROLIN_EXPORT ctlPatMaster : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("ClassID", TAVROLIN_CLASSID_ctlPatMaster)
    Q_CLASSINFO("InterfaceID", TAVROLIN_IID_ctlPatMaster)
    Q_CLASSINFO("EventsID", TAVROLIN_EVENTSID_ctlPatMaster)
    Q_PROPERTY(QString MyHospNum READ MyHospNum WRITE setMyHospNum)
    Q_PROPERTY(QString MyRights READ MyRights WRITE setMyRights)

public:
    explicit ctlPatMaster(QWidget* parent = nullptr);
    ~ctlPatMaster() override;

    // The hospital number last written through HospNum; writing it changes nothing else.
    QString MyHospNum() const;
    void setMyHospNum(const QString& v);
    // The rights last written through Rights; writing it changes nothing else.
    QString MyRights() const;
    void setMyRights(const QString& v);

    // Write-only, so not Qt properties.
    // The patient: shown in the hospital number box; loaded by the next write of IdNum.
    Q_INVOKABLE void setHospNum(const QString& hospNum);
    // The stay: shown in the admission number box; sets the form up and loads the record.
    Q_INVOKABLE void setIdNum(const QString& idNum);
    // "E" (exactly) lets the user start editing with "&Update"; anything else does not.
    Q_INVOKABLE void setRights(const QString& rights);

    // Writes the record in the order of SaveOrder.h, once every value it would write has passed
    // SaveCheck (else Error kValuesRefused naming the boxes, nothing read or written): the check
    // that the patient's tbMaster row exists, the history copies, both master rows, then the stay, guarantor and informant.
    // Another user's save since the load is merged in (RecordMerge.h); entries both changed
    // raise Error kSaveConflict with both values and nothing is written.
    // True when every step ran; a failure raises the Error and ends the save at its step (what
    // ran before stays). Sex is written as the last ValidateData left SexCode, so a host calls
    // ValidateData first.
    Q_INVOKABLE bool Save();
    // The age as of today in years, months and days, also written into the years and months
    // boxes; see PatientEntryRules::ExactAge.
    Q_INVOKABLE QString ExactAge(const QVariant& BirthDate);
    // Checks the record before a save (the sex must be chosen) and prepares SexCode.
    Q_INVOKABLE bool ValidateData();
    Q_INVOKABLE bool ValidateDate(const QString& strValue, const QString& strStart = QString(),
                                  const QString& strEnd = QString(), const QVariant& blnAllowBlank = QVariant(true));
    Q_INVOKABLE bool IsAlphaBetical(const QString& TestString) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const;

    // Once a control has appeared, the pages of the next one are built in the event loop's
    // idle time, so that it opens at once. On by default; off frees the set built ahead.
    static void setBuildAheadEnabled(bool on);
    static bool isBuildAheadEnabled();

signals:
    void Saved();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Q_DECLARE_PRIVATE_D(m_d, ctlPatMaster)
    std::unique_ptr<ctlPatMasterPrivate> m_d;
};

} // namespace Tavrolin
