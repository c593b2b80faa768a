#pragma once

// The record's rows as the form exchanges them: one struct per row, its members named and
// ordered as the load reads the columns, and for each save the ordered list of the columns it
// sets, with the kind each value is bound as. The wiring fills a struct from the form (or
// fills the form from one) and RecordQueries turns the lists into statements.
//
// Members hold the column's value as text (a null reads as ""), the stored codes unchanged:
// the option groups' codes are translated by SectionCodes on both sides. An empty text is
// written as the empty text, so a NULL text column comes back from a save as "".

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

namespace Tavrolin {

class Recordset;

// How a value is bound.
enum class ColumnKind {
    Text,           // the text; "" stays ""
    Date,           // a date text in month/day/year order; empty or no date binds NULL
    DateTime,       // a date and time text; empty or invalid binds NULL
    Integer,
    NullableBool,   // 1, 0 or NULL
};

struct ColumnValue {
    QString column;   // spelled as the statement writes it
    ColumnKind kind = ColumnKind::Text;
    QVariant value;   // Text, Date, DateTime: a QString; Integer: qint64; NullableBool: bool or null
};

// An ordered list of columns and their values; the order is the order of the statement.
class ColumnValues {
public:
    ColumnValues& text(const QString& column, const QString& value);
    ColumnValues& date(const QString& column, const QString& text);
    ColumnValues& dateTime(const QString& column, const QString& text);
    ColumnValues& integer(const QString& column, qint64 value);
    ColumnValues& nullableBool(const QString& column, const std::optional<bool>& value);

    const std::vector<ColumnValue>& items() const { return m_items; }
    QStringList columns() const;
    // The entry of a column (case-insensitive), or nullptr when the list leaves it out.
    const ColumnValue* find(const QString& column) const;
    bool isEmpty() const { return m_items.empty(); }

private:
    std::vector<ColumnValue> m_items;
};

// ---- Patient_Data.dbo.tbMaster, by hospnum ---------------------------------------------------

struct MasterRow {
    QString LastName;              // txtPatientName(0)
    QString FirstName;             // txtPatientName(1)
    QString MiddleName;            // txtPatientName(2)
    // Load: "mm/dd/yyyy", or the empty mask "  /  /    " for null. Save: the text of
    // txtBirthDate; Birthdate is written only when it is a date, and Age is computed from it.
    QString BirthDate;
    // Load: as stored (sexOption). Save: SexCode; while it is empty Sex is left out.
    QString Sex;
    QString HouseStreet;           // ctlPermanentAdd: HouseNo, Barangay, Zipcode, Municipality, Country
    QString Barangay;
    QString Zipcode;
    QString CityMunicipalityPSGC;
    QString Country;
    QString TelNum;                // txtPermanentLandline
    QString Occupation;            // ctlBrowseListOccupation.Value
    QString CivilStatus;           // civilStatusOption / civilStatusCode
    QString HouseStreetTemp;       // ctlTemporaryAdd: HouseNo, Barangay, Municipality, Zipcode
    QString BarangayTemp;
    QString CityMunicipalityPSGCTemp;
    QString ZipCodeTemp;
    QString CellNum;               // txtPermanentMobile
    QString eMail;                 // txtEmailAdd
    QString CellNum2;              // txtPresentMobile
    QString TelNumTemp;            // txtPresentLandline
    QString Citizenship;           // ctlBrowseListCitizenship.Value
    QString VerifiedBy;            // txtVerifiedBy

    bool hasBirthDate() const;     // the load found a birth date (ExactAge runs)
};

// ---- Patient_Data.dbo.tbMaster2, by hospnum --------------------------------------------------

// Whole names (Spouse, ContactName, Mother, Father) are the contact blocks' FullName,
// first|middle|last (common/NameRules); a name stored with blanks is split on load and so
// written back with bars.
struct Master2Row {
    QString BirthPlace;            // ctlBrowseListBirthPlace.Value
    QString ReligionID;            // ctlBrowseListReligion.ValueID
    QString NationalityID;         // ctlBrowseListNationality.ValueID
    QString Employer;              // ctlBrowseListEmployer.Value
    QString Spouse;                // ctlContactSpouse: FullName, Address, LandLine, MobileNumber
    QString SpouseAddress;
    QString SpouseTelNum;
    QString SpouseCellNum;
    QString SpouseMaidenName;      // save only: ctlContactSpouse.LastName
    QString ContactName;           // ctlContactContact: FullName, Address, LandLine, MobileNumber, Relation
    QString ContactAddress;
    QString ContactTelNum;
    QString ContactCellNum;
    QString ContactRelation;
    QString Mother;                // ctlContactMother: FullName, Address, LandLine, MobileNumber,
    QString MotherAddress;         //   Occupation, Employer, EmployerAddress; the address is
    QString MotherTelNum;          //   loaded but never written
    QString MotherCellNum;
    QString MotherOccupation;
    QString MotherEmpName;
    QString MotherEmpAddress;
    QString Father;                // ctlContactFather: the same seven
    QString FatherAddress;         //   (never written)
    QString FatherTelNum;
    QString FatherCellNum;
    QString FatherOccupation;
    QString FatherEmpName;
    QString FatherEmpAddress;
    QString Education;             // educationShown / educationStored (OptionCodes)
};

// ---- Patient_Data.dbo.tbPatient, by hospnum and IDNum (in-patient) ---------------------------

struct InPatientRow {
    // Load: the date and time as text ("03/10/2020 02:15:37 PM"), "" for null; shown only when
    // not empty. Save: formDateToSave of txtFormDate, bound as a date and time (NULL when empty).
    QString FormDate;
    QString UserID;                // load: lblEntryby; save: the current user ID
    QString ReferredFrom;          // referralShown / referralValue
    std::optional<bool> ISPHIC;    // membershipOf / isphicOf
    QString MedicareType;          // ctlBrowseListMedicareType.ValueID; written for a member only
    QString HospPlan;              // planOption / planCode (read as hospPlan)
    QString AccountNum;            // txtAccountNum (written as Accountnum)
};

// ---- Patient_Data.dbo.tbPatient2, by IDNum (in-patient) --------------------------------------

struct InPatient2Row {
    QString Pexlane;               // classificationOption / classificationValue
    QString Remarks;               // save only: txtRemarks, the remark of this edit
};

// ---- Patient_Data.dbo.tbOutPatient, by hospnum and IDNum (out-patient) -----------------------

struct OutPatientRow {
    QString FormDate;              // as InPatientRow::FormDate
    QDate AdmDate;                 // load only; invalid when null or unreadable (admittedToday)
    QString UserID;
    QString ReferralSource;        // referralShown / referralValue
    QString ReferralBy;            // txtReferralby
    std::optional<bool> ISPHIC;
    QString MedicareType;
    QString HosPlan;               // one p (read as hosplan)
    QString AccountNum;            // written as Accountnum
    QString DiscountType;          // txtDiscountType; discountOption / discountCode
    QString PatientType;           // classification (written as patienttype)
    QString Remarks;               // save only
};

// ---- Patient_Data.dbo.tbpatientGuarantor, by idnum: ctlContactResponsible --------------------

struct GuarantorRow {
    QString GuarantorName;         // FullName
    QString GuarantorAddress;      // Address
    QString GuarantorTelNum;       // LandLine
    QString GuarantorCellNum;      // MobileNumber
    QString GuarantorOccupation;   // Occupation
    QString GuarantorEmployer;     // Employer
    QString EmployerAddress;       // EmployerAddress
    QString PatientRelationship;   // Relation
};

// ---- Patient_Data.dbo.tbpatientInformant, by idnum: ctlContactInformant ----------------------

struct InformantRow {
    QString InformantName;         // FullName
    // Address, hidden on the form: loaded too, so that a save writes back what another program
    // stored instead of blanking it.
    QString InformantAddress;
    QString InformantTelNum;       // LandLine
    QString InformantCelNum;       // MobileNumber
    QString InformantRelation;     // Relation
};

// ---- What each load reads, in the load's order ----------------------------------------------

namespace RecordFields {

QStringList masterColumns();
QStringList master2Columns();
QStringList inPatientColumns();
QStringList inPatient2Columns();
QStringList outPatientColumns();
QStringList guarantorColumns();
QStringList informantColumns();

// A row from the current record of a query that selected the columns above.
MasterRow readMaster(const Recordset& rs);
Master2Row readMaster2(const Recordset& rs);
InPatientRow readInPatient(const Recordset& rs);
InPatient2Row readInPatient2(const Recordset& rs);
OutPatientRow readOutPatient(const Recordset& rs);
GuarantorRow readGuarantor(const Recordset& rs);
InformantRow readInformant(const Recordset& rs);

// ---- What each save sets, in the save's order -------------------------------------------------

// UpdateMaster. Age is ComputeAge of the birth date text at `now`; isBDayEstimated is always
// the empty text; Sex is left out while it is empty and Birthdate while the text is no date.
ColumnValues masterUpdate(const MasterRow& row, const QDateTime& now);
// UpdateMaster2. The mother's and father's addresses are never written.
ColumnValues master2Update(const Master2Row& row);
// UpdateInPatient, its first statement (tbPatient); MedicareType only for a member.
ColumnValues inPatientUpdate(const InPatientRow& row);
// UpdateInPatient, its second statement (tbPatient2).
ColumnValues inPatient2Update(const InPatient2Row& row);
// UpdateOutPatient; MedicareType only for a member.
ColumnValues outPatientUpdate(const OutPatientRow& row);
ColumnValues guarantorUpdate(const GuarantorRow& row);
ColumnValues informantUpdate(const InformantRow& row);

} // namespace RecordFields

} // namespace Tavrolin
