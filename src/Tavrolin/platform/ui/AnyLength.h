#pragma once

// A line box holds at most 32 767 characters unless told otherwise, and quietly cuts a longer
// text written into it. The boxes that show stored values hold any length, so that a value
// loaded and saved again comes back whole; what a clerk may type is limited elsewhere
// (entry/TypingLimit).

class QLineEdit;

namespace Tavrolin {

void holdAnyLength(QLineEdit* box);

} // namespace Tavrolin
