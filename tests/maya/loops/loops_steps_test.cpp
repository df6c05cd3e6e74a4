// The single steps of the loop and ring walks on grids, poles, triangles and n-gons.
#include "loopsTestSupport.h"
#include "mesh/loopWalks.h"

using namespace loops;

namespace {

class loops_steps : public LoopsTest {};

// In the 4 x 4 grid, vertex (i, j) = 5j + i.
TEST_F(loops_steps, LoopAndRingStepsOnAGrid) {
    const MDagPath grid = build(gridFaces(4, 4));
    zemComponentWalker w(kZemEdge, grid);
    struct Case {
        const char* what;
        bool ring;
        Pair from, previous;  // previous {-1, -1}: none
        bool ok;
        std::vector<Pair> expected;
    } cases[] = {
        {"inner loop, both ends", false, {11, 12}, {-1, -1}, true, {{10, 11}, {12, 13}}},
        {"inner loop, away from previous", false, {11, 12}, {10, 11}, true, {{12, 13}}},
        {"inner ring, both sides", true, {11, 12}, {-1, -1}, true, {{6, 7}, {16, 17}}},
        {"inner ring, away from previous", true, {11, 12}, {6, 7}, true, {{16, 17}}},
        {"border loop follows the border", false, {1, 2}, {0, 1}, true, {{2, 3}}},
        {"loop into a border vertex ends", false, {10, 11}, {11, 12}, false, {}},
        {"ring leaves the grid", true, {21, 22}, {16, 17}, false, {}},
        {"ring from a border edge", true, {0, 1}, {-1, -1}, true, {{5, 6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int previous = c.previous.first < 0 ? -1 : edge(grid, c.previous.first, c.previous.second);
        MIntArray out;
        const int e = edge(grid, c.from.first, c.from.second);
        const bool ok = c.ring ? nextRingEdges(w, e, out, previous) : nextLoopEdges(w, e, out, previous);
        EXPECT_EQ(ok, c.ok);
        std::vector<Pair> got = pairs(grid, out);
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, c.expected);
    }
}

TEST_F(loops_steps, ALoopStepWithoutPreviousDropsThePoleEnd) {
    // C (vertex 0) has valence 5; r0 (vertex 1) is an inner vertex of valence 4 whose far edge goes to
    // X (vertex 11).
    const MDagPath pole = build(poleFaces(5));
    zemComponentWalker w(kZemEdge, pole);
    MIntArray out;
    EXPECT_TRUE(nextLoopEdges(w, edge(pole, 0, 1), out));
    EXPECT_EQ(pairs(pole, out), (std::vector<Pair>{{1, 11}}));
    // Walking into the pole: two ways on, so the step fails.
    out.clear();
    EXPECT_FALSE(nextLoopEdges(w, edge(pole, 0, 1), out, edge(pole, 1, 11)));
    EXPECT_EQ(out.length(), 2u);
}

TEST_F(loops_steps, ATriangleEndsTheRingOnItsSide) {
    FaceList m;
    for (double p : {0., 0., 0., 1., 0., 0., 2., 0., 0., 0., 0., -1., 1., 0., -1., 2., 0., -1., .5, 0., -2.})
        m.xyz.push_back(p);
    m.face({0, 1, 4, 3});
    m.face({1, 2, 5, 4});
    m.face({3, 4, 6});
    const MDagPath mesh = build(m);
    zemComponentWalker w(kZemEdge, mesh);
    MIntArray out;
    EXPECT_TRUE(nextRingEdges(w, edge(mesh, 3, 4), out));
    EXPECT_EQ(pairs(mesh, out), (std::vector<Pair>{{0, 1}}));
}

TEST_F(loops_steps, OrderedFaceNeighboursKeepOppositeSidesTwoApart) {
    // Grid face (1, 0) is written starting at its inner side, so its first neighbour is the inner one.
    FaceList g = gridFaces(4, 4);
    std::copy_n(std::vector<int>{7, 6, 1, 2}.begin(), 4, g.connects.begin() + 4);
    const MDagPath grid = build(g);
    zemComponentWalker w(kZemFace, grid);
    MIntArray out;
    ASSERT_TRUE(orderedFaceNeighbours(w, 5, out));
    ASSERT_EQ(out.length(), 4u);
    for (int i = 0; i < 2; ++i) {  // opposite neighbours of face 5 differ by 2 columns or 2 rows
        const int a = out[i], b = out[i + 2];
        EXPECT_TRUE(std::abs(a - b) == 2 || std::abs(a - b) == 8) << a << " " << b;
    }
    ASSERT_TRUE(orderedFaceNeighbours(w, 1, out));
    EXPECT_EQ(ints(out), (Ints{5, 0, -1, 2}));

    const MDagPath cylinder = build(cylinderFaces(8, 1));
    zemComponentWalker c(kZemFace, cylinder);
    ASSERT_TRUE(orderedFaceNeighbours(c, 0, out));
    ASSERT_EQ(out.length(), 3u);
    EXPECT_EQ(out[1], -1);

    const MDagPath pentagon = build(pentagonFaces());
    zemComponentWalker p(kZemFace, pentagon);
    out.clear();
    EXPECT_FALSE(orderedFaceNeighbours(p, 0, out));
    EXPECT_EQ(out.length(), 0u);
}

TEST_F(loops_steps, VertexAndFaceLoopStepsGoStraightOn) {
    const MDagPath grid = build(gridFaces(4, 4));
    zemComponentWalker w(kZemVertex, grid);
    int next = -1;
    EXPECT_TRUE(nextVertexLoopStep(w, 12, 11, next));
    EXPECT_EQ(next, 13);
    EXPECT_TRUE(nextVertexLoopStep(w, 12, 7, next));
    EXPECT_EQ(next, 17);
    // Along the border, and not off it.
    EXPECT_TRUE(nextVertexLoopStep(w, 1, 0, next));
    EXPECT_EQ(next, 2);
    EXPECT_FALSE(nextVertexLoopStep(w, 5, 6, next));

    EXPECT_TRUE(nextFaceLoopStep(w, 5, 4, next));
    EXPECT_EQ(next, 6);
    EXPECT_TRUE(nextFaceLoopStep(w, 5, 1, next));
    EXPECT_EQ(next, 9);
    EXPECT_FALSE(nextFaceLoopStep(w, 4, 5, next));  // at the border

    const MDagPath pole = build(poleFaces(5));
    zemComponentWalker p(kZemVertex, pole);
    EXPECT_FALSE(nextVertexLoopStep(p, 0, 1, next));  // five neighbours
}

}  // namespace
