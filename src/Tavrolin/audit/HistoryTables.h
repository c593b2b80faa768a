#pragma once

// The pairs of a row table and its history table, described once: the schema generates the
// history tables from them and clsAuditTrail copies along them. Names are spelled as the
// schema creates the tables (both backends compare unquoted names without regard to case).

#include "Tavrolin/platform/PrivateExport.h"

#include <vector>

namespace Tavrolin {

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

} // namespace Tavrolin
