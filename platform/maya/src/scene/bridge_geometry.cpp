// polyBridgeEdge's output: two border groups joined by rows of quads (two face regions: their
// faces go first, and their borders are bridged).
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "face_deletion.h"
#include "operation_builds.h"
#include "operation_geometry.h"

namespace mayasim {
namespace detail {

namespace {

// A group of connected border edges as its vertices in the direction its faces run; `closed` when
// the last vertex joins the first. False for a group that is not one simple chain or loop.
bool borderChain(const MeshTopology& topo, const std::vector<int>& edges, std::vector<int>& verts,
                 bool& closed) {
    std::map<int, int> next;  // vertex -> the next one along its face
    std::map<int, int> entering;
    for (int e : edges) {
        const int f = topo.edgeFaces[topo.edgeFaceStart[e]];
        int a = -1, b = -1;
        for (int c = topo.faceStart[f]; c < topo.faceStart[f + 1]; ++c)
            if (topo.faceEdges[c] == e) a = topo.faceVerts[c], b = topo.faceVerts[topo.nextCorner(c)];
        if (a < 0 || next.count(a) || entering.count(b)) return false;
        next[a] = b;
        entering[b] = a;
    }
    int start = next.begin()->first;
    for (const auto& [a, b] : next)
        if (!entering.count(a)) start = a;
    closed = entering.count(start) != 0;
    verts = {start};
    for (int v = next[start]; verts.size() <= edges.size(); v = next[v]) {
        if (v == start) break;
        verts.push_back(v);
        if (!next.count(v)) break;
    }
    return verts.size() == edges.size() + (closed ? 0 : 1);
}

Vec3 rotateAbout(const Vec3& p, const Vec3& axis, double angle) {
    const Vec3 k = axis;
    const double c = std::cos(angle), s = std::sin(angle), d = k.x * p.x + k.y * p.y + k.z * p.z;
    const Vec3 cross{k.y * p.z - k.z * p.y, k.z * p.x - k.x * p.z, k.x * p.y - k.y * p.x};
    return p * c + cross * s + k * (d * (1 - c));
}

// The border edges given on `topo` in two groups of connected edges; false unless there are two.
bool twoGroups(const MeshTopology& topo, const std::vector<int>& edges,
               std::vector<std::vector<int>>& groups) {
    std::vector<char> used(edges.size(), 0);
    auto touches = [&](int a, int b) {
        return topo.edgeVerts[2 * a] == topo.edgeVerts[2 * b] ||
               topo.edgeVerts[2 * a] == topo.edgeVerts[2 * b + 1] ||
               topo.edgeVerts[2 * a + 1] == topo.edgeVerts[2 * b] ||
               topo.edgeVerts[2 * a + 1] == topo.edgeVerts[2 * b + 1];
    };
    for (size_t i = 0; i < edges.size(); ++i) {
        if (used[i]) continue;
        std::vector<int> group{edges[i]};
        used[i] = 1;
        for (size_t g = 0; g < group.size(); ++g)
            for (size_t j = 0; j < edges.size(); ++j)
                if (!used[j] && touches(group[g], edges[j])) used[j] = 1, group.push_back(edges[j]);
        groups.push_back(group);
    }
    return groups.size() == 2;
}

// The mesh left when the faces go (face_deletion.h), the edges around the holes they leave, and for
// each vertex left its id in `input`.
bool deleteRegions(const MeshData& input, const std::vector<int>& faces, MeshData& left,
                   std::vector<int>& border, std::vector<int>& original) {
    const MeshTopology& topo = input.topo;
    std::vector<char> gone(topo.numFaces(), 0);
    for (int f : faces) gone[f] = 1;
    FacesLeft kept = facesLeft(input, gone);
    original.assign(kept.points.size(), -1);
    for (int v = 0; v < topo.numVertices; ++v)
        if (kept.vertexMap[v] >= 0) original[kept.vertexMap[v]] = v;
    if (!setMeshFaces(left, std::move(kept.points), kept.counts, std::move(kept.connects))) return false;
    for (int e = 0; e < topo.numEdges(); ++e) {
        int deleted = 0;
        for (int k = topo.edgeFaceStart[e]; k < topo.edgeFaceStart[e + 1]; ++k)
            deleted += gone[topo.edgeFaces[k]];
        if (deleted == 0 || deleted == topo.edgeFaceCount(e)) continue;
        const int a = kept.vertexMap[topo.edgeVerts[2 * e]], b = kept.vertexMap[topo.edgeVerts[2 * e + 1]];
        const int edge = edgeBetween(left.topo, a, b);
        if (edge >= 0 && left.topo.edgeFaceCount(edge) == 1) border.push_back(edge);
    }
    return true;
}

// The rows between the groups: ids of the new points, and the two groups as input vertex ids.
struct BridgePlan {
    std::vector<int> near, far;
    std::vector<std::vector<int>> rows;
};

void placeBridge(const BridgePlan& plan, const SceneNode* node, const MeshData& input,
                 std::vector<Vec3>& points) {
    if (plan.rows.empty()) return;
    const double twist = nodeAttr(node, "twist", 0), taper = nodeAttr(node, "taper", 1);
    const bool curved = nodeAttr(node, "curveType", 0) != 0;
    const std::vector<Vec3>& p = input.points;
    const size_t n = plan.near.size();
    Vec3 c0{0, 0, 0}, c1{0, 0, 0};
    for (size_t j = 0; j < n; ++j) c0 = c0 + p[plan.near[j]], c1 = c1 + p[plan.far[j]];
    c0 = c0 * (1.0 / n), c1 = c1 * (1.0 / n);
    Vec3 axis = c1 - c0;
    const double span = vectorLength(axis);
    if (span > 0) axis = axis * (1.0 / span);
    const size_t count = plan.rows.size();
    for (size_t r = 1; r <= count; ++r) {
        const double t = static_cast<double>(r) / (count + 1);
        const double bulge = std::sin(3.14159265358979323846 * t);
        const Vec3 centre = c0 + (c1 - c0) * t;
        for (size_t j = 0; j < n; ++j) {
            const Vec3 a = p[plan.near[j]] - c0, b = p[plan.far[j]] - c1;
            Vec3 offset = (a + (b - a) * t) * (1 + (taper - 1) * bulge);
            offset = rotateAbout(offset, axis, twist * t);
            // Curved rows bow out from the line between the centres.
            if (curved) offset = offset * (1 + 0.25 * bulge);
            points[plan.rows[r - 1][j]] = centre + offset;
        }
    }
}

// The two groups a bridge joins, as vertices of `base` (the input, or what is left of it once the
// node's faces go), each in the direction its faces run.
struct BridgeSides {
    MeshData left;
    const MeshData* base = nullptr;
    std::vector<int> p, q;
    std::vector<int> original;  // for each vertex of `left`, its id in the input
    bool closed = false;

    int inInput(int v) const { return original.empty() ? v : original[v]; }
};

bool bridgeSides(const SceneNode* node, const MeshData& input, BridgeSides& sides) {
    const std::vector<int> faces = nodeFaceIds(node, input.topo.numFaces());
    std::vector<int> edges;
    sides.base = &input;
    if (!faces.empty()) {
        if (!deleteRegions(input, faces, sides.left, edges, sides.original)) return false;
        sides.base = &sides.left;
    }
    const MeshTopology& topo = sides.base->topo;
    for (int e : nodeComponentIds(node, topo.numEdges()))
        if (faces.empty() && topo.edgeFaceCount(e) == 1) edges.push_back(e);
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::vector<std::vector<int>> groups;
    if (!twoGroups(topo, edges, groups) || groups[0].size() != groups[1].size()) return false;
    bool closedQ = false;
    if (!borderChain(topo, groups[0], sides.p, sides.closed) ||
        !borderChain(topo, groups[1], sides.q, closedQ))
        return false;
    return sides.closed == closedQ;
}

// The far vertex that pairs with near vertex j: the far side runs against the near one, and around
// loops `turn` moves where the pairing starts.
int farPartner(const BridgeSides& sides, int j, int turn) {
    const int n = static_cast<int>(sides.p.size());
    return sides.closed ? sides.q[((turn - j) % n + n) % n] : sides.q[n - 1 - j];
}

}  // namespace

int bridgeAlignment(const SceneNode* node, const MeshData& input, const std::vector<Vec3>& points) {
    BridgeSides sides;
    if (points.size() != input.points.size() || !bridgeSides(node, input, sides) || !sides.closed) return 0;
    // Two loops pair where the joining edges are shortest in all: a bridge between loops that face
    // each other (or a mirrored pair) comes out untwisted, whichever vertex each loop's ids start at.
    const int n = static_cast<int>(sides.p.size());
    int best = 0;
    double shortest = 0;
    for (int turn = 0; turn < n; ++turn) {
        double length = 0;
        for (int j = 0; j < n; ++j)
            length += vectorLength(points[sides.inInput(sides.p[j])] -
                                   points[sides.inInput(farPartner(sides, j, turn))]);
        // Within a rounding of the shortest, the earliest turn keeps its place.
        if (turn == 0 || length < shortest * (1 - 1e-12)) best = turn, shortest = length;
    }
    return best;
}

OperationBuild bridgeBorders(const SceneNode* node, const MeshData& input) {
    BridgeSides sides;
    if (!bridgeSides(node, input, sides)) return passThrough(input);
    const MeshTopology& topo = sides.base->topo;
    const std::vector<int>& p = sides.p;
    const int n = static_cast<int>(p.size());
    // Around loops "bridgeOffset" turns the pairing on from where the node's alignment starts it.
    const double turn = nodeAttr(node, "bridgeOffset", 0);
    const double aligned = nodeAttr(node, kBridgeAlignmentAttr, 0);
    int shift = 0;
    if (sides.closed && std::isfinite(turn)) shift += static_cast<int>(std::fmod(std::trunc(turn), n));
    if (sides.closed && std::isfinite(aligned)) shift += static_cast<int>(std::fmod(std::trunc(aligned), n));
    std::vector<int> far(n);
    for (int j = 0; j < n; ++j) far[j] = farPartner(sides, j, shift);
    const int rowCount = countAttr(node, "divisions", 0, 0);
    if (addsTooMuch(static_cast<long long>(n) * (rowCount + 1LL))) return passThrough(input);

    auto plan = std::make_shared<BridgePlan>();
    std::vector<Vec3> points = sides.base->points;
    for (int j = 0; j < n; ++j)
        plan->near.push_back(sides.inInput(p[j])), plan->far.push_back(sides.inInput(far[j]));
    std::vector<std::vector<int>> row{p};
    for (int r = 1; r <= rowCount; ++r) {
        std::vector<int> ids;
        for (int j = 0; j < n; ++j) {
            ids.push_back(static_cast<int>(points.size()));
            points.push_back(Vec3{});
        }
        plan->rows.push_back(ids);
        row.push_back(ids);
    }
    row.push_back(far);
    std::vector<int> counts(topo.numFaces()), connects = topo.faceVerts;
    for (int f = 0; f < topo.numFaces(); ++f) counts[f] = topo.faceSize(f);
    const int spans = sides.closed ? n : n - 1;
    for (size_t k = 0; k + 1 < row.size(); ++k)
        for (int j = 0; j < spans; ++j) {
            const int j1 = (j + 1) % n;
            counts.push_back(4);
            connects.insert(connects.end(), {row[k][j1], row[k][j], row[k + 1][j], row[k + 1][j1]});
        }
    OperationBuild build;
    build.place = [plan](const SceneNode* nd, const MeshData& in, std::vector<Vec3>& pts) {
        placeBridge(*plan, nd, in, pts);
    };
    finishBuild(build, node, input, std::move(points), counts, std::move(connects));
    return build;
}

}  // namespace detail
}  // namespace mayasim
