// Every door into a cut, with symmetry off and on: the cut is one undo step that gives the mesh back
// exactly, redo gives the same cut again, the mesh stays sound, and with symmetry on it stays
// mirrored and symmetry stays on through the cut, its undo and its redo.
#include <string>

#include "cutTestSupport.h"
#include "mesh_soundness.h"

namespace {

using cuttest::CutPlaneView;

struct DoorCase {
    const char* name;
    bool symmetry;
    const char* script;  // on the plane of CutPlaneView; the cuts it leaves on idle run after it
};

#define CLICK(x, y) "move " #x " " #y "\npress " #x " " #y " left\nrelease " #x " " #y "\n"
#define ENTER "key Return down\nkey Return up\n"

// The two halves of the cut through the seam edge as the cut mode writes them: the second names edge
// 15 as the first leaves it.
#define LEFT_HALF "vlPolySplit -sma 180 -ep 10 0.505 -ep 15 0.505 -ep 19 0.836104 -ep 28 0.505 pPlane1"
#define RIGHT_HALF "vlPolySplit -sma 180 -ep 11 0.495 -ep 15 1 -ep 20 0.163896 -ep 29 0.495 pPlane1"

const DoorCase kDoorCases[] = {
    {"TwoClicks", false, CLICK(183, 166) CLICK(183, 233) ENTER},
    {"TwoClicksMirrored", true, CLICK(183, 166) CLICK(183, 233) ENTER},
    {"ThroughASeamEdge", false, CLICK(183, 166) CLICK(200, 183) CLICK(183, 233) ENTER},
    {"ThroughASeamEdgeMirrored", true, CLICK(183, 166) CLICK(200, 183) CLICK(183, 233) ENTER},
    {"APlacedPointDragged", false,
     CLICK(183, 166)
         CLICK(183, 233) "press 183 233 left\ndrag 178 233\ndrag 172 233\nrelease 172 233\n" ENTER},
    {"APlacedPointDraggedMirrored", true,
     CLICK(183, 166)
         CLICK(183, 233) "press 183 233 left\ndrag 178 233\ndrag 172 233\nrelease 172 233\n" ENTER},
    {"ACtrlClickOnARing", false, "press 183 166 left ctrl\nrelease 183 166\n"},
    {"ACtrlClickOnARingMirrored", true, "press 183 166 left ctrl\nrelease 183 166\n"},
    // Picked at 49 % of edge 10, Shift steps the split down to 40 %; its mirror image on edge 11 is
    // at 60 %, where stepping the mirrored pick (51 %) down would give 50 %. Ctrl held on the
    // keyboard before the click is the same gesture.
    {"ACtrlShiftClickOnARing", false, "press 183 166 left ctrl shift\nrelease 183 166\n"},
    {"ACtrlShiftClickOnARingMirrored", true, "press 183 166 left ctrl shift\nrelease 183 166\n"},
    {"AShiftClickWithCtrlHeldOnARingMirrored", true,
     "key Ctrl down\npress 183 166 left shift\nrelease 183 166 left\nkey Ctrl up\n"},
    // Across the whole plane, off it at both ends. (Under symmetry the plane cut has rules of its own.)
    {"APlaneCutLine", false, "press 100 210 left\ndrag 120 210\ndrag 300 210\nrelease 300 210\n"},
    {"MelVlPolySplit", false, "mel " LEFT_HALF "\n"},
    {"MelVlPolySplitBothHalves", true,
     "mel undoInfo -openChunk; " LEFT_HALF "; " RIGHT_HALF "; undoInfo -closeChunk; zemCtx -rsy\n"},
};

class CutUndoStep : public CutPlaneView, public ::testing::WithParamInterface<DoorCase> {
  protected:
    // The mesh is its own mirror image and the symmetry map still fits it at the next hover.
    void expectMirrored(const char* when) {
        if (!GetParam().symmetry) return;
        EXPECT_TRUE(meshcheck::mirroredAcrossX(meshcheck::meshState("pPlane1"))) << when;
        hoverAt(30, 30);
        EXPECT_TRUE(symmetryOn()) << when;
    }
};

TEST_P(CutUndoStep, GivesTheMeshBackExactlyAndRedoCutsItAgain) {
    const DoorCase& c = GetParam();
    if (c.symmetry) {
        ASSERT_TRUE(enableSeamSymmetry());
    }
    const meshcheck::MeshState plane = meshcheck::meshState("pPlane1");
    play(c.script);
    runIdle();
    EXPECT_FALSE(cutComplained());
    const meshcheck::MeshState cutMesh = meshcheck::meshState("pPlane1");
    ASSERT_GT(cutMesh.faces, plane.faces);
    EXPECT_TRUE(meshcheck::soundMesh(cutMesh, 1));
    expectMirrored("after the cut");

    EXPECT_TRUE(meshcheck::undoRestores("pPlane1", plane));
    expectMirrored("after its undo");
    eval("redo");
    EXPECT_TRUE(meshcheck::sameMesh(cutMesh, meshcheck::meshState("pPlane1")));
    expectMirrored("after its redo");
}

INSTANTIATE_TEST_SUITE_P(Rows, CutUndoStep, ::testing::ValuesIn(kDoorCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Cuts made faster than idle comes: each waits on the idle queue while the next is picked on the mesh
// as it was before the first, and must run on the mesh as the cuts before it leave it.
struct QueuedCase {
    const char* name;
    bool symmetry;
    const char* before;  // played and run on idle first
    const char* script;  // then played with no idle time in it
    int steps;           // the undo steps the cuts made, back to the plane
    bool refused;        // a cut was not made, and a warning says so
};

#define CTRL_CLICK(x, y) "press " #x " " #y " left ctrl\nrelease " #x " " #y "\n"

const QueuedCase kQueuedCases[] = {
    {"TwoRingsAcrossEachOther", false, "", CTRL_CLICK(183, 166) CTRL_CLICK(166, 183), 2, false},
    {"TwoRingsAcrossEachOtherMirrored", true, "", CTRL_CLICK(183, 166) CTRL_CLICK(166, 183), 2, false},
    {"TwoPlacesOnOneRing", false, "", CTRL_CLICK(183, 166) CTRL_CLICK(188, 166), 2, false},
    {"TwoPlacesOnOneRingMirrored", true, "", CTRL_CLICK(183, 166) CTRL_CLICK(188, 166), 2, false},
    // Ctrl held on the keyboard, a Shift click stepped down, then a plain click on the same ring.
    {"AStepAndAPlaceOnOneRing", false, "",
     "key Ctrl down\npress 183 166 left shift\nrelease 183 166 left\npress 188 166 left\nrelease 188 166 "
     "left\nkey Ctrl up\n",
     2, false},
    {"AStepAndAPlaceOnOneRingMirrored", true, "",
     "key Ctrl down\npress 183 166 left shift\nrelease 183 166 left\npress 188 166 left\nrelease 188 166 "
     "left\nkey Ctrl up\n",
     2, false},
    // The second ring is picked at the place where the first splits the edge: nothing is left to cut.
    {"TheSamePlaceTwice", false, "", CTRL_CLICK(183, 166) CTRL_CLICK(183, 166), 1, true},
    {"TheSamePlaceTwiceMirrored", true, "", CTRL_CLICK(183, 166) CTRL_CLICK(183, 166), 1, true},
    // Points placed before the ring was cut name faces the ring renumbers: that cut is not made.
    {"PointsPlacedBeforeARingCut", false, "", CTRL_CLICK(166, 183) CLICK(183, 166) CLICK(183, 233) ENTER, 1,
     true},
    {"PointsPlacedBeforeARingCutMirrored", true, "",
     CTRL_CLICK(166, 183) CLICK(183, 166) CLICK(183, 233) ENTER, 1, true},
    // An undo before idle takes an earlier cut back: the ring is cut on the mesh the undo leaves.
    {"ARingThenAnUndo", false, CTRL_CLICK(166, 183), CTRL_CLICK(183, 166) "mel undo\n", 1, false},
    {"ARingThenAnUndoMirrored", true, CTRL_CLICK(166, 183), CTRL_CLICK(183, 166) "mel undo\n", 1, false},
};

class CutQueuedBeforeIdle : public CutPlaneView, public ::testing::WithParamInterface<QueuedCase> {};

TEST_P(CutQueuedBeforeIdle, RunsOnTheMeshTheCutsBeforeItLeave) {
    const QueuedCase& c = GetParam();
    if (c.symmetry) {
        ASSERT_TRUE(enableSeamSymmetry());
    }
    const meshcheck::MeshState plane = meshcheck::meshState("pPlane1");
    play(c.before);
    runIdle();
    play(c.script);
    runIdle();
    std::string said;
    for (const std::string& line : lines) said += line + "\n";
    EXPECT_EQ(cutComplained(), c.refused) << said;
    if (c.refused) {
        EXPECT_TRUE(shown("// Warning: ZEM: The cut was not made.")) << said;
    }
    const meshcheck::MeshState cutMesh = meshcheck::meshState("pPlane1");
    EXPECT_GT(cutMesh.faces, plane.faces);
    EXPECT_TRUE(meshcheck::soundMesh(cutMesh, 1));
    if (c.symmetry) {
        EXPECT_TRUE(meshcheck::mirroredAcrossX(meshcheck::meshState("pPlane1"))) << "after the cuts";
    }

    // Each cut is one undo step, and redo gives the cuts back as they were made.
    EXPECT_TRUE(meshcheck::undoRestores("pPlane1", plane, c.steps));
    for (int i = 0; i < c.steps; ++i) eval("redo");
    EXPECT_TRUE(meshcheck::sameMesh(cutMesh, meshcheck::meshState("pPlane1")));
    if (c.symmetry) {
        EXPECT_TRUE(meshcheck::mirroredAcrossX(meshcheck::meshState("pPlane1"))) << "after the redo";
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, CutQueuedBeforeIdle, ::testing::ValuesIn(kQueuedCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
