// The propagation passes of the symmetry build: from the seed pairs and the two shared vertices,
// pairs spread vertex by vertex over the work list until a pass without progress after two refills;
// vertices still without a mirror then get one from a single known neighbour and the passes go on.
#include "mesh/symmetryPropagate.h"

#include <cstdint>
#include <utility>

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

// Whether the mesh lists every vertex's neighbours once around it, in a single fan of faces: each
// two neighbours next to each other in the list (the last and the first too, round an inner vertex)
// are the two ends of one of its corners, and it has one corner fewer than neighbours on a border, as
// many round an inner vertex. A vertex where two fans meet (a weld onto the seam leaves one) lists
// fan after fan, and its mirror may list its fans in another order.
bool everyRingRunsOnceAround(const Tables& t, const symmetryBuildInput& in) {
    const int V = static_cast<int>(in.onBorder.size());
    // Per vertex, the ends of each of its corners: the face's vertex before it and after it.
    std::vector<int> start(V + 1, 0);
    for (int v : in.faceVertices)
        if (v >= 0 && v < V) ++start[v + 1];
    for (int v = 0; v < V; ++v) start[v + 1] += start[v];
    std::vector<std::pair<int, int>> ends(start[V]);
    std::vector<int> fill(start.begin(), start.end() - 1);
    size_t first = 0;
    for (int count : in.faceCounts) {
        for (int k = 0; k < count; ++k) {
            const int v = in.faceVertices[first + k];
            if (v < 0 || v >= V) return false;
            ends[fill[v]++] = {in.faceVertices[first + (k + count - 1) % count],
                               in.faceVertices[first + (k + 1) % count]};
        }
        first += static_cast<size_t>(count);
    }
    for (int v = 0; v < V; ++v) {
        const int n = t.count(v);
        if (n == 0) continue;
        const int corners = start[v + 1] - start[v];
        if (corners != n - (t.onBorder[v] ? 1 : 0)) return false;
        const int* ring = in.meshRings.data() + t.ringStart[v];
        for (int k = 0; k < corners; ++k) {
            const int a = ring[k], b = ring[(k + 1) % n];
            bool found = false;
            for (int i = start[v]; i < start[v + 1] && !found; ++i)
                found = (ends[i].first == a && ends[i].second == b) || (ends[i].first == b && ends[i].second == a);
            if (!found) return false;
        }
    }
    return true;
}

// The passes pair a vertex's neighbours only from two adjacent ones with known mirrors, which fixes
// both the turn and the direction of the mirror's ring. A mirrored edit can leave every vertex that
// has a mirror with one such neighbour only: a vertex beside the seam whose neighbours above and below
// were extruded as vertices (with their mirror images) knows only its seam neighbour's mirror, and so
// do the extrusions' new points beside the seam. A mirror
// reverses the way round a vertex, and the mesh lists every vertex's neighbours the same way round
// (its faces are wound alike), so one known neighbour fixes the rest: the mirror's ring, in the mesh's
// order and read backwards from that neighbour's mirror. Every other known mirror must agree. Only
// run when the passes are done and left vertices without a mirror, so that every mesh they map alone
// keeps its map. The rings are read in the mesh's order (the passes turn them in place).
bool pairFromOneKnownNeighbour(const Tables& t, symmetryBuildInput& in) {
    const int V = static_cast<int>(in.onBorder.size());
    if (in.meshRings.empty() && in.readMeshOrder) in.readMeshOrder(in);
    if (in.meshRings.size() != static_cast<size_t>(t.ringStart[V]) || !everyRingRunsOnceAround(t, in)) return false;
    const std::vector<int>& meshRings = in.meshRings;
    bool paired = false;
    std::vector<int> across;
    for (int v = 0; v < V; ++v) {
        const int c = t.counterpart[v];
        const int n = t.count(v);
        if (c < 0 || c == v || n == 0 || t.count(c) != n || t.onBorder[v] != t.onBorder[c]) continue;
        const int* ring = meshRings.data() + t.ringStart[v];
        const int* mirrorRing = meshRings.data() + t.ringStart[c];
        int known = -1, unknown = 0;
        for (int k = 0; k < n; ++k) {
            if (t.counterpart[ring[k]] < 0)
                ++unknown;
            else if (known < 0)
                known = k;
        }
        if (unknown == 0 || known < 0) continue;
        int j = 0;
        while (j < n && mirrorRing[j] != t.counterpart[ring[known]]) ++j;
        if (j == n) continue;
        across.resize(n);
        bool agrees = true;
        for (int k = 0; k < n && agrees; ++k) {
            const int a = ring[k], b = mirrorRing[((j + known - k) % n + n) % n];
            across[k] = b;
            const int ca = t.counterpart[a], cb = t.counterpart[b];
            agrees = (ca < 0 || ca == b) && (cb < 0 || cb == a);
        }
        if (!agrees) continue;
        for (int k = 0; k < n; ++k) {
            const int a = ring[k], b = across[k];
            if (t.counterpart[a] >= 0 || t.counterpart[b] >= 0) continue;
            if (a == b) {
                t.counterpart[a] = a;
                topoSymmetry.workList.push_back(a);
            } else {
                recordSymPair(b, a);
            }
            paired = true;
        }
    }
    return paired;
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
    // most one entry per vertex: reserved once, the list does not regrow (unless pairs from one known
    // neighbour start the refills again, which only a mesh the passes alone cannot map needs).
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
        if (refills == 2) {
            bool unpaired = false;
            for (size_t v = 0; v < s.vertexCounterparts.size() && !unpaired; ++v) unpaired = t.counterpart[v] < 0;
            if (!unpaired || !pairFromOneKnownNeighbour(t, in)) return true;
            // The passes go on from the new pairs as from the seeds, refills and all: a vertex
            // paired here gets its side from a visit of a neighbour that may have none yet.
            refills = 0;
            continue;
        }
        ++refills;
        const int* items = t.ring;
        for (size_t i = 0, end = s.neighbourRings.items.size(); i < end; ++i)
            if (t.counterpart[items[i]] >= 0) work.push_back(items[i]);
    }
}
