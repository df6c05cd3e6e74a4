// The connect mode left, entered again and left once more before any idle time: the second connect
// runs on the mesh the first one made, which no quiet moment has followed, and with symmetry on it
// still splits each path together with its mirror image. The first connect is made by the cut key
// pressed inside the connect key's hold, whose release goes back to connect at once; then every way of
// leaving (another tool, a typed mode, a mode key, a menu row, Enter), the click's button still down or
// up, symmetry on and off. Each connect is one undo step, undoing them gives the plane back exactly,
// redoing them gives the same mesh, sound and, with symmetry on, mirrored.
//
// The 4 x 4 plane: vertex i + 5j at (2.5i - 5, 0, 5 - 2.5j). A click on edge 13 selects it (and, with
// symmetry on, its mirror image): a lone edge connects its whole ring, and the edges the connect made
// join the selection, which the second connect joins to the clicked edges.
#include <gtest/gtest.h>
#include <mayasim/host.h>

#include <ostream>
#include <string>

#include "mesh_soundness.h"
#include "splitScriptTestSupport.h"

namespace {

using splitscript::PlaneScriptTest;

struct LeaveCase {
    const char* name;
    const char* leave;
    bool buttonDown;  // the click's button is still down when the mode is left the second time
    bool symmetry;
};

void PrintTo(const LeaveCase& c, std::ostream* out) {
    *out << c.name;
}

const char* const kOtherTool = "mel setToolTo moveSuperContext\n";
const char* const kTypedMode = "mel zemOpt -e manipType select\n";
const char* const kModeKey = "key w down\nkey w up\n";
const char* const kMenuRow = "mel eval(`menuItem -q -c ZEMMenu_moveTweakTool`)\n";
const char* const kEnter = "key Return down\nkey Return up\n";

const LeaveCase kLeaveCases[] = {
    {"another tool, button down", kOtherTool, true, true},
    {"another tool, button down, symmetry off", kOtherTool, true, false},
    {"another tool, button up", kOtherTool, false, true},
    {"a typed mode, button down", kTypedMode, true, true},
    {"a typed mode, button up, symmetry off", kTypedMode, false, false},
    {"the move key, button down", kModeKey, true, true},
    {"the move key, button up", kModeKey, false, true},
    {"a menu row, button down", kMenuRow, true, true},
    {"a menu row, button up", kMenuRow, false, true},
    {"Enter, button down", kEnter, true, true},
    {"Enter, button up", kEnter, false, true},
    {"Enter, button down, symmetry off", kEnter, true, false},
};

class ConnectLeftBeforeIdle : public PlaneScriptTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(ConnectLeftBeforeIdle, SecondConnectKeepsTheMirror) {
    const LeaveCase& c = GetParam();
    makePlane("edge", c.symmetry);
    const meshcheck::MeshState before = meshcheck::meshState("pPlane1");
    const size_t steps = mayasim::undoIndex();
    const std::string at = edgeAt(13);
    // The click inside the connect key's hold makes the cut key's release a hold too: the cut key's press
    // connects, its release goes straight back to connect (the connect key is still down).
    std::string script = "key n down\nmove" + at + "\npress" + at + " left\n";
    if (!c.buttonDown) script += "release" + at + " left\n";
    script += "key k down\nkey k up\n";
    // One script: no idle time comes between the two connects.
    script += c.leave;
    if (c.buttonDown) script += "release" + at + " left\n";
    script += "key n up\n";
    play(script + "idle\n");

    const meshcheck::MeshState after = meshcheck::meshState("pPlane1");
    EXPECT_FALSE(complained());
    EXPECT_TRUE(meshcheck::soundMesh(after, 1));
    if (c.symmetry) {
        EXPECT_TRUE(meshcheck::mirroredAcrossX(after));
        EXPECT_TRUE(symmetryOn());
    }
    // The second connect is one undo step back to what the first one made; the rest (the click's
    // selection, the first connect) goes back to the plane.
    const int done = static_cast<int>(mayasim::undoIndex() - steps);
    eval("undo");
    const meshcheck::MeshState first = meshcheck::meshState("pPlane1");
    EXPECT_GT(after.faces, first.faces);
    EXPECT_GT(first.faces, before.faces);
    if (c.symmetry) EXPECT_TRUE(meshcheck::mirroredAcrossX(first));
    EXPECT_TRUE(meshcheck::undoRestores("pPlane1", before, done - 1));
    for (int i = 0; i < done; ++i) eval("redo");
    EXPECT_TRUE(meshcheck::sameMesh(after, meshcheck::meshState("pPlane1")));
}

INSTANTIATE_TEST_SUITE_P(Doors, ConnectLeftBeforeIdle, ::testing::ValuesIn(kLeaveCases));

}  // namespace
