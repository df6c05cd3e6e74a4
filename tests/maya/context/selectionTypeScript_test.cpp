// The kind of component the tool picks follows Maya's selection type, whichever way it changes: the
// ZEM menu's mode rows, MEL as Maya's own keys and menus run it, and the tool's own switches. Played
// in the real plug-in with fresh preferences: nothing sets the tool's option by hand.
#include <string>
#include <vector>

#include "pluginScriptTestSupport.h"

namespace {

using scripttest::PluginScriptTest;

class context_SelectionType : public PluginScriptTest {
  protected:
    // Maya's state as "component mode, vertex edge face uv" of the types that are on, or "object".
    std::string mayaTypes() {
        if (eval("selectMode -q -component") != "1") return "object";
        std::string types = "component";
        for (const char* flag : {"vertex", "edge", "facet", "polymeshUV"})
            if (eval(std::string("selectType -q -") + flag) == "1") types += std::string(" ") + flag;
        return types;
    }
};

// Maya starts in object mode with vertices as its component type: the tool knows it from its load.
TEST_F(context_SelectionType, TheToolKnowsMayasTypeFromItsLoad) {
    EXPECT_EQ(eval("zemOpt -q selType"), "vertex");
}

TEST_F(context_SelectionType, FollowsEveryChangeOfMayasType) {
    play("mel polyPlane -w 10 -h 10 -sx 4 -sy 4; select -r pPlane1\nmel setToolTo zemCtx1\nidle\n");
    const struct {
        const char* gesture;  // input-script lines; the change reaches the tool at the next idle
        const char* maya;
        const char* selType;
    } steps[] = {
        // The ZEM menu's rows: each ends in component mode with its type alone, also after another row.
        {"mel vL_DoCmd modeVert", "component vertex", "vertex"},
        {"mel vL_DoCmd modeEdge", "component edge", "edge"},
        {"mel vL_DoCmd modeVert", "component vertex", "vertex"},
        {"mel vL_DoCmd modePoly", "component facet", "face"},
        // The row of the type that is already alone goes back to object mode; the type stays.
        {"mel vL_DoCmd modePoly", "object", "face"},
        {"mel vL_DoCmd modeEdge", "component edge", "edge"},
        // MEL as Maya's keys run it: a type turned on wins, also on top of another one.
        {"mel selectType -vertex true", "component vertex edge", "vertex"},
        {"mel selectType -edge false -vertex false -facet true", "component facet", "face"},
        {"mel selectMode -object", "object", "face"},
        {"mel selectType -facet false -edge true; selectMode -component", "component edge", "edge"},
        {"mel vL_DoCmd modeUV", "component polymeshUV", "uv"},
        {"mel vL_DoCmd modeObj", "object", "uv"},
        {"mel vL_DoCmd modeVert", "component vertex", "vertex"},
        // The tool's own switches keep Maya in step: multi-component mode picks edges and shows all three.
        {"mel zemCtx -e -mcm 2", "component vertex edge facet", "edge"},
        {"mel vL_DoCmd modeMulti", "component vertex edge facet", "edge"},
        {"mel vL_DoCmd modePoly", "component facet", "face"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.gesture);
        play(std::string(step.gesture) + "\nidle\n");
        EXPECT_EQ(mayaTypes(), step.maya);
        EXPECT_EQ(eval("zemOpt -q selType"), step.selType);
    }
    EXPECT_EQ(errorLines(), 0);
}

// A new user's first cut: vertex mode from the ZEM menu, the tool's cut mode, two clicks on edges two
// faces apart and Enter cut through the faces between them (the multi-cut), not one face across.
TEST_F(context_SelectionType, CutAfterChoosingVertexModeCutsAcrossTheClickedEdges) {
    play(
        "mel polyPlane -w 10 -h 10 -sx 4 -sy 4; select -r pPlane1\n"
        "mel modelEditor -e -displayAppearance wireframe modelPanel1\nview top 400 400\nidle\n"
        "mel vL_DoCmd modeVert\nidle\nmel setToolTo zemCtx1\nidle\nmel zemOpt -e manipType cut\nidle\n"
        "move 183 166\npress 183 166 left\nrelease 183 166\nmove 183 233\npress 183 233 left\n"
        "release 183 233\nkey Return down\nkey Return up\nidle\n");
    EXPECT_EQ(eval("polyEvaluate -f pPlane1"), "18");
}

}  // namespace
