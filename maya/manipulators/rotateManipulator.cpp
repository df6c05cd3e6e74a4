// The rotate mode: three half rings about the frame's axes, a screen ring and the free-rotate sphere,
// and the drag that turns the selection by the total rotation since the press, following Maya's own
// rotate-tool snapping.
#include <GL/glew.h>

#include <maya/MColor.h>
#include <maya/MDagPath.h>
#include <maya/MFnCamera.h>
#include <maya/MGlobal.h>
#include <maya/MQuaternion.h>
#include <maya/MTransformationMatrix.h>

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

// doPress starts a local Z turn, a free rotation or a ring turn, and clears what an earlier drag
// left behind. rotateDragDelta turns the cursor's travel since the press into one total rotation,
// which doDrag passes to the snapshot and keeps in lastRotation. Ring turns take their axis from
// the first real movement and their amount from pixels; free rotation compares two directions
// given by freeRotateSpherePoint. doRelease converts the last total into dragTurn before the
// borrowed options and the frame are put back.
constexpr double kPi = 3.14159265358979323846;

int intOption(int slot) {
    return gOptionTable[slot].intValue;
}

MVector cameraViewDirection(M3dView& view) {
    MDagPath camera;
    if (!view.getCamera(camera)) return MVector(0, 0, -1);
    return MFnCamera(camera).viewDirection(MSpace::kWorld);
}

// A snap step in radians, or 0 when snapping is off or the step could not snap anything.
double snapStepRadians(int snapOn, double stepDegrees) {
    // The callers test for 0 before they snap, so a step that cannot be used counts as no snapping
    // at all.
    if (!snapOn || !std::isfinite(stepDegrees) || stepDegrees == 0.0) return 0.0;
    return stepDegrees * kPi / 180.0;
}

const float kAxisColours[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

}  // namespace

void vLRotateManipulator::setClickDragCursor() {
    if (currentManipContext) currentManipContext->setCursorId(268);
}

void vLRotateManipulator::setHandleCursor(int handle) {
    // True also covers a missing context, so the pointer can be used below without a test.
    if (setTransformGestureCursor(handle)) return;
    zemManipContext* context = currentManipContext;
    int plainId = 0, invertedId = 0;
    switch (handle) {
        case 1: plainId = 168, invertedId = 194; break;
        case 2: plainId = 170, invertedId = 198; break;
        case 3: plainId = 171, invertedId = 200; break;
        case 7:
        case 8: plainId = 169, invertedId = 196; break;
        default: context->updateCursor(); return;
    }
    // The inverted cursor marks the hovered handle outside tweaking. With invertedCursors off its
    // id moves up by 24, so ring 1 shows 218 and not 194.
    if (context->tweakingHilite || clickDragTweaking() || handle != hoveredHandle)
        context->setCursorId(plainId);
    else
        context->setCursorId(invertedId + (intOption(zemOptionSlot::invertedCursors) ? 0 : 24));
}

int vLRotateManipulator::draw(M3dView& view, bool picking) {
    if (isManipHidden()) return 0;
    const int active = intOption(zemOptionSlot::activeRotateHandle);
    // The radius is 1.5 times manipSize in pixels. freeRotateSpherePoint uses the same formula,
    // and the two must stay equal for the drag to work on the sphere that is drawn.
    const double radius = worldSizeOfPixel(view, manipPosition()) *
                          gOptionTable[zemOptionSlot::manipSize].doubleValue * 1.5;
    const MVector viewDir = cameraViewDirection(view);
    const MColor highlight = getOptionColor(zemOptionSlot::activeManipColor);

    zemHandlePass pass(view, picking, false, manipPosition());
    // Kept so that a line width set while one ring is drawn does not carry over to the next or to
    // later drawing.
    GLfloat lineWidth = 1;
    glGetFloatv(GL_LINE_WIDTH, &lineWidth);

    // A symmetric mesh in the snapshot rules free rotation out; the disc is then still drawn, but
    // under 0, which stands for no handle.
    const bool freeAvailable = intOption(zemOptionSlot::freeRotate) == 1 && !symMeshInSnapshot;
    glColor4f(0.5f, 0.5f, 0.5f, 1.0f);
    // Beneath the rings: the ring facing the camera lies on the disc's own circle.
    pass.name(freeAvailable ? 8 : 0, zemHandlePass::kBelow);
    const bool sphereLit = active == 8 || hoveredHandle == 8;
    drawRotateRing(view, viewDir, radius, viewDir, freeAvailable, freeAvailable && !sphereLit);
    glLineWidth(lineWidth);

    // The screen ring disappears during a free rotation and while another handle is being dragged.
    if (!freeRotateDrag && (!moved || active == kHandleCentre)) {
        if (active == kHandleCentre || hoveredHandle == kHandleCentre || moved)
            glColor3f(highlight.r, highlight.g, highlight.b);
        else
            glColor3f(0.392f, 0.863f, 1.0f);
        pass.name(kHandleCentre);
        // Lies 15 percent outside the other rings, so that it can be picked apart from the one
        // facing the camera.
        drawRotateRing(view, viewDir, radius * 1.15, viewDir, false, false);
        glLineWidth(lineWidth);
    }
    for (int i = kHandleX; i <= kHandleZ; ++i) {
        if (i == active || i == hoveredHandle)
            glColor3f(highlight.r, highlight.g, highlight.b);
        else
            glColor3fv(kAxisColours[i - 1]);
        pass.name(i);
        drawRotateRing(view, frameAxis(i - 1), radius, viewDir, false, false);
        glLineWidth(lineWidth);
    }
    return pass.finish(zemHandlePass::kNearestHit);
}

bool vLRotateManipulator::doPress(MEvent& event) {
    zemManipContext* context = currentManipContext;
    short x = 0, y = 0;
    event.getPosition(x, y);
    pastClickSlop = false;
    // Read before a slide press sets the option to 1, because doRelease writes this value back.
    slideAtPress = intOption(zemOptionSlot::slide);
    // A failed query keeps what the last press read.
    int snapOn = 0;
    if (MGlobal::executeCommand("manipRotateContext -q -snap Rotate", snapOn, false, false)) rotateSnapOn = snapOn;
    double snapStep = 0.0;
    if (MGlobal::executeCommand("manipRotateContext -q -snapValue Rotate;", snapStep, false, false))
        rotateSnapStep = snapStep;
    coordSpaceToRestore = MString();
    releaseHandle = 0;
    freeRotateDrag = false;
    // Cleared here so that a press released without a drag does not report the turn of the drag
    // before it.
    lastRotation = MEulerRotation(0, 0, 0);
    dragTurn.setToIdentity();

    const int activeHandle = intOption(zemOptionSlot::activeRotateHandle);
    // Ctrl without Shift turns about the local Z wherever the cursor is, so no handle is looked up
    // and the active one stays.
    if (context && context->buttonDrivesManip(event) && event.isModifierControl() && !event.isModifierShift()) {
        localZDrag = true;
        dragActive = true;
        coordSpaceToRestore = getOptionString(zemOptionSlot::manipCoordSpace);
        setOptionString(zemOptionSlot::manipCoordSpace, "local");
        pressPoint[0] = x;
        pressPoint[1] = y;
        return true;
    }

    int handle = 0;
    bool slideOn = false, dragHovered = false;
    slideModifier(event, slideOn, dragHovered);
    if (slideOn) {
        setOptionInt(zemOptionSlot::slide, 1);
        coordSpaceToRestore = getOptionString(zemOptionSlot::manipCoordSpace);
        if (dragHovered) {
            handle = handleForPress(event, activeHandle);
            if (handle == 0) return false;
        } else {
            handle = kHandleCentre;
            // The slide borrows the centre handle, which becomes the active one below;
            // releaseHandle lets the release restore the handle in use before.
            releaseHandle = activeHandle;
        }
    } else {
        handle = handleForPress(event, activeHandle);
        if (handle == 0) return false;
    }
    pressPoint[0] = x;
    pressPoint[1] = y;

    // Only the left button rotates freely. This path returns before the active handle is written,
    // so the chosen ring survives it; another button on the sphere drags the active handle
    // instead.
    if (handle == 8 && !clickDragTweaking()) {
        if (event.mouseButton() == MEvent::kLeftMouse) {
            freeRotateDrag = true;
            freeRotateSpherePoint(x, y, pressVector);
            dragActive = true;
            moved = false;
            return true;
        }
        handle = activeHandle;
    }
    dragActive = true;
    moved = false;
    // Click-drag tweaking keeps the active handle whatever was under the cursor, and marks it as
    // hovered.
    if (clickDragTweaking()) {
        handle = activeHandle;
        hoveredHandle = handle;
        setClickDragCursor();
    } else {
        setOptionInt(zemOptionSlot::activeRotateHandle, handle);
        setHandleCursor(handle);
    }
    if (handle == 0) pressManip(event);
    pressVector = MVector(0, 0, 0);
    // Stores the result of dragAlongAxis at the press; the first real movement compares its own
    // against it to find the rotation axis.
    dragAlongAxis(x, y, pressVector, handle);
    return true;
}

// Gives the total rotation since the press, not the step since the last move. True can come with a
// zero rotation while the drag is inside its slop or has just fixed its axis; false means the
// result was not finite and must not be used.
bool vLRotateManipulator::rotateDragDelta(short x, short y, MEulerRotation& rotation) {
    rotation = MEulerRotation(0, 0, 0);
    if (freeRotateDrag) {
        moved = true;
        // A free rotation waits for more than 3 pixels on one axis. pastClickSlop then keeps it
        // going when the cursor returns near the press.
        if (std::abs(x - pressPoint[0]) <= 3 && std::abs(y - pressPoint[1]) <= 3 && !pastClickSlop) return true;
        pastClickSlop = true;
        MVector v;
        freeRotateSpherePoint(x, y, v);
        MVector axis;
        double angle = 0.0;
        v.rotateTo(pressVector).getAxisAngle(axis, angle);
        // The angle between the two directions is multiplied by 20, so 2 degrees on the sphere
        // turn the selection by 40.
        const MEulerRotation turned = MQuaternion(20.0 * angle, axis).asEulerRotation();
        if (!isFiniteVector(MVector(turned.x, turned.y, turned.z))) return false;
        rotation = turned;
        return true;
    }
    const double step = snapStepRadians(rotateSnapOn, rotateSnapStep);
    if (localZDrag) {
        if (!moved && currentManipContext) currentManipContext->setCursorId(250);
        moved = true;
        // Whole-number division gives steps of one degree for every 3 pixels and drops the rest:
        // 10 pixels to the right give n = 3 and -3 degrees, 2 pixels give nothing.
        const int n = (x - pressPoint[0]) / 3;
        double angle = -n * kPi / 180.0;
        if (step != 0.0) angle = snapToStep(angle, step);
        rotation = MEulerRotation(0, 0, angle);
        return true;
    }
    const int h = intOption(zemOptionSlot::activeRotateHandle);
    if (!moved) {
        const int slop = intOption(zemOptionSlot::transClickSlop);
        // Within the slop the selection stays still, and the event still counts as handled with a
        // zero rotation.
        if (std::abs(pressPoint[0] - x) <= slop && std::abs(pressPoint[1] - y) <= slop) return true;
        setHandleCursor(h);
        moved = true;
        pressScreenPoint = MPoint(pressPoint[0], pressPoint[1], 0);
        // The first movement past the slop fixes the screen direction that counts as forward and
        // the rotation axis, and itself returns no rotation. Later moves are measured from the
        // press point, so these pixels still count.
        firstDragDir = MVector(x - pressPoint[0], y - pressPoint[1], 0).normal();
        MVector v(0, 0, 0);
        dragAlongAxis(x, y, v, h);
        MVector axis;
        double angle = 0.0;
        pressVector.rotateTo(v).getAxisAngle(axis, angle);
        // Brought into the manipulator's own space, because the rotation built from it is not
        // given in world space.
        rotationAxis = axis * manipMatrix.inverse();
        return true;
    }
    const MVector d(x - pressScreenPoint.x, y - pressScreenPoint.y, 0);
    const double length = d.length();
    const double a = length == 0.0 ? 0.0 : firstDragDir.angle(d);
    // Only the part of the travel along the first direction counts. 60 pixels at 60 degrees to it
    // make r = 30, which at 3 pixels a degree is a turn of 10 degrees.
    const double r = length * std::fabs(std::cos(a));
    double sign = a > kPi / 2 ? -1.0 : 1.0;
    // In local space the axis rings turn the other way for the same drag: 30 pixels forward give
    // -10 degrees there and 10 elsewhere. The centre handle keeps its sign.
    if (h != kHandleCentre && getOptionString(zemOptionSlot::manipCoordSpace) == "local") sign = -sign;
    double u = sign * r / 3.0 * kPi / 180.0;
    if (step != 0.0) u = snapToStep(u, step);
    const MEulerRotation turned = MQuaternion(u, rotationAxis).asEulerRotation();
    if (!isFiniteVector(MVector(turned.x, turned.y, turned.z))) return false;
    rotation = turned;
    return true;
}

// Gives a unit direction from the manipulator's centre for a cursor position. Only the direction
// matters to the callers, which compare the one at the press with the present one.
bool vLRotateManipulator::freeRotateSpherePoint(short x, short y, MVector& point) {
    M3dView& view = redrawManager().trackedView;
    const MPoint c = manipPosition();
    const double radius = worldSizeOfPixel(view, c) * gOptionTable[zemOptionSlot::manipSize].doubleValue * 1.5;
    MPoint p;
    MVector e;
    view.viewToWorld(x, y, p, e);
    MDagPath camera;
    if (view.getCamera(camera) && MFnCamera(camera).isOrtho()) {
        // An orthographic ray meets the sphere at one depth everywhere: a pseudo eye behind the view
        // centre gives the sphere its curvature.
        e.normalize();
        MPoint q;
        // This call replaces e with the ray through the middle of the view, so the pseudo eye sits
        // behind the centre whatever the cursor does.
        view.viewToWorld(static_cast<short>(view.portWidth() * 0.5), static_cast<short>(view.portHeight() * 0.5),
                         q, e);
        MPoint pp = p, qq = q;
        const double tolerance = 1e-10;
        auto along = [&](double a, double b, double c3) {
            return std::fabs(e.x - a) < tolerance && std::fabs(e.y - b) < tolerance && std::fabs(e.z - c3) < tolerance;
        };
        // In a view along a world axis the coordinate in depth says nothing about the cursor, so
        // it is set to 0 for the cursor's point and to the manipulator's depth for the view
        // centre.
        if (along(0, 0, 1) || along(0, 0, -1)) {
            pp.z = 0;
            qq.z = c.z;
        } else if (along(0, 1, 0) || along(0, -1, 0)) {
            pp.y = 0;
            qq.y = c.y;
        } else {
            pp.x = 0;
            qq.x = c.x;
        }
        // The eye stands 20 radii back from the view centre, and the new ray runs from it through
        // the cursor's point. It is normalised below, as its length now depends on the cursor.
        p = qq - 20 * radius * e;
        e = pp - p;
    }
    e.normalize();
    const MVector w = c - p;
    const double o = w * e;
    // The term under the root is negative for a ray that misses the sphere; fabs keeps the root
    // real, so a cursor outside the disc still yields a direction.
    const double t = -o - std::sqrt(std::fabs(o * o - (w * w - radius * radius)));
    point = (p + t * e - c).normal();
    return true;
}

bool vLRotateManipulator::doDrag(MEvent& event, zemTransformSnapshot* snapshot) {
    short x = 0, y = 0;
    event.getPosition(x, y);
    MEulerRotation rotation;
    if (rotateDragDelta(x, y, rotation) && snapshot) {
        snapshot->rotateSnapshot(rotation);
        // Kept only for rotations that reached the snapshot, so the release reports what was
        // really applied.
        lastRotation = rotation;
    }
    return true;
}

bool vLRotateManipulator::doRelease(MEvent& event) {
    // Read in the frame the drag turned in, before the release puts a press's space back.
    const MMatrix axes = MTransformationMatrix(manipFrame).asRotateMatrix();
    // Going into the frame, turning and coming back expresses the local turn in world axes: 30
    // degrees about the frame's Z, with that Z along world X, become 30 degrees about world X.
    // Without a movement the turn is the identity.
    dragTurn = moved && dragActive ? axes.inverse() * lastRotation.asMatrix() * axes : MMatrix::identity;
    freeRotateDrag = false;
    // The borrowed handle and slide setting go back before releaseManip ends the drag.
    if (releaseHandle != 0) setOptionInt(zemOptionSlot::activeRotateHandle, releaseHandle);
    setOptionInt(zemOptionSlot::slide, slideAtPress);
    return releaseManip(event);
}
