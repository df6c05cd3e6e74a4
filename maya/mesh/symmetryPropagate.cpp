// The propagation passes of the symmetry build: from the seed pairs and the two shared vertices,
// pairs spread vertex by vertex over the work list until a pass without progress after two refills.
#include "mesh/symmetryPropagate.h"

#include "mesh/symmetryRings.h"
#include "mesh/topoSymmetry.h"

namespace {

bool fail(MString& message, const char* text) {
    message = text;
    return false;
}

bool isSeam(int v) {
    return topoSymmetry.vertexCounterparts[v] == v;
}

// A seam vertex: when exactly one seam neighbour is known, the neighbours at equal distance on
// either side of it are mirrors, and on an inner vertex the one straight across lies on the seam.
bool visitSeamVertex(int v, const symmetryBuildInput& in, MString& message) {
    zemTopoSymmetry& s = topoSymmetry;
    s.vertexSides[v] = 0;
    const int n = s.neighbourRings.count(v);
    if (n == 0) return true;
    const int* ring = s.neighbourRings.list(v);
    int seamNeighbours = 0, Y = -1;
    for (int k = 0; k < n; ++k)
        if (isSeam(ring[k]) && seamNeighbours++ == 0) Y = k;
    if (seamNeighbours != 1) return true;
    const bool border = in.onBorder[v] != 0;
    if (border && n % 2 == 0) return fail(message, "Topology mismatch (8)");
    if (!border && n % 2 == 1) return fail(message, "Topology mismatch (7)");
    if (!border) recordSymPair(ring[(Y + n / 2) % n], ring[(Y + n / 2) % n]);
    for (int k = 1; k <= n / 2 - 1; ++k) recordSymPair(ring[(Y + k) % n], ring[((Y - k) % n + n) % n]);
    return true;
}

// A vertex off the seam: once its mirror's ring can be turned to fit the known mirrors of its own
// ring, the remaining neighbours pair position by position. `progress` tells whether the entry
// paired anything.
bool visitSideVertex(int v, symmetryBuildInput& in, std::vector<int>& expected, bool& progress,
                     MString& message) {
    zemTopoSymmetry& s = topoSymmetry;
    const int c = s.vertexCounterparts[v];
    if (v < 0 || c < 0) return fail(message, "Topology mismatch (1)");
    const int n = s.neighbourRings.count(v);
    const int* ring = s.neighbourRings.list(v);
    for (int k = 0; k < n; ++k) {
        const int side = s.vertexSides[ring[k]];
        if (side == 1 || side == 2) {
            s.vertexSides[v] = static_cast<int8_t>(side);
            s.vertexSides[c] = static_cast<int8_t>(side == 1 ? 2 : 1);
            break;
        }
    }
    if (s.neighbourRings.count(c) != n) return fail(message, "Topology mismatch (2)");
    expected.resize(n);
    bool unknown = false, adjacentKnown = false;
    for (int k = 0; k < n; ++k) {
        expected[k] = s.vertexCounterparts[ring[k]];
        unknown = unknown || expected[k] < 0;
    }
    // With every mirror known there is nothing left to pair: turning the mirror's ring would only
    // change where its cyclic order starts, which carries no meaning.
    if (!unknown) return true;
    for (int k = 0; k < n && !adjacentKnown; ++k)
        adjacentKnown = expected[k] >= 0 && expected[(k + 1) % n] >= 0;
    if (!adjacentKnown) return true;
    int* mirrorRing = s.neighbourRings.list(c);
    int* mirrorEdges = in.connectedEdges.data() + s.neighbourRings.start[c];
    if (!matchRingArrangement(mirrorRing, expected.data(), mirrorEdges, n)) return true;
    for (int k = 0; k < n; ++k) {
        if (expected[k] != -1) continue;
        if (ring[k] == mirrorRing[k]) {
            s.vertexCounterparts[ring[k]] = ring[k];
            s.workList.push_back(ring[k]);
        } else {
            recordSymPair(mirrorRing[k], ring[k]);
        }
        progress = true;
    }
    return true;
}

}  // namespace

bool propagateSymmetry(symmetryBuildInput& in, MString& message) {
    zemTopoSymmetry& s = topoSymmetry;
    std::vector<int> kept, expected;
    int refills = 0;
    for (;;) {
        bool progress = false;
        kept.clear();
        // Entries appended while the pass runs are visited by the same pass.
        for (size_t i = 0; i < s.workList.size(); ++i) {
            const int v = s.workList[i];
            if (v >= 0 && isSeam(v)) {
                progress = true;
                if (!visitSeamVertex(v, in, message)) return false;
                continue;
            }
            if (!visitSideVertex(v, in, expected, progress, message)) return false;
            if (!progress) kept.push_back(v);
        }
        s.workList.swap(kept);
        if (progress) continue;
        if (refills == 2) return true;
        ++refills;
        for (int item : s.neighbourRings.items)
            if (s.vertexCounterparts[item] >= 0) s.workList.push_back(item);
    }
}
