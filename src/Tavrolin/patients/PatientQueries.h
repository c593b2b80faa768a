#pragma once

// The SQL of the patient link dialog: the search of the master table, a new hospital number from
// the database's procedure and the master record of one hospital number. Every value a clerk
// typed is bound; every name comparison ignores case.

#include "Tavrolin/platform/db/Statement.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace Tavrolin {

class DbConnection;

// What the dialog's boxes ask for; an empty text (or an invalid date) sets no condition.
struct PatientCriteria {
    QString hospNum;
    QString lastName;     // a prefix
    QString firstName;    // the whole name
    QString middleName;   // the whole name
    QDate birthDate;
    QString sex;          // "M", "F" or empty for either
};

// The master record as the dialog shows it; null columns read as "".
struct PatientRecord {
    QString hospNum;
    QString lastName;
    QString firstName;
    QString middleName;
    QString birthDate;    // mm/dd/yyyy
    QString sex;
    QString employer;
    QString employerAddress;
    QString occupation;
};

class PatientQueries {
public:
    explicit PatientQueries(const DbConnection& db) : m_db(db) {}

    // The search lists at most this many patients.
    static constexpr int kMaxRows = 120;

    // HospNum, PatientName ("LAST, MIDDLE FIRST", a null part counting as empty), LastName,
    // MiddleName, FirstName, BirthDate as mm/dd/yyyy and Sex of at most kMaxRows patients, in
    // the database's order. The last name is a prefix; the other texts match whole.
    static Statement BuildPatientQuery(const PatientCriteria& criteria);
    // The grid's cells of each patient found: hospital number, name, birth date, sex.
    std::vector<QStringList> search(const PatientCriteria& criteria) const;

    // The second column of the first row of sp_Adm_GetNewHospNum; nothing when it gives no row.
    std::optional<QString> newHospNum() const;

    // The master rows of one hospital number (tbMaster with tbMaster2 when it has one).
    std::optional<PatientRecord> load(const QString& hospNum) const;

private:
    const DbConnection& m_db;
};

} // namespace Tavrolin
