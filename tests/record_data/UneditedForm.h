#pragma once

// What the form writes back when a clerk loads a record and saves it without touching it,
// composed from the same code tables and name rules the form uses: a name goes into a contact
// block's three boxes and comes out as FullName, a code selects its option and the option
// gives the code, a referral text goes through the box and its option, the account number
// through ShowAccountPlan and FillAccountNum.

#include "Tavrolin/common/NameRules.h"
#include "Tavrolin/record/RecordFields.h"
#include "Tavrolin/record/OptionCodes.h"
#include "Tavrolin/record/SectionCodes.h"

namespace Tavrolin::Testing {

inline QString throughContactBlock(const QString& stored)
{
    const NameParts p = SplitName(stored);
    return JoinNameParts(p.first, p.middle, p.last);
}

inline MasterRow unedited(MasterRow m)
{
    m.Sex = sexCode(sexOption(m.Sex));
    m.CivilStatus = civilStatusCode(civilStatusOption(m.CivilStatus));
    return m;
}

inline Master2Row unedited(Master2Row m)
{
    m.Education = educationStored(educationShown(m.Education));
    m.SpouseMaidenName = SplitName(m.Spouse).last;
    m.Spouse = throughContactBlock(m.Spouse);
    m.ContactName = throughContactBlock(m.ContactName);
    m.Mother = throughContactBlock(m.Mother);
    m.Father = throughContactBlock(m.Father);
    return m;
}

inline GuarantorRow unedited(GuarantorRow g)
{
    g.GuarantorName = throughContactBlock(g.GuarantorName);
    return g;
}

inline InformantRow unedited(InformantRow i)
{
    i.InformantName = throughContactBlock(i.InformantName);
    return i;
}

// The plan option and account number after the load's ShowAccountPlan and the save's
// FillAccountNum.
struct PlanSaved {
    QString plan;
    QString account;
};

inline PlanSaved planThroughForm(const QString& storedPlan, const QString& storedAccount,
                                 const QString& hospNum)
{
    int option = planOption(storedPlan);
    QString company, insurer;
    switch (accountPlanAction(storedAccount, hospNum, option)) {
    case AccountPlanAction::SelectSocialService: option = kPlanSocialService; break;
    case AccountPlanAction::SelectPersonal: option = kPlanPersonal; break;
    case AccountPlanAction::ShowCompany: company = storedAccount; break;
    case AccountPlanAction::ShowInsurer: insurer = storedAccount; break;
    case AccountPlanAction::None: break;
    }
    return {planCode(option), accountNumber(option, storedAccount, hospNum, company, insurer)};
}

inline QString referralThroughForm(const QString& stored, const std::vector<ReferralSource>& table)
{
    const ReferralShown shown = referralShown(stored, table);
    return referralValue(shown.option, shown.boxText, table);
}

// The stay: the current user and the remark of this edit (an empty box) replace what was
// stored; the form date box keeps a stored date and is otherwise empty.
inline InPatientRow unedited(InPatientRow r, const QString& hospNum, const QString& userId,
                             const std::vector<ReferralSource>& table)
{
    r.FormDate = formDateToSave(r.FormDate);
    r.UserID = userId;
    r.ReferredFrom = referralThroughForm(r.ReferredFrom, table);
    r.ISPHIC = isphicOf(membershipOf(r.ISPHIC));
    const PlanSaved plan = planThroughForm(r.HospPlan, r.AccountNum, hospNum);
    r.HospPlan = plan.plan;
    r.AccountNum = plan.account;
    return r;
}

inline InPatient2Row unedited(InPatient2Row r)
{
    r.Pexlane = classificationValue(classificationOption(r.Pexlane),
                                    classificationOption(r.Pexlane) == kNoOption ? r.Pexlane : QString());
    r.Remarks.clear();
    return r;
}

inline OutPatientRow unedited(OutPatientRow r, const QString& hospNum, const QString& userId,
                              const std::vector<ReferralSource>& table)
{
    r.FormDate = formDateToSave(r.FormDate);
    r.UserID = userId;
    r.ReferralSource = referralThroughForm(r.ReferralSource, table);
    r.ISPHIC = isphicOf(membershipOf(r.ISPHIC));
    const PlanSaved plan = planThroughForm(r.HosPlan, r.AccountNum, hospNum);
    r.HosPlan = plan.plan;
    r.AccountNum = plan.account;
    r.DiscountType = discountCode(discountOption(r.DiscountType), r.DiscountType);
    const int classification = classificationOption(r.PatientType);
    r.PatientType = classificationValue(classification,
                                        classification == kNoOption ? r.PatientType : QString());
    r.Remarks.clear();
    return r;
}

} // namespace Tavrolin::Testing
