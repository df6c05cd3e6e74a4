// One table over the ways an edit reaches a symmetric mesh: the edit (move, rotate, scale), the door it
// comes through (typed into the numeric field, zemCtx from MEL, a middle drag pressed over the selected
// half, over the other half or off the mesh, a left click-drag of the selected face's mirror image on
// the other half), the coordinate space and pivot (world, object, local, custom at
// its place, custom moved and turned in pivot mode), and where the selection came from (MEL on either
// side, MEL touching the seam, a click in the tool, Maya's select tool).
//
// Each gesture is played twice on a 4 x 4 plane whose transform is moved and turned: with symmetry off,
// which shows what the edit does to the selected half on its own, and with symmetry on (seam edge 15).
// With symmetry on, the selected half lands where the edit took it without symmetry (its seam vertices
// held on the seam; for the click-drag, the dragged half lands where the same drag takes the mirror
// face grabbed unselected, so that it follows the cursor), every vertex mirrors its counterpart within
// 1e-6, and the edit is one undo step that undo and redo play back exactly. A second table plays the same doors and spaces on a seam vertex
// whose neighbours all lie on the seam, a third on a seam vertex between two side vertices that met on
// the seam.
//
// In object space vertex i + 5j lies at (i - 2, 0, 2 - j); its counterpart is (4 - i) + 5j.
#include <gtest/gtest.h>

#include <maya/M3dView.h>
#include <maya/MDagPath.h>
#include <maya/MItMeshEdge.h>
#include <maya/MMatrix.h>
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

struct Source {
    const char* name;
    const char* face;  // the face selected: 7 and 6 lie on +x, 4 on -x; 6 touches the seam
    // "mel", "soft" (with MEL, soft selection on), "tool" (a click in the tool) or "select" (Maya's
    // select tool)
    const char* how;
    int side;          // the object-space sign of x on the selected half
};

struct Edit {
    const char* mode;
    const char* typed;  // numeric field, relative
    const char* mel;    // zemCtx
};

struct TableCase {
    Source source;
    Edit edit;
};

void PrintTo(const TableCase& c, std::ostream* out) {
    *out << c.source.name << " " << c.edit.mode;
}

// The pivot and space: world, object, local, custom where the frame stands, custom moved and turned.
struct Space {
    const char* name;
    const char* space;
    bool movedPivot;
};

const Space kSpaces[] = {{"world", "world", false},
                         {"object", "object", false},
                         {"local", "local", false},
                         {"custom", "custom", false},
                         {"moved pivot", "custom", true}};

// Where the edit comes from: typed, MEL, a middle drag of the active handle pressed over the
// selected half (+1), the other half (-1) or off the mesh (0), or a left click-drag (the tweak option
// on) pressed on the selected face's mirror image, which symmetry selects too: the drag takes the active
// handle, from the other half's side.
struct Door {
    const char* name;
    int press;  // 2: typed, 3: MEL, 4: the click-drag, else the press side as above
};

constexpr int kClickDragOnTheOtherHalf = 4;

const Door kDoors[] = {{"typed", 2},
                       {"MEL", 3},
                       {"drag on the selected half", 1},
                       {"drag over the other half", -1},
                       {"drag off the mesh", 0},
                       {"click-drag on the other half", kClickDragOnTheOtherHalf}};
// The seam-vertex table's doors: its selection's mirror image is no face to grab.
const Door kSeamVertexDoors[] = {{"typed", 2},
                                 {"MEL", 3},
                                 {"drag on the selected half", 1},
                                 {"drag over the other half", -1},
                                 {"drag off the mesh", 0}};

MMatrix planeMatrix() {
    MSelectionList list;
    list.add("pPlane1");
    MDagPath path;
    list.getDagPath(0, path);
    path.extendToShape();
    return path.inclusiveMatrix();
}

// The pixel of an object-space point of the plane in the top view.
std::string pixel(const MPoint& objectPoint) {
    short x = 0, y = 0;
    M3dView::active3dView().worldToView(objectPoint * planeMatrix(), x, y);
    return std::to_string(x) + " " + std::to_string(y);
}

std::string pixelOffset(const MPoint& objectPoint, int dx, int dy) {
    short x = 0, y = 0;
    M3dView::active3dView().worldToView(objectPoint * planeMatrix(), x, y);
    return std::to_string(x + dx) + " " + std::to_string(y + dy);
}

// The lines that choose the space, the pivot and the edit's mode.
std::string spaceAndMode(const Edit& edit, const Space& space) {
    std::string lines = std::string("mel zemOpt -e manipCoordSpace ") + space.space + "\nidle\n";
    if (space.movedPivot)
        lines +=
            "mel zemOpt -e manipType pivot\nidle\n"
            "mel zemCtx -e -mp 0.5 0.3 1.5\nmel zemCtx -e -mo 0 30 0\nidle\n";
    return lines + "mel zemOpt -e manipType " + edit.mode + "\nidle\n";
}

// The lines of the edit through the door; a middle drag presses on the half of object-space x's sign
// `side`, the click-drag at `grab` (object space).
std::string editThroughDoor(const Edit& edit, const Door& door, int side, const MPoint& grab = MPoint()) {
    if (door.press == 2) return std::string("numeric rel ") + edit.typed + "\nidle\n";
    if (door.press == 3) return std::string("mel ") + edit.mel + "\nidle\n";
    // On the mesh a row away from the selection, or past the plane's edge.
    const double x = door.press == 0 ? 1.5 : 1.5 * door.press;
    const bool clickDrag = door.press == kClickDragOnTheOtherHalf;
    const MPoint at = clickDrag ? grab : MPoint(x * side, 0, door.press == 0 ? -2.6 : -1.5);
    const std::string press = pixel(at), end = pixelOffset(at, 30, 24);
    return "mel zemOpt -e activeMoveHandle 1; zemOpt -e activeRotateHandle 7\n"
           "mel zemOpt -e activeScaleHandle 1\n"
           // The reference run pressed at the same place a moment ago: time passes, or the press
           // would be the second click of a double click.
           + std::string(clickDrag ? "wait 1000\n" : "") +
           "move " + press + "\nidle\npress " + press + (clickDrag ? " left" : " middle") + "\ndrag " +
           pixelOffset(at, 15, 12) + "\ndrag " + end + "\nrelease " + end + "\nidle\n";
}

class SymmetryEditTable : public PluginScriptTest, public ::testing::WithParamInterface<TableCase> {
  protected:
    // The centre of face f (i + 4j) in object space.
    static MPoint faceCentre(int f) { return MPoint(f % 4 - 1.5, 0, 1.5 - f / 4); }

    // The selected face's mirror image across the seam.
    static int mirrorFace(int f) { return 3 - f % 4 + 4 * (f / 4); }

    // The source's selection. Without symmetry the click-drag then grabs the mirror face unselected:
    // the press selects it alone and drags it, from where the manipulator stands with symmetry on, so
    // that the press lands on no handle in either run.
    void select() {
        const Source& s = GetParam().source;
        const std::string at = pixel(faceCentre(std::stoi(s.face)));
        if (std::string(s.how) == "mel" || std::string(s.how) == "soft") {
            play(std::string("mel select -r pPlane1.f[") + s.face + "]\nidle\n");
        } else if (std::string(s.how) == "tool") {
            play("mel select -cl\nidle\nmove " + at + "\nidle\npress " + at + " left\nrelease " + at +
                 "\nidle\n");
        } else {
            play("mel select -cl; setToolTo selectSuperContext\nidle\npress " + at + " left\nrelease " + at +
                 "\nidle\nmel setToolTo zemCtx1\nidle\n");
        }
    }

    // The space, the pivot and the edit's mode, then the edit through the door.
    void edit(const Space& space, const Door& door) {
        const TableCase& c = GetParam();
        play(spaceAndMode(c.edit, space));
        // A press on a handle drags the handle, not the face. At its usual size the rotate mode's
        // rings reach the mirror face (about the moved pivot, or an axis ring across a piece touching
        // the seam; in the reference run, off the symmetry mesh, its free-rotation disc too): for the
        // click-drag it is drawn small. The move and scale modes keep their size: their plane handles
        // begin where the arrows end, beyond the mirror face, and a smaller size brings them onto it.
        if (door.press == kClickDragOnTheOtherHalf)
            play(std::string("mel zemOpt -e useClickDrag 1") +
                 (std::string(c.edit.mode) == "rotate" ? "; zemOpt -e manipSize 10" : "") + "\nidle\n");
        steps = mayasim::undoIndex();
        play(editThroughDoor(c.edit, door, c.source.side, faceCentre(mirrorFace(std::stoi(c.source.face)))));
    }

    void reset() {
        play(
            "mel zemOpt -e manipType move; zemOpt -e manipCoordSpace world; zemOpt -e useClickDrag 0; "
            "zemOpt -e manipSize 60\nidle\n");
    }

    size_t steps = 0;
};

TEST_P(SymmetryEditTable, TheOtherHalfMirrorsTheEditOfTheSelectedHalf) {
    const TableCase& c = GetParam();
    play(
        "mel polyPlane -w 4 -h 4 -sx 4 -sy 4\n"
        "mel setAttr pPlane1.translate 0.4 0 -0.3; setAttr pPlane1.rotateY 25\n"
        "view top 300 300\nmel select -r pPlane1; FrameSelected\n"
        "mel selectMode -component; selectType -facet true; undoInfo -infinity true\n"
        "mel setToolTo zemCtx1; zemOpt -e selType face\nidle\n");
    // Soft selection reaches the seam column and no further.
    if (std::string(c.source.how) == "soft")
        play("mel zemOpt -e useSoftSel 1; zemOpt -e softSelFalloff 1.2\n");
    const meshcheck::MeshState start = meshcheck::meshState("pPlane1");
    // A piece across the seam turns and scales in local space about its own middle, on the seam,
    // where the selected half alone would turn about another centre. And the typed scale is three
    // edits, each from where the one before left the selection: the seam, held on the seam (a corner
    // of the piece, or soft-selected), makes each later pivot differ from the one without symmetry.
    const bool straddles = std::string(c.source.face) == "6";
    const bool seamMoves = straddles || std::string(c.source.how) == "soft";
    const bool scale = std::string(c.edit.mode) == "scale";
    for (const Space& space : kSpaces) {
        for (const Door& door : kDoors) {
            SCOPED_TRACE(std::string(space.name) + ", " + door.name);
            // The click-drag edits from the other half: that half is the one compared. Its reference
            // grabs the mirror face alone, whose frame and pivot are its own: with symmetry on, the
            // manipulator (and a local frame) must stand on the grabbed half too.
            const bool clickDrag = door.press == kClickDragOnTheOtherHalf;
            const int editedSide = clickDrag ? -c.source.side : c.source.side;
            // Symmetry off: what the edit does to the selected half.
            play("mel zemCtx -dsm\nidle\n");
            select();
            edit(space, door);
            const meshcheck::MeshState alone = meshcheck::meshState("pPlane1");
            ASSERT_TRUE(meshcheck::undoRestores("pPlane1", start));
            reset();

            play("mel select -r pPlane1.e[15]; zemCtx -sym\nidle\n");
            select();
            output.clear();
            edit(space, door);
            EXPECT_EQ(errorLines(), 0);
            const meshcheck::MeshState done = meshcheck::meshState("pPlane1");
            EXPECT_EQ(mayasim::undoIndex(), steps + 1);
            ASSERT_EQ(done.xyz.size(), start.xyz.size());
            bool moved = false;
            for (int v = 0; v < 25; ++v) {
                const int c5 = (4 - v % 5) + 5 * (v / 5);
                const double* p = &done.xyz[3 * v];
                const double* m = &done.xyz[3 * c5];
                EXPECT_NEAR(p[0], -m[0], 1e-6) << "vertex " << v << " against " << c5;
                EXPECT_NEAR(p[1], m[1], 1e-6) << "vertex " << v << " against " << c5;
                EXPECT_NEAR(p[2], m[2], 1e-6) << "vertex " << v << " against " << c5;
                for (int k = 0; k < 3; ++k) moved = moved || p[k] != start.xyz[3 * v + k];
                const double side = start.xyz[3 * v] * editedSide;
                if (side < 0 ||
                    (straddles && std::string(space.name) == "local" && std::string(c.edit.mode) != "move") ||
                    (seamMoves && scale && door.press == 2))
                    continue;
                // The selected half as without symmetry; the seam held at x = 0.
                const double* a = &alone.xyz[3 * v];
                EXPECT_NEAR(p[0], side == 0 ? 0.0 : a[0], 1e-9) << "vertex " << v;
                EXPECT_NEAR(p[1], a[1], 1e-9) << "vertex " << v;
                EXPECT_NEAR(p[2], a[2], 1e-9) << "vertex " << v;
            }
            EXPECT_TRUE(moved);
            EXPECT_TRUE(meshcheck::undoRestores("pPlane1", start));
            play("mel redo\n");
            EXPECT_TRUE(meshcheck::sameMesh(done, meshcheck::meshState("pPlane1")));
            ASSERT_TRUE(meshcheck::undoRestores("pPlane1", start));
            reset();
        }
    }
}

const Source kSources[] = {{"MelOnPlusX", "7", "mel", 1},        {"MelWithSoftSelection", "7", "soft", 1},
                           {"MelOnMinusX", "4", "mel", -1},      {"MelTouchingTheSeam", "6", "mel", 1},
                           {"ClickedInTheTool", "7", "tool", 1}, {"MayasSelectTool", "7", "select", 1}};

const Edit kEdits[] = {{"move", "0.3 0.2 -0.4", "zemCtx -e -mp 1.2 0.4 0.3"},
                       {"rotate", "10 20 30", "zemCtx -e -mo 15 -40 25"},
                       {"scale", "1.5 0.5 2", "zemCtx -e -msx 1.6"}};

std::vector<TableCase> tableCases() {
    std::vector<TableCase> cases;
    for (const Source& s : kSources)
        for (const Edit& e : kEdits) cases.push_back({s, e});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Doors, SymmetryEditTable, ::testing::ValuesIn(tableCases()),
                         [](const ::testing::TestParamInfo<TableCase>& info) {
                             std::string mode = info.param.edit.mode;
                             mode[0] = static_cast<char>(mode[0] - 'a' + 'A');
                             return std::string(info.param.source.name) + mode;
                         });

// The other door to a click on the half the edit is not worked from: a face clicked in the tool on one
// half, then a Shift marquee that adds a face of the other half, from which the edit is then worked
// out. In local space the click orients the manipulator through its mirror, so that the manipulator
// stands on the worked half, as the world-space one does.
TEST_F(PluginScriptTest, AClickOnTheHalfTheEditIsNotWorkedFromOrientsThroughItsMirror) {
    play(
        "mel polyPlane -w 4 -h 4 -sx 4 -sy 4\n"
        "mel setAttr pPlane1.translate 0.4 0 -0.3; setAttr pPlane1.rotateY 25\n"
        "view top 300 300\nmel select -r pPlane1; FrameSelected\n"
        "mel selectMode -component; selectType -facet true\n"
        "mel setToolTo zemCtx1; zemOpt -e selType face; zemOpt -e manipType move\nidle\n"
        "mel select -r pPlane1.e[15]; zemCtx -sym\nidle\n");
    const auto centre = [](int f) { return MPoint(f % 4 - 1.5, 0, 1.5 - f / 4); };
    const std::string clicked = pixel(centre(7));
    play("mel select -cl\nidle\nmove " + clicked + "\nidle\npress " + clicked + " left\nrelease " + clicked +
         "\nidle\n");
    const std::string from = pixelOffset(centre(0), -6, -6), to = pixelOffset(centre(0), 6, 6);
    play("move " + from + "\nidle\npress " + from + " left shift\ndrag " + to + "\nrelease " + to + "\nidle\n");
    ASSERT_EQ(numbers("size(`ls -sl -fl`)"), std::vector<double>{4});  // faces 7, 4, 0 and 3
    play("mel zemOpt -e manipCoordSpace local\nidle\n");
    const std::vector<double> local = numbers("zemCtx -q -mp");  // six digits, as MEL prints them
    ASSERT_EQ(local.size(), 3u);
    const MPoint mirrorOfClicked = centre(4) * planeMatrix();
    EXPECT_NEAR(local[0], mirrorOfClicked.x, 1e-5);
    EXPECT_NEAR(local[1], mirrorOfClicked.y, 1e-5);
    EXPECT_NEAR(local[2], mirrorOfClicked.z, 1e-5);
}

// A seam vertex whose neighbours all lie on the seam: the plane's middle vertex (object (0, 0, 0),
// vertex 11 once the vertices at (-1, 0, 0) and (1, 0, 0) are deleted), where two octagons meet along
// the seam. No side tells it which way is across the seam; the edits hold it there all the same, from
// every door and space, however the map was made: symmetry turned on after the deletion, or the
// deletion made with symmetry on (Ctrl+Backspace in the tool, or MEL, the map rebuilt later).
struct SeamVertexMap {
    const char* name;
    const char* deletion;  // the script that deletes the two vertices
    bool symmetryFirst;    // symmetry is on before the deletion
};

const SeamVertexMap kSeamVertexMaps[] = {
    {"TurnedOnAfterTheDeletion", "mel select -r pPlane1.vtx[11] pPlane1.vtx[13]; performPolyDeleteElements\n",
     false},
    {"DeletedInTheTool",
     "mel select -r pPlane1.vtx[11]\nidle\n"
     "key Ctrl down\nkey Backspace down\nkey Backspace up\nkey Ctrl up\n",
     true},
    {"DeletedWithMel", "mel select -r pPlane1.vtx[11] pPlane1.vtx[13]; performPolyDeleteElements\n", true}};

struct SeamVertexCase {
    SeamVertexMap map;
    bool soft;  // vertex 8 selected and the seam vertex soft-selected, else both selected
    Edit edit;
};

void PrintTo(const SeamVertexCase& c, std::ostream* out) {
    *out << c.map.name << (c.soft ? " soft " : " ") << c.edit.mode;
}

// The tables of a seam vertex held on the seam, edited through every door.
class SeamVertexEdits : public PluginScriptTest {
  protected:
    // After an edit from `start` made at undo index `steps`: no error, one undo step, the mesh moved
    // and mirrored with `seamVertex` still on the seam; undo and redo give the meshes back exactly, and
    // the mode and space go back to the move mode in world space. The mesh as the edit left it.
    meshcheck::MeshState expectTheSeamVertexHeld(const meshcheck::MeshState& start, size_t steps,
                                                 int seamVertex) {
        EXPECT_EQ(errorLines(), 0);
        const meshcheck::MeshState done = meshcheck::meshState("pPlane1");
        EXPECT_EQ(mayasim::undoIndex(), steps + 1);
        EXPECT_FALSE(meshcheck::sameMesh(start, done)) << "the edit moved nothing";
        EXPECT_TRUE(meshcheck::mirroredAcrossX(done));
        EXPECT_NEAR(done.xyz[3 * seamVertex], 0.0, 1e-9) << "the seam vertex left the seam";
        EXPECT_TRUE(meshcheck::undoRestores("pPlane1", start));
        play("mel redo\n");
        EXPECT_TRUE(meshcheck::sameMesh(done, meshcheck::meshState("pPlane1")));
        EXPECT_TRUE(meshcheck::undoRestores("pPlane1", start));
        play("mel zemOpt -e manipType move; zemOpt -e manipCoordSpace world\nidle\n");
        return done;
    }
};

class SeamVertexAmongSeamEdgesTable : public SeamVertexEdits,
                                      public ::testing::WithParamInterface<SeamVertexCase> {
  protected:
    static int edgeBetween(int a, int b) {
        MSelectionList list;
        list.add("pPlane1");
        MDagPath path;
        list.getDagPath(0, path);
        path.extendToShape();
        for (MItMeshEdge it(path); !it.isDone(); it.next())
            if ((it.index(0) == a && it.index(1) == b) || (it.index(0) == b && it.index(1) == a))
                return it.index();
        return -1;
    }
};

TEST_P(SeamVertexAmongSeamEdgesTable, TheSeamVertexBetweenSeamEdgesStaysOnTheSeam) {
    const SeamVertexCase& c = GetParam();
    play(
        "mel polyPlane -w 4 -h 4 -sx 4 -sy 4\n"
        "mel setAttr pPlane1.translate 0.4 0 -0.3; setAttr pPlane1.rotateY 25\n"
        "view top 300 300\nmel select -r pPlane1; FrameSelected\n"
        "mel selectMode -component; selectType -vertex true; undoInfo -infinity true\n"
        "mel setToolTo zemCtx1; zemOpt -e selType vertex\nidle\n");
    // From the seam edge of (0, 0, 2) and (0, 0, 1): the deletion keeps the numbers of the vertices
    // before 11, and the edge keeps its two quads.
    const auto symmetryOn = [&] {
        play("mel select -r pPlane1.e[" + std::to_string(edgeBetween(2, 7)) +
             "]; zemCtx -sym\nidle\nmel select -cl\nidle\n");
    };
    if (c.map.symmetryFirst) symmetryOn();
    play(c.map.deletion);
    play("mel select -cl\nidle\n");
    if (!c.map.symmetryFirst) symmetryOn();
    ASSERT_EQ(eval("zemCtx -q -sym zemCtx1"), "1");
    const meshcheck::MeshState start = meshcheck::meshState("pPlane1");
    ASSERT_EQ(start.vertices, 23);
    ASSERT_EQ(start.faces, 10);
    ASSERT_NEAR(start.xyz[3 * 11], 0.0, 1e-12);
    ASSERT_NEAR(start.xyz[3 * 11 + 2], 0.0, 1e-12);
    if (c.soft) play("mel zemOpt -e useSoftSel 1; zemOpt -e softSelFalloff 1.6\n");
    for (const Space& space : kSpaces) {
        for (const Door& door : kSeamVertexDoors) {
            SCOPED_TRACE(std::string(space.name) + ", " + door.name);
            play(c.soft ? "mel select -r pPlane1.vtx[8]\nidle\n"
                        : "mel select -r pPlane1.vtx[8] pPlane1.vtx[11]\nidle\n");
            output.clear();
            play(spaceAndMode(c.edit, space));
            const size_t steps = mayasim::undoIndex();
            play(editThroughDoor(c.edit, door, 1));
            const meshcheck::MeshState done = expectTheSeamVertexHeld(start, steps, 11);
            // In world space every edit has a part along the seam (the plane is turned), so the seam
            // vertex moves, along the seam.
            if (std::string(space.name) == "world") {
                EXPECT_TRUE(done.xyz[3 * 11 + 1] != start.xyz[3 * 11 + 1] ||
                            done.xyz[3 * 11 + 2] != start.xyz[3 * 11 + 2]);
            }
            if (!meshcheck::sameMesh(start, meshcheck::meshState("pPlane1"))) return;  // the undo failed
        }
    }
}

std::vector<SeamVertexCase> seamVertexCases() {
    std::vector<SeamVertexCase> cases;
    for (const SeamVertexMap& map : kSeamVertexMaps)
        for (bool soft : {false, true})
            for (const Edit& e : kEdits) cases.push_back({map, soft, e});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Doors, SeamVertexAmongSeamEdgesTable, ::testing::ValuesIn(seamVertexCases()),
                         [](const ::testing::TestParamInfo<SeamVertexCase>& info) {
                             std::string mode = info.param.edit.mode;
                             mode[0] = static_cast<char>(mode[0] - 'a' + 'A');
                             return std::string(info.param.map.name) + (info.param.soft ? "Soft" : "") + mode;
                         });

// A seam vertex whose neighbours on the two halves are a pair that met on the seam: vertex 11 typed onto
// the plane (object (0, 0.5, 0)), its counterpart 13 mirrored onto the same place. Side neighbours in
// one place tell no direction across the seam; the seam vertex 12 between them is held on the seam all
// the same, from every door and space, with soft selection on and off, however the map was made while
// the pair lay there: symmetry turned off and on again, a topology change (the extrude mode entered
// with faces selected, whose extrusion of no depth leaves its new points on the old ones) or the undo
// of that extrusion. A drag may also come with the grid-snap key held (it leaves the tool for Maya's
// move tool while held) and the mode's marking-menu key held, which brings the tool back.
struct PairMetMap {
    const char* name;
    const char* script;  // played once the pair lies on the seam, symmetry on
};

const PairMetMap kPairMetMaps[] = {
    {"TurnedOnAgain", "mel zemCtx -dsm\nidle\nmel select -r pPlane1.e[15]; zemCtx -sym\nidle\n"},
    {"RebuiltAfterAnExtrusionOfNoDepth",
     "mel zemOpt -e selType face; selectType -facet true; select -r pPlane1.f[0]; zemOpt -e manipType "
     "extrude\nidle\nmel zemOpt -e manipType move; zemOpt -e selType vertex; selectType -vertex "
     "true\nidle\n"},
    {"GivenBackByTheExtrusionsUndo",
     "mel zemOpt -e selType face; selectType -facet true; select -r pPlane1.f[0]; zemOpt -e manipType "
     "extrude\nidle\nmel zemOpt -e manipType move; zemOpt -e selType vertex; selectType -vertex true\nidle\n"
     "mel while (`polyEvaluate -v pPlane1` > 25) undo;\nidle\n"},
};

struct PairMetCase {
    PairMetMap map;
    bool soft;  // vertex 6 selected and the seam vertex soft-selected, else both selected
    Edit edit;
};

void PrintTo(const PairMetCase& c, std::ostream* out) {
    *out << c.map.name << (c.soft ? " soft " : " ") << c.edit.mode;
}

// The doors of the seam-vertex table, and a middle drag made with the grid-snap key and the mode's
// marking-menu key held.
constexpr int kDragWithSnapKeyHeld = 5;

const Door kPairMetDoors[] = {{"typed", 2},
                              {"MEL", 3},
                              {"drag on the selected half", 1},
                              {"drag over the other half", -1},
                              {"drag off the mesh", 0},
                              {"drag with the snap key held", kDragWithSnapKeyHeld}};

class SeamVertexBetweenAMetPairTable : public SeamVertexEdits,
                                       public ::testing::WithParamInterface<PairMetCase> {};

TEST_P(SeamVertexBetweenAMetPairTable, TheSeamVertexStaysOnTheSeam) {
    const PairMetCase& c = GetParam();
    play(
        "mel polyPlane -w 4 -h 4 -sx 4 -sy 4\n"
        "mel setAttr pPlane1.translate 0.4 0 -0.3; setAttr pPlane1.rotateY 25\n"
        "view top 300 300\nmel select -r pPlane1; FrameSelected\n"
        "mel selectMode -component; selectType -vertex true; undoInfo -infinity true\n"
        "mel hotkey -k \"x\" -n \"vL_gridSnapPress\" -rn \"vL_gridSnapRelease\"\n"
        "mel hotkey -k \"w\" -n \"vL_movePress\" -rn \"vL_moveRelease\"; "
        "hotkey -k \"e\" -n \"vL_rotatePress\" -rn \"vL_rotateRelease\"; "
        "hotkey -k \"r\" -n \"vL_scalePress\" -rn \"vL_scaleRelease\"\n"
        "mel setToolTo zemCtx1; zemOpt -e selType vertex\nidle\n"
        "mel select -r pPlane1.e[15]; zemCtx -sym\nidle\n");
    const MPoint met = MPoint(0, 0.5, 0) * planeMatrix();
    std::ostringstream typed;
    typed.precision(17);
    typed << "mel select -r pPlane1.vtx[11]\nidle\nmel zemCtx -e -mp " << met.x << " " << met.y << " "
          << met.z << "\nidle\nmel select -cl\nidle\n";
    play(typed.str());
    play(c.map.script);
    play("mel select -cl\nidle\n");
    ASSERT_EQ(eval("zemCtx -q -sym zemCtx1"), "1");
    const meshcheck::MeshState start = meshcheck::meshState("pPlane1");
    ASSERT_GE(start.vertices, 25);
    for (int v : {11, 13}) {
        ASSERT_NEAR(start.xyz[3 * v], 0.0, 1e-9) << "vertex " << v;
        ASSERT_NEAR(start.xyz[3 * v + 1], 0.5, 1e-9) << "vertex " << v;
    }
    ASSERT_TRUE(meshcheck::mirroredAcrossX(start));
    if (c.soft) play("mel zemOpt -e useSoftSel 1; zemOpt -e softSelFalloff 2\n");
    const std::string mode = c.edit.mode;
    const std::string key = mode == "move" ? "w" : mode == "rotate" ? "e" : "r";
    for (const Space& space : kSpaces) {
        for (const Door& door : kPairMetDoors) {
            SCOPED_TRACE(std::string(space.name) + ", " + door.name);
            play(c.soft ? "mel select -r pPlane1.vtx[6]\nidle\n"
                        : "mel select -r pPlane1.vtx[6] pPlane1.vtx[12]\nidle\n");
            output.clear();
            play(spaceAndMode(c.edit, space));
            const size_t steps = mayasim::undoIndex();
            if (door.press == kDragWithSnapKeyHeld) {
                const Door middle = {"", 1};
                play("key x down\nidle\n");
                ASSERT_EQ(eval("currentCtx"), "moveSuperContext");
                play("key " + key + " down\nidle\n");
                ASSERT_EQ(eval("currentCtx"), "zemCtx1");
                play(editThroughDoor(c.edit, middle, 1) + "key " + key + " up\nkey x up\nidle\n");
            } else {
                play(editThroughDoor(c.edit, door, 1));
            }
            expectTheSeamVertexHeld(start, steps, 12);
            if (!meshcheck::sameMesh(start, meshcheck::meshState("pPlane1"))) return;  // the undo failed
        }
    }
}

std::vector<PairMetCase> pairMetCases() {
    std::vector<PairMetCase> cases;
    for (const PairMetMap& map : kPairMetMaps)
        for (bool soft : {false, true})
            for (const Edit& e : kEdits) cases.push_back({map, soft, e});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Doors, SeamVertexBetweenAMetPairTable, ::testing::ValuesIn(pairMetCases()),
                         [](const ::testing::TestParamInfo<PairMetCase>& info) {
                             std::string mode = info.param.edit.mode;
                             mode[0] = static_cast<char>(mode[0] - 'a' + 'A');
                             return std::string(info.param.map.name) + (info.param.soft ? "Soft" : "") + mode;
                         });

// A seam of two vertices: faces 1, 2, 5, 6, 13 and 14 deleted (Ctrl+Backspace in the tool) leave one
// seam edge, between object (0, 0, 0) and (0, 0, -1), vertices 10 and 15 after the deletion; the columns
// at x = -1 and x = 1 were moved onto those at x = -2 and x = 2 first, so the faces beside them have no
// area and their vertices no frame that mirrors. Two points make no plane, yet the halves face each
// other across one: every door, space and pivot keeps the mesh mirrored, however the map was made
// (symmetry on before the deletion, or turned on from the seam edge after it), however the faces were
// deleted (Ctrl+Backspace, or Delete tapped inside a running Ctrl left drag, which the deletion ends
// first), and with surface slide off, or on (typed, or its menu row). The doors add a typed absolute value to the seam-vertex
// table's.
struct TwoVertexSeamMap {
    const char* name;
    bool symmetryFirst;
    bool insideADrag;  // Delete tapped inside a Ctrl left drag, else Ctrl+Backspace
    const char* slideOn;  // the line that turns surface slide on, or none
};

const TwoVertexSeamMap kTwoVertexSeamMaps[] = {
    {"DeletedWithSymmetryOn", true, false, nullptr},
    {"TurnedOnAfterTheDeletion", false, false, nullptr},
    {"DeletedInsideADragWithTypedSlide", true, true, "mel zemOpt -e slide 1\nidle\n"},
    {"TurnedOnAfterADeletionInsideADrag", false, true, nullptr},
    {"DeletedWithSymmetryOnWithSlideRow", true, false, "mel vL_DoCmd(\"enableSurfaceSlide\")\nidle\n"}};

struct TwoVertexSeamCase {
    TwoVertexSeamMap map;
    Edit edit;
};

void PrintTo(const TwoVertexSeamCase& c, std::ostream* out) {
    *out << c.map.name << " " << c.edit.mode;
}

constexpr int kTypedAbsolute = 6;

const Door kTwoVertexSeamDoors[] = {{"typed", 2},
                                    {"typed absolute", kTypedAbsolute},
                                    {"MEL", 3},
                                    {"drag on the selected half", 1},
                                    {"drag over the other half", -1},
                                    {"drag off the mesh", 0}};

class TwoVertexSeamTable : public SeamVertexEdits, public ::testing::WithParamInterface<TwoVertexSeamCase> {};

TEST_P(TwoVertexSeamTable, EveryEditStaysMirrored) {
    const TwoVertexSeamCase& c = GetParam();
    play(
        "mel polyPlane -w 4 -h 4 -sx 4 -sy 4\n"
        "mel move -r -1 0 0 pPlane1.vtx[1] pPlane1.vtx[6] pPlane1.vtx[11] pPlane1.vtx[16] pPlane1.vtx[21]\n"
        "mel move -r 1 0 0 pPlane1.vtx[3] pPlane1.vtx[8] pPlane1.vtx[13] pPlane1.vtx[18] pPlane1.vtx[23]\n"
        "mel setAttr pPlane1.translate 0.4 0 -0.3; setAttr pPlane1.rotateY 25\n"
        "view top 300 300\nmel select -r pPlane1; FrameSelected\n"
        "mel selectMode -component; selectType -facet true; undoInfo -infinity true\n"
        "mel setToolTo zemCtx1; zemOpt -e selType face\nidle\n");
    if (c.map.symmetryFirst) play("mel select -r pPlane1.e[15]; zemCtx -sym\nidle\n");
    if (c.map.slideOn) {
        play(c.map.slideOn);
        ASSERT_EQ(eval("zemOpt -q slide"), "1");
    }
    play("mel select -r pPlane1.f[1:2] pPlane1.f[5:6] pPlane1.f[13:14]\nidle\n");
    if (c.map.insideADrag) {
        // Begun past the plane's corner, so that the drag's marquee holds no component when it ends.
        const std::string from = pixel(MPoint(2.6, 0, 2.6)), over = pixel(MPoint(2.8, 0, 2.8));
        play("mel zemOpt -e manipType scale\nidle\nmove " + from + "\nidle\npress " + from + " left ctrl\ndrag " +
             over + "\nkey Delete down\nkey Delete up\ndrag " + from + "\nrelease " + over +
             " left\nidle\nmel zemOpt -e manipType move\nidle\n");
    } else {
        play("key Ctrl down\nkey Backspace down\nkey Backspace up\nkey Ctrl up\nidle\n");
    }
    play("mel zemOpt -e selType vertex; selectType -vertex true; select -cl\nidle\n");
    if (!c.map.symmetryFirst) {
        MSelectionList list;
        list.add("pPlane1");
        MDagPath path;
        list.getDagPath(0, path);
        path.extendToShape();
        int seamEdge = -1;
        for (MItMeshEdge it(path); !it.isDone(); it.next())
            if ((it.index(0) == 10 && it.index(1) == 15) || (it.index(0) == 15 && it.index(1) == 10))
                seamEdge = it.index();
        ASSERT_GE(seamEdge, 0);
        play("mel select -r pPlane1.e[" + std::to_string(seamEdge) + "]; zemCtx -sym\nidle\nmel select -cl\nidle\n");
    }
    ASSERT_EQ(eval("zemCtx -q -sym zemCtx1"), "1");
    const meshcheck::MeshState start = meshcheck::meshState("pPlane1");
    ASSERT_EQ(start.vertices, 22);
    for (int v : {10, 15}) ASSERT_NEAR(start.xyz[3 * v], 0.0, 1e-9) << "vertex " << v;
    ASSERT_TRUE(meshcheck::mirroredAcrossX(start));
    for (const Space& space : kSpaces) {
        for (const Door& door : kTwoVertexSeamDoors) {
            SCOPED_TRACE(std::string(space.name) + ", " + door.name);
            // Vertices 2 and 6 lie on the +x half, at the corner of faces that have no area.
            play("mel select -r pPlane1.vtx[2] pPlane1.vtx[6] pPlane1.vtx[10] pPlane1.vtx[11]\nidle\n");
            output.clear();
            play(spaceAndMode(c.edit, space));
            const size_t steps = mayasim::undoIndex();
            if (door.press == kTypedAbsolute) {
                const std::string typed = c.edit.typed;
                play("numeric abs " + typed.substr(0, typed.find(' ')) + " .\nidle\n");
            } else {
                play(editThroughDoor(c.edit, door, 1));
            }
            expectTheSeamVertexHeld(start, steps, 10);
            if (!meshcheck::sameMesh(start, meshcheck::meshState("pPlane1"))) return;  // the undo failed
        }
    }
}

std::vector<TwoVertexSeamCase> twoVertexSeamCases() {
    std::vector<TwoVertexSeamCase> cases;
    for (const TwoVertexSeamMap& map : kTwoVertexSeamMaps)
        for (const Edit& e : kEdits) cases.push_back({map, e});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Doors, TwoVertexSeamTable, ::testing::ValuesIn(twoVertexSeamCases()),
                         [](const ::testing::TestParamInfo<TwoVertexSeamCase>& info) {
                             std::string mode = info.param.edit.mode;
                             mode[0] = static_cast<char>(mode[0] - 'a' + 'A');
                             return std::string(info.param.map.name) + mode;
                         });

}  // namespace
