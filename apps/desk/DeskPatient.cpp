/*
 * Builds a tree of QObjects that describes one patient and one stay. load creates the tree, sets
 * the two numbers that the queries filter on, then runs the master query, either the admission or
 * the visit query, and the diagnosis query. A query without a row leaves its part at the defaults,
 * so missing data is not an error. Each part is created in a constructor with its owner as QObject
 * parent, so deleting the DeskPatient frees the whole tree.
 */
#include "DeskPatient.h"

#include "DeskWebcam.h"

#include "Tavrolin/banners/PatientObject.h"
#include "Tavrolin/common/AgeRules.h"
#include "Tavrolin/common/StayNumbers.h"
#include "Tavrolin/platform/db/DbConnection.h"
#include "Tavrolin/platform/db/Recordset.h"
#include "Tavrolin/platform/db/Statement.h"

using namespace Tavrolin;

namespace Desk {

namespace {

DeskTextPart* textPart(QObject* parent)
{
    return new DeskTextPart(parent);
}

// A stay's date and time as text, the time left out at midnight.
QString dateText(const QVariant& value)
{
    return PatientObject::displayText(value);
}

// A null ISPHIC gives an empty text, so that an unknown membership is not shown as "Non-member".
// Only the value 1 counts as a member, and the type is added when the query found one.
QString membership(const Recordset& rs)
{
    const QVariant member = rs.value(QStringLiteral("ISPHIC"));
    if (member.isNull())
        return {};
    if (member.toInt() != 1)
        return QStringLiteral("Non-member");
    const QString type = rs.text(QStringLiteral("TypeDesc"));
    return type.isEmpty() ? QStringLiteral("Member") : QStringLiteral("Member: ") + type;
}

// The joined company name wins. Without one, an account number equal to the hospital number gives
// "Personal" and the account S gives "Social Service". The empty test keeps a missing account from
// matching an empty hospital number.
QString companyName(const Recordset& rs, const QString& hospNum)
{
    const QString company = rs.text(QStringLiteral("Company"));
    if (!company.isEmpty())
        return company;
    const QString account = rs.text(QStringLiteral("AccountNum"));
    if (!account.isEmpty() && account == hospNum)
        return QStringLiteral("Personal");
    if (account == u"S")
        return QStringLiteral("Social Service");
    return {};
}

// Shows only the largest unit above zero: 2 years and 3 months give "2 yrs", 5 months and 12 days
// give "5 mos", and zero in all three gives "0 days". The stored age is used only when the birth
// date yields no age.
QString ageText(const QVariant& birthDate, const QString& stored)
{
    const ExactAgeResult age = ExactAge(birthDate);
    if (!age.isAge())
        return stored;
    if (age.years > 0)
        return QStringLiteral("%1 yrs").arg(age.years);
    if (age.months > 0)
        return QStringLiteral("%1 mos").arg(age.months);
    return QStringLiteral("%1 days").arg(age.days);
}

// The company that holds the stay's account number.
void joinCompany(Statement& st, const char16_t* stay)
{
    // The left join keeps the stay when no company has its account number. The stay argument is
    // the table alias in the caller's query (p or o) and goes in as raw SQL, so it must stay a
    // literal from the code.
    st.sql(u" left outer join ").table(QStringLiteral("Build_File.dbo.tbcoCompany"))
        .sql(u" co on co.AccountNum = ").sql(stay).sql(u".AccountNum");
}

// The newest text of a clinical table for the stay.
QString newest(const DbConnection& db, const QString& table, const char16_t* column, const QString& idNum)
{
    Statement st;
    // The case expression puts undated rows last on both backends; a plain descending sort would
    // put nulls first on PostgreSQL. An undated text is therefore returned only when the stay has
    // no dated row. The column name is raw SQL and must be a literal too.
    st.sql(u"select ").sql(column).sql(u" as Newest from ").table(table).sql(u" where IDNum = ").text(idNum)
        .sql(u" order by case when RecordDate is null then 1 else 0 end, RecordDate desc").rowLimit(1);
    Recordset rs = db.query(st);
    return rs.isEOF() ? QString() : rs.text(QStringLiteral("Newest"));
}

} // namespace

DeskDemographics::DeskDemographics(QObject* parent)
    : QObject(parent), civilStatus(textPart(this)), address(textPart(this))
{
}

DeskInPatient::DeskInPatient(QObject* parent)
    : QObject(parent), account(new DeskAccount(this)), doctor(new DeskDoctor(this)), roomClass(textPart(this))
{
}

DeskOutPatient::DeskOutPatient(QObject* parent)
    : QObject(parent), account(new DeskAccount(this)), doctor(new DeskDoctor(this)), history(textPart(this))
{
    // The array has no initializer, so every slot must be set here before a service getter can
    // return it. The loop variable is a reference to the pointer because a copy would leave the
    // slots unset.
    for (DeskTextPart*& s : services)
        s = textPart(this);
}

DeskPatient::DeskPatient(QObject* parent)
    : QObject(parent)
    , demographics(new DeskDemographics(this))
    , roomClass(textPart(this))
    , diagnosis(textPart(this))
    , inPatient(new DeskInPatient(this))
    , outPatient(new DeskOutPatient(this))
{
}

std::unique_ptr<DeskPatient> DeskPatient::load(const DbConnection& db, const QString& hospNum,
                                               const QString& idNum, const DeskPhotoStore* photos)
{
    auto patient = std::make_unique<DeskPatient>();
    patient->demographics->hospNum = hospNum;
    patient->idNum = idNum;
    // The stay number alone decides the type, and the type decides which stay table is read. Both
    // stay parts exist either way; the one not loaded keeps its defaults.
    patient->patientType = isOutPatientVisit(idNum) ? QStringLiteral("O") : QStringLiteral("I");
    patient->loadMaster(db);
    if (patient->patientType == u"O")
        patient->loadVisit(db);
    else
        patient->loadAdmission(db);
    patient->loadDiagnosis(db);
    if (photos) {
        // When there is no photograph, picture stays an empty QVariant instead of holding an empty
        // image.
        const QImage photo = photos->photo(hospNum);
        if (!photo.isNull())
            patient->picture = photo;
    }
    return patient;
}

void DeskPatient::loadMaster(const DbConnection& db)
{
    Statement st;
    // The left joins keep the patient when the civil status or the town has no match. The town is
    // found by a key put together from two columns: pcode 12 and MCODE 34 match a stored 12-34.
    st.sql(u"select m.LastName, m.FirstName, m.MiddleName, m.BirthDate, m.Sex, m.Age, m.HouseStreet, "
           u"m.Barangay, c.CivilStatus as CivilStatusText, mc.CITMUN, mc.PROV from ")
        .table(QStringLiteral("Patient_Data.dbo.tbMaster")).sql(u" m left outer join ")
        .table(QStringLiteral("Build_File.dbo.tbCoCivilStatus")).sql(u" c on c.CivilStatusID = m.CivilStatus")
        .sql(u" left outer join ").table(QStringLiteral("Build_File.dbo.tbcoPSGCMunCity"))
        .sql(u" mc on mc.pcode || '-' || mc.MCODE = m.CityMunicipalityPSGC where m.HospNum = ")
        .text(demographics->hospNum);
    Recordset rs = db.query(st);
    if (rs.isEOF())
        return;
    m_hasMaster = true;
    DeskDemographics& d = *demographics;
    d.lastName = rs.text(QStringLiteral("LastName"));
    d.firstName = rs.text(QStringLiteral("FirstName"));
    d.middleName = rs.text(QStringLiteral("MiddleName"));
    d.birthDate = rs.value(QStringLiteral("BirthDate"));
    d.sex = rs.text(QStringLiteral("Sex"));
    d.age = ageText(d.birthDate, rs.text(QStringLiteral("Age")));
    d.civilStatus->text = rs.text(QStringLiteral("CivilStatusText"));
    QStringList address;
    // Goes from the street up to the province and skips blank parts, so no stray commas appear: "5
    // Main St", "", "Springfield" and "North" give "5 Main St, Springfield, North".
    for (const char* column : {"HouseStreet", "Barangay", "CITMUN", "PROV"}) {
        const QString part = rs.text(QString::fromLatin1(column)).trimmed();
        if (!part.isEmpty())
            address << part;
    }
    d.address->text = address.join(QStringLiteral(", "));
}

void DeskPatient::loadAdmission(const DbConnection& db)
{
    Statement st;
    st.sql(u"select p.AdmDate, p.DischargeDate, p.AccountNum, p.ISPHIC, t.TypeDesc, p2.Pexlane, co.Company from ")
        .table(QStringLiteral("Patient_Data.dbo.tbPatient")).sql(u" p left outer join ")
        .table(QStringLiteral("Patient_Data.dbo.tbPatient2")).sql(u" p2 on p2.IDNum = p.IDNum");
    st.sql(u" left outer join ").table(QStringLiteral("Build_File.dbo.tbCoPhilHealthTypes"))
        .sql(u" t on t.TypeID = p.MedicareType");
    joinCompany(st, u"p");
    // Both numbers must match, so a stay number that belongs to another patient gives no stay
    // instead of that patient's data.
    st.sql(u" where p.HospNum = ").text(demographics->hospNum).sql(u" and p.IDNum = ").text(idNum);
    Recordset rs = db.query(st);
    if (rs.isEOF())
        return;
    m_hasStay = true;
    DeskInPatient& a = *inPatient;
    a.admDate = rs.value(QStringLiteral("AdmDate"));
    a.dischargeDate = dateText(rs.value(QStringLiteral("DischargeDate")));
    a.account->accountNum = rs.text(QStringLiteral("AccountNum"));
    a.account->companyName = companyName(rs, demographics->hospNum);
    a.membership = membership(rs);
    // P and S are spelled out; other values, an empty one included, are passed on as they are.
    const QString classification = rs.text(QStringLiteral("Pexlane"));
    a.admissionType = classification == u"P"   ? QStringLiteral("Pay")
                      : classification == u"S" ? QStringLiteral("Service")
                                               : classification;
}

void DeskPatient::loadVisit(const DbConnection& db)
{
    Statement st;
    st.sql(u"select o.AdmDate, o.AccountNum, co.Company from ")
        .table(QStringLiteral("Patient_Data.dbo.tbOutPatient")).sql(u" o");
    joinCompany(st, u"o");
    st.sql(u" where o.HospNum = ").text(demographics->hospNum).sql(u" and o.IDNum = ").text(idNum);
    Recordset rs = db.query(st);
    if (rs.isEOF())
        return;
    m_hasStay = true;
    DeskOutPatient& v = *outPatient;
    v.visitDate = rs.value(QStringLiteral("AdmDate"));
    v.account->accountNum = rs.text(QStringLiteral("AccountNum"));
    v.account->companyName = companyName(rs, demographics->hospNum);
    // The visit's result is finished with here, and closed before newest runs a second query on
    // the same connection.
    rs.Close();
    v.history->text = newest(db, QStringLiteral("Patient_Data.dbo.tbOutPatientHistory"), u"ChiefComplaint", idNum);
}

void DeskPatient::loadDiagnosis(const DbConnection& db)
{
    // Filters on the stay number alone, so the same lookup serves admissions and visits, whether
    // or not a stay row was found.
    diagnosis->text = newest(db, QStringLiteral("Patient_Data.dbo.tbPatientDiagnosis"), u"Diagnosis", idNum);
}

} // namespace Desk
