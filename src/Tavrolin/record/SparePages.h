#pragma once

// The record's three pages built ahead. Building them is most of a record control's opening
// (about 600 widgets), so once a control has appeared, the pages for the next one are built
// while the desk waits for the clerk, one page per pass of the event loop. The next control
// takes them instead of building its own.
//
// A spare set is what a control would build at that moment: made the same way (without a
// parent, under the application's font, palette, style and translations), never shown and
// never given a record. It is thrown away instead of used when any of those changed since.

#include "Tavrolin/platform/PrivateExport.h"

namespace Tavrolin {

class AccountPage;
class FamilyPage;
class PatientPage;

struct RecordPages {
    PatientPage* patient = nullptr;
    FamilyPage* family = nullptr;
    AccountPage* account = nullptr;
};

namespace SparePages {

// The spare set if one is ready and still current, else three pages built now. The caller
// owns them.
TAVROLIN_PRIVATE_EXPORT RecordPages take();

// Asks for a spare set: its pages are built on later passes of the event loop, the first after
// kIdleMilliseconds. Nothing when building ahead is off or a set is ready or under way.
TAVROLIN_PRIVATE_EXPORT void prepare();
constexpr int kIdleMilliseconds = 250;

// Builds what prepare() would still build, at once: for benchmarks and tests, which open one
// control after another without giving the event loop its idle time.
TAVROLIN_PRIVATE_EXPORT void finishNow();

// Whether a spare set is ready (built and current).
TAVROLIN_PRIVATE_EXPORT bool ready();

// On by default. Off drops any spare set and builds none.
TAVROLIN_PRIVATE_EXPORT void setEnabled(bool on);
TAVROLIN_PRIVATE_EXPORT bool enabled();

} // namespace SparePages

} // namespace Tavrolin
