// selectMode and selectType: edits, queries, their link to MGlobal, and the events a change fires.
#include <maya/MEventMessage.h>
#include <maya/MGlobal.h>

#include "../scene/scene_test_support.h"

namespace {

class mayaselection_mode : public scenetest::SceneTest {
  protected:
    // The callbacks count into the tests' locals: none may outlive its test.
    void TearDown() override {
        MMessage::removeCallbacks(callbacks);
        SceneTest::TearDown();
    }
    MCallbackIdArray callbacks;
};

void countCall(void* data) {
    ++*static_cast<int*>(data);
}

TEST_F(mayaselection_mode, SelectModeSwitchesAndAnswersAsMGlobalDoes) {
    int changes = 0;
    callbacks.append(MEventMessage::addEventCallback("SelectModeChanged", countCall, &changes));
    EXPECT_EQ(eval("selectMode -q -object"), "1");
    EXPECT_EQ(eval("selectMode -q -co"), "0");
    eval("selectMode -component");
    EXPECT_EQ(MGlobal::selectionMode(), MGlobal::kSelectComponentMode);
    EXPECT_EQ(eval("selectMode -q -component"), "1");
    EXPECT_EQ(eval("selectMode -q -o"), "0");
    eval("selectMode -co");  // no change, no event
    EXPECT_EQ(changes, 1);
    ASSERT_TRUE(MGlobal::setSelectionMode(MGlobal::kSelectObjectMode));
    EXPECT_EQ(eval("selectMode -q -o"), "1");
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(fails("selectMode -bogus"));
}

TEST_F(mayaselection_mode, EnteringComponentModeHilitesTheSelectedMeshesWhenNoneIs) {
    eval("polyCube; polyPlane; select -r pCube1 pPlane1.vtx[0] persp");
    eval("selectMode -component");
    EXPECT_EQ(eval("ls -hl"), "pCube1");
    // With something hilited already, the hilite list is the user's own.
    eval("selectMode -object; hilite -r pPlane1; select -r pCube1; selectMode -component");
    EXPECT_EQ(eval("ls -hl"), "pPlane1");
}

TEST_F(mayaselection_mode, SelectTypeKeepsEachKindAndStartsWithVertices) {
    struct {
        const char* edit;
        const char* expected;  // -v -eg -fc -puv
    } steps[] = {
        {"", "1000"},
        {"selectType -eg 1", "1100"},
        {"selectType -vertex false -facet true", "0110"},
        {"selectType -edge off -puv on", "0011"},
        {"selectType -polymeshUV 0 -v yes", "1010"},
    };
    for (const auto& step : steps) {
        if (*step.edit) eval(step.edit);
        std::string kinds;
        for (const char* flag : {"-v", "-edge", "-fc", "-polymeshUV"})
            kinds += eval(std::string("selectType -q ") + flag);
        EXPECT_EQ(kinds, step.expected) << step.edit;
    }
}

TEST_F(mayaselection_mode, SelectTypeFiresOnChangeAndKnowsMayasOtherMasks) {
    int changes = 0;
    callbacks.append(MEventMessage::addEventCallback("SelectTypeChanged", countCall, &changes));
    eval("selectType -v 1");  // already on
    EXPECT_EQ(changes, 0);
    eval("selectType -fc 1");
    EXPECT_EQ(changes, 1);
    // Masks of kinds the scene has not: answered as set, never selectable.
    EXPECT_EQ(eval("selectType -q -controlVertex"), "0");
    eval("selectType -controlVertex 1");
    EXPECT_EQ(eval("selectType -q -controlVertex"), "1");
    // The object-component masks are a set of their own.
    EXPECT_EQ(eval("selectType -ocm -q -vertex"), "0");
    eval("selectType -ocm -vertex 1");
    EXPECT_EQ(eval("selectType -ocm -q -v"), "1");
    EXPECT_EQ(eval("selectType -q -fc"), "1");
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(fails("selectType -v"));
    EXPECT_TRUE(fails("selectType -bogus 1"));
}

}  // namespace
