// A cut is made as it is drawn, or its point is refused when it is placed, with the reason: a point
// after which Enter's cut could not be made (a face point that would end the cut where it came
// from), a cut along existing edges, across a concave face's gap, across itself, or across the seam;
// under symmetry, a cut whose points lack their mirror images is not made.
#include <maya/MFnMesh.h>
#include <mayasim/scene.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "cutTestSupport.h"
#include "mesh_soundness.h"
#include "split/cutPathCheck.h"
#include "split/cutSplitCommand.h"

namespace {

using cuttest::countOf;
using cuttest::CutPlaneView;

const char* const kCannotSplit = "// Warning: ZEM: The faces cannot be split along this cut.";

void densePlane(CutPlaneView& t, int port) {
    t.mel("delete pPlane1; polyPlane -n pPlane1 -w 10 -h 10 -sx 20 -sy 20; select -cl; hilite pPlane1");
    ASSERT_TRUE(mayasim::setViewPortSize("modelPanel1", port, port));
}

// ---- a point after which the cut could not be made

struct RefusedEndCase {
    const char* name;
    std::function<void(CutPlaneView&)> scene;
    std::vector<std::pair<int, int>> placed;
    int x, y;  // the refused click
};

const RefusedEndCase kRefusedEndCases[] = {
    // Edge 10, the centre vertex, then inside the face beyond it, nearest that vertex.
    {"BesideAVertexClickedOnTheWay", [](CutPlaneView&) {}, {{183, 166}, {200, 200}}, 215, 215},
    // Down a diagonal of the dense grid through its vertices, then inside the face past the last one.
    {"PastTheVertexALongDiagonalRanThrough",
     [](CutPlaneView& t) { densePlane(t, 800); },
     {{464, 384}},
     436,
     356},
};

class CutRefusedEnd : public CutPlaneView, public ::testing::WithParamInterface<RefusedEndCase> {};

TEST_P(CutRefusedEnd, IsRefusedWhenPlacedAndEnterCutsWhatIsPlaced) {
    const RefusedEndCase& c = GetParam();
    c.scene(*this);
    const meshcheck::MeshState plane = meshcheck::meshState("pPlane1");
    for (const auto& at : c.placed) click(at.first, at.second);
    const size_t placed = cut().workPath.points.size();
    ASSERT_GE(placed, 1u);
    const bool cutsSomething = !cutsNothing(cut().workPath);
    hoverAt(static_cast<short>(c.x), static_cast<short>(c.y));
    EXPECT_EQ(cursor(), 263);
    click(c.x, c.y);
    EXPECT_EQ(cut().workPath.points.size(), placed);
    EXPECT_TRUE(shown(kCannotSplit));

    lines.clear();
    key("Return");
    const std::string text = allIdle();
    EXPECT_FALSE(cutComplained()) << text;
    EXPECT_EQ(countOf(text, "catch(`vlPolySplit "), cutsSomething ? 1 : 0) << text;
    if (!cutsSomething) return;
    const meshcheck::MeshState cutMesh = meshcheck::meshState("pPlane1");
    EXPECT_GT(cutMesh.faces, plane.faces);
    EXPECT_TRUE(meshcheck::soundMesh(cutMesh, 1));
    EXPECT_TRUE(meshcheck::undoRestores("pPlane1", plane));
    eval("redo");
    EXPECT_TRUE(meshcheck::sameMesh(cutMesh, meshcheck::meshState("pPlane1")));
}

INSTANTIATE_TEST_SUITE_P(Rows, CutRefusedEnd, ::testing::ValuesIn(kRefusedEndCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Cuts down lines through a vertex of the dense grid, ending a few pixels past it or farther: each is
// either refused when its end is placed, or Enter cuts it without an error.
TEST_F(CutPlaneView, EveryCutThroughAVertexIsMadeAsPlacedOrRefused) {
    densePlane(*this, 800);
    const meshcheck::MeshState plane = meshcheck::meshState("pPlane1");
    // Vertices at whole pixels: 266.7 + 13.3i for i = 1, 4, 7, ...
    const int through[] = {320, 360, 400, 440, 480};
    const int directions[][2] = {{1, 1}, {1, 2}, {2, 1}, {1, -1}, {-1, 2}, {2, -1}, {1, 3}, {3, 1}};
    unsigned seed = 7;
    auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    int cuts = 0, refused = 0;
    for (int n = 0; n < 60; ++n) {
        const int vx = through[next(5)], vy = through[next(5)];
        const unsigned d = next(8);
        int a = directions[d][0], b = directions[d][1];
        if (next(2)) a = -a, b = -b;
        const int k = 8 + static_cast<int>(next(20));
        const double along = (3 + next(6)) / std::sqrt(a * a + b * b);
        const int px = vx - k * a, py = vy - k * b;
        const int qx = vx + static_cast<int>(std::lround(along * a)),
                  qy = vy + static_cast<int>(std::lround(along * b));
        if (px < 270 || px > 530 || py < 270 || py > 530) continue;
        const std::string name = std::to_string(px) + " " + std::to_string(py) + " to " + std::to_string(qx) +
                                 " " + std::to_string(qy);
        lines.clear();
        play("wait 300\n");
        click(px, py);
        play("wait 300\n");
        click(qx, qy);
        if (shown(kCannotSplit)) ++refused;
        lines.clear();
        key("Return");
        const std::string text = allIdle();
        EXPECT_FALSE(cutComplained()) << name << "\n" << text;
        if (text.empty()) continue;
        ++cuts;
        EXPECT_TRUE(meshcheck::soundMesh("pPlane1", 1)) << name;
        EXPECT_TRUE(meshcheck::undoRestores("pPlane1", plane)) << name;
    }
    EXPECT_GT(cuts, 30);
    EXPECT_GT(refused, 0);
}

// ---- each refusal says its own reason

struct RefusalCase {
    const char* name;
    std::function<void(CutPlaneView&)> scene;
    std::vector<std::pair<int, int>> placed;
    int x, y;  // the refused click
    const char* reason;
};

const char* const kAlongEdge = "The cut would run along an existing edge, where there is nothing to cut.";
const char* const kLeavesFace = "A straight cut to this point would leave the face.";

const RefusalCase kRefusalCases[] = {
    {"AlongOneGridLine", [](CutPlaneView&) {}, {{150, 167}}, 250, 167, kAlongEdge},
    // From rim to rim across the cap's centre, which the cap's triangles meet at.
    {"RimToRimThroughACylinderCapsCentre",
     [](CutPlaneView& t) {
         t.mel("delete pPlane1; polyCylinder -r 3 -h 6 -sx 8 -sy 1; select -cl; hilite pCylinder1");
     },
     {{240, 200}},
     160,
     200,
     kAlongEdge},
    // A U-shaped face, from one arm's outer edge straight across the gap to the other's.
    {"AcrossAConcaveFacesGap",
     [](CutPlaneView& t) {
         const std::string obj = t.folder() + "/notch.obj";
         std::ofstream(obj) << "o notch\nv -3 0 -3\nv -3 0 3\nv -1 0 3\nv -1 0 -1\nv 1 0 -1\nv 1 0 3\n"
                               "v 3 0 3\nv 3 0 -3\nf 1 2 3 4 5 6 7 8\n";
         t.mel("delete pPlane1; file -i \"" + obj + "\"; select -cl; hilite notch");
     },
     {{160, 200}},
     240,
     200,
     kLeavesFace},
    // Down column 1, right along row 2, then back left across the first segment.
    {"AcrossItsOwnPath",
     [](CutPlaneView&) {},
     {{183, 166}, {183, 233}, {250, 200}},
     150,
     210,
     "The cut would cross itself."},
    {"OverTheSeamWithSymmetryOn",
     [](CutPlaneView& t) { t.enableSeamSymmetry(); },
     {{183, 166}},
     217,
     233,
     "With symmetry on, a cut stays on one side of the seam."},
    {"AfterWhichTheFacesCannotBeSplit",
     [](CutPlaneView&) {},
     {{183, 166}, {200, 200}},
     215,
     215,
     "The faces cannot be split along this cut."},
};

class CutRefusal : public CutPlaneView, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(CutRefusal, SaysItsOwnReason) {
    const RefusalCase& c = GetParam();
    c.scene(*this);
    for (const auto& at : c.placed) click(at.first, at.second);
    const size_t placed = cut().workPath.points.size();
    ASSERT_GE(placed, c.placed.size());
    lines.clear();
    click(c.x, c.y);
    EXPECT_EQ(cut().workPath.points.size(), placed);
    int warnings = 0;
    for (const std::string& line : lines) warnings += line.rfind("// Warning: ZEM: ", 0) == 0;
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(shown(std::string("// Warning: ZEM: ") + c.reason));
}

INSTANTIATE_TEST_SUITE_P(Rows, CutRefusal, ::testing::ValuesIn(kRefusalCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- through a seam edge under symmetry

// Edge 10, the seam edge 15, then row 3: the cut touches the seam on edge 15 and its mirror image
// meets it there. The mirror image names edge 15 as the first command leaves it (up to the new
// vertex), so the seam gets one vertex, not two.
TEST_F(CutPlaneView, ACutThroughASeamEdgeAndItsMirrorImageShareOneSeamPoint) {
    ASSERT_TRUE(enableSeamSymmetry());
    click(183, 166);
    click(200, 183);
    click(183, 233);
    key("Return");
    const std::string text = allIdle();
    EXPECT_EQ(countOf(text, "catch(`vlPolySplit "), 2) << text;
    EXPECT_EQ(countOf(text, " -ep 15 1 "), 1) << text;
    EXPECT_FALSE(cutComplained()) << text;
    // Four new vertices on the left, three mirrored on the right and the shared one on the seam.
    EXPECT_EQ(polyCount("v"), "32");
    EXPECT_TRUE(meshcheck::mirroredAcrossX(meshcheck::meshState("pPlane1")));
    hoverAt(30, 30);
    EXPECT_TRUE(symmetryOn());
}

// ---- a cut without its mirror image under symmetry

// The command is the one way into a split for every door: given one half of a cut on the symmetry
// mesh, it makes nothing and says why; given the half with its mirror image, it cuts both.
TEST_F(CutPlaneView, UnderSymmetryOneHalfOfACutIsNotMadeWithoutItsMirrorImage) {
    ASSERT_TRUE(enableSeamSymmetry());
    const meshcheck::MeshState plane = meshcheck::meshState("pPlane1");
    click(183, 166);
    click(183, 233);
    const SplitPath half = cut().workPath;
    ASSERT_GE(half.points.size(), 2u);
    lines.clear();
    cutSplitCommand({half}, nullptr);
    EXPECT_EQ(countOf(allIdle(), "vlPolySplit "), 0);
    EXPECT_TRUE(
        shown("// Warning: ZEM: The cut was not made. With symmetry on, the cut would not be the same "
              "on both sides of the seam."));
    EXPECT_TRUE(meshcheck::sameMesh(plane, meshcheck::meshState("pPlane1")));

    lines.clear();
    std::vector<SplitPath> both;
    finalizeCutPaths(cut(), half, both, true);
    cutSplitCommand(both, nullptr);
    const std::string text = allIdle();
    EXPECT_EQ(countOf(text, "catch(`vlPolySplit "), 2) << text;
    EXPECT_FALSE(cutComplained()) << text;
    EXPECT_TRUE(meshcheck::mirroredAcrossX(meshcheck::meshState("pPlane1")));
}

}  // namespace
