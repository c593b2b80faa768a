/*
 * Fills the edit distance table row by row, keeping three rows in memory, and gives up once the
 * limit is out of reach.
 */
#include "Tavrolin/common/EditDistance.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace Tavrolin {

int editDistance(const QString& a, const QString& b, int limit)
{
    const int n = int(a.size());
    const int m = int(b.size());
    // Each unit of length difference costs at least one insertion or deletion.
    if (std::abs(n - m) > limit)
        return limit + 1;
    // Three rows of the table: two back for the swap of neighbours.
    std::vector<int> prev2(m + 1), prev(m + 1), cur(m + 1);
    for (int j = 0; j <= m; ++j)
        prev[j] = j;
    for (int i = 1; i <= n; ++i) {
        cur[0] = i;
        int rowMin = cur[0];
        for (int j = 1; j <= m; ++j) {
            const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
            cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + cost});
            // Swapped neighbours count once: with a limit of 1 or more, "ab" to "ba" gives 1, not
            // 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                cur[j] = std::min(cur[j], prev2[j - 2] + 1);
            rowMin = std::min(rowMin, cur[j]);
        }
        // Later rows cannot drop below this minimum, not even by a swap, which adds 1 to a row
        // whose minimum is at most 1 lower.
        if (rowMin > limit)
            return limit + 1;
        std::swap(prev2, prev);
        std::swap(prev, cur);
    }
    return std::min(prev[m], limit + 1);
}

} // namespace Tavrolin
