// Shared set-up of the host tests: a private preferences folder, the script-editor lines captured,
// and a started host without a display.
#pragma once

#include <gtest/gtest.h>

#include <maya/MCallbackIdArray.h>
#include <maya/MMessage.h>
#include <mayasim/host.h>
#include <mel/interpreter.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace hosttest {

// A fresh folder under the build tree for this test process.
inline std::string scratchDir(const std::string& name) {
    const char* build = std::getenv("VORLUND_BUILD_DIR");
    std::string dir = std::string(build ? build : "/tmp") + "/test-scratch/mayahost-" + name + "-" +
                      std::to_string(::getpid());
    std::string cmd = "rm -rf '" + dir + "' && mkdir -p '" + dir + "'";
    if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << "cannot create " << dir;
    return dir;
}

class HostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        prefsDir = scratchDir(info->name());
        // Before anything builds the interpreter, so nothing reads the user's own preferences.
        setenv("MAYASIM_PREFS_DIR", prefsDir.c_str(), 1);
        mayasim::setOutput([this](const std::string& line) { lines.push_back(line); });
        mayasim::HostOptions options;
        options.prefsDir = prefsDir;
        options.openGL = openGL();
        ASSERT_TRUE(mayasim::startHost(options));
    }
    // What a test left goes with it: its callbacks (they point at its locals), the test plug-in (the
    // next test loads it afresh, static initialiser and all) and the MEL logs. Idle work outlives the
    // session, so a case that leaves some fails (the next case would run it or count it).
    void TearDown() override {
        EXPECT_EQ(mayasim::idleQueueLength(), 0u) << "the case leaves work in the idle queue";
        mayasim::pumpIdle();
        MMessage::removeCallbacks(callbacks);
        if (mayasim::isPluginLoaded(kTestPlugin)) {
            eval("optionVar -iv htAllowUnload 1");
            EXPECT_TRUE(mayasim::unloadPlugin(kTestPlugin));
        }
        mayasim::stopHost();
        mayasim::clearLogs();
    }
    // Most host tests need no display; those with drawn views and input do.
    virtual bool openGL() const { return false; }

    // Runs MEL as the user would and answers its value as the script editor shows it.
    std::string eval(const std::string& text) {
        mel::Value v;
        EXPECT_TRUE(mayasim::executeUserCommand(text, &v)) << text;
        return v.asString();
    }
    bool shown(const std::string& line) const {
        for (const std::string& l : lines)
            if (l == line) return true;
        return false;
    }
    std::string lastLine() const { return lines.empty() ? std::string() : lines.back(); }

    // Keeps a callback the test added, to be removed at teardown.
    MCallbackId keep(MCallbackId id) {
        callbacks.append(id);
        return id;
    }

    static constexpr const char* kTestPlugin = "mayahost_test_plugin";
    std::string prefsDir;
    std::vector<std::string> lines;
    MCallbackIdArray callbacks;
};

// A host with the test plug-in loaded.
class PluginTest : public HostTest {
  protected:
    void SetUp() override {
        HostTest::SetUp();
        ASSERT_TRUE(mayasim::loadPlugin(TEST_PLUGIN_PATH));
    }
};

}  // namespace hosttest
