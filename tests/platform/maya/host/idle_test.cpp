// The idle queue and the logs of what the plug-in ran through MGlobal.
#include "host_test_support.h"

#include <maya/MCommandMessage.h>
#include <maya/MGlobal.h>

#include <fstream>
#include <sstream>
#include <thread>

namespace {

// Checks when queued MEL runs and what the logs keep of it. Commands posted through MGlobal wait
// until pumpIdle, which the tests call themselves, so the state before and after can be compared.
// The fixture's teardown fails a case that leaves work queued, so each test pumps before it ends.
class mayahost_idle : public hosttest::HostTest {};

TEST_F(mayahost_idle, PostsFromManyThreadsRunInPostingOrderWhenPumped) {
    const int kThreads = 4, kPerThread = 50;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kPerThread; ++i)
                MGlobal::executeCommandOnIdle(MString("optionVar -iva idleSeq") + t + " " + i);
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(mayasim::idleQueueLength(), size_t(kThreads * kPerThread));
    EXPECT_EQ(eval("optionVar -ex idleSeq0"), "0");  // nothing runs before the pump

    mayasim::pumpIdle();
    EXPECT_EQ(mayasim::idleQueueLength(), 0u);
    std::string expected;
    for (int i = 0; i < kPerThread; ++i) expected += (i ? " " : "") + std::to_string(i);
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(eval("optionVar -q idleSeq" + std::to_string(t)), expected);
    // Only the 200 posted commands are counted; the queries made through eval do not enter this
    // log.
    EXPECT_EQ(mayasim::execLog().size(), size_t(kThreads * kPerThread));
    EXPECT_TRUE(mayasim::execLog().front().idle);
}

int gReposts = 0;
void repostOnce(const MString& text, MCommandMessage::MessageType, void*) {
    // The counter lets only the first match post again. The echoed command text also arrives here
    // but is not equal to "first".
    if (text == "first" && gReposts++ == 0) MGlobal::executeCommandOnIdle("print \"second\\n\"");
}

TEST_F(mayahost_idle, WorkQueuedByIdleWorkRunsInTheSamePump) {
    keep(MCommandMessage::addCommandOutputCallback(repostOnce));
    MGlobal::executeCommandOnIdle("print \"first\\n\"", true);
    mayasim::pumpIdle();
    // The first command was posted with display on, so its text is echoed before its output; the
    // second was not, so only its output appears.
    EXPECT_EQ(lines, (std::vector<std::string>{"print \"first\\n\"", "first", "second"}));
}

TEST_F(mayahost_idle, TheMelLogRecordsEveryTextWithItsKind) {
    std::string logFile = prefsDir + "/mel.log";
    // The fixture has already started the host, so it is stopped to let a command run before a
    // start.
    mayasim::stopHost();
    MGlobal::executeCommand("optionVar -iv early 1");  // before the host starts, as a static initialiser
    mayasim::HostOptions options;
    options.prefsDir = prefsDir;
    options.melLogFile = logFile;
    options.openGL = false;
    ASSERT_TRUE(mayasim::startHost(options));

    MGlobal::executeCommand("optionVar -iv a 1;\noptionVar -iv b 2;", false, true);
    MGlobal::executeCommandOnIdle("optionVar -iv c 3", true);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // file is sourced.
    std::ofstream(prefsDir + "/s.mel") << "optionVar -iv d 4;\n";
    MGlobal::sourceFile((prefsDir + "/s.mel").c_str());
    // A newline inside a command is logged as a backslash and n, which keeps one entry to one line
    // in the file.
    std::vector<std::string> expected = {"exec: optionVar -iv early 1",
                                         "exec: optionVar -iv a 1;\\noptionVar -iv b 2;",
                                         "idle: optionVar -iv c 3", "source: " + prefsDir + "/s.mel"};
    EXPECT_EQ(mayasim::melLog(), expected);

    std::ifstream in(logFile);
    std::vector<std::string> fileLines;
    for (std::string line; std::getline(in, line);) fileLines.push_back(line);
    EXPECT_EQ(fileLines, expected);

    const auto& exec = mayasim::execLog();
    // The sourced file is not in this log, and the idle command is there before it has run.
    ASSERT_EQ(exec.size(), 3u);
    EXPECT_FALSE(exec[1].display);
    EXPECT_TRUE(exec[1].undo);
    EXPECT_FALSE(exec[1].idle);
    EXPECT_TRUE(exec[2].display);
    EXPECT_TRUE(exec[2].idle);
    EXPECT_EQ(eval("optionVar -q d"), "4");
    mayasim::pumpIdle();
    EXPECT_EQ(eval("optionVar -q c"), "3");
}

}  // namespace
