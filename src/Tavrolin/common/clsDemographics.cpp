/*
 * Forwards the age calculation to the library's free function, so this class holds no age rule
 * itself.
 */
#include "Tavrolin/common/clsDemographics.h"

#include "Tavrolin/common/AgeRules.h"

namespace Tavrolin {

clsDemographics::clsDemographics(QObject* parent) : QObject(parent) {}

clsDemographics::~clsDemographics() = default;

short clsDemographics::ComputeAge(const QString& strBirth, const QString& strNow) const
{
    // The qualifier is needed: unqualified, the name would find this member and recurse.
    return Tavrolin::ComputeAge(strBirth, strNow);
}

} // namespace Tavrolin
