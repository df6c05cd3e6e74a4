// The multi-cut mode played through input scripts in the top view: the gestures of a press, placing
// and moving points, the line of the plane cut, the keys, the right click and the quick ring cut.
// Vertex (i, j) of the 4 x 4 plane is i + 5j at pixel (100 + 25i, 100 + 25j).
#include <windows.h>

#include <maya/MFnMesh.h>
#include <maya/MGlobal.h>
#include <maya/MSelectionList.h>
#include <mayasim/host.h>
#include <mayasim/scene.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "cutTestSupport.h"
#include "frame/deferredCommands.h"
#include "mesh_soundness.h"
#include "overlay/redrawManager.h"
#include "frame/zemOptionRows.h"
#include "mesh/topoSymmetry.h"
#include "split/cutPath.h"

namespace {

using cuttest::countOf;
using cuttest::CutModeTest;

class CutMode : public CutModeTest {
  public:
    int v(int i, int j) { return i + 5 * j; }
    int h(int i, int j) { return edgeBetween(v(i, j), v(i + 1, j)); }
    // A click at view pixel (x, y) with the mouse button and modifier words of an input script.
    void click(int x, int y, const std::string& how = "left") {
        const std::string at = std::to_string(x) + " " + std::to_string(y);
        play("press " + at + " " + how + "\nrelease " + at + "\n");
    }
    void key(const std::string& name) { play("key " + name + " down\nkey " + name + " up\n"); }
    void hoverAt(short x, short y) {
        trackCursor(x, y);
        cut().hover(x, y, false);
    }
    // Two placed points: the middle of edge (1, 1) and of edge (1, 3), with the crossing between.
    void placeTwoFacesApart() {
        click(137, 125);
        click(137, 175);
        ASSERT_EQ(cut().workPath.points.size(), 3u);
    }
    // Symmetry about the middle column of vertices (i = 2, pixel x 150).
    bool enableGridSymmetry() {
        MSelectionList edge;
        edge.add(("pPlane1.e[" + std::to_string(edgeBetween(v(2, 1), v(2, 2))) + "]").c_str());
        MString message;
        const bool on = enableSymmetryFromEdge(edge, message);
        if (!on) ADD_FAILURE() << message.asChar();
        runIdle();
        return on;
    }
    static bool symmetryOn() { return topoSymmetry.symMeshPath.fullPathName().length() > 0; }
    std::string allIdle() {
        std::string all;
        for (const std::string& text : runIdle()) all += text;
        return all;
    }
};

TEST_F(CutMode, ClicksOnTwoEdgesAndEnterSplitThePlaneOnIdleAndUndoTakesItBack) {
    const meshcheck::MeshState plane = meshcheck::meshState("pPlane1");
    placeTwoFacesApart();
    EXPECT_TRUE(cut().workPath.points[1].autoInserted);
    EXPECT_EQ(cut().workPath.points[1].index, h(1, 2));
    EXPECT_TRUE(idleTexts().empty());
    const int first = cut().workPath.points[0].index, crossing = cut().workPath.points[1].index;
    key("Return");
    const std::vector<std::string> posted = runIdle();
    ASSERT_EQ(posted.size(), 1u);
    // One undo chunk around the command, which a failing command cannot leave open; the command
    // runs while it still fits the mesh.
    const std::string start = "undoInfo -openChunk -chunkName \"vlPolySplit\"; if (`vL_pendingCut ";
    EXPECT_EQ(posted[0].rfind(start, 0), 0u) << posted[0];
    const std::string expected = "`) { catch(`vlPolySplit -sma 180 -ep " + std::to_string(first) +
                                 " 0.5 -ep " + std::to_string(crossing) + " ";
    EXPECT_NE(posted[0].find(expected, start.size()), std::string::npos) << posted[0];
    EXPECT_EQ(countOf(posted[0], " -ep "), 3);
    const std::string end = " |pPlane1|pPlaneShape1`); } undoInfo -closeChunk;";
    ASSERT_GE(posted[0].size(), end.size());
    EXPECT_EQ(posted[0].substr(posted[0].size() - end.size()), end);
    EXPECT_TRUE(cut().workPath.points.empty());
    EXPECT_EQ(polyCount("f"), "18");
    EXPECT_TRUE(meshcheck::soundMesh("pPlane1", 1));
    EXPECT_TRUE(meshcheck::undoRestores("pPlane1", plane));
    EXPECT_EQ(polyCount("f"), "16");
}

// Clicks off the edges' middles: the crossing divides the edge between them where their line
// crosses it, so the cut runs straight and its three new vertices lie in one column.
TEST_F(CutMode, ACrossingBetweenTwoClicksDividesItsEdgeOnTheirLine) {
    click(136, 125);
    click(136, 175);
    ASSERT_EQ(cut().workPath.points.size(), 3u);
    key("Return");
    ASSERT_EQ(runIdle().size(), 1u);
    MPointArray points;
    MFnMesh(shape).getPoints(points, MSpace::kWorld);
    ASSERT_EQ(points.length(), 28u);
    for (unsigned v = 25; v < 28; ++v) EXPECT_NEAR(points[v].x, -1.4, 0.06) << "new vertex " << v;
}

// ---- the press rows of the gesture machine

struct GestureCase {
    const char* name;
    std::function<void(CutMode&)> before;
    const char* press;  // "X Y button [modifiers]"
    int state;
};

const GestureCase kGestureCases[] = {
    {"CtrlWithNothingPlacedCutsTheRing", [](CutMode&) {}, "137 125 left ctrl", kCutEdgeRing},
    {"MiddleWithTwoPointsMovesTheLast", [](CutMode& t) { t.placeTwoFacesApart(); }, "30 30 middle",
     kCutMovePathPoint},
    {"APlacedPointOtherThanTheFirstMoves", [](CutMode& t) { t.placeTwoFacesApart(); }, "139 176 left",
     kCutMovePathPoint},
    {"AReachableComponentPlaces", [](CutMode&) {}, "137 125 left", kCutPlacePoint},
    {"EmptySpaceWithAPathDoesNothing", [](CutMode& t) { t.placeTwoFacesApart(); }, "30 30 left", kCutIdle},
    {"EmptySpaceStartsALine", [](CutMode&) {}, "30 30 left", kCutLineEnd},
    {"NearALinePointMovesIt", [](CutMode& t) { t.click(30, 30); }, "35 33 left", kCutLineEnd},
    {"MiddleNearATwoPointLineMovesItSideways",
     [](CutMode& t) {
         t.click(30, 30);
         t.click(30, 270);
     },
     "32 260 middle", kCutLineSideways},
};

class CutGesture : public CutMode, public ::testing::WithParamInterface<GestureCase> {};

TEST_P(CutGesture, PressChoosesTheDrag) {
    const GestureCase& c = GetParam();
    c.before(*this);
    const unsigned linePoints = cut().drawnLine.length();
    play(std::string("press ") + c.press + "\n");
    EXPECT_EQ(cut().dragState, c.state);
    EXPECT_TRUE(cut().pressed);
    const bool newLine = std::string(c.name) == "EmptySpaceStartsALine";
    EXPECT_EQ(cut().drawnLine.length(), linePoints + (newLine ? 1u : 0u));
    play("release 30 30\n");
    EXPECT_EQ(cut().dragState, kCutIdle);
    EXPECT_FALSE(cut().pressed);
}

INSTANTIATE_TEST_SUITE_P(Rows, CutGesture, ::testing::ValuesIn(kGestureCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- scenarios

TEST_F(CutMode, ALineDrawnInOneDragCutsAtTheReleaseAndTwoClicksWaitForEnter) {
    const meshcheck::MeshState plane = meshcheck::meshState("pPlane1");
    play("press 50 137 left\ndrag 60 137\n");
    EXPECT_EQ(cut().drawnLine.length(), 1u) << "within 14 pixels no second point";
    EXPECT_EQ(cursor(), 265);
    play("drag 190 137\nrelease 190 137\n");
    std::string text = allIdle();
    // The face under the line's end is an end face: only faces 4 to 6 of the row are cut.
    EXPECT_EQ(countOf(text, "catch(`polyCut -ch on -pc "), 1) << text;
    EXPECT_NE(text.find("pPlane1.f[4:6]`); "), std::string::npos) << text;
    EXPECT_EQ(cut().drawnLine.length(), 0u);
    EXPECT_EQ(polyCount("f"), "19");
    EXPECT_TRUE(meshcheck::soundMesh("pPlane1", 1));
    EXPECT_TRUE(meshcheck::undoRestores("pPlane1", plane));
    EXPECT_EQ(polyCount("f"), "16");

    click(50, 137);
    click(250, 137);
    EXPECT_EQ(cut().drawnLine.length(), 2u);
    EXPECT_TRUE(allIdle().empty());
    key("Return");
    text = allIdle();
    EXPECT_NE(text.find("pPlane1.f[4:7]`); "), std::string::npos) << text;
}

TEST_F(CutMode, ARightClickIsEatenOnlyWithPointsOrATwoPointLine) {
    EXPECT_FALSE(cut().handleRightClick());
    click(30, 30);
    EXPECT_FALSE(cut().handleRightClick());
    key("Escape");
    click(100, 100);  // a vertex: a lone vertex cuts nothing
    ASSERT_EQ(cut().workPath.points.size(), 1u);
    EXPECT_TRUE(cut().handleRightClick());
    EXPECT_TRUE(cut().workPath.points.empty());
    EXPECT_TRUE(allIdle().empty());
    click(30, 30);
    click(30, 270);
    EXPECT_TRUE(cut().handleRightClick());
    EXPECT_EQ(cut().drawnLine.length(), 0u);
}

TEST_F(CutMode, HoveringTheFirstPointShowsCloseAndClickingItClosesThePath) {
    for (const std::pair<int, int>& at :
         {std::make_pair(137, 125), std::make_pair(150, 137), std::make_pair(137, 150)})
        click(at.first, at.second);
    const size_t placed = cut().workPath.points.size();
    ASSERT_GE(placed, 3u);
    hoverAt(137, 125);
    EXPECT_EQ(cursor(), 264);
    hoverAt(150, 137);
    EXPECT_EQ(cursor(), 269) << "a later placed point shows that it can be moved";
    click(137, 125);
    ASSERT_EQ(cut().workPath.points.size(), placed + 1);
    EXPECT_EQ(cut().workPath.points.back().index, cut().workPath.points.front().index);
}

TEST_F(CutMode, AMiddlePressDragsTheLastPointAlongItsEdge) {
    placeTwoFacesApart();
    const double before = cut().workPath.points.back().t;
    play("press 30 30 middle\ndrag 40 30\nrelease 40 30\n");
    const SplitPoint& last = cut().workPath.points.back();
    EXPECT_EQ(last.index, h(1, 3));
    EXPECT_NEAR(std::fabs(last.t - before), 0.4, 0.05);
}

TEST_F(CutMode, AShiftClickOnAnEdgeIsItsMiddleLabelledFiftyPercent) {
    // Overlay frames need a render of the view recorded, as the plug-in's panel watch records it.
    watchModelPanels();
    M3dView::active3dView().refresh(false, true);
    mayasim::clearViewRecords();
    win32sim::setKeyState(VK_SHIFT, true);
    play("press 131 125 left\n");
    EXPECT_FLOAT_EQ(cut().hoverHit.edgeParam, 0.5f);
    bool labelled = false;
    for (const auto& text : mayasim::viewRecord("modelPanel1").texts)
        labelled = labelled || text.text == "50%";
    EXPECT_TRUE(labelled);
    play("release 131 125\n");
    ASSERT_EQ(cut().workPath.points.size(), 1u);
    EXPECT_DOUBLE_EQ(cut().workPath.points[0].t, 0.5);
}

TEST_F(CutMode, DeleteTakesBackTheClickWithItsCrossingsAndEscapeClearsEverything) {
    click(112, 100);
    click(112, 200);  // three edges crossed on the way
    ASSERT_EQ(cut().workPath.points.size(), 5u);
    key("Delete");
    EXPECT_EQ(cut().workPath.points.size(), 1u);
    click(112, 150);
    key("Escape");
    EXPECT_TRUE(cut().workPath.points.empty());
    click(30, 30);
    key("Delete");
    EXPECT_EQ(cut().drawnLine.length(), 0u);
}

TEST_F(CutMode, LeavingTheModeCompletesTheCut) {
    placeTwoFacesApart();
    gOptionTable[zemOptionSlot::manipType].stringValue = "move";
    activateManipForMode(*tool->manipContainer);
    const std::string text = allIdle();
    EXPECT_EQ(countOf(text, "vlPolySplit "), 1) << text;
    EXPECT_EQ(polyCount("f"), "18");
}

TEST_F(CutMode, ResetPutsTheSnapAngleBackAndAsksForThePanelUpdate) {
    gOptionTable[zemOptionSlot::cutSnapAngle].intValue = 25;
    click(30, 30);
    flushDeferred();
    cut().resetManip();
    EXPECT_EQ(gOptionTable[zemOptionSlot::cutSnapAngle].intValue, 10);
    EXPECT_EQ(cut().drawnLine.length(), 0u);
    const std::vector<int> rows = flushDeferred();
    EXPECT_NE(std::find(rows.begin(), rows.end(), 0), rows.end());
}

TEST_F(CutMode, WithoutASnapAngleShiftWritesNoNanAndTheLineEndFollowsTheCursor) {
    gOptionTable[zemOptionSlot::cutSnapAngle].intValue = 0;
    win32sim::setKeyState(VK_SHIFT, true);
    play("press 131 125 left\ndrag 140 125\nrelease 140 125\n");
    win32sim::setKeyState(VK_SHIFT, false);
    click(137, 175);
    key("Return");
    const std::string text = allIdle();
    EXPECT_EQ(text.find("nan"), std::string::npos) << text;
    EXPECT_NE(text.find("vlPolySplit"), std::string::npos);

    click(30, 30);
    click(30, 270);
    win32sim::setKeyState(VK_SHIFT, true);
    play("press 30 270 left\ndrag 77 211\n");
    ASSERT_EQ(cut().drawnLine.length(), 2u);
    EXPECT_EQ(cut().drawnLine[1], MPoint(77, 211, 0));
    play("release 77 211\n");
}

TEST_F(CutMode, WithTheDefaultAngleShiftSnapsALineEndToTenDegreeSteps) {
    click(30, 30);
    click(30, 270);
    win32sim::setKeyState(VK_SHIFT, true);
    play("press 30 270 left\ndrag 77 211\n");
    // From (30, 30) the cursor lies 11.4 degrees right of up: the 10-degree direction, kept at the
    // cursor's distance along it, on the nearest whole pixel (186 pixels out, within 0.16 degrees).
    const MVector end = cut().drawnLine[1] - cut().drawnLine[0];
    EXPECT_NEAR(std::atan2(end.x, end.y) * 180 / M_PI, 10, 0.16);
    EXPECT_EQ(cut().drawnLine[1], MPoint(62, 214, 0));
    play("release 77 211\n");
}

TEST_F(CutMode, AShiftSnappedLineCutsAsTheSameLineDrawnByClicks) {
    click(50, 137);
    click(240, 137);
    key("Return");
    const std::string clicked = allIdle();
    ASSERT_NE(clicked.find("polyCut "), std::string::npos) << clicked;
    eval("undo");

    // The end dragged off the row with Shift snaps back onto it: the horizontal direction's
    // rounding left it a fraction below row 137, which the plane reads as row 136.
    click(50, 137);
    click(250, 137);
    win32sim::setKeyState(VK_SHIFT, true);
    play("press 250 137 left\ndrag 240 141\nrelease 240 141\n");
    win32sim::setKeyState(VK_SHIFT, false);
    ASSERT_EQ(cut().drawnLine.length(), 2u);
    EXPECT_EQ(cut().drawnLine[1], MPoint(240, 137, 0));
    key("Return");
    EXPECT_EQ(allIdle(), clicked);
}

TEST_F(CutMode, ShiftLatchesItsStepsAndAPressedVertexLeavesForAnEdgeByDistance) {
    // Four pixels across and down: 5.7 pixels from the press, past the 5-pixel latch.
    win32sim::setKeyState(VK_SHIFT, true);
    play("press 131 125 left\ndrag 135 129\n");
    EXPECT_TRUE(cut().edgeSnapLatched);
    play("drag 136 129\n");
    EXPECT_NEAR(cut().hoverHit.edgeParam, 0.4, 1e-6) << "steps of 10 % along the edge";
    play("release 136 129\n");
    win32sim::setKeyState(VK_SHIFT, false);
    key("Escape");

    // From the vertex at (125, 125), 10 pixels across and 6 up: 11.7 pixels, past the 10-pixel pull.
    play("press 125 125 left\ndrag 135 131\nrelease 135 131\n");
    ASSERT_EQ(cut().workPath.points.size(), 1u);
    EXPECT_EQ(cut().workPath.points[0].kind, 538);
    EXPECT_EQ(cut().workPath.points[0].index, h(1, 1));
}

// ---- keys in the middle of a drag

struct KeyDuringDragCase {
    const char* name;
    std::function<void(CutMode&)> before;
    const char* gesture;  // the drag, with the key inside it
    const char* faces;    // after Enter and the idle queue
};

const KeyDuringDragCase kKeyDuringDragCases[] = {
    // Escape cancels what the drag would do, and drops what was pending, as it always does.
    {"EscapeWhilePlacingAPoint", [](CutMode& t) { t.click(137, 125); },
     "press 137 175 left\ndrag 139 175\nkey Escape down\nkey Escape up\ndrag 141 175\nrelease 141 175\n",
     "16"},
    {"EscapeWhileMovingAPoint", [](CutMode& t) { t.placeTwoFacesApart(); },
     "press 30 30 middle\ndrag 40 30\nkey Escape down\nkey Escape up\nrelease 40 30\n", "16"},
    {"EscapeDuringACtrlPress", [](CutMode&) {},
     "press 112 125 left ctrl\nkey Escape down\nkey Escape up\nrelease 112 125\n", "16"},
    // Enter waits for the release, which places the point first: the two-point cut is made.
    {"EnterWhilePlacingTheSecondPoint", [](CutMode& t) { t.click(137, 125); },
     "press 137 175 left\ndrag 139 175\nkey Return down\nkey Return up\ndrag 140 175\nrelease 140 175\n",
     "18"},
    {"EnterWhileMovingTheLastPoint", [](CutMode& t) { t.placeTwoFacesApart(); },
     "press 30 30 middle\ndrag 40 30\nkey Return down\nkey Return up\nrelease 40 30\n", "18"},
};

class CutKeyDuringDrag : public CutMode, public ::testing::WithParamInterface<KeyDuringDragCase> {};

TEST_P(CutKeyDuringDrag, ActsOnWhatTheDragDoes) {
    const KeyDuringDragCase& c = GetParam();
    const meshcheck::MeshState plane = meshcheck::meshState("pPlane1");
    c.before(*this);
    play(c.gesture);
    EXPECT_TRUE(cut().workPath.points.empty());
    EXPECT_EQ(cut().drawnLine.length(), 0u);
    EXPECT_EQ(cut().dragState, kCutIdle);
    key("Return");
    const std::string text = allIdle();
    EXPECT_EQ(polyCount("f"), c.faces) << text;
    if (std::string(c.faces) == "16") {
        EXPECT_EQ(text, "");
    } else {
        EXPECT_EQ(countOf(text, "catch(`vlPolySplit "), 1) << text;
        EXPECT_TRUE(meshcheck::soundMesh("pPlane1", 1));
        EXPECT_TRUE(meshcheck::undoRestores("pPlane1", plane));
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, CutKeyDuringDrag, ::testing::ValuesIn(kKeyDuringDragCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- paths that cut nothing, or could not be cut, never run

TEST_F(CutMode, ACutFromAVertexDiagonallyThroughAnotherVertexCrossesAtIt) {
    click(125, 125);
    hoverAt(175, 175);
    EXPECT_EQ(cursor(), 258);
    click(175, 175);
    ASSERT_EQ(cut().workPath.points.size(), 3u);
    const SplitPoint& through = cut().workPath.points[1];
    EXPECT_EQ(through.kind, 541);
    EXPECT_EQ(through.index, v(2, 2));
    EXPECT_TRUE(through.autoInserted);
    EXPECT_EQ(cut().workPath.points[2].index, v(3, 3));
    key("Return");
    const std::string text = allIdle();
    EXPECT_EQ(countOf(text, "vlPolySplit "), 1) << text;
    EXPECT_EQ(polyCount("f"), "18");
}

struct LonePointCase {
    const char* name;
    int x, y;
    size_t points;       // what the click places
    bool leaveTheMode;  // else Enter
};

const LonePointCase kLonePointCases[] = {
    {"AClickInsideAFaceThenEnter", 137, 137, 2, false},
    {"AClickInsideAFaceThenAModeSwitch", 137, 137, 2, true},
    {"AClickOnAnEdgeThenEnter", 137, 125, 1, false},
    {"AClickOnAnEdgeThenAModeSwitch", 137, 125, 1, true},
};

class CutLonePoint : public CutMode, public ::testing::WithParamInterface<LonePointCase> {};

TEST_P(CutLonePoint, CutsNothingAndRunsNothing) {
    const LonePointCase& c = GetParam();
    click(c.x, c.y);
    ASSERT_EQ(cut().workPath.points.size(), c.points);
    if (c.leaveTheMode) {
        gOptionTable[zemOptionSlot::manipType].stringValue = "move";
        activateManipForMode(*tool->manipContainer);
    } else {
        key("Return");
    }
    EXPECT_EQ(allIdle(), "");
    EXPECT_TRUE(cut().workPath.points.empty());
    EXPECT_EQ(polyCount("v"), "25");
}

INSTANTIATE_TEST_SUITE_P(Rows, CutLonePoint, ::testing::ValuesIn(kLonePointCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CutMode, APlaceOnAnEdgeThePathAlreadyDividesIsOutOfReach) {
    // A 2 x 2 plane: faces 50 pixels wide, vertex (i, j) at pixel (100 + 50i, 100 + 50j).
    eval("delete pPlane1");
    eval("polyPlane -n pPlane1 -w 10 -h 10 -sx 2 -sy 2");
    eval("select -cl; hilite pPlane1");
    click(100, 100);  // the corner of face 0
    click(200, 120);  // beyond face 1: the cut crosses the edge between faces 0 and 1 at row 110
    ASSERT_EQ(cut().workPath.points.size(), 3u);
    const int crossed = cut().workPath.points[1].index;
    ASSERT_TRUE(cut().workPath.points[1].autoInserted);
    // Back across face 1 onto the crossed edge, lower down: a second division of that edge.
    hoverAt(150, 130);
    EXPECT_EQ(cursor(), 263);
    click(150, 130);
    EXPECT_EQ(cut().workPath.points.size(), 3u);
    key("Return");
    const std::string text = allIdle();
    EXPECT_EQ(countOf(text, " -ep " + std::to_string(crossed) + " "), 1) << text;
    EXPECT_EQ(polyCount("f"), "6");
}

TEST_F(CutMode, APathWhoseMeshWasDeletedIsDropped) {
    placeTwoFacesApart();
    lines.clear();
    eval("delete pPlane1");
    key("Return");
    EXPECT_EQ(allIdle(), "");
    EXPECT_TRUE(cut().workPath.points.empty());
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "// Warning: ZEM: The cut was dropped: the mesh its points were placed on is gone."),
              lines.end());

    // A click, the mesh deleted and made again under its name: the new clicks start a new path.
    const std::string plane = "polyPlane -n pPlane1 -w 10 -h 10 -sx 4 -sy 4; select -cl; hilite pPlane1";
    eval(plane);
    click(137, 125);
    eval("delete pPlane1");
    eval(plane);
    placeTwoFacesApart();
    key("Return");
    const std::string text = allIdle();
    EXPECT_EQ(countOf(text, "vlPolySplit "), 1) << text;
    EXPECT_NE(text.find(" |pPlane1|pPlaneShape1`"), std::string::npos) << text;
    EXPECT_EQ(polyCount("f"), "18");
}

// A change of the mesh's topology under a pending path, between the placing of its points and Enter.
struct ChangedMeshCase {
    const char* name;
    std::function<void(CutMode&)> before;  // before the points are placed
    std::vector<std::pair<int, int>> clicks;
    const char* change;  // an input script once they are placed
    const char* faces;   // the plane's faces after the change
};

const ChangedMeshCase kChangedMeshCases[] = {
    // Across face (1, 2), from row 3 to row 2; then the bottom row goes and every edge is renumbered.
    {"TheBottomRowDeletedWithCtrlDelete",
     [](CutMode&) {},
     {{137, 175}, {137, 150}},
     "mel select -r pPlane1.f[0:3]\nkey Delete down ctrl\nkey Delete up\n",
     "12"},
    // Across the edge that an earlier cut made down column 1, which its undo takes away.
    {"AnEarlierCutUndone",
     [](CutMode& t) {
         t.placeTwoFacesApart();
         t.key("Return");
         t.runIdle();
     },
     {{125, 162}, {150, 162}},
     "mel undo\n",
     "16"},
    // The second point pressed and dragged while faces go.
    {"FacesDeletedWhileTheSecondPointIsDragged",
     [](CutMode&) {},
     {{137, 175}},
     "press 137 150 left\ndrag 139 150\nmel polyDelFacet pPlane1.f[0:3]\nrelease 139 150\n",
     "12"},
};

class CutChangedMesh : public CutMode, public ::testing::WithParamInterface<ChangedMeshCase> {};

TEST_P(CutChangedMesh, DropsThePendingPath) {
    const ChangedMeshCase& c = GetParam();
    c.before(*this);
    for (const auto& at : c.clicks) click(at.first, at.second);
    ASSERT_GE(cut().workPath.points.size(), c.clicks.size());
    lines.clear();
    play(c.change);
    runIdle();
    hoverAt(30, 30);  // the next mouse move finds the path gone
    EXPECT_TRUE(cut().workPath.points.empty());
    // Said once, by whichever step found it gone.
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "// Warning: ZEM: The cut was dropped: the faces its points were placed on have changed "
                         "since (an undo or an edit of the mesh)."),
              1);
    EXPECT_EQ(polyCount("f"), c.faces);
    key("Return");
    EXPECT_EQ(allIdle(), "");
    EXPECT_EQ(polyCount("f"), c.faces);
    EXPECT_TRUE(meshcheck::soundMesh("pPlane1", 1));

    // The next clicks start a path of the mesh as it is now.
    click(112, 150);
    click(112, 200);
    key("Return");
    EXPECT_EQ(countOf(allIdle(), "catch(`vlPolySplit "), 1);
    EXPECT_EQ(std::stoi(polyCount("f")), std::stoi(c.faces) + 2);
    EXPECT_TRUE(meshcheck::soundMesh("pPlane1", 1));
}

INSTANTIATE_TEST_SUITE_P(Rows, CutChangedMesh, ::testing::ValuesIn(kChangedMeshCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CutMode, AHitOnAnotherMeshIsOutOfReachAndEnterStillCutsTheFirst) {
    addSecondPlane();
    click(137, 125);
    ASSERT_EQ(cut().workPath.points.size(), 1u);
    MSelectionList list;
    list.add("pPlane2");
    MDagPath other;
    list.getDagPath(0, other);
    other.extendToShape();
    zemHitRecord elsewhere = edgeHit(h(1, 1), 0.5);
    elsewhere.meshPath = other;
    EXPECT_EQ(computeCutPath(cut(), elsewhere, cut().workPath, false), 0);
    EXPECT_EQ(computeCutPath(cut(), elsewhere, cut().workPath, true), 0);
    EXPECT_EQ(cut().workPath.path.fullPathName(), shape.fullPathName());
    short x, y;
    redrawManager().trackedView.worldToView(MPoint(20, 0, 0), x, y);
    hoverAt(x + 12, y);
    EXPECT_EQ(cursor(), 263);
    click(137, 175);
    key("Return");
    const std::string text = allIdle();
    EXPECT_NE(text.find("|pPlane1|pPlaneShape1`"), std::string::npos) << text;
}

TEST_F(CutMode, CtrlClickCutsTheRingAroundACylinder) {
    eval("delete pPlane1");
    eval("polyCylinder -r 3 -h 6 -sx 8 -sy 1");
    eval("setAttr pCylinder1.rotateX 90");
    eval("select -cl; hilite pCylinder1");
    // Seen from the top the side's axial edges run up the screen; the nearest lies at x = 0.
    play("key Ctrl down\n");
    trackCursor(150, 160);
    win32sim::setKeyState(VK_CONTROL, true);
    cut().hover(150, 160, false);
    EXPECT_EQ(cursor(), 239);
    play("press 150 160 left ctrl\nrelease 150 160\nkey Ctrl up\n");
    const std::vector<std::string> posted = runIdle();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(countOf(posted[0], "vlPolySplit "), 1);
    EXPECT_EQ(countOf(posted[0], " -ep "), 9) << posted[0];
    EXPECT_EQ(posted[0].find("-rsy"), std::string::npos);
    EXPECT_TRUE(meshcheck::soundMesh("pCylinder1", 2));
}

TEST_F(CutMode, CtrlClickOnTheMirroredGridCutsBothRingsInOneIdleCommand) {
    ASSERT_TRUE(enableGridSymmetry());
    play("press 112 125 left ctrl\nrelease 112 125\n");
    const std::vector<std::string> posted = runIdle();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(countOf(posted[0], "vlPolySplit "), 2) << posted[0];
    const std::string suffix = "undoInfo -closeChunk; zemCtx -rsy;";
    ASSERT_GE(posted[0].size(), suffix.size());
    EXPECT_EQ(posted[0].substr(posted[0].size() - suffix.size()), suffix);
    EXPECT_TRUE(meshcheck::soundMesh("pPlane1", 1));
}

// ---- a cut under symmetry is one undo step

struct MirroredCutCase {
    const char* name;
    const char* script;  // the gesture on the left half of the mirrored grid
};

const MirroredCutCase kMirroredCutCases[] = {
    {"TwoClicksAndEnter",
     "press 137 125 left\nrelease 137 125\npress 137 175 left\nrelease 137 175\n"
     "key Return down\nkey Return up\n"},
    {"ACtrlClickOnARing", "press 112 125 left ctrl\nrelease 112 125\n"},
};

class CutMirrored : public CutMode, public ::testing::WithParamInterface<MirroredCutCase> {};

TEST_P(CutMirrored, OneUndoTakesBothHalvesBackAndSymmetryStays) {
    ASSERT_TRUE(enableGridSymmetry());
    const meshcheck::MeshState before = meshcheck::meshState("pPlane1");
    play(GetParam().script);
    const std::vector<std::string> posted = runIdle();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(countOf(posted[0], "catch(`vlPolySplit "), 2) << posted[0];
    const meshcheck::MeshState cutMesh = meshcheck::meshState("pPlane1");
    EXPECT_TRUE(meshcheck::soundMesh(cutMesh, 1));
    ASSERT_GT(cutMesh.faces, before.faces);

    EXPECT_TRUE(meshcheck::undoRestores("pPlane1", before));
    hoverAt(30, 30);  // the next hover checks the symmetry map against the mesh
    EXPECT_TRUE(symmetryOn()) << "the whole cut went: the mesh is symmetric as before";
    eval("redo");
    EXPECT_TRUE(meshcheck::sameMesh(cutMesh, meshcheck::meshState("pPlane1")));
    hoverAt(30, 30);
    EXPECT_TRUE(symmetryOn());
}

INSTANTIATE_TEST_SUITE_P(Rows, CutMirrored, ::testing::ValuesIn(kMirroredCutCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
