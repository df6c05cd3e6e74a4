// Symmetry of a mesh an edit made while symmetry was off, whose faces are those of a mesh symmetry was
// on for: after a mirrored bevel, the last face deleted on one side (symmetry goes off) and appended
// again, corner for corner, gives the faces the bevel gave. Whatever gives that mesh back (an undo of a
// later step, a redo, Ctrl+Z, with no quiet moment, inside a drag) leaves symmetry off, as it was when the
// mesh was made; the undo past the switch-off gives it back.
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

#define CTRL_Z SYMMETRY_CTRL_Z
#define SHIFT_Z SYMMETRY_SHIFT_Z

const std::string kScene = symmetrytest::symmetricEdgePlaneScene();

// The tool's bevel of e[10], which takes its mirror image e[11] with it: one segment, mirrored.
const char* const kMirroredBevel =
    "mel undoInfo -swf 0; select -r pPlane1.e[10]; undoInfo -swf 1\nmel zemOpt -e manipType bevel\nidle\n";

struct OffEditCase {
    const char* name;
    const char* beforeAppend;  // after the deletion; each edit one undo step
    const char* backToIt;      // played right after the append (in its line when it starts without "\n")
};

void PrintTo(const OffEditCase& c, std::ostream* out) {
    *out << c.name;
}

const OffEditCase kCases[] = {
    {"a selection undone", "idle\n", "\nidle\nmel select -cl\nidle\nmel undo\n"},
    {"a selection undone by Ctrl+Z", "idle\n", "\nidle\nmel select -cl\nidle\n" CTRL_Z},
    {"a selection and its undo in the append's line", "idle\n", "; select -cl; undo\n"},
    {"a selection and its undo in the append's line, no quiet moment before", "", "; select -cl; undo\n"},
    {"undone and redone", "idle\n", "\nidle\nmel undo\nidle\nmel undo\nidle\nmel redo\nidle\nmel redo\n"},
    {"undone and redone by the keys", "idle\n", "\nidle\n" CTRL_Z "idle\n" CTRL_Z "idle\n" SHIFT_Z "idle\n" SHIFT_Z},
    {"a deletion of a face undone", "idle\n", "\nidle\nmel polyDelFacet pPlane1.f[0]\nidle\nmel undo\n"},
    {"a selection undone inside a marquee drag", "idle\n",
     "\nidle\nmel select -cl\nidle\npress 5 5 left\ndrag 15 15\nmel undo\nrelease 15 15 left\n"},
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
    // Without history, so that the deletion and the append act on the mesh itself, in that order.
    play(std::string(kMirroredBevel) + "mel delete -ch pPlane1\nidle\n");
    const meshcheck::MeshState mirrored = meshcheck::meshState("pPlane1");
    ASSERT_EQ(mirrored.faces, 20);
    expectSymmetry("1", "after the mirrored bevel");
    const size_t steps = mayasim::undoIndex();

    // The last face's corners, to append it again as it was.
    std::string append = "polyAppendVertex";
    for (size_t i = mirrored.connects.size() - static_cast<size_t>(mirrored.counts.back()); i < mirrored.connects.size(); ++i)
        append += " -a " + std::to_string(mirrored.connects[i]);
    append += " pPlane1";

    play(std::string("mel polyDelFacet pPlane1.f[19]\n") + c.beforeAppend);
    const meshcheck::MeshState deleted = meshcheck::meshState("pPlane1");
    ASSERT_EQ(deleted.faces, 19);
    expectSymmetry("0", "after the deletion of one side's face");
    play("mel " + append + c.backToIt + "idle\n");
    const meshcheck::MeshState appended = meshcheck::meshState("pPlane1");
    ASSERT_EQ(mayasim::undoIndex(), steps + 2) << "each edit is one undo step";
    ASSERT_EQ(appended.counts, mirrored.counts) << "the face appended again gives the faces of the bevel";
    ASSERT_EQ(appended.connects, mirrored.connects) << "the face appended again gives the faces of the bevel";
    expectSymmetry("0", "back at the mesh made with symmetry off");
    play("mel undo\nidle\n");
    EXPECT_TRUE(meshcheck::sameMesh(deleted, meshcheck::meshState("pPlane1")));
    expectSymmetry("0", "undone to the deletion");
    play("mel undo\nidle\n");
    EXPECT_TRUE(meshcheck::sameMesh(mirrored, meshcheck::meshState("pPlane1")));
    expectSymmetry("1", "undone past the switch-off");
    play("mel redo\nidle\n");
    expectSymmetry("0", "redone to the deletion");
    play("mel redo\nidle\n");
    EXPECT_TRUE(meshcheck::sameMesh(appended, meshcheck::meshState("pPlane1")));
    expectSymmetry("0", "redone to the mesh made with symmetry off");
}

INSTANTIATE_TEST_SUITE_P(Doors, SymmetryOffEdits, ::testing::ValuesIn(kCases));

}  // namespace
