// The multi-cut mode: its slots, hover, press and release, and the quick edge-ring cut.
#include "split/vLCutManipulator.h"

#include <windows.h>

#include <maya/MFnMesh.h>
#include <maya/MGlobal.h>
#include <maya/MItMeshVertex.h>
#include <maya/MPolyMessage.h>

#include <cmath>

#include "context/zemManipContext.h"
#include "frame/deferredCommands.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "mesh/componentWalker.h"
#include "mesh/symmetryRevalidate.h"
#include "overlay/viewServices.h"
#include "split/cutPath.h"
#include "split/cutPathCheck.h"
#include "split/cutPoint.h"
#include "split/cutSplitCommand.h"
#include "split/cutOverlay.h"
#include "split/edgeRing.h"
#include "split/planeCut.h"

bool cutKeyHeld(int virtualKey) {
    return (GetAsyncKeyState(virtualKey) & 0x8000) != 0;
}

void vLCutManipulator::resetManip() {
    drawnLine.clear();
    workPath.points.clear();
    forceRefreshViews();
    setOptionInt(zemOptionSlot::cutSnapAngle, 10);
    requestDeferredCommand(0);
}

namespace {

const char* const kMeshChangedUnderCut =
    "ZEM: The cut was dropped: the faces its points were placed on have changed since (an undo or an edit "
    "of the mesh).";

}  // namespace

bool vLCutManipulator::dropStalePath() {
    bool dropped = false;
    if (!workPath.points.empty() && (pathMeshChanged || !workPath.path.isValid())) {
        MGlobal::displayWarning(
            workPath.path.isValid()
                ? kMeshChangedUnderCut
                : "ZEM: The cut was dropped: the mesh its points were placed on is gone.");
        workPath.points.clear();
        dropped = true;
    }
    // Changes before the next point is placed do not matter to it.
    if (workPath.points.empty()) pathMeshChanged = false;
    // Points moved with their mesh (an undo, an edit elsewhere) are where their faces are now.
    followMeshPoints(workPath);
    return dropped;
}

void vLCutManipulator::watchPathMesh(const MDagPath& meshPath) {
    MDagPath shape(meshPath);
    shape.extendToShape();
    MObject node = shape.node();
    if (node.isNull() || (pathMeshCallback != 0 && node == watchedMesh)) return;
    stopWatchingPathMesh();
    pathMeshCallback = MPolyMessage::addPolyTopologyChangedCallback(node, onPathMeshTopologyChanged, this);
    watchedMesh = node;
    pathMeshChanged = false;
}

void vLCutManipulator::stopWatchingPathMesh() {
    if (pathMeshCallback != 0) MMessage::removeCallback(pathMeshCallback);
    pathMeshCallback = 0;
    watchedMesh = MObject();
}

void vLCutManipulator::onPathMeshTopologyChanged(MObject&, void* manip) {
    static_cast<vLCutManipulator*>(manip)->pathMeshChanged = true;
}

void vLCutManipulator::completeAction() {
    // Enter or a right click in the middle of a drag: the release places what the drag is placing
    // first, then the cut is made with it.
    if (pressed) {
        completeAtRelease = true;
        return;
    }
    dropStalePath();
    if (!workPath.points.empty()) {
        if (!cutsNothing(workPath)) {
            std::vector<SplitPath> paths;
            finalizeCutPaths(*this, workPath, paths, true);
            cutSplitCommand(paths, nullptr);
        }
        workPath.points.clear();
        forceRefreshViews();
    } else if (drawnLine.length() == 2) {
        performPlaneCut(*this);
    }
}

void vLCutManipulator::deleteAction() {
    if (cutKeyHeld(VK_CONTROL)) {
        deleteSelectedComponents();
    } else if (!workPath.points.empty()) {
        // The last placed point goes together with the crossings that led to it.
        workPath.points.pop_back();
        while (!workPath.points.empty() && workPath.points.back().autoInserted) workPath.points.pop_back();
        forceRefreshViews();
    } else if (drawnLine.length() > 0) {
        drawnLine.remove(drawnLine.length() - 1);
        forceRefreshViews();
    }
}

void vLCutManipulator::abortAction() {
    drawnLine.clear();
    workPath.points.clear();
    // A drag in progress is cancelled too: its release places, moves and cuts nothing.
    dragState = kCutIdle;
    completeAtRelease = false;
    forceRefreshViews();
}

void vLCutManipulator::endGesture() {
    pressed = false;
    dragState = kCutIdle;
    completeAtRelease = false;
}

bool vLCutManipulator::handleRightClick() {
    dropStalePath();
    if (workPath.points.empty() && drawnLine.length() != 2) return false;
    completeAction();
    return true;
}

void vLCutManipulator::enterMode() {
    workPath.points.clear();
    drawnLine.clear();
    // A press made before the mode was left last ended elsewhere: its release never came here.
    endGesture();
    MGlobal::executeCommand("if(`optionVar -q viewCubeShowCube`) viewManip -visible off;", false, false);
}

void vLCutManipulator::exitMode() {
    MGlobal::executeCommand("if(`optionVar -q viewCubeShowCube`) viewManip -visible on;", false, false);
    // The release of a press still held goes to the next mode; what is pending is cut now.
    endGesture();
    completeAction();
}

bool vLCutManipulator::nearestDrawnPoint(short x, short y, int& index) const {
    double best = 999999;
    index = -1;
    for (unsigned i = 0; i < drawnLine.length(); ++i) {
        const double dx = drawnLine[i].x - x, dy = drawnLine[i].y - y;
        const double d = std::sqrt(dx * dx + dy * dy);
        if (d < best) {
            best = d;
            index = static_cast<int>(i);
        }
    }
    return index >= 0 && (best < 16 || drawnLine.length() == 2);
}

void vLCutManipulator::cutCursorForPick(int result, const zemHitRecord& hit) const {
    int cursor = 0;
    if (result == 1) {
        if (cutKeyHeld(VK_SHIFT))
            cursor = 261;
        else if (hit.kind == kZemEdge)
            cursor = 262;
        else if (hit.kind == kZemFace)
            cursor = 260;
        else if (hit.kind == kZemVertex)
            cursor = 258;
    } else {
        cursor = result == 2 ? 264 : 263;
    }
    if (cursor && currentManipContext) currentManipContext->setCursorId(cursor);
}

int vLCutManipulator::previewCutToCursor(const zemHitRecord& hit) {
    SplitPath copy = workPath;
    const int result = computeCutPath(*this, hit, copy, true);
    if (result == 1 || result == 2) {
        std::vector<SplitPath> paths;
        finalizeCutPaths(*this, copy, paths, false);
        drawOverlayFrame([&](M3dView& view) {
            drawSplitPaths(view, paths, true);
            if (hit.kind == kZemEdge) drawEdgePercent(hit.edgeParam, hit.edgePoint);
        });
    }
    cutCursorForPick(result, hit);
    return result;
}

bool vLCutManipulator::pickCutPointAtPress(MEvent& event) {
    cutRefusal = CutRefusal::none;
    short x = 0, y = 0;
    event.getPosition(x, y);
    const bool shift = cutKeyHeld(VK_SHIFT);
    pickHiliteComponent(x, y, false, shift ? "edgeOnly" : nullptr);
    if (!hasHilite()) return false;
    pressHit = getHiliteRedraw()->current;
    if (shift && pressHit.kind == kZemEdge) {
        MFnMesh mesh(pressHit.meshPath);
        int2 ends = {0, 0};
        mesh.getEdgeVertices(pressHit.index, ends);
        MPoint p0, p1;
        mesh.getPoint(ends[0], p0, MSpace::kWorld);
        mesh.getPoint(ends[1], p1, MSpace::kWorld);
        pressHit.edgeParam = 0.5f;
        pressHit.edgePoint = MPoint((p0.x + p1.x) / 2, (p0.y + p1.y) / 2, (p0.z + p1.z) / 2);
    }
    hoverHit = pressHit;
    const int result = previewCutToCursor(pressHit);
    return result == 1 || result == 2;
}

bool vLCutManipulator::hover(short x, short y, bool) {
    zemManipContext* context = currentManipContext;
    auto cursor = [context](int id) {
        if (context) context->setCursorId(id);
    };
    dropStalePath();
    const bool shift = cutKeyHeld(VK_SHIFT);
    const bool middle = cutKeyHeld(VK_MBUTTON);
    if (workPath.points.empty() && drawnLine.length() == 0 && cutKeyHeld(VK_CONTROL)) {
        MDagPath none;
        if (drawEdgeRingUnderCursor(none, x, y, middle)) {
            cursor(239);
            pickHiliteComponent(x, y, false, "edgeOnly");
            return true;
        }
    }
    const int primary = GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
    if (pressed || cutKeyHeld(primary) || middle) return true;

    std::size_t position = 0;
    if (snapToCutPath(x, y, workPath, position) && position != 0) {
        cursor(269);
        const SplitPoint point = workPath.points[position];
        drawOverlayFrame([&](M3dView&) { drawPathPointMarker(point); });
        return true;
    }
    int index = -1;
    if (nearestDrawnPoint(x, y, index)) {
        linePointIndex = index;
        cursor(269);
        drawOverlayFrame([&](M3dView&) { drawLinePointMarker(linePointIndex); });
        return true;
    }
    if (drawnLine.length() > 0) {
        cursor(265);
        clearHilite();
        redrawOverlay(nullptr, true, false);
        return true;
    }

    pickHiliteComponent(x, y, false, nullptr);
    const zemHitRecord hit = getHiliteRedraw()->current;
    if (hit.valid && hit.kind == kZemFace && workPath.points.empty() && !shift)
        previewCutToCursor(hit);
    else
        updateHoverHilite(x, y, false,
                          shift                     ? "edgeOnly"
                          : workPath.points.empty() ? "noFaceHilite"
                                                    : nullptr);
    if (hit.valid) {
        // Only the answer counts: the path is not extended. A path with points keeps their mesh.
        if (workPath.points.empty()) {
            workPath.path = hit.meshPath;
            workPath.path.extendToShape();
        }
        cutCursorForPick(computeCutPath(*this, hit, workPath, false), hit);
    } else {
        clearHilite();
        cursor(workPath.points.empty() ? 265 : 263);
    }
    return true;
}

void vLCutManipulator::startMovingPathPoint() {
    short vx = 0, vy = 0;
    redrawManager().trackedView.worldToView(pressPath.points[dragPoint].position, vx, vy);
    dragPointViewPos = MPoint(vx, vy, 0);
    lastReachablePoint = pressPath.points[dragPoint];
    slidePathPoint(vx, vy);
}

bool vLCutManipulator::doPress(MEvent& event) {
    short x = 0, y = 0;
    event.getPosition(x, y);
    dropStalePath();
    pressed = true;
    pressPos = MPoint(x, y, 0);
    edgeSnapLatched = addedLinePointOnPress = secondLinePointByDrag = false;
    middlePress = event.mouseButton() == MEvent::kMiddleMouse;

    if (workPath.points.empty() && drawnLine.length() == 0 && cutKeyHeld(VK_CONTROL)) {
        dragState = kCutEdgeRing;
        return true;
    }
    if (drawnLine.length() == 0) {
        pressPath = workPath;
        std::size_t position = 0;
        if (middlePress && pressPath.points.size() > 1) {
            dragState = kCutMovePathPoint;
            dragPoint = pressPath.points.size() - 1;
            startMovingPathPoint();
            return true;
        }
        if (snapToCutPath(x, y, pressPath, position) && position != 0) {
            dragState = kCutMovePathPoint;
            dragPoint = position;
            startMovingPathPoint();
            return true;
        }
        if (event.mouseButton() == MEvent::kLeftMouse) {
            if (pickCutPointAtPress(event)) {
                dragState = kCutPlacePoint;
                watchPathMesh(pressHit.meshPath);
                return true;
            }
            if (const char* why = cutRefusalMessage(cutRefusal))
                MGlobal::displayWarning(MString("ZEM: ") + why);
            if (workPath.points.empty() && hasHilite() && getHiliteRedraw()->current.kind == kZemFace)
                return false;
        }
    }
    if (!workPath.points.empty()) return true;

    int index = -1;
    if (nearestDrawnPoint(x, y, index)) {
        linePointIndex = index;
        if (middlePress && drawnLine.length() == 2) {
            dragState = kCutLineSideways;
            drawnLineAtPress = drawnLine;
        } else {
            dragState = kCutLineEnd;
        }
        if (currentManipContext) currentManipContext->setCursorId(269);
    } else {
        dragState = kCutLineEnd;
        drawnLine.append(MPoint(x, y, 0));
        addedLinePointOnPress = true;
        linePointIndex = static_cast<int>(drawnLine.length()) - 1;
        if (currentManipContext) currentManipContext->setCursorId(265);
    }
    clearHilite();
    forceRefreshViews();
    drawOverlayFrame([&](M3dView& view) { drawCutLine(view); });
    return true;
}

bool vLCutManipulator::doDrag(MEvent& event, zemTransformSnapshot*) {
    short x = 0, y = 0;
    event.getPosition(x, y);
    dragCutPoint(x, y);
    return true;
}

bool vLCutManipulator::doRelease(MEvent& event) {
    short x = 0, y = 0;
    event.getPosition(x, y);
    pressed = false;
    // A mesh whose topology changed during the drag (an undo, say) has lost the components the drag
    // picked: the point is not placed, and the path goes with the mesh it was placed on.
    const bool meshChanged = pathMeshChanged;
    const bool dropped = dropStalePath();
    // A first point had no cut to drop with it.
    if (meshChanged && !dropped && dragState == kCutPlacePoint)
        MGlobal::displayWarning("ZEM: The point was not placed: the faces under it changed during the drag.");
    switch (dragState) {
        case kCutMovePathPoint:
            if (!meshChanged) workPath = pressPath;
            break;
        case kCutPlacePoint:
            if (!meshChanged && computeCutPath(*this, hoverHit, workPath, true) != 0)
                watchPathMesh(workPath.path);
            forceRefreshViews();
            break;
        case kCutLineEnd:
            // A line drawn in one press-drag-release is cut at once; one built by clicks waits.
            if (secondLinePointByDrag) completeAction();
            break;
        case kCutEdgeRing:
            cutEdgeRing(x, y);
            break;
        default:
            break;
    }
    dragState = kCutIdle;
    if (completeAtRelease) {
        completeAtRelease = false;
        completeAction();
    }
    forceRefreshViews();
    return false;
}

namespace {

// The ring through the record's edge split at t, and under symmetry its mirror image: one path each.
std::vector<SplitPath> ringCutPaths(zemHitRecord record, double t, const MDagPath& shape) {
    MFloatArray tValues;
    MIntArray edgeIds;
    MPointArray points, edgeLine;
    walkEdgeRingAt(record, t, tValues, edgeIds, points, edgeLine);
    std::vector<SplitPath> paths;
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1 && !mirrorEdgeRingAt(record, t, tValues, edgeIds, points, edgeLine)) break;
        // An edge without a ring neighbour has nothing to split.
        if (edgeIds.length() == 0) continue;
        SplitPath path;
        path.path = shape;
        for (unsigned i = 0; i < edgeIds.length(); ++i) {
            SplitPoint p;
            p.kind = kZemEdge;
            p.index = edgeIds[i];
            p.position = points[i];
            p.t = tValues[i];
            path.points.push_back(p);
        }
        paths.push_back(path);
    }
    return paths;
}

// The edge that holds the place t (measured from `from` towards `to`) of the edge once picked between
// the two vertices: that edge, or the piece of it the place is on once a cut has divided it, with t
// measured along that piece. -1 when the vertices are gone or no longer joined along their line, or
// when the place is a vertex now.
int edgeAtPlace(const MDagPath& meshPath, int from, int to, double& t) {
    MFnMesh mesh(meshPath);
    const int count = mesh.numVertices();
    if (from < 0 || to < 0 || from >= count || to >= count || from == to) return -1;
    MPoint a, b;
    mesh.getPoint(from, a);
    mesh.getPoint(to, b);
    const MVector line = b - a;
    const double length2 = line * line;
    if (!(length2 > 0)) return -1;
    const double tolerance = 1e-9;
    MItMeshVertex around(meshPath);
    int current = from;
    double at = 0;
    for (int steps = 0; steps < count; ++steps) {
        int previous = 0;
        MIntArray edges;
        if (around.setIndex(current, previous)) around.getConnectedEdges(edges);
        int nextEdge = -1, nextVertex = -1;
        double nextAt = 2;
        for (unsigned i = 0; i < edges.length(); ++i) {
            int2 ends = {-1, -1};
            mesh.getEdgeVertices(edges[i], ends);
            const int other = ends[0] == current ? ends[1] : ends[0];
            MPoint p;
            mesh.getPoint(other, p);
            const double s = ((p - a) * line) / length2;
            if (s <= at + tolerance || s > 1 + tolerance) continue;
            // Only the pieces of the picked edge lie on its line.
            if ((p - (a + line * s)).length() > 1e-6 * std::sqrt(length2)) continue;
            if (s < nextAt) {
                nextEdge = edges[i];
                nextVertex = other;
                nextAt = s;
            }
        }
        if (nextEdge < 0 || t <= at + tolerance) return -1;
        if (t < nextAt - tolerance) {
            double local = (t - at) / (nextAt - at);
            int2 ends = {-1, -1};
            mesh.getEdgeVertices(nextEdge, ends);
            if (ends[0] != current) local = 1 - local;
            t = local;
            return nextEdge;
        }
        if (nextVertex == to) return -1;
        current = nextVertex;
        at = nextAt;
    }
    return -1;
}

}  // namespace

void vLCutManipulator::cutEdgeRing(short x, short y) {
    zemHitRecord record;
    MDagPath meshPath;
    MFloatArray tValues;
    MIntArray edgeIds;
    MPointArray points, edgeLine;
    if (!pickEdgeRing(record, meshPath, x, y, tValues, edgeIds, points, edgeLine, middlePress)) return;
    MDagPath pathOfHit = getHiliteRedraw()->current.meshPath;
    pathOfHit.extendToShape();
    // The split place as picked now: Shift may be up by the time the cut runs.
    const double t = ringParameter(record, middlePress);
    int2 ends = {-1, -1};
    MFnMesh(record.meshPath).getEdgeVertices(record.index, ends);
    // A cut still waiting for idle (an earlier quick click) or an undo before idle renumbers the edges:
    // the ring is then walked afresh from the place picked on the edge as it is when the cut runs.
    const CutRemake remake = [record, t, ends, pathOfHit](std::vector<SplitPath>& paths) {
        if (!pathOfHit.isValid()) return false;
        // The mirror image is found through the symmetry map: it must fit the mesh as it is now.
        settleSymmetryMap();
        zemHitRecord again = record;
        double at = t;
        again.index = edgeAtPlace(pathOfHit, ends[0], ends[1], at);
        if (again.index < 0) {
            MGlobal::displayWarning("ZEM: The cut was not made. The edge it was made on is no longer there.");
            return false;
        }
        again.edgeParam = at;
        paths = ringCutPaths(again, at, pathOfHit);
        return true;
    };
    // The ring and its mirror image are one undo step, followed by the symmetry rebuild.
    cutSplitCommand(ringCutPaths(record, t, pathOfHit), nullptr, remake);
}
