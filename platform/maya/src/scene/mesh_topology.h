// The stand-in's polygon mesh: points, faces and the connectivity derived from them, with the fixed
// orders the Maya API classes hand out.
//
// Orders this model fixes (the iterators and MFnMesh answer in these orders):
// - Edges. A mesh built from a face list (MFnMesh::create, OBJ import, polyCylinder, polySphere)
//   numbers its edges in order of first appearance: faces in order, the sides of each face in order
//   (side k runs from face vertex k to vertex k+1, wrapping), a side already seen reuses its edge.
//   An edge's vertex 0 and 1 are the side's start and end where it first appeared. polyCube and
//   polyPlane use their own fixed tables (see primitives.h); generateSmoothMesh its own layout
//   (see mesh_smooth.h).
// - A face's edges: in side order (edge of side k joins face vertex k and k+1).
// - An edge's faces: ascending face index.
// - Around a vertex (MItMeshVertex::getConnectedEdges/Faces/Vertices): a cyclic walk through the
//   faces. From a face f that enters the vertex along edge a and leaves it along edge b, the walk
//   continues in the face that enters the vertex along b. With faces wound counter-clockwise this runs
//   clockwise seen from the side the normals point to. The edge list starts at the border edge that
//   opens the fan at a border vertex (the lowest such edge when there are several fans), else at the
//   vertex's lowest-numbered edge; face i of the list lies between edges i and i+1, and connected
//   vertex i is the far end of edge i. A vertex whose faces form several fans lists fan after fan;
//   an edge that several fans share appears once, at its first place.
// - Triangulation: polygon with n vertices -> n-2 triangles fanned from its vertex 0:
//   (0,1,2), (0,2,3), ...; in face-vertex positions, mapped to mesh vertex ids where asked.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace mayasim {
namespace detail {

struct Vec3 {
    double x = 0, y = 0, z = 0;
};

struct MeshTopology {
    int numVertices = 0;
    std::vector<int> faceStart;  // numFaces + 1 offsets into faceVerts / faceEdges ("corners")
    std::vector<int> faceVerts;
    std::vector<int> faceEdges;  // edge of each side
    std::vector<int> edgeVerts;  // 2 per edge
    std::vector<int> cornerFace;
    std::vector<int> edgeFaceStart, edgeFaces;      // faces on each edge, ascending
    std::vector<int> vertCornerStart, vertCorners;  // corners at each vertex, ascending
    // Each vertex's fan (the order above), worked out once with the rest of the connectivity, as a
    // mesh keeps its adjacency: the queries around a vertex then only copy it.
    std::vector<int> fanStart, fanEdges;  // edges around each vertex
    std::vector<int> fanFaces;            // faces around each vertex, at vertCornerStart's offsets
    std::vector<char> vertBoundary;

    int numFaces() const { return static_cast<int>(faceStart.size()) - 1; }
    int numEdges() const { return static_cast<int>(edgeVerts.size() / 2); }
    int faceSize(int f) const { return faceStart[f + 1] - faceStart[f]; }
    int edgeFaceCount(int e) const { return edgeFaceStart[e + 1] - edgeFaceStart[e]; }
    int prevCorner(int c) const {
        int f = cornerFace[c];
        return c == faceStart[f] ? faceStart[f + 1] - 1 : c - 1;
    }
    int nextCorner(int c) const {
        int f = cornerFace[c];
        return c + 1 == faceStart[f + 1] ? faceStart[f] : c + 1;
    }
};

// Builds the whole connectivity in time linear in the mesh. `explicitEdges` (pairs, may be null)
// fixes the numbering of those edges; sides not among them get new edges after them in order of
// first appearance. Face vertex ids must lie in [0, numVertices).
void buildTopology(MeshTopology& topo, int numVertices, const std::vector<int>& faceCounts,
                   const std::vector<int>& faceVerts, const std::vector<int>* explicitEdges = nullptr);
// The same, taking the face vertex list over instead of copying it.
void buildTopology(MeshTopology& topo, int numVertices, const std::vector<int>& faceCounts,
                   std::vector<int>&& faceVerts, const std::vector<int>* explicitEdges = nullptr);

// Per corner at v (vertCornerStart's order), the fan of faces it lies in, as one of that fan's corner
// indices: corners whose faces share an edge at v share a fan. A manifold vertex has one fan (closed
// inside, open at the border); a vertex where fans meet at a point only (a weld's first step) has more.
std::vector<int> cornerFans(const MeshTopology& topo, int v);

// A change of the face list confined to a few faces, as a split makes it: vertices and edges are only
// added after the existing ones, and an existing edge may get a new vertex 1.
struct TopologyChange {
    int numVertices = 0;                         // after the change
    std::vector<int> faces;                      // existing faces whose loops are replaced, ascending
    std::vector<std::vector<int>> loops;         // their new vertex loops
    std::vector<std::vector<int>> addedFaces;    // loops of the faces added after the existing ones
    std::vector<std::pair<int, int>> movedEnds;  // (edge, its new vertex 1)
    std::vector<int> addedEdges;                 // vertex pairs of the edges added, in id order
};

// `after` becomes `before` with the change, as buildTopology of the whole new face list with every
// edge explicit would make it, in time that grows with the change plus one pass over the tables
// (no search, no fan worked out again outside the change). False when a face of the change has
// fewer than 3 vertices, a vertex out of range, or a side that is no edge; `after` is then
// unspecified. `after` must not be `before`.
bool patchTopology(const MeshTopology& before, const TopologyChange& change, MeshTopology& after);

// The cyclic orders around vertex v (see above), worked out from the corner tables.
void computeFan(const MeshTopology& topo, int v, std::vector<int>* edges, std::vector<int>* faces,
                std::vector<int>* vertices);

// The cyclic orders around vertex v (see above), copied from the fan tables.
void vertexFan(const MeshTopology& topo, int v, std::vector<int>* edges, std::vector<int>* faces,
               std::vector<int>* vertices);

bool edgeOnBoundary(const MeshTopology& topo, int e);
// The edge joining vertices a and b (looked up among a's corners), -1 for none.
int edgeBetween(const MeshTopology& topo, int a, int b);
// A vertex is on the boundary when one of its edges is.
bool vertexOnBoundary(const MeshTopology& topo, int v);
bool faceOnBoundary(const MeshTopology& topo, int f);

}  // namespace detail
}  // namespace mayasim
