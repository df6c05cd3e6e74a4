// Lookups of the symmetry map, the side boxes and centres, the seam direction, and the mirrored
// face; everything answers "none" while symmetry is off.
#include <maya/MEulerRotation.h>
#include <maya/MFn.h>
#include <maya/MFnMesh.h>
#include <maya/MPointArray.h>

#include <cmath>
#include <functional>

#include "mesh/componentWalker.h"
#include "mesh/meshRecord.h"
#include "mesh/symmetryLinks.h"
#include "mesh/symmetryQueries.h"
#include "mesh/symmetrySelection.h"
#include "mesh/topoSymmetry.h"
#include "symmetryTestSupport.h"

namespace symtest {
namespace {

// Checks the symmetry query functions against a mirrored box whose seam lies at x = 0. The fixture
// switches symmetry on, reads the world-space points and picks a seam vertex, an off-seam vertex
// and that vertex's mirror; the tests build their expectations from these and from the tables in
// the shared topoSymmetry state. Several tests write topoSymmetry.activeSide or refill its side
// boxes before they query, so the order of statements inside a test matters. Where a test calls
// clearSymmetry, that step comes last, because the checks before it need the map to be active.
class symmetry_Queries : public SymmetryTest {
  public:
    // Symmetry has to be enabled before the counterpart table is read at the end. The ASSERT
    // leaves SetUp early when enabling fails, so the table is not indexed in that case.
    void SetUp() override {
        SymmetryTest::SetUp();
        box = mirroredBox();
        ASSERT_TRUE(enable(box, seamEdge(box))) << message.asChar();
        path = pathOf(box);
        MFnMesh(path).getPoints(points, MSpace::kWorld);
        // Keeps the first match of each kind. The seam vertex has x within 1e-9 of zero, while the
        // side vertex has x below -0.1, so its mirror lies at positive x. Which of the two carries
        // side number 1 or 2 is not fixed here, so the tests read it from vertexSides.
        for (unsigned int v = 0; v < points.length(); ++v) {
            if (std::fabs(points[v].x) < 1e-9 && seamVertex < 0) seamVertex = static_cast<int>(v);
            if (points[v].x < -0.1 && sideVertex < 0) sideVertex = static_cast<int>(v);
        }
        mirror = topoSymmetry.vertexCounterparts[sideVertex];
    }
    std::string box;
    MDagPath path;
    MPointArray points;
    // -1 means "not found yet": the search in SetUp tests for a negative value to keep the first
    // match.
    int seamVertex = -1, sideVertex = -1, mirror = -1;
};

TEST_F(symmetry_Queries, LookupsAnswerTheTablesWhileOnAndNothingWhileOff) {
    const zemTopoSymmetry& s = topoSymmetry;
    const int side = s.vertexSides[sideVertex];
    ASSERT_TRUE(side == 1 || side == 2);
    const int V = static_cast<int>(points.length());
    const int edge = s.symmetryEdge;
    const int face = 0;
    // One query with the answers expected while symmetry is on and after it is cleared. The query
    // is stored as a callable so that the same row can be asked in both states.
    struct Lookup {
        const char* what;
        int on, off;
        std::function<int()> ask;
    };
    // Expected values are copied here while symmetry is still on, but the lambdas run later. The
    // rows for hasSymVertexEntry expect the same answer in both states, since that query depends
    // on the table and not on whether symmetry is active.
    const Lookup lookups[] = {
        {"vertex counterpart", mirror, -1, [&] { return symVertexCounterpart(sideVertex); }},
        {"seam vertex counterpart", seamVertex, -1, [&] { return symVertexCounterpart(seamVertex); }},
        {"vertex beyond the table", -1, -1, [&] { return symVertexCounterpart(V); }},
        {"negative vertex", -1, -1, [&] { return symVertexCounterpart(-1); }},
        {"seam edge counterpart", edge, -1, [&] { return symEdgeCounterpart(edge); }},
        {"vertex side", side, -1, [&] { return symVertexSide(sideVertex); }},
        {"seam vertex side", 0, -1, [&] { return symVertexSide(seamVertex); }},
        {"seam edge side", 0, -1, [&] { return symEdgeSide(edge); }},
        {"face side", s.faceSides[face], -1, [&] { return symFaceSide(face); }},
        {"side by vertex type", side, -1, [&] { return symSideByType(sideVertex, MFn::kMeshVertComponent); }},
        {"side by edge type", 0, -1, [&] { return symSideByType(edge, MFn::kMeshEdgeComponent); }},
        {"side by face type", s.faceSides[face], -1,
         [&] { return symSideByType(face, MFn::kMeshPolygonComponent); }},
        {"side by another type", -1, -1, [&] { return symSideByType(0, MFn::kMesh); }},
        {"entry of the vertex", 1, 1, [&] { return hasSymVertexEntry(sideVertex) ? 1 : 0; }},
        {"entry beyond the table", 0, 0, [&] { return hasSymVertexEntry(V) ? 1 : 0; }},
        {"seam vertex on seam or active side", 1, 0, [&] { return onSeamOrActiveSide(seamVertex) ? 1 : 0; }},
        {"symmetry object", 1, 0, [&] { return isSymmetryObject(path) ? 1 : 0; }},
        {"mirror of a face", -2, -1, [&] { return symFaceFromVertices(MIntArray()); }},
    };
    // The "on" pass must come first, because nothing in the loop switches symmetry on again after
    // clearSymmetry.
    for (bool on : {true, false}) {
        if (!on) clearSymmetry();  // the tables stay filled
        for (const Lookup& l : lookups) {
            const int expected = on ? l.on : l.off;
            // -2 marks a state in which the row is not asked. The face query with an empty vertex
            // array is therefore checked only while symmetry is off.
            if (expected == -2) continue;
            EXPECT_EQ(l.ask(), expected) << l.what << (on ? " (on)" : " (off)");
        }
    }
    EXPECT_FALSE(symmetryActive());
    // The table is still filled, so the -1 answers of the "off" pass come from the inactive state
    // and not from missing entries.
    EXPECT_FALSE(s.vertexCounterparts.empty());
}

TEST_F(symmetry_Queries, ActiveSideFollowsOffSeamVerticesOnly) {
    topoSymmetry.activeSide = 1;
    const int mirrorSide = topoSymmetry.vertexSides[mirror];
    setActiveSide(mirror);
    EXPECT_EQ(topoSymmetry.activeSide, mirrorSide);
    // A seam vertex has side 0, which names neither half, so the active side must stay as it was.
    // The index one past the last vertex must leave it alone too.
    setActiveSide(seamVertex);
    EXPECT_EQ(topoSymmetry.activeSide, mirrorSide);
    setActiveSide(static_cast<int>(points.length()));
    EXPECT_EQ(topoSymmetry.activeSide, mirrorSide);
    EXPECT_TRUE(onSeamOrActiveSide(mirror));
    EXPECT_FALSE(onSeamOrActiveSide(sideVertex));
    clearSymmetry();
    // sideVertex lies on the half opposite the current active side, so a change made while
    // symmetry is off would show up in the next check.
    setActiveSide(sideVertex);
    EXPECT_EQ(topoSymmetry.activeSide, mirrorSide);
}

TEST_F(symmetry_Queries, MirrorFaceIsTheOneHoldingAllMirroredVertices) {
    MFnMesh mesh(path);
    for (int f = 0; f < mesh.numPolygons(); ++f) {
        MIntArray vertices;
        mesh.getPolygonVertices(f, vertices);
        const int g = symFaceFromVertices(vertices);
        ASSERT_GE(g, 0) << f;
        // Sums the corner positions of both faces instead of comparing corner by corner, because
        // the mirrored face may list its vertices from another start or in the other direction.
        // For a mirrored pair the x sums are opposite and the y and z sums equal: x values of -1,
        // -1, -0.5, -0.5 give -3 against 3.
        MPoint a, b;
        MIntArray mirrored;
        mesh.getPolygonVertices(g, mirrored);
        for (unsigned int k = 0; k < vertices.length(); ++k) {
            a += MVector(points[vertices[k]]);
            b += MVector(points[mirrored[k]]);
        }
        EXPECT_NEAR(a.x, -b.x, 1e-9) << f;
        EXPECT_NEAR(a.y, b.y, 1e-9) << f;
        EXPECT_NEAR(a.z, b.z, 1e-9) << f;
    }
    // One vertex lies in several polygons; an edge's two ends in two; vertices of no common polygon in none.
    MIntArray one, edgeEnds, apart;
    one.append(sideVertex);
    int ends[2];
    mesh.getEdgeVertices(topoSymmetry.symmetryEdge, ends);
    edgeEnds.append(ends[0]);
    edgeEnds.append(ends[1]);
    apart.append(sideVertex);
    apart.append(mirror);
    EXPECT_EQ(symFaceFromVertices(one), -1);
    EXPECT_EQ(symFaceFromVertices(edgeEnds), -1);
    EXPECT_EQ(symFaceFromVertices(apart), -1);
    // The length itself is the first index without a vertex, so this face query holds a vertex
    // that has no counterpart.
    MIntArray beyond;
    beyond.append(static_cast<int>(points.length()));
    EXPECT_EQ(symFaceFromVertices(beyond), -1);
}

TEST_F(symmetry_Queries, HighlightMirrorsOffSeamComponentsOnly) {
    int hit = -1;
    // The vertex and edge queries are given this empty array; the polygon query further down
    // passes the face's real vertices, from which its mirror is found.
    const MIntArray none;
    EXPECT_TRUE(mirrorHitIndex(path, MFn::kMeshVertComponent, sideVertex, none, hit));
    EXPECT_EQ(hit, mirror);
    EXPECT_FALSE(mirrorHitIndex(path, MFn::kMeshVertComponent, seamVertex, none, hit));
    EXPECT_FALSE(mirrorHitIndex(path, MFn::kMeshEdgeComponent, topoSymmetry.symmetryEdge, none, hit));
    // Edge 0 serves unless it lies on the seam, in which case edge 1 is taken. This relies on the
    // box not having both of them on the seam.
    const int offSeamEdge = topoSymmetry.edgeSides[0] == 0 ? 1 : 0;
    EXPECT_TRUE(mirrorHitIndex(path, MFn::kMeshEdgeComponent, offSeamEdge, none, hit));
    EXPECT_EQ(hit, topoSymmetry.edgeCounterparts[offSeamEdge]);
    EXPECT_FALSE(mirrorHitIndex(path, MFn::kMeshVertComponent, static_cast<int>(points.length()), none, hit));
    EXPECT_FALSE(mirrorHitIndex(path, MFn::kMesh, 0, none, hit));
    MIntArray faceVertices;
    MFnMesh(path).getPolygonVertices(0, faceVertices);
    EXPECT_TRUE(mirrorHitIndex(path, MFn::kMeshPolygonComponent, 0, faceVertices, hit));
    EXPECT_EQ(hit, symFaceFromVertices(faceVertices));
    // The vertex index is the same as in the first query, which succeeded, so the path of a
    // different mesh is what makes this one fail.
    const std::string other = grid(2, 2);
    EXPECT_FALSE(mirrorHitIndex(pathOf(other), MFn::kMeshVertComponent, sideVertex, none, hit));
    clearSymmetry();
    EXPECT_FALSE(mirrorHitIndex(path, MFn::kMeshVertComponent, sideVertex, none, hit));
}

TEST_F(symmetry_Queries, WalkersAndRecordsGoThroughTheSameMap) {
    const int offSeamEdge = topoSymmetry.edgeSides[0] == 0 ? 1 : 0;
    MIntArray faceVertices;
    MFnMesh(path).getPolygonVertices(0, faceVertices);
    // A component to mirror, the index its mirror should have, and whether a mirror is expected.
    // Rows with found set to false carry -1, which is not compared.
    struct Case {
        int kind, index, mirror;
        bool found;
    };
    const Case cases[] = {
        {kZemVertex, sideVertex, mirror, true},
        {kZemVertex, seamVertex, -1, false},
        {kZemEdge, offSeamEdge, topoSymmetry.edgeCounterparts[offSeamEdge], true},
        {kZemEdge, topoSymmetry.symmetryEdge, -1, false},
        {kZemFace, 0, symFaceFromVertices(faceVertices), true},
    };
    for (const Case& c : cases) {
        // Both walkers start on the same component. The first stays as the source and the second
        // is moved to the mirror, so the result is read from the second one's iterator.
        zemComponentWalker walker(c.kind, path), other(c.kind, path);
        walker.setComponentIndex(c.index);
        other.setComponentIndex(c.index);
        EXPECT_EQ(mirrorHitComponent(walker, other), c.found) << c.kind << " " << c.index;
        if (!c.found) continue;
        const int reached = c.kind == kZemVertex ? other.vertexIter->index()
                            : c.kind == kZemEdge ? other.edgeIter->index()
                                                 : static_cast<int>(other.polyIter->index());
        EXPECT_EQ(reached, c.mirror);
    }

    zemMeshRecord record;
    record.path = path;
    record.startPoints = points;
    resetSideBoxes();
    // An off-seam vertex is counted once in total and on exactly one side, so the two side counts
    // add up to 1. A seam vertex would add to both.
    expandSideBoxes(record, sideVertex);
    EXPECT_EQ(topoSymmetry.allPointsCount, 1);
    EXPECT_EQ(topoSymmetry.side1PointCount + topoSymmetry.side2PointCount, 1);
    // The pair holds one vertex of each side, so whichever is not on side 2 is on side 1. With
    // side 1 active, the side 2 vertex is the one that takes the mirrored rotation.
    const int side2 = topoSymmetry.vertexSides[sideVertex] == 2 ? sideVertex : mirror;
    topoSymmetry.activeSide = 1;
    EXPECT_TRUE(mirroredRotationOk(record, side2, MEulerRotation(0, 0.3, 0)));
}

TEST_F(symmetry_Queries, SideBoxesCentreTheManipulatorOnTheActiveSide) {
    resetSideBoxes();
    EXPECT_EQ(topoSymmetry.allPointsCount, 0);
    for (unsigned int v = 0; v < points.length(); ++v) expandSideBoxes(path, points, static_cast<int>(v));
    const zemTopoSymmetry& s = topoSymmetry;
    int seam = 0;
    for (int8_t side : s.vertexSides) seam += side == 0;
    EXPECT_EQ(s.allPointsCount, static_cast<int>(points.length()));
    // Seam vertices count on both sides and the rest split evenly, which gives (all - seam) / 2 +
    // seam = (all + seam) / 2. With 26 points of which 8 are on the seam, each side has 9 + 8 =
    // 17.
    EXPECT_EQ(s.side1PointCount, (s.allPointsCount + seam) / 2);
    EXPECT_EQ(s.side2PointCount, (s.allPointsCount + seam) / 2);
    // Side 1 lies on one side of the seam, side 2 on the other, both boxes include the seam.
    const double side1X = s.side1Box.center().x, side2X = s.side2Box.center().x;
    EXPECT_NEAR(side1X, -side2X, 1e-9);
    EXPECT_GT(std::fabs(side1X), 0.1);
    topoSymmetry.activeSide = 1;
    EXPECT_NEAR(symManipCenter().x, side1X, 1e-9);
    topoSymmetry.activeSide = 2;
    EXPECT_NEAR(symManipCenter().x, side2X, 1e-9);
    // A seam vertex takes side 2's centre. The rotation test further down depends on the same
    // choice.
    EXPECT_NEAR(sideBoxCenter(seamVertex).x, side2X, 1e-9);
    const int side1Vertex = s.vertexSides[sideVertex] == 1 ? sideVertex : mirror;
    EXPECT_NEAR(sideBoxCenter(side1Vertex).x, side1X, 1e-9);
    EXPECT_NEAR(sideBoxCenter(static_cast<int>(points.length())).x, 0.0, 1e-9);

    // Points of another mesh have no side: they count on both, so that the manipulator sits on what
    // the edit moves as asked, whichever side is worked.
    resetSideBoxes();
    // The positions still come from the box; only the path names another mesh. That is enough for
    // the point to be treated as having no side.
    expandSideBoxes(pathOf(grid(2, 2)), points, sideVertex);
    EXPECT_EQ(topoSymmetry.allPointsCount, 1);
    EXPECT_EQ(topoSymmetry.side1PointCount, 1);
    EXPECT_EQ(topoSymmetry.side2PointCount, 1);
    // This point does belong to the symmetry mesh, so it grows only the box of its own side, on
    // top of the point that both sides already share.
    expandSideBoxes(path, points, mirror);
    for (int side : {1, 2}) {
        topoSymmetry.activeSide = side;
        // On the mirror's side the box spans the pair, so its centre has x = 0. On the other side
        // it holds a single point, and the centre is that point.
        const int worked = s.vertexSides[mirror] == side ? mirror : -1;
        MBoundingBox expected;
        expected.expand(points[sideVertex]);
        if (worked >= 0) expected.expand(points[worked]);
        EXPECT_TRUE(symManipCenter().isEquivalent(expected.center(), 1e-9)) << "side " << side;
    }

    clearSymmetry();
    resetSideBoxes();
    // With symmetry off, even a vertex that had side 1 gets a centre at x = 0, the middle of the
    // whole mesh, and no longer the centre of one half.
    for (unsigned int v = 0; v < points.length(); ++v) expandSideBoxes(path, points, static_cast<int>(v));
    EXPECT_NEAR(symManipCenter().x, 0.0, 1e-9);
    EXPECT_NEAR(sideBoxCenter(side1Vertex).x, 0.0, 1e-9);
}

TEST_F(symmetry_Queries, SeamDirectionSearchesOnceForAVertexAndItsMirror) {
    // One entry per vertex, with -1 for "nothing stored yet". The cache is passed to all the calls
    // below so that a later one can use what an earlier one found.
    MIntArray cache(points.length(), -1);
    MVector direction;
    ASSERT_TRUE(seamDirection(sideVertex, points, direction, cache));
    EXPECT_NEAR(direction.length(), 1.0, 1e-12);
    // The search for sideVertex stores its result under the mirror's index and leaves its own
    // entry at -1. The later call for the mirror then finds an entry waiting and must return the
    // same direction with x negated.
    ASSERT_NE(cache[mirror], -1) << "the mirror's entry is written";
    EXPECT_EQ(cache[sideVertex], -1);
    MVector mirrored;
    ASSERT_TRUE(seamDirection(mirror, points, mirrored, cache));
    EXPECT_NEAR(mirrored.x, -direction.x, 1e-12);
    EXPECT_NEAR(mirrored.y, direction.y, 1e-12);
    EXPECT_NEAR(mirrored.z, direction.z, 1e-12);

    // A seam vertex is its own mirror: it caches its own answer.
    MVector along;
    ASSERT_TRUE(seamDirection(seamVertex, points, along, cache));
    EXPECT_NE(cache[seamVertex], -1);
    MVector again;
    ASSERT_TRUE(seamDirection(seamVertex, points, again, cache));
    // Compares the directions as lines: for parallel unit vectors the dot product is 1 or -1, so
    // the absolute value accepts either sign.
    EXPECT_NEAR(std::fabs(again * along), 1.0, 1e-12);
    EXPECT_FALSE(seamDirection(static_cast<int>(points.length()), points, along, cache));
}

TEST_F(symmetry_Queries, MirroredRotationNeedsAnAxisAcrossTheMirrorDirection) {
    // Sorts the pair by side number, since the fixture does not fix which of the two is on side 2.
    const int side2 = topoSymmetry.vertexSides[sideVertex] == 2 ? sideVertex : mirror;
    const int side1 = side2 == sideVertex ? mirror : sideVertex;
    const MEulerRotation aboutX(0.3, 0, 0), aboutY(0, 0.3, 0);
    // A vertex, the rotation applied, and whether that rotation counts as a valid mirrored one
    // under the active side of the table the row stands in.
    struct Case {
        const char* what;
        int vertex;
        MEulerRotation rotation;
        bool ok;
    };
    // On the box a vertex and its mirror differ in x only; the seam plane's normal is x. The half that
    // mirrors the active side turns the other way; the seam turns about side 2's centre, so it mirrors
    // only while side 1 is worked on.
    const Case side1Active[] = {
        {"side 2 about y", side2, aboutY, true},    {"side 2 about x", side2, aboutX, false},
        {"seam about y", seamVertex, aboutY, true}, {"seam about x", seamVertex, aboutX, false},
        {"side 1", side1, aboutY, false},
    };
    // With side 2 active the roles swap: side 1 is now the mirroring half. The seam row about y
    // turns from true to false although the axis is still across x, because the seam goes with
    // side 2.
    const Case side2Active[] = {
        {"side 1 about y", side1, aboutY, true},
        {"side 1 about x", side1, aboutX, false},
        {"seam about y", seamVertex, aboutY, false},
        {"side 2", side2, aboutY, false},
    };
    topoSymmetry.activeSide = 1;
    for (const Case& c : side1Active)
        EXPECT_EQ(mirroredRotationOk(path, points, c.vertex, c.rotation), c.ok)
            << c.what << ", side 1 active";
    topoSymmetry.activeSide = 2;
    for (const Case& c : side2Active)
        EXPECT_EQ(mirroredRotationOk(path, points, c.vertex, c.rotation), c.ok)
            << c.what << ", side 2 active";
    // Going back to side 1 restores the setting under which side2 about y was accepted. The two
    // refusals that follow are then due to the index past the end and to symmetry being off.
    topoSymmetry.activeSide = 1;
    EXPECT_FALSE(mirroredRotationOk(path, points, static_cast<int>(points.length()), aboutY));
    clearSymmetry();
    EXPECT_FALSE(mirroredRotationOk(path, points, side2, aboutY));
}

TEST_F(symmetry_Queries, SeamNormalsPointFromSide2ToSide1) {
    MVector normal;
    ASSERT_TRUE(seamNormal(seamVertex, normal));
    const int side1 = topoSymmetry.vertexSides[sideVertex] == 1 ? sideVertex : mirror;
    // The product is positive when the normal and the side 1 vertex point the same way along x,
    // whichever half is side 1. A vertex at x = -0.5 needs a normal with negative x: -1 * -0.5 =
    // 0.5.
    EXPECT_GT(normal.x * points[side1].x, 0.0);
    EXPECT_FALSE(seamNormal(sideVertex, normal));
}

}  // namespace
}  // namespace symtest
