// A mode key pressed in the middle of a move drag: what the drag moved so far is its own undo step,
// made before the mode changes, and the rest of the drag moves nothing; one undo gives the plane back.
#include <maya/MDoubleArray.h>
#include <maya/MGlobal.h>
#include <mayasim/host.h>

#include <string>

#include "hotkeyTestSupport.h"
#include "mesh_soundness.h"

namespace {

using hotkeytest::HotkeyTest;

struct KeyCase {
    const char* name;
    const char* key;
    const char* pressRow;
    const char* releaseRow;
    const char* mode;  // the mode the key's press switches to
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class commands_ModeKeyDuringDrag : public HotkeyTest, public ::testing::WithParamInterface<KeyCase> {
  protected:
    double vertexX() {
        MDoubleArray t;
        MGlobal::executeCommand("xform -q -ws -t pPlane1.vtx[4]", t);
        return t[0];
    }
};

TEST_P(commands_ModeKeyDuringDrag, TheDragSoFarIsItsOwnStep) {
    const KeyCase& c = GetParam();
    bindKey(c.key, c.pressRow, c.releaseRow);
    eval("zemOpt -e useSelTransformKeys 1; zemOpt -e manipType move");
    enterToolAndIdle();
    // The middle vertex, at pixel (150, 150); its X arrow lies 40 pixels to the right.
    playIdle("mel select -r pPlane1.vtx[4]; hilite pPlane1\nfocus modelPanel1\n");
    const meshcheck::MeshState start = meshcheck::meshState("pPlane1");
    const std::string before = eval("undoInfo -q -un");

    play("press 190 150 middle\ndrag 200 150\n");
    const double dragged = vertexX();
    EXPECT_NEAR(dragged, 1.0, 0.051);  // 10 pixels of 0.1, within the centre pixel's rounding
    play(std::string("key ") + c.key + " down\n");
    EXPECT_EQ(manipType(), c.mode);
    EXPECT_EQ(eval("undoInfo -q -un"), "zemCtx");
    playIdle(std::string("drag 230 150\nkey ") + c.key + " up\nrelease 230 150\n");
    EXPECT_DOUBLE_EQ(vertexX(), dragged);
    EXPECT_EQ(eval("undoInfo -q -un"), "zemCtx");

    EXPECT_TRUE(meshcheck::soundMesh("pPlane1", 1));
    EXPECT_TRUE(meshcheck::undoRestores("pPlane1", start));
    EXPECT_EQ(eval("undoInfo -q -un"), before);
}

const KeyCase kKeys[] = {
    {"RotateKey", "e", "rotatePress", "rotateRelease", "rotate"},
    {"ScaleKey", "r", "scalePress", "scaleRelease", "scale"},
    // The cut mode owns the mouse: the drag it did not start must not reach it.
    {"MultiCutKey", "k", "multiCutPress", "multiCutRelease", "cut"},
};
INSTANTIATE_TEST_SUITE_P(Keys, commands_ModeKeyDuringDrag, ::testing::ValuesIn(kKeys),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

}  // namespace
