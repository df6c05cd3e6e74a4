// One undo chunk around the commands of a cut, held while a mouse button is down.
#include "split/cutUndoStep.h"

#include <windows.h>

#include <maya/MGlobal.h>

#include "frame/pluginGlobals.h"

namespace {

// Cuts made while the idle hook was there to hand them on, oldest first.
std::vector<std::string> gHeldCuts;

bool mouseButtonDown() {
    for (int button : {VK_LBUTTON, VK_MBUTTON, VK_RBUTTON})
        if (GetAsyncKeyState(button) & 0x8000) return true;
    return false;
}

}  // namespace

void runCutOnIdle(const std::vector<std::string>& commands, const std::string& stepName,
                  const std::string& after) {
    if (commands.empty()) return;
    std::string text = "undoInfo -openChunk -chunkName \"" + stepName + "\"; ";
    for (const std::string& command : commands) text += "catch(`" + command + "`); ";
    text += "undoInfo -closeChunk;";
    if (!after.empty()) text += " " + after;
    // Maya's idle queue also runs while a button is down, and a drag begun before it ran (the snap key
    // that left the tool and made the cut, then a drag of Maya's move tool) would have its points moved
    // but not yet recorded: the split would take them into its undo step. The idle hook hands the cut
    // on at the first idle moment with every button up.
    if (!gPluginGlobals.idleHook) {
        MGlobal::executeCommandOnIdle(text.c_str(), true);
        return;
    }
    gHeldCuts.push_back(text);
}

void queueHeldCuts() {
    if (gHeldCuts.empty() || mouseButtonDown()) return;
    std::vector<std::string> cuts;
    cuts.swap(gHeldCuts);
    for (const std::string& text : cuts) MGlobal::executeCommandOnIdle(text.c_str(), true);
}
