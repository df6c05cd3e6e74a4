// Maya's selection modifiers in 3ds Max: Ctrl click deselects (a 3ds Max Alt click), Shift click toggles
// and Ctrl + Shift click only adds, each with its own cursor while the modifier keys are held.
#include "frame/maxGlobals.h"
#include "navigation/hookStages.h"
#include "navigation/maxActions.h"
#include "navigation/navigationState.h"
#include "navigation/syntheticInput.h"
#include "navigation/windowHelpers.h"
#include "options/options.h"

#include <hold.h>

#include <initializer_list>
#include <vector>

namespace {

bool keyDown(int key) {
    return GetAsyncKeyState(key) < 0;
}

bool isViewport(int kind) {
    return kind == kindViewport || kind == kindCameraViewport;
}

void sendInputs(std::initializer_list<INPUT> inputs) {
    std::vector<INPUT> list(inputs);
    SendInput(static_cast<UINT>(list.size()), list.data(), sizeof(INPUT));
}

INPUT keyInput(const KEYBDINPUT& key) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki = key;
    return in;
}

INPUT mouseInput(const MOUSEINPUT& mouse) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi = mouse;
    return in;
}

// Shift and Ctrl + Shift clicks become Ctrl clicks inside the select mode. A Ctrl + Shift click at object
// level may only add: a click that took a node out of the selection is undone.
bool selectClick(NavEvent& event, int kind) {
    const bool ctrlShift = ctrlShiftClickActive != 0;
    const bool viewport = isViewport(kind);
    if (viewport && moveButtonEnabled() != 0)
        coreInterface->PushStdCommandMode(CID_OBJSELECT);
    else
        selectModeNotPushed = 1;
    const bool guardAdd = ctrlShift && viewport && coreInterface->GetSubObjectLevel() == 0;
    int countBefore = 0;
    if (guardAdd) {
        countBefore = coreInterface->GetSelNodeCount();
        theHold.Begin();
    }
    event.send(WM_LBUTTONDOWN, ctrlShift ? MK_CONTROL : MK_CONTROL | MK_SHIFT);
    if (guardAdd) {
        if (coreInterface->GetSelNodeCount() > countBefore)
            theHold.Accept("Select");
        else
            theHold.Cancel();
    }
    return true;
}

bool leftPress(NavEvent& event, int kind) {
    const bool shift = keyDown(VK_SHIFT), ctrl = keyDown(VK_CONTROL);
    if (keyDown(VK_MENU)) return false;
    if (shift && ctrl) {
        ctrlShiftClickActive = 1;
        if (shiftClickActive && kind >= kindUvEditor) {
            shiftClickActive = 0;
            return false;
        }
        return selectClick(event, kind);
    }
    if (shift) {
        shiftClickActive = 1;
        if (kind >= kindUvEditor) {  // the editors' own Shift click stays
            shiftClickActive = 0;
            return false;
        }
        return selectClick(event, kind);
    }
    if (ctrl && !ctrlClickActive) {
        // An Alt click deselects in 3ds Max: Alt goes down and Ctrl up around a synthetic left press, which
        // the Alt stage lets through while ctrlClickActive is set.
        ctrlClickActive = 1;
        sendInputs({keyInput(inputAltDown), keyInput(inputCtrlUp), mouseInput(inputLeftDown),
                    keyInput(inputCtrlDown)});
        return true;
    }
    return false;
}

bool leftRelease(NavEvent& event) {
    if (ctrlClickActive) {
        ctrlClickActive = 0;
        event.send(WM_LBUTTONUP, 0);
        sendInputs({keyInput(inputAltUp), keyInput(inputCtrlUp)});
        return true;
    }
    if (shiftClickActive || ctrlShiftClickActive) {
        event.send(WM_LBUTTONUP, ctrlShiftClickActive ? MK_CONTROL : MK_SHIFT);
        shiftClickActive = 0;
        ctrlShiftClickActive = 0;
        if (selectModeNotPushed)
            selectModeNotPushed = 0;
        else if (coreInterface->GetCommandStackSize() > 1)
            coreInterface->PopCommandMode();
        return true;
    }
    return false;
}

// Moves show the modifier cursor and tell 3ds Max which modifier keys its click would see.
bool modifierMove(NavEvent& event, int kind) {
    if (event.hitTestCode == HTMENU || keyDown(VK_RBUTTON) || !customSelectionCursors) return false;
    HCURSOR cursor = chooseNavigationCursor();
    if (!cursor && !keyDown(VK_MENU)) return false;
    const bool shift = keyDown(VK_SHIFT), ctrl = keyDown(VK_CONTROL);
    if (shift && !ctrl && (kind >= kindUvEditor || moveButtonEnabled() == 0)) return false;
    const bool clicking = ctrlClickActive || shiftClickActive || ctrlShiftClickActive;
    WPARAM flags = clicking ? MK_LBUTTON : 0;
    if (GetAsyncKeyState(VK_CONTROL) != 0) flags |= MK_CONTROL;
    if (GetAsyncKeyState(VK_SHIFT) != 0) flags |= MK_SHIFT;
    event.send(WM_MOUSEMOVE, flags);
    HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    if (!cursor)
        SetCursor(arrow);
    else if (clicking)
        SetCursor(cursor);
    else
        SetCursor(keyDown(VK_LBUTTON) ? arrow : cursor);
    return true;
}

}  // namespace

bool selectionModifierStage(NavEvent& event, UINT message, int windowKind) {
    if (quickXformActive || orbiting || zooming || panning) return false;
    if (windowKind == kindOther || windowKind == kindSchematic || !commandModeTakesModifiers()) return false;
    switch (message) {
        case WM_LBUTTONDOWN:
            return leftPress(event, windowKind);
        case WM_LBUTTONUP:
            return leftRelease(event);
        case WM_MOUSEMOVE:
            return modifierMove(event, windowKind);
        default:
            return false;
    }
}
