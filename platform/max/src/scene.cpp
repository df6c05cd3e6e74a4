// The session's windows: the main window with toolbars, command panel, view panel and four viewports, the
// track bar and time slider, and the Track View, UV editor and schematic view. Their procedures record what
// reaches them, marking the injected input apart from what a plug-in sent.
#include "host_state.h"

#include <win32sim/driver.h>

#include <sstream>

namespace maxsim::detail {

namespace {

// Builds one trace line: where the message came from, the window's name, the message and wParam,
// then the point for mouse messages or the control's name for WM_COMMAND.
std::string describe(const Message& m) {
    std::ostringstream out;
    out << (m.fromInput ? "  input   -> " : "  plug-in -> ") << windowName(m.window) << " "
        << messageName(m.message) << " wParam=" << m.wParam;
    // The halves of lParam are read as signed, since a point left of or above the window is
    // negative: a low word of 0xFFFB prints as -5.
    if (m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST)
        out << " at (" << static_cast<short>(LOWORD(m.lParam)) << "," << static_cast<short>(HIWORD(m.lParam))
            << ")";
    else if (m.message == WM_COMMAND)
        out << " lParam=" << windowName(reinterpret_cast<HWND>(m.lParam));
    return out.str();
}

// Base procedure of the session's windows; rolloutProc and viewportProc call it too, so every
// window records in the same way. Other messages go straight to the default procedure.
LRESULT CALLBACK recordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    bool interesting = (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) || message == WM_COMMAND ||
                       (message >= WM_KEYDOWN && message <= WM_SYSKEYUP);
    if (interesting) {
        State& s = state();
        // Only the innermost stage counts. A message sent by a hook is marked as the plug-in's,
        // because the stage on top is then Hooks and not Delivery.
        bool fromInput = !s.stages.empty() && s.stages.back() == win32sim::InputStage::Delivery;
        Message m{window, message, wParam, lParam, fromInput};
        // Stored before the trace filter below, so injected moves still appear in messages()
        // although the trace leaves them out.
        s.messages.push_back(m);
        // Moves that simply pass on would flood the trace.
        if (!(fromInput && message == WM_MOUSEMOVE)) traceLine(describe(m));
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Creates the window and files it under its session name, which is what windowName and windowNamed
// look up. Anything created another way is described by class and title.
HWND make(const std::string& name, const std::string& className, const std::string& title, HWND parent,
          int id, RECT rect) {
    // All windows start with recordingProc; buildWindows replaces it on the rollouts and
    // viewports.
    HWND h = win32sim::createWindow({className, title, parent, id, recordingProc, rect});
    state().names[h] = name;
    return h;
}

HWND button(const std::string& name, HWND parent, int id, RECT rect) {
    HWND h = make(name, "CustButton", "", parent, id, rect);
    // This entry is what makes GetICustButton accept the window; the class name alone would not be
    // enough.
    state().buttons[h] = ButtonState{};
    return h;
}

// Names just the three generic modifier codes. Other keys, the separate left and right modifier
// codes among them, appear as "key" with their hex value.
std::string keyName(WORD vk) {
    switch (vk) {
        case VK_MENU:
            return "Alt";
        case VK_CONTROL:
            return "Ctrl";
        case VK_SHIFT:
            return "Shift";
        default:
            return "key " + hex(vk);
    }
}

// What the plug-in does through the Win32 stand-in goes to the trace as well.
void observePlatform() {
    win32sim::onSetCursor([](const std::string& cursor) {
        // A cursor without an entry in cursorNames is traced under the name it arrived with.
        auto named = state().cursorNames.find(cursor);
        traceLine("  cursor " + (named != state().cursorNames.end() ? named->second : cursor));
    });
    win32sim::onProfileWrite([](const win32sim::ProfileWrite& w) {
        // Keeps only the file name. In a path without a slash find_last_of answers npos, npos + 1
        // wraps to 0, and the whole string is kept.
        std::string file = w.path.substr(w.path.find_last_of('/') + 1);
        traceLine("  ini write " + file + " [" + w.section + "] " + w.key + "=" + w.value);
    });
    win32sim::onSendInput([](const INPUT& in) {
        if (in.type == INPUT_KEYBOARD)
            traceLine("  SendInput " + keyName(in.ki.wVk) +
                      ((in.ki.dwFlags & KEYEVENTF_KEYUP) ? " up" : " down"));
        else
            traceLine("  SendInput mouse flags " + hex(in.mi.dwFlags));
    });
    win32sim::onShellExecute(
        [](const win32sim::ShellExecuteRecord& r) { traceLine("  shell " + r.verb + " " + r.file); });
    win32sim::onMessageBox(
        [](const win32sim::MessageBoxRecord& r) { traceLine("  message box \"" + r.caption + "\""); });
}

// A click on a paint-deformation button enters that tool's command mode again.
LRESULT CALLBACK rolloutProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The range matches the ids buildWindows gives the three buttons: 4184 for "Push/Pull", 4185
    // for "Relax" and 4186 for "Revert". The message carries the button's handle in lParam.
    if (message == WM_COMMAND && LOWORD(wParam) >= 4184 && LOWORD(wParam) <= 4186) {
        maxsim::setButtonChecked(reinterpret_cast<HWND>(lParam), true);
        GetCOREInterface()->PushStdCommandMode(0x4F298C8B);
    }
    // The command is recorded as well, but only after the button and the command mode have
    // changed, so a trace line from that change precedes the message's own.
    return recordingProc(window, message, wParam, lParam);
}

// Viewports select on a left press, whether the user or a plug-in pressed.
LRESULT CALLBACK viewportProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_LBUTTONDOWN) {
        // Recording comes first so that the trace shows the press before the selection it causes.
        LRESULT result = recordingProc(window, message, wParam, lParam);
        viewportPress(window, wParam);
        return result;
    }
    return recordingProc(window, message, wParam, lParam);
}

// Keeps one stack entry per injected event in progress: Hooks pushes it, Delivery overwrites it,
// and any other stage removes it. An event injected while another is being delivered turns
// [Delivery] into [Delivery, Hooks], and the outer entry is back on top when the inner one ends.
void observeInput() {
    win32sim::onInputStage([](win32sim::InputStage stage, UINT, bool) {
        auto& stages = state().stages;
        if (stage == win32sim::InputStage::Hooks) {
            stages.push_back(stage);
        } else if (stage == win32sim::InputStage::Delivery) {
            // Delivery replaces the event's Hooks entry and does not add one, so the single pop at
            // the end balances the single push.
            if (!stages.empty()) stages.back() = stage;
        } else if (!stages.empty()) {
            stages.pop_back();
        }
    });
}

}  // namespace

// Builds the window tree from the top down, since each child needs its parent's handle, and files
// the handles in state().windows. The viewport states, screen size and observers are set up here
// as well.
void buildWindows() {
    State& s = state();
    Windows& w = s.windows;
    // A null parent makes a top-level window. The main window, Track View, UV editor and schematic
    // view are created this way, so a search below the main window does not enter the editors.
    w.main = make("main", "3DSMAX", "Untitled - 3ds Max", nullptr, 0, {0, 0, 1024, 768});
    w.mainToolbar = make("toolbar", "CUIToolbar", "Main Toolbar", w.main, 0, {0, 0, 1024, 30});
    w.selectionLockButton = button("button:selectionLock", w.mainToolbar, 59231, {300, 2, 326, 28});
    w.angleSnapButton = button("button:angleSnap", w.mainToolbar, 40074, {330, 2, 356, 28});
    w.moveButton = button("button:move", w.mainToolbar, 50027, {100, 2, 126, 28});
    w.commandPanel =
        make("commandPanel", "CommandPanelWindow", "Command Panel", w.main, 0, {824, 30, 1024, 700});
    const char* paintNames[] = {"Push/Pull", "Relax", "Revert"};
    for (int i = 0; i < 3; ++i) {
        // The rollouts are stacked 30 units apart: i = 1 spans 130 to 160 vertically in the
        // command panel.
        HWND rollout = make(std::string("rollout:") + paintNames[i], "RollupPanel", "Paint Deformation",
                            w.commandPanel, 0, {0, 100 + 30 * i, 200, 130 + 30 * i});
        // The button's WM_COMMAND goes to its parent, so it is the rollout and not the button that
        // needs the special procedure.
        SetWindowLongPtrA(rollout, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(rolloutProc));
        w.paintButtons[i] =
            button(std::string("button:") + paintNames[i], rollout, 4184 + i, {10, 2, 90, 26});
        SetWindowTextA(w.paintButtons[i], paintNames[i]);
    }
    w.viewPanel = make("viewPanel", "ViewPanel", "", w.main, 0, {0, 30, 824, 630});
    // Index order matters: names, windows and the ViewportState entries below share the indices 0
    // to 3. The fourth view is a camera or a user view depending on the configuration.
    const char* viewNames[] = {"viewport:perspective", "viewport:top", "viewport:front",
                               s.config.cameraView ? "viewport:camera" : "viewport:user"};
    for (int i = 0; i < 4; ++i) {
        // Lays the views out two by two: i = 3 gives col 1 and row 1, hence the rectangle 412, 300
        // to 822, 598. Steps of 412 and 300 leave a gap of 2 between neighbours.
        int col = i % 2, row = i / 2;
        w.viewports[i] = make(viewNames[i], "ViewportWindow", "", w.viewPanel, 0,
                              {col * 412, row * 300, col * 412 + 410, row * 300 + 298});
        // Replaces the recording procedure so that a left press also changes the selection.
        SetWindowLongPtrA(w.viewports[i], GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(viewportProc));
    }
    // Each entry gives the view type, then whether it is a perspective view, then whether it looks
    // through a camera.
    s.viewports[0] = {VIEW_PERSP_USER, true, false};
    s.viewports[1] = {VIEW_TOP, false, false};
    s.viewports[2] = {VIEW_FRONT, false, false};
    s.viewports[3] = s.config.cameraView ? ViewportState{VIEW_CAMERA, true, true}
                                         : ViewportState{VIEW_ISO_USER, false, false};
    w.trackBar = make("trackbar", "TrackBar", "", w.main, 0, {0, 660, 824, 690});
    w.timeSlider = make("timeSlider", "TimeSlider", "", w.main, 0, {0, 630, 824, 660});
    w.timeSliderThumb = make("timeSliderThumb", "TimeSliderThumb", "", w.timeSlider, 0, {0, 2, 60, 28});
    w.viewNavPanel = make("viewNavPanel", "CUIPanel", "View Navigation", w.main, 0, {824, 700, 1024, 768});
    HWND flyouts = make("viewNavRow", "CUIToolbar", "", w.viewNavPanel, 0, {0, 0, 200, 34});
    w.zoomExtentsButton = button("button:zoomExtents", flyouts, 50016, {60, 4, 86, 30});

    w.trackView =
        make("trackView", "TrackViewWindow", "Track View - Curve Editor", nullptr, 0, {0, 770, 1020, 1020});
    w.trackViewKeys = make("trackView:keys", "TVTrackWindow", "", w.trackView, 0, {200, 30, 800, 300});
    w.uvEditor = make("uvEditor", "UnwrapWindow", "Edit UVWs", nullptr, 0, {1030, 0, 1630, 600});
    w.uvView = make("uvEditor:view", "UnwrapView", "", w.uvEditor, 0, {0, 30, 600, 600});
    w.schematic = make("schematic", "SchematicWindow", "Schematic View", nullptr, 0, {1030, 610, 1630, 1000});
    w.schematicGraph = make("schematic:graph", "SVGraphWindow", "", w.schematic, 0, {0, 30, 600, 390});
    // The editors lie beside the main window; the virtual screen holds them all.
    win32sim::setSystemMetric(SM_CXVIRTUALSCREEN, 1640);
    win32sim::setSystemMetric(SM_CYVIRTUALSCREEN, 1024);
    // One monitor covers the same area as the virtual screen. The editors reach 1630 to the right
    // and 1020 down, so a window moved beyond 1640 by 1024 needs all three values raised.
    win32sim::setMonitors({{0, 0, 1640, 1024}});
    observeInput();
    observePlatform();
    // Keyboard input goes to the focus window, so keys reach the main window until something else
    // takes the focus.
    win32sim::setFocus(w.main);
}

}  // namespace maxsim::detail

namespace maxsim {

using namespace detail;

// A reference to the live state, not a copy.
const Windows& windows() {
    return state().windows;
}

// Tries the session's name first, then falls back to the class with the title in quotes, if there
// is one. Null is answered as "null", so the result can go straight into a trace line.
std::string windowName(HWND window) {
    if (!window) return "null";
    auto it = state().names.find(window);
    if (it != state().names.end()) return it->second;
    // The buffers start out empty, so a failed call leaves an empty string and not garbage.
    char cls[128] = "";
    GetClassNameA(window, cls, sizeof cls);
    char title[128] = "";
    GetWindowTextA(window, title, sizeof title);
    return std::string(cls) + (title[0] ? std::string(" \"") + title + "\"" : std::string());
}

// Searches all names one by one, as the map is keyed by handle. An unknown name answers null.
HWND windowNamed(const std::string& name) {
    for (auto& [h, n] : state().names)
        if (n == name) return h;
    return nullptr;
}

// Turns client coordinates of the window into screen coordinates.
POINT screenPoint(HWND window, int x, int y) {
    POINT p{x, y};
    ClientToScreen(window, &p);
    return p;
}

// Answers a copy, so a list taken earlier survives clearMessages.
std::vector<Message> messages() {
    return state().messages;
}
void clearMessages() {
    state().messages.clear();
}

std::string messageName(UINT message) {
    switch (message) {
        case WM_MOUSEMOVE:
            return "WM_MOUSEMOVE";
        case WM_LBUTTONDOWN:
            return "WM_LBUTTONDOWN";
        case WM_LBUTTONUP:
            return "WM_LBUTTONUP";
        case WM_RBUTTONDOWN:
            return "WM_RBUTTONDOWN";
        case WM_RBUTTONUP:
            return "WM_RBUTTONUP";
        case WM_MBUTTONDOWN:
            return "WM_MBUTTONDOWN";
        case WM_MBUTTONUP:
            return "WM_MBUTTONUP";
        case WM_COMMAND:
            return "WM_COMMAND";
        case WM_KEYDOWN:
            return "WM_KEYDOWN";
        case WM_KEYUP:
            return "WM_KEYUP";
        case WM_SYSKEYDOWN:
            return "WM_SYSKEYDOWN";
        case WM_SYSKEYUP:
            return "WM_SYSKEYUP";
        default:
            // Messages in the recorded ranges that have no case here, such as WM_CHAR, appear by
            // number.
            return "message " + hex(message);
    }
}

}  // namespace maxsim
