// The mouse hook: cursor tracking, hover highlight, double-click selection, right-click cancel and
// clone drags.
//
// A clone drag duplicates the selection and lets Maya's own tool drag the copies. When the user asks
// for more copies, the replay runs the name of the last undo step as MEL ("duplicate; " + that name):
// Maya names a tool's move step by the command that repeats it ("move -r 1 0 0"), so each further
// copy is moved as far again as the first.
#include "mouseHook.h"

#include <maya/MGlobal.h>
#include <maya/MPxCommand.h>
#include <maya/MStringArray.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "eventCallbacks.h"
#include "pluginGlobals.h"
#include "zemOptionRows.h"

#include "commands/enterZemTool.h"
#include "context/zemManipContext.h"
#include "manipulators/vLManipulator.h"
#include "manipulators/zemManip.h"
#include "mesh/trackedView.h"
#include "overlay/redrawManager.h"
#include "overlay/viewServices.h"
#include "topology_tools/zemPolyOpParams.h"

int hoverMoveCounter = 1;

namespace {

POINT hookCursorPos = {0, 0};  // client coordinates of the window of the last message
DWORD lastButtonUpTick = 0;
unsigned char leftPressedDuringClone = 0;

// More copies than this are refused with a warning: each one adds a command to the replay, and a
// slip of the keyboard would otherwise build a command Maya takes hours over.
constexpr long long kMaxCloneCount = 10000;

const MString kUndoDisabledWarning("ZEM: Undo must be enabled!");

bool toolActive() {
    return currentManipContext && currentManipContext->manipContainer;
}

vLManipulator* activeManipulator() {
    return toolActive() ? currentManipContext->manipContainer->activeManip : nullptr;
}

bool keyDown(int key) {
    return (GetAsyncKeyState(key) & 0x8000) != 0;
}

LPARAM cursorLParam() {
    return MAKELPARAM(hookCursorPos.x, hookCursorPos.y);
}

int melInt(const char* command) {
    int value = 0;
    MGlobal::executeCommand(command, value, false, true);
    return value;
}

LRESULT passOn(int code, WPARAM wParam, LPARAM lParam) {
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Ends the running drag with its button's release and takes the drag back: Maya records the drag as
// one undo step when the button comes up.
LRESULT cancelDrag(HWND window, bool middleDown, int code, WPARAM wParam, LPARAM lParam) {
    if (!isUndoEnabled()) {
        MPxCommand::displayWarning(kUndoDisabledWarning);
        return passOn(code, wParam, lParam);
    }
    const int length = melInt("undoInfo -q -l");
    const int count = melInt("undoInfo -q");
    const int infinite = melInt("undoInfo -q -in");
    // A full queue would drop its oldest step instead of growing, and the count would not show the
    // drag's step; one more place keeps it visible.
    bool lengthRaised = false;
    if (infinite == 0 && count >= length) {
        MString raised;
        raised.set(static_cast<double>(length + 1));
        MGlobal::executeCommand("undoInfo -l " + raised, false, false);
        lengthRaised = true;
    }
    SendMessageA(window, middleDown ? WM_MBUTTONUP : WM_LBUTTONUP, 0, cursorLParam());
    if (melInt("undoInfo -q") == count + 1) {
        MGlobal::executeCommand("undo", false, true);
        if (gPluginGlobals.cloneDragActive) {
            gPluginGlobals.cloneDragActive = 0;
            MGlobal::executeCommand("undo", false, true);  // the clone's duplicate
        }
        forceRefreshViews();
    }
    if (lengthRaised) melInt("undoInfo -l `optionVar -q undoLength`");
    return 1;
}

LRESULT rightClick(HWND window, int code, WPARAM wParam, LPARAM lParam) {
    vlRedrawManager& manager = redrawManager();
    if (toolActive() && manager.viewTracked && !keyDown(VK_MENU)) {
        vLManipulator* manip = activeManipulator();
        if (manip && manip->handleRightClick()) return 1;
    }
    const bool middleDown = keyDown(VK_MBUTTON);
    const bool primaryDown = keyDown(GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON);
    if ((middleDown || primaryDown) && gOptionTable[zemOptionSlot::rightClickUndo].intValue)
        return cancelDrag(window, middleDown, code, wParam, lParam);
    return passOn(code, wParam, lParam);
}

// Whether the press lands in Maya's move, rotate or scale tool, whose drag a clone hands the copies to.
// The remembered tool name follows tool changes only on idle: a mode key or a typed mode that entered
// the ZEM tool from Maya's move tool leaves it naming the move tool, and a clone started then would
// duplicate the objects and hand its press to the ZEM tool's mode, which edits the originals as a step
// of its own. A tool left since the name was taken is asked of Maya.
bool mayaTransformToolCurrent() {
    if (zemToolIsCurrent()) return false;
    MString tool = gCurrentContextName;
    if (tool == "zemCtx1") MGlobal::executeCommand("currentCtx", tool, false, false);
    return tool == "moveSuperContext" || tool == "RotateSuperContext" || tool == "scaleSuperContext";
}

void sendCloneInputs(const POINT& screen) {
    INPUT inputs[5];
    std::memset(inputs, 0, sizeof inputs);
    const WORD keys[] = {VK_SHIFT, VK_CONTROL, 0, VK_SHIFT, VK_CONTROL};
    for (int i = 0; i < 5; ++i) {
        if (i == 2) {
            inputs[i].type = INPUT_MOUSE;
            inputs[i].mi.dx = screen.x;
            inputs[i].mi.dy = screen.y;
            inputs[i].mi.mouseData = 0;
            inputs[i].mi.dwFlags = MOUSEEVENTF_MIDDLEDOWN | MOUSEEVENTF_ABSOLUTE;
            inputs[i].mi.time = 0;
            inputs[i].mi.dwExtraInfo = static_cast<ULONG_PTR>(GetMessageExtraInfo());
            continue;
        }
        inputs[i].type = INPUT_KEYBOARD;
        inputs[i].ki.wVk = keys[i];
        inputs[i].ki.wScan = 0;
        inputs[i].ki.dwFlags = i < 2 ? KEYEVENTF_KEYUP : 0;
        inputs[i].ki.time = 0;
        inputs[i].ki.dwExtraInfo = static_cast<ULONG_PTR>(GetMessageExtraInfo());
    }
    SendInput(5, inputs, sizeof(INPUT));
}

LRESULT buttonPress(const MOUSEHOOKSTRUCT& hook, WPARAM message, int code, WPARAM wParam, LPARAM lParam) {
    char text[16] = {0};
    GetWindowTextA(hook.hwnd, text, sizeof text);
    if (message == WM_LBUTTONDOWN) {
        // A click while the last operation's nodes still exist freezes its parameter drag.
        if (currentManipContext && anyObjectExists(currentManipContext->polyOpParams)) {
            currentManipContext->editParamsRequested = true;
            refreshViews(true, false);
        }
        leftPressedDuringClone = 1;
    }
    if (std::strcmp(text, "ModelView") != 0) return passOn(code, wParam, lParam);
    if (message == WM_MBUTTONDOWN && gPluginGlobals.syntheticMiddlePress) {
        // The clone's own press: the view gets a plain middle press, without Shift and Ctrl.
        SendMessageA(hook.hwnd, WM_MBUTTONDOWN, 0, cursorLParam());
        gPluginGlobals.syntheticMiddlePress = 0;
        return 1;
    }
    if (!isUndoEnabled()) {
        MPxCommand::displayWarning(kUndoDisabledWarning);
        return passOn(code, wParam, lParam);
    }
    if (message == WM_MBUTTONDOWN && keyDown(VK_SHIFT) && keyDown(VK_CONTROL) && mayaTransformToolCurrent() &&
        gOptionTable[zemOptionSlot::shiftCtrlCopy].intValue) {
        leftPressedDuringClone = 0;
        MStringArray transforms;
        MGlobal::executeCommand("ls -sl -transforms", transforms, false, false);
        if (transforms.length() == 0) return passOn(code, wParam, lParam);
        gPluginGlobals.cloneDragActive = 1;
        MGlobal::executeCommand("duplicate", false, true);
        gPluginGlobals.syntheticMiddlePress = 1;
        sendCloneInputs(hook.pt);
        return 1;
    }
    return passOn(code, wParam, lParam);
}

// The count typed into the dialog, read as an integer (0 for a text that is no number); false for a
// number above the limit or too long to read.
bool readCloneCount(const MString& text, long long& count) {
    const char* begin = text.asChar();
    char* end = nullptr;
    errno = 0;
    count = std::strtoll(begin, &end, 10);
    if (end == begin) count = 0;
    return errno != ERANGE && count <= kMaxCloneCount;
}

void cloneEnd(HWND window) {
    gPluginGlobals.cloneDragActive = 0;
    SendMessageA(window, WM_MBUTTONUP, 0, cursorLParam());
    MString answer("Copy");
    if (leftPressedDuringClone)
        MGlobal::executeCommand("promptDialog -m \"Number of Copies:\" -tx \"1\" -b \"Copy\" -b \"Instance\" "
                                "-b \"Cancel\" -cb \"Cancel\" -t \"Clone Options\" -ds \"Cancel\" -db \"Copy\"",
                                answer, false, false);
    MString lastStep;
    MGlobal::executeCommand("undoInfo -q -un", lastStep, false, false);
    const bool moved = std::strncmp(lastStep.asChar(), "duplicate", 9) != 0;
    if (answer != "Instance" && answer != "Copy") {
        // A copy that was never moved left one step, and a second undo would take back the user's
        // own work from before the drag.
        MGlobal::executeCommand(moved ? "undo; undo;" : "undo", false, true);
        return;
    }
    if (!moved) {
        // The copies were not moved: only the duplicate is taken back, and the replay moves nothing.
        lastStep = "";
        MGlobal::executeCommand("undo", false, true);
    } else {
        MGlobal::executeCommand("undo; undo", false, true);
    }
    const bool copy = answer == "Copy";
    MString command = MString(copy ? "duplicate; " : "instance; ") + lastStep;
    MString countText("1");
    if (leftPressedDuringClone) MGlobal::executeCommand("promptDialog -query -text", countText, false, false);
    long long count = 1;
    if (!readCloneCount(countText, count)) {
        const std::string warning = "ZEM: At most " + std::to_string(kMaxCloneCount) +
                                    " copies can be made at once; no further copies were made.";
        MGlobal::displayWarning(warning.c_str());
        count = 1;
    }
    for (long long made = 1; made < count; ++made)
        command += copy ? "; duplicate -smartTransform" : "; instance -smartTransform";
    MGlobal::executeCommand(command, false, true);
}

}  // namespace

LRESULT CALLBACK zemMouseHookProc(int code, WPARAM wParam, LPARAM lParam) {
    // Panels come and go without a message the plug-in could hear: every mouse event looks.
    watchModelPanels();
    if (code != HC_ACTION) return passOn(code, wParam, lParam);
    const MOUSEHOOKSTRUCT& hook = *reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
    hookCursorPos = hook.pt;
    ScreenToClient(hook.hwnd, &hookCursorPos);
    if (wParam == WM_LBUTTONUP || wParam == WM_MBUTTONUP) lastButtonUpTick = GetTickCount();
    // A press follows the view it lands in too: the view under a still cursor can change (a panel
    // switched by MEL or a hotkey) with no move between, and the press must pick in its own view.
    const bool press = wParam == WM_LBUTTONDOWN || wParam == WM_MBUTTONDOWN || wParam == WM_RBUTTONDOWN ||
                       wParam == WM_LBUTTONDBLCLK || wParam == WM_MBUTTONDBLCLK || wParam == WM_RBUTTONDBLCLK;
    if ((wParam == WM_MOUSEMOVE || press) && toolActive() && !gPluginGlobals.radiusDragKeyHeld)
        trackViewUnderCursor(hook.hwnd, hookCursorPos.x, hookCursorPos.y);

    vlRedrawManager& manager = redrawManager();
    if (toolActive() && manager.viewTracked) {
        if (wParam == WM_LBUTTONDBLCLK) currentManipContext->armDoubleClickSelect();
        if (wParam == WM_LBUTTONUP) currentManipContext->finishDoubleClickSelect();
        if (wParam == WM_MOUSEMOVE && !gPluginGlobals.radiusDragKeyHeld &&
            !currentManipContext->doubleClickStillValid()) {
            // Every second move is enough for the eye, and halves the picking work.
            const int counted = hoverMoveCounter;
            // Wraps rather than overflows after a few billion moves, still alternating.
            hoverMoveCounter = static_cast<int>(static_cast<unsigned>(counted) + 1u);
            if ((counted & 1) != 0) {
                if (manager.modifierRefreshPending) {
                    manager.modifierRefreshPending = false;
                    forceRefreshViews();
                }
                // Newer systems send a burst of moves right after a release; hovering then would
                // flash the highlight of whatever the click just changed.
                const bool justReleased =
                    gPluginGlobals.osVersion6OrLater && GetTickCount() <= lastButtonUpTick + 200u;
                vLManipulator* manip = activeManipulator();
                if (!justReleased && manip) manip->hover(manager.cursorX, manager.cursorY, false);
            }
        }
    }

    switch (wParam) {
    case WM_RBUTTONDOWN:
        return rightClick(hook.hwnd, code, wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_MBUTTONDOWN:
        return buttonPress(hook, wParam, code, wParam, lParam);
    case WM_MBUTTONUP:
        if (gPluginGlobals.cloneDragActive) {
            cloneEnd(hook.hwnd);
            return 1;
        }
        break;
    default:
        break;
    }
    return passOn(code, wParam, lParam);
}
