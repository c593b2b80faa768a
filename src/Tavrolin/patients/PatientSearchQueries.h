#pragma once

// The SQL of the patient search control: the most recent in-patient admissions with their
// patients, optionally narrowed by the beginning of the last name.

#include "Tavrolin/platform/db/SqlDialect.h"
#include "Tavrolin/platform/db/Statement.h"

#include <QString>
#include <vector>

namespace Tavrolin {

class DbConnection;

struct RecentAdmission {
    QString hospNum;
    QString idNum;
    QString lastName;     // "" when the admission has no master row
    QString firstName;
    QString middleName;
    QString birthDate;    // mm/dd/yyyy
    QString sex;
};

class PatientSearchQueries {
public:
    explicit PatientSearchQueries(const DbConnection& db) : m_db(db) {}

    // How many of the newest admissions a last-name search of many names looks through before
    // it asks the names.
    static constexpr int kRecentWindow = 5000;
    // Up to how many distinct last names with the prefix the list is found from the name index
    // alone.
    static constexpr int kFewNames = 64;

    // At most `limit` admissions of tbpatient, highest admission number first (ties by hospital
    // number, highest first). With a last-name prefix only those whose patient's last name
    // starts with it (without regard to case as SqlDialect::foldCase has it; % and _ match
    // literally); without one every admission, with or without a master row. `recentWindow` and
    // `fewNames` change only the way there (a negative `fewNames` never counts the names first).
    std::vector<RecentAdmission> recentAdmissions(const QString& lastNamePrefix, int limit = 20,
                                                  int recentWindow = kRecentWindow,
                                                  int fewNames = kFewNames) const;

    // The statements behind the list, each giving the list's columns (HospNum, IDNum, LastName,
    // FirstName, MiddleName, BirthDate, Sex) in its order. The last-name ways read
    // tbPatientLastName, the admissions with their patient's folded last name.
    enum class Way {
        Newest,        // every admission: the walk over the admission numbers
        AmongRecent,   // the matches among the newest `recentWindow` admissions
        ByLastName,    // the newest of each last name with the prefix, from the name index
    };
    // `backend` chooses the shapes: each database's planner is steered its own way.
    static Statement listStatement(Way way, const QString& lastNamePrefix, int limit,
                                   int recentWindow, Backend backend);
    // One row, `n`: how many distinct last names start with the prefix, counted up to `bound`.
    static Statement lastNameCountStatement(const QString& lastNamePrefix, int bound, Backend backend);

private:
    const DbConnection& m_db;
};

} // namespace Tavrolin
