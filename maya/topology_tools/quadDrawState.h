// Quad Draw's process-wide state that the tool context and zemCtx reach: the reference and build
// meshes, the dots, the mesh copy that carries build-mesh states through undo, and its services.
#pragma once

#include <maya/MDagPath.h>
#include <maya/MObject.h>
#include <maya/MPoint.h>
#include <maya/MPointArray.h>
#include <maya/MString.h>
#include <maya/MVector.h>
#include <maya/MVectorArray.h>

#include "overlay/hiliteRedraw.h"

struct zemQuadDrawMeshes {
    MDagPath quadDrawReference;  // the live reference mesh
    MDagPath quadDrawBuild;      // the build mesh, as the path of its transform
};
extern zemQuadDrawMeshes quadDrawMeshes;

// Two parallel arrays of equal length, world space.
extern MPointArray quadDrawDotPoints;
extern MVectorArray quadDrawDotNormals;
// The component Quad Draw's hover last had under the cursor; zemCtx -selectHilite puts it back into
// the highlight before selecting it.
extern zemHitRecord quadDrawSavedHilite;

// A standalone copy of a mesh: a mesh-data object holding its geometry and topology, null when empty.
struct quadDrawMeshCopy {
    MObject meshData;
};

// The shape paths of the reference and build meshes; invalid while there is none. The build mesh is
// the only mesh picked in Quad Draw.
MDagPath quadDrawReferenceMeshPath();
MDagPath quadDrawBuildMeshPath();
// The DAG path of the named object; false (and an invalid path) when the name matches nothing.
bool findDagPathByName(const MString& name, MDagPath& out);
// zemCtx -curRefMesh: the named object becomes the live reference mesh; a name that matches nothing
// empties it. An object without a polygon mesh shape (a camera) is refused with an error, false, and
// the reference stays as it was.
bool setQuadDrawReference(const MString& name);
// The transform of a hilited mesh, else of a selected one (the last one listed wins); invalid if none.
MDagPath findHilitedOrSelectedMesh();
// The reference surface under the view pixel: point and world face normal, backFacing unless the face
// looks at the camera. Without a reference the plane through the origin facing cameraLookAxis, true
// when the point shows in the view. False for a miss or a reference that is not a polygon mesh.
bool castToReferenceMesh(short x, short y, MPoint& point, MVector& normal, bool& backFacing);
// A dot at the reference surface's point closest to `point`, only with a reference in Quad Draw.
void addQuadDrawDot(const MPoint& point);
// The dot nearest the ray through (x, y); true when it faces the viewer and lies within 16 pixels.
bool nearestQuadDrawDot(short x, short y, unsigned& index);

// Drops the copy's mesh-data object.
void freeQuadDrawMeshCopy(quadDrawMeshCopy& copy);
// Fills copy with a new mesh-data object holding the mesh at path.
void copyBuildMesh(quadDrawMeshCopy& copy, const MDagPath& path);
// Writes the copy (with or without faces) into the build mesh at `path`; false, writing nothing,
// without a shape, for a copy that holds no mesh or for a mesh with history.
bool applyQuadDrawMesh(const quadDrawMeshCopy& copy, MDagPath path);
// Bakes the build mesh's tweaks and refreshes its topology; false for a mesh with history. A build
// mesh without faces is left as it is.
bool refreshBuildMesh();
// Removes the build mesh's history; false when it stays.
bool deleteBuildHistory();
// Moves every point of the target (the build mesh in Quad Draw, else the hilited or selected mesh)
// to the reference surface as one undo step.
void shrinkWrapBuildMesh();

// The action of the current Quad Draw press, kept until the next press: 0 none, 1 place and drag a dot,
// 2 queue quads, 3 mark for deletion, 4 strip, 5 strip width, 6 drag grabbed points, 8 weld, 9 edge loop.
int quadDrawAction();
void setQuadDrawAction(int action);

// Overlays, in the tracked view between refreshes: one dot enlarged (front buffer or over the saved
// image), and four world points as a stippled quad with an outline inside an open overlay.
void highlightQuadDrawDot(unsigned index, bool frontBuffer);
void drawPreviewQuad(const MPointArray& corners);
