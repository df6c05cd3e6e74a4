// Connect splits: the split parameters of the segments, and the polySplit text run on the stand-in's
// meshes, where the new edges it selects must be exactly the edges across the faces.
#include <maya/MFnMesh.h>
#include <maya/MGlobal.h>
#include <mayasim/host.h>
#include <mayasim/scene.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "mesh_soundness.h"
#include "splitTestSupport.h"
#include "split/connectServices.h"
#include "split/connectSplits.h"

using splittest::SplitTest;

namespace {

// One row serves two tests. The parameter table checks g, measured along the unsplit edge, and the
// command test checks commandT, measured along what is left of the edge. So commandT[i] = (g[i] -
// g[i-1]) / (1 - g[i-1]): for g 0.25, 0.5, 0.75 that gives 0.25, then 0.25 / 0.75 = 0.333333, then
// 0.25 / 0.5 = 0.5.
struct SplitRow {
    const char* name;
    int segments;
    double slide, pinch;  // the stored slide
    std::vector<double> g;
    std::vector<double> commandT;  // t of each segment's first point as the command writes it
};

class split_connectParameters : public ::testing::TestWithParam<SplitRow> {};

// The size is asserted first because the loop indexes row.g by g's length. The row with no
// segments rests on that check alone, as its loop never runs.
TEST_P(split_connectParameters, SegmentsSlideAndPinchPlaceTheSplits) {
    const SplitRow& row = GetParam();
    const std::vector<double> g = connectSplitParameters(row.segments, row.slide, row.pinch);
    ASSERT_EQ(g.size(), row.g.size());
    for (size_t i = 0; i < g.size(); ++i) EXPECT_NEAR(g[i], row.g[i], 1e-12) << "segment " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(
    table, split_connectParameters,
    ::testing::Values(
        SplitRow{"one", 1, 0, 0, {0.5}, {0.5}},
        SplitRow{"three", 3, 0, 0, {0.25, 0.5, 0.75}, {0.25, 0.333333, 0.5}},
        SplitRow{"pinchOne", 3, 0, 1, {0.01, 0.5, 0.99}, {0.01, 0.494949, 0.98}},
        SplitRow{"pinchLeast", 3, 0, -0.99, {0.4975, 0.5, 0.5025}, {0.4975, 0.004975, 0.005}},
        SplitRow{"slide", 3, 0.6, 0, {0.85, 0.98, 0.99}, {0.85, 0.866667, 0.5}},
        SplitRow{"fourPinchTen", 4, 0, 10, {0.01, 0.02, 0.98, 0.99}, {0.01, 0.010101, 0.979592, 0.5}},
        SplitRow{"none", 0, 0, 0, {}, {}}),
    [](const ::testing::TestParamInfo<SplitRow>& info) { return std::string(info.param.name); });

// connectOptions is shared by the whole program and the tests below overwrite it, so the fixture
// keeps a copy and puts it back after each test.
class split_connectCommand : public SplitTest {
  protected:
    void SetUp() override {
        SplitTest::SetUp();
        saved = connectOptions;
    }
    void TearDown() override {
        connectOptions = saved;
        SplitTest::TearDown();
    }
    // Builds the list from names separated by blanks and leaves the active selection alone. A name
    // that cannot be added is reported and skipped, so the command is still built from the rest.
    MString command(const std::string& components) {
        MSelectionList list;
        std::istringstream words(components);
        std::string w;
        while (words >> w) EXPECT_TRUE(list.add(w.c_str())) << w;
        return getConnectSplitCmd(list);
    }
    // The selected edges as "x0 z0 x1 z1" of their two ends, sorted.
    std::vector<std::vector<double>> selectedEdgeEnds(const std::string& mesh) {
        // Reads the active selection, so it must run after the command's text has been evaluated.
        // The edge numbers are looked up on the given mesh whatever name the string carries, so
        // edges of another mesh must not be selected.
        MSelectionList active;
        MGlobal::getActiveSelectionList(active);
        MFnMesh fn(shapeOf(mesh));
        std::vector<std::vector<double>> out;
        MStringArray strings;
        active.getSelectionStrings(strings);
        for (unsigned i = 0; i < strings.length(); ++i) {
            std::string s = strings[i].asChar();
            const size_t open = s.find(".e["), close = s.find(']', open);
            if (open == std::string::npos) continue;
            // A selection string may hold one edge or a run: "6:8" gives first 6 and last 8, while
            // "6" has no colon and gives 6 for both.
            const std::string range = s.substr(open + 3, close - open - 3);
            const size_t colon = range.find(':');
            const int first = std::stoi(range.substr(0, colon));
            const int last = colon == std::string::npos ? first : std::stoi(range.substr(colon + 1));
            for (int e = first; e <= last; ++e) {
                int2 v;
                fn.getEdgeVertices(e, v);
                MPoint a, b;
                fn.getPoint(v[0], a);
                fn.getPoint(v[1], b);
                // An edge may be stored in either direction; putting the end with the smaller x
                // first, then the smaller z, makes the result independent of it.
                if (a.x > b.x || (a.x == b.x && a.z > b.z)) std::swap(a, b);
                out.push_back({a.x, a.z, b.x, b.z});
            }
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    zemConnectOptions saved;
};

TEST_F(split_connectCommand, TwoParallelEdgesGiveOneSplitAndTheEdgeBetweenThem) {
    eval("polyPlane -sx 1 -sy 1");
    connectOptions = zemConnectOptions();
    // The plane starts with edges 0 to 3. Dividing two of them and joining the new points adds
    // three, so the last number is 6, the edge across.
    EXPECT_EQ(std::string(command("pPlane1.e[1] pPlane1.e[2]").asChar()),
              "polySplit -sma 180  -ep 1 0.5 -ep 2 0.5 |pPlane1|pPlaneShape1; ; select -add  "
              "|pPlane1|pPlaneShape1.e[6]");
    // A whole object with no components picked gives an empty command.
    EXPECT_EQ(command("pPlane1"), MString(""));
}

TEST_F(split_connectCommand, LaterSegmentsAreWrittenOnThePiecesTheSplitsBeforeLeft) {
    for (const SplitRow& row : {SplitRow{"three", 3, 0, 0, {}, {0.25, 0.333333, 0.5}},
                                SplitRow{"pinchLeast", 3, 0, -0.99, {}, {0.4975, 0.004975, 0.005}},
                                SplitRow{"slide", 3, 0.6, 0, {}, {0.85, 0.866667, 0.5}}}) {
        // Each row needs a fresh scene, so that the new plane is again pPlane1 with its edges
        // numbered from the start.
        eval("file -f -new");
        eval("polyPlane -sx 1 -sy 1");
        connectOptions = {row.slide, row.pinch, row.segments};
        const std::string text = command("pPlane1.e[1] pPlane1.e[2]").asChar();
        // The first t of each polySplit.
        std::vector<double> firstT;
        for (size_t at = text.find("polySplit"); at != std::string::npos;
             at = text.find("polySplit", at + 1)) {
            std::istringstream words(text.substr(text.find("-ep", at) + 3));
            int edge;
            double t;
            words >> edge >> t;
            firstT.push_back(t);
        }
        ASSERT_EQ(firstT.size(), row.commandT.size()) << row.name << ": " << text;
        for (size_t i = 0; i < firstT.size(); ++i) EXPECT_NEAR(firstT[i], row.commandT[i], 1e-6) << row.name;
        // The splits follow one another on the real edges: three lines across, at the places g gives.
        eval(text);
        // Each of the three splits adds three edges: one more piece on either side and the line
        // across.
        EXPECT_EQ(count("-e", "pPlane1"), 4 + 3 * 3) << row.name;
        EXPECT_TRUE(meshcheck::soundMesh("pPlane1", 1)) << row.name;
        const std::vector<double> g = connectSplitParameters(row.segments, row.slide, row.pinch);
        const auto across = selectedEdgeEnds("pPlane1");
        ASSERT_EQ(across.size(), 3u) << row.name;
        // Edge 1 runs from z 0.5 to -0.5: each line lies where its own g puts it on the unsplit edge.
        std::vector<double> z;
        for (double gi : g) z.push_back(0.5 - gi);
        // The lines come back sorted by x and then z, and all start at x -0.5, so the expected
        // places must ascend too: g 0.25, 0.5, 0.75 gives z -0.25, 0, 0.25.
        std::sort(z.begin(), z.end());
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(across[i][0], -0.5, 1e-9);
            EXPECT_NEAR(across[i][2], 0.5, 1e-9);
            EXPECT_NEAR(across[i][1], across[i][3], 1e-6) << row.name;
            EXPECT_NEAR(across[i][1], z[i], 1e-6) << row.name;
        }
    }
}

TEST_F(split_connectCommand, TwoPathsOnOneMeshSplitAndSelectTheEdgesAcrossTheirFaces) {
    eval("polyPlane -sx 2 -sy 1");  // faces 0 and 1 side by side; e0, e1 below, e5, e6 above
    connectOptions = {0, 0, 2};
    const std::string text = command("pPlane1.e[0] pPlane1.e[5] pPlane1.e[1] pPlane1.e[6]").asChar();
    eval(text);
    // Seven edges to begin with, then two paths of two segments, each segment adding three.
    EXPECT_EQ(count("-e", "pPlane1"), 7 + 2 * 2 * 3);
    EXPECT_TRUE(meshcheck::soundMesh("pPlane1", 1));
    const auto across = selectedEdgeEnds("pPlane1");
    ASSERT_EQ(across.size(), 4u) << text;
    // Two segments sit at 1/3 and 2/3 of each face's width of 0.5: -0.5 + 0.5 / 3 = -1/3 and -0.5
    // + 1 / 3 = -1/6, mirrored on the other face.
    const double xs[] = {-1.0 / 3, -1.0 / 6, 1.0 / 6, 1.0 / 3};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(across[i][0], xs[i], 1e-6) << text;
        EXPECT_NEAR(across[i][2], xs[i], 1e-6) << text;
        EXPECT_NEAR(across[i][1], -0.5, 1e-9) << text;
        EXPECT_NEAR(across[i][3], 0.5, 1e-9) << text;
    }
}

TEST_F(split_connectCommand, OnEdgesThatAlternateDirectionTheSplitsKeepToOneSide) {
    // A fatal failure inside the helper only returns from the helper, so this wrapper stops the
    // test before it uses a strip that was not built.
    ASSERT_NO_FATAL_FAILURE(makeAlternatingStrip());
    connectOptions = {0.2, 0, 1};  // shown slide 0.7
    const int picked = edgeBetween("strip", 1, 8);
    const std::string text = command("strip.e[" + std::to_string(picked) + "]").asChar();
    eval(text);
    const auto across = selectedEdgeEnds("strip");
    ASSERT_EQ(across.size(), 6u) << text;
    // All six lines must share one z. A parameter not turned round on the edges that run the other
    // way would make the line zigzag between two places 0.4 apart.
    for (const auto& edge : across) {
        EXPECT_NEAR(edge[1], across[0][1], 1e-9) << text;
        EXPECT_NEAR(edge[3], across[0][1], 1e-9) << text;
    }
    // Parameters are written on the grid of 2^-24 of an edge: the place is within a grid step.
    EXPECT_NEAR(std::fabs(across[0][1] - 0.5), 0.2, 1e-7);
    EXPECT_TRUE(meshcheck::soundMesh("strip", 1));
}

TEST_F(split_connectCommand, APathThroughAVertexGetsOneSplitAndNoSelection) {
    eval("polyPlane -sx 3 -sy 3");
    connectOptions = {0, 0, 3};
    // A vertex path across face 0 beside an edge path across face 8: the vertex path gets one split,
    // the edge path its three, and nothing is selected.
    const std::string text = command("pPlane1.vtx[0] pPlane1.vtx[5] pPlane1.e[16] pPlane1.e[23]").asChar();
    EXPECT_EQ(text.find("select"), std::string::npos) << text;
    size_t splits = 0;
    for (size_t at = text.find("polySplit"); at != std::string::npos; at = text.find("polySplit", at + 1))
        ++splits;
    EXPECT_EQ(splits, 1u + 3u) << text;
    const int facesBefore = count("-f", "pPlane1");
    eval(text);
    // The single split across face 0 makes one more face, and three splits turn face 8 into four.
    EXPECT_EQ(count("-f", "pPlane1"), facesBefore + 1 + 3) << text;
    EXPECT_TRUE(meshcheck::soundMesh("pPlane1", 1));
}

TEST_F(split_connectCommand, AClosedBandOfFacesSplitsWithoutARepeatedPoint) {
    eval("polyCylinder -sx 6 -sy 1");
    connectOptions = zemConnectOptions();
    const std::string text = command("pCylinder1.f[0:5]").asChar();
    // Seven points: six edges and the first one again, which closes the loop.
    size_t points = 0;
    for (size_t at = text.find("-ep"); at != std::string::npos; at = text.find("-ep", at + 1)) ++points;
    EXPECT_EQ(points, 7u) << text;
    const int edgesBefore = count("-e", "pCylinder1"), facesBefore = count("-f", "pCylinder1");
    const meshcheck::MeshState cylinder = meshcheck::meshState("pCylinder1");
    // Noted just before the splits run, so the difference taken at the end is the number of undo
    // steps to take back.
    const size_t steps = mayasim::undoIndex();
    eval(text);
    // Six side edges are divided and six new ones cross the faces, which makes twelve; each of the
    // six faces becomes two.
    EXPECT_EQ(count("-e", "pCylinder1"), edgesBefore + 12);
    EXPECT_EQ(count("-f", "pCylinder1"), facesBefore + 6);
    EXPECT_TRUE(meshcheck::soundMesh("pCylinder1", 2));
    EXPECT_TRUE(
        meshcheck::undoRestores("pCylinder1", cylinder, static_cast<int>(mayasim::undoIndex() - steps)));
}

}  // namespace
