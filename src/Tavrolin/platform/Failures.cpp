#include "Tavrolin/platform/Failures.h"

#include <exception>
#include <optional>

namespace Tavrolin {

namespace {

constexpr int kInternalError = 51;

} // namespace

bool reportFailures(const std::function<void()>& work, const FailureReport& report)
{
    // The report runs outside the handlers, so that what it raises is not caught here.
    std::optional<Error> failure;
    try {
        work();
        return true;
    } catch (const Error& e) {
        failure = e;
    } catch (const std::exception& e) {
        const QString text = QString::fromLocal8Bit(e.what());
        failure.emplace(kInternalError, text.isEmpty() ? QStringLiteral("Internal error") : text);
    } catch (...) {
        failure.emplace(kInternalError, QStringLiteral("An unexpected error occurred."));
    }
    report(*failure);
    return false;
}

} // namespace Tavrolin
