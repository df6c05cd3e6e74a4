// A press whose extrusion is refused drags nothing the user did not select: on the 4 x 4 plane, with
// two interior edges selected (their extrusion was refused as the extrude mode was entered) or none, a
// drag pressed over another interior edge, whose extrusion is refused too, says so and leaves the mesh,
// and the undo queue as they were; a middle drag leaves the selection too, a left one is a marquee.
//
// The 4 x 4 plane: vertex i + 5j at (2.5i - 5, 0, 5 - 2.5j); the edges joining vertices 6-7 and 11-12
// are selected, the press lands on the one joining 17-18.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "../split/splitScriptTestSupport.h"
#include "mesh_soundness.h"

namespace {

using splitscript::PlaneScriptTest;

struct RefusedCase {
    const char* name;
    bool selected;      // the two interior edges are selected before the mode is chosen
    const char* press;  // the button of the press
    bool symmetry;
};

void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.name;
}

const RefusedCase kCases[] = {
    {"a middle drag after the refusal", true, "middle", false},
    {"a middle drag after the refusal, symmetry on", true, "middle", true},
    {"a left drag after the refusal", true, "left", false},
    {"a left drag after the refusal, symmetry on", true, "left", true},
    {"a middle drag with nothing selected", false, "middle", false},
    {"a middle drag with nothing selected, symmetry on", false, "middle", true},
};

const char* const kRefusal =
    "ZEM: The extrusion was not made: it would give an edge that has a face on each side a third face.";

class RefusedExtrudeDrag : public PlaneScriptTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedExtrudeDrag, LeavesTheMeshAndTheSelectionAlone) {
    const RefusedCase& c = GetParam();
    makePlane("edge", c.symmetry);
    const std::string selection =
        c.selected ? "pPlane1.e[" + std::to_string(edgeBetween(6, 7)) + "] pPlane1.e[" +
                         std::to_string(edgeBetween(11, 12)) + "]"
                   : "";
    if (c.selected) play("mel select -r " + selection + "\nidle\n");
    play("mel zemOpt -e manipType extrude\nidle\n");
    if (c.selected) {
        EXPECT_TRUE(said(kRefusal));
    }
    const meshcheck::MeshState before = meshcheck::meshState("pPlane1");
    const std::string lastStep = eval("undoInfo -q -un");
    const std::string selected = eval("ls -sl");
    output.clear();

    const std::string at = edgeAt(edgeBetween(17, 18), 0.5), to = edgeAt(edgeBetween(17, 18), 0.2);
    play("move" + at + "\npress" + at + " " + c.press + "\ndrag" + edgeAt(edgeBetween(17, 18), 0.4) +
         "\ndrag" + to + "\nrelease" + to + " " + c.press + "\nidle\n");
    EXPECT_TRUE(said(kRefusal));
    EXPECT_TRUE(meshcheck::sameMesh(before, meshcheck::meshState("pPlane1")));
    if (std::string(c.press) == "middle") {
        EXPECT_EQ(eval("undoInfo -q -un"), lastStep);
        EXPECT_EQ(eval("ls -sl"), selected);
    } else {
        // The marquee's selection is the only step.
        EXPECT_EQ(eval("undoInfo -q -un"), "vL_doSelection -s");
        eval("undo");
        EXPECT_EQ(eval("undoInfo -q -un"), lastStep);
    }
    if (c.symmetry) {
        EXPECT_TRUE(symmetryOn());
    }
}

INSTANTIATE_TEST_SUITE_P(Doors, RefusedExtrudeDrag, ::testing::ValuesIn(kCases));

}  // namespace
