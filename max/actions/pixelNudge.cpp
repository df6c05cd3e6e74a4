// Pixel nudges: a one-pixel drag of the selection in screen space, sent to the active viewport inside the
// object-move mode with the selection locked. While the hotkey repeats, the macro recorder is off and,
// after a moment, the gizmo is hidden; the keyboard hook undoes both when the key is released.
#include "actions/stickyActions.h"

#include "frame/maxGlobals.h"
#include "navigation/maxActions.h"
#include "navigation/navigationState.h"
#include "navigation/selectionLock.h"
#include "options/options.h"

#include <maxscript/maxscript.h>

namespace {

// How long the key must repeat before the gizmo goes.
const DWORD gizmoHideDelayMs = 100;

bool nudgeAllowed() {
    if (!useMayaStyle) return false;
    CommandMode* mode = coreInterface->GetCommandMode();
    if (!mode) return false;
    int id = mode->ID();
    if ((id < 1 || id > 12) && coreInterface->GetSubObjectLevel() == 0) return false;
    return moveButtonEnabled() == 1;
}

// The drag goes two pixels out and comes back one, so it ends one pixel from where it started.
struct Drag {
    POINT first, last;
};
Drag dragOf(NudgeDirection direction) {
    switch (direction) {
        case nudgeUp:
            return {{1, -2}, {1, 0}};
        case nudgeDown:
            return {{1, 4}, {1, 2}};
        case nudgeLeft:
            return {{-2, 1}, {0, 1}};
        default:
            return {{4, 1}, {2, 1}};
    }
}

}  // namespace

void pixelNudge(NudgeDirection direction) {
    if (!nudgeAllowed()) return;
    coreInterface->DisableSceneRedraw();
    coreInterface->PushStdCommandMode(CID_OBJMOVE);
    if (!nudgeActive) {
        nudgeActive = 1;
        nudgeMacroRecorderState = macroRecorder->Enabled() ? 1 : 0;
        macroRecorder->Disable();
        nudgeStartTick = GetTickCount();
    } else if (!nudgeGizmoHidden && GetTickCount() - nudgeStartTick > gizmoHideDelayMs) {
        // Elapsed ticks as an unsigned difference stay right across the counter's wrap.
        nudgeGizmoHidden = 1;
        hideTransformGizmo(true);
    }
    setSelectionLock(true, lockStickyAction, false);

    const int coordSys = coreInterface->GetRefCoordSys();
    const int constraint = coreInterface->GetAxisConstraints();
    coreInterface->SetRefCoordSys(COORDS_SCREEN);
    coreInterface->SetAxisConstraints(direction == nudgeUp || direction == nudgeDown ? AXIS_Y : AXIS_X);

    HWND viewport = nullptr;
    if (ViewExp* view = coreInterface->GetActiveViewport()) {
        viewport = view->GetHWnd();
        coreInterface->ReleaseViewport(view);
    }
    if (viewport) {
        const Drag drag = dragOf(direction);
        SendMessageA(viewport, WM_LBUTTONDOWN, 0, MAKELPARAM(1, 1));
        SendMessageA(viewport, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(drag.first.x, drag.first.y));
        SendMessageA(viewport, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(drag.last.x, drag.last.y));
        SendMessageA(viewport, WM_LBUTTONUP, 0, MAKELPARAM(drag.last.x, drag.last.y));
    }

    coreInterface->SetAxisConstraints(constraint);
    coreInterface->SetRefCoordSys(coordSys);
    setSelectionLock(false, lockStickyAction, false);
    coreInterface->PopCommandMode();
    coreInterface->EnableSceneRedraw();
    coreInterface->RedrawViews(coreInterface->GetTime(), REDRAW_NORMAL);
}
