#pragma once

// How far one typed word is from another: insertions, deletions, substitutions and swaps of
// neighbouring letters (optimal string alignment). Gives limit + 1 as soon as the distance is
// known to exceed the limit, so that a long word costs little.

#include <QString>

namespace Tavrolin {

int editDistance(const QString& a, const QString& b, int limit);

} // namespace Tavrolin
