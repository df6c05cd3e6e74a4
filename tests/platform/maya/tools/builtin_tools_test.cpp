// Maya's own tools are contexts of their own class that select with a click.
#include <maya/MPxContext.h>

#include "../selection/top_view_scene.h"

namespace {

class mayatools_builtin : public selectiontest::TopViewScene {};

// Goes through the tools by name and checks that the context reports that same name, both from
// getClassName and from contextInfo.
TEST_F(mayatools_builtin, EachIsAContextThatSelects) {
    for (const char* name :
         {"selectSuperContext", "moveSuperContext", "RotateSuperContext", "scaleSuperContext"}) {
        eval(std::string("setToolTo ") + name);
        MPxContext* tool = mayasim::currentToolContext();
        // Fatal, as the pointer is used right after.
        ASSERT_NE(tool, nullptr) << name;
        MString className;
        tool->getClassName(className);
        EXPECT_EQ(std::string(className.asChar()), name);
        EXPECT_EQ(eval(std::string("contextInfo -c ") + name), name);
        // Resets the selection each round; otherwise the plane taken by the tool before would hide
        // a click that does nothing.
        eval("select -r pCube1");
        click(*tool, 150, 150);
        EXPECT_EQ(selection(), std::vector<std::string>{"pPlane1"}) << name;
    }
}

}  // namespace
