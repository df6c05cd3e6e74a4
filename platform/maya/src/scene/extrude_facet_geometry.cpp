// polyExtrudeFacet's output: regions of faces moved along their normal, joined to their old border.
#include <algorithm>
#include <map>
#include <memory>

#include "operation_builds.h"
#include "scene.h"

namespace mayasim {
namespace detail {

namespace {

// The faces of `faces` split into regions joined by edges (each face alone when not `together`).
std::vector<std::vector<int>> faceRegions(const MeshTopology& topo, const std::vector<int>& faces,
                                          bool together) {
    std::vector<std::vector<int>> regions;
    if (!together) {
        for (int f : faces) regions.push_back({f});
        return regions;
    }
    std::vector<char> chosen(topo.numFaces(), 0), seen(topo.numFaces(), 0);
    for (int f : faces) chosen[f] = 1;
    for (int start : faces) {
        if (seen[start]) continue;
        std::vector<int> region{start};
        seen[start] = 1;
        for (size_t i = 0; i < region.size(); ++i) {
            const int f = region[i];
            for (int c = topo.faceStart[f]; c < topo.faceStart[f + 1]; ++c) {
                const int e = topo.faceEdges[c];
                for (int k = topo.edgeFaceStart[e]; k < topo.edgeFaceStart[e + 1]; ++k) {
                    const int g = topo.edgeFaces[k];
                    if (chosen[g] && !seen[g]) seen[g] = 1, region.push_back(g);
                }
            }
        }
        std::sort(region.begin(), region.end());
        regions.push_back(region);
    }
    return regions;
}

// Where a region's points go: inner vertices move in place, each border vertex has one copy per row
// (`rows` output ids after it). The normal and centre come from the input the plan was made for;
// points are placed again only while that input stays as it was. A region whose faces' normals cancel
// out (every face of a closed shell) has no one direction to move along: each of its vertices moves
// along its own, so that the shell is offset outward (`along`, per vertex, for a local Z of 1).
struct Region {
    std::vector<int> inner;
    std::vector<int> border;  // per border vertex: the vertex, then its row copies
    Vec3 normal, centre;
    std::map<int, Vec3> along;  // empty unless the normals cancel out
};

struct FacetPlan {
    int rows = 1;
    std::vector<Region> regions;
};

// The face's Newell vector: its normal scaled by twice its area.
Vec3 newellVector(const MeshData& input, int f) {
    const MeshTopology& topo = input.topo;
    const std::vector<Vec3>& p = input.points;
    Vec3 normal{0, 0, 0};
    for (int c = topo.faceStart[f], end = topo.faceStart[f + 1]; c < end; ++c) {
        const Vec3& a = p[topo.faceVerts[c]];
        const Vec3& b = p[topo.faceVerts[c + 1 < end ? c + 1 : topo.faceStart[f]]];
        normal.x += (a.y - b.y) * (a.z + b.z);
        normal.y += (a.z - b.z) * (a.x + b.x);
        normal.z += (a.x - b.x) * (a.y + b.y);
    }
    return normal;
}

// Each vertex's way out of a region whose normals cancel: the average of its faces' unit normals,
// lengthened so that its faces move by about the local Z (a cube's corner goes along the diagonal far
// enough for each side to move by the whole distance), at most four times.
void vertexDirections(const MeshData& input, const std::vector<int>& faces, Region& r) {
    const MeshTopology& topo = input.topo;
    std::map<int, std::vector<Vec3>> normalsAt;
    for (int f : faces) {
        const Vec3 n = newellVector(input, f);
        const double length = vectorLength(n);
        if (!(length > 0)) continue;  // a face without area shows no way out
        for (int c = topo.faceStart[f]; c < topo.faceStart[f + 1]; ++c)
            normalsAt[topo.faceVerts[c]].push_back(n * (1.0 / length));
    }
    for (const auto& [v, normals] : normalsAt) {
        Vec3 sum{0, 0, 0};
        for (const Vec3& n : normals) sum = sum + n;
        const double length = vectorLength(sum);
        if (!(length > 0)) continue;
        const Vec3 way = sum * (1.0 / length);
        double facing = 0;
        for (const Vec3& n : normals) facing += dot(way, n);
        facing /= static_cast<double>(normals.size());
        r.along[v] = way * (1.0 / std::max(facing, 0.25));
    }
}

// The region's normal (the sum of its faces' Newell vectors) and centre (the average of its vertices);
// where the faces' normals cancel out, each vertex's own way out.
void measureRegion(const MeshData& input, const std::vector<int>& faces, const std::vector<int>& verts,
                   Region& r) {
    const std::vector<Vec3>& p = input.points;
    Vec3 normal{0, 0, 0}, centre{0, 0, 0};
    double areas = 0;
    for (int f : faces) {
        const Vec3 n = newellVector(input, f);
        normal = normal + n;
        areas += vectorLength(n);
    }
    const double n = vectorLength(normal);
    r.normal = n > 0 ? normal * (1.0 / n) : normal;
    if (!(n > areas * 1e-9)) vertexDirections(input, faces, r);
    for (int v : verts) centre = centre + p[v];
    r.centre = centre * (1.0 / static_cast<double>(verts.size()));
}

void placeFacets(const FacetPlan& plan, const SceneNode* node, const MeshData& input,
                 std::vector<Vec3>& points) {
    const double lift = nodeAttr(node, "localTranslateZ", 0), inset = nodeAttr(node, "offset", 0);
    const std::vector<Vec3>& p = input.points;
    const int stride = plan.rows + 1;
    for (const Region& r : plan.regions) {
        const Vec3 centre = r.centre;
        auto moved = [&](int v) {
            const Vec3& q = p[v];
            Vec3 up = r.normal * lift;
            if (!r.along.empty()) {
                const auto way = r.along.find(v);
                up = way == r.along.end() ? Vec3{0, 0, 0} : way->second * lift;
            }
            if (inset == 0) return q + up;
            const Vec3 in = centre - q;
            const double d = vectorLength(in);
            return d > 0 ? q + in * (std::min(inset, d) / d) + up : q + up;
        };
        for (int v : r.inner) points[v] = moved(v);
        for (size_t i = 0; i < r.border.size(); i += stride) {
            const Vec3& from = p[r.border[i]];
            const Vec3 way = moved(r.border[i]) - from;
            for (int k = 1; k <= plan.rows; ++k)
                points[r.border[i + k]] = from + way * (static_cast<double>(k) / plan.rows);
        }
    }
}

}  // namespace

OperationBuild extrudeFacets(const SceneNode* node, const MeshData& input) {
    const MeshTopology& topo = input.topo;
    const std::vector<int> faces = nodeComponentIds(node, topo.numFaces());
    if (faces.empty()) return passThrough(input);

    auto plan = std::make_shared<FacetPlan>();
    plan->rows = countAttr(node, "divisions", 1, 1);
    const int rows = plan->rows;
    long long corners = 0;
    for (int f : faces) corners += topo.faceSize(f);
    if (addsTooMuch(corners * rows)) return passThrough(input);
    std::vector<Vec3> points = input.points;
    std::vector<int> counts(topo.numFaces()), connects = topo.faceVerts;
    for (int f = 0; f < topo.numFaces(); ++f) counts[f] = topo.faceSize(f);
    std::vector<int> sideCounts, sideConnects;

    for (std::vector<int>& faceList : faceRegions(topo, faces, nodeAttr(node, "keepFacesTogether", 1) != 0)) {
        Region region;
        // Region faces on each edge: one makes a border edge.
        std::map<int, int> onEdge;
        std::map<int, int> copyAt;  // border vertex -> its first entry in region.border
        std::vector<int> verts;
        for (int f : faceList)
            for (int c = topo.faceStart[f]; c < topo.faceStart[f + 1]; ++c) {
                ++onEdge[topo.faceEdges[c]];
                verts.push_back(topo.faceVerts[c]);
            }
        std::sort(verts.begin(), verts.end());
        verts.erase(std::unique(verts.begin(), verts.end()), verts.end());
        for (int f : faceList)
            for (int c = topo.faceStart[f]; c < topo.faceStart[f + 1]; ++c) {
                const int e = topo.faceEdges[c];
                if (onEdge[e] != 1) continue;
                for (int v : {topo.edgeVerts[2 * e], topo.edgeVerts[2 * e + 1]}) {
                    if (copyAt.count(v)) continue;
                    copyAt[v] = static_cast<int>(region.border.size());
                    region.border.push_back(v);
                    for (int k = 1; k <= rows; ++k) {
                        region.border.push_back(static_cast<int>(points.size()));
                        points.push_back(Vec3{});
                    }
                }
            }
        for (int v : verts)
            if (!copyAt.count(v)) region.inner.push_back(v);
        auto copy = [&](int v, int k) { return region.border[copyAt.at(v) + k]; };
        for (int f : faceList)
            for (int c = topo.faceStart[f]; c < topo.faceStart[f + 1]; ++c) {
                const int v = topo.faceVerts[c];
                if (copyAt.count(v)) connects[c] = copy(v, rows);
                if (onEdge[topo.faceEdges[c]] != 1) continue;
                const int w = topo.faceVerts[topo.nextCorner(c)];
                for (int k = 0; k < rows; ++k) {
                    sideCounts.push_back(4);
                    sideConnects.insert(sideConnects.end(),
                                        {copy(v, k), copy(w, k), copy(w, k + 1), copy(v, k + 1)});
                }
            }
        measureRegion(input, faceList, verts, region);
        plan->regions.push_back(std::move(region));
    }
    counts.insert(counts.end(), sideCounts.begin(), sideCounts.end());
    connects.insert(connects.end(), sideConnects.begin(), sideConnects.end());
    OperationBuild build;
    build.place = [plan](const SceneNode* n, const MeshData& in, std::vector<Vec3>& pts) {
        placeFacets(*plan, n, in, pts);
    };
    finishBuild(build, node, input, std::move(points), counts, std::move(connects));
    return build;
}

}  // namespace detail
}  // namespace mayasim
