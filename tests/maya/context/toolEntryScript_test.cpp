// The real plug-in in the Maya stand-in: a modeller's script enters the ZEM tool from Maya's Rotate tool
// and the tool comes up in rotate mode with its title, image, help line and idle commands.
#include <gtest/gtest.h>

#include <mayasim/host.h>
#include <mayasim/input.h>
#include <mayasim/tools.h>
#include <mel/interpreter.h>

#include <algorithm>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "../frame/frameTestSupport.h"

namespace {

class context_ToolEntryScript : public ::testing::Test {
  protected:
    void SetUp() override {
        installBootstrap(install.path(), readFile(installedBootstrap()));
        setEnv("VORLUND_BASE_PATH", install.path());
        mayasim::HostOptions options;
        options.prefsDir = prefs.path();
        ASSERT_TRUE(mayasim::startHost(options));
        mayasim::setOutput([this](const std::string& line) { output.push_back(line); });
        ASSERT_TRUE(mayasim::loadPlugin(pluginPath()));
        mayasim::pumpIdle();
        mayasim::clearLogs();
    }
    void TearDown() override {
        if (HasFailure())
            for (const auto& line : output) std::cerr << "script editor: " << line << "\n";
        mayasim::stopHost();
    }

    std::string eval(const std::string& text) {
        mel::Value value;
        EXPECT_TRUE(mayasim::executeUserCommand(text, &value)) << text;
        return value.asString();
    }
    bool postedOnIdle(const std::string& text) const {
        const auto& log = mayasim::execLog();
        return std::any_of(log.begin(), log.end(),
                           [&](const mayasim::ExecRecord& r) { return r.idle && r.text == text; });
    }

    ScratchDir prefs{"prefs"}, install{"install"};
    std::vector<std::string> output;
};

TEST_F(context_ToolEntryScript, EnteringFromTheRotateToolStartsInRotateMode) {
    std::istringstream script("mel setToolTo RotateSuperContext\nidle\nmel setToolTo zemCtx1\nidle\n");
    std::string error;
    ASSERT_TRUE(mayasim::playInputStream(script, "entry", &error)) << error;

    EXPECT_EQ(mayasim::currentTool(), "zemCtx1");
    EXPECT_EQ(eval("zemOpt -q manipType"), "rotate");
    EXPECT_EQ(eval("contextInfo -t zemCtx1"), "ZEM");
    EXPECT_EQ(eval("contextInfo -i1 zemCtx1"), "zem/ZEMCtx.xpm");
    EXPECT_EQ(mayasim::helpLine(), "Congratulations");
    for (const char* text :
         {"vL_updateCommandPanel", "vL_contextChanged", "vL_refreshHUD", "zemCtx -upm; refresh -f"})
        EXPECT_TRUE(postedOnIdle(text)) << text;
}

// A selection made while the tool is active is loaded at the next idle, through the update the
// tool posts, and zemCtx then answers that the manipulator has a valid selection.
TEST_F(context_ToolEntryScript, ASelectionIsLoadedAtIdleAndZemCtxAnswersItIsValid) {
    std::istringstream script("mel polyPlane -sx 4 -sy 4\nmel setToolTo moveSuperContext\nidle\n"
                              "mel setToolTo zemCtx1\nidle\nmel select -r pPlane1.vtx[12]\n");
    std::string error;
    ASSERT_TRUE(mayasim::playInputStream(script, "selection", &error)) << error;  // ends idle
    EXPECT_EQ(eval("zemCtx -q -hasValidSel"), "1");
    eval("select -cl");
    mayasim::inputIdle();  // the idle hooks hand the tool's update to Maya's idle queue
    EXPECT_EQ(eval("zemCtx -q -hasValidSel"), "0");
}

// zemCtx's multi-component flag reaches the active tool: Maya switches modes on idle and the tool
// keeps edges as its selection type.
TEST_F(context_ToolEntryScript, MultiComponentModeFromZemCtxSwitchesOnIdle) {
    std::istringstream script("mel setToolTo zemCtx1\nidle\n");
    std::string error;
    ASSERT_TRUE(mayasim::playInputStream(script, "entry", &error)) << error;
    mayasim::clearLogs();
    eval("zemCtx -e -mcm 2");
    EXPECT_TRUE(postedOnIdle("vL_toggleSelectionMode(\"multi\", 0, 0)"));
    EXPECT_EQ(eval("zemOpt -q selType"), "edge");
}

}  // namespace
