#pragma once

// The desk's own small queries: which stay to show first, and the master rows of a hospital
// number that was just issued (the host's job: the library updates master rows, it never
// creates them).

#include <QString>
#include <optional>

namespace Tavrolin {
class DbConnection;
}

namespace Desk {

struct DeskStay {
    QString hospNum;
    QString idNum;
};

// The stay with the latest admission date and time, in-patient admissions (tbPatient) and
// out-patient visits (tbOutPatient) alike; stays without an admission date are passed over.
// Nothing when the database holds no stay.
std::optional<DeskStay> newestAdmission(const Tavrolin::DbConnection& db);

// Whether tbMaster holds a row for the number.
bool hasMasterRow(const Tavrolin::DbConnection& db, const QString& hospNum);

// Inserts an empty tbMaster and an empty tbMaster2 row for the number, each only where it is
// missing, so that a second call, or another desk doing the same at once, changes nothing.
void createMasterRows(const Tavrolin::DbConnection& db, const QString& hospNum);

} // namespace Desk
