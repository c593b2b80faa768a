#include "Tavrolin/common/HostHandOver.h"

#include "Tavrolin/common/ReferralSources.h"
#include "Tavrolin/common/SharedState.h"

namespace Tavrolin {

void setSharedConnection(DbConnection* connection, const QString& userId, QObject* userSettings)
{
    // The connection first: a database the library refuses leaves the user and object as they were.
    initSharedConnection(connection);
    SharedState& state = SharedState::current();
    state.setUserId(userId);
    state.setUserSettings(userSettings);
}

} // namespace Tavrolin
