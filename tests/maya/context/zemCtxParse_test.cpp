// zemCtx's parser: the action each form's first set flag chooses and the fields it fills, the
// flags the parser does itself, parse errors that run nothing, and which MEL calls make undo steps.
#include <mayasim/host.h>

#include <cmath>
#include <functional>
#include <ostream>

#include "frame/eventCallbacks.h"
#include "topology_tools/zemPolyOpParams.h"
#include "zemCtxTestSupport.h"

namespace ctxtest {
namespace {

// One call's words and what parsing them must leave in the command. The action is the number
// stored in actionCode; kCtxActionNone means that the parse succeeds but nothing is to be done.
struct ParseCase {
    const char* name;
    const char* words;
    // Makes the fixture's context the current one before parsing. The two -mcm rows show why it
    // matters: the same words give action 14 with the tool and none without it.
    bool toolActive;
    int action;
    bool undoable;
    // Null where the action alone is of interest. Some checks ignore the command and read globals
    // instead, for flags whose value the parser stores itself.
    std::function<void(const zemCtxCmd&)> check;  // the fields the call fills
};

// Compares to within a few units in the last place, so values that went through a conversion still
// match while a real difference does not.
void expectPoint(const MPoint& p, double x, double y, double z) {
    EXPECT_DOUBLE_EQ(p.x, x);
    EXPECT_DOUBLE_EQ(p.y, y);
    EXPECT_DOUBLE_EQ(p.z, z);
}

// Expects radians, whereas the flags are given in degrees: -mo 90 -45 180 must arrive as pi/2,
// -pi/4, pi.
void expectRotation(const MEulerRotation& r, double x, double y, double z) {
    EXPECT_DOUBLE_EQ(r.x, x);
    EXPECT_DOUBLE_EQ(r.y, y);
    EXPECT_DOUBLE_EQ(r.z, z);
}

// Axes that were not given are expected to be 1 rather than 0, so that they leave the size alone:
// -msy 2 gives (1, 2, 1).
void expectScale(const MVector& v, double x, double y, double z) {
    EXPECT_DOUBLE_EQ(v.x, x);
    EXPECT_DOUBLE_EQ(v.y, y);
    EXPECT_DOUBLE_EQ(v.z, z);
}

void PrintTo(const ParseCase& c, std::ostream* out) {
    *out << c.name;
}

// The parser's own order of flags decides, not the order of the words: "-q -hs -mo" chooses the
// orientation, action 7, and "-e -msz 3 -msx 5" fills (5, 1, 1), dropping the 3. Many rows
// therefore write the losing flag first. A row added for a new flag should pair it with a
// neighbour in that order.
const ParseCase kCases[] = {
    // The query order puts the position before the orientation.
    {"QueryPositionBeforeOrientation", "-q -mp -mo", false, 2, false, nullptr},
    {"QueryValidSelectionBeforeConnectItems", "-q -nci -hs -pn", false, 13, false, nullptr},
    {"QueryOrientationBeforeValidSelection", "-q -hs -mo", false, 7, false, nullptr},
    {"EditMovesAndDoesNotRotate", "-e -mp 1 2 3 -mo 0 0 90", false, 3, false,
     [](const zemCtxCmd& c) {
         // Only the chosen action's argument is filled: the position wins, and the 90 degrees
         // given with -mo leave the orientation at zero.
         expectPoint(c.manipPositionArg, 1, 2, 3);
         expectRotation(c.manipOrientationArg, 0, 0, 0);
     }},
    {"OneCoordinate", "-e -mpy 4", false, 5, false,
     [](const zemCtxCmd& c) { expectPoint(c.manipPositionArg, 0, 4, 0); }},
    {"OrientationInRadians", "-e -mo 90 -45 180", false, 8, false,
     [](const zemCtxCmd& c) { expectRotation(c.manipOrientationArg, M_PI / 2, -M_PI / 4, M_PI); }},
    {"OneAngleInRadians", "-e -mox 90", false, 9, false,
     [](const zemCtxCmd& c) { expectRotation(c.manipOrientationArg, M_PI / 2, 0, 0); }},
    {"ScaleOfOneAxis", "-e -msy 2", false, 12, false,
     [](const zemCtxCmd& c) { expectScale(c.manipScaleArg, 1, 2, 1); }},
    {"ScaleOfTheFirstAxisSet", "-e -msz 3 -msx 5", false, 12, false,
     [](const zemCtxCmd& c) { expectScale(c.manipScaleArg, 5, 1, 1); }},
    {"EditGetValueDropsTheModeName", "-e -gmv connect slide", false, 66, false,
     [](const zemCtxCmd& c) { EXPECT_EQ(c.manipValName, "slide"); }},
    {"CreateGetValueDropsTheModeName", "-gmv connect slide", false, 66, false,
     [](const zemCtxCmd& c) { EXPECT_EQ(c.manipValName, "slide"); }},
    {"ValueWithoutPreviousIsNotUndoable", "-e -mv connect slide 0.5", false, 67, false,
     [](const zemCtxCmd& c) {
         // Of the three values of -mv, the leading mode name "connect" is not kept; the second is
         // the name and the third the number.
         EXPECT_EQ(c.manipValName, "slide");
         EXPECT_DOUBLE_EQ(c.manipValue, 0.5);
     }},
    {"ValueWithPreviousIsUndoable", "-e -pmv 0.2 -mv connect pinch 0.5", false, 69, true,
     [](const zemCtxCmd& c) {
         // With -pmv the action becomes 69 instead of 67 and the command undoable. Both numbers
         // must land in their own fields, 0.5 as the new value and 0.2 as the previous one,
         // although -pmv is written first.
         EXPECT_EQ(c.manipValName, "pinch");
         EXPECT_DOUBLE_EQ(c.manipValue, 0.5);
         EXPECT_DOUBLE_EQ(c.prevManipValue, 0.2);
     }},
    {"CreateFlagAsQueryDoesNothing", "-q -ls", false, kCtxActionNone, false, nullptr},
    {"PreviousValueAloneDoesNothing", "-e -pmv 1", false, kCtxActionNone, false, nullptr},
    {"NoFlagDoesNothing", "", false, kCtxActionNone, false, nullptr},
    {"RestoreSelectionBeforeUpdate", "-upm -res vertex", false, 22, false,
     [](const zemCtxCmd& c) { EXPECT_EQ(c.componentTypeName, "vertex"); }},
    {"VertexExtrudeWidthThenLength", "-evr 0.25 2 -epl 1", false, 27, false,
     [](const zemCtxCmd& c) {
         // The first number of -evr is the width and the second the length; the -epl that follows
         // does not take the action over.
         EXPECT_DOUBLE_EQ(c.extrudeVertWidth, 0.25);
         EXPECT_DOUBLE_EQ(c.extrudeVertLength, 2);
     }},
    {"QuadDrawPoint", "-qap 1 2 3", false, 35, false,
     [](const zemCtxCmd& c) { expectPoint(c.quadDrawPoint, 1, 2, 3); }},
    {"BridgeCurveTypeFirstInEdit", "-e -rc top -bct 3", false, 45, false,
     [](const zemCtxCmd& c) {
         // -rc is written first but -bct wins, and the part name "top" is not stored, so
         // resetCustomPart stays empty.
         EXPECT_EQ(c.bridgeCurveTypeArg, 3);
         EXPECT_EQ(c.resetCustomPart, "");
     }},
    {"KeepFacesTogetherBeforeResetCustom", "-e -rc all -kft 1", false, 59, false,
     [](const zemCtxCmd& c) { EXPECT_EQ(c.keepFacesTogetherArg, 1); }},
    {"ConnectItem", "-cis 3 -gsc", false, 48, false,
     [](const zemCtxCmd& c) { EXPECT_EQ(c.connItemIndex, 3); }},
    {"MultiComponentModeWithTheTool", "-e -mcm 2", true, 14, false, nullptr},
    {"MultiComponentModeWithoutTheTool", "-e -mcm 2", false, kCtxActionNone, false, nullptr},
    {"HideManipWithoutTheTool", "-e -hideManip true", false, 71, false, nullptr},
    {"SkipSelectionTypeCallback", "-e -ssc true", false, 37, false,
     [](const zemCtxCmd&) { EXPECT_TRUE(skipSelTypeCallback); }},
    {"LastSewNode", "-e -lsn polyBridgeEdge7", false, 70, false,
     [](const zemCtxCmd&) { EXPECT_EQ(bridgeLastSewNode, "polyBridgeEdge7"); }},
    // Two flags without a value that do the same with -e as without it.
    {"EditResetManip", "-e -rm", false, 51, false, nullptr},
    {"EditQuadDrawShrinkWrap", "-e -quadDrawShrinkWrap", false, 34, false, nullptr},
};

class ZemCtxParse : public ZemCtxTest, public ::testing::WithParamInterface<ParseCase> {};

// Parses on a command object directly, without executing it, so the chosen action is inspected but
// not carried out.
TEST_P(ZemCtxParse, ChoosesTheActionAndFillsItsFields) {
    const ParseCase& c = GetParam();
    if (c.toolActive) currentManipContext = context;
    // The fixture supplies the command; the assertion guards the uses of the pointer that follow.
    zemCtxCmd* cmd = newCommand();
    ASSERT_NE(cmd, nullptr);
    ASSERT_TRUE(cmd->zemCtxParseArgs(argsOf(c.words)));
    EXPECT_EQ(cmd->actionCode, c.action);
    EXPECT_EQ(cmd->undoable, c.undoable);
    if (c.check) c.check(*cmd);
    // Ends the command without making an undo step, as the test of cancelled commands below
    // confirms.
    cmd->cancel();
}

// The row names become test names, so they must stay unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Forms, ZemCtxParse, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

// Each call starts with a valid flag that the parser stores in a global itself and then fails: on
// an unknown flag, on -mpx without its number, or on -mv with two of its three values. Neither
// global may change, so the parser must not store anything before the whole line has been read.
TEST_F(ZemCtxTest, AParseErrorRunsNothing) {
    for (const char* call : {"zemCtx -e -lsn sewNode -nosuchflag", "zemCtx -e -ssc true -mpx",
                             "zemCtx -e -lsn sewNode -mv connect slide"}) {
        EXPECT_FALSE(mayasim::executeUserCommand(call)) << call;
        EXPECT_EQ(bridgeLastSewNode, "") << call;
        EXPECT_FALSE(skipSelTypeCallback) << call;
    }
    EXPECT_TRUE(mayasim::undoStepNames().empty());
}

// An edit without a previous value, a parser-only flag and a query come first and must leave the
// undo list empty. The step that follows carries the full command text as its name, and here -pmv
// comes after -mv, so their order does not matter.
TEST_F(ZemCtxTest, OnlyAValueWithItsPreviousValueIsAnUndoStepNamedByItsText) {
    eval("zemCtx -e -mv connect slide 0.5");
    eval("zemCtx -e -ssc false");
    eval("zemCtx -q -hs");
    EXPECT_TRUE(mayasim::undoStepNames().empty());
    eval("zemCtx -e -mv connect slide 0.5 -pmv 0.2");
    EXPECT_EQ(mayasim::undoStepNames(), std::vector<std::string>{"zemCtx -e -mv connect slide 0.5 -pmv 0.2"});
    // Its kind is left unset by the call: undo and redo only refresh.
    eval("undo");
    EXPECT_TRUE(takeRefreshRequest());
    eval("redo");
    EXPECT_TRUE(takeRefreshRequest());
}

// These commands are made by the tool rather than typed, so the step has no flags in its name.
// After one finalize and one cancel the list holds a single entry, which shows that the cancelled
// command left none.
TEST_F(ZemCtxTest, FinalizedToolCommandsAreStepsNamedZemCtxAndCancelledOnesAreDropped) {
    zemCtxCmd* kept = newCommand(kEditNone);
    EXPECT_TRUE(kept->finalize());
    zemCtxCmd* dropped = newCommand(kEditNone);
    EXPECT_TRUE(dropped->cancel());
    EXPECT_EQ(mayasim::undoStepNames(), std::vector<std::string>{"zemCtx"});
}

// Without an active tool the answer is "0". With one, the expected text is taken from the context
// itself, so the test checks that the query forwards the tool's state, whichever it is. The
// closing -upm must succeed and answer nothing.
TEST_F(ZemCtxTest, ValidSelectionIsAnsweredFromTheActiveTool) {
    EXPECT_EQ(eval("zemCtx -q -hasValidSel"), "0");
    currentManipContext = context;
    EXPECT_EQ(eval("zemCtx -q -hasValidSel"), context->hasValidManipSelection() ? "1" : "0");
    EXPECT_EQ(eval("zemCtx -upm"), "");
}

}  // namespace
}  // namespace ctxtest
