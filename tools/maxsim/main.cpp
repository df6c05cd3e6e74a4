// maxsim [--plugin FILE] [--config DIR] [--release N] [--camera] [SCRIPT]...
//
// Starts a 3ds Max session (main window, toolbars, view panel with four viewports, Track View, track bar,
// time slider, UV editor, schematic view), loads the plug-in as 3ds Max does, plays the scripts of input
// events in order (standard input when SCRIPT is "-") and prints the trace of what the plug-in did. A
// script that cannot be played ends the session.
// The plug-in defaults to VorlundMax.so of this build; the configuration folder to a fresh temporary one;
// the release to 11 (3ds Max 2009); a release below 100 counts in thousands (6 is 6000). The version word
// holds the release in 16 bits, so it goes up to 65535.
#include "script.h"

#include "resources/resource.h"

#include <maxsim/host.h>
#include <win32sim/driver.h>

#include <linux/limits.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

std::string defaultPlugin() {
    char buffer[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return "VorlundMax.so";
    std::filesystem::path exe(std::string(buffer, static_cast<size_t>(n)));
    return (exe.parent_path().parent_path() / "lib" / "VorlundMax.so").string();
}

int usage() {
    std::cerr << "usage: maxsim [--plugin FILE] [--config DIR] [--release N] [--camera] [SCRIPT]...\n";
    return 2;
}

const long long highestRelease = 0xFFFF;

// The release as 3ds Max numbers it, or 0 when the text is not a whole number in range.
int parseRelease(const char* text) {
    if (!isdigit(static_cast<unsigned char>(*text))) return 0;
    errno = 0;
    char* end = nullptr;
    long long release = strtoll(text, &end, 10);
    if (errno == ERANGE || *end || release <= 0) return 0;
    if (release < 100) release *= 1000;
    return release <= highestRelease ? static_cast<int>(release) : 0;
}

// The plug-in's cursors by the names its resource header gives them, for the trace.
void nameThePluginsCursors(const std::string& plugin) {
#define VORLUND_CURSOR(id) {id, #id}
    const std::pair<int, const char*> cursors[] = {
        VORLUND_CURSOR(IDC_CURSOR_SELECT_MINUS), VORLUND_CURSOR(IDC_CURSOR_SELECT_PLUS),
        VORLUND_CURSOR(IDC_CURSOR_SELECT_TOGGLE), VORLUND_CURSOR(IDC_CURSOR_ORBIT),
        VORLUND_CURSOR(IDC_CURSOR_PAN),           VORLUND_CURSOR(IDC_CURSOR_ZOOM),
        VORLUND_CURSOR(IDC_CURSOR_NO_ENTRY),      VORLUND_CURSOR(IDC_CURSOR_TIME_SCRUB)};
#undef VORLUND_CURSOR
    std::string module = std::filesystem::path(plugin).filename().string();
    for (const auto& [id, name] : cursors) maxsim::nameCursor(module + "#" + std::to_string(id), module + " " + name);
}

// The trace as printed: each script line with what followed it. The line says when the hooks swallowed
// its input, and 3ds Max's receipt of input the hooks let through is not repeated after it; script lines
// that nothing followed share one line, and so do the trace lines after a script line, while the line
// stays short; a cursor is named only when it changes. So a drag's steps are not repeated, and what the
// plug-in did still follows the line that caused it, in order.
class TracePrinter {
  public:
    void line(const std::string& text) {
        if (text == "  (swallowed by the hooks)") {
            swallowed_ = true;
            return;
        }
        if (text.rfind("  cursor ", 0) == 0 && text.rfind("  cursor now at ", 0) != 0) {
            if (text == cursor_) return;
            cursor_ = text;
        }
        if (text.rfind("> ", 0) == 0) {
            startBlock(text);
        } else if (text.rfind("  ", 0) == 0 && !header_.empty()) {
            body_.push_back(text);
        } else {
            flush();
            std::cout << text << "\n";
        }
    }
    void flush() {
        dropOwnInput();
        print();
    }

  private:
    static constexpr size_t kWidth = 110;
    static constexpr const char* kSwallowed = "  (swallowed by the hooks)";

    void print() {
        if (!header_.empty())
            std::cout << header_ << (swallowed_ ? kSwallowed : "") << "\n";
        // What followed shares lines too, in order, "; " between.
        std::string shared;
        for (const std::string& text : body_) {
            if (!shared.empty() && shared.size() + text.size() <= kWidth) {
                shared += ";" + text.substr(1);
                continue;
            }
            if (!shared.empty()) std::cout << shared << "\n";
            shared = text;
        }
        if (!shared.empty()) std::cout << shared << "\n";
        std::cout.flush();
        header_.clear();
        body_.clear();
        swallowed_ = false;
    }
    void startBlock(const std::string& text) {
        dropOwnInput();
        // The line before had nothing after it: this one joins it while the line stays short.
        lastLine_ = text.substr(2);
        const std::string swallowed = swallowed_ ? kSwallowed : "";
        if (!header_.empty() && body_.empty() && header_.size() + swallowed.size() + text.size() <= kWidth) {
            header_ += swallowed + "  " + text;
            swallowed_ = false;
            return;
        }
        print();
        header_ = text;
    }
    // The message that 3ds Max's window got for the script line's own key or button, when the hooks let it
    // through: the first such message after the line.
    void dropOwnInput() {
        if (swallowed_ || header_.empty()) return;
        const std::string& last = lastLine_;
        std::string message;
        if (last.rfind("key down ", 0) == 0) message = "KEYDOWN ";
        if (last.rfind("key up ", 0) == 0) message = "KEYUP ";
        for (const char* button : {"left", "middle", "right"})
            for (const char* kind : {"down", "up"})
                if (last.rfind(std::string("mouse ") + kind + " " + button + " ", 0) == 0)
                    message = std::string(1, static_cast<char>(toupper(button[0]))) + "BUTTON" +
                              (kind[0] == 'd' ? "DOWN " : "UP ");
        if (message.empty()) return;
        for (auto it = body_.begin(); it != body_.end(); ++it) {
            if (it->rfind("  input   -> ", 0) != 0) continue;
            if (it->find(" WM_" + message) != std::string::npos ||
                it->find(" WM_SYS" + message) != std::string::npos)
                body_.erase(it);
            return;
        }
    }

    std::string header_, lastLine_, cursor_;
    std::vector<std::string> body_;
    bool swallowed_ = false;
};

TracePrinter& trace() {
    static TracePrinter printer;
    return printer;
}

void playFile(const std::string& scriptPath, int& status) {
    if (scriptPath == "-") {
        status = playScript(std::cin, "<stdin>") ? 0 : 1;
        return;
    }
    std::ifstream in(scriptPath);
    if (!in) {
        std::cerr << "maxsim: cannot read " << scriptPath << "\n";
        status = 1;
        return;
    }
    status = playScript(in, scriptPath) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string plugin = defaultPlugin(), configDir;
    std::vector<std::string> scripts;
    maxsim::HostConfig config;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == "--plugin" && hasValue) {
            plugin = argv[++i];
        } else if (arg == "--config" && hasValue) {
            configDir = argv[++i];
        } else if (arg == "--release" && hasValue) {
            const char* value = argv[++i];
            config.release = parseRelease(value);
            if (!config.release) {
                std::cerr << "maxsim: --release " << value << ": not a release (1 to " << highestRelease / 1000
                          << " in thousands, or 100 to " << highestRelease << ")\n";
                return 2;
            }
        } else if (arg == "--camera") {
            config.cameraView = true;
        } else if (!arg.empty() && arg[0] == '-' && arg != "-") {
            return usage();
        } else {
            scripts.push_back(arg);
        }
    }
    std::string temporary;
    if (configDir.empty()) {
        char pattern[] = "/tmp/maxsim-config-XXXXXX";
        if (!mkdtemp(pattern)) {
            std::cerr << "maxsim: cannot make a configuration folder\n";
            return 1;
        }
        configDir = temporary = pattern;
    }
    config.configDir = configDir;

    maxsim::onTrace([](const std::string& line) { trace().line(line); });
    maxsim::startHost(config);
    nameThePluginsCursors(plugin);
    trace().line("3ds Max release " + std::to_string(config.release) + ", configuration folder " + configDir);
    trace().line("> load " + std::filesystem::path(plugin).filename().string());
    maxsim::Plugin loaded = maxsim::loadPlugin(plugin);
    int status = 0;
    if (!loaded.error.empty()) {
        std::cerr << "maxsim: " << plugin << ": " << loaded.error << "\n";
        status = 1;
    } else if (!scripts.empty()) {
        // The help popup that the first start shows is closed, as a user would, before the scripts run.
        if (HWND popup = FindWindowExA(nullptr, nullptr, "#32770", "Navora for 3ds Max")) {
            trace().line("> close the help popup");
            win32sim::clickDialogControl(popup, IDOK);
        }
        // Whatever goes wrong while playing, the temporary folder below still goes.
        try {
            for (size_t i = 0; i < scripts.size() && status == 0; ++i) playFile(scripts[i], status);
        } catch (const std::exception& e) {
            std::cerr << "maxsim: " << e.what() << "\n";
            status = 1;
        }
    }
    trace().flush();
    if (!temporary.empty()) std::filesystem::remove_all(temporary);
    // The plug-in stays loaded until the process ends, as in 3ds Max.
    _exit(status);
}
