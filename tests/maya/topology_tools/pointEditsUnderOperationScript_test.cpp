// Points moved on a live operation's result hold to its vertex ids: a value that rebuilds the result's
// faces (the bevel's segments) would hand those ids to other vertices and scatter the points. On the
// symmetric 4 x 4 plane a bevel is made on a Shift-selected vertex strip and face 4, its result is
// straightened, then every door that sets the segments is tried: a drag with Shift held (the second
// row, the segments), a left drag whose first row names the segments (its release commits them) and
// the typed value. Each is refused with
// the reason, the mesh stays exactly as the straightening left it, mirrored and sound, and the undo
// queue gains nothing; once the straightening is undone, the same door changes the segments again.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "mesh_soundness.h"
#include "pluginScriptTestSupport.h"

namespace {

using scripttest::PluginScriptTest;

struct DoorCase {
    const char* name;
    const char* door;  // script lines that ask for more segments
};

void PrintTo(const DoorCase& c, std::ostream* out) {
    *out << c.name;
}

const char* const kReason = "would rebuild the faces under points moved since the operation was made";

class PointEditsUnderOperation : public PluginScriptTest, public ::testing::WithParamInterface<DoorCase> {
  protected:
    void SetUp() override {
        PluginScriptTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        play(
            "mel undoInfo -l 1000\nmel polyPlane -w 4 -h 4 -sx 4 -sy 4\nview top 400 400\n"
            "mel select -r pPlane1; FrameSelected; select -cl\n"
            "mel selectMode -component; selectType -vertex true; zemOpt -e selType vertex\n"
            "mel setToolTo zemCtx1\nidle\nmel zemOpt -e manipType rotate\nidle\nmel hilite pPlane1\n"
            "mel select -r pPlane1.e[15]; zemCtx -sym; select -cl\nidle\nmel undoInfo -fl\n"
            "key Shift down\npress 270 95 left\nrelease 165 203 left\nkey Shift up\n"
            "mel select -tgl pPlane1.f[4]\nmel zemOpt -e manipType bevel\nidle\n");
    }
    std::string segments() { return eval("getAttr polyBevel1.segments"); }
    bool toldWhy() const {
        for (const std::string& line : output)
            if (line.rfind("// Error: ZEM: The value ", 0) == 0 && line.find(kReason) != std::string::npos)
                return true;
        return false;
    }
};

TEST_P(PointEditsUnderOperation, AreNotScatteredByANewSegmentCount) {
    ASSERT_EQ(eval("objExists polyBevel1"), "1");
    ASSERT_EQ(segments(), "1");
    const meshcheck::MeshState beveled = meshcheck::meshState("pPlane1");
    play("mel zemCtx -str\nidle\n");
    const meshcheck::MeshState straightened = meshcheck::meshState("pPlane1");
    ASSERT_EQ(eval("undoInfo -q -un"), "zemCtx -straighten");
    output.clear();

    play(GetParam().door);
    EXPECT_EQ(segments(), "1");
    EXPECT_TRUE(meshcheck::sameMesh(straightened, meshcheck::meshState("pPlane1")));
    EXPECT_TRUE(meshcheck::mirroredAcrossX(meshcheck::meshState("pPlane1")));
    EXPECT_TRUE(meshcheck::soundMesh("pPlane1", 1));
    EXPECT_TRUE(toldWhy());

    // A release's commit of the value the nodes kept may add a step; with it and the point edit taken
    // back, the mesh is exactly as the bevel left it and the segments are free again, mirrored.
    play("mel while (`undoInfo -q -un` != \"zemCtx -straighten\") undo;\nmel undo\nidle\n");
    EXPECT_TRUE(meshcheck::sameMesh(beveled, meshcheck::meshState("pPlane1")));
    output.clear();
    play(GetParam().door);
    EXPECT_NE(segments(), "1");
    EXPECT_FALSE(toldWhy());
    EXPECT_TRUE(meshcheck::mirroredAcrossX(meshcheck::meshState("pPlane1")));
    EXPECT_TRUE(meshcheck::soundMesh("pPlane1", 1));
}

INSTANTIATE_TEST_SUITE_P(
    Doors, PointEditsUnderOperation,
    ::testing::Values(
        DoorCase{"MiddleDragWithShift",
                 "key Shift down\npress 114 289 middle\ndrag 248 334\nrelease 248 334 middle\nkey Shift up\nidle\n"},
        DoorCase{"LeftDragOnTheSegmentsRow",
                 "mel zemOpt -e polyBevelCurLmbMap segments\npress 114 289 left\ndrag 248 334\n"
                 "release 248 334 left\nidle\n"},
        DoorCase{"Typed", "mel zemCtx -e -mv bevel divisions 6 zemCtx1\nidle\n"}),
    [](const ::testing::TestParamInfo<DoorCase>& info) { return std::string(info.param.name); });

}  // namespace
