// Driver API of the Maya stand-in: starts the host, loads plug-ins, runs MEL as a user would, pumps
// the idle queue, fires Maya's messages and exposes what the host recorded, for the host program
// and the tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <maya/MTypes.h>

class MObject;

namespace mel {
class Interpreter;
struct Value;
}  // namespace mel

namespace mayasim {

struct HostOptions {
    std::string prefsDir;    // empty: $MAYASIM_PREFS_DIR, else ~/.mayasim/prefs
    std::string melLogFile;  // empty: the MEL log is kept in memory only
    bool batch = false;      // no application shell window; MGlobal::mayaState() answers kBatch
    bool openGL = true;      // false: no X display and no GL context (for tests that need neither)
};

// Opens the display and makes a GLX context current on the calling thread (which becomes Maya's UI
// thread), creates the application shell window unless batch, and loads the preferences. Fails, with
// the error shown, when the MEL log file cannot be opened or the display cannot.
OPENMAYA_EXPORT bool startHost(const HostOptions& options);
// Releases the GL context, the display, a private X server and the shell window; saves nothing. The
// tool contexts made in the session go with it (the current tool becomes selectSuperContext); loaded
// plug-ins and what they registered stay for the next start.
OPENMAYA_EXPORT void stopHost();

// dlopen, then initializePlugin. False, with Maya's error shown, when either fails; a plug-in whose
// initializePlugin failed stays loaded with whatever it registered.
OPENMAYA_EXPORT bool loadPlugin(const std::string& path);
// uninitializePlugin, then dlclose. When uninitializePlugin fails the plug-in stays loaded.
OPENMAYA_EXPORT bool unloadPlugin(const std::string& name);
OPENMAYA_EXPORT bool isPluginLoaded(const std::string& name);

// Runs MEL as typed in the script editor (undo enabled); shows "// Result: <value>" when the last
// statement has a result, and hands that value to `result` when given.
OPENMAYA_EXPORT bool executeUserCommand(const std::string& mel, mel::Value* result = nullptr);
OPENMAYA_EXPORT bool sourceUserScript(const std::string& file);
// Runs the idle queue until it is empty; idle work may queue more.
OPENMAYA_EXPORT void pumpIdle();
OPENMAYA_EXPORT size_t idleQueueLength();

// Maya's messages.
OPENMAYA_EXPORT void fireEvent(const std::string& name);
OPENMAYA_EXPORT void fireSceneMessage(int message);
OPENMAYA_EXPORT void fireActiveListModified();
OPENMAYA_EXPORT void fireNodeAdded(MObject& node, const std::string& nodeType);
OPENMAYA_EXPORT void fireNodeRemoved(MObject& node, const std::string& nodeType);

// The optionVars, stored in <prefsDir>/userPrefs.mel. A failed save leaves the file as it was and gives
// "Cannot save the preferences to FILE: reason" in `error`.
OPENMAYA_EXPORT bool savePrefs(std::string* error = nullptr);
OPENMAYA_EXPORT std::string prefsFile();

OPENMAYA_EXPORT mel::Interpreter& interpreter();
// Receives each script-editor line; an empty function restores the default (stdout).
OPENMAYA_EXPORT void setOutput(std::function<void(const std::string& line)> output);

// Every MEL text the plug-in ran through MGlobal: "exec: <text>", "idle: <text>" (when posted),
// "source: <file>"; line breaks inside a text are written as \n. Read the logs while no other thread
// posts idle work.
OPENMAYA_EXPORT const std::vector<std::string>& melLog();
struct ExecRecord {
    std::string text;
    bool display, undo, idle;
};
OPENMAYA_EXPORT const std::vector<ExecRecord>& execLog();
OPENMAYA_EXPORT void clearLogs();

// The undo queue: step names oldest first; steps [0, undoIndex()) can be undone, the rest redone.
OPENMAYA_EXPORT std::vector<std::string> undoStepNames();
OPENMAYA_EXPORT size_t undoIndex();
// A number per step, in the same order: a step keeps its number while it stays in the queue and no
// later step gets it again, so a step redone can be told from a new one of the same name.
OPENMAYA_EXPORT std::vector<unsigned long long> undoStepIds();

// The tool context that is current ("selectSuperContext" at start).
OPENMAYA_EXPORT std::string currentTool();

}  // namespace mayasim
