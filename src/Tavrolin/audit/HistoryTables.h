#pragma once

// The pairs of a row table and its history table, described once: the schema generates the
// history tables from them and clsAuditTrail copies along them. Names are spelled as the
// schema creates the tables (both backends compare unquoted names without regard to case).

#include "Tavrolin/platform/PrivateExport.h"
#include "Tavrolin/platform/db/Statement.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace Tavrolin {

class DbConnection;

struct HistoryPair {
    // Which saves copy the pair: every save, or only the saves of one kind of stay.
    enum class Stay { Any, OutPatientVisit, InPatientAdmission };

    const char* source;
    const char* history;
    const char* keyColumn;
    bool byHospNum;   // the key is the hospital number, else the admission number
    Stay stay;
};

// In the order of the copies and of the history tables' creation.
TAVROLIN_PRIVATE_EXPORT const std::vector<HistoryPair>& historyPairs();

// The columns a history copy names on both sides: those of Patient_Data's source table that the
// history table has too, in the source's order, as the catalogue shows them on this connection
// (tableColumns), so that a copy matches by name on a database made new, on one upgraded (where
// added columns stand after the history's own) and on one with columns of a host's own. The
// history's own columns (EditNum, EmployeeCode, EditDate) are never among them, nor a name that
// unquoted would not reach the column (not a plain identifier; on PostgreSQL not in lower case).
// Raises Error::DatabaseError when the tables share no column (one of them is missing).
TAVROLIN_PRIVATE_EXPORT QStringList historyCopyColumns(const DbConnection& db, const QString& source,
                                                       const QString& history);

// The start of a history copy, its columns named on both sides: "insert into
// Patient_Data..<history> (c…, EditNum[, EmployeeCode, EditDate]) select S.c…, ". The caller
// writes the history's own values (the edit number; for the master's copy also the employee
// code and the edit date) and the from clause with the source as S.
TAVROLIN_PRIVATE_EXPORT Statement historyCopyStart(const DbConnection& db, const QString& source, const QString& history,
                                                   bool withEditor);

} // namespace Tavrolin
