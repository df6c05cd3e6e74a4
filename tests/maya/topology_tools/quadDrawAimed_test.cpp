// Quad Draw's Shift click builds the quad under the cursor or nothing, with a message: a quad may meet
// the build mesh at one vertex only (it was aimed there), a dot lying on a corner of the build mesh
// joins the quad to that corner, and no quad with three corners on a line is proposed in place of one
// the search turned down. Played as input scripts in the top view over pPlane1 (the reference): world
// (x, 0, z) shows at pixel (150 + 10x, 150 - 10z).
#include <gtest/gtest.h>

#include <maya/MFnMesh.h>
#include <maya/MPointArray.h>
#include <mayasim/host.h>

#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "mesh_soundness.h"
#include "quadDrawTestSupport.h"

namespace {

struct AimedQuadCase {
    const char* name;
    std::vector<std::pair<double, double>> squares;  // the build mesh first: squares of side 2 by corner
    std::vector<std::pair<double, double>> dots;
    std::vector<const char*> clicks;  // Shift clicks, each "X Y", or a Shift stroke "X Y X Y"; the last
                                      // is the one looked at
    int faces, vertices;              // after the last click
    std::vector<std::pair<double, double>> pinches;  // vertices where two fans meet after it
    int dotsLeft;
    const char* warning = "";  // for a click that builds nothing
    int euler = 1;             // one per disc
};
void PrintTo(const AimedQuadCase& c, std::ostream* os) {
    *os << c.name;
}

class quadDraw_AimedQuads : public quaddrawtest::QuadDrawTest, public ::testing::WithParamInterface<AimedQuadCase> {
  protected:
    static int vertexAt(const std::string& mesh, double x, double z) {
        MPointArray points;
        MFnMesh(shapePath(mesh)).getPoints(points, MSpace::kWorld);
        for (unsigned v = 0; v < points.length(); ++v)
            if (points[v].distanceTo(MPoint(x, 0, z)) < 1e-6) return static_cast<int>(v);
        return -1;
    }
    void shiftClick(const std::string& at) {
        std::istringstream words(at);
        std::string x, y, toX, toY;
        words >> x >> y >> toX >> toY;
        if (toX.empty()) {
            play("press " + at + " left shift\nrelease " + at + " left\n");
            return;
        }
        play("press " + x + " " + y + " left shift\ndrag " + toX + " " + toY + "\nrelease " + toX + " " + toY +
             " left\n");
    }
};

TEST_P(quadDraw_AimedQuads, BuildsTheQuadUnderTheCursorOrSaysWhy) {
    const AimedQuadCase& c = GetParam();
    enterQuadDraw("pPlane1");
    // A stroke's quads in one undo step; put back after.
    int& useSteps = gOptionTable[zemOptionSlot::quaDrawUseUndoSteps].intValue;
    const struct Restore {
        int& value;
        int old;
        ~Restore() { value = old; }
    } restore{useSteps, useSteps};
    useSteps = 0;
    if (!c.squares.empty()) {
        for (const auto& square : c.squares) queueSquare(square.first, square.second, 2);
        manip().createBuildMesh(true, true);
    }
    for (const auto& dot : c.dots) addDot(dot.first, dot.second);
    for (size_t i = 0; i + 1 < c.clicks.size(); ++i) shiftClick(c.clicks[i]);
    ASSERT_TRUE(quadDrawMeshes.quadDrawBuild.isValid());
    const std::string build = quadDrawMeshes.quadDrawBuild.fullPathName().asChar();
    const meshcheck::MeshState before = meshcheck::meshState(build);
    const size_t steps = undoSteps();
    lines.clear();
    shiftClick(c.clicks.back());
    const meshcheck::MeshState after = meshcheck::meshState(build);
    EXPECT_EQ(after.faces, c.faces) << ::testing::PrintToString(lines);
    EXPECT_EQ(after.vertices, c.vertices);
    std::vector<int> pinched;
    for (const auto& p : c.pinches) pinched.push_back(vertexAt(build, p.first, p.second));
    EXPECT_EQ(meshcheck::pinchedVertices(after), pinched);
    EXPECT_TRUE(meshcheck::soundMesh(after, c.euler, pinched));
    EXPECT_EQ(quadDrawDotPoints.length(), static_cast<unsigned>(c.dotsLeft));
    if (*c.warning) {
        EXPECT_TRUE(printed(c.warning)) << ::testing::PrintToString(lines);
        EXPECT_TRUE(meshcheck::sameMesh(before, after));
        EXPECT_EQ(undoSteps(), steps);
        return;
    }
    // Every face is a proper quad: no three corners on a line.
    for (int f = 0, start = 0; f < after.faces; start += after.counts[f++]) {
        ASSERT_EQ(after.counts[f], 4);
        for (int k = 0; k < 4; ++k) {
            const int a = after.connects[start + k], b = after.connects[start + (k + 1) % 4],
                      d = after.connects[start + (k + 2) % 4];
            const double* p = &after.xyz[3 * a];
            const double* q = &after.xyz[3 * b];
            const double* r = &after.xyz[3 * d];
            const double cross = (q[0] - p[0]) * (r[2] - q[2]) - (q[2] - p[2]) * (r[0] - q[0]);
            EXPECT_GT(std::abs(cross), 1e-6) << "face " << f << " has corners on a line";
        }
    }
    EXPECT_EQ(undoSteps(), steps + 1);
    EXPECT_TRUE(meshcheck::undoRestores(build, before));
    eval("redo");
    EXPECT_TRUE(meshcheck::sameMesh(after, meshcheck::meshState(build)));
}

const AimedQuadCase kAimedQuadCases[] = {
    // A 3 x 3 grid of dots 40 pixels apart; the lower left cell built, then a click in the upper right
    // cell builds that cell, meeting the first at the middle dot's vertex only.
    {"DiagonalCellOfAGridOfDots",
     {},
     {{-4, -4}, {0, -4}, {4, -4}, {-4, 0}, {0, 0}, {4, 0}, {-4, 4}, {0, 4}, {4, 4}},
     {"130 170", "170 130"},
     2,
     7,
     {{0, 0}},
     2},
    // The square x -2..0, z -1..1; a dot on its corner (0, 1) and two beside it: the quad is built
    // joined along the square's side, the dot on the corner used up.
    {"DotOnACornerJoinsAlongTheSide", {{-2, 1}}, {{0, 1}, {2, 1}, {2, -1}}, {"160 150"}, 2, 6, {}, 0},
    // Four dots round x 0..2, z 1..3, one on the square's corner (0, 1): the quad meets the square at
    // that corner only.
    {"DotOnACornerMeetsItThere", {{-2, 1}}, {{0, 1}, {2, 1}, {2, 3}, {0, 3}}, {"160 130"}, 2, 7, {{0, 1}}, 0},
    // A Shift stroke from the lower left cell of a grid of dots (x 0..4, z -4..0) into the upper right
    // one builds both, meeting at the middle dot; the square x -4..-2, z 2..4 is the build mesh.
    {"ShiftStrokeIntoTheDiagonalCell",
     {{-4, 4}},
     {{0, -4}, {2, -4}, {4, -4}, {0, -2}, {2, -2}, {4, -2}, {0, 0}, {2, 0}, {4, 0}},
     {"160 180 180 160"},
     3,
     11,
     {{2, -2}},
     2,
     "",
     2},
    // Three dots make no quad: nothing is built, and the message says so.
    {"ThreeDotsBuildNothing",
     {{-2, 1}},
     {{2, 1}, {2, 3}, {4, 3}},
     {"190 190"},
     1,
     4,
     {},
     3,
     "ZEM: No quad was built"},
};

INSTANTIATE_TEST_SUITE_P(Cases, quadDraw_AimedQuads, ::testing::ValuesIn(kAimedQuadCases),
                         [](const ::testing::TestParamInfo<AimedQuadCase>& info) { return info.param.name; });

}  // namespace
