// Windows a test makes through the driver, destroyed with their children when the test ends: the window
// table is the process's, and the next test of the same program must find only its own windows.
#pragma once

#include <win32sim/driver.h>

#include <vector>

class MadeWindows {
  public:
    MadeWindows() = default;
    MadeWindows(const MadeWindows&) = delete;
    MadeWindows& operator=(const MadeWindows&) = delete;
    ~MadeWindows() { destroyAll(); }

    HWND make(const win32sim::WindowSpec& spec) {
        HWND window = win32sim::createWindow(spec);
        made_.push_back(window);
        return window;
    }

    // Newest first; a window the test destroyed already, or one that went with its parent, is skipped.
    void destroyAll() {
        for (auto it = made_.rbegin(); it != made_.rend(); ++it)
            if (*it && IsWindow(*it)) win32sim::destroyWindow(*it);
        made_.clear();
        win32sim::setFocus(nullptr);
        win32sim::setForegroundWindow(nullptr);
    }

  private:
    std::vector<HWND> made_;
};
