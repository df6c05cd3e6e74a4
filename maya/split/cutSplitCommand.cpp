// The final cut paths and the vlPolySplit text.
#include "split/cutSplitCommand.h"

#include <maya/MFnMesh.h>
#include <maya/MItMeshEdge.h>

#include <iomanip>
#include <sstream>

#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "manipulators/pathMatrices.h"
#include "mesh/componentWalker.h"
#include "mesh/symmetryQueries.h"
#include "mesh/topoSymmetry.h"
#include "split/cutPoint.h"
#include "split/cutUndoStep.h"

namespace {

int sideOf(const SplitPoint& p) {
    return symSideByType(p.index, p.kind);
}

// The mirror image of one point; false when it has no counterpart.
bool mirrorPoint(const MDagPath& meshPath, MFnMesh& mesh, SplitPoint& p) {
    if (p.kind == kZemVertex) {
        const int mirror = symVertexCounterpart(p.index);
        if (mirror < 0) return false;
        p.index = mirror;
        mesh.getPoint(mirror, p.position, MSpace::kWorld);
        return true;
    }
    if (p.kind == kZemEdge) {
        const int mirror = symEdgeCounterpart(p.index);
        if (mirror < 0) return false;
        MItMeshEdge edge(meshPath);
        int previous = 0;
        edge.setIndex(p.index, previous);
        const int ownFirst = edge.index(0);
        edge.setIndex(mirror, previous);
        if (edge.index(0) != symVertexCounterpart(ownFirst)) p.t = 1 - p.t;
        p.index = mirror;
        const MPoint p0 = edge.point(0, MSpace::kWorld), p1 = edge.point(1, MSpace::kWorld);
        p.position = p0 + (p1 - p0) * p.t;
        return true;
    }
    if (p.kind == kZemFace) {
        MIntArray vertices;
        mesh.getPolygonVertices(p.index, vertices);
        const int mirror = symFaceFromVertices(vertices);
        if (mirror < 0) return false;
        p.index = mirror;
        for (unsigned i = 0; i < p.triangleVertices.length(); ++i)
            p.triangleVertices[i] = symVertexCounterpart(p.triangleVertices[i]);
        facePointFromWeights(meshPath, mirror, p.triangleVertices, p.weights, p.position);
        p.facePoint = p.position * inverseWorldMatrixOfPath(meshPath);
        return true;
    }
    return false;
}

// Fills `out` with the -ep / -fp arguments of the path; false when a vertex point has no edge to be
// named by.
bool writePoints(SplitPath& path, std::string& out) {
    auto& points = path.points;
    SplitPoint end;
    if (points.size() > 1 && points.back().kind == kZemFace &&
        nearestFaceVertex(path.path, points.back().index, points.back().position, end))
        points.push_back(end);
    // The visit-and-insert walk: a vertex point gets its edge, and one more point per edge it turns
    // around, never more than its vertex has edges.
    snapPathPointsToEdges(path.path, points);
    for (std::size_t h = 0; h < points.size(); ++h) {
        const SplitPoint& p = points[h];
        std::ostringstream s;
        if (p.kind == kZemEdge) {
            s << " -ep " << p.index << " " << p.t;
        } else if (p.kind == kZemVertex) {
            // Without an edge the argument would name an arbitrary one.
            if (!p.hasEdge) return false;
            s << " -ep " << p.edge << " " << p.t;
        } else {
            s << std::fixed << std::setprecision(6) << " -fp " << p.index << " " << p.facePoint.x << " "
              << p.facePoint.y << " " << p.facePoint.z;
        }
        out += s.str();
    }
    return true;
}

}  // namespace

void finalizeCutPaths(vLCutManipulator&, const SplitPath& path, std::vector<SplitPath>& out, bool join) {
    out.push_back(path);
    if (!isSymmetryObject(path.path) || path.points.empty()) return;
    const bool lastOnSeam = join && sideOf(path.points.back()) == 0;
    const bool firstOnSeam = join && !lastOnSeam && sideOf(path.points.front()) == 0;
    MFnMesh mesh(path.path);
    SplitPath mirrored;
    mirrored.path = path.path;
    for (const SplitPoint& point : path.points) {
        SplitPoint p = point;
        if (mirrorPoint(path.path, mesh, p)) mirrored.points.push_back(p);
    }
    if (mirrored.points.empty()) return;
    if (lastOnSeam) {
        SplitPath joined;
        joined.path = path.path;
        joined.points.assign(mirrored.points.begin(), mirrored.points.end() - 1);
        joined.points.insert(joined.points.end(), path.points.rbegin(), path.points.rend());
        out.pop_back();
        out.push_back(joined);
    } else if (firstOnSeam) {
        SplitPath joined;
        joined.path = path.path;
        joined.points.assign(mirrored.points.rbegin(), mirrored.points.rend() - 1);
        joined.points.insert(joined.points.end(), path.points.begin(), path.points.end());
        out.clear();
        out.push_back(joined);
    } else {
        out.push_back(mirrored);
    }
}

void cutSplitCommand(std::vector<SplitPath> paths, MString* text) {
    std::vector<std::string> commands;
    const int smoothing = gOptionTable[zemOptionSlot::cutSmoothingAngle].intValue;
    for (SplitPath& path : paths) {
        std::string arguments;
        if (!writePoints(path, arguments)) continue;
        commands.push_back("vlPolySplit -sma " + std::to_string(smoothing) + arguments + " " +
                           path.path.fullPathName().asChar());
    }
    if (commands.empty()) return;
    if (text) {
        std::string all;
        for (const std::string& command : commands) all += command + "; ";
        *text = all.c_str();
        return;
    }
    const bool symmetry = topoSymmetry.symMeshPath.fullPathName().length() > 0;
    runCutOnIdle(commands, "vlPolySplit", symmetry ? "zemCtx -rsy;" : "");
}
