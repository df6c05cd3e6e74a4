// vL_DoCmd run directly: its errors, the lookup, the command-echo handling around a row's MEL and
// the status of a failing row.
#include <gtest/gtest.h>

#include "commands/vL_DoCmd.h"

#include <maya/MArgList.h>
#include <mayasim/host.h>
#include <mel/interpreter.h>
#include <win32sim/driver.h>

#include <dlfcn.h>

#include <maya/MFnPlugin.h>

#include <algorithm>
#include <string>
#include <vector>
#include "../support/hostWithoutDisplay.h"

namespace {

class commands_DoCmd : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(testsupport::startHostWithoutDisplay(
            [this](const std::string& line) { output.push_back(line); }));
        // Maya's command echo, as far as the dispatcher uses it.
        mayasim::interpreter().registerCommand(
            "commandEcho", [this](mel::Interpreter&, const mel::Call& call, mel::Value& result) {
                for (size_t i = 0; i < call.args.size(); ++i) {
                    std::string arg = call.args[i].asString();
                    if (arg == "-q") result = mel::Value::ofInt(echo);
                    if (arg == "-st" && i + 1 < call.args.size()) echo = call.args[i + 1].asString() == "on";
                }
                return true;
            });
        // What the rows run: the plug-in's command and procedure, not loaded here.
        for (const char* name : {"zemCtx", "vL_tglObjHide"})
            mayasim::interpreter().registerCommand(name, [](mel::Interpreter&, const mel::Call&, mel::Value&) {
                return true;
            });
        mayasim::clearLogs();
    }
    void TearDown() override {
        // The stand-ins go (commandEcho's points at this fixture): Maya's own commandEcho is back.
        for (const char* name : {"commandEcho", "zemCtx", "vL_tglObjHide"})
            mayasim::interpreter().unregisterCommand(name);
        mayasim::setOutput({});
        mayasim::stopHost();
    }

    MStatus run(const std::vector<std::string>& words) {
        MArgList args;
        for (const std::string& word : words) args.addArg(MString(word.c_str()));
        vL_DoCmd command;
        return command.doIt(args);
    }

    // The texts the plug-in executed, each with its display and undo flags.
    std::vector<std::string> executed() const {
        std::vector<std::string> texts;
        for (const auto& record : mayasim::execLog())
            texts.push_back(record.text + (record.display ? " [display]" : "") +
                            (record.undo ? " [undo]" : ""));
        return texts;
    }

    bool echo = false;
    std::vector<std::string> output;
};

}  // namespace

TEST_F(commands_DoCmd, WithoutArgumentOrWithUnknownNameFailsAndRunsNothing) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    const Case cases[] = {{{}, "// Error: You must specify an argument!"},
                          {{"ObjectHideTGL"}, "// Error: Invalid argument!"},
                          {{"vL_objectHideTGL"}, "// Error: Invalid argument!"}};
    for (const Case& c : cases) {
        output.clear();
        mayasim::clearLogs();
        EXPECT_FALSE(run(c.args));
        EXPECT_EQ(output, std::vector<std::string>{c.error});
        EXPECT_TRUE(mayasim::execLog().empty());
    }
}

TEST_F(commands_DoCmd, RunsTheRowMelUndoableWithEchoSwitchedOffAndBackOn) {
    echo = true;
    EXPECT_TRUE(run({"objectHideTGL"}));
    const std::vector<std::string> expected = {"commandEcho -q -st", "commandEcho -st off",
                                               "vL_tglObjHide [undo]", "commandEcho -st on"};
    EXPECT_EQ(executed(), expected);
    EXPECT_TRUE(echo);
}

TEST_F(commands_DoCmd, LeavesEchoAloneWhenItIsOff) {
    EXPECT_TRUE(run({"cameraToPoly"}));
    const std::vector<std::string> expected = {"commandEcho -q -st", "zemCtx -cameraToPoly [undo]"};
    EXPECT_EQ(executed(), expected);
    EXPECT_FALSE(echo);
}

// The empty name is the first divider's: its empty MEL runs and nothing happens.
TEST_F(commands_DoCmd, EmptyNameRunsTheFirstDividerHarmlessly) {
    EXPECT_TRUE(run({""}));
    const std::vector<std::string> expected = {"commandEcho -q -st", " [undo]"};
    EXPECT_EQ(executed(), expected);
}

// A row whose MEL fails reports failure to its caller; the echo state is restored all the same.
TEST_F(commands_DoCmd, FailingRowMelFailsAndStillRestoresEcho) {
    mayasim::interpreter().registerCommand("vL_tglObjHide", [](mel::Interpreter& in, const mel::Call&, mel::Value&) {
        in.error("cannot hide");
        return false;
    });
    echo = true;
    output.clear();
    EXPECT_FALSE(run({"objectHideTGL"}));
    EXPECT_TRUE(echo);
    ASSERT_FALSE(executed().empty());
    EXPECT_EQ(executed().back(), "commandEcho -st on");
    ASSERT_FALSE(output.empty());
    EXPECT_NE(output.front().find("cannot hide"), std::string::npos) << output.front();
}

// A handler row leaves its trace in the debugger output and runs no MEL; a MEL row leaves none.
TEST_F(commands_DoCmd, HandlerRowRunsNoMelAndTellsTheDebugger) {
    win32sim::clearDebugOutput();
    EXPECT_TRUE(run({"increaseManipSize"}));
    // Only the handler's own MEL: the dispatcher runs none for a handler row.
    ASSERT_EQ(mayasim::execLog().size(), 1u);
    EXPECT_EQ(mayasim::execLog()[0].text, "IncreaseManipulatorSize; vL_matchManipSize;");
    EXPECT_EQ(win32sim::debugOutput(), std::vector<std::string>{"attempting to execute function call"});

    win32sim::clearDebugOutput();
    EXPECT_TRUE(run({"objectHideTGL"}));
    EXPECT_TRUE(win32sim::debugOutput().empty());
}

namespace {

MStatus registerDoCmd(MObject obj) {
    return MFnPlugin(obj, "Test", "1.0", "Any").registerCommand("vL_DoCmd", vL_DoCmd::creator);
}

MStatus deregisterDoCmd(MObject obj) {
    return MFnPlugin(obj).deregisterCommand("vL_DoCmd");
}

// vL_DoCmd registered with the host as the plug-in registers it, and Maya's own command echo.
class commands_DoCmdInHost : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(testsupport::startHostWithoutDisplay(
            [this](const std::string& line) { output.push_back(line); }));
        void* shell = dlopen(DOCMD_TEST_SHELL, RTLD_NOW | RTLD_GLOBAL);
        ASSERT_NE(shell, nullptr) << dlerror();
        *static_cast<MStatus (**)(MObject)>(dlsym(shell, "shellRegister")) = registerDoCmd;
        *static_cast<MStatus (**)(MObject)>(dlsym(shell, "shellDeregister")) = deregisterDoCmd;
        ASSERT_TRUE(mayasim::loadPlugin(DOCMD_TEST_SHELL));
        dlclose(shell);
        savedRow = mayasim::interpreter().registeredCommand("vL_tglObjHide");
    }
    void TearDown() override {
        mayasim::interpreter().registerCommand("vL_tglObjHide", savedRow);
        mayasim::setOutput({});
        mayasim::stopHost();
    }

    // The objectHideTGL row runs vL_tglObjHide, which the bootstrap defines; here a command stands in
    // for it and runs `text`. A global proc would outlive the session and shadow the other cases' own
    // stand-ins, since a procedure wins over a command of its name and none is ever taken back.
    void rowRuns(const std::string& text) {
        mayasim::interpreter().registerCommand(
            "vL_tglObjHide",
            [text](mel::Interpreter& in, const mel::Call&, mel::Value&) { return in.execute(text); });
    }

    std::string eval(const std::string& text) {
        mel::Value v;
        EXPECT_TRUE(mayasim::executeUserCommand(text, &v)) << text;
        return v.asString();
    }
    size_t errorLines() const {
        return static_cast<size_t>(std::count_if(output.begin(), output.end(), [](const std::string& line) {
            return line.rfind("// Error: ", 0) == 0;
        }));
    }

    std::vector<std::string> output;
    mel::CommandFn savedRow;
};

}  // namespace

// The row's MEL runs with echo off; echo that was on is on again afterwards, and off stays off.
TEST_F(commands_DoCmdInHost, RowMelRunsWithEchoOffAndTheEchoStateComesBack) {
    eval("global int $gEchoInRow = -1;");
    rowRuns("global int $gEchoInRow; $gEchoInRow = `commandEcho -q -st`;");
    for (const char* state : {"on", "off"}) {
        SCOPED_TRACE(state);
        eval(std::string("commandEcho -st ") + state);
        eval("vL_DoCmd objectHideTGL");
        EXPECT_EQ(eval("global int $gEchoInRow; $gEchoInRow"), "0");
        EXPECT_EQ(eval("commandEcho -q -st"), std::string(state) == "on" ? "1" : "0");
    }
}

// A row whose MEL runs vL_DoCmd on the same row again ends in the interpreter's depth limit, with
// one error and the echo state restored.
TEST_F(commands_DoCmdInHost, RecursionThroughARowEndsWithOneError) {
    rowRuns("vL_DoCmd objectHideTGL");
    eval("commandEcho -st on");
    output.clear();
    EXPECT_FALSE(mayasim::executeUserCommand("vL_DoCmd objectHideTGL"));
    std::string all;
    for (const std::string& line : output) all += line + "\n";
    EXPECT_EQ(errorLines(), 1u) << all.substr(0, 2000);
    ASSERT_FALSE(output.empty());
    EXPECT_NE(output.front().find("Stack overflow"), std::string::npos) << output.front();
    EXPECT_EQ(eval("commandEcho -q -st"), "1");
}
