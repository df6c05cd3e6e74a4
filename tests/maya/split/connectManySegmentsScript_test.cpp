// A connect of many segments with symmetry on splits each path and its mirror image at places that are
// mirror images to the last bit: a parameter e / (n + 1) written with a handful of digits read back a
// little off its complement 1 - t on the mirrored edge, and on a long edge the two new vertices missed
// each other's mirror image. The count comes by every way a value reaches the mode (typed for the
// connect, typed under another name or a huge value, which the count takes as its largest), typed with
// the click's button still down or up, and the mode is left by each way out (the connect key's release,
// with Shift too, a menu row, a typed mode, Enter); symmetry on and off. The connect is one undo step
// back to the plane, and redo makes the same mesh.
//
// The 4 x 4 plane, 1000 wide: vertex i + 5j at (250i - 500, 0, 500 - 250j). A click on the edge from vertex 5 to 6 selects it
// (and, with symmetry on, its mirror image from 8 to 9): a lone edge connects its whole ring, edges
// that run along x, so that a split at t on one half is a split at 1 - t on the other.
#include <gtest/gtest.h>
#include <mayasim/host.h>

#include <ostream>
#include <string>

#include "mesh_soundness.h"
#include "splitScriptTestSupport.h"

namespace {

using splitscript::PlaneScriptTest;

struct ManySegmentsCase {
    const char* name;
    const char* value;  // the line that sets the count
    const char* leave;  // the lines that leave the mode (and so connect)
    bool buttonDown;    // the click's button is still down while the value is typed and the mode left
    bool symmetry;
};

void PrintTo(const ManySegmentsCase& c, std::ostream* out) {
    *out << c.name;
}

const char* const kTypedCount = "mel zemCtx -e -mv connect segments 50\n";
const char* const kHugeValue = "mel zemCtx -e -mv x offset 1e308\n";
const char* const kKeyUp = "key n up\n";
const char* const kKeyUpShift = "key n up shift\n";
const char* const kMenuRow = "mel eval(`menuItem -q -c ZEMMenu_moveTweakTool`)\nkey n up\n";
const char* const kTypedMode = "mel zemOpt -e manipType select\nkey n up\n";
// Enter connects and stays; the selection cleared leaves nothing for the key's release to connect.
const char* const kEnter = "key Return down\nkey Return up\nmel select -cl\nkey n up\n";

const ManySegmentsCase kCases[] = {
    {"typed count, key up", kTypedCount, kKeyUp, false, true},
    {"typed count, key up, symmetry off", kTypedCount, kKeyUp, false, false},
    {"huge value, button down, key up with Shift", kHugeValue, kKeyUpShift, true, true},
    {"huge value, button down, key up with Shift, symmetry off", kHugeValue, kKeyUpShift, true, false},
    {"typed count, button down, menu row", kTypedCount, kMenuRow, true, true},
    {"typed count, menu row", kTypedCount, kMenuRow, false, true},
    {"huge value, typed mode", kHugeValue, kTypedMode, false, true},
    {"typed count, Enter", kTypedCount, kEnter, false, true},
    {"huge value, button down, Enter", kHugeValue, kEnter, true, true},
};

// Long edges, where a parameter a float step off moves its vertex visibly off the mirror image.
const double kSize = 1000;

class ConnectManySegments : public PlaneScriptTest, public ::testing::WithParamInterface<ManySegmentsCase> {};

TEST_P(ConnectManySegments, SplitsStayMirrored) {
    const ManySegmentsCase& c = GetParam();
    makePlane("edge", c.symmetry, kSize);
    const meshcheck::MeshState before = meshcheck::meshState("pPlane1");
    const size_t steps = mayasim::undoIndex();
    const std::string at = edgeAt(edgeBetween(5, 6));
    std::string script = "key n down\nmove" + at + "\npress" + at + " left\n";
    if (!c.buttonDown) script += "release" + at + " left\n";
    script += c.value;
    script += c.leave;
    if (c.buttonDown) script += "release" + at + " left\n";
    play(script + "idle\n");

    const meshcheck::MeshState after = meshcheck::meshState("pPlane1");
    EXPECT_FALSE(complained());
    EXPECT_GT(after.faces, before.faces + 50);
    EXPECT_TRUE(meshcheck::soundMesh(after, 1));
    if (c.symmetry) {
        EXPECT_TRUE(meshcheck::mirroredAcrossX(after));
        EXPECT_TRUE(symmetryOn());
    }
    const int done = static_cast<int>(mayasim::undoIndex() - steps);
    EXPECT_TRUE(meshcheck::undoRestores("pPlane1", before, done));
    for (int i = 0; i < done; ++i) eval("redo");
    EXPECT_TRUE(meshcheck::sameMesh(after, meshcheck::meshState("pPlane1")));
}

INSTANTIATE_TEST_SUITE_P(Doors, ConnectManySegments, ::testing::ValuesIn(kCases));

}  // namespace
