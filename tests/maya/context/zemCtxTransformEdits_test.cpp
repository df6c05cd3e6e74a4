// zemCtx's transform edits typed as MEL: they act on the selection and the points as they are when the
// edit runs (no idle update between a select or a move and the edit), undo and redo replay them
// exactly, an edit that would leave a point, or the manipulator the load after it places, that is not
// finite is refused, and with symmetry on another mesh the selection turns and scales about its own
// centre.
#include <gtest/gtest.h>

#include <maya/MEulerRotation.h>
#include <mayasim/host.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "context/transformSnapshot.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "manipulators/zemManip.h"
#include "zemCtxActionTestSupport.h"

namespace actiontest {
namespace {

const double kDegree = M_PI / 180.0;

// The unit cube: vertex 0 (-0.5, -0.5, 0.5), 1 (0.5, -0.5, 0.5), 2 (-0.5, 0.5, 0.5), 3 (0.5, 0.5, 0.5),
// 4 (-0.5, 0.5, -0.5), 5 (0.5, 0.5, -0.5), 6 (-0.5, -0.5, -0.5), 7 (0.5, -0.5, -0.5); f[1] is the top.
struct StaleCase {
    const char* name;
    const char* mode;
    const char* script;  // played with f[1] selected and loaded, no idle before its last line
    const char* error;   // null: the edits succeed
    // The cube's points after the script, from its points before.
    std::function<MPointArray(MPointArray)> after;
};

void PrintTo(const StaleCase& c, std::ostream* out) {
    *out << c.name;
}

MPointArray moved(MPointArray p, std::initializer_list<int> vertices, const MVector& by) {
    for (int v : vertices) p[v] += by;
    return p;
}

const StaleCase kStale[] = {
    {"AClearedSelectionRefusesTheMove", "move", "mel select -cl\nmel zemCtx -e -mpx 5\n",
     "// Error: Invalid selection for translation", [](MPointArray p) { return p; }},
    {"AMelMoveBeforeTheEditIsKept", "move", "mel move -r 0 1 0 pCube1.vtx[2]\nmel zemCtx -e -mpx 5\n", nullptr,
     [](MPointArray p) { return moved(moved(p, {2}, MVector(0, 1, 0)), {2, 3, 4, 5}, MVector(5, 0, 0)); }},
    {"SelectAndMoveInOneLine", "move", "mel select -r pCube1.vtx[0]; zemCtx -e -mp 1 1 1\n", nullptr,
     [](MPointArray p) {
         p[0] = MPoint(1, 1, 1);
         return p;
     }},
    {"TwoSelectAndMoveLines", "move",
     "mel select -r pCube1.vtx[0]; zemCtx -e -mp 1 1 1\nmel select -r pCube1.vtx[7]; zemCtx -e -mpy 3\n", nullptr,
     [](MPointArray p) {
         p[0] = MPoint(1, 1, 1);
         p[7].y = 3;
         return p;
     }},
    {"SelectAndRotateInOneLine", "rotate", "mel select -r pCube1.f[0]; zemCtx -e -moz 90\n", nullptr,
     [](MPointArray p) {
         const MMatrix turn = MEulerRotation(0, 0, 90 * kDegree).asMatrix();
         const MVector centre(0, 0, 0.5);
         for (int v : {0, 1, 2, 3}) p[v] = MPoint((p[v] - centre) * turn + centre);
         return p;
     }},
    {"SelectAndScaleInOneLine", "scale", "mel select -r pCube1.vtx[0] pCube1.vtx[1]; zemCtx -e -msx 3\n", nullptr,
     [](MPointArray p) {
         p[0].x = -1.5;
         p[1].x = 1.5;
         return p;
     }},
};

class StaleSelectionEdits : public ZemCtxActionTest, public ::testing::WithParamInterface<StaleCase> {};

TEST_P(StaleSelectionEdits, ActOnWhatIsSelectedNowAndReplayExactly) {
    const StaleCase& c = GetParam();
    enterWith(c.mode, "pCube1.f[1]");
    const MPointArray start = worldPoints("pCube1");
    lines.clear();
    play(c.script);
    EXPECT_EQ(errorLines(), c.error ? 1 : 0);
    if (c.error) {
        EXPECT_TRUE(printed(c.error));
    }
    const MPointArray expected = c.after(start);
    expectPointsNear(worldPoints("pCube1"), expected);
    if (c.error) {
        const std::vector<std::string> names = mayasim::undoStepNames();
        EXPECT_EQ(std::count(names.begin(), names.end(), "zemCtx"), 0);
    }

    const size_t steps = undoSteps();
    for (size_t i = 0; i < steps; ++i) eval("undo");
    expectPointsNear(worldPoints("pCube1"), start);
    for (size_t i = 0; i < steps; ++i) eval("redo");
    expectPointsNear(worldPoints("pCube1"), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, StaleSelectionEdits, ::testing::ValuesIn(kStale),
                         [](const ::testing::TestParamInfo<StaleCase>& info) { return info.param.name; });

// One edit of a sequence: what it does to vertex 2's x, or the error that refuses it.
struct HugeEdit {
    const char* edit;
    const char* error;  // null: accepted
    double x;           // vertex 2's x afterwards (relative tolerance)
};

struct HugeCase {
    const char* mode;
    std::vector<HugeEdit> edits;
};

void PrintTo(const HugeCase& c, std::ostream* out) {
    *out << c.mode;
}

class HugeEdits : public ZemCtxActionTest, public ::testing::WithParamInterface<HugeCase> {};

// Values near the ends of the double range. An edit whose points overflow is refused, and so is one
// whose points are finite but too large for what the load after it derives (the manipulator's centre,
// normals): that load would leave a manipulator no later edit could move. Accepted edits keep working.
TEST_P(HugeEdits, AreRefusedWhenTheyWouldBreakLaterEdits) {
    const HugeCase& c = GetParam();
    enterWith(c.mode, "pCube1.f[1]");
    size_t steps = 0;
    for (const HugeEdit& e : c.edits) {
        SCOPED_TRACE(e.edit);
        lines.clear();
        play(std::string("mel zemCtx ") + e.edit + "\n");
        EXPECT_EQ(errorLines(), e.error ? 1 : 0);
        if (e.error) {
            EXPECT_TRUE(printed(e.error));
        }
        steps += e.error ? 0 : 1;
        EXPECT_EQ(undoSteps(), steps);
        const MPointArray after = worldPoints("pCube1");
        for (unsigned int v = 0; v < after.length(); ++v)
            EXPECT_TRUE(std::isfinite(after[v].x) && std::isfinite(after[v].y) && std::isfinite(after[v].z))
                << v;
        EXPECT_NEAR(after[2].x, e.x, std::fabs(e.x) * 1e-12);
        ASSERT_TRUE(zemCtx("-q -mp"));
        EXPECT_TRUE(std::isfinite(tool->manipContainer->activeManip->manipFrame[3][0]));
    }
}

const char* const kNotFinite = "would place points at coordinates that are not finite numbers";
const char* const kTooFar = "would place points too far out for the manipulator to follow";

std::string refusal(const char* what, const char* why) {
    return std::string("// Error: The ") + what + " " + why;
}

const std::string kMoveTooFar = refusal("translation", kTooFar);
const std::string kScaleTooFar = refusal("scale", kTooFar), kScaleNotFinite = refusal("scale", kNotFinite);

const HugeCase kHugeEdits[] = {
    {"move",
     {{"-e -mpx 1e308", kMoveTooFar.c_str(), -0.5},
      {"-e -mpx 5", nullptr, 4.5},
      {"-e -mpx -1e300", nullptr, -1e300},
      {"-e -mpx 1.7e308", kMoveTooFar.c_str(), -1e300},
      {"-e -mpx -1e299", nullptr, -1e299}}},
    {"scale",
     {{"-e -msx 1e150", nullptr, -5e149},
      {"-e -msx 1e160", kScaleNotFinite.c_str(), -5e149},
      {"-e -msx 1e150", kScaleTooFar.c_str(), -5e149},
      {"-e -msx 2", nullptr, -1e150}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, HugeEdits, ::testing::ValuesIn(kHugeEdits),
                         [](const ::testing::TestParamInfo<HugeCase>& info) { return info.param.mode; });

// Symmetry on pPlane1; pPlane2's two vertices at x = 9 and 11 (one z) turn and scale about their own
// centre (10, 0, z), whatever the side table of pPlane1 says about their numbers.
TEST_F(ZemCtxActionTest, WithSymmetryOnAnotherMeshTheSelectionTurnsAndScalesAboutItsOwnCentre) {
    eval("polyPlane -w 2 -h 2 -sx 2 -sy 2");
    eval("move -r 10 0 0 pPlane2");
    ASSERT_TRUE(enablePlaneSymmetry());
    enterWith("scale", "pPlane2.vtx[0] pPlane2.vtx[2]");
    const MPointArray start = worldPoints("pPlane2");
    ASSERT_NEAR(start[0].x, 9, 1e-9);
    ASSERT_NEAR(start[2].x, 11, 1e-9);
    const double z = start[0].z;
    ASSERT_NEAR(start[2].z, z, 1e-9);
    // The scale drag's unit: each vertex lies 1 from the centre.
    EXPECT_NEAR(tool->snapshot->meanDistanceFromCenter(), 1.0, 1e-9);

    play("mel zemCtx -e -msx 2\n");
    EXPECT_NEAR(worldPoints("pPlane2")[0].x, 8, 1e-9);
    EXPECT_NEAR(worldPoints("pPlane2")[2].x, 12, 1e-9);
    eval("undo");

    gOptionTable[zemOptionSlot::manipType].stringValue = "rotate";
    tool->manipContainer->activeManip = &tool->manipContainer->rotateManip;
    play("mel zemCtx -e -moy 90\n");
    const MPointArray turned = worldPoints("pPlane2");
    for (int v : {0, 2}) {
        EXPECT_NEAR(turned[v].x, 10, 1e-9) << v;
        EXPECT_NEAR(std::fabs(turned[v].z - z), 1, 1e-9) << v;
    }
    EXPECT_NEAR(turned[0].z + turned[2].z, 2 * z, 1e-9);
}

}  // namespace
}  // namespace actiontest
