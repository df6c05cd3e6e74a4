// Injected mouse, keyboard and idle input, and the state it leaves: key and button states behind
// GetKeyState/GetAsyncKeyState, and the system metrics. The state table holds the physical buttons, so
// with swapped buttons a logical left press moves the physical right button, as GetAsyncKeyState reports.
#include "hooks.h"
#include "queue.h"

#include <win32sim/driver.h>

#include <array>
#include <map>
#include <mutex>

namespace {

using namespace win32sim::detail;

const BYTE downBit = 0x80, toggleBit = 0x01;

std::mutex inputMutex;
std::array<BYTE, 256> keys{};
// Never destroyed: hooks may still run while the process exits.
std::map<int, int>& metrics() {
    static auto* values = new std::map<int, int>{
        {SM_CXSCREEN, 1024}, {SM_CYSCREEN, 768},         {SM_MOUSEPRESENT, 1},      {SM_SWAPBUTTON, 0},
        {SM_CXDOUBLECLK, 4}, {SM_CYDOUBLECLK, 4},        {SM_CMOUSEBUTTONS, 3},     {SM_CXDRAG, 4},
        {SM_CYDRAG, 4},      {SM_CXVIRTUALSCREEN, 1024}, {SM_CYVIRTUALSCREEN, 768}, {SM_CMONITORS, 1},
        {SM_CYMENU, 20}};
    return *values;
}

bool validKey(int vk) {
    return vk >= 0 && vk < 256;
}

// Logical (message) buttons and physical ones differ when the user swapped the buttons.
int physicalKey(int vk) {
    std::lock_guard<std::mutex> lock(inputMutex);
    if (!metrics()[SM_SWAPBUTTON]) return vk;
    return vk == VK_LBUTTON ? VK_RBUTTON : (vk == VK_RBUTTON ? VK_LBUTTON : vk);
}

// The button a mouse message presses (> 0) or releases (< 0), as a logical virtual key; 0 for none.
int buttonChange(UINT message) {
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_NCLBUTTONDOWN:
        case WM_NCLBUTTONDBLCLK:
            return VK_LBUTTON;
        case WM_LBUTTONUP:
        case WM_NCLBUTTONUP:
            return -VK_LBUTTON;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
        case WM_NCRBUTTONDOWN:
            return VK_RBUTTON;
        case WM_RBUTTONUP:
        case WM_NCRBUTTONUP:
            return -VK_RBUTTON;
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK:
        case WM_NCMBUTTONDOWN:
            return VK_MBUTTON;
        case WM_MBUTTONUP:
        case WM_NCMBUTTONUP:
            return -VK_MBUTTON;
        default:
            return 0;
    }
}

bool isDown(int vk) {
    return GetKeyState(vk) < 0;
}

WPARAM mouseKeyFlags() {
    WPARAM flags = 0;
    if (isDown(VK_LBUTTON)) flags |= MK_LBUTTON;
    if (isDown(VK_RBUTTON)) flags |= MK_RBUTTON;
    if (isDown(VK_MBUTTON)) flags |= MK_MBUTTON;
    if (isDown(VK_SHIFT)) flags |= MK_SHIFT;
    if (isDown(VK_CONTROL)) flags |= MK_CONTROL;
    return flags;
}

std::function<void(win32sim::InputStage, UINT, bool)>& stageObserver() {
    static auto* observer = new std::function<void(win32sim::InputStage, UINT, bool)>;
    return *observer;
}

void tell(win32sim::InputStage stage, UINT message, bool swallowed) {
    if (stageObserver()) stageObserver()(stage, message, swallowed);
}

bool isClientMouseMessage(UINT message) {
    return message >= WM_MOUSEFIRST && message <= WM_MOUSELAST;
}

}  // namespace

extern "C" {

SHORT WINAPI GetAsyncKeyState(int vKey) {
    if (!validKey(vKey)) return 0;
    std::lock_guard<std::mutex> lock(inputMutex);
    return static_cast<SHORT>((keys[vKey] & downBit) ? 0x8000 : 0);
}

SHORT WINAPI GetKeyState(int nVirtKey) {
    if (!validKey(nVirtKey)) return 0;
    int vk = physicalKey(nVirtKey);
    std::lock_guard<std::mutex> lock(inputMutex);
    return static_cast<SHORT>(((keys[vk] & downBit) ? 0x8000 : 0) | ((keys[vk] & toggleBit) ? 1 : 0));
}

// Windows' default; the stand-in has no control panel to change it.
UINT WINAPI GetDoubleClickTime(void) {
    return 500;
}

int WINAPI GetSystemMetrics(int nIndex) {
    std::lock_guard<std::mutex> lock(inputMutex);
    auto it = metrics().find(nIndex);
    return it == metrics().end() ? 0 : it->second;
}

}  // extern "C"

namespace win32sim {

void setKeyState(int virtualKey, bool down, bool toggled) {
    if (!validKey(virtualKey)) return;
    std::lock_guard<std::mutex> lock(inputMutex);
    keys[virtualKey] = static_cast<BYTE>((down ? downBit : 0) | (toggled ? toggleBit : 0));
}

void clearKeyState() {
    std::lock_guard<std::mutex> lock(inputMutex);
    keys.fill(0);
}

void setSystemMetric(int index, int value) {
    std::lock_guard<std::mutex> lock(inputMutex);
    metrics()[index] = value;
}

bool injectMouse(UINT message, POINT screenPoint, HWND window, UINT hitTestCode) {
    InputScope scope;
    SetCursorPos(screenPoint.x, screenPoint.y);
    if (int change = buttonChange(message)) {
        int vk = physicalKey(change > 0 ? change : -change);
        std::lock_guard<std::mutex> lock(inputMutex);
        keys[vk] = static_cast<BYTE>(change > 0 ? (keys[vk] | downBit) : (keys[vk] & ~downBit));
    }
    MOUSEHOOKSTRUCT info{screenPoint, window, hitTestCode, 0};
    tell(InputStage::Hooks, message, false);
    if (callHooks(WH_MOUSE, HC_ACTION, message, reinterpret_cast<LPARAM>(&info)) != 0) {
        tell(InputStage::Done, message, true);
        return true;
    }
    tell(InputStage::Delivery, message, false);
    // As Windows does, the window under the cursor may set the cursor before it sees the move.
    if (message == WM_MOUSEMOVE && window && IsWindow(window))
        SendMessageA(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window),
                     MAKELPARAM(hitTestCode, message));
    if (window && IsWindow(window)) {
        if (isClientMouseMessage(message)) {
            POINT client = screenPoint;
            ScreenToClient(window, &client);
            SendMessageA(window, message, mouseKeyFlags(), MAKELPARAM(client.x, client.y));
        } else {
            SendMessageA(window, message, hitTestCode, MAKELPARAM(screenPoint.x, screenPoint.y));
        }
    }
    tell(InputStage::Done, message, false);
    return false;
}

// The keystroke flags of Windows: repeat count (bits 0-15), context code (29, Alt held), previous key
// state (30) and transition state (31, set on release). A release always has repeat 1 and bit 30 set.
bool injectKey(int virtualKey, bool down, WORD repeatCount) {
    if (!validKey(virtualKey)) return false;
    InputScope scope;
    bool wasDown, altHeld;
    {
        std::lock_guard<std::mutex> lock(inputMutex);
        BYTE& state = keys[virtualKey];
        wasDown = state & downBit;
        if (down)
            state = static_cast<BYTE>((wasDown ? state : state ^ toggleBit) | downBit);
        else
            state = static_cast<BYTE>(state & ~downBit);
        altHeld = (keys[VK_MENU] & downBit) || virtualKey == VK_MENU;
    }
    DWORD flags = down ? (repeatCount ? repeatCount : 1) : 1;
    if (altHeld) flags |= 1u << 29;
    if (!down || wasDown) flags |= 1u << 30;
    if (!down) flags |= 1u << 31;
    LPARAM lParam = static_cast<LPARAM>(flags);
    UINT message = altHeld ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
    tell(InputStage::Hooks, message, false);
    if (callHooks(WH_KEYBOARD, HC_ACTION, static_cast<WPARAM>(virtualKey), lParam) != 0) {
        tell(InputStage::Done, message, true);
        return true;
    }
    tell(InputStage::Delivery, message, false);
    HWND focus = GetFocus();
    if (focus && IsWindow(focus)) SendMessageA(focus, message, static_cast<WPARAM>(virtualKey), lParam);
    tell(InputStage::Done, message, false);
    return false;
}

void onInputStage(std::function<void(InputStage stage, UINT message, bool swallowed)> observer) {
    stageObserver() = std::move(observer);
}

void injectIdle() {
    callHooks(WH_FOREGROUNDIDLE, HC_ACTION, 0, 0);
}

}  // namespace win32sim
