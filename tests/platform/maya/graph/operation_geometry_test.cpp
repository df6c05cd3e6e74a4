// What the operation nodes make of their input mesh: the counts each one gives, where the moved
// points go, that a change of an attribute recomputes the output, what the commands select, and
// that with caching on a point-only change re-places the points of the last output.
#include <maya/MGlobal.h>
#include <maya/MItMeshEdge.h>
#include <maya/MSelectionList.h>
#include <mayasim/input.h>
#include <mayasim/operations.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../scene/scene_test_support.h"
#include "mesh_soundness.h"

using scenetest::SceneTest;

namespace {

class operationgeometry : public SceneTest {
  protected:
    std::string counts(const std::string& mesh) {
        return eval("polyEvaluate -f " + mesh) + " " + eval("polyEvaluate -v " + mesh) + " " +
               eval("polyEvaluate -e " + mesh);
    }
};

struct CountCase {
    const char* setup;
    const char* operation;
    const char* mesh;
    const char* before;  // faces vertices edges
    const char* after;
    int euler;      // V - E + F afterwards: 1 for a plane, 2 for a cube, 0 for a bridge around a tube
    int undos = 1;  // undo steps back to `before`
};
// A bridge without rows between borders that side faces already join doubles those faces: their edges
// lie on more than two faces, so these results are no sound mesh.
constexpr int kDoubledFaces = -100;

const CountCase kCountCases[] = {
    {"polyPlane -w 1 -h 1 -sx 1 -sy 1", "polyExtrudeFacet pPlane1.f[0]", "pPlane1", "1 4 4", "5 8 12", 1},
    {"polyCube", "polyExtrudeFacet pCube1.f[1]", "pCube1", "6 8 12", "10 12 20", 2},
    {"polyCube", "polyExtrudeFacet -d 3 pCube1.f[1]", "pCube1", "6 8 12", "18 20 36", 2},
    {"polyCube", "polyExtrudeFacet -d 0 pCube1.f[1]", "pCube1", "6 8 12", "10 12 20", 2},
    // Two neighbours together share their side walls' corners; apart, each gets its own walls.
    {"polyPlane -w 2 -h 1 -sx 2 -sy 1", "polyExtrudeFacet -kft 1 pPlane1.f[0:1]", "pPlane1", "2 6 7",
     "8 12 19", 1},
    {"polyPlane -w 2 -h 1 -sx 2 -sy 1", "polyExtrudeFacet -kft 0 pPlane1.f[0:1]", "pPlane1", "2 6 7",
     "10 14 23", 1},
    {"polyCube", "polyBevel -oaf 1 -sg 1 pCube1.e[0]", "pCube1", "6 8 12", "7 10 15", 2},
    {"polyCube", "polyBevel -oaf 1 -sg 3 pCube1.e[0]", "pCube1", "6 8 12", "9 14 21", 2},
    {"polyCube", "polyBevel -oaf 1 -sg 1 pCube1.e[0:11]", "pCube1", "6 8 12", "26 24 48", 2},
    {"polyCube", "polyBevel -oaf 1 -sg 1 pCube1", "pCube1", "6 8 12", "26 24 48", 2},
    {"polyCube", "polyBevel -oaf 1 -sg 1 pCube1.f[1]", "pCube1", "6 8 12", "10 12 20", 2},
    // A border edge has no second face to bevel towards: nothing changes.
    {"polyPlane -w 1 -h 1 -sx 1 -sy 1", "polyBevel -oaf 1 pPlane1.e[0]", "pPlane1", "1 4 4", "1 4 4", 1},
    {"polyPlane -w 4 -h 1 -sx 4 -sy 1", "polyExtrudeEdge -kft 1 pPlane1.e[0:3]", "pPlane1", "4 10 13",
     "8 15 22", 1},
    {"polyPlane -w 4 -h 1 -sx 4 -sy 1", "polyExtrudeEdge -kft 0 pPlane1.e[0:3]", "pPlane1", "4 10 13",
     "8 18 25", 1},
    {"polyCube", "polyExtrudeVertex -l 0.5 pCube1.vtx[0]", "pCube1", "6 8 12", "9 11 18", 2},
    {"polyCube", "polyExtrudeVertex -l 0.5 -d 0 pCube1.vtx[0]", "pCube1", "6 8 12", "9 11 18", 2},
    // Three rows: two quads per corner, then the triangle to the tip.
    {"polyCube", "polyExtrudeVertex -l 0.5 -d 3 pCube1.vtx[0]", "pCube1", "6 8 12", "15 17 30", 2},
    // The tip is selected after the extrusion; deleting it leaves a cut corner.
    {"polyCube", "polyExtrudeVertex pCube1.vtx[0]; performPolyDeleteElements", "pCube1", "6 8 12", "7 10 15",
     2, 2},
    // Two face regions: the top and bottom go, and the holes' borders are bridged.
    // Without rows the quads join the vertices the sides' edges join, and share those edges.
    {"polyCube", "polyBridgeEdge -dv 0 pCube1.f[1] pCube1.f[3]", "pCube1", "6 8 12", "8 8 12", kDoubledFaces},
    {"polyCube", "select -r pCube1.f[1] pCube1.f[3]; nPerformPolyBridgeEdge; select -cl", "pCube1", "6 8 12",
     "8 8 12", kDoubledFaces, 3},
    {"polyCube", "polyBridgeEdge -dv 1 pCube1.f[1] pCube1.f[3]", "pCube1", "6 8 12", "12 12 24", 0},
    // More rows than the stand-in builds (and counts past the integers): the input passes through.
    {"polyCube", "polyExtrudeVertex -d 20000000 pCube1.vtx[0]", "pCube1", "6 8 12", "6 8 12", 2},
    {"polyCube", "polyExtrudeFacet -d 1e30 pCube1.f[1]", "pCube1", "6 8 12", "6 8 12", 2},
    {"polyCube", "polyBevel -sg 1e30 pCube1.e[0]", "pCube1", "6 8 12", "6 8 12", 2},
    // A cube corner merged with the one across its face: that face goes, and vertex 5 is left on the two
    // faces beside it, which share both its edges. At that end the strip of the edge from 3 to 5 is
    // one point wide, a triangle.
    {"polyCube; move -a 0.5 0.5 0.5 pCube1.vtx[7]; polyMergeVertex -d 0.01 pCube1.vtx[3] pCube1.vtx[7]",
     "polyBevel -oaf 1 -sg 1 pCube1.e[4]", "pCube1", "5 7 10", "7 9 14", 2},
    // Two edges running straight through vertex 7 in two segments: their strips share the points
    // across their ends there, so no face of no area closes a ring between them.
    {"polyPlane -w 4 -h 4 -sx 4 -sy 4", "polyBevel -oaf 1 -sg 2 pPlane1.e[10:11]", "pPlane1", "16 25 40",
     "22 33 54", 1},
    // One region is no pair of borders: nothing is deleted.
    {"polyCube", "polyBridgeEdge -dv 1 pCube1.f[1:2]", "pCube1", "6 8 12", "6 8 12", 2},
    // Two open border chains of four edges: the long sides of a strip. Without rows the new quads
    // join the vertices the strip's own cross edges join, so they share those edges.
    {"polyPlane -w 4 -h 1 -sx 4 -sy 1", "polyBridgeEdge -dv 0 pPlane1.e[0:3] pPlane1.e[9:12]", "pPlane1",
     "4 10 13", "8 10 13", kDoubledFaces},
    {"polyPlane -w 4 -h 1 -sx 4 -sy 1", "polyBridgeEdge -dv 2 pPlane1.e[0:3] pPlane1.e[9:12]", "pPlane1",
     "4 10 13", "16 20 36", 0},
    // Groups of unequal length make no bridge.
    {"polyPlane -w 4 -h 1 -sx 4 -sy 1", "polyBridgeEdge -dv 2 pPlane1.e[0:3] pPlane1.e[9:11]", "pPlane1",
     "4 10 13", "4 10 13", 1},
};

TEST_F(operationgeometry, EachOperationGivesItsCounts) {
    for (const CountCase& c : kCountCases) {
        SCOPED_TRACE(c.operation);
        eval("file -f -new");
        eval(c.setup);
        EXPECT_EQ(counts(c.mesh), c.before);
        const meshcheck::MeshState before = meshcheck::meshState(c.mesh);
        eval(c.operation);
        EXPECT_EQ(counts(c.mesh), c.after);
        if (c.euler != kDoubledFaces) {
            EXPECT_TRUE(meshcheck::soundMesh(c.mesh, c.euler));
        }
        EXPECT_TRUE(meshcheck::undoRestores(c.mesh, before, c.undos));
        EXPECT_EQ(counts(c.mesh), c.before);
    }
}

// The 4 x 4 plane (4 x 4) with its border vertex 21 welded onto vertex 1 across the plane: vertex 1
// joins the top row's faces 0 and 1 and the bottom row's faces 12 and 13, two fans that meet only at
// it. A bevel of edges of one fan leaves the other fan's faces as they were (none of its edges is
// bevelled) and takes that fan's vertex apart from the bevelled corner, so the pinch goes; it used to
// cut the other fan's corner off along its edge. Bevelled on both sides, each fan gets its own corner.
struct PinchBevelCase {
    const char* name;
    const char* bevel;
    std::vector<int> untouched;  // faces that must keep their corners' places
};

TEST_F(operationgeometry, ABevelAtAPinchedVertexLeavesTheOtherFanAsItWas) {
    const std::vector<PinchBevelCase> cases = {
        {"a face of the bottom fan", "polyBevel -oaf 1 -sg 1 pPlane1.f[12]", {0, 1, 2, 3}},
        {"both faces of the bottom fan", "polyBevel -oaf 1 -sg 1 pPlane1.f[12:13]", {0, 1, 2, 3}},
        {"the bottom fan in two segments", "polyBevel -oaf 1 -sg 2 pPlane1.f[13]", {0, 1, 2, 3}},
        {"the top fan", "polyBevel -oaf 1 -sg 1 pPlane1.f[1]", {12, 15}},
        {"both fans", "polyBevel -oaf 1 -sg 1 pPlane1.f[0] pPlane1.f[12]", {}},
    };
    for (const PinchBevelCase& c : cases) {
        SCOPED_TRACE(c.name);
        eval("file -f -new");
        eval("polyPlane -w 4 -h 4 -sx 4 -sy 4; move -a -1 0 2 pPlane1.vtx[21]; "
             "polyMergeVertex -d 0.0001 pPlane1.vtx[1] pPlane1.vtx[21]");
        const meshcheck::MeshState before = meshcheck::meshState("pPlane1");
        ASSERT_EQ(meshcheck::pinchedVertices(before), std::vector<int>{1});
        eval(c.bevel);
        const meshcheck::MeshState after = meshcheck::meshState("pPlane1");
        ASSERT_GT(after.faces, before.faces);
        // The pinch taken apart, the plane is one disc again.
        EXPECT_TRUE(meshcheck::soundMesh(after, 1));
        for (const int f : c.untouched)
            EXPECT_EQ(meshcheck::cornerPlaces(after, f), meshcheck::cornerPlaces(before, f)) << "face " << f;
        EXPECT_TRUE(meshcheck::undoRestores("pPlane1", before));
        eval("redo");
        EXPECT_TRUE(meshcheck::sameMesh(after, meshcheck::meshState("pPlane1")));
    }
}

TEST_F(operationgeometry, AFaceExtrusionMovesAlongTheNormalAndKeepsTheFaceSelected) {
    eval("polyPlane -w 2 -h 2 -sx 1 -sy 1; select -r pPlane1.f[0]");
    eval("polyExtrudeFacet -ltz 0.5 -off 0.3535533906 pPlane1.f[0]");
    EXPECT_EQ(eval("ls -sl"), "pPlane1.f[0]");
    // The face stands on the moved corners: up along the normal, in towards the centre.
    EXPECT_EQ(eval("polyEvaluate -v pPlane1"), "8");
    for (int v = 4; v < 8; ++v) {
        const std::string p = eval("xform -q -ws -t pPlane1.vtx[" + std::to_string(v) + "]");
        EXPECT_NE(p.find(" 0.5 "), std::string::npos) << p;
        EXPECT_NE(p.find("0.75"), std::string::npos) << p;
    }
    eval("setAttr polyExtrudeFace1.localTranslateZ 2");
    const std::string p = eval("xform -q -ws -t pPlane1.vtx[4]");
    EXPECT_NE(p.find(" 2 "), std::string::npos) << p;
    // A second extrusion of the selected faces continues from the moved ones.
    eval("polyExtrudeFacet -ltz 1");
    EXPECT_EQ(counts("pPlane1"), "9 12 20");
    EXPECT_TRUE(meshcheck::soundMesh("pPlane1", 1));
    EXPECT_EQ(eval("ls -sl"), "pPlane1.f[0]");
}

// Every face of a closed shell, kept together, has no border to build walls from: the shell is offset
// outward, each side moving by the local Z (the cube's corners go out along its diagonals), and the
// offset comes back with undo. Apart, each face gets its own walls.
TEST_F(operationgeometry, EveryFaceOfAClosedShellIsOffsetOutward) {
    eval("polyCube -w 2 -h 2 -d 2");
    const meshcheck::MeshState cube = meshcheck::meshState("pCube1");
    eval("polyExtrudeFacet -kft true -ltz 1 pCube1.f[0:5]");
    EXPECT_EQ(counts("pCube1"), "6 8 12");
    const meshcheck::MeshState shell = meshcheck::meshState("pCube1");
    EXPECT_TRUE(meshcheck::soundMesh(shell, 2));
    for (size_t i = 0; i < shell.xyz.size(); ++i) EXPECT_NEAR(shell.xyz[i], 2 * cube.xyz[i], 1e-9) << i;
    eval("setAttr polyExtrudeFace1.localTranslateZ 0.5");
    EXPECT_NEAR(meshcheck::meshState("pCube1").xyz[0], 1.5 * cube.xyz[0], 1e-9);
    EXPECT_TRUE(meshcheck::undoRestores("pCube1", shell));
    EXPECT_TRUE(meshcheck::undoRestores("pCube1", cube));

    eval("polyExtrudeFacet -kft false -ltz 1 pCube1.f[0:5]");
    EXPECT_EQ(counts("pCube1"), "30 32 60");
    EXPECT_TRUE(meshcheck::soundMesh("pCube1", 2));
}

// An open tube of eight sides has two border loops of eight edges; the bridge takes every edge and
// keeps the border ones.
TEST_F(operationgeometry, TwoClosedLoopsOfEightEdgesWithThreeRows) {
    const double kEighthTurn = std::atan(1.0);
    std::vector<double> xyz;
    std::vector<int> sides, corners;
    for (int level = 0; level < 2; ++level)
        for (int i = 0; i < 8; ++i)
            xyz.insert(xyz.end(),
                       {std::cos(i * kEighthTurn), static_cast<double>(level), std::sin(i * kEighthTurn)});
    for (int i = 0; i < 8; ++i) {
        sides.push_back(4);
        corners.insert(corners.end(), {i, (i + 1) % 8, 8 + (i + 1) % 8, 8 + i});
    }
    ASSERT_EQ(mayasim::createMesh(xyz, sides, corners, "tube"), "tube");
    EXPECT_EQ(counts("tube"), "8 16 24");
    const meshcheck::MeshState before = meshcheck::meshState("tube");
    eval("polyBridgeEdge -dv 3 tube.e[0:23]");
    EXPECT_EQ(counts("tube"), "40 40 80");
    EXPECT_TRUE(meshcheck::soundMesh("tube", 0));
    EXPECT_TRUE(meshcheck::undoRestores("tube", before));
}

// Two loops pair where the edges joining them are shortest in all, whichever vertex each loop's ids
// start at: an open tube of eight sides whose top loop's ids start `turn` eighths round, bridged with
// one row, puts every row point on the tube's circle (a twisted pairing pulls them inside it), and
// "bridgeOffset" turns the pairing on from there. Two mirrored faces of a plane, raised and bridged,
// give a mesh that is its own mirror image, also when one face's corners were turned onto each
// other's places after its extrusion (the pairing measures the points where they are seen).
TEST_F(operationgeometry, LoopsPairWhereTheJoiningEdgesAreShortest) {
    const double kEighthTurn = std::atan(1.0);
    const struct {
        int turn;
        int offset;
        double radius;  // of every row point
    } tubes[] = {{0, 0, 1}, {3, 0, 1}, {5, 0, 1}, {7, 0, 1}, {3, 1, std::cos(kEighthTurn / 2)}};
    for (const auto& c : tubes) {
        SCOPED_TRACE("top loop turned " + std::to_string(c.turn) + ", offset " + std::to_string(c.offset));
        eval("file -f -new");
        std::vector<double> xyz;
        std::vector<int> sides, corners;
        for (int level = 0; level < 2; ++level)
            for (int i = 0; i < 8; ++i) {
                const double angle = (i + (level ? c.turn : 0)) * kEighthTurn;
                xyz.insert(xyz.end(), {std::cos(angle), static_cast<double>(level), std::sin(angle)});
            }
        for (int i = 0; i < 8; ++i) {
            const int top = 8 + (i - c.turn + 8) % 8, nextTop = 8 + (i + 1 - c.turn + 8) % 8;
            sides.push_back(4);
            corners.insert(corners.end(), {i, (i + 1) % 8, nextTop, top});
        }
        ASSERT_EQ(mayasim::createMesh(xyz, sides, corners, "tube"), "tube");
        const meshcheck::MeshState before = meshcheck::meshState("tube");
        eval("polyBridgeEdge -dv 1 -bo " + std::to_string(c.offset) + " tube.e[0:23]");
        const meshcheck::MeshState after = meshcheck::meshState("tube");
        ASSERT_EQ(after.vertices, 24);
        EXPECT_TRUE(meshcheck::soundMesh(after, 0));
        for (int v = 16; v < 24; ++v) {
            const double* p = &after.xyz[3 * v];
            EXPECT_NEAR(std::hypot(p[0], p[2]), c.radius, 1e-9) << "row point " << v;
            EXPECT_NEAR(p[1], 0.5, 1e-9) << "row point " << v;
        }
        EXPECT_TRUE(meshcheck::undoRestores("tube", before));
        eval("redo");
        EXPECT_TRUE(meshcheck::sameMesh(after, meshcheck::meshState("tube")));
    }

    // Faces 0 and 3 raised by 0.5: their tops (vertices 25 to 28 and 29 to 32) are unit squares whose
    // centres lie 3 apart, so the shortest pairing's edges add up to 4 + 4 + 2 + 2.
    const char* const turns[] = {"",
                                 "move -a 2 0.5 2 pPlane1.vtx[29]; move -a 2 0.5 1 pPlane1.vtx[30]; "
                                 "move -a 1 0.5 1 pPlane1.vtx[31]; move -a 1 0.5 2 pPlane1.vtx[32]"};
    for (const char* turn : turns) {
        SCOPED_TRACE(*turn ? "one top turned a quarter after its extrusion" : "as extruded");
        eval(
            "file -f -new; polyPlane -w 4 -h 4 -sx 4 -sy 4; polyExtrudeFacet -kft 1 -ltz 0.5 pPlane1.f[0] "
            "pPlane1.f[3]");
        if (*turn) eval(turn);
        ASSERT_EQ(eval("xform -q -ws -t pPlane1.vtx[29:32]"),
                  *turn ? "2 0.5 2 2 0.5 1 1 0.5 1 1 0.5 2" : "1 0.5 2 2 0.5 2 2 0.5 1 1 0.5 1");
        const meshcheck::MeshState raised = meshcheck::meshState("pPlane1");
        eval("polyBridgeEdge -dv 0 pPlane1.f[0] pPlane1.f[3]");
        const meshcheck::MeshState bridged = meshcheck::meshState("pPlane1");
        EXPECT_EQ(bridged.faces, 26);
        EXPECT_TRUE(meshcheck::soundMesh(bridged, -1));
        double joined = 0;  // each joining edge lies on two of the bridge's quads
        for (size_t f = 0, at = 0; f < bridged.counts.size(); at += bridged.counts[f++])
            for (int k = 0; k < bridged.counts[f]; ++k) {
                const int a = bridged.connects[at + k],
                          b = bridged.connects[at + (k + 1) % bridged.counts[f]];
                if (std::min(a, b) < 25 || std::min(a, b) > 28 || std::max(a, b) < 29) continue;
                joined += std::hypot(bridged.xyz[3 * a] - bridged.xyz[3 * b],
                                     bridged.xyz[3 * a + 2] - bridged.xyz[3 * b + 2]);
            }
        EXPECT_NEAR(joined / 2, 12, 1e-9);
        if (!*turn) {
            EXPECT_TRUE(meshcheck::mirroredAcrossX(bridged));
            // More rows keep the pairing the bridge was made with.
            eval("setAttr polyBridgeEdge1.dv 2");
            EXPECT_TRUE(meshcheck::mirroredAcrossX(meshcheck::meshState("pPlane1")));
            eval("undo");
        }
        EXPECT_TRUE(meshcheck::undoRestores("pPlane1", raised));
    }
}

// Edge extrusions select the moved copies of the edges, vertex extrusions the tips; undo puts the
// selection back.
TEST_F(operationgeometry, ExtrusionsSelectWhatTheyMade) {
    eval("polyPlane -w 4 -h 1 -sx 4 -sy 1; select -r pPlane1.e[0:3]");
    const std::string before = eval("ls -sl");
    eval("polyExtrudeEdge -kft 1 pPlane1.e[0:3]; setAttr polyExtrudeEdge1.translateY 1");
    EXPECT_TRUE(meshcheck::soundMesh("pPlane1", 1));
    MSelectionList active;
    MGlobal::getActiveSelectionList(active);
    MDagPath path;
    MObject edges;
    ASSERT_EQ(active.length(), 1u);
    ASSERT_TRUE(active.getDagPath(0, path, edges));
    int count = 0;
    for (MItMeshEdge it(path, edges); !it.isDone(); it.next(), ++count) {
        EXPECT_GE(it.index(), 13);  // new edges only
        EXPECT_DOUBLE_EQ(it.point(0, MSpace::kWorld).y, 1);
        EXPECT_DOUBLE_EQ(it.point(1, MSpace::kWorld).y, 1);
    }
    EXPECT_EQ(count, 4);
    eval("undo; undo");
    EXPECT_EQ(eval("ls -sl"), before);

    eval("file -f -new; polyCube; select -cl");
    eval("polyExtrudeVertex -l 0.5 pCube1.vtx[0] pCube1.vtx[6]");
    EXPECT_TRUE(meshcheck::soundMesh("pCube1", 2));
    EXPECT_EQ(eval("ls -sl"), "pCube1.vtx[0] pCube1.vtx[6]");
    eval("undo");
    EXPECT_EQ(eval("ls -sl"), "");
}

TEST_F(operationgeometry, AFaceExtrusionKeepsTheCurveItNames) {
    eval("polyCube; polyExtrudeFacet -inc curve1 pCube1.f[1]");
    EXPECT_EQ(eval("getAttr polyExtrudeFace1.inputCurve"), "curve1");
    EXPECT_EQ(counts("pCube1"), "10 12 20");
    EXPECT_TRUE(meshcheck::soundMesh("pCube1", 2));
}

// With caching on, a change of an attribute that only places points keeps the connectivity and
// gives what a rebuild gives; a change of the rows rebuilds.
struct CachingCase {
    const char* name;
    const char* setup;       // the mesh and the operations, node by node
    const char* node;        // the node whose attributes change
    const char* pointsOnly;  // attribute changes that only place points
    const char* topology;    // an attribute change that changes the faces
    int euler;               // of the result
};

const CachingCase kCachingCases[] = {
    {"FaceExtrusion", "polyCube; polyExtrudeFacet -ltz 0.5 pCube1.f[1]", "polyExtrudeFace1",
     "setAttr polyExtrudeFace1.ltz 1.25; setAttr polyExtrudeFace1.off 0.1", "setAttr polyExtrudeFace1.d 3",
     2},
    {"FaceExtrusionRows", "polyCube; polyExtrudeFacet -ltz 0.5 -d 2 pCube1.f[1:2]", "polyExtrudeFace1",
     "setAttr polyExtrudeFace1.ltz -0.75", "setAttr polyExtrudeFace1.kft 0", 2},
    // The second extrusion reads the first one's re-placed points.
    {"ChainedExtrusions",
     "polyCube; polyExtrudeFacet -ltz 0.5 pCube1.f[1]; polyExtrudeFacet -ltz 0.5 pCube1.f[1]",
     "polyExtrudeFace1", "setAttr polyExtrudeFace1.ltz 2", "setAttr polyExtrudeFace1.d 2", 2},
    {"EdgeExtrusion", "polyPlane -w 4 -h 1 -sx 4 -sy 1; polyExtrudeEdge pPlane1.e[0:3]", "polyExtrudeEdge1",
     "setAttr polyExtrudeEdge1.ty 0.7; setAttr polyExtrudeEdge1.tx 0.2", "setAttr polyExtrudeEdge1.kft 0", 1},
    {"VertexExtrusion", "polyCube; polyExtrudeVertex -l 0.5 -d 2 pCube1.vtx[0]", "polyExtrudeVertex1",
     "setAttr polyExtrudeVertex1.w 0.3; setAttr polyExtrudeVertex1.l 1", "setAttr polyExtrudeVertex1.d 3", 2},
    {"Bevel", "polyCube; polyBevel -oaf 1 -sg 2 pCube1.e[0:1]", "polyBevel1",
     "setAttr polyBevel1.o 0.35; setAttr polyBevel1.oaf 0", "setAttr polyBevel1.sg 3", 2},
    {"Bridge", "polyPlane -w 4 -h 1 -sx 4 -sy 1; polyBridgeEdge -dv 2 pPlane1.e[0:3] pPlane1.e[9:12]",
     "polyBridgeEdge1",
     "setAttr polyBridgeEdge1.twt 30; setAttr polyBridgeEdge1.tp 0.5; setAttr polyBridgeEdge1.ctp 1",
     "setAttr polyBridgeEdge1.dv 3", 0},
    {"BridgeOfFaceRegions", "polyCube; polyBridgeEdge -dv 2 pCube1.f[1] pCube1.f[3]", "polyBridgeEdge1",
     "setAttr polyBridgeEdge1.tp 2", "setAttr polyBridgeEdge1.bo 1", 0},
};

TEST_F(operationgeometry, CachedPointChangesMatchARebuildWithoutNewConnectivity) {
    for (const CachingCase& c : kCachingCases) {
        SCOPED_TRACE(c.name);
        const std::string mesh = std::string(c.setup).find("polyCube") == 0 ? "pCube1" : "pPlane1";
        const std::string points = "xform -q -ws -t " + mesh + ".vtx[*]";
        // What a rebuild gives, caching off.
        eval("file -f -new");
        eval(c.setup);
        const std::string start = eval(points);
        eval(c.pointsOnly);
        const std::string rebuilt = eval(points), rebuiltCounts = counts(mesh);
        ASSERT_NE(rebuilt, start);

        eval("file -f -new");
        eval(c.setup);
        for (const std::string& node :
             std::vector<std::string>{"polyExtrudeFace1", "polyExtrudeFace2", c.node})
            if (eval("objExists " + node) == "1") eval("setAttr " + node + ".caching 1");
        EXPECT_EQ(eval(points), start);
        const unsigned long long builds = mayasim::operationTopologyBuilds(c.node);
        ASSERT_GT(builds, 0u);
        eval(c.pointsOnly);
        EXPECT_EQ(eval(points), rebuilt);
        EXPECT_EQ(counts(mesh), rebuiltCounts);
        EXPECT_TRUE(meshcheck::soundMesh(mesh, c.euler));
        EXPECT_EQ(mayasim::operationTopologyBuilds(c.node), builds);
        const std::string before = counts(mesh);
        eval(c.topology);
        eval(points);
        EXPECT_EQ(mayasim::operationTopologyBuilds(c.node), builds + 1);
        EXPECT_TRUE(meshcheck::soundMesh(mesh, c.euler));
        // Undoing the changes is a change of attributes too: back to the start.
        eval("undo");
        EXPECT_EQ(counts(mesh), before);
    }
}

}  // namespace
