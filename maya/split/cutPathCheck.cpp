// The cut mode's checks of a cut before it is placed or made, and its points following the mesh.
#include "split/cutPathCheck.h"

#include <maya/MFnMesh.h>
#include <maya/MMatrix.h>

#include <vector>

#include "manipulators/pathMatrices.h"
#include "mesh/componentWalker.h"
#include "split/cutPoint.h"
#include "split/cutSplitCommand.h"

// Holds the tests a cut must pass before it is placed or run, and keeps a path on its mesh when
// that mesh moves. A refusal travels as a CutRefusal and becomes text only when a warning is
// shown, with null for none. The check of a finished cut rehearses the real command on copies: the
// paths are mirrored and joined, written as splits and judged, and the first step to fail gives
// the reason. Following the mesh instead rewrites the given path in place, reading the component,
// parameter or weights stored in each point.
const char* cutRefusalMessage(CutRefusal refusal) {
    switch (refusal) {
        case CutRefusal::none:
            return nullptr;
        case CutRefusal::otherMesh:
            return "A cut stays on the mesh of its first point.";
        case CutRefusal::otherSide:
            return "With symmetry on, a cut stays on one side of the seam.";
        case CutRefusal::noMirror:
            return "This point has no mirror image on the other side of the seam.";
        case CutRefusal::edgeDivided:
            return "The cut already divides this edge at another place.";
        case CutRefusal::crossesItself:
            return "The cut would cross itself.";
        case CutRefusal::alongEdge:
            return "The cut would run along an existing edge, where there is nothing to cut.";
        case CutRefusal::leavesFace:
            return "A straight cut to this point would leave the face. Place points inside the face to cut "
                   "around its gap.";
        case CutRefusal::noWay:
            return "The cut cannot reach this point across the faces turned towards the view.";
        case CutRefusal::cannotSplit:
            return "The faces cannot be split along this cut.";
        case CutRefusal::notMirrored:
            return "With symmetry on, the cut would not be the same on both sides of the seam.";
    }
    return nullptr;
}

bool cutsNothing(const SplitPath& path) {
    const auto& points = path.points;
    if (points.size() < 2) return true;
    // A path of two or more points that starts on an edge or in a face counts as a cut; only a
    // vertex start can fold back onto itself.
    if (points.front().kind != kZemVertex) return false;
    for (std::size_t i = 1; i < points.size(); ++i)
        if (points[i].kind != kZemFace) return false;
    // Writing the command appends this same nearest vertex after a last face point. From vertex 7
    // through face points the path ends at 7 again and divides nothing, while a nearest vertex of
    // 9 makes it a cut from 7 to 9.
    SplitPoint end;
    return nearestFaceVertex(path.path, points.back().index, points.back().position, end) &&
           end.index == points.front().index;
}

CutRefusal finishedCutProblem(vLCutManipulator& manip, const SplitPath& path) {
    if (cutsNothing(path)) return CutRefusal::none;
    std::vector<SplitPath> paths;
    // Joining is on, so a path with an end on the seam is tested as one piece with its mirror
    // image.
    finalizeCutPaths(manip, path, paths, true);
    if (!cutPathsMirrored(paths)) return CutRefusal::notMirrored;
    std::vector<CutSplit> splits;
    if (!writeCutSplits(paths, splits)) return CutRefusal::cannotSplit;
    return cutSplitsProblem(splits);
}

void followMeshPoints(SplitPath& path) {
    if (path.points.empty() || !path.path.isValid()) return;
    MFnMesh mesh(path.path);
    // The stored indices may be older than the mesh, so each is checked against the current
    // counts; a vertex or edge point that no longer fits keeps its last position.
    const int vertices = mesh.numVertices(), edges = mesh.numEdges();
    const MMatrix world = worldMatrixOfPath(path.path), inverse = inverseWorldMatrixOfPath(path.path);
    for (SplitPoint& p : path.points) {
        if (p.kind == kZemVertex) {
            if (p.index >= 0 && p.index < vertices) mesh.getPoint(p.index, p.position, MSpace::kWorld);
        } else if (p.kind == kZemEdge) {
            int2 ends = {-1, -1};
            if (p.index < 0 || p.index >= edges || !mesh.getEdgeVertices(p.index, ends)) continue;
            MPoint p0, p1;
            mesh.getPoint(ends[0], p0, MSpace::kWorld);
            mesh.getPoint(ends[1], p1, MSpace::kWorld);
            // The parameter runs from the edge's first end: t = 0.25 between x = 0 and x = 8 gives
            // x = 2.
            p.position = p0 + (p1 - p0) * p.t;
        } else if (p.kind == kZemFace) {
            bool weighted = p.triangleVertices.length() == 3;
            for (unsigned i = 0; weighted && i < 3; ++i)
                weighted = p.triangleVertices[i] >= 0 && p.triangleVertices[i] < vertices;
            // Weights give the world position first, and the object-space point is derived from
            // it; without usable weights the object-space point is the source and only the world
            // position is renewed.
            if (weighted &&
                facePointFromWeights(path.path, p.index, p.triangleVertices, p.weights, p.position))
                p.facePoint = p.position * inverse;
            else
                p.position = p.facePoint * world;
        }
    }
}
