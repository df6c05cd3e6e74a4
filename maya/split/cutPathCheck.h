// Whether the cut mode can make a cut: the reasons it refuses a point or a path, the check of a
// finished cut (every straight piece inside its face, and the faces split along exactly the drawn
// points), and the path's points following the mesh they lie on when it moves.
#pragma once

#include "split/splitPoint.h"

class vLCutManipulator;

// Why a point or a cut is refused.
enum class CutRefusal {
    none,
    otherMesh,      // a point on another mesh than the path's
    otherSide,      // under symmetry, a point on the other side of the seam than the path
    noMirror,       // under symmetry, a face point whose mirror image cannot follow it
    edgeDivided,    // another place on an edge the path already divides
    crossesItself,  // the line on screen crosses the path's own earlier segments
    alongEdge,      // the cut would run along an existing edge, where there is nothing to cut
    leavesFace,     // a straight piece would run outside a (concave) face
    noWay,          // no face turned towards the view leads from the path's end to the point
    cannotSplit,    // the faces cannot be split along the finished cut
    notMirrored,    // under symmetry, a point of the cut without its mirror image among the cut's points
};

// The warning a refused click shows; null for none.
const char* cutRefusalMessage(CutRefusal refusal);

// A path that divides no face: a lone point (a vertex, or an edge point that would only put a vertex
// on its edge), or the start vertex of a click inside a face followed only by face points, which the
// command would end on that same vertex (the face's vertex nearest the last face point).
bool cutsNothing(const SplitPath& path);

// What keeps the path, cut as Enter would cut it now (its mirror image and the closing vertex
// included), from being made; none for a path that cuts nothing.
CutRefusal finishedCutProblem(vLCutManipulator& manip, const SplitPath& path);

// The points' positions from the mesh as it is now: a vertex's own position, an edge point at its
// parameter, a face point from its weights in its face's triangle (object space kept when it has
// none). A path placed before the mesh moved (an undo, a drag elsewhere) stays on its faces.
void followMeshPoints(SplitPath& path);
