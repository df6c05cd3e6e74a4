/*
 * Builds the state a key-handler test starts from and takes it down again, with small helpers to
 * bind keys, play input and read what ran. SetUp clears the handlers' globals, lets the base
 * fixture start the host, then adds event callbacks, thread hooks and the menu; TearDown undoes
 * this and clears the globals once more. The handlers keep their state in globals shared by the
 * whole process, so without both resets one test's held key or pending switch would reach the
 * next.
 */
#include "hotkeyTestSupport.h"

#include <windows.h>

#include <maya/MEventMessage.h>
#include <maya/MFnPlugin.h>
#include <mayasim/host.h>
#include <mayasim/input.h>

#include "commands/heldKeys.h"
#include "commands/tapOrHoldHandlers.h"
#include "commands/toolKeyHandlers.h"
#include "commands/vL_DoCmd.h"
#include "commands/zemCommandTable.h"
#include "commands/zemMenu.h"
#include "frame/deferredCommands.h"
#include "frame/eventCallbacks.h"
#include "frame/keyboardIdleHooks.h"
#include "frame/mouseHook.h"
#include "frame/pluginGlobals.h"
#include "frame/smallCommands.h"
#include "frame/zemOptCmd.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "manipulators/zemManip.h"
#include "topology_tools/extrudeModeState.h"

namespace hotkeytest {

namespace {

// Stops at the first registration that fails and returns its status, so a later success cannot
// hide it.
MStatus registerRowCommands(MObject object) {
    MFnPlugin plugin(object, "Test", "1.0", "Any");
    MStatus status = plugin.registerCommand("vL_DoCmd", vL_DoCmd::creator);
    if (!status) return status;
    status = plugin.registerCommand("zemOpt", zemOptCmdCreator, zemOptSyntax);
    if (!status) return status;
    return plugin.registerCommand("vL_contextChanged", vL_contextChanged::creator);
}

}  // namespace

void resetKeyState() {
    gHotkeySwitchedManipType = MString();
    gHotkeyPreviousManipType = MString();
    gSavedSelectOption = MString();
    gSelectOptionSaved = false;
    extrudeFromHotkey = false;
    gEnteredFromOtherTool = false;
    gPreviousToolName = MString();
    forgetHeldKeys();
    forgetTabPress();
    forgetOwedWayBack();
    gPluginGlobals.snapKeysHeld = 0;
    gPluginGlobals.hotkeyPressTick = 0;
    // The hold threshold is an option a test may change, so it goes back to the table's own
    // default rather than to a number repeated here.
    zemOptionRow& sticky = gOptionTable[zemOptionSlot::stickyKeyTime];
    sticky.intValue = sticky.defaultInt;
}

void HotkeyTest::SetUp() {
    resetKeyState();
    // Must be set before the base SetUp runs, and stays set until the base TearDown has finished.
    extraRegistration = registerRowCommands;
    ToolContextTest::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so it has to be checked
    // here before the host is used.
    if (HasFatalFailure()) return;
    MStatus status;
    toolChangedId = MEventMessage::addEventCallback("ToolChanged", onToolChanged, nullptr, &status);
    ASSERT_TRUE(status);
    // The tool follows Maya's selection type, as the plug-in's start-up makes it.
    for (auto [event, callback] : {std::pair{"SelectTypeChanged", onSelectTypeChanged},
                                   std::pair{"SelectModeChanged", onSelectModeChanged}}) {
        selectionCallbackIds.append(MEventMessage::addEventCallback(event, callback, nullptr, &status));
        ASSERT_TRUE(status);
    }
    // Both hooks are bound to the current thread, so input has to be played on the thread that ran
    // SetUp.
    gPluginGlobals.idleHook = SetWindowsHookExA(WH_FOREGROUNDIDLE, zemIdleHookProc, nullptr, GetCurrentThreadId());
    gPluginGlobals.keyboardHook = SetWindowsHookExA(WH_KEYBOARD, zemKeyboardHookProc, nullptr, GetCurrentThreadId());
    eval("source \"" VORLUND_TEST_BUILD_DIR "/vorlund/maya/vlInit.mel\"");
    buildZemMenu(zemCommandTable);
    eval("vL_contextChanged");
    mayasim::setInputClock(100000);
    // Comes last so that the MEL run during set-up does not show up in ranTexts or anyTextHolds.
    mayasim::clearLogs();
}

void HotkeyTest::TearDown() {
    // Only tests that called installMouseHook have this hook.
    if (gPluginGlobals.mouseHook) UnhookWindowsHookEx(gPluginGlobals.mouseHook);
    gPluginGlobals.mouseHook = nullptr;
    UnhookWindowsHookEx(gPluginGlobals.keyboardHook);
    UnhookWindowsHookEx(gPluginGlobals.idleHook);
    gPluginGlobals.keyboardHook = gPluginGlobals.idleHook = nullptr;
    if (toolChangedId) MMessage::removeCallback(toolChangedId);
    MMessage::removeCallbacks(selectionCallbackIds);
    selectionCallbackIds.clear();
    ToolContextTest::TearDown();
    extraRegistration = nullptr;
    resetKeyState();
}

// Both rows get the "vL_" prefix here: "k" with "multiCutPress" and "multiCutRelease" binds
// vL_multiCutPress and vL_multiCutRelease.
void HotkeyTest::bindKey(const std::string& key, const std::string& pressRow, const std::string& releaseRow) {
    eval("hotkey -k \"" + key + "\" -name \"vL_" + pressRow + "\" -releaseName \"vL_" + releaseRow + "\"");
}

void HotkeyTest::installMouseHook() {
    gPluginGlobals.mouseHook = SetWindowsHookExA(WH_MOUSE, zemMouseHookProc, nullptr, GetCurrentThreadId());
    ASSERT_NE(gPluginGlobals.mouseHook, nullptr);
}

// A script that isn't empty must end in a newline, or "idle" joins its last line; an empty one
// plays just the idle work.
void HotkeyTest::playIdle(const std::string& script) {
    play(script + "idle\n");
}

void HotkeyTest::hilitePlane() {
    eval("select -r pPlane1.f[0]; hilite pPlane1");
}

std::vector<std::string> HotkeyTest::ranTexts() {
    std::vector<std::string> texts;
    for (const mayasim::ExecRecord& record : mayasim::execLog())
        texts.push_back(std::string(record.idle ? (record.display ? "idle shown: " : "idle: ") : "exec: ") +
                        record.text);
    return texts;
}

// Searches the bare text, without the prefixes ranTexts adds, so a part such as "idle: " does not
// match by its prefix.
bool HotkeyTest::anyTextHolds(const std::string& part) {
    for (const mayasim::ExecRecord& record : mayasim::execLog())
        if (record.text.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace hotkeytest
