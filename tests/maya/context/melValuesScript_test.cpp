// Values that reach the tool from MEL or from a commit: held to the ranges a drag keeps them in, set with
// an undo step when the call asks for one, and written so that the node reads back the same number.
#include <gtest/gtest.h>

#include <maya/M3dView.h>
#include <mayasim/host.h>

#include <ostream>
#include <string>
#include <vector>

#include "mesh_soundness.h"
#include "pluginScriptTestSupport.h"

namespace {

using scripttest::PluginScriptTest;

// ---- The live vertex extrusion's values from MEL --------------------------------------------------------

struct VertexExtrudeCase {
    const char* name;
    const char* divisions;
    const char* size;  // width and length
    double wantDivisions, wantWidth, wantLength;
};

void PrintTo(const VertexExtrudeCase& c, std::ostream* out) {
    *out << c.name;
}

class VertexExtrudeValues : public PluginScriptTest,
                            public ::testing::WithParamInterface<VertexExtrudeCase> {};

// A Shift+Ctrl middle drag on the plane's centre vertex extrudes it; MEL sets the values while the
// drag runs.
TEST_P(VertexExtrudeValues, AreHeldToTheDragsRanges) {
    const VertexExtrudeCase& c = GetParam();
    play(
        "mel polyPlane -w 4 -h 4 -sx 4 -sy 4\nview top 300 300\nmel select -r pPlane1; FrameSelected\n"
        "mel selectMode -component; selectType -vertex true\n"
        "mel setToolTo zemCtx1\nidle\nmel zemOpt -e manipType select; zemOpt -e shiftCtrlExtrude 1\n"
        "mel select -r pPlane1.vtx[12]\nidle\n");
    const meshcheck::MeshState before = meshcheck::meshState("pPlane1");
    const size_t steps = mayasim::undoIndex();
    short x = 0, y = 0;
    M3dView::active3dView().worldToView(MPoint(0, 0, 0), x, y);
    const std::string at = std::to_string(x) + " " + std::to_string(y),
                      on = std::to_string(x + 10) + " " + std::to_string(y);
    play("press " + at + " middle shift ctrl\ndrag " + on + "\nmel zemCtx -extrudeVertDivisions " +
         c.divisions + "\nmel zemCtx -extrudeVert " + c.size + "\nrelease " + on + "\nidle\n");
    EXPECT_EQ(errorLines(), 0);
    EXPECT_EQ(plugValue("polyExtrudeVertex1", "divisions"), c.wantDivisions);
    EXPECT_EQ(plugValue("polyExtrudeVertex1", "width"), c.wantWidth);
    EXPECT_EQ(plugValue("polyExtrudeVertex1", "length"), c.wantLength);
    EXPECT_TRUE(meshcheck::soundMesh("pPlane1", 1));
    // Undo takes back the operation's step and, on idle, the command that made it.
    const size_t made = mayasim::undoIndex() - steps;
    ASSERT_GE(made, 1u);
    for (size_t i = 0; i < made; ++i) eval("undo");
    play("idle\n");
    EXPECT_TRUE(meshcheck::sameMesh(before, meshcheck::meshState("pPlane1")));
}

const VertexExtrudeCase kVertexExtrudes[] = {
    {"InRange", "7", "0.25 0.125", 7, 0.25, 0.125},
    {"Huge", "30000", "0.5 1e308", 30, 0.5, 10},
    {"BelowTheRanges", "-4", "-3 -1e308", 0, 0, -10},
};

INSTANTIATE_TEST_SUITE_P(Cases, VertexExtrudeValues, ::testing::ValuesIn(kVertexExtrudes),
                         [](const ::testing::TestParamInfo<VertexExtrudeCase>& info) {
                             return info.param.name;
                         });

// ---- The extrude mode's named values -------------------------------------------------------------------

class ExtrudeModeValues : public PluginScriptTest {
  protected:
    // The extrude mode entered with a 2 x 2 x 2 cube's top face selected extrudes it.
    void SetUp() override {
        PluginScriptTest::SetUp();
        if (!started) return;  // the case ran in a process of its own
        play(
            "mel polyCube -w 2 -h 2 -d 2\nview persp 300 300\nmel select -r pCube1; FrameSelected\n"
            "mel selectMode -component; selectType -facet true\n"
            "mel setToolTo zemCtx1\nidle\nmel select -r pCube1.f[1]\nidle\nmel zemOpt -e manipType "
            "extrude\nidle\n");
        ASSERT_EQ(eval("zemCtx -q -sm"), "extrudeface");
    }
};

// A value given with the one before it (a slider's commit) is set, as one undo step.
TEST_F(ExtrudeModeValues, AValueWithItsPreviousOneIsSetAsOneUndoStep) {
    const double offset = plugValue("polyExtrudeFace1", "offset");
    const meshcheck::MeshState before = meshcheck::meshState("pCube1");
    const size_t steps = mayasim::undoIndex();
    play("mel zemCtx -e -mv extrude offset 0.25 -pmv 0\nidle\n");
    EXPECT_EQ(plugValue("polyExtrudeFace1", "offset"), 0.25);
    EXPECT_EQ(mayasim::undoIndex(), steps + 1);
    const meshcheck::MeshState set = meshcheck::meshState("pCube1");
    EXPECT_FALSE(meshcheck::sameMesh(before, set));
    EXPECT_TRUE(meshcheck::soundMesh(set, 2));
    eval("undo");
    EXPECT_EQ(plugValue("polyExtrudeFace1", "offset"), offset);
    EXPECT_TRUE(meshcheck::sameMesh(before, meshcheck::meshState("pCube1")));
    eval("redo");
    EXPECT_EQ(plugValue("polyExtrudeFace1", "offset"), 0.25);
    EXPECT_TRUE(meshcheck::sameMesh(set, meshcheck::meshState("pCube1")));
}

// The node keeps the number given, not one cut to six decimals.
TEST_F(ExtrudeModeValues, NamedValuesReadBackTheSame) {
    struct Value {
        const char* name;
        const char* attribute;
        const char* typed;
        double value;
    };
    const Value values[] = {
        {"localz", "localTranslateZ", "4e-7", 4e-7},
        {"localz", "localTranslateZ", "-1.5e-12", -1.5e-12},
        {"offset", "offset", "0.12345678901234567", 0.12345678901234567},
        {"offset", "offset", "0.1", 0.1},
    };
    for (const Value& v : values) {
        SCOPED_TRACE(v.typed);
        play(std::string("mel zemCtx -e -mv extrude ") + v.name + " " + v.typed + "\n");
        EXPECT_EQ(plugValue("polyExtrudeFace1", v.attribute), v.value);
    }
}

// A drag of the extrusion's depth commits the value the drag reached.
TEST_F(ExtrudeModeValues, ADraggedValueIsCommittedAsItWas) {
    play("press 150 150 left\ndrag 160 150\ndrag 173 157\n");
    const double dragged = plugValue("polyExtrudeFace1", "localTranslateZ");
    EXPECT_NE(dragged, 0.0);
    play("release 173 157\nidle\n");
    EXPECT_EQ(plugValue("polyExtrudeFace1", "localTranslateZ"), dragged);
}

// ---- Scale factors from MEL and the numeric field --------------------------------------------------------

struct ScaleCase {
    const char* name;
    int prohibitNegative;  // option prohibitNegativeScale
    const char* line;
    double factor;  // what the top face's x coordinates are multiplied by
};

void PrintTo(const ScaleCase& c, std::ostream* out) {
    *out << c.name;
}

class NegativeScale : public PluginScriptTest, public ::testing::WithParamInterface<ScaleCase> {};

// As a drag: with negative scale prohibited a negative factor flattens the selection instead of
// mirroring it.
TEST_P(NegativeScale, IsHeldAsADragHoldsIt) {
    const ScaleCase& c = GetParam();
    play(
        "mel polyCube -w 2 -h 2 -d 2\nview persp 300 300\nmel selectMode -component; selectType -facet true\n"
        "mel setToolTo zemCtx1\nidle\nmel zemOpt -e manipType scale; zemOpt -e prohibitNegativeScale " +
        std::to_string(c.prohibitNegative) + "\nidle\nmel select -r pCube1.f[1]\nidle\n");
    const std::vector<MPoint> start = worldPoints("pCube1");
    play(std::string(c.line) + "\nidle\n");
    EXPECT_EQ(errorLines(), 0);
    std::vector<MPoint> expected = start;
    for (int v : {2, 3, 4, 5}) expected[v].x *= c.factor;
    scripttest::expectPointsNear(worldPoints("pCube1"), expected);
}

const ScaleCase kScales[] = {
    {"FromMel", 1, "mel zemCtx -e -msx -2", 0},
    {"Typed", 1, "numeric abs -2 . .", 0},
    {"FromMelAllowed", 0, "mel zemCtx -e -msx -2", -2},
    {"PositiveFactor", 1, "mel zemCtx -e -msx 2", 2},
};

INSTANTIATE_TEST_SUITE_P(Cases, NegativeScale, ::testing::ValuesIn(kScales),
                         [](const ::testing::TestParamInfo<ScaleCase>& info) { return info.param.name; });

}  // namespace
