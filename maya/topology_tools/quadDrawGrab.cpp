// Grabbing what lies under a middle press, the weld target of a Ctrl press, and the delete marks of a
// Ctrl+left stroke with the deletion at its end.
#include "vLQuaDrawManipulator.h"

#include <maya/MFnMesh.h>
#include <maya/MFnMeshData.h>
#include <maya/MItMeshEdge.h>
#include <maya/MItMeshVertex.h>

#include <algorithm>
#include <cmath>

#include "context/zemCtxCmd.h"
#include "context/zemManipContext.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "manipulators/manipGeometry.h"
#include "mesh/componentWalker.h"
#include "mesh/fanSeparation.h"
#include "overlay/hiliteRedraw.h"
#include "overlay/viewServices.h"

namespace {

bool marked(const std::list<quadDrawDeleteMark>& marks, int kind, int index) {
    for (const quadDrawDeleteMark& m : marks)
        if (m.kind == kind && m.index == index) return true;
    return false;
}

// The same point, read back through the mesh's object space.
bool samePoint(const MPoint& a, const MPoint& b) {
    const double scale = 1.0 + std::fabs(b.x) + std::fabs(b.y) + std::fabs(b.z);
    return (a - b).length() <= 1e-9 * scale;
}

MObject copyOfMesh(const MObject& source) {
    MFnMeshData data;
    MObject copy = data.create();
    MFnMesh().copy(source, copy);
    return copy;
}

}  // namespace

bool vLQuaDrawManipulator::grabPointsUnderCursor() {
    grabbedScreenPoints.clear();
    grabbedIndices.clear();
    pendingCommand = nullptr;
    const short x = pressPoint[0], y = pressPoint[1];
    unsigned dot = 0;
    if (nearestQuadDrawDot(x, y, dot)) {
        openQuadDrawRecord(kEditQuadDrawDots);
        grabbedScreenPoints.append(worldToViewPoint(quadDrawDotPoints[dot]));
        grabbedIndices.append(static_cast<int>(dot));
        return true;
    }
    hiliteRedraw* hilite = getHiliteRedraw();
    if (!pickHiliteComponent(hilite, x, y, nullptr) || !hilite->current.valid) return false;
    const MDagPath shape = quadDrawBuildMeshPath();
    if (!shape.isValid()) return false;

    openQuadDrawRecord(kEditMeshPoints);
    if (!pendingCommand) return false;
    pendingCommand->meshPath = quadDrawMeshes.quadDrawBuild;
    buildMeshFn.setObject(shape);
    buildMeshFn.getPoints(pendingCommand->pointsBefore, MSpace::kWorld);
    pendingCommand->pointsAfter = pendingCommand->pointsBefore;
    buildMeshFn.getPoints(pendingCommand->objectPointsBefore, MSpace::kObject);

    zemComponentWalker walker(hilite->current.kind, hilite->current.meshPath);
    walker.setComponentIndex(hilite->current.index);
    hilite->current.valid = false;
    MPointArray points;
    MIntArray ids;
    if (!walker.getComponentDrawPoints(points, &ids, true) || points.length() == 0) return false;
    for (unsigned i = 0; i < points.length() && i < ids.length(); ++i) {
        grabbedScreenPoints.append(worldToViewPoint(points[i]));
        grabbedIndices.append(ids[i]);
    }
    return true;
}

void vLQuaDrawManipulator::exitMode() {
    // The tool ends a press it routed here before the mode is left; a record still open has lost its
    // release all the same.
    if (pendingCommand) closeQuadDrawRecord(quadDrawAction() != 6 || deleteBuildHistory());
    dragActive = false;
}

void vLQuaDrawManipulator::pressEndedByUndo() {
    if (pendingCommand) {
        zemCtxCmd& record = *pendingCommand;
        if (record.editKind == kEditMeshPoints) {
            // Vertex by vertex, as the manipulator drags do.
            MFnMesh mesh(quadDrawBuildMeshPath());
            MPointArray now;
            mesh.getPoints(now, MSpace::kWorld);
            const bool objectKept = record.objectPointsBefore.length() == now.length();
            if (now.length() == record.pointsBefore.length() && now.length() == record.pointsAfter.length())
                for (unsigned i = 0; i < now.length(); ++i) {
                    if (record.pointsAfter[i] == record.pointsBefore[i] || !samePoint(now[i], record.pointsAfter[i]))
                        continue;
                    if (objectKept)
                        mesh.setPoint(static_cast<int>(i), record.objectPointsBefore[i], MSpace::kObject);
                    else
                        mesh.setPoint(static_cast<int>(i), record.pointsBefore[i], MSpace::kWorld);
                }
        } else if (quadDrawDotPoints.length() == dotsAsLeft.length()) {
            bool untouched = true;
            for (unsigned i = 0; i < dotsAsLeft.length() && untouched; ++i)
                untouched = quadDrawDotPoints[i] == dotsAsLeft[i];
            // The undo left the dots as the action made them: they go back to the press's.
            if (untouched) {
                quadDrawDotPoints = record.pointsBefore;
                quadDrawDotNormals = record.normalsBefore;
            }
        }
        closeQuadDrawRecord(false);
    }
    // Queued quads, marks and a weld's pressed component may name what the undo took away.
    pendingQuads.clear();
    pendingQuadDots.clear();
    pendingDeletes.clear();
    getHiliteRedraw()->pressed.valid = false;
    setQuadDrawAction(0);
    forceRefreshViews();
}

bool pickWeldTarget(short x, short y) {
    hiliteRedraw* hilite = getHiliteRedraw();
    pickHiliteComponent(hilite, x, y, "weldQuadraw");
    const zemHitRecord& hit = hilite->current;
    if (hit.valid && (hit.kind == kZemVertex || hit.kind == kZemEdge)) {
        if (gOptionTable[zemOptionSlot::quaDrawMmbWeld].intValue != 0) return true;
        zemComponentWalker walker(hit.kind, quadDrawBuildMeshPath());
        walker.setComponentIndex(hit.index);
        const bool border = hit.kind == kZemVertex ? walker.vertexIter && walker.vertexIter->onBoundary()
                                                   : walker.edgeIter && walker.edgeIter->onBoundary();
        if (border) return true;
    }
    clearHilite(hilite);
    return false;
}

void vLQuaDrawManipulator::markDeleteUnderCursor(short x, short y) {
    unsigned dot = 0;
    if (nearestQuadDrawDot(x, y, dot)) {
        if (!marked(pendingDeletes, 0, static_cast<int>(dot))) {
            highlightQuadDrawDot(dot, true);
            pendingDeletes.push_back({0, static_cast<int>(dot)});
        }
        return;
    }
    hiliteRedraw* hilite = getHiliteRedraw();
    pickHiliteComponent(hilite, x, y, "deleteFace");
    if (hilite->current.valid && !marked(pendingDeletes, 1, hilite->current.hitFace)) {
        pendingDeletes.push_back({1, hilite->current.hitFace});
        updateHoverHilite(hilite, x, y, true, "deleteFace");
    }
    clearHilite(hilite);
}

void vLQuaDrawManipulator::deleteQuadDrawFaces() {
    // One stroke is one undo step: the marked dots go, and the marked faces go in one pass from the mesh
    // as the stroke found it, every one of them if the stroke marked them all (an empty build mesh is
    // allowed). A stroke whose faces the build mesh cannot take changes nothing, its dots included.
    const MPointArray dotsAtStart = quadDrawDotPoints;
    const MVectorArray normalsAtStart = quadDrawDotNormals;
    MPointArray points = dotsAtStart;
    MVectorArray normals = normalsAtStart;
    for (int i = static_cast<int>(points.length()) - 1; i >= 0; --i)
        if (marked(pendingDeletes, 0, i)) {
            points.remove(i);
            normals.remove(i);
        }
    const bool dotsChanged = points.length() != dotsAtStart.length();

    const MDagPath shape = quadDrawBuildMeshPath();
    MObject start, result;
    bool changed = false, refused = false;
    if (shape.isValid() && std::any_of(pendingDeletes.begin(), pendingDeletes.end(),
                                       [](const quadDrawDeleteMark& m) { return m.kind == 1; })) {
        start = copyOfMesh(MFnDagNode(shape).object());
        result = copyOfMesh(start);
        MFnMesh mesh(result);
        for (int f = mesh.numPolygons() - 1; f >= 0 && !refused; --f)
            if (marked(pendingDeletes, 1, f)) refused = !mesh.deleteFace(f);
        changed = !refused;
        // Faces left meeting only at a corner get a vertex per fan.
        MObject separated;
        if (changed && separatePinchedFans(result, separated)) result = separated;
    }
    if (changed) {
        quadDrawMeshCopy working;
        working.meshData = result;
        refused = !applyQuadDrawMesh(working, quadDrawMeshes.quadDrawBuild);
        changed = !refused;
    }
    if (refused) {
        forceRefreshViews();
        return;
    }
    quadDrawDotPoints = points;
    quadDrawDotNormals = normals;

    pendingCommand = nullptr;
    zemCtxCmd* cmd = nullptr;
    if (currentManipContext && changed) {
        cmd = currentManipContext->newToolCommandOfKind(kEditQuadDrawMesh);
        if (cmd) {
            cmd->meshPath = quadDrawMeshes.quadDrawBuild;
            cmd->meshCopyBefore.meshData = start;
            cmd->meshCopyAfter.meshData = copyOfMesh(result);
        }
    } else if (currentManipContext && dotsChanged) {
        cmd = currentManipContext->newToolCommandOfKind(kEditQuadDrawDots);
    }
    if (cmd) {
        cmd->pointsBefore = dotsAtStart;
        cmd->normalsBefore = normalsAtStart;
        cmd->pointsAfter = points;
        cmd->normalsAfter = normals;
        cmd->finalize();
    }
    forceRefreshViews();
}
