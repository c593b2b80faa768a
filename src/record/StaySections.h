#pragma once

// The stay on the form: the in-patient admission (tbPatient, tbPatient2) or the out-patient
// visit (tbOutPatient) with referral, plan, PhilHealth membership, discount and classification,
// and the two people stored per admission (guarantor, informant).

#include <QString>

namespace Tavrolin {

class ctlPatMaster;

class StaySections {
public:
    explicit StaySections(ctlPatMaster& record) : m_record(record) {}

    // The designed empty state of everything the stay rows fill.
    void clear();

    void LoadAdmission();
    void LoadGuarantor();
    void LoadInformant();
    void SaveAdmission();
    void UpdateGuarantor();
    void UpdateInformant();

private:
    ctlPatMaster& m_record;
};

} // namespace Tavrolin
