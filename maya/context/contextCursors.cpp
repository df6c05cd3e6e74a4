// The tool's cursors (the default one of each mode, showing them under camera navigation) and the
// button tests the manipulators share with the press.
#include <windows.h>

#include "context/zemManipContext.h"
#include "frame/pluginGlobals.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "overlay/hiliteRedraw.h"
#include "split/connectServices.h"

namespace {

bool keyDown(int virtualKey) {
    return (GetAsyncKeyState(virtualKey) & 0x8000) != 0;
}

// Alt with a mouse button is Maya's camera navigation, which owns the cursor meanwhile. Read from the
// keyboard now, not from the event that led here.
bool navigatingCamera() {
    return keyDown(VK_MENU) && (keyDown(VK_LBUTTON) || keyDown(VK_MBUTTON) || keyDown(VK_RBUTTON));
}

void showCursor(int id) {
    SetCursor(LoadCursorA(gPluginGlobals.moduleHandle, MAKEINTRESOURCEA(id)));
}

bool option(int slot) {
    return gOptionTable[slot].intValue != 0;
}

// The select mode's rule; also connect's while a connect is entered.
int selectCursor(bool preselected, bool painting, bool inverted) {
    const MString how = getOptionString(zemOptionSlot::selectOption);
    if (how == "hybrid") return preselected ? (inverted ? 201 : 226) : (inverted ? 204 : 225);
    if (how == "raycast" || painting) return inverted ? 201 : 226;
    return preselected ? (inverted ? 179 : 228) : (inverted ? 204 : 225);
}

int otherModeCursor(bool preselected, bool painting, bool inverted) {
    const MString how = getOptionString(zemOptionSlot::selectOption);
    if (preselected) return how.length() ? (inverted ? 201 : 226) : (inverted ? 192 : 236);
    if (how == "raycast" || painting) return inverted ? 201 : 226;
    return inverted ? 204 : 225;
}

}  // namespace

void zemManipContext::setCursorId(int id, bool force) {
    if (id == cursorId) return;
    cursorId = id;
    if (force || !navigatingCamera()) showCursor(id);
}

bool zemManipContext::refreshCursor(bool force) {
    if (!force && navigatingCamera()) return false;
    showCursor(cursorId);
    return true;
}

void zemManipContext::updateCursor() {
    const hiliteRedraw* hilite = getHiliteRedraw();
    const bool painting = hilite->painting;
    if (currentManipContext && painting) return;
    const bool inverted = option(zemOptionSlot::invertedCursors), preselected = hasHilite(hilite);
    const MString mode = getOptionString(zemOptionSlot::manipType);
    if (mode == "weld") {
        setCursorId(inverted ? 183 : 234);
    } else if (mode == "select" || (mode == "connect" && connectState == 1)) {
        setCursorId(selectCursor(preselected, painting, inverted));
    } else if (mode == "connect" || mode == "cut" || mode == "pivot" || mode == "bridge" ||
               (mode == "move" && gesture.extrudeAsMove)) {
        return;
    } else if (mode == "quadraw") {
        setCursorId(inverted ? 239 : 240);
    } else {
        setCursorId(otherModeCursor(preselected, painting, inverted));
    }
}

bool zemManipContext::leftButtonTweaks(MEvent& event) {
    if (event.mouseButton() != MEvent::kLeftMouse) return false;
    return (gesture.clickDragTweak && !doubleClickPending) || option(zemOptionSlot::doSculpt);
}

bool zemManipContext::buttonDrivesManip(MEvent& event) {
    if (currentManipContext && gesture.extrudeAsMove) return true;
    return event.mouseButton() == MEvent::kMiddleMouse || leftButtonTweaks(event);
}

bool zemManipContext::inTweakMode() {
    return !hasSelection || option(zemOptionSlot::doSculpt);
}
