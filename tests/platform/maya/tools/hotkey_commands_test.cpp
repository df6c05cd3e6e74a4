// Maya's commands behind the modelling keys: the view cube's visibility, the snap toggles, the
// manipulator size, and the temporary marking menu that the PopDown commands remove.
#include <gtest/gtest.h>

#include <mayasim/host.h>
#include <mel/interpreter.h>

#include <string>
#include <vector>

namespace {

// Starts a host for each test and stops it afterwards, so option variables, snap modes and menus
// set in one test need no cleaning up by hand.
class mayatools_hotkeyCommands : public ::testing::Test {
  protected:
    void SetUp() override {
        mayasim::HostOptions options;
        // Preferences go to the test's temporary directory, away from those of a real user.
        options.prefsDir = ::testing::TempDir();
        options.openGL = false;
        ASSERT_TRUE(mayasim::startHost(options));
        // The callback holds a pointer to this fixture, which therefore has to outlive the host's
        // output; TearDown stops the host first.
        mayasim::setOutput([this](const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override { mayasim::stopHost(); }

    // Runs a command that must succeed and returns its result as text, so a MEL true reads "1". A
    // failure is recorded but does not end the test.
    std::string eval(const std::string& text) {
        mel::Value value;
        EXPECT_TRUE(mayasim::executeUserCommand(text, &value)) << text;
        return value.asString();
    }
    // For commands that must be refused: true when the host reports failure.
    bool fails(const std::string& text) { return !mayasim::executeUserCommand(text); }

    std::vector<std::string> lines;
};

TEST_F(mayatools_hotkeyCommands, ViewCubeFollowsItsOptionVarInTheToolsIdiom) {
    // An unset variable answers 0, which is what makes the condition below false.
    EXPECT_EQ(eval("optionVar -q viewCubeShowCube"), "0");  // unset
    EXPECT_EQ(eval("viewManip -q -visible"), "1");
    // Unset, the idiom the tools use leaves the cube alone.
    eval("if(`optionVar -q viewCubeShowCube`) viewManip -visible off;");
    EXPECT_EQ(eval("viewManip -q -visible"), "1");
    eval("optionVar -iv viewCubeShowCube 1");
    // With the variable at 1 the condition holds and the cube is switched off.
    eval("if(`optionVar -q viewCubeShowCube`) viewManip -visible off;");
    EXPECT_EQ(eval("viewManip -q -visible"), "0");
    eval("viewManip -visible on");
    EXPECT_EQ(eval("viewManip -q -visible"), "1");
    // A bad value changes nothing.
    EXPECT_TRUE(fails("viewManip -visible sideways"));
    // A query has to name the flag it asks for.
    EXPECT_TRUE(fails("viewManip -q"));
    EXPECT_EQ(eval("viewManip -q -visible"), "1");
}

// Each command is run twice, to see it go on and off again.
TEST_F(mayatools_hotkeyCommands, SnapCommandsToggleTheirSnapMode) {
    const struct {
        const char* command;
        const char* flag;
    } cases[] = {{"SnapToCurve", "curve"}, {"SnapToGrid", "grid"}, {"SnapToPoint", "point"}};
    for (const auto& c : cases) {
        const std::string query = std::string("snapMode -q -") + c.flag;
        EXPECT_EQ(eval(query), "0") << c.command;
        eval(c.command);
        EXPECT_EQ(eval(query), "1") << c.command;
        eval(c.command);
        EXPECT_EQ(eval(query), "0") << c.command;
    }
    // The command takes no arguments.
    EXPECT_TRUE(fails("SnapToGrid 1"));
}

TEST_F(mayatools_hotkeyCommands, ManipulatorSizeStepsAndKeepsPositive) {
    EXPECT_DOUBLE_EQ(std::stod(eval("manipOptions -q -scale")), 1.0);
    eval("IncreaseManipulatorSize; IncreaseManipulatorSize");
    // Two steps of 0.1 from 1.0. A factor of 1.1 would give 1.21 and fail; the tolerance only
    // allows for rounding in binary fractions.
    EXPECT_NEAR(std::stod(eval("manipOptions -q -scale")), 1.2, 1e-9);
    // Eleven steps bring 1.2 down to 0.1, and the other 19 must leave it there instead of reaching
    // zero.
    for (int i = 0; i < 30; ++i) eval("DecreaseManipulatorSize");
    EXPECT_NEAR(std::stod(eval("manipOptions -q -scale")), 0.1, 1e-9);
    EXPECT_TRUE(fails("manipOptions -scale 0"));
    EXPECT_TRUE(fails("manipOptions -scale big"));
    // Neither refused value, zero or a word, may have touched the scale.
    EXPECT_NEAR(std::stod(eval("manipOptions -q -scale")), 0.1, 1e-9);
}

TEST_F(mayatools_hotkeyCommands, MarkingMenuIsTempMMUntilItsPopDown) {
    // All four menus use the one name tempMM, so each must be gone before the next round opens its
    // own.
    for (const char* menu : {"SelectMaskToolMarkingMenu", "TranslateToolWithSnapMarkingMenu",
                             "RotateToolWithSnapMarkingMenu", "ScaleToolWithSnapMarkingMenu"}) {
        eval(menu);
        EXPECT_EQ(eval("popupMenu -exists tempMM"), "1") << menu;
        eval(std::string(menu) + "PopDown");
        EXPECT_EQ(eval("popupMenu -exists tempMM"), "0") << menu;
        eval(std::string(menu) + "PopDown");  // nothing left to remove: still fine
    }
    // A script's own temporary menu, filled and replaced, as a PopDown must remove it.
    eval("popupMenu -markingMenu true -button 1 -parent viewPanes tempMM");
    eval("menuItem -parent tempMM -label \"A\" -radialPosition \"N\" -checkBox true");
    // Counts the item just added, so that the 0 after the menu is made again means something.
    EXPECT_EQ(eval("menu -q -numberOfItems tempMM"), "1");
    EXPECT_TRUE(fails("popupMenu tempMM"));  // names are unique
    eval("deleteUI tempMM");
    EXPECT_EQ(eval("popupMenu -exists tempMM"), "0");
    eval("popupMenu -markingMenu true -button 1 -parent viewPanes tempMM");
    // The new menu starts empty: the item went with the menu it belonged to.
    EXPECT_EQ(eval("menu -q -numberOfItems tempMM"), "0");
    // The valid name comes first, so this fails if menus are deleted before all the names are
    // checked.
    EXPECT_TRUE(fails("deleteUI tempMM noSuchMenu"));
    EXPECT_EQ(eval("popupMenu -exists tempMM"), "1");  // a bad name deletes nothing
}

TEST_F(mayatools_hotkeyCommands, MayasOwnModeCommandsRunQuietly) {
    for (const char* command : {"EnterEditMode", "ModifyUpperRadiusPress", "ModifyUpperRadiusRelease"})
        eval(command);
    // Looked at once after the loop, so it covers all three commands.
    EXPECT_TRUE(mayasim::interpreter().recordedCommands().empty());
}

}  // namespace
