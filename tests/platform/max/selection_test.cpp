// The 3ds Max stand-in's click selection in viewports, the undo hold around it, and stuck actions.
#include <maxsim/host.h>
#include <win32sim/driver.h>

#include <gtest/gtest.h>

namespace {

// The node fields describe what lies under the cursor before the press. Alt stands apart from
// flags because the WPARAM of a mouse message has no bit for it; it is read from the key state
// instead.
struct ClickCase {
    const char* name;
    bool node, selected;
    WPARAM flags;
    bool alt;
    int mode;
    int countAfter;
    bool selectedAfter;
};

TEST(maxhost_Selection, ViewportPressesSelectToggleOrDeselectTheNodeUnderTheCursor) {
    const ClickCase cases[] = {
        {"plain on an unselected node", true, false, 0, false, CID_OBJSELECT, 1, true},
        {"plain on a selected node keeps the selection", true, true, 0, false, CID_OBJMOVE, 3, true},
        {"plain on nothing clears", false, false, 0, false, CID_OBJMOVE, 0, false},
        {"Ctrl adds", true, false, MK_CONTROL, false, CID_OBJSELECT, 4, true},
        {"Ctrl removes a selected one", true, true, MK_CONTROL, false, CID_OBJSELECT, 2, false},
        {"Alt removes", true, true, 0, true, CID_OBJSELECT, 2, false},
        {"Alt on an unselected node", true, false, 0, true, CID_OBJSELECT, 3, false},
        {"a view mode selects nothing", true, false, 0, false, CID_PANVIEW, 3, false},
    };
    for (const ClickCase& c : cases) {
        maxsim::startHost();
        maxsim::setCommandModeStack({c.mode});
        // Starting from three selected nodes, each outcome has its own count: 1 for replaced, 0
        // for cleared, 4 for added, 2 for removed and 3 for left alone.
        maxsim::setSelNodeCount(3);
        maxsim::setNodeUnderCursor(c.node, c.selected);
        win32sim::setKeyState(VK_MENU, c.alt);
        SendMessageA(maxsim::windows().viewports[0], WM_LBUTTONDOWN, c.flags, MAKELPARAM(10, 10));
        EXPECT_EQ(maxsim::selNodeCount(), c.countAfter) << c.name;
        EXPECT_EQ(maxsim::nodeUnderCursorSelected(), c.selectedAfter) << c.name;
    }
    // The key state outlives the test, so Alt is released here whichever case comes last.
    win32sim::setKeyState(VK_MENU, false);
}

TEST(maxhost_Selection, TheSelectionLockAndSubObjectLevelsKeepTheNodeSelection) {
    maxsim::startHost();
    maxsim::setSelNodeCount(2);
    maxsim::setNodeUnderCursor(true, false);
    HWND view = maxsim::windows().viewports[0];
    // With this action checked, the Ctrl press that would add the node and make the count 3 leaves
    // it at 2.
    maxsim::setActionChecked(0, 59231, true);
    SendMessageA(view, WM_LBUTTONDOWN, MK_CONTROL, 0);
    EXPECT_EQ(maxsim::selNodeCount(), 2);
    // Unchecked again so that the second press is held back by the sub-object level alone.
    maxsim::setActionChecked(0, 59231, false);
    maxsim::setSubObjectLevel(1);
    SendMessageA(view, WM_LBUTTONDOWN, MK_CONTROL, 0);
    EXPECT_EQ(maxsim::selNodeCount(), 2);
}

TEST(maxhost_Selection, CancelRestoresTheSelectionAndAcceptRecordsAnUndoStep) {
    maxsim::startHost();
    HWND view = maxsim::windows().viewports[0];
    maxsim::setSelNodeCount(1);
    maxsim::setNodeUnderCursor(true, true);
    theHold.Begin();
    EXPECT_TRUE(maxsim::holding());
    EXPECT_EQ(theHold.Holding(), 1);
    // Ctrl on the selected node removes it, taking the count from 1 to 0 while the hold is still
    // open.
    SendMessageA(view, WM_LBUTTONDOWN, MK_CONTROL, 0);
    EXPECT_EQ(maxsim::selNodeCount(), 0);
    // Cancel has to bring back both the count and the node's own selected state, and leaves no
    // undo record.
    theHold.Cancel();
    EXPECT_FALSE(maxsim::holding());
    EXPECT_EQ(maxsim::selNodeCount(), 1);
    EXPECT_TRUE(maxsim::nodeUnderCursorSelected());
    EXPECT_TRUE(maxsim::undoRecords().empty());

    // This round relies on the state Cancel restored: were the node still unselected, the same
    // Ctrl press would add it instead of bringing the count to 0.
    theHold.Begin();
    SendMessageA(view, WM_LBUTTONDOWN, MK_CONTROL, 0);
    theHold.Accept("Select");
    EXPECT_EQ(maxsim::selNodeCount(), 0);
    EXPECT_EQ(maxsim::undoRecords(), (std::vector<std::string>{"Select"}));
}

TEST(maxhost_Selection, AStuckActionCountsItsExecutionsAndKeepsItsState) {
    maxsim::startHost();
    // A stuck action still runs and is logged on each execution, but its checked state does not
    // follow.
    maxsim::setActionStuck(1, 40328, true);
    ActionTable* trackView = GetCOREInterface()->GetActionManager()->FindTable(1);
    ASSERT_NE(trackView, nullptr);
    trackView->GetAction(40328)->ExecuteAction();
    trackView->GetAction(40328)->ExecuteAction();
    EXPECT_FALSE(maxsim::actionChecked(1, 40328));
    EXPECT_EQ(maxsim::executedActions().size(), 2u);
    // Once released, a single execution checks the action, so the two earlier ones left nothing
    // behind that would change the result.
    maxsim::setActionStuck(1, 40328, false);
    trackView->GetAction(40328)->ExecuteAction();
    EXPECT_TRUE(maxsim::actionChecked(1, 40328));
}

}  // namespace
