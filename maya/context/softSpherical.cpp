// "Spherical" soft-selection distances: the nearest moved vertex in a straight line, by brute force or
// through kd-trees of single-precision points, one per symmetry side.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>

#include "context/softDistances.h"

namespace {

int movedCount(const softSearchInput& input) {
    return static_cast<int>(input.record.movedVertices.length());
}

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
