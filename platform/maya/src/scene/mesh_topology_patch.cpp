// Connectivity after a change confined to a few faces (the split). The tables of what the change
// touches are worked out again; the rest is carried over in runs, only moved where the change made
// room: a split of a few faces of a large mesh then costs about one copy of its tables, where a
// rebuild costs many.
#include <algorithm>
#include <cstddef>
#include <unordered_map>

#include "mesh_topology.h"

namespace mayasim {
namespace detail {

namespace {

std::uint64_t sideKey(int a, int b) {
    if (a > b) std::swap(a, b);
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) | static_cast<std::uint32_t>(b);
}

bool contains(const std::vector<int>& sorted, int value) {
    return std::binary_search(sorted.begin(), sorted.end(), value);
}

// The corners of the unchanged faces keep their order; each run of them between changed faces moves
// by one shift.
struct CornerRuns {
    std::vector<int> begin, shift;  // old first corner of each run, ascending

    void add(int oldBegin, int by) {
        begin.push_back(oldBegin);
        shift.push_back(by);
    }
    // `c` must be a corner of an unchanged face.
    int map(int c) const {
        if (c >= begin.back()) return c + shift.back();
        const auto at = std::upper_bound(begin.begin(), begin.end(), c) - begin.begin() - 1;
        return c + shift[static_cast<size_t>(at)];
    }
};

// Sorted (key, value) pairs, the values of one key read in order.
void sortUnique(std::vector<std::pair<int, int>>& pairs) {
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
}

// Appends from[begin, end) to `to`, each moved by `shift`: one copy and one pass over what was copied,
// no per-element append.
void appendShifted(std::vector<int>& to, const std::vector<int>& from, int begin, int end, int shift) {
    const size_t at = to.size();
    to.insert(to.end(), from.begin() + begin, from.begin() + end);
    if (shift != 0)
        for (auto it = to.begin() + static_cast<std::ptrdiff_t>(at); it != to.end(); ++it) *it += shift;
}

}  // namespace

bool patchTopology(const MeshTopology& before, const TopologyChange& change, MeshTopology& after) {
    const int oldFaces = before.numFaces(), oldEdges = before.numEdges(), oldVerts = before.numVertices;
    const int nv = change.numVertices;
    if (nv < oldVerts || change.faces.size() != change.loops.size()) return false;
    auto validLoop = [nv](const std::vector<int>& loop) {
        if (loop.size() < 3) return false;
        for (int v : loop)
            if (v < 0 || v >= nv) return false;
        return true;
    };
    for (size_t i = 0; i < change.faces.size(); ++i) {
        const int f = change.faces[i];
        if (f < 0 || f >= oldFaces || (i > 0 && f <= change.faces[i - 1]) || !validLoop(change.loops[i]))
            return false;
    }
    for (const auto& loop : change.addedFaces)
        if (!validLoop(loop)) return false;

    after = MeshTopology();
    after.numVertices = nv;

    // Edges: the old ones with their moved ends, then the added ones.
    after.edgeVerts.reserve(before.edgeVerts.size() + change.addedEdges.size());
    after.edgeVerts.assign(before.edgeVerts.begin(), before.edgeVerts.end());
    std::vector<int> moved;
    for (const auto& [e, w] : change.movedEnds) {
        if (e < 0 || e >= oldEdges || w < 0 || w >= nv) return false;
        after.edgeVerts[2 * e + 1] = w;
        moved.push_back(e);
    }
    std::sort(moved.begin(), moved.end());
    if (change.addedEdges.size() % 2 != 0) return false;
    for (int v : change.addedEdges)
        if (v < 0 || v >= nv) return false;
    after.edgeVerts.insert(after.edgeVerts.end(), change.addedEdges.begin(), change.addedEdges.end());

    // A side is the lowest edge joining its two vertices: among the moved and added edges by lookup,
    // among the others through the old fan of its first vertex.
    std::unordered_map<std::uint64_t, int> newSides;
    auto note = [&](int e) {
        auto [it, fresh] = newSides.emplace(sideKey(after.edgeVerts[2 * e], after.edgeVerts[2 * e + 1]), e);
        if (!fresh && e < it->second) it->second = e;
    };
    for (int e : moved) note(e);
    for (int e = oldEdges; e < after.numEdges(); ++e) note(e);
    auto sideEdge = [&](int a, int b) {
        auto it = newSides.find(sideKey(a, b));
        int best = it == newSides.end() ? -1 : it->second;
        if (a < oldVerts && b < oldVerts)
            for (int k = before.fanStart[a]; k < before.fanStart[a + 1]; ++k) {
                const int e = before.fanEdges[k];
                const int x = before.edgeVerts[2 * e], y = before.edgeVerts[2 * e + 1];
                if (((x == a && y == b) || (x == b && y == a)) && (best < 0 || e < best) && !contains(moved, e))
                    best = e;
            }
        return best;
    };

    // Faces: runs of unchanged faces copied, the changed and added ones written.
    const int numFaces = oldFaces + static_cast<int>(change.addedFaces.size());
    size_t corners = before.faceVerts.size();
    for (size_t i = 0; i < change.faces.size(); ++i)
        corners += change.loops[i].size() - static_cast<size_t>(before.faceSize(change.faces[i]));
    for (const auto& loop : change.addedFaces) corners += loop.size();
    // Every table is written once, in order: reserved, appended to, never zero-filled first.
    after.faceStart.reserve(static_cast<size_t>(numFaces) + 1);
    after.faceVerts.reserve(corners);
    after.faceEdges.reserve(corners);
    after.cornerFace.reserve(corners);
    CornerRuns runs;
    std::vector<std::pair<int, int>> vertexCorners;  // (vertex, new corner) in changed and added faces
    int face = 0, out = 0;
    auto copyRun = [&](int end) {
        if (face == end) return;
        const int ob = before.faceStart[face], oe = before.faceStart[end], shift = out - ob;
        appendShifted(after.faceStart, before.faceStart, face, end, shift);
        after.faceVerts.insert(after.faceVerts.end(), before.faceVerts.begin() + ob, before.faceVerts.begin() + oe);
        after.faceEdges.insert(after.faceEdges.end(), before.faceEdges.begin() + ob, before.faceEdges.begin() + oe);
        after.cornerFace.insert(after.cornerFace.end(), before.cornerFace.begin() + ob,
                                before.cornerFace.begin() + oe);
        runs.add(ob, shift);
        out += oe - ob;
        face = end;
    };
    auto writeFace = [&](int g, const std::vector<int>& loop) {
        after.faceStart.push_back(out);
        const int n = static_cast<int>(loop.size());
        for (int k = 0; k < n; ++k) {
            const int e = sideEdge(loop[k], loop[(k + 1) % n]);
            if (e < 0) return false;
            after.faceVerts.push_back(loop[k]);
            after.faceEdges.push_back(e);
            after.cornerFace.push_back(g);
            vertexCorners.push_back({loop[k], out + k});
        }
        out += n;
        return true;
    };
    for (size_t i = 0; i < change.faces.size(); ++i) {
        copyRun(change.faces[i]);
        if (!writeFace(change.faces[i], change.loops[i])) return false;
        ++face;
    }
    copyRun(oldFaces);
    if (runs.begin.empty()) runs.add(0, 0);  // no unchanged face: nothing is mapped
    for (size_t j = 0; j < change.addedFaces.size(); ++j)
        if (!writeFace(oldFaces + static_cast<int>(j), change.addedFaces[j])) return false;
    after.faceStart.push_back(out);
    auto changedFace = [&](int f) { return contains(change.faces, f); };

    // Edge -> faces: the lists of the edges on changed faces, before or after, made again.
    std::vector<std::pair<int, int>> edgeFaces;  // (edge, face)
    std::vector<int> changedEdges;
    auto noteNewFace = [&](int g) {
        for (int c = after.faceStart[g]; c < after.faceStart[g + 1]; ++c) {
            edgeFaces.push_back({after.faceEdges[c], g});
            changedEdges.push_back(after.faceEdges[c]);
        }
    };
    for (int f : change.faces) {
        noteNewFace(f);
        for (int c = before.faceStart[f]; c < before.faceStart[f + 1]; ++c) changedEdges.push_back(before.faceEdges[c]);
    }
    for (int g = oldFaces; g < numFaces; ++g) noteNewFace(g);
    for (int e : moved) changedEdges.push_back(e);
    for (int e = oldEdges; e < after.numEdges(); ++e) changedEdges.push_back(e);
    std::sort(changedEdges.begin(), changedEdges.end());
    changedEdges.erase(std::unique(changedEdges.begin(), changedEdges.end()), changedEdges.end());
    for (int e : changedEdges) {
        if (e >= oldEdges) break;
        for (int k = before.edgeFaceStart[e]; k < before.edgeFaceStart[e + 1]; ++k)
            if (!changedFace(before.edgeFaces[k])) edgeFaces.push_back({e, before.edgeFaces[k]});
    }
    sortUnique(edgeFaces);
    const int numEdges = after.numEdges();
    after.edgeFaceStart.reserve(static_cast<size_t>(numEdges) + 1);
    after.edgeFaces.reserve(before.edgeFaces.size() + edgeFaces.size());
    {
        size_t p = 0;
        int e = 0;
        for (size_t i = 0; i <= changedEdges.size(); ++i) {
            const int end = i < changedEdges.size() ? changedEdges[i] : numEdges;
            if (e < end) {  // unchanged edges e .. end - 1 (all old)
                const int shift = static_cast<int>(after.edgeFaces.size()) - before.edgeFaceStart[e];
                appendShifted(after.edgeFaceStart, before.edgeFaceStart, e, end, shift);
                after.edgeFaces.insert(after.edgeFaces.end(), before.edgeFaces.begin() + before.edgeFaceStart[e],
                                       before.edgeFaces.begin() + before.edgeFaceStart[end]);
            }
            if (i == changedEdges.size()) break;
            after.edgeFaceStart.push_back(static_cast<int>(after.edgeFaces.size()));
            for (; p < edgeFaces.size() && edgeFaces[p].first == end; ++p) after.edgeFaces.push_back(edgeFaces[p].second);
            e = end + 1;
        }
        after.edgeFaceStart.push_back(static_cast<int>(after.edgeFaces.size()));
    }

    // Vertex -> corners: the vertices of changed and added faces get their lists made again, the
    // others keep theirs with the corners renumbered.
    std::vector<int> changedVerts;
    for (const auto& vc : vertexCorners) changedVerts.push_back(vc.first);
    for (int f : change.faces)
        for (int c = before.faceStart[f]; c < before.faceStart[f + 1]; ++c) changedVerts.push_back(before.faceVerts[c]);
    for (int v = oldVerts; v < nv; ++v) changedVerts.push_back(v);
    std::sort(changedVerts.begin(), changedVerts.end());
    changedVerts.erase(std::unique(changedVerts.begin(), changedVerts.end()), changedVerts.end());
    for (int v : changedVerts) {
        if (v >= oldVerts) break;
        for (int k = before.vertCornerStart[v]; k < before.vertCornerStart[v + 1]; ++k) {
            const int c = before.vertCorners[k];
            if (!changedFace(before.cornerFace[c])) vertexCorners.push_back({v, runs.map(c)});
        }
    }
    sortUnique(vertexCorners);
    after.vertCornerStart.reserve(static_cast<size_t>(nv) + 1);
    after.vertCorners.reserve(corners);
    {
        size_t p = 0;
        int v = 0;
        for (size_t i = 0; i <= changedVerts.size(); ++i) {
            const int end = i < changedVerts.size() ? changedVerts[i] : nv;
            if (v < end) {  // unchanged vertices v .. end - 1 (all old)
                const int shift = static_cast<int>(after.vertCorners.size()) - before.vertCornerStart[v];
                appendShifted(after.vertCornerStart, before.vertCornerStart, v, end, shift);
                const size_t at = after.vertCorners.size();
                after.vertCorners.insert(after.vertCorners.end(), before.vertCorners.begin() + before.vertCornerStart[v],
                                         before.vertCorners.begin() + before.vertCornerStart[end]);
                for (auto it = after.vertCorners.begin() + static_cast<std::ptrdiff_t>(at); it != after.vertCorners.end(); ++it)
                    *it = runs.map(*it);
            }
            if (i == changedVerts.size()) break;
            after.vertCornerStart.push_back(static_cast<int>(after.vertCorners.size()));
            for (; p < vertexCorners.size() && vertexCorners[p].first == end; ++p)
                after.vertCorners.push_back(vertexCorners[p].second);
            v = end + 1;
        }
        after.vertCornerStart.push_back(static_cast<int>(after.vertCorners.size()));
        if (after.vertCorners.size() != corners) return false;
    }

    // Fans: worked out again for the changed vertices, carried over for the others (their edge and
    // face ids did not change).
    after.fanStart.reserve(static_cast<size_t>(nv) + 1);
    after.fanEdges.reserve(before.fanEdges.size() + 2 * vertexCorners.size());
    after.fanFaces.reserve(corners);
    after.vertBoundary.reserve(nv);
    {
        std::vector<int> fanEdges, fanFaces;
        int v = 0;
        for (size_t i = 0; i <= changedVerts.size(); ++i) {
            const int end = i < changedVerts.size() ? changedVerts[i] : nv;
            if (v < end) {
                const int shift = static_cast<int>(after.fanEdges.size()) - before.fanStart[v];
                appendShifted(after.fanStart, before.fanStart, v, end, shift);
                after.fanEdges.insert(after.fanEdges.end(), before.fanEdges.begin() + before.fanStart[v],
                                      before.fanEdges.begin() + before.fanStart[end]);
                after.fanFaces.insert(after.fanFaces.end(), before.fanFaces.begin() + before.vertCornerStart[v],
                                      before.fanFaces.begin() + before.vertCornerStart[end]);
                after.vertBoundary.insert(after.vertBoundary.end(), before.vertBoundary.begin() + v,
                                          before.vertBoundary.begin() + end);
            }
            if (i == changedVerts.size()) break;
            after.fanStart.push_back(static_cast<int>(after.fanEdges.size()));
            computeFan(after, end, &fanEdges, &fanFaces, nullptr);
            after.fanEdges.insert(after.fanEdges.end(), fanEdges.begin(), fanEdges.end());
            after.fanFaces.insert(after.fanFaces.end(), fanFaces.begin(), fanFaces.end());
            char boundary = 0;
            for (int e : fanEdges)
                if (after.edgeFaceCount(e) < 2) boundary = 1;
            after.vertBoundary.push_back(boundary);
            v = end + 1;
        }
        after.fanStart.push_back(static_cast<int>(after.fanEdges.size()));
    }
    return true;
}

}  // namespace detail
}  // namespace mayasim
