// From a cut path to the mesh change: the paths the cut stands for (its mirror image under symmetry,
// joined with it through the seam on completion) and the vlPolySplit text that splits them.
#pragma once

#include <maya/MDagPath.h>
#include <maya/MFloatArray.h>
#include <maya/MFloatPointArray.h>
#include <maya/MIntArray.h>
#include <maya/MObject.h>
#include <maya/MString.h>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "split/cutPathCheck.h"
#include "split/splitPoint.h"

class vLCutManipulator;

// Appends a copy of the path and, on the symmetry mesh, its mirror image; with `join`, a path that
// ends (or else starts) on the seam becomes one path with its mirror image through that seam point.
// Points without a counterpart are left out of the mirror image.
void finalizeCutPaths(vLCutManipulator& manip, const SplitPath& path, std::vector<SplitPath>& out, bool join);
// One path as its vlPolySplit gets it.
struct CutSplit {
    MDagPath mesh;
    // The path as written: its closing vertex (a path ending in a face) and the vertex turns added.
    std::deque<SplitPoint> points;
    std::string arguments;  // " -ep <edge> <t>" or " -fp <face> <x> <y> <z>", one per point
    // The arguments as vlPolySplit reads them.
    MIntArray placements, edges;
    MFloatArray factors;
    MFloatPointArray insidePoints;
};
// Edges an earlier path of a cut divides, with the parameter vlPolySplit read there. Such an edge
// keeps its id for the piece from its first vertex to the new one (the new vertex is its second
// end), so a later path that names it must measure along that piece: the mirror image of a cut
// through a seam edge meets the cut there.
using CutDivisions = std::map<int, float>;
// The edge and parameter that name an edge point, or a vertex point with its edge, for vlPolySplit on
// `mesh` (a shape or mesh data) once the earlier paths are split; false when no name reaches it.
bool nameSplitPoint(const MObject& mesh, const SplitPoint& point, const CutDivisions& earlier, int& edge,
                    double& t);
// An edge parameter as written for vlPolySplit: on the grid of 2^-24 of the edge, so that a point and
// its mirror image (t and 1 - t) read back as exact complements.
std::string splitParameterText(double t);
// An edge parameter as vlPolySplit reads it back from the written text.
float readBackSplitParameter(double t);
// The paths' arguments, in order; a path names the edges an earlier one divides as they are once that
// one is split. False when a path has a vertex point no edge can name, or a point no name reaches.
bool writeCutSplits(std::vector<SplitPath> paths, std::vector<CutSplit>& out);
// What keeps the written paths from cutting what they show: a straight piece that leaves its face or
// runs along an edge, or a split (tried on a copy of the mesh, one path after the other) that fails
// or puts its new vertices anywhere but at the points, or joins the points other than in path order.
CutRefusal cutSplitsProblem(const std::vector<CutSplit>& splits);
// Whether every point of the paths on the symmetry mesh has its mirror image among the points of the
// paths on that mesh (a seam point may be its own): what the cut makes on one side it makes on the other.
bool cutPathsMirrored(const std::vector<SplitPath>& paths);
// Makes a cut's paths afresh on the mesh as it is now; false, after a warning, when it cannot.
using CutRemake = std::function<bool(std::vector<SplitPath>& paths)>;
// One "vlPolySplit -sma <cutSmoothingAngle> ... <mesh>; " per path. With `text` the text is only
// stored there (nothing for paths that cannot be written); otherwise the commands run on idle as one
// undo step, followed by "zemCtx -rsy;" while symmetry is on, unless the cut cannot be made as it is
// drawn, or under symmetry would not be mirrored: then nothing runs and a warning says why. Should
// the mesh's faces change before idle comes, the paths name renumbered components: they are made
// afresh by `remake` and checked again, or without it the cut is not made.
void cutSplitCommand(std::vector<SplitPath> paths, MString* text, const CutRemake& remake = nullptr);
