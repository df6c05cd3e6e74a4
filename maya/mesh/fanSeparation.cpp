// Separating the fans of faces that meet only at a vertex.
#include "mesh/fanSeparation.h"

#include <maya/MFnMesh.h>
#include <maya/MFnMeshData.h>
#include <maya/MIntArray.h>
#include <maya/MPointArray.h>

#include <map>
#include <numeric>
#include <utility>
#include <vector>

namespace {

int findRoot(std::vector<int>& parent, int i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
}

}  // namespace

bool separatePinchedFans(const MObject& mesh, MObject& separated) {
    MStatus status;
    MFnMesh fn(mesh, &status);
    if (!status) return false;
    MIntArray counts, connects;
    fn.getVertices(counts, connects);
    MPointArray points;
    fn.getPoints(points, MSpace::kObject);
    const int vertexCount = static_cast<int>(points.length());

    // Corners, one per face vertex; two corners of one vertex are in the same fan when their faces
    // share an edge at it (the same neighbour on either side).
    const int cornerCount = static_cast<int>(connects.length());
    std::vector<int> parent(cornerCount);
    std::iota(parent.begin(), parent.end(), 0);
    std::map<std::pair<int, int>, int> cornerAtEdge;  // (vertex, neighbour) -> a corner of the vertex
    int first = 0;
    for (unsigned f = 0; f < counts.length(); ++f) {
        const int n = counts[f];
        for (int k = 0; k < n; ++k) {
            const int corner = first + k;
            const int v = connects[corner];
            if (v < 0 || v >= vertexCount) return false;
            for (int neighbour : {connects[first + (k + 1) % n], connects[first + (k + n - 1) % n]}) {
                auto [it, added] = cornerAtEdge.emplace(std::make_pair(v, neighbour), corner);
                if (!added) parent[findRoot(parent, corner)] = findRoot(parent, it->second);
            }
        }
        first += n;
    }

    // The first fan met at a vertex keeps it; each further fan gets a new vertex.
    std::vector<int> fanOfVertex(vertexCount, -1);
    std::map<int, int> vertexOfFan;
    MIntArray newConnects = connects;
    MPointArray newPoints = points;
    for (int corner = 0; corner < cornerCount; ++corner) {
        const int v = connects[corner];
        const int fan = findRoot(parent, corner);
        if (fanOfVertex[v] < 0) fanOfVertex[v] = fan;
        if (fanOfVertex[v] == fan) continue;
        auto [it, added] = vertexOfFan.emplace(fan, static_cast<int>(newPoints.length()));
        if (added) newPoints.append(points[v]);
        newConnects[corner] = it->second;
    }
    if (vertexOfFan.empty()) return false;

    MFnMeshData data;
    MObject result = data.create();
    MFnMesh built;
    built.create(static_cast<int>(newPoints.length()), static_cast<int>(counts.length()), newPoints, counts,
                 newConnects, result, &status);
    if (!status) return false;
    separated = result;
    return true;
}
