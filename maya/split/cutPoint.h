// Where a cut point goes under the cursor: on a given edge (snapping to its ends and, with Shift, to
// steps along it), on a given face (snapping to its vertices and edges), or on a point already placed;
// and the fan triangles and barycentric weights that carry a face point across the symmetry seam.
// Positions are world space; cursor positions are view pixels of the tracked view, y up.
#pragma once

#include <maya/MDagPath.h>
#include <maya/MIntArray.h>
#include <maya/MPoint.h>
#include <maya/MPointArray.h>

#include <cstddef>
#include <vector>

#include "overlay/hiliteRedraw.h"
#include "split/splitPoint.h"

class vLCutManipulator;

// The record becomes the point of `edge` under (x, y), or the vertex at an end it lands on within a
// pixel. With Shift: the middle of the edge until the cursor leaves the press by more than 5 pixels,
// then whole steps of cutSnapAngle percent (none for an angle of 0 or less).
void nearestEdgePoint(vLCutManipulator& manip, short x, short y, const MDagPath& meshPath, int edge,
                      zemHitRecord& record);
// The record (its mesh and face index set) becomes the point of that face under (x, y), or a vertex
// or edge of the face within 1 % of an edge's length of it.
void facePointUnderCursor(short x, short y, zemHitRecord& record);
// The vertex point of the face's vertex nearest `point` (the first of equals in the face's order): the
// start of a cut begun inside the face and the end of one that stops inside it. False for a face
// without vertices.
bool nearestFaceVertex(const MDagPath& meshPath, int face, const MPoint& point, SplitPoint& vertex);
// The path point nearest the cursor's ray goes to `position` (the end for an empty path); true when
// it lies within 16 pixels of (x, y) on screen.
bool snapToCutPath(short x, short y, const SplitPath& path, std::size_t& position);
// The face's fan triangles, a face on side 2 of the symmetry mesh in the order of its side-1
// counterpart, so that weights taken on one side apply on the other. The list ends before the first
// triangle holding -1.
bool faceFanTriangles(const MDagPath& meshPath, int face, std::vector<MIntArray>& triangles,
                      std::vector<MPointArray>* points = nullptr);
// The weights of `point` in the nearest fan triangle of the face; false when that triangle has no
// counterpart vertex, no area, or lies farther than 0.1 from the point.
bool facePointWeights(const MDagPath& meshPath, int face, const MPoint& point, MIntArray& vertices,
                      MPoint& weights);
// The weighted sum of the three vertices' world positions; the face is not used.
bool facePointFromWeights(const MDagPath& meshPath, int face, const MIntArray& vertices,
                          const MPoint& weights, MPoint& out);
