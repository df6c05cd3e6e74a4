// Quad Draw through input scripts in the top view over pPlane1 (the reference): the press table, the
// releases that change nothing, the Shift click that builds a quad from four dots, the quads that would
// pinch a vertex, and entering the mode with the reference selected or with a build mesh that has history.
#include <gtest/gtest.h>

#include <mayasim/input.h>
#include <mayasim/scene.h>

#include <maya/MFnMesh.h>
#include <maya/MPointArray.h>
#include <windows.h>
#include <win32sim/driver.h>

#include <utility>
#include <vector>

#include "mesh_soundness.h"
#include "quadDrawTestSupport.h"

namespace {

class QuadDrawGesture : public quaddrawtest::QuadDrawTest {
  protected:
    // A build mesh of one quad over x -2..0, z -1..1 (pixels 130..150, 140..160) and a dot at
    // (3, 0, 3) (pixel 180, 120).
    void scene() {
        enterQuadDraw("pPlane1");
        gOptionTable[zemOptionSlot::invertedCursors].intValue = 1;
        queueSquare(-2, 1, 2);
        manip().createBuildMesh(true, true);
        addDot(3, 3);
        eval("select -cl");
    }
    bool ranMel(const std::string& start) const {
        for (const mayasim::ExecRecord& r : mayasim::execLog())
            if (r.text.rfind(start, 0) == 0) return true;
        return false;
    }
};

struct PressCase {
    const char* name;
    const char* press;  // the input script's press line
    int mmbWeld;
    int action;
    int cursor;  // 0: not checked
};

class QuadDrawPressTable : public QuadDrawGesture, public ::testing::WithParamInterface<PressCase> {};

TEST_P(QuadDrawPressTable, ChoosesTheActionAndCursor) {
    const PressCase& c = GetParam();
    scene();
    gOptionTable[zemOptionSlot::quaDrawMmbWeld].intValue = c.mmbWeld;
    tool->cursorId = 0;
    play(std::string(c.press) + "\n");
    EXPECT_EQ(quadDrawAction(), c.action);
    if (c.cursor) {
        EXPECT_EQ(tool->cursorId, c.cursor);
    }
    play("release " + std::string(c.press).substr(6, 7) + "\n");
    // The action is kept until the next press.
    EXPECT_EQ(quadDrawAction(), c.action);
}

void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

const PressCase kPressCases[] = {
    {"CtrlShiftMiddleSizesTheStrip", "press 200 200 middle shift ctrl", 1, 5, 0},
    {"CtrlShiftLeftDrawsAStrip", "press 200 200 left shift ctrl", 1, 4, 0},
    {"CtrlMiddleOnABorderVertexWelds", "press 130 140 middle ctrl", 1, 8, 183},
    {"CtrlLeftOnABorderVertexWeldsWithMmbWeldOff", "press 130 140 left ctrl", 0, 8, 183},
    {"CtrlLeftOnABorderVertexMarksWithMmbWeldOn", "press 130 140 left ctrl", 1, 3, 243},
    {"CtrlLeftOnAFaceMarks", "press 140 150 left ctrl", 1, 3, 243},
    {"CtrlMiddleOnADotDoesNothing", "press 180 120 middle ctrl", 1, 0, 239},
    {"ShiftOnAnEdgeInsertsALoop", "press 140 140 left shift", 1, 9, 0},
    {"ShiftElsewhereQueuesQuads", "press 220 220 left shift", 1, 2, 245},
    {"MiddleOnADotGrabs", "press 180 120 middle", 1, 6, 241},
    {"LeftAddsADot", "press 220 220 left", 1, 1, 0},
};

INSTANTIATE_TEST_SUITE_P(Rows, QuadDrawPressTable, ::testing::ValuesIn(kPressCases),
                         [](const ::testing::TestParamInfo<PressCase>& info) { return info.param.name; });

TEST_F(QuadDrawGesture, HoverCursorsFollowTheKeys) {
    scene();
    struct Case {
        const char* name;
        bool shift, ctrl;
        int mmbWeld;
        short x, y;
        int cursor;
    };
    const Case cases[] = {
        {"None", false, false, 1, 220, 220, 239},
        {"CtrlOverAFace", false, true, 1, 140, 150, 243},
        {"CtrlOverABorderVertexMmbWeldOn", false, true, 1, 130, 140, 243},
        {"CtrlOverABorderVertexMmbWeldOff", false, true, 0, 130, 140, 183},
        {"Shift", true, false, 1, 220, 220, 245},
    };
    for (const Case& c : cases) {
        gOptionTable[zemOptionSlot::quaDrawMmbWeld].intValue = c.mmbWeld;
        win32sim::setKeyState(VK_SHIFT, c.shift);
        win32sim::setKeyState(VK_CONTROL, c.ctrl);
        trackCursor(c.x, c.y);
        tool->cursorId = 0;
        EXPECT_TRUE(manip().hover(c.x, c.y, false));
        EXPECT_EQ(tool->cursorId, c.cursor) << c.name;
    }
    win32sim::clearKeyState();
}

TEST_F(QuadDrawGesture, ReleasesOfNoActionAndOfTheStripSizeRecordNothing) {
    scene();
    const std::string build = quadDrawMeshes.quadDrawBuild.fullPathName().asChar();
    for (const char* gesture : {"press 180 120 middle ctrl\nrelease 180 120\n",
                                "press 200 200 middle shift ctrl\ndrag 230 200\nrelease 230 200\n"}) {
        const size_t steps = mayasim::undoStepNames().size();
        play(gesture);
        EXPECT_EQ(mayasim::undoStepNames().size(), steps) << gesture;
        EXPECT_EQ(faces(build), 1);
        EXPECT_EQ(quadDrawDotPoints.length(), 1u);
    }
}

TEST_F(QuadDrawGesture, MiddleDragSlidesAVertexAsOneUndoStep) {
    scene();
    const std::string build = quadDrawMeshes.quadDrawBuild.fullPathName().asChar();
    MFnMesh mesh(shapePath(build));
    MPointArray before;
    mesh.getPoints(before, MSpace::kWorld);
    const size_t steps = undoSteps();
    play("press 130 140 middle\ndrag 125 135\ndrag 120 130\nrelease 120 130\n");
    EXPECT_EQ(undoSteps(), steps + 1);
    MPointArray after;
    mesh.getPoints(after, MSpace::kWorld);
    bool moved = false;
    for (unsigned i = 0; i < before.length(); ++i)
        if (before[i].distanceTo(MPoint(-2, 0, 1)) < 1e-6) {
            EXPECT_LT(after[i].distanceTo(MPoint(-3, 0, 2)), 0.1) << after[i];  // pixel centres
            moved = true;
        }
    EXPECT_TRUE(moved);
    eval("undo");
    mesh.getPoints(after, MSpace::kWorld);
    for (unsigned i = 0; i < before.length(); ++i) EXPECT_LT(after[i].distanceTo(before[i]), 1e-9);
}

TEST_F(QuadDrawGesture, CtrlMiddleDragWeldsBorderVerticesAndKeepsTheSelection) {
    enterQuadDraw("pPlane1");
    gOptionTable[zemOptionSlot::invertedCursors].intValue = 1;
    queueSquare(-2, 1, 2);
    manip().createBuildMesh(true, true);
    manip().pendingQuads.clear();
    manip().pendingQuadDots.clear();
    queueSquare(1, 1, 2);
    manip().createBuildMesh(false, false);
    const std::string build = quadDrawMeshes.quadDrawBuild.fullPathName().asChar();
    ASSERT_EQ(MFnMesh(shapePath(build)).numVertices(), 8);
    eval("select -r pPlane1");
    mayasim::clearLogs();
    // The first quad's corner onto its other corner along the top: the quad folds into a triangle. (Onto
    // a corner of the second quad the two quads would touch at that one vertex only: no weld.)
    play("press 150 140 middle ctrl\ndrag 145 140\ndrag 135 140\nrelease 130 140\n");
    bool merged = false;
    for (const mayasim::ExecRecord& r : mayasim::execLog())
        merged = merged || r.text.find("polyMergeVertex -d 0.0001 -ch 0;") != std::string::npos;
    EXPECT_TRUE(merged);
    EXPECT_EQ(MFnMesh(shapePath(build)).numVertices(), 7);
    EXPECT_EQ(mayasim::activeSelectionStrings(), std::vector<std::string>{"pPlane1"});
}

// Ctrl+middle welds on a build mesh of two quads side by side, vertices at pixels x 130, 150, 170 on the
// row y 140 and 160, or of four, with a third row at y 180. A click on a vertex, or a release beside
// it, used to weld it onto a neighbour. The middle vertices of the top and bottom rows share the centre
// and no face: merged, the edges at the centre would lie on four faces, so nothing is merged and the
// weld takes its move back. Two corners that share nothing at all merge: the faces meet at the vertex
// the weld was aimed at.
struct QuadDrawWeldCase {
    const char* name;
    int quads;  // 2 or 4
    const char* gesture;
    bool ran;      // the weld command ran
    int vertices;  // after it
    int euler = 1;
    std::vector<std::pair<double, double>> pinches = {};  // where two fans meet after it
};

class QuadDrawWeld : public QuadDrawGesture, public ::testing::WithParamInterface<QuadDrawWeldCase> {};

TEST_P(QuadDrawWeld, WeldsOnlyWhatLeavesASoundMesh) {
    const QuadDrawWeldCase& c = GetParam();
    enterQuadDraw("pPlane1");
    gOptionTable[zemOptionSlot::quaDrawMmbWeld].intValue = 1;
    for (int q = 0; q < c.quads; ++q) queueSquare(-2 + 2 * (q % 2), 1 - 2 * (q / 2), 2);
    manip().createBuildMesh(true, true);
    const std::string build = quadDrawMeshes.quadDrawBuild.fullPathName().asChar();
    const int vertices = c.quads == 2 ? 6 : 9;
    ASSERT_EQ(MFnMesh(shapePath(build)).numVertices(), vertices);
    eval("select -r pPlane1");
    const meshcheck::MeshState before = meshcheck::meshState(build);
    const size_t steps = undoSteps();
    mayasim::clearLogs();
    lines.clear();
    play(c.gesture);
    EXPECT_EQ(ranMel("select "), c.ran);
    EXPECT_EQ(MFnMesh(shapePath(build)).numVertices(), c.vertices);
    std::vector<int> pinched;
    MPointArray points;
    MFnMesh(shapePath(build)).getPoints(points, MSpace::kWorld);
    for (const auto& p : c.pinches)
        for (unsigned v = 0; v < points.length(); ++v)
            if (points[v].distanceTo(MPoint(p.first, 0, p.second)) < 1e-9) pinched.push_back(static_cast<int>(v));
    EXPECT_EQ(meshcheck::pinchedVertices(meshcheck::meshState(build)), pinched);
    EXPECT_TRUE(meshcheck::soundMesh(build, c.euler, pinched));
    EXPECT_EQ(mayasim::activeSelectionStrings(), std::vector<std::string>{"pPlane1"});
    if (c.vertices == vertices) {
        EXPECT_TRUE(meshcheck::sameMesh(before, meshcheck::meshState(build)));
        EXPECT_EQ(undoSteps(), steps);
        EXPECT_EQ(printed("ZEM: Nothing was welded"), c.ran);
        return;
    }
    EXPECT_EQ(undoSteps(), steps + 1);
    EXPECT_TRUE(meshcheck::undoRestores(build, before));
}

void PrintTo(const QuadDrawWeldCase& c, std::ostream* os) {
    *os << c.name;
}

const QuadDrawWeldCase kQuadDrawWeldCases[] = {
    {"ClickOnAVertex", 2, "press 130 140 middle ctrl\nrelease 130 140 middle\n", false, 6},
    {"ReleaseBesideIt", 2, "press 130 140 middle ctrl\ndrag 134 142\nrelease 134 142 middle\n", false, 6},
    {"OntoItsNeighbour", 2, "press 130 140 middle ctrl\ndrag 140 140\ndrag 150 140\nrelease 150 140 middle\n",
     true, 5},
    {"AcrossTheCentre", 4, "press 150 140 middle ctrl\ndrag 150 160\ndrag 150 180\nrelease 150 180 middle\n",
     true, 9},
    // Opposite corners share no face and no neighbour: merged, the corner's face meets the far corner's
    // at that vertex only, where the weld was aimed.
    {"CornerOntoTheFarCorner", 4,
     "press 130 140 middle ctrl\ndrag 150 160\ndrag 170 180\nrelease 170 180 middle\n", true, 8, 0, {{2, -3}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, QuadDrawWeld, ::testing::ValuesIn(kQuadDrawWeldCases),
                         [](const ::testing::TestParamInfo<QuadDrawWeldCase>& info) {
                             return info.param.name;
                         });

// The first build of a session makes the build mesh: one undo of the build takes the mesh away with
// its faces (it used to keep them with the warning "There must be at least one face present", then to
// leave an empty object behind) and brings the used dots back; redo gives the same mesh again, shaded,
// and the next build goes on with it.
struct FirstBuildUndoCase {
    const char* name;
    int useUndoSteps;
    const char* gesture;
    int faces, dotsBefore;
};

class QuadDrawFirstBuildUndo : public QuadDrawGesture,
                               public ::testing::WithParamInterface<FirstBuildUndoCase> {};

TEST_P(QuadDrawFirstBuildUndo, TakesItsFacesAway) {
    const FirstBuildUndoCase& c = GetParam();
    enterQuadDraw("pPlane1");
    gOptionTable[zemOptionSlot::quaDrawUseUndoSteps].intValue = c.useUndoSteps;
    gOptionTable[zemOptionSlot::quaDrawStripSize].intValue = 20;
    manip().strokeDirections = MVectorArray(10, MVector::zero);
    manip().strokeDirections[0] = MVector(1, 0, 0);
    play(c.gesture);
    ASSERT_EQ(quadDrawMeshes.quadDrawBuild.partialPathName(), "polySurface1");
    ASSERT_EQ(faces("polySurface1"), c.faces);
    ASSERT_EQ(quadDrawDotPoints.length(), 0u);
    const meshcheck::MeshState built = meshcheck::meshState("polySurface1");
    EXPECT_TRUE(meshcheck::soundMesh(built, 1));
    lines.clear();
    eval("undo");
    EXPECT_FALSE(printed("There must be at least one face present"));
    EXPECT_EQ(eval("objExists polySurface1"), "0");
    EXPECT_FALSE(quadDrawBuildMeshPath().isValid());
    EXPECT_EQ(quadDrawDotPoints.length(), static_cast<unsigned>(c.dotsBefore));
    eval("redo");
    EXPECT_TRUE(meshcheck::sameMesh(built, meshcheck::meshState("polySurface1")));
    EXPECT_EQ(quadDrawDotPoints.length(), 0u);
    EXPECT_EQ(quadDrawMeshes.quadDrawBuild.partialPathName(), "polySurface1");
    EXPECT_NE(eval("sets -q initialShadingGroup").find("polySurface1"), std::string::npos);
    // Undone and redone twice, it is still the one mesh.
    eval("undo");
    eval("redo");
    EXPECT_TRUE(meshcheck::sameMesh(built, meshcheck::meshState("polySurface1")));
    EXPECT_EQ(eval("objExists polySurface2"), "0");
}

void PrintTo(const FirstBuildUndoCase& c, std::ostream* os) {
    *os << c.name;
}

const FirstBuildUndoCase kFirstBuildUndoCases[] = {
    {"ShiftClickInsideFourDots", 1,
     "press 120 120 left\nrelease 120 120\npress 180 120 left\nrelease 180 120\n"
     "press 180 180 left\nrelease 180 180\npress 120 180 left\nrelease 120 180\n"
     "press 150 150 left shift\nrelease 150 150\n",
     1, 4},
    {"StripWithUndoStepsOff", 0,
     "press 125 150 left shift ctrl\ndrag 146 150\ndrag 170 150\nrelease 170 150\n", 3, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, QuadDrawFirstBuildUndo, ::testing::ValuesIn(kFirstBuildUndoCases),
                         [](const ::testing::TestParamInfo<FirstBuildUndoCase>& info) {
                             return info.param.name;
                         });

// A quad whose corner lands on a build-mesh vertex may meet that vertex's faces there only: it was aimed
// at that vertex. But the build merges a corner into the first vertex at its place, and a corner on a
// vertex that shares its place with another (a strip's first quad is a shell of its own) went to the
// first of them, not the one the quad joins along a side: such a quad is not built, the dots and the
// mesh stay and no undo step is made. The build mesh: the square x -2..0, z -1..1 (pixels 130..150,
// 160..140). For the second shell's case its lower right corner is dragged out to (4, 2), as a slide
// can leave it: its side from (-2, -1) hides its corner (0, 1) from the click, so the search takes the
// second shell's vertex there.
struct CornerOnlyCase {
    const char* name;
    bool twisted;  // the first shell's corner dragged out
    std::vector<std::pair<double, double>> strip;  // squares of side 2 by their (x, z), first unmerged
    std::vector<std::pair<double, double>> dots;
    const char* gesture;  // empty: the queued strip squares are built, as a strip's release does
    int faces;            // after the gesture
    int euler;
    std::vector<std::pair<double, double>> pinches = {};  // where two fans meet after it
};

class QuadDrawCornerOnly : public QuadDrawGesture, public ::testing::WithParamInterface<CornerOnlyCase> {};

TEST_P(QuadDrawCornerOnly, BuildsTheQuadAimedAtAVertexAndNoneOnTheOtherOfTwo) {
    const CornerOnlyCase& c = GetParam();
    enterQuadDraw("pPlane1");
    // A strip's quads in one undo step, whatever an earlier case of the program left; put back after.
    int& useSteps = gOptionTable[zemOptionSlot::quaDrawUseUndoSteps].intValue;
    const struct Restore {
        int& value;
        int old;
        ~Restore() { value = old; }
    } restore{useSteps, useSteps};
    useSteps = 0;
    if (c.twisted) {
        for (const MPoint& p : {MPoint(-2, 0, 1), MPoint(-2, 0, -1), MPoint(4, 0, 2), MPoint(0, 0, 1)}) {
            manip().pendingQuads.append(p);
            manip().pendingQuadDots.append(-1);
        }
    } else {
        queueSquare(-2, 1, 2);
    }
    manip().createBuildMesh(true, true);
    const std::string build = quadDrawMeshes.quadDrawBuild.fullPathName().asChar();
    const bool strokeBuilds = *c.gesture == 0;
    if (!strokeBuilds && !c.strip.empty()) {
        // The second shell, touching the first at its corner (0, 1).
        manip().pendingQuads.clear();
        manip().pendingQuadDots.clear();
        for (const auto& square : c.strip) queueSquare(square.first, square.second, 2);
        manip().createBuildMesh(false, false);
    }
    for (const auto& dot : c.dots) addDot(dot.first, dot.second);
    const meshcheck::MeshState before = meshcheck::meshState(build);
    const int facesBefore = before.faces;
    const size_t steps = undoSteps();
    if (strokeBuilds) {
        manip().pendingQuads.clear();
        manip().pendingQuadDots.clear();
        for (const auto& square : c.strip) queueSquare(square.first, square.second, 2);
        manip().createBuildMesh(false, false);
    } else {
        play(c.gesture);
    }
    const meshcheck::MeshState after = meshcheck::meshState(build);
    EXPECT_EQ(after.faces, c.faces);
    std::vector<int> pinched;
    MPointArray points;
    MFnMesh(shapePath(build)).getPoints(points, MSpace::kWorld);
    for (const auto& p : c.pinches)
        for (unsigned v = 0; v < points.length(); ++v)
            if (points[v].distanceTo(MPoint(p.first, 0, p.second)) < 1e-9) pinched.push_back(static_cast<int>(v));
    EXPECT_EQ(meshcheck::pinchedVertices(after), pinched);
    EXPECT_TRUE(meshcheck::soundMesh(after, c.euler, pinched));  // one disc per shell
    if (c.faces == facesBefore) {
        EXPECT_TRUE(meshcheck::sameMesh(before, after));
        EXPECT_EQ(undoSteps(), steps);
        EXPECT_EQ(quadDrawDotPoints.length(), c.dots.size());
        return;
    }
    EXPECT_EQ(undoSteps(), steps + 1);
    EXPECT_TRUE(meshcheck::undoRestores(build, before));
    eval("redo");
    EXPECT_TRUE(meshcheck::sameMesh(after, meshcheck::meshState(build)));
}

void PrintTo(const CornerOnlyCase& c, std::ostream* os) {
    *os << c.name;
}

const CornerOnlyCase kCornerOnlyCases[] = {
    // Four dots round the square x 0..2, z 1..3, one of them on the mesh's corner (0, 1): the quad
    // meets the mesh at that corner.
    {"ShiftClickWithADotOnTheCorner", false, {}, {{0, 1}, {2, 1}, {2, 3}, {0, 3}},
     "press 160 130 left shift\nrelease 160 130 left\n", 2, 1, {{0, 1}}},
    // The second shell x 0..2, z 1..3; the quad below it, on two dots, joins it along its lower side.
    {"ShiftClickOnTheSecondOfTwoVerticesInOnePlace", true, {{0, 3}}, {{2, -1}, {0, -1}},
     "press 160 150 left shift\nrelease 160 150 left\n", 2, 2},
    // A strip whose first quad is x 2..4, z 1..3 and whose second, x 0..2, z 1..3, meets the mesh at
    // (0, 1): both are built.
    {"StripReachingTheCorner", false, {{2, 3}, {0, 3}}, {}, "", 3, 1, {{0, 1}}},
    // A quad joining the mesh along a side is built.
    {"ShiftClickBesideTheSquare", false, {}, {{2, 1}, {2, -1}}, "press 160 150 left shift\nrelease 160 150 left\n",
     2, 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, QuadDrawCornerOnly, ::testing::ValuesIn(kCornerOnlyCases),
                         [](const ::testing::TestParamInfo<CornerOnlyCase>& info) { return info.param.name; });

// A Ctrl+left stroke over two faces and a dot is one undo step, which brings all three back; it used to
// leave a step per mark, the last of them changing nothing.
TEST_F(QuadDrawGesture, ADeleteStrokeIsOneUndoStep) {
    enterQuadDraw("pPlane1");
    gOptionTable[zemOptionSlot::quaDrawMmbWeld].intValue = 1;
    queueSquare(-2, 1, 2);
    queueSquare(0, 1, 2);
    queueSquare(-2, -1, 2);
    manip().createBuildMesh(true, true);
    addDot(3, 3);
    const std::string build = quadDrawMeshes.quadDrawBuild.fullPathName().asChar();
    const meshcheck::MeshState before = meshcheck::meshState(build);
    const size_t steps = undoSteps();
    play(
        "press 140 150 left ctrl\ndrag 150 150\ndrag 160 150\ndrag 170 135\ndrag 180 120\nrelease 180 120\n");
    EXPECT_EQ(undoSteps(), steps + 1);
    EXPECT_EQ(faces(build), 1);
    EXPECT_EQ(quadDrawDotPoints.length(), 0u);
    const meshcheck::MeshState after = meshcheck::meshState(build);
    EXPECT_TRUE(meshcheck::soundMesh(after, 1));
    EXPECT_TRUE(meshcheck::undoRestores(build, before));
    EXPECT_EQ(quadDrawDotPoints.length(), 1u);
    eval("redo");
    EXPECT_TRUE(meshcheck::sameMesh(after, meshcheck::meshState(build)));
    EXPECT_EQ(quadDrawDotPoints.length(), 0u);
}

// A stroke over every quad of the build mesh deletes them all: the build mesh stays, empty, as an undo
// of its first quads leaves it. It used to be refused with "There must be at least one face present"
// while its dots went all the same.
TEST_F(QuadDrawGesture, ADeleteStrokeOverEveryQuadEmptiesTheBuildMeshInOneUndoStep) {
    enterQuadDraw("pPlane1");
    gOptionTable[zemOptionSlot::quaDrawMmbWeld].intValue = 1;
    queueSquare(-2, 1, 2);
    queueSquare(0, 1, 2);
    manip().createBuildMesh(true, true);
    addDot(3, 3);
    const std::string build = quadDrawMeshes.quadDrawBuild.fullPathName().asChar();
    const meshcheck::MeshState before = meshcheck::meshState(build);
    ASSERT_EQ(before.faces, 2);
    const size_t steps = undoSteps();
    lines.clear();
    play(
        "press 140 150 left ctrl\ndrag 150 150\ndrag 160 150\ndrag 170 135\ndrag 180 120\nrelease 180 120\n");
    EXPECT_FALSE(printed("There must be at least one face present"));
    EXPECT_EQ(undoSteps(), steps + 1);
    const meshcheck::MeshState after = meshcheck::meshState(build);
    EXPECT_EQ(after.faces, 0);
    EXPECT_EQ(after.vertices, 0);
    EXPECT_EQ(after.edges, 0);
    EXPECT_EQ(quadDrawDotPoints.length(), 0u);
    EXPECT_TRUE(meshcheck::undoRestores(build, before));
    EXPECT_TRUE(meshcheck::soundMesh(build, 1));
    EXPECT_EQ(quadDrawDotPoints.length(), 1u);
    eval("redo");
    EXPECT_TRUE(meshcheck::sameMesh(after, meshcheck::meshState(build)));
    EXPECT_EQ(quadDrawDotPoints.length(), 0u);
    // The next quads go into the empty build mesh.
    manip().pendingQuads.clear();
    manip().pendingQuadDots.clear();
    queueSquare(-2, 1, 2);
    manip().createBuildMesh(false, false);
    EXPECT_EQ(faces(build), 1);
    EXPECT_TRUE(meshcheck::soundMesh(build, 1));
}

TEST_F(QuadDrawGesture, ShiftClickInsideFourDotsBuildsTheirQuad) {
    enterQuadDraw("pPlane1");
    play("press 120 120 left\nrelease 120 120\npress 180 120 left\nrelease 180 120\n"
         "press 180 180 left\nrelease 180 180\npress 120 180 left\nrelease 120 180\n"
         "press 195 195 left\nrelease 195 195\n");
    ASSERT_EQ(quadDrawDotPoints.length(), 5u);
    play("press 150 150 left shift\nrelease 150 150\n");
    ASSERT_EQ(quadDrawMeshes.quadDrawBuild.partialPathName(), "polySurface1");
    EXPECT_EQ(faces("polySurface1"), 1);
    EXPECT_EQ(mayasim::activeSelectionStrings(), std::vector<std::string>{"polySurface1"});
    ASSERT_EQ(quadDrawDotPoints.length(), 1u);
    EXPECT_NEAR(quadDrawDotPoints[0].x, 4.5, 0.1);  // the pixel's centre
}

// A Shift click where no quad is proposed makes no mesh; a build mesh without faces (made so by an
// earlier version, or appended) takes the next quad instead of refusing every build.
TEST_F(QuadDrawGesture, NothingToBuildMakesNoMeshAndAnEmptyBuildMeshTakesTheNextQuad) {
    enterQuadDraw("pPlane1");
    const size_t steps = undoSteps();
    play("press 150 150 left shift\nrelease 150 150\n");
    EXPECT_FALSE(quadDrawMeshes.quadDrawBuild.isValid());
    EXPECT_EQ(eval("objExists polySurface1"), "0");
    EXPECT_EQ(undoSteps(), steps);

    MFnMesh().create(0, 0, MPointArray(), MIntArray(), MIntArray());
    eval("zemCtx -e -appendMesh polySurface1");
    lines.clear();
    play(
        "press 120 120 left\nrelease 120 120\npress 180 120 left\nrelease 180 120\n"
        "press 180 180 left\nrelease 180 180\npress 120 180 left\nrelease 120 180\n"
        "press 150 150 left shift\nrelease 150 150\n");
    EXPECT_EQ(quadDrawMeshes.quadDrawBuild.partialPathName(), "polySurface1");
    EXPECT_EQ(faces("polySurface1"), 1);
    EXPECT_EQ(quadDrawDotPoints.length(), 0u);
    EXPECT_FALSE(printed("There must be at least one face present"));
}

// Quads built into a mesh that shows a smooth preview: the preview comes back as it was, for the Shift
// click and for the strip, whatever the two values were.
struct SmoothPreviewCase {
    const char* name;
    int dsm, ssm;
    const char* gesture;
};

class QuadDrawSmoothPreview : public QuadDrawGesture, public ::testing::WithParamInterface<SmoothPreviewCase> {};

TEST_P(QuadDrawSmoothPreview, IsAsBeforeAfterBuildingQuads) {
    const SmoothPreviewCase& c = GetParam();
    scene();
    gOptionTable[zemOptionSlot::quaDrawStripSize].intValue = 20;
    manip().strokeDirections = MVectorArray(10, MVector::zero);
    manip().strokeDirections[0] = MVector(1, 0, 0);
    const MDagPath shape = shapePath(quadDrawMeshes.quadDrawBuild.fullPathName().asChar());
    const std::string name = shape.fullPathName().asChar();
    eval("setAttr " + name + ".dsm " + std::to_string(c.dsm) + "; setAttr " + name + ".ssm " +
         std::to_string(c.ssm));
    play(c.gesture);
    EXPECT_EQ(MFnMesh(shape).numPolygons(), 2);
    EXPECT_EQ(eval("getAttr " + name + ".dsm"), std::to_string(c.dsm));
    EXPECT_EQ(eval("getAttr " + name + ".ssm"), std::to_string(c.ssm));
}

void PrintTo(const SmoothPreviewCase& c, std::ostream* os) { *os << c.name; }

// Four dots at x -4.5..-2.5, z -3.5..-1.5 and a Shift click inside them; a strip along z = -3.
const char kShiftClick[] =
    "press 105 165 left\nrelease 105 165\npress 125 165 left\nrelease 125 165\n"
    "press 125 185 left\nrelease 125 185\npress 105 185 left\nrelease 105 185\n"
    "press 115 175 left shift\nrelease 115 175\n";
const char kStrip[] = "press 105 180 left shift ctrl\ndrag 130 180\nrelease 130 180\n";

const SmoothPreviewCase kSmoothPreviewCases[] = {
    {"ShiftClickSmoothWithCage", 1, 1, kShiftClick},
    {"ShiftClickSmoothSelectionOff", 2, 0, kShiftClick},
    {"ShiftClickNoPreview", 0, 0, kShiftClick},
    {"StripSmooth", 2, 1, kStrip},
    {"StripSelectionOnly", 0, 1, kStrip},
};

INSTANTIATE_TEST_SUITE_P(Cases, QuadDrawSmoothPreview, ::testing::ValuesIn(kSmoothPreviewCases),
                         [](const ::testing::TestParamInfo<SmoothPreviewCase>& info) { return info.param.name; });

// The build mesh moved, turned or scaled after its first quad: the Shift click's quad still lies under
// its dots.
struct TransformCase {
    const char* name;
    const char* mel;  // BUILD stands for the build mesh
};

void PrintTo(const TransformCase& c, std::ostream* os) {
    *os << c.name;
}

class QuadDrawTransformedBuild : public QuadDrawGesture,
                                 public ::testing::WithParamInterface<TransformCase> {};

TEST_P(QuadDrawTransformedBuild, TakesTheQuadUnderItsDots) {
    scene();
    const std::string build = quadDrawMeshes.quadDrawBuild.fullPathName().asChar();
    std::string mel = GetParam().mel;
    mel.replace(mel.find("BUILD"), 5, build);
    eval(mel);
    play(kShiftClick);
    const MDagPath shape = shapePath(build);
    ASSERT_EQ(MFnMesh(shape).numPolygons(), 2);
    MPointArray points;
    MFnMesh(shape).getPoints(points, MSpace::kWorld);
    // The dots lie at the pixels' centres: x -4.45 or -2.45, z -1.55 or -3.55.
    for (const MPoint& dot : {MPoint(-4.45, 0, -1.55), MPoint(-2.45, 0, -1.55), MPoint(-2.45, 0, -3.55),
                              MPoint(-4.45, 0, -3.55)}) {
        double nearest = 1e9;
        for (unsigned i = 0; i < points.length(); ++i) nearest = std::min(nearest, points[i].distanceTo(dot));
        EXPECT_LT(nearest, 0.06) << dot;
    }
}

const TransformCase kTransformCases[] = {
    {"Moved", "move -r 1 0 2 BUILD"},
    {"Turned", "setAttr BUILD.rotateY 90"},
    {"Scaled", "setAttr BUILD.scale 2 1 0.5"},
};

INSTANTIATE_TEST_SUITE_P(Transforms, QuadDrawTransformedBuild, ::testing::ValuesIn(kTransformCases),
                         [](const ::testing::TestParamInfo<TransformCase>& info) { return info.param.name; });

TEST_F(QuadDrawGesture, EnteringWithTheReferenceSelectedIsRefused) {
    eval("select -r pPlane1");
    enterTool();
    eval("zemCtx -e -crm pPlane1");
    mayasim::clearLogs();
    gOptionTable[zemOptionSlot::manipType].stringValue = "quadraw";
    activateManipForMode(*tool->manipContainer);
    bool shown = false;
    for (const mayasim::ExecRecord& r : mayasim::execLog())
        if (r.text ==
            "confirmDialog -t \"ZEM: Quad Draw\" -ma \"center\" -b \"Ok\" -m \"The live reference mesh cannot be "
            "the same as the build mesh (the selected or hilited mesh).\\nPlease choose a different reference "
            "mesh from the dropdown or select / hilite a different build mesh before engaging Quad Draw.\"")
            shown = !r.display && !r.undo;
    EXPECT_TRUE(shown);
    const std::vector<std::string> idle = idleTexts();
    EXPECT_NE(std::find(idle.begin(), idle.end(), "setToolTo selectSuperContext"), idle.end());
}

TEST_F(QuadDrawGesture, EnteringWithHistoryAsksFirst) {
    eval("source \"" VORLUND_TEST_BOOTSTRAP "\"");
    eval("polyPlane -ch 1 -n hist");
    struct Case {
        int skip;
        const char* answer;
        bool asked, leaves;
    };
    const Case cases[] = {{0, "ok", true, false}, {0, "cancel", true, true}, {1, "cancel", false, false}};
    enterTool();
    for (const Case& c : cases) {
        eval("select -r hist");
        gOptionTable[zemOptionSlot::skipQuaDrawWarning].intValue = c.skip;
        mayasim::clearLogs();
        mayasim::clearDialogAnswers();
        mayasim::pushDialogAnswer(c.answer);
        gOptionTable[zemOptionSlot::manipType].stringValue = "quadraw";
        activateManipForMode(*tool->manipContainer);
        EXPECT_EQ(ranMel("layoutDialog -t \"Quad Draw Warning\" -ui \"vL_quaDrawPrompt \\\"To maximize polygon "
                         "draw performance, Quad Draw will delete the history on hist.\\\"\""),
                  c.asked)
            << c.answer;
        const std::vector<std::string> idle = idleTexts();
        EXPECT_EQ(std::find(idle.begin(), idle.end(), "setToolTo selectSuperContext") != idle.end(), c.leaves)
            << c.answer;
        // The history stays until the first edit.
        EXPECT_FALSE(eval("listConnections histShape.inMesh").empty());
        gOptionTable[zemOptionSlot::manipType].stringValue = "select";
        activateManipForMode(*tool->manipContainer);
    }
}

}  // namespace
