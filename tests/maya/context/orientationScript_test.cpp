// Absolute angles typed for the manipulator (zemCtx -mo and its one-axis forms, Maya's numeric field in
// rotate mode): the selection ends with the typed orientation, the manipulator then answers it, and
// typing the same angles again changes nothing, in every coordinate space. A 2 x 2 x 2 cube's top face
// f[1] starts with its normal along +Y.
#include <gtest/gtest.h>

#include <maya/MEulerRotation.h>
#include <maya/MVector.h>
#include <mayasim/host.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "mesh_soundness.h"
#include "pluginScriptTestSupport.h"

namespace {

using scripttest::PluginScriptTest;

struct Entry {
    const char* line;  // script line
    double x, y, z;    // zemCtx -q -mo afterwards, degrees
};

struct OrientationCase {
    const char* name;
    const char* space;
    const char* face;            // f[1], the top, or f[0], the front (normal +Z)
    std::vector<Entry> entries;  // the last repeats an earlier one: it changes nothing
    size_t steps;                // undo steps the entries make
    MVector normal;              // the face's normal after the first entry
};

void PrintTo(const OrientationCase& c, std::ostream* out) {
    *out << c.name;
}

class AbsoluteOrientation : public PluginScriptTest, public ::testing::WithParamInterface<OrientationCase> {
  protected:
    // The normal of the face from three of its corners: the top's 2, 3 and 4, the front's 0, 1 and 2.
    static MVector faceNormal(const std::string& face) {
        const std::vector<MPoint> p = worldPoints("pCube1");
        const int a = face == "f[1]" ? 2 : 0, b = face == "f[1]" ? 3 : 1, c = face == "f[1]" ? 4 : 2;
        return ((p[b] - p[a]) ^ (p[c] - p[a])).normal();
    }
};

TEST_P(AbsoluteOrientation, EndsAtTheTypedAnglesAndStaysThere) {
    const OrientationCase& c = GetParam();
    play(std::string("mel polyCube -w 2 -h 2 -d 2\nview persp 300 300\n") +
         "mel selectMode -component; selectType -facet true\nmel setToolTo zemCtx1\nidle\n" +
         "mel zemOpt -e manipType rotate; zemOpt -e manipCoordSpace " + c.space +
         "\nidle\nmel select -r pCube1." + c.face + "\nidle\n");
    const meshcheck::MeshState before = meshcheck::meshState("pCube1");
    const size_t steps = mayasim::undoIndex();
    output.clear();
    std::vector<MPoint> beforeLast;
    for (size_t i = 0; i < c.entries.size(); ++i) {
        const Entry& e = c.entries[i];
        SCOPED_TRACE(e.line);
        if (i + 1 == c.entries.size()) beforeLast = worldPoints("pCube1");
        play(std::string(e.line) + "\nidle\n");
        const std::vector<double> angles = numbers("zemCtx -q -mo");
        ASSERT_EQ(angles.size(), 3u);
        EXPECT_NEAR(angles[0], e.x, 1e-9);
        EXPECT_NEAR(angles[1], e.y, 1e-9);
        EXPECT_NEAR(angles[2], e.z, 1e-9);
        if (i == 0) {
            const MVector n = faceNormal(c.face);
            EXPECT_NEAR(n.x, c.normal.x, 1e-9);
            EXPECT_NEAR(n.y, c.normal.y, 1e-9);
            EXPECT_NEAR(n.z, c.normal.z, 1e-9);
        }
    }
    EXPECT_EQ(errorLines(), 0);
    // The repeated entry: the same points, and no step of its own.
    scripttest::expectPointsNear(worldPoints("pCube1"), beforeLast, 1e-12);
    EXPECT_EQ(mayasim::undoIndex() - steps, c.steps);
    const meshcheck::MeshState done = meshcheck::meshState("pCube1");
    EXPECT_TRUE(meshcheck::undoRestores("pCube1", before, static_cast<int>(c.steps)));
    for (size_t i = 0; i < c.steps; ++i) eval("redo");
    EXPECT_TRUE(meshcheck::sameMesh(done, meshcheck::meshState("pCube1")));
}

const double kHalf = std::sqrt(0.5);

const OrientationCase kOrientations[] = {
    // The local frame of the top face shows 90 -90 0; 0 0 0 stands the face up facing +Z.
    {"LocalZeroStandsTheTopFaceUp",
     "local",
     "f[1]",
     {{"mel zemCtx -e -mo 0 0 0", 0, 0, 0}, {"mel zemCtx -e -mo 0 0 0", 0, 0, 0}},
     1,
     MVector(0, 0, 1)},
    // The front face's local frame shows 180 0 -90. A turn about the face's own normal, which a frame
    // rebuilt from the normal cannot show.
    {"LocalTwistAboutTheNormal",
     "local",
     "f[0]",
     {{"mel zemCtx -e -moz 45", 180, 0, 45}, {"mel zemCtx -e -moz 45", 180, 0, 45}},
     1,
     MVector(0, 0, 1)},
    {"WorldAboutX",
     "world",
     "f[1]",
     {{"mel zemCtx -e -mo 45 0 0", 45, 0, 0}, {"mel zemCtx -e -mo 45 0 0", 45, 0, 0}},
     1,
     MVector(0, kHalf, kHalf)},
    {"WorldOneAxisAtATime",
     "world",
     "f[1]",
     {{"mel zemCtx -e -mox 45", 45, 0, 0},
      {"mel zemCtx -e -moz 30", 45, 0, 30},
      {"mel zemCtx -e -mox 45", 45, 0, 30}},
     2,
     MVector(0, kHalf, kHalf)},
    {"TypedInTheNumericField",
     "world",
     "f[1]",
     {{"numeric abs 45 . .", 45, 0, 0}, {"numeric abs 45 . .", 45, 0, 0}},
     1,
     MVector(0, kHalf, kHalf)},
    {"ObjectSpace",
     "object",
     "f[1]",
     {{"mel zemCtx -e -mo 0 0 -45", 0, 0, -45}, {"mel zemCtx -e -mo 0 0 -45", 0, 0, -45}},
     1,
     MVector(kHalf, kHalf, 0)},
};

INSTANTIATE_TEST_SUITE_P(Cases, AbsoluteOrientation, ::testing::ValuesIn(kOrientations),
                         [](const ::testing::TestParamInfo<OrientationCase>& info) {
                             return info.param.name;
                         });

// A ring drag turns the orientation that absolute angles start from: in world space, where the frame
// does not turn with the selection, typing the angles of the entry before the drag turns the selection
// back to where that entry left it (it used to turn it once more).
TEST_F(PluginScriptTest, AbsoluteAnglesAfterARingDragTurnBackToThem) {
    play("mel polyPlane -w 4 -h 4 -sx 4 -sy 4\nview top 300 300\nmel select -r pPlane1; FrameSelected\n"
         "mel selectMode -component; selectType -facet true\nmel setToolTo zemCtx1\nidle\n"
         "mel zemOpt -e manipType rotate; zemOpt -e manipCoordSpace world; zemOpt -e activeRotateHandle 2\n"
         "mel select -r pPlane1.f[5]\nidle\nmel zemCtx -e -mo 0 30 0\nidle\n");
    const std::vector<MPoint> entered = worldPoints("pPlane1");
    play("press 100 150 middle\ndrag 110 150\ndrag 130 150\nrelease 130 150\nidle\n");
    const std::vector<MPoint> dragged = worldPoints("pPlane1");
    const std::vector<double> angles = numbers("zemCtx -q -mo");
    ASSERT_EQ(angles.size(), 3u);
    EXPECT_NEAR(angles[0], 0, 1e-9);
    EXPECT_GT(std::fabs(angles[1] - 30), 1);
    EXPECT_NEAR(angles[2], 0, 1e-9);
    const size_t steps = mayasim::undoIndex();
    play("mel zemCtx -e -mo 0 30 0\nidle\n");
    scripttest::expectPointsNear(worldPoints("pPlane1"), entered, 1e-9);
    EXPECT_EQ(mayasim::undoIndex(), steps + 1);
    eval("undo");
    scripttest::expectPointsNear(worldPoints("pPlane1"), dragged, 1e-9);
}

}  // namespace
