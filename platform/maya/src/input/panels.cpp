// Focus windows of the panels. Keys reach Maya through the window that has the focus, so the
// windows here are where unswallowed key messages turn into tool actions and hotkeys.
#include "panels.h"

#include <maya/M3dView.h>
#include <win32sim/driver.h>

#include <vector>

#include "../scene/mel_args.h"
#include "../view_access.h"
#include "keys.h"

namespace mayasim {
namespace detail {

namespace {

const char kFocusText[] = "focushole";

LRESULT CALLBACK focusWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            deliverKeyToMaya(static_cast<int>(wParam), true);
            return 0;
        case WM_KEYUP:
        case WM_SYSKEYUP:
            deliverKeyToMaya(static_cast<int>(wParam), false);
            return 0;
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

HWND childWithText(HWND parent, const std::string& text) {
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char buffer[64] = {};
        GetWindowTextA(child, buffer, sizeof buffer);
        if (text == buffer) return child;
    }
    return nullptr;
}

// A zero-sized window that never covers anything: it only holds the keyboard focus.
HWND makeFocusWindow(HWND parent, const std::string& className, const std::string& text) {
    win32sim::WindowSpec spec;
    spec.className = className;
    spec.title = text;
    spec.parent = parent;
    spec.proc = focusWindowProc;
    spec.transparent = true;
    return win32sim::createWindow(spec);
}

// Panels without a view (the UV editor's panel ...) get a focus window under the shell, named for
// the panel.
HWND namedPanelWindow(const std::string& name) {
    HWND shell = M3dView::applicationShell();
    if (!shell) return nullptr;
    if (HWND existing = childWithText(shell, name)) return existing;
    return makeFocusWindow(shell, "mayasimPanel", name);
}

}  // namespace

HWND viewFocusWindow(int viewIndex) {
    HWND view = viewWindow(viewIndex);
    if (!view) return nullptr;
    if (HWND existing = childWithText(view, kFocusText)) return existing;
    return makeFocusWindow(view, "mayasimFocus", kFocusText);
}

bool focusPanel(const std::string& name) {
    if (name.empty()) return false;
    int view = findViewIndex(name);
    HWND target = view >= 0 ? viewFocusWindow(view) : namedPanelWindow(name);
    if (!target) return false;
    SetFocus(target);
    return true;
}

std::string panelWithFocus() {
    HWND focus = GetFocus();
    if (!focus || !IsWindow(focus)) return std::string();
    for (int i = 0; i < viewCount(); ++i)
        if (focus == viewFocusWindow(i) || viewIndexOfWindow(focus) == i) return viewPanelName(i);
    HWND shell = M3dView::applicationShell();
    if (shell && GetParent(focus) == shell) {
        char buffer[256] = {};
        GetWindowTextA(focus, buffer, sizeof buffer);
        return buffer;
    }
    return std::string();
}

// The type `getPanel -typeOf` answers: model panels by their views; the panels known only by name are
// scripted panels, as the UV editor's is.
std::string panelType(const std::string& name) {
    for (int i = 0; i < viewCount(); ++i)
        if (viewPanelName(i) == name) return "modelPanel";
    HWND shell = M3dView::applicationShell();
    return shell && childWithText(shell, name) ? "scriptedPanel" : std::string();
}

std::string panelUnderPointer() {
    POINT p;
    GetCursorPos(&p);
    HWND w = WindowFromPoint(p);
    int view = -1;
    for (; w && view < 0; w = GetParent(w)) view = viewIndexOfWindow(w);
    return view >= 0 ? viewPanelName(view) : std::string();
}

void registerPanelCommands(mel::Interpreter& in) {
    in.registerCommand("getPanel", [](mel::Interpreter& in, const mel::Call& call, mel::Value& result) {
        CommandArgs a;
        if (!parseCommandArgs(in, call, {{"wf", "withFocus", 0}, {"up", "underPointer", 0}, {"to", "typeOf", 1},
                                         {"all", "all", 0}},
                              a))
            return false;
        if (a.has("withFocus")) {
            result = mel::Value::ofString(panelWithFocus());
        } else if (a.has("underPointer")) {
            result = mel::Value::ofString(panelUnderPointer());
        } else if (a.has("typeOf")) {
            result = mel::Value::ofString(panelType(a.text("typeOf")));
        } else if (a.has("all")) {
            std::vector<std::string> names;
            for (int i = 0; i < viewCount(); ++i) names.push_back(viewPanelName(i));
            result = stringArray(names);
        } else {
            in.error("getPanel: One of -withFocus, -underPointer, -typeOf or -all is needed.");
            return false;
        }
        return true;
    });
}

}  // namespace detail
}  // namespace mayasim
