// Script lines (words separated by blanks; "#" starts a comment):
//   key down|up NAME              NAME: alt, ctrl, shift, left, right, up, down, or a letter or digit
//   mouse down|up left|middle|right WINDOW X Y
//   mouse move WINDOW X Y         X Y: client coordinates of WINDOW ("screen" for screen coordinates);
//                                 while a button is held the window of its press gets the input
//   hotkey WINDOW X Y ID          the cursor rests there and 3ds Max runs accelerator command ID
//   action ID                     runs action ID of the plug-in's table, as a hotkey or menu would
//   select COUNT                  COUNT nodes are selected
//   node none|selected|unselected what a left press in a viewport picks: no node, or one in or out of the
//                                 selection
//   note TEXT                     prints TEXT in the trace
// Points must lie on the virtual screen; a line with words left over, or any other line the reader cannot
// take, stops the script with FILE:LINE: cannot read.
#include "script.h"

#include <maxsim/host.h>
#include <win32sim/driver.h>

#include <iostream>
#include <sstream>

namespace {

int keyCode(const std::string& name) {
    if (name == "alt") return VK_MENU;
    if (name == "ctrl") return VK_CONTROL;
    if (name == "shift") return VK_SHIFT;
    if (name == "left") return VK_LEFT;
    if (name == "right") return VK_RIGHT;
    if (name == "up") return VK_UP;
    if (name == "down") return VK_DOWN;
    if (name.size() == 1 && isalnum(static_cast<unsigned char>(name[0])))
        return toupper(static_cast<unsigned char>(name[0]));
    return -1;
}

UINT buttonMessage(const std::string& button, bool down) {
    if (button == "left") return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    if (button == "middle") return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    if (button == "right") return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    return 0;
}

bool onVirtualScreen(POINT p) {
    long left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    long width = GetSystemMetrics(SM_CXVIRTUALSCREEN), height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    return p.x >= left && p.x < left + width && p.y >= top && p.y < top + height;
}

bool readPoint(std::istringstream& words, const std::string& window, POINT& screen) {
    int x, y;
    if (!(words >> x >> y)) return false;
    if (window == "screen") {
        screen = {x, y};
    } else {
        HWND h = maxsim::windowNamed(window);
        if (!h) return false;
        screen = maxsim::screenPoint(h, x, y);
    }
    return onVirtualScreen(screen);
}

// True when nothing but blanks is left of the line.
bool atEnd(std::istringstream& words) {
    std::string more;
    return !(words >> more);
}

// While a button is held, mouse input goes to the window that got the press, as 3ds Max captures the
// mouse for its drags.
HWND captureWindow = nullptr;
int buttonsHeld = 0;

std::string describe(POINT p) {
    return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
}

bool mouse(std::istringstream& words, const std::string& line) {
    std::string kind, button, window;
    words >> kind;
    UINT message = WM_MOUSEMOVE;
    if (kind == "down" || kind == "up") {
        words >> button;
        message = buttonMessage(button, kind == "down");
        if (!message) return false;
    } else if (kind != "move") {
        return false;
    }
    words >> window;
    POINT screen;
    if (!readPoint(words, window, screen) || !atEnd(words)) return false;
    HWND target = captureWindow ? captureWindow : WindowFromPoint(screen);
    if (kind == "down" && buttonsHeld++ == 0) captureWindow = target;
    if (kind == "up" && buttonsHeld > 0 && --buttonsHeld == 0) captureWindow = nullptr;
    // Which window gets the point, and where it lies on the screen, when the line does not say so itself.
    const std::string where = maxsim::windowName(target);
    if (where == window)
        maxsim::note("> " + line);
    else if (window == "screen")
        maxsim::note("> " + line + "  [" + where + "]");
    else
        maxsim::note("> " + line + "  [screen " + describe(screen) + ", " + where + "]");
    if (win32sim::injectMouse(message, screen, target)) maxsim::note("  (swallowed by the hooks)");
    POINT cursor;
    GetCursorPos(&cursor);
    if (cursor.x != screen.x || cursor.y != screen.y) maxsim::note("  cursor now at " + describe(cursor));
    return true;
}

bool key(std::istringstream& words, const std::string& line) {
    std::string direction, name;
    words >> direction >> name;
    int vk = keyCode(name);
    if (vk < 0 || (direction != "down" && direction != "up") || !atEnd(words)) return false;
    maxsim::note("> " + line);
    if (win32sim::injectKey(vk, direction == "down")) maxsim::note("  (swallowed by the hooks)");
    return true;
}

bool hotkey(std::istringstream& words, const std::string& line) {
    std::string window;
    words >> window;
    POINT screen;
    int id;
    if (!readPoint(words, window, screen) || !(words >> id) || !atEnd(words)) return false;
    maxsim::note("> " + line);
    SetCursorPos(screen.x, screen.y);
    SendMessageA(maxsim::windows().main, WM_COMMAND, MAKEWPARAM(id, 1), 0);
    win32sim::runQueued();
    return true;
}

bool action(std::istringstream& words, const std::string& line) {
    int id;
    if (!(words >> id) || !atEnd(words)) return false;
    maxsim::note("> " + line);
    ActionTable* table = GetCOREInterface()->GetActionManager()->FindTable(0x737D5FB8);
    ActionItem* item = table ? table->GetAction(id) : nullptr;
    if (!item) {
        maxsim::note("  no such action");
        return true;
    }
    item->ExecuteAction();
    win32sim::runQueued();
    return true;
}

bool select(std::istringstream& words, const std::string& line) {
    int count;
    if (!(words >> count) || count < 0 || !atEnd(words)) return false;
    maxsim::note("> " + line);
    maxsim::setSelNodeCount(count);
    return true;
}

bool node(std::istringstream& words, const std::string& line) {
    std::string which;
    words >> which;
    if ((which != "none" && which != "selected" && which != "unselected") || !atEnd(words)) return false;
    maxsim::note("> " + line);
    maxsim::setNodeUnderCursor(which != "none", which == "selected");
    return true;
}

bool note(std::istringstream& words) {
    std::string text;
    std::getline(words >> std::ws, text);
    if (text.empty()) return false;
    maxsim::note("# " + text);
    return true;
}

// The line without its comment and without blanks at either end.
std::string trimmed(const std::string& line) {
    std::string text = line.substr(0, line.find('#'));
    size_t first = text.find_first_not_of(" \t\r\v\f");
    if (first == std::string::npos) return {};
    size_t last = text.find_last_not_of(" \t\r\v\f\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

bool playScript(std::istream& in, const std::string& name) {
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::string text = trimmed(line);
        std::istringstream words(text);
        std::string command;
        if (!(words >> command)) continue;
        bool ok = false;
        if (command == "mouse")
            ok = mouse(words, text);
        else if (command == "key")
            ok = key(words, text);
        else if (command == "hotkey")
            ok = hotkey(words, text);
        else if (command == "action")
            ok = action(words, text);
        else if (command == "select")
            ok = select(words, text);
        else if (command == "node")
            ok = node(words, text);
        else if (command == "note")
            ok = note(words);
        if (!ok) {
            std::cerr << name << ":" << number << ": cannot read: " << line << "\n";
            return false;
        }
    }
    return true;
}
