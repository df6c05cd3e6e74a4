// zemCtx's manipulator values (position, orientation and scale queried and edited, in pivot mode and
// as undo steps), the active mode's values through a recording mode, and every action with the tool
// not active.
#include <gtest/gtest.h>

#include <maya/MEulerRotation.h>
#include <maya/MMatrix.h>
#include <mayasim/host.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "context/zemCtxCmd.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "manipulators/customManipFrame.h"
#include "manipulators/zemManip.h"
#include "zemCtxActionTestSupport.h"

namespace actiontest {
namespace {

// MEulerRotation takes radians while zemCtx takes and prints degrees, so the tests write angles as
// 90 * kDegree.
const double kDegree = M_PI / 180.0;

// The cube's top face: vertices 2, 3, 5 and 4 at y = 0.5.
const int kTopFace[] = {2, 3, 4, 5};

// The numbers of a printed result, each within 1e-9 of the expected one.
void expectNumbers(const std::string& printed, const std::vector<double>& expected) {
    std::istringstream in(printed);
    std::vector<double> numbers;
    // Reading stops at the first word that is no number. An empty result gives no numbers and
    // fails the count check below instead of passing unnoticed.
    for (double d; in >> d;) numbers.push_back(d);
    ASSERT_EQ(numbers.size(), expected.size()) << printed;
    for (size_t i = 0; i < numbers.size(); ++i) EXPECT_NEAR(numbers[i], expected[i], 1e-9) << printed;
}

// The other four vertices keep their start positions in the expected array, so a comparison with
// it also fails when an edit moves something outside the top face.
MPointArray movedTop(const MPointArray& start, const std::function<MPoint(const MPoint&)>& move) {
    MPointArray expected = start;
    for (int v : kTopFace) expected[v] = move(start[v]);
    return expected;
}

struct EditCase {
    const char* name;
    const char* mode;
    const char* words;
    // Undo steps the edit adds. Zero marks the pivot case, where the test checks the custom frame
    // in place of undo and redo.
    size_t newSteps;
    // Where the top face's vertices go; null: nowhere.
    std::function<MPoint(const MPoint&)> move;
    // World position of the manipulator after the edit. Scaling and rotating leave it at the
    // face's centre, (0, 0.5, 0).
    MPoint manipAfter;
};

void PrintTo(const EditCase& c, std::ostream* out) {
    *out << c.name;
}

class ManipEdits : public ZemCtxActionTest, public ::testing::WithParamInterface<EditCase> {};

// The typed positions are absolute and the top face's centre is (0, 0.5, 0). Typing 1 2 3
// therefore moves the vertices by (1, 1.5, 3). A scale of 3 in x takes x = 0.5 to 1.5 and leaves y
// and z, and a turn of 90 degrees about Y takes (0.5, 0.5, 0.5) to (0.5, 0.5, -0.5).
const EditCase kEdits[] = {
    {"MoveModeMovesTheFaceInOneStep", "move", "-e -mpx 5", 1,
     [](const MPoint& p) { return p + MVector(5, 0, 0); }, MPoint(5, 0.5, 0)},
    {"AllThreeCoordinates", "move", "-e -mp 1 2 3", 1,
     [](const MPoint& p) { return p + MVector(1, 1.5, 3); }, MPoint(1, 2, 3)},
    {"PivotModeMovesOnlyTheManipulator", "pivot", "-e -mpy 2", 0, nullptr, MPoint(0, 2, 0)},
    {"ScaleAboutTheCentre", "scale", "-e -msx 3", 1,
     [](const MPoint& p) { return MPoint(3 * p.x, p.y, p.z); }, MPoint(0, 0.5, 0)},
    {"RotationFromZero", "rotate", "-e -moy 90", 1,
     [](const MPoint& p) { return p * MEulerRotation(0, 90 * kDegree, 0).asMatrix(); }, MPoint(0, 0.5, 0)},
};

TEST_P(ManipEdits, EditTheSelectionOrTheFrame) {
    const EditCase& c = GetParam();
    enterWith(c.mode, "pCube1.f[1]");
    // The pivot starts at the face's centre here, so that typing y = 2 alone has a known x and z
    // to keep and ends at (0, 2, 0).
    if (std::string(c.mode) == "pivot") tool->manipContainer->activeManip->setManipPosition(MPoint(0, 0.5, 0));
    const MPointArray start = worldPoints("pCube1");
    ASSERT_TRUE(zemCtx(c.words));
    // enterWith flushed the undo queue, so this count belongs to the edit alone.
    EXPECT_EQ(undoSteps(), c.newSteps);
    expectPointsNear(worldPoints("pCube1"), c.move ? movedTop(start, c.move) : start);
    const MPoint& m = c.manipAfter;
    const MPoint now = manipPosition(*tool->manipContainer->activeManip);
    EXPECT_LT(now.distanceTo(m), 1e-9) << now.x << " " << now.y << " " << now.z;
    // Row 3 of the matrix holds the translation. The early return keeps the pivot case away from
    // the undo below, as its edit left no step to take back.
    if (c.newSteps == 0) {
        // The pivot's edit becomes the custom frame.
        EXPECT_LT(MPoint(customManipFrame[3][0], customManipFrame[3][1], customManipFrame[3][2]).distanceTo(m), 1e-9);
        return;
    }
    // Undo has to bring back the start points and redo the edited ones, which shows that the step
    // stores enough to run in both directions.
    eval("undo");
    expectPointsNear(worldPoints("pCube1"), start);
    eval("redo");
    expectPointsNear(worldPoints("pCube1"), movedTop(start, c.move));
}

INSTANTIATE_TEST_SUITE_P(Modes, ManipEdits, ::testing::ValuesIn(kEdits),
                         [](const ::testing::TestParamInfo<EditCase>& info) { return info.param.name; });

// An orientation edit is absolute: the selection turns from the frame's orientation to the typed one,
// here by 30 - 10 degrees about X, and the manipulator then answers the typed angles.
TEST_F(ZemCtxActionTest, OrientationEditTurnsByTheDifferenceFromTheFrame) {
    // The space and the frame are set before enterWith, because the manipulator takes its frame
    // from them when the selection is loaded. The first query confirms it by answering 10 degrees.
    gOptionTable[zemOptionSlot::manipCoordSpace].stringValue = "custom";
    customManipFrame = MEulerRotation(10 * kDegree, 0, 0).asMatrix();
    enterWith("rotate", "pCube1.f[1]");
    std::string angles;
    ASSERT_TRUE(zemCtx("-q -mo", &angles));
    expectNumbers(angles, {10, 0, 0});
    const MPointArray start = worldPoints("pCube1");
    ASSERT_TRUE(zemCtx("-e -mox 30"));
    // The custom frame has no translation, so the turn is about the world origin and the expected
    // points need no pivot offset. The difference is 30 - 10 = 20 degrees; a relative edit would
    // have turned the face by 30.
    const MMatrix turn = MEulerRotation(20 * kDegree, 0, 0).asMatrix();
    expectPointsNear(worldPoints("pCube1"), movedTop(start, [&](const MPoint& p) { return p * turn; }), 1e-9);
    ASSERT_TRUE(zemCtx("-q -mo", &angles));
    expectNumbers(angles, {30, 0, 0});
}

// In pivot mode the frame ends at the requested angle, and it becomes the custom frame.
TEST_F(ZemCtxActionTest, PivotOrientationEditSetsTheFrameAngle) {
    enterWith("pivot", "pCube1.f[1]");
    vLManipulator& pivot = *tool->manipContainer->activeManip;
    // Starting from 10 degrees tells an absolute edit from an added one: typing 30 has to end at
    // 30, where adding would give 40.
    pivot.setFrame(MEulerRotation(10 * kDegree, 0, 0).asMatrix(), false);
    const MPointArray start = worldPoints("pCube1");
    ASSERT_TRUE(zemCtx("-e -mox 30"));
    EXPECT_NEAR(pivot.frameRotation().x, 30 * kDegree, 1e-9);
    // Compared exactly, without a tolerance: the custom frame has to equal the manipulator's own
    // matrix entry for entry.
    EXPECT_TRUE(customManipFrame == pivot.manipFrame);
    EXPECT_EQ(undoSteps(), 0u);
    expectPointsNear(worldPoints("pCube1"), start);
}

// The frame lies at (2, 0, 0), away from the selected face's centre at (0, 0.5, 0), so the answer
// shows that the position comes from the manipulator's frame and not from the selection.
TEST_F(ZemCtxActionTest, QueriesAnswerPositionAndAnglesInDegrees) {
    gOptionTable[zemOptionSlot::manipCoordSpace].stringValue = "custom";
    customManipFrame = MEulerRotation(0, 45 * kDegree, 0).asMatrix();
    customManipFrame[3][0] = 2;
    enterWith("rotate", "pCube1.f[1]");
    std::string position, angles;
    ASSERT_TRUE(zemCtx("-q -mp", &position));
    ASSERT_TRUE(zemCtx("-q -mo", &angles));
    expectNumbers(position, {2, 0, 0});
    expectNumbers(angles, {0, 45, 0});
}

// A zemCtx call that has to fail, with the mode and selection that make it invalid. Either the
// mode offers no frame for the value or nothing is selected.
struct RefusalCase {
    const char* name;
    const char* mode;
    const char* selection;  // null: nothing selected
    const char* words;
    const char* error;      // null: fails without a message of its own
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.name;
}

class ManipRefusals : public ZemCtxActionTest, public ::testing::WithParamInterface<RefusalCase> {};

const RefusalCase kRefusals[] = {
    {"MoveWithoutAFrame", "select", "pCube1.f[1]", "-e -mpz 1", "// Error: Invalid selection for translation"},
    {"RotateWithoutASelection", "rotate", nullptr, "-e -mo 0 90 0", "// Error: Invalid selection for rotation"},
    {"ScaleWithoutASelection", "scale", nullptr, "-e -msz 2", "// Error: Invalid selection for scale"},
    {"PositionQueryWithoutAFrame", "weld", "pCube1.f[1]", "-q -mp", nullptr},
    {"AngleQueryWithoutASelection", "move", nullptr, "-q -mo", nullptr},
};

TEST_P(ManipRefusals, FailAndChangeNothing) {
    const RefusalCase& c = GetParam();
    // A null selection becomes an empty string, which enterWith turns into a cleared selection.
    enterWith(c.mode, c.selection ? c.selection : "");
    const MPointArray start = worldPoints("pCube1");
    // Cleared after entry, so an error line found below was printed by this command.
    lines.clear();
    EXPECT_FALSE(zemCtx(c.words));
    // With a null error the test checks the failure alone and makes no demand on what was printed.
    if (c.error) {
        EXPECT_TRUE(printed(c.error));
    }
    EXPECT_EQ(undoSteps(), 0u);
    expectPointsNear(worldPoints("pCube1"), start);
}

INSTANTIATE_TEST_SUITE_P(Cases, ManipRefusals, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// The reset of the custom frame: the orientation to the world axes, the position to the selection's
// centre, and the manipulator follows while the space is "custom".
TEST_F(ZemCtxActionTest, ResetCustomPartsOfTheFrame) {
    gOptionTable[zemOptionSlot::manipCoordSpace].stringValue = "custom";
    // Turned 30 degrees about Z and shifted to x = 4, so that the resets of orientation and
    // position can be told apart.
    const MMatrix turned = [] {
        MMatrix m = MEulerRotation(0, 0, 30 * kDegree).asMatrix();
        m[3][0] = 4;
        return m;
    }();
    customManipFrame = turned;
    enterWith("move", "pCube1.f[1]");
    ASSERT_TRUE(zemCtx("-e -rc orientation"));
    // A default MMatrix is the identity. Resetting the orientation straightens the axes and keeps
    // the shift to x = 4.
    MMatrix upright;
    upright[3][0] = 4;
    EXPECT_TRUE(customManipFrame.isEquivalent(upright));
    ASSERT_TRUE(zemCtx("-e -rc position"));
    EXPECT_LT(MPoint(customManipFrame[3][0], customManipFrame[3][1], customManipFrame[3][2])
                  .distanceTo(MPoint(0, 0.5, 0)),
              1e-9);
    EXPECT_TRUE(tool->manipContainer->activeManip->manipFrame == customManipFrame);
    // The turned frame is put back so that a change would show. An unknown part name still
    // succeeds as a command but leaves the frame exactly as it was.
    customManipFrame = turned;
    ASSERT_TRUE(zemCtx("-e -rc sideways"));
    EXPECT_TRUE(customManipFrame == turned);
    ASSERT_TRUE(zemCtx("-e -rc all"));
    // Both parts are reset at once: the axes are upright, the shift to x = 4 is gone and the
    // position is the face's centre, at y = 0.5.
    MMatrix expected;
    expected[3][1] = 0.5;
    EXPECT_TRUE(customManipFrame.isEquivalent(expected));
}

// A mode that records what zemCtx asks of it.
class RecordingMode : public vLManipulator {
  public:
    // The name and the tweak flag are answered without being recorded, so queries for them leave
    // no trace in the list of calls.
    MString modeName() override { return "recording"; }
    bool isTweakMode() override { return true; }
    void resetManip() override { calls.push_back("resetManip"); }
    double getManipVal(const MString& name) override {
        calls.push_back(std::string("get ") + name.asChar());
        // A value that differs from the 0 an inactive tool answers, so the printed 2.5 can be
        // traced to this mode.
        return 2.5;
    }
    // Leaves the command untouched, and the test expects no undo step from an edit that comes
    // through here.
    bool setManipVal(const MString& name, double value, zemCtxCmd*) override {
        calls.push_back(std::string("set ") + name.asChar() + " " + std::to_string(value));
        return true;
    }
    // Reached when the edit also gives a previous value with -pmv. It fills in the command's edit
    // kind and its values before and after, and the test then expects one undo step.
    // std::to_string writes six decimals, so 0.25 is recorded as 0.250000.
    bool setManipValWithPrev(const MString& name, double before, double value, zemCtxCmd* cmd) override {
        calls.push_back(std::string("set ") + name.asChar() + " " + std::to_string(before) + " " +
                        std::to_string(value));
        cmd->editKind = kEditConnectValues;
        cmd->slideBefore = before;
        cmd->slideAfter = value;
        return true;
    }
    std::vector<std::string> calls;
};

TEST_F(ZemCtxActionTest, ModeValuesGoToTheActiveMode) {
    enterWith("move", "");
    RecordingMode mode;
    // The recording mode takes the place of the mode entered, so what zemCtx asks of the active
    // manipulator arrives here.
    tool->manipContainer->activeManip = &mode;
    std::string result;
    ASSERT_TRUE(zemCtx("-q -connectMode", &result));
    EXPECT_EQ(result, "recording");
    ASSERT_TRUE(zemCtx("-q -ctm", &result));
    EXPECT_EQ(result, "1");
    // Of the two words the mode receives the second one, the value's name: the recorded call is
    // "get slide".
    ASSERT_TRUE(zemCtx("-gmv connect slide", &result));
    EXPECT_EQ(result, "2.5");
    ASSERT_TRUE(zemCtx("-rm"));
    ASSERT_TRUE(zemCtx("-e -mv connect pinch 0.5"));
    EXPECT_EQ(undoSteps(), 0u);
    ASSERT_TRUE(zemCtx("-e -mv connect slide 0.75 -pmv 0.25"));
    EXPECT_EQ(undoSteps(), 1u);  // the call itself, carrying what the mode filled in
    // The order is part of the check, and so is the absence of further calls, since the whole list
    // has to be equal.
    EXPECT_EQ(mode.calls, (std::vector<std::string>{"get slide", "resetManip", "set pinch 0.500000",
                                                    "set slide 0.250000 0.750000"}));
    // The mode is a local object that is destroyed when the test body returns, before TearDown
    // runs, so the tool must not keep pointing at it.
    tool->manipContainer->activeManip = nullptr;
}

// What a zemCtx call answers while another tool is current: whether the command succeeds, and its
// result as text.
struct InactiveCase {
    const char* words;
    bool succeeds;
    const char* result;
};

// With another tool current, the actions that need the tool do nothing and answer false, 0 or nothing.
TEST_F(ZemCtxActionTest, WithTheToolInactiveActionsDoNothing) {
    // The tool is not entered in this test. Edits of position, orientation and scale fail as
    // commands, while the other actions listed succeed without effect. Queries for a state or
    // number answer "0", and those for a position, angles or a mode's name answer an empty text.
    const InactiveCase cases[] = {
        {"-q -mp", true, ""},
        {"-q -mo", true, ""},
        {"-e -mpx 1", false, ""},
        {"-e -moz 1", false, ""},
        {"-e -msy 2", false, ""},
        {"-e -rc all", true, ""},
        {"-q -connectMode", true, ""},
        {"-q -ctm", true, "0"},
        {"-rm", true, ""},
        {"-gmv connect slide", true, "0"},
        {"-e -mv connect slide 1", true, ""},
        {"-cam", true, ""},
        {"-q -mcm", true, "0"},
        {"-q -hs", true, "0"},
        {"-rsy", true, ""},
        {"-epl 1", true, ""},
        {"-bed 0.5", true, ""},
        {"-evr 1 2", true, ""},
        {"-evd 3", true, ""},
        {"-q -bct", true, ""},
        {"-e -bct 2", true, ""},
        {"-q -kft", true, "0"},
        {"-e -kft 1", true, ""},
        {"-q -cdc", true, "0"},
        {"-sh", true, ""},
        {"-q -sym", true, "0"},
        {"-upm", true, ""},
    };
    // A face is selected so that a refusal comes from the inactive tool and not from a missing
    // selection. The same face has to be selected still at the end.
    eval("select -r pCube1.f[1]");
    const MPointArray start = worldPoints("pCube1");
    // Taken after the selection command and compared as a difference, because the undo queue is
    // not flushed here as it is in enterWith.
    const size_t steps = undoSteps();
    for (const InactiveCase& c : cases) {
        // Adds the words of the call to a failure message, since the cases share one loop.
        SCOPED_TRACE(c.words);
        std::string result;
        EXPECT_EQ(zemCtx(c.words, &result), c.succeeds);
        EXPECT_EQ(result, c.result);
    }
    // Checked once after the whole list, so a step, tool change, moved point or changed selection
    // left by one of the calls shows up here.
    EXPECT_EQ(undoSteps(), steps);
    EXPECT_EQ(mayasim::currentTool(), "selectSuperContext");
    expectPointsNear(worldPoints("pCube1"), start);
    EXPECT_EQ(eval("ls -sl"), "pCube1.f[1]");
}

}  // namespace
}  // namespace actiontest
