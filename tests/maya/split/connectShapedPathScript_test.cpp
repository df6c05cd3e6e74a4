// The connect makes each path as the walk on its own components builds it: that walk no longer sees
// the other selected components that shaped the path in the preview. Face 12 of the 4 x 4 plane has
// the corners 15, 16, 21 and 20; with it, its edges 27 (15-16), 31 (15-20) and 36 (20-21) and its
// corners 15 and 20 selected, the walk from vertex 15 runs to edge 36, across the selected face to
// edge 27 and on through that face again: several splits through one face, which its components alone
// chain another way. Such a path is neither shown nor connected, whichever door leaves the mode (with
// symmetry on, with its mirror image), and the path from vertex 0 to vertex 6 across face 0 selected
// with it is connected alone: what the preview showed.
#include <gtest/gtest.h>
#include <mayasim/host.h>

#include <ostream>
#include <string>

#include "mesh_soundness.h"
#include "splitScriptTestSupport.h"

namespace {

using splitscript::PlaneScriptTest;

enum class Door { optionThenTyped, typedThenOption, typedThenHeldKey, typedThenMenuRow, typedThenRuntime,
                  leftByTypedMode, leftByModeKey };

struct ShapedCase {
    const char* name;
    Door door;
    bool symmetry;  // the mirror images join the selection: face 15 and the diagonal of face 3
};

void PrintTo(const ShapedCase& c, std::ostream* out) {
    *out << c.name;
}

const ShapedCase kCases[] = {
    {"the mode typed, then the components typed, Enter", Door::optionThenTyped, false},
    {"the components typed, then the mode typed, Enter", Door::typedThenOption, false},
    {"the components typed, then the mode key held over Enter", Door::typedThenHeldKey, false},
    {"the components typed, then the menu row, Enter", Door::typedThenMenuRow, false},
    {"the components typed, then the runtime command, Enter", Door::typedThenRuntime, false},
    {"the mode typed, then the components typed, the move mode typed", Door::leftByTypedMode, false},
    {"the mode typed, then the components typed, the move mode key", Door::leftByModeKey, false},
    {"the mode typed, then the components typed, Enter, symmetry on", Door::optionThenTyped, true},
    {"the components typed, then the mode typed, Enter, symmetry on", Door::typedThenOption, true},
    {"the mode typed, then the components typed, the move mode typed, symmetry on", Door::leftByTypedMode,
     true},
};

class ConnectShapedPath : public PlaneScriptTest, public ::testing::WithParamInterface<ShapedCase> {};

TEST_P(ConnectShapedPath, ConnectsWhatThePreviewShows) {
    const ShapedCase& c = GetParam();
    makePlane("vertex", c.symmetry);
    const meshcheck::MeshState before = meshcheck::meshState("pPlane1");
    const std::string typed =
        "mel select -r pPlane1.vtx[0] pPlane1.vtx[6] pPlane1.vtx[15] pPlane1.vtx[20] pPlane1.e[27] "
        "pPlane1.e[31] pPlane1.e[36] pPlane1.f[12]\nidle\n";
    const std::string option = "mel zemOpt -e manipType connect\nidle\n";
    const std::string enter = "key Return down\nkey Return up\nidle\n";
    std::string script, leave = enter;
    switch (c.door) {
        case Door::optionThenTyped:
            script = option + typed;
            break;
        case Door::typedThenOption:
            script = typed + option;
            break;
        case Door::typedThenHeldKey:
            script = typed + "key n down\n";
            leave = enter + "key n up\nidle\n";
            break;
        case Door::typedThenMenuRow:
            script = typed + "mel eval(`menuItem -q -c ZEMMenu_connectTool`)\nidle\n";
            break;
        case Door::typedThenRuntime:
            script = typed + "mel vL_DoCmd(\"connectTool\")\nidle\n";
            break;
        case Door::leftByTypedMode:
            script = option + typed;
            leave = "mel zemOpt -e manipType move\nidle\n";
            break;
        case Door::leftByModeKey:
            script = option + typed;
            leave = "key w down\nkey w up\nidle\n";
            break;
    }
    play(script);
    ASSERT_EQ(eval("zemOpt -q manipType"), "connect");
    ASSERT_EQ(eval("zemCtx -q -cdc"), "1");  // the diagonal of face 0 (and of face 3)
    output.clear();

    play(leave);
    const meshcheck::MeshState after = meshcheck::meshState("pPlane1");
    // A diagonal adds a face and no vertex; the path through face 12 would have divided edges.
    EXPECT_EQ(after.vertices, before.vertices);
    EXPECT_EQ(after.faces, before.faces + (c.symmetry ? 2 : 1));
    EXPECT_FALSE(complained());
    EXPECT_TRUE(meshcheck::soundMesh(after, 1));
    if (c.symmetry) {
        EXPECT_TRUE(meshcheck::mirroredAcrossX(after));
        EXPECT_TRUE(symmetryOn());
    }
    EXPECT_TRUE(meshcheck::undoRestores("pPlane1", before));
    eval("redo");
    EXPECT_TRUE(meshcheck::sameMesh(after, meshcheck::meshState("pPlane1")));
}

INSTANTIATE_TEST_SUITE_P(Doors, ConnectShapedPath, ::testing::ValuesIn(kCases));

}  // namespace
