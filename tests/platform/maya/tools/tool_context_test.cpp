// What the current tool shows: its help string in the help line, its cursor, and the property window
// built by its class's MEL procedures.
#include <win32sim/driver.h>

#include "../scene/scene_test_support.h"
#include <mayasim/tools.h>

namespace {

using Strings = std::vector<std::string>;

class mayatools_context : public scenetest::SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        ASSERT_TRUE(mayasim::loadPlugin(TOOL_TEST_PLUGIN_PATH));
        eval("ttContext ttCtx");
    }
};

TEST_F(mayatools_context, TheCurrentToolShowsItsHelpStringAndCursor) {
    win32sim::clearCursorsSet();
    EXPECT_EQ(mayasim::helpLine(), "");
    eval("setToolTo ttCtx");
    EXPECT_EQ(mayasim::helpLine(), "Drag to try the tool");
    EXPECT_EQ(win32sim::cursorsSet(), Strings{"IDC_CROSS"});
    eval("ttContext -e -defaultArrow ttCtx");
    EXPECT_EQ(win32sim::cursorsSet(), (Strings{"IDC_CROSS", "IDC_ARROW"}));
    eval("setToolTo selectSuperContext");
    EXPECT_EQ(mayasim::helpLine(), "");
    eval("ttContext -e -da ttCtx");  // no longer current: not shown
    EXPECT_EQ(win32sim::cursorsSet().size(), 2u);
}

TEST_F(mayatools_context, ToolPropertyWindowRunsTheProceduresOfTheToolsClass) {
    eval("global proc ttContextProperties() { print \"properties\\n\"; }");
    eval("global proc ttContextValues(string $context) { print (\"values \" + $context + \"\\n\"); }");
    eval("setToolTo ttCtx");
    lines.clear();
    eval("toolPropertyWindow");
    EXPECT_EQ(lines, (Strings{"properties", "values ttCtx"}));
    // A class without the procedures shows an empty window: nothing runs, nothing fails.
    eval("setToolTo moveSuperContext");
    lines.clear();
    eval("toolPropertyWindow");
    EXPECT_EQ(lines, Strings());
    eval("global proc moveSuperContextValues(string $context) { print (\"values \" + $context + \"\\n\"); }");
    eval("toolPropertyWindow");
    EXPECT_EQ(lines, Strings{"values moveSuperContext"});
}

}  // namespace
