// polyExtrudeVertex's output: each vertex's corners cut off and joined to it by rows of quads that end
// in a triangle at the vertex.
#include <algorithm>
#include <map>
#include <memory>

#include "operation_builds.h"

namespace mayasim {
namespace detail {

namespace {

// One vertex: its edges' far ends and the ids of each edge's ring points, row 0 on the edge.
struct TipPlan {
    int vertex;
    std::vector<int> far;
    std::vector<std::vector<int>> rings;
};

}  // namespace

OperationBuild extrudeVertices(const SceneNode* node, const MeshData& input) {
    const MeshTopology& topo = input.topo;
    std::vector<int> verts;
    for (int v : nodeComponentIds(node, topo.numVertices))
        if (topo.vertCornerStart[v + 1] > topo.vertCornerStart[v]) verts.push_back(v);
    if (verts.empty()) return passThrough(input);
    const int rows = countAttr(node, "divisions", 1, 1);
    long long corners = 0;
    for (int v : verts) corners += topo.vertCornerStart[v + 1] - topo.vertCornerStart[v];
    if (addsTooMuch(2 * corners * rows)) return passThrough(input);
    std::vector<Vec3> points = input.points;
    auto plan = std::make_shared<std::vector<TipPlan>>();
    std::map<int, std::vector<int>> cornerSeq;
    // A row between two rings is a quad, not two triangles: the diagonal of a split would have to favour
    // one edge of the corner over the other, which only the winding tells apart, so a mirror pair of
    // vertices (or one vertex on the mirror plane) would get crossed diagonals.
    std::vector<int> rowCounts, rowFaces;
    for (int v : verts) {
        TipPlan tip{v, {}, {}};
        std::map<int, int> ringOf;  // edge -> its entry in tip.rings
        auto ring = [&](int e) -> const std::vector<int>& {
            auto it = ringOf.find(e);
            if (it != ringOf.end()) return tip.rings[it->second];
            ringOf[e] = static_cast<int>(tip.rings.size());
            tip.far.push_back(topo.edgeVerts[2 * e] == v ? topo.edgeVerts[2 * e + 1] : topo.edgeVerts[2 * e]);
            std::vector<int> ids;
            for (int r = 0; r < rows; ++r) {
                ids.push_back(static_cast<int>(points.size()));
                points.push_back(Vec3{});
            }
            tip.rings.push_back(ids);
            return tip.rings.back();
        };
        for (int k = topo.vertCornerStart[v]; k < topo.vertCornerStart[v + 1]; ++k) {
            const int c = topo.vertCorners[k];
            const std::vector<int> a = ring(topo.faceEdges[topo.prevCorner(c)]);
            const std::vector<int> b = ring(topo.faceEdges[c]);
            cornerSeq[c] = {a[0], b[0]};
            for (int r = 0; r + 1 < rows; ++r) {
                rowCounts.push_back(4);
                rowFaces.insert(rowFaces.end(), {b[r], a[r], a[r + 1], b[r + 1]});
            }
            rowCounts.push_back(3);
            rowFaces.insert(rowFaces.end(), {b[rows - 1], a[rows - 1], v});
        }
        plan->push_back(std::move(tip));
    }
    std::vector<int> counts, connects;
    writeFacesReplacingCorners(topo, cornerSeq, counts, connects);
    counts.insert(counts.end(), rowCounts.begin(), rowCounts.end());
    connects.insert(connects.end(), rowFaces.begin(), rowFaces.end());
    OperationBuild build;
    build.place = [plan, rows](const SceneNode* n, const MeshData& in, std::vector<Vec3>& pts) {
        const double width = nodeAttr(n, "width", 0.5), lift = nodeAttr(n, "length", 0);
        for (const TipPlan& tip : *plan) {
            const Vec3 from = in.points[tip.vertex];
            const Vec3 top = from + vertexNormal(in, tip.vertex) * lift;
            pts[tip.vertex] = top;
            for (size_t i = 0; i < tip.far.size(); ++i) {
                const Vec3 base = from + (in.points[tip.far[i]] - from) * width;
                for (int r = 0; r < rows; ++r)
                    pts[tip.rings[i][r]] = base + (top - base) * (static_cast<double>(r) / rows);
            }
        }
    };
    finishBuild(build, node, input, std::move(points), counts, std::move(connects));
    if (build.place) build.selectVertices = verts;  // the tips keep their vertices' ids
    return build;
}

}  // namespace detail
}  // namespace mayasim
