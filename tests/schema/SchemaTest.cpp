// The schema as each backend's own catalogue shows it, the procedure, the reference data and
// the synthetic fill, on SQLite and PostgreSQL.

#include "support/DbTest.h"

#include "Tavrolin/lookup/LookupQueries.h"
#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/db/PostgresDialect.h"
#include "Tavrolin/platform/db/SqliteDialect.h"
#include "Tavrolin/platform/db/Statement.h"
#include "Tavrolin/platform/db/Recordset.h"
#include "schema/Schema.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDriver>
#include <QSqlField>
#include <QSqlQuery>

using namespace Tavrolin;
using Tavrolin::Testing::DbTest;
namespace S = Tavrolin::Schema;

namespace {

// Checks the schema description against what SQLite and PostgreSQL really hold: columns, types,
// keys, loaded reference rows, generated patients and the query plans the indexes are there for.
// The helpers catalogue, scalar and planOf hide the differences between the backends, so one test
// body can serve both. The SchemaTest cases rely on a database that already has its tables and
// reference data, while the index, upgrade and lifecycle tests open an empty one and build it
// themselves. Expected rows are mostly worked out a second way, by reading the source tables or
// folding the names in C++, and then compared with what the schema keeps.
struct CatalogueColumn {
    QString name;   // lower case
    QString type;   // SQLite: the declared type; PostgreSQL: information_schema's data_type
};

// Returns the columns in table order, which the history test depends on, with names in lower case
// so that spelling differences do not count. A table that does not exist gives an empty list on
// both backends instead of an error, so callers check for that first.
std::vector<CatalogueColumn> catalogue(DbConnection& db, S::Database which, const QString& table)
{
    std::vector<CatalogueColumn> out;
    if (db.backend() == Backend::SQLite) {
        // PRAGMA takes no parameters; the names here are the test's own constants.
        QSqlQuery q = db.run(QStringLiteral("pragma %1.table_info(%2)").arg(S::databaseName(which), table), {});
        // table_info answers with cid, name, type and further columns, so 1 and 2 are the name and
        // the declared type.
        while (q.next())
            out.push_back({q.value(1).toString().toLower(), q.value(2).toString()});
    } else {
        // PostgreSQL stores unquoted identifiers in lower case: Patient_Data.tbMaster is listed as
        // patient_data and tbmaster. Both names are therefore lowered before they are compared,
        // and ordinal_position gives the order of the columns.
        QSqlQuery q = db.run(QStringLiteral(
            "select column_name, data_type from information_schema.columns "
            "where table_schema = ? and table_name = ? order by ordinal_position"),
            {S::databaseName(which).toLower(), table.toLower()});
        while (q.next())
            out.push_back({q.value(0).toString().toLower(), q.value(1).toString()});
    }
    return out;
}

QStringList names(const std::vector<CatalogueColumn>& columns)
{
    QStringList out;
    for (const auto& c : columns)
        out << c.name;
    return out;
}

// Returns a marker for an absent column rather than an empty text, because an empty type is a
// legal answer on SQLite, where a column may be declared without one. A failed comparison then
// says what is wrong.
QString typeOf(DbConnection& db, S::Database which, const QString& table, const QString& column)
{
    for (const auto& c : catalogue(db, which, table)) {
        if (c.name == column.toLower())
            return c.type;
    }
    return QStringLiteral("<missing>");
}

// Reads the first column of the first row as a number. -1 means that no row came back, a value no
// count can have; a NULL in the row becomes 0.
qint64 scalar(DbConnection& db, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery q = db.run(sql, values);
    return q.next() ? q.value(0).toLongLong() : -1;
}

// Gives the text of the plan for a query without running it, one entry for each line. Callers
// search it for index names, so the query is rendered through the same dialect that real queries
// use.
QStringList planOf(DbConnection& db, const Statement& query)
{
    const Statement::Rendered r = query.render(db.dialect());
    QStringList lines;
    if (db.backend() == Backend::SQLite) {
        // Planned with the bound values, as the LIKE optimisation needs.
        QSqlQuery q = db.run(QStringLiteral("explain query plan ") + r.sql, r.values);
        while (q.next())
            lines << q.value(3).toString();   // id, parent, notused, detail
        return lines;
    }
    // PostgreSQL cannot prepare an EXPLAIN: prepare the query itself on the server and explain
    // its execution with the test's own constants, quoted by the driver.
    QString sql;
    // Numbers the placeholders from left to right: "a = ? or b = ?" becomes "a = $1 or b = $2". A
    // question mark within a text literal would be numbered as well, so the queries explained here
    // must not hold one.
    int n = 0;
    for (const QChar c : r.sql)
        sql += c == u'?' ? QStringLiteral("$%1").arg(++n) : QString(c);
    db.run(QStringLiteral("PREPARE tavrolin_plan AS ") + sql, {});
    QStringList args;
    for (const QVariant& v : r.values) {
        // Each value is passed as quoted text, a row limit of 300 as '300' too. The server
        // converts such a literal to the type it worked out for the parameter.
        QSqlField f{QString(), QMetaType(QMetaType::QString)};
        f.setValue(v.toString());
        args << db.database().driver()->formatValue(f);
    }
    // The parentheses are left out when there are no values, since EXECUTE with an empty pair is a
    // syntax error.
    QSqlQuery q = db.run(QStringLiteral("EXPLAIN EXECUTE tavrolin_plan") +
                         (args.isEmpty() ? QString() : QStringLiteral("(%1)").arg(args.join(u','))), {});
    while (q.next())
        lines << q.value(0).toString();
    // A prepared statement lasts as long as the session, and planOf is called repeatedly on one
    // connection. Without this the next PREPARE would fail because the name is taken.
    db.run(QStringLiteral("DEALLOCATE tavrolin_plan"), {});
    return lines;
}

// The tables and columns as the record, admission, guarantor, audit, address, contact and
// patient Parts write them (their spelling, not the description's).
const std::vector<std::pair<const char*, std::vector<const char*>>> kNamedPatientData = {
    {"tbMaster", {"hospnum", "LastName", "FirstName", "MiddleName", "BirthDate", "Sex", "HouseStreet",
                  "Barangay", "Zipcode", "CityMunicipalityPSGC", "Country", "TelNum", "Occupation",
                  "CivilStatus", "HouseStreetTemp", "BarangayTemp", "CityMunicipalityPSGCTemp",
                  "ZipCodeTemp", "CellNum", "eMail", "CellNum2", "TelNumTemp", "Citizenship",
                  "VerifiedBy", "Age", "isBDayEstimated"}},
    {"tbMaster2", {"hospnum", "BirthPlace", "ReligionID", "NationalityID", "Employer", "EmployerAddress",
                   "Spouse", "SpouseAddress", "SpouseTelNum", "SpouseCellNum", "SpouseMaidenName",
                   "ContactName", "ContactAddress", "ContactTelNum", "ContactCellNum", "ContactRelation",
                   "Mother", "MotherAddress", "MotherTelNum", "MotherCellNum", "MotherOccupation",
                   "MotherEmpName", "MotherEmpAddress", "Father", "FatherAddress", "FatherTelNum",
                   "FatherCellNum", "FatherOccupation", "FatherEmpName", "FatherEmpAddress", "Education"}},
    {"tbPatient", {"hospnum", "IDNum", "FormDate", "UserID", "ReferredFrom", "ISPHIC", "MedicareType",
                   "hospPlan", "Accountnum"}},
    {"tbpatient2", {"IDNum", "Pexlane", "Remarks"}},
    {"tbOutPatient", {"hospnum", "IDNum", "FormDate", "AdmDate", "UserID", "ReferralSource", "ReferralBy",
                      "ISPHIC", "MedicareType", "hosplan", "Accountnum", "DiscountType", "patienttype", "Remarks"}},
    {"tbpatientGuarantor", {"idnum", "GuarantorName", "GuarantorAddress", "GuarantorTelNum",
                            "GuarantorCellNum", "GuarantorOccupation", "GuarantorEmployer",
                            "EmployerAddress", "PatientRelationship"}},
    {"tbPatientInformant", {"idnum", "InformantName", "InformantAddress", "InformantTelNum",
                            "InformantCelNum", "InformantRelation"}},
    {"tbMasterAllergies", {"HospNum"}},
    {"tbOutPatientHistory", {"IDNum"}},
    {"tbPatientDiagnosis", {"IDNum"}},
    {"tbPatientHistory", {"IDNum"}},
    {"tbHisMaster", {"HospNum", "EditNum"}},
};

// Like the list above, these columns are a minimum: a table may have more. The mixed case (pcode
// here, PCODE there) does not matter, as both sides are lowered before the comparison.
const std::vector<std::pair<const char*, std::vector<const char*>>> kNamedBuildFile = {
    {"tbcoPSGCBarangays", {"pcode", "MCODE", "Barangay", "Citmun"}},
    {"tbcoPSGCMunCity", {"pcode", "MCODE", "CITMUN", "PROV"}},
    {"tbcoPSGCProvinces", {"PCODE", "Prov"}},
    {"tbCoAddress", {"ZipCode", "Town", "Province"}},
    {"countries", {"country_code", "country_name"}},
    {"tbcoOccupation", {"Code", "Description"}},
    {"tbcoCompany", {"CompanyID", "Company", "AccountNum", "class", "status", "HouseStreet", "Barangay", "ZipCode"}},
    {"tbCoNationality", {"NationalityID", "Nationality"}},
    {"tbCoReligion", {"ReligionID", "Religion"}},
    {"tbCoCivilStatus", {"CivilStatusID", "CivilStatus"}},
    {"tbCoPhilHealthTypes", {"TypeID", "TypeDesc"}},
};

// History table, its source, and what it adds after the source's columns.
const std::vector<std::tuple<const char*, const char*, QStringList>> kHistory = {
    {"tbHisMaster", "tbMaster", {"editnum", "employeecode", "editdate"}},
    {"tbHisMaster2", "tbMaster2", {"editnum"}},
    {"tbHisPatientGuarantor", "tbPatientGuarantor", {"editnum"}},
    {"tbHisPatientInformant", "tbPatientInformant", {"editnum"}},
    {"tbHisMasterAllergies", "tbMasterAllergies", {"editnum"}},
    {"tbHisOutPatient", "tbOutPatient", {"editnum"}},
    {"tbHisOutPatientHistory", "tbOutPatientHistory", {"editnum"}},
    {"tbHisPatient", "tbPatient", {"editnum"}},
    {"tbHisPatient2", "tbPatient2", {"editnum"}},
    {"tbHisPatientDiagnosis", "tbPatientDiagnosis", {"editnum"}},
    {"tbHisPatientHistory", "tbPatientHistory", {"editnum"}},
};

class SchemaTest : public DbTest {};

TEST_P(SchemaTest, EveryTableAndColumnTheLibraryNamesExists)
{
    for (const auto& [which, list] : {std::pair{S::Database::PatientData, &kNamedPatientData},
                                      std::pair{S::Database::BuildFile, &kNamedBuildFile}}) {
        for (const auto& [table, columns] : *list) {
            // An absent table gives an empty list, and the ASSERT below then names the table once
            // instead of reporting each of its columns.
            const QStringList have = names(catalogue(db(), which, QString::fromLatin1(table)));
            ASSERT_FALSE(have.isEmpty()) << "no table " << table;
            for (const char* column : columns)
                EXPECT_TRUE(have.contains(QString::fromLatin1(column).toLower())) << table << "." << column;
        }
    }
    // One p and two p's are two different columns of two different tables.
    EXPECT_FALSE(names(catalogue(db(), S::Database::PatientData, QStringLiteral("tbOutPatient"))).contains(u"hospplan"));
}

TEST_P(SchemaTest, ColumnTypesLetEveryBackendKnowDatesAndNumbers)
{
    const bool lite = backend() == Backend::SQLite;
    struct Case { const char* table; const char* column; const char* sqlite; const char* postgres; };
    const Case cases[] = {
        {"tbMaster", "BirthDate", "DATE", "date"},
        {"tbPatient", "FormDate", "DATETIME", "timestamp without time zone"},
        {"tbOutPatient", "FormDate", "DATETIME", "timestamp without time zone"},
        {"tbOutPatient", "AdmDate", "DATETIME", "timestamp without time zone"},
        {"tbHisMaster", "EditDate", "DATETIME", "timestamp without time zone"},
        {"tbHisMaster", "BirthDate", "DATE", "date"},
        {"tbPatient", "ISPHIC", "SMALLINT", "smallint"},
        {"tbHisMaster", "EditNum", "BIGINT", "bigint"},
        {"tbHisPatient2", "EditNum", "BIGINT", "bigint"},
    };
    // The type is compared as text. SQLite accepts nearly any word as a declared type, so a
    // misspelt DATETIME would create the table without complaint and be noticed only by a check
    // such as this one.
    for (const Case& c : cases) {
        EXPECT_EQ(typeOf(db(), S::Database::PatientData, QString::fromLatin1(c.table), QString::fromLatin1(c.column)),
                  QString::fromLatin1(lite ? c.sqlite : c.postgres)) << c.table << "." << c.column;
    }

    // What the declared types are for: a bound date and date-time come back as dates.
    Statement insert;
    // The date-time is month first on a twelve-hour clock, so 03/10/2020 02:15:37 PM must come
    // back as 10 March 2020, 14:15:37. The empty one has to be stored as NULL, and ISPHIC is given
    // as the text "1" although its column holds a number.
    insert.sql(u"insert into ").table(QStringLiteral("Patient_Data.dbo.tbOutPatient"))
        .sql(u" (HospNum, IDNum, AdmDate, FormDate, ISPHIC) values (").text(QStringLiteral("00000001"))
        .sql(u", ").text(QStringLiteral("10000001B")).sql(u", ").dateTime(QStringLiteral("03/10/2020 02:15:37 PM"))
        .sql(u", ").dateTime(QString()).sql(u", ").text(QStringLiteral("1")).sql(u")");
    EXPECT_EQ(db().execute(insert), 1);
    Statement read;
    read.sql(u"select AdmDate, FormDate, ISPHIC from ").table(QStringLiteral("Patient_Data.dbo.tbOutPatient"))
        .sql(u" where IDNum = ").text(QStringLiteral("10000001B"));
    Recordset rs = db().query(read);
    ASSERT_FALSE(rs.isEOF());
    EXPECT_EQ(rs.value(QStringLiteral("AdmDate")).toDateTime(), QDateTime(QDate(2020, 3, 10), QTime(14, 15, 37)));
    // The type is checked as well as the value, because a QVariant holding ISO text also converts
    // to the right QDateTime and would pass the line above.
    EXPECT_EQ(rs.value(QStringLiteral("AdmDate")).typeId(), QMetaType::QDateTime);
    EXPECT_TRUE(rs.field(QStringLiteral("FormDate")).isNull());
    EXPECT_EQ(rs.text(QStringLiteral("ISPHIC")), QStringLiteral("1"));
}

TEST_P(SchemaTest, HistoryTablesAreTheirSourceColumnsInOrderThenTheAddedOnes)
{
    for (const auto& [history, source, added] : kHistory) {
        const QStringList sourceColumns = names(catalogue(db(), S::Database::PatientData, QString::fromLatin1(source)));
        const QStringList historyColumns = names(catalogue(db(), S::Database::PatientData, QString::fromLatin1(history)));
        ASSERT_FALSE(sourceColumns.isEmpty()) << source;
        // Whole lists are compared, so an extra, missing or moved column fails. The copies into
        // the history tables go by position, and a column out of place would put values under the
        // wrong name.
        EXPECT_EQ(historyColumns, sourceColumns + added) << history;
    }
}

TEST_P(SchemaTest, HistoryCopyByPositionTakesEveryRowOfTheKey)
{
    // The audit trail's form: all source columns, then the added values, by position.
    exec(QStringLiteral("insert into Patient_Data.tbMasterAllergies (HospNum, Allergen) values ('00000007', 'PENICILLIN')"));
    // A second row under the same hospital number: the copy below has to take both, hence its
    // expected count of 2.
    exec(QStringLiteral("insert into Patient_Data.tbMasterAllergies (HospNum, Allergen) values ('00000007', 'SHRIMP')"));
    exec(QStringLiteral("insert into Patient_Data.tbMaster (HospNum, LastName, BirthDate) values ('00000007', 'O''BRIEN', '1980-02-29')"));
    Statement copy;
    // No column list is given, so a.* must fill the leading columns exactly and the 3 must fall on
    // editnum, the one column added after them. A column added to the source alone would break
    // this statement.
    copy.sql(u"insert into ").table(QStringLiteral("Patient_Data..tbHisMasterAllergies"))
        .sql(u" select a.*, ").value(3).sql(u" from ").table(QStringLiteral("Patient_Data..tbMasterAllergies"))
        .sql(u" a where HospNum = ").text(QStringLiteral("00000007"));
    EXPECT_EQ(db().execute(copy), 2);
    Statement master;
    // tbHisMaster adds three columns after those of its source, so three values follow m.* in
    // their order: editnum, employeecode, editdate. The edit number is bound as text this time and
    // still has to land in a BIGINT column.
    master.sql(u"insert into ").table(QStringLiteral("Patient_Data..tbHisMaster"))
        .sql(u" select m.*, ").value(QStringLiteral("3")).sql(u", ").text(QStringLiteral("EMP01")).sql(u", ")
        .currentDateTime().sql(u" from ").table(QStringLiteral("Patient_Data..tbMaster"))
        .sql(u" m where HospNum = ").text(QStringLiteral("00000007"));
    EXPECT_EQ(db().execute(master), 1);

    Recordset rs = db().query(Statement(u"select LastName, BirthDate, EditNum, EmployeeCode, EditDate from ")
                                  .table(QStringLiteral("Patient_Data..tbHisMaster")));
    ASSERT_FALSE(rs.isEOF());
    EXPECT_EQ(rs.text(QStringLiteral("LastName")), QStringLiteral("O'BRIEN"));
    EXPECT_EQ(rs.value(QStringLiteral("BirthDate")).toDate(), QDate(1980, 2, 29));
    EXPECT_EQ(rs.text(QStringLiteral("EditNum")), QStringLiteral("3"));
    EXPECT_EQ(rs.text(QStringLiteral("EmployeeCode")), QStringLiteral("EMP01"));
    // The time was set by the database, so it is compared with the clock of the test within two
    // minutes. A value stored in a time zone other than the local one would miss by far more.
    EXPECT_LT(std::abs(rs.value(QStringLiteral("EditDate")).toDateTime().secsTo(QDateTime::currentDateTime())), 120);
}

TEST_P(SchemaTest, ProcedureGivesDistinctNumbersToTwoConnectionsInTurn)
{
    // The second connection is what gives the test its point: a counter held by a connection, not
    // by the database, would hand out the same number twice.
    auto other = openAnother();
    QStringList numbers;
    qint64 previous = 0;
    for (int round = 0; round < 3; ++round) {
        for (DbConnection* c : {&db(), other.get()}) {
            Recordset rs = c->callProcedure(QStringLiteral("Patient_Data.dbo.sp_Adm_GetNewHospNum"));
            ASSERT_FALSE(rs.isEOF());
            ASSERT_GE(rs.fieldCount(), 2);
            const qint64 value = rs.field(0).value().toLongLong();
            const QString hospNum = rs.field(1).text();
            // Only growth is asked for, not steps of one, so a number may be skipped but not
            // repeated or handed out after a higher one.
            EXPECT_GT(value, previous);
            // The procedure returns the plain number in field 0 and its printed form in field 1,
            // and the two must agree: 1 goes with 00000001.
            EXPECT_EQ(hospNum, S::formatHospNum(value));
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]{8}$")).match(hospNum).hasMatch()) << hospNum.toStdString();
            previous = value;
            numbers << hospNum;
        }
    }
    // A set drops repeats, so its size equals that of the list only if the six numbers all differ.
    EXPECT_EQ(QSet<QString>(numbers.begin(), numbers.end()).size(), numbers.size()) << numbers.join(u' ').toStdString();
}

TEST_P(SchemaTest, AnEmptyRowNeedsOnlyTheAdmissionNumber)
{
    for (const char* table : {"tbPatient2", "tbpatientGuarantor", "tbpatientInformant"}) {
        const QString name = QStringLiteral("Patient_Data.dbo.") + QLatin1String(table);
        Statement insert;
        // Only the key is named, so any other column that were NOT NULL without a default would
        // make this insert fail. The same statement is executed once more below, where the key
        // must refuse it.
        insert.sql(u"insert into ").table(name).sql(u" (idnum) values (").text(QStringLiteral("20000001")).sql(u")");
        ASSERT_EQ(db().execute(insert), 1) << table;

        Statement read;
        read.sql(u"select * from ").table(name).sql(u" where idnum = ").text(QStringLiteral("20000001"));
        Recordset rs = db().query(read);
        ASSERT_FALSE(rs.isEOF()) << table;
        for (int i = 0; i < rs.fieldCount(); ++i) {
            // The backends may return a field name in different case, so the key column is
            // recognised without regard to it; every other column must be NULL.
            if (rs.fieldName(i).compare(u"idnum", Qt::CaseInsensitive) != 0) {
                EXPECT_TRUE(rs.field(i).isNull()) << table << "." << rs.fieldName(i).toStdString();
            }
        }
        rs.Close();
        // One row per admission number.
        EXPECT_THROW(db().execute(insert), Error) << table;
    }
}

// Statements of a save stand alone, so a value refused for its length would leave the record
// half written: no text column limits its length.
TEST_P(SchemaTest, LongTextsAreStoredWhole)
{
    // SQLite does not enforce a declared text length, so a limit would show on PostgreSQL, which
    // refuses a value that is too long. 600 characters go into three columns, and one of them is
    // read back whole.
    const QString longText(600, u'X');
    Statement insert;
    insert.sql(u"insert into ").table(QStringLiteral("Patient_Data.dbo.tbMaster"))
        .sql(u" (HospNum, LastName, VerifiedBy, Citizenship) values (").text(QStringLiteral("L1"))
        .sql(u", ").text(longText).sql(u", ").text(longText).sql(u", ").text(longText).sql(u")");
    ASSERT_NO_THROW(db().execute(insert));
    Statement read;
    read.sql(u"select VerifiedBy from ").table(QStringLiteral("Patient_Data.dbo.tbMaster"))
        .sql(u" where HospNum = ").text(QStringLiteral("L1"));
    EXPECT_EQ(db().query(read).text(QStringLiteral("VerifiedBy")), longText);
}

TEST_P(SchemaTest, ReferenceDataIsCompleteAndKeyedAsTheLookupsQueryIt)
{
    // The counts are exact, so any change to the reference data, even a correction that adds a
    // single row, has to be repeated here.
    struct Count { const char* table; qint64 rows; };
    for (const Count& c : {Count{"tbcoPSGCProvinces", 88}, Count{"tbcoPSGCMunCity", 1655},
                           Count{"tbcoPSGCBarangays", 42011}, Count{"tbCoAddress", 1905},
                           Count{"countries", 249}, Count{"tbCoCivilStatus", 8}}) {
        EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from Build_File.%1").arg(QLatin1String(c.table))), c.rows)
            << c.table;
    }

    auto lookup = [&](const QString& table, const QString& codeExpression, const QString& code,
                      const QString& column) {
        Statement s;
        s.sql(u"select ").column(column).sql(u" from ").table(QStringLiteral("Build_File.dbo.") + table)
            .sql(u" where ").expression(codeExpression).sql(u" = ").text(code);
        Recordset rs = db().query(s);
        return rs.isEOF() ? QStringLiteral("<none>") : rs.text(column);
    };
    // MCODE alone repeats between provinces: 17 is Cebu City under 22 and Peñarrubia under 01.
    // Only joined with pcode, as in 22-17, does it name a municipality.
    const QString key = QStringLiteral("pcode || '-' || MCODE");
    EXPECT_EQ(lookup(QStringLiteral("tbcoPSGCMunCity"), key, QStringLiteral("11-02"), QStringLiteral("CITMUN")), u"Baguio City");
    EXPECT_EQ(lookup(QStringLiteral("tbcoPSGCMunCity"), key, QStringLiteral("22-17"), QStringLiteral("CITMUN")), u"Cebu City");
    EXPECT_EQ(lookup(QStringLiteral("tbcoPSGCMunCity"), key, QStringLiteral("01-17"), QStringLiteral("CITMUN")), u"Peñarrubia");
    EXPECT_EQ(lookup(QStringLiteral("tbcoPSGCProvinces"), QStringLiteral("pcode"), QStringLiteral("11"), QStringLiteral("Prov")), u"Benguet");
    EXPECT_EQ(lookup(QStringLiteral("tbCoAddress"), QStringLiteral("ZipCode"), QStringLiteral("1000"), QStringLiteral("Province")),
              u"NCR, City of Manila, First District");
    EXPECT_EQ(lookup(QStringLiteral("countries"), QStringLiteral("country_code"), QStringLiteral("PH"), QStringLiteral("country_name")),
              u"Philippines");
    EXPECT_EQ(lookup(QStringLiteral("tbCoCivilStatus"), QStringLiteral("CivilStatusID"), QStringLiteral("6"), QStringLiteral("CivilStatus")),
              u"Common-Law(Live-in)");
    EXPECT_EQ(lookup(QStringLiteral("tbCoCivilStatus"), QStringLiteral("CivilStatusID"), QStringLiteral("4"), QStringLiteral("CivilStatus")),
              u"Separated");
    // The apostrophe has to survive both the loading and the search value; lost in either, the row
    // would not be found.
    EXPECT_EQ(lookup(QStringLiteral("tbCoReligion"), QStringLiteral("Religion"), QStringLiteral("JEHOVAH'S WITNESS"), QStringLiteral("Religion")),
              u"JEHOVAH'S WITNESS");

    // Every barangay belongs to a municipality, every municipality to a province.
    EXPECT_EQ(scalar(db(), QStringLiteral(
        "select count(*) from Build_File.tbcoPSGCBarangays b where not exists (select 1 from "
        "Build_File.tbcoPSGCMunCity m where m.pcode || '-' || m.MCODE = b.pcode || '-' || b.MCODE)")), 0);
    EXPECT_EQ(scalar(db(), QStringLiteral(
        "select count(*) from Build_File.tbcoPSGCMunCity m where not exists (select 1 from "
        "Build_File.tbcoPSGCProvinces p where p.PCODE = m.pcode)")), 0);
    // A name with ñ, looked for by bound values, shows that the letters outside ASCII were loaded
    // unchanged.
    EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from Build_File.tbcoPSGCBarangays where Barangay = ? and Citmun = ?"),
                     {QStringLiteral("Bañacao"), QStringLiteral("Bangued")}), 1);
    // The zip look-up of the address block matches "Town, Province" with "CITMUN, PROV".
    EXPECT_GE(scalar(db(), QStringLiteral(
        "select count(*) from Build_File.tbCoAddress z where exists (select 1 from Build_File.tbcoPSGCMunCity m "
        "where m.CITMUN || ', ' || m.PROV = z.Town || ', ' || z.Province)")), 1850);

    // The default buttons' captions are there exactly once.
    for (const char* nationality : {"FILIPINO", "AMERICAN", "CHINESE"})
        EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from Build_File.tbCoNationality where Nationality = ?"),
                         {QString::fromLatin1(nationality)}), 1) << nationality;
    for (const char* religion : {"CATHOLIC", "BORN AGAIN", "MUSLIM"})
        EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from Build_File.tbCoReligion where Religion = ?"),
                         {QString::fromLatin1(religion)}), 1) << religion;
    // Together with the row count of 8 checked above, finding the codes 0 to 7 once each leaves no
    // room for any other code.
    for (int code = 0; code <= 7; ++code)
        EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from Build_File.tbCoCivilStatus where CivilStatusID = ?"),
                         {QString::number(code)}), 1) << code;

    // Companies and insurers as the employer and account fields filter them; an address with a
    // missing part joins to null.
    EXPECT_GE(scalar(db(), QStringLiteral("select count(*) from Build_File.tbcoCompany where class='K' and status ='A'")), 5);
    EXPECT_GE(scalar(db(), QStringLiteral("select count(*) from Build_File.tbcoCompany where class='I'")), 3);
    EXPECT_GE(scalar(db(), QStringLiteral(
        "select count(*) from Build_File.tbcoCompany where class='K' and (HouseStreet || ' ' || Barangay || ' ' || ZipCode) is null")), 1);
}

// The address block finds a municipality's zip code by "CITMUN, PROV". The municipalities the
// zip code list does not cover are a known gap (schema/README.md); any other municipality
// without one is a fault in the data, such as a town renamed in one list but not the other.
TEST_P(SchemaTest, EveryMunicipalityHasAZipCodeButTheKnownGap)
{
    // The two joined texts must be equal letter for letter, so a difference in a province's name
    // hides a zip code as surely as one in the town's. Ordering by the code makes the result
    // comparable with the fixed list below.
    QSqlQuery q = db().run(QStringLiteral(
        "select m.pcode || '-' || m.MCODE from Build_File.tbcoPSGCMunCity m where not exists ("
        "select 1 from Build_File.tbCoAddress z where z.Town || ', ' || z.Province = m.CITMUN || ', ' || m.PROV) "
        "order by 1"), {});
    QStringList missing;
    while (q.next())
        missing << q.value(0).toString();
    const QStringList knownGap{
        QStringLiteral("53-05"),   // Bataraza, Palawan
        // Zamboanga del Norte
        QStringLiteral("72-01"), QStringLiteral("72-02"), QStringLiteral("72-03"), QStringLiteral("72-04"),
        QStringLiteral("72-05"), QStringLiteral("72-22"), QStringLiteral("72-23"), QStringLiteral("72-24"),
        QStringLiteral("72-25"), QStringLiteral("72-27"),
        // the Special Geographic Area of BARMM, created in 2024
        QStringLiteral("99-01"), QStringLiteral("99-02"), QStringLiteral("99-03"), QStringLiteral("99-04"),
        QStringLiteral("99-05"), QStringLiteral("99-06"), QStringLiteral("99-07"), QStringLiteral("99-08"),
    };
    // Equality works in both directions: a new gap fails, and so does an old one that has since
    // been closed, which must then leave the list.
    EXPECT_EQ(missing, knownGap);
}

TEST_P(SchemaTest, FillWritesConsistentPatientsAndMovesTheProcedurePastThem)
{
    // The argument is the number of patients, so the two calls together give 350 rows. Had the
    // second call started its numbers again, they would collide with those of the first.
    S::fill(db(), 300);
    S::fill(db(), 50);   // a second fill continues the numbers
    auto count = [&](const QString& sql) { return scalar(db(), sql); };
    EXPECT_EQ(count(QStringLiteral("select count(*) from Patient_Data.tbMaster")), 350);
    EXPECT_EQ(count(QStringLiteral("select count(*) from Patient_Data.tbMaster2")), 350);
    // How many stays a patient gets is up to the fill, so lower bounds are checked here. Two
    // things are exact: one tbMaster2 row for each patient and one tbPatient2 row for each
    // admission.
    EXPECT_GT(count(QStringLiteral("select count(*) from Patient_Data.tbPatient")), 30);
    EXPECT_GT(count(QStringLiteral("select count(*) from Patient_Data.tbOutPatient")), 100);
    EXPECT_EQ(count(QStringLiteral("select count(*) from Patient_Data.tbPatient2")),
              count(QStringLiteral("select count(*) from Patient_Data.tbPatient")));
    EXPECT_GT(count(QStringLiteral("select count(*) from Patient_Data.tbpatientGuarantor")), 0);

    // Out-patient visits carry a B, admissions none; every stay has its patient, born before it.
    EXPECT_EQ(count(QStringLiteral("select count(*) from Patient_Data.tbOutPatient where IDNum not like '%B'")), 0);
    // The pattern differs from the one above on purpose: an out-patient number must end in B,
    // while an admission number may not hold a B anywhere.
    EXPECT_EQ(count(QStringLiteral("select count(*) from Patient_Data.tbPatient where IDNum like '%B%'")), 0);
    // The left join keeps a stay whose patient is missing, and the NULL test then counts it. When
    // either date is NULL the comparison is not true, so a stay without a known date is not
    // counted as a fault.
    EXPECT_EQ(count(QStringLiteral(
        "select count(*) from Patient_Data.tbPatient p left join Patient_Data.tbMaster m on m.HospNum = p.HospNum "
        "where m.HospNum is null or p.AdmDate < m.BirthDate")), 0);
    EXPECT_EQ(count(QStringLiteral(
        "select count(*) from Patient_Data.tbOutPatient p left join Patient_Data.tbMaster m on m.HospNum = p.HospNum "
        "where m.HospNum is null or p.AdmDate < m.BirthDate")), 0);

    // Addresses are real: the barangay lies in the municipality, whose key the lookups know.
    EXPECT_EQ(count(QStringLiteral(
        "select count(*) from Patient_Data.tbMaster m where not exists (select 1 from Build_File.tbcoPSGCBarangays b "
        "where b.Barangay = m.Barangay and b.pcode || '-' || b.MCODE = m.CityMunicipalityPSGC)")), 0);
    // A patient without a zip code passes, as some municipalities have none in the list; one that
    // is present must exist there.
    EXPECT_EQ(count(QStringLiteral(
        "select count(*) from Patient_Data.tbMaster m where m.ZipCode is not null and not exists (select 1 from "
        "Build_File.tbCoAddress z where z.ZipCode = m.ZipCode)")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from Patient_Data.tbMaster where Sex not in ('M', 'F') or Sex is null")), 0);

    // After the fill the procedure must answer with a number above all those written, or the next
    // real patient would collide with a generated one. The comparison is between texts, which
    // orders correctly while the numbers have eight digits.
    Recordset rs = db().callProcedure(QStringLiteral("Patient_Data.dbo.sp_Adm_GetNewHospNum"));
    ASSERT_FALSE(rs.isEOF());
    const QString next = rs.field(1).text();
    rs.Close();
    EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from Patient_Data.tbMaster where HospNum >= ?"), {next}), 0)
        << next.toStdString();
}

TEST_P(SchemaTest, PrefixSearchAndNewestAdmissionsAreAnsweredFromIndexes)
{
    S::fill(db(), 2000);
    if (backend() == Backend::PostgreSQL) {
        // Small tables: ask whether an index can answer at all, not whether it is cheaper.
        exec(QStringLiteral("SET enable_seqscan = off"));
        // These settings make a step look expensive without forbidding it. A query that no index
        // can answer therefore still shows the scan or the sort in its plan, and the checks below
        // can fail.
        exec(QStringLiteral("SET enable_sort = off"));
    }

    Statement byName;
    byName.sql(u"select HospNum, LastName from ").table(QStringLiteral("Patient_Data.dbo.tbMaster"))
        .sql(u" where ").startsWith(QStringLiteral("LastName"), QStringLiteral("dela c")).rowLimit(120);
    // The prefix is typed in lower case, so the index is of use only if it folds letters the way
    // the condition does. Its name is compared without case, because PostgreSQL lists it in lower
    // case.
    const QString namePlan = planOf(db(), byName).join(u'\n');
    EXPECT_TRUE(namePlan.contains(u"ix_tbMaster_LastName", Qt::CaseInsensitive)) << namePlan.toStdString();

    Statement newest;
    // Reading tbPatient backwards along its IDNum index lets the row limit stop after 20
    // admissions. The outer join has to leave that order alone, with the patient looked up for
    // each row.
    newest.sql(u"select p.HospNum, p.IDNum, m.LastName, m.FirstName from ").table(QStringLiteral("Patient_Data.dbo.tbpatient"))
        .sql(u" p left outer join ").table(QStringLiteral("Patient_Data.dbo.tbMaster"))
        .sql(u" m on p.HospNum = m.HospNum order by p.IDNum desc").rowLimit(20);
    const QString newestPlan = planOf(db(), newest).join(u'\n');
    EXPECT_TRUE(newestPlan.contains(u"ix_tbPatient_IDNum", Qt::CaseInsensitive)) << newestPlan.toStdString();

    // The desk's start-up: the newest stay of each kind by date, read backwards off an index.
    for (const char* stays : {"tbPatient", "tbOutPatient"}) {
        // The order has two keys, so the index must supply IDNum within AdmDate as well; an index
        // on the date alone would still leave rows of the same date to be sorted.
        Statement s(u"select HospNum, IDNum, AdmDate from ");
        s.table(QStringLiteral("Patient_Data.dbo.") + QLatin1String(stays))
            .sql(u" where AdmDate is not null order by AdmDate desc, IDNum desc").rowLimit(1);
        const QString plan = planOf(db(), s).join(u'\n');
        EXPECT_TRUE(plan.contains(QStringLiteral("ix_%1_AdmDate").arg(QLatin1String(stays)), Qt::CaseInsensitive))
            << plan.toStdString();
        // "TEMP B-TREE" is how SQLite reports a separate sort and "Sort" is how PostgreSQL does.
        // Either would mean reading more stays than the one wanted.
        EXPECT_FALSE(plan.contains(u"TEMP B-TREE") || plan.contains(u"Sort")) << plan.toStdString();
    }

    // And the prefix really is case-insensitive and literal about % and _.
    exec(QStringLiteral("insert into Patient_Data.tbMaster (HospNum, LastName) values ('90000001', 'DE_LA 100%')"));
    // Counts the names beginning with the prefix, through the same startsWith condition whose plan
    // was checked above.
    auto found = [&](const QString& prefix) {
        Statement s;
        s.sql(u"select count(*) as n from ").table(QStringLiteral("Patient_Data.dbo.tbMaster"))
            .sql(u" where ").startsWith(QStringLiteral("LastName"), prefix);
        return db().query(s).text(QStringLiteral("n"));
    };
    EXPECT_EQ(found(QStringLiteral("de_la 100%")), u"1");
    EXPECT_EQ(found(QStringLiteral("DE_")), u"1");
    // The register does hold names beginning with DELA. With the underscore taken as a wildcard,
    // DE_ would have matched those too, so the count of 1 above really shows that it is literal.
    EXPECT_NE(found(QStringLiteral("dela")), u"0");
}

// The settings of a search over barangays, shared by the plan tests and the tests of results. Code
// is not a column of the table but the name given to the joined expression. ContainsIndexTest
// writes the same expression and columns out in its own SQL, so a change here has to be made there
// as well.
LookupSettings barangaySearch()
{
    LookupSettings s;
    s.table = QStringLiteral("Build_File.dbo.tbcoPSGCBarangays");
    s.idField = QStringLiteral("Code");
    s.idFieldConcat = QStringLiteral("pcode || '-' || MCODE");
    s.descField = QStringLiteral("Barangay");
    s.descField2 = QStringLiteral("Citmun");
    return s;
}

TEST_P(SchemaTest, BrowseSearchHalvesAreAnsweredFromTheirIndexes)
{
    // The name of the side table with the three-character runs of each barangay name. It is worked
    // out on both backends, but on SQLite the plans are checked for not mentioning it.
    const QString runs = PostgresDialect::trigramLetters(QStringLiteral("tbcoPSGCBarangays"), QStringLiteral("Barangay"));
    if (backend() == Backend::PostgreSQL) {
        // Gives the planner current statistics for the table and its runs, on which its choice
        // between the trigram index and the runs depends.
        exec(QStringLiteral("ANALYZE Build_File.tbcoPSGCBarangays"));
        exec(QStringLiteral("ANALYZE Build_File.%1").arg(runs));
        exec(QStringLiteral("SET enable_seqscan = off"));
    }
    // What a plan shows when the trigram index is used: SQLite reports a read of a virtual table,
    // PostgreSQL names the index itself.
    const QString contains = backend() == Backend::SQLite ? QStringLiteral("VIRTUAL TABLE")
                                                          : QStringLiteral("ix_tbcopsgcbarangays_barangay_trgm");
    struct Case {
        const char* search;
        bool trigram;   // the description half from the trigram index
        bool runs;      // PostgreSQL: instead, the names holding the text as a run, in name order
    };
    // "pob" and "zzq" have exactly three characters, the length of a run; "sta. cruz" is longer
    // and needs the trigram index on both backends; "po" is too short for either.
    for (const Case& c : {Case{"pob", true, true}, Case{"sta. cruz", true, false}, Case{"zzq", true, true},
                          Case{"po", false, false}}) {
        const QString plan = planOf(db(), LookupQueries::browseStatement(barangaySearch(), QString::fromUtf8(c.search), 300)).join(u'\n');
        // A typed text may also be a code, so whatever its length the other half of the search
        // must be answered from the index on the code.
        EXPECT_TRUE(plan.contains(u"ix_tbcoPSGCBarangays_Code", Qt::CaseInsensitive)) << c.search << "\n" << plan.toStdString();
        const bool byRuns = backend() == Backend::PostgreSQL && c.runs;
        // For "pob" SQLite must use the trigram index, while PostgreSQL must read the runs and
        // leave the trigram index out. For "sta. cruz" both must use the trigram index, and for
        // "po" neither.
        EXPECT_EQ(plan.contains(contains, Qt::CaseInsensitive), c.trigram && !byRuns) << c.search << "\n" << plan.toStdString();
        EXPECT_EQ(plan.contains(runs, Qt::CaseInsensitive), byRuns) << c.search << "\n" << plan.toStdString();
        if (backend() == Backend::SQLite) {
            // Looked up, or read in name order until the limit: never the whole table first.
            const bool readsTable = plan.contains(QRegularExpression(QStringLiteral("SCAN \\S*tbcoPSGCBarangays")));
            EXPECT_EQ(readsTable, !c.trigram) << c.search << "\n" << plan.toStdString();
            // For "po" the table has to be read, but along the index on the name. Rows then come
            // in the order wanted and reading can stop at the limit, with no sort of the whole
            // table before the first row.
            if (readsTable) {
                EXPECT_TRUE(plan.contains(u"SCAN Build_File.tbcoPSGCBarangays USING INDEX ix_tbcoPSGCBarangays_Barangay"))
                    << c.search << "\n" << plan.toStdString();
            }
        }
    }
    // SQLite: one letter is a range of the names' letters, read in name order up to the limit.
    if (backend() == Backend::SQLite) {
        // The two cases of ñ must lead to the same plan, and % is searched for as a character like
        // any other, not as a wildcard.
        for (const char* search : {"ñ", "Ñ", "a", "%"}) {
            const QString plan = planOf(db(), LookupQueries::browseStatement(barangaySearch(), QString::fromUtf8(search), 300))
                                     .join(u'\n');
            EXPECT_TRUE(plan.contains(u"SEARCH tavLetters USING PRIMARY KEY (FoldedLetter=?)")) << search << "\n" << plan.toStdString();
            // The pattern ends at a space or at the end of a line, so a side table whose longer
            // name merely begins with tbcoPSGCBarangays is not taken for the table itself.
            EXPECT_FALSE(plan.contains(QRegularExpression(QStringLiteral("SCAN \\S*tbcoPSGCBarangays( |$)"))))
                << search << "\n" << plan.toStdString();
        }
    }
    // PostgreSQL: a rare letter is looked up by the rows' characters, not read from every row.
    if (backend() == Backend::PostgreSQL) {
        // Full reads are allowed again, so here the planner must prefer the index by its own
        // estimate and not because the alternative was priced out. "ñ%" has two characters, still
        // too few for a run of three.
        exec(QStringLiteral("SET enable_seqscan = on"));
        for (const char* search : {"ñ", "Ñ", "ñ%"}) {
            const QString plan = planOf(db(), LookupQueries::browseStatement(barangaySearch(), QString::fromUtf8(search), 300))
                                     .join(u'\n');
            EXPECT_TRUE(plan.contains(u"ix_tbcopsgcbarangays_barangay_chars", Qt::CaseInsensitive))
                << search << "\n" << plan.toStdString();
        }
    }
}

// The admissions with their patients' folded last names, as the database keeps them: the same
// rows whether the table was made with the others or added to a database full of rows, and
// every trigger made again harmlessly.
// The last-name side table as it stands, and as its sources give it.
static QStringList sideTableRows(DbConnection& db)
{
    QStringList out;
    // Each row becomes one text such as 90000001/99000001/name. The dash stands for a missing
    // name, since joining with NULL would make the whole text NULL.
    QSqlQuery q = db.run(QStringLiteral("select HospNum || '/' || IDNum || '/' || coalesce(LastName, '-') "
                                        "from Patient_Data.tbPatientLastName order by 1"), {});
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// Works out from the admissions and the master table what the side table ought to hold, in the
// form and order of sideTableRows, so the two lists can be compared directly. The outer join keeps
// an admission whose patient is not registered, with a dash for the name, and the dialect supplies
// the folding expression.
static QStringList sideTableSources(DbConnection& db)
{
    QStringList out;
    QSqlQuery q = db.run(QStringLiteral("select a.HospNum || '/' || a.IDNum || '/' || coalesce(%1, '-') "
                                        "from Patient_Data.tbPatient a left outer join Patient_Data.tbMaster m "
                                        "on m.HospNum = a.HospNum order by 1")
                             .arg(db.dialect().foldedText(QStringLiteral("m.LastName"))), {});
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// A fill large enough to load without indexes and triggers makes the side tables afterwards from
// the loaded rows, so the recent admissions of a filled register are all found.
TEST_P(SchemaTest, ABulkFillLeavesTheSideTablesFilled)
{
    S::fill(db(), 2000);
    const QStringList expected = sideTableSources(db());
    // Two empty lists would be equal, so the comparison below counts only once there is a fair
    // number of admissions.
    ASSERT_GT(expected.size(), 500);
    EXPECT_EQ(sideTableRows(db()), expected);
}

TEST_P(SchemaTest, ADerivedTableHoldsWhatItsSourcesGiveWhenAddedLater)
{
    S::fill(db(), 300);
    // Ñ and Ü lie outside ASCII, where the built-in lower() of SQLite changes nothing by default,
    // so this name shows whether the folding goes beyond it.
    exec(QStringLiteral("insert into Patient_Data.tbMaster (HospNum, LastName) values ('90000001', 'PEÑA-ÜBER')"));
    // The second admission has no row in tbMaster, so the side table must keep it without a name.
    exec(QStringLiteral("insert into Patient_Data.tbPatient (HospNum, IDNum) values ('90000001', '99000001'), "
                        "('90000002', '99000002')"));
    const S::Table* derived = S::table(QStringLiteral("tbPatientLastName"));
    ASSERT_TRUE(derived && derived->derivation);
    const auto rows = [&] { return sideTableRows(db()); };
    QStringList expected = sideTableSources(db());
    ASSERT_GT(expected.size(), 100);
    EXPECT_TRUE(expected.contains(u"90000001/99000001/peña-über"));
    EXPECT_TRUE(expected.contains(u"90000002/99000002/-"));
    EXPECT_EQ(rows(), expected);

    // As an older database has it: no table, no triggers. Then what the description creates.
    for (const QString& name : S::derivationTriggers(backend(), *derived)) {
        // On PostgreSQL a trigger calls a function of the same name, and dropping that with
        // CASCADE removes the trigger too. On SQLite the trigger is an object of its own and is
        // dropped directly.
        exec(backend() == Backend::SQLite ? QStringLiteral("DROP TRIGGER Patient_Data.%1").arg(name)
                                          : QStringLiteral("DROP FUNCTION Patient_Data.%1() CASCADE").arg(name));
    }
    exec(QStringLiteral("DROP TABLE Patient_Data.tbPatientLastName"));
    // Only the statements that mention the derived table are run again, because its sources are
    // still there with their rows. They also have to fill the new table, as the comparison after
    // the loop expects the same rows as before.
    for (const QString& sql : S::createStatements(backend(), S::Database::PatientData)) {
        if (sql.contains(u"tbPatientLastName", Qt::CaseInsensitive))
            db().run(sql, {});
    }
    EXPECT_EQ(rows(), expected);
    // The list ends with the statement that fills the table. It is taken off so that only the
    // triggers are made a second time, over those that exist already.
    QStringList triggers = S::derivationStatements(backend(), *derived);
    triggers.removeLast();   // the fill
    for (const QString& sql : triggers)
        db().run(sql, {});
    exec(QStringLiteral("update Patient_Data.tbMaster set LastName = 'Ñ' where HospNum = '90000001'"));
    // The new name must reach the side table through the trigger, folded to ñ. The entry can be
    // replaced where it stands, since the numbers in front of the name decide its place in the
    // order.
    expected.replace(expected.indexOf(u"90000001/99000001/peña-über"), QStringLiteral("90000001/99000001/ñ"));
    EXPECT_EQ(rows(), expected) << "each trigger once";
}

TAVROLIN_DB_TEST_SUITE(SchemaTest);

// The trigram index of the barangay names follows every change of the table: whatever rows are
// added, renamed or removed, a contains search finds what reading the table finds.
class ContainsIndexTest : public ::testing::TestWithParam<Backend> {};

TEST_P(ContainsIndexTest, FollowsInsertsUpdatesAndDeletes)
{
    // Starts from an empty database and creates only the tables of Build_File, without loading the
    // reference data, so the rows of the steps below are all there is.
    auto db = Testing::openEmptyDatabase(GetParam());
    S::create(*db, S::Database::BuildFile);
    const LookupSettings s = barangaySearch();
    const LookupQueries queries(*db);
    // The terms cover each way of searching: three characters and more, two, one, a whole code,
    // quotes and spaces. Pairs such as ñan and ÑAN must find the same, and "an " checks that a
    // space at the end counts as part of the text.
    const QStringList terms = {QStringLiteral("san"), QStringLiteral("roque"), QStringLiteral("isidro"),
                               QStringLiteral("ñan"), QStringLiteral("ÑAN"), QStringLiteral("\"uno\""),
                               QStringLiteral("ab"), QStringLiteral("abc"), QStringLiteral("nuevo"),
                               QStringLiteral("01-01"), QStringLiteral("ñ"), QStringLiteral("Ñ"),
                               QStringLiteral("a"), QStringLiteral("U"), QStringLiteral("\""), QStringLiteral(" "),
                               QStringLiteral("NDU"), QStringLiteral("o\" "), QStringLiteral("an ")};
    // Every row, and the first rows as the dialog reads them (a one-letter text by the values'
    // letters on SQLite): the fixture has fewer than the limit.
    auto found = [&](const QString& term, int limit = 0) {
        QStringList out;
        // A limit of 0 asks for all rows.
        for (const QStringList& row : queries.browseRows(s, term, limit))
            out << row.join(u'|');
        return out;
    };
    // What reading every row finds, compared the way LIKE compares.
    auto read = [&](const QString& term) {
        // Sorted by name, then code, then town. The lists are compared as they stand, so the
        // searches through the indexes must return not only the same rows but also the same order.
        Statement st;
        st.sql(u"select pcode || '-' || MCODE as Code, Barangay, Citmun from ").table(s.table)
            .sql(u" where (pcode || '-' || MCODE = ").text(term).sql(u" or ").contains(QStringLiteral("Barangay"), term)
            .sql(u") order by 2, 1, 3");
        QStringList out;
        for (Recordset rs = db->query(st); !rs.isEOF(); rs.MoveNext())
            out << rs.field(0).text() + u'|' + rs.field(1).text() + u'|' + rs.field(2).text();
        return out;
    };
    auto run = [&](const char* sql) { db->executeScript(QString::fromUtf8(sql)); };

    struct Step {
        const char* sql;
        const char* found;   // what "san" finds afterwards, names joined by ','
    };
    // Each step works on what the one before left, so the order cannot be changed. Citmun serves
    // as the handle of a row, because names repeat: B1 and B2 are both San Roque.
    const Step steps[] = {
        {"insert into Build_File.tbcoPSGCBarangays (pcode, MCODE, Barangay, Citmun) values "
         "('01', '01', 'Ñandu \"Uno\"', 'A'), ('01', '01', 'ñandu', 'A'), ('01', '02', 'San Roque', 'B1'), "
         "('01', '03', 'San Roque', 'B2'), ('01', '03', 'Ab', 'C'), ('01', '03', NULL, 'D'), "
         "('02', '01', 'SAN ISIDRO', 'E')",
         "SAN ISIDRO,San Roque,San Roque"},
        // One of two rows with a name goes: the name is still found.
        {"delete from Build_File.tbcoPSGCBarangays where Citmun = 'B1'", "SAN ISIDRO,San Roque"},
        // The last goes under a new name.
        {"update Build_File.tbcoPSGCBarangays set Barangay = 'San Isidro' where Citmun = 'B2'", "SAN ISIDRO,San Isidro"},
        // Names shorter than a trigram, and none at all.
        {"update Build_File.tbcoPSGCBarangays set Barangay = 'Abc' where Barangay = 'Ab'", "SAN ISIDRO,San Isidro"},
        {"update Build_File.tbcoPSGCBarangays set Barangay = 'Ab' where Citmun = 'D'", "SAN ISIDRO,San Isidro"},
        {"update Build_File.tbcoPSGCBarangays set Barangay = NULL where Citmun = 'E'", "San Isidro"},
        {"update Build_File.tbcoPSGCBarangays set Barangay = 'San Nuevo' where Citmun = 'E'", "San Isidro,San Nuevo"},
        {"update Build_File.tbcoPSGCBarangays set Citmun = 'F' where Citmun = 'E'", "San Isidro,San Nuevo"},
        {"delete from Build_File.tbcoPSGCBarangays where Barangay like 'San%'", ""},
        {"insert into Build_File.tbcoPSGCBarangays (pcode, MCODE, Barangay, Citmun) values ('03', '01', 'San Roque', 'G')",
         "San Roque"},
        {"delete from Build_File.tbcoPSGCBarangays", ""},
    };
    for (const Step& step : steps) {
        run(step.sql);
        QStringList names;
        // The fields are joined as code|name|town, so section 1 is the name.
        for (const QString& row : found(QStringLiteral("san")))
            names << row.section(u'|', 1, 1);
        EXPECT_EQ(names.join(u','), QString::fromUtf8(step.found)) << step.sql;
        for (const QString& term : terms) {
            EXPECT_EQ(found(term), read(term)) << term.toStdString() << " after " << step.sql;
            EXPECT_EQ(found(term, 300), read(term)) << term.toStdString() << " limit 300 after " << step.sql;
        }
        if (GetParam() == Backend::SQLite) {
            // The index holds each name once, only the names still there, and agrees with itself.
            const QString values = SqliteDialect::trigramValues(QStringLiteral("tbcoPSGCBarangays"), QStringLiteral("Barangay"));
            const QString fts = SqliteDialect::trigramTable(QStringLiteral("tbcoPSGCBarangays"), QStringLiteral("Barangay"));
            // Looks for names left behind: an entry with no row in the table any more would be a
            // deletion or renaming that the triggers missed.
            EXPECT_EQ(scalar(*db, QStringLiteral("select count(*) from Build_File.%1 v where not exists "
                                                 "(select 1 from Build_File.tbcoPSGCBarangays b where b.Barangay = v.Barangay)").arg(values)), 0)
                << step.sql;
            // count(distinct) leaves NULL out, so rows without a name need no entry, and two rows
            // called San Roque need a single one.
            EXPECT_EQ(scalar(*db, QStringLiteral("select count(*) from Build_File.%1").arg(values)),
                      scalar(*db, QStringLiteral("select count(distinct Barangay) from Build_File.tbcoPSGCBarangays")))
                << step.sql;
            // FTS5 takes its integrity check as an insert into the column named after the table.
            // The rank value 1 makes it compare the index with the content table too, and a
            // difference is raised as an error.
            EXPECT_NO_THROW(run(QStringLiteral("insert into Build_File.%1 (%1, rank) values ('integrity-check', 1)").arg(fts).toUtf8().constData()))
                << step.sql;
            // The letters are exactly each name's folded characters.
            QSet<QString> expected, held;
            for (QSqlQuery q = db->run(QStringLiteral("select distinct Barangay from Build_File.tbcoPSGCBarangays "
                                                      "where Barangay is not null"), {});
                 q.next();) {
                const QString name = q.value(0).toString();
                // Splitting into UCS-4 keeps a character outside the basic plane whole instead of
                // cutting it into surrogates. "Ab" gives a|Ab and b|Ab; a letter that repeats
                // within a name counts once, because this is a set.
                for (const char32_t c : SqliteDialect().foldCase(name).toUcs4())
                    expected.insert(QString::fromUcs4(&c, 1) + u'|' + name);
            }
            const QString letters = SqliteDialect::letterTable(QStringLiteral("tbcoPSGCBarangays"), QStringLiteral("Barangay"));
            for (QSqlQuery q = db->run(QStringLiteral("select FoldedLetter || '|' || LetterValue from Build_File.%1").arg(letters), {});
                 q.next();)
                held.insert(q.value(0).toString());
            EXPECT_EQ(held, expected) << step.sql;
        } else {
            // The runs are exactly each name's runs of three folded characters.
            QSet<QString> expected, held;
            for (QSqlQuery q = db->run(QStringLiteral("select distinct Barangay from Build_File.tbcoPSGCBarangays "
                                                      "where Barangay is not null"), {});
                 q.next();) {
                const QString name = q.value(0).toString();
                // The expectation folds with toLower from Qt, so the folding done in the database
                // must agree with it for the names used here, those with ñ included.
                const QList<uint> folded = name.toLower().toUcs4();
                // A name of n characters has n - 2 runs: "San Nuevo" has nine and gives seven,
                // from "san" to "evo". For "Ab" the condition is false at once, so a name this
                // short adds nothing.
                for (qsizetype i = 0; i + 3 <= folded.size(); ++i) {
                    const char32_t run[] = {folded[i], folded[i + 1], folded[i + 2]};
                    expected.insert(QString::fromUcs4(run, 3) + u'|' + name);
                }
            }
            const QString runs = PostgresDialect::trigramLetters(QStringLiteral("tbcoPSGCBarangays"), QStringLiteral("Barangay"));
            for (QSqlQuery q = db->run(QStringLiteral("select FoldedLetter || '|' || LetterValue from Build_File.%1").arg(runs), {});
                 q.next();)
                held.insert(q.value(0).toString());
            EXPECT_EQ(held, expected) << step.sql;
        }
    }

    // Dropping the index while the connection is open makes searches read the table again.
    if (GetParam() == Backend::SQLite) {
        // The last step emptied the table, so one row is put back. It must be found first through
        // the index and then, by the same LookupQueries object, without it.
        run("insert into Build_File.tbcoPSGCBarangays (pcode, MCODE, Barangay, Citmun) values ('03', '01', 'San Roque', 'G')");
        ASSERT_EQ(found(QStringLiteral("roque")).size(), 1);
        run("drop table Build_File.tbcoPSGCBarangays_Barangay_trgm");
        EXPECT_EQ(found(QStringLiteral("roque")).size(), 1);
    }
    // Dropping must cope with an index table that is already gone, and must leave nothing behind
    // that would stop the tables from being created again.
    S::drop(*db, S::Database::BuildFile);
    EXPECT_FALSE(S::exists(*db, S::Database::BuildFile));
    S::create(*db, S::Database::BuildFile);
}

// A Build_File made before the names' runs of three characters were kept: upgrade adds them,
// filled from the rows there, and a three-character search reads them in name order.
TEST(ContainsIndexUpgradeTest, AddsTheNamesRunsToAnOlderDatabase)
{
    // Runs on PostgreSQL alone, the backend whose three-character searches read the runs.
    auto db = Testing::openEmptyDatabase(Backend::PostgreSQL);
    S::create(*db, S::Database::BuildFile);
    const QString runs = PostgresDialect::trigramLetters(QStringLiteral("tbcoPSGCBarangays"), QStringLiteral("Barangay"));
    db->executeScript(QStringLiteral("DROP TABLE Build_File.%1").arg(runs));
    // CASCADE takes the triggers along with their function. Left in place, they would try to write
    // to the table just dropped and make the inserts below fail.
    db->executeScript(QStringLiteral("DROP FUNCTION Build_File.%1() CASCADE").arg(runs));
    db->executeScript(QString::fromUtf8(
        "insert into Build_File.tbcoPSGCBarangays (pcode, MCODE, Barangay, Citmun) values "
        "('01', '01', 'San Roque', 'A'), ('01', '02', 'San Roque', 'B'), ('01', '03', 'Santo Niño', 'C'), "
        "('01', '04', 'Bagong Silang', 'D'), ('01', '05', NULL, 'E'), ('01', '06', 'Ab', 'F')"));

    const QStringList lines = S::upgrade(*db, S::Database::BuildFile);
    // The 26 rows are the runs of the distinct names: 7 for "San Roque", counted once for its two
    // rows, 8 for "Santo Niño" and 11 for "Bagong Silang". "Ab" is too short and NULL has no
    // characters, so they add none.
    EXPECT_TRUE(lines.contains(QStringLiteral("Build_File: created table %1, filled with 26 rows").arg(runs)))
        << lines.join(u'\n').toStdString();
    for (const char* on : {"insert", "delete", "update"}) {
        EXPECT_TRUE(lines.contains(QStringLiteral("Build_File: created trigger %1_%2 on tbcoPSGCBarangays").arg(runs, QLatin1String(on))))
            << lines.join(u'\n').toStdString();
    }

    // Rows written afterwards are kept in it.
    db->executeScript(QStringLiteral("insert into Build_File.tbcoPSGCBarangays (pcode, MCODE, Barangay, Citmun) "
                                     "values ('02', '01', 'Sandiwa', 'G')"));
    const LookupSettings s = barangaySearch();
    // Searched in capitals, so the text must be folded before it is compared with the runs.
    // Sandiwa was inserted after the upgrade, and finding it shows that the new triggers work.
    std::vector<QStringList> rows = LookupQueries(*db).browseRows(s, QStringLiteral("SAN"), 300);
    QStringList names;
    for (const QStringList& row : rows)
        names << row[1] + u'/' + row[2];
    EXPECT_EQ(names.join(u','), QStringLiteral("San Roque/A,San Roque/B,Sandiwa/G,Santo Niño/C"));
    // Nothing steers the planner here: there is no ANALYZE and no setting is changed, yet the plan
    // must read the runs.
    const QString plan = planOf(*db, LookupQueries::browseStatement(s, QStringLiteral("SAN"), 300)).join(u'\n');
    EXPECT_TRUE(plan.contains(runs, Qt::CaseInsensitive)) << plan.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Db, ContainsIndexTest, ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         Tavrolin::Testing::backendName);

// Creation and loading on a database of their own, from nothing.
class SchemaLifecycleTest : public ::testing::TestWithParam<Backend> {};

TEST_P(SchemaLifecycleTest, CreateAndSeedRefuseToRunTwiceAndDropLeavesTheOtherDatabase)
{
    auto db = Testing::openEmptyDatabase(GetParam());
    // The database is empty at this point, so these calls also show that dropping tables that are
    // not there does no harm.
    S::drop(*db, S::Database::PatientData);
    S::drop(*db, S::Database::BuildFile);
    ASSERT_FALSE(S::exists(*db, S::Database::PatientData));

    // Loading needs the tables first.
    try {
        // FAIL records the failure and returns from the test, so the handler below is reached only
        // when seed throws. The message must contain "create", the step that has to come first.
        S::seed(*db);
        FAIL() << "seeded a database without tables";
    } catch (const Error& e) {
        EXPECT_TRUE(e.description().contains(u"create")) << e.description().toStdString();
    }

    // Without a second argument both databases are created. The loop below then tries each one on
    // its own, and each must refuse.
    S::create(*db);
    EXPECT_TRUE(S::exists(*db, S::Database::PatientData));
    EXPECT_TRUE(S::exists(*db, S::Database::BuildFile));
    for (S::Database which : {S::Database::PatientData, S::Database::BuildFile}) {
        try {
            S::create(*db, which);
            FAIL() << "created twice";
        } catch (const Error& e) {
            EXPECT_TRUE(e.description().contains(u"exist already")) << e.description().toStdString();
        }
    }

    // A failed load must leave no rows behind. Otherwise the proper load that follows would find
    // data there and refuse to run.
    EXPECT_THROW(S::seed(*db, QStringLiteral("/nonexistent/tavrolin-data")), Error);
    EXPECT_EQ(scalar(*db, QStringLiteral("select count(*) from Build_File.tbcoPSGCProvinces")), 0);
    S::seed(*db);
    try {
        S::seed(*db);
        FAIL() << "seeded twice";
    } catch (const Error& e) {
        EXPECT_TRUE(e.description().contains(u"already")) << e.description().toStdString();
    }
    // Still the count of a single load, so the refused second one added nothing.
    EXPECT_EQ(scalar(*db, QStringLiteral("select count(*) from Build_File.tbcoPSGCBarangays")), 42011);

    // Dropping the patient data keeps the code tables; the procedure starts again at 1.
    db->callProcedure(QStringLiteral("Patient_Data.dbo.sp_Adm_GetNewHospNum")).Close();
    // A number was taken just before this, so the counter has moved on from its start. If the drop
    // left it in place, the new tables would hand out a later number than 00000001.
    S::drop(*db, S::Database::PatientData);
    EXPECT_FALSE(S::exists(*db, S::Database::PatientData));
    EXPECT_TRUE(S::exists(*db, S::Database::BuildFile));
    S::create(*db, S::Database::PatientData);
    Recordset rs = db->callProcedure(QStringLiteral("Patient_Data.dbo.sp_Adm_GetNewHospNum"));
    ASSERT_FALSE(rs.isEOF());
    EXPECT_EQ(rs.field(1).text(), u"00000001");
}

INSTANTIATE_TEST_SUITE_P(Db, SchemaLifecycleTest,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         Tavrolin::Testing::backendName);

// Eight digits are a minimum width, not a limit: 1 is padded with zeros to 00000001, while the
// nine digits of 123456789 are kept whole, since cutting them would give two patients the same
// number.
TEST(SchemaDescription, HospitalNumbersAreEightDigitsAndGrowWiderPastThem)
{
    EXPECT_EQ(S::formatHospNum(1), u"00000001");
    EXPECT_EQ(S::formatHospNum(12345678), u"12345678");
    EXPECT_EQ(S::formatHospNum(123456789), u"123456789");
}

} // namespace
