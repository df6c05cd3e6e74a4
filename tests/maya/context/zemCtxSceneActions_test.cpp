// zemCtx's actions on the scene: the axis-lock sets, symmetry and the symmetric selection, framing the
// selected faces in turn, selecting the highlighted component, the selection queries and the debug
// string.
#include <gtest/gtest.h>

#include <maya/M3dView.h>
#include <maya/MFnCamera.h>
#include <maya/MFnSet.h>
#include <maya/MGlobal.h>
#include <maya/MSelectionList.h>
#include <maya/MStringArray.h>
#include <mayasim/host.h>
#include <mayasim/input.h>
#include <win32sim/driver.h>

#include <windows.h>

#include <string>
#include <vector>

#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "mesh/topoSymmetry.h"
#include "overlay/hiliteRedraw.h"
#include "topology_tools/quadDrawState.h"
#include "zemCtxActionTestSupport.h"

// The selection memory as zemCtx asks it: the test program's link sends the plug-in's calls here (see
// CMakeLists.txt), so that a count names the kind asked for and a restore is recorded.
std::vector<int> restoredKinds;
extern "C" int __wrap__Z20countStoredSelectioni(int kind) {
    return kind * 10;
}
extern "C" void __wrap__Z22restoreStoredSelectioni(int kind) {
    restoredKinds.push_back(kind);
}

namespace actiontest {
namespace {

using Strings = std::vector<std::string>;

// The scene objects named like lock sets, as "name:set" or "name:other", in scene order.
Strings lockObjects() {
    MSelectionList matches;
    MGlobal::getSelectionListByName("zemAxisLockSet_*", matches);
    Strings out;
    for (unsigned int i = 0; i < matches.length(); ++i) {
        MObject object;
        matches.getDependNode(i, object);
        MFnDependencyNode node(object);
        out.push_back(std::string(node.name().asChar()) + (object.hasFn(MFn::kSet) ? ":set" : ":other"));
    }
    return out;
}

Strings setMembers(const std::string& set) {
    MSelectionList list, members;
    list.add(set.c_str());
    MObject object;
    list.getDependNode(0, object);
    MFnSet(object).getMembers(members, true);
    MStringArray strings;
    members.getSelectionStrings(strings);
    Strings out;
    for (unsigned int i = 0; i < strings.length(); ++i) out.push_back(strings[i].asChar());
    return out;
}

TEST_F(ZemCtxActionTest, LockSelectedKeepsOneSetNamedByTheActiveHandle) {
    enterWith("move", "pPlane1.vtx[0:1]");
    gOptionTable[zemOptionSlot::activeMoveHandle].intValue = 7;
    ASSERT_TRUE(zemCtx("-lockSelected"));
    EXPECT_EQ(lockObjects(), Strings{"zemAxisLockSet_XYZ:set"});
    EXPECT_EQ(setMembers("zemAxisLockSet_XYZ"), Strings{"pPlane1.vtx[0:1]"});

    eval("select -r pPlane1.vtx[4]");
    gOptionTable[zemOptionSlot::activeMoveHandle].intValue = 1;
    ASSERT_TRUE(zemCtx("-lockSelected"));
    EXPECT_EQ(lockObjects(), Strings{"zemAxisLockSet_X:set"});
    EXPECT_EQ(setMembers("zemAxisLockSet_X"), Strings{"pPlane1.vtx[4]"});

    eval("select -cl");
    ASSERT_TRUE(zemCtx("-selectLocked"));
    EXPECT_EQ(eval("ls -sl"), "pPlane1.vtx[4]");

    // A mode without axis handles only unlocks.
    gOptionTable[zemOptionSlot::manipType].stringValue = "select";
    ASSERT_TRUE(zemCtx("-lockSelected"));
    EXPECT_TRUE(lockObjects().empty());
}

TEST_F(ZemCtxActionTest, SelectLockedNeedsExactlyOneSet) {
    eval("sets -n zemAxisLockSet_X pPlane1.vtx[1]");
    eval("sets -n zemAxisLockSet_Y pPlane1.vtx[2]");
    eval("select -r pPlane1.vtx[8]");
    lines.clear();
    EXPECT_FALSE(zemCtx("-selectLocked"));
    for (const std::string& line : lines) EXPECT_EQ(line.find("lock"), std::string::npos) << line;
    EXPECT_EQ(eval("ls -sl"), "pPlane1.vtx[8]");
    ASSERT_TRUE(zemCtx("-unlockAll"));
    EXPECT_TRUE(lockObjects().empty());
    EXPECT_FALSE(zemCtx("-selectLocked"));
}

// Another object with the lock-set name: nothing is deleted or made, and the user's set stays.
TEST_F(ZemCtxActionTest, AnInvalidLockObjectFailsAndKeepsEverySet) {
    eval("sets -n zemAxisLockSet_X pPlane1.vtx[1]");
    eval("polyCube -n zemAxisLockSet_bad");
    enterWith("move", "pPlane1.vtx[4]");
    lines.clear();
    EXPECT_FALSE(zemCtx("-lockSelected"));
    EXPECT_TRUE(printed("// Error: Invalid lock set object was detected in the scene"));
    EXPECT_EQ(lockObjects(),
              (Strings{"zemAxisLockSet_X:set", "zemAxisLockSet_bad:other", "zemAxisLockSet_badShape:other"}));
    EXPECT_EQ(setMembers("zemAxisLockSet_X"), Strings{"pPlane1.vtx[1]"});
    ASSERT_TRUE(zemCtx("-unlockAll"));
    EXPECT_EQ(lockObjects(), (Strings{"zemAxisLockSet_bad:other", "zemAxisLockSet_badShape:other"}));
}

// A 4 x 4 grid "grid" in y = 0, x from -2 to 2: vertex (i, j) = 5j + i at x = i - 2; edge 6 joins
// vertices 2 and 7 on the seam x = 0. The seam's middle vertex is raised: a straight seam would not
// say which plane it mirrors in.
class SymmetryActions : public ZemCtxActionTest {
  protected:
    void SetUp() override {
        ZemCtxActionTest::SetUp();
        eval("polyPlane -w 4 -h 4 -sx 4 -sy 4 -n grid");
        eval("move -r 0 0.5 0 grid.vtx[12]");
        eval("select -r grid.e[6]");
        ASSERT_TRUE(zemCtx("-symmetrize"));
        ASSERT_EQ(eval("zemCtx -q -sym"), "1");
        // Both halves bent differently, so that nothing is symmetric.
        eval("move -r 0 1 0.25 grid.vtx[1] grid.vtx[11]");
        eval("move -r 0 -0.5 0 grid.vtx[3] grid.vtx[18]");
        eval("select -r grid.vtx[*]");
        mayasim::clearLogs();
    }
};

TEST_F(SymmetryActions, SelSymMirrorsTheCounterpartsOntoTheActiveSide) {
    for (bool toolActive : {false, true}) {
        SCOPED_TRACE(toolActive ? "tool active" : "tool inactive");
        if (toolActive) enterWith("move", "grid.vtx[*]");
        // Two vertices whose counterparts cannot be read: unknown, and beyond the points.
        const int side = topoSymmetry.activeSide;
        std::vector<int> active;
        for (int v = 0; v < 25; ++v)
            if (topoSymmetry.vertexSides[v] == side) active.push_back(v);
        ASSERT_GE(active.size(), 4u);
        const int unknown = active[0], beyond = active[1];
        const int savedUnknown = topoSymmetry.vertexCounterparts[unknown];
        const int savedBeyond = topoSymmetry.vertexCounterparts[beyond];
        topoSymmetry.vertexCounterparts[unknown] = -1;
        topoSymmetry.vertexCounterparts[beyond] = 40;

        const MPointArray before = worldPoints("grid");
        const size_t steps = undoSteps();
        ASSERT_TRUE(zemCtx("-selSym"));
        EXPECT_EQ(undoSteps(), steps + 1);
        MPointArray expected = before;
        for (int v : active) {
            if (v == unknown || v == beyond) continue;
            const MPoint& c = before[topoSymmetry.vertexCounterparts[v]];
            expected[v] = MPoint(-c.x, c.y, c.z);
        }
        expectPointsNear(worldPoints("grid"), expected);
        eval("undo");
        expectPointsNear(worldPoints("grid"), before);
        eval("redo");
        expectPointsNear(worldPoints("grid"), expected);
        eval("undo");
        topoSymmetry.vertexCounterparts[unknown] = savedUnknown;
        topoSymmetry.vertexCounterparts[beyond] = savedBeyond;
    }
}

TEST_F(SymmetryActions, ANonPlanarSeamOnlyShowsTheDialog) {
    topoSymmetry.seamIsPlanar = false;
    const MPointArray before = worldPoints("grid");
    const size_t steps = undoSteps();
    ASSERT_TRUE(zemCtx("-selSym"));
    EXPECT_EQ(idleTexts(), Strings{"confirmDialog -t \"ZEM: Could not symmetrize\" -m \"Symmetry seam is "
                                   "non-planar\"; vL_releaseAllStickies; "});
    mayasim::pushDialogAnswer("OK");
    mayasim::pumpIdle();
    EXPECT_TRUE(printed("confirmDialog: ZEM: Could not symmetrize: Symmetry seam is non-planar [OK]"));
    EXPECT_EQ(undoSteps(), steps);
    expectPointsNear(worldPoints("grid"), before);
}

TEST_F(SymmetryActions, FailuresToTurnSymmetryOnAreShown) {
    eval("select -r grid.e[6] pCube1.e[0]");
    ASSERT_TRUE(zemCtx("-symmetrize"));
    // After the symmetry mesh's own notices, which turning symmetry off posts.
    ASSERT_FALSE(idleTexts().empty());
    EXPECT_EQ(idleTexts().back(),
              "confirmDialog -t \"ZEM: Symmetry\" -m \"Selection must consist of 1 edge\"; vL_releaseAllStickies;");
    EXPECT_EQ(eval("zemCtx -q -sym"), "0");

    // The highlight: a face is not an edge, a border edge has one polygon.
    hiliteRedraw* hilite = getHiliteRedraw();
    hilite->current.valid = true;
    hilite->current.meshPath = shapeOf("grid");
    hilite->current.kind = MFn::kMeshPolygonComponent;
    hilite->current.index = 6;
    lines.clear();
    ASSERT_TRUE(zemCtx("-hiliteSymmetrize"));
    EXPECT_EQ(eval("zemCtx -q -sym"), "0");
    EXPECT_EQ(errorLines(), 0);
    hilite->current.kind = MFn::kMeshEdgeComponent;
    hilite->current.index = 0;
    ASSERT_TRUE(zemCtx("-hiliteSymmetrize"));
    EXPECT_TRUE(printed("// Error: Selected edge must have 2 connected polygons"));
    hilite->current.index = 6;
    ASSERT_TRUE(zemCtx("-hiliteSymmetrize"));
    EXPECT_EQ(eval("zemCtx -q -sym"), "1");
    ASSERT_TRUE(zemCtx("-desymmetrize"));
    EXPECT_EQ(eval("zemCtx -q -sym"), "0");
}

TEST_F(SymmetryActions, SelectHiliteSelectsTheComponentAndItsMirrorOnlyWhenNothingIsSelected) {
    hiliteRedraw* hilite = getHiliteRedraw();
    hilite->current.valid = true;
    hilite->current.meshPath = shapeOf("grid");
    hilite->current.kind = MFn::kMeshVertComponent;
    hilite->current.index = 6;
    ASSERT_TRUE(zemCtx("-selectHilite"));
    EXPECT_EQ(eval("ls -sl"), "grid.vtx[0:24]");

    eval("select -cl");
    ASSERT_TRUE(zemCtx("-selectHilite"));
    EXPECT_EQ(eval("ls -sl"), "grid.vtx[6] grid.vtx[8]");

    // Quad Draw selects the component its hover kept, then drops the highlight.
    enterWith("quadraw", "");
    quadDrawSavedHilite = hilite->current;
    quadDrawSavedHilite.index = 12;
    hilite->current.index = 6;
    ASSERT_TRUE(zemCtx("-selectHilite"));
    EXPECT_EQ(eval("ls -sl"), "grid.vtx[12]");
    EXPECT_FALSE(hilite->current.valid);
}

TEST_F(ZemCtxActionTest, CameraToPolyFramesTheSelectedFacesInTurn) {
    auto viewDirection = [] {
        MDagPath camera;
        M3dView::active3dView().getCamera(camera);
        return MFnCamera(camera).viewDirection(MSpace::kWorld);
    };
    // pCube1's faces 0 (front, +z), 1 (top) and 2 (back): each is framed looking against its normal.
    eval("select -r pCube1.f[0:2]");
    const MVector looks[] = {MVector(0, 0, -1), MVector(0, -1, 0), MVector(0, 0, 1), MVector(0, 0, -1)};
    for (const MVector& look : looks) {
        ASSERT_TRUE(zemCtx("-cameraToPoly"));
        EXPECT_LT((viewDirection() - look).length(), 1e-9);
    }
    EXPECT_EQ(eval("ls -sl"), "pCube1.f[0:2]");

    // Without faces nothing is framed.
    eval("select -r pCube1");
    const MVector unchanged = viewDirection();
    ASSERT_TRUE(zemCtx("-cameraToPoly"));
    EXPECT_LT((viewDirection() - unchanged).length(), 1e-12);
}

TEST_F(ZemCtxActionTest, SelectionQueries) {
    const struct {
        const char* type;
        int kind;
    } memories[] = {{"vertex", 541}, {"edge", 538}, {"face", 539}, {"uv", 791}};
    restoredKinds.clear();
    for (const auto& memory : memories) {
        EXPECT_EQ(eval(std::string("zemCtx -selCount ") + memory.type), std::to_string(memory.kind * 10));
        EXPECT_TRUE(zemCtx(std::string("-restoreSelection ") + memory.type));
    }
    EXPECT_EQ(restoredKinds, (std::vector<int>{541, 538, 539, 791}));
    EXPECT_EQ(eval("zemCtx -selCount object"), "0");
    EXPECT_TRUE(zemCtx("-restoreSelection object"));
    EXPECT_EQ(restoredKinds.size(), 4u);

    eval("select -r pCube1");
    EXPECT_EQ(eval("zemCtx -q -hasPolySelection"), "0");
    eval("select -r pCube1.f[1]");
    EXPECT_EQ(eval("zemCtx -q -hasPolySelection"), "1");

    EXPECT_EQ(eval("zemCtx -q -polynames"),
              "pPlaneShape1 |pPlane1|pPlaneShape1 pCubeShape1 |pCube1|pCubeShape1");

    win32sim::setKeyState(VK_CAPITAL, false, true);
    EXPECT_EQ(eval("zemCtx -q -capslock"), "1");
    win32sim::setKeyState(VK_CAPITAL, false, false);
    EXPECT_EQ(eval("zemCtx -q -capslock"), "0");
}

TEST_F(ZemCtxActionTest, DebugStringAnswersThePayloadAndOpensTheTestPageOnIdle) {
    std::string payload;
    ASSERT_TRUE(zemCtx("-q -debugString", &payload));
    EXPECT_FALSE(payload.empty());
    EXPECT_EQ(payload.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    EXPECT_EQ(idleTexts(),
              Strings{"system(\"Load " VORLUND_INCIDENT_TEST_ADDRESS "/test.php?d=" + payload + "\")"});
    mayasim::pumpIdle();
    EXPECT_TRUE(printed("system: Load " VORLUND_INCIDENT_TEST_ADDRESS "/test.php?d=" + payload));
}

// The user's own report opens every time, whatever the automatic reports did.
TEST_F(ZemCtxActionTest, BugReportOpensTheUsersIncidentReport) {
    win32sim::clearDialogs();
    ASSERT_TRUE(zemCtx("-bugReport"));
    ASSERT_TRUE(zemCtx("-bug"));
    const auto dialogs = win32sim::dialogs();
    ASSERT_EQ(dialogs.size(), 2u);
    for (const auto& dialog : dialogs) {
        EXPECT_EQ(dialog.dialogId, 503);
        EXPECT_EQ(dialog.title, "Vorlund: Bug Reporting");
    }
}

// Quad Draw's meshes are set by name (a name of nothing forgets the mesh) and its dots are cleared.
TEST_F(ZemCtxActionTest, QuadDrawMeshesAndDots) {
    const struct {
        const char* flag;
        const char* name;
        const char* answer;
    } meshes[] = {{"-curRefMesh", "pPlane1", "|pPlane1"},   {"-appendMesh", "pCube1", "|pCube1"},
                  {"-curRefMesh", "nothing", ""},          {"-appendMesh", "nothing", ""},
                  {"-curSlideMesh", "pCube1", "|pCube1"},  {"-curSlideMesh", "nothing", ""}};
    for (const auto& mesh : meshes) {
        SCOPED_TRACE(std::string(mesh.flag) + " " + mesh.name);
        ASSERT_TRUE(zemCtx(std::string("-e ") + mesh.flag + " " + mesh.name));
        std::string answer;
        ASSERT_TRUE(zemCtx(std::string("-q ") + mesh.flag, &answer));
        EXPECT_EQ(answer, mesh.answer);
    }
    quadDrawDotPoints.append(MPoint(1, 2, 3));
    quadDrawDotNormals.append(MVector(0, 1, 0));
    ASSERT_TRUE(zemCtx("-quadDrawClearDots"));
    EXPECT_EQ(quadDrawDotPoints.length(), 0u);
    EXPECT_EQ(quadDrawDotNormals.length(), 0u);
}

}  // namespace
}  // namespace actiontest
