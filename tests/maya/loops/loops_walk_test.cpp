// The four-direction walks: rings and loops of edges, face and vertex loops, their meeting points on
// closed loops, and where they stop.
#include <set>

#include "loopsTestSupport.h"
#include "mesh/loopWalks.h"

using namespace loops;

namespace {

struct Walk {
    MIntArray lists[4];
    MIntArray table;
    int meets[4] = {0, 0, 0, 0};
};

class loops_walk : public LoopsTest {
  protected:
    Walk walk(const MDagPath& mesh, int kind, int start) {
        zemComponentWalker w(kind, mesh);
        Walk r;
        walkComponentLoops(w, start, r.lists, r.table, r.meets);
        for (int d = 0; d < 4; ++d) {
            if (r.lists[d].length() != 0) {
                EXPECT_NE(r.lists[d][r.lists[d].length() - 1], -1) << "list " << d;
            }
        }
        return r;
    }
    static Ints meets(const Walk& r) { return Ints(r.meets, r.meets + 4); }
    static Ints sizes(const Walk& r) {
        return {int(r.lists[0].length()), int(r.lists[1].length()), int(r.lists[2].length()),
                int(r.lists[3].length())};
    }
    // Every component the lists reached carries its list's direction (or the other parity's, where a
    // loop crosses a ring), and nothing else is marked.
    static void expectTableMatches(const Walk& r) {
        std::set<int> listed;
        for (int d = 0; d < 4; ++d)
            for (unsigned i = 0; i < r.lists[d].length(); ++i) {
                const int c = r.lists[d][i];
                listed.insert(c);
                EXPECT_NE(r.table[c], -1) << c;
            }
        for (unsigned c = 0; c < r.table.length(); ++c) {
            if (!listed.count(int(c))) {
                EXPECT_EQ(r.table[c], -1) << c;
            }
        }
    }
};

TEST_F(loops_walk, EdgeInTheMiddleOfAGridGivesItsRingAndLoop) {
    const MDagPath grid = build(gridFaces(4, 4));
    const int start = edge(grid, 11, 12);
    const Walk r = walk(grid, kZemEdge, start);
    // The ring: edges (1, j)-(2, j) of every row, two each way.
    std::vector<Pair> down = {{6, 7}, {1, 2}}, up = {{16, 17}, {21, 22}};
    std::vector<Pair> ring0 = pairs(grid, r.lists[0]), ring2 = pairs(grid, r.lists[2]);
    if (ring0 != down) std::swap(down, up);
    EXPECT_EQ(ring0, down);
    EXPECT_EQ(ring2, up);
    // The loop: row 2 of 4 edges, one to the left of the start and two to the right.
    std::vector<Pair> left = {{10, 11}}, right = {{12, 13}, {13, 14}};
    std::vector<Pair> loop1 = pairs(grid, r.lists[1]), loop3 = pairs(grid, r.lists[3]);
    if (loop1 != left) std::swap(left, right);
    EXPECT_EQ(loop1, left);
    EXPECT_EQ(loop3, right);
    EXPECT_EQ(meets(r), (Ints{-1, -1, -1, -1}));
    ASSERT_EQ(r.table.length(), 40u);
    EXPECT_EQ(r.table[start], -1);
    for (int d = 0; d < 4; ++d)
        for (unsigned i = 0; i < r.lists[d].length(); ++i) EXPECT_EQ(r.table[r.lists[d][i]], d);
    expectTableMatches(r);
}

TEST_F(loops_walk, LargeGridWalksRunEdgeToEdge) {
    const int n = 80;  // 6400 quads
    const MDagPath grid = build(gridFaces(n, n));
    const int row = n / 2, column = n / 2;
    const int v = row * (n + 1) + column;
    const Walk r = walk(grid, kZemEdge, edge(grid, v, v + 1));
    EXPECT_EQ(r.lists[0].length() + r.lists[2].length() + 1, unsigned(n + 1));  // the ring spans every row
    EXPECT_EQ(r.lists[1].length() + r.lists[3].length() + 1, unsigned(n));      // the loop spans the row
    EXPECT_EQ(meets(r), (Ints{-1, -1, -1, -1}));
    expectTableMatches(r);
    const Walk f = walk(grid, kZemFace, row * n + column);
    EXPECT_EQ(f.lists[0].length() + f.lists[2].length() + 1, unsigned(n));
    EXPECT_EQ(f.lists[1].length() + f.lists[3].length() + 1, unsigned(n));
}

TEST_F(loops_walk, ClosedRingAroundACylinderListsEveryRungOnce) {
    const MDagPath cylinder = build(cylinderFaces(8, 1));
    const Walk r = walk(cylinder, kZemEdge, edge(cylinder, 0, 8));
    EXPECT_EQ(r.lists[0].length(), 4u);
    EXPECT_EQ(r.lists[2].length(), 3u);
    std::multiset<Pair> rungs;
    rungs.insert(Pair{0, 8});
    for (int d : {0, 2})
        for (const Pair& p : pairs(cylinder, r.lists[d])) rungs.insert(p);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(rungs.count(Pair{k, k + 8}), 1u) << k;
    // Rungs share no vertices, so the halves of a ring record no meeting.
    EXPECT_EQ(meets(r), (Ints{-1, -1, -1, -1}));
}

TEST_F(loops_walk, BorderLoopOfACylinderMeetsItself) {
    const MDagPath cylinder = build(cylinderFaces(8, 1));
    const Walk r = walk(cylinder, kZemEdge, edge(cylinder, 0, 1));
    EXPECT_EQ(sizes(r), (Ints{1, 4, 0, 3}));
    EXPECT_EQ(meets(r), (Ints{-1, 4, -1, 3}));
    EXPECT_EQ(pairs(cylinder, r.lists[0]), (std::vector<Pair>{{8, 9}}));
    std::set<Pair> border = {{0, 1}};
    for (int d : {1, 3})
        for (const Pair& p : pairs(cylinder, r.lists[d])) EXPECT_TRUE(border.insert(p).second);
    EXPECT_EQ(border.size(), 8u);
    for (const Pair& p : border) EXPECT_LT(p.second, 8);  // all on the bottom ring
}

TEST_F(loops_walk, FaceLoopAroundACylinderMeetsItself) {
    const MDagPath cylinder = build(cylinderFaces(8, 1));
    const Walk r = walk(cylinder, kZemFace, 0);
    EXPECT_EQ(sizes(r), (Ints{4, 0, 3, 0}));
    EXPECT_EQ(meets(r), (Ints{4, -1, 3, -1}));
    std::set<int> faces = {0};
    for (int d : {0, 2})
        for (int f : ints(r.lists[d])) EXPECT_TRUE(faces.insert(f).second);
    EXPECT_EQ(faces.size(), 8u);
    expectTableMatches(r);
}

TEST_F(loops_walk, VertexLoopAroundACylinderMeetsItself) {
    const MDagPath cylinder = build(cylinderFaces(8, 2));
    const Walk r = walk(cylinder, kZemVertex, 8);  // ring 1, column 0: valence 4
    // One loop runs around ring 1 (4 and 3 entries, meeting), the other up and down to the borders.
    const int around = r.lists[0].length() + r.lists[2].length() == 7 ? 0 : 1;
    EXPECT_EQ(r.lists[around].length(), 4u);
    EXPECT_EQ(r.lists[around + 2].length(), 3u);
    EXPECT_EQ(r.meets[around], 4);
    EXPECT_EQ(r.meets[around + 2], 3);
    std::set<int> ring = {8};
    for (int d : {around, around + 2})
        for (int v : ints(r.lists[d])) EXPECT_TRUE(ring.insert(v).second);
    EXPECT_EQ(ring, (std::set<int>{8, 9, 10, 11, 12, 13, 14, 15}));
    std::set<int> across = {ints(r.lists[1 - around])[0], ints(r.lists[3 - around])[0]};
    EXPECT_EQ(across, (std::set<int>{0, 16}));
    EXPECT_EQ(r.lists[1 - around].length() + r.lists[3 - around].length(), 2u);
    expectTableMatches(r);
}

TEST_F(loops_walk, VertexInAGridWalksFourStraightLines) {
    const MDagPath grid = build(gridFaces(4, 4));
    const Walk r = walk(grid, kZemVertex, 12);
    const std::set<Ints> lines = {{13, 14}, {11, 10}, {7, 2}, {17, 22}};
    std::set<Ints> got;
    for (int d = 0; d < 4; ++d) got.insert(ints(r.lists[d]));
    EXPECT_EQ(got, lines);
    // Opposite lists lie on one line through the start.
    const std::set<Ints> across = {ints(r.lists[0]), ints(r.lists[2])};
    EXPECT_TRUE(across == (std::set<Ints>{{13, 14}, {11, 10}}) ||
                across == (std::set<Ints>{{7, 2}, {17, 22}}));
    EXPECT_EQ(meets(r), (Ints{-1, -1, -1, -1}));
}

TEST_F(loops_walk, BorderQuadRunsInwardAndSideways) {
    FaceList g = gridFaces(4, 4);
    std::copy_n(std::vector<int>{7, 6, 1, 2}.begin(), 4, g.connects.begin() + 4);  // inner side first
    const MDagPath grid = build(g);
    const Walk r = walk(grid, kZemFace, 1);
    EXPECT_EQ(ints(r.lists[0]), (Ints{5, 9, 13}));
    EXPECT_EQ(ints(r.lists[1]), (Ints{0}));
    EXPECT_EQ(ints(r.lists[2]), (Ints{}));
    EXPECT_EQ(ints(r.lists[3]), (Ints{2, 3}));
    EXPECT_EQ(meets(r), (Ints{-1, -1, -1, -1}));
    expectTableMatches(r);
}

TEST_F(loops_walk, ARingStopsAtATriangle) {
    // Two quads side by side with a triangle on top of the first: the ring from the edge between the
    // first quad and the triangle crosses the quad only.
    FaceList m;
    for (double p : {0., 0., 0., 1., 0., 0., 2., 0., 0., 0., 0., -1., 1., 0., -1., 2., 0., -1., .5, 0., -2.})
        m.xyz.push_back(p);
    m.face({0, 1, 4, 3});
    m.face({1, 2, 5, 4});
    m.face({3, 4, 6});
    const MDagPath mesh = build(m);
    const Walk r = walk(mesh, kZemEdge, edge(mesh, 3, 4));
    EXPECT_EQ(pairs(mesh, r.lists[0]), (std::vector<Pair>{{0, 1}}));
    EXPECT_EQ(r.lists[2].length(), 0u);
}

// A loop walking into the centre of a fan of n quads: through it at valence 4, stopped at 3 and 5.
TEST_F(loops_walk, ALoopStopsAtValenceThreeOrFive) {
    struct Case {
        int valence;
        std::vector<Pair> loop;
    } cases[] = {
        {3, {{0, 1}}},
        {4, {{0, 1}, {0, 5}}},
        {5, {{0, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.valence);
        const MDagPath pole = build(poleFaces(c.valence));
        const int x = 2 * c.valence + 1;
        const Walk r = walk(pole, kZemEdge, edge(pole, 1, x));
        EXPECT_EQ(pairs(pole, r.lists[1]), c.loop);
        EXPECT_EQ(r.lists[3].length(), 0u);
    }
}

TEST_F(loops_walk, TooManyNeighboursOrSidesGiveNothing) {
    const MDagPath pentagon = build(pentagonFaces());
    const MDagPath pole = build(poleFaces(5));
    struct Case {
        const char* what;
        MDagPath mesh;
        int kind, start;
    } cases[] = {
        {"a face of five sides and neighbours", pentagon, kZemFace, 0},
        {"a vertex of five neighbours", pole, kZemVertex, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Walk r = walk(c.mesh, c.kind, c.start);
        EXPECT_EQ(sizes(r), (Ints{0, 0, 0, 0}));
        EXPECT_EQ(meets(r), (Ints{-1, -1, -1, -1}));
        for (unsigned i = 0; i < r.table.length(); ++i) EXPECT_EQ(r.table[i], -1);
    }
}

}  // namespace
