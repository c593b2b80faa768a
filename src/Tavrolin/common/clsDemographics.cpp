/*
 * Forwards the age calculation to the free function of AgeRules and holds a connection that the
 * calculation does not use.
 */
#include "Tavrolin/common/clsDemographics.h"
#include "Tavrolin/common/clsDemographics_p.h"

#include "Tavrolin/common/AgeRules.h"

namespace Tavrolin {

clsDemographics::clsDemographics(QObject* parent)
    : QObject(parent), m_d(std::make_unique<clsDemographicsPrivate>())
{
}

clsDemographics::~clsDemographics() = default;

DbConnection* clsDemographics::Con() const { return m_d->m_con; }
void clsDemographics::setCon(DbConnection* con) { m_d->m_con = con; }

short clsDemographics::ComputeAge(const QString& strBirth, const QString& strNow) const
{
    // The qualifier is needed: a bare ComputeAge would find this member and recurse without end.
    return Tavrolin::ComputeAge(strBirth, strNow);
}

} // namespace Tavrolin
