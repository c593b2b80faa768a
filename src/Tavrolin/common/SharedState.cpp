#include "Tavrolin/common/SharedState.h"

#include <QCoreApplication>

#include "Tavrolin/common/clsDemographics.h"
#include "Tavrolin/common/clsDemographics_p.h"
#include "Tavrolin/platform/Error.h"

namespace Tavrolin {

SharedState::SharedState() = default;
SharedState::~SharedState() = default;

SharedState& SharedState::current()
{
    // One set of slots per thread that uses the library, kept until the thread (or the
    // program) ends.
    thread_local SharedState state;
    return state;
}

DbConnection& SharedState::db() const
{
    if (!m_connection)
        throw Error(Error::ObjectRequired,
                    QCoreApplication::translate("Tavrolin::Error", "Object variable or With block variable not set"));
    return *m_connection;
}

clsDemographics& SharedState::demographics()
{
    if (!m_demographics) {
        m_demographics = std::make_unique<clsDemographics>();
        // Part of the shared state, which lasts until the library is unloaded.
        clsDemographicsPrivate::get(m_demographics.get())->m_live.release();
    }
    return *m_demographics;
}

std::vector<ReferralSource> SharedState::referralTable() const
{
    const size_t rows = size_t(qBound(0, int(referralLastIndex) + 1, int(referralSources.size())));
    return {referralSources.begin(), referralSources.begin() + qsizetype(rows)};
}

} // namespace Tavrolin
