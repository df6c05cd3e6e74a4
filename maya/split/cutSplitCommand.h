// From a cut path to the mesh change: the paths the cut stands for (its mirror image under symmetry,
// joined with it through the seam on completion) and the vlPolySplit text that splits them.
#pragma once

#include <maya/MString.h>

#include <vector>

#include "split/splitPoint.h"

class vLCutManipulator;

// Appends a copy of the path and, on the symmetry mesh, its mirror image; with `join`, a path that
// ends (or else starts) on the seam becomes one path with its mirror image through that seam point.
// Points without a counterpart are left out of the mirror image.
void finalizeCutPaths(vLCutManipulator& manip, const SplitPath& path, std::vector<SplitPath>& out, bool join);
// One "vlPolySplit -sma <cutSmoothingAngle> ... <mesh>; " per path. With `text` the text is only
// stored there; otherwise the commands run on idle as one undo step, followed by "zemCtx -rsy;" while
// symmetry is on. A path with a vertex point that no edge can name is not written.
void cutSplitCommand(std::vector<SplitPath> paths, MString* text);
