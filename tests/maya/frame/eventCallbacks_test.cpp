// The message callbacks: what each one requests of the deferred queue, under which conditions, and what
// quitting runs.
#include <gtest/gtest.h>

#include "context/zemManipContext.h"
#include "frame/deferredCommands.h"
#include "frame/eventCallbacks.h"
#include "frame/pluginGlobals.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "mesh/topoSymmetry.h"

#include <maya/MSelectionList.h>
#include <mayasim/host.h>

#include <string>
#include <vector>

#include "../support/hostWithoutDisplay.h"
#include "../support/idleTexts.h"

namespace {

// Calls the message callbacks directly, as the host would, and checks the MEL that results. Most
// callbacks just mark requests in the deferred queue, so the tests call one, flush the queue and
// compare the idle texts; the quit callback runs its MEL at once and is checked in the exec log.
// What a callback requests depends on globals such as the current context, its name and the option
// table, which the tests set and TearDown restores.
class frame_EventCallbacks : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(testsupport::startHostWithoutDisplay());
        flushDeferredCommands();  // nothing left over from start-up
        mayasim::clearLogs();
    }
    void TearDown() override {
        currentManipContext = nullptr;
        topoSymmetry.symMeshPath = MDagPath();
        gCurrentContextName = "";
        skipSelTypeCallback = false;
        gOptionTable[zemOptionSlot::resetZemOnViewSet].intValue = 0;
        mayasim::stopHost();
    }

    // The MEL the deferred queue hands to Maya's idle queue at the next flush, in order.
    static std::vector<std::string> flushed() {
        // Cleared before the flush, so the result holds this flush's texts alone. Requests still
        // waiting in the deferred queue are not lost by it.
        mayasim::clearLogs();
        flushDeferredCommands();
        return testsupport::idleTexts();
    }

    // Not made through the host; its address serves to make currentManipContext non-null.
    zemManipContext tool;
};

using Texts = std::vector<std::string>;

TEST_F(frame_EventCallbacks, UndoAndRedoRefreshTheToolOnlyWhileItIsActive) {
    onUndoRedo(nullptr);
    EXPECT_EQ(flushed(), Texts{});

    currentManipContext = &tool;
    onUndoRedo(nullptr);
    // The comparison covers order as well: the panel update comes before the tool's refresh.
    EXPECT_EQ(flushed(), (Texts{"vL_updateCommandPanel", "zemCtx -upm; refresh -f"}));

    ASSERT_TRUE(mayasim::executeUserCommand("polyCube -n box"));
    MSelectionList list;
    ASSERT_TRUE(list.add("box"));
    // Filling this path is what switches symmetry on for the next call.
    ASSERT_TRUE(list.getDagPath(0, topoSymmetry.symMeshPath));
    // Symmetry on: the undo settles its map at once, so no rebuild waits for the idle moment.
    onUndoRedo(nullptr);
    // The same two texts as without symmetry; a rebuild left for idle would appear as an extra
    // entry.
    EXPECT_EQ(flushed(), (Texts{"vL_updateCommandPanel", "zemCtx -upm; refresh -f"}));
}

TEST_F(frame_EventCallbacks, ToolSceneAndSelectionTypeChangesRequestTheirCommands) {
    onToolChanged(nullptr);
    onToolChanged(nullptr);  // two changes before idle: the tool names are read once
    EXPECT_EQ(flushed(), Texts{"vL_contextChanged"});

    // Scene, selection type and selection mode changes share one command, so each is flushed
    // separately to show that it makes the request itself.
    onSceneUpdate(nullptr);
    EXPECT_EQ(flushed(), Texts{"vL_selTypeChanged"});
    onSelectTypeChanged(nullptr);
    EXPECT_EQ(flushed(), Texts{"vL_selTypeChanged"});
    onSelectModeChanged(nullptr);
    EXPECT_EQ(flushed(), Texts{"vL_selTypeChanged"});

    // Holds back both the type and the mode callback; with either one still active, the list would
    // not be empty.
    skipSelTypeCallback = true;
    onSelectTypeChanged(nullptr);
    onSelectModeChanged(nullptr);
    EXPECT_EQ(flushed(), Texts{});
}

TEST_F(frame_EventCallbacks, ASelectionChangeUpdatesTheCommandPanelOnlyWithoutTheTool) {
    onActiveListModified(nullptr);
    EXPECT_EQ(flushed(), Texts{"vL_updateCommandPanel"});
    // With the tool current, the same event must request nothing, not even the panel update.
    currentManipContext = &tool;
    onActiveListModified(nullptr);
    EXPECT_EQ(flushed(), Texts{});
}

TEST_F(frame_EventCallbacks, ViewSetOutputReentersTheToolWhenAskedAndTheToolIsCurrent) {
    // Re-entering takes three things together: the option on, a zemCtx context current and output
    // that begins with "viewSet". The bare word is enough, while "viewSe", one letter short, is
    // not; the other rows each break one condition.
    struct Case {
        int option;
        const char* tool;
        const char* output;
        bool reenters;
    };
    const Case cases[] = {
        {1, "zemCtx1", "viewSet -home", true},  {1, "zemCtx1", "viewSet", true},
        {1, "zemCtx1", "viewSe", false},  // shorter than the prefix
        {1, "zemCtx1", "select -cl", false},    {1, "selectSuperContext", "viewSet -home", false},
        {0, "zemCtx1", "viewSet -home", false},
    };
    for (const Case& c : cases) {
        gOptionTable[zemOptionSlot::resetZemOnViewSet].intValue = c.option;
        gCurrentContextName = c.tool;
        onCommandOutput(c.output, MCommandMessage::kInfo, nullptr);
        const Texts texts = flushed();
        EXPECT_EQ(texts.size(), c.reenters ? 1u : 0u) << c.option << " " << c.tool << " " << c.output;
        // A failed EXPECT does not end the test, so the empty check keeps texts[0] from reading
        // past the end.
        if (c.reenters && !texts.empty()) {
            EXPECT_NE(texts[0].find("setToolTo selectSuperContext"), std::string::npos);
        }
    }
}

TEST_F(frame_EventCallbacks, QuittingSavesShelvesAndLeavesPreferencesWithTheSelectTool) {
    onQuitApplication(nullptr);
    // An ASSERT, because the next lines index the log. With no zemCtx context current, saving the
    // shelves is the single command.
    ASSERT_EQ(mayasim::execLog().size(), 1u);
    EXPECT_EQ(mayasim::execLog()[0].text, "if(`exists vLSaveShelves`) vLSaveShelves");
    EXPECT_FALSE(mayasim::execLog()[0].display);

    // Empties the log so that the count starts again; the shelf command is then entry 0 and the
    // tool change entry 1.
    mayasim::clearLogs();
    gCurrentContextName = "zemCtx1";
    onQuitApplication(nullptr);
    ASSERT_EQ(mayasim::execLog().size(), 2u);
    // The select tool is set before the preferences are saved, so they do not record zemCtx as the
    // current tool.
    EXPECT_EQ(mayasim::execLog()[1].text, "setToolTo selectSuperContext;SavePreferences;");
    EXPECT_TRUE(mayasim::execLog()[1].display);
    EXPECT_TRUE(mayasim::execLog()[1].undo);
}

TEST_F(frame_EventCallbacks, UndoStateIsReadFromMaya) {
    // Compared with 0 because the state comes back as a number, and any other value means on.
    EXPECT_NE(isUndoEnabled(), 0);
    ASSERT_TRUE(mayasim::executeUserCommand("undoInfo -state off"));
    EXPECT_EQ(isUndoEnabled(), 0);
}

}  // namespace
