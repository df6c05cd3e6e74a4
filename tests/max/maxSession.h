// A 3ds Max session with VorlundMax linked into the test program: a fresh host with its own configuration
// folder, the plug-in started as 3ds Max starts it, and helpers that inject input and read back what the
// plug-in sent.
#pragma once

#include "frame/classDesc.h"
#include "frame/maxGlobals.h"
#include "navigation/navigationState.h"
#include "navigation/windowHelpers.h"

#include <maxsim/host.h>
#include <win32sim/driver.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

extern "C" ClassDesc* LibClassDesc(int i);

struct Sent {
    HWND window;
    UINT message;
    WPARAM wParam;
    bool operator==(const Sent& o) const {
        return window == o.window && message == o.message && wParam == o.wParam;
    }
};

inline std::ostream& operator<<(std::ostream& out, const Sent& s) {
    return out << maxsim::windowName(s.window) << " " << maxsim::messageName(s.message) << " " << s.wParam;
}

class MaxSession : public ::testing::Test {
  protected:
    void SetUp() override {
        configDir = std::filesystem::temp_directory_path() /
                    ("vorlund-max-" + std::to_string(getpid()) + "-" + std::to_string(counter()++));
        std::filesystem::create_directories(configDir);
        config.configDir = configDir.string();
    }
    void TearDown() override {
        std::filesystem::remove_all(configDir);
        resetSessionState();
    }

    // Starts host and plug-in; the help popup stays closed unless the test wants it.
    void start(bool popupAtStart = false) {
        if (!popupAtStart) writeIni("navoraPopup", "");
        maxsim::startHost(config);
        plugin = maxsim::startPlugin(LibClassDesc(0));
        ASSERT_TRUE(plugin.error.empty()) << plugin.error;
        maxsim::clearMessages();
        maxsim::clearTrace();
        // What earlier cases sent and showed through the Win32 stand-in is not this session's.
        win32sim::clearSentInputs();
        win32sim::clearCursorsSet();
    }

    std::string iniPath() const { return (configDir / "Vorlund.ini").string(); }
    void writeIni(const std::string& key, const std::string& value) {
        WritePrivateProfileStringA("main", key.c_str(), value.c_str(),
                                   (configDir.string() + "\\Vorlund.ini").c_str());
    }

    // Mouse input at a client point of the window; answers whether the hooks swallowed it.
    bool mouse(UINT message, HWND window, int x, int y) {
        POINT p = maxsim::screenPoint(window, x, y);
        return win32sim::injectMouse(message, p, window);
    }
    bool mouseAtScreen(UINT message, HWND window, POINT screen) {
        return win32sim::injectMouse(message, screen, window);
    }
    void holdAlt(bool down) { win32sim::setKeyState(VK_MENU, down); }

    std::vector<Sent> sentByPlugin() const {
        std::vector<Sent> sent;
        for (const maxsim::Message& m : maxsim::messages())
            if (!m.fromInput) sent.push_back({m.window, m.message, m.wParam});
        return sent;
    }

    const maxsim::Windows& w() const { return maxsim::windows(); }

    // Runs an action of the plug-in's table as a hotkey would; answers the callback's result.
    BOOL runAction(int id) {
        ActionItem* item = GetCOREInterface()->GetActionManager()->FindTable(0x737D5FB8)->GetAction(id);
        EXPECT_NE(item, nullptr) << id;
        BOOL result = item ? item->ExecuteAction() : FALSE;
        win32sim::runQueued();
        return result;
    }
    // The cursor rests on a client point of the window.
    void cursorAt(HWND window, int x, int y) {
        POINT p = maxsim::screenPoint(window, x, y);
        SetCursorPos(p.x, p.y);
    }
    void holdKey(int key, bool down) { win32sim::setKeyState(key, down); }
    // The last cursor set: "#<id>" for one of the plug-in's, "IDC_ARROW" ..., "" when none was set.
    std::string lastCursor() const {
        std::vector<std::string> set = win32sim::cursorsSet();
        if (set.empty()) return "";
        size_t hash = set.back().find('#');
        return hash == std::string::npos ? set.back() : set.back().substr(hash);
    }

    maxsim::HostConfig config;
    maxsim::Plugin plugin;
    std::filesystem::path configDir;

    // How many cases of this process have set up a session so far, the current one included.
    static int sessionsSetUp() { return counter(); }

  private:
    // 3ds Max runs one session per process, so VorlundMax never sees its session state after a Start of
    // its own: a case may end in the middle of a gesture, a nudge or a scrub, with keys held or the sheet
    // open. Puts that state back as the load left it; the options come back from the file at Start.
    static void resetSessionState() {
        gestureWindowKind = orbiting = zooming = panning = navBlocked = gestureButtons = altRepressed = 0;
        zoomVirtualCursor = zoomLastCursor = POINT{0, 0};
        zoomWrapPending = 0;
        paintDeformButton = nullptr;
        quickXformActive = quickXformKind = shiftCloneActive = 0;
        ctrlClickActive = shiftClickActive = ctrlShiftClickActive = selectModeNotPushed = 0;
        previousLockBits = gizmoWasShown = 0;
        scrubThumbPos = scrubLastCursor = POINT{0, 0};
        scrubWrapped = 0;
        stickySnapId = nudgeActive = nudgeMacroRecorderState = nudgeGizmoHidden = 0;
        nudgeStartTick = 0;
        timeScrubState = selectionLockBits = 0;
        optionsSheet = helpPopup = nullptr;  // their windows went with the session
        optionsPageOpen = 0;
        lastFocusedViewport = nullptr;
        win32sim::clearKeyState();
    }
    static int& counter() {
        static int n = 0;
        return n;
    }
};
