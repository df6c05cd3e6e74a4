// The cut mode's checks of a cut before it is placed or made, and its points following the mesh.
#include "split/cutPathCheck.h"

#include <maya/MFloatPointArray.h>
#include <maya/MFnMesh.h>
#include <maya/MFnMeshData.h>
#include <maya/MItMeshEdge.h>
#include <maya/MItMeshVertex.h>
#include <maya/MMatrix.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <map>
#include <string>

#include "manipulators/pathMatrices.h"
#include "mesh/componentWalker.h"
#include "split/cutInsideFace.h"
#include "split/cutPoint.h"
#include "split/cutSplitCommand.h"

namespace {

void facesOfPoint(const MDagPath& meshPath, const SplitPoint& point, MIntArray& faces) {
    int previous = 0;
    if (point.kind == kZemEdge) {
        MItMeshEdge edge(meshPath);
        if (edge.setIndex(point.index, previous)) edge.getConnectedFaces(faces);
    } else if (point.kind == kZemFace) {
        faces.append(point.index);
    } else if (point.kind == kZemVertex) {
        MItMeshVertex vertex(meshPath);
        if (vertex.setIndex(point.index, previous)) vertex.getConnectedFaces(faces);
    }
}

// The straight piece between two consecutive points runs inside a face they share.
CutRefusal pieceProblem(const MDagPath& meshPath, const SplitPoint& a, const SplitPoint& b) {
    MIntArray facesA, facesB;
    facesOfPoint(meshPath, a, facesA);
    facesOfPoint(meshPath, b, facesB);
    bool outside = false, along = false;
    for (unsigned i = 0; i < facesA.length(); ++i)
        for (unsigned k = 0; k < facesB.length(); ++k) {
            if (facesA[i] != facesB[k]) continue;
            switch (cutPieceInFace(meshPath, facesA[i], a.position, b.position)) {
                case CutPieceInFace::inside:
                    return CutRefusal::none;
                case CutPieceInFace::outside:
                    outside = true;
                    break;
                case CutPieceInFace::alongBorder:
                    along = true;
                    break;
            }
        }
    return outside ? CutRefusal::leavesFace : along ? CutRefusal::alongEdge : CutRefusal::cannotSplit;
}

double largestCoordinate(const MPoint& p) {
    return std::max({std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
}

// The splits of one mesh, tried on a copy of it one after the other as the idle queue runs them.
// Every edge and face point must become a new vertex at its place (within the written numbers'
// precision), every new vertex must be one of them, and the points must end up joined by edges in
// path order.
bool splitsFollow(const std::vector<const CutSplit*>& splits) {
    MFnMeshData dataFn;
    MObject data = dataFn.create();
    MFnMesh trial;
    trial.copy(splits.front()->mesh.node(), data);
    trial.setObject(data);
    const int before = trial.numVertices();

    // What each point means, read before anything is split: an old vertex, or a place.
    struct Meant {
        int vertex = -1;
        MPoint at;
        double tolerance = 0;
    };
    std::vector<std::vector<Meant>> meant;
    for (const CutSplit* split : splits) {
        std::vector<Meant> points;
        unsigned inside = 0;
        for (const SplitPoint& p : split->points) {
            Meant m;
            if (p.kind == kZemVertex) {
                m.vertex = p.index;
            } else if (p.kind == kZemEdge) {
                int2 ends = {-1, -1};
                if (!trial.getEdgeVertices(p.index, ends)) return false;
                MPoint p0, p1;
                trial.getPoint(ends[0], p0);
                trial.getPoint(ends[1], p1);
                const double t = static_cast<float>(p.t);
                m.at = p0 + (p1 - p0) * t;
                m.tolerance = 1e-5 * p0.distanceTo(p1) + 1e-6 * (1 + largestCoordinate(m.at));
            } else {
                if (inside >= split->insidePoints.length()) return false;
                m.at = MPoint(split->insidePoints[inside++]);
                m.tolerance = 1e-5 * (1 + largestCoordinate(m.at));
            }
            points.push_back(m);
        }
        meant.push_back(std::move(points));
    }
    for (const CutSplit* split : splits) {
        MIntArray placements = split->placements, edges = split->edges;
        MFloatArray factors = split->factors;
        MFloatPointArray insidePoints = split->insidePoints;
        if (!trial.split(placements, edges, factors, insidePoints)) return false;
    }

    const int after = trial.numVertices();
    std::vector<MPoint> added(static_cast<size_t>(std::max(0, after - before)));
    for (int v = before; v < after; ++v) trial.getPoint(v, added[static_cast<size_t>(v - before)]);
    std::vector<bool> used(added.size(), false);
    for (auto& points : meant)
        for (Meant& m : points) {
            if (m.vertex >= 0) continue;
            double best = DBL_MAX;
            for (size_t k = 0; k < added.size(); ++k) {
                const double d = added[k].distanceTo(m.at);
                if (d < best) {
                    best = d;
                    m.vertex = before + static_cast<int>(k);
                }
            }
            if (!(best <= m.tolerance)) return false;
            used[static_cast<size_t>(m.vertex - before)] = true;
        }
    if (std::find(used.begin(), used.end(), false) != used.end()) return false;

    MItMeshVertex around(data);
    for (const auto& points : meant) {
        int previousVertex = -1;
        for (const Meant& m : points) {
            if (m.vertex == previousVertex) continue;  // a vertex written once per edge it turns around
            if (previousVertex >= 0) {
                int previous = 0;
                MIntArray neighbours;
                if (!around.setIndex(previousVertex, previous)) return false;
                around.getConnectedVertices(neighbours);
                bool joined = false;
                for (unsigned i = 0; i < neighbours.length() && !joined; ++i) joined = neighbours[i] == m.vertex;
                if (!joined) return false;
            }
            previousVertex = m.vertex;
        }
    }
    return true;
}

}  // namespace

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
    }
    return nullptr;
}

bool cutsNothing(const SplitPath& path) {
    const auto& points = path.points;
    if (points.size() < 2) return true;
    if (points.front().kind != kZemVertex) return false;
    for (std::size_t i = 1; i < points.size(); ++i)
        if (points[i].kind != kZemFace) return false;
    SplitPoint end;
    return nearestFaceVertex(path.path, points.back().index, points.back().position, end) &&
           end.index == points.front().index;
}

CutRefusal cutSplitsProblem(const std::vector<CutSplit>& splits) {
    for (const CutSplit& split : splits)
        for (std::size_t i = 1; i < split.points.size(); ++i) {
            const SplitPoint &a = split.points[i - 1], &b = split.points[i];
            if (a.kind == b.kind && a.index == b.index) continue;
            const CutRefusal problem = pieceProblem(split.mesh, a, b);
            if (problem != CutRefusal::none) return problem;
        }
    std::map<std::string, std::vector<const CutSplit*>> byMesh;
    for (const CutSplit& split : splits) byMesh[split.mesh.fullPathName().asChar()].push_back(&split);
    for (const auto& mesh : byMesh)
        if (!splitsFollow(mesh.second)) return CutRefusal::cannotSplit;
    return CutRefusal::none;
}

CutRefusal finishedCutProblem(vLCutManipulator& manip, const SplitPath& path) {
    if (cutsNothing(path)) return CutRefusal::none;
    std::vector<SplitPath> paths;
    finalizeCutPaths(manip, path, paths, true);
    std::vector<CutSplit> splits;
    if (!writeCutSplits(paths, splits)) return CutRefusal::cannotSplit;
    return cutSplitsProblem(splits);
}

void followMeshPoints(SplitPath& path) {
    if (path.points.empty() || !path.path.isValid()) return;
    MFnMesh mesh(path.path);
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
            p.position = p0 + (p1 - p0) * p.t;
        } else if (p.kind == kZemFace) {
            bool weighted = p.triangleVertices.length() == 3;
            for (unsigned i = 0; weighted && i < 3; ++i)
                weighted = p.triangleVertices[i] >= 0 && p.triangleVertices[i] < vertices;
            if (weighted && facePointFromWeights(path.path, p.index, p.triangleVertices, p.weights, p.position))
                p.facePoint = p.position * inverse;
            else
                p.position = p.facePoint * world;
        }
    }
}
