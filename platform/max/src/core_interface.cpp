// The core interface: viewports, the command-mode stack, selection and sub-object level, snaps, coordinate
// systems, redraws, folders and modeless dialogs; the release number; the session start.
#include "host_state.h"

#include <win32sim/driver.h>

#include <sstream>

namespace maxsim::detail {

// Created on first use and never destroyed, so the pointers and references handed out from it
// don't depend on the order of static destruction.
State& state() {
    static auto* s = new State;
    return *s;
}

// The line is stored before the printer runs, so a printer that reads trace() already finds it
// there.
void traceLine(const std::string& line) {
    State& s = state();
    s.traceLines.push_back(line);
    if (s.printer) s.printer(line);
}

// The prefix is written as text, so uppercase affects only the digits: 255 gives "0xFF".
std::string hex(unsigned long value) {
    std::ostringstream out;
    out << "0x" << std::hex << std::uppercase << value;
    return out.str();
}

// Bottom first, as in commandModeStack: select pushed over move reads "[1 6]".
std::string stackText() {
    std::ostringstream out;
    out << "[";
    for (size_t i = 0; i < state().commandModes.size(); ++i) out << (i ? " " : "") << state().commandModes[i];
    out << "]";
    return out.str();
}

namespace {

class StdCommandMode : public CommandMode {
  public:
    int ID() override { return id; }
    int id = 0;
};

// Returns -1 for a window that is no viewport. The test of hwnd keeps null from matching a slot
// that has no window yet.
int viewportIndex(HWND hwnd) {
    for (int i = 0; i < 4; ++i)
        if (state().windows.viewports[i] == hwnd && hwnd) return i;
    return -1;
}

// The four objects are made once and kept for good. They hold only their index and read the rest
// from state(), so a pointer to one stays usable after startHost and then shows the new session.
// Any other index gives null.
ViewExp* viewExp(int index) {
    static ViewExp* views[4] = {new ViewExp(0), new ViewExp(1), new ViewExp(2), new ViewExp(3)};
    return index >= 0 && index < 4 ? views[index] : nullptr;
}

}  // namespace

}  // namespace maxsim::detail

using namespace maxsim::detail;

// With the default release this is 11000 << 16 | 25 << 8 | 0, or 0x2AF81900.
DWORD Get3DSMAXVersion() {
    return MAXAPIVERSION(static_cast<DWORD>(state().config.release), MAX_API_NUM, MAX_SDK_REV);
}

Interface* GetCOREInterface() {
    static Interface core;
    return &core;
}

int GraphicsWindow::isPerspectiveView() {
    return state().viewports[viewport_].perspective ? 1 : 0;
}

HWND ViewExp::GetHWnd() {
    return state().windows.viewports[index_];
}
INode* ViewExp::GetViewCamera() {
    // Any non-null node tells a camera view; plug-ins only test it.
    static int cameraNode;
    return state().viewports[index_].camera ? reinterpret_cast<INode*>(&cameraNode) : nullptr;
}
GraphicsWindow* ViewExp::getGW() {
    return &gw_;
}
int ViewExp::GetViewType() {
    return state().viewports[index_].viewType;
}
BOOL ViewExp::IsPerspView() {
    return state().viewports[index_].perspective ? TRUE : FALSE;
}

HWND Interface::GetMAXHWnd() {
    return state().windows.main;
}
ViewExp* Interface::GetActiveViewport() {
    return viewExp(state().active);
}
// Nothing to free, as the viewports are shared and permanent.
void Interface::ReleaseViewport(ViewExp*) {}
ViewExp* Interface::GetViewport(HWND hwnd) {
    return viewExp(viewportIndex(hwnd));
}
// A window that is no viewport leaves the active one unchanged and adds no trace line.
void Interface::SetActiveViewport(HWND hwnd) {
    int index = viewportIndex(hwnd);
    if (index < 0) return;
    state().active = index;
    traceLine("  active viewport " + maxsim::windowName(hwnd));
}
void Interface::ViewportZoomExtents(BOOL doAll, BOOL skipPersp) {
    ++state().zoomExtents;
    traceLine(std::string("  zoom extents (") + (doAll ? "all viewports" : "active viewport") + ")");
}

void Interface::PushStdCommandMode(int cid) {
    state().commandModes.push_back(cid);
    traceLine("  push command mode " + std::to_string(cid) + " -> " + stackText());
}
// Popping an empty stack does nothing but is still traced. The base mode has no protection and can
// be popped as well.
void Interface::PopCommandMode() {
    if (!state().commandModes.empty()) state().commandModes.pop_back();
    traceLine("  pop command mode -> " + stackText());
}
// One object serves all calls and takes its id from the top of the stack at the time of the call.
// Read ID() before calling again, as the next call overwrites it. An empty stack gives null.
CommandMode* Interface::GetCommandMode() {
    static StdCommandMode current;
    if (state().commandModes.empty()) return nullptr;
    current.id = state().commandModes.back();
    return &current;
}
int Interface::GetCommandStackSize() {
    return static_cast<int>(state().commandModes.size());
}

int Interface::GetSubObjectLevel() {
    return state().subObjectLevel;
}
int Interface::GetSelNodeCount() {
    return state().selNodeCount;
}
// Snaps have no state of their own: this is the checked state of the Snaps Toggle action in the
// main table, so executing that action switches them.
BOOL Interface::GetSnapState() {
    return maxsim::actionChecked(0, 40072) ? TRUE : FALSE;
}
int Interface::GetRefCoordSys() {
    return state().refCoordSys;
}
void Interface::SetRefCoordSys(int coordSys) {
    state().refCoordSys = coordSys;
    traceLine("  reference coordinate system " + std::to_string(coordSys));
}
int Interface::GetAxisConstraints() {
    return state().axisConstraints;
}
void Interface::SetAxisConstraints(int constraint) {
    state().axisConstraints = constraint;
    traceLine("  axis constraint " + std::to_string(constraint));
}

// Calls nest: after two of these, redraw is enabled again only by the second EnableSceneRedraw.
void Interface::DisableSceneRedraw() {
    ++state().redrawDisabled;
}
void Interface::EnableSceneRedraw() {
    // A surplus enable is ignored; a negative count would swallow the next disable.
    if (state().redrawDisabled > 0) --state().redrawDisabled;
}
int Interface::RedrawViews(TimeValue, DWORD, void*) {
    return 0;
}
void Interface::ForceCompleteRedraw(BOOL) {
    traceLine("  complete redraw");
}
TimeValue Interface::GetTime() {
    return 0;
}

// The folder's text belongs to the session's configuration, so the pointer is good only until the
// next startHost. Other folders give an empty string, not null.
const MCHAR* Interface::GetDir(int which) {
    static std::string empty;
    return which == APP_PLUGCFG_DIR ? state().config.configDir.c_str() : empty.c_str();
}
// A dialog registered twice is listed twice, and each UnRegisterDlgWnd removes one entry.
void Interface::RegisterDlgWnd(HWND hDlg) {
    state().dialogs.push_back(hDlg);
    traceLine("  register dialog " + maxsim::windowName(hDlg));
}
int Interface::UnRegisterDlgWnd(HWND hDlg) {
    auto& d = state().dialogs;
    for (auto it = d.begin(); it != d.end(); ++it) {
        if (*it == hDlg) {
            d.erase(it);
            traceLine("  unregister dialog " + maxsim::windowName(hDlg));
            // Returns at once, since erase has made the iterator invalid.
            return 1;
        }
    }
    return 0;
}

namespace maxsim {

// Ends the running session as 3ds Max ends: its global utility plug-ins are stopped and deleted, then the
// callbacks still active on its action tables, its own tables and its menus are freed.
static void endSession() {
    State& s = state();
    std::vector<GUP*> plugins;
    // The list is emptied before any plug-in code runs, so a call back into the host can't change
    // the vector being walked.
    plugins.swap(s.plugins);
    // Every plug-in is stopped before the first is deleted, and both happen while the action
    // tables and menus still exist, so Stop can still use them.
    for (GUP* gup : plugins) gup->Stop();
    for (GUP* gup : plugins) gup->DeleteThis();
    resetActionTables();
    freeMenus();
}

void startHost(const HostConfig& config) {
    // Comes first because plug-ins must be stopped while their windows and the old state are still
    // there. On the very first start there are no plug-ins to stop.
    endSession();
    State& s = state();
    for (HWND top : {s.windows.main, s.windows.trackView, s.windows.uvEditor, s.windows.schematic})
        if (top) win32sim::destroyWindow(top);
    // The menu contexts and the trace printer are carried across the reset below; everything else
    // in the state returns to its defaults, the trace and cursor names included.
    std::set<MenuContextId> contexts = s.menuContexts;
    auto printer = s.printer;
    s = State{};
    s.menuContexts = contexts;
    s.printer = printer;
    s.config = config;
    s.commandModes = {config.baseCommandMode};
    buildWindows();
    // The action registry lives outside State, so replacing the state doesn't clear it. It must be
    // empty before the host's tables are added.
    resetActionTables();
    buildHostActionTables();
    resetMenus();
}

const HostConfig& config() {
    return state().config;
}

std::vector<std::string> trace() {
    return state().traceLines;
}
void clearTrace() {
    state().traceLines.clear();
}
// Replaces the earlier printer and stays in force across startHost. An empty function turns
// printing off.
void onTrace(std::function<void(const std::string&)> printer) {
    state().printer = std::move(printer);
}
void note(const std::string& line) {
    traceLine(line);
}
void nameCursor(const std::string& cursor, const std::string& name) {
    state().cursorNames[cursor] = name;
}

std::vector<int> commandModeStack() {
    return state().commandModes;
}
// Replaces the whole stack without a trace line, so the trace shows only pushes and pops. An empty
// list makes GetCommandMode return null.
void setCommandModeStack(const std::vector<int>& ids) {
    state().commandModes = ids;
}
void setViewportView(int index, int viewType, bool perspective, bool camera) {
    // An index outside 0 to 3 is ignored.
    if (index >= 0 && index < 4) state().viewports[index] = {viewType, perspective, camera};
}
int activeViewport() {
    return state().active;
}
// The index isn't checked here; outside 0 to 3, GetActiveViewport returns null.
void setActiveViewportIndex(int index) {
    state().active = index;
}
void setSubObjectLevel(int level) {
    state().subObjectLevel = level;
}
void setSelNodeCount(int count) {
    state().selNodeCount = count;
}
int refCoordSys() {
    return state().refCoordSys;
}
int axisConstraints() {
    return state().axisConstraints;
}
// True while at least one DisableSceneRedraw has not been matched by an enable.
bool sceneRedrawDisabled() {
    return state().redrawDisabled > 0;
}
std::vector<HWND> registeredDialogs() {
    return state().dialogs;
}
int zoomExtentsCount() {
    return state().zoomExtents;
}

}  // namespace maxsim
