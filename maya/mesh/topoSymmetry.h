// The topological symmetry map of the one symmetry mesh: its state, its construction from a seam
// edge, switching it off, and telling the MEL side which mesh it is.
#pragma once

#include <maya/MBoundingBox.h>
#include <maya/MDagPath.h>
#include <maya/MIntArray.h>
#include <maya/MMatrix.h>
#include <maya/MMessage.h>
#include <maya/MObject.h>
#include <maya/MPoint.h>
#include <maya/MPointArray.h>
#include <maya/MSelectionList.h>
#include <maya/MString.h>
#include <maya/MVector.h>

#include <cstdint>
#include <map>
#include <vector>

// One list of ints per vertex, stored back to back: the build fills millions of them, and one
// allocation per vertex would cost more than the whole map.
struct zemVertexLists {
    std::vector<int> start;  // list v is items[start[v]] .. items[start[v + 1] - 1]
    std::vector<int> items;

    int size() const { return start.empty() ? 0 : static_cast<int>(start.size()) - 1; }
    int count(int v) const { return start[v + 1] - start[v]; }
    const int* list(int v) const { return items.data() + start[v]; }
    int* list(int v) { return items.data() + start[v]; }
    void clear() {
        start.assign(1, 0);
        items.clear();
    }
};

struct zemTopoSymmetry {
    MDagPath symMeshPath;  // empty while symmetry is off
    std::vector<int> vertexCounterparts;
    std::vector<int> edgeCounterparts;
    std::vector<int8_t> vertexSides;  // 0 seam, 1, 2, -1 unassigned
    std::vector<int8_t> edgeSides;
    std::vector<int8_t> faceSides;
    int activeSide = 1;
    int symmetryEdge = -1;
    int allPointsCount = 0, side1PointCount = 0, side2PointCount = 0;
    MBoundingBox allPointsBox, side1Box, side2Box;
    bool topologyChanged = false;
    MCallbackId topologyCallbackId = 0;
    bool seamIsPlanar = false;
    MVector seamPlaneNormal;
    MPoint seamPlanePoint;
    // The reflection across that plane in the mesh's object space (rows, as Maya multiplies points),
    // so that it still holds after the mesh's transform has moved; meaningful while seamIsPlanar.
    MMatrix seamMirrorObject;
    std::map<int, MVector> seamNormals;
    zemVertexLists neighbourRings;  // cyclic order around each vertex, start and direction free
    zemVertexLists vertexFaces;     // ascending
    // The build's queue; a vector whose pass keeps the surviving entries in visiting order behaves
    // exactly like the removal-in-place list the passes are defined on.
    std::vector<int> workList;
    MIntArray seamFaces;
    MIntArray seamFaceVertices[2];
    MPointArray seamPointPairs;
    // The vertices whose world places seamPointPairs holds, in the same order.
    std::vector<int> seamPointVertices;
    // The faces of the mesh as the last build found them (MFnMesh::getVertices): only an undo or redo
    // that gives back exactly this mesh gives back the symmetry that was on for it.
    MIntArray builtFaceCounts, builtFaceVertices;
    const MString topologyFailureText =
        "The topology has changed significantly. Please reselect an edge and re-enable symmetry";
};

extern zemTopoSymmetry topoSymmetry;

// Turns symmetry on for the mesh of the one selected edge; the message says why when it fails.
bool enableSymmetryFromEdge(const MSelectionList& selection, MString& message);
// Fills every table from the two polygons that meet at a seam edge. A and B lose their shared
// vertices from the fourth check on, also when that check fails.
bool buildSymmetryMap(const MDagPath& mesh, MIntArray& polygonA, MIntArray& polygonB, MString& message);
// Rotates (and, failing that, reverses and rotates) ring and ringEdges together until ring agrees
// with every known (non-negative) entry of expected.
bool matchVertexLoops(MIntArray& ring, const MIntArray& expected, MIntArray& ringEdges);
// Pairs a with b (a with itself marks a seam vertex) unless either already has a counterpart, and
// queues a. Inline: the propagation calls it once per vertex.
inline void recordSymPair(int a, int b) {
    std::vector<int>& counterparts = topoSymmetry.vertexCounterparts;
    if (counterparts[a] >= 0 || counterparts[b] >= 0) return;
    counterparts[a] = b;
    counterparts[b] = a;
    topoSymmetry.workList.push_back(a);
}
// Switches symmetry on for the mesh whose map was just built: the topology callback, the path, the
// MEL side told.
void switchSymmetryOn(const MDagPath& path);
// Switches symmetry off and forgets the symmetry every undo step had.
void clearSymmetry();
// Switches symmetry off only: what the undo steps had stays for an undo or redo to give back.
void switchSymmetryOff();
void publishSymMesh();
void onSymTopologyChanged(MObject& node, void* clientData);
