// MGlobal::selectFromScreen as a plug-in calls it: no undo step, front-most objects, hidden and
// intermediate objects left out, components taken without an occlusion test.
#include <maya/MGlobal.h>

#include "top_view_scene.h"

namespace {

using Strings = std::vector<std::string>;

// Calls MGlobal directly, so the scene's known pixel positions are used without any mouse gesture.
class mayaselection_screen : public selectiontest::TopViewScene {};

// Runs a replace, an add, a toggle, a miss and a list set from code, and checks the undo count and
// the output once after all of them.
TEST_F(mayaselection_screen, APlugInChangesTheListWithoutAnUndoStep) {
    size_t steps = mayasim::undoStepNames().size();
    lines.clear();
    ASSERT_TRUE(MGlobal::selectFromScreen(150, 150));
    EXPECT_EQ(selection(), Strings{"pPlane1"});
    // The box reaches 10 pixels past the cube on each side and stays clear of the plane, which
    // ends at x = 200.
    ASSERT_TRUE(
        MGlobal::selectFromScreen(230, 130, 270, 170, MGlobal::kAddToList, MGlobal::kSurfaceSelectMethod));
    EXPECT_EQ(selection(), (Strings{"pPlane1", "pCube1"}));
    // The plane is in the list already, so XOR takes it out and leaves the cube.
    ASSERT_TRUE(MGlobal::selectFromScreen(150, 150, MGlobal::kXORWithList));
    EXPECT_EQ(selection(), Strings{"pCube1"});
    ASSERT_TRUE(MGlobal::selectFromScreen(20, 20));  // a miss replaces the list with nothing
    EXPECT_EQ(selection(), Strings());
    MSelectionList list;
    list.add("pPlane1");
    ASSERT_TRUE(MGlobal::setActiveSelectionList(list));
    EXPECT_EQ(mayasim::undoStepNames().size(), steps);
    EXPECT_EQ(lines, Strings());
}

TEST_F(mayaselection_screen, APointTakesTheFrontMostObjectThatIsShown) {
    eval("move -a 0 0 0 pCube1");  // over the plane's centre, nearer the top camera
    // The changes add up: the cube is still hidden when the plane becomes an intermediate object,
    // so the last step finds nothing.
    struct {
        const char* change;
        Strings expected;
    } steps[] = {
        {"", {"pCube1"}},
        {"setAttr pCube1.visibility 0", {"pPlane1"}},
        {"setAttr pPlaneShape1.intermediateObject 1", {}},
    };
    for (const auto& step : steps) {
        if (*step.change) eval(step.change);
        // The default is to replace the list, so no result carries over from the step before.
        ASSERT_TRUE(MGlobal::selectFromScreen(150, 150));
        EXPECT_EQ(selection(), step.expected) << step.change;
    }
    // The box spans the full 300 x 300 port: a marquee must leave out the same two objects as the
    // point did.
    ASSERT_TRUE(MGlobal::selectFromScreen(0, 0, 299, 299));
    EXPECT_EQ(selection(), Strings());
}

// Unlike an object pick, a component pick must not be blocked by the cube in front.
TEST_F(mayaselection_screen, ComponentsAreTakenEvenWhereAnObjectCoversThem) {
    // The cube now covers pixels 140..160 both ways, with vertex 4 under its centre.
    eval("move -a 0 0 0 pCube1; hilite pPlane1; selectMode -component");
    ASSERT_TRUE(MGlobal::selectFromScreen(150, 150));
    EXPECT_EQ(selection(), Strings{"pPlane1.vtx[4]"});
    ASSERT_TRUE(MGlobal::selectFromScreen(140, 140, 160, 160));
    EXPECT_EQ(selection(), Strings{"pPlane1.vtx[4]"});
    eval("selectType -v 0 -fc 1");
    // The box touches all four faces around (150, 150), but their centres lie at 125 and 175.
    ASSERT_TRUE(MGlobal::selectFromScreen(145, 145, 155, 155));  // no face centre there
    EXPECT_EQ(selection(), Strings());
    // Faces meet at 150, so (155, 155) is in column 1 and row 1: face 1 + 2 * 1 = 3. The list was
    // empty, so adding gives this face alone.
    ASSERT_TRUE(MGlobal::selectFromScreen(155, 155, MGlobal::kAddToList));
    EXPECT_EQ(selection(), Strings{"pPlane1.f[3]"});
}

}  // namespace
