// Quick transforms: which middle presses start one (selection, command mode, window kind, options), the
// viewport drag with its selection lock and gizmo, Shift-clone and its Shift + right cancel, and the Track
// View and UV-editor drags with their bounded mode switches.
#include "maxSession.h"

#include "navigation/navigationState.h"
#include "options/options.h"

namespace {

// Feeds middle-button events to the simulated 3ds Max windows and checks how the plug-in turns
// them into left-button drags. A test calls start(), sets the selection, command mode, checked
// actions and options, then calls mouse(), which is true where the event is kept from 3ds Max and
// false where it goes on. The results are read from sentByPlugin(), the state flags such as
// quickXformActive, and the checked state of actions. A press that starts a drag raises the flags
// and the release or a cancel has to clear them, so the order of the events matters.
class max_QuickTransform : public MaxSession {
  protected:
    // Counts the log entries that match both the table and the id. The log goes on growing within
    // a test, so a later count includes the earlier ones.
    int executions(ActionTableId table, int id) {
        int n = 0;
        for (auto [t, i] : maxsim::executedActions()) n += t == table && i == id;
        return n;
    }
};

// The case tables name a target instead of a window handle, because startCases is built before
// start() has run; targetWindow() looks the handle up afterwards.
enum Target { Perspective, Camera, TrackViewKeys, UvView, Schematic, TrackBar, Toolbar };

HWND targetWindow(Target t) {
    const maxsim::Windows& w = maxsim::windows();
    switch (t) {
        case Perspective:
            return w.viewports[0];
        case Camera:
            return w.viewports[3];
        case TrackViewKeys:
            return w.trackViewKeys;
        case UvView:
            return w.uvView;
        case Schematic:
            return w.schematicGraph;
        case TrackBar:
            return w.trackBar;
        default:
            return w.mainToolbar;
    }
}

// One press and its expected outcome. pressFlags is compared only when starts is true, and
// MK_SHIFT there also means that shiftCloneActive has to be 1.
struct StartCase {
    const char* name;
    Target target;
    int selected;
    int mode;
    // Three adjacent bools filled by position: swapping two values in a row still compiles but
    // tests something else.
    bool shift, mClick, editorTool;
    bool starts;
    WPARAM pressFlags;
};

// GoogleTest prints the parameter through this operator, so a failure shows the name of the row
// and not a dump of its bytes.
std::ostream& operator<<(std::ostream& out, const StartCase& c) {
    return out << c.name;
}

// The Track View and UV rows select no node, so a checked tool alone decides there. The last three
// rows have a selection, the option and a tool all on, so only the kind of window can refuse the
// press.
const StartCase startCases[] = {
    {"viewport, selection, move", Perspective, 1, CID_OBJMOVE, false, true, false, true, 0},
    {"camera viewport, rotate", Camera, 2, CID_OBJROTATE, false, true, false, true, 0},
    {"mode 11", Perspective, 1, 11, false, true, false, true, 0},
    {"nothing selected", Perspective, 0, CID_OBJMOVE, false, true, false, false, 0},
    {"select mode 6", Perspective, 1, CID_OBJSELECT, false, true, false, false, 0},
    {"select mode 12", Perspective, 1, 12, false, true, false, false, 0},
    {"view mode 200", Perspective, 1, CID_ZOOMVIEW, false, true, false, false, 0},
    {"Shift clones", Perspective, 1, CID_OBJMOVE, true, true, false, true, MK_SHIFT},
    {"option off", Perspective, 1, CID_OBJMOVE, false, false, false, false, 0},
    {"option off, Shift clone still", Perspective, 1, CID_OBJMOVE, true, false, false, true, MK_SHIFT},
    {"Track View with a key tool", TrackViewKeys, 0, CID_OBJMOVE, false, true, true, true, 0},
    {"Track View without one", TrackViewKeys, 0, CID_OBJMOVE, false, true, false, false, 0},
    {"UV editor with a tool", UvView, 0, CID_OBJMOVE, false, true, true, true, 0},
    {"UV editor without one", UvView, 0, CID_OBJMOVE, false, true, false, false, 0},
    {"schematic view", Schematic, 1, CID_OBJMOVE, false, true, true, false, 0},
    {"track bar", TrackBar, 1, CID_OBJMOVE, false, true, true, false, 0},
    {"toolbar", Toolbar, 1, CID_OBJMOVE, false, true, true, false, 0},
};

class max_QuickTransformStart : public max_QuickTransform, public ::testing::WithParamInterface<StartCase> {};

TEST_P(max_QuickTransformStart, GatedBySelectionModeAndWindow) {
    const StartCase& c = GetParam();
    // Has to come before start(): viewport 3 is a camera view only with this setting.
    config.cameraView = true;
    start();
    HWND window = targetWindow(c.target);
    maxsim::setSelNodeCount(c.selected);
    maxsim::setCommandModeStack({c.mode});
    mClickXForms = c.mClick;
    holdKey(VK_SHIFT, c.shift);
    // One flag checks a tool in both editors, so each editor row finds its own tool whichever
    // window it presses.
    maxsim::setActionChecked(1, 380, c.editorTool);
    maxsim::setActionChecked(0x7BD55E42, 40087, c.editorTool);

    EXPECT_EQ(mouse(WM_MBUTTONDOWN, window, 50, 50), c.starts);
    EXPECT_EQ(quickXformActive, c.starts ? 1 : 0);
    std::vector<Sent> sent = sentByPlugin();
    if (c.starts) {
        // Comparing the whole list also proves that nothing else was sent. The middle press
        // becomes one left press, with MK_SHIFT only for a clone.
        EXPECT_EQ(sent, (std::vector<Sent>{{window, WM_LBUTTONDOWN, c.pressFlags}}));
        EXPECT_EQ(shiftCloneActive, c.pressFlags == MK_SHIFT ? 1 : 0);
    } else {
        EXPECT_TRUE(sent.empty());
        // A refused press must not leave the selection locked, since no drag would follow to
        // unlock it.
        EXPECT_EQ(selectionLockBits, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Presses, max_QuickTransformStart, ::testing::ValuesIn(startCases));

TEST_F(max_QuickTransform, AViewportDragLocksTheSelectionAndHidesTheGizmoOnlyWhenAsked) {
    for (bool hide : {false, true}) {
        start();
        hideMClickXForms = hide;
        HWND view = w().viewports[0];
        maxsim::setSelNodeCount(1);
        maxsim::setNodeUnderCursor(true, false);  // the press lands on another, unselected node

        EXPECT_TRUE(mouse(WM_MBUTTONDOWN, view, 50, 50));
        // The lock shows twice: in the plug-in's own bits and as the checked action 59231 in 3ds
        // Max.
        EXPECT_EQ(selectionLockBits, 1);
        EXPECT_TRUE(maxsim::actionChecked(0, 59231));
        // With hide false the gizmo action 40105 stays checked; with hide true it is unchecked for
        // the length of the drag.
        EXPECT_EQ(maxsim::actionChecked(0, 40105), !hide);
        EXPECT_EQ(maxsim::selNodeCount(), 1);  // the lock kept the press from selecting
        EXPECT_FALSE(mouse(WM_MOUSEMOVE, view, 60, 50));

        EXPECT_FALSE(mouse(WM_MBUTTONUP, view, 60, 50));  // the release goes on to 3ds Max
        EXPECT_EQ(sentByPlugin(), (std::vector<Sent>{{view, WM_LBUTTONDOWN, 0}, {view, WM_LBUTTONUP, 0}}));
        EXPECT_EQ(quickXformActive, 0);
        EXPECT_EQ(selectionLockBits, 0);
        EXPECT_FALSE(maxsim::actionChecked(0, 59231));
        // Holds in both passes, so a gizmo that was hidden at the press has been shown again by
        // the release.
        EXPECT_TRUE(maxsim::actionChecked(0, 40105));
        EXPECT_EQ(maxsim::selNodeCount(), 1);
    }
}

TEST_F(max_QuickTransform, ShiftClonesAndShiftRightCancels) {
    start();
    HWND view = w().viewports[0];
    maxsim::setSelNodeCount(1);
    holdKey(VK_SHIFT, true);
    EXPECT_TRUE(mouse(WM_MBUTTONDOWN, view, 50, 50));
    EXPECT_EQ(shiftCloneActive, 1);
    EXPECT_FALSE(mouse(WM_RBUTTONDOWN, view, 70, 50));  // reaches 3ds Max after the cancel
    // The right click falls between the left press and the left release, while the drag is still
    // open, so the left release comes after the cancel and has nothing to confirm.
    EXPECT_EQ(sentByPlugin(), (std::vector<Sent>{{view, WM_LBUTTONDOWN, MK_SHIFT},
                                                 {view, WM_RBUTTONDOWN, 0},
                                                 {view, WM_RBUTTONUP, 0},
                                                 {view, WM_LBUTTONUP, 0}}));
    EXPECT_EQ(quickXformActive, 0);
    EXPECT_EQ(shiftCloneActive, 0);
    EXPECT_EQ(selectionLockBits, 0);
    EXPECT_FALSE(maxsim::actionChecked(0, 59231));
    // The middle release that follows is 3ds Max's own.
    maxsim::clearMessages();
    // The empty list proves that this release does not send a second WM_LBUTTONUP for the drag
    // already ended by the cancel.
    EXPECT_FALSE(mouse(WM_MBUTTONUP, view, 70, 50));
    EXPECT_TRUE(sentByPlugin().empty());
}

TEST_F(max_QuickTransform, TheAltStageIsSkippedWhileADragRuns) {
    start();
    HWND view = w().viewports[0];
    maxsim::setSelNodeCount(1);
    mouse(WM_MBUTTONDOWN, view, 50, 50);
    // Alt goes down only after the drag has begun, so the left press below would count as an Alt +
    // left press if the drag did not come first.
    holdAlt(true);
    EXPECT_FALSE(mouse(WM_LBUTTONDOWN, view, 50, 50));
    EXPECT_EQ(orbiting + navBlocked, 0);
}

// tool is the checked action that lets the press start a drag; moveMode is the action that the
// plug-in executes in the same table for the drag.
struct EditorCase {
    const char* name;
    Target target;
    ActionTableId table;
    int tool, moveMode;
};

TEST_F(max_QuickTransform, EditorsSwitchToTheirMoveModeForTheDragAndBack) {
    const EditorCase cases[] = {{"Track View", TrackViewKeys, 1, 2030, 40328},
                                {"UV editor", UvView, 0x7BD55E42, 40033, 40020}};
    for (const EditorCase& c : cases) {
        start();
        HWND window = targetWindow(c.target);
        maxsim::setActionChecked(c.table, c.tool, true);
        EXPECT_TRUE(mouse(WM_MBUTTONDOWN, window, 50, 50)) << c.name;
        EXPECT_EQ(GetFocus(), window);
        EXPECT_TRUE(maxsim::actionChecked(c.table, c.moveMode)) << c.name;
        // Unlike the release of a viewport drag, this one is kept from 3ds Max.
        EXPECT_TRUE(mouse(WM_MBUTTONUP, window, 60, 50)) << c.name;
        EXPECT_FALSE(maxsim::actionChecked(c.table, c.moveMode)) << c.name;
        // One execution at the press checks the mode and a second at the release unchecks it, so
        // the same action serves both ways.
        EXPECT_EQ(executions(c.table, c.moveMode), 2) << c.name;
        EXPECT_EQ(sentByPlugin(),
                  (std::vector<Sent>{{window, WM_LBUTTONDOWN, 0}, {window, WM_LBUTTONUP, 0}}));
        EXPECT_EQ(quickXformActive, 0);
    }
}

TEST_F(max_QuickTransform, TrackViewMovesWithShiftBecomeCtrlDrags) {
    start();
    HWND keys = w().trackViewKeys;
    maxsim::setActionChecked(1, 230, true);
    mouse(WM_MBUTTONDOWN, keys, 50, 50);
    // Without Shift the move goes on to 3ds Max unchanged; only the later move with Shift is
    // replaced.
    EXPECT_FALSE(mouse(WM_MOUSEMOVE, keys, 55, 50));
    holdKey(VK_SHIFT, true);
    maxsim::clearMessages();
    EXPECT_TRUE(mouse(WM_MOUSEMOVE, keys, 60, 50));
    // Shift is turned into Ctrl: the flags carry MK_CONTROL and the held left button, but no
    // MK_SHIFT.
    EXPECT_EQ(sentByPlugin(), (std::vector<Sent>{{keys, WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL}}));
}

TEST_F(max_QuickTransform, ARefusedEditorModeIsRetriedABoundedNumberOfTimes) {
    const EditorCase cases[] = {{"Track View", TrackViewKeys, 1, 480, 40328},
                                {"UV editor", UvView, 0x7BD55E42, 40009, 40020}};
    for (const EditorCase& c : cases) {
        start();
        HWND window = targetWindow(c.target);
        maxsim::setActionChecked(c.table, c.tool, true);
        // The action's state no longer follows its execution, so a loop that waited for the mode
        // without a limit would never end.
        maxsim::setActionStuck(c.table, c.moveMode, true);
        EXPECT_TRUE(mouse(WM_MBUTTONDOWN, window, 50, 50)) << c.name;  // gives up and drags all the same
        EXPECT_EQ(executions(c.table, c.moveMode), 10) << c.name;
        EXPECT_EQ(sentByPlugin(), (std::vector<Sent>{{window, WM_LBUTTONDOWN, 0}}));

        // Stuck in the mode at the release: again ten attempts, and the drag ends.
        maxsim::setActionChecked(c.table, c.moveMode, true);
        EXPECT_TRUE(mouse(WM_MBUTTONUP, window, 50, 50)) << c.name;
        // The count runs on from the press: 10 attempts there and 10 here make 20.
        EXPECT_EQ(executions(c.table, c.moveMode), 20) << c.name;
        EXPECT_EQ(quickXformActive, 0);
    }
}

}  // namespace
