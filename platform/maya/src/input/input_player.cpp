// Playing input as a user gives it: the clock, the key and button state, the double-click rule and
// the Win32 mouse and key messages that carry it to the hooks and then to Maya's windows.
#include <mayasim/input.h>

#include <maya/M3dView.h>
#include <maya/MDoubleArray.h>
#include <maya/MIntArray.h>
#include <maya/MPxContext.h>
#include <mayasim/host.h>
#include <win32sim/driver.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "../core.h"
#include "../registry.h"
#include "../view_access.h"
#include "input_internal.h"
#include "keys.h"
#include "panels.h"
#include "view_input.h"

namespace mayasim {
namespace detail {

namespace {

struct PressedButton {
    MouseButton button;
    Modifiers heldForIt;  // modifiers the press put down, released with the button
};

struct Player {
    bool scriptClock = false;
    std::vector<PressedButton> buttons;  // in the order they went down
    HWND capture = nullptr;              // the window the first button went down in

    bool haveLastLeft = false, lastWasDoubleClick = false;
    DWORD lastLeftTime = 0;
    POINT lastLeftPoint = {0, 0};
    HWND lastLeftWindow = nullptr;

    bool melFailed = false;
};

Player& player() {
    static Player p;
    return p;
}

bool fail(std::string* error, const std::string& reason) {
    if (error) *error = reason;
    return false;
}

bool interactive(std::string* error) {
    if (M3dView::applicationShell() && viewWindow(activeViewIndex())) return true;
    return fail(error, "needs the interactive host (not --batch) with its views");
}

// Maya has the keyboard focus in the active view until something else takes it.
void ensureFocus() {
    if (!GetFocus()) SetFocus(viewFocusWindow(activeViewIndex()));
}

// View pixels of the active view (y up) to the screen (y down).
POINT screenPoint(int x, int y) {
    int index = activeViewIndex(), width = 0, height = 0;
    viewPortSize(index, width, height);
    RECT r = {0, 0, 0, 0};
    GetWindowRect(viewWindow(index), &r);
    return POINT{r.left + x, r.top + (height - 1 - y)};
}

int modifierKey(int which) {
    static const int keys[] = {VK_SHIFT, VK_CONTROL, VK_MENU};
    return keys[which];
}

bool modifierWanted(const Modifiers& m, int which) {
    return which == 0 ? m.shift : which == 1 ? m.ctrl : m.alt;
}

// Puts the wanted modifiers down in the key state (no key messages: the user already held them) and
// answers those that were not down before.
Modifiers holdModifiers(const Modifiers& wanted) {
    Modifiers put;
    for (int i = 0; i < 3; ++i) {
        int vk = modifierKey(i);
        SHORT state = GetKeyState(vk);
        if (!modifierWanted(wanted, i) || state < 0) continue;
        win32sim::setKeyState(vk, true, (state & 1) != 0);
        (i == 0 ? put.shift : i == 1 ? put.ctrl : put.alt) = true;
    }
    return put;
}

void letGoModifiers(const Modifiers& put) {
    for (int i = 0; i < 3; ++i) {
        if (!modifierWanted(put, i)) continue;
        int vk = modifierKey(i);
        win32sim::setKeyState(vk, false, (GetKeyState(vk) & 1) != 0);
    }
}

UINT downMessage(MouseButton b) {
    return b == MouseButton::Left ? WM_LBUTTONDOWN : b == MouseButton::Middle ? WM_MBUTTONDOWN : WM_RBUTTONDOWN;
}
UINT upMessage(MouseButton b) {
    return b == MouseButton::Left ? WM_LBUTTONUP : b == MouseButton::Middle ? WM_MBUTTONUP : WM_RBUTTONUP;
}

// The second left press within the double-click time and rectangle of the first one is a double
// click; the press after a double click starts counting again, as in Windows.
bool isDoubleClick(POINT p, HWND window) {
    Player& pl = player();
    DWORD now = GetTickCount();
    bool twice = pl.haveLastLeft && !pl.lastWasDoubleClick && window == pl.lastLeftWindow &&
                 now - pl.lastLeftTime <= GetDoubleClickTime() &&
                 std::abs(p.x - pl.lastLeftPoint.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                 std::abs(p.y - pl.lastLeftPoint.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
    pl.haveLastLeft = true;
    pl.lastWasDoubleClick = twice;
    pl.lastLeftTime = now;
    pl.lastLeftPoint = p;
    pl.lastLeftWindow = window;
    return twice;
}

HWND targetAt(POINT p) {
    Player& pl = player();
    if (!pl.buttons.empty() && pl.capture && IsWindow(pl.capture)) return pl.capture;
    return WindowFromPoint(p);
}

void mouse(UINT message, POINT p, HWND window) {
    win32sim::injectMouse(message, p, window);
    flushDeferredDeletes();
}

}  // namespace

void beginInputLine(bool isWait) {
    Player& p = player();
    if (!p.scriptClock) {
        win32sim::useManualClock(GetTickCount());
        p.scriptClock = true;
    }
    if (!isWait) win32sim::advanceClock(16);
}

void noteMelFailure() {
    player().melFailed = true;
}

void resetInputPlayer() {
    player() = Player();
    resetViewInput();
    clearDialogAnswers();
    win32sim::useRealClock();
}

}  // namespace detail

using namespace detail;

bool inputView(const std::string& name, int width, int height, std::string* error) {
    beginInputLine(false);
    int index = findViewIndex(name);
    if (index < 0) return fail(error, "no view or model panel named '" + name + "'");
    if (width <= 0 || height <= 0) return fail(error, "the port size must be positive");
    setActiveViewIndex(index);
    if (!interactive(error)) return false;
    if (!resizeView(index, width, height)) return fail(error, "the view cannot be that large");
    return true;
}

bool inputMove(int x, int y, std::string* error) {
    beginInputLine(false);
    if (!interactive(error)) return false;
    ensureFocus();
    POINT p = screenPoint(x, y);
    mouse(WM_MOUSEMOVE, p, targetAt(p));
    return true;
}

bool inputPress(int x, int y, MouseButton button, Modifiers modifiers, std::string* error) {
    beginInputLine(false);
    if (!interactive(error)) return false;
    Player& pl = player();
    for (const PressedButton& b : pl.buttons)
        if (b.button == button) return fail(error, "that button is already down");
    ensureFocus();
    POINT p = screenPoint(x, y);
    HWND window = targetAt(p);
    if (pl.buttons.empty()) pl.capture = window;
    pl.buttons.push_back({button, holdModifiers(modifiers)});
    UINT message = downMessage(button);
    if (button == MouseButton::Left && isDoubleClick(p, window)) message = WM_LBUTTONDBLCLK;
    mouse(message, p, window);
    return true;
}

bool inputDrag(int x, int y, std::string* error) {
    beginInputLine(false);
    if (!interactive(error)) return false;
    if (player().buttons.empty()) return fail(error, "no mouse button is down");
    POINT p = screenPoint(x, y);
    mouse(WM_MOUSEMOVE, p, targetAt(p));
    return true;
}

bool detail::releaseButton(int x, int y, const MouseButton* which, std::string* error) {
    beginInputLine(false);
    if (!interactive(error)) return false;
    Player& pl = player();
    if (pl.buttons.empty()) return fail(error, "no mouse button is down");
    auto it = pl.buttons.end() - 1;
    if (which) {
        for (it = pl.buttons.begin(); it != pl.buttons.end() && it->button != *which; ++it) {
        }
        if (it == pl.buttons.end()) return fail(error, "that button is not down");
    }
    PressedButton released = *it;
    pl.buttons.erase(it);
    POINT p = screenPoint(x, y);
    HWND window = pl.capture && IsWindow(pl.capture) ? pl.capture : WindowFromPoint(p);
    if (pl.buttons.empty()) pl.capture = nullptr;
    mouse(upMessage(released.button), p, window);
    letGoModifiers(released.heldForIt);
    return true;
}

bool inputRelease(int x, int y, std::string* error) {
    return releaseButton(x, y, nullptr, error);
}

bool inputKey(const std::string& name, bool down, Modifiers modifiers, std::string* error) {
    beginInputLine(false);
    int vk = virtualKeyOfName(name);
    if (!vk) return fail(error, "unknown key name '" + name + "'");
    if (!interactive(error)) return false;
    ensureFocus();
    Modifiers put = holdModifiers(modifiers);
    // A modifier put down as a key of its own while a press holds it is the user's from now on: the
    // button's release no longer lets it go.
    for (int i = 0; down && i < 3; ++i) {
        if (modifierKey(i) != vk) continue;
        for (PressedButton& b : player().buttons)
            (i == 0 ? b.heldForIt.shift : i == 1 ? b.heldForIt.ctrl : b.heldForIt.alt) = false;
    }
    win32sim::injectKey(vk, down);
    flushDeferredDeletes();
    letGoModifiers(put);
    return true;
}

void inputIdle() {
    beginInputLine(false);
    runIdleUntilQuiet();
}

void inputWait(unsigned int milliseconds) {
    beginInputLine(true);
    win32sim::advanceClock(milliseconds);
}

bool inputFocus(const std::string& panel, std::string* error) {
    beginInputLine(false);
    if (!M3dView::applicationShell()) return fail(error, "needs the interactive host (not --batch)");
    if (!focusPanel(panel)) return fail(error, "no panel named '" + panel + "'");
    return true;
}

// Maya reads the field's text into numbers and marks the fields left as they are; the current tool
// takes them or not (the default tool takes none, and then nothing happens).
bool inputNumeric(bool absolute, const std::vector<std::string>& fields, std::string* error) {
    beginInputLine(false);
    MDoubleArray values;
    MIntArray flags;
    for (const std::string& field : fields) {
        double value = 0.0;
        const bool skip = field == ".";
        if (!skip) {
            char* end = nullptr;
            value = std::strtod(field.c_str(), &end);
            if (field.empty() || *end != '\0' || !std::isfinite(value))
                return fail(error, "numeric: '" + field + "' is neither a number nor \".\"");
        }
        values.append(value);
        flags.append(skip ? 1 : 0);
    }
    if (MPxContext* context = currentContextObject()) context->processNumericalInput(values, flags, absolute);
    flushDeferredDeletes();
    return true;
}

void setInputClock(unsigned int ticks) {
    win32sim::useManualClock(ticks);
    player().scriptClock = true;
}

unsigned int inputClock() {
    return GetTickCount();
}

std::string focusedPanel() {
    return panelWithFocus();
}

bool allCommandsSucceeded() {
    return !player().melFailed;
}

void finishInput() {
    runIdleUntilQuiet();
}

namespace detail {

// The idle hooks may hand work to the idle queue and idle work may post more; both run until neither
// has anything left (bounded, so that work that always posts itself again cannot hang the host).
void runIdleUntilQuiet() {
    for (int round = 0; round < 1000; ++round) {
        win32sim::injectIdle();
        bool queued = idleQueueLength() != 0;
        pumpIdle();
        flushDeferredDeletes();
        if (!queued) break;
    }
}

}  // namespace detail

}  // namespace mayasim
