// The tool's cursors: the default cursor of each mode and pick state, shown by name from the plug-in's
// own cursor resources, and when a cursor is shown, stored or shown again.
#include <gtest/gtest.h>

#include <win32sim/driver.h>

#include <string>
#include <vector>

#include "context/zemManipContext.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "overlay/hiliteRedraw.h"
#include "split/connectServices.h"
#include "toolContextTestSupport.h"

namespace {

using contexttest::ToolContextTest;
using Names = std::vector<std::string>;

// The cursors shown since the last call, each as the id of the resource it came from ("none" for a
// cursor that could not be loaded).
Names shownIds() {
    Names ids;
    for (const std::string& name : win32sim::cursorsSet()) {
        // The id is what follows the last '#'. A name without one is kept whole, so "none" comes
        // back as it is and matches no expected id.
        const size_t hash = name.rfind('#');
        ids.push_back(hash == std::string::npos ? name : name.substr(hash + 1));
    }
    // Emptying the record makes each call report only what came after the previous one. Tests also
    // call this and drop the result, to forget cursors shown during their setup.
    win32sim::clearCursorsSet();
    return ids;
}

// One row of the table: the options and shared state that updateCursor reads, then the id it must
// show. connect is copied into connectState, preselected into the hilite's current.valid, and
// toolActive chooses between the entered tool and a context that was never entered.
struct CursorCase {
    const char* mode;
    bool inverted;
    const char* selectOption;
    bool preselected;
    int connect;
    bool painting;
    bool toolActive;
    const char* shown;  // empty: the cursor is left as it was
};

class context_Cursors : public ToolContextTest, public ::testing::WithParamInterface<CursorCase> {
  protected:
    void TearDown() override {
        // connectState is a global, so a row that sets it to 1 would otherwise leave it set for
        // the tests that follow.
        connectState = 0;
        ToolContextTest::TearDown();
    }
};

TEST_P(context_Cursors, TheModeAndPickStateChooseTheDefaultCursor) {
    const CursorCase& c = GetParam();
    zemManipContext inactive;
    zemManipContext* context = &inactive;
    if (c.toolActive) {
        enterTool();
        context = tool;
    }
    // Set after enterTool, so the row's values are the ones in place when updateCursor runs.
    gOptionTable[zemOptionSlot::manipType].stringValue = c.mode;
    gOptionTable[zemOptionSlot::invertedCursors].intValue = c.inverted;
    gOptionTable[zemOptionSlot::selectOption].stringValue = c.selectOption;
    getHiliteRedraw()->current.valid = c.preselected;
    getHiliteRedraw()->painting = c.painting;
    connectState = c.connect;
    context->cursorId = 1;  // no cursor of the tool, so any choice shows
    // Drops whatever enterTool showed, leaving only the cursors of the call below.
    shownIds();

    context->updateCursor();
    // The whole list is compared, so showing a second cursor fails as well. An empty id has to
    // become an empty list, not a list holding one empty string.
    EXPECT_EQ(shownIds(), std::string(c.shown).empty() ? Names{} : Names{c.shown});
}

INSTANTIATE_TEST_SUITE_P(
    Modes, context_Cursors,
    ::testing::Values(
        CursorCase{"weld", true, "", false, 0, false, false, "183"},
        CursorCase{"weld", false, "", true, 0, false, false, "234"},
        CursorCase{"select", true, "hybrid", true, 0, false, false, "201"},
        CursorCase{"select", false, "hybrid", true, 0, false, false, "226"},
        CursorCase{"select", true, "hybrid", false, 0, false, false, "204"},
        CursorCase{"select", false, "hybrid", false, 0, false, false, "225"},
        CursorCase{"select", true, "raycast", false, 0, false, false, "201"},
        CursorCase{"select", false, "", false, 0, true, false, "226"},  // a paint stroke, tool not active
        CursorCase{"select", true, "", true, 0, false, false, "179"},
        CursorCase{"select", false, "", true, 0, false, false, "228"},
        CursorCase{"select", true, "", false, 0, false, false, "204"},
        CursorCase{"select", true, "", true, 0, true, true, ""},  // a paint stroke in the active tool
        CursorCase{"connect", true, "", true, 1, false, false, "179"},
        CursorCase{"connect", true, "", true, 0, false, false, ""},
        CursorCase{"cut", true, "", true, 0, false, false, ""},
        CursorCase{"pivot", false, "", false, 0, false, false, ""},
        CursorCase{"bridge", true, "raycast", false, 0, false, false, ""},
        CursorCase{"quadraw", true, "", false, 0, false, false, "239"},
        CursorCase{"quadraw", false, "", true, 0, false, false, "240"},
        CursorCase{"move", true, "", true, 0, false, false, "192"},
        CursorCase{"move", false, "", true, 0, false, false, "236"},
        CursorCase{"rotate", true, "raycast", true, 0, false, false, "201"},
        CursorCase{"scale", false, "raycast", false, 0, false, false, "226"},
        CursorCase{"move", true, "", false, 0, true, false, "201"},
        CursorCase{"extrude", false, "", false, 0, false, false, "225"},
        CursorCase{"paint", true, "", false, 0, false, false, "204"}));

TEST_F(ToolContextTest, EveryCursorIdOfTheToolHasItsOwnResource) {
    zemManipContext context;
    // No id equals the one before it, which matters because setting the current id again shows
    // nothing.
    for (int id : {179, 183, 192, 201, 204, 225, 226, 228, 234, 236, 239, 240, 187, 206, 247, 181, 270, 271, 272,
                   273, 276, 248}) {
        context.setCursorId(id);
        EXPECT_EQ(shownIds(), Names{std::to_string(id)});
    }
    EXPECT_EQ(context.cursorId, 248);
}

TEST_F(ToolContextTest, ExtrudeAsMoveLeavesTheCursor) {
    zemManipContext context;
    gOptionTable[zemOptionSlot::manipType].stringValue = "move";
    // Move mode would otherwise choose a cursor, as the move rows of the table do; with this flag
    // updateCursor neither shows nor stores one, so the id stays 1.
    context.gesture.extrudeAsMove = true;
    context.cursorId = 1;
    shownIds();
    context.updateCursor();
    EXPECT_EQ(shownIds(), Names{});
    EXPECT_EQ(context.cursorId, 1);
}

TEST_F(ToolContextTest, TheSameIdShowsNothingEvenAfterAnotherCursorWhileRefreshShowsItAgain) {
    zemManipContext context;
    context.setCursorId(204);
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));  // another window's cursor
    shownIds();
    // The comparison is with the id the context stored, not with the cursor on screen, so the
    // arrow stays until refreshCursor shows the stored id again.
    context.setCursorId(204);
    EXPECT_EQ(shownIds(), Names{});
    EXPECT_TRUE(context.refreshCursor(false));
    EXPECT_EQ(shownIds(), Names{"204"});
}

TEST_F(ToolContextTest, WithAltAndAButtonHeldIdsAreStoredNotShownUnlessForced) {
    zemManipContext context;
    context.setCursorId(204);
    for (int button : {VK_LBUTTON, VK_MBUTTON, VK_RBUTTON}) {
        // Releases the previous round's button, so each button is tried alone with Alt.
        win32sim::clearKeyState();
        win32sim::setKeyState(VK_MENU, true);
        win32sim::setKeyState(button, true);
        shownIds();
        context.setCursorId(225);
        EXPECT_EQ(context.cursorId, 225);
        EXPECT_FALSE(context.refreshCursor(false));
        EXPECT_EQ(shownIds(), Names{});
        // Forcing shows the id stored while the keys were down, 225; the forced setCursorId then
        // shows 201, which gives the order expected below.
        EXPECT_TRUE(context.refreshCursor(true));
        context.setCursorId(201, true);
        EXPECT_EQ(shownIds(), (Names{"225", "201"}));
        // Stored without being shown, as the keys are still down. Each round thus starts from 204,
        // like the first.
        context.setCursorId(204);
    }
    // Alt alone, or a button alone, is no camera navigation.
    for (int key : {VK_MENU, VK_LBUTTON}) {
        win32sim::clearKeyState();
        win32sim::setKeyState(key, true);
        shownIds();
        // The ids alternate so that each is a change: 204 to 225 for Alt, then back to 204 for the
        // button. A repeated id would show nothing and hide the result.
        context.setCursorId(key == VK_MENU ? 225 : 204);
        EXPECT_EQ(shownIds().size(), 1u);
    }
    // The last round left the left button down.
    win32sim::clearKeyState();
}

}  // namespace
