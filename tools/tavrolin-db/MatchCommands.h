#pragma once

// tavrolin-db match and duplicates: the duplicate finder on the command line.
//
//   match [--limit N] [--input FILE] [--stream]
//       CSV in (id, LastName, FirstName, MiddleName, BirthDate, Sex, CityMunicipalityPSGC,
//       Barangay, HouseStreet, CellNum; by header name), CSV out:
//       id,rank,HospNum,score,grade,reasons
//   duplicates [--grade certain|probable|possible]
//       every pair of tbMaster at that grade or better: HospNum1,HospNum2,score,grade,reasons

#include <QString>
#include <QStringList>

namespace Tavrolin {
class DbConnection;
}

namespace Tavrolin::MatchCommands {

bool handles(const QString& command);
// Checks the command's own options; an empty text when they are right, else the problem.
QString checkArguments(const QString& command, const QStringList& arguments);
// Runs the command; the exit status (1 when an input row was malformed).
int run(Tavrolin::DbConnection& db, const QString& command, const QStringList& arguments);

} // namespace Tavrolin::MatchCommands
