// Ring matching of the symmetry build. Each try is checked in place by index; the arrays are moved
// only once, to the arrangement the tries in turn would have left.
#include "mesh/symmetryRings.h"

#include <maya/MIntArray.h>

#include <algorithm>
#include <vector>

#include "mesh/topoSymmetry.h"

namespace {

// Position k of the try (r, reversed) reads ring[at(k)]: the ring read backwards first when
// reversed, then turned left by r.
inline int tryIndex(int k, int n, int r, bool reversed) {
    const int i = k + r < n ? k + r : k + r - n;
    return reversed ? n - 1 - i : i;
}

// Whether the try (r, reversed) agrees with every known entry of expected.
bool agrees(const int* ring, const int* expected, int n, int r, bool reversed) {
    for (int k = 0; k < n; ++k) {
        const int value = ring[tryIndex(k, n, r, reversed)];
        if (value >= 0 && expected[k] >= 0 && value != expected[k]) return false;
    }
    return true;
}

// Puts ring and edges into the arrangement of the try (r, reversed).
void arrange(int* ring, int* edges, int n, int r, bool reversed) {
    int localRing[16], localEdges[16];
    std::vector<int> heap;
    int* wasRing = localRing;
    int* wasEdges = localEdges;
    if (n > 16) {
        heap.resize(2 * static_cast<size_t>(n));
        wasRing = heap.data();
        wasEdges = heap.data() + n;
    }
    for (int k = 0; k < n; ++k) wasRing[k] = ring[k], wasEdges[k] = edges[k];
    for (int k = 0; k < n; ++k) {
        const int from = tryIndex(k, n, r, reversed);
        ring[k] = wasRing[from];
        edges[k] = wasEdges[from];
    }
}

}  // namespace

bool matchRingArrangement(int* ring, const int* expected, int* edges, int n) {
    if (n <= 0) return true;
    // A known entry of expected: a try whose ring value there differs fails without a full check.
    int known = 0;
    while (known < n - 1 && expected[known] < 0) ++known;
    const int want = expected[known];
    for (bool reversed : {false, true})
        for (int r = 0; r < n; ++r) {
            const int probe = ring[tryIndex(known, n, r, reversed)];
            if (want >= 0 && probe >= 0 && probe != want) continue;
            if (agrees(ring, expected, n, r, reversed)) {
                arrange(ring, edges, n, r, reversed);
                return true;
            }
        }
    // Every rotation tried (n - 1 moves), reversed, every rotation tried again.
    for (int* a : {ring, edges}) {
        std::rotate(a, a + n - 1, a + n);
        std::reverse(a, a + n);
        std::rotate(a, a + n - 1, a + n);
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
            std::reverse(a, a + n);
            std::rotate(a, a + n - 1, a + n);
        }
    }
    for (int k = 0; k < n; ++k) ring[k] = r[k];
    for (int k = 0; k < n && k < static_cast<int>(ringEdges.length()); ++k) ringEdges[k] = e[k];
    return matched;
}
