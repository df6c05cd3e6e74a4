// Quad Draw's process-wide state that the tool context and zemCtx reach: the reference and build
// meshes, the dots, the mesh copy that carries build-mesh states through undo, and its services.
#pragma once

#include <maya/MDagPath.h>
#include <maya/MObject.h>
#include <maya/MPoint.h>
#include <maya/MPointArray.h>
#include <maya/MString.h>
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

// The DAG path of the named object; false (and an invalid path) when the name matches nothing.
bool findDagPathByName(const MString& name, MDagPath& out);
void addQuadDrawDot(const MPoint& point);
void shrinkWrapBuildMesh();
// Writes the copy into the build mesh at `path`.
bool applyQuadDrawMesh(const quadDrawMeshCopy& copy, MDagPath path);

// The shape path of the Quad Draw build mesh, the only mesh picked in Quad Draw; invalid while there
// is none.
MDagPath quadDrawBuildMeshPath();
// The action of the current Quad Draw press (8: weld); 0 while none runs.
int quadDrawAction();
