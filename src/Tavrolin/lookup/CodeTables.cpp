/*
 * Builds the starting lookup configuration for each code table. One helper fills in table and
 * column names, a second adds translated dialog headers, and a third restricts the company tables
 * by class. Results are returned by value and not cached, so a caller can add a title or condition
 * without affecting other fields. No query runs here: the SQL fragments take effect when
 * LookupQueries puts them in a statement.
 */
#include "Tavrolin/lookup/CodeTables.h"

#include <QCoreApplication>

namespace Tavrolin::CodeTables {

namespace {

// A barangay row carries its municipality's key; a municipality row has the same key.
const QString kMunicipalityKey = QStringLiteral("pcode || '-' || MCODE");

// An empty descField2 leaves the browse list with two columns instead of three. A descFieldConcat
// is selected under descField's name, so descField is needed even then.
LookupConfig table(const char* name, const char* idField, const char* idFieldConcat, const char* descField,
                   const char* descField2 = "", const char* descFieldConcat = "")
{
    LookupConfig c;
    c.query.table = QString::fromLatin1(name);
    c.query.idField = QString::fromLatin1(idField);
    c.query.idFieldConcat = QString::fromLatin1(idFieldConcat);
    c.query.descField = QString::fromLatin1(descField);
    c.query.descField2 = QString::fromLatin1(descField2);
    c.query.descFieldConcat = QString::fromLatin1(descFieldConcat);
    return c;
}

// Headers arrive as source text and are translated on each call, so a configuration that is kept
// keeps its language. The context here must match the callers' QT_TRANSLATE_NOOP, or the
// translation is not found.
LookupConfig withHeaders(LookupConfig c, const char* h1, const char* h2, const char* h3 = "")
{
    c.header1 = QCoreApplication::translate("Tavrolin::CodeTables", h1);
    c.header2 = QCoreApplication::translate("Tavrolin::CodeTables", h2);
    c.header3 = QCoreApplication::translate("Tavrolin::CodeTables", h3);
    return c;
}

} // namespace

QString municipalityKey()
{
    return kMunicipalityKey;
}

LookupConfig barangays()
{
    LookupConfig c = table("Build_File.dbo.tbcoPSGCBarangays", "Code", "", "Barangay", "Citmun");
    // Barangays of one municipality share this code, so it identifies the municipality and not the
    // barangay.
    c.query.idFieldConcat = kMunicipalityKey;
    return withHeaders(c, QT_TRANSLATE_NOOP("Tavrolin::CodeTables", "Code"), QT_TRANSLATE_NOOP("Tavrolin::CodeTables", "Barangay"), QT_TRANSLATE_NOOP("Tavrolin::CodeTables", "Municipal"));
}

LookupConfig municipalities()
{
    LookupConfig c = table("Build_File.dbo.tbcoPSGCMunCity", "code", "", "CITMUN", "PROV");
    c.query.idFieldConcat = kMunicipalityKey;
    return withHeaders(c, QT_TRANSLATE_NOOP("Tavrolin::CodeTables", "Code"), QT_TRANSLATE_NOOP("Tavrolin::CodeTables", "Municipal"), QT_TRANSLATE_NOOP("Tavrolin::CodeTables", "Province"));
}

LookupConfig birthPlaces()
{
    LookupConfig c = municipalities();
    // The ', ' must match the separator LookupQueries::codeStatement puts between descField and
    // descField2; otherwise a description shown as "Davao City, Davao del Sur" would not lead back
    // to its code.
    c.query.descFieldConcat = QStringLiteral("CITMUN || ', ' || PROV");
    return c;
}

LookupConfig provinces()
{
    return withHeaders(table("Build_File.dbo.tbcoPSGCProvinces", "PCODE", "pcode", "Prov"), QT_TRANSLATE_NOOP("Tavrolin::CodeTables", "Code"), QT_TRANSLATE_NOOP("Tavrolin::CodeTables", "Province"));
}

LookupConfig zipCodes()
{
    return table("Build_File.dbo.tbCoAddress", "ZipCode", "ZipCode", "Town", "Province", "Town || ', ' || Province");
}

LookupConfig countries()
{
    return withHeaders(table("Build_File.dbo.countries", "country_code", "country_code", "country_name"), QT_TRANSLATE_NOOP("Tavrolin::CodeTables", "Code"),
                       QT_TRANSLATE_NOOP("Tavrolin::CodeTables", "Country"));
}

LookupConfig occupations()
{
    return table("Build_File.dbo.tbcoOccupation", "Code", "", "Description");
}

namespace {

// The condition on a company class. The classes our own fields use are one letter and stand in
// the condition as written ("class='K'"), which is what a host reads back from WhereClause and
// may hand back; any other class is bound, never spliced.
LookupConfig withClass(const LookupConfig& c, const QString& companyClass, const QString& more)
{
    // isLetterOrNumber() also accepts non-ASCII characters, hence the 0x80 bound: "K" or "7" is
    // written into the clause, while "É", a quote or "AB" is bound.
    const bool letter = companyClass.size() == 1 && companyClass.at(0).isLetterOrNumber()
        && companyClass.at(0).unicode() < 0x80;
    if (letter)
        return c.withWhere(QStringLiteral("class='%1'").arg(companyClass) + more);
    // Only one value is bound, so the added text must not contain a placeholder of its own.
    return c.withWhere(QStringLiteral("class = ?") + more, {companyClass});
}

} // namespace

// With "K" and activeOnly the clause reads "class='K' and status ='A'". It narrows lists only:
// descriptionOfCode() does not apply it, so the code of an inactive company still gets its name. A
// later withWhere() replaces the whole clause, class included.
LookupConfig companies(const QString& companyClass, bool activeOnly)
{
    return withClass(table("Build_File.dbo.tbcoCompany", "CompanyID", "CompanyID", "Company"), companyClass,
                     activeOnly ? QStringLiteral(" and status ='A'") : QString());
}

LookupConfig companyAccounts(const QString& companyClass)
{
    return withClass(table("Build_File.dbo.tbcoCompany", "AccountNum", "AccountNum", "Company"), companyClass,
                     QString());
}

LookupConfig nationalities()
{
    return table("Build_File.dbo.tbCoNationality", "NationalityID", "", "Nationality");
}

LookupConfig religions()
{
    return table("Build_File.dbo.tbCoReligion", "ReligionID", "", "Religion");
}

LookupConfig civilStatus()
{
    return table("Build_File.dbo.tbCoCivilStatus", "CivilStatusID", "CivilStatusID", "CivilStatus");
}

LookupConfig philHealthTypes()
{
    return withHeaders(table("Build_File.dbo.tbCoPhilHealthTypes", "TypeID", "TypeID", "TypeDesc"), QT_TRANSLATE_NOOP("Tavrolin::CodeTables", "Code"),
                       QT_TRANSLATE_NOOP("Tavrolin::CodeTables", "Description"));
}

} // namespace Tavrolin::CodeTables
