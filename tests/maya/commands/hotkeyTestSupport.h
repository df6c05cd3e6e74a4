// The tool context tests' host with the plug-in's start-up pieces that the key handlers lean on:
// vL_DoCmd, zemOpt and vL_contextChanged registered, the bootstrap's procedures sourced, the runtime
// commands built, the idle and keyboard hooks installed and Maya's tool and selection-type changes
// followed. Keys are bound through Maya's hotkey table and played from input scripts on the
// script-driven clock.
#pragma once

#include <maya/MCallbackIdArray.h>
#include <maya/MMessage.h>

#include <string>
#include <vector>

#include "../context/toolContextTestSupport.h"

namespace hotkeytest {

// The key handlers' state back at its start: nothing held, no switch pending.
void resetKeyState();

class HotkeyTest : public contexttest::ToolContextTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Binds `key` to the runtime commands of the row pair, as the start-up's hotkey set does.
    void bindKey(const std::string& key, const std::string& pressRow, const std::string& releaseRow);
    // The plug-in's mouse hook follows the cursor over the views (until the test ends).
    void installMouseHook();
    // Plays the lines, then the idle work they left.
    void playIdle(const std::string& script);
    // The tool entered, and Maya's tool change seen by the plug-in.
    void enterToolAndIdle() { playIdle("mel setToolTo zemCtx1\n"); }
    std::string manipType() { return eval("zemOpt -q manipType"); }
    std::string currentTool() { return eval("currentCtx"); }
    // pPlane1 highlighted with its face 0 selected.
    void hilitePlane();
    // The exec-log texts since the logs were cleared, each "exec: ", "idle: " or "idle shown: " + text.
    static std::vector<std::string> ranTexts();
    // Whether any MEL the plug-in ran since the logs were cleared holds `part`.
    static bool anyTextHolds(const std::string& part);

    MCallbackId toolChangedId = 0;
    MCallbackIdArray selectionCallbackIds;
};

}  // namespace hotkeytest
