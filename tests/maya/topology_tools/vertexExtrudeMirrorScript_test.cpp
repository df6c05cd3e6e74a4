// A vertex extrusion of a mirror pair, or of one vertex on the mirror plane, stays mirrored whatever
// door sets its divisions: the value typed to the extrude mode, a drag of the divisions row, setAttr on
// the node and the command's own flag; border, inner and corner vertices, with symmetry on and off.
// The result is mirrored and sound, undo gives back the plane exactly and redo the same result.
//
// The 4 x 4 plane: vertex i + 5j at (2.5i - 5, 0, 5 - 2.5j); vertex i + 5j mirrors 4 - i + 5j.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "../split/splitScriptTestSupport.h"
#include "mesh_soundness.h"

namespace {

using splitscript::PlaneScriptTest;

enum class Door { Typed, Drag, SetAttr, Command };

struct DivisionsCase {
    const char* name;
    Door door;
    int vertex, mirror;  // the same vertex when it lies on the mirror plane
    int divisions;       // asked for; a drag only has to give more than one
    bool symmetry;
};

void PrintTo(const DivisionsCase& c, std::ostream* out) {
    *out << c.name;
}

const DivisionsCase kCases[] = {
    {"TypedBorderPair", Door::Typed, 1, 3, 2, true},
    {"TypedBorderPairNoSymmetry", Door::Typed, 1, 3, 3, false},
    {"TypedInnerPair", Door::Typed, 6, 8, 3, true},
    {"TypedCornerPair", Door::Typed, 0, 4, 2, true},
    {"TypedOnThePlane", Door::Typed, 12, 12, 2, true},
    {"DragBorderPair", Door::Drag, 1, 3, 2, true},
    {"DragInnerPairNoSymmetry", Door::Drag, 6, 8, 2, false},
    {"SetAttrInnerPair", Door::SetAttr, 6, 8, 2, true},
    {"SetAttrBorderOnThePlane", Door::SetAttr, 2, 2, 3, false},
    {"SetAttrBackToOne", Door::SetAttr, 0, 4, 1, true},
    {"CommandCornerPair", Door::Command, 0, 4, 3, false},
    {"CommandInnerPair", Door::Command, 6, 8, 2, true},
};

class VertexExtrudeDivisions : public PlaneScriptTest, public ::testing::WithParamInterface<DivisionsCase> {
  protected:
    int divisions() { return std::stoi(eval("getAttr polyExtrudeVertex1.d")); }
};

TEST_P(VertexExtrudeDivisions, KeepTheResultMirrored) {
    const DivisionsCase& c = GetParam();
    makePlane("vertex", c.symmetry);
    const meshcheck::MeshState plane = meshcheck::meshState("pPlane1");
    const std::string pair = "pPlane1.vtx[" + std::to_string(c.vertex) + "] pPlane1.vtx[" +
                             std::to_string(c.mirror) + "]";
    const std::string n = std::to_string(c.divisions);

    if (c.door == Door::Command) {
        play("mel polyExtrudeVertex -width 0.3 -length 0.5 -divisions " + n + " -ch true " + pair + "\nidle\n");
    } else {
        // Shift+Ctrl adds to the selection; with symmetry on the click takes the mirror vertex too.
        play(clickVertex(c.vertex, "shift ctrl"));
        if (!c.symmetry && c.mirror != c.vertex) play(clickVertex(c.mirror, "shift ctrl"));
        ASSERT_EQ(eval("size(`ls -sl -fl`)"), c.mirror == c.vertex ? "1" : "2");
        play("mel hotkey -k \"y\" -n \"vL_extrudePress\" -rn \"vL_extrudeRelease\"\n"
             "key y down\nkey y up\nidle\n");
        ASSERT_EQ(eval("objExists polyExtrudeVertex1"), "1");
        if (c.door == Door::Typed) {
            play("mel zemCtx -e -mv x divisions " + n + "\nidle\n");
        } else if (c.door == Door::SetAttr) {
            play("mel setAttr polyExtrudeVertex1.d 4\nmel setAttr polyExtrudeVertex1.d " + n + "\nidle\n");
        } else {
            play("mel zemOpt -e extrudeVertexCurLmbMap divisions\npress 200 200 left\ndrag 230 200\n"
                 "drag 260 200\nrelease 260 200 left\nidle\n");
        }
    }
    if (c.door == Door::Drag) {
        EXPECT_GT(divisions(), 1);
    } else {
        EXPECT_EQ(divisions(), c.divisions);
    }
    const meshcheck::MeshState made = meshcheck::meshState("pPlane1");
    EXPECT_TRUE(meshcheck::mirroredAcrossX(made));
    EXPECT_TRUE(meshcheck::soundMesh(made, 1));

    play("mel while (`undoInfo -q -un` != \"\") undo;\nidle\n");
    EXPECT_TRUE(meshcheck::sameMesh(plane, meshcheck::meshState("pPlane1")));
    play("mel while (`undoInfo -q -rn` != \"\") redo;\nidle\n");
    EXPECT_TRUE(meshcheck::sameMesh(made, meshcheck::meshState("pPlane1")));
}

INSTANTIATE_TEST_SUITE_P(Doors, VertexExtrudeDivisions, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DivisionsCase>& info) {
                             return std::string(info.param.name);
                         });

// The inner pair 6 and 8 extruded, then 16 and 18, the pair beside the seam's other side of 11 and 13:
// 11, 13 and the extrusions' new points beside the seam are then each next to one seam vertex only, and
// the symmetry map must still follow. Every door into the extrude mode with vertex 16 to extrude (its
// mirror joins it) keeps symmetry on with a mirrored, sound mesh; its undo gives back the mesh of the
// first extrusion exactly with symmetry on, its redo the same mesh again.
struct SecondExtrusionDoor {
    const char* name;
    bool selectFirst;  // vertex 16 selected before the door; else the door picks it
    bool fromTheMode;  // the door starts in the first extrusion's mode, not the move mode
    const char* door;  // "%16" stands for vertex 16's place in the view
};

void PrintTo(const SecondExtrusionDoor& d, std::ostream* out) {
    *out << d.name;
}

const SecondExtrusionDoor kSecondExtrusionDoors[] = {
    {"TypedMode", true, false, "mel zemOpt -e manipType extrude\n"},
    {"ModeKeyTapped", true, false, "key y down\nkey y up\n"},
    {"ModeKeyHeld", true, false, "key y down\nwait 300\nkey y up\n"},
    {"MenuRow", true, false, "mel eval(`menuItem -q -c ZEMMenu_extrudeTool`)\n"},
    {"RowByVlDoCmd", true, false, "mel vL_DoCmd(\"extrudeTool\")\n"},
    {"PressInTheWaitingMode", false, false,
     "mel zemOpt -e manipType extrude\nidle\nmove%16\nidle\npress%16 left\nrelease%16 left\n"},
    {"ShiftContinuation", true, true, "press 200 380 left shift\nrelease 200 380 left\n"},
};

class SecondMirroredVertexExtrusion : public PlaneScriptTest,
                                      public ::testing::WithParamInterface<SecondExtrusionDoor> {
  protected:
    std::string withPlaces(std::string lines) {
        const std::string mark = "%16";
        for (size_t at = lines.find(mark); at != std::string::npos; at = lines.find(mark))
            lines.replace(at, mark.size(), vertexAt(16));
        return lines;
    }
};

TEST_P(SecondMirroredVertexExtrusion, KeepsSymmetryOn) {
    const SecondExtrusionDoor& d = GetParam();
    makePlane("vertex", true);
    play("mel hotkey -k \"y\" -n \"vL_extrudePress\" -rn \"vL_extrudeRelease\"\n"
         "mel select -r pPlane1.vtx[6] pPlane1.vtx[8]\nmel zemOpt -e manipType extrude\nidle\n");
    ASSERT_TRUE(symmetryOn());
    ASSERT_EQ(eval("polyEvaluate -v pPlane1"), "33");
    if (!d.fromTheMode) play("mel zemOpt -e manipType move\nidle\n");
    play(d.selectFirst ? "mel select -r pPlane1.vtx[16]\nidle\n" : "mel select -cl\nidle\n");
    const meshcheck::MeshState first = meshcheck::meshState("pPlane1");
    const std::string stepBefore = eval("undoInfo -q -un");
    output.clear();
    play(withPlaces(d.door) + "idle\n");

    EXPECT_TRUE(symmetryOn());
    EXPECT_FALSE(complained());
    EXPECT_EQ(eval("polyEvaluate -v pPlane1"), "41");
    const meshcheck::MeshState made = meshcheck::meshState("pPlane1");
    EXPECT_TRUE(meshcheck::mirroredAcrossX(made));
    EXPECT_TRUE(meshcheck::soundMesh(made, 1));

    play("mel undo\nidle\n");
    EXPECT_TRUE(meshcheck::sameMesh(first, meshcheck::meshState("pPlane1")));
    EXPECT_EQ(eval("undoInfo -q -un"), stepBefore);
    EXPECT_TRUE(symmetryOn());
    play("mel redo\nidle\n");
    EXPECT_TRUE(meshcheck::sameMesh(made, meshcheck::meshState("pPlane1")));
    EXPECT_TRUE(symmetryOn());
}

INSTANTIATE_TEST_SUITE_P(Doors, SecondMirroredVertexExtrusion, ::testing::ValuesIn(kSecondExtrusionDoors),
                         [](const ::testing::TestParamInfo<SecondExtrusionDoor>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
