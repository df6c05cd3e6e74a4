// The geometry of the operation nodes.
#include "operation_geometry.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "merge_vertices.h"
#include "scene.h"

namespace mayasim {
namespace detail {

namespace {

double attr(const SceneNode* node, const char* name, double fallback) {
    auto it = node->attrs.find(name);
    return it == node->attrs.end() ? fallback : it->second;
}

double length(const Vec3& v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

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

MeshDataPtr extrudeFacets(const SceneNode* node, const MeshData& input) {
    const MeshTopology& topo = input.topo;
    std::vector<int> faces;
    for (int f : nodeVertexIds(node))
        if (f >= 0 && f < topo.numFaces()) faces.push_back(f);
    std::sort(faces.begin(), faces.end());
    faces.erase(std::unique(faces.begin(), faces.end()), faces.end());
    auto out = std::make_shared<MeshData>(input);
    if (faces.empty()) return out;

    const double lift = attr(node, "localTranslateZ", 0), inset = attr(node, "offset", 0);
    const int rows = std::max(1, static_cast<int>(attr(node, "divisions", 1)));
    std::vector<Vec3> points = input.points;
    std::vector<int> counts, connects;
    for (int f = 0; f < topo.numFaces(); ++f) counts.push_back(topo.faceSize(f));
    connects = topo.faceVerts;
    std::vector<int> sideCounts, sideConnects;

    for (const std::vector<int>& region : faceRegions(topo, faces, attr(node, "keepFacesTogether", 1) != 0)) {
        // Region faces on each edge: one makes a border edge.
        std::map<int, int> onEdge;
        std::map<int, Vec3> original;  // the region's vertices and where they were
        Vec3 normal{0, 0, 0}, centre{0, 0, 0};
        for (int f : region) {
            normal = normal + faceNormal(input, f) * faceArea(input, f);
            for (int c = topo.faceStart[f]; c < topo.faceStart[f + 1]; ++c) {
                ++onEdge[topo.faceEdges[c]];
                original[topo.faceVerts[c]] = input.points[topo.faceVerts[c]];
            }
        }
        const double n = length(normal);
        if (n > 0) normal = normal * (1.0 / n);
        for (const auto& v : original) centre = centre + v.second;
        centre = centre * (1.0 / static_cast<double>(original.size()));
        auto moved = [&](const Vec3& p) {
            Vec3 in = centre - p;
            const double d = length(in);
            const Vec3 shift = d > 0 ? in * (std::min(inset, d) / d) : Vec3{0, 0, 0};
            return p + shift + normal * lift;
        };
        // Each border vertex gets a copy per row (row 0 is the old vertex itself).
        std::map<int, std::vector<int>> copies;
        for (int f : region)
            for (int c = topo.faceStart[f]; c < topo.faceStart[f + 1]; ++c) {
                if (onEdge[topo.faceEdges[c]] != 1) continue;
                for (int v :
                     {topo.edgeVerts[2 * topo.faceEdges[c]], topo.edgeVerts[2 * topo.faceEdges[c] + 1]}) {
                    if (copies.count(v)) continue;
                    std::vector<int>& ids = copies[v];
                    ids.push_back(v);
                    const Vec3 from = original[v], to = moved(from);
                    for (int k = 1; k <= rows; ++k) {
                        ids.push_back(static_cast<int>(points.size()));
                        points.push_back(from + (to - from) * (static_cast<double>(k) / rows));
                    }
                }
            }
        // Inner vertices move in place.
        for (const auto& v : original)
            if (!copies.count(v.first)) points[v.first] = moved(v.second);
        for (int f : region)
            for (int c = topo.faceStart[f]; c < topo.faceStart[f + 1]; ++c) {
                const int v = topo.faceVerts[c];
                auto it = copies.find(v);
                if (it != copies.end()) connects[c] = it->second.back();
                if (onEdge[topo.faceEdges[c]] != 1) continue;
                const std::vector<int>& a = copies[v];
                const std::vector<int>& b = copies[topo.faceVerts[topo.nextCorner(c)]];
                for (int k = 0; k < rows; ++k) {
                    sideCounts.push_back(4);
                    sideConnects.insert(sideConnects.end(), {a[k], b[k], b[k + 1], a[k + 1]});
                }
            }
    }
    counts.insert(counts.end(), sideCounts.begin(), sideCounts.end());
    connects.insert(connects.end(), sideConnects.begin(), sideConnects.end());
    if (!setMeshFaces(*out, std::move(points), counts, std::move(connects))) *out = input;
    return out;
}

// Bevel. Per vertex v of a selected edge, the corners of the faces at v take new points: a corner
// between two selected edges its own point, a corner beside one selected edge the point on its other
// edge. Each selected edge's end at v is the chain from the point of the face it leaves v in to the
// point of the face it enters v in, with segments - 1 points between.
MeshDataPtr bevelEdges(const SceneNode* node, const MeshData& input) {
    const MeshTopology& topo = input.topo;
    std::vector<char> chosen(topo.numEdges(), 0);
    bool any = false;
    for (int e : nodeVertexIds(node))
        if (e >= 0 && e < topo.numEdges() && topo.edgeFaceCount(e) == 2) chosen[e] = 1, any = true;
    auto out = std::make_shared<MeshData>(input);
    if (!any) return out;
    const double offset = attr(node, "offset", 0.2);
    const bool fraction = attr(node, "offsetAsFraction", 0) != 0;
    const int segments = std::max(1, static_cast<int>(attr(node, "segments", 1)));

    std::vector<Vec3> points = input.points;
    std::vector<char> reused(input.points.size(), 0);
    // A new point at v: the first takes v's own id.
    auto newPoint = [&](int v, const Vec3& p) {
        if (!reused[v]) {
            reused[v] = 1;
            points[v] = p;
            return v;
        }
        points.push_back(p);
        return static_cast<int>(points.size()) - 1;
    };
    auto other = [&](int e, int v) {
        return topo.edgeVerts[2 * e] == v ? topo.edgeVerts[2 * e + 1] : topo.edgeVerts[2 * e];
    };
    auto along = [&](int v, const Vec3& d) {
        const double len = length(d);
        if (fraction) return input.points[v] + d * offset;
        return len > 0 ? input.points[v] + d * (std::min(offset, len) / len) : input.points[v];
    };
    auto prevEdge = [&](int c) { return topo.faceEdges[topo.prevCorner(c)]; };

    std::map<std::pair<int, int>, int> edgePoint;           // (v, unselected edge) -> point
    std::map<int, std::vector<int>> cornerSeq;              // corner -> what replaces its vertex
    std::map<std::pair<int, int>, std::vector<int>> chain;  // (edge, v) -> end chain
    std::vector<int> touched;
    for (int e = 0; e < topo.numEdges(); ++e)
        if (chosen[e]) touched.push_back(topo.edgeVerts[2 * e]), touched.push_back(topo.edgeVerts[2 * e + 1]);
    std::sort(touched.begin(), touched.end());
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());

    auto pointOn = [&](int v, int x) {
        auto it = edgePoint.find({v, x});
        if (it != edgePoint.end()) return it->second;
        return edgePoint[{v, x}] = newPoint(v, along(v, input.points[other(x, v)] - input.points[v]));
    };
    for (int v : touched) {
        // First the corners beside or between selected edges.
        for (int k = topo.vertCornerStart[v]; k < topo.vertCornerStart[v + 1]; ++k) {
            const int c = topo.vertCorners[k];
            const int ep = prevEdge(c), en = topo.faceEdges[c];
            if (chosen[ep] && chosen[en]) {
                const Vec3 d = (input.points[other(ep, v)] - input.points[v]) +
                               (input.points[other(en, v)] - input.points[v]);
                cornerSeq[c] = {newPoint(v, along(v, d))};
            } else if (chosen[ep]) {
                cornerSeq[c] = {pointOn(v, en)};
            } else if (chosen[en]) {
                cornerSeq[c] = {pointOn(v, ep)};
            }
        }
        // The end chains of the selected edges at v.
        for (int k = topo.vertCornerStart[v]; k < topo.vertCornerStart[v + 1]; ++k) {
            const int c = topo.vertCorners[k];
            const int en = topo.faceEdges[c];
            if (!chosen[en]) continue;
            // c is where en leaves v; the other face of en enters v through it.
            int entering = -1;
            for (int j = topo.vertCornerStart[v]; j < topo.vertCornerStart[v + 1]; ++j)
                if (topo.vertCorners[j] != c && prevEdge(topo.vertCorners[j]) == en)
                    entering = topo.vertCorners[j];
            if (entering < 0) continue;
            const int from = cornerSeq[c].front(), to = cornerSeq[entering].front();
            std::vector<int> ids{from};
            for (int i = 1; i < segments; ++i)
                ids.push_back(newPoint(
                    v, points[from] + (points[to] - points[from]) * (static_cast<double>(i) / segments)));
            ids.push_back(to);
            chain[{en, v}] = ids;
        }
    }
    // Corners beside no selected edge: the points on their edges, with a chain between them.
    for (int v : touched)
        for (int k = topo.vertCornerStart[v]; k < topo.vertCornerStart[v + 1]; ++k) {
            const int c = topo.vertCorners[k];
            const int ep = prevEdge(c), en = topo.faceEdges[c];
            if (cornerSeq.count(c)) continue;
            auto a = edgePoint.find({v, ep}), b = edgePoint.find({v, en});
            std::vector<int> seq;
            if (a != edgePoint.end()) seq.push_back(a->second);
            if (a != edgePoint.end() && b != edgePoint.end())
                for (const auto& [key, ids] : chain)
                    if (key.second == v && ids.front() == b->second && ids.back() == a->second)
                        seq.insert(seq.end(), ids.rbegin() + 1, ids.rend() - 1);
            if (b != edgePoint.end()) seq.push_back(b->second);
            if (seq.empty()) seq.push_back(v);
            cornerSeq[c] = seq;
        }

    std::vector<int> counts, connects;
    for (int f = 0; f < topo.numFaces(); ++f) {
        const size_t start = connects.size();
        for (int c = topo.faceStart[f]; c < topo.faceStart[f + 1]; ++c) {
            auto it = cornerSeq.find(c);
            if (it == cornerSeq.end())
                connects.push_back(topo.faceVerts[c]);
            else
                connects.insert(connects.end(), it->second.begin(), it->second.end());
        }
        counts.push_back(static_cast<int>(connects.size() - start));
    }
    // The strips: the chain at one end runs against the chain at the other.
    for (int e = 0; e < topo.numEdges(); ++e) {
        if (!chosen[e]) continue;
        const int v = topo.edgeVerts[2 * e], w = topo.edgeVerts[2 * e + 1];
        auto cv = chain.find({e, v}), cw = chain.find({e, w});
        if (cv == chain.end() || cw == chain.end()) continue;
        const std::vector<int>& a = cv->second;
        const std::vector<int> b(cw->second.rbegin(), cw->second.rend());
        for (int k = 0; k < segments; ++k) {
            counts.push_back(4);
            connects.insert(connects.end(), {b[k], a[k], a[k + 1], b[k + 1]});
        }
    }
    // Where every corner at a vertex lies between selected edges, a polygon closes the corner.
    for (int v : touched) {
        bool closed = topo.vertCornerStart[v + 1] > topo.vertCornerStart[v];
        for (int k = topo.vertCornerStart[v]; k < topo.vertCornerStart[v + 1]; ++k) {
            const int c = topo.vertCorners[k];
            closed = closed && chosen[prevEdge(c)] && chosen[topo.faceEdges[c]];
        }
        if (!closed) continue;
        std::vector<int> ring;
        const int first = topo.faceEdges[topo.vertCorners[topo.vertCornerStart[v]]];
        int e = first;
        for (int guard = 0; guard <= topo.vertCornerStart[v + 1] - topo.vertCornerStart[v]; ++guard) {
            auto it = chain.find({e, v});
            if (it == chain.end()) break;
            ring.insert(ring.end(), it->second.rbegin(), it->second.rend() - 1);
            // The face e leaves v in, and the edge that enters v there.
            int next = -1;
            for (int k = topo.vertCornerStart[v]; k < topo.vertCornerStart[v + 1]; ++k)
                if (topo.faceEdges[topo.vertCorners[k]] == e) next = prevEdge(topo.vertCorners[k]);
            e = next;
            if (e == first || e < 0) break;
        }
        if (e == first && ring.size() >= 3) {
            counts.push_back(static_cast<int>(ring.size()));
            connects.insert(connects.end(), ring.begin(), ring.end());
        }
    }
    if (!setMeshFaces(*out, std::move(points), counts, std::move(connects))) *out = input;
    return out;
}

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

MeshDataPtr bridgeBorders(const SceneNode* node, const MeshData& input) {
    const MeshTopology& topo = input.topo;
    auto out = std::make_shared<MeshData>(input);
    std::vector<int> edges;
    for (int e : nodeVertexIds(node))
        if (e >= 0 && e < topo.numEdges() && topo.edgeFaceCount(e) == 1) edges.push_back(e);
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    // Two groups joined through shared vertices.
    std::vector<std::vector<int>> groups;
    std::vector<char> used(edges.size(), 0);
    for (size_t i = 0; i < edges.size(); ++i) {
        if (used[i]) continue;
        std::vector<int> group{edges[i]};
        used[i] = 1;
        for (size_t g = 0; g < group.size(); ++g)
            for (size_t j = 0; j < edges.size(); ++j) {
                if (used[j]) continue;
                const int a = group[g], b = edges[j];
                if (topo.edgeVerts[2 * a] == topo.edgeVerts[2 * b] ||
                    topo.edgeVerts[2 * a] == topo.edgeVerts[2 * b + 1] ||
                    topo.edgeVerts[2 * a + 1] == topo.edgeVerts[2 * b] ||
                    topo.edgeVerts[2 * a + 1] == topo.edgeVerts[2 * b + 1])
                    used[j] = 1, group.push_back(b);
            }
        groups.push_back(group);
    }
    if (groups.size() != 2 || groups[0].size() != groups[1].size()) return out;
    std::vector<int> p, q;
    bool closedP = false, closedQ = false;
    if (!borderChain(topo, groups[0], p, closedP) || !borderChain(topo, groups[1], q, closedQ) ||
        closedP != closedQ)
        return out;
    const int n = static_cast<int>(p.size());
    // The far side runs against the near one; around loops, "bridgeOffset" turns the pairing.
    std::vector<int> far(n);
    const int shift = closedP ? static_cast<int>(attr(node, "bridgeOffset", 0)) : 0;
    for (int j = 0; j < n; ++j) far[j] = q[((n - 1 - j + shift) % n + n) % n];
    if (closedP) std::rotate(far.begin(), far.end() - 1, far.end());
    const int rows = std::max(0, static_cast<int>(attr(node, "divisions", 0)));
    const double twist = attr(node, "twist", 0), taper = attr(node, "taper", 1);
    const bool curved = attr(node, "curveType", 0) != 0;
    Vec3 c0{0, 0, 0}, c1{0, 0, 0};
    for (int j = 0; j < n; ++j) c0 = c0 + input.points[p[j]], c1 = c1 + input.points[far[j]];
    c0 = c0 * (1.0 / n), c1 = c1 * (1.0 / n);
    Vec3 axis = c1 - c0;
    const double span = length(axis);
    if (span > 0) axis = axis * (1.0 / span);
    std::vector<Vec3> points = input.points;
    std::vector<std::vector<int>> row{p};
    for (int r = 1; r <= rows; ++r) {
        const double t = static_cast<double>(r) / (rows + 1);
        const double bulge = std::sin(3.14159265358979323846 * t);
        const Vec3 centre = c0 + (c1 - c0) * t;
        std::vector<int> ids;
        for (int j = 0; j < n; ++j) {
            const Vec3 a = input.points[p[j]] - c0, b = input.points[far[j]] - c1;
            Vec3 offset = (a + (b - a) * t) * (1 + (taper - 1) * bulge);
            offset = rotateAbout(offset, axis, twist * t);
            // Curved rows bow out from the line between the centres.
            if (curved) offset = offset * (1 + 0.25 * bulge);
            ids.push_back(static_cast<int>(points.size()));
            points.push_back(centre + offset);
        }
        row.push_back(ids);
    }
    row.push_back(far);
    std::vector<int> counts, connects;
    for (int f = 0; f < topo.numFaces(); ++f) counts.push_back(topo.faceSize(f));
    connects = topo.faceVerts;
    const int spans = closedP ? n : n - 1;
    for (size_t k = 0; k + 1 < row.size(); ++k)
        for (int j = 0; j < spans; ++j) {
            const int j1 = (j + 1) % n;
            counts.push_back(4);
            connects.insert(connects.end(), {row[k][j1], row[k][j], row[k + 1][j], row[k + 1][j1]});
        }
    if (!setMeshFaces(*out, std::move(points), counts, std::move(connects))) *out = input;
    return out;
}

// Each edge gets a quad to a copy of it moved by the translation; edges kept together share the
// copies of their common vertices.
MeshDataPtr extrudeEdges(const SceneNode* node, const MeshData& input) {
    const MeshTopology& topo = input.topo;
    auto out = std::make_shared<MeshData>(input);
    std::vector<int> edges;
    for (int e : nodeVertexIds(node))
        if (e >= 0 && e < topo.numEdges() && topo.edgeFaceCount(e) > 0) edges.push_back(e);
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    if (edges.empty()) return out;
    const Vec3 move{attr(node, "translateX", 0), attr(node, "translateY", 0), attr(node, "translateZ", 0)};
    const bool together = attr(node, "keepFacesTogether", 1) != 0;
    std::vector<Vec3> points = input.points;
    std::vector<int> counts, connects;
    for (int f = 0; f < topo.numFaces(); ++f) counts.push_back(topo.faceSize(f));
    connects = topo.faceVerts;
    std::map<int, int> shared;
    auto copyOf = [&](int v) {
        if (together) {
            auto it = shared.find(v);
            if (it != shared.end()) return it->second;
        }
        points.push_back(input.points[v] + move);
        const int id = static_cast<int>(points.size()) - 1;
        if (together) shared[v] = id;
        return id;
    };
    for (int e : edges) {
        // The quad runs against the edge's first face.
        const int f = topo.edgeFaces[topo.edgeFaceStart[e]];
        int a = topo.edgeVerts[2 * e], b = topo.edgeVerts[2 * e + 1];
        for (int c = topo.faceStart[f]; c < topo.faceStart[f + 1]; ++c)
            if (topo.faceEdges[c] == e) a = topo.faceVerts[c], b = topo.faceVerts[topo.nextCorner(c)];
        const int ca = copyOf(a), cb = copyOf(b);
        counts.push_back(4);
        connects.insert(connects.end(), {b, a, ca, cb});
    }
    if (!setMeshFaces(*out, std::move(points), counts, std::move(connects))) *out = input;
    return out;
}

// Each vertex takes a point on each of its edges; its faces take those points in its place and a fan
// of triangles joins them to the vertex, moved along its normal.
MeshDataPtr extrudeVertices(const SceneNode* node, const MeshData& input) {
    const MeshTopology& topo = input.topo;
    auto out = std::make_shared<MeshData>(input);
    std::vector<int> verts;
    for (int v : nodeVertexIds(node))
        if (v >= 0 && v < topo.numVertices && topo.vertCornerStart[v + 1] > topo.vertCornerStart[v])
            verts.push_back(v);
    std::sort(verts.begin(), verts.end());
    verts.erase(std::unique(verts.begin(), verts.end()), verts.end());
    if (verts.empty()) return out;
    const double width = attr(node, "width", 0.5), lift = attr(node, "length", 0);
    std::vector<Vec3> points = input.points;
    std::map<std::pair<int, int>, int> edgePoint;
    std::map<int, std::vector<int>> cornerSeq;
    std::vector<int> counts, connects;
    auto pointOn = [&](int v, int e) {
        auto it = edgePoint.find({v, e});
        if (it != edgePoint.end()) return it->second;
        const int w = topo.edgeVerts[2 * e] == v ? topo.edgeVerts[2 * e + 1] : topo.edgeVerts[2 * e];
        points.push_back(input.points[v] + (input.points[w] - input.points[v]) * width);
        return edgePoint[{v, e}] = static_cast<int>(points.size()) - 1;
    };
    std::vector<int> tips;
    for (int v : verts) {
        points[v] = input.points[v] + vertexNormal(input, v) * lift;
        for (int k = topo.vertCornerStart[v]; k < topo.vertCornerStart[v + 1]; ++k) {
            const int c = topo.vertCorners[k];
            const int a = pointOn(v, topo.faceEdges[topo.prevCorner(c)]), b = pointOn(v, topo.faceEdges[c]);
            cornerSeq[c] = {a, b};
            tips.insert(tips.end(), {b, a, v});
        }
    }
    for (int f = 0; f < topo.numFaces(); ++f) {
        const size_t start = connects.size();
        for (int c = topo.faceStart[f]; c < topo.faceStart[f + 1]; ++c) {
            auto it = cornerSeq.find(c);
            if (it == cornerSeq.end())
                connects.push_back(topo.faceVerts[c]);
            else
                connects.insert(connects.end(), it->second.begin(), it->second.end());
        }
        counts.push_back(static_cast<int>(connects.size() - start));
    }
    for (size_t i = 0; i < tips.size(); i += 3) counts.push_back(3);
    connects.insert(connects.end(), tips.begin(), tips.end());
    if (!setMeshFaces(*out, std::move(points), counts, std::move(connects))) *out = input;
    return out;
}

}  // namespace

MeshDataPtr computeOperation(const SceneNode* node, const MeshData& input) {
    if (node->typeName == "polyExtrudeFacet") return extrudeFacets(node, input);
    if (node->typeName == "polyBevel") return bevelEdges(node, input);
    if (node->typeName == "polyExtrudeVertex") return extrudeVertices(node, input);
    if (node->typeName == "polyExtrudeEdge") return extrudeEdges(node, input);
    if (node->typeName == "polyBridgeEdge") return bridgeBorders(node, input);
    return nullptr;
}

}  // namespace detail
}  // namespace mayasim
