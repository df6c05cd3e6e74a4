// MItMeshPolygon: vertices, edges, neighbours, normal, area and triangles of a polygon.
#include <maya/MItMeshPolygon.h>

#include <algorithm>

#include "mesh_iterator_data.h"

using namespace mayasim::detail;

// Answers queries about the polygon the iterator stands on, reading flat corner tables of the mesh
// topology. Face f owns the positions from faceStart[f] up to, but not including, faceStart[f +
// 1], and faceVerts and faceEdges share those positions. Queries that need a current polygon check
// onValid() first, then report failure through the returned status or through answer() with a
// fallback value. Larger queries build on smaller ones: center averages getPoints, getArea sums
// what getTriangles lists, and zeroArea tests getArea.
ITERATOR_COMMON(MItMeshPolygon, IterKind::Face)

// ---- MItMeshPolygon
unsigned int MItMeshPolygon::count(MStatus* s) {
    // Tests the target rather than onValid(), so the total does not depend on where the iterator
    // stands.
    return answer(s, d_->target.valid(), static_cast<unsigned int>(d_->total()));
}
unsigned int MItMeshPolygon::index(MStatus* s) {
    return answer(s, d_->onValid(), static_cast<unsigned int>(d_->current));
}
unsigned int MItMeshPolygon::polygonVertexCount(MStatus* s) {
    if (!d_->onValid()) return answer(s, false, 0u);
    return answer(s, true, static_cast<unsigned int>(d_->topo().faceSize(d_->current)));
}
int MItMeshPolygon::vertexIndex(int index, MStatus* s) {
    // The index is a corner number within this face, so a quad accepts 0 to 3. onValid() has to be
    // tested first because faceSize is looked up with the current face.
    if (!d_->onValid() || index < 0 || index >= d_->topo().faceSize(d_->current)) return answer(s, false, -1);
    return answer(s, true, d_->topo().faceVerts[d_->topo().faceStart[d_->current] + index]);
}
MStatus MItMeshPolygon::getVertices(MIntArray& vertices) {
    if (!d_->onValid()) return MS::kFailure;
    const MeshTopology& t = d_->topo();
    // The end of the range is the next face's start: a quad starting at 8 copies positions 8 to
    // 11. getEdges overwrites the same scratch buffer, so its contents are copied out before
    // returning.
    d_->scratch.assign(t.faceVerts.begin() + t.faceStart[d_->current],
                       t.faceVerts.begin() + t.faceStart[d_->current + 1]);
    toArray(d_->scratch, vertices);
    return MS::kSuccess;
}
MStatus MItMeshPolygon::getEdges(MIntArray& edges) {
    if (!d_->onValid()) return MS::kFailure;
    const MeshTopology& t = d_->topo();
    d_->scratch.assign(t.faceEdges.begin() + t.faceStart[d_->current],
                       t.faceEdges.begin() + t.faceStart[d_->current + 1]);
    toArray(d_->scratch, edges);
    return MS::kSuccess;
}
MStatus MItMeshPolygon::getConnectedFaces(MIntArray& faces) {
    if (!d_->onValid()) return MS::kFailure;
    const MeshTopology& t = d_->topo();
    std::vector<int> out;
    // Neighbours are faces that share an edge; touching at a corner is not enough. An edge's face
    // list includes the current face, which is skipped, and a neighbour sharing two edges is kept
    // once. The result follows the order of the corners, and a border edge adds nothing.
    for (int c = t.faceStart[d_->current]; c < t.faceStart[d_->current + 1]; ++c) {
        int e = t.faceEdges[c];
        for (int i = t.edgeFaceStart[e]; i < t.edgeFaceStart[e + 1]; ++i) {
            int f = t.edgeFaces[i];
            if (f != d_->current && std::find(out.begin(), out.end(), f) == out.end()) out.push_back(f);
        }
    }
    toArray(out, faces);
    return MS::kSuccess;
}
MStatus MItMeshPolygon::getConnectedEdges(MIntArray& edges) {
    if (!d_->onValid()) return MS::kFailure;
    const MeshTopology& t = d_->topo();
    // The polygon's own edges are gathered first so they can be left out: the result holds the
    // edges that meet its corners without belonging to it.
    std::vector<int> own(t.faceEdges.begin() + t.faceStart[d_->current],
                         t.faceEdges.begin() + t.faceStart[d_->current + 1]);
    std::vector<int> out, fan;
    for (int c = t.faceStart[d_->current]; c < t.faceStart[d_->current + 1]; ++c) {
        vertexFan(t, t.faceVerts[c], &fan, nullptr, nullptr);
        // An outside edge joining two corners of this polygon turns up in both fans, so the output
        // is searched as well as the own edges.
        for (int e : fan)
            if (std::find(own.begin(), own.end(), e) == own.end() &&
                std::find(out.begin(), out.end(), e) == out.end())
                out.push_back(e);
    }
    toArray(out, edges);
    return MS::kSuccess;
}
MStatus MItMeshPolygon::getConnectedVertices(MIntArray& vertices) {
    if (!d_->onValid()) return MS::kFailure;
    const MeshTopology& t = d_->topo();
    std::vector<int> own(t.faceVerts.begin() + t.faceStart[d_->current],
                         t.faceVerts.begin() + t.faceStart[d_->current + 1]);
    std::vector<int> out, ring;
    // Collects the vertices around each corner, minus the polygon's own. One vertex can be reached
    // from two corners, such as the tip of a triangle on a shared edge, hence the second search.
    for (int v : own) {
        vertexFan(t, v, nullptr, nullptr, &ring);
        for (int w : ring)
            if (std::find(own.begin(), own.end(), w) == own.end() &&
                std::find(out.begin(), out.end(), w) == out.end())
                out.push_back(w);
    }
    toArray(out, vertices);
    return MS::kSuccess;
}
MPoint MItMeshPolygon::point(int index, MSpace::Space space, MStatus* s) {
    // vertexIndex has already set the status for a bad position or corner, so its -1 is enough to
    // stop here.
    int v = vertexIndex(index, s);
    if (v < 0) return MPoint();
    return d_->target.point(v, space);
}
MStatus MItMeshPolygon::getPoints(MPointArray& pointArray, MSpace::Space space) {
    if (!d_->onValid()) return MS::kFailure;
    const MeshTopology& t = d_->topo();
    pointArray.clear();
    for (int c = t.faceStart[d_->current]; c < t.faceStart[d_->current + 1]; ++c)
        pointArray.append(d_->target.point(t.faceVerts[c], space));
    return MS::kSuccess;
}
MPoint MItMeshPolygon::center(MSpace::Space space, MStatus* s) {
    MPointArray pts;
    // An empty point list fails here too, which keeps the divisions below from dividing by zero.
    if (!getPoints(pts, space) || pts.length() == 0) return answer(s, false, MPoint());
    MPoint c(0, 0, 0);
    // The centre is the plain mean of the corners, not weighted by area: (0,0,0), (2,0,0),
    // (2,2,0), (0,2,0) give (1,1,0).
    for (unsigned int i = 0; i < pts.length(); ++i) c = c + MVector(pts[i].x, pts[i].y, pts[i].z);
    return answer(s, true, MPoint(c.x / pts.length(), c.y / pts.length(), c.z / pts.length()));
}
MStatus MItMeshPolygon::getNormal(MVector& normal, MSpace::Space space) {
    if (!d_->onValid()) return MS::kFailure;
    normal = d_->target.vector(faceNormal(*d_->target.mesh, d_->current), space);
    return MS::kSuccess;
}
MStatus MItMeshPolygon::getArea(double& area, MSpace::Space space) {
    if (!d_->onValid()) return MS::kFailure;
    MPointArray pts;
    MIntArray ids;
    getTriangles(pts, ids, space);
    area = 0;
    // Each three points form one triangle, whose area is half the length of the cross product:
    // (0,0,0), (3,0,0), (0,4,0) give 12 / 2 = 6. The test adds to i because subtracting from an
    // unsigned length would wrap round on an empty list.
    for (unsigned int i = 0; i + 2 < pts.length(); i += 3)
        area += 0.5 * ((pts[i + 1] - pts[i]) ^ (pts[i + 2] - pts[i])).length();
    return MS::kSuccess;
}
MStatus MItMeshPolygon::numTriangles(int& triCount) const {
    if (!d_->onValid()) return MS::kFailure;
    // Worked out from the corner count alone: a quad gives 2, a pentagon 3.
    triCount = d_->topo().faceSize(d_->current) - 2;
    return MS::kSuccess;
}
MStatus MItMeshPolygon::getTriangle(int localTriIndex, MPointArray& points, MIntArray& vertexList,
                                    MSpace::Space space) {
    int ids[3];
    // A triangle index that faceTriangle rejects fails before the output arrays are cleared, so
    // the caller's contents survive.
    if (!d_->onValid() || !faceTriangle(*d_->target.mesh, d_->current, localTriIndex, ids))
        return MS::kFailure;
    points.clear();
    vertexList.clear();
    for (int id : ids) {
        points.append(d_->target.point(id, space));
        vertexList.append(id);
    }
    return MS::kSuccess;
}
MStatus MItMeshPolygon::getTriangles(MPointArray& points, MIntArray& vertexList, MSpace::Space space) {
    if (!d_->onValid()) return MS::kFailure;
    points.clear();
    vertexList.clear();
    int ids[3];
    // The loop has no count of its own and ends when faceTriangle returns false. Each triangle
    // appends three points and three matching ids, so shared corners are repeated.
    for (int j = 0; faceTriangle(*d_->target.mesh, d_->current, j, ids); ++j)
        for (int id : ids) {
            points.append(d_->target.point(id, space));
            vertexList.append(id);
        }
    return MS::kSuccess;
}
bool MItMeshPolygon::isConnectedToFace(int index, MStatus* s) {
    MIntArray faces;
    // Inherits the rules of getConnectedFaces, so the current polygon is not its own neighbour and
    // asking for it gives false with success.
    if (!getConnectedFaces(faces)) return answer(s, false, false);
    for (unsigned int i = 0; i < faces.length(); ++i)
        if (faces[i] == index) return answer(s, true, true);
    return answer(s, true, false);
}
bool MItMeshPolygon::isConnectedToEdge(int index, MStatus* s) {
    if (!d_->onValid()) return answer(s, false, false);
    const MeshTopology& t = d_->topo();
    // Only the polygon's own edges count; an edge that merely touches a corner, as
    // getConnectedEdges lists, gives false with success.
    for (int c = t.faceStart[d_->current]; c < t.faceStart[d_->current + 1]; ++c)
        if (t.faceEdges[c] == index) return answer(s, true, true);
    return answer(s, true, false);
}
bool MItMeshPolygon::isConnectedToVertex(int index, MStatus* s) {
    if (!d_->onValid()) return answer(s, false, false);
    const MeshTopology& t = d_->topo();
    for (int c = t.faceStart[d_->current]; c < t.faceStart[d_->current + 1]; ++c)
        if (t.faceVerts[c] == index) return answer(s, true, true);
    return answer(s, true, false);
}
bool MItMeshPolygon::onBoundary(MStatus* s) {
    if (!d_->onValid()) return answer(s, false, false);
    return answer(s, true, faceOnBoundary(d_->topo(), d_->current));
}
bool MItMeshPolygon::zeroArea(MStatus* s) {
    double area = 0;
    if (!getArea(area, MSpace::kObject)) return answer(s, false, false);
    // Written as a negated comparison so that an area that is not a number also counts as zero.
    // The limit is absolute, in object space units.
    return answer(s, true, !(area > 1e-12));
}
