// Sticky snaps: snapping and one snap type are on while the hotkey is held. Ending one switches snapping
// and the types it touched off, whatever they were before it started.
#include "actions/stickyActions.h"

#include "frame/maxGlobals.h"
#include "navigation/maxActions.h"

#include <custcont.h>

#include <cstring>

namespace {

const int snapToggle = 40072, angleSnapToggle = 40074;
const int snapPoints = 50073, snapCurves = 50075, snapGrids = 50067, snapAtObjectLevel = 50069;

bool angleSnapChecked() {
    ICustButton* button = angleSnapButton ? GetICustButton(angleSnapButton) : nullptr;
    if (!button) return false;
    bool checked = button->IsChecked() != 0;
    ReleaseICustButton(button);
    return checked;
}

}  // namespace

void setStickySnap(int kind, int on) {
    if (on && stickySnapId) return;  // one sticky snap at a time
    stickySnapId = on ? kind : 0;
    const bool wanted = on != 0;
    const bool subObject = coreInterface->GetSubObjectLevel() != 0;
    if (kind != 6) {
        if ((coreInterface->GetSnapState() != 0) != wanted) executeMaxAction(mainUiTable, snapToggle);
        if (!subObject) setMaxAction(snapTable, snapAtObjectLevel, wanted);
    }
    switch (kind) {
        case 2:
            setMaxAction(snapTable, snapPoints, wanted);
            break;
        case 3:
            setMaxAction(snapTable, snapCurves, wanted);
            break;
        case 4:
            setMaxAction(snapTable, snapGrids, wanted);
            if (subObject) setMaxAction(snapTable, snapPoints, wanted);
            break;
        case 6:
            if (angleSnapChecked() != wanted) executeMaxAction(mainUiTable, angleSnapToggle);
            break;
        default:
            break;
    }
}

bool isCursorOverCustButton() {
    POINT cursor;
    GetCursorPos(&cursor);
    char className[16] = "";
    if (HWND under = WindowFromPoint(cursor)) GetClassNameA(under, className, sizeof className);
    return memcmp(className, "CustButton", 11) == 0;
}
