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

    // How many of the newest admissions a last-name search looks through before it turns to
    // the last-name index.
    static constexpr int kRecentWindow = 5000;
    // Up to how many patients with the prefix the list is found from the last-name index alone.
    static constexpr int kFewPatients = 1000;

    // At most `limit` admissions of tbpatient, highest admission number first (ties by hospital
    // number, highest first). With a last-name prefix only those whose patient's last name
    // starts with it (case-insensitively; % and _ match literally); without one every
    // admission, with or without a master row. `recentWindow` and `fewPatients` change only the
    // way there (a negative `fewPatients` never counts the patients first).
    std::vector<RecentAdmission> recentAdmissions(const QString& lastNamePrefix, int limit = 20,
                                                  int recentWindow = kRecentWindow,
                                                  int fewPatients = kFewPatients) const;

    // The statements behind the list, each giving the list's columns (HospNum, IDNum, LastName,
    // FirstName, MiddleName, BirthDate, Sex) in its order.
    enum class Way {
        Newest,        // every admission: the walk over the admission numbers
        AmongRecent,   // the matches among the newest `recentWindow` admissions
        ByLastName,    // the matches of all patients, from the last-name index
    };
    // `backend` chooses the shape of AmongRecent: each database's planner is steered its own way.
    static Statement listStatement(Way way, const QString& lastNamePrefix, int limit,
                                   int recentWindow, Backend backend);
    // One row, `n`: how many patients' last names start with the prefix, counted up to `bound`.
    static Statement patientCountStatement(const QString& lastNamePrefix, int bound);

private:
    const DbConnection& m_db;
};

} // namespace Tavrolin
