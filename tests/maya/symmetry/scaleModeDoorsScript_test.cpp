// The scale mode reached through each of its doors (the option typed, the marking-menu key tapped, the
// ZEM menu's row, its runtime command, vL_DoCmd), then a drag of the centre cube of a selection on both
// halves of a 4 x 4 plane: every door gives the same mesh, with symmetry on (seam edge 15) and off.
// With symmetry on the manipulator sits on the worked half, so the selected vertices scale about the
// centre of their own half and their counterparts follow mirrored; with it off all four scale about
// the plane's centre. Each drag is one undo step that undo puts back exactly and redo plays again.
//
// Vertex i + 5j lies at (i - 2, 0, 2 - j): vertices 6, 8, 16 and 18 at (-1, 0, 1), (1, 0, 1),
// (-1, 0, -1) and (1, 0, -1).
#include <gtest/gtest.h>

#include <maya/M3dView.h>
#include <mayasim/host.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "mesh_soundness.h"
#include "pluginScriptTestSupport.h"

namespace {

using scripttest::PluginScriptTest;

struct ModeDoor {
    const char* name;
    const char* lines;
};

const ModeDoor kScaleDoors[] = {
    {"the option typed", "mel zemOpt -e manipType scale\n"},
    {"the marking-menu key tapped", "key r down\nkey r up\n"},
    {"the menu row", "mel eval(`menuItem -q -c ZEMMenu_scaleTweakTool`)\n"},
    {"the runtime command", "mel vL_scaleTweakTool\n"},
    {"vL_DoCmd", "mel vL_DoCmd(\"scaleTweakTool\")\n"},
};

struct SymmetryCase {
    const char* name;
    bool symmetry;
};

void PrintTo(const SymmetryCase& c, std::ostream* out) {
    *out << c.name;
}

class ScaleModeDoors : public PluginScriptTest, public ::testing::WithParamInterface<SymmetryCase> {
  protected:
    std::string pixel(const MPoint& p) {
        short x = 0, y = 0;
        M3dView::active3dView().worldToView(p, x, y);
        return std::to_string(x) + " " + std::to_string(y);
    }
    std::string pixelRightOf(const MPoint& p, int dx) {
        short x = 0, y = 0;
        M3dView::active3dView().worldToView(p, x, y);
        return std::to_string(x + dx) + " " + std::to_string(y);
    }
};

TEST_P(ScaleModeDoors, EveryDoorGivesTheSameScaleDrag) {
    const bool symmetry = GetParam().symmetry;
    play(
        "mel polyPlane -w 4 -h 4 -sx 4 -sy 4\nview top 300 300\nmel select -r pPlane1; FrameSelected\n"
        "mel selectMode -component; selectType -vertex true\nmel setToolTo zemCtx1; zemOpt -e selType vertex\n"
        "mel hotkey -k \"r\" -n \"vL_scalePress\" -rn \"vL_scaleRelease\"\n"
        "mel zemOpt -e activeScaleHandle 7\nidle\n");
    if (symmetry) play("mel select -r pPlane1.e[15]; zemCtx -sym; select -cl\nidle\n");
    const int selected[] = {6, 8, 16, 18};

    std::vector<MPoint> first;
    for (const ModeDoor& door : kScaleDoors) {
        SCOPED_TRACE(door.name);
        play("mel zemOpt -e manipType move\nidle\nmel select -r pPlane1.vtx[6] pPlane1.vtx[8] pPlane1.vtx[16] "
             "pPlane1.vtx[18]\nidle\n");
        play(door.lines);
        play("idle\n");
        ASSERT_EQ(eval("zemOpt -q manipType"), "scale");
        ASSERT_EQ(eval("zemCtx -q -sym"), symmetry ? "1" : "0");

        const std::vector<double> centre = numbers("zemCtx -q -mp");
        ASSERT_EQ(centre.size(), 3u);
        // With symmetry on the manipulator stands on one half; off, on the whole selection's centre.
        EXPECT_NEAR(std::fabs(centre[0]), symmetry ? 1 : 0, 1e-9);
        EXPECT_NEAR(centre[2], 0, 1e-9);
        const MPoint at(centre[0], centre[1], centre[2]);
        const meshcheck::MeshState before = meshcheck::meshState("pPlane1");
        const size_t steps = mayasim::undoIndex();
        output.clear();
        play("move " + pixel(at) + "\nmove " + pixel(at) + "\npress " + pixel(at) + " left\ndrag " +
             pixelRightOf(at, 15) + "\ndrag " + pixelRightOf(at, 30) + "\nrelease " + pixelRightOf(at, 30) +
             " left\nidle\n");
        EXPECT_EQ(errorLines(), 0);
        EXPECT_EQ(mayasim::undoIndex(), steps + 1);

        const std::vector<MPoint> after = worldPoints("pPlane1");
        ASSERT_EQ(after.size(), 25u);
        // A uniform scale about the manipulator: symmetry on keeps each selected vertex at x = +-1, the
        // centre of its half; off, x and z grow alike.
        const double factor = std::fabs(after[6].z);
        EXPECT_GT(factor, 1.01);
        for (int v : selected) {
            EXPECT_NEAR(std::fabs(after[v].x), symmetry ? 1 : factor, 1e-9) << "vertex " << v;
            EXPECT_NEAR(std::fabs(after[v].z), factor, 1e-9) << "vertex " << v;
        }
        const meshcheck::MeshState done = meshcheck::meshState("pPlane1");
        if (symmetry) {
            EXPECT_TRUE(meshcheck::mirroredAcrossX(done));
        }
        if (first.empty())
            first = after;
        else
            scripttest::expectPointsNear(after, first, 1e-12);

        EXPECT_TRUE(meshcheck::undoRestores("pPlane1", before));
        eval("redo");
        EXPECT_TRUE(meshcheck::sameMesh(done, meshcheck::meshState("pPlane1")));
        eval("undo");
        play("idle\n");
    }
}

const SymmetryCase kSymmetryCases[] = {{"SymmetryOn", true}, {"SymmetryOff", false}};

INSTANTIATE_TEST_SUITE_P(Symmetry, ScaleModeDoors, ::testing::ValuesIn(kSymmetryCases),
                         [](const ::testing::TestParamInfo<SymmetryCase>& info) { return info.param.name; });

}  // namespace
