// Re-validation of the symmetry map: rebuild from the stored seam faces, else from the seam edge
// found again by position, else switch symmetry off with the reason.
#include "mesh/symmetryRevalidate.h"

#include <maya/MGlobal.h>
#include <maya/MItMeshEdge.h>
#include <maya/MItMeshPolygon.h>
#include <maya/MItMeshVertex.h>

#include "mesh/topoSymmetry.h"

namespace {

bool faceIndexInRange(int face, int polygonCount) {
    return face >= 0 && face < polygonCount;
}

// Whether the stored seam faces still meet at the seam: connected, and sharing an edge or holding
// the vertices they held at the last build. Faces the mesh no longer has do not qualify.
bool seamFacesQualify(const MDagPath& path, int polygonCount) {
    const zemTopoSymmetry& s = topoSymmetry;
    const int first = s.seamFaces[0], second = s.seamFaces[1];
    if (!faceIndexInRange(first, polygonCount) || !faceIndexInRange(second, polygonCount)) return false;
    MItMeshPolygon polygons(path);
    int previous = 0;
    polygons.setIndex(first, previous);
    if (!polygons.isConnectedToFace(second)) return false;
    MIntArray vertices[2], edges[2];
    for (int k = 0; k < 2; ++k) {
        polygons.setIndex(s.seamFaces[k], previous);
        polygons.getVertices(vertices[k]);
        polygons.getEdges(edges[k]);
    }
    for (unsigned int i = 0; i < edges[0].length(); ++i)
        for (unsigned int j = 0; j < edges[1].length(); ++j)
            if (edges[0][i] == edges[1][j]) return true;
    return sameIntSet(vertices[0], s.seamFaceVertices[0]) && sameIntSet(vertices[1], s.seamFaceVertices[1]);
}

}  // namespace

void showZemError(const MString& message) {
    MGlobal::displayError(MString("ZEM: ") + message);
}

bool sameIntSet(const MIntArray& a, const MIntArray& b) {
    if (a.length() != b.length()) return false;
    unsigned int matches = 0;
    for (unsigned int i = 0; i < a.length(); ++i)
        for (unsigned int j = 0; j < b.length(); ++j)
            if (a[i] == b[j]) ++matches;
    return matches == a.length();
}

bool refindSymmetryEdge(const MFnMesh& mesh) {
    zemTopoSymmetry& s = topoSymmetry;
    MPointArray points;
    mesh.getPoints(points, MSpace::kWorld);
    MDagPath path;
    mesh.getPath(path);
    MItMeshVertex vertexIt(path);
    MItMeshEdge edgeIt(path);
    int previous = 0;
    for (unsigned int i = 0; i < points.length(); ++i) {
        for (unsigned int t = 0; t + 1 < s.seamPointPairs.length(); t += 2) {
            if (!points[i].isEquivalent(s.seamPointPairs[t], 1e-10)) continue;
            vertexIt.setIndex(static_cast<int>(i), previous);
            MIntArray neighbours, edges;
            vertexIt.getConnectedVertices(neighbours);
            vertexIt.getConnectedEdges(edges);
            for (unsigned int n = 0; n < neighbours.length(); ++n) {
                const int k = neighbours[n];
                if (!points[k].isEquivalent(s.seamPointPairs[t + 1], 1e-10)) continue;
                for (unsigned int e = 0; e < edges.length(); ++e) {
                    int farEnd = -1;
                    if (!vertexIt.getOppositeVertex(farEnd, edges[e]) || farEnd != k) continue;
                    s.symmetryEdge = edges[e];
                    edgeIt.setIndex(edges[e], previous);
                    s.seamFaces.clear();
                    edgeIt.getConnectedFaces(s.seamFaces);
                    for (int f = 0; f < 2; ++f) s.seamFaceVertices[f].clear();
                    for (unsigned int f = 0; f < s.seamFaces.length() && f < 2; ++f)
                        mesh.getPolygonVertices(s.seamFaces[f], s.seamFaceVertices[f]);
                    return true;
                }
                break;
            }
        }
    }
    return false;
}

void revalidateSymmetry() {
    zemTopoSymmetry& s = topoSymmetry;
    if (!s.symMeshPath.isValid() || s.symMeshPath.fullPathName().length() == 0) {
        MGlobal::displayWarning("ZEM: The symmetry object no longer exists in the scene.");
        clearSymmetry();
        return;
    }
    const MDagPath path = s.symMeshPath;
    MFnMesh mesh(path);
    const int polygonCount = mesh.numPolygons();
    if (polygonCount % 2 != 0) {
        MGlobal::displayError(MString("ZEM: ") + s.topologyFailureText);
        clearSymmetry();
        return;
    }
    bool retried = false;
    for (;;) {
        if (s.seamFaces.length() != 2) {
            showZemError(s.topologyFailureText);
            clearSymmetry();
            return;
        }
        MString text = s.topologyFailureText;
        if (seamFacesQualify(path, polygonCount)) {
            // The build shrinks its polygon arguments; the stored seam must survive a failed attempt.
            MIntArray first = s.seamFaceVertices[0], second = s.seamFaceVertices[1];
            MString message;
            if (buildSymmetryMap(path, first, second, message)) return;
            text = s.topologyFailureText + " (" + message + ")";
        }
        if (retried || !refindSymmetryEdge(mesh)) {
            showZemError(text);
            clearSymmetry();
            return;
        }
        retried = true;
    }
}
