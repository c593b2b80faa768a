#pragma once

// History copies of a patient's rows, made before a save overwrites them: the master rows and
// the stay's rows go into the Patient_Data history tables, each copy stamped with the patient's
// next edit number; the copy of tbMaster also records the employee and the server's time.
// Every statement runs on the connection of the host's user-settings object (its
// `sqlconnection`), reached by member name, never on the shared connection.
//
// Each routine catches its own failures, shows the description (OK, library title) and lets
// the run go on: a copy that fails does not stop the next one.

#include "Tavrolin/platform/LiveObject.h"

#include <QString>
#include <QVariant>
#include <functional>

namespace Tavrolin {

class DbConnection;

class clsAuditTrail {
public:
    // One history copy: all rows of Patient_Data..<source> whose <keyColumn> equals the key,
    // each followed by the edit number (and, for tbHisMaster, the employee code and the time).
    struct HistoryCopy {
        QString source;
        QString history;
        QString keyColumn;
        bool byHospNum = true;    // the key is the hospital number, else the admission number
    };

    // Written as text; a null value is refused with error 94.
    QString HospNum() const { return m_hospNum; }
    void setHospNum(const QVariant& value);
    QString IdNum() const { return m_idNum; }
    void setIdNum(const QVariant& value);

    // Takes the next edit number and makes every copy for the patient and the stay.
    void AuditTrailMain();

    // The same copies for a save that writes all or nothing (record/SaveOrder), run inside the
    // save's transaction on the user-settings object's connection: each part runs through
    // `step` with what it is ("the edit number", "the history copy into tbHisMaster2"), and the
    // first failure goes on to the caller; nothing is shown. The edit number is taken with the
    // patient's tbMaster row locked (PostgreSQL: FOR UPDATE; SQLite: the transaction's write
    // lock), so two saves of one patient take two numbers, one after the other.
    using Step = std::function<void(const QString& what, const std::function<void()>& work)>;
    void copyForSave(const Step& step);
    // The connection the copies run on: the user-settings object's `sqlconnection`. Raises
    // what a copy would meet without one.
    static DbConnection& historyConnection();

    // The greatest EditNum of tbHisMaster for the hospital number (a null counted as 0), plus
    // one. A failure is shown and gives 0.
    qint64 GetEditNum();
    // Runs one copy stamped with the current edit number; false (after the message) when it
    // failed. No matching row is no failure.
    bool CopyToHistory(const HistoryCopy& copy);

    // The number that stamps this run's copies. 64 bits: a patient's history never runs out of
    // numbers, so no copy is ever stamped with a wrapped or zero number.
    qint64 editNum() const { return m_editNum; }

    // Out-patient visit: an upper-case B anywhere in the admission number, as the record saves it.
    static bool isOutPatientVisit(const QString& idNum);
    // The copies AuditTrailMain runs for an admission number, in order.
    static QList<HistoryCopy> copiesFor(const QString& idNum);

private:
    qint64 nextEditNum() const;
    void copy(const HistoryCopy& copy) const;

    LiveObject m_live;
    QString m_hospNum;
    QString m_idNum;
    qint64 m_editNum = 0;
};

} // namespace Tavrolin
