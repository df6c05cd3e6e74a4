// Symmetry of a mesh an edit made while symmetry was off, whose faces are those of a mesh symmetry was
// on for: a bevel of a mirrored pair of edges meeting at a seam vertex, given three segments (one-sided:
// symmetry goes off) and then one again, has the faces it had with one segment. Whatever gives that
// mesh back (an undo of a later step, a redo, Ctrl+Z, with no quiet moment, inside a drag) leaves
// symmetry off, as it was when the mesh was made; the undo past the switch-off gives it back.
//
// The 4 x 4 plane in the top view: vertex i + 5j at (i - 2, 0, 2 - j); e[10] and e[11] meet at the
// seam vertex 7 and mirror each other.
#include <gtest/gtest.h>

#include <mayasim/host.h>

#include <ostream>
#include <string>

#include "../context/pluginScriptTestSupport.h"
#include "mesh_soundness.h"
#include "symmetryPlaneScene.h"

namespace {

using scripttest::PluginScriptTest;

#define CTRL_Z "key z down ctrl\nkey z up ctrl\n"
#define SHIFT_Z "key Z down shift\nkey Z up shift\n"

const std::string kScene = symmetrytest::planeScene("move") +
                           "mel selectType -edge true; zemOpt -e selType edge\n"
                           "mel select -r pPlane1.e[15]; zemCtx -sym; select -cl\nmel undoInfo -fl\nidle\n";

// The tool's bevel of e[10], which takes its mirror image e[11] with it: one segment, mirrored.
const char* const kMirroredBevel =
    "mel undoInfo -swf 0; select -r pPlane1.e[10]; undoInfo -swf 1\nmel zemOpt -e manipType bevel\nidle\n";

struct OffEditCase {
    const char* name;
    const char* threeSegments;  // in the bevel mode; each edit one undo step
    const char* oneSegment;
    const char* backToIt;  // played right after the one segment: back to the mesh it gave
};

void PrintTo(const OffEditCase& c, std::ostream* out) {
    *out << c.name;
}

#define SET_SEGMENTS(n) "mel setAttr polyBevel1.segments " #n "\n"
#define TYPED_SEGMENTS(n) "mel zemCtx -e -mv bevel divisions " #n " zemCtx1\n"

const OffEditCase kCases[] = {
    {"set on the bevel's node, a selection undone", SET_SEGMENTS(3) "idle\n", SET_SEGMENTS(1),
     "idle\nmel select -cl\nidle\nmel undo\n"},
    {"typed to the tool, a selection undone by Ctrl+Z", TYPED_SEGMENTS(3) "idle\n", TYPED_SEGMENTS(1),
     "idle\nmel select -cl\nidle\n" CTRL_Z},
    {"set on the bevel's node, a selection and its undo in the same line", SET_SEGMENTS(3) "idle\n",
     "mel setAttr polyBevel1.segments 1; ", "select -cl; undo\n"},
    {"typed to the tool, a selection and its undo in the same line", TYPED_SEGMENTS(3) "idle\n",
     "mel zemCtx -e -mv bevel divisions 1 zemCtx1; ", "select -cl; undo\n"},
    {"typed to the tool, then undone and redone", TYPED_SEGMENTS(3) "idle\n", TYPED_SEGMENTS(1),
     "idle\nmel undo\nidle\nmel undo\nidle\nmel redo\nidle\nmel redo\n"},
    {"set on the bevel's node, then undone and redone by the keys", SET_SEGMENTS(3) "idle\n", SET_SEGMENTS(1),
     "idle\n" CTRL_Z "idle\n" CTRL_Z "idle\n" SHIFT_Z "idle\n" SHIFT_Z},
    {"typed to the tool, a deletion of a face undone", TYPED_SEGMENTS(3) "idle\n", TYPED_SEGMENTS(1),
     "idle\nmel polyDelFacet pPlane1.f[0]\nidle\nmel undo\n"},
    {"set on the bevel's node, a selection undone inside a marquee drag", SET_SEGMENTS(3) "idle\n",
     SET_SEGMENTS(1), "idle\nmel select -cl\nidle\npress 5 5 left\ndrag 15 15\nmel undo\nrelease 15 15 left\n"},
};

class SymmetryOffEdits : public PluginScriptTest, public ::testing::WithParamInterface<OffEditCase> {
  protected:
    void expectSymmetry(const char* expected, const std::string& when) {
        const std::string on = eval("zemCtx -q -sym zemCtx1");
        EXPECT_EQ(on, expected) << when;
        if (on == "1") {
            EXPECT_TRUE(meshcheck::mirroredAcrossX(meshcheck::meshState("pPlane1"))) << when;
        }
    }
};

TEST_P(SymmetryOffEdits, TheMeshStaysWithoutSymmetryAndTheUndoPastTheSwitchOffGivesItBack) {
    const OffEditCase& c = GetParam();
    play(kScene);
    play(kMirroredBevel);
    const meshcheck::MeshState oneSegmentOn = meshcheck::meshState("pPlane1");
    ASSERT_EQ(oneSegmentOn.faces, 20);
    expectSymmetry("1", "after the mirrored bevel");
    const size_t steps = mayasim::undoIndex();

    play(c.threeSegments);
    const meshcheck::MeshState threeSegments = meshcheck::meshState("pPlane1");
    ASSERT_EQ(threeSegments.faces % 2, 1) << "three segments are no longer one-sided";
    expectSymmetry("0", "after three segments");
    play(std::string(c.oneSegment) + c.backToIt + "idle\n");
    const meshcheck::MeshState oneSegmentOff = meshcheck::meshState("pPlane1");
    ASSERT_EQ(mayasim::undoIndex(), steps + 2) << "each edit is one undo step";
    ASSERT_EQ(oneSegmentOff.counts, oneSegmentOn.counts) << "one segment again gives the faces of the first";
    ASSERT_EQ(oneSegmentOff.connects, oneSegmentOn.connects) << "one segment again gives the faces of the first";
    expectSymmetry("0", "back at the mesh made with symmetry off");
    play("mel undo\nidle\n");
    EXPECT_TRUE(meshcheck::sameMesh(threeSegments, meshcheck::meshState("pPlane1")));
    expectSymmetry("0", "undone to three segments");
    play("mel undo\nidle\n");
    EXPECT_TRUE(meshcheck::sameMesh(oneSegmentOn, meshcheck::meshState("pPlane1")));
    expectSymmetry("1", "undone past the switch-off");
    play("mel redo\nidle\n");
    expectSymmetry("0", "redone to three segments");
    play("mel redo\nidle\n");
    EXPECT_TRUE(meshcheck::sameMesh(oneSegmentOff, meshcheck::meshState("pPlane1")));
    expectSymmetry("0", "redone to the mesh made with symmetry off");
}

INSTANTIATE_TEST_SUITE_P(Doors, SymmetryOffEdits, ::testing::ValuesIn(kCases));

}  // namespace
