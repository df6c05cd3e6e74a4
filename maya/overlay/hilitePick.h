// Picking the component under a pixel of the tracked view: rays through the pixel (and, when they miss,
// through rings of pixels around it) against the hilited meshes, then the vertex, edge or face of the
// hit face nearest on screen by the rules of the manipulator mode, the selection type and the pick
// mode. The answer lands in the highlight's current record.
#pragma once

#include <maya/MDagPath.h>
#include <maya/MFloatArray.h>
#include <maya/MFloatPointArray.h>
#include <maya/MIntArray.h>
#include <maya/MObject.h>
#include <maya/MPoint.h>
#include <maya/MVector.h>

class MFnDependencyNode;
class MFnMesh;
struct hiliteRedraw;
struct zemSmoothProxy;

// Picks at view pixel (x, y) of the tracked view. `continuingStroke`: a paint stroke's samples after
// its first. `pickMode`: null, "vertexOnly", "edgeOnly", "faceOnly", "deleteFace", "weldQuadraw" or
// "noFaceHilite". True when a candidate mesh was hit by the cursor's ray or the ring search, whether
// or not a component was recorded; the current record's valid flag says that.
bool pickHiliteComponent(short x, short y, bool continuingStroke, const char* pickMode);
// The same with the highlight singleton first, as the tool context calls it.
bool pickHiliteComponent(hiliteRedraw* hilite, short x, short y, bool continuingStroke = false,
                         const char* pickMode = nullptr);

// Every hit of one world-space ray on the mesh, nearest first: on its smooth preview while that is
// shown (the proxy is then set and the faces are the mesh's own), else on the mesh. `faceFilter` holds
// faces of the mesh itself or is null.
bool intersectHiliteRay(const char* pickMode, const MDagPath& meshPath, MPoint rayPoint, MVector rayDirection,
                        const MIntArray* faceFilter, MFloatPointArray& hitPoints, MFloatArray& hitParams,
                        MIntArray& hitFaces, zemSmoothProxy*& proxy);
// The node at `path` is visible and not in a hidden display layer (the layer feeds its "drawOverride").
// The pick passes over objects that are not.
bool shownInViews(const MDagPath& path);
// The isolate-select set of the tracked view's panel ("<panel>ViewSelectedSet"), whoever made it,
// marked with the plug-in's node flag; it is never deleted. Null when there is none.
MObject findIsolateSet();
// Whether the mesh shows under the isolate-select set, and which of its faces (empty: all of them).
bool isolateSetFaces(const MObject& set, const MDagPath& shapePath, MIntArray& faces);
// One flag per hit face, 1 for a face turned towards the tracked view's camera; whether the hits may
// be used at all (back faces may be picked, or some face is front-facing).
bool markFrontFacingHits(MFnMesh& mesh, const MIntArray& hitFaces, MIntArray& frontFlags);

// The integer value of a node's attribute; 0 when the node has no such attribute.
int intPlug(const MFnDependencyNode& node, const char* name);
