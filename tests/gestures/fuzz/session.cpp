/*
 * Runs one script in a child process and sorts what it left behind into an Outcome. playScript
 * makes a fresh folder for the script, the preferences and the captured output, forks, polls until
 * the child ends or its time is up, then reads both output files and removes the folder. The tests
 * on that output form a priority order in which the first match names the invariant, so moving one
 * changes how a session with several symptoms is reported.
 */
#include "session.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

extern char** environ;

namespace gesturefuzz {

namespace {

// A file that is missing or empty gives "", so a child that ended before opening its output files
// is still classified.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first line of `text` holding `part`, or "".
std::string lineWith(const std::string& text, const std::string& part) {
    const size_t at = text.find(part);
    if (at == std::string::npos) return "";
    const size_t start = text.rfind('\n', at);
    const size_t end = text.find('\n', at);
    return text.substr(
        start == std::string::npos ? 0 : start + 1,
        (end == std::string::npos ? text.size() : end) - (start == std::string::npos ? 0 : start + 1));
}

}  // namespace

Outcome playScript(const SessionSettings& settings, const std::string& script) {
    return playScript(settings, script, nullptr);
}

Outcome playScript(const SessionSettings& settings, const std::string& script, std::string* output) {
    namespace fs = std::filesystem;
    Outcome outcome;
    std::string base = settings.workDir.empty() ? fs::temp_directory_path().string() : settings.workDir;
    fs::create_directories(base);
    std::string pattern = base + "/session-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    // mkdtemp writes the chosen name over the X's, so it needs a writable, NUL-terminated buffer.
    name.push_back('\0');
    if (!mkdtemp(name.data())) {
        // Reported as "script", which sameFailure never matches, so the shrinker cannot take a
        // candidate that was not played.
        outcome = {"script", std::string("cannot make a session folder in ") + base, 0, 0};
        return outcome;
    }
    const std::string dir = name.data();
    const std::string scriptFile = dir + "/gesture.txt", outFile = dir + "/out.txt",
                      errFile = dir + "/err.txt";
    std::ofstream(scriptFile) << script;
    const std::string load = "loadPlugin \"" + settings.checker + "\"";
    const std::string prefs = dir + "/prefs";

    // Everything the child needs is made before the fork: between fork and exec a threaded program may
    // only make system calls. No picture is taken, so llvmpipe serves: it starts in a tenth of
    // softpipe's time and memory.
    std::vector<std::string> environment;
    bool driverSet = false;
    for (char** e = environ; *e; ++e) {
        environment.push_back(*e);
        driverSet = driverSet || std::strncmp(*e, "GALLIUM_DRIVER=", 15) == 0;
    }
    if (!driverSet) environment.push_back("GALLIUM_DRIVER=llvmpipe");
    // Several sessions run at once: each draws on its own thread rather than starting one per core.
    if (!std::getenv("LP_NUM_THREADS")) environment.push_back("LP_NUM_THREADS=0");
    std::vector<char*> envp;
    // These pointers lead into the strings of `environment`, which must not grow or change from
    // here until execve.
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = {settings.mayasim, "--prefs", prefs, "-c", load, "--input", scriptFile};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        // The session's own process group, so that a hang takes the X server it may have started with it.
        setpgid(0, 0);
        // The child leaves by _exit, which runs none of the parent's exit handlers and flushes
        // none of its copied stream buffers. Codes 126 and 127 reach the "script" message as the
        // exit status.
        if (chdir(dir.c_str()) != 0) _exit(126);
        const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(err, 2);
        // execve searches no PATH and the working folder has changed by now, so settings.mayasim
        // has to be an absolute path.
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    int status = 0;
    bool timedOut = false;
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (elapsed > settings.timeoutSeconds) {
            // The negative pid reaches the whole group; the second kill covers a child that has
            // not yet run setpgid. The waitpid after them reaps the child, which would otherwise
            // stay a zombie.
            kill(-pid, SIGKILL);
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::string out = readAll(outFile), err = readAll(errFile);
    if (output) *output = out;

    const std::string failLine = lineWith(err, "GESTURE-FAIL ");
    const std::string done = lineWith(err, "GESTURE-DONE ");
    std::string sanitizer = lineWith(err, "ERROR: AddressSanitizer");
    if (sanitizer.empty()) sanitizer = lineWith(err, "ERROR: LeakSanitizer");
    if (sanitizer.empty()) sanitizer = lineWith(err, "runtime error:");
    // The checker's own report wins even when the session then crashed or hung. "GESTURE-FAIL undo
    // step 7 (click): ..." gives invariant "undo", message "step 7 (click): ..." and steps 7; the
    // 13 is the length of the mark with its space.
    if (!failLine.empty()) {
        std::istringstream words(failLine.substr(failLine.find("GESTURE-FAIL ") + 13));
        words >> outcome.invariant;
        std::getline(words, outcome.message);
        if (!outcome.message.empty() && outcome.message[0] == ' ') outcome.message.erase(0, 1);
        std::istringstream step(outcome.message);
        std::string word;
        step >> word >> outcome.steps;
    } else if (!sanitizer.empty()) {
        outcome.invariant = "sanitizer";
        outcome.message = sanitizer;
    } else if (timedOut) {
        outcome.invariant = "hang";
        outcome.message = "the session did not end within " + std::to_string(settings.timeoutSeconds) + " s";
    } else if (WIFSIGNALED(status)) {
        outcome.invariant = "crash";
        outcome.message = std::string("the session died of signal ") + std::to_string(WTERMSIG(status)) +
                          " (" + strsignal(WTERMSIG(status)) + ")";
    } else if (out.find("Dialog 503") != std::string::npos) {
        outcome.invariant = "incident";
        outcome.message = "the incident report opened: " + lineWith(out, "Dialog 503");
    } else if (!done.empty()) {
        // The invariant stays "", which means success; the exit status is not looked at once the
        // end mark is there.
        outcome.steps = std::atoi(done.c_str() + done.find("GESTURE-DONE ") + 13);
    } else {
        // A line that could not be played stops the script ("gesture.txt:LINE: reason").
        std::string reason = lineWith(err, "gesture.txt:");
        if (reason.empty())
            reason = "the script stopped before its end (exit status " +
                     std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ")";
        outcome.invariant = "script";
        outcome.message = reason;
    }
    // With an error code, remove_all does not throw on a file system error, so a failed clean-up
    // cannot lose the outcome.
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    return outcome;
}

}  // namespace gesturefuzz
