// The handle a press grabs, when the press comes after a change that moves or hides the manipulator and
// before the idle time that draws it again: the press picks among the handles where they are for the
// selection and pivot of now. Each door is played twice, with an idle moment before the press and
// without; the drag of the X arrow from the same pixel must give the same mesh, in one undo step.
//
// The 4 x 4 plane in the top view: vertex i + 5j lies at (i - 2, 0, 2 - j), face f = i + 4j; face 0 is
// selected by a click before each door.
#include <gtest/gtest.h>

#include <maya/M3dView.h>
#include <maya/MPoint.h>

#include <mayasim/host.h>

#include <ostream>
#include <string>
#include <vector>

#include "mesh_soundness.h"
#include "pluginScriptTestSupport.h"

namespace {

using scripttest::PluginScriptTest;

// A world point's pixel in the active (top) view, as "X Y", shifted by (dx, dy) pixels.
std::string pixel(const MPoint& p, int dx = 0, int dy = 0) {
    short x = 0, y = 0;
    M3dView::active3dView().worldToView(p, x, y);
    return std::to_string(x + dx) + " " + std::to_string(y + dy);
}

// "{0}" the pixel of face 0's centre, "{0+}" 25 pixels right and 15 up of it, "{10}" face 10's centre.
std::string filled(std::string text) {
    const struct {
        const char* mark;
        std::string value;
    } marks[] = {
        {"{0}", pixel(MPoint(-1.5, 0, 1.5))},
        {"{0+}", pixel(MPoint(-1.5, 0, 1.5), 25, 15)},
        {"{10}", pixel(MPoint(0.5, 0, -0.5))},
    };
    for (const auto& m : marks)
        for (size_t i; (i = text.find(m.mark)) != std::string::npos;)
            text.replace(i, std::string(m.mark).size(), m.value);
    return text;
}

struct Door {
    const char* name;
    const char* lines;  // input-script lines played after face 0 is selected and the views drawn
};

void PrintTo(const Door& d, std::ostream* out) {
    *out << d.name;
}

// The scene; face 0 is clicked after it, once the view shows where.
const char kScene[] =
    "mel file -f -new\n"
    "mel polyPlane -w 4 -h 4 -sx 4 -sy 4\n"
    "view top 400 400\n"
    "mel select -r pPlane1; FrameSelected; select -cl\n"
    "mel selectMode -component; selectType -facet true; zemOpt -e selType face\n"
    "mel if (`currentCtx` != \"zemCtx1\") setToolTo zemCtx1\n"
    "idle\n"
    "mel if (`zemOpt -q manipType` != \"move\") zemOpt -e manipType move\n"
    "mel zemOpt -e manipCoordSpace world\n"
    "idle\n"
    "mel hilite pPlane1\n"
    "idle\n";
const char kFace0Clicked[] = "press {0} left\nrelease {0} left\nidle\n";

// A handle drag of the move mode that the door then takes back or gives again.
#define FACE0_DRAG "press {0} left\ndrag {0+}\nrelease {0+} left\n"

const Door kDoors[] = {
    {"ClearedSelectionUndone", "mel select -cl\nmel undo\n"},
    // The gesture the fuzzer found: the drag became a marquee.
    {"DragUndoneAndFaceClickedAgain",
     FACE0_DRAG "mel select -cl\nmel undo\nmel undo\nmel undo\nwait 600\npress {0} left\nrelease {0} left\n"
                "wait 600\n"},
    {"DragUndone", FACE0_DRAG "mel undo\n"},
    {"DragRedone", FACE0_DRAG "mel undo\nidle\nmel redo\n"},
    {"FaceSelectedByMel", "mel select -r pPlane1.f[10]\n"},
    {"FaceClicked", "press {10} left\nrelease {10} left\n"},
    {"PivotTyped",
     "mel zemOpt -e manipType pivot\nmel zemCtx -e -mp 0.5 0 -0.5\nmel zemOpt -e manipType move\n"},
    {"CoordinateSpaceTyped", "mel zemOpt -e manipCoordSpace object\n"},
    {"FaceSelectedByMelThenModeChanged",
     "mel select -r pPlane1.f[10]\nmel zemOpt -e manipType rotate\nmel zemOpt -e manipType move\n"},
};

class HandlePickAfterAChange : public PluginScriptTest, public ::testing::WithParamInterface<Door> {
  protected:
    // The scene with face 0 selected (the end of each played script is an idle moment).
    void sceneAndFace0() {
        play(kScene);
        play(filled(kFace0Clicked));
    }
    // The X arrow dragged from 35 pixels right of the manipulator's centre 20 pixels further and 15 up
    // (the frame is the world's): the selection moves along X only. A press that misses the arrow drags
    // the face under it in the view's plane, or draws a marquee.
    static std::string arrowDrag(const MPoint& centre) {
        const std::string at = pixel(centre, 35, 0), to = pixel(centre, 55, 15);
        return "press " + at + " left\ndrag " + to + "\nrelease " + to + " left\n";
    }
    static long undoIndex() { return static_cast<long>(mayasim::undoIndex()); }
};

TEST_P(HandlePickAfterAChange, GrabsTheHandleWhereTheIdleTimeDrawsIt) {
    // With an idle moment after the door: where the manipulator is then, and what the drag makes.
    sceneAndFace0();
    long start = undoIndex();
    play(filled(GetParam().lines) + "idle\n");
    const long doorSteps = undoIndex() - start;
    const meshcheck::MeshState before = meshcheck::meshState("pPlane1");
    const std::vector<double> p = numbers("zemCtx -q -mp");
    ASSERT_EQ(p.size(), 3u);
    const MPoint centre(p[0], p[1], p[2]);
    play(arrowDrag(centre));
    ASSERT_EQ(undoIndex(), start + doorSteps + 1);
    const meshcheck::MeshState expected = meshcheck::meshState("pPlane1");
    ASSERT_FALSE(meshcheck::sameMesh(before, expected)) << "the drag moves the face";
    EXPECT_TRUE(meshcheck::undoRestores("pPlane1", before));

    // The press right after the door, at the same pixel: the same edit, one undo step of its own.
    sceneAndFace0();
    start = undoIndex();
    play(filled(GetParam().lines) + arrowDrag(centre));
    EXPECT_EQ(undoIndex(), start + doorSteps + 1);
    const meshcheck::MeshState moved = meshcheck::meshState("pPlane1");
    EXPECT_TRUE(meshcheck::sameMesh(expected, moved));
    EXPECT_TRUE(meshcheck::soundMesh(moved, 1));
    EXPECT_TRUE(meshcheck::undoRestores("pPlane1", before));
    eval("redo");
    EXPECT_TRUE(meshcheck::sameMesh(moved, meshcheck::meshState("pPlane1")));
}

INSTANTIATE_TEST_SUITE_P(Doors, HandlePickAfterAChange, ::testing::ValuesIn(kDoors),
                         [](const ::testing::TestParamInfo<Door>& info) { return info.param.name; });

}  // namespace
