// aCallback::ExecuteAction: what each of the plug-in's actions does. Sticky actions start here, on the
// hotkey's press; the keyboard hook ends them at the next key release.
#include "actions/actionTable.h"
#include "actions/stickyActions.h"

#include "frame/maxGlobals.h"
#include "navigation/navigationState.h"
#include "navigation/selectionLock.h"
#include "navigation/windowHelpers.h"
#include "options/helpPopup.h"
#include "options/options.h"
#include "options/optionsSheet.h"
#include "resources/resource.h"

#include <custcont.h>
#include <maxscript/maxscript.h>

namespace {

// Runs a command by its number. ExecuteAction first turns away sticky commands started by a button
// click, then tries its own cases; a number without a case is looked up here as MAXScript text and
// run through the plug-in object. Commands 5, 8 and 22 act on shared variables that
// VorlundActionTable::IsChecked reads, so the check marks follow what is done here.
const char* scriptOf(int cmdId) {
    switch (cmdId) {
        case 14:
            return "if selection != undefined then ( for obj in (selection as array) do obj.pivot = "
                   "obj.center )";
        case 15:
            return "vL_frameView #selected";
        case 16:
            return "vL_frameView #all";
        case 17:
            // Key mode is toggled before the step and again after it, so it ends as it was.
            return "max key mode; actionMan.executeAction 0 \"50020\"; max key mode";
        case 18:
            return "max key mode; actionMan.executeAction 0 \"50022\"; max key mode";
        case 19:
            return "viewport.ResetAllViews(); completeRedraw(); max tool zoomextents all";
        default:
            return nullptr;
    }
}

void refreshActionButtons() {
    GetCUIFrameMgr()->SetMacroButtonStates(FALSE);
}

bool isSticky(int cmdId) {
    // VorlundActionTable::IsItemVisible hides the same six numbers; the two lists must agree.
    return cmdId == 1 || cmdId == 2 || cmdId == 3 || cmdId == 4 || cmdId == 6 || cmdId == 7;
}

// Arms the scrubber unless a left drag is already under way.
void armTimeScrubber() {
    // A negative GetAsyncKeyState means the button is down now. Any nonzero state also returns, so
    // a repeating hotkey does not arm twice.
    if (timeScrubState != 0 || GetAsyncKeyState(VK_LBUTTON) < 0) return;
    timeScrubState = 1;
    SetCursor(loadPluginCursor(IDC_CURSOR_TIME_SCRUB));
}

}  // namespace

BOOL aCallback::ExecuteAction(int cmdId) {
    // A sticky action ends at the next key release, which a button click never gives.
    if (isSticky(cmdId) && isCursorOverCustButton()) {
        mprintf("Sticky functions can only be used with hotkeys.\n");
        return TRUE;
    }
    switch (cmdId) {
        case 1:
            setSelectionLock(true, lockStickyAction, true);
            return TRUE;
        case 2:
        case 3:
        case 4:
        case 6:
            // Command numbers double as snap kinds, so 3 means curves in both. Key repeats do
            // nothing, since setStickySnap returns while stickySnapId is set.
            setStickySnap(cmdId, 1);
            return TRUE;
        case 5:
            if (optionsSheet) {
                SendMessageA(optionsSheet, WM_COMMAND, IDOK, 0);
            } else {
                openOptionsSheet();
                showOptionValues();
                refreshActionButtons();
            }
            return TRUE;
        case 7:
            armTimeScrubber();
            return TRUE;
        case 8:
            useMayaStyle = !useMayaStyle;
            saveOptions();
            refreshActionButtons();
            showOptionValues();
            return TRUE;
        case 10:
            pixelNudge(nudgeUp);
            return TRUE;
        case 11:
            pixelNudge(nudgeDown);
            return TRUE;
        case 12:
            pixelNudge(nudgeLeft);
            return TRUE;
        case 13:
            pixelNudge(nudgeRight);
            return TRUE;
        case 21:
            showAboutBox(coreInterface->GetMAXHWnd());
            return FALSE;
        case 22:
            if (helpPopup) {
                SendMessageA(helpPopup, WM_COMMAND, IDOK, 0);
                // SendMessageA returns only after the popup has handled IDOK, so the handle is
                // dropped last; the next command 22 then opens a new popup.
                helpPopup = nullptr;
            } else {
                openHelpPopup(coreInterface->GetMAXHWnd());
            }
            return FALSE;
        default:
            // Command 15 finds a script and returns TRUE; 9 has neither a case nor a script and
            // returns FALSE.
            if (const char* script = scriptOf(cmdId)) {
                plugin_->ExecuteStringScript(script);
                return TRUE;
            }
            return FALSE;
    }
}
