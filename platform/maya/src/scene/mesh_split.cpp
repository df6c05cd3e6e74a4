// Splitting faces of a mesh along a path of edge and face points (MFnMesh::split, the polySplit node).
//
// Numbering, which the connect's new-edge prediction relies on:
// - New vertices take ids from the old vertex count on, in path order.
// - Dividing edge e = (v0, v1) at a new vertex w leaves e as (v0, w); the new edge (w, v1) has w as
//   its vertex 0.
// - New edges take ids from the old edge count on, in path order: the piece cut off the first
//   point's edge; then for each later point the piece cut off its edge, then the edge across the face
//   from the previous point. A point that repeats a division already made (the closing repeat of the
//   first point) cuts nothing.
// - A face divided by the path keeps its id for the part that runs from the path's earlier end along
//   the face's own order to its later end; the other part becomes a new face at the end.
// - t of 0 or 1 lands on the edge's vertex; consecutive points on one vertex count as one.
#include <cmath>
#include <algorithm>
#include <map>
#include <unordered_map>

#include "graph.h"

namespace mayasim {
namespace detail {

namespace {

struct Resolved {
    int vertex;
    bool facePoint;
};

int positionIn(const std::vector<int>& loop, int v) {
    for (size_t i = 0; i < loop.size(); ++i)
        if (loop[i] == v) return static_cast<int>(i);
    return -1;
}

// How far points drawn inside a face are from lying within the polygon `corners`: the angles its
// corners make around each point add up to a whole turn about the polygon's normal for a point within
// it and to none for one outside; the shortfall of each point is added up (0: all lie within).
double shortOfLyingWithin(const std::vector<Vec3>& corners, const std::vector<Vec3>& points) {
    Vec3 normal;
    for (size_t k = 0; k < corners.size(); ++k) {
        const Vec3& a = corners[k];
        const Vec3& b = corners[(k + 1) % corners.size()];
        normal.x += (a.y - b.y) * (a.z + b.z);
        normal.y += (a.z - b.z) * (a.x + b.x);
        normal.z += (a.x - b.x) * (a.y + b.y);
    }
    double shortfall = 0;
    const double turn = 2 * std::acos(-1.0);
    for (const Vec3& p : points) {
        double total = 0;
        for (size_t k = 0; k < corners.size(); ++k) {
            const Vec3 a = corners[k] - p, b = corners[(k + 1) % corners.size()] - p;
            total += std::atan2(dot(normal, cross(a, b)), dot(a, b) * std::sqrt(dot(normal, normal)));
        }
        shortfall += std::fabs(1 - std::min(1.0, std::fabs(total) / turn));
    }
    return shortfall;
}

}  // namespace

bool splitMesh(const MeshData& mesh, MeshData& result, const std::vector<int>& placements,
               const std::vector<int>& edges, const std::vector<double>& factors,
               const std::vector<Vec3>& internalPoints) {
    const MeshTopology& topo = mesh.topo;
    std::vector<Vec3> addedPoints;  // the new vertices, from the old vertex count on
    auto nextVertex = [&] { return topo.numVertices + static_cast<int>(addedPoints.size()); };
    // Only the faces the path touches are copied out of the mesh; new faces follow the old ones.
    const int oldFaces = topo.numFaces();
    std::unordered_map<int, std::vector<int>> touched;
    std::vector<std::vector<int>> newFaces;
    auto loopOf = [&](int f) -> std::vector<int>& {
        if (f >= oldFaces) return newFaces[f - oldFaces];
        auto it = touched.find(f);
        if (it != touched.end()) return it->second;
        auto& loop = touched[f];
        loop.assign(topo.faceVerts.begin() + topo.faceStart[f],
                    topo.faceVerts.begin() + topo.faceStart[f + 1]);
        return loop;
    };
    std::map<int, int> pieces;  // new vertex -> the old end of the edge it divides
    struct Across {
        int a, b;
        size_t reachedAt;  // the path position of b
    };
    std::vector<Across> acrossEdges;
    std::map<int, std::pair<double, int>> divided;  // edge -> (t, its new vertex)

    // The faces around each vertex of the path, kept up to date as faces are divided.
    std::unordered_map<int, std::vector<int>> facesAt;
    auto facesOf = [&](int v) -> const std::vector<int>& {
        auto at = facesAt.find(v);
        if (at != facesAt.end()) return at->second;
        std::vector<int>& list = facesAt[v];
        if (v < topo.numVertices)
            for (int k = topo.vertCornerStart[v]; k < topo.vertCornerStart[v + 1]; ++k)
                list.push_back(topo.cornerFace[topo.vertCorners[k]]);
        return list;
    };
    auto pointOf = [&](int v) {
        return v < topo.numVertices ? mesh.points[v] : addedPoints[static_cast<size_t>(v - topo.numVertices)];
    };
    std::vector<Resolved> path;
    size_t nextEdge = 0, nextInternal = 0;
    for (int placement : placements) {
        int vertex = -1;
        bool inside = false;
        if (placement == 0) {
            if (nextEdge >= edges.size() || nextEdge >= factors.size()) return false;
            const int e = edges[nextEdge];
            const double t = factors[nextEdge++];
            if (e < 0 || e >= topo.numEdges() || !std::isfinite(t) || t < 0 || t > 1) return false;
            const int v0 = topo.edgeVerts[2 * e], v1 = topo.edgeVerts[2 * e + 1];
            if (t == 0) {
                vertex = v0;
            } else if (t == 1) {
                vertex = v1;
            } else if (divided.count(e)) {
                if (divided[e].first != t) return false;  // one division per edge and split
                vertex = divided[e].second;
            } else {
                vertex = nextVertex();
                const Vec3 a = mesh.points[v0], b = mesh.points[v1];
                addedPoints.push_back(a + (b - a) * t);
                divided[e] = {t, vertex};
                pieces[vertex] = v1;
                // Only the faces on the edge hold it; no face has been divided yet.
                for (int k = topo.edgeFaceStart[e]; k < topo.edgeFaceStart[e + 1]; ++k) {
                    const int f = topo.edgeFaces[k];
                    auto& loop = loopOf(f);
                    for (size_t i = 0; i < loop.size(); ++i) {
                        const int a0 = loop[i], a1 = loop[(i + 1) % loop.size()];
                        if ((a0 == v0 && a1 == v1) || (a0 == v1 && a1 == v0)) {
                            loop.insert(loop.begin() + static_cast<std::ptrdiff_t>(i) + 1, vertex);
                            break;
                        }
                    }
                    facesAt[vertex].push_back(f);
                }
            }
        } else if (placement == 1) {
            if (nextInternal >= internalPoints.size()) return false;
            const Vec3 p = internalPoints[nextInternal++];
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
            vertex = nextVertex();
            addedPoints.push_back(p);
            inside = true;
        } else {
            return false;
        }
        if (!path.empty() && path.back().vertex == vertex) continue;
        path.push_back({vertex, inside});
    }
    if (path.empty() || path.front().facePoint || path.back().facePoint) return false;

    for (const Resolved& r : path)
        if (!r.facePoint) facesOf(r.vertex);

    // Runs from one boundary vertex to the next, through the face points between them.
    for (size_t i = 0; i + 1 < path.size();) {
        size_t j = i + 1;
        while (j < path.size() && path[j].facePoint) ++j;
        if (j >= path.size()) return false;
        const int b0 = path[i].vertex, b1 = path[j].vertex;
        std::vector<int> inner;
        for (size_t k = i + 1; k < j; ++k) inner.push_back(path[k].vertex);
        int chosen = -1;
        bool joined = false;  // an edge joins them already: nothing to cut
        // Two faces can hold both ends (a vertex and a point on one of its own edges): points drawn
        // inside a face divide the face they lie in, the first such face where they lie in several.
        double bestShortfall = 0;
        std::vector<Vec3> innerPoints;
        for (int v : inner) innerPoints.push_back(pointOf(v));
        for (int f : facesOf(b0)) {
            const std::vector<int>& candidate = loopOf(f);
            const int p0 = positionIn(candidate, b0), p1 = positionIn(candidate, b1);
            if (p0 < 0 || p1 < 0) continue;
            const int n = static_cast<int>(candidate.size());
            const bool adjacent = (p0 + 1) % n == p1 || (p1 + 1) % n == p0;
            if (inner.empty()) {
                if (!adjacent) {
                    if (chosen < 0) chosen = f;
                } else {
                    joined = true;
                }
                continue;
            }
            std::vector<Vec3> corners;
            for (int v : candidate) corners.push_back(pointOf(v));
            const double shortfall = shortOfLyingWithin(corners, innerPoints);
            if (chosen < 0 || shortfall < bestShortfall - 1e-9) {
                chosen = f;
                bestShortfall = shortfall;
            }
        }
        if (b0 == b1) return false;
        // Dividing another face straight between two vertices an edge already joins would put that
        // edge on a third face (a path that comes back to its point through the other face of an
        // edge it crossed): no sound mesh has it.
        if (chosen >= 0 && joined && inner.empty()) return false;
        if (chosen < 0 && joined) {
            i = j;
            continue;
        }
        if (chosen < 0) return false;
        const std::vector<int> loop = loopOf(chosen);
        const int n = static_cast<int>(loop.size());
        const int p0 = positionIn(loop, b0), p1 = positionIn(loop, b1);
        std::vector<int> kept, added;
        for (int k = p0;; k = (k + 1) % n) {
            kept.push_back(loop[k]);
            if (k == p1) break;
        }
        kept.insert(kept.end(), inner.rbegin(), inner.rend());
        for (int k = p1;; k = (k + 1) % n) {
            added.push_back(loop[k]);
            if (k == p0) break;
        }
        added.insert(added.end(), inner.begin(), inner.end());
        loopOf(chosen) = kept;
        newFaces.push_back(added);
        // The path's vertices on the new face list it; those left only on it no longer list the old.
        const int addedFace = oldFaces + static_cast<int>(newFaces.size()) - 1;
        for (int v : added) {
            auto at = facesAt.find(v);
            if (at == facesAt.end()) continue;
            at->second.push_back(addedFace);
            if (positionIn(kept, v) < 0)
                at->second.erase(std::remove(at->second.begin(), at->second.end(), chosen), at->second.end());
        }
        for (int v : inner) facesAt[v] = {chosen, addedFace};
        std::vector<int> run = {b0};
        run.insert(run.end(), inner.begin(), inner.end());
        run.push_back(b1);
        for (size_t k = 0; k + 1 < run.size(); ++k) acrossEdges.push_back({run[k], run[k + 1], i + 1 + k});
        i = j;
    }

    // Division pieces come before the edges that reach their point, in path order.
    TopologyChange change;
    change.numVertices = nextVertex();
    std::map<int, bool> pieceTaken;
    size_t across = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        auto piece = pieces.find(path[i].vertex);
        if (piece != pieces.end() && !pieceTaken[piece->first]) {
            pieceTaken[piece->first] = true;
            change.addedEdges.push_back(piece->first);
            change.addedEdges.push_back(piece->second);
        }
        while (across < acrossEdges.size() && acrossEdges[across].reachedAt == i) {
            change.addedEdges.push_back(acrossEdges[across].a);
            change.addedEdges.push_back(acrossEdges[across].b);
            ++across;
        }
    }
    for (const auto& [e, division] : divided) change.movedEnds.push_back({e, division.second});
    for (const auto& entry : touched) change.faces.push_back(entry.first);
    std::sort(change.faces.begin(), change.faces.end());
    for (int f : change.faces) change.loops.push_back(std::move(touched[f]));
    change.addedFaces = std::move(newFaces);

    MeshData out;
    if (!patchTopology(topo, change, out.topo)) return false;
    out.points.reserve(mesh.points.size() + addedPoints.size());
    out.points.assign(mesh.points.begin(), mesh.points.end());
    out.points.insert(out.points.end(), addedPoints.begin(), addedPoints.end());
    out.topologyVersion = mesh.topologyVersion + 1;
    result = std::move(out);
    return true;
}

bool splitMesh(MeshData& mesh, const std::vector<int>& placements, const std::vector<int>& edges,
               const std::vector<double>& factors, const std::vector<Vec3>& internalPoints) {
    MeshData result;
    if (!splitMesh(mesh, result, placements, edges, factors, internalPoints)) return false;
    mesh = std::move(result);
    return true;
}

}  // namespace detail
}  // namespace mayasim
