// Operations on a symmetric 4 x 4 plane (seam x = 0, from edge 15) as a modeller plays them, with the
// selection made outside the tool or clicked in it: each acts on both halves, so that the mesh stays a
// sound mirror image of itself with symmetry on, and one undo gives back the mesh as it was with
// symmetry still on, as one redo gives back the edited one.
//
// Vertex i + 5j lies at (i - 2, 0, 2 - j); edge 15 joins vertices 7 and 12 on the seam. Face f = i + 4j;
// face 7 lies at x 1..2, z 0..1, its mirror is face 4.
#include <gtest/gtest.h>

#include <maya/M3dView.h>
#include <maya/MDagPath.h>
#include <maya/MItMeshPolygon.h>
#include <maya/MSelectionList.h>
#include <mayasim/host.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "mesh_soundness.h"
#include "pluginScriptTestSupport.h"

namespace {

using scripttest::PluginScriptTest;

struct OperationCase {
    const char* name;
    const char* type;        // the component type picked: vertex, edge or facet
    const char* selection;   // selected with MEL, "" for none
    const char* gesture;     // script lines; "@(x,z)" stands for the pixel of the world point (x, 0, z)
    const char* setup = "";  // script lines played before the selection, the mesh the case starts from
    int euler = 1;           // V - E + F afterwards: a bridge makes a handle
};

void PrintTo(const OperationCase& c, std::ostream* out) {
    *out << c.name;
}

// The gesture with its world points written as pixels of the top view.
std::string located(std::string gesture) {
    for (size_t at; (at = gesture.find("@(")) != std::string::npos;) {
        const size_t close = gesture.find(')', at);
        const std::string inside = gesture.substr(at + 2, close - at - 2);
        const size_t comma = inside.find(',');
        short x = 0, y = 0;
        M3dView::active3dView().worldToView(
            MPoint(std::stod(inside.substr(0, comma)), 0, std::stod(inside.substr(comma + 1))), x, y);
        gesture.replace(at, close + 1 - at, std::to_string(x) + " " + std::to_string(y));
    }
    return gesture;
}

class SymmetricOperation : public PluginScriptTest, public ::testing::WithParamInterface<OperationCase> {
  protected:
    void SetUp() override {
        PluginScriptTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const std::string type = GetParam().type;
        play(
            "mel polyPlane -w 4 -h 4 -sx 4 -sy 4\nview top 300 300\nmel select -r pPlane1; FrameSelected\n"
            "mel selectMode -component; selectType -" +
            type + " true; undoInfo -infinity true\nmel setToolTo zemCtx1; zemOpt -e selType " +
            (type == "facet" ? std::string("face") : type) +
            "\nidle\nmel select -r pPlane1.e[15]; zemCtx -sym\nidle\n");
    }
    bool symmetryOn() { return eval("zemCtx -q -sym") == "1"; }
};

TEST_P(SymmetricOperation, ActsOnBothHalvesAsOneUndoStep) {
    const OperationCase& c = GetParam();
    play(c.setup);
    play(std::string("mel select ") + (*c.selection ? std::string("-r ") + c.selection : "-cl") + "\nidle\n");
    const meshcheck::MeshState before = meshcheck::meshState("pPlane1");
    output.clear();
    play(located(c.gesture));
    EXPECT_EQ(errorLines(), 0);
    EXPECT_TRUE(symmetryOn());
    const meshcheck::MeshState done = meshcheck::meshState("pPlane1");
    EXPECT_FALSE(meshcheck::sameMesh(before, done)) << "nothing changed";
    EXPECT_TRUE(meshcheck::soundMesh(done, c.euler));
    EXPECT_TRUE(meshcheck::mirroredAcrossX(done));

    play("mel undo\nidle\n");
    EXPECT_TRUE(meshcheck::sameMesh(before, meshcheck::meshState("pPlane1")));
    EXPECT_TRUE(symmetryOn());
    play("mel redo\nidle\n");
    EXPECT_TRUE(meshcheck::sameMesh(done, meshcheck::meshState("pPlane1")));
    EXPECT_TRUE(symmetryOn());
    EXPECT_EQ(errorLines(), 0);
}

// The connect of edge 23's ring (across the seam) and a bevel of the edges it selected.
const char* const kBevelledRing =
    "mel select -r pPlane1.e[23]; zemOpt -e manipType connect\nidle\nkey Return down\nkey Return up\nidle\n"
    "mel zemOpt -e manipType move\nidle\nmel polyBevel -segments 1 -mergeVertices true -angleTolerance 90 "
    "-offsetAsFraction true -ch true pPlane1.e[22] pPlane1.e[26] pPlane1.e[42] pPlane1.e[44] pPlane1.e[46] "
    "pPlane1.e[48]\nidle\n";
const char* const kBevelledPick =
    "pPlane1.e[22] pPlane1.e[26] pPlane1.e[42] pPlane1.e[44] pPlane1.e[46] pPlane1.e[48]";

// Faces 0 and 3 (mirrors, at the plane's far corners) extruded up by 0.5 in the extrude mode: the
// bridge below joins the holes their tops leave.
const char* const kRaisedCorners =
    "mel select -r pPlane1.f[0] pPlane1.f[3]; zemOpt -e manipType extrude\nidle\n"
    "mel zemCtx -e -mv extrude localz 0.5\nmel zemOpt -e manipType move\nidle\n";
// The same, then both tops scaled a little along z by a typed value before the bridge: the two loops
// are no squares, and must still pair each corner with its mirror image.
const char* const kRaisedCornersScaled =
    "mel select -r pPlane1.f[0] pPlane1.f[3]; zemOpt -e manipType extrude\nidle\n"
    "mel zemCtx -e -mv extrude localz 0.5\nmel zemOpt -e manipType scale\nidle\n"
    "mel zemCtx -e -msz 0.956\nmel zemOpt -e manipType move\nidle\n";

const OperationCase kOperationCases[] = {
    // A face selected with MEL, extruded by the Ctrl+Shift middle drag and by entering the extrude mode.
    {"ExtrudeGestureOnAFaceSelectedWithMel", "facet", "pPlane1.f[7]",
     "mel zemOpt -e shiftCtrlExtrude 1\npress @(1.5,0.5) middle shift ctrl\ndrag @(1.5,0.2)\n"
     "release @(1.5,0.2)\nidle\n"},
    {"ExtrudeModeOnAFaceSelectedWithMel", "facet", "pPlane1.f[7]",
     "mel zemOpt -e manipType extrude\nidle\nmel zemOpt -e manipType move\nidle\n"},
    {"ExtrudeModePressOnAFace", "facet", "",
     "mel zemOpt -e manipType extrude\nidle\nmove @(1.5,0.5)\nidle\npress @(1.5,0.5) left\ndrag @(1.5,0.3)\n"
     "release @(1.5,0.3)\nidle\nmel zemOpt -e manipType move\nidle\n"},
    // Edges selected with MEL, bevelled by entering the bevel mode.
    {"BevelModeOnAnEdgeSelectedWithMel", "edge", "pPlane1.e[16]",
     "mel zemOpt -e manipType bevel\nidle\nmel zemOpt -e manipType move\nidle\n"},
    // Connect: a click on one edge selects it with its mirror, and Enter connects both rings; an edge
    // selected with MEL connects its mirror's ring too; a ring across the seam is its own mirror.
    {"ConnectAnEdgeClickedInTheTool", "edge", "",
     "mel zemOpt -e manipType connect\nidle\nmove @(1.5,1)\nidle\npress @(1.5,1) left\nrelease @(1.5,1)\n"
     "idle\nkey Return down\nkey Return up\nidle\n"},
    {"ConnectAnEdgeSelectedWithMel", "edge", "pPlane1.e[10]",
     "mel zemOpt -e manipType connect\nidle\nkey Return down\nkey Return up\nidle\n"},
    {"ConnectARingAcrossTheSeam", "edge", "pPlane1.e[16]",
     "mel zemOpt -e manipType connect\nidle\nkey Return down\nkey Return up\nidle\n"},
    {"ConnectEdgesWithSlideAndSegmentsTyped", "edge", "pPlane1.e[10]",
     "mel zemOpt -e manipType connect\nidle\nmel zemCtx -e -mv connect slide 0.2\n"
     "mel zemCtx -e -mv connect segments 2\nkey Return down\nkey Return up\nidle\n"},
    // A slide on the mirrored half puts each split point at the mirror image of its own, whatever way
    // the edges run. The plane after a connect of the ring across the seam and a bevel of the row it
    // added (rows z = -0.4 and -0.6): the edges picked make a zigzag path on each half whose edges run
    // partly with, partly against their mirrors. The slide typed, given back by the undo of a drag's
    // record, or dragged, with segments and pinch; by Enter and by leaving the mode.
    {"ConnectBevelledEdgesWithSlideByEnter", "edge", kBevelledPick,
     "mel zemOpt -e manipType connect\nidle\nmel zemCtx -e -mv connect segments 1; "
     "zemCtx -e -mv connect pinch 0; zemCtx -e -mv connect slide 0.99\nkey Return down\nkey Return up\n"
     "idle\n",
     kBevelledRing},
    {"ConnectBevelledEdgesWithSlideOfAnUndoByLeavingTheMode", "edge", kBevelledPick,
     "mel zemOpt -e manipType connect\nidle\nmel zemCtx -e -mv connect segments 1; "
     "zemCtx -e -mv connect pinch 0\nmel zemCtx -e -mv connect slide 0.2 -pmv 0.49\nmel undo\n"
     "mel zemOpt -e manipType rotate\nidle\n",
     kBevelledRing},
    {"ConnectBevelledEdgesWithSlideAndSegments", "edge", kBevelledPick,
     "mel zemOpt -e manipType connect\nidle\nmel zemCtx -e -mv connect segments 3; "
     "zemCtx -e -mv connect pinch 0; zemCtx -e -mv connect slide 0.8\nkey Return down\nkey Return up\n"
     "idle\n",
     kBevelledRing},
    {"ConnectBevelledEdgesWithSlideAndPinchByLeavingTheMode", "edge", kBevelledPick,
     "mel zemOpt -e manipType connect\nidle\nmel zemCtx -e -mv connect segments 2; "
     "zemCtx -e -mv connect pinch 0.5; zemCtx -e -mv connect slide 0.3\nmel zemOpt -e manipType move\n"
     "idle\n",
     kBevelledRing},
    {"ConnectBevelledEdgesWithSlideDragged", "edge", kBevelledPick,
     "mel zemOpt -e manipType connect\nidle\nmel zemCtx -e -mv connect segments 1; "
     "zemCtx -e -mv connect pinch 0; zemCtx -e -mv connect slide 0.5; zemOpt -e connectCurLmbMap slide\n"
     "press @(-2.5,2.5) middle\ndrag @(-2,2.5)\ndrag @(-1.5,2.5)\nrelease @(-1.5,2.5) middle\nidle\n"
     "key Return down\nkey Return up\nidle\n",
     kBevelledRing},
    // polyBevel of edges mirrored across the seam, typed with MEL: the strips of two edges running
    // straight through a seam vertex share the points across their ends, so no face lies between them
    // (vertex 7, by edges 10 and 11); a U of edges runs straight through vertex 12 and turns at 11 and
    // 13; a run through vertex 7 turns up at 6 and 8.
    {"BevelRunThroughTheSeamOneSegment", "edge", "",
     "mel polyBevel -sg 1 -ch 1 pPlane1.e[10] pPlane1.e[11]\nidle\n"},
    {"BevelRunThroughTheSeamTwoSegments", "edge", "",
     "mel polyBevel -sg 2 -ch 1 pPlane1.e[10] pPlane1.e[11]\nidle\n"},
    {"BevelRunThroughTheSeamThreeSegments", "edge", "",
     "mel polyBevel -sg 3 -ch 1 pPlane1.e[10] pPlane1.e[11]\nidle\n"},
    {"BevelRunThroughTheSeamFourSegments", "edge", "",
     "mel polyBevel -sg 4 -ch 1 pPlane1.e[10] pPlane1.e[11]\nidle\n"},
    {"BevelUOfEdgesAroundASeamVertex", "edge", "",
     "mel polyBevel -sg 2 -ch 1 pPlane1.e[14] pPlane1.e[16] pPlane1.e[19:20]\nidle\n"},
    {"BevelRunWithCornersOffTheSeam", "edge", "",
     "mel polyBevel -sg 3 -ch 1 pPlane1.e[5] pPlane1.e[7] pPlane1.e[10:11]\nidle\n"},
    // Vertices connect across faces along paths walked from the lowest number, which need not mirror:
    // each path comes with its mirror image. Rows of vertices; diagonals crossing on the seam; the
    // connect made by leaving the mode; vertices chosen by Shift marquees, the mode typed in the middle
    // of the last one and Enter pressed before its release.
    {"ConnectVerticesSelectedWithMel", "vertex",
     "pPlane1.vtx[10:14] pPlane1.vtx[16:18] pPlane1.vtx[20] pPlane1.vtx[24]",
     "mel zemOpt -e manipType connect\nidle\nkey Return down\nkey Return up\nidle\n"},
    {"ConnectDiagonalsThroughASeamVertex", "vertex", "pPlane1.vtx[11] pPlane1.vtx[17] pPlane1.vtx[23]",
     "mel zemOpt -e manipType connect\nidle\nkey Return down\nkey Return up\nidle\n"},
    // Vertices, edges and faces together: each path's split and its mirror's are made as mirror images.
    {"ConnectVerticesAndEdges", "vertex",
     "pPlane1.e[15] pPlane1.e[29] pPlane1.vtx[13] pPlane1.vtx[15] pPlane1.vtx[17]",
     "mel zemOpt -e manipType connect\nidle\nkey Return down\nkey Return up\nidle\n"},
    {"ConnectVerticesEdgesAndFaces", "vertex",
     "pPlane1.e[16] pPlane1.e[2] pPlane1.f[10] pPlane1.f[14] pPlane1.vtx[7]",
     "mel zemOpt -e manipType connect\nidle\nkey Return down\nkey Return up\nidle\n"},
    // Edges beside the seam on the border: the corners cut off are reached only from the border seam
    // vertex between them, which the rebuilt symmetry map pairs too.
    {"ConnectCuttingOffTheCornersBesideTheSeam", "vertex",
     "pPlane1.e[20] pPlane1.e[2] pPlane1.e[5] pPlane1.vtx[13] pPlane1.vtx[17] pPlane1.vtx[22]",
     "mel zemOpt -e manipType connect\nidle\nkey Return down\nkey Return up\nidle\n"},
    // With a slide, each run of edge points between vertex points is measured from mirrored ends.
    {"ConnectVerticesEdgesAndFacesWithSlide", "vertex",
     "pPlane1.e[16] pPlane1.e[2] pPlane1.f[10] pPlane1.f[14] pPlane1.vtx[7]",
     "mel zemOpt -e manipType connect\nidle\nmel zemCtx -e -mv connect segments 1; "
     "zemCtx -e -mv connect pinch 0; zemCtx -e -mv connect slide 0.85\nmel zemOpt -e manipType move\n"
     "idle\n"},
    {"ConnectCornersWithSlide", "vertex",
     "pPlane1.e[20] pPlane1.e[2] pPlane1.e[5] pPlane1.vtx[13] pPlane1.vtx[17] pPlane1.vtx[22]",
     "mel zemOpt -e manipType connect\nidle\nmel zemCtx -e -mv connect segments 1; "
     "zemCtx -e -mv connect pinch 0; zemCtx -e -mv connect slide 0.2\nkey Return down\nkey Return up\n"
     "idle\n"},
    {"ConnectVerticesByLeavingTheMode", "vertex", "pPlane1.vtx[10:24]",
     "mel zemOpt -e manipType connect\nidle\nmel zemOpt -e manipType move\nidle\n"},
    {"ConnectVerticesOfMarqueesWithTheModeTypedInADrag", "vertex", "",
     "press @(-2.3,0.3) left\ndrag @(0,0)\nrelease @(2.3,-0.3) left\nidle\nkey Shift down\n"
     "press @(-1.3,-0.7) left shift\ndrag @(0,-1)\nrelease @(1.3,-1.3) left\n"
     "press @(-2.3,-1.7) left shift\ndrag @(-1.7,-2.3)\nmel zemOpt -e manipType connect\n"
     "key Return down\nkey Return up\nrelease @(-1.7,-2.3) left\nkey Shift up\nidle\n"},
    // A plane cut mirrors: along the seam normal the mirror plane cuts the mirrored faces; a plane
    // square to the seam is its own mirror and cuts both halves at once.
    {"PlaneCutAlongTheSeamNormal", "facet", "",
     "mel zemOpt -e manipType cut\nidle\npress @(1.5,2.6) middle\ndrag @(1.5,2.2)\ndrag @(1.5,-2.6)\n"
     "release @(1.5,-2.6)\nidle\nkey Return down\nkey Return up\nidle\n"},
    {"PlaneCutSquareToTheSeam", "facet", "",
     "mel zemOpt -e manipType cut\nidle\npress @(-2.6,0.5) middle\ndrag @(-2.2,0.5)\ndrag @(2.6,0.5)\n"
     "release @(2.6,0.5)\nidle\nkey Return down\nkey Return up\nidle\n"},
    // A bridge of two mirrored faces pairs each corner with its mirror image, whichever corner each
    // face's ids start at: by the bridge key after a click (which adds the mirror), by the mode, and by
    // the menu row, left by Enter.
    {"BridgeKeyOnAFaceClicked", "facet", "",
     "mel hotkey -k \"g\" -n \"vL_bridgePress\" -rn \"vL_bridgeRelease\"\nmove @(-1.5,1.5)\nidle\n"
     "press @(-1.5,1.5) left\nrelease @(-1.5,1.5) left\nidle\nkey g down\nkey g up\nidle\n",
     kRaisedCorners, -1},
    {"BridgeKeyAfterATypedScale", "facet", "",
     "mel hotkey -k \"g\" -n \"vL_bridgePress\" -rn \"vL_bridgeRelease\"\nmove @(-1.5,1.5)\nidle\n"
     "press @(-1.5,1.5) left\nrelease @(-1.5,1.5) left\nidle\nkey g down\nkey g up\nidle\n",
     kRaisedCornersScaled, -1},
    {"BridgeModeOnMirroredFacesSelectedWithMel", "facet", "pPlane1.f[0] pPlane1.f[3]",
     "mel zemOpt -e manipType bridge\nidle\nmel zemOpt -e manipType move\nidle\n", kRaisedCorners, -1},
    {"BridgeToolMenuRow", "facet", "pPlane1.f[0] pPlane1.f[3]",
     "mel vL_DoCmd bridgeTool\nidle\nkey Return down\nkey Return up\nidle\n", kRaisedCorners, -1},
    // Delete on a face selected with MEL: its mirror goes with it.
    {"DeleteAFaceSelectedWithMel", "facet", "pPlane1.f[7]", "key Delete down\nkey Delete up\nidle\n"},
    // Delete while the middle button drags the face under the cursor: the drag ends first, so the rest
    // of it writes nothing into the renumbered mesh.
    {"DeleteInTheMiddleOfADrag", "facet", "",
     "mel zemOpt -e manipType rotate\nidle\nmove @(-0.75,-1.25)\nidle\npress @(-0.75,-1.25) middle\n"
     "key Delete down\nkey Delete up\ndrag @(0.5,1.5)\nrelease @(0.5,1.5) middle\nidle\n"},
    // Quad Draw's middle drag of a vertex of the symmetry mesh (vertex 10, on the border) and of a seam
    // vertex (22): the counterpart follows mirrored, and the seam vertex stays on the seam.
    {"QuadDrawGrabOfAVertex", "vertex", "",
     "mel hilite pPlane1; zemOpt -e manipType quadraw\nidle\nmove @(-2,0)\nidle\npress @(-2,0) middle\n"
     "drag @(-1.8,0.3)\ndrag @(-1.6,0.5)\nrelease @(-1.6,0.5) middle\nidle\n"},
    {"QuadDrawGrabOfASeamVertex", "vertex", "",
     "mel hilite pPlane1; zemOpt -e manipType quadraw\nidle\nmove @(0,-2)\nidle\npress @(0,-2) middle\n"
     "drag @(0.3,-1.8)\ndrag @(0.5,-1.6)\nrelease @(0.5,-1.6) middle\nidle\n"},
    // A weld of vertex 8 onto the seam vertex 12 across face 6, mirrored by vertex 6 onto it: the seam
    // faces and the edge between them go, and the map is found again from another seam edge.
    {"WeldOntoTheSeam", "vertex", "",
     "mel zemOpt -e manipType weld\nidle\nmove @(1,1)\nidle\npress @(1,1) left\ndrag @(0.8,0.8)\n"
     "drag @(0,0)\nrelease @(0,0) left\nidle\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, SymmetricOperation, ::testing::ValuesIn(kOperationCases),
                         [](const ::testing::TestParamInfo<OperationCase>& info) { return info.param.name; });

// Delete with symmetry on deletes the face under the cursor, or the selected faces, together with their
// mirror images, in one deletion: the mesh is what the same key gives with symmetry off on the faces
// and their mirror images selected together (an edge they share at the seam goes, and vertices and
// edges left without faces go with them as they would there).
struct DeleteCase {
    const char* name;
    bool underCursor;     // the face hovered with nothing selected, else the faces selected with MEL
    const char* half;     // the faces, by the world points "x,z" of their centres
    const char* mirrors;  // their mirror images, the same way
    const char* key;      // Delete or Backspace
};

void PrintTo(const DeleteCase& c, std::ostream* out) {
    *out << c.name;
}

// The names of the plane's faces centred at the points "x,z x,z ...".
std::string facesAt(const std::string& points) {
    MSelectionList list;
    list.add("pPlane1");
    MDagPath plane;
    list.getDagPath(0, plane);
    std::string names;
    std::istringstream in(points);
    for (std::string xz; in >> xz;) {
        const MPoint at(std::stod(xz.substr(0, xz.find(','))), 0, std::stod(xz.substr(xz.find(',') + 1)));
        int found = -1;
        for (MItMeshPolygon f(plane); !f.isDone() && found < 0; f.next())
            if (f.center(MSpace::kWorld).distanceTo(at) < 1e-9) found = static_cast<int>(f.index());
        EXPECT_GE(found, 0) << "no face at " << xz;
        names += " pPlane1.f[" + std::to_string(found) + "]";
    }
    return names;
}

class SymmetricDelete : public PluginScriptTest, public ::testing::WithParamInterface<DeleteCase> {
  protected:
    void SetUp() override {
        PluginScriptTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        play("mel polyPlane -w 4 -h 4 -sx 4 -sy 4\nview top 300 300\nmel select -r pPlane1; FrameSelected\n"
             "mel selectMode -component; selectType -facet true; undoInfo -infinity true\n"
             "mel setToolTo zemCtx1; zemOpt -e selType face\nidle\n"
             "mel select -r pPlane1.e[15]; zemCtx -sym\nidle\nmel select -cl\nidle\n");
    }
    void tapKey() { play(std::string("key ") + GetParam().key + " down\nkey " + GetParam().key + " up\nidle\n"); }
};

TEST_P(SymmetricDelete, DeletesTheFacesAndTheirMirrorImagesAsOneDeletion) {
    const DeleteCase& c = GetParam();
    const std::string half = facesAt(c.half), both = half + facesAt(c.mirrors);
    if (c.underCursor) {
        const std::string at = std::string("@(") + c.half + ")";
        play(located("move " + at + "\nmove " + at + "\nidle\n"));
    } else {
        play("mel select -r" + half + "\nidle\n");
    }
    const meshcheck::MeshState before = meshcheck::meshState("pPlane1");
    output.clear();
    tapKey();
    EXPECT_EQ(errorLines(), 0);
    const meshcheck::MeshState done = meshcheck::meshState("pPlane1");
    EXPECT_FALSE(meshcheck::sameMesh(before, done)) << "nothing was deleted";
    EXPECT_TRUE(meshcheck::soundMesh(done, done.vertices - done.edges + done.faces));
    EXPECT_TRUE(meshcheck::mirroredAcrossX(done));
    EXPECT_EQ(eval("zemCtx -q -sym"), "1");
    play("mel undo\nidle\n");
    EXPECT_TRUE(meshcheck::sameMesh(before, meshcheck::meshState("pPlane1")));
    play("mel redo\nidle\n");
    EXPECT_TRUE(meshcheck::sameMesh(done, meshcheck::meshState("pPlane1")));

    play("mel undo\nidle\nmel zemCtx -dsm; select -r" + both + "\nidle\n");
    tapKey();
    EXPECT_TRUE(meshcheck::sameMesh(meshcheck::meshState("pPlane1"), done));
}

// A corner face (its corner vertex and two border edges go), a face beside the seam (the seam edge it
// shares with its mirror image goes: the map is found again from another seam edge), and a corner and
// an inner face beside the seam selected together.
const DeleteCase kDeleteCases[] = {
    {"ACornerFaceUnderTheCursor", true, "-1.5,-1.5", "1.5,-1.5", "Delete"},
    {"AFaceBesideTheSeamUnderTheCursor", true, "-0.5,0.5", "0.5,0.5", "Backspace"},
    {"FacesSelectedWithMel", false, "-1.5,1.5 -0.5,-0.5", "1.5,1.5 0.5,-0.5", "Delete"},
};

INSTANTIATE_TEST_SUITE_P(Cases, SymmetricDelete, ::testing::ValuesIn(kDeleteCases),
                         [](const ::testing::TestParamInfo<DeleteCase>& info) { return info.param.name; });

// The plane with symmetry on and the tool's vertex pick, for the edits the table does not hold.
class SymmetricPlane : public PluginScriptTest {
  protected:
    void SetUp() override {
        PluginScriptTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        play(
            "mel polyPlane -w 4 -h 4 -sx 4 -sy 4\nview top 300 300\nmel select -r pPlane1; FrameSelected\n"
            "mel selectMode -component; selectType -vertex true; undoInfo -infinity true\n"
            "mel setToolTo zemCtx1; zemOpt -e selType vertex\nidle\n"
            "mel select -r pPlane1.e[15]; zemCtx -sym\nidle\nmel select -cl\nidle\n");
    }
};

// The live extrusion of a border edge and its mirror, dragged by the extrude mode's own drag: with
// vertices selected beside the edges (so the press is no move of the new edges), and after the new
// edges were deleted. One translate moves the new edges of both halves, so only its part along the seam
// is kept: the plane stays mirrored, and undo and redo of the steps give back each mesh on the way.
TEST_F(SymmetricPlane, TheExtrudeModesDragOfAnEdgeExtrusionStaysMirrored) {
    struct Case {
        const char* name;
        const char* between;  // played between entering the mode and the drag
    };
    const Case cases[] = {{"vertices selected too", "mel select -add pPlane1.vtx[10:11]\nidle\n"},
                          {"new edges deleted", "key Backspace down\nkey Backspace up\nidle\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        play("mel file -f -new\nmel polyPlane -w 4 -h 4 -sx 4 -sy 4\nview top 300 300\n"
             "mel select -r pPlane1; FrameSelected; setAttr topShape.orthographicWidth 8\n"
             "mel selectMode -component; selectType -edge true\n"
             "mel setToolTo zemCtx1; zemOpt -e selType edge\nidle\n"
             "mel select -r pPlane1.e[15]; zemCtx -sym\nidle\nmel select -r pPlane1.e[22]\nidle\n");
        const meshcheck::MeshState before = meshcheck::meshState("pPlane1");
        const size_t steps = mayasim::undoIndex();
        output.clear();
        play(std::string("mel zemOpt -e manipType extrude\nidle\n") + c.between);
        const meshcheck::MeshState extruded = meshcheck::meshState("pPlane1");
        play(located("press @(0.5,2.8) left\ndrag @(0.2,2.7)\ndrag @(-0.6,2.6)\nrelease @(-0.6,2.6) left\n"
                     "idle\nmel zemOpt -e manipType move\nidle\n"));
        EXPECT_EQ(errorLines(), 0);
        const meshcheck::MeshState done = meshcheck::meshState("pPlane1");
        EXPECT_FALSE(meshcheck::sameMesh(extruded, done)) << "the drag moved nothing";
        EXPECT_TRUE(meshcheck::soundMesh(done, 1));
        EXPECT_TRUE(meshcheck::mirroredAcrossX(done));
        EXPECT_EQ(eval("zemCtx -q -sym"), "1");
        const size_t made = mayasim::undoIndex() - steps;
        for (size_t i = 0; i < made; ++i) play("mel undo\nidle\n");
        EXPECT_TRUE(meshcheck::sameMesh(before, meshcheck::meshState("pPlane1")));
        for (size_t i = 0; i < made; ++i) play("mel redo\nidle\n");
        EXPECT_TRUE(meshcheck::sameMesh(done, meshcheck::meshState("pPlane1")));
        EXPECT_EQ(eval("zemCtx -q -sym"), "1");
    }
}

// What cannot be mirrored is refused with the reason, and changes nothing: a plane cut whose plane and
// mirror plane cross the same faces, a weld that would take a seam vertex off the seam, a quad that
// Quad Draw would add to one half.
TEST_F(SymmetricPlane, WhatCannotBeMirroredIsRefusedWithTheReason) {
    struct Refusal {
        const char* gesture;
        const char* warning;
        const char* setup = "";  // played before the undo queue is counted
    };
    const Refusal refusals[] = {
        {"mel zemOpt -e manipType cut\nidle\npress @(-0.7,2.6) middle\ndrag @(-0.6,2.2)\ndrag @(0.7,-2.6)\n"
         "release @(0.7,-2.6)\nidle\nkey Return down\nkey Return up\nidle\n",
         "// Warning: ZEM: The plane cut cannot be mirrored: it and its mirror image cross the same faces. "
         "Draw "
         "the line square to the symmetry seam or on one side of it, or turn symmetry off."},
        {"mel zemOpt -e manipType weld\nidle\nmove @(0,0)\nidle\npress @(0,0) left\ndrag @(0.2,0)\n"
         "drag @(1,0)\nrelease @(1,0) left\nidle\n",
         "// Warning: ZEM: Nothing was welded: with symmetry on, a vertex on the seam welds onto the seam "
         "only."},
        // Quad Draw on the symmetry mesh: two Shift clicks that would add a quad to one half.
        {"mel zemOpt -e manipType quadraw\nidle\npress 90 200 left shift\nrelease 90 200 left\n"
         "press 270 200 left shift\nrelease 270 200 left\nidle\n",
         "// Warning: ZEM: Quad Draw cannot change the symmetry mesh while symmetry is on.",
         "view top 400 400\nmel select -r pPlane1; FrameSelected; select -cl; hilite pPlane1\nidle\n"},
    };
    const meshcheck::MeshState before = meshcheck::meshState("pPlane1");
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.gesture);
        play(r.setup);
        const size_t steps = mayasim::undoIndex();
        output.clear();
        play(located(r.gesture));
        EXPECT_TRUE(shown(r.warning));
        EXPECT_TRUE(meshcheck::sameMesh(before, meshcheck::meshState("pPlane1")));
        EXPECT_EQ(eval("zemCtx -q -sym"), "1");
        EXPECT_EQ(mayasim::undoIndex(), steps);
        play("mel zemOpt -e manipType move\nidle\nmel select -cl\nidle\n");
    }
}

// A connect path whose split and its mirror image's cannot both be made, or would not be mirror images
// (a selected face crossed between a vertex and an edge is walked again by the faces' polygon order,
// which the mirror reverses), is left out with its mirror: nothing changes, whether by Enter or by
// leaving the mode, and the warning says why. A selected vertex at an end of a selected edge is not
// joined to that edge (the split would run along it); the rest of such a selection connects, its
// mirror image with it, in one undo step.
TEST_F(SymmetricPlane, AConnectPathThatCannotBeMirroredIsLeftOutWithTheReason) {
    struct Case {
        const char* selection;
        bool leftOut;  // else connected with its mirror image
    };
    const Case cases[] = {
        {"pPlane1.e[11] pPlane1.e[17] pPlane1.vtx[12] pPlane1.vtx[21] pPlane1.vtx[2] pPlane1.vtx[7]", false},
        {"pPlane1.e[38] pPlane1.f[14] pPlane1.vtx[9]", true},
        {"pPlane1.e[9] pPlane1.f[4] pPlane1.f[8] pPlane1.vtx[14]", false},
    };
    const char* const ways[] = {"key Return down\nkey Return up\nidle\n",
                                "mel zemOpt -e manipType move\nidle\n"};
    const meshcheck::MeshState before = meshcheck::meshState("pPlane1");
    for (const Case& c : cases) {
        for (const char* way : ways) {
            SCOPED_TRACE(std::string(c.selection) + " / " + way);
            play(std::string("mel select -r ") + c.selection + "\nmel zemOpt -e manipType connect\nidle\n");
            const size_t steps = mayasim::undoIndex();
            output.clear();
            play(way);
            const bool warned = shown(
                "// Warning: ZEM: A connect path was left out: it and its mirror image cannot both be split "
                "as mirror images. Select on one side of the symmetry seam, or turn symmetry off.");
            const meshcheck::MeshState after = meshcheck::meshState("pPlane1");
            EXPECT_EQ(warned, c.leftOut);
            EXPECT_EQ(meshcheck::sameMesh(before, after), c.leftOut);
            EXPECT_EQ(mayasim::undoIndex(), steps + (c.leftOut ? 0 : 1));
            if (!c.leftOut) {
                EXPECT_TRUE(meshcheck::soundMesh(after, 1));
                EXPECT_TRUE(meshcheck::mirroredAcrossX(after));
                play("mel zemOpt -e manipType move\nidle\n");
                EXPECT_TRUE(meshcheck::undoRestores("pPlane1", before));
                eval("redo");
                EXPECT_TRUE(meshcheck::sameMesh(after, meshcheck::meshState("pPlane1")));
                play("idle\n");
                EXPECT_EQ(eval("zemCtx -q -sym"), "1");
                eval("undo");
            }
            EXPECT_EQ(eval("zemCtx -q -sym"), "1");
            play("mel zemOpt -e manipType move\nidle\nmel select -cl\nidle\n");
        }
    }
}

// Symmetrizing the selected vertices of a plane whose transform was moved: the vertices not selected
// keep their points to the last digit, and
// undo and redo give back each mesh exactly (not through world space).
TEST_F(SymmetricPlane, SymmetrizeUnderAMovedTransformTouchesOnlyWhatItMirrors) {
    play("mel move -r 0.3 0.7 0.1 pPlane1\nmel move -r 0.1 0.2 0 pPlane1.vtx[6]\n"
         "mel select -r pPlane1.vtx[6] pPlane1.vtx[8] pPlane1.vtx[0]\nidle\n");
    const meshcheck::MeshState before = meshcheck::meshState("pPlane1");
    play("mel zemCtx -ses\nidle\n");
    const meshcheck::MeshState done = meshcheck::meshState("pPlane1");
    ASSERT_EQ(done.xyz.size(), before.xyz.size());
    for (size_t v = 0; v < done.xyz.size() / 3; ++v) {
        if (v == 0 || v == 6 || v == 8) continue;  // selected
        for (size_t k = 3 * v; k < 3 * v + 3; ++k) EXPECT_EQ(done.xyz[k], before.xyz[k]) << "vertex " << v;
    }
    EXPECT_FALSE(meshcheck::sameMesh(before, done));
    EXPECT_TRUE(meshcheck::mirroredAcrossX(done));
    play("mel undo\nidle\n");
    EXPECT_TRUE(meshcheck::sameMesh(before, meshcheck::meshState("pPlane1")));
    play("mel redo\nidle\n");
    EXPECT_TRUE(meshcheck::sameMesh(done, meshcheck::meshState("pPlane1")));
    EXPECT_EQ(eval("zemCtx -q -sym"), "1");
}

// Keep Faces Together changed after the extrude mode made its extrusion is a step of its own: one
// undo gives back the extrusion as it was made, the next the plane; redo gives both back; each
// mirrored.
TEST_F(SymmetricPlane, KeepFacesTogetherAfterTheExtrusionIsAStepOfItsOwn) {
    const meshcheck::MeshState before = meshcheck::meshState("pPlane1");
    play("mel select -r pPlane1.f[9:10]\nmel zemOpt -e manipType extrude\nidle\n");
    const meshcheck::MeshState made = meshcheck::meshState("pPlane1");
    ASSERT_FALSE(meshcheck::sameMesh(before, made));
    play("mel zemCtx -e -kft 0\nidle\n");
    const meshcheck::MeshState apart = meshcheck::meshState("pPlane1");
    EXPECT_FALSE(meshcheck::sameMesh(made, apart));
    for (const meshcheck::MeshState* state : {&made, &apart}) {
        EXPECT_TRUE(meshcheck::soundMesh(*state, 1));
        EXPECT_TRUE(meshcheck::mirroredAcrossX(*state));
    }
    play("mel undo\nidle\n");
    EXPECT_TRUE(meshcheck::sameMesh(made, meshcheck::meshState("pPlane1")));
    play("mel undo\nidle\n");
    EXPECT_TRUE(meshcheck::sameMesh(before, meshcheck::meshState("pPlane1")));
    play("mel redo\nidle\nmel redo\nidle\n");
    EXPECT_TRUE(meshcheck::sameMesh(apart, meshcheck::meshState("pPlane1")));
    EXPECT_EQ(eval("zemCtx -q -sym"), "1");
}

// An edit outside the tool that leaves the mesh asymmetric switches symmetry off with the reason; the
// undo that gives the mesh back gives symmetry back, quietly, and the redo takes it away again.
TEST_F(SymmetricPlane, UndoGivesBackTheSymmetryOfTheMeshItGivesBack) {
    const meshcheck::MeshState before = meshcheck::meshState("pPlane1");
    output.clear();
    play("mel polyDelFacet pPlane1.f[7]\nidle\n");
    EXPECT_EQ(eval("zemCtx -q -sym"), "0");
    EXPECT_EQ(errorLines(), 1);
    output.clear();
    play("mel undo\nidle\n");
    EXPECT_TRUE(meshcheck::sameMesh(before, meshcheck::meshState("pPlane1")));
    EXPECT_EQ(eval("zemCtx -q -sym"), "1");
    EXPECT_EQ(errorLines(), 0);
    play("mel redo\nidle\n");
    EXPECT_EQ(eval("zemCtx -q -sym"), "0");
    play("mel undo\nidle\n");
    EXPECT_EQ(eval("zemCtx -q -sym"), "1");
    // The map is whole again: a move of vertex 8 moves its mirror.
    play("mel select -r pPlane1.vtx[8]\nidle\nmel zemCtx -e -mpx 1.5\nidle\n");
    EXPECT_EQ(eval("xform -q -ws -t pPlane1.vtx[6]"), "-1.5 0 1");
}

// An edit read right after a topology change, before Maya's next idle moment: the connect of edge 10's
// ring (and its mirror) adds vertices 25..34, and the edit that follows pairs them by the map of the
// mesh as the connect left it, not by the one built for the mesh before. The last row is the connect
// made by a mode key pressed while the connect mode's button is down, then a typed position.
TEST_F(SymmetricPlane, AnEditRightAfterATopologyChangePairsTheNewVertices) {
    struct Door {
        const char* name;
        bool connectFirst;  // the connect by Enter in the connect mode comes first
        const char* gesture;
    };
    const char* connect =
        "mel select -r pPlane1.e[10]; zemOpt -e manipType connect\nidle\nkey Return down\nkey Return up\n"
        "mel zemOpt -e manipType move\n";
    const Door doors[] = {
        {"typed position", true, "mel select -r pPlane1.vtx[25]; zemCtx -e -mpx 0.6\n"},
        {"middle drag", true,
         "mel select -r pPlane1.vtx[25]\npress @(-1,0) middle\ndrag @(-0.8,0.2)\ndrag @(-0.6,0.4)\n"
         "release @(-0.6,0.4) middle\n"},
        {"mode key inside a connect press", false,
         "mel hotkey -k \"n\" -n \"vL_connectPress\" -rn \"vL_connectRelease\"; "
         "hotkey -k \"e\" -n \"vL_rotatePress\" -rn \"vL_rotateRelease\"\n"
         "mel zemOpt -e manipType rotate; zemOpt -e selType face; selectType -facet true\nidle\n"
         "key n down\npress @(-0.5,0.5) left\nkey e down\nmel zemCtx -e -mp 2 -1 -1\nkey e up\n"
         "release @(-0.5,0.5) left\nkey n up\n"},
    };
    const meshcheck::MeshState before = meshcheck::meshState("pPlane1");
    for (const Door& d : doors) {
        SCOPED_TRACE(d.name);
        const size_t steps = mayasim::undoIndex();
        output.clear();
        play(located((d.connectFirst ? std::string(connect) : std::string()) + d.gesture));
        const meshcheck::MeshState done = meshcheck::meshState("pPlane1");
        EXPECT_EQ(errorLines(), 0);
        EXPECT_EQ(eval("zemCtx -q -sym"), "1");
        EXPECT_GT(done.xyz.size(), before.xyz.size()) << "nothing connected";
        EXPECT_TRUE(meshcheck::soundMesh(done, 1));
        EXPECT_TRUE(meshcheck::mirroredAcrossX(done));
        play("idle\n");
        // The selections made on the way are undo steps of their own.
        const int made = static_cast<int>(mayasim::undoIndex() - steps);
        EXPECT_TRUE(meshcheck::undoRestores("pPlane1", before, made));
        for (int i = 0; i < made; ++i) play("mel redo\nidle\n");
        EXPECT_TRUE(meshcheck::sameMesh(done, meshcheck::meshState("pPlane1")));
        EXPECT_TRUE(meshcheck::undoRestores("pPlane1", before, made));
        play(
            "mel zemOpt -e manipType move; zemOpt -e selType vertex; selectType -vertex true; select "
            "-cl\nidle\n");
    }
}

// Straighten of half a bent row and its seam vertex: both halves straighten, mirrored, and the seam
// vertex stays on the seam; one undo step, and its redo.
TEST_F(SymmetricPlane, StraightenMirrorsAndKeepsTheSeamVertexOnTheSeam) {
    play(
        "mel move -r 0 0 0.3 pPlane1.vtx[6] pPlane1.vtx[8]; move -r 0 0 -0.2 pPlane1.vtx[7]\n"
        "mel select -r pPlane1.vtx[7:9]\nidle\n");
    const meshcheck::MeshState before = meshcheck::meshState("pPlane1");
    output.clear();
    play("mel zemCtx -straighten\nidle\n");
    EXPECT_EQ(errorLines(), 0);
    EXPECT_EQ(eval("zemCtx -q -sym"), "1");
    const meshcheck::MeshState done = meshcheck::meshState("pPlane1");
    EXPECT_FALSE(meshcheck::sameMesh(before, done)) << "nothing changed";
    EXPECT_TRUE(meshcheck::mirroredAcrossX(done));
    EXPECT_EQ(done.xyz[3 * 7], 0.0);
    for (int v : {6, 8}) EXPECT_NEAR(done.xyz[3 * v + 2], 1.0, 0.05) << "vertex " << v << " straightened";
    EXPECT_TRUE(meshcheck::undoRestores("pPlane1", before));
    play("mel redo\nidle\n");
    EXPECT_TRUE(meshcheck::sameMesh(done, meshcheck::meshState("pPlane1")));
}

// Slides with symmetry on, over a plane whose row z = 0 is bent down at x = -1 and x = 1: the bent quads
// are split into triangles from their own first corners, so the slide surface is not its own mirror
// image. Vertex 9 is selected with MEL (its mirror 5 follows) and moved, turned or scaled through each
// door, sliding by the option or by Shift and Ctrl; with soft selection its neighbours slide too.
struct SlideCase {
    const char* name;
    const char* mode;   // move, rotate or scale
    const char* space;  // manipCoordSpace
    bool soft;
    const char* gesture;  // "@" stands for the manipulator's pixel, "@(x,z)" for a world point's
};

void PrintTo(const SlideCase& c, std::ostream* out) {
    *out << c.name;
}

class SymmetricSlide : public SymmetricPlane, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(SymmetricSlide, TheMirroredHalfSlidesToTheMirrorImage) {
    const SlideCase& c = GetParam();
    play(std::string("mel move -r 0 -0.7 0 pPlane1.vtx[11] pPlane1.vtx[13]\n") + "mel zemOpt -e manipType " +
         c.mode + "; zemOpt -e manipCoordSpace " + c.space +
         "; zemOpt -e shiftCtrlExtrude 0; zemOpt -e softSelFalloff 1.5; zemOpt -e useSoftSel " +
         (c.soft ? "1" : "0") + "\nidle\nmel select -r pPlane1.vtx[9]\nidle\n");
    const std::vector<double> centre = numbers("zemCtx -q -mp");
    ASSERT_EQ(centre.size(), 3u);
    short x = 0, y = 0;
    M3dView::active3dView().worldToView(MPoint(centre[0], centre[1], centre[2]), x, y);
    std::string gesture = c.gesture;
    for (size_t at;
         (at = gesture.find("@ ")) != std::string::npos || (at = gesture.find("@\n")) != std::string::npos;)
        gesture.replace(at, 1, std::to_string(x) + " " + std::to_string(y));
    const meshcheck::MeshState before = meshcheck::meshState("pPlane1");
    const size_t steps = mayasim::undoIndex();
    output.clear();
    play(located(gesture));
    EXPECT_EQ(errorLines(), 0);
    const meshcheck::MeshState done = meshcheck::meshState("pPlane1");
    EXPECT_FALSE(meshcheck::sameMesh(before, done)) << "nothing changed";
    EXPECT_TRUE(meshcheck::mirroredAcrossX(done));
    EXPECT_EQ(mayasim::undoIndex(), steps + 1);
    EXPECT_TRUE(meshcheck::undoRestores("pPlane1", before));
    play("mel redo\nidle\n");
    EXPECT_TRUE(meshcheck::sameMesh(done, meshcheck::meshState("pPlane1")));
    EXPECT_EQ(eval("zemCtx -q -sym"), "1");
}

const SlideCase kSlideCases[] = {
    // The middle drag that slides while Shift and Ctrl are held, from anywhere in the view.
    {"MiddleDragWithShiftAndCtrl", "move", "world", false,
     "press @(1.8,-1.5) middle shift ctrl\ndrag @(0.4,-2.3)\nrelease @(0.4,-2.3) middle\nidle\n"},
    {"SoftMiddleDragWithShiftAndCtrl", "move", "world", true,
     "press @(1.8,-1.5) middle shift ctrl\ndrag @(0.4,-2.3)\nrelease @(0.4,-2.3) middle\nidle\n"},
    // The left drag of the manipulator's centre with the slide option on.
    {"LeftDragOnTheHandle", "move", "world", true,
     "mel zemOpt -e slide 1\nidle\npress @ left\ndrag @(1.4,0.6)\ndrag @(0.6,0.2)\n"
     "release @(0.6,0.2) left\nidle\n"},
    // Typed positions and numeric input, in each space.
    {"TypedPositionInWorld", "move", "world", false, "mel zemOpt -e slide 1; zemCtx -e -mpx 0.6\nidle\n"},
    {"TypedPositionInObject", "move", "object", true, "mel zemOpt -e slide 1; zemCtx -e -mpx 0.6\nidle\n"},
    {"TypedPositionInLocal", "move", "local", true, "mel zemOpt -e slide 1; zemCtx -e -mpz 0.8\nidle\n"},
    {"NumericInput", "move", "world", true, "mel zemOpt -e slide 1\nidle\nnumeric rel -1.4 0 -0.8\nidle\n"},
    // Rotation and scale about the worked half's pivot.
    {"TypedRotation", "rotate", "world", true, "mel zemOpt -e slide 1; zemCtx -e -moy 50\nidle\n"},
    {"TypedScale", "scale", "world", true, "mel zemOpt -e slide 1; zemCtx -e -msx 0.3\nidle\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, SymmetricSlide, ::testing::ValuesIn(kSlideCases),
                         [](const ::testing::TestParamInfo<SlideCase>& info) { return info.param.name; });

}  // namespace
