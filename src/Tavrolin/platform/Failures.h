#pragma once

// "Run this, and report its failure instead of letting it go on", for the few routines that
// catch their own errors and carry on: each history copy of the audit trail, each step of a
// record's save, every reaction to a clerk's click or key (platform/ui/UserAction).

#include "Tavrolin/platform/Error.h"

#include <functional>

namespace Tavrolin {

using FailureReport = std::function<void(const Error&)>;

// Runs the work. A library Error it raises is handed to `report` as it is; any other exception
// becomes an Error with its message (error 51, "Internal error", when it has none). Gives true
// when the work ran through, false when it failed and was reported. An exception raised by
// `report` itself goes on to the caller.
bool reportFailures(const std::function<void()>& work, const FailureReport& report);

} // namespace Tavrolin
