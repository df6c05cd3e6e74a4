// The installed bootstrap vlInit.mel: it defines every procedure that the plug-in, its command rows
// and its hotkey handlers call by name, and the procedures the stand-in can follow act as promised.
#include <gtest/gtest.h>

#include "fakeMaya.h"

#include <mayasim/host.h>
#include "../support/hostWithoutDisplay.h"

namespace {

class scripts_Bootstrap : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(testsupport::startHostWithoutDisplay(
            [this](const std::string& line) { output.push_back(line); }));
        ASSERT_TRUE(mayasim::sourceUserScript(VORLUND_TEST_BUILD_DIR "/vorlund/maya/vlInit.mel"));
        ASSERT_TRUE(output.empty()) << output.front();
    }
    void TearDown() override {
        mayasim::setOutput({});
        mayasim::stopHost();
    }

    bool run(const std::string& mel, mel::Value* result = nullptr) {
        return mayasim::executeUserCommand(mel, result);
    }
    bool loadTestPlugin() { return mayasim::loadPlugin(VORLUND_TEST_PLUGIN); }

    FakeMaya maya;
    std::vector<std::string> output;
};

}  // namespace

TEST_F(scripts_Bootstrap, DefinesTheProceduresCalledByName) {
    const char* names[] = {
        "vL_execObjStrings",     "vL_getSelCurve",        "vL_bevelPrompt",         "vL_extrudePrompt",
        "vL_vertExtrudePrompt",  "vL_quaDrawPrompt",      "vL_exitForSnap",         "vL_enterForSnap",
        "vL_matchManipSize",     "vL_buildTransformMM",   "vL_toggleSelectionMode", "vL_toggleSpecialSelType",
        "vL_setActiveHandle",    "vL_cycleCustomCams",    "vL_tglSafeFrame",        "vL_setSlideMeshFromSel",
        "vL_updateCommandPanel", "vL_ToggleCommandPanel", "vlPreferencesWnd"};
    for (const char* name : names) EXPECT_TRUE(mayasim::interpreter().hasProcedure(name)) << name;
}

// The tool undoes an operation by the undo name: every command of one call is a single step.
TEST_F(scripts_Bootstrap, ExecObjStringsRunsEachEntryAsOneNamedUndoStep) {
    ASSERT_TRUE(loadTestPlugin());
    maya.define("postOp");
    mel::Value nodes;
    ASSERT_TRUE(
        run("vL_execObjStrings({\" a.f[1]\", \" b.f[2] b.f[3]\"}, \"vlTestOp -ch true %s\", \"postOp\")",
            &nodes));
    EXPECT_EQ(nodes.sa, (std::vector<std::string>{"node_a.f[1]", "node_b.f[2]", "node_b.f[3]"}));
    EXPECT_EQ(maya.calls(), std::vector<std::string>{"postOp"});
    EXPECT_EQ(mayasim::undoStepNames(), std::vector<std::string>{"vL_execObjStrings"});

    // Without a post command only the entries run.
    maya.clear();
    ASSERT_TRUE(run("vL_execObjStrings({\" c.vtx[0]\"}, \"vlTestOp %s\", \"\")", &nodes));
    EXPECT_EQ(nodes.sa, std::vector<std::string>{"node_c.vtx[0]"});
    EXPECT_TRUE(maya.calls().empty());
    EXPECT_EQ(mayasim::undoStepNames().size(), 2u);
}

// A failing command ends the call with an error and closes its undo step, so later commands keep
// their own steps.
TEST_F(scripts_Bootstrap, ExecObjStringsFailsCleanly) {
    ASSERT_TRUE(loadTestPlugin());
    maya.define("postOp");
    EXPECT_FALSE(
        run("vL_execObjStrings({\" a.f[1]\", \" fail\", \" b.f[2]\"}, \"vlTestOp %s\", \"postOp\")"));
    EXPECT_TRUE(maya.calls().empty()) << "the post command must not run";
    EXPECT_EQ(mayasim::undoStepNames(), std::vector<std::string>{"vL_execObjStrings"});
    ASSERT_TRUE(run("vlTestOp x"));
    EXPECT_EQ(mayasim::undoStepNames(), (std::vector<std::string>{"vL_execObjStrings", "vlTestOp x"}));
}

TEST_F(scripts_Bootstrap, GetSelCurveNamesTheFirstSelectedCurve) {
    std::vector<std::string> curves;
    maya.define("filterExpand", [&](const auto&) { return strings(curves); });
    mel::Value result;
    ASSERT_TRUE(run("vL_getSelCurve", &result));
    EXPECT_EQ(result.asString(), "");
    curves = {"curve2", "curve5"};
    ASSERT_TRUE(run("vL_getSelCurve", &result));
    EXPECT_EQ(result.asString(), "curve2");
}

// The first snap key leaves the ZEM tool for Maya's move tool; the last one brings it back, but
// only when it was the ZEM tool that was left.
TEST_F(scripts_Bootstrap, SnapKeysLeaveAndReenterOnlyTheZemTool) {
    std::string current = "zemCtx1";
    maya.define("currentCtx", [&](const auto&) { return mel::Value::ofString(current); });
    maya.define("setToolTo", [&](const std::vector<std::string>& args) {
        current = args[0];
        return mel::Value();
    });
    ASSERT_TRUE(run("vL_exitForSnap"));
    EXPECT_EQ(current, "moveSuperContext");
    ASSERT_TRUE(run("vL_enterForSnap"));
    EXPECT_EQ(current, "zemCtx1");

    current = "selectSuperContext";
    maya.clear();
    ASSERT_TRUE(run("vL_exitForSnap; vL_enterForSnap"));
    EXPECT_TRUE(maya.callsOf("setToolTo").empty());
    EXPECT_EQ(current, "selectSuperContext");
}

TEST_F(scripts_Bootstrap, PromptsAnswerOkOrEmptyForCancel) {
    std::vector<std::string> buttons;
    for (const char* command : {"columnLayout", "rowLayout", "text", "floatSliderGrp", "setParent"})
        maya.define(command);
    maya.define("getAttr", [](const auto&) { return mel::Value::ofFloat(0.5); });
    maya.define("button");
    ASSERT_TRUE(run("vL_bevelPrompt(\"polyBevel1\", \"{ \\\"polyBevel1\\\", \\\"polyBevel2\\\" }\")"));
    EXPECT_EQ(maya.callsOf("button"),
              (std::vector<std::string>{"button -label OK -command layoutDialog -dismiss \"ok\"",
                                        "button -label Cancel -command layoutDialog -dismiss \"\""}));
    // A change reaches every node of the operation.
    ASSERT_FALSE(maya.callsOf("floatSliderGrp").empty());
    EXPECT_EQ(maya.callsOf("floatSliderGrp")[0],
              "floatSliderGrp -label Offset -field true -value 0.5 -changeCommand "
              "setAttr polyBevel1.offset #1; setAttr polyBevel2.offset #1; ");
    for (const char* call : {"vL_extrudePrompt(\"n1\", \"{ \\\"n1\\\" }\")", "vL_vertExtrudePrompt(\"n1\", \"{ \\\"n1\\\" }\")",
                             "vL_quaDrawPrompt(\"history will be deleted\")"})
        EXPECT_TRUE(run(call)) << call;
    EXPECT_EQ(maya.callsOf("button").back(),
              "button -label Cancel -command layoutDialog -dismiss \"cancel\"");
}
