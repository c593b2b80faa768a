/*
 * Sets up shared values for the calling thread: initSharedConnection checks the database, stores
 * the connection and then has FillReferralSources rebuild the code table.
 */
#include "Tavrolin/common/ReferralSources.h"

#include "Tavrolin/common/SharedState.h"
#include "Tavrolin/platform/db/SchemaVersion.h"

#include <array>

namespace Tavrolin {

void FillReferralSources()
{
    static const std::array<ReferralSource, 8> rows{{
        {QStringLiteral("GH"), QStringLiteral("Government Hospital")},
        {QStringLiteral("CL"), QStringLiteral("Private Hospital/Clinic")},
        {QStringLiteral("PV"), QStringLiteral("Politician/Private Individual")},
        {QStringLiteral("ME"), QStringLiteral("Media")},
        {QStringLiteral("RE"), QStringLiteral("Civic/Religious")},
        {QStringLiteral("GA"), QStringLiteral("Government Agency")},
        {QStringLiteral("OT"), QStringLiteral("Others")},
        {QStringLiteral("WI"), QStringLiteral("Walk-in")},
    }};
    SharedState& state = SharedState::current();
    // Index of the last row, not the count: referralTable() hands out rows 0 to 7, so a ninth row
    // would stay hidden until this grows.
    state.referralLastIndex = 7;
    state.referralSources.assign(rows.begin(), rows.end());
}

void initSharedConnection(DbConnection* connection)
{
    // Before the connection is shared: a database newer than the library is never used.
    if (connection)
        checkSchemaVersion(*connection);
    // Reached only when the check did not throw, so a refused database leaves the earlier
    // connection and table in place.
    SharedState::current().setConnection(connection);
    FillReferralSources();
}

} // namespace Tavrolin
