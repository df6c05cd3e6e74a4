// The multi-cut mode's drags: a placed point moved, a new point slid before it is placed, and the
// plane-cut line drawn, its ends moved (with Shift's angle snap) or moved across itself.
#include <windows.h>

#include <maya/MVector.h>

#include <cfloat>
#include <cmath>

#include "context/zemManipContext.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "manipulators/pathMatrices.h"
#include "mesh/componentWalker.h"
#include "mesh/symmetryQueries.h"
#include "split/cutOverlay.h"
#include "split/cutPoint.h"
#include "split/cutSplitCommand.h"
#include "split/edgeRing.h"
#include "split/vLCutManipulator.h"

namespace {

void setCursor(int id) {
    if (currentManipContext) currentManipContext->setCursorId(id);
}

// The snapped direction for a line end from `origin` towards `cursor`: up on the screen turned by
// whole steps of `degrees`; false when the angle gives no step (0 or less, or above 360).
bool snappedDirection(int degrees, const MVector& towards, MVector& best) {
    if (degrees <= 0) return false;
    const int count = static_cast<int>(std::floor(360.0f / static_cast<float>(degrees)));
    double bestAngle = 9999;
    bool found = false;
    for (int k = 0; k < count; ++k) {
        const MVector candidate = MVector(0, 1, 0).rotateBy(MVector::kZaxis, k * degrees * M_PI / 180.0);
        const double angle = candidate.angle(towards);
        if (angle < bestAngle) {
            bestAngle = angle;
            best = candidate;
            found = true;
        }
    }
    return found;
}

}  // namespace

void vLCutManipulator::dragCutPoint(short x, short y) {
    switch (dragState) {
        case kCutMovePathPoint: {
            pressPath = workPath;  // every step starts from the unmoved path
            const MPoint target = dragPointViewPos + (MPoint(x, y, 0) - pressPos);
            slidePathPoint(static_cast<short>(target.x), static_cast<short>(target.y));
            break;
        }
        case kCutPlacePoint:
            slideNewCutPoint(x, y);
            break;
        case kCutLineEnd:
        case kCutLineSideways:
            dragLine(x, y);
            break;
        default:
            break;
    }
}

void vLCutManipulator::dragLine(short x, short y) {
    const MVector fromPress = MPoint(x, y, 0) - pressPos;
    const double d = fromPress.length();
    if (addedLinePointOnPress && drawnLine.length() == 1 && d > 14) {
        dragState = kCutLineEnd;
        drawnLine.append(MPoint(x, y, 0));
        linePointIndex = 1;
        secondLinePointByDrag = true;
        setCursor(265);
    } else if (!addedLinePointOnPress || d > 14) {
        if (dragState == kCutLineEnd && linePointIndex >= 0 &&
            linePointIndex < static_cast<int>(drawnLine.length())) {
            MPoint moved(x, y, 0);
            MVector direction;
            if (cutKeyHeld(VK_SHIFT) && drawnLine.length() == 2) {
                const MPoint origin = drawnLine[1 - linePointIndex];
                const MVector u = MPoint(x, y, 0) - origin;
                // Without a direction to snap to, the end follows the cursor.
                // The end lands on a whole pixel, as the other end and every pixel the plane cut
                // reads do: a fraction left over would turn the plane off the snapped direction.
                if (snappedDirection(gOptionTable[zemOptionSlot::cutSnapAngle].intValue, u, direction)) {
                    const MPoint snapped = origin + direction * std::fabs(direction * u);
                    moved = MPoint(std::round(snapped.x), std::round(snapped.y), 0);
                }
            }
            drawnLine[linePointIndex] = moved;
            drawnLineAtPress = drawnLine;
        }
        if (dragState == kCutLineSideways && drawnLine.length() == 2) {
            const MVector along = (drawnLine[1] - drawnLine[0]).normal();
            const MVector n = along.rotateBy(MVector::kZaxis, 1.57079633).normal();
            for (unsigned i = 0; i < 2; ++i) drawnLine[i] = drawnLineAtPress[i] + n * (n * fromPress);
        }
        setCursor(secondLinePointByDrag ? 265 : 269);
    } else {
        setCursor(265);
    }
    drawOverlayFrame([&](M3dView& view) { drawCutLine(view); });
}

void vLCutManipulator::slideNewCutPoint(short x, short y) {
    zemHitRecord hit = pressHit;
    if (hit.kind == kZemEdge) {
        nearestEdgePoint(*this, x, y, hit.meshPath, hit.index, hit);
    } else if (hit.kind == kZemFace) {
        facePointUnderCursor(x, y, hit);
    } else if (hit.kind == kZemVertex) {
        if ((MPoint(x, y, 0) - pressPos).length() > 10) {
            pickHiliteComponent(x, y, false, "edgeOnly");
            const zemHitRecord& found = getHiliteRedraw()->current;
            if (found.valid && found.kind == kZemEdge) {
                hit = found;
                pressHit = hit;
                nearestEdgePoint(*this, x, y, hit.meshPath, hit.index, hit);
            }
        }
    }
    const int result = previewCutToCursor(hit);
    // An unreachable place keeps the last reachable one for the release.
    if (result == 1 || result == 2) hoverHit = hit;
}

void vLCutManipulator::slidePathPoint(short x, short y) {
    if (dragPoint >= pressPath.points.size()) return;
    SplitPoint& point = pressPath.points[dragPoint];
    const SplitPoint unmoved = point;
    zemHitRecord found;
    if (point.kind == kZemEdge) {
        nearestEdgePoint(*this, x, y, workPath.path, point.index, found);
        point.kind = found.kind;
        point.index = found.index;
        point.t = found.edgeParam;
        point.position = found.edgePoint;
        setCursor(262);
    } else if (point.kind == kZemFace) {
        found.index = point.index;
        found.meshPath = workPath.path;
        facePointUnderCursor(x, y, found);
        point.kind = found.kind;
        point.index = found.index;
        if (point.kind == kZemEdge) {
            setCursor(262);
            point.position = found.edgePoint;
            point.t = found.edgeParam;
        } else if (point.kind == kZemFace) {
            setCursor(260);
            point.position = found.hitPoint;
            point.facePoint = found.hitPoint * inverseWorldMatrixOfPath(workPath.path);
            // The mirror image is rebuilt from the weights, and the point follows its face with them:
            // they follow the point, and on the symmetry mesh a place without weights keeps the
            // point where it was.
            if (!facePointWeights(workPath.path, point.index, point.position, point.triangleVertices,
                                  point.weights)) {
                point.triangleVertices.clear();
                if (isSymmetryObject(workPath.path)) point = unmoved;
            }
        } else {
            point.position = found.hitPoint;
        }
    }
    // A place the cut cannot reach keeps the last one it could (a point dragged into a concave face's
    // gap stops at its border).
    if (finishedCutProblem(*this, pressPath) == CutRefusal::none) {
        lastReachablePoint = point;
    } else {
        point = lastReachablePoint;
        setCursor(263);
    }
    std::vector<SplitPath> paths;
    finalizeCutPaths(*this, pressPath, paths, false);
    const SplitPoint shown = point;
    drawOverlayFrame([&](M3dView& view) {
        if (shown.kind == kZemEdge) drawEdgePercent(shown.t, shown.position);
        drawSplitPaths(view, paths, false);
    });
}
