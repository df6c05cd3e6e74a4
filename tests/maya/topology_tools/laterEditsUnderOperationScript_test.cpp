// Edits made on a live operation's result after it (a deletion of faces, an edge extrusion) hold to the
// component ids of that result: a value that rebuilds its faces (divisions, segments, keeping the faces
// together) would hand those ids to other components and move the edits onto them (a deleted face would
// be another, an edge extrusion of a hole's border would run along edges inside the mesh). On the
// 4 x 4 plane, with symmetry on and off, an operation is made through one of the modes' doors (the
// option, the mode key tapped or held, the menu row), one of the faces it made is deleted, and one door
// sets a rebuilding value: the typed value (with and without the value before it), a drag whose first
// row names it, a Shift drag on the second row, the reset, the faces kept apart, a value typed inside
// a running press. A vertex bevel, whose command closes with a deletion of its own, is dragged too.
// Each is refused with the reason; the mesh stays exactly as the deletion left it, sound, and mirrored
// with symmetry on. Once the deletion is undone, the same door sets the value in one undo step that
// gives the mesh back exactly, and its redo gives the same mesh again.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>

#include "mesh_soundness.h"
#include "pluginScriptTestSupport.h"

namespace {

using scripttest::PluginScriptTest;

struct DoorCase {
    const char* name;
    const char* operation;  // script lines that make the operation
    const char* laterEdit;  // script lines that edit its result, the last one an undo step
    const char* door;       // script lines that ask for a value that rebuilds its faces
    const char* value;      // the plug the door sets
};

void PrintTo(const DoorCase& c, std::ostream* out) {
    *out << c.name;
}

const char* const kReason = "would rebuild the faces under edits made since the operation was made";

// The later edit: the tool's Delete of a face the operation made (with symmetry on, its mirror image
// too). A new count of divisions or segments gives that face's number to another face.
const char* const kDeletion = "mel select -r pPlane1.f[16]\nkey Backspace down\nkey Backspace up\nidle\n";

const DoorCase kCases[] = {
    {"TypedDivisions", "mel select -r pPlane1.f[5]\nmel zemOpt -e manipType extrude\nidle\n", kDeletion,
     "mel zemCtx -e -mv x divisions 3\nidle\n", "polyExtrudeFace1.divisions"},
    {"TypedDivisionsWithTheValueBefore", "mel select -r pPlane1.f[5]\nkey y down\nkey y up\nidle\n",
     kDeletion, "mel zemCtx -e -mv x divisions 3 -pmv (`zemCtx -gmv x divisions`)\nidle\n",
     "polyExtrudeFace1.divisions"},
    {"LeftDragOnTheDivisionsRow",
     "mel select -r pPlane1.f[5]\nmel eval(`menuItem -q -c ZEMMenu_extrudeTool`)\nidle\n"
     "mel zemOpt -e extrudeFaceCurLmbMap divisions\n",
     kDeletion, "press 300 300 left\ndrag 350 300\ndrag 400 300\nrelease 400 300 left\nidle\n",
     "polyExtrudeFace1.divisions"},
    {"ModeKeyHeldTypedDivisions", "mel select -r pPlane1.f[5]\nkey y down\nwait 300\nidle\n", kDeletion,
     "mel zemCtx -e -mv x divisions 3\nidle\n", "polyExtrudeFace1.divisions"},
    {"TypedInsideARunningPress", "mel select -r pPlane1.f[5]\nmel zemOpt -e manipType extrude\nidle\n",
     kDeletion, "press 300 300 left\nmel zemCtx -e -mv x divisions 3\nrelease 300 300 left\nidle\n",
     "polyExtrudeFace1.divisions"},
    {"Reset",
     "mel select -r pPlane1.f[5]\nmel zemOpt -e manipType extrude\nidle\n"
     "mel zemCtx -e -mv x divisions 2\nidle\n",
     kDeletion, "mel zemCtx -e -resetManip\nidle\n", "polyExtrudeFace1.divisions"},
    {"FacesKeptApart", "mel select -r pPlane1.f[5] pPlane1.f[9]\nmel zemOpt -e manipType extrude\nidle\n",
     kDeletion, "mel zemCtx -e -kft 0\nidle\n", "polyExtrudeFace1.keepFacesTogether"},
    {"BevelSegmentsByAShiftDrag", "mel select -r pPlane1.f[4]\nmel zemOpt -e manipType bevel\nidle\n",
     kDeletion,
     "key Shift down\npress 300 300 middle\ndrag 350 300\ndrag 400 300\nrelease 400 300 middle\nkey Shift "
     "up\n"
     "idle\n",
     "polyBevel1.segments"},
    // The vertex bevel's own deletion of the vertices it extruded is part of it, not a later edit.
    {"VertexBevelDivisionsByADrag",
     "mel selectType -vertex true; zemOpt -e selType vertex\nmel select -r pPlane1.vtx[6]\n"
     "mel zemOpt -e manipType bevel\nidle\nmel zemOpt -e extrudeVertexCurLmbMap divisions\n",
     kDeletion, "press 300 300 left\ndrag 350 300\ndrag 400 300\nrelease 400 300 left\nidle\n",
     "polyExtrudeVertex1.divisions"},
    {"VertexExtrusionDivisionsTyped",
     "mel selectType -vertex true; zemOpt -e selType vertex\nmel select -r pPlane1.vtx[6]\n"
     "mel zemOpt -e manipType extrude\nidle\n",
     kDeletion, "mel zemCtx -e -mv x divisions 3\nidle\n", "polyExtrudeVertex1.divisions"},
};

class LaterEditsUnderOperation : public PluginScriptTest,
                                 public ::testing::WithParamInterface<std::tuple<DoorCase, bool>> {
  protected:
    void SetUp() override {
        PluginScriptTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        play(
            "mel undoInfo -l 1000\nmel polyPlane -w 4 -h 4 -sx 4 -sy 4\nview top 400 400\n"
            "mel select -r pPlane1; FrameSelected; select -cl\n"
            "mel selectMode -component; selectType -facet true; zemOpt -e selType face\n"
            "mel hotkey -k \"y\" -n \"vL_extrudePress\" -rn \"vL_extrudeRelease\"\n"
            "mel setToolTo zemCtx1\nidle\nmel zemOpt -e manipType move\nidle\nmel hilite pPlane1\n");
        if (symmetry()) play("mel select -r pPlane1.e[15]; zemCtx -sym; select -cl\nidle\n");
        play("mel undoInfo -fl\n");
    }
    const DoorCase& door() const { return std::get<0>(GetParam()); }
    bool symmetry() const { return std::get<1>(GetParam()); }
    std::string value() { return eval(std::string("getAttr ") + door().value); }
    bool toldWhy() const {
        for (const std::string& line : output)
            if (line.rfind("// Error: ZEM: The value ", 0) == 0 && line.find(kReason) != std::string::npos)
                return true;
        return false;
    }
    void expectSoundAndMirrored(const meshcheck::MeshState& mesh) {
        EXPECT_TRUE(meshcheck::soundMesh(mesh, mesh.vertices - mesh.edges + mesh.faces));
        if (symmetry()) {
            EXPECT_TRUE(meshcheck::mirroredAcrossX(mesh));
        }
    }
};

TEST_P(LaterEditsUnderOperation, AreNotMovedByAValueThatRebuildsTheFaces) {
    play(door().operation);
    const std::string valueMade = value();
    const meshcheck::MeshState operated = meshcheck::meshState("pPlane1");
    play(door().laterEdit);
    const std::string laterEdit = eval("undoInfo -q -un");
    const meshcheck::MeshState edited = meshcheck::meshState("pPlane1");
    ASSERT_LT(edited.faces, operated.faces);
    output.clear();

    play(door().door);
    EXPECT_TRUE(toldWhy());
    EXPECT_EQ(value(), valueMade);
    const meshcheck::MeshState refused = meshcheck::meshState("pPlane1");
    EXPECT_TRUE(meshcheck::sameMesh(edited, refused));
    expectSoundAndMirrored(refused);

    // A release's commit of the value the nodes kept may add a step; with it and the later edit taken
    // back, the mesh is exactly as the operation left it and the value is free again.
    play("mel int $i = 0; while (`undoInfo -q -un` != \"" + laterEdit +
         "\" && $i++ < 20) undo;\nmel undo\nidle\n");
    ASSERT_TRUE(meshcheck::sameMesh(operated, meshcheck::meshState("pPlane1")));
    output.clear();
    play(door().door);
    EXPECT_FALSE(toldWhy());
    EXPECT_NE(value(), valueMade);
    const meshcheck::MeshState rebuilt = meshcheck::meshState("pPlane1");
    EXPECT_NE(rebuilt.faces, operated.faces);
    expectSoundAndMirrored(rebuilt);
    play("mel undo\nidle\n");
    EXPECT_TRUE(meshcheck::sameMesh(operated, meshcheck::meshState("pPlane1")));
    play("mel redo\nidle\n");
    EXPECT_TRUE(meshcheck::sameMesh(rebuilt, meshcheck::meshState("pPlane1")));
}

INSTANTIATE_TEST_SUITE_P(Doors, LaterEditsUnderOperation,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<DoorCase, bool>>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_SymmetryOn" : "_SymmetryOff");
                         });

}  // namespace
