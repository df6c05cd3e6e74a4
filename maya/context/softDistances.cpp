// The soft-selection distance searches: shortest paths over the surface and the nearest moved vertex in
// a straight line, by brute force or through kd-trees.
#include "context/softDistances.h"

#include <maya/MFnMesh.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <memory>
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

double distanceBetween(const MPoint& a, const MPoint& b) {
    const double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

int movedCount(const softSearchInput& input) {
    return static_cast<int>(input.record.movedVertices.length());
}

}  // namespace

// Dijkstra's order settles each vertex at its shortest-path value, the same value the repeated passes
// of a label-correcting search end with.
void surfaceSoftDistances(const softSearchInput& input, bool alongEdges, bool fullDistances, double radius,
                          double* distances) {
    const zemMeshRecord& record = input.record;
    const int n = static_cast<int>(record.startPoints.length());
    using entry = std::pair<double, int>;
    std::priority_queue<entry, std::vector<entry>, std::greater<entry>> queue;
    for (int i = 0; i < movedCount(input); ++i) {
        const int v = record.movedVertices[i];
        if (v < 0 || v >= n) continue;
        distances[v] = 0.0;
        queue.push({0.0, v});
    }
    cornerTables t;
    if (queue.empty() || !buildCornerTables(record.path, n, t)) return;
    const MPoint* start = &record.startPoints[0];
    const bool seamBarrier = !input.sides.empty();

    while (!queue.empty()) {
        const entry top = queue.top();
        queue.pop();
        const int p = top.second;
        if (top.first > distances[p]) continue;  // dropped again after this entry was queued
        // An unmoved seam vertex hands nothing on to either side: a side is reached only from moved
        // vertices on that side or on the seam.
        const bool seamGate = seamBarrier && input.sides[p] == 0 && !input.moved[p];
        auto relax = [&](int q) {
            if (seamGate && input.sides[q] > 0) return;
            const double d = distances[p] + distanceBetween(start[q], start[p]);
            if (d < distances[q] && (fullDistances || d <= radius)) {
                distances[q] = d;
                queue.push({d, q});
            }
        };
        for (int k = t.vertexStart[p]; k < t.vertexStart[p + 1]; ++k) {
            const int c = t.vertexCorners[k], f = t.cornerFace[c];
            const int first = t.faceStart[f], end = t.faceStart[f + 1];
            if (alongEdges) {
                relax(t.cornerVertex[c == first ? end - 1 : c - 1]);
                relax(t.cornerVertex[c + 1 == end ? first : c + 1]);
            } else {
                for (int j = first; j < end; ++j) relax(t.cornerVertex[j]);
            }
        }
    }
}

namespace {

// Whether a moved vertex counts for a vertex: off the symmetry mesh always; on it when one of the two
// is on the seam or unassigned, or both are on one side.
bool sidesMeet(const softSearchInput& input, int vertex, int movedVertex) {
    if (input.sides.empty()) return true;
    const int a = input.sides[vertex], b = input.sides[movedVertex];
    return a < 1 || b < 1 || a == b;
}

void sphericalByBruteForce(const softSearchInput& input, double* distances) {
    const zemMeshRecord& record = input.record;
    const int n = static_cast<int>(record.startPoints.length());
    const MPoint* start = &record.startPoints[0];
    for (int v = 0; v < n; ++v) {
        if (input.moved[v]) continue;
        double best = DBL_MAX;
        for (int i = 0; i < movedCount(input); ++i) {
            const int m = record.movedVertices[i];
            if (m < 0 || m >= n || !sidesMeet(input, v, m)) continue;
            const double dx = start[v].x - start[m].x, dy = start[v].y - start[m].y,
                         dz = start[v].z - start[m].z;
            best = std::min(best, dx * dx + dy * dy + dz * dz);
        }
        if (best < DBL_MAX) distances[v] = std::sqrt(best);
    }
}

// The moved vertices of one group (seam or unassigned, side 1, side 2) as a tree of single-precision
// points; the points are freed with it.
struct groupTree {
    kdPointArray points = nullptr;
    std::unique_ptr<KTTree> tree;
    ~groupTree() {
        tree.reset();
        ktFreePoints(points);
    }
};

int groupOfSide(int side) {
    return side == 1 || side == 2 ? side : 0;
}

void buildGroupTrees(const softSearchInput& input, groupTree (&trees)[3]) {
    const zemMeshRecord& record = input.record;
    const int n = static_cast<int>(record.startPoints.length());
    std::vector<int> members[3];
    for (int i = 0; i < movedCount(input); ++i) {
        const int m = record.movedVertices[i];
        if (m < 0 || m >= n) continue;
        members[input.sides.empty() ? 0 : groupOfSide(input.sides[m])].push_back(m);
    }
    for (int g = 0; g < 3; ++g) {
        const int count = static_cast<int>(members[g].size());
        if (count == 0) continue;
        trees[g].points = ktAllocPoints(count, 3);
        for (int i = 0; i < count; ++i) {
            const MPoint& p = record.startPoints[members[g][i]];
            trees[g].points[i][0] = static_cast<float>(p.x);
            trees[g].points[i][1] = static_cast<float>(p.y);
            trees[g].points[i][2] = static_cast<float>(p.z);
        }
        trees[g].tree.reset(new KTTree(trees[g].points, count, 3, 1, kKTDefault));
    }
}

// A vertex on a side asks its side's tree and the seam's; any other vertex asks all three.
void sphericalByTrees(const softSearchInput& input, double* distances) {
    groupTree trees[3];
    buildGroupTrees(input, trees);
    const zemMeshRecord& record = input.record;
    const int n = static_cast<int>(record.startPoints.length());
    for (int v = 0; v < n; ++v) {
        if (input.moved[v]) continue;
        const int side = input.sides.empty() ? 0 : groupOfSide(input.sides[v]);
        const MPoint& p = record.startPoints[v];
        const double query[3] = {p.x, p.y, p.z};
        double best = DBL_MAX;
        for (int g = 0; g < 3; ++g) {
            if (!trees[g].tree || (side != 0 && g != 0 && g != side)) continue;
            int index = -1;
            double squared = DBL_MAX;
            trees[g].tree->kNearestSearch(query, 1, &index, &squared, 0.0);
            if (index >= 0) best = std::min(best, squared);
        }
        if (best < DBL_MAX) distances[v] = std::sqrt(best);
    }
}

}  // namespace

void sphericalSoftDistances(const softSearchInput& input, double* distances) {
    const zemMeshRecord& record = input.record;
    const int n = static_cast<int>(record.startPoints.length());
    for (int i = 0; i < movedCount(input); ++i) {
        const int m = record.movedVertices[i];
        if (m >= 0 && m < n) distances[m] = 0.0;
    }
    if (n == 0) return;
    if (movedCount(input) > 20 && n > 2000)
        sphericalByTrees(input, distances);
    else
        sphericalByBruteForce(input, distances);
}
