// Starting interactive operations: the kind a selection calls for, the exact MEL run for it, and the
// record it leaves. On the 2 x 2 plane, edges 0, 1, 2, 4, 7, 9, 10 and 11 lie on the border and
// edges 3, 5, 6 and 8 inside.
#include <gtest/gtest.h>

#include <algorithm>

#include <maya/MGlobal.h>
#include <maya/MSelectionList.h>
#include <mayasim/host.h>
#include <win32sim/driver.h>
#include <windows.h>

#include "mesh/topoSymmetry.h"
#include "mesh_soundness.h"
#include "polyOpTestSupport.h"

namespace {

using polyoptest::PolyOpTest;

struct StartCase {
    const char* name;
    const char* selection;  // MEL that selects
    int request;
    bool alt;
    int kindForSelection;  // polyOpKindForSelection's answer
    const char* executed;  // the one vL_execObjStrings call
    const char* node;      // the history node made
    int kind;              // the record's kind afterwards
};

const char* const kEdgeExtrude = "\"polyExtrudeEdge -kft true -ch true %s\", \"\")";
const std::string kBevel =
    "\"ConvertSelectionToEdges; polyBevel -segments 1 -mergeVertices true -angleTolerance 90 "
    "-offsetAsFraction true -ch true %s\", \"\")";

const StartCase kStartCases[] = {
    {"BorderEdgesAutomaticExtrude", "select -r pPlane1.e[0:1]", 327, false, 768,
     "vL_execObjStrings({ \" pPlane1.e[0:1]\" }, \"polyExtrudeEdge -kft true -ch true %s\", \"\")",
     "polyExtrudeEdge1", 768},
    {"OneInteriorEdgeAutomaticBevel", "select -r pPlane1.e[0:1] pPlane1.e[3]", 327, false, 389,
     "vL_execObjStrings({ \" pPlane1.e[0:1] pPlane1.e[3]\" }, \"ConvertSelectionToEdges; polyBevel -segments "
     "1 "
     "-mergeVertices true -angleTolerance 90 -offsetAsFraction true -ch true %s\", \"\")",
     "polyBevel1", 389},
    {"InteriorEdgeBevelAsked", "select -r pPlane1.e[3]", 389, false, 389,
     "vL_execObjStrings({ \" pPlane1.e[3]\" }, \"ConvertSelectionToEdges; polyBevel -segments 1 "
     "-mergeVertices true -angleTolerance 90 -offsetAsFraction true -ch true %s\", \"\")",
     "polyBevel1", 389},
    {"FacesThenEdgesAreAnEdgeOperation", "select -r pPlane1.f[0]; select -add pPlane1.e[0]", 0, false, 768,
     "vL_execObjStrings({ \" pPlane1.e[0]\" }, \"polyExtrudeEdge -kft true -ch true %s\", \"\")",
     "polyExtrudeEdge1", 768},
    {"FacesBevelled", "select -r pPlane1.f[0:1]", 389, false, 389,
     "vL_execObjStrings({ \" pPlane1.f[0:1]\" }, \"ConvertSelectionToEdges; polyBevel -segments 1 "
     "-mergeVertices true -angleTolerance 90 -offsetAsFraction true -ch true %s\", \"\")",
     "polyBevel1", 389},
    {"VerticesBevelledByAVertexExtrude", "select -r pPlane1.vtx[4]", 389, false, 899,
     "vL_execObjStrings({ \" pPlane1.vtx[4]\" }, \"polyExtrudeVertex -width 0.3 -length 0 -divisions 1 -ch "
     "true "
     "%s\", \"performPolyDeleteElements\")",
     "polyExtrudeVertex1", 899},
    {"FaceExtrude", "select -r pPlane1.f[2]", 0, false, 400,
     "vL_execObjStrings({ \" pPlane1.f[2]\" }, \"polyExtrudeFacet -kft true -ch true %s\", \"\")",
     "polyExtrudeFace1", 400},
    {"AltKeepsFacesApart", "select -r pPlane1.f[2]", 327, true, 400,
     "vL_execObjStrings({ \" pPlane1.f[2]\" }, \"polyExtrudeFacet -kft false -ch true %s\", \"\")",
     "polyExtrudeFace1", 400},
    {"AltKeepsEdgesApart", "select -r pPlane1.e[0]", 768, true, 768,
     "vL_execObjStrings({ \" pPlane1.e[0]\" }, \"polyExtrudeEdge -kft false -ch true %s\", \"\")",
     "polyExtrudeEdge1", 768},
    {"TwoMeshesOneEntryEach", "polyCube -n box; select -r pPlane1.f[0] box.f[1]", 0, false, 400,
     "vL_execObjStrings({ \" pPlane1.f[0]\", \" box.f[1]\" }, \"polyExtrudeFacet -kft true -ch true %s\", "
     "\"\")",
     "polyExtrudeFace2", 400},
};

class StartOperation : public PolyOpTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartOperation, RunsTheCommandOfTheSelectionAndKeepsItsNodes) {
    const StartCase& c = GetParam();
    eval(c.selection);
    MSelectionList list;
    MGlobal::getActiveSelectionList(list);
    int componentType = 0;
    EXPECT_EQ(polyOpKindForSelection(list, c.request, componentType), c.kindForSelection);
    win32sim::setKeyState(VK_MENU, c.alt);
    mayasim::clearLogs();
    const meshcheck::MeshState plane = meshcheck::meshState("pPlane1");
    ASSERT_TRUE(performPolyOp(params, list, c.request));
    win32sim::setKeyState(VK_MENU, false);

    std::vector<mayasim::ExecRecord> runs;
    for (const mayasim::ExecRecord& r : executed())
        if (r.text.rfind("vL_execObjStrings(", 0) == 0) runs.push_back(r);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, c.executed);
    EXPECT_TRUE(runs[0].display);
    EXPECT_TRUE(runs[0].undo);
    ASSERT_GE(params.nodeNames.length(), 1u);
    EXPECT_EQ(std::string(params.nodeNames[params.nodeNames.length() - 1].asChar()), c.node);
    EXPECT_EQ(params.kind, c.kind);
    EXPECT_EQ(attr(std::string(c.node) + ".caching"), 1);
    EXPECT_EQ(eval("undoInfo -q -un").rfind("vL_execObjStrings", 0), 0u);
    EXPECT_TRUE(meshcheck::soundMesh("pPlane1", 1));
    // One undo takes the operation back whole.
    EXPECT_TRUE(meshcheck::undoRestores("pPlane1", plane));
    EXPECT_EQ(eval(std::string("objExists ") + c.node), "0");
}

INSTANTIATE_TEST_SUITE_P(Cases, StartOperation, ::testing::ValuesIn(kStartCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An edge with a face on each side extruded would stand as a fin, on three faces: whatever asks for
// it (the mode's entry, a press, a Shift continuation, with undo on or off), nothing is run but a
// warning, and the mesh and the undo queue are as before.
TEST_F(PolyOpTest, AnEdgeExtrudeThatWouldGiveAnEdgeAThirdFaceIsTakenBack) {
    for (const bool undoOn : {true, false}) {
        for (const int request : {0, 768}) {
            SCOPED_TRACE(std::string(undoOn ? "undo on, " : "undo off, ") + std::to_string(request));
            eval(undoOn ? "undoInfo -swf on" : "undoInfo -swf off");
            const meshcheck::MeshState plane = meshcheck::meshState("pPlane1");
            eval("select -r pPlane1.e[3]");
            const size_t steps = mayasim::undoStepNames().size();
            mayasim::clearLogs();
            MSelectionList list;
            MGlobal::getActiveSelectionList(list);
            EXPECT_FALSE(performPolyOp(params, list, request));
            EXPECT_EQ(params.nodeNames.length(), 0u);
            EXPECT_EQ(params.kind, kPolyOpNone);
            EXPECT_TRUE(meshcheck::sameMesh(plane, meshcheck::meshState("pPlane1")));
            EXPECT_EQ(eval("ls -type polyExtrudeEdge"), "");
            EXPECT_EQ(mayasim::undoStepNames().size(), steps);  // nothing to undo or redo
            EXPECT_EQ(eval("undoInfo -q -st"), undoOn ? "1" : "0");
            EXPECT_EQ(std::count(lines.begin(), lines.end(),
                                 "// Warning: ZEM: The extrusion was not made: it would give an edge that has a face on "
                                 "each side a third face."),
                      1);
            lines.clear();
        }
    }
    eval("undoInfo -swf on");
    // A border edge next to it still extrudes.
    EXPECT_TRUE(perform("pPlane1.e[0]", 0));
    EXPECT_TRUE(meshcheck::soundMesh("pPlane1", 1));
}

TEST_F(PolyOpTest, NothingUsableStartsNothingAndKeepsTheKind) {
    params.kind = kPolyOpBevel;
    params.bevelOffset = 0.7;
    EXPECT_FALSE(perform("pPlane1", 0));
    EXPECT_EQ(params.kind, kPolyOpBevel);
    EXPECT_EQ(params.nodeNames.length(), 0u);
    EXPECT_EQ(params.bevelOffset, 0.2);  // the defaults are back
    EXPECT_TRUE(executed().empty());
}

TEST_F(PolyOpTest, AFaceExtrudeFollowsTheSelectedCurve) {
    eval("global proc string vL_getSelCurve() { return \"curve1\"; }");
    eval("select -r pPlane1.f[0]");
    MSelectionList list;
    MGlobal::getActiveSelectionList(list);
    bool curve = false;
    ASSERT_TRUE(performPolyOp(params, list, 0, &curve));
    EXPECT_TRUE(curve);
    // Without the undo queue's state asked (and switched on around the command where it is off). The
    // extrusion is tried aside first, and then run as the user sees it, as the last command and one
    // undo step; the curve is asked for without display or undo each time.
    std::vector<mayasim::ExecRecord> runs;
    for (const mayasim::ExecRecord& r : executed())
        if (r.text.rfind("undoInfo ", 0) != 0) runs.push_back(r);
    const std::string extrusion =
        "vL_execObjStrings({ \" pPlane1.f[0]\" }, \"polyExtrudeFacet -kft true -inputCurve curve1 -ch true "
        "%s\", \"\")";
    ASSERT_GE(runs.size(), 2u);
    EXPECT_EQ(runs.back().text, extrusion);
    EXPECT_TRUE(runs.back().display);
    EXPECT_TRUE(runs.back().undo);
    size_t curves = 0, trials = 0;
    for (size_t i = 0; i + 1 < runs.size(); ++i) {
        if (runs[i].text == "vL_getSelCurve") {
            ++curves;
            EXPECT_FALSE(runs[i].display);
            EXPECT_FALSE(runs[i].undo);
        } else if (runs[i].text.find(extrusion) != std::string::npos) {
            ++trials;
        }
    }
    EXPECT_EQ(curves, 2u);
    EXPECT_EQ(trials, 1u);
}

// The names answered are kept as written; only one that resolves makes the start a success and gives
// the kind.
TEST_F(PolyOpTest, OnlyANodeThatExistsIsASuccess) {
    eval(
        "global proc string[] vL_execObjStrings(string $o[], string $c, string $p) { return {\"ghost1\"}; }");
    EXPECT_FALSE(perform("pPlane1.f[0]", 0));
    EXPECT_EQ(params.nodeNames.length(), 1u);
    EXPECT_EQ(params.kind, kPolyOpNone);

    eval(
        "global proc string[] vL_execObjStrings(string $o[], string $c, string $p) {"
        " string $made[] = `polyExtrudeFacet pPlane1.f[0]`; $made[1] = \"ghost2\"; return $made; }");
    EXPECT_TRUE(perform("pPlane1.f[1]", 0));
    EXPECT_EQ(params.nodeNames.length(), 2u);
    EXPECT_EQ(params.kind, kPolyOpExtrudeFace);
}

TEST_F(PolyOpTest, TheActiveSideOutlastsTheOperation) {
    ASSERT_TRUE(enablePlaneSymmetry());
    topoSymmetry.activeSide = 2;
    ASSERT_TRUE(perform("pPlane1.f[0]", 0));
    EXPECT_EQ(topoSymmetry.activeSide, 2);
}

TEST_F(PolyOpTest, ANewOperationKeepsTheOneBeforeCached) {
    ASSERT_TRUE(perform("pPlane1.f[0]", 0));
    eval("setAttr polyExtrudeFace1.caching 0");
    ASSERT_TRUE(perform("pPlane1.f[1]", 0));
    EXPECT_EQ(attr("polyExtrudeFace1.caching"), 1);
    EXPECT_EQ(attr("polyExtrudeFace2.caching"), 1);
}

TEST_F(PolyOpTest, UndoAndRedoOnIdleReachOnlyTheCreatingCommand) {
    ASSERT_TRUE(perform("pPlane1.f[0]", 0));
    undoPolyOpOnIdle(params);
    mayasim::pumpIdle();
    EXPECT_EQ(eval("objExists polyExtrudeFace1"), "0");
    redoPolyOpOnIdle(params);
    mayasim::pumpIdle();
    EXPECT_EQ(eval("objExists polyExtrudeFace1"), "1");
    // A bridge queues nothing: its command is not the one the texts look for.
    zemPolyOpParams bridge;
    bridge.kind = kPolyOpBridge;
    mayasim::clearLogs();
    undoPolyOpOnIdle(bridge);
    redoPolyOpOnIdle(bridge);
    EXPECT_TRUE(idleTexts().empty());
}

}  // namespace
