// Which places a cut reaches from its last point, played in the top view: every place on a dense mesh
// whatever the view's size, and no place across the gap of a concave face.
#include <maya/MFnMesh.h>
#include <maya/MSelectionList.h>
#include <mayasim/scene.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "cutTestSupport.h"
#include "mesh_soundness.h"
#include "split/cutPath.h"

namespace {

using cuttest::countOf;
using cuttest::CutModeTest;

// A 20 x 20 plane of 10 x 10 units: in a 400 x 400 top view a face is 6.7 pixels wide, vertex
// (i, j) at pixel (133.3 + 6.67i, 133.3 + 6.67j).
class CutDense : public CutModeTest {
  protected:
    void SetUp() override {
        CutModeTest::SetUp();
        eval("delete pPlane1");
        eval("polyPlane -n pPlane1 -w 10 -h 10 -sx 20 -sy 20");
        eval("select -cl; hilite pPlane1");
        MSelectionList list;
        list.add("pPlane1");
        list.getDagPath(0, shape);
        shape.extendToShape();
        ASSERT_TRUE(mayasim::setViewPortSize("modelPanel1", 400, 400));
        trackCursor(0, 0);
    }
    void click(int x, int y) {
        const std::string at = std::to_string(x) + " " + std::to_string(y);
        play("press " + at + " left\nrelease " + at + "\n");
    }
    // Where a view of `size` pixels shows the place that pixel (x, y) of the 400-pixel view shows.
    static void scaled(int size, int x, int y, short& sx, short& sy) {
        sx = static_cast<short>(std::lround(size / 2.0 + (x - 200) * size / 400.0));
        sy = static_cast<short>(std::lround(size / 2.0 + (y - 200) * size / 400.0));
    }
};

// Starts of an edge, a vertex, a face and an edge near a vertex; the target (152, 216) is the vertical
// edge of column 3 between rows 12 and 13, near its middle.
struct DenseCase {
    const char* name;
    int x, y;
};

const DenseCase kDenseCases[] = {
    {"FromAnEdge", 135, 141},
    {"FromAVertex", 141, 147},
    {"FromAFace", 144, 150},
    {"FromAnEdgePassingAVertex", 171, 153},
};

class CutDenseStart : public CutDense, public ::testing::WithParamInterface<DenseCase> {};

TEST_P(CutDenseStart, ReachesTheTargetAndCuts) {
    const meshcheck::MeshState plane = meshcheck::meshState("pPlane1");
    const zemHitRecord target = hitAt(152, 216);
    ASSERT_TRUE(target.valid);
    ASSERT_EQ(target.kind, 538);
    click(GetParam().x, GetParam().y);
    ASSERT_FALSE(cut().workPath.points.empty());
    const size_t placed = cut().workPath.points.size();
    click(152, 216);
    ASSERT_GT(cut().workPath.points.size(), placed) << "the target was refused";
    EXPECT_EQ(cut().workPath.points.back().kind, 538);
    EXPECT_EQ(cut().workPath.points.back().index, target.index);
    play("key Return down\nkey Return up\n");
    const std::vector<std::string> posted = runIdle();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(countOf(posted[0], "catch(`vlPolySplit "), 1) << posted[0];
    const meshcheck::MeshState cutMesh = meshcheck::meshState("pPlane1");
    EXPECT_GT(cutMesh.faces, plane.faces);
    EXPECT_TRUE(meshcheck::soundMesh(cutMesh, 1));
    EXPECT_TRUE(meshcheck::undoRestores("pPlane1", plane));
}

INSTANTIATE_TEST_SUITE_P(Rows, CutDenseStart, ::testing::ValuesIn(kDenseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// From every start on a grid across the plane, in views of two sizes, the target is reached unless
// the start lies on the target's own column line, where the cut would run along edges.
TEST_F(CutDense, EveryStartReachesTheTargetInAnyViewSize) {
    for (int size : {400, 800}) {
        ASSERT_TRUE(mayasim::setViewPortSize("modelPanel1", size, size));
        short tx = 0, ty = 0;
        scaled(size, 152, 216, tx, ty);
        const zemHitRecord target = hitAt(tx, ty);
        ASSERT_TRUE(target.valid && target.kind == 538) << size;
        int tried = 0;
        for (int x = 135; x < 266; x += 9)
            for (int y = 135; y < 266; y += 7) {
                short sx = 0, sy = 0;
                scaled(size, x, y, sx, sy);
                cut().workPath = SplitPath();
                const zemHitRecord start = hitAt(sx, sy);
                if (!start.valid || computeCutPath(cut(), start, cut().workPath, true) != 1) continue;
                if (std::fabs(cut().workPath.points.back().position.x - target.edgePoint.x) < 1e-6) continue;
                ++tried;
                EXPECT_NE(computeCutPath(cut(), hitAt(tx, ty), cut().workPath, false), 0)
                    << size << " x " << size << " view, from (" << x << ", " << y << ")";
            }
        EXPECT_GT(tried, 250) << size;
    }
}

// ---- a concave face

class CutConcave : public cuttest::CutNotchFace {
  protected:
    void clicks(const std::vector<std::pair<int, int>>& at) {
        for (const auto& p : at) click(p.first, p.second);
    }
    bool warned() const { return said("ZEM: A straight cut to this point would leave the face."); }
};

struct AcrossTheGapCase {
    const char* name;
    int x, y;  // the target, from the left arm's outer edge at (120, 140)
};

const AcrossTheGapCase kAcrossTheGapCases[] = {
    {"TheOtherArmsOuterEdge", 180, 140},
    {"TheOtherArmsInnerEdge", 160, 140},
    {"APlaceInsideTheOtherArm", 170, 140},
};

class CutAcrossTheGap : public CutConcave, public ::testing::WithParamInterface<AcrossTheGapCase> {};

TEST_P(CutAcrossTheGap, IsRefusedWithAMessage) {
    clicks({{120, 140}});
    ASSERT_EQ(cut().workPath.points.size(), 1u);
    trackCursor(static_cast<short>(GetParam().x), static_cast<short>(GetParam().y));
    cut().hover(static_cast<short>(GetParam().x), static_cast<short>(GetParam().y), false);
    EXPECT_EQ(cursor(), 263);
    EXPECT_FALSE(warned()) << "hovering says it with the cursor only";
    clicks({{GetParam().x, GetParam().y}});
    EXPECT_EQ(cut().workPath.points.size(), 1u);
    EXPECT_TRUE(warned());
    play("key Return down\nkey Return up\n");
    EXPECT_TRUE(runIdle().empty());
    EXPECT_EQ(eval("polyEvaluate -v -e -f notch"), "8 8 1");
}

INSTANTIATE_TEST_SUITE_P(Rows, CutAcrossTheGap, ::testing::ValuesIn(kAcrossTheGapCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CutConcave, ACutAroundTheGapThroughThePointsPlacedInsideIsMade) {
    const meshcheck::MeshState notch = meshcheck::meshState("notch");
    clicks({{120, 140}, {150, 172}, {180, 140}});
    EXPECT_FALSE(warned());
    ASSERT_EQ(cut().workPath.points.size(), 3u);
    play("key Return down\nkey Return up\n");
    const std::vector<std::string> posted = runIdle();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(eval("polyEvaluate -f notch"), "2");
    EXPECT_TRUE(meshcheck::soundMesh("notch", 1));
    EXPECT_TRUE(meshcheck::undoRestores("notch", notch));
}

// A placed point dragged where the cut could not be made from it (into the gap) stops at the last
// place it could: the cut around the gap is made with it there.
struct GapDragCase {
    const char* name;
    const char* drag;  // from the cut around the gap placed by clicks
};

const GapDragCase kGapDragCases[] = {
    {"TheMiddleFacePointUpIntoTheGap",
     "press 150 172 left\ndrag 150 170\ndrag 150 166\ndrag 150 160\ndrag 150 150\nrelease 150 150\n"},
    {"TheLastEdgePointUpItsEdge",
     "press 180 140 left\ndrag 180 136\ndrag 180 130\ndrag 180 124\nrelease 180 124\n"},
    {"TheLastPointByAMiddleDrag", "press 60 60 middle\ndrag 60 56\ndrag 60 50\ndrag 60 44\nrelease 60 44\n"},
};

class CutGapDrag : public CutConcave, public ::testing::WithParamInterface<GapDragCase> {};

TEST_P(CutGapDrag, StopsAtTheLastPlaceTheCutReaches) {
    const meshcheck::MeshState notch = meshcheck::meshState("notch");
    clicks({{120, 140}, {150, 172}, {180, 140}});
    ASSERT_EQ(cut().workPath.points.size(), 3u);
    std::string drag = GetParam().drag;
    const size_t release = drag.find("release");
    play(drag.substr(0, release));
    EXPECT_EQ(cursor(), 263) << "the last step is out of reach";
    play(drag.substr(release));
    play("key Return down\nkey Return up\n");
    const std::vector<std::string> posted = runIdle();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(eval("polyEvaluate -f notch"), "2");
    EXPECT_TRUE(meshcheck::soundMesh("notch", 1));
    // Both faces lie within the U's outline, neither across the gap.
    EXPECT_TRUE(cuttest::flatFacesCover("notch", 28));
    EXPECT_TRUE(meshcheck::undoRestores("notch", notch));
}

INSTANTIATE_TEST_SUITE_P(Rows, CutGapDrag, ::testing::ValuesIn(kGapDragCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
