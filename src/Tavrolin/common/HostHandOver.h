#pragma once

// What a host hands the library once per user-interface thread, without a patient header.

#include "Tavrolin/tavrolin_export.h"

#include <QString>

class QObject;

namespace Tavrolin {

class DbConnection;

// Makes `connection` the shared connection of the calling thread, `userId` the current user and
// `userSettings` the user-settings object (read by member name: addlog, the audit connection,
// the webcam), as a ctlHeader's Con + Init, UserID and clsUserSet do together. Call it on the
// thread that uses the controls, before the first record loads; a later call replaces all three.
// The host keeps owning the connection and the object; the library only refers to them.
//
// Like Init, it first checks the database's schema version and throws Tavrolin::Error when the
// database is newer than the library; nothing is handed over then. A null connection is handed
// over as such (the controls then fail with error 91 at their first query). Then the referral
// table is refilled.
//
//     std::unique_ptr<Tavrolin::DbConnection> db = Tavrolin::openPostgres(conninfo);
//     Tavrolin::setSharedConnection(db.get(), QStringLiteral("CLERK01"), userSettings);
//     auto* record = new Tavrolin::ctlPatMaster(window);
//     record->setHospNum(hospNum);
//     record->setIdNum(idNum);
TAVROLIN_EXPORT void setSharedConnection(DbConnection* connection, const QString& userId,
                                         QObject* userSettings);

} // namespace Tavrolin
