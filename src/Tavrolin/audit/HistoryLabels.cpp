/*
 * Looks up how a stored column is presented, from one constant array whose rows tie a table and
 * column name to a caption and a code set. caption() and codeSet() go through find(), which needs
 * both names to match; spelling() walks the rows itself because it must also answer for a table
 * alone. Names compare without regard to case, and a name with no row yields text built from the
 * arguments, or HistoryCodeSet::None, rather than an error. The methods are static and only read
 * the array, so they can be called in any order.
 */
#include "Tavrolin/audit/HistoryLabels.h"

#include <QCoreApplication>

#include <iterator>

namespace Tavrolin {

namespace {

using C = HistoryCodeSet;

// One row of kLabels. Table and column together are the key, because a column name alone is not
// unique: HospNum stands under tbMaster, tbMaster2, tbPatient, tbOutPatient and tbMasterAllergies,
// with different captions for some of them. The names are plain pointers to string literals, which
// lets the array be constexpr; the text lives as long as the program and is never freed.
struct Label {
    // Written in the schema's spelling, because spelling() hands this very text back. A slip in
    // case here would not stop a match, but it would show in that result.
    const char* table;
    // Has to agree with the stored name in everything but case. Like columns can differ between
    // tables: tbPatient has HospPlan and tbOutPatient has HosPlan, so HospPlan looked up under
    // tbOutPatient finds no row.
    const char* column;
    // The English source text. QT_TRANSLATE_NOOP only marks it for the translation tools and
    // leaves the literal unchanged; caption() does the translating. Captions repeat (Remarks
    // stands under both tbPatient2 and tbOutPatient), so a caption cannot lead back to its column.
    const char* caption;
    // Several columns may share a set: Pexlane of tbPatient2 and PatientType of tbOutPatient both
    // use Classification. None marks a column with no code set.
    HistoryCodeSet codes;
};

// The window's labels, in the record's order. Only this table; see the header.
constexpr Label kLabels[] = {
    {"tbMaster", "HospNum", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Hospital Number"), C::None},
    {"tbMaster", "LastName", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Last Name"), C::None},
    {"tbMaster", "FirstName", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "First Name"), C::None},
    {"tbMaster", "MiddleName", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Middle Name"), C::None},
    {"tbMaster", "BirthDate", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Date of Birth"), C::None},
    {"tbMaster", "Sex", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Sex"), C::Sex},
    {"tbMaster", "HouseStreet", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Permanent Address: House No./Street"), C::None},
    {"tbMaster", "Barangay", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Permanent Address: Barangay"), C::None},
    {"tbMaster", "ZipCode", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Permanent Address: Zip Code"), C::None},
    {"tbMaster", "CityMunicipalityPSGC", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Permanent Address: Municipality"), C::Municipality},
    {"tbMaster", "Country", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Permanent Address: Country"), C::None},
    {"tbMaster", "TelNum", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Permanent Address: Landline"), C::None},
    {"tbMaster", "Occupation", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Occupation"), C::None},
    {"tbMaster", "CivilStatus", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Civil Status"), C::CivilStatus},
    {"tbMaster", "HouseStreetTemp", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Present Address: House No./Street"), C::None},
    {"tbMaster", "BarangayTemp", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Present Address: Barangay"), C::None},
    {"tbMaster", "CityMunicipalityPSGCTemp", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Present Address: Municipality"), C::Municipality},
    {"tbMaster", "ZipCodeTemp", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Present Address: Zip Code"), C::None},
    {"tbMaster", "CellNum", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Permanent Address: Mobile No."), C::None},
    {"tbMaster", "eMail", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Email Address"), C::None},
    {"tbMaster", "CellNum2", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Present Address: Mobile No."), C::None},
    {"tbMaster", "TelNumTemp", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Present Address: Landline"), C::None},
    {"tbMaster", "Citizenship", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Citizenship"), C::None},
    {"tbMaster", "VerifiedBy", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Verified By"), C::None},
    {"tbMaster", "Age", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Age"), C::None},
    {"tbMaster", "isBDayEstimated", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Birth Date Estimated"), C::None},

    {"tbMaster2", "HospNum", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Hospital Number"), C::None},
    {"tbMaster2", "BirthPlace", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Birth Place"), C::None},
    {"tbMaster2", "ReligionID", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Religion"), C::Religion},
    {"tbMaster2", "NationalityID", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Nationality"), C::Nationality},
    {"tbMaster2", "Employer", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Employer"), C::None},
    {"tbMaster2", "EmployerAddress", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Employer's Address"), C::None},
    {"tbMaster2", "Spouse", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Spouse"), C::None},
    {"tbMaster2", "SpouseAddress", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Spouse: Address"), C::None},
    {"tbMaster2", "SpouseTelNum", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Spouse: Landline"), C::None},
    {"tbMaster2", "SpouseCellNum", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Spouse: Mobile No."), C::None},
    {"tbMaster2", "SpouseMaidenName", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Spouse: Last Name"), C::None},
    {"tbMaster2", "ContactName", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Emergency Contact"), C::None},
    {"tbMaster2", "ContactAddress", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Emergency Contact: Address"), C::None},
    {"tbMaster2", "ContactTelNum", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Emergency Contact: Landline"), C::None},
    {"tbMaster2", "ContactCellNum", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Emergency Contact: Mobile No."), C::None},
    {"tbMaster2", "ContactRelation", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Emergency Contact: Relation"), C::None},
    {"tbMaster2", "Mother", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Mother"), C::None},
    {"tbMaster2", "MotherAddress", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Mother: Address"), C::None},
    {"tbMaster2", "MotherTelNum", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Mother: Landline"), C::None},
    {"tbMaster2", "MotherCellNum", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Mother: Mobile No."), C::None},
    {"tbMaster2", "MotherOccupation", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Mother: Occupation"), C::None},
    {"tbMaster2", "MotherEmpName", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Mother: Employer"), C::None},
    {"tbMaster2", "MotherEmpAddress", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Mother: Employer's Address"), C::None},
    {"tbMaster2", "Father", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Father"), C::None},
    {"tbMaster2", "FatherAddress", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Father: Address"), C::None},
    {"tbMaster2", "FatherTelNum", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Father: Landline"), C::None},
    {"tbMaster2", "FatherCellNum", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Father: Mobile No."), C::None},
    {"tbMaster2", "FatherOccupation", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Father: Occupation"), C::None},
    {"tbMaster2", "FatherEmpName", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Father: Employer"), C::None},
    {"tbMaster2", "FatherEmpAddress", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Father: Employer's Address"), C::None},
    {"tbMaster2", "Education", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Educational Attainment"), C::Education},

    {"tbPatient", "HospNum", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Admission: Hospital Number"), C::None},
    {"tbPatient", "IDNum", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Admission Number"), C::None},
    {"tbPatient", "AdmDate", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Admission Date"), C::None},
    {"tbPatient", "DischargeDate", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Discharge Date"), C::None},
    {"tbPatient", "FormDate", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Form Date & Time"), C::None},
    {"tbPatient", "UserID", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Entry By"), C::None},
    {"tbPatient", "ReferredFrom", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Source of Referral"), C::None},
    {"tbPatient", "ISPHIC", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "PhilHealth Member"), C::Membership},
    {"tbPatient", "MedicareType", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "PhilHealth Membership Type"), C::PhilHealthType},
    {"tbPatient", "HospPlan", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Hospitalization Plan"), C::Plan},
    {"tbPatient", "AccountNum", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Account"), C::None},
    {"tbPatient2", "IDNum", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Admission Number"), C::None},
    {"tbPatient2", "Pexlane", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Patient Classification"), C::Classification},
    {"tbPatient2", "Remarks", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Remarks"), C::None},

    {"tbOutPatient", "HospNum", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Visit: Hospital Number"), C::None},
    {"tbOutPatient", "IDNum", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Visit Number"), C::None},
    {"tbOutPatient", "AdmDate", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Visit Date"), C::None},
    {"tbOutPatient", "FormDate", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Form Date & Time"), C::None},
    {"tbOutPatient", "UserID", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Entry By"), C::None},
    {"tbOutPatient", "ReferralSource", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Source of Referral"), C::None},
    {"tbOutPatient", "ReferralBy", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Referred By"), C::None},
    {"tbOutPatient", "ISPHIC", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "PhilHealth Member"), C::Membership},
    {"tbOutPatient", "MedicareType", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "PhilHealth Membership Type"), C::PhilHealthType},
    {"tbOutPatient", "HosPlan", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Hospitalization Plan"), C::Plan},
    {"tbOutPatient", "AccountNum", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Account"), C::None},
    {"tbOutPatient", "DiscountType", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Discount"), C::Discount},
    {"tbOutPatient", "PatientType", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Patient Classification"), C::Classification},
    {"tbOutPatient", "Remarks", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Remarks"), C::None},

    {"tbpatientGuarantor", "IDNum", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Responsible Person: Admission Number"), C::None},
    {"tbpatientGuarantor", "GuarantorName", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Responsible Person"), C::None},
    {"tbpatientGuarantor", "GuarantorAddress", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Responsible Person: Address"), C::None},
    {"tbpatientGuarantor", "GuarantorTelNum", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Responsible Person: Landline"), C::None},
    {"tbpatientGuarantor", "GuarantorCellNum", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Responsible Person: Mobile No."), C::None},
    {"tbpatientGuarantor", "GuarantorOccupation", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Responsible Person: Occupation"), C::None},
    {"tbpatientGuarantor", "GuarantorEmployer", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Responsible Person: Employer"), C::None},
    {"tbpatientGuarantor", "EmployerAddress", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Responsible Person: Employer's Address"), C::None},
    {"tbpatientGuarantor", "PatientRelationship", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Responsible Person: Relation"), C::None},

    {"tbpatientInformant", "IDNum", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Informant: Admission Number"), C::None},
    {"tbpatientInformant", "InformantName", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Informant"), C::None},
    {"tbpatientInformant", "InformantAddress", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Informant: Address"), C::None},
    {"tbpatientInformant", "InformantTelNum", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Informant: Landline"), C::None},
    {"tbpatientInformant", "InformantCelNum", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Informant: Mobile No."), C::None},
    {"tbpatientInformant", "InformantRelation", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Informant: Relation"), C::None},

    {"tbMasterAllergies", "HospNum", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Allergy: Hospital Number"), C::None},
    {"tbMasterAllergies", "Allergen", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Allergy"), C::None},
    {"tbMasterAllergies", "Reaction", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Allergy: Reaction"), C::None},
    {"tbMasterAllergies", "Severity", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Allergy: Severity"), C::None},
    {"tbMasterAllergies", "UserID", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Allergy: Entry By"), C::None},
    {"tbMasterAllergies", "RecordDate", QT_TRANSLATE_NOOP("Tavrolin::HistoryLabels", "Allergy: Date Recorded"), C::None},
};

// Returns the first row on which both names match, or nullptr, which callers must test for. With
// names folded to lower case, tbmaster and lastname still find the row of tbMaster and LastName.
// The pointer leads into the constant array, so it stays valid and must not be deleted. An empty
// column finds nothing, since every row names one.
const Label* find(const QString& table, const QString& column)
{
    // The loop variable has to be a reference: its address is returned, and the address of a copy
    // would dangle. As the first match wins, a second row for the same pair would never be
    // reached.
    for (const Label& l : kLabels) {
        // QLatin1StringView lets the literals be compared without building a QString for each row.
        if (table.compare(QLatin1StringView(l.table), Qt::CaseInsensitive) == 0
            && column.compare(QLatin1StringView(l.column), Qt::CaseInsensitive) == 0)
            return &l;
    }
    return nullptr;
}

} // namespace

// Translates at each call rather than once, so the caption follows the translators installed at
// that moment; with no translation found, Qt returns the English source text.
QString HistoryLabels::caption(const QString& table, const QString& column)
{
    const Label* l = find(table, column);
    // The context string must equal the one in the QT_TRANSLATE_NOOP entries, or the translations
    // are not found. Without a row, the table name is still put into the schema's spelling if the
    // table is known, while the column stays as given: tbmaster and foo read "tbMaster: foo".
    return l ? QCoreApplication::translate("Tavrolin::HistoryLabels", l->caption) : spelling(table, QString()) + QStringLiteral(": ") + column;
}

// Tells a caller which descriptions apply to a column's values; it does not look at any value
// itself.
HistoryCodeSet HistoryLabels::codeSet(const QString& table, const QString& column)
{
    const Label* l = find(table, column);
    // None has two meanings here, a column without a code set and a column without a row, and the
    // caller cannot tell them apart.
    return l ? l->codes : HistoryCodeSet::None;
}

// Has the signature of HistoryNameSpelling and the same convention for an empty column, so it can
// serve as the spell argument of the CSV functions. For example, tbpatient2 with pexlane gives
// Pexlane, and tbpatientguarantor with an empty column gives tbpatientGuarantor.
QString HistoryLabels::spelling(const QString& table, const QString& column)
{
    // Does not use find(), which would return nullptr for an empty column and so could not resolve
    // a table on its own.
    for (const Label& l : kLabels) {
        if (table.compare(QLatin1StringView(l.table), Qt::CaseInsensitive) != 0)
            continue;
        // The first row of the table is enough, provided all its rows spell the table alike. This
        // test must come before the column comparison, which an empty name can never satisfy.
        if (column.isEmpty())
            return QString::fromLatin1(l.table);
        // A mismatch only moves on to the next row, as the column may stand further down under the
        // same table.
        if (column.compare(QLatin1StringView(l.column), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(l.column);
    }
    // Reached when the table has no row, or when it has rows but none for this column. The name
    // asked for comes back untouched: the table if no column was given, otherwise the column,
    // without its table.
    return column.isEmpty() ? table : column;
}

} // namespace Tavrolin
