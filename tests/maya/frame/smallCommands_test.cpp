// vL_contextChanged keeps the current and previous tool names; vL_testCmd does nothing.
#include <gtest/gtest.h>

#include "frame/pluginGlobals.h"
#include "frame/smallCommands.h"

#include <maya/MArgList.h>
#include <mayasim/host.h>

#include <memory>
#include "../support/hostWithoutDisplay.h"

namespace {

// Each test gets a host of its own: SetUp starts it with empty logs and TearDown stops it. The
// tests build the commands through creator() and call doIt themselves instead of running them by
// name in MEL, so they see the returned status and isUndoable directly.
class frame_SmallCommands : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(testsupport::startHostWithoutDisplay());
        mayasim::clearLogs();
    }
    void TearDown() override { mayasim::stopHost(); }

    // Runs vL_contextChanged with the given tool current in Maya; answers the MEL it ran.
    std::vector<std::string> contextChanged(const std::string& tool) {
        EXPECT_TRUE(mayasim::executeUserCommand("setToolTo " + tool));
        // Cleared after the tool switch, so the returned texts hold only what creator() and doIt
        // ran.
        mayasim::clearLogs();
        // Each call makes a new command object, so one run can hand names to the next only through
        // the globals.
        std::unique_ptr<MPxCommand> command(static_cast<MPxCommand*>(vL_contextChanged::creator()));
        EXPECT_EQ(command->doIt(MArgList()), MS::kSuccess);
        EXPECT_FALSE(command->isUndoable());
        std::vector<std::string> texts;
        for (const auto& record : mayasim::execLog()) {
            EXPECT_FALSE(record.display || record.undo || record.idle) << record.text;
            texts.push_back(record.text);
        }
        return texts;
    }
};

}  // namespace

TEST_F(frame_SmallCommands, ContextChangedShiftsTheNamesAndTellsThePanelWhenZemIsLeft) {
    const std::string leaveZem = "if(`exists vL_updateCommandPanel`) vL_updateCommandPanel";

    EXPECT_EQ(contextChanged("moveSuperContext"), std::vector<std::string>{"currentCtx"});
    EXPECT_EQ(gPreviousContextName, MString(""));
    EXPECT_EQ(gCurrentContextName, MString("moveSuperContext"));

    gCurrentContextName = "zemCtx1";  // as the last run would have read it with the ZEM tool current
    // The order counts: the panel update comes first, then the currentCtx query.
    EXPECT_EQ(contextChanged("selectSuperContext"), (std::vector<std::string>{leaveZem, "currentCtx"}));
    EXPECT_EQ(gPreviousContextName, MString("zemCtx1"));
    EXPECT_EQ(gCurrentContextName, MString("selectSuperContext"));

    // The tool left now is selectSuperContext, so only the query runs, although zemCtx1 was
    // current one step earlier.
    EXPECT_EQ(contextChanged("moveSuperContext"), std::vector<std::string>{"currentCtx"});
    EXPECT_EQ(gPreviousContextName, MString("selectSuperContext"));
    EXPECT_EQ(gCurrentContextName, MString("moveSuperContext"));
}

TEST_F(frame_SmallCommands, TestCmdSucceedsWithOrWithoutArgumentsAndDoesNothing) {
    MArgList args;
    args.addArg(MString("anything"));
    args.addArg(3);
    for (const MArgList& given : {MArgList(), args}) {
        std::unique_ptr<MPxCommand> command(static_cast<MPxCommand*>(vL_testCmd::creator()));
        EXPECT_EQ(command->doIt(given), MS::kSuccess);
        EXPECT_FALSE(command->isUndoable());
    }
    // Nothing clears the log inside the loop, so this covers both runs.
    EXPECT_TRUE(mayasim::execLog().empty());
}
