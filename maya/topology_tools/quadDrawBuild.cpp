// Writing into the build mesh: the queued quads, an edge loop snapped to the reference, and the
// grabbed dots or vertices sliding over the reference surface.
#include "vLQuaDrawManipulator.h"

#include <maya/MFloatArray.h>
#include <maya/MFloatPointArray.h>
#include <maya/MFnDagNode.h>
#include <maya/MFnMesh.h>
#include <maya/MGlobal.h>
#include <maya/MMatrix.h>
#include <maya/MSelectionList.h>

#include <algorithm>
#include <utility>
#include <unordered_set>
#include <vector>

#include "context/zemCtxCmd.h"
#include "context/zemManipContext.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "manipulators/pathMatrices.h"
#include "mesh/seamMirror.h"
#include "mesh/symmetryQueries.h"
#include "overlay/viewServices.h"
#include "split/edgeRing.h"

namespace {

// The dots at start less every dot that one of the first `corners` queued corners came from.
void removeUsedDots(const MPointArray& points, const MVectorArray& normals, const MIntArray& cornerDots,
                    unsigned corners) {
    quadDrawDotPoints = points;
    quadDrawDotNormals = normals;
    for (int d = static_cast<int>(quadDrawDotPoints.length()) - 1; d >= 0; --d)
        for (unsigned c = 0; c < corners && c < cornerDots.length(); ++c)
            if (cornerDots[c] == d) {
                quadDrawDotPoints.remove(d);
                quadDrawDotNormals.remove(d);
                break;
            }
}

// The vertex a corner merges into (as addPolygon merges within `tolerance`), or -1 for a new one.
int mergedVertex(const MPointArray& points, const MPoint& corner, double tolerance) {
    for (unsigned v = 0; v < points.length(); ++v)
        if (points[v].distanceTo(corner) <= tolerance) return static_cast<int>(v);
    return -1;
}

// Puts the quad's corners in the winding of the faces it will share sides with, so that every shared
// side runs one way in one face and the other way in the other. A strip's corners are ordered by the
// surface normals under them, which may turn over where the stroke crosses a crease or doubles back.
// False when no winding keeps the mesh sound: a side already between two faces, or neighbours that
// want both windings.
bool windLikeNeighbours(const MFnMesh& mesh, MPointArray& corners, bool merge, double tolerance) {
    if (!merge || corners.length() != 4) return true;
    MPointArray points;
    mesh.getPoints(points);
    int ids[4];
    for (unsigned k = 0; k < 4; ++k) ids[k] = mergedVertex(points, corners[k], tolerance);
    int along = 0, against = 0;
    MIntArray face;
    for (int f = 0; f < mesh.numPolygons(); ++f) {
        mesh.getPolygonVertices(f, face);
        const unsigned n = face.length();
        for (unsigned i = 0; i < n; ++i) {
            const int a = face[i], b = face[(i + 1) % n];
            for (unsigned k = 0; k < 4; ++k) {
                const int p = ids[k], q = ids[(k + 1) % 4];
                if (p < 0 || q < 0) continue;
                if (a == p && b == q) ++along;
                if (a == q && b == p) ++against;
            }
        }
    }
    // Each shared side lies on one face already; a side on two would take a third.
    if (along > 0 && against > 0) return false;
    if (along > 0) {
        std::swap(corners[1], corners[3]);
    }
    return true;
}

// Whether the quad, its corners merged as addPolygon merges them, would leave a vertex it merges into
// with faces in more than one fan where the quad was not aimed at that vertex. A corner aimed at a
// vertex may meet its faces there only (two pieces meeting at a vertex are the step before the quad
// that joins them). But the build merges by place: where two vertices share a place (a deletion gave
// each fan a vertex of its own), the corner ends on the first of them, which need not be the one the
// quad joins along a side.
bool pinchesAVertex(const MFnMesh& mesh, const MPointArray& corners, double tolerance) {
    if (corners.length() != 4) return false;
    MPointArray points;
    mesh.getPoints(points);
    int ids[4];
    for (unsigned k = 0; k < 4; ++k) ids[k] = mergedVertex(points, corners[k], tolerance);
    // New corners are told apart from each other and from every vertex.
    for (unsigned k = 0; k < 4; ++k)
        if (ids[k] < 0) ids[k] = -1 - static_cast<int>(k);
    const auto sharesItsPlace = [&](int v) {
        for (unsigned w = static_cast<unsigned>(v) + 1; w < points.length(); ++w)
            if (points[w].distanceTo(points[v]) <= tolerance) return true;
        return false;
    };
    MIntArray face;
    for (unsigned k = 0; k < 4; ++k) {
        const int v = ids[k];
        if (v < 0 || !sharesItsPlace(v)) continue;
        // The faces at v by their two sides through it (the neighbours there); the quad last.
        std::vector<std::pair<int, int>> sides;
        for (int f = 0; f < mesh.numPolygons(); ++f) {
            mesh.getPolygonVertices(f, face);
            const unsigned n = face.length();
            for (unsigned i = 0; i < n; ++i)
                if (face[i] == v) sides.emplace_back(face[(i + n - 1) % n], face[(i + 1) % n]);
        }
        if (sides.empty()) continue;
        sides.emplace_back(ids[(k + 3) % 4], ids[(k + 1) % 4]);
        std::vector<int> fan(sides.size());
        for (size_t i = 0; i < fan.size(); ++i) fan[i] = static_cast<int>(i);
        const auto root = [&](int i) {
            while (fan[i] != i) i = fan[i] = fan[fan[i]];
            return i;
        };
        for (size_t i = 0; i < sides.size(); ++i)
            for (size_t j = i + 1; j < sides.size(); ++j) {
                const auto& a = sides[i];
                const auto& b = sides[j];
                if (a.first == b.first || a.first == b.second || a.second == b.first || a.second == b.second)
                    fan[root(static_cast<int>(i))] = root(static_cast<int>(j));
            }
        for (size_t i = 1; i < sides.size(); ++i)
            if (root(static_cast<int>(i)) != root(0)) return true;
    }
    return false;
}

}  // namespace

void vLQuaDrawManipulator::createBuildMesh(bool removeUsedDotsToo, bool mergeFirstQuad) {
    // A Shift click where no quad was proposed queues nothing: no mesh, no undo step.
    if (pendingQuads.length() < 4) return;
    if (!refreshBuildMesh()) return;
    const bool madeMesh = !quadDrawBuildMeshPath().isValid();
    if (madeMesh) {
        MFnMesh maker;
        const MObject made = maker.create(0, 0, MPointArray(), MIntArray(), MIntArray());
        MFnDagNode(made).getPath(quadDrawMeshes.quadDrawBuild);
        MGlobal::executeCommand("sets -e -fe initialShadingGroup " + quadDrawMeshes.quadDrawBuild.fullPathName(),
                                false, false);
        MSelectionList only;
        only.add(quadDrawMeshes.quadDrawBuild);
        MGlobal::setActiveSelectionList(only);
    }
    const MDagPath shape = quadDrawBuildMeshPath();
    if (!shape.isValid()) return;

    const bool stepped = gOptionTable[zemOptionSlot::quaDrawUseUndoSteps].intValue == 1;
    // A step size below 1 means nothing to the grouping rule: it acts as 1.
    const int steps = std::max(1, gOptionTable[zemOptionSlot::quaDrawUndoSteps].intValue);
    pendingCommand = nullptr;
    const unsigned n = pendingQuads.length();
    const MPointArray dotsAtStart = quadDrawDotPoints;
    const MVectorArray normalsAtStart = quadDrawDotNormals;
    MFnMesh mesh(shape);
    const MMatrix inverse = inverseWorldMatrixOfPath(quadDrawMeshes.quadDrawBuild);
    // A step whose quads were all refused changed nothing and is no undo step (unless it made the mesh).
    bool builtInStep = false;
    for (unsigned q = 0; 4 * q < n; ++q) {
        if (q == 0 || (stepped && (q + 1) % steps == 0)) {
            if (q > 0) closeQuadDrawRecord(builtInStep);
            builtInStep = madeMesh && q == 0;
            if (openQuadDrawRecord(kEditQuadDrawMesh) && q == 0) pendingCommand->madeBuildMesh = madeMesh;
        }
        MPointArray corners;
        for (unsigned c = 4 * q; c < 4 * q + 4 && c < n; ++c) {
            pendingQuads[c] = pendingQuads[c] * inverse;
            corners.append(pendingQuads[c]);
        }
        const bool merge = q > 0 || mergeFirstQuad;
        // A quad that would break the mesh is not built; its dots are used up only by a later quad of
        // the stroke that is.
        if (!windLikeNeighbours(mesh, corners, merge, 1e-10)) {
            MGlobal::displayWarning("ZEM: A quad was not built: a side of it would lie on a third face, or "
                                    "the faces beside it run both ways round it.");
            continue;
        }
        if (merge && pinchesAVertex(mesh, corners, 1e-10)) {
            MGlobal::displayWarning("ZEM: A quad was not built: a corner lies where two vertices share a "
                                    "place, and on the first of them the quad would meet the faces at "
                                    "that vertex only.");
            continue;
        }
        if (removeUsedDotsToo) removeUsedDots(dotsAtStart, normalsAtStart, pendingQuadDots, 4 * q + 4);
        int face = -1;
        mesh.addPolygon(corners, face, merge, 1e-10);
        builtInStep = true;
    }
    closeQuadDrawRecord(builtInStep);
    forceRefreshViews();
}

bool insertEdgeLoop(int x, int y, bool middleButton) {
    zemHitRecord record;
    MDagPath buildShape = quadDrawBuildMeshPath();
    if (!buildShape.isValid()) return true;
    MFloatArray fractions;
    MIntArray edgeIds;
    MPointArray points, edgeLine;
    if (!pickEdgeRing(record, buildShape, static_cast<short>(x), static_cast<short>(y), fractions, edgeIds, points,
                      edgeLine, middleButton) ||
        edgeIds.length() == 0)
        return true;
    if (!refreshBuildMesh()) return true;

    zemCtxCmd* cmd = currentManipContext ? currentManipContext->newToolCommandOfKind(kEditQuadDrawMesh) : nullptr;
    if (!cmd) return true;
    cmd->pointsBefore = cmd->pointsAfter = quadDrawDotPoints;
    cmd->normalsBefore = cmd->normalsAfter = quadDrawDotNormals;
    cmd->meshPath = quadDrawMeshes.quadDrawBuild;
    copyBuildMesh(cmd->meshCopyBefore, buildShape);
    copyBuildMesh(cmd->meshCopyAfter, buildShape);

    MFnMesh after(cmd->meshCopyAfter.meshData);
    const int first = after.numVertices();
    MIntArray placements;
    for (unsigned i = 0; i < edgeIds.length(); ++i) placements.append(MFnMesh::kOnEdge);
    MFloatPointArray noInternalPoints;
    after.split(placements, edgeIds, fractions, noInternalPoints);
    const MDagPath reference = quadDrawReferenceMeshPath();
    if (reference.isValid()) {
        const MMatrix world = worldMatrixOfPath(quadDrawMeshes.quadDrawBuild);
        const MMatrix inverse = inverseWorldMatrixOfPath(quadDrawMeshes.quadDrawBuild);
        MFnMesh surface(reference);
        for (int v = first; v < after.numVertices(); ++v) {
            MPoint p, closest;
            after.getPoint(v, p);
            surface.getClosestPoint(p * world, closest, MSpace::kWorld);
            after.setPoint(v, closest * inverse);
        }
    }
    if (applyQuadDrawMesh(cmd->meshCopyAfter, buildShape))
        cmd->finalize();
    else
        cmd->cancel();
    forceRefreshViews();
    return true;
}

namespace {

// On the symmetry mesh with symmetry on a grab moves both halves: the counterpart of each grabbed
// vertex goes to the mirror image of where the vertex went (of two grabbed counterparts, the first
// grabbed leads), and a grabbed seam vertex stays on the seam.
void mirrorGrabbedVertices(const MIntArray& grabbed, MPointArray& after, MFnMesh& mesh) {
    const zemSeamMirror mirror(quadDrawBuildMeshPath());
    if (!mirror.on()) return;
    const int count = static_cast<int>(after.length());
    std::unordered_set<int> leading;
    for (unsigned i = 0; i < grabbed.length(); ++i) {
        const int v = grabbed[i];
        if (v < 0 || v >= count) continue;
        const int c = symVertexCounterpart(v);
        if (c < 0 || c >= count) continue;
        if (c == v) {
            after[v] = MPoint((MVector(after[v]) + MVector(mirror.point(after[v]))) * 0.5);
            mesh.setPoint(v, after[v], MSpace::kWorld);
        } else if (leading.count(c) != 0) {
            after[v] = mirror.point(after[c]);
            mesh.setPoint(v, after[v], MSpace::kWorld);
        } else {
            leading.insert(v);
            after[c] = mirror.point(after[v]);
            mesh.setPoint(c, after[c], MSpace::kWorld);
        }
    }
}

}  // namespace

void vLQuaDrawManipulator::dragGrabbedPoints(int x, int y) {
    if (!pendingCommand) return;
    const int dx = x - pressPoint[0], dy = y - pressPoint[1];
    const bool vertices = pendingCommand->editKind == kEditMeshPoints;
    for (unsigned i = 0; i < grabbedIndices.length(); ++i) {
        MPoint point;
        MVector normal;
        bool backFacing = true;
        const short sx = static_cast<short>(static_cast<int>(grabbedScreenPoints[i].x) + dx);
        const short sy = static_cast<short>(static_cast<int>(grabbedScreenPoints[i].y) + dy);
        if (!castToReferenceMesh(sx, sy, point, normal, backFacing) || backFacing) continue;
        const int index = grabbedIndices[i];
        if (vertices) {
            if (index < 0 || static_cast<unsigned>(index) >= pendingCommand->pointsAfter.length()) continue;
            pendingCommand->pointsAfter[index] = point;
            buildMeshFn.setPoint(index, point, MSpace::kWorld);
        } else if (index >= 0 && static_cast<unsigned>(index) < quadDrawDotPoints.length()) {
            quadDrawDotPoints[index] = point;
            quadDrawDotNormals[index] = normal;
        }
    }
    if (vertices) mirrorGrabbedVertices(grabbedIndices, pendingCommand->pointsAfter, buildMeshFn);
    if (!vertices) dotsAsLeft = quadDrawDotPoints;
    refreshViews(!vertices, false);
}
