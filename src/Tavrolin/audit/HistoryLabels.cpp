#include "Tavrolin/audit/HistoryLabels.h"

#include <iterator>

namespace Tavrolin {

namespace {

using C = HistoryCodeSet;

struct Label {
    const char* table;
    const char* column;
    const char* caption;
    HistoryCodeSet codes;
};

// The window's labels, in the record's order. Only this table; see the header.
constexpr Label kLabels[] = {
    {"tbMaster", "HospNum", "Hospital Number", C::None},
    {"tbMaster", "LastName", "Last Name", C::None},
    {"tbMaster", "FirstName", "First Name", C::None},
    {"tbMaster", "MiddleName", "Middle Name", C::None},
    {"tbMaster", "BirthDate", "Date of Birth", C::None},
    {"tbMaster", "Sex", "Sex", C::Sex},
    {"tbMaster", "HouseStreet", "Permanent Address: House No./Street", C::None},
    {"tbMaster", "Barangay", "Permanent Address: Barangay", C::None},
    {"tbMaster", "ZipCode", "Permanent Address: Zip Code", C::None},
    {"tbMaster", "CityMunicipalityPSGC", "Permanent Address: Municipality", C::Municipality},
    {"tbMaster", "Country", "Permanent Address: Country", C::None},
    {"tbMaster", "TelNum", "Permanent Address: Landline", C::None},
    {"tbMaster", "Occupation", "Occupation", C::None},
    {"tbMaster", "CivilStatus", "Civil Status", C::CivilStatus},
    {"tbMaster", "HouseStreetTemp", "Present Address: House No./Street", C::None},
    {"tbMaster", "BarangayTemp", "Present Address: Barangay", C::None},
    {"tbMaster", "CityMunicipalityPSGCTemp", "Present Address: Municipality", C::Municipality},
    {"tbMaster", "ZipCodeTemp", "Present Address: Zip Code", C::None},
    {"tbMaster", "CellNum", "Permanent Address: Mobile No.", C::None},
    {"tbMaster", "eMail", "Email Address", C::None},
    {"tbMaster", "CellNum2", "Present Address: Mobile No.", C::None},
    {"tbMaster", "TelNumTemp", "Present Address: Landline", C::None},
    {"tbMaster", "Citizenship", "Citizenship", C::None},
    {"tbMaster", "VerifiedBy", "Verified By", C::None},
    {"tbMaster", "Age", "Age", C::None},
    {"tbMaster", "isBDayEstimated", "Birth Date Estimated", C::None},

    {"tbMaster2", "HospNum", "Hospital Number", C::None},
    {"tbMaster2", "BirthPlace", "Birth Place", C::None},
    {"tbMaster2", "ReligionID", "Religion", C::Religion},
    {"tbMaster2", "NationalityID", "Nationality", C::Nationality},
    {"tbMaster2", "Employer", "Employer", C::None},
    {"tbMaster2", "EmployerAddress", "Employer's Address", C::None},
    {"tbMaster2", "Spouse", "Spouse", C::None},
    {"tbMaster2", "SpouseAddress", "Spouse: Address", C::None},
    {"tbMaster2", "SpouseTelNum", "Spouse: Landline", C::None},
    {"tbMaster2", "SpouseCellNum", "Spouse: Mobile No.", C::None},
    {"tbMaster2", "SpouseMaidenName", "Spouse: Last Name", C::None},
    {"tbMaster2", "ContactName", "Emergency Contact", C::None},
    {"tbMaster2", "ContactAddress", "Emergency Contact: Address", C::None},
    {"tbMaster2", "ContactTelNum", "Emergency Contact: Landline", C::None},
    {"tbMaster2", "ContactCellNum", "Emergency Contact: Mobile No.", C::None},
    {"tbMaster2", "ContactRelation", "Emergency Contact: Relation", C::None},
    {"tbMaster2", "Mother", "Mother", C::None},
    {"tbMaster2", "MotherAddress", "Mother: Address", C::None},
    {"tbMaster2", "MotherTelNum", "Mother: Landline", C::None},
    {"tbMaster2", "MotherCellNum", "Mother: Mobile No.", C::None},
    {"tbMaster2", "MotherOccupation", "Mother: Occupation", C::None},
    {"tbMaster2", "MotherEmpName", "Mother: Employer", C::None},
    {"tbMaster2", "MotherEmpAddress", "Mother: Employer's Address", C::None},
    {"tbMaster2", "Father", "Father", C::None},
    {"tbMaster2", "FatherAddress", "Father: Address", C::None},
    {"tbMaster2", "FatherTelNum", "Father: Landline", C::None},
    {"tbMaster2", "FatherCellNum", "Father: Mobile No.", C::None},
    {"tbMaster2", "FatherOccupation", "Father: Occupation", C::None},
    {"tbMaster2", "FatherEmpName", "Father: Employer", C::None},
    {"tbMaster2", "FatherEmpAddress", "Father: Employer's Address", C::None},
    {"tbMaster2", "Education", "Educational Attainment", C::Education},

    {"tbPatient", "HospNum", "Admission: Hospital Number", C::None},
    {"tbPatient", "IDNum", "Admission Number", C::None},
    {"tbPatient", "AdmDate", "Admission Date", C::None},
    {"tbPatient", "DischargeDate", "Discharge Date", C::None},
    {"tbPatient", "FormDate", "Form Date & Time", C::None},
    {"tbPatient", "UserID", "Entry By", C::None},
    {"tbPatient", "ReferredFrom", "Source of Referral", C::None},
    {"tbPatient", "ISPHIC", "PhilHealth Member", C::Membership},
    {"tbPatient", "MedicareType", "PhilHealth Membership Type", C::PhilHealthType},
    {"tbPatient", "HospPlan", "Hospitalization Plan", C::Plan},
    {"tbPatient", "AccountNum", "Account", C::None},
    {"tbPatient2", "IDNum", "Admission Number", C::None},
    {"tbPatient2", "Pexlane", "Patient Classification", C::Classification},
    {"tbPatient2", "Remarks", "Remarks", C::None},

    {"tbOutPatient", "HospNum", "Visit: Hospital Number", C::None},
    {"tbOutPatient", "IDNum", "Visit Number", C::None},
    {"tbOutPatient", "AdmDate", "Visit Date", C::None},
    {"tbOutPatient", "FormDate", "Form Date & Time", C::None},
    {"tbOutPatient", "UserID", "Entry By", C::None},
    {"tbOutPatient", "ReferralSource", "Source of Referral", C::None},
    {"tbOutPatient", "ReferralBy", "Referred By", C::None},
    {"tbOutPatient", "ISPHIC", "PhilHealth Member", C::Membership},
    {"tbOutPatient", "MedicareType", "PhilHealth Membership Type", C::PhilHealthType},
    {"tbOutPatient", "HosPlan", "Hospitalization Plan", C::Plan},
    {"tbOutPatient", "AccountNum", "Account", C::None},
    {"tbOutPatient", "DiscountType", "Discount", C::Discount},
    {"tbOutPatient", "PatientType", "Patient Classification", C::Classification},
    {"tbOutPatient", "Remarks", "Remarks", C::None},

    {"tbpatientGuarantor", "IDNum", "Responsible Person: Admission Number", C::None},
    {"tbpatientGuarantor", "GuarantorName", "Responsible Person", C::None},
    {"tbpatientGuarantor", "GuarantorAddress", "Responsible Person: Address", C::None},
    {"tbpatientGuarantor", "GuarantorTelNum", "Responsible Person: Landline", C::None},
    {"tbpatientGuarantor", "GuarantorCellNum", "Responsible Person: Mobile No.", C::None},
    {"tbpatientGuarantor", "GuarantorOccupation", "Responsible Person: Occupation", C::None},
    {"tbpatientGuarantor", "GuarantorEmployer", "Responsible Person: Employer", C::None},
    {"tbpatientGuarantor", "EmployerAddress", "Responsible Person: Employer's Address", C::None},
    {"tbpatientGuarantor", "PatientRelationship", "Responsible Person: Relation", C::None},

    {"tbpatientInformant", "IDNum", "Informant: Admission Number", C::None},
    {"tbpatientInformant", "InformantName", "Informant", C::None},
    {"tbpatientInformant", "InformantAddress", "Informant: Address", C::None},
    {"tbpatientInformant", "InformantTelNum", "Informant: Landline", C::None},
    {"tbpatientInformant", "InformantCelNum", "Informant: Mobile No.", C::None},
    {"tbpatientInformant", "InformantRelation", "Informant: Relation", C::None},

    {"tbMasterAllergies", "HospNum", "Allergy: Hospital Number", C::None},
    {"tbMasterAllergies", "Allergen", "Allergy", C::None},
    {"tbMasterAllergies", "Reaction", "Allergy: Reaction", C::None},
    {"tbMasterAllergies", "Severity", "Allergy: Severity", C::None},
    {"tbMasterAllergies", "UserID", "Allergy: Entry By", C::None},
    {"tbMasterAllergies", "RecordDate", "Allergy: Date Recorded", C::None},
};

const Label* find(const QString& table, const QString& column)
{
    for (const Label& l : kLabels) {
        if (table.compare(QLatin1StringView(l.table), Qt::CaseInsensitive) == 0
            && column.compare(QLatin1StringView(l.column), Qt::CaseInsensitive) == 0)
            return &l;
    }
    return nullptr;
}

} // namespace

QString HistoryLabels::caption(const QString& table, const QString& column)
{
    const Label* l = find(table, column);
    return l ? QString::fromLatin1(l->caption) : spelling(table, QString()) + QStringLiteral(": ") + column;
}

HistoryCodeSet HistoryLabels::codeSet(const QString& table, const QString& column)
{
    const Label* l = find(table, column);
    return l ? l->codes : HistoryCodeSet::None;
}

QString HistoryLabels::spelling(const QString& table, const QString& column)
{
    for (const Label& l : kLabels) {
        if (table.compare(QLatin1StringView(l.table), Qt::CaseInsensitive) != 0)
            continue;
        if (column.isEmpty())
            return QString::fromLatin1(l.table);
        if (column.compare(QLatin1StringView(l.column), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(l.column);
    }
    return column.isEmpty() ? table : column;
}

} // namespace Tavrolin
