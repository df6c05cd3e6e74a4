// The session's state behind the SDK calls and the driver API, and the trace that records what changed.
#pragma once

#include <maxsim/host.h>
#include <win32sim/driver.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace maxsim::detail {

struct ViewportState {
    int viewType = VIEW_PERSP_USER;
    bool perspective = true;
    bool camera = false;
};

struct ButtonState {
    bool checked = false;
    int flyOff = 0;
};

struct State {
    HostConfig config;
    Windows windows{};
    std::map<HWND, std::string> names;
    std::vector<std::string> traceLines;
    std::function<void(const std::string&)> printer;
    std::map<std::string, std::string> cursorNames;
    std::vector<Message> messages;
    std::vector<win32sim::InputStage> stages;  // of the injected messages being handled, innermost last

    std::vector<int> commandModes;
    ViewportState viewports[4];
    int active = 0;
    int subObjectLevel = 0;
    int selNodeCount = 0;
    bool nodeUnderCursor = false, nodeUnderCursorSelected = false;
    bool holding = false;  // theHold between Begin and Accept or Cancel
    int heldSelNodeCount = 0;
    bool heldNodeSelected = false;
    std::vector<std::string> undoRecords;
    std::set<std::pair<ActionTableId, int>> stuckActions;
    int refCoordSys = COORDS_HYBRID;
    int axisConstraints = AXIS_X;
    int redrawDisabled = 0;
    bool macroRecorder = true;
    int macroRefreshes = 0;
    int zoomExtents = 0;
    std::map<HWND, ButtonState> buttons;
    std::vector<std::pair<ActionTableId, int>> executed;
    std::vector<std::string> scripts;
    std::string listener;
    std::vector<HWND> dialogs;
    std::set<MenuContextId> menuContexts;  // kept across sessions, as 3ds Max keeps its menu file
    std::vector<GUP*> plugins;             // started by startPlugin; stopped and deleted with the session
};

State& state();
void traceLine(const std::string& line);
std::string hex(unsigned long value);
std::string stackText();

// Host windows and tables, built by startHost.
void buildWindows();
void buildHostActionTables();
// Frees the host's tables and the callbacks still active on any registered table, then forgets every table.
void resetActionTables();
// Frees every menu and item of the session; resetMenus does it too, then builds the main menu bar.
void freeMenus();
void resetMenus();
ActionItem* hostAction(ActionTableId table, int id);
// A left press that reached a viewport: 3ds Max's click selection.
void viewportPress(HWND viewport, WPARAM flags);

}  // namespace maxsim::detail
