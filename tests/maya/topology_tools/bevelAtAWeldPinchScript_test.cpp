// The bevel mode's doors at the vertices a symmetric weld pinched. On the 4 x 4 plane (4 x 4) with
// symmetry on, a weld drag in the top view takes the bottom border's vertices at x = -1 and 1 onto the
// top border's: each of those joins the top row's faces and the bottom row's, two fans that meet only
// at it. Whatever door bevels the bottom row's outer faces (and, mirrored, their counterparts), the
// top row's faces keep every corner where it was, since none of their sides is bevelled; the pinches
// are taken apart, the plane stays mirrored, and undo and redo give back both meshes exactly. The
// bevel used to cut the top row's corners off along their shared edge.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mesh_soundness.h"
#include "pluginScriptTestSupport.h"

namespace {

using scripttest::PluginScriptTest;

struct DoorCase {
    const char* name;
    const char* door;  // script lines that bevel, from the weld mode with nothing selected
};


class BevelAtAWeldPinch : public PluginScriptTest {
  protected:
    void SetUp() override {
        PluginScriptTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        play(
            "mel undoInfo -l 1000\nmel polyPlane -w 4 -h 4 -sx 4 -sy 4\nview top 400 400\n"
            "mel select -r pPlane1; FrameSelected; select -cl\n"
            "mel selectMode -component; selectType -facet true; zemOpt -e selType face\n"
            "mel hotkey -k \"u\" -n \"vL_bevelPress\" -rn \"vL_bevelRelease\"\n"
            "mel setToolTo zemCtx1\nidle\nmel zemOpt -e manipType rotate\nidle\nmel hilite pPlane1\n"
            "mel select -r pPlane1.e[15]; zemCtx -sym; select -cl\nidle\nmel undoInfo -fl\n"
            "mel zemOpt -e manipType weld\nidle\n"
            "move 270 340\npress 270 340 left\ndrag 270 60\nrelease 270 60 left\nidle\n");
    }
};

TEST_F(BevelAtAWeldPinch, TheOtherFanKeepsItsCorners) {
    const std::vector<DoorCase> cases = {
        {"the mode typed", "mel select -r pPlane1.f[12]\nmel zemOpt -e manipType bevel\nidle\n"},
        {"the mode key tapped", "mel select -r pPlane1.f[12]\nkey u down\nkey u up\nidle\n"},
        {"the menu row", "mel select -r pPlane1.f[12]\nmel vL_DoCmd(\"bevelTool\")\nidle\n"},
        // The first click bevels the outer faces of the row above, the second those of the bottom row.
        {"a double click in the mode",
         "mel zemOpt -e manipType bevel\nidle\npress 310 270 left\n"
         "release 310 270 left\npress 310 270 left\nrelease 310 270 left\nidle\n"},
    };
    const meshcheck::MeshState welded = meshcheck::meshState("pPlane1");
    ASSERT_EQ(welded.vertices, 23);
    ASSERT_EQ(meshcheck::pinchedVertices(welded), (std::vector<int>{1, 3}));
    for (const DoorCase& c : cases) {
        SCOPED_TRACE(c.name);
        play("mel zemOpt -e manipType weld\nmel select -cl\nidle\n");
        play(c.door);
        const meshcheck::MeshState after = meshcheck::meshState("pPlane1");
        EXPECT_GT(after.faces, welded.faces);
        // Both pinches taken apart: the plane is one disc again.
        EXPECT_TRUE(meshcheck::soundMesh(after, 1));
        EXPECT_TRUE(meshcheck::mirroredAcrossX(after));
        for (int f = 0; f < 4; ++f)
            EXPECT_EQ(meshcheck::cornerPlaces(after, f), meshcheck::cornerPlaces(welded, f)) << "face " << f;
        const auto back = [&] {
            for (int i = 0; i < 10 && !meshcheck::sameMesh(welded, meshcheck::meshState("pPlane1")); ++i)
                eval("undo");
        };
        back();
        EXPECT_TRUE(meshcheck::sameMesh(welded, meshcheck::meshState("pPlane1")));
        for (int i = 0; i < 10 && eval("undoInfo -q -rn") != ""; ++i) eval("redo");
        EXPECT_TRUE(meshcheck::sameMesh(after, meshcheck::meshState("pPlane1")));
        back();
    }
}

}  // namespace
