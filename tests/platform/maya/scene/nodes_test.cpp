// Scene nodes: names and paths, DAG navigation, plugs, flags and the node life-cycle callbacks.
#include <maya/MDGMessage.h>
#include <maya/MFnDagNode.h>
#include <maya/MGlobal.h>
#include <maya/MItDag.h>
#include <maya/MItDependencyNodes.h>
#include <maya/MNodeMessage.h>

#include "scene_test_support.h"

using scenetest::SceneTest;

namespace {

// Drives the scene through MEL and reads it back through the API, or the other way round, to check
// that both see the same nodes. The tests cover how names are chosen and freed, what a scene reset
// restores, attributes and plugs under long and short names, iterators, per-node flags and
// callbacks. Many steps depend on the ones before them, since a name or value left by one command
// decides the answer to the next. MObject handles and paths are taken from nodes created earlier
// in the same test.
class mayascene_nodes : public SceneTest {};

TEST_F(mayascene_nodes, NamesAndPathsAsMayaPrintsThem) {
    EXPECT_EQ(eval("polyCube"), "pCube1");
    EXPECT_EQ(eval("polyCube"), "pCube2");
    MDagPath shape = pathOf("pCube2");
    EXPECT_EQ(std::string(shape.partialPathName().asChar()), "pCube2");
    // This changes the path in place from the transform to its shape, so the path is now two nodes
    // long and popping a copy leads back to the transform.
    ASSERT_TRUE(shape.extendToShape());
    EXPECT_EQ(std::string(shape.fullPathName().asChar()), "|pCube2|pCubeShape2");
    EXPECT_EQ(std::string(shape.partialPathName().asChar()), "pCubeShape2");
    EXPECT_TRUE(shape.hasFn(MFn::kMesh));
    EXPECT_EQ(shape.length(), 2u);
    MDagPath transform = shape;
    transform.pop();
    EXPECT_EQ(transform, pathOf("pCube2"));
    EXPECT_EQ(transform.apiType(), MFn::kTransform);
    // A freed name is used again; an explicit name that is taken gets the lowest free number.
    eval("delete pCube1");
    EXPECT_EQ(eval("polyCube"), "pCube1");
    // pCube1 was just taken again and pCube2 still exists, so the lowest free number is 3. The
    // shape is numbered along with it and keeps the name pCubeShape3 when the transform is renamed
    // below.
    EXPECT_EQ(eval("polyPlane -n pCube2"), "pCube3");
    EXPECT_EQ(eval("rename pCube3 floor"), "floor");
    EXPECT_EQ(eval("listRelatives -s floor"), "pCubeShape3");
    EXPECT_EQ(eval("listRelatives -p -f pCubeShape3"), "|floor");
}

// A run of numbered names looks on from where it got to; a number freed behind it, by a deletion, a
// rename or an undo, is the next one taken again.
TEST_F(mayascene_nodes, NumberedNamesTakeTheLowestFreeNumberAfterALongRun) {
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(eval("createNode polySplit"), "polySplit" + std::to_string(i));
    eval("delete polySplit4");
    eval("delete polySplit2");
    // Of 1 to 6, numbers 2 and 4 are free; they are filled in ascending order, although 4 was
    // deleted first, and then the run goes on at 7.
    EXPECT_EQ(eval("createNode polySplit"), "polySplit2");
    EXPECT_EQ(eval("createNode polySplit"), "polySplit4");
    EXPECT_EQ(eval("createNode polySplit"), "polySplit7");
    EXPECT_EQ(eval("rename polySplit3 cutter"), "cutter");
    EXPECT_EQ(eval("createNode polySplit"), "polySplit3");
    // Undo takes back the node just created as polySplit3, not the rename, so 3 is free once more
    // and cutter keeps its name.
    eval("undo");
    EXPECT_EQ(eval("createNode polySplit"), "polySplit3");
    // Another stem's run is its own; a stem of digits with leading zeros frees no lower number.
    EXPECT_EQ(eval("createNode polySplit -n split07"), "split07");
    // split07 does not count as number 7 of this stem, and the # becomes the lowest free number,
    // 1.
    EXPECT_EQ(eval("createNode polySplit -n split#"), "split1");
    // Numbers 1 to 7 are all in use again by now, 3 included, so the next is 8.
    EXPECT_EQ(eval("createNode polySplit"), "polySplit8");
}

TEST_F(mayascene_nodes, StartUpCamerasExistAndSurviveAReset) {
    for (const char* cam : {"persp", "top", "front", "side"}) {
        EXPECT_EQ(eval(std::string("nodeType ") + cam + "Shape"), "camera");
        EXPECT_EQ(eval(std::string("getAttr ") + cam + ".visibility"), "0");
    }
    // Read before anything is changed, so that the values after the reset are compared with the
    // start-up ones and not with fixed numbers.
    const std::string overscan = eval("getAttr perspShape.overscan"), tx = eval("getAttr persp.tx");
    eval("polyCube");
    // What a session does to the start-up nodes is not there in the next one (each host start resets).
    eval("addAttr -ln zemSafeFrame -at bool persp; setAttr persp.zemSafeFrame 1; setAttr persp.tx 5");
    eval("setAttr perspShape.overscan 1.25; setAttr defaultResolution.width 1920; setAttr topShape.ow 60");
    mayasim::resetScene();
    EXPECT_EQ(eval("objExists pCube1"), "0");
    EXPECT_EQ(eval("objExists persp"), "1");
    EXPECT_EQ(eval("getAttr perspShape.orthographic"), "0");
    EXPECT_EQ(eval("getAttr topShape.ow"), "30");
    // The reset takes away the added attribute itself, not just its value.
    EXPECT_EQ(eval("attributeQuery -node persp -exists zemSafeFrame"), "0");
    EXPECT_EQ(eval("getAttr perspShape.overscan"), overscan);
    EXPECT_EQ(eval("getAttr persp.tx"), tx);
    EXPECT_EQ(eval("getAttr defaultResolution.width"), "640");
}

TEST_F(mayascene_nodes, BooleanAttributesAddedToANodeAndTheRenderResolution) {
    EXPECT_EQ(eval("getAttr defaultResolution.width"), "640");
    EXPECT_EQ(eval("getAttr defaultResolution.height"), "480");
    EXPECT_EQ(eval("attributeQuery -node persp -exists zemSafeFrame"), "0");
    eval("addAttr -longName zemSafeFrame -shortName zsf -attributeType bool persp");
    EXPECT_EQ(eval("attributeQuery -node persp -exists zemSafeFrame"), "1");
    EXPECT_EQ(eval("attributeQuery -node persp -exists zsf"), "1");
    EXPECT_EQ(eval("attributeQuery -node top -exists zemSafeFrame"), "0");
    EXPECT_EQ(eval("getAttr persp.zemSafeFrame"), "0");
    // Written by the short name and read by the long one: both reach the same value.
    eval("setAttr persp.zsf 1");
    EXPECT_EQ(eval("getAttr persp.zemSafeFrame"), "1");
    // Refused in turn: a name already added, a built-in name, a type other than bool, a node that
    // does not exist, a missing long name, and a query on a node that does not exist.
    for (const char* refused : {"addAttr -ln zemSafeFrame -at bool persp", "addAttr -ln tx -at bool persp",
                                "addAttr -ln other -at double persp", "addAttr -ln other -at bool nothing",
                                "addAttr -at bool persp", "attributeQuery -node nothing -exists tx"})
        EXPECT_FALSE(mayasim::executeUserCommand(refused)) << refused;

    MFnDependencyNode persp(pathOf("persp").node()), top(pathOf("top").node());
    const MObject attribute = persp.attribute("zemSafeFrame");
    ASSERT_FALSE(attribute.isNull());
    EXPECT_TRUE(attribute.hasFn(MFn::kAttribute));
    EXPECT_FALSE(persp.attribute("zsf").isNull());
    EXPECT_TRUE(persp.attribute("nothing").isNull());
    MPlug plug(persp.object(), attribute);
    EXPECT_TRUE(plug.asBool());
    // A plug prints the short name even though its attribute was looked up by the long one.
    EXPECT_EQ(std::string(plug.name().asChar()), "persp.zsf");
    EXPECT_TRUE(MPlug(top.object(), attribute).isNull());  // not the top camera's attribute
    EXPECT_TRUE(MPlug(persp.object(), MObject()).isNull());
    EXPECT_EQ(eval("modelPanel -q -camera modelPanel4"), "persp");
    EXPECT_FALSE(mayasim::executeUserCommand("modelPanel -q -camera noPanel"));
}

TEST_F(mayascene_nodes, PlugsReadAndWriteTheNamedAttributes) {
    eval("polyCube");
    MDagPath shape = pathOf("pCube1");
    shape.extendToShape();
    MFnDependencyNode fn(shape.node());
    struct Case {
        const char* name;
        int initial;
    } cases[] = {{"intermediateObject", 0}, {"io", 0}, {"dsm", 0}, {"ssm", 0}, {"lev", 2}, {"dr", 2}};
    // Long and short names are both looked up, such as intermediateObject and io, and the two
    // smoothing levels start at 2 rather than 0.
    for (const Case& c : cases) {
        MStatus s;
        MPlug plug = fn.findPlug(c.name, &s);
        ASSERT_TRUE(s) << c.name;
        EXPECT_EQ(plug.asInt(), c.initial) << c.name;
    }
    // The plug writes by short name and getAttr reads by long name; the dsm lines below go the
    // opposite way, from setAttr to a plug.
    MPlug lev = fn.findPlug("lev");
    ASSERT_TRUE(lev.setValue(3));
    EXPECT_EQ(eval("getAttr pCubeShape1.smoothLevel"), "3");
    eval("setAttr pCubeShape1.dsm 2");
    int dsm = 0;
    fn.findPlug("displaySmoothMesh").getValue(dsm);
    EXPECT_EQ(dsm, 2);
    EXPECT_EQ(std::string(lev.name().asChar()), "pCubeShape1.lev");
    MStatus s;
    // An unknown name gives a null plug and a failed status, so a caller can test either.
    EXPECT_TRUE(fn.findPlug("noSuchAttr", &s).isNull());
    EXPECT_FALSE(s);
    MFnDagNode dag(shape);
    EXPECT_FALSE(dag.isIntermediateObject());
    dag.setIntermediateObject(true);
    EXPECT_TRUE(dag.isIntermediateObject());
    EXPECT_TRUE(dag.isChildOf(pathOf("pCube1").node()));
}

TEST_F(mayascene_nodes, DagAndNodeIteratorsFilterByType) {
    eval("polyCube");
    eval("polyPlane");
    std::vector<std::string> cameras, meshes;
    for (MItDag it(MItDag::kDepthFirst, MFn::kCamera); !it.isDone(); it.next())
        cameras.push_back(it.partialPathName().asChar());
    // The order is part of the check: persp, top, front, side.
    EXPECT_EQ(cameras, (std::vector<std::string>{"perspShape", "topShape", "frontShape", "sideShape"}));
    // Made while both meshes exist, so the deletion that follows falls between creating the
    // iterator and walking it.
    MItDependencyNodes nodes(MFn::kMesh);
    eval("delete pCube1");  // a node deleted meanwhile is skipped
    for (; !nodes.isDone(); nodes.next()) meshes.push_back(MFnDependencyNode(nodes.item()).name().asChar());
    EXPECT_EQ(meshes, (std::vector<std::string>{"pPlaneShape1"}));
}

TEST_F(mayascene_nodes, FlagsAreKeptPerNode) {
    eval("polyCube");
    eval("polyCube");
    MFnDependencyNode a(pathOf("pCube1").node()), b(pathOf("pCube2").node());
    ASSERT_TRUE(a.setFlag(3, true));
    EXPECT_TRUE(a.isFlagSet(3));
    // The flag is set on the first cube alone, which shows that flag 3 is not shared between
    // nodes.
    EXPECT_FALSE(b.isFlagSet(3));
    a.setFlag(3, false);
    EXPECT_FALSE(a.isFlagSet(3));
}

// Callbacks reach this through their void* client data, so an instance has to outlive their
// registration.
struct Events {
    std::vector<std::string> added, removed;
    int dirty = 0;
};

TEST_F(mayascene_nodes, AddedRemovedAndDirtyCallbacksFire) {
    Events ev;
    // Both registrations filter on the type mesh, so the cube's transform is not recorded and each
    // list ends with one shape name.
    MCallbackId added = MDGMessage::addNodeAddedCallback(
        [](MObject& node, void* d) {
            static_cast<Events*>(d)->added.push_back(MFnDependencyNode(node).name().asChar());
        },
        "mesh", &ev);
    MCallbackId removed = MDGMessage::addNodeRemovedCallback(
        [](MObject& node, void* d) {
            static_cast<Events*>(d)->removed.push_back(MFnDependencyNode(node).name().asChar());
        },
        "mesh", &ev);
    eval("polyCube");
    MDagPath shape = pathOf("pCube1");
    shape.extendToShape();
    MObject node = shape.node();
    // Registered after the cube exists, because it needs the node, so dirtying during creation is
    // not counted.
    MCallbackId dirty = MNodeMessage::addNodeDirtyCallback(
        node, [](void* d) { ++static_cast<Events*>(d)->dirty; }, &ev);
    eval("move -r 1 0 0 pCube1");  // moving the transform dirties the shape below it
    // At least one, since how often a single move dirties the shape is left open.
    EXPECT_GE(ev.dirty, 1);
    // The node held here is the shape, not the transform. Deleting it fires the removed callback
    // and makes the path to it invalid.
    MGlobal::deleteNode(node);
    EXPECT_EQ(ev.added, (std::vector<std::string>{"pCubeShape1"}));
    EXPECT_EQ(ev.removed, (std::vector<std::string>{"pCubeShape1"}));
    EXPECT_FALSE(shape.isValid());
    EXPECT_EQ(eval("objExists pCube1"), "1");  // the transform stays, as in Maya
    // The ids go before ev leaves scope, since the callbacks hold its address.
    for (MCallbackId id : {added, removed, dirty}) MMessage::removeCallback(id);
}

}  // namespace
