// Deleting faces so that the faces left around a vertex make two fans (they meet only at it): each fan
// gets a vertex of its own there, whichever key deletes, inside the deletion's one undo step, and on
// the symmetry mesh the result stays mirrored.
//
// The 4 x 4 plane: vertex i + 5j lies at (i - 2, 0, 2 - j); face f = i + 4j; faces 5 and 10 meet at
// vertex 12 (the two holes become one). The symmetric 6 x 4 plane (seam x = 0, edge 22): vertex i + 7j at (i
// - 3, 0, 2 - j), face f = i + 6j; deleting faces 7 and 14 (and their mirrors 10 and 15) leaves faces 8 and
// 13 meeting at vertex 16 only, and their mirrors at vertex 18.
#include <gtest/gtest.h>

#include <maya/MDagPath.h>
#include <maya/MGlobal.h>
#include <maya/MItMeshEdge.h>
#include <maya/MItSelectionList.h>
#include <maya/MSelectionList.h>

#include <cmath>
#include <ostream>
#include <string>

#include "mesh_soundness.h"
#include "pluginScriptTestSupport.h"

namespace {

using scripttest::PluginScriptTest;

struct DeleteCase {
    const char* name;
    bool symmetry;        // the 6 x 4 plane with symmetry on, else the 4 x 4 plane
    const char* faces;    // selected with MEL
    const char* gesture;  // the key that deletes
    int vertices;         // after the deletion: one more per fan separated
    int euler;
    int borderSelected = 0;  // edges selected afterwards, each on the border
};

void PrintTo(const DeleteCase& c, std::ostream* out) {
    *out << c.name;
}

class DeleteLeavingFans : public PluginScriptTest, public ::testing::WithParamInterface<DeleteCase> {
  protected:
    void SetUp() override {
        PluginScriptTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const bool symmetry = GetParam().symmetry;
        play(std::string(symmetry ? "mel polyPlane -w 6 -h 4 -sx 6 -sy 4"
                                  : "mel polyPlane -w 4 -h 4 -sx 4 -sy 4") +
             "\nview top 300 300\nmel select -r pPlane1; FrameSelected\n"
             "mel selectMode -component; selectType -facet true; undoInfo -infinity true\n"
             "mel setToolTo zemCtx1; zemOpt -e selType face\nidle\n");
        if (symmetry) play("mel select -r pPlane1.e[22]; zemCtx -sym\nidle\n");
    }
    bool symmetryOn() { return eval("zemCtx -q -sym") == "1"; }
};

// How many edges are selected, or -1 when one of them is not on the border.
int selectedBorderEdges() {
    MSelectionList list;
    MGlobal::getActiveSelectionList(list);
    int count = 0;
    for (MItSelectionList it(list, MFn::kMeshEdgeComponent); !it.isDone(); it.next()) {
        MDagPath mesh;
        MObject edges;
        it.getDagPath(mesh, edges);
        for (MItMeshEdge edge(mesh, edges); !edge.isDone(); edge.next()) {
            if (!edge.onBoundary()) return -1;
            ++count;
        }
    }
    return count;
}

TEST_P(DeleteLeavingFans, GivesEachFanItsVertexInOneUndoStep) {
    const DeleteCase& c = GetParam();
    play(std::string("mel select -r ") + c.faces + "\nidle\n");
    const meshcheck::MeshState before = meshcheck::meshState("pPlane1");
    output.clear();
    play(c.gesture);
    EXPECT_EQ(errorLines(), 0);
    const meshcheck::MeshState done = meshcheck::meshState("pPlane1");
    EXPECT_EQ(done.vertices, c.vertices);
    EXPECT_TRUE(meshcheck::soundMesh(done, c.euler));
    if (c.borderSelected) {
        EXPECT_EQ(selectedBorderEdges(), c.borderSelected);
    }
    if (c.symmetry) {
        EXPECT_TRUE(symmetryOn());
        EXPECT_TRUE(meshcheck::mirroredAcrossX(done));
    }

    play("mel undo\nidle\n");
    EXPECT_TRUE(meshcheck::sameMesh(before, meshcheck::meshState("pPlane1")));
    play("mel redo\nidle\n");
    EXPECT_TRUE(meshcheck::sameMesh(done, meshcheck::meshState("pPlane1")));
    if (c.symmetry) {
        EXPECT_TRUE(symmetryOn());
    }
    EXPECT_EQ(errorLines(), 0);
}

const DeleteCase kDeleteCases[] = {
    {"Delete", false, "pPlane1.f[5] pPlane1.f[10]", "key Delete down\nkey Delete up\nidle\n", 26, 0},
    {"Backspace", false, "pPlane1.f[5] pPlane1.f[10]", "key Backspace down\nkey Backspace up\nidle\n", 26, 0},
    // With Ctrl the hole's border stays selected as edges.
    {"CtrlDelete", false, "pPlane1.f[5] pPlane1.f[10]",
     "key Ctrl down\nkey Delete down ctrl\nkey Delete up ctrl\nkey Ctrl up\nidle\n", 26, 0, 8},
    // The mirrors go too, and both pinches are separated: the three holes become one.
    {"DeleteOnTheSymmetryMesh", true, "pPlane1.f[7] pPlane1.f[14]", "key Delete down\nkey Delete up\nidle\n",
     37, 0},
};

INSTANTIATE_TEST_SUITE_P(Keys, DeleteLeavingFans, ::testing::ValuesIn(kDeleteCases),
                         [](const ::testing::TestParamInfo<DeleteCase>& info) { return info.param.name; });

}  // namespace
