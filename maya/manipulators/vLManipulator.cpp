// The base behaviour of the manipulator modes: construction and teardown, the base cursor, hover, press,
// release and pick, and the shared one-line implementations.
#include "manipulators/vLManipulator.h"

#include <maya/MGlobal.h>
#include <windows.h>

#include "context/zemCtxCmd.h"
#include "context/zemManipContext.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "mesh/trackedView.h"
#include "overlay/hiliteRedraw.h"
#include "overlay/viewServices.h"

namespace {

bool keyDown(int virtualKey) {
    // The high bit says the key is down at this moment; the mask discards the low bit, which is
    // about earlier presses.
    return (GetAsyncKeyState(virtualKey) & 0x8000) != 0;
}

}  // namespace

vLManipulator::vLManipulator(bool ownsTheMouse, bool withFrame) {
    ownsMouse = ownsTheMouse;
    hasManipFrame = withFrame;
}

void vLManipulator::teardown() {
    coordSpaceToRestore = MString();
    pressFrame.setToIdentity();
    pressScreenPoint = MPoint(0, 0, 0);
    manipFrame.setToIdentity();
    manipMatrix.setToIdentity();
}

void vLManipulator::setHandleCursor(int /*handle*/) {
    if (currentManipContext) currentManipContext->updateCursor();
}

// Fallback for modes without a settable value: it warns, changes nothing and still answers true.
bool vLManipulator::setManipVal(const MString& name, double, zemCtxCmd*) {
    warnNoManipValue(name);
    return true;
}

// The earlier value is ignored here; the work goes to the virtual setManipVal, so a mode that
// overrides just that one is served too.
bool vLManipulator::setManipValWithPrev(const MString& name, double /*before*/, double value,
                                        zemCtxCmd* cmd) {
    const bool set = setManipVal(name, value, cmd);
    // The value's setAttr entered the undo queue; a zemCtx step after it would take nothing back.
    if (cmd) cmd->undoable = false;
    return set;
}

void warnNoManipValue(const MString& name) {
    MGlobal::displayWarning("zemCtx: The " + getOptionString(zemOptionSlot::manipType) +
                            " mode has no value " + name + " here: nothing was set.");
}

// Looks for a handle first and for a component to highlight only when none is hit. With force set
// it stops after the handle test. During a drag it does nothing, which keeps the dragged handle
// hovered.
bool vLManipulator::hoverManip(short x, short y, bool force) {
    if (dragActive) return true;
    // Kept because the pick below overwrites hoveredHandle, and the refresh further down depends
    // on whether a handle was lit before.
    const int previous = hoveredHandle;
    hiliteRedraw* hilite = getHiliteRedraw();
    if (!clickDragTweaking() &&
        (force || !(keyDown(VK_LBUTTON) || keyDown(VK_MBUTTON) || keyDown(VK_RBUTTON)))) {
        hoveredHandle = pickHandle(redrawManager().trackedView);
        if (hoveredHandle != 0) {
            // A handle takes precedence over a component, so the component highlight is
            // invalidated before the views are redrawn.
            hilite->current.valid = false;
            forceRefreshViews();
            setHandleCursor(hoveredHandle);
            return true;
        }
        if (force) return true;
    } else if (force) {
        // A click-drag tweak runs: its component stays the pre-selection.
        return true;
    }
    // Still needed when the pick was skipped for a held mouse button, since the old handle would
    // otherwise remain hovered.
    hoveredHandle = 0;
    if (previous != 0) forceRefreshViews();  // the handle's highlight goes away
    updateHoverHilite(hilite, x, y);
    // With Shift or Ctrl held the highlight is updated but the cursor is left as it is.
    if (keyDown(VK_SHIFT) || keyDown(VK_CONTROL)) return true;
    if (hasHilite(hilite) && gOptionTable[zemOptionSlot::useClickDrag].intValue != 0 &&
        getOptionString(zemOptionSlot::selectOption).length() == 0)
        setClickDragCursor();
    else if (currentManipContext)
        currentManipContext->updateCursor();
    return true;
}

bool vLManipulator::pressManip(MEvent& /*event*/) {
    clearHiliteAndRedraw(getHiliteRedraw());
    return true;
}

// Ends the drag and answers whether an active drag really moved; the scale mode combines this with
// stepApplied to decide if anything changed.
bool vLManipulator::releaseManip(MEvent& event) {
    // Has to be read before the two flags are cleared below.
    const bool answer = moved && dragActive;
    moved = false;
    // coordSpaceToRestore stays: every transform press empties it before it may fill it again.
    if (coordSpaceToRestore.length() != 0)
        setOptionString(zemOptionSlot::manipCoordSpace, coordSpaceToRestore);
    localZDrag = false;
    // Must precede the hover call, because hoverManip returns at once while a drag is active.
    dragActive = false;
    const vlRedrawManager& manager = redrawManager();
    pickHiliteComponent(manager.cursorX, manager.cursorY, false, nullptr);
    short x = 0, y = 0;
    event.getPosition(x, y);
    hover(x, y, false);
    return answer;
}

// Picking runs the same drawing code as display, so hidden or skipped handles can't be hit.
int vLManipulator::pickByDrawing(M3dView& view) {
    return draw(view, true);
}

MPoint manipPosition(const vLManipulator& manip) {
    return manip.manipPosition();
}

void setManipPosition(vLManipulator& manip, const MPoint& p) {
    manip.setManipPosition(p);
}

bool releaseManip(vLManipulator& manip, MEvent& event) {
    return manip.releaseManip(event);
}

void doNothing() {}

bool returnFalse() {
    return false;
}

bool returnTrue() {
    return true;
}

int returnZero() {
    return 0;
}
