// The tables of Patient_Data and Build_File. Column names are spelled as the library's
// statements write them; both backends compare unquoted names without regard to case. The
// record's tables take their columns from the record's description (record/RecordFields.h).

#include "schema/Schema.h"

#include "Tavrolin/audit/HistoryTables.h"
#include "Tavrolin/patients/MatchKeys.h"
#include "Tavrolin/record/RecordFields.h"
#include "schema/AddressIndex.h"

namespace Tavrolin::Schema {

namespace {

using namespace Tavrolin::Stored;

Column named(Column c, const QString& name)
{
    c.name = name;
    return c;
}
Column text(const QString& name, int width = 0) { return named(Stored::text(width), name); }
Column key(const QString& name, int width) { return named(Stored::key(width), name); }
Column dateTime(const QString& name) { return named(Stored::dateTime(), name); }
Column bigInt(const QString& name) { return named(Stored::bigInt(), name); }

// An index term of an expression of one column.
QString matchKey(const MatchKeys::Expression& e, const char* column)
{
    return u'(' + e.around(QString::fromLatin1(column)) + u')';
}

// Takes its lists by value and moves them into the table, so the brace lists in describe() are not
// copied a second time here. The statistics and historyOf members stay empty: describe() sets the
// first afterwards where needed, and history() fills the second for its own tables.
Table patient(const QString& name, std::vector<Column> columns, QStringList primaryKey,
              std::vector<Index> indexes)
{
    Table t;
    t.database = Database::PatientData;
    t.name = name;
    t.columns = std::move(columns);
    t.primaryKey = std::move(primaryKey);
    t.indexes = std::move(indexes);
    return t;
}

Table build(const QString& name, std::vector<Column> columns, QStringList primaryKey,
            std::vector<Index> indexes)
{
    // The lists are handed on by move and only the database differs, so a member added to
    // patient() reaches the Build_File tables too.
    Table t = patient(name, std::move(columns), std::move(primaryKey), std::move(indexes));
    t.database = Database::BuildFile;
    return t;
}

// A table of the record: its columns as the record's description stores them.
template <class Row>
Table recorded(const RowTable<Row>& rows, QStringList primaryKey, std::vector<Index> indexes)
{
    return patient(rows.name.section(u'.', -1), rows.stored, std::move(primaryKey), std::move(indexes));
}

// A history table: the source's columns in order, nullable and unkeyed (a row is copied at
// every save), then the added columns.
Table history(const Table& source, const QString& name, const QString& keyColumn)
{
    // The primary key and the statistics stay empty. Copies of one source row repeat its key
    // values with every edit number, so the source's key would reject the second save of the same
    // patient.
    Table h;
    h.database = source.database;
    h.name = name;
    h.historyOf = source.name;
    // The loop variable is a copy on purpose: clearing notNull must not reach the source table.
    // Name, type, width and noCase stay as they are, and so does the order, because clsAuditTrail
    // fills these columns by position with "select S.*".
    for (Column c : source.columns) {
        c.notNull = false;
        h.columns.push_back(c);
    }
    // The added columns must come last and in the order historyColumns() gives, which is the order
    // in which CopyToHistory() appends their values.
    for (const Column& c : historyColumns(name))
        h.columns.push_back(c);
    // Key first, then edit number: the rows of one key lie together, sorted by edit, so the
    // highest EditNum of a hospital number in tbHisMaster is at the end of one range. The index is
    // not unique, since several allergy rows of a patient are copied under the same number. For
    // tbHisMaster the name becomes ix_tbHisMaster_HospNum.
    h.indexes.push_back(Index{QStringLiteral("ix_%1_%2").arg(name, keyColumn),
                              {keyColumn, QStringLiteral("EditNum")}, false, false});
    return h;
}

std::vector<Table> describe()
{
    std::vector<Table> out;

    // ---- Patient_Data: master rows, one per hospital number ----
    out.push_back(recorded(RecordFields::master(), {QStringLiteral("HospNum")}, {
        // The hospital number rides along for the joins from a last-name search to the stays,
        // read from the index alone; the commonest surnames are counted, not guessed.
        Index{QStringLiteral("ix_tbMaster_LastName"),
              {QStringLiteral("LastName"), QStringLiteral("FirstName")}, false, true, false,
              {QStringLiteral("HospNum")},
              {QStringLiteral("LastName"), QStringLiteral("HospNum")}, 1000},
        // The patient link dialog matches these whole, without regard to case. A first name
        // with the beginning of a last name, its commonest search, is one range of this index.
        Index{QStringLiteral("ix_tbMaster_HospNumLower"), {QStringLiteral("(lower(HospNum))")}, false, false},
        Index{QStringLiteral("ix_tbMaster_FirstNameLastName"),
              {QStringLiteral("(lower(FirstName))"), QStringLiteral("LastName")}, false, true},
        // A middle name, and with a first name and the beginning of a last name one range: the
        // commonest surnames are commonest middle names too, and SQLite, planning by the average
        // name, took the middle name alone and read every DELA CRUZ.
        Index{QStringLiteral("ix_tbMaster_MiddleFirstLast"),
              {QStringLiteral("(lower(MiddleName))"), QStringLiteral("(lower(FirstName))"), QStringLiteral("LastName")},
              false, true},
        Index{QStringLiteral("ix_tbMaster_BirthDate"), {QStringLiteral("BirthDate")}, false, false},
        // The duplicate finder's blocking keys (MatchKeys): the sound of the surname with the
        // beginning of the first name, and of the middle name (a married woman's maiden one).
        Index{QStringLiteral("ix_tbMaster_MatchLastName"),
              {matchKey(MatchKeys::surnameKey(), "LastName"), matchKey(MatchKeys::firstNameKey(), "FirstName")},
              false, false},
        Index{QStringLiteral("ix_tbMaster_MatchMiddleName"),
              {matchKey(MatchKeys::surnameKey(), "MiddleName"), matchKey(MatchKeys::firstNameKey(), "FirstName")},
              false, false},
    }));
    // Half the patients of either sex: the link dialog's sex box narrows a last-name prefix
    // little, which the planner must know to read the prefix in index order and stop.
    out.back().statistics = {QStringLiteral("(upper(Sex))")};

    out.push_back(recorded(RecordFields::master2(), {QStringLiteral("HospNum")}, {}));

    // ---- stays: in-patient admissions (two rows) and out-patient visits ----
    out.push_back(recorded(RecordFields::inPatient(), {QStringLiteral("HospNum"), QStringLiteral("IDNum")}, {
        // Newest admissions first, ties broken by hospital number, read from the index alone.
        Index{QStringLiteral("ix_tbPatient_IDNum"),
              {QStringLiteral("IDNum"), QStringLiteral("HospNum")}, false, false},
        // The newest admission (the desk's start-up): one step back from the index's end.
        Index{.name = QStringLiteral("ix_tbPatient_AdmDate"), .terms = {QStringLiteral("AdmDate"), QStringLiteral("IDNum")},
              .include = {QStringLiteral("HospNum")}, .includeOnPostgres = {QStringLiteral("HospNum")}},
    }));

    // The admissions with their patient's folded last name, kept by the database: the newest
    // admissions of one last name are one range of an index read backwards, whatever the size of
    // the register.
    {
        Column lastName = text(QStringLiteral("LastName"), kName);
        lastName.folded = true;
        out.push_back(patient(QStringLiteral("tbPatientLastName"), {
            key(QStringLiteral("HospNum"), kHospNum),
            key(QStringLiteral("IDNum"), kIdNum),
            lastName,
        }, {QStringLiteral("HospNum"), QStringLiteral("IDNum")}, {
            Index{QStringLiteral("ix_tbPatientLastName_LastName"),
                  {QStringLiteral("LastName"), QStringLiteral("IDNum"), QStringLiteral("HospNum")}, false, false},
            // The walk over the newest admissions, their names read from the index alone.
            Index{QStringLiteral("ix_tbPatientLastName_IDNum"),
                  {QStringLiteral("IDNum"), QStringLiteral("HospNum"), QStringLiteral("LastName")}, false, false},
        }));
        out.back().derivation = Derivation{QStringLiteral("tbPatient"),
                                           {QStringLiteral("HospNum"), QStringLiteral("IDNum")},
                                           QStringLiteral("tbMaster"), QStringLiteral("HospNum"),
                                           {{QStringLiteral("LastName"), QStringLiteral("LastName"), true}}};
    }

    out.push_back(recorded(RecordFields::inPatient2(), {QStringLiteral("IDNum")}, {}));

    out.push_back(recorded(RecordFields::outPatient(), {QStringLiteral("HospNum"), QStringLiteral("IDNum")}, {
        Index{QStringLiteral("ix_tbOutPatient_IDNum"), {QStringLiteral("IDNum")}, false, false},
        Index{.name = QStringLiteral("ix_tbOutPatient_AdmDate"), .terms = {QStringLiteral("AdmDate"), QStringLiteral("IDNum")},
              .include = {QStringLiteral("HospNum")}, .includeOnPostgres = {QStringLiteral("HospNum")}},
    }));

    // ---- the two people of a stay, one row per admission number ----
    out.push_back(recorded(RecordFields::guarantor(), {QStringLiteral("IDNum")}, {}));

    out.push_back(recorded(RecordFields::informant(), {QStringLiteral("IDNum")}, {}));

    // ---- clinical rows the history copies carry along; several rows per key ----
    out.push_back(patient(QStringLiteral("tbMasterAllergies"), {
        key(QStringLiteral("HospNum"), kHospNum),
        text(QStringLiteral("Allergen"), kDesc),
        text(QStringLiteral("Reaction"), kDesc),
        text(QStringLiteral("Severity"), 20),
        text(QStringLiteral("UserID"), kCode),
        dateTime(QStringLiteral("RecordDate")),
    }, {}, {
        Index{QStringLiteral("ix_tbMasterAllergies_HospNum"), {QStringLiteral("HospNum")}, false, false},
    }));

    out.push_back(patient(QStringLiteral("tbOutPatientHistory"), {
        key(QStringLiteral("IDNum"), kIdNum),
        text(QStringLiteral("HospNum"), kHospNum),
        text(QStringLiteral("ChiefComplaint"), 500),
        text(QStringLiteral("PresentIllness"), 2000),
        text(QStringLiteral("UserID"), kCode),
        dateTime(QStringLiteral("RecordDate")),
    }, {}, {
        Index{QStringLiteral("ix_tbOutPatientHistory_IDNum"), {QStringLiteral("IDNum")}, false, false},
    }));

    out.push_back(patient(QStringLiteral("tbPatientDiagnosis"), {
        key(QStringLiteral("IDNum"), kIdNum),
        text(QStringLiteral("HospNum"), kHospNum),
        text(QStringLiteral("DiagnosisType"), 20),
        text(QStringLiteral("ICD10Code"), 10),
        text(QStringLiteral("Diagnosis"), 500),
        text(QStringLiteral("UserID"), kCode),
        dateTime(QStringLiteral("RecordDate")),
    }, {}, {
        Index{QStringLiteral("ix_tbPatientDiagnosis_IDNum"), {QStringLiteral("IDNum")}, false, false},
    }));

    out.push_back(patient(QStringLiteral("tbPatientHistory"), {
        key(QStringLiteral("IDNum"), kIdNum),
        text(QStringLiteral("HospNum"), kHospNum),
        text(QStringLiteral("ChiefComplaint"), 500),
        text(QStringLiteral("PresentIllness"), 2000),
        text(QStringLiteral("PastHistory"), 2000),
        text(QStringLiteral("UserID"), kCode),
        dateTime(QStringLiteral("RecordDate")),
    }, {}, {
        Index{QStringLiteral("ix_tbPatientHistory_IDNum"), {QStringLiteral("IDNum")}, false, false},
    }));

    // ---- history copies, generated from their sources ----
    for (const HistoryPair& c : historyPairs()) {
        const QString source = QString::fromLatin1(c.source);
        const Table* s = nullptr;
        for (const Table& t : out) {
            if (t.name == source)
                s = &t;
        }
        Q_ASSERT(s);
        Table h = history(*s, QString::fromLatin1(c.history), QString::fromLatin1(c.keyColumn));
        out.push_back(std::move(h));
    }

    // ---- Build_File: geography ----
    out.push_back(build(QStringLiteral("tbcoPSGCProvinces"), {
        key(QStringLiteral("PCODE"), 2),
        text(QStringLiteral("Prov"), 100),
    }, {QStringLiteral("PCODE")}, {
        Index{QStringLiteral("ix_tbcoPSGCProvinces_Prov"), {QStringLiteral("Prov")}, false, false},
    }));

    out.push_back(build(QStringLiteral("tbcoPSGCMunCity"), {
        key(QStringLiteral("pcode"), 2),
        key(QStringLiteral("MCODE"), 2),
        text(QStringLiteral("CITMUN"), 100),
        text(QStringLiteral("PROV"), 100),
    }, {QStringLiteral("pcode"), QStringLiteral("MCODE")}, {
        Index{QStringLiteral("ix_tbcoPSGCMunCity_Code"), {QStringLiteral("(pcode || '-' || MCODE)")}, true, false},
        Index{QStringLiteral("ix_tbcoPSGCMunCity_CITMUN"), {QStringLiteral("CITMUN"), QStringLiteral("PROV")}, false, false},
        Index{QStringLiteral("ix_tbcoPSGCMunCity_Name"), {QStringLiteral("(CITMUN || ', ' || PROV)")}, false, false},
    }));

    out.push_back(build(QStringLiteral("tbcoPSGCBarangays"), {
        key(QStringLiteral("pcode"), 2),
        key(QStringLiteral("MCODE"), 2),
        text(QStringLiteral("Barangay"), 150),
        text(QStringLiteral("Citmun"), 100),
    }, {}, {
        Index{QStringLiteral("ix_tbcoPSGCBarangays_Code"), {QStringLiteral("(pcode || '-' || MCODE)")}, false, false},
        Index{QStringLiteral("ix_tbcoPSGCBarangays_Mun"), {QStringLiteral("pcode"), QStringLiteral("MCODE")}, false, false},
        // The address block's barangay search looks through every barangay of the country.
        Index{QStringLiteral("ix_tbcoPSGCBarangays_Barangay"), {QStringLiteral("Barangay")}, false, false, true},
    }));
    out.back().triggers = barangayWordTriggers();

    // The address search's index of the barangay names: each folded word of each name, and the
    // distinct words (prefixes and slips are looked up among them). Kept by the database itself
    // (schema/AddressIndex.cpp).
    out.push_back(build(QStringLiteral("tbcoPSGCBarangayWords"), {
        key(QStringLiteral("Word"), 60),
        key(QStringLiteral("pcode"), 2),
        key(QStringLiteral("MCODE"), 2),
        text(QStringLiteral("Barangay"), 150),
    }, {}, {
        Index{QStringLiteral("ix_tbcoPSGCBarangayWords_Word"),
              {QStringLiteral("Word"), QStringLiteral("pcode"), QStringLiteral("MCODE"), QStringLiteral("Barangay")},
              true, false},
        Index{QStringLiteral("ix_tbcoPSGCBarangayWords_Place"),
              {QStringLiteral("pcode"), QStringLiteral("MCODE"), QStringLiteral("Barangay")}, false, false},
    }));
    out.back().triggers = wordListTriggers();
    out.back().fill = {wordsFill(Backend::SQLite)};
    out.back().fillOnPostgres = {wordsFill(Backend::PostgreSQL)};
    out.push_back(build(QStringLiteral("tbcoPSGCBarangayWordList"), {
        Column{QStringLiteral("Word"), Type::Text, 60, true, true},
    }, {QStringLiteral("Word")}, {
        Index{QStringLiteral("ix_tbcoPSGCBarangayWordList_Prefix"), {QStringLiteral("Word")}, false, true},
    }));
    out.back().fill = {wordListFill(Backend::SQLite)};
    out.back().fillOnPostgres = {wordListFill(Backend::PostgreSQL)};

    out.push_back(build(QStringLiteral("tbCoAddress"), {
        key(QStringLiteral("ZipCode"), 10),
        text(QStringLiteral("Town"), 100),
        text(QStringLiteral("Province"), 100),
    }, {}, {
        Index{QStringLiteral("ix_tbCoAddress_ZipCode"), {QStringLiteral("ZipCode")}, false, false},
        Index{QStringLiteral("ix_tbCoAddress_Town"), {QStringLiteral("Town"), QStringLiteral("Province")}, false, false},
        Index{QStringLiteral("ix_tbCoAddress_Name"), {QStringLiteral("(Town || ', ' || Province)")}, false, false},
    }));

    out.push_back(build(QStringLiteral("countries"), {
        key(QStringLiteral("country_code"), 2),
        text(QStringLiteral("country_name"), 100),
    }, {QStringLiteral("country_code")}, {
        Index{QStringLiteral("ix_countries_name"), {QStringLiteral("country_name")}, false, false},
    }));

    // ---- Build_File: code lists ----
    auto codeTable = [&](const QString& name, const QString& code, const QString& desc, int codeWidth) {
        out.push_back(build(name, {key(code, codeWidth), text(desc, kDesc)}, {code}, {
            Index{QStringLiteral("ix_%1_%2").arg(name, desc), {desc}, false, false},
        }));
    };
    codeTable(QStringLiteral("tbcoOccupation"), QStringLiteral("Code"), QStringLiteral("Description"), kCode);
    codeTable(QStringLiteral("tbCoNationality"), QStringLiteral("NationalityID"), QStringLiteral("Nationality"), kCode);
    codeTable(QStringLiteral("tbCoReligion"), QStringLiteral("ReligionID"), QStringLiteral("Religion"), kCode);
    codeTable(QStringLiteral("tbCoCivilStatus"), QStringLiteral("CivilStatusID"), QStringLiteral("CivilStatus"), 2);
    codeTable(QStringLiteral("tbCoPhilHealthTypes"), QStringLiteral("TypeID"), QStringLiteral("TypeDesc"), kCode);

    out.push_back(build(QStringLiteral("tbcoCompany"), {
        key(QStringLiteral("CompanyID"), kCode),
        text(QStringLiteral("Company"), kDesc),
        text(QStringLiteral("AccountNum"), kCode),
        text(QStringLiteral("class"), 1),
        text(QStringLiteral("status"), 1),
        text(QStringLiteral("HouseStreet"), kAddress),
        text(QStringLiteral("Barangay"), kDesc),
        text(QStringLiteral("ZipCode"), 10),
    }, {QStringLiteral("CompanyID")}, {
        Index{QStringLiteral("ix_tbcoCompany_Company"), {QStringLiteral("Company")}, false, false},
        Index{QStringLiteral("ix_tbcoCompany_AccountNum"), {QStringLiteral("AccountNum")}, false, false},
    }));

    return out;
}

} // namespace

// Gives one column for every history table and three for tbHisMaster: its source has 26 columns,
// so it has 29, while tbHisPatient2 has 3 + 1 = 4. An unknown name gets EditNum alone and raises
// no error. It runs inside describe(), so it must work from the name only and not look the table
// up.
std::vector<Column> historyColumns(const QString& historyTable)
{
    std::vector<Column> added{bigInt(QStringLiteral("EditNum"))};
    if (historyTable.compare(u"tbHisMaster", Qt::CaseInsensitive) == 0) {
        added.push_back(text(QStringLiteral("EmployeeCode"), kCode));
        added.push_back(dateTime(QStringLiteral("EditDate")));
    }
    return added;
}

const std::vector<Table>& tables()
{
    // Built at the first call and never changed afterwards. That keeps the pointers from table()
    // and Table::column() valid until the program ends, so seed() can collect them in a list
    // before it uses them.
    static const std::vector<Table> all = describe();
    return all;
}

// A linear search over both databases, so a table name must be unique across the two and not just
// within its own. Callers have to handle nullptr for an unknown name.
const Table* table(const QString& name)
{
    for (const Table& t : tables()) {
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    }
    return nullptr;
}

// The result points into this table's own vector and lives as long as the table does. seed()
// relies on nullptr to reject a CSV heading that is no column, and takes the spelling from the
// Column found instead of from the file.
const Column* Table::column(const QString& columnName) const
{
    for (const Column& c : columns) {
        if (c.name.compare(columnName, Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

QStringList tableNames(Database which)
{
    QStringList names;
    for (const Table& t : tables()) {
        if (t.database == which)
            names << t.name;
    }
    return names;
}

QString databaseName(Database which)
{
    return which == Database::PatientData ? QStringLiteral("Patient_Data") : QStringLiteral("Build_File");
}

// The 8 is a minimum width: 123 gives "00000123", while 123456789 keeps its nine digits. Up to
// 99999999 the texts therefore sort in the same order as the numbers.
QString formatHospNum(qint64 value)
{
    return QStringLiteral("%1").arg(value, 8, 10, QLatin1Char('0'));
}

} // namespace Tavrolin::Schema
