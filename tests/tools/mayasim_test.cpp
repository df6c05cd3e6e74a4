// The mayasim host driver end to end: it loads the real plug-in the way Maya does and prints what
// Maya's script editor and dialogs would show.
#include <gtest/gtest.h>

#include "run_program.h"

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <re2/re2.h>

namespace {

// The arguments are taken by value because --prefs is put in front of them; the caller's list
// stays as it was. Sessions given the same folder share their preferences.
ProgramRun mayasim(const TempDir& prefs, std::vector<std::string> args) {
    args.insert(args.begin(), {"--prefs", prefs.path()});
    return runProgram(MAYASIM_EXE, args);
}

// Blank lines are kept as empty entries, so an index matches the line's position in the text. A
// final line break adds no extra entry.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Index of the first line at or after `from` that starts with `prefix`, or -1.
int findLine(const std::vector<std::string>& ls, const std::string& prefix, int from = 0) {
    // rfind with position 0 can match only at the start of the line, so a prefix in the middle of
    // a line does not count.
    for (int i = from; i < static_cast<int>(ls.size()); ++i)
        if (ls[i].rfind(prefix, 0) == 0) return i;
    return -1;
}

TEST(Mayasim, StartUpRunsTheBootstrapAndBuildsTheMenuInOrder) {
    TempDir prefs, work;
    std::string log = work.path() + "/mel.log";
    ProgramRun run = mayasim(prefs, {"--mel-log", log});
    ASSERT_EQ(run.exitCode, 0) << run.out;

    auto ls = lines(readFile(log));
    int decl = findLine(ls, "exec: global string $gVLInstallPath = \"");
    int source = findLine(ls, "source: ", decl + 1);
    int menu = findLine(ls, "exec: global string $gMainWindow; menu -parent $gMainWindow -label \"ZEM\" -tearOff true ZEMMenu",
                        source + 1);
    int second = findLine(ls, "exec: source \"", menu + 1);
    // These assertions must come before the lookups by index below, which would read outside the
    // vector for a step that was not found.
    ASSERT_GE(decl, 0) << readFile(log);
    ASSERT_GT(source, decl);
    ASSERT_GT(menu, source);
    ASSERT_GT(second, menu);
    EXPECT_NE(ls[source].find("/maya/vlInit.mel"), std::string::npos);
    EXPECT_NE(ls[second].find("/maya/vlInit.mel\"; vL_init;"), std::string::npos) << ls[second];
}

// The bootstrap's message box appears in the captured output as a "MessageBox:" line, so the test
// can read the text a user would see. The session then ends with status 1.
TEST(Mayasim, MissingInstallationShowsTheBootstrapMessageAndFails) {
    TempDir prefs;
    ProgramRun run = mayasim(prefs, {"--base", "/nonexistent"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find("MessageBox: ZEM: Cannot load vlInit.mel: ZEM: The vlInit.mel file could not be loaded. "
                           "Please reinstall ZEM and try again. If this issue persists, please contact us at http"),
              std::string::npos)
        << run.out;
}

TEST(Mayasim, UnloadingIsRefusedAndThePluginKeepsWorking) {
    TempDir prefs;
    // The second command runs although the first one fails. Its result of 1 shows that zemOpt is
    // still registered after the refused unload.
    ProgramRun run = mayasim(prefs, {"-c", "unloadPlugin VorlundMaya", "-c", "exists zemOpt"});
    EXPECT_NE(run.out.find("// Error: Dynamic unloading is not currently supported. Please uncheck \"auto load\" "
                           "and restart Maya."),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("// Result: 1"), std::string::npos) << run.out;
    EXPECT_EQ(run.exitCode, 1);  // the unload command itself failed
}

TEST(Mayasim, MissingResourceLibraryReportsOneIncident) {
    TempDir prefs;
    // Starts the session with one library made unavailable. The dialog must appear once: the
    // second search begins just past the first hit, so a repeated report fails the test.
    ProgramRun run = mayasim(prefs, {"--without-module", "MayaRes.dll"});
    EXPECT_EQ(run.exitCode, 1);
    auto first = run.out.find("Dialog 503: Vorlund: Unexpected Event");
    ASSERT_NE(first, std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Dialog 503:", first + 1), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("File: VorlundMayaCmd:"), std::string::npos) << run.out;
}

// --short-lists: the menu to its second level with the items under each submenu counted, the runtime
// commands as their number and the first five.
TEST(Mayasim, ShortListsShowTheFirstLevelsAndCounts) {
    TempDir prefs;
    ProgramRun full = mayasim(prefs, {"--show-menu", "ZEMMenu", "--show-runtime-commands", "ZEM"});
    // Same request as the full run plus --short-lists, so the two outputs can be compared.
    ProgramRun brief =
        mayasim(prefs, {"--show-menu", "ZEMMenu", "--show-runtime-commands", "ZEM", "--short-lists"});
    ASSERT_EQ(full.exitCode, 0) << full.out;
    ASSERT_EQ(brief.exitCode, 0) << brief.out;
    EXPECT_NE(full.out.find("\n    Object Display >\n      Hide (Toggle)\n"), std::string::npos) << full.out;
    EXPECT_NE(brief.out.find("\n    Object Display > (5 items)\n    View Display > ("), std::string::npos)
        << brief.out;
    // The full listing above proves that this third-level item exists, so its absence here comes
    // from the shortening.
    EXPECT_EQ(brief.out.find("Hide (Toggle)"), std::string::npos) << brief.out;

    int commands = 0, more = 0;
    ASSERT_TRUE(RE2::PartialMatch(full.out, R"(Runtime commands in category ZEM: (\d+)\n)", &commands)) << full.out;
    // With five commands or fewer there would be no remainder to count.
    ASSERT_GT(commands, 5);
    // The pattern wants exactly five command lines between the heading and the "... and N more"
    // line, so a listing of four or six does not match.
    ASSERT_TRUE(RE2::PartialMatch(brief.out,
                                  R"(Runtime commands in category ZEM: \d+\n(?:  vL_\w+  "[^"\n]*"\n){5})"
                                  R"(  \.\.\. and (\d+) more\n)",
                                  &more))
        << brief.out;
    // If the full run counted 40 commands, the short one would have to say 35 more.
    EXPECT_EQ(more, commands - 5);
}

// Calls runProgram directly, so the unknown flag is the only argument. Status 2 and the usage text
// tell a refused command line from a session that failed with 1.
TEST(Mayasim, BadCommandLineIsRefused) {
    ProgramRun run = runProgram(MAYASIM_EXE, {"--no-such-flag"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.out.find("usage: mayasim"), std::string::npos);
}

// Replaces what the file held. The stream closes before the function returns, so a program started
// next sees the whole text.
void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
}

// As in the script editor with echo on: each command, then what it printed and its result, if any.
TEST(Mayasim, EachCommandIsEchoedBeforeItsOutputAndOnlyResultsAreShown) {
    TempDir prefs;
    const std::vector<std::string> commands = {
        "global proc noResult() {}", "noResult()",         "noResult", "print(\"printed\\n\")",
        "optionVar -iv echoed 3",    "optionVar -q echoed"};
    std::vector<std::string> args;
    // Each command becomes a pair of arguments, "-c" and its text, so six commands make twelve
    // arguments.
    for (const std::string& c : commands) args.insert(args.end(), {"-c", c});
    ProgramRun run = mayasim(prefs, args);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    auto ls = lines(run.out);
    const int first = findLine(ls, commands[0]);
    ASSERT_GE(first, 0) << run.out;
    // Eight lines for six commands: only print adds a line of output, and only the optionVar query
    // adds a result. The procedure and the assignment show nothing but their echo.
    const std::vector<std::string> expected = {
        "global proc noResult() {}", "noResult()",          "noResult",    "print(\"printed\\n\")", "printed",
        "optionVar -iv echoed 3",    "optionVar -q echoed", "// Result: 3"};
    // The end is clamped to the output's size, so output that stops early shows up as a shorter
    // list in the failure message instead of reading past the vector.
    EXPECT_EQ(std::vector<std::string>(ls.begin() + first,
                                       ls.begin() + std::min(ls.size(), first + expected.size())),
              expected)
        << run.out;
}

// A session whose options cannot be kept, or whose MEL log cannot be written, fails and says why.
TEST(Mayasim, UnwritablePreferencesOrLogFailTheSession) {
    TempDir work;
    // The obstacles are a plain file used as a folder and a folder in the place of userPrefs.mel.
    // Unlike permission bits, they also stop a test that runs as root.
    writeFile(work.path() + "/file", "");
    ::mkdir((work.path() + "/folder").c_str(), 0755);
    ::mkdir((work.path() + "/folder/userPrefs.mel").c_str(), 0755);
    // Each expected error ends with the system's own text for the cause: a folder where a file
    // belongs, a file where a folder belongs, and a folder that does not exist.
    struct Case {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {{"--prefs", work.path() + "/folder", "-c", "optionVar -iv kept 1"},
         "// Error: Cannot save the preferences to " + work.path() + "/folder/userPrefs.mel: Is a directory"},
        {{"--prefs", work.path() + "/file/prefs"},
         "// Error: Cannot save the preferences to " + work.path() +
             "/file/prefs/userPrefs.mel: Not a directory"},
        {{"--prefs", work.path() + "/log", "--mel-log", work.path() + "/missing/mel.log"},
         "// Error: Cannot open the MEL log " + work.path() + "/missing/mel.log: No such file or directory"},
    };
    for (const Case& c : cases) {
        // The cases bring their own --prefs, so the helper that adds one is not used.
        ProgramRun run = runProgram(MAYASIM_EXE, c.args);
        EXPECT_EQ(run.exitCode, 1) << run.out;
        EXPECT_NE(run.out.find(c.error), std::string::npos) << run.out;
    }
    // The log's failure stops the start: nothing was loaded or run.
    ProgramRun run =
        runProgram(MAYASIM_EXE, {"--prefs", work.path() + "/log", "--mel-log", work.path() + "/no/log", "-c",
                                 "print \"unexpectedly-ran\\n\""});
    // Commands are echoed before they run, so the missing text shows that this one was neither
    // echoed nor executed.
    EXPECT_EQ(run.out.find("unexpectedly-ran"), std::string::npos) << run.out;
}

TEST(Mayasim, InputScriptsPlayInCommandLineOrderAndABadLineStopsTheSession) {
    TempDir prefs, work;
    std::string good = work.path() + "/good.txt", bad = work.path() + "/bad.txt";
    writeFile(good, "view persp 320 240\npress 10 10 left\nrelease 10 10\nmel print \"played\\n\"\n");
    writeFile(bad, "mel polyCube\npress 10\nmel print \"never\\n\"\n");

    // Commands and scripts are mixed on one command line and must play in the order given.
    ProgramRun run = mayasim(prefs, {"-c", "print \"first\\n\"", "--input", good});
    ASSERT_EQ(run.exitCode, 0) << run.out;
    auto ls = lines(run.out);
    // The gesture's lines share one line until something is printed.
    int first = findLine(ls, "first"),
        press = findLine(ls, "> view persp 320 240  > press 10 10 left  > release 10 10", first),
        played = findLine(ls, "played", press);
    EXPECT_GE(first, 0) << run.out;
    EXPECT_GT(press, first) << run.out;
    EXPECT_GT(played, press) << run.out;

    // The -c after the bad script must not run either; its echo alone would put "after" in the
    // output.
    run = mayasim(prefs, {"--input", bad, "-c", "print \"after\\n\""});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find(bad + ":2: usage: press X Y left|middle|right [shift] [ctrl] [alt]"), std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("never"), std::string::npos);
    EXPECT_EQ(run.out.find("after"), std::string::npos);

    // The script that just played is refused in batch mode at its first line, the one that opens a
    // view.
    run = mayasim(prefs, {"--batch", "--input", good});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find(good + ":1: needs the interactive host"), std::string::npos) << run.out;
}

}  // namespace

// A name that is no procedure, command or runtime command fails the command as Maya fails it; the
// Maya commands the stand-in only records still succeed.
TEST(Mayasim, UnknownCommandsFailAndSetTheExitStatus) {
    TempDir prefs;
    ProgramRun bad = mayasim(prefs, {"-c", "noSuchProcedure 1 2"});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.out.find("// Error: Cannot find procedure \"noSuchProcedure\".\n"), std::string::npos) << bad.out;
    // The query at the end must answer 1 after echo was switched on, so a command that is only
    // recorded still gives a usable result.
    ProgramRun recorded = mayasim(prefs, {"-c", "showHidden -all", "-c", "commandEcho -st on", "-c", "commandEcho -q -st"});
    EXPECT_EQ(recorded.exitCode, 0) << recorded.out;
    EXPECT_EQ(recorded.out.find("// Error"), std::string::npos) << recorded.out;
    EXPECT_NE(recorded.out.find("// Result: 1"), std::string::npos) << recorded.out;
}

namespace {

// The children of `parent` whose command name is `name` (from /proc/PID/stat: "pid (comm) state ppid").
std::vector<pid_t> childrenNamed(pid_t parent, const std::string& name) {
    std::vector<pid_t> found;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        // Entries of /proc that are no process have no stat file, and a process may end during the
        // scan. Both are passed over below when no parentheses are found.
        const std::string stat = readFile(entry.path().string() + "/stat");
        // A command name may itself contain spaces and parentheses, so it runs from the first "("
        // to the last ")". In "12 (a) b) S 1" the name is "a) b", the state S and the parent 1.
        // Linux cuts this name to 15 characters, so a longer `name` would find nothing.
        const size_t open = stat.find('('), close = stat.rfind(')');
        if (open == std::string::npos || close == std::string::npos) continue;
        std::istringstream rest(stat.substr(close + 1));
        char state = 0;
        pid_t ppid = 0;
        // atol stops at the space before the name, which leaves the process id that starts the
        // line.
        if (rest >> state >> ppid && ppid == parent && stat.substr(open + 1, close - open - 1) == name)
            found.push_back(static_cast<pid_t>(std::atol(stat.c_str())));
    }
    return found;
}

// Gone, or a zombie that nobody reaps (the process's parent died).
bool processEnded(pid_t pid) {
    const std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
    const size_t close = stat.rfind(')');
    // The state letter follows the last parenthesis. Zombies count as ended because the server's
    // new parent, after mayasim dies, may not collect it.
    return close == std::string::npos || stat.compare(close, 4, ") Z ") == 0;
}

}  // namespace

// Without a display to use, mayasim starts an X server of its own; it goes with mayasim however mayasim
// ends: here killed outright, as a sanitizer ends a process, without the exit handlers.
TEST(Mayasim, APrivateXServerEndsWithTheProcessThatStartedIt) {
    TempDir prefs;
    int input[2], output[2];
    ASSERT_EQ(pipe(input), 0);
    ASSERT_EQ(pipe(output), 0);
    // Copies the environment without these two variables, so the host does not inherit a display.
    // The "=" belongs to the compared text, so variables whose names merely begin the same way are
    // kept.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "DISPLAY=", 8) != 0 && std::strncmp(*e, "VORLUND_XVFB_DIR=", 17) != 0)
            env.push_back(*e);
    // execve wants null-terminated arrays of writable pointers. They point into `env` and the
    // named strings below, which must therefore stay unchanged until the child has started.
    std::vector<char*> envp, argv;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string exe = MAYASIM_EXE, prefsFlag = "--prefs", prefsDir = prefs.path(), inputFlag = "--input",
                stdinName = "-";
    for (std::string* a : {&exe, &prefsFlag, &prefsDir, &inputFlag, &stdinName}) argv.push_back(a->data());
    argv.push_back(nullptr);
    // runProgram would wait for the end of the process; this test needs the process id while
    // mayasim is still running. The arrays are built before the fork, which leaves the child only
    // system calls to make.
    const pid_t host = fork();
    if (host == 0) {
        dup2(input[0], 0);
        dup2(output[1], 1);
        dup2(output[1], 2);
        // If the child kept its copy of input[1], it would hold its own standard input open and
        // could not see the end of it.
        for (int fd : {input[0], input[1], output[0], output[1]}) close(fd);
        execve(argv[0], argv.data(), envp.data());
        // Reached only when execve fails. _exit skips the test program's exit handlers and its
        // buffered output, which the child has copies of.
        _exit(127);
    }
    close(input[0]);
    close(output[1]);
    // The script's first line runs once the host is up, with its display open.
    const char line[] = "mel getAttr persp.tx\n";
    // The terminating null is not sent. input[1] stays open afterwards, so the host waits for more
    // input instead of finishing by itself.
    ASSERT_EQ(write(input[1], line, sizeof line - 1), static_cast<ssize_t>(sizeof line - 1));
    std::string out;
    pollfd readable{output[0], POLLIN, 0};
    // The search covers everything read so far because the marker may be split between two reads.
    // The 60 seconds apply to each wait, not to the whole loop.
    while (out.find("// Result:") == std::string::npos && poll(&readable, 1, 60000) > 0) {
        char buffer[4096];
        const ssize_t n = read(output[0], buffer, sizeof buffer);
        if (n <= 0) break;
        out.append(buffer, static_cast<size_t>(n));
    }
    // Must happen before the kill: once mayasim is dead, its children get another parent and would
    // no longer be found by its id.
    const std::vector<pid_t> servers = childrenNamed(host, "Xvfb");
    // SIGKILL cannot be caught, so no cleanup code of mayasim gets to run.
    kill(host, SIGKILL);
    waitpid(host, nullptr, 0);
    close(input[1]);
    close(output[0]);
    // These assertions leave the test on failure, so they come after the host has been killed and
    // reaped and the pipes closed.
    ASSERT_NE(out.find("// Result:"), std::string::npos) << out;
    ASSERT_EQ(servers.size(), 1u) << out;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!processEnded(servers[0]) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Asked once more after the loop, so a server that ended during the last sleep still counts.
    const bool ended = processEnded(servers[0]);
    // Keeps a failed test from leaving the server running.
    if (!ended) kill(servers[0], SIGTERM);
    EXPECT_TRUE(ended) << "the private Xvfb outlived mayasim";
}
