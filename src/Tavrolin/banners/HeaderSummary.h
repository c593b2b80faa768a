#pragma once

// What the patient header shows of the patient in hand, so that a clerk can confirm that the
// record about to be opened is the right one: the name, then sex, age and birth date, where the
// patient lives and the stay. Read from the master row and the stay of the admission number.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace Tavrolin {

class DbConnection;

struct HeaderPatient {
    QString lastName;
    QString firstName;
    QString middleName;
    QString sex;                 // as stored: "M", "F" or anything another program wrote
    QDate birthDate;             // invalid when none is stored
    QString municipality;        // the permanent address's municipality and province, or ""
    QString idNum;               // the stay's number; empty for none
    bool visit = false;          // an out-patient visit rather than an admission
    bool stayFound = false;      // the stay's row exists
    QDateTime stayDate;          // admission or visit date; invalid when none is stored
};

namespace HeaderSummary {

// The master row and the stay, or nothing when the hospital number has no master row.
std::optional<HeaderPatient> read(DbConnection& db, const QString& hospNum, const QString& idNum);

// "DELA CRUZ, JUAN SANTOS": the last name, then the given names.
QString nameLine(const HeaderPatient& patient);
// Three lines: "Male, 45 years (born 03/10/1980)", "Baler, Aurora", "In-patient, admitted
// 01/02/2027 14:30"; a part that is not stored is left out or said so.
QString summaryText(const HeaderPatient& patient, const QDateTime& now);

} // namespace HeaderSummary
} // namespace Tavrolin
