// The keyboard hook. Sticky functions (selection lock, snaps, pixel nudge, time scrubber) live from their
// hotkey's press to the next key release, whichever key it is, and hold back other presses meanwhile.
// Letting go of Alt in the middle of a gesture must not end it for 3ds Max, which would otherwise stop its
// Alt + middle orbit: the release is swallowed and Alt pressed again synthetically, to be released when the
// gesture ends. Modifier keys update the selection cursor while the mouse rests.
#include "keyboardHook.h"

#include "actions/stickyActions.h"
#include "frame/maxGlobals.h"
#include "navigation/maxActions.h"
#include "navigation/navigationState.h"
#include "navigation/selectionLock.h"
#include "navigation/syntheticInput.h"
#include "navigation/windowHelpers.h"
#include "options/options.h"

#include <maxscript/maxscript.h>

namespace {

bool keyDown(int key) {
    return GetAsyncKeyState(key) < 0;
}

void endPixelNudge() {
    nudgeActive = 0;
    if (nudgeMacroRecorderState)
        macroRecorder->Enable();
    else
        macroRecorder->Disable();
    if (nudgeGizmoHidden) {
        nudgeGizmoHidden = 0;
        restoreTransformGizmo();
    }
    coreInterface->ForceCompleteRedraw(TRUE);
}

// Shift, Ctrl or Alt changed while no button is down: show what a click would do now.
void updateModifierCursor() {
    const int kind = classifyWindow(nullptr);
    const bool shiftAlone = keyDown(VK_SHIFT) && !keyDown(VK_CONTROL);
    HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    if (kind == kindSchematic ||
        (shiftAlone && (kind == kindUvEditor || kind == kindTrackView || kind == kindTrackBar)) ||
        (shiftAlone && moveButtonEnabled() == 0)) {
        SetCursor(arrow);
        return;
    }
    if (kind != kindOther && commandModeTakesModifiers()) {
        HCURSOR cursor = chooseNavigationCursor();
        SetCursor(cursor ? cursor : arrow);
    }
}

// Steps of the hook; true swallows the key.
bool handle(WPARAM key, bool release) {
    if (release && selectionLockBits) setSelectionLock(false, lockStickyAction, true);
    if (release && nudgeActive) endPixelNudge();
    if (!release && (timeScrubState || stickySnapId || (selectionLockBits & lockStickyAction))) return true;
    if (release && key == VK_MENU && (orbiting || zooming || panning)) {
        sendKeyInput(inputAltDown);
        altRepressed = 1;
        return true;
    }
    if (release && timeScrubState) {
        // A drag under way goes on until its button is released.
        timeScrubState = timeScrubState == 2 ? 3 : 0;
        SetCursor(LoadCursorA(nullptr, IDC_ARROW));
        return true;
    }
    if (release && stickySnapId) {
        setStickySnap(stickySnapId, 0);
        return true;
    }
    const bool modifier = key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU;
    if (!quickXformActive && modifier && customSelectionCursors && !keyDown(VK_LBUTTON) &&
        !keyDown(VK_MBUTTON) && !keyDown(VK_RBUTTON))
        updateModifierCursor();
    return false;
}

}  // namespace

LRESULT CALLBACK keyboardHookProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && useMayaStyle) {
        const bool release = (static_cast<DWORD>(lParam) & 0x80000000u) != 0;
        if (handle(wParam, release)) return 1;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
