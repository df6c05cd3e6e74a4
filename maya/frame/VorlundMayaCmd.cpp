// The plug-in's entry points: start-up in eighteen steps, and the refusal to unload.
#include <GL/glew.h>  // before any other GL header

#include "eventCallbacks.h"
#include "incidentReporter.h"
#include "installDir.h"
#include "keyboardIdleHooks.h"
#include "melText.h"
#include "mouseHook.h"
#include "osVersion.h"
#include "pluginGlobals.h"
#include "smallCommands.h"
#include "zemOptionRows.h"
#include "textureWatcher.h"
#include "updateCheck.h"
#include "zemOptCmd.h"

#include "commands/vL_DoCmd.h"
#include "commands/zemCommandTable.h"
#include "commands/zemMenu.h"
#include "context/selectionUndoCommands.h"
#include "context/zemCtxCmd.h"
#include "context/zemManipContext.h"
#include "manipulators/zemManip.h"
#include "mesh/meshCache.h"
#include "scripts/embeddedMelProcs.h"
#include "split/cutUndoStep.h"
#include "split/vlPolySplit.h"

#include <windows.h>

#include <maya/M3dView.h>
#include <maya/MCommandMessage.h>
#include <maya/MDGMessage.h>
#include <maya/MEventMessage.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MFnPlugin.h>
#include <maya/MGlobal.h>
#include <maya/MModelMessage.h>
#include <maya/MSceneMessage.h>

#include <algorithm>
#include <string>

// Brings the plug-in up inside Maya on Windows and keeps it loaded from then on. initializePlugin
// first fills the globals that later steps and incident reports read, then tests the install
// folder by sourcing the bootstrap script, and only after that registers commands, adds callbacks
// and sets thread hooks. A checked step that fails ends the load with kFailure, in most cases by
// way of failStep. vL_init runs near the end, when all of these are in place.
PLUGIN_EXPORT const char MApiVersion[] = "200800";

namespace {

const char kVendor[] = "Vorlund, Inc.";
const char kVersion[] = "1.5.1.3";
const char kIncidentSource[] = "VorlundMayaCmd";
const char kBootstrap[] = "/maya/vlInit.mel";
const char kBootstrapCaption[] = "ZEM: Cannot load vlInit.mel";
const char kBootstrapText[] =
    "ZEM: The vlInit.mel file could not be loaded. Please reinstall ZEM and try again. "
    "If this issue persists, please contact us at " VORLUND_CONTACT_URL;

// A failed step reports an incident (once per load, only with a shell window) with its line.
MStatus failStep(int line) {
    // reportIncidentOnce reads GetLastError before anything else, so a system call added ahead of
    // it here could lose the failed step's error code. The source name has no backslash and is
    // recorded whole, as in VorlundMayaCmd:120.
    reportIncidentOnce(gPluginGlobals.mainWindow, kIncidentSource, line);
    return MS::kFailure;
}

// The two false arguments turn off the command's echo and its undo record. The status is dropped,
// so a MEL error does not stop the load.
void runQuietly(const std::string& mel) {
    MGlobal::executeCommand(MString(mel.c_str()), false, false);
}

// The bootstrap path must fit the folder buffer; a longer one is as unusable as a missing file.
bool sourceBootstrap(const std::string& folder) {
    // sizeof counts the ending null, hence the minus one. The script path adds 16 characters, so
    // the folder may have at most kInstallDirMax - 16.
    if (folder.size() + sizeof kBootstrap - 1 > kInstallDirMax) return false;
    return MGlobal::sourceFile(MString((folder + kBootstrap).c_str()));
}

struct CommandRegistration {
    const char* name;
    MCreatorFunction creator;
    MCreateSyntaxFunction syntax;
};

const CommandRegistration kCommands[] = {
    {"vlPolySplit", vlPolySplit::creator, vlPolySplit::newSyntax},
    {"vL_DoCmd", vL_DoCmd::creator, nullptr},
    {"vL_testCmd", vL_testCmd::creator, nullptr},
    {"vL_checkUpdate", vL_checkUpdateCmd::creator, nullptr},
    {"vL_contextChanged", vL_contextChanged::creator, nullptr},
    {"zemOpt", zemOptCmdCreator, zemOptSyntax},
    {"vL_doSelection", vL_doSelectionCreator, nullptr},
    {"vL_zemCmd", vL_zemCmdCreator, nullptr},
    {"vL_pendingCut", vL_pendingCut::creator, nullptr},
};

bool registerAll(MFnPlugin& plugin) {
    if (plugin.registerContextCommand("zemManipContext", zemContextCmd::creator, "zemCtx", zemCtxCmd::creator,
                                      zemCtxNewSyntax) != MS::kSuccess)
        return false;
    if (plugin.registerNode("zemManip", zemManip::id, zemManip::creator, zemManip::initialize,
                            MPxNode::kManipContainer) != MS::kSuccess)
        return false;
    for (const CommandRegistration& command : kCommands)
        if (plugin.registerCommand(command.name, command.creator, command.syntax) != MS::kSuccess)
            return false;
    return true;
}

// The first callback's status is not looked at; every later one must be added.
bool addCallbacks() {
    // The ids that Maya returns are not kept, which fits a plug-in that refuses to unload. The one
    // status is reused, so a check has to come before the next call overwrites it.
    MStatus status;
    MDGMessage::addNodeRemovedCallback(onNodeRemoved, "mesh", nullptr, &status);
    // onUndoRedo serves both events and tells them apart by this address alone; Redo passes null.
    MEventMessage::addEventCallback("Undo", onUndoRedo, &undoEventTag, &status);
    if (!status) return false;
    MEventMessage::addEventCallback("Redo", onUndoRedo, nullptr, &status);
    if (!status) return false;
    MEventMessage::addEventCallback("ToolChanged", onToolChanged, nullptr, &status);
    if (!status) return false;
    MSceneMessage::addCallback(MSceneMessage::kSceneUpdate, onSceneUpdate, nullptr, &status);
    if (!status) return false;
    MEventMessage::addEventCallback("quitApplication", onQuitApplication, nullptr, &status);
    if (!status) return false;
    MModelMessage::addCallback(MModelMessage::kActiveListModified, onActiveListModified, nullptr, &status);
    if (!status) return false;
    MEventMessage::addEventCallback("SelectTypeChanged", onSelectTypeChanged, nullptr, &status);
    if (!status) return false;
    MEventMessage::addEventCallback("SelectModeChanged", onSelectModeChanged, nullptr, &status);
    if (!status) return false;
    MDGMessage::addNodeAddedCallback(onFileNodeAdded, "file", nullptr, &status);
    if (!status) return false;
    MDGMessage::addNodeRemovedCallback(onFileNodeRemoved, "file", nullptr, &status);
    if (!status) return false;
    MCommandMessage::addCommandOutputCallback(onCommandOutput, nullptr, &status);
    return status == MS::kSuccess;
}

}  // namespace

PLUGIN_EXPORT MStatus initializePlugin(MObject obj) {
    // The shell window comes first because failStep shows no report without it, and the folder
    // lookup takes it too.
    gPluginGlobals.mainWindow = M3dView::applicationShell();
    // The incident dialog's template is looked up through this handle, so it is set before any
    // step can report.
    gIncidentInstance = gPluginGlobals.moduleHandle;

    gPluginGlobals.osVersion6OrLater = windowsVersionAtLeast(6, 0);

    char buffer[kInstallDirMax + 1] = "";
    findInstallDir(buffer, gPluginGlobals.mainWindow);  // a failed lookup leaves "" and fails below
    std::string folder = buffer;
    // A backslash starts an escape in MEL, and the folder is used in MEL text as well as in file
    // paths: C:\ZEM becomes C:/ZEM.
    std::replace(folder.begin(), folder.end(), '\\', '/');

    runQuietly("global string $gVLInstallPath = " + melStringLiteral(folder));

    if (!sourceBootstrap(folder)) {
        MessageBoxA(nullptr, kBootstrapText, kBootstrapCaption, MB_OK);
        return MS::kFailure;
    }

    // Entered before the first failStep, so an incident during start-up finds both versions in the
    // map.
    gIncidentInfo["Maya Version"] = MGlobal::mayaVersion().asChar();
    gIncidentInfo["ZEM Version"] = kVersion;

    if (GetModuleHandleA("MayaRes.dll") == nullptr) return failStep(__LINE__);

    MFnPlugin plugin(obj, kVendor, kVersion, "Any");
    gPluginName = plugin.name();
    gPluginGlobals.nodeFlag = MFnDependencyNode::allocateFlag(gPluginName);

    // GLEW needs a current GL context to look up its functions. An error ends the load before any
    // command or node is registered.
    if (glewInit() != GLEW_OK) return failStep(__LINE__);

    MGlobal::executeCommand(gEmbeddedMelProcs, false, false);

    // Commands go in before callbacks, because a callback can queue MEL that calls them: a tool
    // change requests the row that runs vL_contextChanged.
    if (!registerAll(plugin)) return failStep(__LINE__);

    if (!addCallbacks()) return failStep(__LINE__);

    if (!startTextureWatcher()) return failStep(__LINE__);
    scanFileTextures();

    buildZemMenu(zemCommandTable);

    // Thread hooks of Maya's user-interface thread, which is the thread that loads the plug-in.
    DWORD uiThread = GetCurrentThreadId();
    // The module argument is null because the hook is tied to a thread of this same process.
    gPluginGlobals.mouseHook = SetWindowsHookExA(WH_MOUSE, zemMouseHookProc, nullptr, uiThread);
    if (!gPluginGlobals.mouseHook) return failStep(__LINE__);
    gPluginGlobals.idleHook = SetWindowsHookExA(WH_FOREGROUNDIDLE, zemIdleHookProc, nullptr, uiThread);
    if (!gPluginGlobals.idleHook) return failStep(__LINE__);
    gPluginGlobals.keyboardHook = SetWindowsHookExA(WH_KEYBOARD, zemKeyboardHookProc, nullptr, uiThread);
    if (!gPluginGlobals.keyboardHook) return failStep(__LINE__);

    // Sources the script a second time, now with commands, callbacks and hooks in place, and runs
    // vL_init as soon as it has been read.
    runQuietly("source " + melStringLiteral(folder + kBootstrap) + "; vL_init;");

    // Read after vL_init, so a value that the start-up script changes counts. The check waits for
    // Maya's idle time and does not hold up the load.
    if (gOptionTable[zemOptionSlot::updateCheck].intValue != 0)
        MGlobal::executeCommandOnIdle("vL_checkUpdate", false);

    return MS::kSuccess;
}

// Returning failure makes Maya keep the plug-in loaded. The callbacks and thread hooks from
// start-up are still in place and point into this library, so its code has to stay in memory.
PLUGIN_EXPORT MStatus uninitializePlugin(MObject obj) {
    MGlobal::displayError(
        "Dynamic unloading is not currently supported. Please uncheck \"auto load\" and restart Maya.\n");
    return MS::kFailure;
}
