// The selection lock and the gizmo are 3ds Max toggles: they are driven by executing the toggling action
// until its state is the wanted one, with a bound, since 3ds Max may refuse the change.
#include "selectionLock.h"

#include "frame/maxGlobals.h"
#include "navigation/maxActions.h"
#include "navigation/navigationState.h"
#include "options/options.h"

#include <custcont.h>

namespace {

const int selectionLockAction = 59231, gizmoAction = 40105;

bool lockButtonChecked() {
    ICustButton* button = GetICustButton(selectionLockButton);
    if (!button) return false;
    bool checked = button->IsChecked() != 0;
    ReleaseICustButton(button);
    return checked;
}

}  // namespace

void setSelectionLock(bool on, int bits, bool applyGizmo) {
    const int old = selectionLockBits;
    previousLockBits = old;
    selectionLockBits = on ? (old | bits) : (old & ~bits);
    if ((old != 0) == (selectionLockBits != 0)) return;
    if (selectionLockButton) {
        for (int i = 0; i < 10 && lockButtonChecked() != on; ++i)
            executeMaxAction(mainUiTable, selectionLockAction);
    }
    if (!applyGizmo) return;
    if (selectionLockBits)
        hideTransformGizmo(false);
    else
        restoreTransformGizmo();
}

void setTransformGizmoShown(bool show) {
    for (int i = 0; i < 5 && maxActionChecked(mainUiTable, gizmoAction) != show; ++i)
        executeMaxAction(mainUiTable, gizmoAction);
}

void hideTransformGizmo(bool force) {
    gizmoWasShown = maxActionChecked(mainUiTable, gizmoAction) ? 1 : 0;
    if (hideMClickXForms || force) setTransformGizmoShown(false);
}

void restoreTransformGizmo() {
    if (!gizmoWasShown) return;
    gizmoWasShown = 0;
    setTransformGizmoShown(true);
}
