// Soft-selection distances over the surface: shortest paths from the moved vertices along faces or along
// edges, over the start positions.
#include "context/softDistances.h"

#include <maya/MFnMesh.h>

#include <cmath>
#include <functional>
#include <queue>
#include <utility>

namespace {

// The mesh's face list turned around once per search, so that the search reads plain arrays: the
// corners meeting at each vertex, and the face of each corner.
struct cornerTables {
    std::vector<int> faceStart;      // per face its first corner, plus one entry past the last face
    std::vector<int> cornerVertex;   // per corner, its vertex
    std::vector<int> cornerFace;     // per corner, its face
    std::vector<int> vertexStart;    // per vertex its first entry of vertexCorners, plus one past the end
    std::vector<int> vertexCorners;  // the corners at each vertex, in face order
};

bool buildCornerTables(const MDagPath& path, int vertexCount, cornerTables& t) {
    MIntArray counts, connects;
    if (!MFnMesh(path).getVertices(counts, connects)) return false;
    const int faces = static_cast<int>(counts.length()), corners = static_cast<int>(connects.length());
    t.faceStart.assign(faces + 1, 0);
    t.cornerFace.resize(corners);
    for (int f = 0; f < faces; ++f) {
        t.faceStart[f + 1] = t.faceStart[f] + counts[f];
        if (t.faceStart[f + 1] > corners) return false;
        for (int c = t.faceStart[f]; c < t.faceStart[f + 1]; ++c) t.cornerFace[c] = f;
    }
    if (corners == 0) return false;
    t.cornerVertex.assign(&connects[0], &connects[0] + corners);
    t.vertexStart.assign(vertexCount + 1, 0);
    for (int v : t.cornerVertex) {
        if (v < 0 || v >= vertexCount) return false;  // the mesh changed since the snapshot
        ++t.vertexStart[v + 1];
    }
    for (int v = 0; v < vertexCount; ++v) t.vertexStart[v + 1] += t.vertexStart[v];
    t.vertexCorners.resize(corners);
    std::vector<int> fill(t.vertexStart.begin(), t.vertexStart.end() - 1);
    for (int c = 0; c < corners; ++c) t.vertexCorners[fill[t.cornerVertex[c]]++] = c;
    return true;
}

int movedCount(const softSearchInput& input) {
    return static_cast<int>(input.record.movedVertices.length());
}

// The neighbours of vertex p under the measure, handed to `visit` one by one (some twice): along edges
// the corners before and after p in each face around it, along faces every corner of those faces.
template <class Visit>
void forEachNeighbour(const cornerTables& t, bool alongEdges, int p, Visit visit) {
    for (int k = t.vertexStart[p]; k < t.vertexStart[p + 1]; ++k) {
        const int c = t.vertexCorners[k], f = t.cornerFace[c];
        const int first = t.faceStart[f], end = t.faceStart[f + 1];
        if (alongEdges) {
            visit(t.cornerVertex[c == first ? end - 1 : c - 1]);
            visit(t.cornerVertex[c + 1 == end ? first : c + 1]);
        } else {
            for (int j = first; j < end; ++j) visit(t.cornerVertex[j]);
        }
    }
}

// Every vertex's neighbours, once each, in one array made in index order: a search that settles every
// vertex then reads one short list per vertex instead of scattered corners and faces.
struct neighbourLists {
    std::vector<int> start;  // per vertex its first entry of `list`, plus one past the end
    std::vector<int> list;

    void build(const cornerTables& t, bool alongEdges) {
        const int n = static_cast<int>(t.vertexStart.size()) - 1;
        std::vector<int> seenBy(n, -1);
        start.assign(n + 1, 0);
        list.reserve(t.cornerVertex.size() * (alongEdges ? 1 : 2));
        for (int p = 0; p < n; ++p) {
            seenBy[p] = p;
            forEachNeighbour(t, alongEdges, p, [&](int q) {
                if (seenBy[q] == p) return;
                seenBy[q] = p;
                list.push_back(q);
            });
            start[p + 1] = static_cast<int>(list.size());
        }
    }
};

// A vertex's start position and distance side by side, so that a neighbour costs one memory read.
struct searchNode {
    double x, y, z, distance;
};

using searchEntry = std::pair<double, int>;
using searchQueue = std::priority_queue<searchEntry, std::vector<searchEntry>, std::greater<searchEntry>>;

// Dijkstra's order settles each vertex at its shortest-path value, the same value the repeated passes
// of a label-correcting search end with. `neighbours`(p, visit) hands p's neighbours to visit.
template <class Neighbours>
void settle(const softSearchInput& input, bool fullDistances, double radius, searchQueue& queue,
            std::vector<searchNode>& nodes, Neighbours neighbours) {
    const bool seamBarrier = !input.sides.empty();
    while (!queue.empty()) {
        const searchEntry top = queue.top();
        queue.pop();
        const int p = top.second;
        const searchNode from = nodes[p];
        if (top.first > from.distance) continue;  // dropped again after this entry was queued
        // An unmoved seam vertex hands nothing on to either side: a side is reached only from moved
        // vertices on that side or on the seam.
        const bool seamGate = seamBarrier && input.sides[p] == 0 && !input.moved[p];
        neighbours(p, [&](int q) {
            if (seamGate && input.sides[q] > 0) return;
            searchNode& to = nodes[q];
            const double dx = to.x - from.x, dy = to.y - from.y, dz = to.z - from.z;
            const double d = from.distance + std::sqrt(dx * dx + dy * dy + dz * dz);
            if (d < to.distance && (fullDistances || d <= radius)) {
                to.distance = d;
                queue.push({d, q});
            }
        });
    }
}

}  // namespace

// A full search reaches every vertex, so the neighbour lists pay for themselves; a bounded one settles
// only the vertices inside the radius and walks the corners of those alone.
void surfaceSoftDistances(const softSearchInput& input, bool alongEdges, bool fullDistances, double radius,
                          double* distances) {
    const zemMeshRecord& record = input.record;
    const int n = static_cast<int>(record.startPoints.length());
    searchQueue queue;
    for (int i = 0; i < movedCount(input); ++i) {
        const int v = record.movedVertices[i];
        if (v < 0 || v >= n) continue;
        distances[v] = 0.0;
        queue.push({0.0, v});
    }
    cornerTables t;
    if (queue.empty() || !buildCornerTables(record.path, n, t)) return;
    std::vector<searchNode> nodes(n);
    for (int v = 0; v < n; ++v) {
        const MPoint& p = record.startPoints[v];
        nodes[v] = {p.x, p.y, p.z, distances[v]};
    }
    if (fullDistances) {
        neighbourLists lists;
        lists.build(t, alongEdges);
        t = cornerTables();
        settle(input, true, radius, queue, nodes, [&](int p, auto visit) {
            for (int k = lists.start[p]; k < lists.start[p + 1]; ++k) visit(lists.list[k]);
        });
    } else {
        settle(input, false, radius, queue, nodes,
               [&](int p, auto visit) { forEachNeighbour(t, alongEdges, p, visit); });
    }
    for (int v = 0; v < n; ++v) distances[v] = nodes[v].distance;
}
