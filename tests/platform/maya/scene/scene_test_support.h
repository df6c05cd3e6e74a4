// Shared set-up of the scene tests: a started host without a display (or with one for the view
// tests), MEL evaluation, and paths to nodes by name.
#pragma once

#include <gtest/gtest.h>

#include <maya/MDagPath.h>
#include <maya/MIntArray.h>
#include <maya/MSelectionList.h>
#include <mayasim/host.h>
#include <mayasim/input.h>
#include <mayasim/scene.h>
#include <mel/interpreter.h>

#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace scenetest {

// Gives an empty directory of its own to each pairing of name and process: the process id keeps
// test runs that go on side by side apart, and the rm -rf clears what an earlier process with the
// same id left. Without VORLUND_BUILD_DIR, name X in process 42 gives
// /tmp/test-scratch/mayascene-X-42. If the shell command fails, the test is marked failed but the
// path is still returned.
inline std::string scratchDir(const std::string& name) {
    const char* build = std::getenv("VORLUND_BUILD_DIR");
    std::string dir = std::string(build ? build : "/tmp") + "/test-scratch/mayascene-" + name + "-" +
                      std::to_string(::getpid());
    std::string cmd = "rm -rf '" + dir + "' && mkdir -p '" + dir + "'";
    if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << "cannot create " << dir;
    return dir;
}

class SceneTest : public ::testing::Test {
  protected:
    virtual bool wantsGL() const { return false; }
    // The preferences directory and the output hook are in place before startHost, so the start
    // itself already runs with them. A failed start is fatal, and gtest then skips the test body.
    void SetUp() override {
        dir = scratchDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        setenv("MAYASIM_PREFS_DIR", dir.c_str(), 1);
        mayasim::setOutput([this](const std::string& line) { lines.push_back(line); });
        mayasim::HostOptions options;
        options.prefsDir = dir;
        options.openGL = wantsGL();
        ASSERT_TRUE(mayasim::startHost(options));
    }
    // gtest calls this even when SetUp failed fatally, so stopHost can follow a startHost that
    // returned false.
    void TearDown() override { mayasim::stopHost(); }

    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value. After a failed command the test goes on with whatever v holds.
    mel::Value run(const std::string& text) {
        mel::Value v;
        EXPECT_TRUE(mayasim::executeUserCommand(text, &v)) << text;
        return v;
    }
    std::string eval(const std::string& text) { return run(text).asString(); }
    // Plays input-script lines; a line that cannot be played fails the test.
    void play(const std::string& script) {
        std::istringstream in(script);
        std::string error;
        EXPECT_TRUE(mayasim::playInputStream(in, "gesture", &error)) << error;
    }
    // Records no failure itself, so the caller can assert that the command is refused.
    bool fails(const std::string& text) { return !mayasim::executeUserCommand(text); }

    static MDagPath pathOf(const std::string& name) {
        MSelectionList list;
        MDagPath path;
        EXPECT_TRUE(list.add(name.c_str())) << name;
        EXPECT_TRUE(list.getDagPath(0, path)) << name;
        return path;
    }
    static std::vector<int> ints(const MIntArray& a) {
        std::vector<int> v;
        for (unsigned int i = 0; i < a.length(); ++i) v.push_back(a[i]);
        return v;
    }

    std::string dir;
    // Grows with each line the host puts out; a test that compares the whole vector must clear it
    // first.
    std::vector<std::string> lines;
};

}  // namespace scenetest
