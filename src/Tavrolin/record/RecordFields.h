#pragma once

// The record's rows, one struct per row, and one description per row table (RecordFields.cpp):
// for each column its name, how it is read and bound, its place in the update, and where it
// shows on the form (a control of the record by object name and its property, or the page's
// own code for a column that an option group or a rule shows). The column lists, the reads,
// the update statements, the form's load and save and the schema's tables (schema/SchemaTables.cpp)
// all come from these descriptions, so a column is added with one line there and the control
// that shows it.
//
// Members hold the column's value as text (a null reads as ""), the stored codes unchanged:
// the option groups' codes are translated by SectionCodes on both sides. An empty text is
// written as the empty text, so a NULL text column comes back from a save as "". Rows are
// plain values: two of them compare column by column (differences()).

#include "Tavrolin/platform/PrivateExport.h"
#include "Tavrolin/platform/db/StoredColumn.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

namespace Tavrolin {

class Recordset;
class RecordForm;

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

namespace Stored {
// The storage of a column that a STORED line above gives its place in the table.
inline std::optional<StoredColumn> listedAbove() { return std::nullopt; }
} // namespace Stored

// ---- The descriptions: one line per column ----------------------------------------------------
//
// COLUMN(type of the row's member, member = column as the load reads it, how the table stores
// it, its description); COMPUTED(column, stored, description) for a column the update writes
// from others; STORED(column, stored) for a column of the table that the record leaves alone.
// The storage (platform/db/StoredColumn.h: text(width), nocase(width), key(width), date(),
// dateTime(), smallInt(); spelled where the table spells the column otherwise) is what the
// schema creates: the lines in their order are the table's columns (RowTable::stored).
// The description (RowField below): readAs where the load spells the column otherwise,
// saved(place, spelling) for its place in the update, onlyWhen, saveOnly, shows(control,
// property) or the page's own showBy/harvestBy (RecordForm), inStep for a load step that fails
// on its own. The order of the COLUMN lines is the load's order.

// ---- Patient_Data.dbo.tbMaster, by hospnum: page 1 (who verified: page 3) -------------------
#define TAVROLIN_TBMASTER(COLUMN, COMPUTED, STORED) \
    STORED(HospNum, key(kHospNum)) \
    COLUMN(QString, LastName, nocase(kName), .saved(1).showBy(RecordForm::showLastName).harvestBy(RecordForm::harvestLastName)) \
    COLUMN(QString, FirstName, text(kName), .saved(2).showBy(RecordForm::showFirstName).harvestBy(RecordForm::harvestFirstName)) \
    COLUMN(QString, MiddleName, text(kName), .saved(3).showBy(RecordForm::showMiddleName).harvestBy(RecordForm::harvestMiddleName)) \
    /* Load: "mm/dd/yyyy", or the empty mask for null; the years, months and age follow it. */ \
    COLUMN(QString, BirthDate, date(), .as(ColumnKind::Date).saved(19, "Birthdate").onlyWhen(SavedWhen::IsDate).shows("txtBirthDate", "Text").showBy(RecordForm::showBirthDate)) \
    /* Save: SexCode as the last ValidateData left it; while it is empty the stored sex stays. */ \
    COLUMN(QString, Sex, text(1), .saved(4).onlyWhen(SavedWhen::NotEmpty).showBy(RecordForm::showSex).harvestBy(RecordForm::harvestSex)) \
    /* The permanent address in this order: the zip code before the municipality. */ \
    COLUMN(QString, HouseStreet, text(kAddress), .saved(13).shows("ctlPermanentAdd", "HouseNo")) \
    COLUMN(QString, Barangay, text(kDesc), .saved(14).shows("ctlPermanentAdd", "Barangay")) \
    COLUMN(QString, Zipcode, text(10).spelled("ZipCode"), .saved(15, "ZipCode").shows("ctlPermanentAdd", "Zipcode")) \
    COLUMN(QString, CityMunicipalityPSGC, text(10), .saved(16).shows("ctlPermanentAdd", "Municipality")) \
    COLUMN(QString, Country, text(100), .saved(17).shows("ctlPermanentAdd", "Country")) \
    COLUMN(QString, TelNum, text(kPhone), .saved(9).shows("txtPermanentLandline", "Text")) \
    COLUMN(QString, Occupation, text(kDesc), .saved(20).shows("ctlBrowseListOccupation", "Value")) \
    COLUMN(QString, CivilStatus, text(2), .saved(6).showBy(RecordForm::showCivilStatus).harvestBy(RecordForm::harvestCivilStatus)) \
    /* The present address in this order: the municipality before the zip code; no country. */ \
    COLUMN(QString, HouseStreetTemp, text(kAddress), .saved(21).shows("ctlTemporaryAdd", "HouseNo")) \
    COLUMN(QString, BarangayTemp, text(kDesc), .saved(22).shows("ctlTemporaryAdd", "Barangay")) \
    COLUMN(QString, CityMunicipalityPSGCTemp, text(10), .saved(24).shows("ctlTemporaryAdd", "Municipality")) \
    COLUMN(QString, ZipCodeTemp, text(10), .saved(23).shows("ctlTemporaryAdd", "Zipcode")) \
    COLUMN(QString, CellNum, text(kPhone), .saved(8).shows("txtPermanentMobile", "Text")) \
    COLUMN(QString, eMail, text(100), .saved(11).shows("txtEmailAdd", "text")) \
    COLUMN(QString, CellNum2, text(kPhone), .saved(10).shows("txtPresentMobile", "Text")) \
    COLUMN(QString, TelNumTemp, text(kPhone), .saved(25).shows("txtPresentLandline", "Text")) \
    COLUMN(QString, Citizenship, text(100), .saved(12).shows("ctlBrowseListCitizenship", "Value")) \
    COLUMN(QString, VerifiedBy, text(kName), .saved(18).shows("txtVerifiedBy", "text")) \
    COMPUTED(Age, smallInt(), .as(ColumnKind::Integer).computedBy(ageAt).saved(7)) \
    COMPUTED(isBDayEstimated, text(1), .as(ColumnKind::Text).computedBy(emptyText).saved(5))

// ---- Patient_Data.dbo.tbMaster2, by hospnum: page 1 and the relatives of page 2 -------------

// Whole names are the contact blocks' FullName, first|middle|last (common/NameRules); a name
// stored with blanks is split on load and so written back with bars.
#define TAVROLIN_TBMASTER2(COLUMN, COMPUTED, STORED) \
    STORED(HospNum, key(kHospNum)) \
    COLUMN(QString, BirthPlace, text(kDesc), .saved(1).shows("ctlBrowseListBirthPlace", "Value").inStep(3)) \
    COLUMN(QString, ReligionID, text(kCode), .saved(2).shows("ctlBrowseListReligion", "ValueID").inStep(3)) \
    COLUMN(QString, NationalityID, text(kCode), .saved(3).shows("ctlBrowseListNationality", "ValueID").inStep(3)) \
    COLUMN(QString, Employer, text(kDesc), .saved(4).shows("ctlBrowseListEmployer", "Value").inStep(3)) \
    /* Another program's: the record neither shows nor writes it. */ \
    STORED(EmployerAddress, text(kAddress)) \
    COLUMN(QString, Spouse, text(kWholeName), .saved(7).shows("ctlContactSpouse", "FullName").inStep(4)) \
    COLUMN(QString, SpouseAddress, text(kAddress), .saved(10).shows("ctlContactSpouse", "Address").inStep(4)) \
    COLUMN(QString, SpouseTelNum, text(kPhone), .saved(8).shows("ctlContactSpouse", "LandLine").inStep(4)) \
    COLUMN(QString, SpouseCellNum, text(kPhone), .saved(9).shows("ctlContactSpouse", "MobileNumber").inStep(4)) \
    COLUMN(QString, SpouseMaidenName, text(kName), .saveOnly().saved(6).shows("ctlContactSpouse", "LastName")) \
    COLUMN(QString, ContactName, text(kWholeName), .saved(11).shows("ctlContactContact", "FullName").inStep(5)) \
    COLUMN(QString, ContactAddress, text(kAddress), .saved(14).shows("ctlContactContact", "Address").inStep(5)) \
    COLUMN(QString, ContactTelNum, text(kPhone), .saved(12).shows("ctlContactContact", "LandLine").inStep(5)) \
    COLUMN(QString, ContactCellNum, text(kPhone), .saved(13).shows("ctlContactContact", "MobileNumber").inStep(5)) \
    COLUMN(QString, ContactRelation, text(50), .saved(15).shows("ctlContactContact", "Relation").inStep(5)) \
    /* The parents' addresses are shown but never written. */ \
    COLUMN(QString, Mother, text(kWholeName), .saved(16).shows("ctlContactMother", "FullName").inStep(6)) \
    COLUMN(QString, MotherAddress, text(kAddress), .shows("ctlContactMother", "Address").inStep(6)) \
    COLUMN(QString, MotherTelNum, text(kPhone), .saved(17).shows("ctlContactMother", "LandLine").inStep(6)) \
    COLUMN(QString, MotherCellNum, text(kPhone), .saved(18).shows("ctlContactMother", "MobileNumber").inStep(6)) \
    COLUMN(QString, MotherOccupation, text(kDesc), .saved(19).shows("ctlContactMother", "Occupation").inStep(6)) \
    COLUMN(QString, MotherEmpName, text(kDesc), .saved(20).shows("ctlContactMother", "Employer").inStep(6)) \
    COLUMN(QString, MotherEmpAddress, text(kAddress), .saved(21).shows("ctlContactMother", "EmployerAddress").inStep(6)) \
    COLUMN(QString, Father, text(kWholeName), .saved(22).shows("ctlContactFather", "FullName").inStep(7)) \
    COLUMN(QString, FatherAddress, text(kAddress), .shows("ctlContactFather", "Address").inStep(7)) \
    COLUMN(QString, FatherTelNum, text(kPhone), .saved(23).shows("ctlContactFather", "LandLine").inStep(7)) \
    COLUMN(QString, FatherCellNum, text(kPhone), .saved(24).shows("ctlContactFather", "MobileNumber").inStep(7)) \
    COLUMN(QString, FatherOccupation, text(kDesc), .saved(25).shows("ctlContactFather", "Occupation").inStep(7)) \
    COLUMN(QString, FatherEmpName, text(kDesc), .saved(26).shows("ctlContactFather", "Employer").inStep(7)) \
    COLUMN(QString, FatherEmpAddress, text(kAddress), .saved(27).shows("ctlContactFather", "EmployerAddress").inStep(7)) \
    COLUMN(QString, Education, text(50), .saved(5).showBy(RecordForm::showEducation).harvestBy(RecordForm::harvestEducation).inStep(8))

// ---- Patient_Data.dbo.tbPatient, by hospnum and IDNum (in-patient): page 3 ------------------
#define TAVROLIN_TBPATIENT(COLUMN, COMPUTED, STORED) \
    STORED(HospNum, key(kHospNum)) \
    STORED(IDNum, key(kIdNum)) \
    STORED(AdmDate, dateTime()) \
    STORED(DischargeDate, dateTime()) \
    COLUMN(QString, FormDate, dateTime(), .as(ColumnKind::DateTime).saved(3).showBy(RecordForm::showFormDate).harvestBy(RecordForm::harvestFormDate)) \
    /* Load: who made the last edit; save: the current user. */ \
    COLUMN(QString, UserID, text(kCode), .saved(4).stamped().shows("lblEntryby", "text").harvestBy(RecordForm::harvestUserID)) \
    COLUMN(QString, ReferredFrom, text(kDesc), .saved(5).showBy(RecordForm::showReferredFrom).harvestBy(RecordForm::harvestReferral)) \
    COLUMN(std::optional<bool>, ISPHIC, smallInt(), .as(ColumnKind::NullableBool).saved(6).showBy(RecordForm::showMembership).harvestBy(RecordForm::harvestMembership)) \
    COLUMN(QString, MedicareType, text(kCode), .saved(7).onlyWhen(SavedWhen::ForMember).harvestBy(RecordForm::harvestMedicareType)) \
    COLUMN(QString, HospPlan, text(2), .readAs("hospPlan").saved(1, "HospPlan").showBy(RecordForm::showPlan).harvestBy(RecordForm::harvestPlan)) \
    COLUMN(QString, AccountNum, text(kCode), .saved(2, "Accountnum").showBy(RecordForm::showAccount).harvestBy(RecordForm::harvestAccount))

// ---- Patient_Data.dbo.tbPatient2, by IDNum (in-patient): page 3 ----------------------------
#define TAVROLIN_TBPATIENT2(COLUMN, COMPUTED, STORED) \
    STORED(IDNum, key(kIdNum)) \
    COLUMN(QString, Pexlane, text(50), .saved(2).showBy(RecordForm::showClassification).harvestBy(RecordForm::harvestClassification)) \
    /* The remark of this edit. */ \
    COLUMN(QString, Remarks, text(500), .saveOnly().saved(1).shows("txtRemarks", "plainText"))

// ---- Patient_Data.dbo.tbOutPatient, by hospnum and IDNum (out-patient): page 3 --------------
#define TAVROLIN_TBOUTPATIENT(COLUMN, COMPUTED, STORED) \
    STORED(HospNum, key(kHospNum)) \
    STORED(IDNum, key(kIdNum)) \
    /* The visit date stands before the form date in the table, after it in the load. */ \
    STORED(AdmDate, dateTime()) \
    COLUMN(QString, FormDate, dateTime(), .as(ColumnKind::DateTime).saved(2).showBy(RecordForm::showVisitFormDate).harvestBy(RecordForm::harvestFormDate)) \
    /* Invalid when null or unreadable; decides the form date of a visit without one. */ \
    COLUMN(QDate, AdmDate, listedAbove(), .as(ColumnKind::Date)) \
    COLUMN(QString, UserID, text(kCode), .saved(5).stamped().shows("lblEntryby", "text").harvestBy(RecordForm::harvestUserID)) \
    COLUMN(QString, ReferralSource, text(kDesc), .saved(8).showBy(RecordForm::showReferralSource).harvestBy(RecordForm::harvestReferral)) \
    COLUMN(QString, ReferralBy, text(kDesc), .saved(9).shows("txtReferralby", "text")) \
    COLUMN(std::optional<bool>, ISPHIC, smallInt(), .as(ColumnKind::NullableBool).saved(10).showBy(RecordForm::showMembership).harvestBy(RecordForm::harvestMembership)) \
    COLUMN(QString, MedicareType, text(kCode), .saved(11).onlyWhen(SavedWhen::ForMember).harvestBy(RecordForm::harvestMedicareType)) \
    COLUMN(QString, HosPlan, text(2), .readAs("hosplan").saved(3, "HosPlan").showBy(RecordForm::showPlan).harvestBy(RecordForm::harvestPlan)) \
    COLUMN(QString, AccountNum, text(kCode), .saved(4, "Accountnum").showBy(RecordForm::showAccount).harvestBy(RecordForm::harvestAccount)) \
    COLUMN(QString, DiscountType, text(10), .saved(6).showBy(RecordForm::showDiscount).harvestBy(RecordForm::harvestDiscount)) \
    COLUMN(QString, PatientType, text(50), .saved(7, "patienttype").showBy(RecordForm::showClassification).harvestBy(RecordForm::harvestClassification)) \
    COLUMN(QString, Remarks, text(500), .saveOnly().saved(1).shows("txtRemarks", "plainText"))

// ---- Patient_Data.dbo.tbpatientGuarantor, by idnum: page 3 ---------------------------------
#define TAVROLIN_TBPATIENTGUARANTOR(COLUMN, COMPUTED, STORED) \
    STORED(IDNum, key(kIdNum)) \
    COLUMN(QString, GuarantorName, text(kWholeName), .saved(1).shows("ctlContactResponsible", "FullName")) \
    COLUMN(QString, GuarantorAddress, text(kAddress), .saved(2).shows("ctlContactResponsible", "Address")) \
    COLUMN(QString, GuarantorTelNum, text(kPhone), .saved(3).shows("ctlContactResponsible", "LandLine")) \
    COLUMN(QString, GuarantorCellNum, text(kPhone), .saved(4).shows("ctlContactResponsible", "MobileNumber")) \
    COLUMN(QString, GuarantorOccupation, text(kDesc), .saved(5).shows("ctlContactResponsible", "Occupation")) \
    COLUMN(QString, GuarantorEmployer, text(kDesc), .saved(6).shows("ctlContactResponsible", "Employer")) \
    COLUMN(QString, EmployerAddress, text(kAddress), .saved(7).shows("ctlContactResponsible", "EmployerAddress")) \
    COLUMN(QString, PatientRelationship, text(50), .saved(8).shows("ctlContactResponsible", "Relation"))

// ---- Patient_Data.dbo.tbpatientInformant, by idnum: page 3 ---------------------------------
#define TAVROLIN_TBPATIENTINFORMANT(COLUMN, COMPUTED, STORED) \
    STORED(IDNum, key(kIdNum)) \
    COLUMN(QString, InformantName, text(kWholeName), .saved(1).shows("ctlContactInformant", "FullName")) \
    /* Hidden on the form, loaded all the same: a save writes back what another program */ \
    /* stored instead of blanking it. */ \
    COLUMN(QString, InformantAddress, text(kAddress), .saved(2).shows("ctlContactInformant", "Address")) \
    COLUMN(QString, InformantTelNum, text(kPhone), .saved(3).shows("ctlContactInformant", "LandLine")) \
    COLUMN(QString, InformantCelNum, text(kPhone), .saved(4).shows("ctlContactInformant", "MobileNumber")) \
    COLUMN(QString, InformantRelation, text(50), .saved(5).shows("ctlContactInformant", "Relation"))

#define TAVROLIN_ROW_MEMBER(type, name, ...) type name;
#define TAVROLIN_NO_MEMBER(...)

struct MasterRow {
    TAVROLIN_TBMASTER(TAVROLIN_ROW_MEMBER, TAVROLIN_NO_MEMBER, TAVROLIN_NO_MEMBER)
    // The load found a birth date (a null one reads as the empty date mask).
    bool hasBirthDate() const;

    bool operator==(const MasterRow&) const = default;
};

struct Master2Row {
    TAVROLIN_TBMASTER2(TAVROLIN_ROW_MEMBER, TAVROLIN_NO_MEMBER, TAVROLIN_NO_MEMBER)

    bool operator==(const Master2Row&) const = default;
};

struct InPatientRow {
    TAVROLIN_TBPATIENT(TAVROLIN_ROW_MEMBER, TAVROLIN_NO_MEMBER, TAVROLIN_NO_MEMBER)

    bool operator==(const InPatientRow&) const = default;
};

struct InPatient2Row {
    TAVROLIN_TBPATIENT2(TAVROLIN_ROW_MEMBER, TAVROLIN_NO_MEMBER, TAVROLIN_NO_MEMBER)

    bool operator==(const InPatient2Row&) const = default;
};

struct OutPatientRow {
    TAVROLIN_TBOUTPATIENT(TAVROLIN_ROW_MEMBER, TAVROLIN_NO_MEMBER, TAVROLIN_NO_MEMBER)

    bool operator==(const OutPatientRow&) const = default;
};

struct GuarantorRow {
    TAVROLIN_TBPATIENTGUARANTOR(TAVROLIN_ROW_MEMBER, TAVROLIN_NO_MEMBER, TAVROLIN_NO_MEMBER)

    bool operator==(const GuarantorRow&) const = default;
};

struct InformantRow {
    TAVROLIN_TBPATIENTINFORMANT(TAVROLIN_ROW_MEMBER, TAVROLIN_NO_MEMBER, TAVROLIN_NO_MEMBER)

    bool operator==(const InformantRow&) const = default;
};

#undef TAVROLIN_ROW_MEMBER
#undef TAVROLIN_NO_MEMBER

// ---- How a description is read ----------------------------------------------------------------

// When the update writes a column.
enum class SavedWhen {
    Always,
    NotEmpty,    // left out while the value is empty (the stored value stays)
    IsDate,      // left out while the text is no date
    ForMember,   // only while the row's ISPHIC is true
};

// Where a column shows: the record's control of this object name and its property.
struct ShownAt {
    const char* control = nullptr;
    const char* property = nullptr;
};

template <class Row>
struct RowField {
    using Member = std::variant<std::monostate, QString Row::*, std::optional<bool> Row::*, QDate Row::*>;

    const char* column = nullptr;   // as the load reads it
    Member member;                  // none for a computed column
    ColumnKind kind = ColumnKind::Text;
    bool loaded = true;
    int saveAt = 0;                 // its place in the update, from 1; 0: never written
    const char* savedAs = nullptr;  // the update's spelling, where it differs
    SavedWhen when = SavedWhen::Always;
    bool stamp = false;             // every save writes its own value (who saved): never merged
    QVariant (*computed)(const Row&, const QDateTime& now) = nullptr;
    ShownAt at;
    // The page's own code, in place of the control's property, for either direction.
    void (*show)(RecordForm&, const Row&) = nullptr;
    void (*harvest)(RecordForm&, Row&) = nullptr;
    int step = 0;                   // a load step that fails on its own (tbMaster2)
    // The spellings as texts, made once with the description.
    QString name;
    QString savedName;

    // One line per column: column(..).saved(n).at(control, property) and so on.
    RowField& as(ColumnKind k) { kind = k; return *this; }
    RowField& readAs(const char* spelling) { column = spelling; name = QString::fromLatin1(spelling); return *this; }
    RowField& computedBy(QVariant (*f)(const Row&, const QDateTime&)) { computed = f; return *this; }
    RowField& saved(int place, const char* spelling = nullptr)
    {
        saveAt = place;
        savedAs = spelling;
        if (spelling)
            savedName = QString::fromLatin1(spelling);
        return *this;
    }
    RowField& onlyWhen(SavedWhen w) { when = w; return *this; }
    RowField& stamped() { stamp = true; return *this; }
    RowField& saveOnly() { loaded = false; return *this; }
    RowField& shows(const char* control, const char* property) { at = {control, property}; return *this; }
    RowField& showBy(void (*f)(RecordForm&, const Row&)) { show = f; return *this; }
    RowField& harvestBy(void (*f)(RecordForm&, Row&)) { harvest = f; return *this; }
    RowField& inStep(int s) { step = s; return *this; }
};

template <class Row>
struct RowTable {
    QString name;                   // Patient_Data.dbo.<table>
    std::vector<RowField<Row>> fields; // in the load's order
    std::vector<StoredColumn> stored;  // every column of the table, as the schema creates it
};

namespace RecordFields {

// Exported for the schema of tavrolin-db, which builds the record tables from them.
TAVROLIN_PRIVATE_EXPORT const RowTable<MasterRow>& master();
TAVROLIN_PRIVATE_EXPORT const RowTable<Master2Row>& master2();
TAVROLIN_PRIVATE_EXPORT const RowTable<InPatientRow>& inPatient();
TAVROLIN_PRIVATE_EXPORT const RowTable<InPatient2Row>& inPatient2();
TAVROLIN_PRIVATE_EXPORT const RowTable<OutPatientRow>& outPatient();
TAVROLIN_PRIVATE_EXPORT const RowTable<GuarantorRow>& guarantor();
TAVROLIN_PRIVATE_EXPORT const RowTable<InformantRow>& informant();

// What the load selects, in its order.
template <class Row> QStringList columns(const RowTable<Row>& table);
// A row from the current record of a query that selected columns(table).
template <class Row> Row read(const RowTable<Row>& table, const Recordset& rs);
// What the update sets, in the update's order; computed columns at `now`.
template <class Row> ColumnValues update(const RowTable<Row>& table, const Row& row, const QDateTime& now);
// The columns that an update of `b` writes (named as the load reads them) whose values differ
// between two rows: the row as loaded against the harvested one, or against the row as stored
// now.
template <class Row> QStringList differences(const RowTable<Row>& table, const Row& a, const Row& b);

// The three-way merge of one row at a save, column by column over the columns the update
// writes from the form (computed and stamped ones left out): `loaded` and `stored` are the row
// as the load read it and as it is now, `shown` and `mine` the form's harvest right after the
// load and now. A column only the other save changed goes into `theirs`; one both changed to
// different values into `conflicts`, unless `keepMine` answers for it (true: mine stays; false:
// theirs is taken). Columns named as the load reads them.
struct RowMerge {
    QStringList theirs;
    QStringList conflicts;
};
template <class Row>
RowMerge merge(const RowTable<Row>& table, const Row& loaded, const Row& shown, const Row& mine,
               const Row& stored, const std::function<std::optional<bool>(const QString& column)>& keepMine);
// The text of a column as the merge compares it (a membership as "1", "0" or "").
template <class Row> QString valueText(const RowTable<Row>& table, const Row& row, const QString& column);
// Shows only these columns of the row on the form.
template <class Row> void showColumns(const RowTable<Row>& table, const Row& row, RecordForm& form,
                                      const QStringList& columns);

// A value an update of the row binds, with the control that shows it (none where the page's own
// code shows it); computed columns left out.
struct WrittenValue {
    QString column;                  // as the load reads it
    const char* control = nullptr;
    const char* property = nullptr;
    ColumnKind kind = ColumnKind::Text;
    QVariant value;
};
template <class Row> std::vector<WrittenValue> written(const RowTable<Row>& table, const Row& row);

// The form's side: shows the loaded columns of the step (all steps: -1) in the load's order;
// harvest fills a row from the form in the update's order, for the columns the update writes.
template <class Row> void show(const RowTable<Row>& table, const Row& row, RecordForm& form, int step = -1);
template <class Row> Row harvest(const RowTable<Row>& table, RecordForm& form);
// The load steps of a table, in order.
template <class Row> std::vector<int> steps(const RowTable<Row>& table);

// ---- By row, for callers that name the table in the function ---------------------------------

QStringList masterColumns();
QStringList master2Columns();
QStringList inPatientColumns();
QStringList inPatient2Columns();
QStringList outPatientColumns();
QStringList guarantorColumns();
QStringList informantColumns();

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
