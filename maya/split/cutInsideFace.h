// Whether a straight cut between two points of a face stays inside it. A concave face (a U, a notch)
// holds pairs of points whose straight line runs outside it: splitting the face along such a line
// makes a face across the gap that overlaps its neighbours and faces the other way.
#pragma once

#include <maya/MDagPath.h>
#include <maya/MPoint.h>

// True when the segment from `a` to `b` (world space, points of the face or of its border) runs
// through the inside of face `face` all the way, judged in the face's plane. A piece that runs along
// the face's own border counts as outside. A face without area answers true: its split fails anyway.
bool cutStaysInsideFace(const MDagPath& mesh, int face, const MPoint& a, const MPoint& b);
