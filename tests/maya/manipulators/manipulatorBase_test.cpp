// The base behaviour of the manipulator modes with the tool entered: the hover as a decision table, the
// release, the select mode, and Delete as a table of the exact MEL it runs and what it leaves.
#include <windows.h>

#include <maya/MEvent.h>
#include <maya/MFnMesh.h>
#include <maya/MGlobal.h>
#include <maya/MItMeshEdge.h>
#include <maya/MSelectionList.h>
#include <mayasim/host.h>
#include <mayasim/scene.h>
#include <mel/interpreter.h>
#include <win32sim/driver.h>

#include <cmath>
#include <string>
#include <vector>

#include "../context/toolContextTestSupport.h"
#include "frame/deferredCommands.h"
#include "frame/keyboardIdleHooks.h"
#include "frame/mouseHook.h"
#include "frame/pluginGlobals.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "manipulators/zemManip.h"
#include "mesh/topoSymmetry.h"
#include "mesh/trackedView.h"
#include "overlay/hiliteRedraw.h"
#include "../support/redrawManagerReset.h"

namespace {

using contexttest::ToolContextTest;

// A mode whose pick answers a fixed handle and which records the cursors it is asked to show.
struct ScriptedManip : vLManipulator {
    // The handle that pickHandle answers; 0 stands for no handle under the cursor, as in the table
    // rows that fall through to the pre-selection.
    int handleUnderCursor = 0;
    int picks = 0;
    // Starts at -1 and not 0, because 0 already means "no handle"; a value still at -1 shows that
    // setHandleCursor was never called.
    int handleCursor = -1;
    bool clickDragCursor = false;
    // Counts the call before answering, so a test can tell a hover that never asked from one that
    // asked and found nothing.
    int pickHandle(M3dView&) override {
        ++picks;
        return handleUnderCursor;
    }
    // Both cursor overrides only record the request and leave the tool's cursorId alone. That is
    // how the hover table tells these two cursors apart from the default one.
    void setHandleCursor(int handle) override { handleCursor = handle; }
    void setClickDragCursor() override { clickDragCursor = true; }
};

// Fixture for every test here. Each test starts with the tool entered, pPlane1 hilited, vertex
// selection mode on and the cursor beside the centre vertex, so a hover at 152,148 that reaches
// the pre-selection is expected to give index 4.
class ManipulatorBase : public ToolContextTest {
  protected:
    void SetUp() override {
        ToolContextTest::SetUp();
        enterTool();
        eval("hilite pPlane1");
        gOptionTable[zemOptionSlot::selType].stringValue = "vertex";
        trackCursor(152, 148);  // beside vertex 4, the plane's centre
    }
    // The option table and the simulated keys are global and outlive a test, so a held button or a
    // changed click-drag setting would steer the hovers of the next one. The base class is torn
    // down last, in reverse of SetUp.
    void TearDown() override {
        win32sim::clearKeyState();
        // The comma after the first assignment joins both into one statement, which makes them the
        // whole loop body. With a semicolon there, the second would fall outside the loop, where
        // slot does not exist.
        for (int slot : {zemOptionSlot::useClickDrag, zemOptionSlot::manipCoordSpace})
            gOptionTable[slot].intValue = gOptionTable[slot].defaultInt,
            gOptionTable[slot].stringValue = gOptionTable[slot].defaultString;
        ToolContextTest::TearDown();
    }
    // Reads a running count, so it says something about one hover only if the view records were
    // cleared just before it, as the hover table does.
    static int forcedRefreshes() { return mayasim::viewRecord("modelPanel1").forcedRefreshes; }
};

// One row of the decision table: the state before the hover, then what must follow. In
// "HandleUnderTheCursor" previous is 0 and underCursor is 5, so the mode is asked, hoveredHandle
// becomes 5, a refresh is forced and the handle cursor is requested.
struct HoverCase {
    const char* name;
    bool dragActive, leftDown, force, tweak, shift;
    int useClickDrag;
    const char* selectOption;
    int previous, underCursor;
    // What follows.
    bool picked;
    // Expected hoveredHandle afterwards. In the table, refreshed is true exactly where this
    // differs from previous: 2 to 0 refreshes, 0 to 0 does not.
    int hovered;
    bool refreshed, hiliteUpdated;
    const char* cursor;  // "handle", "clickDrag", "default", "" (unchanged)
    // Defaulted and last, so only the rows with a held, unforced button spell it out. Those rows
    // set hiliteUpdated as well, and this flag takes precedence in the checks.
    bool hiliteDropped = false;  // the pre-selection follows no cursor while a button is held
};

// A drag in progress freezes everything, so handle 3 stays although 5 is under the cursor. A held
// button or a click-drag tweak stops the picking, but force overrides the button and not the
// tweak. A forced hover that ends on no handle leaves both the cursor and the pre-selection as
// they were.
const HoverCase kHoverCases[] = {
    {"DragActive", true, false, false, false, false, 0, "", 3, 5, false, 3, false, false, ""},
    {"HandleUnderTheCursor", false, false, false, false, false, 0, "", 0, 5, true, 5, true, false, "handle"},
    {"ButtonHeldNeverPicks", false, true, false, false, false, 0, "", 2, 5, false, 0, true, true, "default",
     true},
    {"ButtonHeldNothingWasHovered", false, true, false, false, false, 0, "", 0, 5, false, 0, false, true,
     "default", true},
    {"ForcedWithTheButtonHeld", false, true, true, false, false, 0, "", 0, 4, true, 4, true, false, "handle"},
    {"ForcedOverNoHandle", false, true, true, false, false, 0, "", 0, 0, true, 0, false, false, ""},
    {"TweakForced", false, false, true, true, false, 0, "", 0, 5, false, 0, false, false, ""},
    {"TweakNotForced", false, false, false, true, false, 0, "", 6, 5, false, 0, true, true, "default"},
    {"ShiftKeepsTheCursor", false, false, false, false, true, 1, "", 0, 0, true, 0, false, true, ""},
    {"ClickDragCursor", false, false, false, false, false, 1, "", 0, 0, true, 0, false, true, "clickDrag"},
    {"ClickDragWithPaintSelection", false, false, false, false, false, 1, "raycast", 0, 0, true, 0, false,
     true, "default"},
    {"NoClickDrag", false, false, false, false, false, 0, "", 0, 0, true, 0, false, true, "default"},
};

class manipulators_Hover : public ManipulatorBase, public ::testing::WithParamInterface<HoverCase> {};

// Puts the tool, the keys and the options into the row's state, plants a stale pre-selection,
// hovers once, then compares each effect with the row.
TEST_P(manipulators_Hover, DecidesBetweenHandlesAndThePreSelection) {
    const HoverCase& c = GetParam();
    ScriptedManip manip;
    manip.dragActive = c.dragActive;
    manip.hoveredHandle = c.previous;
    manip.handleUnderCursor = c.underCursor;
    win32sim::setKeyState(VK_LBUTTON, c.leftDown);
    win32sim::setKeyState(VK_SHIFT, c.shift);
    tool->gesture.clickDragTweak = c.tweak;
    gOptionTable[zemOptionSlot::useClickDrag].intValue = c.useClickDrag;
    gOptionTable[zemOptionSlot::selectOption].stringValue = c.selectOption;
    // A stale pre-selection on another vertex, and a cursor id no rule gives.
    hiliteRedraw* hilite = getHiliteRedraw();
    // Vertex 8 is deliberately not the vertex under the hover point: an update shows as index 4,
    // while a pre-selection left alone keeps the index saved here.
    ASSERT_TRUE(pickHiliteComponent(hilite, 196, 196));  // vertex 8
    const int staleIndex = hilite->current.index;
    tool->cursorId = -1;
    // The setup above may have refreshed the view; clearing here makes any non-zero count the work
    // of the hover below.
    mayasim::clearViewRecords();
    // A highlight frame chooses a cursor too; for a view without a record (as in a process where no
    // case watched the panels) it draws none, so that only the hover's own choice shows here.
    redrawManager().viewRecords.clear();

    EXPECT_TRUE(manip.hover(152, 148, c.force));  // beside vertex 4, the plane's centre

    EXPECT_EQ(manip.picks != 0, c.picked);
    EXPECT_EQ(manip.hoveredHandle, c.hovered);
    EXPECT_EQ(forcedRefreshes() != 0, c.refreshed);
    // The dropped case has to be tested first, since its rows also have hiliteUpdated set and
    // would otherwise be expected to hold a valid vertex 4.
    if (c.hiliteDropped) {
        EXPECT_FALSE(hilite->current.valid);
    } else if (c.hiliteUpdated) {
        EXPECT_TRUE(hilite->current.valid);
        EXPECT_EQ(hilite->current.index, 4);
    } else {
        // Left alone, or dropped when a handle takes the cursor.
        EXPECT_EQ(hilite->current.valid, !(c.picked && c.hovered));
        // Dropping the pre-selection for a handle clears only its valid flag, so the old index is
        // expected in both situations.
        EXPECT_EQ(hilite->current.index, staleIndex);
    }
    const std::string cursor = c.cursor;
    // At most one of these three checks expects a change, and with an empty cursor string none
    // does: the handle stays -1, the flag stays false and cursorId stays -1.
    EXPECT_EQ(manip.handleCursor, cursor == "handle" ? c.hovered : -1);
    EXPECT_EQ(manip.clickDragCursor, cursor == "clickDrag");
    EXPECT_EQ(tool->cursorId != -1, cursor == "default");
}

INSTANTIATE_TEST_SUITE_P(Table, manipulators_Hover, ::testing::ValuesIn(kHoverCases),
                         [](const ::testing::TestParamInfo<HoverCase>& info) {
                             // The row's name becomes part of the test's name, so it must be
                             // unique in the table and made of letters, digits or underscores.
                             return std::string(info.param.name);
                         });

TEST_F(ManipulatorBase, ReleaseAnswersWhetherTheDragMovedAndPutsTheCoordinateSpaceBack) {
    // Static so that the lambda below can count without capturing anything.
    static int callbacks = 0;
    zemOptionRow& space = gOptionTable[zemOptionSlot::manipCoordSpace];
    // TearDown resets this row's values but not its callback, so the test puts it back itself. The
    // checks in between are EXPECTs, which carry on after a failure; an ASSERT could return early
    // and leave the counting lambda installed.
    const zemOptionCallback original = space.onChange;
    space.onChange = [] { ++callbacks; };
    struct Case {
        bool moved, dragActive;
        const char* restore;
        bool answer;
        const char* spaceAfter;
    };
    // The answer is true only when the drag was active and had moved. Moved without an active
    // drag, the third row, still answers false.
    const Case cases[] = {{false, true, "", false, "world"},
                          {true, true, "", true, "world"},
                          {true, false, "", false, "world"},
                          {true, true, "object", true, "object"}};
    for (const Case& c : cases) {
        space.stringValue = "local";
        // With something to restore, the space starts as "local", so ending at "object" proves the
        // write. With nothing to restore, it starts as "world" and must stay so.
        if (!*c.restore) space.stringValue = "world";
        callbacks = 0;
        ScriptedManip manip;
        manip.moved = c.moved;
        manip.dragActive = c.dragActive;
        manip.localZDrag = true;
        manip.coordSpaceToRestore = c.restore;
        MEvent event;
        event.setPosition(150, 150);
        // A hover during an active drag never picks, yet two picks are expected below, so the
        // release has to clear dragActive before it hovers.
        EXPECT_EQ(manip.doRelease(event), c.answer);
        EXPECT_EQ(releaseManip(manip, event), false);  // a second release finds nothing moved
        EXPECT_FALSE(manip.moved);
        EXPECT_FALSE(manip.dragActive);
        EXPECT_FALSE(manip.localZDrag);
        EXPECT_EQ(space.stringValue, MString(c.spaceAfter));
        EXPECT_EQ(callbacks, *c.restore ? 2 : 0);                  // once per release
        EXPECT_EQ(manip.coordSpaceToRestore, MString(c.restore));  // the next press empties it
        EXPECT_EQ(manip.picks, 2);                                 // each release hovers at its point
    }
    space.onChange = original;
    // The pre-selection follows the cursor again.
    EXPECT_TRUE(getHiliteRedraw()->current.valid);
}

// Calls the mode directly first, then presses through the tool to see that its refusals really
// lead to a selection gesture.
TEST_F(ManipulatorBase, TheSelectModePicksNothingAndNeverStartsADrag) {
    vLSelectManipulator& select = tool->manipContainer->selectManip;
    MEvent event;
    event.setPosition(150, 150);
    EXPECT_EQ(select.modeName(), MString("select"));
    EXPECT_EQ(select.pickHandle(redrawManager().trackedView), 0);
    EXPECT_FALSE(select.doPress(event));
    // Unlike the base release, which answers false when nothing moved, this one answers true even
    // though no press was accepted.
    EXPECT_TRUE(select.doRelease(event));
    EXPECT_FALSE(select.doDrag(event, nullptr));
    EXPECT_TRUE(select.dragsFromAnywhere());
    EXPECT_FALSE(select.hasManipFrame);
    EXPECT_FALSE(select.ownsMouse);
    // Hovering over the plane pre-selects its vertex.
    EXPECT_TRUE(select.hover(152, 148, false));
    EXPECT_EQ(getHiliteRedraw()->current.index, 4);
    // Through the tool: a press in select mode becomes a selection, never a manipulator drag.
    gOptionTable[zemOptionSlot::manipType].stringValue = "select";
    // The active mode is chosen from the manipType option, so the option has to be written before
    // this call.
    activateManipForMode(*tool->manipContainer);
    // The manipulator is shown, so a hidden one cannot be the reason why the presses below start
    // no drag.
    tool->manipHidden = false;
    // The first point is over the plane. The second is off it: with the centre near 150,150 and
    // vertex 8 near 196,196, the opposite corner lies near 104,104.
    for (const char* at : {"150 150", "40 40"}) {
        play(std::string("press ") + at + " left\n");
        EXPECT_EQ(tool->gesture.kind, kDragSelection) << at;
        EXPECT_EQ(tool->manipContainer->pendingCommand, nullptr) << at;
        play(std::string("release ") + at + "\n");
    }
}

// Drives the plugin's own keyboard hook with simulated keys, for three real modes in turn.
TEST_F(ManipulatorBase, TheRealModesHoverWhenShiftOrCtrlChangesOverTheView) {
    gPluginGlobals.keyboardHook =
        SetWindowsHookExA(WH_KEYBOARD, zemKeyboardHookProc, nullptr, GetCurrentThreadId());
    ASSERT_NE(gPluginGlobals.keyboardHook, nullptr);
    play("focus modelPanel1\n");
    for (const char* mode : {"select", "move", "weld"}) {
        gOptionTable[zemOptionSlot::manipType].stringValue = mode;
        activateManipForMode(*tool->manipContainer);
        ASSERT_EQ(tool->manipContainer->activeManip->modeName(), MString(mode));
        *getHiliteRedraw() = hiliteRedraw();
        trackCursor(152, 148);  // beside vertex 4
        play("key Ctrl down\n");
        EXPECT_TRUE(getHiliteRedraw()->current.valid) << mode;
        EXPECT_EQ(getHiliteRedraw()->current.index, 4) << mode;
        // The cursor moves between the two halves of the keystroke, so Ctrl down must find vertex
        // 4 and Ctrl up vertex 2; both have to lead to a fresh pre-selection.
        trackCursor(197, 103);  // beside vertex 2
        play("key Ctrl up\n");
        EXPECT_EQ(getHiliteRedraw()->current.index, 2) << mode;
    }
    // A hook stays installed until it is removed, so it is taken out here and the global is
    // emptied, leaving no stale handle for later tests.
    UnhookWindowsHookEx(gPluginGlobals.keyboardHook);
    gPluginGlobals.keyboardHook = nullptr;
}

int gHookCallsBehind = 0;

// Counts what reaches it and passes it on, so it observes the hook chain without changing it.
LRESULT CALLBACK hookBehind(int code, WPARAM wParam, LPARAM lParam) {
    ++gHookCallsBehind;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(ManipulatorBase, TheRealModesHoverAsTheMouseMovesAndLeaveRightClicksAlone) {
    // Windows calls the most recently installed hook first. Installed before the plugin's hook,
    // this one sees only the messages that the plugin passes along; swapping the two lines would
    // make the count meaningless.
    HHOOK behind = SetWindowsHookExA(WH_MOUSE, hookBehind, nullptr, GetCurrentThreadId());
    gPluginGlobals.mouseHook = SetWindowsHookExA(WH_MOUSE, zemMouseHookProc, nullptr, GetCurrentThreadId());
    testsupport::resetRedrawManager();
    for (const char* mode : {"select", "move", "scale", "weld"}) {
        gOptionTable[zemOptionSlot::manipType].stringValue = mode;
        activateManipForMode(*tool->manipContainer);
        *getHiliteRedraw() = hiliteRedraw();
        play("move 152 149\nmove 152 148\nmove 153 148\n");  // beside vertex 4
        EXPECT_TRUE(getHiliteRedraw()->current.valid) << mode;
        EXPECT_EQ(getHiliteRedraw()->current.index, 4) << mode;
        play("move 197 102\nmove 197 103\nmove 196 103\n");  // beside vertex 2
        EXPECT_EQ(getHiliteRedraw()->current.index, 2) << mode;
        // The base answer to a right click is no: the click goes on to Maya.
        gHookCallsBehind = 0;
        play("press 196 103 right\nrelease 196 103 right\n");
        // One call for the press and one for the release; a lower count would mean that the mode
        // had swallowed part of the click.
        EXPECT_EQ(gHookCallsBehind, 2) << mode;
    }
    UnhookWindowsHookEx(gPluginGlobals.mouseHook);
    UnhookWindowsHookEx(behind);
    gPluginGlobals.mouseHook = nullptr;
}

// ---- Delete

struct DeleteCase {
    // One row of the delete table: the selection, Ctrl and the highlighted face going in, then the
    // exact MEL and the state it leaves.
    const char* name;
    const char* selection;  // MEL run first
    bool ctrl;
    int hiliteFace;  // a face of pPlane1 under the cursor; -1 none
    const char* mel;
    // What is left: the active selection and the plane's face count.
    std::vector<std::string> selectedAfter;
    // The plane starts with 4 faces, so 4 here means that no face was lost.
    int planeFaces;
};

class manipulators_Delete : public ManipulatorBase, public ::testing::WithParamInterface<DeleteCase> {};

// Looks at both sides of deleteAction: the single command it hands to Maya, and the scene and
// selection after that command has run.
TEST_P(manipulators_Delete, RunsMayasDeleteCommandsOnTheSelectionOrThePreSelection) {
    const DeleteCase& c = GetParam();
    eval(c.selection);
    // The selection was changed by MEL behind the tool's back; this brings the tool's own view of
    // it up to date before Delete is asked for.
    tool->reloadSelection();
    hiliteRedraw* hilite = getHiliteRedraw();
    // SetUp tracked the cursor over the plane, so any pre-selection is emptied first; only a row
    // that names a face gets one.
    hilite->current = zemHitRecord();
    if (c.hiliteFace >= 0) {
        hilite->current.valid = true;
        hilite->current.kind = 539;
        hilite->current.meshPath = MDagPath();
        MSelectionList list;
        list.add("pPlaneShape1");
        list.getDagPath(0, hilite->current.meshPath);
        hilite->current.index = c.hiliteFace;
    }
    win32sim::setKeyState(VK_CONTROL, c.ctrl);
    // Drops the commands run so far, so the log holds only what deleteAction executes.
    mayasim::clearLogs();

    tool->deleteAction();

    std::vector<mayasim::ExecRecord> deletes;
    for (const mayasim::ExecRecord& r : mayasim::execLog())
        if (r.text.find("elete") != std::string::npos) deletes.push_back(r);
    // An ASSERT, because the lines below index the first record. One record also means that even
    // the long set-building command for Ctrl on faces goes out as a single call.
    ASSERT_EQ(deletes.size(), 1u);
    // Compared character for character, so the odd spaces and the empty statement in the table's
    // strings are part of the expectation.
    EXPECT_EQ(deletes[0].text, c.mel);
    EXPECT_TRUE(deletes[0].display);
    EXPECT_TRUE(deletes[0].undo);
    EXPECT_FALSE(deletes[0].idle);
    EXPECT_EQ(mayasim::activeSelectionStrings(), c.selectedAfter);
    EXPECT_EQ(eval("polyEvaluate -f pPlane1"), std::to_string(c.planeFaces));
    EXPECT_FALSE(tool->busy);
}

// Selected components win over the highlight: "Faces" selects 1 and 2 with face 3 highlighted, and
// 4 - 2 = 2 faces remain. With nothing selected the highlighted face goes, 4 - 1 = 3. With
// neither, doDelete is still sent and changes nothing.
const DeleteCase kDeleteCases[] = {
    {"Vertices", "select -r pPlane1.vtx[0]", false, -1, "doDelete", {}, 4},
    {"Faces", "select -r pPlane1.f[1:2]", false, 3, "doDelete", {}, 2},
    {"CtrlOnEdges", "select -r pPlane1.e[3]", true, -1, "performPolyDeleteElements; select -cl;", {}, 4},
    {"CtrlOnVertices", "select -r pPlane1.vtx[2]", true, -1, "performPolyDeleteElements; select -cl;", {}, 4},
    {"CtrlOnFaces",
     "select -r pPlane1.f[0]",
     true,
     -1,
     "string $thisSet = `sets`; sets -add $thisSet pPlane1.e[0] pPlane1.e[2:3] pPlane1.e[5];  doDelete; ; "
     "select "
     "`sets -q $thisSet`; delete $thisSet;",
     {"pPlane1.e[3:4]"},
     3},
    {"NothingSelectedTheHighlightedFace", "select -cl", false, 2, "doDelete", {}, 3},
    {"NothingSelectedNothingHighlighted", "select -cl", false, -1, "doDelete", {}, 4},
    {"CtrlOnTheHighlightedFace", "select -cl", true, 3, " doDelete;  select -cl;", {}, 3},
};

INSTANTIATE_TEST_SUITE_P(Table, manipulators_Delete, ::testing::ValuesIn(kDeleteCases),
                         [](const ::testing::TestParamInfo<DeleteCase>& info) {
                             return std::string(info.param.name);
                         });

// SetUp chose vertex mode, so finding "edge" afterwards shows that the delete itself switched the
// mode.
TEST_F(ManipulatorBase, CtrlDeleteOfFacesLeavesTheHoleBorderSelectedInEdgeMode) {
    eval("select -r pPlane1.f[0]");
    win32sim::setKeyState(VK_CONTROL, true);
    tool->deleteAction();
    EXPECT_EQ(getOptionString(zemOptionSlot::selType), MString("edge"));
    // The two inner edges of the deleted corner face survive; no set is left behind.
    EXPECT_EQ(eval("size(`ls -type objectSet`)"), "0");
    // Two edges but one string, because neighbouring indices are reported as a range, as in
    // pPlane1.e[3:4] in the table.
    EXPECT_EQ(mayasim::activeSelectionStrings().size(), 1u);
}

// The counterpart of the "Faces" row: a selected whole object does not win over the highlight. The
// cube must survive with its 6 faces while the plane goes from 4 to 3.
TEST_F(ManipulatorBase, AnObjectSelectionGivesWayToTheFaceUnderTheCursor) {
    eval("polyCube -n pCube2; select -r pCube2");
    tool->reloadSelection();
    hiliteRedraw* hilite = getHiliteRedraw();
    MSelectionList list;
    list.add("pPlaneShape1");
    hilite->current.valid = true;
    hilite->current.kind = 539;
    list.getDagPath(0, hilite->current.meshPath);
    hilite->current.index = 1;
    tool->deleteAction();
    EXPECT_EQ(eval("objExists pCube2"), "1");
    EXPECT_EQ(eval("polyEvaluate -f pPlane1"), "3");
    EXPECT_EQ(eval("polyEvaluate -f pCube2"), "6");
}

TEST_F(ManipulatorBase, UnderSymmetryTheHighlightedFaceGoesWithItsMirror) {
    // The plane's seam: its first edge in x = 0.
    MSelectionList plane;
    plane.add("pPlaneShape1");
    MDagPath shape;
    plane.getDagPath(0, shape);
    int seam = -1;
    // Stops at the first edge with both ends on x = 0, within a small tolerance for rounding.
    // Testing one end only would also accept edges that merely touch the seam.
    for (MItMeshEdge edge(shape); !edge.isDone() && seam < 0; edge.next())
        if (std::fabs(edge.point(0, MSpace::kWorld).x) < 1e-9 &&
            std::fabs(edge.point(1, MSpace::kWorld).x) < 1e-9)
            seam = edge.index();
    // Stops here if no seam was found, since -1 would otherwise be written into the select command
    // below.
    ASSERT_GE(seam, 0);
    eval("select -r pPlane1.e[" + std::to_string(seam) + "]");
    MSelectionList seamEdge;
    MGlobal::getActiveSelectionList(seamEdge);
    MString message;
    ASSERT_TRUE(enableSymmetryFromEdge(seamEdge, message)) << message.asChar();
    // The seam edge was selected only to define the symmetry. Left selected, it would be what
    // Delete acts on, instead of the highlighted face.
    eval("select -cl");
    tool->reloadSelection();

    hiliteRedraw* hilite = getHiliteRedraw();
    hilite->current.valid = true;
    hilite->current.kind = 539;
    hilite->current.meshPath = shape;
    hilite->current.index = 0;
    tool->deleteAction();
    // Faces 0 and 1 mirror each other across x = 0.
    EXPECT_EQ(eval("polyEvaluate -f pPlane1"), "2");
    // Symmetry is switched on through free functions and not through the tool, so the test
    // switches it off itself.
    clearSymmetry();
}

// Swaps doDelete for a version that fails, then checks that deleteAction still does its tidying up
// after the error.
TEST_F(ManipulatorBase, AFailedDeleteStillClearsBusyAndReloadsTheSelection) {
    // Maya's Delete is back for the cases after this one, however it ends.
    struct PutBack {
        // Saved when the object is created, so putBack has to exist before the failing version is
        // registered; the destructor then restores this one on every way out of the test.
        mel::CommandFn doDelete = mayasim::interpreter().registeredCommand("doDelete");
        ~PutBack() { mayasim::interpreter().registerCommand("doDelete", doDelete); }
    } putBack;
    mayasim::interpreter().registerCommand("doDelete",
                                           [](mel::Interpreter& in, const mel::Call&, mel::Value&) {
                                               in.error("doDelete: nothing can be deleted");
                                               return false;
                                           });
    eval("select -r pPlane1.vtx[4]");
    // Deliberately wrong, as vertex 4 is selected: it can read true at the end only if the
    // selection was reloaded after the failure.
    tool->hasSelection = false;
    // Empties the queue of anything left by the setup, so the last check sees only what
    // deleteAction deferred: one command panel update.
    flushDeferred();
    tool->deleteAction();
    EXPECT_FALSE(tool->busy);
    EXPECT_TRUE(tool->hasSelection);
    EXPECT_EQ(flushDeferred(), std::vector<int>{kDeferredUpdateCommandPanel});
}

}  // namespace
