// polyExtrudeEdge's output: a quad on each edge to a moved copy of it.
#include <algorithm>
#include <map>
#include <memory>

#include "operation_builds.h"

namespace mayasim {
namespace detail {

OperationBuild extrudeEdges(const SceneNode* node, const MeshData& input) {
    const MeshTopology& topo = input.topo;
    std::vector<int> edges;
    // Edges without a face are dropped, because the loop below reads each edge's first face to
    // orient the quad. If none remain, the input passes through unchanged.
    for (int e : nodeComponentIds(node, topo.numEdges()))
        if (topo.edgeFaceCount(e) > 0) edges.push_back(e);
    if (edges.empty()) return passThrough(input);
    const bool together = nodeAttr(node, "keepFacesTogether", 1) != 0;
    std::vector<Vec3> points = input.points;
    std::vector<int> counts(topo.numFaces()), connects = topo.faceVerts;
    for (int f = 0; f < topo.numFaces(); ++f) counts[f] = topo.faceSize(f);
    // Pairs of (copy, the vertex it copies).
    auto copies = std::make_shared<std::vector<std::pair<int, int>>>();
    std::map<int, int> shared;
    // With keepFacesTogether, edges that meet at a vertex share its copy and their quads stay
    // joined; otherwise each edge gets its own. Two edges meeting at one vertex make three copies
    // together and four apart.
    auto copyOf = [&](int v) {
        if (together) {
            auto it = shared.find(v);
            if (it != shared.end()) return it->second;
        }
        const int id = static_cast<int>(points.size());
        // Only the id matters here; the zero point is a placeholder until build.place sets the
        // position.
        points.push_back(Vec3{});
        copies->emplace_back(id, v);
        if (together) shared[v] = id;
        return id;
    };
    std::vector<std::pair<int, int>> tops;
    for (int e : edges) {
        // The quad runs against the edge's first face.
        const int f = topo.edgeFaces[topo.edgeFaceStart[e]];
        // The face's own corner order replaces the stored order of the ends. If the face runs 4 to
        // 5 and the copies are 8 and 9, the quad is 5, 4, 8, 9: it runs 5 to 4 along the shared
        // edge, so both faces agree on their winding.
        int a = topo.edgeVerts[2 * e], b = topo.edgeVerts[2 * e + 1];
        for (int c = topo.faceStart[f]; c < topo.faceStart[f + 1]; ++c)
            if (topo.faceEdges[c] == e) a = topo.faceVerts[c], b = topo.faceVerts[topo.nextCorner(c)];
        const int ca = copyOf(a), cb = copyOf(b);
        counts.push_back(4);
        connects.insert(connects.end(), {b, a, ca, cb});
        tops.emplace_back(ca, cb);
    }
    OperationBuild build;
    // The lambda holds `copies` by shared pointer because it outlives this function. Each position
    // is worked out from the input point, so placing again with another translate does not add to
    // the earlier move.
    build.place = [copies](const SceneNode* n, const MeshData& in, std::vector<Vec3>& pts) {
        const Vec3 move{nodeAttr(n, "translateX", 0), nodeAttr(n, "translateY", 0),
                        nodeAttr(n, "translateZ", 0)};
        for (const auto& [id, v] : *copies) pts[id] = in.points[v] + move;
    };
    finishBuild(build, node, input, std::move(points), counts, std::move(connects));
    // The moved copies of the edges are what the user goes on with.
    if (build.place)
        for (const auto& [a, b] : tops) build.selectEdges.push_back(edgeBetween(build.mesh->topo, a, b));
    return build;
}

}  // namespace detail
}  // namespace mayasim
