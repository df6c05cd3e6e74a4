// The fuzzer's relations without a session: meshes compared up to vertex order, the raw merge a
// refused weld is judged by, and the relation blocks the generator writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <sstream>

#include "fixtures.h"
#include "meshCompare.h"
#include "relationBlocks.h"

namespace {

using gesturecheck::mergedVertices;
using gesturecheck::refusalRuleBroken;
using gesturecheck::sameUpToVertexOrder;
using meshcheck::MeshState;
using namespace gesturefuzz;

MeshState meshOf(std::vector<std::array<double, 3>> points, std::vector<std::vector<int>> faces) {
    MeshState m;
    m.vertices = static_cast<int>(points.size());
    for (const auto& p : points) m.xyz.insert(m.xyz.end(), p.begin(), p.end());
    std::map<std::pair<int, int>, int> edges;
    for (const auto& f : faces) {
        m.counts.push_back(static_cast<int>(f.size()));
        for (size_t k = 0; k < f.size(); ++k) {
            m.connects.push_back(f[k]);
            edges[{std::min(f[k], f[(k + 1) % f.size()]), std::max(f[k], f[(k + 1) % f.size()])}] = 1;
        }
    }
    m.faces = static_cast<int>(faces.size());
    m.edges = static_cast<int>(edges.size());
    return m;
}

// A row of `n` unit quads in the plane z = 0, vertices along the bottom first, then the top.
MeshState row(int n, std::vector<int> without = {}) {
    std::vector<std::array<double, 3>> points;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c <= n; ++c) points.push_back({double(c), double(r), 0});
    std::vector<std::vector<int>> faces;
    for (int c = 0; c < n; ++c)
        if (std::find(without.begin(), without.end(), c) == without.end())
            faces.push_back({c, c + 1, n + 2 + c, n + 1 + c});
    return meshOf(points, faces);
}

// The n x n quads of a grid of unit squares, vertices row by row.
MeshState grid(int n = 2) {
    std::vector<std::array<double, 3>> points;
    for (int r = 0; r <= n; ++r)
        for (int c = 0; c <= n; ++c) points.push_back({double(c), double(r), 0});
    std::vector<std::vector<int>> faces;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            const int v = r * (n + 1) + c;
            faces.push_back({v, v + 1, v + n + 2, v + n + 1});
        }
    return meshOf(points, faces);
}

struct CompareCase {
    const char* name;
    MeshState actual;
    bool same;
};

TEST(gesture_relations, MeshesCompareUpToVertexOrder) {
    const MeshState expected = row(2);
    // The same two quads with the vertices numbered backwards, the faces the other way round and each
    // starting at another corner.
    MeshState renumbered = meshOf({{1, 1, 0}, {0, 1, 0}, {2, 1, 0}, {2, 0, 0}, {1, 0, 0}, {0, 0, 0}},
                                  {{3, 2, 0, 4}, {1, 5, 4, 0}});
    MeshState rounded = expected;
    rounded.xyz[3] += 1e-12;
    MeshState moved = expected;
    moved.xyz[3] += 1e-6;
    const MeshState flipped = meshOf({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 1, 0}},
                                     {{0, 3, 4, 1}, {1, 2, 5, 4}});
    const MeshState otherFaces = meshOf({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 1, 0}},
                                        {{0, 1, 5, 3}, {1, 2, 5}});
    const std::vector<CompareCase> cases = {
        {"the same mesh", expected, true},
        {"renumbered, faces reordered and rotated", renumbered, true},
        {"a point off by a rounding", rounded, true},
        {"a point moved", moved, false},
        {"a face turned over", flipped, false},
        {"other faces on the same points", otherFaces, false},
        {"another count", row(3), false},
    };
    for (const CompareCase& c : cases) {
        const std::string diff = sameUpToVertexOrder(expected, c.actual);
        EXPECT_EQ(diff.empty(), c.same) << c.name << ": " << diff;
    }
}

struct MergeCase {
    const char* name;
    MeshState mesh;
    int source, target;
    int faces;       // after the merge
    bool refusable;  // the merge breaks a rule of the faces' corners a refusal may stand on
    bool folded;     // a face turns over when the source moves onto the target
};

TEST(gesture_relations, ARefusedMergeIsJudgedByWhatItWouldLeave) {
    const std::vector<MergeCase> cases = {
        // Two pieces a quad apart, the right one's lower-left corner onto the left one's lower-right:
        // they meet at one vertex, two fans there, which is sound.
        {"pieces joined at a corner", row(3, {1}), 2, 1, 2, false, false},
        {"a side collapsed", row(2), 0, 1, 2, false, false},
        // The middle vertices of the top and bottom rows: the edges at the centre would lie on four faces.
        {"across the centre", grid(), 1, 7, 4, true, true},
        // Two opposite corners of one quad: the quad would name a corner twice.
        {"a quad's opposite corners", row(1), 0, 3, 1, true, true},
        // The centre of a 4 x 4 plane onto a far corner: a pinch at the corner, which alone is sound, but
        // the faces around the centre would stretch over their neighbours, one turned over.
        {"the centre onto a far corner", grid(4), 12, 24, 16, false, true},
    };
    for (const MergeCase& c : cases) {
        const MeshState merged = mergedVertices(c.mesh, c.source, c.target);
        EXPECT_EQ(merged.vertices, c.mesh.vertices - 1) << c.name;
        EXPECT_EQ(merged.faces, c.faces) << c.name;
        const std::string broken = refusalRuleBroken(merged);
        EXPECT_EQ(!broken.empty(), c.refusable) << c.name << ": " << broken;
        const std::string folded = gesturecheck::foldedByMerge(c.mesh, c.source, c.target);
        EXPECT_EQ(!folded.empty(), c.folded) << c.name << ": " << folded;
    }
    // The merged vertex keeps the target's point; later vertices move down one.
    const MeshState merged = mergedVertices(row(3, {1}), 2, 1);
    EXPECT_EQ(merged.xyz[3], 1.0);
    EXPECT_EQ(merged.xyz[6], 3.0);
}

Probe planeProbe() {
    Probe p;
    for (int i = 0; i < 25; ++i) {
        p.byView["top"].push_back({"pPlane1", 'v', i, 60 + 70 * (i % 5), 60 + 70 * (i / 5)});
        p.byView["top"].push_back({"pPlane1", 'f', i, 95 + 70 * (i % 4), 95 + 70 * (i / 4 % 4)});
    }
    for (int i = 0; i < 40; ++i) p.byView["top"].push_back({"pPlane1", 'e', i, 95 + 7 * i, 60 + 5 * i});
    p.meshes["pPlane1"] = {25, 40, 16};
    return p;
}

// Every twin plays its ways from one mark: the first way right after it, every later one after undoing
// back to it; each way ends with its result handed to the checker, and every press and key is let go.
TEST(gesture_relations, TwinsPlayEachWayFromTheirMark) {
    const Probe probe = planeProbe();
    RelationPlace place;
    place.fixture = findFixture("plane");
    place.probe = &probe;
    place.view = "top";
    RelationMaker maker(3);
    for (const char* kind : {"door", "order", "interrupt"})
        for (int n = 0; n < 20; ++n) {
            const std::vector<Step> steps = maker.block(place, kind);
            ASSERT_FALSE(steps.empty()) << kind;
            std::vector<std::string> marks;
            std::map<std::string, int> down;
            int ways = 0;
            for (const Step& step : steps)
                for (const std::string& line : step.lines) {
                    std::istringstream w(line);
                    std::string a, b, c, d, e;
                    w >> a >> b >> c >> d >> e;
                    if (a == "mel" && b == "gestureCheck") {
                        marks.push_back(d);
                        if (d == "way") {
                            ++ways;
                            EXPECT_EQ(e, kind);
                        }
                    }
                    if (a == "press") ++down["button " + d];
                    if (a == "release") --down["button " + d];
                    if (a == "key") down["key " + b] = c == "down";
                }
            for (const auto& [what, count] : down) EXPECT_EQ(count, 0) << kind << ": " << what << " still down";
            EXPECT_GE(ways, 2) << kind;
            ASSERT_FALSE(marks.empty());
            EXPECT_EQ(marks.front(), "mark") << kind;
            EXPECT_EQ(marks.back(), "end") << kind;
            // Between two ways, the undo back to the mark.
            std::string previous;
            for (const std::string& m : marks) {
                if (previous == "way" && m != "end") {
                    EXPECT_EQ(m, "back") << kind;
                }
                previous = m;
            }
        }
}

// The blocks that ask the checker about one action: each "asked" follows a "before" with the action's
// input between them.
TEST(gesture_relations, AskedActionsComeBetweenBeforeAndAsked) {
    const Probe probe = planeProbe();
    RelationPlace place;
    place.fixture = findFixture("plane");
    place.probe = &probe;
    place.view = "top";
    RelationMaker maker(5);
    std::map<std::string, int> asked;
    for (const char* kind : {"weld", "quad", "door", "order"})
        for (int n = 0; n < 30; ++n) {
            bool open = false;
            for (const Step& step : maker.block(place, kind))
                for (const std::string& line : step.lines) {
                    std::istringstream w(line);
                    std::string a, b, c, d, e;
                    w >> a >> b >> c >> d >> e;
                    if (a != "mel" || b != "gestureCheck") continue;
                    if (d == "before") open = true;
                    if (d == "asked") {
                        EXPECT_TRUE(open) << kind << ": " << line;
                        open = false;
                        ++asked[e];
                    }
                }
        }
    for (const char* what : {"weld", "quad", "enter", "entry"}) EXPECT_GT(asked[what], 0) << what;
}

}  // namespace
