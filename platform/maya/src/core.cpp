// The host's core state, built on first use and never destroyed: plug-in destructors and the
// texture watcher thread may still reach it while the process exits.
#include "core.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "messages.h"
#include "scene/scene_commands.h"
#include "undo.h"
#include "view_access.h"

namespace mayasim {
namespace detail {

namespace {

struct Sink : mel::OutputSink {
    void error(const std::string& text) override { show(LineKind::Error, text); }
    void warning(const std::string& text) override { show(LineKind::Warning, text); }
    void info(const std::string& text) override { show(LineKind::Info, text); }
    void print(const std::string& text) override { show(LineKind::Print, text); }
};

struct IdleEntry {
    std::string text;
    bool display;
};

struct Core {
    std::unique_ptr<mel::Interpreter> interp;
    Sink sink;
    std::function<void(const std::string&)> output;
    bool firingOutputCallbacks = false;

    std::vector<Invocation*> invocations;
    mel::Value scratchResult;
    std::vector<bool> undoEnabled;
    int melDepth = 0;
    std::vector<std::function<void()>> deferredDeletes;

    std::mutex logMutex;  // the logs and the idle queue are written from any thread
    std::vector<std::string> melLog;
    std::vector<ExecRecord> execLog;
    FILE* melLogFile = nullptr;
    std::deque<IdleEntry> idle;

    HostOptions options;
    bool started = false;
    std::string prefsPath;
};

Core& core() {
    static Core* c = new Core;
    return *c;
}

std::string escapeLineBreaks(const std::string& text) {
    std::string r;
    for (char ch : text) {
        if (ch == '\n')
            r += "\\n";
        else
            r += ch;
    }
    return r;
}

MCommandMessage::MessageType messageType(LineKind kind) {
    switch (kind) {
        case LineKind::History:
            return MCommandMessage::kHistory;
        case LineKind::Print:
            return MCommandMessage::kDisplay;
        case LineKind::Info:
            return MCommandMessage::kInfo;
        case LineKind::Warning:
            return MCommandMessage::kWarning;
        case LineKind::Error:
            return MCommandMessage::kError;
        case LineKind::Result:
            return MCommandMessage::kResult;
    }
    return MCommandMessage::kInfo;
}

}  // namespace

mel::Interpreter& interp() {
    Core& c = core();
    if (!c.interp) {
        c.interp = std::make_unique<mel::Interpreter>();
        c.interp->setSink(&c.sink);
        c.interp->setCommandObserver([](const std::string& text) { fireCommandCallbacks(text); });
        registerUndoCommands(*c.interp);
        registerPluginCommands(*c.interp);
        registerContextCommands(*c.interp);
        registerHostCommands(*c.interp);
        registerSceneCommands(*c.interp);
        registerInputCommands(*c.interp);
        usePrefsFile(defaultPrefsDir() + "/userPrefs.mel");
    }
    return *c.interp;
}

void showHostLine(const std::string& text) {
    Core& c = core();
    if (c.output) {
        c.output(text);
    } else {
        std::fputs(text.c_str(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
}

void show(LineKind kind, const std::string& text) {
    Core& c = core();
    std::string body = text;
    // A message that ends its own line does not get a second line break.
    if (!body.empty() && body.back() == '\n') body.pop_back();
    std::string line;
    switch (kind) {
        case LineKind::Error:
            line = "// Error: " + body;
            break;
        case LineKind::Warning:
            line = "// Warning: " + body;
            break;
        case LineKind::Result:
            line = "// Result: " + body;
            break;
        default:
            line = body;
            break;
    }
    // An error shown while commands run inside commands (a plug-in command running MEL that runs
    // another) tells why each of them failed: none adds a reason-less error of its own.
    if (kind == LineKind::Error)
        for (Invocation* running : c.invocations) running->errorShown = true;
    showHostLine(line);
    // A callback that shows text itself must not be called again for that text.
    if (!c.firingOutputCallbacks) {
        c.firingOutputCallbacks = true;
        fireCommandOutput(body, messageType(kind));
        c.firingOutputCallbacks = false;
    }
}

InvocationScope::InvocationScope() {
    core().invocations.push_back(&frame_);
}
InvocationScope::~InvocationScope() {
    core().invocations.pop_back();
}

mel::Value& currentResult() {
    Core& c = core();
    return c.invocations.empty() ? c.scratchResult : c.invocations.back()->result;
}

UndoEnabledScope::UndoEnabledScope(bool enabled) {
    core().undoEnabled.push_back(enabled);
}
UndoEnabledScope::~UndoEnabledScope() {
    core().undoEnabled.pop_back();
}
bool undoEnabledHere() {
    Core& c = core();
    return !c.undoEnabled.empty() && c.undoEnabled.back();
}

MStatus runMel(const std::string& text, mel::Value* result, bool display, bool undo) {
    Core& c = core();
    mel::Interpreter& in = interp();
    mel::Value r;
    bool ok;
    {
        UndoEnabledScope scope(undo);
        ++c.melDepth;
        if (display) show(LineKind::History, text);
        ok = in.execute(text, &r);
        if (display && ok && r.type != mel::Type::None) show(LineKind::Result, r.asString());
        --c.melDepth;
    }
    if (c.melDepth == 0) flushDeferredDeletes();
    if (result) *result = std::move(r);
    return ok ? MS::kSuccess : MS::kFailure;
}

void logMel(const std::string& prefix, const std::string& text) {
    Core& c = core();
    std::lock_guard<std::mutex> lock(c.logMutex);
    c.melLog.push_back(prefix + escapeLineBreaks(text));
    if (c.melLogFile) {
        std::fputs(c.melLog.back().c_str(), c.melLogFile);
        std::fputc('\n', c.melLogFile);
        std::fflush(c.melLogFile);
    }
}

void logExec(const std::string& text, bool display, bool undo, bool idle) {
    Core& c = core();
    std::lock_guard<std::mutex> lock(c.logMutex);
    c.execLog.push_back(ExecRecord{text, display, undo, idle});
}

void postIdle(const std::string& text, bool display) {
    Core& c = core();
    std::lock_guard<std::mutex> lock(c.logMutex);
    c.idle.push_back(IdleEntry{text, display});
}

void deleteLater(std::function<void()> deleter) {
    core().deferredDeletes.push_back(std::move(deleter));
}

void flushDeferredDeletes() {
    Core& c = core();
    while (!c.deferredDeletes.empty()) {
        std::vector<std::function<void()>> batch;
        batch.swap(c.deferredDeletes);
        for (auto& d : batch) d();
    }
}

const HostOptions& hostOptions() {
    return core().options;
}
bool hostStarted() {
    return core().started;
}
bool setHostStarted(bool started, const HostOptions& options, std::string* error) {
    Core& c = core();
    c.started = started;
    c.options = options;
    std::lock_guard<std::mutex> lock(c.logMutex);
    if (c.melLogFile) {
        std::fclose(c.melLogFile);
        c.melLogFile = nullptr;
    }
    if (started && !options.melLogFile.empty()) {
        c.melLogFile = std::fopen(options.melLogFile.c_str(), "w");
        if (!c.melLogFile) {
            if (error) *error = "Cannot open the MEL log " + options.melLogFile + ": " + std::strerror(errno);
            return false;
        }
        // What ran before the host started (plug-in static initialisers) belongs in the log too.
        for (const std::string& line : c.melLog) {
            std::fputs(line.c_str(), c.melLogFile);
            std::fputc('\n', c.melLogFile);
        }
        std::fflush(c.melLogFile);
    }
    return true;
}

void usePrefsFile(const std::string& path) {
    Core& c = core();
    mel::Interpreter& in = interp();
    if (path == c.prefsPath) return;
    c.prefsPath = path;
    mel::OptionVarStore& store = in.optionVars();
    store.clear();
    store.load(path);  // a missing file is a first start
    // Maya's preferences always hold the undo queue length.
    if (!store.exists("undoLength")) store.set("undoLength", mel::Value::ofInt(kDefaultUndoLength));
    // Maya's own preferences animate view changes unless the user turned it off.
    if (!store.exists("animateRoll")) store.set("animateRoll", mel::Value::ofInt(1));
    applyUndoPrefs();
}

std::string defaultPrefsDir() {
    if (const char* dir = std::getenv("MAYASIM_PREFS_DIR"); dir && *dir) return dir;
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.mayasim/prefs";
}

}  // namespace detail

// ------------------------------------------------------------------------------------------------
// Driver API parts that live on the core.

void setOutput(std::function<void(const std::string&)> output) {
    detail::core().output = std::move(output);
}

const std::vector<std::string>& melLog() {
    return detail::core().melLog;
}
const std::vector<ExecRecord>& execLog() {
    return detail::core().execLog;
}
void clearLogs() {
    detail::Core& c = detail::core();
    std::lock_guard<std::mutex> lock(c.logMutex);
    c.melLog.clear();
    c.execLog.clear();
}

mel::Interpreter& interpreter() {
    return detail::interp();
}

std::string prefsFile() {
    detail::interp();
    return detail::core().prefsPath;
}

size_t idleQueueLength() {
    detail::Core& c = detail::core();
    std::lock_guard<std::mutex> lock(c.logMutex);
    return c.idle.size();
}

void pumpIdle() {
    detail::Core& c = detail::core();
    // Idle work may queue more idle work; a command that always queues itself again must not hang
    // the driver, so the pump gives up after a generous number of runs.
    const int kMaxRuns = 100000;
    for (int runs = 0; runs < kMaxRuns; ++runs) {
        detail::IdleEntry e;
        bool empty;
        {
            std::lock_guard<std::mutex> lock(c.logMutex);
            empty = c.idle.empty();
            if (!empty) {
                e = std::move(c.idle.front());
                c.idle.pop_front();
            }
        }
        if (empty) {
            detail::flushDeferredDeletes();
            // Maya is idle: the views whose scene changed render; their callbacks may queue more work.
            detail::renderPendingViews();
            if (idleQueueLength() == 0) return;
            continue;
        }
        detail::runMel(e.text, nullptr, e.display, true);
    }
    detail::show(detail::LineKind::Warning, "The idle queue is still not empty after " +
                                                std::to_string(kMaxRuns) +
                                                " commands; the rest stays queued.");
}

}  // namespace mayasim
