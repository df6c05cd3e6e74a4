// The Delete key in a tool of the Maya stand-in, with a drawn view to press it in: the tool context runs
// doDelete as a tool does, and the deletion is one undo step that gives the mesh and the selection back.
#include <maya/MGlobal.h>
#include <mayasim/input.h>

#include <string>
#include <vector>

#include "mesh_soundness.h"
#include "scene_test_support.h"

using scenetest::SceneTest;

namespace {

class mayascene_deleteKey : public SceneTest {
  protected:
    bool wantsGL() const override { return true; }
};

TEST_F(mayascene_deleteKey, TheDeleteKeyInAToolIsOneUndoStep) {
    ASSERT_TRUE(mayasim::registerTestContext("deletingCtx", [](const mayasim::ContextEvent& e) {
        if (e.kind == mayasim::ContextEvent::Delete) MGlobal::executeCommand("doDelete", true, true);
        return MStatus(MS::kSuccess);
    }));
    play("mel polyPlane -w 4 -h 4 -sx 4 -sy 4\nmel setToolTo deletingCtx\nmel select -r pPlane1.f[0:1]\n");
    const meshcheck::MeshState before = meshcheck::meshState("pPlane1");
    play("key Delete down\nkey Delete up\n");
    EXPECT_EQ(eval("polyEvaluate -f pPlane1"), "14");
    EXPECT_TRUE(meshcheck::soundMesh("pPlane1", 1));
    EXPECT_EQ(eval("undoInfo -q -un"), "doDelete");
    play("mel undo\n");
    EXPECT_TRUE(meshcheck::sameMesh(before, meshcheck::meshState("pPlane1")));
    EXPECT_EQ(mayasim::activeSelectionStrings(), std::vector<std::string>{"pPlane1.f[0:1]"});
}

}  // namespace
