// One undo chunk around the commands of a cut.
#include "split/cutUndoStep.h"

#include <maya/MGlobal.h>

void runCutOnIdle(const std::vector<std::string>& commands, const std::string& stepName,
                  const std::string& after) {
    if (commands.empty()) return;
    std::string text = "undoInfo -openChunk -chunkName \"" + stepName + "\"; ";
    for (const std::string& command : commands) text += "catch(`" + command + "`); ";
    text += "undoInfo -closeChunk;";
    if (!after.empty()) text += " " + after;
    MGlobal::executeCommandOnIdle(text.c_str(), true);
}
