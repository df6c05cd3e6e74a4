// The move mode: three arrows, three plane handles and the centre, and the drag that moves the
// selection by the total displacement since the press.
#include <windows.h>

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

// doPress sorts a press into one of these gestures: a Ctrl drag along the local Z, a slide, a
// Shift drag whose direction picks the handle, or a plain handle drag. All but the first go on to
// startHandleDrag, the Shift drag only once it has a direction; it stores the position, frame and
// constraint code of the start. moveDragDelta measures later cursor positions against that stored
// state, so doDrag hands the snapshot totals and not increments. doRelease puts back the options
// that the press borrowed.
bool keyDown(int virtualKey) {
    return (GetAsyncKeyState(virtualKey) & 0x8000) != 0;
}

int intOption(int slot) {
    return gOptionTable[slot].intValue;
}

const float kAxisColours[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

}  // namespace

// Keeps the manipulator's own pixel and the cursor's offset from it, so that a drag can subtract
// the offset and the manipulator does not jump under the cursor. A press at (105, 203) with the
// manipulator at (100, 200) stores 100, 200, 5 and 3; the cursor at (125, 203) then stands for
// (120, 200).
void recordPressPoint(vLManipulator& manip, short x, short y, short& cx, short& cy) {
    redrawManager().trackedView.worldToView(manip.manipPosition(), cx, cy);
    manip.pressPoint[0] = cx;
    manip.pressPoint[1] = cy;
    manip.pressPoint[2] = static_cast<short>(x - cx);
    manip.pressPoint[3] = static_cast<short>(y - cy);
}

bool setTransformGestureCursor(int handle) {
    zemManipContext* context = currentManipContext;
    // Answering true without a context makes the setHandleCursor callers return before they use
    // the context pointer, which they do not test themselves.
    if (!context) return true;
    if (isShiftExtrudeGesture()) {
        context->setCursorId(278);
        return true;
    }
    if (handle != 0 && intOption(zemOptionSlot::slide) != 0) {
        context->setCursorId(279);
        return true;
    }
    return false;
}

void vLMoveManipulator::setClickDragCursor() {
    if (currentManipContext) currentManipContext->setCursorId(269);
}

void vLMoveManipulator::setHandleCursor(int handle) {
    if (setTransformGestureCursor(handle)) return;
    zemManipContext* context = currentManipContext;
    if (handle < kHandleX || handle > kHandleCentre) {
        context->updateCursor();
        return;
    }
    if (handle == kHandleCentre && context->gesture.extrudeAsMove) return;
    static const int kPlain[8] = {0, 185, 189, 191, 186, 190, 188, 187};
    static const int kInverted[8] = {0, 194, 198, 200, 195, 199, 197, 196};
    // The inverted cursor needs the handle to be the hovered one, with no tweak hilite and no
    // click-drag tweaking free of Shift and Ctrl. With invertedCursors off its id moves up by 24,
    // so handle 1 shows 218 and not 194.
    const bool plain = context->tweakingHilite ||
                       (clickDragTweaking() && !keyDown(VK_SHIFT) && !keyDown(VK_CONTROL)) ||
                       handle != hoveredHandle;
    if (plain)
        context->setCursorId(kPlain[handle]);
    else
        context->setCursorId(kInverted[handle] + (intOption(zemOptionSlot::invertedCursors) ? 0 : 24));
}

int vLMoveManipulator::draw(M3dView& view, bool picking) {
    if (isManipHidden()) return 0;
    const int active = intOption(zemOptionSlot::activeMoveHandle);
    // Lengths are pixels times s, so the handles keep their screen size at any camera distance: a
    // manipSize of 100 with s at 0.02 gives arrows 2 units long.
    const double s = worldSizeOfPixel(view, manipPosition());
    const double length = gOptionTable[zemOptionSlot::manipSize].doubleValue * s;
    const MColor highlight = getOptionColor(zemOptionSlot::activeManipColor);

    zemHandlePass pass(view, picking, true, manipPosition());
    pass.name(kHandleCentre);
    drawCentreHandle(view, active == kHandleCentre, hoveredHandle == kHandleCentre, s);
    for (int i = kHandleX; i <= kHandleZ; ++i) {
        if (isHandleDegenerate(view, i)) continue;
        // Once the drag has moved, the active arrow is the only arrow left, and the plane handles
        // are skipped below.
        if (moved && i != active) continue;
        if (i == active || i == hoveredHandle)
            glColor3f(highlight.r, highlight.g, highlight.b);
        else
            glColor3fv(kAxisColours[i - 1]);
        pass.name(i);
        drawArrowHandle(view, frameAxis(i - 1), 18, length, s);
    }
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
    int handle = pass.finish(zemHandlePass::kFirstHit);
    // Ctrl turns an arrow into the plane handle normal to it.
    if (picking && handle >= kHandleX && handle <= kHandleZ && keyDown(VK_CONTROL)) {
        static const int kNormalPlane[4] = {0, kHandlePlaneYZ, kHandlePlaneXZ, kHandlePlaneXY};
        handle = kNormalPlane[handle];
    }
    return handle;
}

// A usable hovered handle is enough; when there is none, or it is degenerate in this view, the
// active handle alone decides.
bool vLMoveManipulator::dragsFromAnywhere() {
    M3dView& tracked = redrawManager().trackedView;
    if (hoveredHandle != 0 && !isHandleDegenerate(tracked, hoveredHandle)) return true;
    return !isHandleDegenerate(tracked, intOption(zemOptionSlot::activeMoveHandle));
}

bool vLMoveManipulator::doPress(MEvent& event) {
    zemManipContext* context = currentManipContext;
    short x = 0, y = 0;
    event.getPosition(x, y);
    pastClickSlop = false;
    coordSpaceToRestore = MString();
    directionPickPending = false;
    releaseHandle = 0;
    slopApplies = context && context->leftButtonTweaks(event);
    // Read before a slide press sets the option to 1, so that doRelease can put the earlier value
    // back.
    slideAtPress = intOption(zemOptionSlot::slide);

    const bool ctrl = event.isModifierControl(), shift = event.isModifierShift();
    // Ctrl alone starts this drag; with Shift as well it starts only while shiftCtrlExtrude is 1
    // and the selection type is not edge.
    if (context && context->buttonDrivesManip(event) && ctrl &&
        (!shift || (intOption(zemOptionSlot::shiftCtrlExtrude) == 1 &&
                    getOptionString(zemOptionSlot::selType) != "edge"))) {
        moved = false;
        dragActive = true;
        localZDrag = true;
        coordSpaceToRestore = getOptionString(zemOptionSlot::manipCoordSpace);
        setOptionString(zemOptionSlot::manipCoordSpace, "local");
        pressPoint[0] = x;
        pressPoint[1] = y;
        // Measured once, so a pixel stands for the same length through the whole drag.
        pixelSizeAtPress = worldSizeOfPixel(redrawManager().trackedView, manipPosition());
        return true;
    }

    bool slideOn = false, dragHovered = false;
    slideModifier(event, slideOn, dragHovered);
    if (slideOn) {
        setOptionInt(zemOptionSlot::slide, 1);
        if (dragHovered) {
            const int handle = handleForPress(event, intOption(zemOptionSlot::activeMoveHandle));
            if (handle == 0) return false;
            coordSpaceToRestore = getOptionString(zemOptionSlot::manipCoordSpace);
            startHandleDrag(x, y, handle);
        } else {
            coordSpaceToRestore = getOptionString(zemOptionSlot::manipCoordSpace);
            // startHandleDrag can make the centre the active handle, so the present one must be
            // read first for the release to restore it.
            releaseHandle = intOption(zemOptionSlot::activeMoveHandle);
            startHandleDrag(x, y, kHandleCentre);
        }
        return true;
    }

    const bool extrudeAsMove = context && context->gesture.extrudeAsMove;
    // No handle is chosen yet: the press point is kept, and moveDragDelta picks the handle from
    // the direction of the drag.
    if (isShiftHandleGesture(event) && !extrudeAsMove) {
        dragActive = true;
        directionPickPending = true;
        pressPoint[0] = x;
        pressPoint[1] = y;
        return true;
    }

    int handle = handleForPress(event, intOption(zemOptionSlot::activeMoveHandle));
    if (handle == 0) return false;
    if (extrudeAsMove) {
        handle = kHandleCentre;
        releaseHandle = intOption(zemOptionSlot::activeMoveHandle);
    }
    startHandleDrag(x, y, handle);
    return true;
}

void vLMoveManipulator::startHandleDrag(short x, short y, int handle) {
    moved = false;
    M3dView& tracked = redrawManager().trackedView;
    // A handle that is degenerate in this view leaves dragActive false, so moveDragDelta refuses
    // the moves that follow.
    if (isHandleDegenerate(tracked, handle)) {
        dragActive = false;
        setHandleCursor(0);
        return;
    }
    dragActive = true;
    if (clickDragTweaking())
        setClickDragCursor();
    else
        setHandleCursor(handle);
    // Click-drag tweaking ignores the handle passed in and keeps the active one. Otherwise the
    // passed handle becomes the active one, because moveDragDelta reads it from the option.
    if (clickDragTweaking()) {
        handle = intOption(zemOptionSlot::activeMoveHandle);
        hoveredHandle = handle;
    } else {
        setOptionInt(zemOptionSlot::activeMoveHandle, handle);
    }
    short cx = 0, cy = 0;
    recordPressPoint(*this, x, y, cx, cy);
    // A trial drag at the manipulator's own pixel records the constraint code that later moves
    // must reproduce; its point is not used.
    constraintCode = -1;
    MPoint ignored;
    dragInPlane(cx, cy, ignored, constraintCode, handle);
    pressPosition = manipPosition();
    pressFrame = manipMatrix;
}

// Gives the total displacement since the drag began, in the frame of the press. True can come with
// a zero displacement while the direction is still open; false means that this move must not reach
// the snapshot.
bool vLMoveManipulator::moveDragDelta(short x, short y, MVector& displacement) {
    displacement = MVector(0, 0, 0);
    if (!dragActive) return false;
    if (localZDrag) {
        if (!moved) {
            if (currentManipContext) currentManipContext->setCursorId(249);
        }
        moved = true;
        displacement = MVector(0, 0, (x - pressPoint[0]) * pixelSizeAtPress);
        return isFiniteVector(displacement);
    }
    if (directionPickPending) {
        // The direction stays open until the cursor is 3 pixels away on one axis: (2, 2) still
        // waits, (3, 0) decides.
        if (std::abs(x - pressPoint[0]) < 3 && std::abs(y - pressPoint[1]) < 3) return true;
        const int handle = handleFromDragDirection(pressPoint[0], pressPoint[1], x, y);
        // The drag starts at the present cursor, not at the press, so the pixels spent on choosing
        // the direction do not move anything. The direction is read first because this call
        // overwrites pressPoint.
        startHandleDrag(x, y, handle);
        directionPickPending = false;
        return true;
    }
    const short px = static_cast<short>(x - pressPoint[2]), py = static_cast<short>(y - pressPoint[3]);
    // Once passed, the slop stays passed, so a drag that comes back near the press still follows
    // the cursor.
    if (slopApplies && !pastClickSlop) {
        const int slop = intOption(zemOptionSlot::transClickSlop);
        if (std::abs(px - pressPoint[0]) < slop && std::abs(py - pressPoint[1]) < slop) return false;
        pastClickSlop = true;
    }
    const int active = intOption(zemOptionSlot::activeMoveHandle);
    if (!moved) setHandleCursor(active);
    moved = true;
    MPoint p = manipPosition();
    int code = -1;
    dragInPlane(px, py, p, code, active);
    if (code != constraintCode) return false;
    // Turns the world offset into the press frame: if that frame's X axis points along world Y, an
    // offset of (0, 2, 0) becomes (2, 0, 0). The manipulator itself moves only after this result
    // proves finite.
    const MVector total = (p - pressPosition) * pressFrame.inverse();
    if (!isFiniteVector(total)) return false;
    displacement = total;
    setManipPosition(p);
    return true;
}

bool vLMoveManipulator::doDrag(MEvent& event, zemTransformSnapshot* snapshot) {
    short x = 0, y = 0;
    event.getPosition(x, y);
    MVector displacement;
    if (moveDragDelta(x, y, displacement) && snapshot) snapshot->moveSnapshot(displacement);
    return true;
}

bool vLMoveManipulator::doRelease(MEvent& event) {
    if (releaseHandle != 0) setOptionInt(zemOptionSlot::activeMoveHandle, releaseHandle);
    setOptionInt(zemOptionSlot::slide, slideAtPress);
    return releaseManip(event);
}
