// The parameter drag, its commit, the zemCtx setters, the option prompt and the bridge's sew node, on
// operations made on the plane of the top view (0.1 units a pixel).
#include <gtest/gtest.h>

#include <maya/MGlobal.h>
#include <mayasim/host.h>
#include <mayasim/input.h>
#include <mayasim/scene.h>

#include <cmath>

#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "polyOpTestSupport.h"

namespace {

using polyoptest::PolyOpTest;

// A row is one whole drag: the operation is made on components, pressed at (150, 150), moved by
// (dx, dy) in two steps, and the plug is then compared with expected.
struct DragCase {
    const char* name;
    const char* components;
    int request;
    // Index into gOptionTable of the row that names the parameter a drag edits. With -1 the table
    // is left alone and mapping is not read.
    int mappingSlot;  // -1: the defaults
    const char* mapping;
    // Drags the parameter of the second row, the one a Shift drag edits; for a bevel that is the
    // segments instead of the offset.
    bool secondRow;
    // Pixels from the press point, right and up counted positive.
    int dx, dy;
    const char* plug;  // on the node made, read directly
    double expected;
};

// Counted parameters gain one step for each 30 pixels begun: 45 pixels are two steps, so segments
// go from 1 to 3, and 31 pixels take the bridge offset from 0 to 2. Continuous ones are linear and
// then held to their range: a bevel offset gains 0.004 a pixel, so 100 pixels give 0.2 + 0.4 =
// 0.6, while 250 would give 1.2 and stop at 1. The face depth uses the view's scale, 30 pixels at
// 0.1 units making 3.
const DragCase kDragCases[] = {
    {"BevelSegmentsTwoSteps", "pPlane1.e[3]", 389, -1, "", true, 45, 0, "segments", 3},
    {"BevelSegmentsAtMost20", "pPlane1.e[3]", 389, -1, "", true, 700, 0, "segments", 20},
    {"BevelSegmentsAtLeast1", "pPlane1.e[3]", 389, -1, "", true, -60, 0, "segments", 1},
    {"BevelOffset", "pPlane1.e[3]", 389, -1, "", false, 100, 0, "offset", 0.6},
    {"BevelOffsetAtMost1", "pPlane1.e[3]", 389, -1, "", false, 250, 0, "offset", 1},
    {"FaceLocalZByPixelSize", "pPlane1.f[0]", 0, -1, "", false, 30, 0, "localTranslateZ", 3},
    {"FaceOffsetUnclamped", "pPlane1.f[0]", 0, zemOptionSlot::extrudeFaceCurLmbMap, "offset", false, -500, 0,
     "offset", -0.5},
    {"FaceDivisions", "pPlane1.f[0]", 0, zemOptionSlot::extrudeFaceCurLmbMap, "divisions", false, 61, 0,
     "divisions", 4},
    {"VertexDivisionsAtMost30", "pPlane1.vtx[4]", 0, zemOptionSlot::extrudeVertexCurLmbMap, "divisions",
     false, 1000, 0, "divisions", 30},
    {"VertexWidthRight", "pPlane1.vtx[4]", 0, zemOptionSlot::extrudeVertexCurLmbMap, "both", false, 100, 50,
     "width", 0.5},
    {"VertexLengthUp", "pPlane1.vtx[4]", 0, zemOptionSlot::extrudeVertexCurLmbMap, "both", false, 100, 50,
     "length", 5},
    {"VertexLengthClamped", "pPlane1.vtx[4]", 0, zemOptionSlot::extrudeVertexCurLmbMap, "length", false, 500,
     0, "length", 10},
    {"BridgeTwistOneRadian", "pPlane1.e[0:1]", 963, zemOptionSlot::bridgeCurLmbMap, "twist", false, 100, 0,
     "twist", 1},
    {"BridgeTwistHalfATurn", "pPlane1.e[0:1]", 963, zemOptionSlot::bridgeCurLmbMap, "twist", false, 30000, 0,
     "twist", M_PI},
    {"BridgeOffset", "pPlane1.e[0:1]", 963, zemOptionSlot::bridgeCurLmbMap, "offset", false, 31, 0,
     "bridgeOffset", 2},
    {"BridgeTaper", "pPlane1.e[0:1]", 963, zemOptionSlot::bridgeCurLmbMap, "taper", false, -200, 0, "taper",
     0},
    {"BridgeDivisions", "pPlane1.e[0:1]", 963, -1, "", false, 1000, 0, "divisions", 25},
};

class DragStep : public PolyOpTest, public ::testing::WithParamInterface<DragCase> {
  protected:
    // The cases overwrite rows of the shared option table, so each row a case can name goes back
    // to its default string; otherwise the mapping of one case would steer the drags of later
    // ones. A case that uses another slot must add it to this list.
    void TearDown() override {
        for (int slot : {zemOptionSlot::extrudeFaceCurLmbMap, zemOptionSlot::extrudeVertexCurLmbMap,
                         zemOptionSlot::bridgeCurLmbMap}) {
            zemOptionRow& row = gOptionTable[slot];
            row.stringValue = row.defaultString;
        }
        PolyOpTest::TearDown();
    }
};

// Two moves are made so that a step adding to the current value, and not to the one at press,
// shows up: for the face depth 15 pixels give 1.5 and 30 then give 3, where adding up would give
// 4.5.
TEST_P(DragStep, WritesTheValueFromTheOneAtPress) {
    const DragCase& c = GetParam();
    if (c.mappingSlot >= 0) gOptionTable[c.mappingSlot].stringValue = c.mapping;
    ASSERT_TRUE(perform(c.components, c.request));
    trackCursor(150, 150);
    // The press: the flag before the last is true and the cursor has not moved. This call records
    // the values from which the later steps are counted, so it has to come before any of them.
    dragPolyOpParam(params, 150, 150, 150, 150, MPoint(), true, c.secondRow);
    double atPress = 0;
    readOpAttrDouble(params, c.plug, atPress);
    // Integer halves are enough here, as this step only has to leave a value between the press and
    // the end; 61 pixels become 30.
    dragPolyOpParam(params, 150, 150, 150 + c.dx / 2, 150 + c.dy / 2, MPoint(), false, c.secondRow);
    dragPolyOpParam(params, 150, 150, 150 + c.dx, 150 + c.dy, MPoint(), false, c.secondRow);
    double value = 0;
    readOpAttrDouble(params, c.plug, value);
    EXPECT_NEAR(value, c.expected, 1e-9);
    // Every step starts from the values at press: back at the press point, they are back.
    dragPolyOpParam(params, 150, 150, 150, 150, MPoint(), false, c.secondRow);
    // This also covers the clamped rows: after 700 pixels have held the segments at 20, returning
    // to the press point gives 1 again, so the travel beyond the limit is not lost.
    readOpAttrDouble(params, c.plug, value);
    EXPECT_NEAR(value, atPress, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, DragStep, ::testing::ValuesIn(kDragCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The movement is turned into a world vector in the plane of the view: 30 pixels right become 3 in
// X, 20 pixels up become -2 in Z, and Y, the direction of sight, stays at 0. The pivot is already
// on the node after the press, before anything has moved.
TEST_F(PolyOpTest, AnEdgeExtrudeFollowsTheCursorInTheViewPlane) {
    ASSERT_TRUE(perform("pPlane1.e[0]", 0));
    trackCursor(150, 150);
    const MPoint pivot(1, 0, 1);
    dragPolyOpParam(params, 150, 150, 150, 150, pivot, true, false);
    EXPECT_EQ(attr("polyExtrudeEdge1.pivotX"), 1);
    dragPolyOpParam(params, 150, 150, 180, 170, pivot, false, false);
    // The top view looks down -Y; a pixel up is 0.1 units towards -Z.
    EXPECT_NEAR(attr("polyExtrudeEdge1.translateX"), 3, 1e-9);
    EXPECT_NEAR(attr("polyExtrudeEdge1.translateY"), 0, 1e-9);
    EXPECT_NEAR(attr("polyExtrudeEdge1.translateZ"), -2, 1e-9);
}

// An operation across two meshes makes one node for each, and the record holds both names. Writes
// go to every node, while a read returns a single value, that of the last name.
TEST_F(PolyOpTest, TwoMeshesEveryWriteReachesBothAndReadsGiveTheSecond) {
    eval("polyCube -n box");
    ASSERT_TRUE(perform("pPlane1.f[0] box.f[1]", 0));
    ASSERT_EQ(params.nodeNames.length(), 2u);
    writeOpAttrDouble(params, "offset", 0.25);
    EXPECT_EQ(attr("polyExtrudeFace1.offset"), 0.25);
    EXPECT_EQ(attr("polyExtrudeFace2.offset"), 0.25);
    // The nodes get different values on purpose, since equal ones would not show which node the
    // read came from.
    eval("setAttr polyExtrudeFace1.localTranslateZ 1; setAttr polyExtrudeFace2.localTranslateZ 2");
    double z = 0;
    readOpAttrDouble(params, "localTranslateZ", z);
    EXPECT_EQ(z, 2);
}

// The record keeps its names after the nodes are gone, so each call has to find out for itself
// that they no longer resolve. The calls are tried in turn: read, press, commit and the zemCtx
// setter.
TEST_F(PolyOpTest, DeletedNodesMakeEveryCallANoOp) {
    ASSERT_TRUE(perform("pPlane1.f[0]", 0));
    enterTool();
    // The zemCtx flags act on the tool's own record and not on the fixture's, so the record is
    // handed over before the setter is tried.
    tool->polyOpParams = params;
    eval("delete polyExtrudeFace1");
    EXPECT_FALSE(anyObjectExists(params));
    double z = 7;
    // A read that finds no node leaves its output as it was, so a caller must set the variable
    // beforehand; here the 7 survives.
    readOpAttrDouble(params, "localTranslateZ", z);
    EXPECT_EQ(z, 7);
    trackCursor(150, 150);
    dragPolyOpParam(params, 150, 150, 200, 150, MPoint(), true, false);
    mayasim::clearLogs();
    applyPolyOpParams(params);
    EXPECT_TRUE(executed().empty());
    mayasim::clearViewRecords();
    eval("zemCtx -epl 1");
    // With no node written there is nothing new to show, so the setter must not redraw the panel
    // either.
    EXPECT_EQ(mayasim::viewRecord("modelPanel1").refreshes, 0);
}

struct SetterCase {
    const char* name;
    const char* components;
    // What follows "zemCtx " in the command. For -evr the first number is the width and the second
    // the length.
    const char* flags;
    const char* plug;
    double written;
};

// The flags -evr 2 -5 serve two rows: the width 2 is cut to 1, while the length -5 lies within -10
// to 10 and is kept. In the last row a face extrude also has a plug called offset, yet the bevel
// flag must leave it at 0, so the kind of the operation decides and not the presence of the plug.
const SetterCase kSetterCases[] = {
    // Held to the ranges a drag keeps them in.
    {"DivisionsAtLeast0", "pPlane1.vtx[4]", "-evd -3", "divisions", 0},
    {"DivisionsAtMost30", "pPlane1.vtx[4]", "-evd 20000000", "divisions", 30},
    {"WidthAtMost1", "pPlane1.vtx[4]", "-evr 2 -5", "width", 1},
    {"LengthInRange", "pPlane1.vtx[4]", "-evr 2 -5", "length", -5},
    {"LengthAtLeastMinus10", "pPlane1.vtx[4]", "-evr 0.5 -1e308", "length", -10},
    {"LengthAtMost10", "pPlane1.vtx[4]", "-evr 0.5 1e308", "length", 10},
    {"BevelOffsetAtMost1", "pPlane1.e[3]", "-bed 1.5", "offset", 1},
    {"BevelOffsetAtLeast0", "pPlane1.e[3]", "-bed -0.1", "offset", 0},
    {"FaceDepth", "pPlane1.f[0]", "-epl 1.5", "localTranslateZ", 1.5},
    {"BevelOffsetNotOnAFaceExtrude", "pPlane1.f[0]", "-bed 0.5", "offset", 0},
};

class Setter : public PolyOpTest, public ::testing::WithParamInterface<SetterCase> {};

TEST_P(Setter, WritesTheClampedValueToTheToolsOperation) {
    const SetterCase& c = GetParam();
    // Edges are asked for as a bevel (389), because the edge rows test the bevel's offset; other
    // components use 0 and get the kind that fits the selection.
    ASSERT_TRUE(perform(c.components, std::string(c.components).find(".e[") != std::string::npos ? 389 : 0));
    enterTool();
    tool->polyOpParams = params;
    eval(std::string("zemCtx ") + c.flags);
    // No row expects -1, so a read that finds no plug cannot pass by accident.
    double value = -1;
    readOpAttrDouble(params, c.plug, value);
    EXPECT_EQ(value, c.written);
}

INSTANTIATE_TEST_SUITE_P(Cases, Setter, ::testing::ValuesIn(kSetterCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Both flags are sent in three modes. In move neither node changes, in bridge only the curve type
// is sent, and in extrude only the face setting, each reaching the node of its own record.
TEST_F(PolyOpTest, CurveTypeAndKeepFacesTogetherActOnlyInTheirModes) {
    ASSERT_TRUE(perform("pPlane1.e[0:1]", 963));
    // The next perform reuses params, so the bridge's record is copied out before the face extrude
    // is made.
    bridgeOpParams = params;
    ASSERT_TRUE(perform("pPlane1.f[0]", 0));
    extrudeOpParams = params;
    enterTool();
    gOptionTable[zemOptionSlot::manipType].stringValue = "move";
    eval("zemCtx -e -bct 3; zemCtx -e -kft 0");
    EXPECT_EQ(attr("polyBridgeEdge1.curveType"), 0);
    EXPECT_EQ(attr("polyExtrudeFace1.kft"), 1);
    // Outside extrude mode the query gives the 0 just set, although the node still holds 1; once
    // the mode is extrude, the same query gives the node's 1.
    EXPECT_EQ(eval("zemCtx -q -kft"), "0");
    gOptionTable[zemOptionSlot::manipType].stringValue = "bridge";
    eval("zemCtx -e -bct 3");
    EXPECT_EQ(attr("polyBridgeEdge1.curveType"), 3);
    EXPECT_EQ(eval("zemCtx -q -bct"), "3");
    gOptionTable[zemOptionSlot::manipType].stringValue = "extrude";
    EXPECT_EQ(eval("zemCtx -q -kft"), "1");
    eval("zemCtx -e -kft 0");
    EXPECT_EQ(attr("polyExtrudeFace1.kft"), 0);
    EXPECT_EQ(eval("zemCtx -q -kft"), "0");
    // Each change of an operation already made is an undo step of its own; the same value again is none.
    const size_t steps = mayasim::undoIndex();
    eval("zemCtx -e -kft 0");
    EXPECT_EQ(mayasim::undoIndex(), steps);
    // The steps come back newest first: the face setting, then the curve type.
    eval("undo");
    EXPECT_EQ(attr("polyExtrudeFace1.kft"), 1);
    eval("undo");
    EXPECT_EQ(attr("polyBridgeEdge1.curveType"), 0);
    eval("redo; redo");
    EXPECT_EQ(attr("polyBridgeEdge1.curveType"), 3);
    EXPECT_EQ(attr("polyExtrudeFace1.kft"), 0);
    freePolyOpParams(bridgeOpParams);
    freePolyOpParams(extrudeOpParams);
}

// The width and length are moved off their defaults first, so that the reset has something to
// undo. The divisions end at 0, although the command that makes the node passes 1.
TEST_F(PolyOpTest, ResetOfAVertexExtrudeWritesItsDefaults) {
    ASSERT_TRUE(perform("pPlane1.vtx[4]", 0));
    eval("setAttr polyExtrudeVertex1.width 0.9; setAttr polyExtrudeVertex1.length 2");
    resetPolyOpParams(params);
    EXPECT_EQ(attr("polyExtrudeVertex1.width"), 0.3);
    EXPECT_EQ(attr("polyExtrudeVertex1.length"), 0);
    EXPECT_EQ(attr("polyExtrudeVertex1.divisions"), 0);
}

// The drag writes to the node directly, and the commit then runs the same value as a command. For
// the undo to give 0.2 and not the dragged value, the command has to start from the value at
// press.
TEST_F(PolyOpTest, ACommitIsOneSetAttrThatOneUndoTakesBack) {
    ASSERT_TRUE(perform("pPlane1.e[3]", 389));
    trackCursor(150, 150);
    dragPolyOpParam(params, 150, 150, 150, 150, MPoint(), true, false);
    dragPolyOpParam(params, 150, 150, 250, 150, MPoint(), false, false);
    const double dragged = attr("polyBevel1.offset");
    EXPECT_NEAR(dragged, 0.6, 1e-9);
    mayasim::clearLogs();
    applyPolyOpParams(params);
    const std::vector<mayasim::ExecRecord> runs = executed();
    ASSERT_EQ(runs.size(), 1u);
    // Every digit the value needs: the node keeps what the drag reached.
    EXPECT_EQ(runs[0].text, "setAttr polyBevel1.offset 0.6000000000000001;");
    EXPECT_TRUE(runs[0].display);
    EXPECT_TRUE(runs[0].undo);
    // Compared exactly: 0.2 + 0.4 is 0.6000000000000001 as a double, and a commit written as 0.6
    // would shift the node slightly.
    EXPECT_EQ(attr("polyBevel1.offset"), dragged);
    eval("undo");
    EXPECT_NEAR(attr("polyBevel1.offset"), 0.2, 1e-9);
}

// A Shift drag edits the second row's parameter; its commit takes it along with the first row's, in
// one step.
TEST_F(PolyOpTest, AShiftDragCommitsWhatItChangedInOneStep) {
    eval("polyCube -n box");
    ASSERT_TRUE(perform("pPlane1.e[3] box.e[0]", 389));
    trackCursor(150, 150);
    dragPolyOpParam(params, 150, 150, 150, 150, MPoint(), true, true);
    dragPolyOpParam(params, 150, 150, 210, 150, MPoint(), false, true);
    const size_t steps = mayasim::undoIndex();
    mayasim::clearLogs();
    applyPolyOpParams(params);
    ASSERT_EQ(executed().size(), 1u);
    // The offset is written although it did not change, then the segments, each for both nodes. 60
    // pixels are two steps, so 1 becomes 3. Because all four setAttr calls are in one command, a
    // single undo restores both meshes.
    EXPECT_EQ(executed()[0].text,
              "setAttr polyBevel1.offset 0.2;setAttr polyBevel2.offset 0.2;"
              "setAttr polyBevel1.segments 3;setAttr polyBevel2.segments 3;");
    EXPECT_EQ(mayasim::undoIndex(), steps + 1);
    eval("undo");
    EXPECT_EQ(attr("polyBevel1.segments"), 1);
    EXPECT_EQ(attr("polyBevel2.segments"), 1);
}

// Ten pixels are one unit, but the conversion from screen to world gives 0.9999999999999996, and
// the commit writes that in full. The three axes go together, even those still at 0, so that one
// undo takes back the whole vector.
TEST_F(PolyOpTest, TheEdgeExtrudeAndVertexSizeCommitAsOneCommand) {
    ASSERT_TRUE(perform("pPlane1.e[0]", 0));
    trackCursor(150, 150);
    dragPolyOpParam(params, 150, 150, 150, 150, MPoint(), true, false);
    dragPolyOpParam(params, 150, 150, 160, 150, MPoint(), false, false);
    mayasim::clearLogs();
    applyPolyOpParams(params);
    ASSERT_EQ(executed().size(), 1u);
    EXPECT_EQ(executed()[0].text,
              "setAttr polyExtrudeEdge1.translateX 0.9999999999999996;setAttr polyExtrudeEdge1.translateY 0;"
              "setAttr polyExtrudeEdge1.translateZ 0;");
    eval("undo");
    EXPECT_EQ(attr("polyExtrudeEdge1.translateX"), 0);
}

// 90 pixels are three steps, from 0 to 3; the revert then writes back the value recorded at the
// press, without an undo.
TEST_F(PolyOpTest, ABridgeDragIsRevertedToItsValueAtPress) {
    gOptionTable[zemOptionSlot::bridgeCurLmbMap].stringValue = "offset";
    ASSERT_TRUE(perform("pPlane1.e[0:1]", 963));
    trackCursor(150, 150);
    dragPolyOpParam(params, 150, 150, 150, 150, MPoint(), true, false);
    dragPolyOpParam(params, 150, 150, 240, 150, MPoint(), false, false);
    EXPECT_EQ(attr("polyBridgeEdge1.bridgeOffset"), 3);
    revertBridgeParam(params);
    EXPECT_EQ(attr("polyBridgeEdge1.bridgeOffset"), 0);
    // DragStep's TearDown does not run for this fixture, so the mapping is put back by hand.
    gOptionTable[zemOptionSlot::bridgeCurLmbMap].stringValue = "divisions";
}

struct SewCase {
    const char* name;
    const char* sewNode;
    bool deleted;  // polySewNode1 goes
};

// Only text that is exactly the name of one existing node leads to a delete. A component, a plug,
// a pattern with two matches and text holding a second command each leave every node in place.
const SewCase kSewCases[] = {
    {"TheNodeNamed", "polySewNode1", true},
    {"AComponentString", "pPlane1.e[0]", false},
    {"APatternOfTwoNodes", "polySewNode*", false},
    {"TextWithASemicolon", "polySewNode1; delete pPlane1", false},
    {"APlug", "polySewNode1.caching", false},
};

class SewNode : public PolyOpTest, public ::testing::WithParamInterface<SewCase> {};

TEST_P(SewNode, TheFirstDivisionDeletesOnlyTheOneNodeNamedOnce) {
    const SewCase& c = GetParam();
    ASSERT_TRUE(perform("pPlane1.e[0:1]", 963));
    // Any node type would do, since only the names matter here. The second node gives the pattern
    // its two matches and shows that a neighbour is not deleted along with the first.
    eval("createNode polyExtrudeFacet -n polySewNode1; createNode polyExtrudeFacet -n polySewNode2");
    enterTool();
    eval(std::string("zemCtx -e -lsn \"") + c.sewNode + "\"");
    trackCursor(150, 150);
    dragPolyOpParam(params, 150, 150, 150, 150, MPoint(), true, false);
    mayasim::clearLogs();
    // The first 10 pixels already begin a division, which is when the named node goes. The second
    // move adds another division and must not run the delete again, hence the single command
    // expected below.
    dragPolyOpParam(params, 150, 150, 160, 150, MPoint(), false, false);
    dragPolyOpParam(params, 150, 150, 200, 150, MPoint(), false, false);
    EXPECT_EQ(eval("objExists polySewNode1"), c.deleted ? "0" : "1");
    EXPECT_EQ(eval("objExists polySewNode2"), "1");
    EXPECT_EQ(eval("objExists pPlane1"), "1");
    // The name is dropped even when nothing was deleted, so a refused text is not tried again at
    // the next division.
    EXPECT_EQ(bridgeLastSewNode.length(), 0u);
    const std::vector<mayasim::ExecRecord> runs = executed();
    ASSERT_EQ(runs.size(), c.deleted ? 1u : 0u);
    if (c.deleted) {
        EXPECT_EQ(runs[0].text, "delete \"polySewNode1\"");
        EXPECT_FALSE(runs[0].display);
        EXPECT_TRUE(runs[0].undo);
        eval("undo");
        EXPECT_EQ(eval("objExists polySewNode1"), "1");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SewNode, ::testing::ValuesIn(kSewCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The command is the exact text that opens the dialog for the operation made on components.
struct PromptCase {
    const char* name;
    const char* components;
    const char* command;
};

// The names are quoted three levels deep: the -ui value is a quoted MEL call, its second argument
// is a quoted string, and that string is an array literal holding quoted names. Each level escapes
// the quotes and backslashes of the one inside, and the C++ literal doubles them once more.
const PromptCase kPromptCases[] = {
    {"Extrude", "pPlane1.f[0]",
     "layoutDialog -t \"Extrude\" -ui \"vL_extrudePrompt(\\\"polyExtrudeFace1\\\", \\\"{ "
     "\\\\\\\"polyExtrudeFace1\\\\\\\" }\\\")\""},
    {"Bevel", "pPlane1.e[3]",
     "layoutDialog -t \"Bevel\" -ui \"vL_bevelPrompt(\\\"polyBevel1\\\", \\\"{ \\\\\\\"polyBevel1\\\\\\\" "
     "}\\\")\""},
    {"ExtrudeVertex", "pPlane1.vtx[4]",
     "layoutDialog -t \"Extrude Vertex\" -ui \"vL_vertExtrudePrompt(\\\"polyExtrudeVertex1\\\", \\\"{ "
     "\\\\\\\"polyExtrudeVertex1\\\\\\\" }\\\")\""},
};

class Prompt : public PolyOpTest, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(Prompt, OpensTheOperationsDialogAndReadsItsAnswer) {
    const PromptCase& c = GetParam();
    ASSERT_TRUE(perform(c.components, std::string(c.components).find(".e[") != std::string::npos ? 389 : 0));
    mayasim::clearLogs();
    // The answer is queued before the call, because the dialog is answered while
    // promptPolyOpOptions is still running.
    mayasim::pushDialogAnswer("ok");
    EXPECT_TRUE(promptPolyOpOptions(params));
    const std::vector<mayasim::ExecRecord> runs = executed();
    // Other commands may follow once the dialog is confirmed, so only the first is checked.
    ASSERT_GE(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, c.command);
    EXPECT_FALSE(runs[0].display);
    EXPECT_FALSE(runs[0].undo);
    EXPECT_FALSE(params.promptOpen);
    // An empty answer counts as a dialog closed without a choice, and gives false just as having
    // no answer queued does.
    mayasim::pushDialogAnswer("");
    EXPECT_FALSE(promptPolyOpOptions(params));
    EXPECT_FALSE(promptPolyOpOptions(params));  // nothing queued: closed without a choice
}

INSTANTIATE_TEST_SUITE_P(Cases, Prompt, ::testing::ValuesIn(kPromptCases),
                         [](const auto& info) { return std::string(info.param.name); });

// These kinds have nothing to ask, so the call returns true without running a command; false is
// the answer for a dialog that was dismissed. No nodes are needed, as the kind alone decides this.
TEST_F(PolyOpTest, EdgeExtrudeAndBridgeOpenNoDialog) {
    for (int kind : {kPolyOpExtrudeEdge, kPolyOpBridge, kPolyOpNone}) {
        params.kind = kind;
        mayasim::clearLogs();
        EXPECT_TRUE(promptPolyOpOptions(params));
        EXPECT_TRUE(executed().empty());
    }
}

}  // namespace
