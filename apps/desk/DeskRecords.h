#pragma once

// Which record the desk opens: the one asked for on the command line, or else the newest
// admission or visit of the database.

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

} // namespace Desk
