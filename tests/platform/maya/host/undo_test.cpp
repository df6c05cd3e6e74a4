// The undo queue: steps named by the MEL that made them, undo and redo, undoInfo, and tool commands.
#include "host_test_support.h"

#include <maya/MEventMessage.h>
#include <maya/MGlobal.h>
#include <mayasim/input.h>

#include <fstream>

namespace {

using Names = std::vector<std::string>;

class mayahost_undo : public hosttest::PluginTest {
  protected:
    std::string counter() { return eval("htState"); }
};

void countCall(void* data) {
    ++*static_cast<int*>(data);
}

TEST_F(mayahost_undo, StepsAreNamedByTheirMelAndReplayInOrder) {
    int undos = 0, redos = 0;
    keep(MEventMessage::addEventCallback("Undo", countCall, &undos));
    keep(MEventMessage::addEventCallback("Redo", countCall, &redos));
    eval("htPush 1");
    eval("htPush 2");
    EXPECT_EQ(mayasim::undoStepNames(), (Names{"htPush 1", "htPush 2"}));
    EXPECT_EQ(eval("undoInfo -q -un"), "htPush 2");
    EXPECT_EQ(eval("undoInfo -q"), "2");

    eval("undo");
    EXPECT_EQ(counter(), "1");
    EXPECT_TRUE(shown("// Undo: htPush 2"));
    EXPECT_EQ(eval("undoInfo -q -un"), "htPush 1");
    EXPECT_EQ(eval("undoInfo -q -rn"), "htPush 2");
    eval("redo");
    EXPECT_EQ(counter(), "1 2");
    EXPECT_EQ(undos, 1);
    EXPECT_EQ(redos, 1);

    eval("undo; undo; undo");
    EXPECT_EQ(counter(), "");
    EXPECT_TRUE(shown("// Warning: There are no more commands to undo."));
    EXPECT_EQ(undos, 3);  // the empty undo fired nothing

    // A new step ends what could be redone; it takes a number no step had, even one of the same name.
    const std::vector<unsigned long long> ids = mayasim::undoStepIds();
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_LT(ids[0], ids[1]);
    eval("redo; htPush 9");
    EXPECT_EQ(mayasim::undoStepNames(), (Names{"htPush 1", "htPush 9"}));
    EXPECT_EQ(eval("undoInfo -q -rn"), "");
    eval("undo; htPush 9");
    const std::vector<unsigned long long> after = mayasim::undoStepIds();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0], ids[0]);  // kept through undo and redo
    EXPECT_GT(after[1], ids[1] + 1);
}

// A command that sets its command string is shown by it in the queue, however it was run: typed, from
// an input script, or through MGlobal::executeCommand as a plug-in runs its own commands.
TEST_F(mayahost_undo, AStepIsNamedByTheCommandStringItsCommandSets) {
    eval("undoInfo -fl");
    const std::string counted = counter();
    std::string error;
    ASSERT_TRUE(mayasim::playInputLine("mel htRenamedPush 1", &error)) << error;
    ASSERT_TRUE(MGlobal::executeCommand("htRenamedPush 2", true, true));
    eval("htPush 3");
    EXPECT_EQ(mayasim::undoStepNames(), (Names{"htPushStep", "htPushStep", "htPush 3"}));
    eval("undo; undo");
    EXPECT_TRUE(shown("// Undo: htPushStep"));
    EXPECT_EQ(eval("undoInfo -q -un"), "htPushStep");
    EXPECT_EQ(counter(), counted.empty() ? "1" : counted + " 1");
}

TEST_F(mayahost_undo, OnlyUndoEnabledExecutionMakesSteps) {
    ASSERT_TRUE(MGlobal::executeCommand("htPush 5"));
    EXPECT_TRUE(mayasim::undoStepNames().empty());
    ASSERT_TRUE(MGlobal::executeCommand("htPush 6", false, true));
    EXPECT_EQ(mayasim::undoStepNames(), Names{"htPush 6"});
    // Commands the idle queue runs are the user's own.
    MGlobal::executeCommandOnIdle("htPush 7");
    mayasim::pumpIdle();
    EXPECT_EQ(mayasim::undoStepNames(), (Names{"htPush 6", "htPush 7"}));
    EXPECT_EQ(counter(), "5 6 7");
}

TEST_F(mayahost_undo, StateLengthAndChunks) {
    eval("undoInfo -state off; htPush 1");
    EXPECT_EQ(eval("undoInfo -q -state"), "0");
    EXPECT_TRUE(mayasim::undoStepNames().empty());
    eval("undoInfo -state on");

    EXPECT_EQ(eval("undoInfo -q -l"), "50");
    eval("undoInfo -l 2; htPush 2; htPush 3; htPush 4");
    EXPECT_EQ(mayasim::undoStepNames(), (Names{"htPush 3", "htPush 4"}));
    EXPECT_EQ(eval("undoInfo -q -in"), "0");
    eval("undoInfo -infinity on; htPush 5");
    EXPECT_EQ(mayasim::undoStepNames().size(), 3u);

    eval("undoInfo -openChunk; htPush 6; htPush 7; undoInfo -closeChunk");
    EXPECT_EQ(mayasim::undoStepNames().back(), "htPush 6");
    eval("undo");
    EXPECT_EQ(counter(), "1 2 3 4 5");

    // Turning undo off flushes the queue; -stateWithoutFlush keeps it.
    eval("undoInfo -swf off; undoInfo -swf on");
    EXPECT_EQ(mayasim::undoStepNames().size(), 4u);
    eval("undoInfo -state off");
    EXPECT_TRUE(mayasim::undoStepNames().empty());
}

TEST_F(mayahost_undo, ToolCommandsEnterTheQueueWhenFinalized) {
    eval("htContext htCtx1");
    eval("htContext -e -editStep 7 htCtx1");
    EXPECT_EQ(mayasim::undoStepNames(), Names{"htTool -v 7"});
    eval("htContext -e -cancelStep 3 htCtx1");
    EXPECT_EQ(mayasim::undoStepNames(), Names{"htTool -v 7"});
    EXPECT_EQ(eval("htState -log"), "~tool;");  // the cancelled one is gone
    eval("undo");
    EXPECT_EQ(counter(), "");
    eval("redo");
    EXPECT_EQ(counter(), "7");
    // Run from MEL, the tool command is an ordinary undoable command.
    eval("htTool -v 4");
    EXPECT_EQ(mayasim::undoStepNames(), (Names{"htTool -v 7", "htTool -v 4"}));
}

class mayahost_undo_prefs : public hosttest::HostTest {};

TEST_F(mayahost_undo_prefs, QueueLengthComesFromTheUndoLengthOptionVar) {
    mayasim::stopHost();
    std::string dir = hosttest::scratchDir("undo-length");
    std::ofstream(dir + "/userPrefs.mel") << "optionVar -iv \"undoLength\" 3;\n";
    mayasim::HostOptions options;
    options.prefsDir = dir;
    options.openGL = false;
    ASSERT_TRUE(mayasim::startHost(options));
    ASSERT_TRUE(mayasim::loadPlugin(TEST_PLUGIN_PATH));
    EXPECT_EQ(eval("undoInfo -q -length"), "3");
    eval("htPush 1; htPush 2; htPush 3; htPush 4");
    EXPECT_EQ(mayasim::undoStepNames(), (Names{"htPush 2", "htPush 3", "htPush 4"}));
}

}  // namespace
