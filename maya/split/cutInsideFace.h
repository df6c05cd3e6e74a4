// Whether a straight cut between two points of a face stays inside it. A concave face (a U, a notch)
// holds pairs of points whose straight line runs outside it: splitting the face along such a line
// makes a face across the gap that overlaps its neighbours and faces the other way.
#pragma once

#include <maya/MDagPath.h>
#include <maya/MPoint.h>

// Where the segment from `a` to `b` (world space, points of the face or of its border) runs, judged in
// the face's plane: through the inside of face `face` all the way; partly along the face's own border
// and otherwise inside (a cut there would run along existing edges); or partly outside the face. A
// face without area answers inside: its split fails anyway.
enum class CutPieceInFace { inside, alongBorder, outside };
CutPieceInFace cutPieceInFace(const MDagPath& mesh, int face, const MPoint& a, const MPoint& b);
// cutPieceInFace is inside.
bool cutStaysInsideFace(const MDagPath& mesh, int face, const MPoint& a, const MPoint& b);
