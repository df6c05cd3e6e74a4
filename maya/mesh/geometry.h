// Closest-point queries on triangles, on the triangles of a face, and in a point array. Pure geometry:
// the callers bring the points in the space they work in.
#pragma once

#include <maya/MPoint.h>
#include <maya/MPointArray.h>

// The point of triangle (v0, v1, v2) nearest to p and its squared distance. A triangle whose corners are
// collinear has no interior to project onto: the point and the distance are then NaN, which never
// compares as nearer, so searches pass such a triangle over.
void closestPointOnTriangle(const MPoint& p, const MPoint& v0, const MPoint& v1, const MPoint& v2,
                            MPoint& closest, double& squaredDistance);

// The nearest point to p on a set of triangles given three corners each (a face's triangulation).
// The first of equally near triangles wins. False, with the outputs untouched, when no triangle has a
// distance to offer (no triangles, or only collinear ones).
bool closestPointOnTriangles(const MPoint& p, const MPointArray& corners, MPoint& closest,
                             double& squaredDistance);

// The index of the point nearest to p (the first of equally near ones), or -1 when there is none.
int nearestPointIndex(const MPoint& p, const MPointArray& points);
