// The tumble pivot that follows the selection: the centre of the selection's world-space box on every
// perspective camera, user-made ones included, and never on the orthographic ones.
#include <gtest/gtest.h>

#include <maya/MGlobal.h>
#include <maya/MSelectionList.h>

#include <string>

#include "../support/sceneHostTest.h"
#include "frame/eventCallbacks.h"
#include "frame/tumblePivot.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"

namespace {

class frame_TumblePivot : public testsupport::SceneHostTest {
  protected:
    frame_TumblePivot() : SceneHostTest("tumblePivot", true) {}

    // A pivot no selection gives, so that every camera the walk reaches shows a change.
    void markPivots() {
        for (const char* camera : {"perspShape", "topShape", "frontShape", "sideShape", "userCamShape"})
            eval(std::string("setAttr ") + camera + ".tumblePivot 9 9 9");
    }
    std::string pivotOf(const char* camera) {
        return eval(std::string("getAttr ") + camera + ".tumblePivot");
    }

    void SetUp() override {
        SceneHostTest::SetUp();
        // A cube of side 2 at (10, 0, 0) and a 4 x 4 plane of 2 x 2 faces at the origin, both moved
        // through their transforms so that world space differs from object space.
        eval("polyCube -w 2 -h 2 -d 2");
        eval("move -r 10 0 0 pCube1");
        eval("polyPlane -w 4 -h 4 -sx 2 -sy 2");
        eval("move -r 0 1 0 pPlane1");
        eval("createNode camera -n userCamShape");
        eval("select -cl");
    }
    void TearDown() override {
        gOptionTable[zemOptionSlot::tumblePivotOnSelChange].intValue = 0;
        SceneHostTest::TearDown();
    }
};

TEST_F(frame_TumblePivot, TheCentreOfTheWorldBoxGoesToEveryPerspectiveCamera) {
    struct Case {
        const char* selection;  // MEL that selects; empty selects nothing
        const char* centre;     // getAttr's answer on the perspective cameras
    } cases[] = {
        {"select -r pPlane1.vtx[8]", "2 1 -2"},                            // exactly the vertex
        {"select -r pPlane1.e[0]", "-1 1 2"},                              // the edge's midpoint
        {"select -r pPlane1.f[0]", "-1 1 1"},                              // the face's corners
        {"select -r pPlane1.vtx[0] pCube1", "4.5 0 0.5"},                  // vertex and the cube's box
        {"select -r pPlane1.vtx[0] pPlane1.e[11] pPlane1.f[3]", "0 1 0"},  // all three passes
        {"select -cl", "0 0 0"},                                           // empty: the origin
    };
    for (const Case& c : cases) {
        markPivots();
        eval(c.selection);
        MSelectionList selection;
        MGlobal::getActiveSelectionList(selection);
        setTumblePivotToSelection(selection);
        EXPECT_EQ(pivotOf("perspShape"), c.centre) << c.selection;
        EXPECT_EQ(pivotOf("userCamShape"), c.centre) << c.selection;
        for (const char* ortho : {"topShape", "frontShape", "sideShape"})
            EXPECT_EQ(pivotOf(ortho), "9 9 9") << c.selection << " " << ortho;
    }
}

TEST_F(frame_TumblePivot, FollowsSelectionChangesOnlyWhileTheOptionIsOn) {
    for (int on : {0, 1}) {
        markPivots();
        gOptionTable[zemOptionSlot::tumblePivotOnSelChange].intValue = on;
        eval("select -r pCube1");
        onActiveListModified(nullptr);
        EXPECT_EQ(pivotOf("perspShape"), on ? "10 0 0" : "9 9 9");
    }
}

}  // namespace
