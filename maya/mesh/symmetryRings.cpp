// Ring matching of the symmetry build. Each try is checked in place by index; the arrays are moved
// only once, to the arrangement the tries in turn would have left.
#include "mesh/symmetryRings.h"

#include <maya/MIntArray.h>

#include <algorithm>
#include <vector>

#include "mesh/topoSymmetry.h"

namespace {

// Whether ring, turned left by r (and read backwards first when reversed), agrees with expected.
bool agrees(const int* ring, const int* expected, int n, int r, bool reversed) {
    for (int k = 0; k < n; ++k) {
        const int at = (k + r) % n;
        const int value = reversed ? ring[n - 1 - at] : ring[at];
        if (value >= 0 && expected[k] >= 0 && value != expected[k]) return false;
    }
    return true;
}

void arrange(int* a, int n, int r, bool reversed) {
    if (reversed) std::reverse(a, a + n);
    std::rotate(a, a + r, a + n);
}

}  // namespace

bool matchRingArrangement(int* ring, const int* expected, int* edges, int n) {
    if (n <= 0) return true;
    for (bool reversed : {false, true})
        for (int r = 0; r < n; ++r)
            if (agrees(ring, expected, n, r, reversed)) {
                arrange(ring, n, r, reversed);
                arrange(edges, n, r, reversed);
                return true;
            }
    // Every rotation tried (n - 1 moves), reversed, every rotation tried again.
    for (int* a : {ring, edges}) {
        std::rotate(a, a + n - 1, a + n);
        arrange(a, n, n - 1, true);
    }
    return false;
}

bool matchVertexLoops(MIntArray& ring, const MIntArray& expected, MIntArray& ringEdges) {
    const int n = static_cast<int>(ring.length());
    std::vector<int> r(n), e(n, -1), x(expected.length());
    if (n > 0) ring.get(r.data());
    for (int k = 0; k < n && k < static_cast<int>(ringEdges.length()); ++k) e[k] = ringEdges[k];
    if (!x.empty()) expected.get(x.data());
    bool matched = false;
    if (static_cast<int>(x.size()) == n) {
        matched = matchRingArrangement(r.data(), x.data(), e.data(), n);
    } else if (n > 0) {
        // Rings of different lengths never agree: every try is made and fails.
        for (int* a : {r.data(), e.data()}) {
            std::rotate(a, a + n - 1, a + n);
            arrange(a, n, n - 1, true);
        }
    }
    for (int k = 0; k < n; ++k) ring[k] = r[k];
    for (int k = 0; k < n && k < static_cast<int>(ringEdges.length()); ++k) ringEdges[k] = e[k];
    return matched;
}
