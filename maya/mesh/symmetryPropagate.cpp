// The propagation passes of the symmetry build: from the seed pairs and the two shared vertices,
// pairs spread vertex by vertex over the work list until a pass without progress after two refills.
#include "mesh/symmetryPropagate.h"

#include <cstdint>

#include "mesh/symmetryRings.h"
#include "mesh/topoSymmetry.h"

namespace {

bool fail(MString& message, const char* text) {
    message = text;
    return false;
}

// The tables the passes work on, as plain arrays. None of them changes size while the passes run
// (only the work list grows); read through the module state, every 8-bit side store would make the
// compiler fetch each table's address again.
struct Tables {
    int* counterpart;
    int8_t* side;
    const int* ringStart;
    int* ring;       // neighbourRings.items
    int* ringEdges;  // connectedEdges, at the same offsets
    const char* onBorder;
    // Set once every neighbour of the vertex has a mirror. Mirrors are never taken back while the
    // passes run, so a set flag stays true and spares the visits after a refill the ring scan.
    char* complete;

    int count(int v) const { return ringStart[v + 1] - ringStart[v]; }
};

// A seam vertex: when exactly one seam neighbour is known, the neighbours at equal distance on
// either side of it are mirrors, and on an inner vertex the one straight across lies on the seam.
// On a border the fan's two ends are mirrors too: a seam vertex of the border may be the only way
// to them (the corner a connect cuts off beside the seam).
bool visitSeamVertex(int v, const Tables& t, MString& message) {
    t.side[v] = 0;
    const int n = t.count(v);
    if (n == 0) return true;
    const int* ring = t.ring + t.ringStart[v];
    int seamNeighbours = 0, Y = -1;
    for (int k = 0; k < n; ++k)
        if (t.counterpart[ring[k]] == ring[k] && seamNeighbours++ == 0) Y = k;
    if (seamNeighbours != 1) return true;
    const bool border = t.onBorder[v] != 0;
    if (border && n % 2 == 0) return fail(message, "Topology mismatch (8)");
    if (!border && n % 2 == 1) return fail(message, "Topology mismatch (7)");
    if (!border) recordSymPair(ring[(Y + n / 2) % n], ring[(Y + n / 2) % n]);
    const int farthest = border ? n / 2 : n / 2 - 1;
    for (int k = 1; k <= farthest; ++k) recordSymPair(ring[(Y + k) % n], ring[((Y - k) % n + n) % n]);
    return true;
}

// The rest of a side vertex's visit, once some neighbour has no mirror yet: when two adjacent
// neighbours have known mirrors and the mirror's ring can be turned to fit them, the remaining
// neighbours pair position by position. `progress` tells whether the entry paired anything.
void pairRemainingNeighbours(int v, int c, const Tables& t, std::vector<int>& expected, bool& progress) {
    const int n = t.count(v);
    const int* ring = t.ring + t.ringStart[v];
    expected.resize(n);
    for (int k = 0; k < n; ++k) expected[k] = t.counterpart[ring[k]];
    bool adjacentKnown = false;
    for (int k = 0; k < n && !adjacentKnown; ++k)
        adjacentKnown = expected[k] >= 0 && expected[(k + 1) % n] >= 0;
    if (!adjacentKnown) return;
    int* mirrorRing = t.ring + t.ringStart[c];
    int* mirrorEdges = t.ringEdges + t.ringStart[c];
    if (!matchRingArrangement(mirrorRing, expected.data(), mirrorEdges, n)) return;
    for (int k = 0; k < n; ++k) {
        if (expected[k] != -1) continue;
        if (ring[k] == mirrorRing[k]) {
            t.counterpart[ring[k]] = ring[k];
            topoSymmetry.workList.push_back(ring[k]);
        } else {
            recordSymPair(mirrorRing[k], ring[k]);
        }
        progress = true;
    }
}

// A vertex off the seam takes the side of its first neighbour that has one, its mirror the other.
// Most visits end after that with every neighbour's mirror known (every visit after a refill
// does), so this part stays small enough to inline into the pass.
inline bool visitSideVertex(int v, const Tables& t, std::vector<int>& expected, bool& progress,
                            MString& message) {
    const int c = v < 0 ? -1 : t.counterpart[v];
    if (c < 0) return fail(message, "Topology mismatch (1)");
    const int n = t.count(v);
    const int* ring = t.ring + t.ringStart[v];
    for (int k = 0; k < n; ++k) {
        const int8_t side = t.side[ring[k]];
        if (side == 1 || side == 2) {
            t.side[v] = side;
            t.side[c] = static_cast<int8_t>(3 - side);
            break;
        }
    }
    // A complete vertex passed the valence test when it was found complete; valences do not change.
    if (t.complete[v]) return true;
    if (t.count(c) != n) return fail(message, "Topology mismatch (2)");
    // With every mirror known there is nothing left to pair: turning the mirror's ring would only
    // change where its cyclic order starts, which carries no meaning.
    int k = 0;
    while (k < n && t.counterpart[ring[k]] >= 0) ++k;
    if (k == n)
        t.complete[v] = 1;
    else
        pairRemainingNeighbours(v, c, t, expected, progress);
    return true;
}

}  // namespace

bool propagateSymmetry(symmetryBuildInput& in, MString& message) {
    zemTopoSymmetry& s = topoSymmetry;
    std::vector<int>& work = s.workList;
    std::vector<char> complete(s.vertexCounterparts.size(), 0);
    const Tables t{s.vertexCounterparts.data(),
                   s.vertexSides.data(),
                   s.neighbourRings.start.data(),
                   s.neighbourRings.items.data(),
                   in.connectedEdges.data(),
                   in.onBorder.data(),
                   complete.data()};
    // A refill appends one entry per ring slot to what the pass before kept, and a pass appends at
    // most one entry per vertex: reserved once, the list does not regrow.
    work.reserve(work.size() + s.neighbourRings.items.size() + s.vertexCounterparts.size());
    std::vector<int> expected;
    int refills = 0;
    for (;;) {
        bool progress = false;
        // The entries that stay are moved down in place; entries appended while the pass runs lie
        // beyond the one visited and are visited by the same pass.
        size_t kept = 0;
        for (size_t i = 0; i < work.size(); ++i) {
            const int v = work[i];
            if (v >= 0 && t.counterpart[v] == v) {
                progress = true;
                if (!visitSeamVertex(v, t, message)) return false;
                continue;
            }
            if (!visitSideVertex(v, t, expected, progress, message)) return false;
            if (!progress) work[kept++] = v;
        }
        work.resize(kept);
        if (progress) continue;
        if (refills == 2) return true;
        ++refills;
        const int* items = t.ring;
        for (size_t i = 0, end = s.neighbourRings.items.size(); i < end; ++i)
            if (t.counterpart[items[i]] >= 0) work.push_back(items[i]);
    }
}
