// Strip quads along a Ctrl+Shift stroke, their overlap test, previews and the strip-width drag.
#include "quadDrawStrip.h"

#include <maya/M3dView.h>
#include <maya/MEulerRotation.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "mesh/trackedView.h"
#include "overlay/redrawManager.h"
#include "overlay/viewServices.h"
#include "topology_tools/quadDrawQuads.h"
#include "topology_tools/quadDrawState.h"
#include "topology_tools/vLQuaDrawManipulator.h"

namespace {

// Lays a ribbon of quads along a stroke and previews it while hovering or changing its width. A
// press goes to beginStrip, which empties the queue and makes the first quad; each drag step goes
// to extendStrip, which joins a new quad to the last leading edge once the cursor has moved far
// enough. Both shape their quads with buildStripQuad, which works in view pixels and casts the
// corners onto the reference surface. The manipulator carries the anchor, leading edge, recent
// motion and queue between calls, and the width is read from the option table each time.
const unsigned int kStrokeDirectionCount = 10;

MVector sumOfStrokeDirections(const vLQuaDrawManipulator& manip) {
    // Adding up recent moves smooths out jitter. Moves that cancel out give a zero vector, for
    // which buildStripQuad makes no quad.
    MVector sum = MVector::zero;
    for (unsigned int i = 0; i < manip.strokeDirections.length(); ++i) sum += manip.strokeDirections[i];
    return sum;
}

MPoint projectToView(const MPoint& world) {
    short x = 0, y = 0;
    redrawManager().trackedView.worldToView(world, x, y);
    return MPoint(x, y, 0);
}

// Draws a queued quad straight into the front buffer, over what the view shows, so that the strip's
// quads stay visible together until the next refresh.
void drawQueuedQuad(const MPointArray& quad) {
    HDC dc = beginOverlayDraw(false, true);
    if (dc) drawPreviewQuad(quad);
    endOverlayDraw(dc, true);
}

void queueStripQuad(vLQuaDrawManipulator& manip, const MPointArray& quad) {
    // The queue is flat, four corners per quad with no separators, and the overlap tests step
    // through it in fours.
    for (unsigned int k = 0; k < 4; ++k) manip.pendingQuads.append(quad[k]);
}

// A corner's view pixel, truncated; a strip width far beyond the view cannot wrap round into it.
short toPixel(double v) {
    return static_cast<short>(std::trunc(std::clamp(v, -32768.0, 32767.0)));
}

bool samePoint(const MPoint& a, const MPoint& b) {
    // Exact comparison is enough for corners shared along a strip, because a new quad copies the
    // previous leading edge's values instead of computing them again.
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

}  // namespace

MPoint& stripHoverLastPoint() {
    static MPoint point(0, 0, 0);
    return point;
}

MPoint& stripSizeLastPoint() {
    static MPoint point(0, 0, 0);
    return point;
}

bool buildStripQuad(int x, int y, const MVector& direction, MPointArray& quad, MPointArray* leadingEdge,
                    const MPointArray* trailingEdge) {
    quad.clear();
    const int size = gOptionTable[zemOptionSlot::quaDrawStripSize].intValue;
    const MVector unit = direction.normal();
    // All four corners would fall on one point: there is no quad to make.
    if (size < 1 || unit.isEquivalent(MVector::zero, 1e-10)) return false;
    if (trailingEdge && trailingEdge->length() < 2) return false;

    const MPoint p(x, y, 0);
    // With size 20, the cursor at (100, 100) and direction (1, 0), the back point is (80, 100) and
    // the side offset (0, 10). The corners are then (100, 110), (100, 90), (80, 90) and (80, 110).
    // The half width is an integer division, so size 21 also gives 10 to each side.
    const MPoint back = p - unit * static_cast<double>(size);
    const MVector c = p - back;
    const MVector side = c.rotateBy(MEulerRotation(0, 0, M_PI / 2)).normal() * static_cast<double>(size / 2);

    quad.append(p + side);
    quad.append(p - side);
    if (trailingEdge) {
        quad.append((*trailingEdge)[0]);
        quad.append((*trailingEdge)[1]);
    } else {
        quad.append(back - side);
        quad.append(back + side);
    }

    // Trailing corners are already world points from the previous quad; casting them as pixels
    // would misplace them and break the shared edge. Only the newly computed corners need the
    // surface.
    const unsigned int castCount = trailingEdge ? 2 : 4;
    MVector normalSum = MVector::zero;
    for (unsigned int k = 0; k < castCount; ++k) {
        MPoint hit;
        MVector normal;
        bool backFacing = true;
        const short cx = toPixel(quad[k].x), cy = toPixel(quad[k].y);
        // One missed corner abandons the quad. The output may then mix pixels and world points and
        // must not be used, but the caller's leading edge is still untouched.
        if (!castToReferenceMesh(cx, cy, hit, normal, backFacing)) return false;
        quad[k] = hit;
        normalSum += normal;
    }
    // Taken before the corners are reordered, while entries 0 and 1 are still the two at the
    // cursor.
    if (leadingEdge) {
        leadingEdge->clear();
        leadingEdge->append(quad[0]);
        leadingEdge->append(quad[1]);
    }
    // The trailing edge can run either way relative to the new front corners, which may leave a
    // crossed outline. Ordering untangles it and turns the quad towards the summed surface
    // normals.
    orderQuadCorners(quad, normalSum);
    return true;
}

void beginStrip(vLQuaDrawManipulator& manip) {
    // Emptied first, so that if the first quad cannot be built, extendStrip finds no edge and
    // starts the strip later.
    manip.stripLeadingEdge.clear();
    const MVector direction = sumOfStrokeDirections(manip);
    manip.stripAnchor = MPoint(manip.pressPoint[0], manip.pressPoint[1], 0);
    manip.pendingQuads.clear();
    manip.pendingQuadDots.clear();
    // Must come before the first quad is drawn, since a refresh wipes what was put into the front
    // buffer.
    refreshTrackedView();

    MPointArray quad, leading;
    if (!buildStripQuad(manip.pressPoint[0], manip.pressPoint[1], direction, quad, &leading)) return;
    manip.stripLeadingEdge = leading;
    drawQueuedQuad(quad);
    queueStripQuad(manip, quad);
}

void extendStrip(vLQuaDrawManipulator& manip, short x, short y) {
    const MPoint cursor(x, y, 0);
    const MVector v = manip.stripAnchor - cursor;
    const int size = gOptionTable[zemOptionSlot::quaDrawStripSize].intValue;
    // With size 20 a move of exactly 20 pixels still does nothing. A fast drag yields one longer
    // quad, because its back corners come from the last edge rather than from the size.
    if (!(v.length() > size)) return;

    MPointArray quad, leading;
    // Without a leading edge the strip has no quad yet: it starts afresh here, along the stroke from
    // the anchor, rather than from an edge it never had.
    const bool fresh = manip.stripLeadingEdge.length() < 2;
    // A fresh quad needs the forward direction, so that its back corners fall towards the anchor.
    // With a trailing edge the back corners are given, and the sign only swaps the two front ones.
    const bool built = fresh ? buildStripQuad(x, y, -v, quad, &leading)
                             : buildStripQuad(x, y, v, quad, &leading, &manip.stripLeadingEdge);
    // A refused step changes neither anchor nor edge, so the next drag step tries again from the
    // same place.
    if (!built || stripQuadOverlaps(manip, quad)) return;
    drawQueuedQuad(quad);
    manip.stripAnchor = cursor;
    manip.stripLeadingEdge = leading;
    queueStripQuad(manip, quad);
}

namespace {

// Whether the quad, queued after `queued`, would leave one of its corners with two fans of quads that
// meet only there: the quads at the corner, joined where two share the side through it, make more
// than one group.
bool pinchesAQueuedCorner(const MPointArray& queued, const MPointArray& quad) {
    const unsigned int quads = queued.length() / 4;
    auto cornerOf = [&](unsigned int q, unsigned int k) -> const MPoint& {
        // Index `quads` stands for the new quad, and the modulo lets corner + 1 and corner + 3
        // reach the next and previous corners.
        return q == quads ? quad[k % 4] : queued[4 * q + k % 4];
    };
    for (unsigned int a = 0; a < 4; ++a) {
        const MPoint& corner = quad[a];
        // The quads that have the corner (the new one last), and the corner's place in each.
        std::vector<std::pair<unsigned int, unsigned int>> at;
        for (unsigned int q = 0; q <= quads; ++q)
            for (unsigned int k = 0; k < 4; ++k)
                if (samePoint(cornerOf(q, k), corner)) at.emplace_back(q, k);
        if (at.size() < 2) continue;
        // Each quad at the corner starts as its own group, and groups merge when their quads share
        // a side. Quads A, B and C, with A beside B and B beside C, end as one group even if A and
        // C share no side.
        std::vector<int> group(at.size());
        for (size_t i = 0; i < at.size(); ++i) group[i] = static_cast<int>(i);
        auto root = [&](int i) {
            while (group[i] != i) i = group[i] = group[group[i]];
            return i;
        };
        for (size_t i = 0; i < at.size(); ++i)
            for (size_t j = i + 1; j < at.size(); ++j) {
                bool side = false;
                for (const unsigned int di : {1u, 3u})
                    for (const unsigned int dj : {1u, 3u})
                        side = side || samePoint(cornerOf(at[i].first, at[i].second + di),
                                                 cornerOf(at[j].first, at[j].second + dj));
                // Two quads that both have this corner and also one neighbouring corner in common
                // share the side between them.
                if (side) group[root(static_cast<int>(i))] = root(static_cast<int>(j));
            }
        for (size_t i = 1; i < at.size(); ++i)
            if (root(static_cast<int>(i)) != root(0)) return true;
    }
    return false;
}

}  // namespace

bool stripQuadOverlaps(const vLQuaDrawManipulator& manip, const MPointArray& quad, bool aimedAtCorners) {
    const MPointArray& queued = manip.pendingQuads;
    if (quad.length() < 4) return false;
    // Callers that set aimedAtCorners skip this check, so touching at a single corner is then
    // allowed.
    if (!aimedAtCorners && pinchesAQueuedCorner(queued, quad)) return true;
    MPoint edge[4];
    for (unsigned int k = 0; k < 4; ++k) edge[k] = projectToView(quad[k]);
    for (unsigned int first = 0; first + 4 <= queued.length(); first += 4) {
        int equalPairs = 0;
        MPoint other[4];
        for (unsigned int b = 0; b < 4; ++b) {
            other[b] = projectToView(queued[first + b]);
            for (unsigned int a = 0; a < 4; ++a)
                if (samePoint(quad[a], queued[first + b])) ++equalPairs;
        }
        for (unsigned int l = 0; l < 4; ++l) {
            const MPoint& p0 = edge[(l + 1) % 4];
            const MPoint& p1 = edge[l];
            const MVector dp = p1 - p0;
            for (unsigned int i = 0; i < 4; ++i) {
                // Pairs include the diagonals, not just the sides. Take a queued square from (0,
                // 0) to (10, 10) and a new quad on its bottom side reaching up to (8, 5) and (2,
                // 5): it crosses no side of the square, but its top cuts the diagonal at (5, 5).
                for (unsigned int j = 0; j < 4; ++j) {
                    if (i == j) continue;
                    const MPoint& q0 = other[i];
                    const MVector dq = other[j] - q0;
                    const MVector pq = p0 - q0;
                    const double den = dp.x * dq.y - dp.y * dq.x;
                    if (den == 0) continue;
                    const double ua = (pq.y * dq.x - dq.y * pq.x) / den;
                    const double ub = (dp.x * pq.y - dp.y * pq.x) / den;
                    // The strict limits let quads share corners or whole sides, since meeting at
                    // an end point does not count as crossing.
                    if (ua > 0 && ua < 1 && ub > 0 && ub < 1) return true;
                }
            }
        }
        // An identical quad only touches the queued one along sides and at corners, so the
        // crossing test cannot find it.
        if (equalPairs == 4) return true;
    }
    return false;
}

void hoverStripPreview(vLQuaDrawManipulator& manip, short x, short y) {
    const MPoint cursor(x, y, 0);
    MVectorArray& directions = manip.strokeDirections;
    // The newest move goes in front, measured before the last point is updated; cutting the list
    // to its fixed length then drops the oldest.
    directions.insert(cursor - stripHoverLastPoint(), 0);
    // Entries that never existed count as no motion.
    while (directions.length() < kStrokeDirectionCount) directions.append(MVector::zero);
    directions.setLength(kStrokeDirectionCount);
    stripHoverLastPoint() = cursor;
    drawStripPreview(x, y, sumOfStrokeDirections(manip));
}

void drawStripPreviewAtPress(vLQuaDrawManipulator& manip) {
    drawStripPreview(manip.pressPoint[0], manip.pressPoint[1], sumOfStrokeDirections(manip));
}

void drawStripPreview(short x, short y, const MVector& direction) {
    HDC dc = beginOverlayDraw(true, false);
    MPointArray quad;
    if (dc && buildStripQuad(x, y, direction, quad)) drawPreviewQuad(quad);
    endOverlayDraw(dc, false);
}

void dragStripSize(vLQuaDrawManipulator& manip, short x, short y, bool reset) {
    MPoint& last = stripSizeLastPoint();
    const MPoint cursor(x, y, 0);
    if (reset) {
        // Only records where the drag begins; otherwise the first step would count the distance
        // from the previous drag's end.
        last = cursor;
        return;
    }
    const MVector motion = cursor - last;
    last = cursor;
    // The option's row holds the size to the widths a strip can take.
    const double wanted = gOptionTable[zemOptionSlot::quaDrawStripSize].intValue + std::trunc(motion.x);
    // Keeps the value within what the cast to a 32-bit integer can hold.
    const double size = std::clamp<double>(wanted, INT32_MIN, INT32_MAX);
    setOptionInt(zemOptionSlot::quaDrawStripSize, static_cast<int32_t>(size));
    drawStripPreviewAtPress(manip);
}
