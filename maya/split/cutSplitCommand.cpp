// The final cut paths and the vlPolySplit text.
#include "split/cutSplitCommand.h"

#include <maya/MFnMesh.h>
#include <maya/MGlobal.h>
#include <maya/MItMeshEdge.h>
#include <maya/MItMeshVertex.h>

#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <map>
#include <sstream>
#include <string>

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

// The same place: the kind and component, and on an edge the parameter, or in a face the position.
bool samePlace(const SplitPoint& a, const SplitPoint& b) {
    if (a.kind != b.kind || a.index != b.index) return false;
    if (a.kind == kZemEdge) return std::fabs(a.t - b.t) <= 1e-5;
    if (a.kind == kZemFace) return a.position.distanceTo(b.position) <= 1e-5;
    return true;
}

std::string formattedFixed(double value) {
    std::ostringstream s;
    s << std::fixed << std::setprecision(6) << value;
    return s.str();
}

// As vlPolySplit reads a written number.
float readBack(const std::string& text) {
    return static_cast<float>(std::strtod(text.c_str(), nullptr));
}

}  // namespace

// A parameter as its mirror image must read back: vlPolySplit hands the mesh single floats, and a
// decimal near 1 comes back up to half a float step (some 3e-8 of the edge) off, while its complement
// near 0 comes back almost exact, so on a long edge a mirrored point landed a millionth or more off the
// mirror image of its counterpart. On the grid of 2^-24 of an edge both t and 1 - t are floats, and
// nine significant digits read back as that float; ties go to the even step, so t and 1 - t land on
// exact complements.
std::string splitParameterText(double t) {
    const double step = 1.0 / (1 << 24);
    std::ostringstream s;
    s << std::setprecision(9) << static_cast<float>(std::nearbyint(t / step) * step);
    return s.str();
}

bool nameSplitPoint(const MObject& mesh, const SplitPoint& p, const CutDivisions& earlier, int& edge,
                    double& t) {
    edge = p.kind == kZemEdge ? p.index : p.edge;
    t = p.t;
    const auto division = earlier.find(edge);
    if (division == earlier.end()) return true;
    const double at = division->second;
    if (p.kind == kZemVertex) {
        // The edge's second end is now the division's vertex: another edge at the vertex names it.
        if (t == 0) return true;
        MItMeshVertex around(mesh);
        int previous = 0;
        MIntArray edges;
        if (around.setIndex(p.index, previous)) around.getConnectedEdges(edges);
        MFnMesh fn(mesh);
        for (unsigned i = 0; i < edges.length(); ++i) {
            int2 ends = {-1, -1};
            fn.getEdgeVertices(edges[i], ends);
            const double end = ends[0] == p.index ? 0.0 : 1.0;
            if (edges[i] == edge || (earlier.count(edges[i]) && end == 1.0)) continue;
            edge = edges[i];
            t = end;
            return true;
        }
        return false;
    }
    const float written = readBackSplitParameter(t);
    if (std::fabs(written - at) <= 1e-6) {
        t = 1;  // the vertex the earlier path put there
        return true;
    }
    if (t < at) {
        t /= at;
        return true;
    }
    return false;  // on the piece beyond the division, which the edge no longer names
}

float readBackSplitParameter(double t) {
    return readBack(splitParameterText(t));
}

namespace {

// One path's arguments; false when a vertex point has no edge to be named by, or a point cannot be
// named after the earlier paths' divisions.
bool writePath(SplitPath& path, CutDivisions& divisions, CutSplit& split) {
    auto& points = path.points;
    SplitPoint end;
    if (points.size() > 1 && points.back().kind == kZemFace &&
        nearestFaceVertex(path.path, points.back().index, points.back().position, end))
        points.push_back(end);
    // The visit-and-insert walk: a vertex point gets its edge, and one more point per edge it turns
    // around, never more than its vertex has edges.
    snapPathPointsToEdges(path.path, points);
    split.mesh = path.path;
    CutDivisions made;
    for (const SplitPoint& p : points) {
        if (p.kind == kZemFace) {
            const std::string x = formattedFixed(p.facePoint.x), y = formattedFixed(p.facePoint.y),
                              z = formattedFixed(p.facePoint.z);
            split.arguments += " -fp " + std::to_string(p.index) + " " + x + " " + y + " " + z;
            split.placements.append(1);
            split.insidePoints.append(MFloatPoint(readBack(x), readBack(y), readBack(z)));
            continue;
        }
        // Without an edge the argument would name an arbitrary one.
        if (p.kind == kZemVertex && !p.hasEdge) return false;
        int edge = 0;
        double t = 0;
        if (!nameSplitPoint(path.path.node(), p, divisions, edge, t)) return false;
        const std::string text = splitParameterText(t);
        split.arguments += " -ep " + std::to_string(edge) + " " + text;
        split.placements.append(0);
        split.edges.append(edge);
        const float at = readBack(text);
        split.factors.append(at);
        if (at > 0 && at < 1 && !divisions.count(edge)) made.emplace(edge, at);
    }
    divisions.insert(made.begin(), made.end());
    split.points = points;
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

bool cutPathsMirrored(const std::vector<SplitPath>& paths) {
    for (const SplitPath& path : paths) {
        if (!isSymmetryObject(path.path)) continue;
        MFnMesh mesh(path.path);
        for (const SplitPoint& point : path.points) {
            SplitPoint image = point;
            if (!mirrorPoint(path.path, mesh, image)) return false;
            bool found = false;
            for (const SplitPath& other : paths) {
                if (other.path.fullPathName() != path.path.fullPathName()) continue;
                for (const SplitPoint& candidate : other.points)
                    if (samePlace(candidate, image)) {
                        found = true;
                        break;
                    }
                if (found) break;
            }
            if (!found) return false;
        }
    }
    return true;
}

bool writeCutSplits(std::vector<SplitPath> paths, std::vector<CutSplit>& out) {
    std::map<std::string, CutDivisions> divisions;  // per mesh
    out.clear();
    for (SplitPath& path : paths) {
        CutSplit split;
        if (!writePath(path, divisions[path.path.fullPathName().asChar()], split)) return false;
        out.push_back(std::move(split));
    }
    return true;
}

namespace {

// The commands of the paths; false, with nothing written, when there are none. Without `text` the
// cut must be made as drawn, and mirrored under symmetry: otherwise a warning says why not.
bool cutCommands(std::vector<SplitPath> paths, bool text, std::vector<std::string>& commands,
                 std::vector<MDagPath>& meshes) {
    std::vector<CutSplit> splits;
    const bool mirrored = text || cutPathsMirrored(paths);
    const bool written = writeCutSplits(std::move(paths), splits);
    // What runs is the cut that was drawn or nothing: a path left out, or faces that cannot be split
    // along the points, would cut something else (one half of a mirrored cut, say).
    if (!text) {
        const CutRefusal problem = !mirrored ? CutRefusal::notMirrored
                                   : written ? cutSplitsProblem(splits)
                                             : CutRefusal::cannotSplit;
        if (problem != CutRefusal::none) {
            MGlobal::displayWarning(MString("ZEM: The cut was not made. ") + cutRefusalMessage(problem));
            return false;
        }
    }
    if (!written) return false;
    const int smoothing = gOptionTable[zemOptionSlot::cutSmoothingAngle].intValue;
    for (const CutSplit& split : splits) {
        commands.push_back("vlPolySplit -sma " + std::to_string(smoothing) + split.arguments + " " +
                           split.mesh.fullPathName().asChar());
        meshes.push_back(split.mesh);
    }
    return !commands.empty();
}

}  // namespace

void cutSplitCommand(std::vector<SplitPath> paths, MString* text, const CutRemake& remake) {
    std::vector<std::string> commands;
    std::vector<MDagPath> meshes;
    if (!cutCommands(std::move(paths), text != nullptr, commands, meshes)) return;
    if (text) {
        std::string all;
        for (const std::string& command : commands) all += command + "; ";
        *text = all.c_str();
        return;
    }
    CutWorkOut rework;
    if (remake)
        rework = [remake](std::vector<std::string>& again) {
            std::vector<SplitPath> remade;
            if (!remake(remade)) return false;
            std::vector<MDagPath> unused;
            return cutCommands(std::move(remade), false, again, unused);
        };
    const bool symmetry = topoSymmetry.symMeshPath.fullPathName().length() > 0;
    runCutOnIdle(commands, meshes, "vlPolySplit", symmetry ? "zemCtx -rsy;" : "", rework);
}
