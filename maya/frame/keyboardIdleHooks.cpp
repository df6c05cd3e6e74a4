// The keyboard hook (tool keys, Caps Lock) and the foreground-idle hook (deferred MEL, symmetry).
#include "keyboardIdleHooks.h"

#include <maya/MGlobal.h>

#include <cstring>

#include "deferredCommands.h"
#include "pluginGlobals.h"
#include "zemOptionRows.h"

#include "commands/heldKeys.h"
#include "commands/tapOrHoldHandlers.h"
#include "context/zemManipContext.h"
#include "manipulators/vLManipulator.h"
#include "manipulators/zemManip.h"
#include "mesh/symmetryRevalidate.h"
#include "mesh/topoSymmetry.h"
#include "mesh/trackedView.h"
#include "overlay/hiliteRedraw.h"
#include "overlay/viewServices.h"
#include "split/cutUndoStep.h"

namespace {

bool keyHeld(int key) {
    return (GetAsyncKeyState(key) & 0x8000) != 0;
}

// The 3D views give the keyboard focus to a child window of this name; Tab anywhere else is Maya's.
bool viewportHasFocus() {
    char text[16] = {0};
    GetWindowTextA(GetFocus(), text, sizeof text);
    return std::strcmp(text, "focushole") == 0;
}

// The row's command when its use flag is on; a modifier row that is off runs nothing rather than
// falling back to the plain row, so that a user can silence Shift+Tab alone.
MString tabCommand(int useSlot, int commandSlot) {
    return gOptionTable[useSlot].intValue ? getOptionString(commandSlot) : MString();
}

enum TabRow { kTabRowNone, kTabRowPlain, kTabRowShift, kTabRowCtrl };

TabRow tabRowFor(bool shift, bool ctrl) {
    return shift ? kTabRowShift : ctrl ? kTabRowCtrl : kTabRowPlain;
}

MString tabCommandFor(bool release, TabRow row) {
    using namespace zemOptionSlot;
    if (row == kTabRowShift)
        return release ? tabCommand(useTabShiftReleaseCmd, tabShiftReleaseCmd)
                       : tabCommand(useTabShiftPressCmd, tabShiftPressCmd);
    if (row == kTabRowCtrl)
        return release ? tabCommand(useTabCtrlReleaseCmd, tabCtrlReleaseCmd)
                       : tabCommand(useTabCtrlPressCmd, tabCtrlPressCmd);
    return release ? tabCommand(useTabReleaseCmd, tabReleaseCmd) : tabCommand(useTabPressCmd, tabPressCmd);
}

// The row whose press the hook ran and whose release is still owed. A press starts something that
// only its own release ends (the paint key's raycast, the hidden handles), so that release runs
// however the key comes up: with other modifiers, off the view, with the focus elsewhere or the tool
// left meanwhile. Tab is held as every tool key is (heldKeys.h), with this release.
TabRow gTabPressRow = kTabRowNone;

void queueTabCommand(bool release, TabRow row) {
    const MString command = tabCommandFor(release, row);
    if (command.length() > 0) MGlobal::executeCommandOnIdle(command, true);
}

void releaseTabPress() {
    if (gTabPressRow != kTabRowNone) queueTabCommand(true, gTabPressRow);
    gTabPressRow = kTabRowNone;
    letGoKey(kHeldTabKey);
}

// Answers whether the key is eaten. The release of a press the hook ran has been run already, like
// every held key's (releaseHoldsOfKey).
bool handleTab(bool release, bool firstPress) {
    if (!currentManipContext || !redrawManager().viewTracked || !viewportHasFocus()) return false;
    if (firstPress) {
        // A press while one is still owed its release: that release went to another program.
        if (keyIsHeld(kHeldTabKey)) releaseTabPress();
        gTabPressRow = tabRowFor(keyHeld(VK_SHIFT), keyHeld(VK_CONTROL));
        holdKey(kHeldTabKey, releaseTabPress);
        queueTabCommand(false, gTabPressRow);
    } else if (release) {
        queueTabCommand(true, tabRowFor(keyHeld(VK_SHIFT), keyHeld(VK_CONTROL)));
    }
    return true;  // eaten even when no command runs: Tab would move Maya's focus away
}

}  // namespace

void forgetTabPress() {
    gTabPressRow = kTabRowNone;
    letGoKey(kHeldTabKey);
}

LRESULT CALLBACK zemKeyboardHookProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code != HC_ACTION) return CallNextHookEx(gPluginGlobals.keyboardHook, code, wParam, lParam);
    const bool release = (lParam & 0x80000000) != 0;
    const bool wasDown = (lParam & 0x40000000) != 0;
    const bool firstPress = !release && !wasDown;
    vlRedrawManager& manager = redrawManager();
    const int key = static_cast<int>(wParam);
    // Every hold ends at its own key's release, whatever modifiers are down; Maya, whose hotkey table
    // would look for a release bound with those modifiers, never sees that key come up.
    if (release && releaseHoldsOfKey(key)) return 1;
    if (!release) noteKeyGoingDown(key);

    switch (wParam) {
    case VK_TAB:
        if (handleTab(release, firstPress)) return 1;
        break;
    case VK_SHIFT:
    case VK_CONTROL:
        // Shift and Ctrl change what a click would do, so the highlight under the cursor is redone.
        if (currentManipContext && !keyHeld(VK_LBUTTON) && !keyHeld(VK_MBUTTON) && !keyHeld(VK_RBUTTON) &&
            viewportHasFocus() && (firstPress || release)) {
            if (manager.viewTracked) {
                forceRefreshViews();
                zemManip* container = currentManipContext->manipContainer;
                if (container && container->activeManip)
                    container->activeManip->hover(manager.cursorX, manager.cursorY, false);
            } else {
                manager.modifierRefreshPending = true;  // the mouse hook refreshes at its next hover
            }
        }
        break;
    case VK_CAPITAL:
        if (release && gOptionTable[zemOptionSlot::showCapsLock].intValue)
            requestDeferredCommand(kDeferredRefresh);
        break;
    default:
        break;
    }
    return CallNextHookEx(gPluginGlobals.keyboardHook, code, wParam, lParam);
}

// Runs on every idle point whatever the code. The highlight redraw comes with the overlays.
LRESULT CALLBACK zemIdleHookProc(int code, WPARAM wParam, LPARAM lParam) {
    // The key that last went down has reached Maya by now: a hold begun later is not that key's.
    forgetKeyGoingDown();
    // Maya redrew the view under the cursor (no saved image is left): draw the highlight over it
    // again, unless a button is down and the press owns what the view shows.
    vlRedrawManager& manager = redrawManager();
    if (currentManipContext && manager.viewTracked && !manager.savedImageDC) {
        hiliteRedraw* hilite = getHiliteRedraw();
        const bool buttonDown = (GetAsyncKeyState(VK_LBUTTON) & 0x8000) || (GetAsyncKeyState(VK_MBUTTON) & 0x8000) ||
                                (GetAsyncKeyState(VK_RBUTTON) & 0x8000);
        if (hasHilite(hilite) && !buttonDown) redrawOverlay(hilite, true, false);
    }
    // A topology change only marks the symmetry map; checking it waits for a quiet moment.
    settleSymmetryMap();
    // Hands the pending MEL to Maya's idle queue: none of it runs inside the hook.
    runOwedWayBack();
    queueHeldCuts();
    flushDeferredCommands();
    return CallNextHookEx(gPluginGlobals.idleHook, code, wParam, lParam);
}
