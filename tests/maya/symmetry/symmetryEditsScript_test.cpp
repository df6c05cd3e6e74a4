// Symmetry on a 4 x 4 plane (seam x = 0, from edge 15) and a selection made outside the tool, with MEL
// or Maya's select tool: the selected vertices move and turn the way the user asks, whichever side
// they lie on, their counterparts follow mirrored, and the manipulator sits on the selection. Each edit
// is one undo step that puts the plane back exactly; redo gives the same result.
//
// Vertex i + 5j lies at (i - 2, 0, 2 - j): vertex 8 at (1, 0, 1) and its counterpart 6 at (-1, 0, 1),
// vertex 9 at (2, 0, 1) and its counterpart 5 at (-2, 0, 1).
#include <gtest/gtest.h>

#include <maya/M3dView.h>
#include <mayasim/host.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "mesh_soundness.h"
#include "pluginScriptTestSupport.h"

namespace {

using scripttest::PluginScriptTest;

// Where the gesture presses, in the top view, as the test works it out: "@" the manipulator's centre,
// "~" its mirror image over the other half, "^" a place off the plane clear of the handles. x is
// given in multiples of the centre's x.
struct PressPlace {
    char token;
    double xTimesCentre, xBeside, z;
};
const PressPlace kPressPlaces[] = {{'@', 1, 0, 1}, {'~', -1, 0, 1}, {'^', 0, 2.6, 0}};

struct SideCase {
    const char* name;
    const char* mode;       // move or rotate
    const char* selection;  // selected with MEL, or "click" with Maya's select tool on vertex 8
    double centreX;         // the manipulator's x once the selection is loaded (z is 1)
    const char* gesture;    // script lines; "@" stands for the centre's pixel, "@+40" 40 to the right
    // The vertices that move and where they end; the others stay. For a drag of 40 pixels along X: the
    // x of each point is the direction (+1 or -1) the vertex moves in.
    std::map<int, MPoint> moved;
    bool dragged = false;
};

void PrintTo(const SideCase& c, std::ostream* out) {
    *out << c.name;
}

class SymmetrySideEdits : public PluginScriptTest, public ::testing::WithParamInterface<SideCase> {
  protected:
    // The gesture with the pixels of its press places written in.
    std::string located(std::string gesture) {
        for (const PressPlace& place : kPressPlaces) {
            short x = 0, y = 0;
            M3dView::active3dView().worldToView(
                MPoint(place.xTimesCentre * GetParam().centreX + place.xBeside, 0, place.z), x, y);
            for (size_t at; (at = gesture.find(place.token)) != std::string::npos;) {
                size_t end = at + 1;
                int dx = 0;
                if (gesture.compare(end, 1, "+") == 0) {
                    size_t digits = 0;
                    dx = std::stoi(gesture.substr(end + 1), &digits);
                    end += 1 + digits;
                }
                gesture.replace(at, end - at, std::to_string(x + dx) + " " + std::to_string(y));
            }
        }
        return gesture;
    }
    // World units per pixel in the top view.
    static double unitsPerPixel() {
        short x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        M3dView::active3dView().worldToView(MPoint(0, 0, 0), x0, y0);
        M3dView::active3dView().worldToView(MPoint(1, 0, 0), x1, y1);
        return 1.0 / (x1 - x0);
    }
};

TEST_P(SymmetrySideEdits, MoveTheSelectionAsAskedAndMirrorItsCounterparts) {
    const SideCase& c = GetParam();
    play(
        std::string(
            "mel polyPlane -w 4 -h 4 -sx 4 -sy 4\nview top 300 300\nmel select -r pPlane1; FrameSelected\n") +
        "mel selectMode -component; selectType -vertex true\nmel setToolTo zemCtx1; zemOpt -e selType "
        "vertex\nidle\n" +
        "mel zemOpt -e manipType " + c.mode + "; zemOpt -e manipCoordSpace world\nidle\n" +
        "mel select -r pPlane1.e[15]; zemCtx -sym\nidle\n");
    if (std::string(c.selection) == "click") {
        short x = 0, y = 0;
        M3dView::active3dView().worldToView(MPoint(1, 0, 1), x, y);
        const std::string at = std::to_string(x) + " " + std::to_string(y);
        play("mel select -cl; setToolTo selectSuperContext\nidle\npress " + at + " left\nrelease " + at +
             "\nidle\nmel setToolTo zemCtx1\nidle\nmel zemOpt -e manipType " + c.mode + "\nidle\n");
    } else {
        play(std::string("mel select -r ") + c.selection + "\nidle\n");
    }
    if (std::string(c.selection) == "click") {
        ASSERT_EQ(eval("ls -sl"), "pPlane1.vtx[8]");
    }
    const std::vector<double> centre = numbers("zemCtx -q -mp");
    ASSERT_EQ(centre.size(), 3u);
    EXPECT_NEAR(centre[0], c.centreX, 1e-9);
    EXPECT_NEAR(centre[2], 1, 1e-9);

    const std::vector<MPoint> start = worldPoints("pPlane1");
    const meshcheck::MeshState before = meshcheck::meshState("pPlane1");
    const size_t steps = mayasim::undoIndex();
    output.clear();
    play(located(c.gesture));
    EXPECT_EQ(errorLines(), 0);
    std::vector<MPoint> expected = start;
    for (const auto& [vertex, p] : c.moved)
        expected[vertex] = c.dragged ? start[vertex] + MVector(p.x * 40 * unitsPerPixel(), 0, 0) : p;
    // A drag lands within half a pixel of the whole-pixel figure; its two vertices stay mirrored.
    const std::vector<MPoint> after = worldPoints("pPlane1");
    scripttest::expectPointsNear(after, expected, c.dragged ? unitsPerPixel() / 2 : 1e-9);
    if (c.dragged) {
        EXPECT_NEAR(after[8].x, -after[6].x, 1e-9);
    }

    EXPECT_EQ(mayasim::undoIndex(), steps + 1);
    const meshcheck::MeshState done = meshcheck::meshState("pPlane1");
    EXPECT_TRUE(meshcheck::undoRestores("pPlane1", before));
    eval("redo");
    EXPECT_TRUE(meshcheck::sameMesh(done, meshcheck::meshState("pPlane1")));
}

const SideCase kSideCases[] = {
    {"MelPositionOnSide2",
     "move",
     "pPlane1.vtx[8]",
     1,
     "mel zemCtx -e -mpx 1.5\n",
     {{8, MPoint(1.5, 0, 1)}, {6, MPoint(-1.5, 0, 1)}}},
    {"MelPositionOnSide1",
     "move",
     "pPlane1.vtx[6]",
     -1,
     "mel zemCtx -e -mpx -1.5\n",
     {{6, MPoint(-1.5, 0, 1)}, {8, MPoint(1.5, 0, 1)}}},
    {"TypedAbsolutePosition",
     "move",
     "pPlane1.vtx[8]",
     1,
     "numeric abs 1.5 . .\nidle\n",
     {{8, MPoint(1.5, 0, 1)}, {6, MPoint(-1.5, 0, 1)}}},
    {"SelectedWithMayasSelectTool",
     "move",
     "click",
     1,
     "mel zemCtx -e -mpx 1.5\n",
     {{8, MPoint(1.5, 0, 1)}, {6, MPoint(-1.5, 0, 1)}}},
    // The X handle active: a middle press anywhere drags along X; 40 pixels to the right.
    {"MiddleDragOfTheXHandle",
     "move",
     "pPlane1.vtx[8]",
     1,
     "mel zemOpt -e activeMoveHandle 1\npress @ middle\ndrag @+20\ndrag @+40\nrelease @+40\nidle\n",
     {{8, MPoint(1, 0, 0)}, {6, MPoint(-1, 0, 0)}},
     true},
    // Where the press lands does not change the way the selection moves: over the other half, where
    // the component under the cursor lies on the other side, or off the plane.
    {"MiddleDragPressedOverTheOtherHalf",
     "move",
     "pPlane1.vtx[8]",
     1,
     "mel zemOpt -e activeMoveHandle 1\nmove ~\nidle\n"
     "press ~ middle\ndrag ~+20\ndrag ~+40\nrelease ~+40\nidle\n",
     {{8, MPoint(1, 0, 0)}, {6, MPoint(-1, 0, 0)}},
     true},
    {"MiddleDragPressedOffThePlane",
     "move",
     "pPlane1.vtx[8]",
     1,
     "mel zemOpt -e activeMoveHandle 1\nmove ^\nidle\n"
     "press ^ middle\ndrag ^+20\ndrag ^+40\nrelease ^+40\nidle\n",
     {{8, MPoint(1, 0, 0)}, {6, MPoint(-1, 0, 0)}},
     true},
    // A pivot moved in pivot mode: the other half turns and scales about its mirror image, (-2, 0, 2).
    {"TurnAboutAMovedPivot",
     "rotate",
     "pPlane1.vtx[8] pPlane1.vtx[9]",
     1.5,
     "mel zemOpt -e manipType pivot\nidle\nmel zemCtx -e -mp 2 0 2\nidle\n"
     "mel zemOpt -e manipType rotate\nidle\n"
     "mel zemCtx -e -moy 90\n",
     {{8, MPoint(1, 0, 3)}, {9, MPoint(1, 0, 2)}, {6, MPoint(-1, 0, 3)}, {5, MPoint(-1, 0, 2)}}},
    {"ScaleAboutAMovedPivot",
     "scale",
     "pPlane1.vtx[8] pPlane1.vtx[9]",
     1.5,
     "mel zemOpt -e manipType pivot\nidle\nmel zemCtx -e -mp 2 0 2\nidle\n"
     "mel zemOpt -e manipType scale\nidle\n"
     "mel zemCtx -e -msx 0.5\n",
     {{8, MPoint(1.5, 0, 1)}, {9, MPoint(2, 0, 1)}, {6, MPoint(-1.5, 0, 1)}, {5, MPoint(-2, 0, 1)}}},
    // A quarter turn about Y takes +x to -z.
    {"TurnOnSide2",
     "rotate",
     "pPlane1.vtx[8] pPlane1.vtx[9]",
     1.5,
     "mel zemCtx -e -moy 90\n",
     {{8, MPoint(1.5, 0, 1.5)},
      {9, MPoint(1.5, 0, 0.5)},
      {6, MPoint(-1.5, 0, 1.5)},
      {5, MPoint(-1.5, 0, 0.5)}}},
    {"TurnOnSide1",
     "rotate",
     "pPlane1.vtx[6] pPlane1.vtx[5]",
     -1.5,
     "mel zemCtx -e -moy 90\n",
     {{6, MPoint(-1.5, 0, 0.5)},
      {5, MPoint(-1.5, 0, 1.5)},
      {8, MPoint(1.5, 0, 0.5)},
      {9, MPoint(1.5, 0, 1.5)}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, SymmetrySideEdits, ::testing::ValuesIn(kSideCases),
                         [](const ::testing::TestParamInfo<SideCase>& info) { return info.param.name; });

// The face and two-mesh gestures, each on the plane with symmetry on and edited as one undo step that
// undo and redo play back exactly. Face 7 has the corners 8, 9, 13 and 14; its mirror, face 4, the
// corners 6, 5, 11 and 10.
class SymmetryGestures : public PluginScriptTest {
  protected:
    void SetUp() override {
        PluginScriptTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        play(
            "mel polyPlane -w 4 -h 4 -sx 4 -sy 4\nview top 300 300\nmel select -r pPlane1; FrameSelected\n"
            "mel selectMode -component; selectType -facet true\nmel setToolTo zemCtx1; zemOpt -e selType "
            "face\nidle\n"
            "mel select -r pPlane1.e[15]; zemCtx -sym\nidle\n");
    }
    static std::string pixelOf(const MPoint& p) {
        short x = 0, y = 0;
        M3dView::active3dView().worldToView(p, x, y);
        return std::to_string(x) + " " + std::to_string(y);
    }
    // Plays the edit; the points it leaves, after checking it is one step that undo and redo repeat.
    std::vector<MPoint> edited(const std::string& gesture, const std::string& mesh = "pPlane1") {
        const meshcheck::MeshState before = meshcheck::meshState(mesh);
        const size_t steps = mayasim::undoIndex();
        output.clear();
        play(gesture);
        EXPECT_EQ(errorLines(), 0);
        EXPECT_EQ(mayasim::undoIndex(), steps + 1);
        const std::vector<MPoint> after = worldPoints(mesh);
        const meshcheck::MeshState done = meshcheck::meshState(mesh);
        EXPECT_TRUE(meshcheck::undoRestores(mesh, before));
        eval("redo");
        EXPECT_TRUE(meshcheck::sameMesh(done, meshcheck::meshState(mesh)));
        eval("undo");
        return after;
    }
    static void expectMirrored(const std::vector<MPoint>& p) {
        for (int v = 0; v < 25; ++v) {
            const MPoint& m = p[(4 - v % 5) + 5 * (v / 5)];
            EXPECT_TRUE(p[v].isEquivalent(MPoint(-m.x, m.y, m.z), 1e-9)) << "vertex " << v;
        }
    }
};

// A face clicked in the tool with its mirror, moved in local space: it moves whole along one vector,
// whether typed or given with MEL, and its mirror by the mirror image of that vector.
TEST_F(SymmetryGestures, LocalMoveOfAClickedFaceMovesItWhole) {
    const std::string at = pixelOf(MPoint(1.5, 0, 0.5));
    play("mel select -cl\nidle\nmove " + at + "\nidle\npress " + at + " left\nrelease " + at + "\nidle\n");
    ASSERT_EQ(eval("ls -sl"), "pPlane1.f[4] pPlane1.f[7]");
    play("mel zemOpt -e manipType move; zemOpt -e manipCoordSpace local\nidle\n");
    const std::vector<MPoint> start = worldPoints("pPlane1");
    for (const char* gesture : {"numeric rel 0.5 0 0\nidle\n", "mel zemCtx -e -mpx 2\nidle\n"}) {
        SCOPED_TRACE(gesture);
        const std::vector<MPoint> p = edited(gesture);
        expectMirrored(p);
        const MVector d = p[8] - start[8];
        EXPECT_GT(d.length(), 0.1);
        for (int v : {9, 13, 14}) EXPECT_TRUE((p[v] - start[v]).isEquivalent(d, 1e-9)) << "vertex " << v;
    }
}

// The same face turned 30 degrees in local space: its outer corners go down to y = -0.25, and so do
// those of its mirror, which tilts mirrored.
TEST_F(SymmetryGestures, LocalTurnOfAClickedFaceTiltsItsMirrorMirrored) {
    const std::string at = pixelOf(MPoint(1.5, 0, 0.5));
    play("mel select -cl\nidle\nmove " + at + "\nidle\npress " + at + " left\nrelease " + at + "\nidle\n");
    play("mel zemOpt -e manipType rotate; zemOpt -e manipCoordSpace local\nidle\n");
    const std::vector<MPoint> p = edited("numeric rel 0 0 30\nidle\n");
    expectMirrored(p);
    for (int v : {9, 14, 5, 10}) EXPECT_NEAR(p[v].y, -0.25, 1e-9) << "outer corner " << v;
    for (int v : {8, 13, 6, 11}) EXPECT_NEAR(p[v].y, 0.25, 1e-9) << "inner corner " << v;
}

// A selection over two meshes with symmetry on one: the manipulator sits on the middle of all that
// moves as asked (vertex 8 and the other plane's middle vertex at (6, 0, 0)), and both turn and scale
// about it; vertex 6 mirrors vertex 8.
TEST_F(SymmetryGestures, TwoMeshesTurnAndScaleAboutTheManipulator) {
    play(
        "mel polyPlane -w 4 -h 4 -sx 4 -sy 4; setAttr pPlane2.translate 6 0 0\n"
        "mel select -r pPlane1.vtx[8] pPlane2.vtx[12]\nidle\n");
    const std::vector<double> centre = numbers("zemCtx -q -mp");
    ASSERT_EQ(centre.size(), 3u);
    EXPECT_TRUE(MPoint(centre[0], centre[1], centre[2]).isEquivalent(MPoint(3.5, 0, 0.5), 1e-9));
    struct Edit {
        const char* gesture;
        MPoint vertex8, other;
    };
    const Edit edits[] = {{"mel zemOpt -e manipType rotate\nidle\nmel zemCtx -e -moy 90\nidle\n",
                           MPoint(4, 0, 3), MPoint(3, 0, -2)},
                          {"mel zemOpt -e manipType scale\nidle\nmel zemCtx -e -msx 2\nidle\n",
                           MPoint(-1.5, 0, 1), MPoint(8.5, 0, 0)}};
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.gesture);
        const std::vector<MPoint> p = edited(e.gesture);
        expectMirrored(p);
        EXPECT_TRUE(p[8].isEquivalent(e.vertex8, 1e-9)) << p[8].x << " " << p[8].y << " " << p[8].z;
        play("mel redo\n");
        const std::vector<MPoint> other = worldPoints("pPlane2");
        EXPECT_TRUE(other[12].isEquivalent(e.other, 1e-9))
            << other[12].x << " " << other[12].y << " " << other[12].z;
        eval("undo");
    }
}
// Symmetry switched on, then the plane's transform moved and turned: the edits still mirror across the
// seam where the plane now stands.
TEST_F(SymmetryGestures, TheMirrorFollowsTheMeshsTransform) {
    play(
        "mel setAttr pPlane1.translate 1 0.5 -0.5; setAttr pPlane1.rotateY 30\n"
        "mel select -r pPlane1.vtx[8] pPlane1.vtx[9]\nidle\n");
    for (const char* gesture : {"mel zemOpt -e manipType move\nidle\nmel zemCtx -e -mp 2 0.3 1\nidle\n",
                                "mel zemOpt -e manipType rotate\nidle\nmel zemCtx -e -mo 10 20 30\nidle\n"}) {
        SCOPED_TRACE(gesture);
        edited(gesture);
        play("mel redo\n");
        const meshcheck::MeshState done = meshcheck::meshState("pPlane1");
        for (int v = 0; v < 25; ++v) {
            const double* p = &done.xyz[3 * v];
            const double* m = &done.xyz[3 * ((4 - v % 5) + 5 * (v / 5))];
            EXPECT_TRUE(MPoint(p[0], p[1], p[2]).isEquivalent(MPoint(-m[0], m[1], m[2]), 1e-9))
                << "vertex " << v;
        }
        EXPECT_FALSE(MPoint(done.xyz[24], done.xyz[25], done.xyz[26]).isEquivalent(MPoint(1, 0, 1), 1e-3));
        eval("undo");
    }
}

// Vertices locked on X on one half hold their x under every edit that reaches them, and so do their
// counterparts on the other half, which were never in the lock set: typed, given with MEL or dragged,
// moved, turned or scaled, the plane stays mirrored. The lock is made on either half.
TEST_F(SymmetryGestures, ALockOnOneHalfHoldsBothHalves) {
    struct Door {
        const char* name;
        const char* mode;
        const char* gesture;  // "@" the pixel of (1, 0, -1.5), "#" 30 pixels right and 24 down of it
    };
    const Door doors[] = {
        {"typed move", "move", "numeric rel 0.5 0.3 -0.4\nidle\n"},
        {"MEL move", "move", "mel zemCtx -e -mp 0.9 0.4 1\nidle\n"},
        {"drag of the XZ plane handle", "move",
         "mel zemOpt -e activeMoveHandle 6\nmove @\nidle\npress @ middle\ndrag #\nrelease #\nidle\n"},
        {"typed turn", "rotate", "numeric rel 0 30 0\nidle\n"},
        {"MEL turn", "rotate", "mel zemCtx -e -mo 0 -40 20\nidle\n"},
        {"typed scale", "scale", "numeric rel 1.5 2 0.5\nidle\n"},
    };
    for (const char* face : {"pPlane1.f[7]", "pPlane1.f[4]"}) {
        for (const Door& door : doors) {
            SCOPED_TRACE(std::string(face) + ", " + door.name);
            play(std::string("mel select -r ") + face +
                 "\nidle\nmel zemOpt -e manipType move; zemOpt -e activeMoveHandle 1\nidle\n"
                 "mel zemCtx -ls\nidle\nmel zemOpt -e manipType " + door.mode + "\nidle\n");
            const std::vector<MPoint> start = worldPoints("pPlane1");
            std::string gesture = door.gesture;
            short x = 0, y = 0;
            M3dView::active3dView().worldToView(MPoint(1, 0, -1.5), x, y);
            for (size_t at; (at = gesture.find('@')) != std::string::npos;)
                gesture.replace(at, 1, std::to_string(x) + " " + std::to_string(y));
            for (size_t at; (at = gesture.find('#')) != std::string::npos;)
                gesture.replace(at, 1, std::to_string(x + 30) + " " + std::to_string(y + 24));
            const std::vector<MPoint> p = edited(gesture);
            expectMirrored(p);
            // The face's corners and their mirrors keep x; something else moved.
            const bool plus = std::string(face) == "pPlane1.f[7]";
            for (int v : plus ? std::vector<int>{8, 9, 13, 14} : std::vector<int>{5, 6, 10, 11}) {
                EXPECT_NEAR(p[v].x, start[v].x, 1e-9) << "vertex " << v;
                const int m = (4 - v % 5) + 5 * (v / 5);
                EXPECT_NEAR(p[m].x, start[m].x, 1e-9) << "counterpart " << m;
            }
            bool moved = false;
            for (size_t v = 0; v < p.size(); ++v) moved = moved || !p[v].isEquivalent(start[v], 1e-9);
            EXPECT_TRUE(moved);
            play("mel zemCtx -ua\nidle\n");
        }
    }
}

}  // namespace
