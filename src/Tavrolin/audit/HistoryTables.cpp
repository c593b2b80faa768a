#include "Tavrolin/audit/HistoryTables.h"

namespace Tavrolin {

const std::vector<HistoryPair>& historyPairs()
{
    using S = HistoryPair::Stay;
    static const std::vector<HistoryPair> pairs{
        {"tbMaster", "tbHisMaster", "HospNum", true, S::Any},
        {"tbMaster2", "tbHisMaster2", "HospNum", true, S::Any},
        {"tbpatientGuarantor", "tbHisPatientGuarantor", "IDNum", false, S::Any},
        {"tbpatientInformant", "tbHisPatientInformant", "IDNum", false, S::Any},
        {"tbMasterAllergies", "tbHisMasterAllergies", "HospNum", true, S::Any},
        {"tbOutPatient", "tbHisOutPatient", "IDNum", false, S::OutPatientVisit},
        {"tbOutPatientHistory", "tbHisOutPatientHistory", "IDNum", false, S::OutPatientVisit},
        {"tbPatient", "tbHisPatient", "IDNum", false, S::InPatientAdmission},
        {"tbPatient2", "tbHisPatient2", "IDNum", false, S::InPatientAdmission},
        {"tbPatientDiagnosis", "tbHisPatientDiagnosis", "IDNum", false, S::InPatientAdmission},
        {"tbPatientHistory", "tbHisPatientHistory", "IDNum", false, S::InPatientAdmission},
    };
    return pairs;
}

} // namespace Tavrolin
