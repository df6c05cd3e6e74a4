// Maya's move tool: which drags move the selection, by how much, and the one undo step they make;
// the other clicks select. The drags are played as input scripts, as a user makes them.
#include <maya/MPxContext.h>
#include <mayasim/input.h>

#include <sstream>

#include "../selection/top_view_scene.h"

namespace {

using Strings = std::vector<std::string>;

struct Case {
    const char* name;
    const char* setup;  // MEL run before the drag
    MEvent::MouseButtonType button;
    short x0, y0, x1, y1;
    const char* query;  // where the thing that may move is
    const char* after;  // its answer after the drag
    const char* echo;   // the one line echoed, named as the undo step
    Strings selection;  // the selection after the drag
};

// Pixels are 0.1 units; screen up is world -z.
const Case kCases[] = {
    {"LeftDragOnASelectedObjectMovesIt",
     "select -r pCube1",
     MEvent::kLeftMouse,
     250,
     150,
     280,
     140,
     "xform -q -ws -t pCube1",
     "13 0 1",
     "move -r 3 0 1 ;",
     {"pCube1"}},
    {"MiddleDragAnywhereMovesTheSelection",
     "select -r pCube1",
     MEvent::kMiddleMouse,
     20,
     20,
     40,
     30,
     "xform -q -ws -t pCube1",
     "12 0 -1",
     "move -r 2 0 -1 ;",
     {"pCube1"}},
    {"LeftDragElsewhereDrawsAMarquee",
     "select -r pCube1",
     MEvent::kLeftMouse,
     90,
     90,
     110,
     110,
     "xform -q -ws -t pCube1",
     "10 0 0",
     "select -r pPlane1 ;",
     {"pPlane1"}},
    {"LeftClickOnAnotherObjectSelectsIt",
     "select -r pCube1",
     MEvent::kLeftMouse,
     150,
     150,
     150,
     150,
     "xform -q -ws -t pCube1",
     "10 0 0",
     "select -r pPlane1 ;",
     {"pPlane1"}},
    {"SelectedVerticesMoveInComponentMode",
     "hilite pPlane1; selectMode -component; select -r pPlane1.vtx[4] pPlane1.vtx[8]",
     MEvent::kLeftMouse,
     151,
     149,
     181,
     139,
     "pointPosition pPlane1.vtx[4]",
     "3 0 1",
     "move -r 3 0 1 ;",
     {"pPlane1.vtx[4]", "pPlane1.vtx[8]"}},
    {"ADragOnASelectedFaceMovesItsVertices",
     "hilite pPlane1; selectMode -component; selectType -v 0 -fc 1; select -r pPlane1.f[3]",
     MEvent::kLeftMouse,
     170,
     170,
     150,
     170,
     "pointPosition pPlane1.vtx[8]",
     "3 0 -5",
     "move -r -2 0 0 ;",
     {"pPlane1.f[3]"}},
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class mayatools_move : public selectiontest::TopViewScene, public ::testing::WithParamInterface<Case> {
  protected:
    bool wantsGL() const override { return true; }
};

TEST_P(mayatools_move, DragsMoveTheSelectionOrSelectAsOneStep) {
    const Case& c = GetParam();
    eval("setToolTo moveSuperContext");
    MPxContext* tool = mayasim::currentToolContext();
    ASSERT_NE(tool, nullptr);
    eval(c.setup);
    std::string before = eval(c.query);
    Strings selected = selection();
    size_t steps = mayasim::undoStepNames().size();
    lines.clear();

    playDrag(c.x0, c.y0, c.x1, c.y1, 0, c.button);

    EXPECT_EQ(lines, Strings{c.echo});
    EXPECT_EQ(eval(c.query), c.after);
    EXPECT_EQ(selection(), c.selection);
    Strings names = mayasim::undoStepNames();
    ASSERT_EQ(names.size(), steps + 1);
    EXPECT_EQ(names.back() + " ;", c.echo);
    eval("undo");
    EXPECT_EQ(eval(c.query), before);
    EXPECT_EQ(selection(), selected);
    eval("redo");
    EXPECT_EQ(eval(c.query), c.after);
}

INSTANTIATE_TEST_SUITE_P(Drags, mayatools_move, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

class mayatools_move_steps : public selectiontest::TopViewScene {};

TEST_F(mayatools_move_steps, TheSelectionFollowsTheCursorDuringTheDrag) {
    eval("setToolTo moveSuperContext; select -r pCube1");
    MPxContext& tool = *mayasim::currentToolContext();
    MEvent press = event(250, 150), right = event(270, 150), back = event(250, 150);
    tool.doPress(press);
    tool.doDrag(right);
    EXPECT_EQ(eval("xform -q -ws -t pCube1"), "12 0 0");
    size_t steps = mayasim::undoStepNames().size();
    tool.doDrag(back);
    EXPECT_EQ(eval("xform -q -ws -t pCube1"), "10 0 0");
    tool.doRelease(back);  // back where it started: nothing to undo
    EXPECT_EQ(mayasim::undoStepNames().size(), steps);
}

// An undo or redo in the middle of a drag (a hotkey, a script) ends the drag: the rest of it moves
// nothing and its release makes no step, so what the undo or redo did stays, and undo and redo still
// walk the queue exactly.
struct Interruption {
    const char* name;
    const char* button;
    short x, y;  // the press; the drag goes on right and up from there
    bool redo;   // else undo
};

const Interruption kInterruptions[] = {
    {"UndoDuringALeftDrag", "left", 280, 140, false},
    {"UndoDuringAMiddleDrag", "middle", 20, 20, false},
    {"RedoDuringALeftDrag", "left", 250, 150, true},
    {"RedoDuringAMiddleDrag", "middle", 20, 20, true},
};

void PrintTo(const Interruption& c, std::ostream* os) {
    *os << c.name;
}

class mayatools_move_interrupted : public selectiontest::TopViewScene,
                                   public ::testing::WithParamInterface<Interruption> {
  protected:
    bool wantsGL() const override { return true; }
};

TEST_P(mayatools_move_interrupted, AnUndoOrRedoEndsTheDrag) {
    const Interruption& c = GetParam();
    eval("setToolTo moveSuperContext; select -r pCube1");
    playDrag(250, 150, 280, 140);  // one step: the cube to 13 0 1
    ASSERT_EQ(eval("xform -q -ws -t pCube1"), "13 0 1");
    if (c.redo) eval("undo");
    const Strings steps = mayasim::undoStepNames();
    std::ostringstream script;
    script << "press " << c.x << " " << c.y << " " << c.button << "\n"
           << "drag " << c.x + 10 << " " << c.y << "\n"
           << "mel " << (c.redo ? "redo" : "undo") << "\n"
           << "drag " << c.x + 20 << " " << c.y - 10 << "\n"
           << "drag " << c.x + 30 << " " << c.y - 20 << "\n"
           << "release " << c.x + 30 << " " << c.y - 20 << "\n";
    std::istringstream in(script.str());
    std::string error;
    ASSERT_TRUE(mayasim::playInputStream(in, "interrupted drag", &error)) << error;

    const std::string left = c.redo ? "13 0 1" : "10 0 0";  // what the undo or redo left
    const std::string other = c.redo ? "10 0 0" : "13 0 1";
    EXPECT_EQ(eval("xform -q -ws -t pCube1"), left);
    EXPECT_EQ(mayasim::undoStepNames(), steps);  // the queue as the undo or redo left it: no step added
    eval(c.redo ? "undo" : "redo");
    EXPECT_EQ(eval("xform -q -ws -t pCube1"), other);
    eval(c.redo ? "redo" : "undo");
    EXPECT_EQ(eval("xform -q -ws -t pCube1"), left);
}

INSTANTIATE_TEST_SUITE_P(Drags, mayatools_move_interrupted, ::testing::ValuesIn(kInterruptions),
                         [](const ::testing::TestParamInfo<Interruption>& info) { return info.param.name; });

}  // namespace

namespace {

// Leaving the tool in the middle of a drag (a marking-menu key that enters another tool, setToolTo
// from a script) ends the drag as its release would: what it moved so far is one undo step, and the
// rest of the drag and the release, which the next tool gets, move nothing more.
struct ToolSwitch {
    const char* name;
    const char* button;
    short x, y;  // the press; the drag goes 20 pixels right and 10 up from there
};

const ToolSwitch kToolSwitches[] = {
    {"DuringALeftDrag", "left", 250, 150},
    {"DuringAMiddleDrag", "middle", 20, 20},
};

void PrintTo(const ToolSwitch& c, std::ostream* os) {
    *os << c.name;
}

class mayatools_move_left : public selectiontest::TopViewScene, public ::testing::WithParamInterface<ToolSwitch> {
  protected:
    bool wantsGL() const override { return true; }
};

TEST_P(mayatools_move_left, ASwitchToAnotherToolEndsTheDragAsOneStep) {
    const ToolSwitch& c = GetParam();
    eval("setToolTo moveSuperContext; select -r pCube1");
    const size_t steps = mayasim::undoStepNames().size();
    std::ostringstream script;
    script << "press " << c.x << " " << c.y << " " << c.button << "\n"
           << "drag " << c.x + 20 << " " << c.y - 10 << "\n"
           << "mel setToolTo selectSuperContext\n"
           << "drag " << c.x + 40 << " " << c.y - 30 << "\n"
           << "release " << c.x + 40 << " " << c.y - 30 << " " << c.button << "\n";
    std::istringstream in(script.str());
    std::string error;
    ASSERT_TRUE(mayasim::playInputStream(in, "tool switch in a drag", &error)) << error;

    EXPECT_EQ(eval("xform -q -ws -t pCube1"), "12 0 1");
    const Strings names = mayasim::undoStepNames();
    ASSERT_EQ(names.size(), steps + 1);
    EXPECT_EQ(names.back(), "move -r 2 0 1");
    eval("undo");
    EXPECT_EQ(eval("xform -q -ws -t pCube1"), "10 0 0");
    eval("redo");
    EXPECT_EQ(eval("xform -q -ws -t pCube1"), "12 0 1");
}

INSTANTIATE_TEST_SUITE_P(Drags, mayatools_move_left, ::testing::ValuesIn(kToolSwitches),
                         [](const ::testing::TestParamInfo<ToolSwitch>& info) { return info.param.name; });

}  // namespace

namespace {

// An undo or redo in the middle of a drag that walks a step which did not touch what the drag moved
// (here the selection's own step): what the drag moved goes back to where the press found it, since the
// drag makes no step, and the rest of the drag and its end move nothing more.
struct Untouched {
    const char* name;
    const char* prior;   // the selection before the step the undo or redo walks
    const char* select;  // that step
    bool redo;           // the step is undone before the drag and redone in it; else undone in it
    const char* query;   // where the thing the drag moves is
    const char* button;
    short x, y;          // the press; the drag goes 20 pixels right and 10 up, then on
    const char* during;  // the undo or redo, and what else comes in the drag
    const char* end;     // the release, or what ends the drag before it
};

const char* const kVertex = "hilite pPlane1; selectMode -component; select -r pPlane1.vtx[4]";

const Untouched kUntouched[] = {
    {"UndoInAMiddleDragOfVertices", "select -cl", kVertex, false, "pointPosition pPlane1.vtx[4]", "middle",
     20, 20, "mel undo\ndrag 60 60\n", "release 70 40 middle\n"},
    {"UndoInALeftDragOfVerticesThenAToolSwitch", "select -cl", kVertex, false, "pointPosition pPlane1.vtx[4]",
     "left", 151, 149, "mel undo\n", "mel setToolTo selectSuperContext\nrelease 200 100 left\n"},
    {"UndoInALeftDragOfAnObject", "select -r pPlane1", "select -r pCube1", false, "xform -q -ws -t pCube1",
     "left", 250, 150, "mel undo\n", "release 290 120 left\n"},
    {"RedoInAMiddleDragOfAnObjectThenAToolSwitch", "select -r pPlane1", "select -r pCube1", true,
     "xform -q -ws -t pPlane1", "middle", 20, 20, "mel redo\n",
     "mel setToolTo selectSuperContext\nrelease 60 60 middle\n"},
};

void PrintTo(const Untouched& c, std::ostream* os) {
    *os << c.name;
}

class mayatools_move_undone : public selectiontest::TopViewScene,
                              public ::testing::WithParamInterface<Untouched> {
  protected:
    bool wantsGL() const override { return true; }
};

TEST_P(mayatools_move_undone, WhatTheDragMovedGoesBack) {
    const Untouched& c = GetParam();
    eval("setToolTo moveSuperContext");
    eval(c.prior);
    const Strings prior = selection();
    eval(c.select);
    const Strings chosen = selection();
    if (c.redo) eval("undo");
    const std::string start = eval(c.query);
    const size_t steps = mayasim::undoStepNames().size();
    std::ostringstream script;
    script << "press " << c.x << " " << c.y << " " << c.button << "\n"
           << "drag " << c.x + 20 << " " << c.y - 10 << "\n"
           << c.during << "drag " << c.x + 40 << " " << c.y - 30 << "\n"
           << c.end;
    std::istringstream in(script.str());
    std::string error;
    ASSERT_TRUE(mayasim::playInputStream(in, "undo in a drag", &error)) << error;

    EXPECT_EQ(eval(c.query), start);
    EXPECT_EQ(selection(), c.redo ? chosen : prior);
    EXPECT_EQ(mayasim::undoStepNames().size(), steps);  // no step added
    // Undo and redo walk the queue exactly, and what the drag moved stays put.
    eval(c.redo ? "undo" : "redo");
    EXPECT_EQ(selection(), c.redo ? prior : chosen);
    EXPECT_EQ(eval(c.query), start);
    eval(c.redo ? "redo" : "undo");
    EXPECT_EQ(selection(), c.redo ? chosen : prior);
    EXPECT_EQ(eval(c.query), start);
}

INSTANTIATE_TEST_SUITE_P(Drags, mayatools_move_undone, ::testing::ValuesIn(kUntouched),
                         [](const ::testing::TestParamInfo<Untouched>& info) { return info.param.name; });

}  // namespace

namespace {

// A command that records a step in the middle of a drag (a hotkey's, one from the idle queue) ends the
// drag there: what the drag moved so far is its step, before the command's, and the rest of the drag
// moves nothing more. Undo walks both steps back exactly, redo forward.
struct StepInADrag {
    const char* name;
    const char* select;
    const char* query;  // where the thing the drag moves is
    const char* button;
    short x, y;             // the press; the drag goes 20 pixels right and 10 up, then on
    const char* command;    // run in the drag
    const char* moved;      // the query after the drag's part
    const char* commanded;  // and after the command
};

const StepInADrag kStepsInADrag[] = {
    {"LeftDragOfAnObject", "select -r pCube1", "xform -q -ws -t pCube1", "left", 250, 150,
     "move -r 0 3 0 pCube1", "12 0 1", "12 3 1"},
    {"MiddleDragOfAVertex", "hilite pPlane1; selectMode -component; select -r pPlane1.vtx[4]",
     "pointPosition pPlane1.vtx[4]", "middle", 20, 20, "move -r 0 3 0 pPlane1.vtx[4]", "2 0 1", "2 3 1"},
};

void PrintTo(const StepInADrag& c, std::ostream* os) {
    *os << c.name;
}

class mayatools_move_stepped : public selectiontest::TopViewScene,
                               public ::testing::WithParamInterface<StepInADrag> {
  protected:
    bool wantsGL() const override { return true; }
};

TEST_P(mayatools_move_stepped, ACommandsStepEndsTheDragAfterItsOwn) {
    const StepInADrag& c = GetParam();
    eval("setToolTo moveSuperContext");
    eval(c.select);
    const std::string start = eval(c.query);
    const size_t steps = mayasim::undoStepNames().size();
    std::ostringstream script;
    script << "press " << c.x << " " << c.y << " " << c.button << "\n"
           << "drag " << c.x + 20 << " " << c.y - 10 << "\n"
           << "mel " << c.command << "\n"
           << "drag " << c.x + 40 << " " << c.y - 30 << "\n"
           << "release " << c.x + 40 << " " << c.y - 30 << " " << c.button << "\n";
    std::istringstream in(script.str());
    std::string error;
    ASSERT_TRUE(mayasim::playInputStream(in, "a step in a drag", &error)) << error;

    EXPECT_EQ(eval(c.query), c.commanded);
    ASSERT_EQ(mayasim::undoStepNames().size(), steps + 2);
    eval("undo");
    EXPECT_EQ(eval(c.query), c.moved);
    eval("undo");
    EXPECT_EQ(eval(c.query), start);
    eval("redo");
    EXPECT_EQ(eval(c.query), c.moved);
    eval("redo");
    EXPECT_EQ(eval(c.query), c.commanded);
}

INSTANTIATE_TEST_SUITE_P(Drags, mayatools_move_stepped, ::testing::ValuesIn(kStepsInADrag),
                         [](const ::testing::TestParamInfo<StepInADrag>& info) { return info.param.name; });

}  // namespace
