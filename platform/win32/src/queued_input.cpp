// PostMessageA and SendInput: both queue their work, which the calling thread receives once the message
// it is handling now is done (the driver's input injection delivers the queue, or runQueued does).
#include "queue.h"

#include "coordinates.h"
#include "observers.h"

#include <win32sim/driver.h>

#include <deque>
#include <variant>

namespace {

using namespace win32sim::detail;

struct Posted {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
using Queued = std::variant<Posted, INPUT>;

// Each thread has its own queue, so no lock is needed, and a message posted on one thread is not
// delivered by another.
thread_local std::deque<Queued> queue;
// How many InputScope objects are alive on this thread.
thread_local int depth = 0;
// Set while deliverQueued runs, to turn nested calls into no-ops.
thread_local bool delivering = false;

RecordLog<INPUT>& inputLog() {
    static auto* log = new RecordLog<INPUT>;
    return *log;
}

// One event yields one message, and the first matching flag wins: a move combined with
// MOUSEEVENTF_LEFTDOWN gives WM_LBUTTONDOWN. With no button flag it is a move.
UINT mouseMessage(DWORD flags) {
    if (flags & MOUSEEVENTF_LEFTDOWN) return WM_LBUTTONDOWN;
    if (flags & MOUSEEVENTF_LEFTUP) return WM_LBUTTONUP;
    if (flags & MOUSEEVENTF_RIGHTDOWN) return WM_RBUTTONDOWN;
    if (flags & MOUSEEVENTF_RIGHTUP) return WM_RBUTTONUP;
    if (flags & MOUSEEVENTF_MIDDLEDOWN) return WM_MBUTTONDOWN;
    if (flags & MOUSEEVENTF_MIDDLEUP) return WM_MBUTTONUP;
    return WM_MOUSEMOVE;
}

void deliver(const Queued& item) {
    if (const Posted* p = std::get_if<Posted>(&item)) {
        // Checked again because the window may have been destroyed since the message was posted;
        // the message is then dropped.
        if (IsWindow(p->window)) SendMessageA(p->window, p->message, p->wParam, p->lParam);
        return;
    }
    const INPUT& in = std::get<INPUT>(item);
    if (in.type == INPUT_KEYBOARD) {
        win32sim::injectKey(in.ki.wVk, !(in.ki.dwFlags & KEYEVENTF_KEYUP));
    } else if (in.type == INPUT_MOUSE) {
        POINT p;
        GetCursorPos(&p);
        // Relative motion is added to the cursor position at delivery time, so queued moves build
        // on one another. An event without motion, such as a plain click, leaves the cursor alone.
        if (!(in.mi.dwFlags & MOUSEEVENTF_ABSOLUTE)) {
            p.x = win32sim::detail::clampedSum(p.x, in.mi.dx);
            p.y = win32sim::detail::clampedSum(p.y, in.mi.dy);
            if (in.mi.dx || in.mi.dy) SetCursorPos(p.x, p.y);
        }
        win32sim::injectMouse(mouseMessage(in.mi.dwFlags), p, WindowFromPoint(p));
    }
}

}  // namespace

namespace win32sim::detail {

InputScope::InputScope() {
    ++depth;
}
InputScope::~InputScope() {
    // A scope nested in another brings the count from 2 to 1 and delivers nothing, so queued work
    // waits for the outermost message to finish.
    if (--depth == 0) deliverQueued();
}

void deliverQueued() {
    // Handling an item may open and close a scope and so arrive here again. Returning keeps the
    // order: the outer loop picks up whatever was added, after the items already waiting.
    if (delivering) return;
    delivering = true;
    while (!queue.empty()) {
        // Copied and removed before delivery, so the handler is free to add to the queue.
        Queued item = queue.front();
        queue.pop_front();
        deliver(item);
    }
    delivering = false;
}

}  // namespace win32sim::detail

extern "C" {

BOOL WINAPI PostMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    if (!IsWindow(hWnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // TRUE means queued, not handled. Nothing is delivered here, even when no scope is open.
    queue.push_back(Posted{hWnd, Msg, wParam, lParam});
    return TRUE;
}

UINT WINAPI SendInput(UINT cInputs, LPINPUT pInputs, int cbSize) {
    if (!pInputs || cbSize != static_cast<int>(sizeof(INPUT))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    for (UINT i = 0; i < cInputs; ++i) {
        // Logged when sent, not when delivered, so sentInputs also lists events still waiting.
        inputLog().add(pInputs[i]);
        queue.push_back(pInputs[i]);
    }
    return cInputs;
}

LPARAM WINAPI GetMessageExtraInfo(void) {
    return 0;
}

}  // extern "C"

namespace win32sim {

// Delivers whatever the scope depth, but does nothing when called from a handler that the queue
// itself is running.
void runQueued() {
    deliverQueued();
}
std::vector<INPUT> sentInputs() {
    return inputLog().all();
}
// Empties the log and leaves queued events to be delivered.
void clearSentInputs() {
    inputLog().clear();
}
void onSendInput(std::function<void(const INPUT&)> observer) {
    inputLog().observe(std::move(observer));
}

}  // namespace win32sim
