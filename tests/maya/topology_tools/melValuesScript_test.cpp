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

// The same guard for the face extrusion of a Ctrl+Shift middle drag, whose depth MEL sets while it runs:
// the depth stays where the drag put it.
using ExtrudeDragValues = PluginScriptTest;

TEST_F(ExtrudeDragValues, ADepthFromMelWhosePointsWouldNotBeFiniteIsRefused) {
    play(
        "mel polyCube -w 2 -h 2 -d 2\nview top 300 300\nmel select -r pCube1; FrameSelected\n"
        "mel selectMode -component; selectType -facet true; zemOpt -e selType face\n"
        "mel setToolTo zemCtx1\nidle\nmel zemOpt -e manipType select; zemOpt -e shiftCtrlExtrude 1\n"
        "mel select -r pCube1.f[1]\nidle\n");
    short x = 0, y = 0;
    M3dView::active3dView().worldToView(MPoint(0, 1, 0), x, y);
    const std::string at = std::to_string(x) + " " + std::to_string(y),
                      on = std::to_string(x + 20) + " " + std::to_string(y);
    play("press " + at + " middle shift ctrl\ndrag " + on + "\n");
    const double dragged = plugValue("polyExtrudeFace1", "localTranslateZ");
    const meshcheck::MeshState before = meshcheck::meshState("pCube1");
    output.clear();
    play("mel zemCtx -extrudePoly 1e308\n");
    EXPECT_TRUE(
        shown("// Error: ZEM: The value 1e+308 of localTranslateZ would place points at coordinates, or give "
              "them a centre, that are not finite numbers; it was not set."));
    EXPECT_EQ(plugValue("polyExtrudeFace1", "localTranslateZ"), dragged);
    EXPECT_TRUE(meshcheck::sameMesh(before, meshcheck::meshState("pCube1")));
    play("release " + on + "\nidle\n");
    EXPECT_EQ(plugValue("polyExtrudeFace1", "localTranslateZ"), dragged);
    EXPECT_TRUE(meshcheck::soundMesh("pCube1", 2));
}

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

// Every door a value takes to the extrusion passes one guard: a value whose points, or their centre,
// would not be finite numbers is refused with an error, and the mesh, the node and the undo queue stay
// as they were (such points used to reach the mesh, and every later edit was refused until an undo).
struct UnreachableValueCase {
    const char* name;
    const char* line;   // the input-script line
    const char* value;  // as the error names it: the number and the node's attribute
};
void PrintTo(const UnreachableValueCase& c, std::ostream* out) {
    *out << c.name;
}

class UnreachableExtrudeValues : public ExtrudeModeValues,
                                 public ::testing::WithParamInterface<UnreachableValueCase> {};

TEST_P(UnreachableExtrudeValues, AreRefusedAndChangeNothing) {
    const meshcheck::MeshState before = meshcheck::meshState("pCube1");
    const double localz = plugValue("polyExtrudeFace1", "localTranslateZ");
    const double offset = plugValue("polyExtrudeFace1", "offset");
    const size_t steps = mayasim::undoIndex();
    output.clear();
    play(std::string(GetParam().line) + "\nidle\n");
    EXPECT_TRUE(
        shown(std::string("// Error: ZEM: The value ") + GetParam().value +
              " would place points at coordinates, or give them a centre, that are not finite numbers; it "
              "was not set."));
    EXPECT_EQ(plugValue("polyExtrudeFace1", "localTranslateZ"), localz);
    EXPECT_EQ(plugValue("polyExtrudeFace1", "offset"), offset);
    EXPECT_TRUE(meshcheck::sameMesh(before, meshcheck::meshState("pCube1")));
    EXPECT_EQ(mayasim::undoIndex(), steps);
    // The extrusion still takes values, and then it is edited as before.
    play("mel zemCtx -e -mv extrude localz 0.5\nidle\n");
    EXPECT_EQ(plugValue("polyExtrudeFace1", "localTranslateZ"), 0.5);
    EXPECT_TRUE(meshcheck::soundMesh("pCube1", 2));
    EXPECT_EQ(mayasim::undoIndex(), steps + 1);
}

const UnreachableValueCase kUnreachableValues[] = {
    {"LocalZ", "mel zemCtx -e -mv extrude localz 1e308", "1e+308 of localTranslateZ"},
    {"Offset", "mel zemCtx -e -mv extrude offset -1e308", "-1e+308 of offset"},
    {"LocalZWithPrevious", "mel zemCtx -e -mv extrude localz 1e308 -pmv 0", "1e+308 of localTranslateZ"},
};

INSTANTIATE_TEST_SUITE_P(Cases, UnreachableExtrudeValues, ::testing::ValuesIn(kUnreachableValues),
                         [](const ::testing::TestParamInfo<UnreachableValueCase>& info) {
                             return info.param.name;
                         });

// A value name the operation has no value of sets nothing, leaves no undo step, and says why.
TEST_F(ExtrudeModeValues, AValueTheModeDoesNotHaveSaysSo) {
    const meshcheck::MeshState before = meshcheck::meshState("pCube1");
    const size_t steps = mayasim::undoIndex();
    for (const char* line :
         {"mel zemCtx -e -mv extrude width 0.5 -pmv 0", "mel zemCtx -e -mv extrude bulge 2"}) {
        SCOPED_TRACE(line);
        output.clear();
        play(std::string(line) + "\nidle\n");
        const std::string name = std::string(line).substr(std::string("mel zemCtx -e -mv extrude ").size());
        EXPECT_TRUE(shown("// Warning: zemCtx: The extrude mode has no value " +
                          name.substr(0, name.find(' ')) + " here: nothing was set."));
        EXPECT_EQ(errorLines(), 0);
    }
    EXPECT_TRUE(meshcheck::sameMesh(before, meshcheck::meshState("pCube1")));
    EXPECT_EQ(mayasim::undoIndex(), steps);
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

// ---- The move mode: a pick square from MEL or the preferences, a value it does not have ---------------

// The plane's centre vertex selected in the move mode, its handles at the view's centre (200, 200).
class MoveModeValues : public PluginScriptTest {
  protected:
    void SetUp() override {
        PluginScriptTest::SetUp();
        if (!started) return;  // the case ran in a process of its own
        play(
            "mel polyPlane -w 10 -h 10 -sx 4 -sy 4\nview top 400 400\nmel select -r pPlane1; FrameSelected\n"
            "mel selectMode -component; selectType -vertex true; zemOpt -e selType vertex\n"
            "mel setToolTo zemCtx1\nidle\nmel zemOpt -e manipType move\nmel select -r "
            "pPlane1.vtx[12]\nidle\n");
    }
};

struct PickRangeCase {
    const char* name;
    const char* line;  // sets the pick square
};
void PrintTo(const PickRangeCase& c, std::ostream* out) {
    *out << c.name;
}

class PickRangeOfNoSize : public MoveModeValues, public ::testing::WithParamInterface<PickRangeCase> {};

// A pick square of no size, or less, picked every handle: a press 150 pixels from the handles dragged
// the vertex. The option is held to one pixel whichever way it comes.
TEST_P(PickRangeOfNoSize, IsHeldToOnePixelAndAFarPressGrabsNoHandle) {
    play(std::string(GetParam().line) + "\nidle\n");
    EXPECT_EQ(eval("zemOpt -q manipPickRange"), "1");
    const std::vector<MPoint> before = worldPoints("pPlane1");
    play("press 200 350 left\ndrag 210 350\ndrag 230 350\nrelease 230 350\nidle\n");
    scripttest::expectPointsNear(worldPoints("pPlane1"), before);
    // A press on the handles still grabs them.
    play(
        "mel select -r pPlane1.vtx[12]\nidle\npress 201 201 left\ndrag 211 201\ndrag 231 201\n"
        "release 231 201\nidle\n");
    EXPECT_GT(worldPoints("pPlane1")[12].distanceTo(before[12]), 1.0);
}

const PickRangeCase kPickRanges[] = {
    {"Zero", "mel zemOpt -e manipPickRange 0"},
    {"Negative", "mel zemOpt -e manipPickRange -5"},
    {"FromThePreferences", "mel optionVar -fv ZEM_manipPickRange 0; zemOpt -r manipPickRange"},
};

INSTANTIATE_TEST_SUITE_P(Cases, PickRangeOfNoSize, ::testing::ValuesIn(kPickRanges),
                         [](const ::testing::TestParamInfo<PickRangeCase>& info) { return info.param.name; });

// A mode with no named values says so, with or without the value before it, and leaves no undo step.
TEST_F(MoveModeValues, AValueTheModeDoesNotHaveSaysSo) {
    const std::vector<MPoint> before = worldPoints("pPlane1");
    const size_t steps = mayasim::undoIndex();
    for (const char* line : {"mel zemCtx -e -mv move offset 2 -pmv 0", "mel zemCtx -e -mv move offset 2"}) {
        SCOPED_TRACE(line);
        output.clear();
        play(std::string(line) + "\nidle\n");
        EXPECT_TRUE(shown("// Warning: zemCtx: The move mode has no value offset here: nothing was set."));
        EXPECT_EQ(errorLines(), 0);
    }
    scripttest::expectPointsNear(worldPoints("pPlane1"), before);
    EXPECT_EQ(mayasim::undoIndex(), steps);
}

}  // namespace
