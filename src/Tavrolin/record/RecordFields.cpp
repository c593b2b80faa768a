/*
 * Carries patient record rows between database columns and plain structs, without running any SQL
 * itself. For a load, a column list says what to select, and the matching read function asks the
 * current record for those same names and fills a struct. For a save, an update function turns a
 * struct into an ordered ColumnValues list, which RecordQueries binds into a statement. The two
 * directions are not mirror images: some columns are only read, some only written, and a few join
 * the save under a condition. A column left out of the list keeps its stored value, while an empty
 * text in it overwrites that value.
 */
#include "Tavrolin/record/RecordFields.h"

#include "Tavrolin/common/AgeRules.h"
#include "Tavrolin/platform/DateText.h"
#include "Tavrolin/platform/db/Recordset.h"
#include "Tavrolin/record/SectionCodes.h"

namespace Tavrolin {

// The adding methods append without looking for a column that is already there, so adding one
// twice leaves two entries. Each returns the list itself so that calls can be chained, and the
// call order becomes the order of the statement.
ColumnValues& ColumnValues::text(const QString& column, const QString& value)
{
    // Qt tells a null QString from an empty one, and a null one can reach the database as NULL.
    // Swapping in a real empty string keeps the column at "" whichever of the two the caller
    // passes.
    m_items.push_back({column, ColumnKind::Text, QVariant(value.isNull() ? QStringLiteral("") : value)});
    return *this;
}

ColumnValues& ColumnValues::date(const QString& column, const QString& text)
{
    // The text is kept unparsed; it is turned into a date only when RecordQueries binds the entry.
    m_items.push_back({column, ColumnKind::Date, QVariant(text)});
    return *this;
}

ColumnValues& ColumnValues::dateTime(const QString& column, const QString& text)
{
    // The kind alone separates this entry from a plain text one, since both hold a QString; bind
    // chooses the conversion from it.
    m_items.push_back({column, ColumnKind::DateTime, QVariant(text)});
    return *this;
}

ColumnValues& ColumnValues::integer(const QString& column, qint64 value)
{
    m_items.push_back({column, ColumnKind::Integer, QVariant(value)});
    return *this;
}

ColumnValues& ColumnValues::nullableBool(const QString& column, const std::optional<bool>& value)
{
    // An unset optional becomes an empty QVariant, which bind recognises with isNull and sends as
    // NULL. An optional holding false is a different case and is sent as 0.
    m_items.push_back({column, ColumnKind::NullableBool, value ? QVariant(*value) : QVariant()});
    return *this;
}

QStringList ColumnValues::columns() const
{
    QStringList out;
    out.reserve(qsizetype(m_items.size()));
    for (const ColumnValue& c : m_items)
        out << c.column;
    return out;
}

// Searches from the front, so the first of two equal names wins. The pointer refers into m_items:
// adding another column may move the storage, so it must not be kept across an add or beyond the
// life of the list. Case is ignored because spellings differ between load and save, as with
// Zipcode and ZipCode.
const ColumnValue* ColumnValues::find(const QString& column) const
{
    for (const ColumnValue& c : m_items) {
        if (c.column.compare(column, Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

bool MasterRow::hasBirthDate() const
{
    // Compares with the exact mask that readMaster puts in for a null column, so the answer is
    // meant for a row that came from a load.
    return BirthDate != kEmptyDateMask;
}

namespace RecordFields {

namespace {

// A null column comes back as "", the same as a stored empty text. Code that must tell the two
// apart has to test for null itself, as readMaster does for BirthDate.
QString text(const Recordset& rs, const char* column)
{
    return rs.text(QString::fromLatin1(column));
}

// A bit column reads as a boolean, a number column as its value: any non-zero number is true.
std::optional<bool> nullableBool(const Recordset& rs, const char* column)
{
    const QVariant v = rs.value(QString::fromLatin1(column));
    // Null stays apart from false, so an unset value can be saved back as NULL instead of turning
    // into 0.
    if (v.isNull())
        return std::nullopt;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    bool ok = false;
    // A stored 1, 2 or -1 gives true and 0 gives false. A value that cannot be converted to a
    // number leaves ok false, and the result is then false, not nullopt.
    const double number = v.toDouble(&ok);
    return ok && number != 0;
}

QDate dateOf(const Recordset& rs, const char* column)
{
    const QVariant v = rs.value(QString::fromLatin1(column));
    // The type of the value decides, and nothing is parsed: a date is taken as it is, and a date
    // with time loses the time, so 2020-03-10 14:15 gives 2020-03-10. Null, text or any other type
    // ends in an invalid QDate, which callers have to check for.
    switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate();
    case QMetaType::QDateTime: return v.toDateTime().date();
    default: return {};
    }
}

// Keeps the given order, which becomes the order of the select list in firstRow.
QStringList names(std::initializer_list<const char*> columns)
{
    QStringList out;
    for (const char* c : columns)
        out << QString::fromLatin1(c);
    return out;
}

} // namespace

// Has to name every column that readMaster asks for. A new column needs a struct member, an entry
// here and a line in readMaster, and also one in masterUpdate if it is to be saved.
QStringList masterColumns()
{
    return names({"LastName", "FirstName", "MiddleName", "BirthDate", "Sex",
                  "HouseStreet", "Barangay", "Zipcode", "CityMunicipalityPSGC", "Country",
                  "TelNum", "Occupation", "CivilStatus",
                  "HouseStreetTemp", "BarangayTemp", "CityMunicipalityPSGCTemp", "ZipCodeTemp",
                  "CellNum", "eMail", "CellNum2", "TelNumTemp", "Citizenship", "VerifiedBy"});
}

// SpouseMaidenName is absent although master2Update writes it, so a load does not bring its stored
// value back.
QStringList master2Columns()
{
    return names({"BirthPlace", "ReligionID", "NationalityID", "Employer",
                  "Spouse", "SpouseAddress", "SpouseTelNum", "SpouseCellNum",
                  "ContactName", "ContactAddress", "ContactTelNum", "ContactCellNum", "ContactRelation",
                  "Mother", "MotherAddress", "MotherTelNum", "MotherCellNum",
                  "MotherOccupation", "MotherEmpName", "MotherEmpAddress",
                  "Father", "FatherAddress", "FatherTelNum", "FatherCellNum",
                  "FatherOccupation", "FatherEmpName", "FatherEmpAddress",
                  "Education"});
}

QStringList inPatientColumns()
{
    return names({"FormDate", "UserID", "ReferredFrom", "ISPHIC", "MedicareType", "hospPlan",
                  "AccountNum"});
}

// Remarks is left out although inPatient2Update writes it; an earlier remark is therefore not
// carried into the struct.
QStringList inPatient2Columns()
{
    return names({"Pexlane"});
}

// AdmDate is read here but outPatientUpdate does not set it. The plan column is hosplan with one
// p, unlike hospPlan in the in-patient list, so the two names cannot be swapped.
QStringList outPatientColumns()
{
    return names({"FormDate", "AdmDate", "UserID", "ReferralSource", "ReferralBy", "ISPHIC",
                  "MedicareType", "hosplan", "AccountNum", "DiscountType", "PatientType"});
}

QStringList guarantorColumns()
{
    return names({"GuarantorName", "GuarantorAddress", "GuarantorTelNum", "GuarantorCellNum",
                  "GuarantorOccupation", "GuarantorEmployer", "EmployerAddress",
                  "PatientRelationship"});
}

// The mobile number column is InformantCelNum with a single l, while the guarantor's is
// GuarantorCellNum; the spelling has to match in the list, the reader and the save.
QStringList informantColumns()
{
    return names({"InformantName", "InformantAddress", "InformantTelNum", "InformantCelNum",
                  "InformantRelation"});
}

// Like the other readers, expects rs to stand on a record and does not test for the end of the
// data; firstRow makes that test before handing the recordset on.
MasterRow readMaster(const Recordset& rs)
{
    MasterRow r;
    r.LastName = text(rs, "LastName");
    r.FirstName = text(rs, "FirstName");
    r.MiddleName = text(rs, "MiddleName");
    // The null test has to come before the text is read: text() would give "" for null, which
    // differs from the mask, and hasBirthDate would then report a birth date that is not there.
    r.BirthDate = rs.field(QStringLiteral("BirthDate")).isNull() ? kEmptyDateMask
                                                                 : text(rs, "BirthDate");
    r.Sex = text(rs, "Sex");
    r.HouseStreet = text(rs, "HouseStreet");
    r.Barangay = text(rs, "Barangay");
    r.Zipcode = text(rs, "Zipcode");
    r.CityMunicipalityPSGC = text(rs, "CityMunicipalityPSGC");
    r.Country = text(rs, "Country");
    r.TelNum = text(rs, "TelNum");
    r.Occupation = text(rs, "Occupation");
    r.CivilStatus = text(rs, "CivilStatus");
    r.HouseStreetTemp = text(rs, "HouseStreetTemp");
    r.BarangayTemp = text(rs, "BarangayTemp");
    r.CityMunicipalityPSGCTemp = text(rs, "CityMunicipalityPSGCTemp");
    r.ZipCodeTemp = text(rs, "ZipCodeTemp");
    r.CellNum = text(rs, "CellNum");
    r.eMail = text(rs, "eMail");
    r.CellNum2 = text(rs, "CellNum2");
    r.TelNumTemp = text(rs, "TelNumTemp");
    r.Citizenship = text(rs, "Citizenship");
    r.VerifiedBy = text(rs, "VerifiedBy");
    return r;
}

// Leaves SpouseMaidenName empty. It has to be filled in before the row goes to master2Update,
// which would otherwise write "" over the stored name.
Master2Row readMaster2(const Recordset& rs)
{
    Master2Row r;
    r.BirthPlace = text(rs, "BirthPlace");
    r.ReligionID = text(rs, "ReligionID");
    r.NationalityID = text(rs, "NationalityID");
    r.Employer = text(rs, "Employer");
    r.Spouse = text(rs, "Spouse");
    r.SpouseAddress = text(rs, "SpouseAddress");
    r.SpouseTelNum = text(rs, "SpouseTelNum");
    r.SpouseCellNum = text(rs, "SpouseCellNum");
    r.ContactName = text(rs, "ContactName");
    r.ContactAddress = text(rs, "ContactAddress");
    r.ContactTelNum = text(rs, "ContactTelNum");
    r.ContactCellNum = text(rs, "ContactCellNum");
    r.ContactRelation = text(rs, "ContactRelation");
    r.Mother = text(rs, "Mother");
    r.MotherAddress = text(rs, "MotherAddress");
    r.MotherTelNum = text(rs, "MotherTelNum");
    r.MotherCellNum = text(rs, "MotherCellNum");
    r.MotherOccupation = text(rs, "MotherOccupation");
    r.MotherEmpName = text(rs, "MotherEmpName");
    r.MotherEmpAddress = text(rs, "MotherEmpAddress");
    r.Father = text(rs, "Father");
    r.FatherAddress = text(rs, "FatherAddress");
    r.FatherTelNum = text(rs, "FatherTelNum");
    r.FatherCellNum = text(rs, "FatherCellNum");
    r.FatherOccupation = text(rs, "FatherOccupation");
    r.FatherEmpName = text(rs, "FatherEmpName");
    r.FatherEmpAddress = text(rs, "FatherEmpAddress");
    r.Education = text(rs, "Education");
    return r;
}

InPatientRow readInPatient(const Recordset& rs)
{
    InPatientRow r;
    r.FormDate = text(rs, "FormDate");
    r.UserID = text(rs, "UserID");
    r.ReferredFrom = text(rs, "ReferredFrom");
    // The three states matter beyond this column, because the save also decides from this value
    // whether MedicareType is written.
    r.ISPHIC = nullableBool(rs, "ISPHIC");
    r.MedicareType = text(rs, "MedicareType");
    r.HospPlan = text(rs, "hospPlan");
    r.AccountNum = text(rs, "AccountNum");
    return r;
}

// Remarks stays empty after a load, so the remark of the current edit must be set before saving.
InPatient2Row readInPatient2(const Recordset& rs)
{
    InPatient2Row r;
    r.Pexlane = text(rs, "Pexlane");
    return r;
}

OutPatientRow readOutPatient(const Recordset& rs)
{
    OutPatientRow r;
    r.FormDate = text(rs, "FormDate");
    // Held as a real date while FormDate stays text, since this one is not written back.
    r.AdmDate = dateOf(rs, "AdmDate");
    r.UserID = text(rs, "UserID");
    r.ReferralSource = text(rs, "ReferralSource");
    r.ReferralBy = text(rs, "ReferralBy");
    r.ISPHIC = nullableBool(rs, "ISPHIC");
    r.MedicareType = text(rs, "MedicareType");
    r.HosPlan = text(rs, "hosplan");
    r.AccountNum = text(rs, "AccountNum");
    r.DiscountType = text(rs, "DiscountType");
    r.PatientType = text(rs, "PatientType");
    return r;
}

// The eight columns read here are the same eight that guarantorUpdate writes, so a load followed
// by a save changes nothing except that NULL becomes "".
GuarantorRow readGuarantor(const Recordset& rs)
{
    GuarantorRow r;
    r.GuarantorName = text(rs, "GuarantorName");
    r.GuarantorAddress = text(rs, "GuarantorAddress");
    r.GuarantorTelNum = text(rs, "GuarantorTelNum");
    r.GuarantorCellNum = text(rs, "GuarantorCellNum");
    r.GuarantorOccupation = text(rs, "GuarantorOccupation");
    r.GuarantorEmployer = text(rs, "GuarantorEmployer");
    r.EmployerAddress = text(rs, "EmployerAddress");
    r.PatientRelationship = text(rs, "PatientRelationship");
    return r;
}

InformantRow readInformant(const Recordset& rs)
{
    InformantRow r;
    r.InformantName = text(rs, "InformantName");
    r.InformantAddress = text(rs, "InformantAddress");
    r.InformantTelNum = text(rs, "InformantTelNum");
    r.InformantCelNum = text(rs, "InformantCelNum");
    r.InformantRelation = text(rs, "InformantRelation");
    return r;
}

// Builds 23 columns, or up to 25 when both Sex and Birthdate qualify. The time comes in as a
// parameter, so the caller decides the moment at which Age is reckoned.
ColumnValues masterUpdate(const MasterRow& r, const QDateTime& now)
{
    ColumnValues c;
    c.text(QStringLiteral("LastName"), r.LastName)
        .text(QStringLiteral("FirstName"), r.FirstName)
        .text(QStringLiteral("MiddleName"), r.MiddleName);
    // A host that saves without ValidateData has no sex code yet: the stored sex stays.
    if (!r.Sex.isEmpty())
        c.text(QStringLiteral("Sex"), r.Sex);
    // The null QString passed for isBDayEstimated is turned into "" by text(), so each save blanks
    // that column. Age is also set on each save, including those that leave Birthdate out.
    c.text(QStringLiteral("isBDayEstimated"), QString())
        .text(QStringLiteral("CivilStatus"), r.CivilStatus)
        .integer(QStringLiteral("Age"), ComputeAge(r.BirthDate, DateText::formatDateTime(now)))
        .text(QStringLiteral("CellNum"), r.CellNum)
        .text(QStringLiteral("TelNum"), r.TelNum)
        .text(QStringLiteral("CellNum2"), r.CellNum2)
        .text(QStringLiteral("eMail"), r.eMail)
        .text(QStringLiteral("Citizenship"), r.Citizenship)
        .text(QStringLiteral("HouseStreet"), r.HouseStreet)
        .text(QStringLiteral("Barangay"), r.Barangay)
        .text(QStringLiteral("ZipCode"), r.Zipcode)
        .text(QStringLiteral("CityMunicipalityPSGC"), r.CityMunicipalityPSGC)
        .text(QStringLiteral("Country"), r.Country)
        .text(QStringLiteral("VerifiedBy"), r.VerifiedBy);
    // Without this test, a text that is no date would be bound as NULL and wipe the stored birth
    // date; leaving the column out keeps it.
    if (IsDate(r.BirthDate))
        c.date(QStringLiteral("Birthdate"), r.BirthDate);
    c.text(QStringLiteral("Occupation"), r.Occupation)
        .text(QStringLiteral("HouseStreetTemp"), r.HouseStreetTemp)
        .text(QStringLiteral("BarangayTemp"), r.BarangayTemp)
        .text(QStringLiteral("ZipCodeTemp"), r.ZipCodeTemp)
        .text(QStringLiteral("CityMunicipalityPSGCTemp"), r.CityMunicipalityPSGCTemp)
        .text(QStringLiteral("TelNumTemp"), r.TelNumTemp);
    return c;
}

// Sets 27 columns against the 28 that are read: the two parents' addresses drop out and
// SpouseMaidenName comes in.
ColumnValues master2Update(const Master2Row& r)
{
    ColumnValues c;
    c.text(QStringLiteral("BirthPlace"), r.BirthPlace)
        .text(QStringLiteral("ReligionID"), r.ReligionID)
        .text(QStringLiteral("NationalityID"), r.NationalityID)
        .text(QStringLiteral("Employer"), r.Employer)
        .text(QStringLiteral("Education"), r.Education)
        .text(QStringLiteral("SpouseMaidenName"), r.SpouseMaidenName)
        .text(QStringLiteral("Spouse"), r.Spouse)
        .text(QStringLiteral("SpouseTelNum"), r.SpouseTelNum)
        .text(QStringLiteral("SpouseCellNum"), r.SpouseCellNum)
        .text(QStringLiteral("SpouseAddress"), r.SpouseAddress)
        .text(QStringLiteral("ContactName"), r.ContactName)
        .text(QStringLiteral("ContactTelNum"), r.ContactTelNum)
        .text(QStringLiteral("ContactCellNum"), r.ContactCellNum)
        .text(QStringLiteral("ContactAddress"), r.ContactAddress)
        .text(QStringLiteral("ContactRelation"), r.ContactRelation)
        .text(QStringLiteral("Mother"), r.Mother)
        .text(QStringLiteral("MotherTelNum"), r.MotherTelNum)
        .text(QStringLiteral("MotherCellNum"), r.MotherCellNum)
        .text(QStringLiteral("MotherOccupation"), r.MotherOccupation)
        .text(QStringLiteral("MotherEmpName"), r.MotherEmpName)
        .text(QStringLiteral("MotherEmpAddress"), r.MotherEmpAddress)
        .text(QStringLiteral("Father"), r.Father)
        .text(QStringLiteral("FatherTelNum"), r.FatherTelNum)
        .text(QStringLiteral("FatherCellNum"), r.FatherCellNum)
        .text(QStringLiteral("FatherOccupation"), r.FatherOccupation)
        .text(QStringLiteral("FatherEmpName"), r.FatherEmpName)
        .text(QStringLiteral("FatherEmpAddress"), r.FatherEmpAddress);
    return c;
}

// Column spellings differ from the load in places, such as Accountnum for AccountNum, so compare
// names without regard to case or use ColumnValues::find.
ColumnValues inPatientUpdate(const InPatientRow& r)
{
    ColumnValues c;
    c.text(QStringLiteral("HospPlan"), r.HospPlan)
        .text(QStringLiteral("Accountnum"), r.AccountNum)
        .dateTime(QStringLiteral("FormDate"), r.FormDate)
        .text(QStringLiteral("UserID"), r.UserID)
        .text(QStringLiteral("ReferredFrom"), r.ReferredFrom)
        .nullableBool(QStringLiteral("ISPHIC"), r.ISPHIC);
    // For a non-member the list ends after six columns and the stored MedicareType stays as it
    // was; for a member it is the seventh.
    if (writesMedicareType(r.ISPHIC))
        c.text(QStringLiteral("MedicareType"), r.MedicareType);
    return c;
}

ColumnValues inPatient2Update(const InPatient2Row& r)
{
    ColumnValues c;
    // Both columns are set unconditionally, so an empty Remarks replaces the stored remark.
    c.text(QStringLiteral("Remarks"), r.Remarks).text(QStringLiteral("Pexlane"), r.Pexlane);
    return c;
}

ColumnValues outPatientUpdate(const OutPatientRow& r)
{
    ColumnValues c;
    c.text(QStringLiteral("Remarks"), r.Remarks)
        .dateTime(QStringLiteral("FormDate"), r.FormDate)
        .text(QStringLiteral("HosPlan"), r.HosPlan)
        .text(QStringLiteral("Accountnum"), r.AccountNum)
        .text(QStringLiteral("UserID"), r.UserID)
        .text(QStringLiteral("DiscountType"), r.DiscountType)
        .text(QStringLiteral("patienttype"), r.PatientType)
        .text(QStringLiteral("ReferralSource"), r.ReferralSource)
        .text(QStringLiteral("ReferralBy"), r.ReferralBy)
        .nullableBool(QStringLiteral("ISPHIC"), r.ISPHIC);
    // The same rule as for in-patients: ten columns without membership, eleven with it, and a
    // stored MedicareType is left alone rather than blanked.
    if (writesMedicareType(r.ISPHIC))
        c.text(QStringLiteral("MedicareType"), r.MedicareType);
    return c;
}

ColumnValues guarantorUpdate(const GuarantorRow& r)
{
    ColumnValues c;
    c.text(QStringLiteral("GuarantorName"), r.GuarantorName)
        .text(QStringLiteral("GuarantorAddress"), r.GuarantorAddress)
        .text(QStringLiteral("GuarantorTelNum"), r.GuarantorTelNum)
        .text(QStringLiteral("GuarantorCellNum"), r.GuarantorCellNum)
        .text(QStringLiteral("GuarantorOccupation"), r.GuarantorOccupation)
        .text(QStringLiteral("GuarantorEmployer"), r.GuarantorEmployer)
        .text(QStringLiteral("EmployerAddress"), r.EmployerAddress)
        .text(QStringLiteral("PatientRelationship"), r.PatientRelationship);
    return c;
}

// Writes back all five columns that readInformant loads, so a row should be loaded before it is
// edited; members left empty overwrite what is stored.
ColumnValues informantUpdate(const InformantRow& r)
{
    ColumnValues c;
    c.text(QStringLiteral("InformantName"), r.InformantName)
        .text(QStringLiteral("InformantAddress"), r.InformantAddress)
        .text(QStringLiteral("InformantTelNum"), r.InformantTelNum)
        .text(QStringLiteral("InformantCelNum"), r.InformantCelNum)
        .text(QStringLiteral("InformantRelation"), r.InformantRelation);
    return c;
}

} // namespace RecordFields

} // namespace Tavrolin
