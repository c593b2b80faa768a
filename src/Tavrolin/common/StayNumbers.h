#pragma once

// What an admission number says about its stay, decided here once for every layer: the record
// (which rows it loads and saves), the audit trail (which rows it copies) and the hosts.

#include <QString>

namespace Tavrolin {

// An upper-case B anywhere in the admission number marks an out-patient visit; every other
// number, the empty one and a lower-case b included, is an in-patient admission.
inline bool isOutPatientVisit(const QString& idNum)
{
    return idNum.contains(u'B', Qt::CaseSensitive);
}

} // namespace Tavrolin
