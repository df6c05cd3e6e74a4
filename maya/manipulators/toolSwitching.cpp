// Entering the ZEM tool from the hotkeys and going back to the tool it was entered from, and the
// mapping between the normal and the inverted cursor sets.
#include <maya/MGlobal.h>

#include <cctype>

#include "commands/enterZemTool.h"
#include "frame/pluginGlobals.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "manipulators/zemManip.h"

MString gPreviousToolName;
bool gEnteredFromOtherTool = false;

namespace {

// A context name that can follow "setToolTo " without becoming more MEL than that.
bool isPlainContextName(const MString& name) {
    const char* text = name.asChar();
    if (!*text) return false;
    for (; *text; ++text)
        if (!std::isalnum(static_cast<unsigned char>(*text)) && *text != '_') return false;
    return true;
}

}  // namespace

void checkToolEntered() {
    MString current;
    MGlobal::executeCommand("currentCtx", current, false, false);
    if (current == "zemCtx1") {
        gEnteredFromOtherTool = false;
        return;
    }
    gEnteredFromOtherTool = true;
    // Maya's answer, not the remembered name: that one is updated on idle, and right after the plug-in
    // loaded it is still empty.
    gPreviousToolName = current;
    enterZemTool();
    MGlobal::executeCommand("vL_manipEntered", true, true);
}

bool restorePreviousTool() {
    if (!gEnteredFromOtherTool) return true;
    // The name comes from whoever last ran vL_contextChanged: anything but a plain name stays unposted.
    if (!isPlainContextName(gPreviousToolName)) return true;
    MGlobal::executeCommandOnIdle("setToolTo " + gPreviousToolName, false);
    return false;
}

int remapCursorId(int id) {
    if (gOptionTable[zemOptionSlot::invertedCursors].intValue != 0) return id;
    static const int pairs[][2] = {
        {179, 228}, {180, 229}, {182, 233}, {183, 234}, {192, 236}, {193, 238}, {194, 218},
        {195, 219}, {196, 220}, {197, 221}, {198, 222}, {199, 223}, {200, 224}, {201, 226},
        {204, 225}, {207, 227}, {209, 230}, {210, 231}, {211, 235}, {212, 237}, {213, 215},
        {214, 216}, {239, 240}, {241, 242}, {243, 244}, {245, 246},
    };
    for (const auto& pair : pairs)
        if (pair[0] == id) return pair[1];
    return id;
}
