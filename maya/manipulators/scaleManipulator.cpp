// The scale mode: axis handles ending in cubes, plane handles and the centre cube, and the drag that
// scales the selection along the press-time frame's axes by factors whose unit is the selection's
// mean distance from the centre.
#include <GL/glew.h>

#include <maya/MColor.h>

#include <cmath>
#include <cstdlib>

#include "context/transformSnapshot.h"
#include "context/zemManipContext.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "manipulators/handleDrawing.h"
#include "manipulators/handlePass.h"
#include "manipulators/manipGeometry.h"
#include "manipulators/modeServices.h"
#include "manipulators/transformModes.h"
#include "mesh/trackedView.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

int intOption(int slot) {
    return gOptionTable[slot].intValue;
}

const float kAxisColours[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

// The axes (0 to 2) that handle h scales.
bool scalesAxis(int h, int axis) {
    // Plane handles leave out the axis they don't name: for kHandlePlaneXY, axes 0 and 1 pass and
    // 2 fails. draw uses this during a drag to keep just the axis handles whose factors are
    // changing.
    switch (h) {
        case kHandleCentre: return true;
        case kHandlePlaneXY: return axis != 2;
        case kHandlePlaneYZ: return axis != 0;
        case kHandlePlaneXZ: return axis != 1;
        // An axis handle's number is its axis plus one: handle 2 gives 1, the y axis, and handle 0
        // gives -1, which matches no axis.
        default: return h - 1 == axis;
    }
}

}  // namespace

void vLScaleManipulator::setClickDragCursor() {
    if (currentManipContext) currentManipContext->setCursorId(267);
}

void vLScaleManipulator::setHandleCursor(int handle) {
    // The unchecked context uses below rely on this call also answering true when there is no
    // context, as its declaration states.
    if (setTransformGestureCursor(handle)) return;
    zemManipContext* context = currentManipContext;
    // Besides sending other values to the context's own cursor, this range check keeps the index
    // inside the two eight-entry tables.
    if (handle < kHandleX || handle > kHandleCentre) {
        context->updateCursor();
        return;
    }
    static const int kPlain[8] = {0, 172, 176, 178, 173, 177, 175, 174};
    static const int kInverted[8] = {0, 194, 198, 200, 195, 199, 197, 196};
    // The inverted set shows only on the handle that is already hovered, with no tweak going on.
    // Without the invertedCursors option the id moves up by 24, the same pairs that remapCursorId
    // lists: 194 becomes 218.
    if (context->tweakingHilite || clickDragTweaking() || handle != hoveredHandle)
        context->setCursorId(kPlain[handle]);
    else
        context->setCursorId(kInverted[handle] + (intOption(zemOptionSlot::invertedCursors) ? 0 : 24));
}

// Draws a cube around the current model-view origin; a is half the edge, so the 4 * s passed by
// draw gives a cube 8 pixels wide.
void vLScaleManipulator::drawScaleCube(double a) {
    // A corner's bits choose its signs: 4 for x, 2 for y, 1 for z. Corner 5 is therefore (a, -a,
    // a).
    static const int kFaces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                     {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    glBegin(GL_QUADS);
    for (const auto& face : kFaces)
        for (int corner : face)
            glVertex3d(corner & 4 ? a : -a, corner & 2 ? a : -a, corner & 1 ? a : -a);
    glEnd();
}

// Serves both display and picking, as pickByDrawing calls it with picking set and takes the result
// as the handle hit. A handle skipped here can therefore not be picked either.
int vLScaleManipulator::draw(M3dView& view, bool picking) {
    if (isManipHidden()) return 0;
    const int active = intOption(zemOptionSlot::activeScaleHandle);
    // Handle sizes below are pixel counts times s, which keeps them the same size on screen at any
    // camera distance.
    const double s = worldSizeOfPixel(view, manipPosition());
    const double length = gOptionTable[zemOptionSlot::manipSize].doubleValue * s;
    const MColor highlight = getOptionColor(zemOptionSlot::activeManipColor);

    zemHandlePass pass(view, picking, true, manipPosition());
    // Plane handles disappear once the drag has moved; the axis handles then show the factors.
    if (!moved) {
        const int axes[3][2] = {{0, 1}, {1, 2}, {0, 2}};
        const MColor colours[3] = {MColor(1, 0.5f, 0, 1), MColor(0, 1, 1, 1), MColor(1, 0, 1, 1)};
        for (int i = kHandlePlaneXY; i <= kHandlePlaneXZ; ++i) {
            if (isHandleDegenerate(view, i)) continue;
            const int k = i - kHandlePlaneXY;
            pass.name(i);
            drawPlaneHandle(view, frameAxis(axes[k][0]), frameAxis(axes[k][1]), colours[k], length, s,
                            i == hoveredHandle, i == active);
        }
    }
    // The rest along the frame's own axes.
    glPopMatrix();
    // Paired with the pop above, this push leaves the matrix stack as deep as the pass left it,
    // while dropping the transform the plane handles were drawn under.
    glPushMatrix();
    double frame[16];
    // No transpose is needed: Maya keeps the translation in the last row, and copied row by row it
    // lands in elements 12 to 14, where OpenGL expects it.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) frame[r * 4 + c] = manipFrame[r][c];
    glMultMatrixd(frame);

    pass.name(kHandleCentre);
    if (active == kHandleCentre || hoveredHandle == kHandleCentre)
        glColor3f(highlight.r, highlight.g, highlight.b);
    else
        glColor3f(0.392f, 0.863f, 1.0f);
    if (!moved || active == kHandleCentre) drawScaleCube(4 * s);

    for (int i = kHandleX; i <= kHandleZ; ++i) {
        if (isHandleDegenerate(view, i)) continue;
        if (moved && !scalesAxis(active, i - 1)) continue;
        const double factor = i == 1 ? scaleFactors.x : i == 2 ? scaleFactors.y : scaleFactors.z;
        if (i == active || i == hoveredHandle || hoveredHandle == kHandleCentre)
            glColor3f(highlight.r, highlight.g, highlight.b);
        else
            glColor3fv(kAxisColours[i - 1]);
        pass.name(i);
        double from[3] = {0, 0, 0}, to[3] = {0, 0, 0}, end[3] = {0, 0, 0};
        // The line starts 7 pixels out to clear the centre cube, which reaches 4. In a moved axis
        // or plane drag that cube isn't drawn, so the line starts at the origin.
        from[i - 1] = moved && active != kHandleCentre ? 0.0 : 7 * s;
        to[i - 1] = length * factor;
        // The cube's centre lies half an edge past the line's tip, so its near face meets the
        // line. With a manipSize of 80 and a factor of 1.5, the line ends at 120 pixels and the
        // cube spans 120 to 128.
        end[i - 1] = length * factor + 4 * s;
        glBegin(GL_LINES);
        glVertex3dv(from);
        glVertex3dv(to);
        glEnd();
        glColor3fv(kAxisColours[i - 1]);
        glPushMatrix();
        glTranslated(end[0], end[1], end[2]);
        drawScaleCube(4 * s);
        glPopMatrix();
    }
    return pass.finish(zemHandlePass::kFirstHit);
}

// Either the hovered or the active handle is enough, as long as it isn't degenerate in the tracked
// view.
bool vLScaleManipulator::dragsFromAnywhere() {
    M3dView& tracked = redrawManager().trackedView;
    if (hoveredHandle != 0 && !isHandleDegenerate(tracked, hoveredHandle)) return true;
    return !isHandleDegenerate(tracked, intOption(zemOptionSlot::activeScaleHandle));
}

// Resets the per-drag state, then picks one of four starts: Ctrl without Shift for a local x and y
// scale, a slide, a Shift gesture whose handle is chosen later, or a plain handle drag. False
// means no handle was found for the press.
bool vLScaleManipulator::doPress(MEvent& event) {
    zemManipContext* context = currentManipContext;
    short x = 0, y = 0;
    event.getPosition(x, y);
    pastClickSlop = false;
    stepApplied = false;
    slideAtPress = intOption(zemOptionSlot::slide);
    slopApplies = context && context->leftButtonTweaks(event);
    if (context && context->snapshot) referenceLength = context->snapshot->meanDistanceFromCenter();
    // Must be emptied on each press, because releaseManip writes any non-empty value back to the
    // option.
    coordSpaceToRestore = MString();
    releaseHandle = 0;
    pressPoint[0] = x;
    pressPoint[1] = y;
    clampedOnce = false;
    directionPickPending = false;

    if (context && context->buttonDrivesManip(event) && event.isModifierControl() && !event.isModifierShift()) {
        moved = false;
        dragActive = true;
        localZDrag = true;
        coordSpaceToRestore = getOptionString(zemOptionSlot::manipCoordSpace);
        setOptionString(zemOptionSlot::manipCoordSpace, "local");
        // Frozen for the whole drag, so the factor depends on the horizontal mouse distance alone.
        // This path skips startScaleDrag, and pressPoint keeps the raw press pixel.
        pixelSizeAtPress = worldSizeOfPixel(redrawManager().trackedView, manipPosition());
        pressFrame = manipMatrix;
        return true;
    }

    bool slideOn = false, dragHovered = false;
    slideModifier(event, slideOn, dragHovered);
    if (slideOn) {
        setOptionInt(zemOptionSlot::slide, 1);
        coordSpaceToRestore = getOptionString(zemOptionSlot::manipCoordSpace);
        if (dragHovered) {
            const int handle = handleForPress(event, intOption(zemOptionSlot::activeScaleHandle));
            if (handle == 0) return false;
            startScaleDrag(x, y, handle);
        } else {
            // Saved before startScaleDrag can store the centre as the active handle; doRelease
            // puts it back.
            releaseHandle = intOption(zemOptionSlot::activeScaleHandle);
            startScaleDrag(x, y, kHandleCentre);
        }
        return true;
    }
    if (isShiftHandleGesture(event)) {
        dragActive = true;
        // No handle is started yet: scaleDragFactors waits for the mouse to move, then chooses one
        // from the direction.
        directionPickPending = true;
        return true;
    }
    const int handle = handleForPress(event, intOption(zemOptionSlot::activeScaleHandle));
    if (handle == 0) return false;
    startScaleDrag(x, y, handle);
    return true;
}

void vLScaleManipulator::startScaleDrag(short x, short y, int handle) {
    moved = false;
    M3dView& tracked = redrawManager().trackedView;
    // With dragActive off, scaleDragFactors answers false for every later move, so the press has
    // no effect on the selection.
    if (isHandleDegenerate(tracked, handle)) {
        dragActive = false;
        setHandleCursor(0);
        return;
    }
    dragActive = true;
    if (clickDragTweaking()) {
        handle = intOption(zemOptionSlot::activeScaleHandle);
        hoveredHandle = handle;
        setClickDragCursor();
    } else {
        setOptionInt(zemOptionSlot::activeScaleHandle, handle);
        setHandleCursor(handle);
    }
    short cx = 0, cy = 0;
    recordPressPoint(*this, x, y, cx, cy);
    pressScreenPoint = MPoint(cx, cy, 0);
    constraintCode = -1;
    MPoint ignored;
    // Records the constraint code that later axis steps are compared with. It has to follow the
    // option update above, since scaleHandlePoint reads the active handle from the option table.
    scaleHandlePoint(cx, cy, ignored, constraintCode);
    pressPosition = manipPosition();
    pressFrame = manipMatrix;
}

void vLScaleManipulator::scaleHandlePoint(short x, short y, MPoint& point, int& code) {
    dragInPlane(x, y, point, code, intOption(zemOptionSlot::activeScaleHandle));
}

// Turns the mouse position into total factors since the press, each 1 + distance / unit. With a
// unit of 5, dragging 5 world units outwards gives 2 and 5 inwards gives 0. False means this step
// must not be applied.
bool vLScaleManipulator::scaleDragFactors(short x, short y, MVector& factors) {
    if (!dragActive) return false;
    M3dView& tracked = redrawManager().trackedView;
    const double s = worldSizeOfPixel(tracked, manipPosition());
    const int h = intOption(zemOptionSlot::activeScaleHandle);
    const double unit = gOptionTable[zemOptionSlot::scaleUnitMultiplier].doubleValue * referenceLength;
    // Without a usable unit every factor would be infinite or NaN.
    const bool unitUsable = unit != 0.0 && std::isfinite(unit);

    if (localZDrag) {
        if (!moved && currentManipContext) currentManipContext->setCursorId(251);
        moved = true;
        if (!unitUsable) return false;
        // At 0.01 world units per pixel and a unit of 2, moving 100 pixels right gives m = 1 and
        // factors (1.5, 1.5, 1).
        const double m = (x - pressPoint[0]) * pixelSizeAtPress;
        const MVector local(1 + m / unit, 1 + m / unit, 1);
        if (!isFiniteVector(local)) return false;
        factors = local;
        scaleFactors = local;
        return true;
    }
    if (directionPickPending) {
        if (std::abs(x - pressPoint[0]) < 3 && std::abs(y - pressPoint[1]) < 3) return false;
        // The drag is measured from this point, not from the original press. The step ends here
        // because h was read before the new handle was stored; the next move reads it afresh.
        startScaleDrag(x, y, handleFromDragDirection(pressPoint[0], pressPoint[1], x, y));
        directionPickPending = false;
        return false;
    }
    // Removes the press's offset from the centre, so px and py start at the centre's pixel. Centre
    // at 300, press at 310: a mouse at 330 gives 320, a 20 pixel move.
    const short px = static_cast<short>(x - pressPoint[2]), py = static_cast<short>(y - pressPoint[3]);
    if (slopApplies && !pastClickSlop) {
        const int slop = intOption(zemOptionSlot::transClickSlop);
        if (std::abs(px - pressPoint[0]) <= slop && std::abs(py - pressPoint[1]) <= slop) return false;
        // Stays set for the rest of the drag, so coming back near the press point still produces
        // steps.
        pastClickSlop = true;
    }
    MVector v(0, 0, 0);
    if (h >= kHandlePlaneXY && h <= kHandlePlaneXZ) {
        if (!moved) {
            if (std::abs(px - pressPoint[0]) < 5 && std::abs(py - pressPoint[1]) < 5) {
                // v stays 0 until the first 5 pixels.
            } else {
                setHandleCursor(h);
                moved = true;
                static const int kAxes[3][2] = {{0, 1}, {1, 2}, {0, 2}};
                const int k = h - kHandlePlaneXY;
                short dx = 0, dy = 0;
                tracked.worldToView(manipPosition() + frameAxis(kAxes[k][0]) + frameAxis(kAxes[k][1]), dx, dy);
                // The plane's diagonal on screen decides the sense of the drag: a first move more
                // than 90 degrees away from it shrinks, any other grows.
                planeDiagonalDir = (MPoint(dx, dy, 0) - pressScreenPoint).normal();
                firstDragDir = (MPoint(px, py, 0) - pressScreenPoint).normal();
                planeDragSign = planeDiagonalDir.angle(firstDragDir) > kPi / 2 ? -1.0 : 1.0;
            }
        } else {
            const MVector c = MPoint(px, py, 0) - pressScreenPoint;
            // A zero-length vector has no angle, so a mouse back at its starting point is given 0.
            const double a = c.length() == 0.0 ? 0.0 : c.angle(firstDragDir);
            // Together with the flip below, this is the signed projection on the first drag
            // direction. If the drag began rightwards with sign 1, 40 pixels right gives 40 * s
            // and 20 pixels left gives -20 * s.
            double d = c.length() * std::fabs(std::cos(a)) * s * planeDragSign;
            if (a > kPi / 2) d = -d;
            v = h == kHandlePlaneXY ? MVector(d, d, 0) : h == kHandlePlaneYZ ? MVector(0, d, d) : MVector(d, 0, d);
        }
    } else if (h == kHandleCentre) {
        if (!moved) setHandleCursor(kHandleCentre);
        moved = true;
        const double d = (px - pressScreenPoint.x) * s;
        v = MVector(d, d, d);
    } else {
        if (!moved) setHandleCursor(h);
        moved = true;
        MPoint p = manipPosition();
        int code = -1;
        scaleHandlePoint(px, py, p, code);
        // A point found under another constraint than the press's isn't comparable with
        // pressPosition, so the step is dropped.
        if (code != constraintCode) return false;
        // The inverse frame turns the world offset into distances along the frame's axes; an
        // MVector ignores the matrix's translation.
        v = (p - pressPosition) * pressFrame.inverse();
    }
    if (!unitUsable) return false;
    MVector result = v / unit + MVector(1, 1, 1);
    if (!isFiniteVector(result)) return false;
    if (intOption(zemOptionSlot::prohibitNegativeScale) != 0) {
        bool clamped = false;
        for (double* f : {&result.x, &result.y, &result.z})
            if (*f < 0) *f = 0, clamped = true;
        if (clamped) {
            // The first clamped step goes through so the scale reaches 0, and further ones are
            // dropped until a step needs no clamping. Raw factors 0.2, -0.1, -0.3, 0.1 yield 0.2,
            // 0, nothing, 0.1.
            if (clampedOnce) return false;
            clampedOnce = true;
        } else {
            clampedOnce = false;
        }
    } else {
        clampedOnce = false;
    }
    factors = result;
    // draw stretches the axis lines by these, so after a dropped step the handles stay at the last
    // accepted factors.
    scaleFactors = result;
    return true;
}

bool vLScaleManipulator::doDrag(MEvent& event, zemTransformSnapshot* snapshot) {
    short x = 0, y = 0;
    event.getPosition(x, y);
    MVector factors(1, 1, 1);
    if (scaleDragFactors(x, y, factors) && snapshot) {
        // The factors are totals, so they go with the frame saved at the press, not with the
        // current one.
        snapshot->scaleSnapshot(pressFrame, factors);
        stepApplied = true;
    }
    return true;
}

bool vLScaleManipulator::doRelease(MEvent& event) {
    // This and the factor reset come before releaseManip, whose hover may pick by drawing and so
    // read both the active handle and scaleFactors.
    if (releaseHandle != 0) setOptionInt(zemOptionSlot::activeScaleHandle, releaseHandle);
    setOptionInt(zemOptionSlot::slide, slideAtPress);
    scaleFactors = MVector(1, 1, 1);
    // A drag whose every step was dropped (no usable unit) changed nothing: no undo step for it.
    const bool changed = releaseManip(event) && stepApplied;
    stepApplied = false;
    return changed;
}
