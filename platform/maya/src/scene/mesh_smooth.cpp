// Catmull-Clark subdivision with the layout documented in mesh_smooth.h.
#include "mesh_smooth.h"

namespace mayasim {
namespace detail {

namespace {

// Refines a mesh by replacing each polygon with quads around a new centre point, repeating this
// for the number of levels asked. A pass computes polygon points first, because the edge points
// and then the moved vertices are built from them; positions are always read from the input mesh,
// so moved vertices do not feed back into the same pass. It then lists edges and quads in the
// fixed numbering and builds the output mesh from them. The level loop feeds each result into the
// next pass and hands over the last one.
void subdivideOnce(const MeshData& in, MeshData& out) {
    const MeshTopology& t = in.topo;
    const int V = t.numVertices, E = t.numEdges(), P = t.numFaces();
    const int C = static_cast<int>(t.faceVerts.size());
    // One block for all three kinds of point; a cube gets 8 + 12 + 6 = 26.
    std::vector<Vec3> pts(V + E + P);

    for (int f = 0; f < P; ++f) {
        Vec3 s;
        for (int c = t.faceStart[f]; c < t.faceStart[f + 1]; ++c) s = s + in.points[t.faceVerts[c]];
        pts[V + E + f] = s * (1.0 / t.faceSize(f));
    }
    for (int e = 0; e < E; ++e) {
        const Vec3& a = in.points[t.edgeVerts[2 * e]];
        const Vec3& b = in.points[t.edgeVerts[2 * e + 1]];
        if (t.edgeFaceCount(e) == 2) {
            const Vec3& f0 = pts[V + E + t.edgeFaces[t.edgeFaceStart[e]]];
            const Vec3& f1 = pts[V + E + t.edgeFaces[t.edgeFaceStart[e] + 1]];
            pts[V + e] = (a + b + f0 + f1) * 0.25;
        } else {
            pts[V + e] = (a + b) * 0.5;
        }
    }
    // Per vertex sums over its faces and edges.
    std::vector<Vec3> faceSum(V), midSum(V), borderSum(V);
    std::vector<int> faceCount(V, 0), edgeCount(V, 0), borderCount(V, 0);
    for (int c = 0; c < C; ++c) {
        int v = t.faceVerts[c];
        faceSum[v] = faceSum[v] + pts[V + E + t.cornerFace[c]];
        ++faceCount[v];
    }
    for (int e = 0; e < E; ++e) {
        int a = t.edgeVerts[2 * e], b = t.edgeVerts[2 * e + 1];
        Vec3 mid = (in.points[a] + in.points[b]) * 0.5;
        midSum[a] = midSum[a] + mid;
        midSum[b] = midSum[b] + mid;
        ++edgeCount[a];
        ++edgeCount[b];
        // Only edges with fewer than two faces count as border here. An edge with three or more
        // takes its midpoint above but adds nothing to the border sums.
        if (t.edgeFaceCount(e) < 2) {
            borderSum[a] = borderSum[a] + in.points[b];
            borderSum[b] = borderSum[b] + in.points[a];
            ++borderCount[a];
            ++borderCount[b];
        }
    }
    for (int v = 0; v < V; ++v) {
        const Vec3& s = in.points[v];
        if (borderCount[v] == 2) {
            // The weights add up to 1: a vertex at 2 with border neighbours at 0 and 8 moves to
            // 1.5 + 1 = 2.5.
            pts[v] = s * 0.75 + borderSum[v] * 0.125;
        } else if (borderCount[v] == 0 && faceCount[v] > 0 && edgeCount[v] >= 3) {
            double n = edgeCount[v];
            Vec3 q = faceSum[v] * (1.0 / faceCount[v]);
            Vec3 r = midSum[v] * (1.0 / n);
            // For a cube corner at (1, 1, 1), n is 3, q is 1/3 and r is 2/3 on each axis, so the
            // corner moves to (1/3 + 4/3 + 0) / 3 = 5/9.
            pts[v] = (q + r * 2.0 + s * (n - 3.0)) * (1.0 / n);
        } else {
            pts[v] = s;
        }
    }

    std::vector<int> edges;
    edges.reserve(2 * (2 * E + C));
    for (int e = 0; e < E; ++e) {
        edges.insert(edges.end(), {t.edgeVerts[2 * e], V + e});
        edges.insert(edges.end(), {V + e, t.edgeVerts[2 * e + 1]});
    }
    // These must follow all the edge halves, so that corner c gets edge id 2E + c.
    for (int c = 0; c < C; ++c) edges.insert(edges.end(), {V + E + t.cornerFace[c], V + t.faceEdges[c]});
    std::vector<int> counts(C, 4), connects;
    connects.reserve(4 * C);
    for (int c = 0; c < C; ++c) {
        connects.insert(connects.end(), {t.faceVerts[c], V + t.faceEdges[c], V + E + t.cornerFace[c],
                                         V + t.faceEdges[t.prevCorner(c)]});
    }
    setMeshFaces(out, std::move(pts), counts, std::move(connects), &edges);
}

}  // namespace

void subdivideMesh(const MeshData& base, int levels, MeshData& out) {
    if (levels <= 0) {
        out.points = base.points;
        out.topo = base.topo;
        ++out.topologyVersion;
        return;
    }
    MeshData current;
    subdivideOnce(base, current);
    for (int l = 1; l < levels; ++l) {
        MeshData next;
        subdivideOnce(current, next);
        current = std::move(next);
    }
    // The output is written only after the base has been read, so both may be the same mesh. Its
    // own version is bumped, not replaced by that of the temporary mesh.
    out.points = std::move(current.points);
    out.topo = std::move(current.topo);
    ++out.topologyVersion;
}

}  // namespace detail
}  // namespace mayasim
