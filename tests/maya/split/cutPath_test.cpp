// The cut's walk across faces, its command text and the placement of cut points, on the 4 x 4 plane in
// the top view. Vertex (i, j) of the grid is i + 5j; face (i, j) is i + 4j.
#include <windows.h>

#include <maya/MFnMesh.h>
#include <maya/MSelectionList.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "cutTestSupport.h"
#include "mesh_soundness.h"
#include "frame/zemOptionRows.h"
#include "mesh/symmetryQueries.h"
#include "mesh/topoSymmetry.h"
#include "split/cutPath.h"
#include "split/cutPoint.h"
#include "split/cutSplitCommand.h"

namespace {

using cuttest::countOf;
using cuttest::CutModeTest;

int v(int i, int j) {
    return i + 5 * j;
}

class CutPath : public CutModeTest {
  public:
    int h(int i, int j) { return edgeBetween(v(i, j), v(i + 1, j)); }
    int w(int i, int j) { return edgeBetween(v(i, j), v(i, j + 1)); }
    MPoint vertex(int id) {
        MPoint p;
        MFnMesh(shape).getPoint(id, p, MSpace::kWorld);
        return p;
    }
    // Symmetry about the middle column of vertices (i = 2).
    bool enableMiddleSymmetry() {
        MSelectionList edge;
        edge.add(("pPlane1.e[" + std::to_string(w(2, 1)) + "]").c_str());
        MString message;
        const bool on = enableSymmetryFromEdge(edge, message);
        if (!on) ADD_FAILURE() << message.asChar();
        return on;
    }
    // "kinds" of the path: e edge, v vertex, f face; upper case for auto-inserted points.
    static std::string shapeOf(const SplitPath& path) {
        std::string s;
        for (const SplitPoint& p : path.points) {
            const char c = p.kind == 538 ? 'e' : p.kind == 541 ? 'v' : 'f';
            s += p.autoInserted ? static_cast<char>(c - 'a' + 'A') : c;
        }
        return s;
    }
};

// A table case: hits committed one by one to build the path, then the target.
struct WalkCase {
    const char* name;
    bool symmetry;
    bool flipped;  // the plane turned over: every face looks away from the camera
    bool direct;   // the placed hits are put into the path as they are, without the walk
    std::function<std::vector<zemHitRecord>(CutPath&)> placed;
    std::function<zemHitRecord(CutPath&)> target;
    int result;
    const char* shape;  // the path after a committed call
};

class CutPathWalk : public CutPath, public ::testing::WithParamInterface<WalkCase> {};

// The cases address the grid through the fixture; the lambdas get it as their argument.
#define HIT(expr) [](CutPath& t) { return expr; }
#define PLACED(...) [](CutPath& t) { return std::vector<zemHitRecord>{__VA_ARGS__}; }

const WalkCase kWalkCases[] = {
    {"EmptyPathEdge", false, false, false, PLACED(), HIT(t.edgeHit(t.h(1, 1), 0.25)), 1, "e"},
    {"EmptyPathFaceStartsAtItsNearestVertex", false, false, false, PLACED(),
     HIT(t.faceHit(5, t.vertex(v(1, 1)) + MVector(0.3, 0, -0.2))), 1, "vf"},
    {"EmptyPathVertex", false, false, false, PLACED(), HIT(t.vertexHit(v(2, 2))), 1, "v"},
    {"AdjacentFace", false, false, false, PLACED(t.edgeHit(t.h(0, 0), 0.5)), HIT(t.edgeHit(t.h(0, 1), 0.5)),
     1, "ee"},
    {"TwoFacesAway", false, false, false, PLACED(t.edgeHit(t.h(0, 0), 0.5)), HIT(t.edgeHit(t.h(0, 2), 0.5)),
     1, "eEe"},
    {"CrossingAtAnEdgeEndBecomesItsVertex", false, false, false, PLACED(t.edgeHit(t.h(0, 0), 0.5)),
     HIT(t.edgeHit(t.h(1, 2), 0.5)), 1, "eVe"},
    {"FirstComponentAgainClosesALongPath", false, false, false,
     PLACED(t.edgeHit(t.h(1, 1), 0.5), t.edgeHit(t.w(2, 1), 0.5), t.edgeHit(t.h(1, 2), 0.5)),
     HIT(t.edgeHit(t.h(1, 1), 0.5)), 2, "eeee"},
    {"FirstComponentAgainIsATargetForTwoPoints", false, false, false,
     PLACED(t.edgeHit(t.h(1, 1), 0.5), t.edgeHit(t.w(2, 1), 0.5)), HIT(t.edgeHit(t.h(1, 1), 0.5)), 1, "eee"},
    {"SelfCrossing", false, false, false,
     PLACED(t.edgeHit(t.w(1, 1), 0.5), t.edgeHit(t.w(2, 1), 0.5), t.edgeHit(t.h(1, 2), 0.9)),
     HIT(t.edgeHit(t.h(1, 0), 0.5)), 0, "eee"},
    {"VertexToNeighbourVertex", false, false, false, PLACED(t.vertexHit(v(1, 1))), HIT(t.vertexHit(v(2, 1))),
     0, "v"},
    {"VertexToOneOfItsEdges", false, false, false, PLACED(t.vertexHit(v(1, 1))),
     HIT(t.edgeHit(t.h(1, 1), 0.5)), 0, "v"},
    {"EdgePointToItsOwnVertex", false, false, false, PLACED(t.edgeHit(t.h(1, 1), 0.5)),
     HIT(t.vertexHit(v(1, 1))), 0, "e"},
    {"BackFacesAreNotCrossed", false, true, false, PLACED(t.edgeHit(t.h(0, 0), 0.5)),
     HIT(t.edgeHit(t.h(0, 2), 0.5)), 0, "e"},
    {"SymmetryOtherSide", true, false, false, PLACED(t.edgeHit(t.h(0, 1), 0.5)),
     HIT(t.edgeHit(t.h(3, 1), 0.5)), 0, "e"},
    {"SymmetryOntoTheSeam", true, false, false, PLACED(t.edgeHit(t.h(0, 1), 0.5)), HIT(t.vertexHit(v(2, 3))),
     1, nullptr},
    {"SymmetryLoneSeamPointTakesEitherSide", true, false, false, PLACED(t.vertexHit(v(2, 1))),
     HIT(t.edgeHit(t.h(3, 0), 0.5)), 1, "vEe"},
    {"SymmetryPathAllOnTheSeam", true, false, true, PLACED(t.vertexHit(v(2, 0)), t.vertexHit(v(2, 2))),
     HIT(t.edgeHit(t.h(0, 0), 0.5)), 0, nullptr},
};

TEST_P(CutPathWalk, AnswersAndExtendsThePathOnlyWhenCommitted) {
    const WalkCase& c = GetParam();
    if (c.flipped) eval("setAttr pPlane1.rotateX 180");
    if (c.symmetry) {
        ASSERT_TRUE(enableMiddleSymmetry());
    }
    SplitPath& path = cut().workPath;
    for (const zemHitRecord& hit : c.placed(*this)) {
        if (!c.direct) {
            ASSERT_GT(computeCutPath(cut(), hit, path, true), 0);
            continue;
        }
        path.path = shape;
        SplitPoint p;
        p.kind = hit.kind;
        p.index = hit.index;
        p.position = hit.hitPoint;
        path.points.push_back(p);
    }
    const std::string before = shapeOf(path);
    const zemHitRecord target = c.target(*this);

    EXPECT_EQ(computeCutPath(cut(), target, path, false), c.result);
    EXPECT_EQ(shapeOf(path), before) << "a call without commit changed the path";
    EXPECT_EQ(computeCutPath(cut(), target, path, true), c.result);
    if (c.shape) {
        EXPECT_EQ(shapeOf(path), c.shape);
    }
    if (c.result == 0) {
        EXPECT_EQ(shapeOf(path), before) << "a failing call keeps what was placed";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CutPathWalk, ::testing::ValuesIn(kWalkCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CutPath, CrossingsCarryTheEdgeParameterAndTheTargetItsOwn) {
    SplitPath& path = cut().workPath;
    computeCutPath(cut(), edgeHit(h(0, 0), 0.5), path, true);
    ASSERT_EQ(computeCutPath(cut(), edgeHit(h(0, 2), 0.25), path, true), 1);
    ASSERT_EQ(path.points.size(), 3u);
    EXPECT_EQ(path.points[1].index, h(0, 1));
    EXPECT_TRUE(path.points[1].autoInserted);
    EXPECT_NEAR(path.points[2].t, 0.25, 1e-6);
    EXPECT_FALSE(path.points[2].autoInserted);
    // The crossing lies on the segment between its neighbours in the world.
    const MPoint mid = path.points[1].position;
    EXPECT_NEAR(mid.x, (path.points[0].position.x + path.points[2].position.x) / 2, 0.02);
}

// ---- the command text

class CutCommand : public CutPath {
  protected:
    SplitPath pathOf(std::initializer_list<SplitPoint> points) {
        SplitPath p;
        p.path = shape;
        p.points.assign(points);
        return p;
    }
    static SplitPoint edgePoint(int edge, double t) {
        SplitPoint p;
        p.kind = 538;
        p.index = edge;
        p.t = t;
        return p;
    }
    static SplitPoint facePoint(int face, const MPoint& objectSpace) {
        SplitPoint p;
        p.kind = 539;
        p.index = face;
        p.facePoint = objectSpace;
        p.position = objectSpace;
        return p;
    }
    std::string textOf(SplitPath path) {
        MString text;
        cutSplitCommand({path}, &text);
        return text.asChar();
    }
};

TEST_F(CutCommand, WritesEdgeAndFacePointsOnTheMeshsFullPath) {
    eval("rename pPlane1 mesh1");
    eval("rename pPlaneShape1 meshShape1");
    EXPECT_EQ(
        textOf(pathOf({edgePoint(12, 0.5), facePoint(7, MPoint(0.25, 1, -0.5)), edgePoint(15, 0.25)})),
        "vlPolySplit -sma 180 -ep 12 0.5 -fp 7 0.250000 1.000000 -0.500000 -ep 15 0.25 |mesh1|meshShape1; ");
}

struct FormatCase {
    double t;
    const char* text;
};

TEST_F(CutCommand, WritesParametersOnTheFloatGridOfTheirComplementsAndFacePointsWithSixDecimals) {
    // vlPolySplit reads a parameter as a float: a parameter and its complement, as a mirrored point is
    // written from the other end of its edge, must both be floats on the grid of 2^-24, written with
    // the nine digits that read back as exactly that float.
    const FormatCase cases[] = {{0.5, " 0.5 "},
                                {1.0, " 1 "},
                                {1.0 / 3, " 0.333333313 "},
                                {0.00001, " 1.00135803e-05 "},
                                {0.00432946, " 0.00432944298 "},
                                {1 - 0.00432946, " 0.995670557 "}};
    for (const FormatCase& c : cases)
        EXPECT_NE(
            textOf(pathOf({edgePoint(12, c.t), edgePoint(13, 0.5)})).find(std::string("-ep 12") + c.text),
            std::string::npos)
            << c.text;
    // Near either end, on a tie between two steps of the grid, and the ring place of a long stretched
    // edge whose complement came back 2e-6 of the edge off: read back, t and 1 - t add up to exactly 1,
    // and t stays within half a step of the grid.
    const double step = 1.0 / (1 << 24);
    for (const double t : {0.0, 1e-9, 0.00432946, 0.0322436094, 0.18, 1.0 / 3, 0.5 - 0.5 * step,
                           0.25 + 1.5 * step, 0.82, 0.999999})
        for (const double at : {t, 1 - t}) {
            const double read = readBackSplitParameter(at), complement = readBackSplitParameter(1 - at);
            EXPECT_EQ(read + complement, 1.0) << at;
            EXPECT_LE(std::fabs(read - at), 0.5 * step + 1e-15) << at;
        }
    const std::string text = textOf(pathOf({edgePoint(12, 0.5), facePoint(5, MPoint(0.25, -1.5, 0))}));
    EXPECT_NE(text.find(" 0.250000 -1.500000 0.000000 "), std::string::npos) << text;
}

TEST_F(CutCommand, APathEndingInAFaceGetsItsNearestVertexAndAVertexTurningAroundIsWrittenTwice) {
    const MPoint inFace = vertex(v(1, 1)) + MVector(-0.3, 0, 0.3);
    const std::string face = textOf(pathOf({edgePoint(h(0, 0), 0.5), facePoint(0, inFace)}));
    EXPECT_EQ(cuttest::countOf(face, " -fp "), 1) << face;
    EXPECT_EQ(cuttest::countOf(face, " -ep "), 2) << face;

    // Vertex (1, 1) reached from the left side of face (0, 1) and left towards the bottom of face (1, 0):
    // no one edge at the vertex shares a face with both, so the vertex is written once per edge.
    SplitPoint corner;
    corner.kind = 541;
    corner.index = v(1, 1);
    const std::string turning = textOf(pathOf({edgePoint(w(0, 1), 0.5), corner, edgePoint(h(1, 0), 0.5)}));
    EXPECT_EQ(cuttest::countOf(turning, " -ep "), 4) << turning;
}

// A cut is made as drawn or not at all: with one path left out the rest would be another cut (one
// half of a mirrored one, say).
TEST_F(CutCommand, APathWhoseVertexPointNoEdgeCanNameIsNotWrittenAndTheCutNotMade) {
    // Opposite corners of the plane share no face: no edge at either vertex can name it.
    SplitPoint a, b;
    a.kind = b.kind = 541;
    a.index = v(0, 0);
    b.index = v(4, 4);
    mayasim::clearLogs();
    EXPECT_EQ(textOf(pathOf({a, b})), "");
    cutSplitCommand({pathOf({a, b}), pathOf({edgePoint(h(0, 0), 0.5), edgePoint(h(0, 1), 0.5)})}, nullptr);
    EXPECT_TRUE(idleTexts().empty());
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "// Warning: ZEM: The cut was not made. The faces cannot be split along this cut."),
              lines.end());
}

// A later path of one cut names an edge that an earlier path divides as the earlier split leaves it:
// the same place is the earlier path's new vertex (the edge's second end since the division), a place
// before it lies on the shortened edge, and a place beyond has no name, so the cut is not made.
struct DividedEdgeCase {
    const char* name;
    double t;             // the second path's place on the edge the first one divides in its middle
    const char* written;  // its parameter as written; null: nothing is written
    int vertices;         // after the cut
};

const DividedEdgeCase kDividedEdgeCases[] = {
    {"TheSamePlace", 0.5, " 1 ", 28},
    {"APlaceBefore", 0.25, " 0.5 ", 29},
    {"APlaceBeyond", 0.75, nullptr, 25},
};

class CutCommandAfterADivision : public CutCommand, public ::testing::WithParamInterface<DividedEdgeCase> {};

TEST_P(CutCommandAfterADivision, NamesTheEdgeAsTheEarlierSplitLeavesIt) {
    const DividedEdgeCase& c = GetParam();
    const std::vector<SplitPath> paths = {pathOf({edgePoint(h(1, 1), 0.5), edgePoint(h(1, 2), 0.5)}),
                                          pathOf({edgePoint(h(1, 2), c.t), edgePoint(h(1, 3), 0.5)})};
    MString text;
    cutSplitCommand(paths, &text);
    const std::string shared = " -ep " + std::to_string(h(1, 2));
    if (c.written)
        EXPECT_NE(std::string(text.asChar()).find(shared + c.written + "-ep " + std::to_string(h(1, 3))),
                  std::string::npos)
            << text.asChar();
    else
        EXPECT_EQ(std::string(text.asChar()), "");

    const meshcheck::MeshState plane = meshcheck::meshState("pPlane1");
    int2 ends;
    MFnMesh(shape).getEdgeVertices(h(1, 2), ends);
    const MPoint place = vertex(ends[0]) + (vertex(ends[1]) - vertex(ends[0])) * c.t;
    cutSplitCommand(paths, nullptr);
    EXPECT_EQ(idleTexts().size(), c.written ? 1u : 0u);
    runIdle();
    EXPECT_EQ(polyCount("v"), std::to_string(c.vertices));
    if (!c.written) return;
    bool placed = false;
    for (int id = 25; id < c.vertices; ++id) placed = placed || vertex(id).distanceTo(place) < 1e-5;
    EXPECT_TRUE(placed) << "no vertex where the second path meets the divided edge";
    EXPECT_TRUE(meshcheck::soundMesh("pPlane1", 1));
    EXPECT_TRUE(meshcheck::undoRestores("pPlane1", plane));
}

INSTANTIATE_TEST_SUITE_P(Rows, CutCommandAfterADivision, ::testing::ValuesIn(kDividedEdgeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CutCommand, RunsOnIdleWithTheSymmetryRebuildOnlyWithoutATextPointer) {
    ASSERT_TRUE(enableMiddleSymmetry());
    mayasim::clearLogs();
    // A cut with its mirror image, as the cut mode gives it: one half alone is not made under symmetry.
    std::vector<SplitPath> paths;
    finalizeCutPaths(cut(), pathOf({edgePoint(h(0, 0), 0.5), edgePoint(h(0, 1), 0.5)}), paths, false);
    ASSERT_EQ(paths.size(), 2u);
    MString written;
    cutSplitCommand(paths, &written);
    const std::string text = written.asChar();
    EXPECT_EQ(text.find("-rsy"), std::string::npos);
    EXPECT_TRUE(idleTexts().empty());

    cutSplitCommand(paths, nullptr);
    const std::vector<std::string> posted = idleTexts();
    ASSERT_EQ(posted.size(), 1u);
    // The commands are one undo step, run while they still fit the mesh; the symmetry map is rebuilt
    // after it.
    const std::string start = "undoInfo -openChunk -chunkName \"vlPolySplit\"; if (`vL_pendingCut ";
    ASSERT_EQ(posted[0].rfind(start, 0), 0u) << posted[0];
    std::string expected = "`) { ";
    for (size_t at = 0, end; (end = text.find("; ", at)) != std::string::npos; at = end + 2)
        expected += "catch(`" + text.substr(at, end - at) + "`); ";
    expected += "} undoInfo -closeChunk; zemCtx -rsy;";
    ASSERT_GE(posted[0].size(), expected.size());
    EXPECT_EQ(posted[0].substr(posted[0].size() - expected.size()), expected);
}

TEST_F(CutCommand, TheMirrorImageJoinsThroughTheSeamOnCompletion) {
    ASSERT_TRUE(enableMiddleSymmetry());
    SplitPath& path = cut().workPath;
    computeCutPath(cut(), edgeHit(h(0, 2), 0.5), path, true);
    ASSERT_EQ(computeCutPath(cut(), vertexHit(v(2, 1)), path, true), 1);
    std::vector<SplitPath> preview, joined;
    finalizeCutPaths(cut(), path, preview, false);
    ASSERT_EQ(preview.size(), 2u);
    EXPECT_EQ(preview[1].points.front().index, symEdgeCounterpart(h(0, 2)));
    finalizeCutPaths(cut(), path, joined, true);
    ASSERT_EQ(joined.size(), 1u);
    // The mirrored edge point, the seam vertex once, the path's own edge point.
    ASSERT_EQ(joined[0].points.size(), path.points.size() * 2 - 1);
    EXPECT_EQ(joined[0].points.front().index, symEdgeCounterpart(h(0, 2)));
    EXPECT_EQ(joined[0].points.back().index, h(0, 2));
}

TEST_F(CutCommand, AMovedFacePointCarriesItsWeightsSoItsMirrorFollows) {
    ASSERT_TRUE(enableMiddleSymmetry());
    SplitPath& path = cut().workPath;
    ASSERT_EQ(computeCutPath(cut(), faceHit(4, vertex(v(0, 1)) + MVector(0.7, 0, -0.4)), path, true), 1);
    ASSERT_EQ(path.points.size(), 2u);
    cut().pressPath = path;
    cut().dragPoint = 1;
    trackCursor(118, 142);
    cut().slidePathPoint(118, 142);
    const SplitPoint& moved = cut().pressPath.points[1];
    ASSERT_EQ(moved.kind, 539);
    EXPECT_GT(moved.position.distanceTo(path.points[1].position), 0.5);
    std::vector<SplitPath> preview;
    finalizeCutPaths(cut(), cut().pressPath, preview, false);
    ASSERT_EQ(preview.size(), 2u);
    ASSERT_EQ(preview[1].points.size(), 2u);
    EXPECT_NEAR(preview[1].points[1].position.x, -moved.position.x, 1e-9);
    EXPECT_NEAR(preview[1].points[1].position.z, moved.position.z, 1e-9);
}

// ---- placing points under the cursor

struct EdgePointCase {
    const char* name;
    double along;  // where the cursor is along edge h(1, 2), in pixels from its first vertex's pixel
    bool shift;
    int awayFromPress;  // pixels between the press and the cursor
    int snapAngle;
    int kind;
    double t;  // -1: not checked
};

const EdgePointCase kEdgePointCases[] = {
    // The ray goes through the pixel's centre, half a pixel on from its corner.
    {"Middle", 12, false, 0, 10, 538, 0.5},
    {"WithinAPixelOfTheFirstEnd", 0.5, false, 0, 10, 541, -1},
    {"WithinAPixelOfTheSecondEnd", 24.5, false, 0, 10, 541, -1},
    {"BeyondTheEndClamps", 40, false, 0, 10, 541, -1},
    {"ShiftNearThePressIsTheMiddle", 7, true, 3, 10, 538, 0.5},
    {"ShiftAwayFromThePressStepsDown", 8, true, 9, 10, 538, 0.3},
    {"ShiftWithoutAStepKeepsThePick", 8, true, 9, 0, 538, 8.5 / 25},
    {"ShiftWithoutAStepNearThePressIsTheMiddle", 7, true, 3, 0, 538, 0.5},
};

class CutEdgePoint : public CutPath, public ::testing::WithParamInterface<EdgePointCase> {};

TEST_P(CutEdgePoint, SnapsToEndsAndSteps) {
    const EdgePointCase& c = GetParam();
    gOptionTable[zemOptionSlot::cutSnapAngle].intValue = c.snapAngle;
    const int edge = h(1, 2);
    int2 ends;
    MFnMesh(shape).getEdgeVertices(edge, ends);
    short x0, y0;
    redrawManager().trackedView.worldToView(vertex(ends[0]), x0, y0);
    const double direction = ends[0] == v(1, 2) ? 1 : -1;
    const short x = static_cast<short>(x0 + direction * c.along), y = y0;
    trackCursor(x, y);
    cut().pressPos = MPoint(x - c.awayFromPress, y, 0);
    cut().edgeSnapLatched = false;
    win32sim::setKeyState(VK_SHIFT, c.shift);
    zemHitRecord record;
    record.meshPath = shape;
    nearestEdgePoint(cut(), x, y, shape, edge, record);
    EXPECT_EQ(record.kind, c.kind);
    if (c.t >= 0) {
        EXPECT_NEAR(record.edgeParam, c.t, 1e-5);
    }
    EXPECT_TRUE(std::isfinite(record.edgeParam));
}

INSTANTIATE_TEST_SUITE_P(Cases, CutEdgePoint, ::testing::ValuesIn(kEdgePointCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CutPath, AFacePointSnapsToTheFacesVerticesAndEdges) {
    // Ten times larger, the snap's 1 % of an edge (0.25) holds the half pixel (0.05) between a pixel's
    // ray and its corner.
    eval("setAttr pPlane1.scaleX 10; setAttr pPlane1.scaleZ 10");
    struct Case {
        short x, y;  // face (2, 2): its corner at the origin, a place on its lower edge, one inside
        int kind;
    };
    const Case cases[] = {{150, 150, 541}, {160, 150, 538}, {170, 170, 539}};
    for (const Case& c : cases) {
        const short x = c.x, y = c.y;
        zemHitRecord record;
        record.meshPath = shape;
        record.index = 10;
        facePointUnderCursor(x, y, record);
        EXPECT_EQ(record.kind, c.kind) << x << " " << y;
    }
}

TEST_F(CutPath, SnapToCutPathNamesTheNearestPointAndAcceptsItWithinSixteenPixels) {
    std::size_t position = 7;
    EXPECT_FALSE(snapToCutPath(150, 150, cut().workPath, position));
    EXPECT_EQ(position, 0u);
    for (int id : {v(1, 1), v(3, 1)}) {
        SplitPoint p;
        p.kind = 541;
        p.index = id;
        p.position = vertex(id);
        cut().workPath.points.push_back(p);
    }
    short x, y;
    redrawManager().trackedView.worldToView(vertex(v(3, 1)), x, y);
    EXPECT_TRUE(snapToCutPath(x + 10, y, cut().workPath, position));
    EXPECT_EQ(position, cut().workPath.points.size() - 1);
    EXPECT_FALSE(snapToCutPath(x + 20, y, cut().workPath, position));
    EXPECT_EQ(position, cut().workPath.points.size() - 1);
}

TEST_F(CutPath, FanWeightsCarryAFacePointToItsMirror) {
    ASSERT_TRUE(enableMiddleSymmetry());
    const int face = 4;  // face (0, 1)
    const int side = symFaceSide(face);
    std::vector<MIntArray> triangles;
    faceFanTriangles(shape, face, triangles);
    ASSERT_EQ(triangles.size(), 2u);
    MPoint inside = vertex(v(0, 1)) + MVector(0.7, 0, -0.4);
    MIntArray ids;
    MPoint weights;
    ASSERT_TRUE(facePointWeights(shape, face, inside, ids, weights));
    for (double wgt : {weights.x, weights.y, weights.z}) {
        EXPECT_GE(wgt, -1e-9);
        EXPECT_LE(wgt, 1 + 1e-9);
    }
    EXPECT_NEAR(weights.x + weights.y + weights.z, 1, 1e-9);
    MPoint back;
    facePointFromWeights(shape, face, ids, weights, back);
    EXPECT_LT(back.distanceTo(inside), 1e-9);
    // The same weights on the counterpart triangle give the mirrored point (the seam is x = 0).
    MIntArray mirrored;
    for (unsigned i = 0; i < 3; ++i) mirrored.append(symVertexCounterpart(ids[i]));
    facePointFromWeights(shape, face, mirrored, weights, back);
    EXPECT_NEAR(back.x, -inside.x, 1e-9) << "side " << side;
    EXPECT_NEAR(back.z, inside.z, 1e-9);
    // Farther than 0.1 from the face: no weights.
    EXPECT_FALSE(facePointWeights(shape, face, inside + MVector(0, 0.5, 0), ids, weights));
}

}  // namespace
