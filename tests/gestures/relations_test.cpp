// The fuzzer's relations without a session: meshes compared up to vertex order, the raw merge a
// refused weld is judged by, and the relation blocks the generator writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <sstream>

#include "fixtures.h"
#include "meshCompare.h"
#include "relationBlocks.h"

namespace {

using gesturecheck::mergedVertices;
using gesturecheck::mirrorVertexMap;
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
    bool laidOver;   // two faces at the merged vertex lie on top of each other along an edge
};

TEST(gesture_relations, ARefusedMergeIsJudgedByWhatItWouldLeave) {
    const std::vector<MergeCase> cases = {
        // Two pieces a quad apart, the right one's lower-left corner onto the left one's lower-right:
        // they meet at one vertex, two fans there, which is sound.
        {"pieces joined at a corner", row(3, {1}), 2, 1, 2, false, false, false},
        {"a side collapsed", row(2), 0, 1, 2, false, false, false},
        // The middle vertices of the top and bottom rows: the edges at the centre would lie on four faces.
        {"across the centre", grid(), 1, 7, 4, true, true, false},
        // Two opposite corners of one quad: the quad would name a corner twice.
        {"a quad's opposite corners", row(1), 0, 3, 1, true, true, true},
        // The centre of a 4 x 4 plane onto a far corner: a pinch at the corner, which alone is sound, but
        // the faces around the centre would stretch over their neighbours, one turned over onto another.
        {"the centre onto a far corner", grid(4), 12, 24, 16, false, true, true},
        // A border corner two steps along its border: its face folds onto the next one, both on the
        // edge from the target inwards. The faces' corners are sound, the geometry is not.
        {"a border corner two steps along", row(2), 3, 5, 2, false, true, true},
        // A border corner one step along: its face becomes a triangle beside its neighbour.
        {"a border corner one step along", row(2), 3, 4, 2, false, false, false},
    };
    for (const MergeCase& c : cases) {
        const MeshState merged = mergedVertices(c.mesh, c.source, c.target);
        EXPECT_EQ(merged.vertices, c.mesh.vertices - 1) << c.name;
        EXPECT_EQ(merged.faces, c.faces) << c.name;
        const std::string broken = refusalRuleBroken(merged);
        EXPECT_EQ(!broken.empty(), c.refusable) << c.name << ": " << broken;
        const std::string folded = gesturecheck::foldedByMerge(c.mesh, c.source, c.target);
        EXPECT_EQ(!folded.empty(), c.folded) << c.name << ": " << folded;
        const std::string laid =
            gesturecheck::faceLaidOverNeighbour(merged, c.target > c.source ? c.target - 1 : c.target);
        EXPECT_EQ(!laid.empty(), c.laidOver) << c.name << ": " << laid;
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

// The mirror image of a selection is found by position across x = 0: a seam vertex is its own, and a
// vertex with no vertex or two at its mirror image has none (the way with symmetry off is then not made).
TEST(gesture_relations, MirrorImagesAreFoundByPosition) {
    // A row of three points across the seam and one off it, at y = 1.
    const std::vector<double> row = {-1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 1, 0};
    struct Case {
        const char* name;
        std::vector<double> xyz;
        std::vector<int> map;
    };
    std::vector<double> rounded = row;
    rounded[6] += 1e-12;
    std::vector<double> moved = row;
    moved[6] += 1e-3;
    std::vector<double> twice = row;
    twice.insert(twice.end(), {1, 0, 1e-9});  // a second point at vertex 0's mirror image
    const std::vector<Case> cases = {
        {"mirrored pairs and a seam vertex", row, {2, 1, 0, -1}},
        {"a rounding apart", rounded, {2, 1, 0, -1}},
        {"one side moved", moved, {-1, 1, -1, -1}},
        {"two points at one mirror image", twice, {-1, 1, 0, -1, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(mirrorVertexMap(c.xyz), c.map) << c.name;
}

// The 4 x 4 plane as the top view shows it, mirrored about x = 200 (twice: 400): vertices row by row,
// faces, and the edges' middles, horizontal ones first.
Probe symmetricPlaneProbe() {
    Probe p;
    auto& top = p.byView["top"];
    for (int i = 0; i < 25; ++i) top.push_back({"pPlane1", 'v', i, 60 + 70 * (i % 5), 60 + 70 * (i / 5)});
    for (int i = 0; i < 16; ++i) top.push_back({"pPlane1", 'f', i, 95 + 70 * (i % 4), 95 + 70 * (i / 4)});
    for (int i = 0; i < 20; ++i) top.push_back({"pPlane1", 'e', i, 95 + 70 * (i % 4), 60 + 70 * (i / 4)});
    for (int i = 0; i < 20; ++i) top.push_back({"pPlane1", 'e', 20 + i, 60 + 70 * (i % 5), 95 + 70 * (i / 5)});
    p.meshes["pPlane1"] = {25, 40, 16};
    return p;
}

// The mirror twin: the way with symmetry off first (so that the block leaves symmetry on), then the
// one with symmetry on from the same selection, of one side and off the seam; the way with symmetry off
// asks for the mirror image or repeats each gesture mirrored about the seam.
TEST(gesture_relations, MirrorTwinsPlayTheWayWithSymmetryOffFirst) {
    const Probe probe = symmetricPlaneProbe();
    RelationPlace place;
    place.fixture = findFixture("planeSym");
    place.probe = &probe;
    place.view = "top";
    RelationMaker maker(11);
    std::map<std::string, int> edits;
    for (int n = 0; n < 300; ++n) {
        const std::vector<Step> steps = maker.block(place, "mirror");
        if (steps.empty()) continue;
        std::vector<std::string> words;  // the relation calls and symmetry switches, in order
        std::vector<std::string> selects[2];
        std::vector<std::pair<int, int>> presses[2], releases[2];
        std::string label[2];
        int way = 0;
        for (const Step& step : steps)
            for (const std::string& line : step.lines) {
                std::istringstream w(line);
                std::string a, b, c, d, e, f;
                w >> a >> b >> c >> d >> e >> f;
                if (a == "mel" && b == "gestureCheck") {
                    words.push_back(d == "mirror" ? "mirror " + e : d);
                    if (d == "way") label[way++] = f;
                    if (d == "back") selects[1].clear(), presses[1].clear();
                }
                if (line.find("zemCtx -dsm") != std::string::npos) words.push_back("off");
                if (line.find("zemCtx -sym") != std::string::npos) words.push_back("on");
                if (a == "press" && way < 2) presses[way].push_back({std::stoi(b), std::stoi(c)});
                if (a == "release" && way < 2) releases[way].push_back({std::stoi(b), std::stoi(c)});
                if (a == "mel" && b == "select" && c == "-r" && way < 2 && line.find("zemCtx") == std::string::npos) {
                    std::istringstream items(line.substr(line.find("-r") + 2));
                    for (std::string item; items >> item;) selects[way].push_back(item);
                }
            }
        ASSERT_EQ(way, 2);
        EXPECT_EQ(label[0].rfind("symmetry-off:", 0), 0u) << label[0];
        EXPECT_EQ(label[1], "symmetry-on:" + label[0].substr(13));
        ++edits[label[0].substr(13, label[0].find(':', 13) - 13)];
        // The order: mark, symmetry off, the way, back, symmetry on, the way, end; only the way with
        // symmetry off asks for mirror images.
        const auto at = [&](const std::string& word) {
            return std::find(words.begin(), words.end(), word) - words.begin();
        };
        EXPECT_EQ(words.front(), "mark");
        EXPECT_EQ(words.back(), "end");
        EXPECT_LT(at("off"), at("way"));
        EXPECT_LT(at("back"), at("on"));
        for (size_t k = 0; k < words.size(); ++k)
            if (words[k].rfind("mirror", 0) == 0) {
                EXPECT_LT(static_cast<long>(k), at("back")) << words[k];
            }
        // Both ways select the same components, all on one side of the seam.
        EXPECT_EQ(selects[0], selects[1]);
        int left = 0, right = 0;
        for (const std::string& item : selects[1]) {
            const char kind = item.find(".vtx[") != std::string::npos ? 'v' : item.find(".e[") != std::string::npos ? 'e' : 'f';
            const int index = std::stoi(item.substr(item.find('[') + 1));
            for (const ScreenPoint& q : probe.byView.at("top"))
                if (q.kind == kind && q.index == index) {
                    ++(2 * q.x < 400 ? left : right);
                    EXPECT_NE(q.x, 200) << item;
                }
        }
        EXPECT_TRUE(left == 0 || right == 0) << left << " left, " << right << " right";
        // Every press of the way with symmetry on is a press of the other way, which has its mirror
        // image (x to 400 - x) too.
        for (const auto& [x, y] : presses[1]) {
            EXPECT_NE(std::find(presses[0].begin(), presses[0].end(), std::make_pair(x, y)), presses[0].end());
            EXPECT_NE(std::find(presses[0].begin(), presses[0].end(), std::make_pair(400 - x, y)), presses[0].end());
            EXPECT_NE(2 * x, 400) << "a press on the seam";
        }
        EXPECT_EQ(presses[0].size(), 2 * presses[1].size());
        // A drag's mirror image goes the other way along x, but in the scale mode: a scale is its own
        // mirror image, and a scale drag's factor follows the cursor's way across the view.
        if (label[0].rfind("symmetry-off:drag:", 0) == 0) {
            ASSERT_EQ(presses[0].size(), 2u);
            ASSERT_EQ(releases[0].size(), 2u);
            const int dx = releases[0][0].first - presses[0][0].first;
            const int dy = releases[0][0].second - presses[0][0].second;
            const bool scale = label[0].rfind("symmetry-off:drag:scale:", 0) == 0;
            EXPECT_EQ(releases[0][1].first - presses[0][1].first, scale ? dx : -dx) << label[0];
            EXPECT_EQ(releases[0][1].second - presses[0][1].second, dy) << label[0];
            ++edits[scale ? "scale drag" : "other drag"];
        }
    }
    for (const char* edit : {"extrude", "bevel", "connect", "cut", "path", "weld", "delete", "typed", "drag",
                             "scale drag", "other drag"})
        EXPECT_GT(edits[edit], 0) << edit;
}

// A press takes the pre-selection the last hover left: two ways pressing at one pixel from different
// hovers may take different components (stacked edges, an edge beside a vertex). So does a Delete with
// nothing selected; the hover pauses after a button's release, so its moves come after a wait past
// that pause (a way may begin right after a release), with no button between.
TEST(gesture_relations, EveryPressAndDeleteOfATwinHoversItsPixelFirst) {
    const Probe plane = planeProbe(), symmetric = symmetricPlaneProbe();
    RelationMaker maker(5);
    for (const char* kind : {"door", "interrupt", "weld", "mirror"}) {
        const bool mirror = std::string(kind) == "mirror";
        RelationPlace place;
        place.fixture = findFixture(mirror ? "planeSym" : "plane");
        place.probe = mirror ? &symmetric : &plane;
        place.view = "top";
        int presses = 0, deletes = 0;
        for (int n = 0; n < 60; ++n) {
            std::vector<std::string> lines;
            for (const Step& step : maker.block(place, kind))
                lines.insert(lines.end(), step.lines.begin(), step.lines.end());
            bool waited = false;
            int moves = 0;
            for (size_t i = 0; i < lines.size(); ++i) {
                if (lines[i] == "wait 600") waited = true, moves = 0;
                if (lines[i].rfind("move ", 0) == 0) ++moves;
                if (lines[i].rfind("release ", 0) == 0) waited = false;
                if (lines[i] == "key Delete down") {
                    ++deletes;
                    EXPECT_TRUE(waited && moves >= 2) << kind << ": Delete " << deletes;
                    moves = 0;
                }
                if (lines[i].rfind("press ", 0) != 0) continue;
                ++presses;
                std::istringstream w(lines[i]);
                std::string word, x, y;
                w >> word >> x >> y;
                ASSERT_GE(i, 3u) << kind << ": " << lines[i];
                EXPECT_EQ(lines[i - 3], "wait 600") << kind << ": " << lines[i];
                EXPECT_EQ(lines[i - 2], "move " + x + " " + y) << kind << ": " << lines[i];
                EXPECT_EQ(lines[i - 1], "move " + x + " " + y) << kind << ": " << lines[i];
            }
        }
        EXPECT_GT(presses, 0) << kind;
        if (mirror) EXPECT_GT(deletes, 0);
    }
}

// Only a fixture with a seam has mirror twins.
TEST(gesture_relations, MirrorTwinsNeedASeam) {
    const Probe probe = symmetricPlaneProbe();
    RelationPlace place;
    place.fixture = findFixture("plane");
    place.probe = &probe;
    place.view = "top";
    RelationMaker maker(11);
    for (int n = 0; n < 20; ++n) EXPECT_TRUE(maker.block(place, "mirror").empty());
}

// The order twin's marquee: its box holds exactly the vertices the other ways select, and it starts
// off every vertex.
TEST(gesture_relations, TheOrderTwinsMarqueeTakesExactlyTheSelectedVertices) {
    const Probe probe = symmetricPlaneProbe();
    RelationPlace place;
    place.fixture = findFixture("plane");
    place.probe = &probe;
    place.view = "top";
    RelationMaker maker(7);
    int marquees = 0;
    for (int n = 0; n < 60; ++n) {
        std::vector<int> selected;
        std::vector<std::array<int, 2>> corners;
        bool marquee = false;
        for (const Step& step : maker.block(place, "order"))
            for (const std::string& line : step.lines) {
                std::istringstream w(line);
                std::string a, b, c;
                w >> a >> b >> c;
                if (a == "mel" && b == "select" && c == "-r")
                    for (std::string item; w >> item;) selected.push_back(std::stoi(item.substr(item.find('[') + 1)));
                if (line.find("way order after-marquee") != std::string::npos) marquee = true;
                if (step.note == "relation drag" && (a == "press" || a == "release"))
                    corners.push_back({std::stoi(b), std::stoi(c)});
            }
        if (!marquee) continue;
        ++marquees;
        ASSERT_EQ(corners.size(), 2u);
        std::sort(selected.begin(), selected.end());
        selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
        std::vector<int> inside;
        for (const ScreenPoint& p : probe.byView.at("top")) {
            if (p.kind != 'v') continue;
            EXPECT_GE(std::hypot(p.x - corners[0][0], p.y - corners[0][1]), 20) << "the press is on vertex " << p.index;
            if (p.x >= std::min(corners[0][0], corners[1][0]) && p.x <= std::max(corners[0][0], corners[1][0]) &&
                p.y >= std::min(corners[0][1], corners[1][1]) && p.y <= std::max(corners[0][1], corners[1][1]))
                inside.push_back(p.index);
        }
        std::sort(inside.begin(), inside.end());
        EXPECT_EQ(inside, selected);
    }
    EXPECT_GT(marquees, 0);
}

}  // namespace
