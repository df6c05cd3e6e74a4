// Driver API of the 3ds Max stand-in: builds the main window with its viewports and editors, loads and
// starts a plug-in, exposes the session's state (command modes, actions, buttons, scripts, menus) and keeps
// a trace of what the plug-in did. Never included by plug-in code.
#pragma once

#include <actiontable.h>
#include <custcont.h>
#include <gup.h>
#include <iMenuMan.h>
#include <max.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#pragma GCC visibility push(default)
namespace maxsim {

struct HostConfig {
    int release = 11000;      // Get3DSMAXVersion() >> 16
    bool cameraView = false;  // the fourth viewport looks through a camera instead of being a User view
    std::string configDir;    // GetDir(APP_PLUGCFG_DIR), as given (a Linux path)
    int baseCommandMode = CID_OBJMOVE;
};

// The windows of the session. Viewports: 0 perspective, 1 top, 2 front, 3 user (or camera).
struct Windows {
    HWND main, commandPanel, viewPanel, viewports[4];
    HWND mainToolbar, selectionLockButton, angleSnapButton, moveButton;
    HWND viewNavPanel, zoomExtentsButton;
    HWND paintButtons[3];  // Push/Pull, Relax, Revert in the command panel
    HWND trackBar, timeSlider, timeSliderThumb;
    HWND trackView, trackViewKeys;  // the Track View window and its key window
    HWND uvEditor, uvView;
    HWND schematic, schematicGraph;
};

// Builds the session anew (every earlier window and state is gone).
void startHost(const HostConfig& config = HostConfig());
const HostConfig& config();
const Windows& windows();
std::string windowName(HWND window);  // "viewport:top", "trackbar" ...; the class name for others
HWND windowNamed(const std::string& name);
// Screen point of a client point of the window.
POINT screenPoint(HWND window, int x, int y);

// ---- Trace -------------------------------------------------------------------------------------------
std::vector<std::string> trace();
void clearTrace();
void onTrace(std::function<void(const std::string&)> printer);  // each line as it is added
void note(const std::string& line);                             // adds a line of the driver's own
// The name the trace gives a cursor that the stand-in calls `cursor` ("VorlundMax.so#115"); for this
// session.
void nameCursor(const std::string& cursor, const std::string& name);

// Messages that reached the session's windows. `fromInput` marks the injected message itself (passed on by
// the hooks), as opposed to what a plug-in sent.
struct Message {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool fromInput;
};
std::vector<Message> messages();
void clearMessages();
std::string messageName(UINT message);

// ---- State -------------------------------------------------------------------------------------------
std::vector<int> commandModeStack();  // bottom first
void setCommandModeStack(const std::vector<int>& ids);
void setViewportView(int index, int viewType, bool perspective, bool camera);
int activeViewport();  // index
void setActiveViewportIndex(int index);
void setSubObjectLevel(int level);
void setSelNodeCount(int count);
int selNodeCount();
// What a left press reaching a viewport picks. In a select or transform mode (1 to 12) at object level and
// without the selection lock, the press selects only that node (keeps the selection when the node is in
// it), with Ctrl (MK_CONTROL) toggles it and with Alt held deselects it; without a node a plain press
// clears the selection. Changes made inside theHold are undone by its Cancel.
void setNodeUnderCursor(bool present, bool selected);
bool nodeUnderCursorSelected();
std::vector<std::string> undoRecords();  // names given to theHold.Accept, in order
bool holding();                          // between theHold.Begin and its Accept or Cancel
int refCoordSys();
int axisConstraints();
bool sceneRedrawDisabled();

// Actions of the host's tables (0 main UI, 1 Track View, 0x4B0F747F snaps, 0x7BD55E42 UV editor) toggle
// their checked state when executed; every execution is traced and counted.
bool actionChecked(ActionTableId table, int id);
void setActionChecked(ActionTableId table, int id, bool checked);
std::vector<std::pair<ActionTableId, int>> executedActions();
// A stuck action is 3ds Max refusing to switch: its executions are traced and counted, its state stays.
void setActionStuck(ActionTableId table, int id, bool stuck);

void setButtonChecked(HWND button, bool checked);
void setButtonEnabled(HWND button, bool enabled);
int buttonFlyOff(HWND button);
int zoomExtentsCount();  // ViewportZoomExtents calls and zoom-extents flyout commands

std::vector<std::string> scripts();  // texts given to ExecuteStringScript, in order
std::string listenerText();
bool macroRecorderEnabled();
std::vector<HWND> registeredDialogs();
int macroButtonRefreshes();  // SetMacroButtonStates calls
std::vector<std::string> menuBarTitles();
IMenu* menuBar();

// ---- Plug-ins ----------------------------------------------------------------------------------------
struct Plugin {
    void* library = nullptr;  // dlopen handle, null for a plug-in linked into the program
    ClassDesc* classDesc = nullptr;
    GUP* gup = nullptr;
    DWORD startResult = 0;
    std::string error;  // empty when loaded and started
};
// Loads a global utility plug-in as 3ds Max does: the library (its load-time attach runs), LibClassDesc(0),
// the descriptor's action table, Create and Start.
Plugin loadPlugin(const std::string& path);
// The same for a descriptor already in the program (tests link the plug-in's objects).
Plugin startPlugin(ClassDesc* classDesc);

}  // namespace maxsim
#pragma GCC visibility pop
