// Deleting faces so that the faces left around a vertex make two fans (they meet only at it): each fan
// gets a vertex of its own there, whichever key deletes, inside the deletion's one undo step, and on
// the symmetry mesh the result stays mirrored.
//
// The 4 x 4 plane: vertex i + 5j lies at (i - 2, 0, 2 - j); face f = i + 4j; faces 5 and 10 meet at
// vertex 12 (the two holes become one). The symmetric 6 x 4 plane (seam x = 0, edge 22): vertex i + 7j at (i
// - 3, 0, 2 - j), face f = i + 6j; deleting faces 7 and 14 (and their mirrors 10 and 15) leaves faces 8 and
// 13 meeting at vertex 16 only, and their mirrors at vertex 18.
//
// On a mesh fed by construction history (the plane after a merge that merges nothing, the cylinder after
// an extrude) a deletion puts a node into that history, while the separation stays in the shape's own
// mesh. A later deletion's undo evaluates the history again, and must still give back the separated
// mesh the deletion found.
#include <gtest/gtest.h>

#include <maya/MDagPath.h>
#include <maya/MGlobal.h>
#include <maya/MItMeshEdge.h>
#include <maya/MItSelectionList.h>
#include <maya/MSelectionList.h>

#include <mayasim/host.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "mesh_soundness.h"
#include "pluginScriptTestSupport.h"

namespace {

using scripttest::PluginScriptTest;

// Records each step's mesh by the undo index it left, so that undo and redo can be held to it.
class StepRecordingTest : public PluginScriptTest {
  protected:
    struct StepRecord {
        size_t undoIndex;
        meshcheck::MeshState mesh;
    };
    std::vector<StepRecord> steps;

    const meshcheck::MeshState& record(const char* mesh) {
        steps.push_back({mayasim::undoIndex(), meshcheck::meshState(mesh)});
        return steps.back().mesh;
    }
    const meshcheck::MeshState* meshAt(size_t index) const {
        for (auto it = steps.rbegin(); it != steps.rend(); ++it)
            if (it->undoIndex == index) return &it->mesh;
        return nullptr;
    }
    static ::testing::AssertionResult sound(const meshcheck::MeshState& mesh) {
        return meshcheck::soundMesh(mesh, mesh.vertices - mesh.edges + mesh.faces);
    }
    // Undoes every step after `start`, then redoes them: each mesh on the way is sound (one fan at
    // every vertex) and exactly the one its step left.
    void undoAndRedoAll(const char* mesh, size_t start) {
        const size_t end = mayasim::undoIndex();
        for (size_t index = end; index > start; --index) {
            play("mel undo\nidle\n");
            ASSERT_EQ(mayasim::undoIndex(), index - 1);
            const meshcheck::MeshState now = meshcheck::meshState(mesh);
            EXPECT_TRUE(sound(now)) << "undo to " << index - 1;
            if (const meshcheck::MeshState* expected = meshAt(index - 1)) {
                EXPECT_TRUE(meshcheck::sameMesh(*expected, now)) << "undo to " << index - 1;
            }
        }
        for (size_t index = start; index < end; ++index) {
            play("mel redo\nidle\n");
            ASSERT_EQ(mayasim::undoIndex(), index + 1);
            if (const meshcheck::MeshState* expected = meshAt(index + 1)) {
                EXPECT_TRUE(meshcheck::sameMesh(*expected, meshcheck::meshState(mesh)))
                    << "redo to " << index + 1;
            }
        }
    }
};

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

class DeleteLeavingFans : public StepRecordingTest, public ::testing::WithParamInterface<DeleteCase> {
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

class DeleteAfterASeparation : public DeleteLeavingFans {};

// The separation of faces 5 and 10 comes first; then face 0 goes by each door, and undoing that
// deletion gives back the separated mesh, not the pinched one the history alone would give.
TEST_P(DeleteAfterASeparation, UndoGivesBackTheSeparatedMesh) {
    const DeleteCase& c = GetParam();
    play("mel polyMergeVertex -d 0.001 -ch 1 pPlane1.vtx[24]\nidle\n");
    ASSERT_NE(eval("listHistory pPlane1").find("polyMergeVert"), std::string::npos) << "no history";
    const size_t start = mayasim::undoIndex();
    record("pPlane1");
    play("mel select -r pPlane1.f[5] pPlane1.f[10]\nidle\nkey Delete down\nkey Delete up\nidle\n");
    ASSERT_EQ(record("pPlane1").vertices, 26);
    play(std::string("mel select -r ") + c.faces + "\nidle\n");
    output.clear();
    play(c.gesture);
    EXPECT_EQ(errorLines(), 0);
    const meshcheck::MeshState& done = record("pPlane1");
    EXPECT_EQ(done.vertices, c.vertices);
    EXPECT_TRUE(meshcheck::soundMesh(done, c.euler));
    // The undo gives back the face as it was selected for the deletion.
    play("mel undo\nidle\n");
    EXPECT_EQ(eval("ls -sl"), "pPlane1.f[0]");
    play("mel redo\nidle\n");
    undoAndRedoAll("pPlane1", start);
    EXPECT_EQ(errorLines(), 0);
}

// Face 0 is the corner face beside face 5: its corner vertex goes, and faces 1 and 4 are left meeting only
// at vertex 6, which is separated in its turn (the hole opens to the border).
const DeleteCase kSecondDeleteCases[] = {
    {"Delete", false, "pPlane1.f[0]", "key Delete down\nkey Delete up\nidle\n", 26, 1},
    {"Backspace", false, "pPlane1.f[0]", "key Backspace down\nkey Backspace up\nidle\n", 26, 1},
    {"CtrlDelete", false, "pPlane1.f[0]",
     "key Ctrl down\nkey Delete down ctrl\nkey Delete up ctrl\nkey Ctrl up\nidle\n", 26, 1},
    {"CtrlBackspace", false, "pPlane1.f[0]", "key Backspace down ctrl\nkey Backspace up ctrl\nidle\n", 26, 1},
    {"BackspaceWithTheRotateKeyHeld", false, "pPlane1.f[0]",
     "mel hotkey -k \"e\" -n \"vL_rotatePress\" -rn \"vL_rotateRelease\"\nkey e down\n"
     "key Backspace down\nkey Backspace up\nkey e up\nidle\n",
     26, 1},
};

INSTANTIATE_TEST_SUITE_P(Keys, DeleteAfterASeparation, ::testing::ValuesIn(kSecondDeleteCases),
                         [](const ::testing::TestParamInfo<DeleteCase>& info) { return info.param.name; });

// A modeller's gesture on a cylinder (history from its creation and an extrude): two deletions with
// Backspace, the first with the rotate key held, and marquee, paint and snap gestures between them.
class DeleteOnACylinder : public StepRecordingTest {};

TEST_F(DeleteOnACylinder, EveryUndoOfTwoDeletionsGivesASoundMeshBack) {
    if (IsSkipped() || HasFatalFailure()) return;
    play(
        "mel undoInfo -l 1000\nmel polyCylinder -r 1 -h 2 -sx 8 -sy 2\n"
        "view top 400 400\nmel select -r pCylinder1; FrameSelected\n"
        "view front 400 400\nmel select -r pCylinder1; FrameSelected\n"
        "view side 400 400\nmel select -r pCylinder1; FrameSelected\n"
        "view persp 400 400\nmel select -r pCylinder1; FrameSelected; select -cl\n"
        "mel selectMode -component; selectType -vertex true; zemOpt -e selType vertex\n"
        "mel hotkey -k \"e\" -n \"vL_rotatePress\" -rn \"vL_rotateRelease\"\n"
        "mel hotkey -k \"y\" -n \"vL_extrudePress\" -rn \"vL_extrudeRelease\"\n"
        "mel hotkey -k \"x\" -n \"vL_gridSnapPress\" -rn \"vL_gridSnapRelease\"\n"
        "mel setToolTo zemCtx1\nidle\nmel zemOpt -e manipType rotate\nidle\nmel hilite pCylinder1\nidle\n"
        "mel undoInfo -fl\n");
    const std::vector<std::string> gesture = {
        "key y down\nkey y up\n",
        "mel select -add pCylinder1.e[35]\nmel selectMode -component\n"
        "mel selectType -facet true; zemOpt -e selType face\nidle\n",
        "press 151 151 left alt\ndrag 119 181\ndrag 82 303\nrelease 82 303 left\n",
        "key Tab down\npress 235 323 middle\nrelease 179 326 middle\nkey Tab up ctrl\n",
        "key x down\npress 156 146 left shift ctrl\nkey x up shift ctrl\nidle\nkey Return down\n"
        "key Return up\nrelease 282 98 left\n",
        "mel select -d pCylinder1.e[8]\n",
        "press 225 79 middle\nrelease 121 216 middle\n",
        "mel select -tgl pCylinder1.e[37]\nkey Shift up\n",
        "press 67 112 left\ndrag 384 202\ndrag 36 177\nkey Shift down\ndrag 114 167\nrelease 139 172 left\n",
        "key Return down\nkey Return up\n",
        "press 251 133 left ctrl\ndrag 96 303\ndrag 284 261\ndrag 198 88\ndrag 323 231\nrelease 29 19 left\n",
        "key e down\nkey Backspace down\nkey Backspace up\n",
        "press 374 48 left shift ctrl\ndrag 170 235\nrelease 16 190 left\n",
        "key Backspace down\nkey Backspace up\n",
    };
    const size_t start = mayasim::undoIndex();
    record("pCylinder1");
    for (const std::string& lines : gesture) {
        play(lines);
        EXPECT_TRUE(sound(record("pCylinder1"))) << lines;
    }
    play("key e up\nidle\n");
    undoAndRedoAll("pCylinder1", start);
}

// Shift+Ctrl+Delete of faces, edges and vertices around a vertex of the 4 x 4 plane leaves the hole's
// border edges and the vertices selected; the next Delete deletes those vertices: a face that loses too
// many corners goes, and the vertices that only it used go with it, whichever door deletes them.
class DeleteVerticesAroundAHole : public StepRecordingTest {};

TEST_F(DeleteVerticesAroundAHole, TheVerticesNoFaceUsesGoToo) {
    if (IsSkipped() || HasFatalFailure()) return;
    const char* const doors[] = {"key Delete down ctrl shift\nkey Delete up ctrl shift\n",
                                 "key Backspace down ctrl shift\nkey Backspace up ctrl shift\n"};
    for (const char* door : doors) {
        SCOPED_TRACE(door);
        steps.clear();
        play(
            "mel file -f -new; polyPlane -w 4 -h 4 -sx 4 -sy 4\nview top 300 300\n"
            "mel select -r pPlane1; FrameSelected\nmel selectMode -component; selectType -edge true\n"
            "mel undoInfo -infinity true; setToolTo zemCtx1; zemOpt -e selType edge; zemOpt -e manipType rotate\n"
            "idle\nmel select -r pPlane1.vtx[13] pPlane1.vtx[17:18] pPlane1.vtx[22:23] pPlane1.e[20] "
            "pPlane1.e[25] pPlane1.e[29:30] pPlane1.e[33:34] pPlane1.e[37:38] pPlane1.f[10:11] "
            "pPlane1.f[13:14]\nidle\nkey Shift down\nkey Ctrl down\n");
        const size_t start = mayasim::undoIndex();
        record("pPlane1");
        for (int deletion = 0; deletion < 2; ++deletion) {
            play(std::string(door) + "idle\n");
            EXPECT_TRUE(sound(record("pPlane1"))) << "deletion " << deletion + 1;
        }
        EXPECT_EQ(steps.back().mesh.vertices, 18);
        EXPECT_EQ(steps.back().mesh.faces, 10);
        play("key Ctrl up\nkey Shift up\nidle\n");
        undoAndRedoAll("pPlane1", start);
    }
}

// A separation on a mesh fed by construction history outlives the history's next evaluation: the
// deletion that separates deletes the history (with a warning), so that a later operation on the mesh,
// whichever way it comes, starts from the separated mesh and leaves no pinched vertex. Every undo and
// redo gives back its mesh exactly.
class OperationAfterASeparation : public StepRecordingTest {};

TEST_F(OperationAfterASeparation, LeavesNoPinchedVertex) {
    if (IsSkipped() || HasFatalFailure()) return;
    const char* const doors[] = {
        "mel select -r pPlane1.f[0]\nidle\nmel zemOpt -e manipType extrude\nidle\nmel zemOpt -e manipType move\n",
        "mel select -r pPlane1.e[0]\nidle\nmel zemOpt -e manipType bevel\nidle\nmel zemOpt -e manipType move\n",
        "mel polyMergeVertex -d 0.001 -ch 1 pPlane1.vtx[0]\n",
    };
    for (const char* door : doors) {
        SCOPED_TRACE(door);
        steps.clear();
        play(
            "mel file -f -new; polyPlane -w 4 -h 4 -sx 4 -sy 4\nview top 300 300\n"
            "mel select -r pPlane1; FrameSelected\nmel selectMode -component; selectType -facet true\n"
            "mel undoInfo -infinity true; setToolTo zemCtx1; zemOpt -e selType face\nidle\n"
            "mel polyMergeVertex -d 0.001 -ch 1 pPlane1.vtx[24]\nidle\n");
        ASSERT_NE(eval("listHistory pPlane1").find("polyMergeVert"), std::string::npos) << "no history";
        const size_t start = mayasim::undoIndex();
        record("pPlane1");
        output.clear();
        play("mel select -r pPlane1.f[5] pPlane1.f[10]\nidle\nkey Delete down\nkey Delete up\nidle\n");
        EXPECT_TRUE(shown("// Warning: ZEM: The deletion left faces meeting only at a vertex: each got a vertex "
                          "of its own, and the mesh's construction history was deleted to keep them apart."));
        ASSERT_EQ(record("pPlane1").vertices, 26);
        play(std::string(door) + "idle\n");
        const meshcheck::MeshState& done = record("pPlane1");
        EXPECT_TRUE(sound(done));
        EXPECT_GE(done.vertices, 26);
        EXPECT_EQ(errorLines(), 0);
        undoAndRedoAll("pPlane1", start);
    }
}

// The corner vertex of a face that a triangle joins along the face's other two corners: on the 6 x 4
// plane (no history) face 0 runs 0 1 8 7, so without vertex 0 it would run 7 1, which the triangle
// 7 1 9 runs already; its mirror image 11 5 13 does the same for vertex 6. Deleted by any door, the
// vertex stays with a warning (the faces would clash in winding), the mesh stays as it was (pinches
// apart, which a key's deletion separates), and with symmetry on it stays mirrored. The corner vertex 28,
// which nothing joins, goes by the same doors.
struct ClashCase {
    const char* name;
    bool symmetry;
    const char* vertices;
    double z;  // where the vertex (and its mirror image) lies
    const char* gesture;
    bool stays;
};

void PrintTo(const ClashCase& c, std::ostream* out) {
    *out << c.name;
}

bool holdsPoint(const meshcheck::MeshState& mesh, double x, double z) {
    for (size_t i = 0; i + 2 < mesh.xyz.size(); i += 3)
        if (std::fabs(mesh.xyz[i] - x) < 1e-9 && std::fabs(mesh.xyz[i + 1]) < 1e-9 &&
            std::fabs(mesh.xyz[i + 2] - z) < 1e-9)
            return true;
    return false;
}

class DeleteVertexAlongATriangle : public PluginScriptTest, public ::testing::WithParamInterface<ClashCase> {};

TEST_P(DeleteVertexAlongATriangle, LeavesNoWindingClash) {
    const ClashCase& c = GetParam();
    play("mel polyPlane -w 6 -h 4 -sx 6 -sy 4 -ch 0\n"
         "view top 300 300\nmel select -r pPlane1; FrameSelected\n"
         "mel selectMode -component; selectType -vertex true; undoInfo -infinity true\n"
         "mel setToolTo zemCtx1; zemOpt -e selType vertex\nidle\n");
    // The symmetry map is made on the plane; the triangles, mirror images, come after it.
    if (c.symmetry) play("mel select -r pPlane1.e[22]; zemCtx -sym\nidle\n");
    play("mel polyAppendVertex -a 7 -a 1 -a 9 pPlane1; polyAppendVertex -a 11 -a 5 -a 13 pPlane1\nidle\n");
    ASSERT_EQ(eval("zemCtx -q -sym"), c.symmetry ? "1" : "0");
    play(std::string("mel select -r ") + c.vertices + "\nidle\n");
    const meshcheck::MeshState before = meshcheck::meshState("pPlane1");
    output.clear();
    play(c.gesture);
    EXPECT_EQ(errorLines(), 0);
    const meshcheck::MeshState done = meshcheck::meshState("pPlane1");
    // Pinches are the fixture's own; the winding is what is judged.
    EXPECT_TRUE(meshcheck::soundMesh(done, done.vertices - done.edges + done.faces,
                                     meshcheck::pinchedVertices(done)));
    bool warned = false;
    for (const std::string& line : output)
        warned = warned || (line.find("polyDelVertex: pPlane1.vtx[") != std::string::npos &&
                            line.find("were left") != std::string::npos);
    EXPECT_EQ(warned, c.stays);
    EXPECT_EQ(holdsPoint(done, -3, c.z), c.stays);
    if (c.symmetry) {
        EXPECT_EQ(holdsPoint(done, 3, c.z), c.stays);
        EXPECT_EQ(eval("zemCtx -q -sym"), "1");
        EXPECT_TRUE(meshcheck::mirroredAcrossX(done));
    }
    play("mel undo\nidle\n");
    EXPECT_TRUE(meshcheck::sameMesh(before, meshcheck::meshState("pPlane1")));
    play("mel redo\nidle\n");
    EXPECT_TRUE(meshcheck::sameMesh(done, meshcheck::meshState("pPlane1")));
    EXPECT_EQ(errorLines(), 0);
}

const char* const kCtrlDelete = "key Ctrl down\nkey Delete down ctrl\nkey Delete up ctrl\nkey Ctrl up\nidle\n";
const char* const kCtrlBackspace =
    "key Ctrl down\nkey Backspace down ctrl\nkey Backspace up ctrl\nkey Ctrl up\nidle\n";
const char* const kMel = "mel performPolyDeleteElements\nidle\n";

const ClashCase kClashCases[] = {
    {"CtrlDelete", false, "pPlane1.vtx[0]", 2, kCtrlDelete, true},
    {"CtrlBackspace", false, "pPlane1.vtx[0]", 2, kCtrlBackspace, true},
    {"Mel", false, "pPlane1.vtx[0]", 2, kMel, true},
    {"MelOfBothHalvesWithSymmetry", true, "pPlane1.vtx[0] pPlane1.vtx[6]", 2, kMel, true},
    {"FreeCornerCtrlDelete", false, "pPlane1.vtx[28]", -2, kCtrlDelete, false},
    {"FreeCornerMel", false, "pPlane1.vtx[28]", -2, kMel, false},
    {"FreeCornersOfBothHalvesMelWithSymmetry", true, "pPlane1.vtx[28] pPlane1.vtx[34]", -2, kMel, false},
};

INSTANTIATE_TEST_SUITE_P(Doors, DeleteVertexAlongATriangle, ::testing::ValuesIn(kClashCases),
                         [](const ::testing::TestParamInfo<ClashCase>& info) { return info.param.name; });

}  // namespace
