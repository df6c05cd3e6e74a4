// Display layers: their MEL commands, the connection from a layer into its members' "drawOverride"
// that MPlug::connectedTo shows, and lockNode, which keeps a node from MEL's delete.
#include <maya/MDagPath.h>
#include <maya/MFnDagNode.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MPlug.h>
#include <maya/MPlugArray.h>

#include "scene_test_support.h"

using scenetest::SceneTest;

namespace {

class mayascene_layers : public SceneTest {
  protected:
    static std::vector<std::string> sourcesOf(const std::string& node);
};

std::vector<std::string> plugNames(const MPlugArray& plugs) {
    std::vector<std::string> names;
    for (unsigned int k = 0; k < plugs.length(); ++k) names.push_back(plugs[k].name().asChar());
    return names;
}

std::vector<std::string> mayascene_layers::sourcesOf(const std::string& node) {
    MPlugArray plugs;
    MFnDagNode(pathOf(node)).findPlug("drawOverride").connectedTo(plugs, true, false);
    return plugNames(plugs);
}

TEST_F(mayascene_layers, ALayerFeedsItsMembersDrawOverride) {
    eval("polyCube; polyCube; polyPlane");
    EXPECT_EQ(eval("createDisplayLayer -name walls -empty"), "walls");
    EXPECT_EQ(sourcesOf("pCube1"), std::vector<std::string>{});
    EXPECT_EQ(eval("editDisplayLayerMembers walls pCube1 pCube2"), "2");
    EXPECT_EQ(sourcesOf("pCube1"), std::vector<std::string>{"walls.di"});
    EXPECT_EQ(sourcesOf("pPlane1"), std::vector<std::string>{});

    // Without -empty the layer takes the selection; a node belongs to one layer, the last.
    eval("select -r pCube2 pPlane1");
    EXPECT_EQ(eval("createDisplayLayer"), "layer1");
    EXPECT_EQ(sourcesOf("pCube2"), std::vector<std::string>{"layer1.di"});
    EXPECT_EQ(sourcesOf("pPlane1"), std::vector<std::string>{"layer1.di"});

    MPlugArray members;
    MSelectionList list;
    list.add("layer1");
    MObject layer;
    list.getDependNode(0, layer);
    EXPECT_TRUE(MFnDependencyNode(layer).findPlug("drawInfo").connectedTo(members, false, true));
    EXPECT_EQ(plugNames(members), (std::vector<std::string>{"pCube2.do", "pPlane1.do"}));
    EXPECT_EQ(eval("getAttr layer1.visibility"), "1");
    eval("setAttr layer1.visibility 0");
    EXPECT_EQ(eval("getAttr layer1.visibility"), "0");

    // A deleted layer feeds nothing.
    eval("delete walls");
    EXPECT_EQ(sourcesOf("pCube1"), std::vector<std::string>{});
}

TEST_F(mayascene_layers, BadNamesAreRefusedAndChangeNothing) {
    eval("polyCube; createDisplayLayer -name walls -empty");
    EXPECT_TRUE(fails("editDisplayLayerMembers noSuchLayer pCube1"));
    EXPECT_TRUE(fails("editDisplayLayerMembers pCube1 pCube1"));  // not a layer
    EXPECT_TRUE(fails("editDisplayLayerMembers walls noSuchObject"));
    EXPECT_TRUE(fails("editDisplayLayerMembers"));
    EXPECT_EQ(sourcesOf("pCube1"), std::vector<std::string>{});
}

TEST_F(mayascene_layers, ALockedNodeOutlivesDeleteUntilItIsUnlocked) {
    eval("sets -n keep; polyCube");
    eval("lockNode -l on keep");
    EXPECT_TRUE(fails("delete keep pCube1"));
    EXPECT_EQ(eval("objExists keep"), "1");
    EXPECT_EQ(eval("objExists pCube1"), "1");  // nothing of a refused delete happens
    EXPECT_EQ(run("catchQuiet(`delete keep`)").asString(), "1");
    eval("lockNode -l off keep");
    eval("delete keep");
    EXPECT_EQ(eval("objExists keep"), "0");
}

// A transform's path takes its shape's function set, as a path to the shape does.
TEST_F(mayascene_layers, ATransformPathOfAMeshHasTheMeshFunctionSet) {
    eval("polyCube; sets -n empty");
    EXPECT_TRUE(pathOf("pCube1").hasFn(MFn::kMesh));
    EXPECT_TRUE(pathOf("pCube1").hasFn(MFn::kTransform));
    EXPECT_TRUE(pathOf("pCubeShape1").hasFn(MFn::kMesh));
    EXPECT_FALSE(pathOf("persp").hasFn(MFn::kMesh));
}

}  // namespace
