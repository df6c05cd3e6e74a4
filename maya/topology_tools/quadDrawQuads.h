// Small pieces of geometry that Quad Draw's preview quads and strips share: keeping the nearest
// candidate corners in distance order, the even-odd point-in-polygon test in view pixels, and putting
// four corners into one winding that agrees with a surface normal. Screen positions are pixels of the
// tracked view (worldToView), z 0.
#pragma once

#include <maya/MDoubleArray.h>
#include <maya/MIntArray.h>
#include <maya/MPoint.h>
#include <maya/MPointArray.h>
#include <maya/MVector.h>

// Offers a candidate corner to a list sorted by squared screen distance from the reference point. A
// candidate facing the same way as the reference direction is refused (a zero vector on either side
// lets it through). Only the first four entries are compared: the candidate goes in front of the first
// one that is farther (equal keeps the earlier one in front) and the lists grow by one; `slot` gets
// where it went. False when refused or not nearer than any of the four; nothing changes then.
bool insertQuadCandidate(const MPoint& referencePoint, const MVector& referenceDirection,
                         const MPoint& candidate, const MVector& candidateNormal, MPointArray& candidates,
                         MDoubleArray& distances, int& slot);

// Even-odd test on x and y only; a point on a horizontal edge is inside for the lower edge and outside
// for the upper one. An empty polygon contains nothing.
bool pointInScreenPolygon(MPointArray polygon, MPoint point);

// Reorders four world corners into a walk around their centre as seen on screen, turned so that the
// right-hand normal of the walk points along `normal`. `indices`, when given, holds four values that
// belong to the corners and is permuted with them. Always true.
bool orderQuadCorners(MPointArray& corners, const MVector& normal, MIntArray* indices = nullptr);
