// The quick transform: a middle drag moves the selection with the current transform tool, as a left drag
// would, without the press changing the selection. In viewports the selection is locked meanwhile; Track
// View and the UV editor are switched into their move mode through their own actions.
#include "frame/maxGlobals.h"
#include "navigation/hookStages.h"
#include "navigation/maxActions.h"
#include "navigation/navigationState.h"
#include "navigation/selectionLock.h"
#include "navigation/windowHelpers.h"
#include "options/options.h"

namespace {

// Editors switch their mode late; past this many attempts the mode is left as it is.
const int editorModeAttempts = 10;

const int trackViewMoveMode = 40328, uvEditorMoveMode = 40020;
const int trackViewTools[] = {230, 380, 480, 2020, 2030, 2040};
const int uvEditorTools[] = {40007, 40033, 40034, 40008, 40009, 40087};

bool keyDown(int key) {
    return GetAsyncKeyState(key) < 0;
}

// Transform and select modes are 1 to 12; a quick transform needs a transform one, not select (6, 12).
bool transformMode() {
    CommandMode* mode = coreInterface->GetCommandMode();
    if (!mode) return false;
    int id = mode->ID();
    return id >= 1 && id <= 11 && id != 6;
}

template <size_t N>
bool anyChecked(ActionTableId table, const int (&ids)[N]) {
    for (int id : ids)
        if (maxActionChecked(table, id)) return true;
    return false;
}

bool startInViewport(NavEvent& event, int kind) {
    if (coreInterface->GetSelNodeCount() == 0 || !transformMode()) return false;
    quickXformActive = 1;
    quickXformKind = kind;
    setSelectionLock(true, lockQuickTransform, false);
    WPARAM flags = 0;
    if (keyDown(VK_SHIFT) && useShiftClone) {
        flags = MK_SHIFT;  // 3ds Max clones on a Shift drag
        shiftCloneActive = 1;
    }
    event.send(WM_LBUTTONDOWN, flags);
    if (previousLockBits == 0) hideTransformGizmo(false);
    return true;
}

bool startInEditor(NavEvent& event, int kind) {
    const bool trackView = kind == kindTrackView;
    SetFocus(event.window);
    bool toolActive =
        trackView ? anyChecked(trackViewTable, trackViewTools) : anyChecked(uvEditorTable, uvEditorTools);
    if (!toolActive) return false;
    quickXformActive = 1;
    quickXformKind = kind;
    if (trackView)
        driveMaxAction(trackViewTable, trackViewMoveMode, true, editorModeAttempts, 0);
    else
        driveMaxAction(uvEditorTable, uvEditorMoveMode, true, editorModeAttempts, 1);
    event.send(WM_LBUTTONDOWN, 0);
    return true;
}

bool start(NavEvent& event, int kind) {
    if (kind == kindViewport || kind == kindCameraViewport) return startInViewport(event, kind);
    if (kind == kindTrackView || kind == kindUvEditor) return startInEditor(event, kind);
    return false;
}

// Ends the drag where it started: 3ds Max captures the mouse during the drag, so its release belongs there.
bool end(NavEvent& event, UINT message) {
    quickXformActive = 0;
    if (quickXformKind == kindViewport || quickXformKind == kindCameraViewport) {
        if (shiftCloneActive) {
            shiftCloneActive = 0;
            restoreTransformGizmo();
        }
        if (message == WM_RBUTTONDOWN) {  // Shift + right cancels, as a right click does in 3ds Max
            event.send(WM_RBUTTONDOWN, 0);
            event.send(WM_RBUTTONUP, 0);
        }
        event.send(WM_LBUTTONUP, 0);
        setSelectionLock(false, lockQuickTransform, true);
        return false;  // the release itself goes on to 3ds Max
    }
    event.send(WM_LBUTTONUP, 0);
    SetFocus(event.window);
    if (quickXformKind == kindTrackView)
        driveMaxAction(trackViewTable, trackViewMoveMode, false, editorModeAttempts, 1);
    else if (quickXformKind == kindUvEditor)
        driveMaxAction(uvEditorTable, uvEditorMoveMode, false, editorModeAttempts, 1);
    return true;
}

}  // namespace

bool quickTransformStage(NavEvent& event, UINT message, int windowKind) {
    const bool shift = keyDown(VK_SHIFT);
    if (!quickXformActive) {
        if (message != WM_MBUTTONDOWN || !(mClickXForms || (useShiftClone && shift))) return false;
        return start(event, windowKind);
    }
    if (message == WM_MOUSEMOVE) {
        if (windowKind != kindTrackView || !shift) return false;
        event.send(WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL);
        return true;
    }
    if (message == WM_MBUTTONUP || (message == WM_RBUTTONDOWN && shift)) return end(event, message);
    return false;
}
