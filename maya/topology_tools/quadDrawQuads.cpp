// Candidate corners, the screen polygon test and the corner walk of Quad Draw's quads.
#include "quadDrawQuads.h"

#include <maya/M3dView.h>
#include <maya/MQuaternion.h>

#include "mesh/trackedView.h"

namespace {

// Helps turn loose points into a well-formed quad: nearby corners are ranked by pixel distance, a
// pixel is tested against an outline, and four corners are sorted into a walk around their centre.
// Ranking and sorting go through the tracked view's projection, so their results depend on its
// current camera. The polygon test projects nothing and expects pixels. No state is kept between
// calls; the lists being built belong to the caller.
MPoint projectToView(const MPoint& world) {
    short x = 0, y = 0;
    redrawManager().trackedView.worldToView(world, x, y);
    return MPoint(x, y, 0);
}

bool isZeroVector(const MVector& v) {
    return v.isEquivalent(MVector::zero, 1e-10);
}

}  // namespace

bool insertQuadCandidate(const MPoint& referencePoint, const MVector& referenceDirection,
                         const MPoint& candidate, const MVector& candidateNormal, MPointArray& candidates,
                         MDoubleArray& distances, int& slot) {
    // Only a strictly negative dot product passes, so a candidate exactly edge-on to the reference
    // direction is refused too.
    if (!isZeroVector(referenceDirection) && !isZeroVector(candidateNormal) &&
        !(candidateNormal.normal() * referenceDirection.normal() < 0))
        return false;
    const MPoint reference = projectToView(referencePoint);
    const MPoint projected = projectToView(candidate);
    const double dx = projected.x - reference.x, dy = projected.y - reference.y;
    const double d = dx * dx + dy * dy;
    // An empty list accepts nothing, so the caller must seed it. With distances 4, 9, 25, 100 a
    // candidate at 9 goes in at slot 2, behind the equal one. Both lists are inserted at the same
    // index to stay parallel.
    for (unsigned int i = 0; i < 4 && i < distances.length(); ++i) {
        if (d < distances[i]) {
            distances.insert(d, i);
            candidates.insert(candidate, i);
            slot = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

bool pointInScreenPolygon(MPointArray polygon, MPoint point) {
    bool inside = false;
    const unsigned int count = polygon.length();
    if (count == 0) return false;
    for (unsigned int i = 0, j = count - 1; i < count; j = i++) {
        const MPoint& a = polygon[i];
        const MPoint& b = polygon[j];
        // Each edge covers its lower end but not its upper, so a vertex shared by a rising pair of
        // edges counts once, and a horizontal edge never reaches the division below.
        if ((point.y >= a.y && b.y > point.y) || (point.y >= b.y && a.y > point.y)) {
            const double x = (point.y - a.y) * (b.x - a.x) / (b.y - a.y) + a.x;
            if (x > point.x) inside = !inside;
        }
    }
    return inside;
}

// Starts at corner 0 and repeatedly takes the nearest unused corner in one turning direction.
// Corners seen at 0, 170, 80 and 250 degrees come out in the order 0, 2, 1, 3. Fewer than four
// corners are left untouched.
bool orderQuadCorners(MPointArray& corners, const MVector& normal, MIntArray* indices) {
    const unsigned int kCorners = 4;
    if (corners.length() < kCorners) return true;
    if (indices && indices->length() < kCorners) indices = nullptr;

    MPoint centre(0, 0, 0);
    for (unsigned int k = 0; k < kCorners; ++k) centre += MVector(corners[k]) / kCorners;
    const MPoint screenCentre = projectToView(centre);
    MVector dir[kCorners];
    for (unsigned int k = 0; k < kCorners; ++k) dir[k] = projectToView(corners[k]) - screenCentre;

    unsigned int order[kCorners] = {0, 0, 0, 0};
    bool used[kCorners] = {true, false, false, false};
    MVector current = dir[0];
    MVector turnAxis = MVector::zero;
    for (unsigned int placed = 1; placed < kCorners; ++placed) {
        double bestAngle = 999;
        int choice = -1;
        MVector choiceAxis = MVector::zero;
        // When every corner left lies against the winding (or all coincide), the nearest turn is taken
        // regardless, so that four corners still come back.
        double fallbackAngle = 999;
        int fallback = -1;
        MVector fallbackAxis = MVector::zero;
        for (unsigned int k = 0; k < kCorners; ++k) {
            if (used[k]) continue;
            MVector axis;
            double angle = 0;
            MQuaternion(current, dir[k]).getAxisAngle(axis, angle);
            if (fallback < 0 || angle < fallbackAngle) {
                fallback = static_cast<int>(k);
                fallbackAngle = angle;
                fallbackAxis = axis;
            }
            if (!isZeroVector(turnAxis)) {
                // Turning the corner slightly further along the walk must not bring it closer to
                // the current one; if it does, the corner lies behind. With the current corner at
                // 0 degrees, one at 90 moves away and stays, one at -90 moves closer and is
                // skipped.
                const MVector nudged = dir[k].rotateBy(MQuaternion(0.01, turnAxis));
                if (nudged.angle(current) < angle) continue;
            }
            if (angle < bestAngle) {
                bestAngle = angle;
                choice = static_cast<int>(k);
                choiceAxis = axis;
            }
        }
        if (choice < 0) {
            choice = fallback;
            choiceAxis = fallbackAxis;
        }
        // The first step may turn either way; its axis then fixes the direction for the remaining
        // steps.
        if (isZeroVector(turnAxis)) turnAxis = choiceAxis;
        current = dir[choice];
        order[placed] = static_cast<unsigned int>(choice);
        used[choice] = true;
    }

    MPoint ordered[kCorners];
    int orderedIndices[kCorners] = {0, 0, 0, 0};
    for (unsigned int j = 0; j < kCorners; ++j) {
        ordered[j] = corners[order[j]];
        if (indices) orderedIndices[j] = (*indices)[order[j]];
    }
    const MVector walkNormal = (ordered[1] - ordered[0]) ^ (ordered[2] - ordered[1]);
    const bool agrees = walkNormal.normal() * normal.normal() > 0;
    for (unsigned int j = 0; j < kCorners; ++j) {
        // A walk against the normal is written back to front, A B C D becoming D C B A, with the
        // indices moved alike. A dot product of zero also reverses.
        const unsigned int target = agrees ? j : kCorners - 1 - j;
        corners[target] = ordered[j];
        if (indices) (*indices)[target] = orderedIndices[j];
    }
    return true;
}
