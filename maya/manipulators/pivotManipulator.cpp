// The pivot mode: arrows, centre and rings that move and turn the manipulator frame itself, and the
// snapping of the frame onto the component under the cursor or onto Maya's grid. Its release makes
// the frame the custom frame; it never changes the components and leaves no undo step.
#include <windows.h>

#include <GL/glew.h>

#include <maya/MColor.h>
#include <maya/MDagPath.h>
#include <maya/MFnCamera.h>
#include <maya/MGlobal.h>
#include <maya/MQuaternion.h>
#include <maya/MTransformationMatrix.h>

#include <cmath>
#include <cstdlib>

#include "context/zemManipContext.h"
#include "frame/deferredCommands.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "manipulators/alignedAxisFrame.h"
#include "manipulators/customManipFrame.h"
#include "manipulators/handleDrawing.h"
#include "manipulators/handlePass.h"
#include "manipulators/manipGeometry.h"
#include "manipulators/modeServices.h"
#include "manipulators/transformModes.h"
#include "mesh/componentWalker.h"
#include "mesh/finiteFigures.h"
#include "mesh/trackedView.h"
#include "overlay/hilitePick.h"
#include "overlay/viewServices.h"

namespace {

// Works on manipFrame directly: a press either grabs a handle or enters snapMode, and that choice
// holds for the drag that follows. In a handle drag pivotDragDelta shifts or turns the frame
// against the state stored by doPress; in snapMode it calls snapPivotToComponent for each move,
// with the active handle as a constraint. The drag reports no delta and returns false, since the
// frame is its whole result. doRelease then copies the frame into customManipFrame. hover shows
// beforehand, through the cursor, what a press would do.
constexpr double kPi = 3.14159265358979323846;

bool keyDown(int virtualKey) {
    return (GetAsyncKeyState(virtualKey) & 0x8000) != 0;
}

int intOption(int slot) {
    return gOptionTable[slot].intValue;
}

void showCursor(int id) {
    if (currentManipContext) currentManipContext->setCursorId(id);
}

// Without a camera the answer is the default camera direction, down the negative Z.
MVector cameraViewDirection(M3dView& view) {
    MDagPath camera;
    if (!view.getCamera(camera)) return MVector(0, 0, -1);
    return MFnCamera(camera).viewDirection(MSpace::kWorld);
}

// Nearest whole number, halves away from zero.
double roundHalfAway(double v) {
    // The sign is taken out first so that both sides round alike: 2.5 gives 3 and -2.5 gives -3,
    // where floor(v + 0.5) alone would give -2.
    return v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5);
}

const float kAxisColours[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

}  // namespace

// An arrow and the ring of the same axis share a cursor, since ring handles are the axis number
// plus 7. With invertedCursors off the id moves up by 24: handles 1 and 8 then show 218.
void vLPivotManipulator::setHandleCursor(int handle) {
    int inverted = 0;
    switch (handle) {
        case 1: case 8: inverted = 194; break;
        case 2: case 9: inverted = 198; break;
        case 3: case 10: inverted = 200; break;
        case 4: inverted = 195; break;
        case 5: inverted = 199; break;
        case 6: inverted = 197; break;
        case 7: inverted = 196; break;
        default:
            if (currentManipContext) currentManipContext->updateCursor();
            return;
    }
    showCursor(inverted + (intOption(zemOptionSlot::invertedCursors) ? 0 : 24));
}

int vLPivotManipulator::draw(M3dView& view, bool picking) {
    const int active = intOption(zemOptionSlot::activePivotHandle);
    const double s = worldSizeOfPixel(view, manipPosition());
    const double size = gOptionTable[zemOptionSlot::manipSize].doubleValue;
    const double radius = size * s;
    const MVector viewDir = cameraViewDirection(view);
    const MColor highlight = getOptionColor(zemOptionSlot::activeManipColor);
    auto lit = [&](int handle) { return handle == active || handle == hoveredHandle; };

    zemHandlePass pass(view, picking, true, manipPosition());
    for (int i = kHandleX; i <= kHandleZ; ++i) {
        // An arrow that is degenerate in this view is neither drawn nor offered to the pick; the
        // rings have no such test.
        if (isHandleDegenerate(view, i)) continue;
        if (lit(i))
            glColor3f(highlight.r, highlight.g, highlight.b);
        else
            glColor3fv(kAxisColours[i - 1]);
        pass.name(i);
        // Arrows reach 40 pixels past the rings, so their tips stay free to grab: with a manipSize
        // of 100 and s at 0.02 the rings have radius 2 and the arrows end at 2.8.
        drawArrowHandle(view, frameAxis(i - 1), size, radius + 40 * s, s);
    }
    glColor3f(0.5f, 0.5f, 0.5f);
    // The grey outline goes under 0, the value that callers read as no handle.
    pass.name(0);
    drawRotateRing(view, viewDir, radius, viewDir, false, false);
    for (int i = 8; i <= 10; ++i) {
        if (lit(i))
            glColor3f(highlight.r, highlight.g, highlight.b);
        else
            glColor3fv(kAxisColours[i - 8]);
        pass.name(i);
        drawRotateRing(view, frameAxis(i - 8), radius, viewDir, false, false);
    }
    // The centre last and on top: in the front, side and top views two rings are edge-on and cross it
    // nearer the camera, and a press on the square must still move the frame.
    pass.name(kHandleCentre, zemHandlePass::kAbove);
    // While snapping, a ring 8 pixels in radius replaces the centre square under the same handle
    // number.
    if (snapMode) {
        if (lit(kHandleCentre))
            glColor3f(highlight.r, highlight.g, highlight.b);
        else
            glColor3f(0.392f, 0.863f, 1.0f);
        drawRotateRing(view, viewDir, 8 * s, viewDir, false, false);
    } else {
        drawCentreHandle(view, active == kHandleCentre, hoveredHandle == kHandleCentre, s);
    }
    return pass.finish(zemHandlePass::kNearestHit);
}

bool vLPivotManipulator::hover(short x, short y, bool force) {
    // During a drag or a snap the hovered handle and the hilite are left as the press found them.
    if (dragActive || snapMode) return true;
    hiliteRedraw* hilite = getHiliteRedraw();
    // With force the handles are picked even while a mouse button is down, and the component
    // hilite below is left alone.
    if (force || !(keyDown(VK_LBUTTON) || keyDown(VK_MBUTTON) || keyDown(VK_RBUTTON))) {
        hoveredHandle = pickHandle(redrawManager().trackedView);
        if (hoveredHandle != 0) {
            clearHilite(hilite);
            forceRefreshViews();
            setHandleCursor(hoveredHandle);
            return true;
        }
        if (force) return true;
    }
    if (hoveredHandle != 0) {
        hoveredHandle = 0;
        forceRefreshViews();
    }
    updateHoverHilite(hilite, x, y);
    const bool shift = keyDown(VK_SHIFT), ctrl = keyDown(VK_CONTROL);
    // The cursors match what snapPivotToComponent does for the same keys: 255 aligns and moves the
    // frame, 252 to 254 aim one axis, 257 moves it, and 256 marks empty space, where a press
    // resets the frame.
    if (!hasHilite(hilite))
        showCursor(256);
    else if (shift && ctrl)
        showCursor(255);
    else if (shift)
        showCursor(257);
    else if (ctrl) {
        const int active = intOption(zemOptionSlot::activePivotHandle);
        showCursor(active == 1 ? 252 : active == 2 ? 253 : 254);
    } else
        showCursor(257);
    return true;
}

bool vLPivotManipulator::doPress(MEvent& event) {
    short x = 0, y = 0;
    event.getPosition(x, y);
    snapMode = false;
    lastSnapHit.valid = false;
    pressButton = event.mouseButton();
    // Snap modes count for the middle button only; the other buttons leave these at 0 and so never
    // snap to points, curves or the grid.
    pointSnapOn = gridSnapOn = curveSnapOn = 0;
    gridDivisions = 0;

    int snapOn = 0;
    // The query writes to a local first, so that a failed command keeps the value read by an
    // earlier press.
    if (MGlobal::executeCommand("manipRotateContext -q -snap Rotate", snapOn, false, false)) rotateSnapOn = snapOn;
    double step = 0.0;
    if (MGlobal::executeCommand("manipRotateContext -q -sv Rotate", step, false, false)) rotateSnapStep = step;
    if (event.mouseButton() == MEvent::kMiddleMouse) {
        MGlobal::executeCommand("snapMode -q -point", pointSnapOn, false, false);
        MGlobal::executeCommand("snapMode -q -curve", curveSnapOn, false, false);
        MGlobal::executeCommand("snapMode -q -grid", gridSnapOn, false, false);
        if (gridSnapOn) {
            MGlobal::executeCommand("grid -q -spacing", gridSpacing, false, false);
            MGlobal::executeCommand("grid -q -divisions", gridDivisions, false, false);
        }
    }

    M3dView& tracked = redrawManager().trackedView;
    const int handle = handleForPress(event, intOption(zemOptionSlot::activePivotHandle));
    bool usable = false;
    if (handle != 0) {
        if (isHandleDegenerate(tracked, handle)) {
            dragActive = false;
            setHandleCursor(0);
        } else {
            dragActive = true;
            // Stored before the snap test below, so a middle press on an arrow with snapping on
            // still limits the snap to that arrow's axis.
            setOptionInt(zemOptionSlot::activePivotHandle, handle);
            usable = true;
        }
    }
    // No usable handle, or a Maya snap mode that is on, turns the press into a snap. dragActive is
    // taken back, and the frame is snapped at once without waiting for a move.
    if (!usable || pointSnapOn || curveSnapOn || gridSnapOn) {
        dragActive = false;
        snapMode = true;
        pressPoint[0] = x;
        pressPoint[1] = y;
        snapPivotToComponent(x, y, true);
        return true;
    }

    moved = false;
    dragActive = true;
    if (hoveredHandle != 0)
        setHandleCursor(hoveredHandle);
    else
        pressManip(event);
    // Handles up to the centre move the frame, and a trial drag records the constraint code that
    // later moves must match. The rings turn it: handle 9 becomes axis 2, and pressVector keeps
    // the result of dragAlongAxis at the press for finding the rotation axis later.
    if (handle <= kHandleCentre) {
        short cx = 0, cy = 0;
        recordPressPoint(*this, x, y, cx, cy);
        constraintCode = -1;
        MPoint ignored;
        dragInPlane(cx, cy, ignored, constraintCode, handle);
        pressPosition = manipPosition();
    } else {
        pressPoint[0] = x;
        pressPoint[1] = y;
        pressVector = MVector(0, 0, 0);
        dragAlongAxis(x, y, pressVector, handle - 7);
    }
    // Ring drags turn this copy and not the live frame, so the turns do not add up from one move
    // to the next.
    pressFrame = manipFrame;
    return true;
}

// Changes the frame itself, leaves the delta untouched and returns false on every path.
bool vLPivotManipulator::pivotDragDelta(short x, short y, MVector& /*delta*/) {
    if (snapMode) {
        snapPivotToComponent(x, y, false);
        return false;
    }
    if (!dragActive) return false;
    const int h = intOption(zemOptionSlot::activePivotHandle);
    if (!moved) setHandleCursor(h);
    if (h >= kHandleX && h <= kHandleCentre) {
        const short px = static_cast<short>(x - pressPoint[2]), py = static_cast<short>(y - pressPoint[3]);
        const int slop = intOption(zemOptionSlot::selClickSlop);
        // The offset is already taken out of px, so this compares the cursor's own travel. With
        // the manipulator at 100 and the press at 105, a cursor at 108 gives px 103 and a travel
        // of 3. Once moved is set the slop no longer counts.
        if (moved || std::abs(pressPoint[0] - px) >= slop || std::abs(pressPoint[1] - py) >= slop) {
            moved = true;
            MPoint p = manipPosition();
            int code = -1;
            dragInPlane(px, py, p, code, h);
            // A point found under another constraint code, or one that is not finite, is dropped,
            // and the frame stays where it was.
            if (code == constraintCode && isFinitePoint(p))
                setManipPosition(p);
        }
    } else if (h >= 8 && h <= 10) {
        if (!moved) {
            // The first step of more than 2 pixels only sets up the turn: it fixes the screen
            // direction that counts as positive and the rotation axis. The frame turns from the
            // next move on.
            if (std::abs(pressPoint[0] - x) > 2 || std::abs(pressPoint[1] - y) > 2) {
                moved = true;
                setHandleCursor(h);
                pressScreenPoint = MPoint(pressPoint[0], pressPoint[1], 0);
                firstDragDir = MVector(x - pressPoint[0], y - pressPoint[1], 0).normal();
                MVector v(0, 0, 0);
                dragAlongAxis(x, y, v, h - 7);
                double angle = 0.0;
                // The axis is the one that carries the press vector to the present one, so its
                // sense follows the first drag direction. The angle is not used, because the
                // amount comes from pixels.
                pressVector.rotateTo(v).getAxisAngle(rotationAxis, angle);
            }
        } else {
            const MVector d(x - pressScreenPoint.x, y - pressScreenPoint.y, 0);
            const double a = d.length() == 0.0 ? 0.0 : firstDragDir.angle(d);
            // The distance along the first drag direction counts one degree for every 3 pixels: 90
            // pixels straight on give 30 degrees, and 90 pixels at 60 degrees to it give 15.
            double m = d.length() * std::fabs(std::cos(a)) / 3.0 * kPi / 180.0;
            // A step of 0 is excluded because it is the divisor. With a step of 15 degrees a turn
            // of 20 becomes 15 and one of 23 becomes 30.
            if (rotateSnapOn && std::isfinite(rotateSnapStep) && rotateSnapStep != 0.0) {
                const double q = roundHalfAway(m * 180.0 / kPi / rotateSnapStep);
                m = rotateSnapStep * q * kPi / 180.0;
                showCursor(257);
            }
            // More than a right angle from the first direction means the cursor has gone back past
            // the press point, so the turn changes sign.
            if (a > kPi / 2) m = -m;
            MTransformationMatrix turned(pressFrame);
            turned.rotateBy(MQuaternion(m, rotationAxis), MSpace::kWorld);
            const MMatrix frame = turned.asMatrix();
            if (isFiniteMatrix(frame)) setFrame(frame, false);
        }
    }
    refreshViews(true, false);
    return false;
}

bool vLPivotManipulator::doDrag(MEvent& event, zemTransformSnapshot* /*snapshot*/) {
    short x = 0, y = 0;
    event.getPosition(x, y);
    MVector delta;
    return pivotDragDelta(x, y, delta);
}

// Finds a target point, an aim point and a normal from the grid or from the component under the
// cursor, then lets the keys decide which of them goes into a copy of the frame. The live frame is
// replaced only at the end, if the copy is finite and differs or belongs to another component.
void vLPivotManipulator::snapPivotToComponent(short x, short y, bool press) {
    MMatrix tm = manipFrame;
    const char* pickMode = curveSnapOn ? "edgeOnly" : pointSnapOn ? "vertexOnly" : nullptr;
    const bool shift = keyDown(VK_SHIFT), ctrl = keyDown(VK_CONTROL);
    hiliteRedraw* hilite = getHiliteRedraw();
    const int active = intOption(zemOptionSlot::activePivotHandle);
    M3dView& view = redrawManager().trackedView;

    MPoint target, aim;
    MVector normal(0, 0, 1);
    bool highlight = false;
    if (!gridSnapOn) {
        pickHiliteComponent(hilite, x, y, false, pickMode);
        if (!hilite->current.valid) {
            // Only the press resets the frame over empty space, with 0 for Ctrl and Shift, 2 for
            // Ctrl and 1 otherwise. A drag across empty space keeps the last snapped frame.
            if (press) {
                resetCustomFrame(ctrl && shift ? 0 : ctrl ? 2 : 1);
                showCursor(256);
            }
            return;
        }
    }
    const zemHitRecord hit = hilite->current;
    if (gridSnapOn) {
        if (press) {
            resetCustomFrame(2);
            // The reset may have changed manipFrame, so the working copy is taken again.
            tm = manipFrame;
        }
        showCursor(257);
        MVector planeNormal;
        if (active >= kHandleX && active <= kHandleZ) {
            MVector axis(0, 0, 0);
            axis[active - 1] = 1.0;
            if (!cameraFacingAxis(*this, axis, planeNormal)) return;
        } else {
            cameraLookAxis(planeNormal);
        }
        MPoint rayPoint;
        MVector rayDir;
        view.viewToWorld(x, y, rayPoint, rayDir);
        // The plane passes through the world origin. An active arrow picks a plane for its axis,
        // and the snap is given up when there is none.
        target = linePlaneIntersection(rayPoint, rayDir, planeNormal, MPoint(0, 0, 0));
        // Maya's grid is read unchecked: fewer than one division counts as one, and a step that is not
        // a positive finite number leaves the point as it is.
        const int divisions = gridDivisions < 1 ? 1 : gridDivisions;
        // A spacing of 5 with 5 divisions gives a step of 1, so an x of 2.4 lands on 2 and one of
        // -2.5 on -3.
        const double gridStep = gridSpacing / divisions;
        if (gridStep > 0 && std::isfinite(gridStep)) {
            target.x = roundHalfAway(target.x / gridStep) * gridStep;
            target.y = roundHalfAway(target.y / gridStep) * gridStep;
            target.z = roundHalfAway(target.z / gridStep) * gridStep;
        }
        aim = target;
        normal = MVector(0, 0, 1);
    } else if (!(shift && !ctrl)) {
        zemComponentWalker walker(hit.kind, hit.meshPath);
        walker.setComponentIndex(hit.index);
        walker.componentCenter(aim);
        // Curve snapping lands on the picked point of the edge, while the aim stays at the
        // component's centre.
        target = curveSnapOn ? hit.edgePoint : aim;
        walker.setComponentIndex(hit.index);
        normal = walker.getComponentNormal();
        highlight = true;
    } else {
        zemComponentWalker faces(kZemFace, hit.meshPath);
        faces.setComponentIndex(hit.hitFace);
        normal = faces.getComponentNormal();
        // Shift alone takes the exact point that was hit instead of the component's centre, and
        // leaves highlight false.
        target = hit.hitPoint;
        zemComponentWalker walker(hit.kind, hit.meshPath);
        walker.setComponentIndex(hit.index);
        walker.componentCenter(aim);
    }

    const MPoint t(tm[3][0], tm[3][1], tm[3][2]);
    MPoint constrained = target;
    if (active >= kHandleX && active <= kHandleZ) {
        // In frame space every coordinate but the active axis becomes 0. For an unrotated frame at
        // (1, 0, 0) with X active, a target of (4, 2, 5) is (3, 2, 5) locally, is cut to (3, 0, 0)
        // and comes back as (4, 0, 0).
        MPoint local = target * tm.inverse();
        for (int k = 0; k < 3; ++k)
            if (k != active - 1) local[k] = 0;
        constrained = local * tm;
    }
    // Ctrl changes the orientation: with Shift or the middle button the frame follows the normal
    // and moves to the unconstrained target, otherwise it stays in place and one axis aims at aim.
    // Without Ctrl only the position changes.
    if (ctrl) {
        if (shift || pressButton == MEvent::kMiddleMouse) {
            tm = alignedAxisFrame(normal);
            tm[3][0] = target.x, tm[3][1] = target.y, tm[3][2] = target.z;
            showCursor(255);
        } else {
            // With no X or Y arrow active, the Z axis does the aiming.
            const int axis = active == 1 ? 0 : active == 2 ? 1 : 2;
            tm = axisFrameFromNormal((aim - t).normal(), axis);
            tm[3][0] = t.x, tm[3][1] = t.y, tm[3][2] = t.z;
            showCursor(252 + axis);
            highlight = true;
        }
    } else {
        tm[3][0] = constrained.x, tm[3][1] = constrained.y, tm[3][2] = constrained.z;
        showCursor(257);
    }
    if (!isFiniteMatrix(tm)) return;
    // Staying on one component without a change to the frame costs no redraw.
    if (sameHitComponent(hit, lastSnapHit) && tm == manipFrame) return;
    setFrame(tm, false);
    refreshViews(true, false);
    if (hit.valid && highlight) redrawOverlay(hilite, true, false);
    lastSnapHit = hit;
}

bool vLPivotManipulator::doRelease(MEvent& event) {
    snapMode = false;
    // Copied before releaseManip runs, so the custom frame is the one the drag ended with.
    customManipFrame = manipFrame;
    releaseManip(event);
    requestDeferredCommand(kDeferredUpdateCommandPanel);
    return false;
}
