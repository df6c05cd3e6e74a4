// The stand-in's dependency graph: compute on demand, dirty propagation, the shape's tweaks, the
// modifiers and their undo, and the graph's MEL.
#include <maya/MDGModifier.h>
#include <maya/MDagModifier.h>
#include <maya/MFnDagNode.h>
#include <maya/MFnMesh.h>
#include <maya/MFnNumericData.h>
#include <maya/MGlobal.h>
#include <maya/MNodeMessage.h>
#include <maya/MPlugArray.h>
#include <maya/MPointArray.h>
#include <maya/MPolyMessage.h>

#include <cstring>
#include <vector>

#include "../scene/scene_test_support.h"

using scenetest::SceneTest;

namespace {

class mayagraph : public SceneTest {
  protected:
    static MObject node(const std::string& name) {
        MSelectionList list;
        MObject o;
        EXPECT_TRUE(list.add(name.c_str())) << name;
        list.getDependNode(0, o);
        return o;
    }
    static MPlug plug(const std::string& nodeName, const std::string& attr) {
        return MFnDependencyNode(node(nodeName)).findPlug(attr.c_str());
    }
    int faces(const std::string& mesh) { return std::stoi(eval("polyEvaluate -f " + mesh)); }
};

TEST_F(mayagraph, AnOutputIsComputedOnceWhenReadAndAgainOnlyAfterAnInputChanged) {
    eval("polyPlane -sx 1 -sy 1 -ch 1");
    eval("createNode polySplit");
    eval("disconnectAttr polyPlane1.output pPlaneShape1.inMesh");
    eval("connectAttr polyPlane1.output polySplit1.inputPolymesh");
    eval("connectAttr polySplit1.output pPlaneShape1.inMesh");
    eval("setAttr polySplit1.edge[0] 0.5; setAttr polySplit1.d[0] -2147483647");
    eval("setAttr polySplit1.edge[1] 0.5; setAttr polySplit1.d[1] -2147483646");
    const unsigned long long before = mayasim::computeCount("polySplit1");
    EXPECT_EQ(faces("pPlane1"), 2);
    EXPECT_EQ(faces("pPlane1"), 2);
    MObject mesh;
    ASSERT_TRUE(plug("pPlaneShape1", "outMesh").getValue(mesh));
    EXPECT_EQ(MFnMesh(mesh).numPolygons(), 2);
    EXPECT_EQ(mayasim::computeCount("polySplit1"), before + 1);

    // A changed input dirties the node and the shape: the next read computes again, once.
    eval("setAttr polySplit1.edge[1] 0.25");
    EXPECT_EQ(mayasim::computeCount("polySplit1"), before + 1);
    EXPECT_EQ(eval("pointPosition pPlane1.vtx[5]"), "0.5 0 0.25");
    EXPECT_EQ(faces("pPlane1"), 2);
    EXPECT_EQ(mayasim::computeCount("polySplit1"), before + 2);
}

struct CallbackCounts {
    int dirty = 0, topology = 0;
};
void onDirty(void* data) {
    ++static_cast<CallbackCounts*>(data)->dirty;
}
void onTopology(MObject&, void* data) {
    ++static_cast<CallbackCounts*>(data)->topology;
}

TEST_F(mayagraph, AShapeWithHistoryKeepsPointEditsAsTweaksAndSignalsItsChanges) {
    eval("polyPlane -sx 1 -sy 1 -ch 1");
    CallbackCounts counts;
    MObject shape = node("pPlaneShape1");
    MNodeMessage::addNodeDirtyCallback(shape, onDirty, &counts);
    MPolyMessage::addPolyTopologyChangedCallback(shape, onTopology, &counts);

    eval("move -r 0 1 0 pPlane1.vtx[3]");
    EXPECT_EQ(eval("getAttr pPlaneShape1.pnts[3]"), "0 1 0");
    // A recompute after an upstream change keeps the edit.
    eval("createNode polySplit");
    eval("disconnectAttr polyPlane1.output pPlaneShape1.inMesh");
    eval("connectAttr polyPlane1.output polySplit1.inputPolymesh");
    eval("connectAttr polySplit1.output pPlaneShape1.inMesh");
    EXPECT_GT(counts.dirty, 0);
    eval("setAttr polySplit1.edge[0] 0.5; setAttr polySplit1.d[0] -2147483647");
    eval("setAttr polySplit1.edge[1] 0.5; setAttr polySplit1.d[1] -2147483646");
    const int topologyBefore = counts.topology;
    EXPECT_EQ(faces("pPlane1"), 2);
    EXPECT_EQ(counts.topology, topologyBefore + 1);
    EXPECT_EQ(eval("pointPosition pPlane1.vtx[3]"), "0.5 1 -0.5");

    // Without history a tweak is a move of the point and stays one.
    eval("polyPlane -sx 1 -sy 1");
    eval("setAttr pPlaneShape2.pnts[0] 0 2 0");
    EXPECT_EQ(eval("pointPosition pPlane2.vtx[0]"), "-0.5 2 0.5");
    EXPECT_EQ(mayasim::computeCount("pPlaneShape2"), 0u);
}

TEST_F(mayagraph, ModifiersTakeBackNodesAndConnectionsAndStopAtTheFirstImpossibleStep) {
    eval("polyPlane -sx 1 -sy 1 -ch 1");
    MDGModifier modifier;
    MStatus status;
    MObject split = modifier.createNode("polySplit", &status);
    ASSERT_TRUE(status);
    MFnDependencyNode fn(split);
    EXPECT_TRUE(fn.hasAttribute("inputPolymesh"));
    EXPECT_TRUE(modifier.disconnect(plug("polyPlane1", "output"), plug("pPlaneShape1", "inMesh")));
    EXPECT_TRUE(modifier.connect(plug("polyPlane1", "output"), fn.findPlug("inputPolymesh")));
    EXPECT_TRUE(modifier.connect(fn.findPlug("output"), plug("pPlaneShape1", "inMesh")));
    ASSERT_TRUE(modifier.doIt());
    EXPECT_EQ(eval("listConnections pPlaneShape1.inMesh"), "polySplit1");
    EXPECT_EQ(eval("listHistory pPlane1"), "pPlaneShape1 polySplit1 polyPlane1");

    ASSERT_TRUE(modifier.undoIt());
    EXPECT_EQ(eval("listConnections pPlaneShape1.inMesh"), "polyPlane1");
    EXPECT_EQ(eval("objExists polySplit1"), "0");
    ASSERT_TRUE(modifier.doIt());
    EXPECT_EQ(eval("listConnections pPlaneShape1.inMesh"), "polySplit1");

    // A destination that already has a source: doIt fails there, and what ran can be taken back.
    MDGModifier second;
    MObject move = second.createNode(MTypeId(0x504d5658u), &status);
    ASSERT_TRUE(status);
    EXPECT_TRUE(
        second.connect(plug("polyPlane1", "output"), MFnDependencyNode(move).findPlug("inputPolymesh")));
    EXPECT_TRUE(second.connect(MFnDependencyNode(move).findPlug("output"), plug("pPlaneShape1", "inMesh")));
    EXPECT_FALSE(second.doIt());
    EXPECT_TRUE(second.undoIt());
    EXPECT_EQ(eval("objExists polyMoveVertex1"), "0");
    EXPECT_EQ(eval("listConnections polyPlane1.output"), "polySplit1");

    // The DAG modifier: a reparent and a delete, taken back in reverse.
    eval("polyCube");
    MDagModifier dag;
    EXPECT_TRUE(dag.reparentNode(node("pCubeShape1"), node("pPlane1")));
    EXPECT_TRUE(dag.deleteNode(node("pCube1")));
    ASSERT_TRUE(dag.doIt());
    EXPECT_EQ(eval("objExists pCube1"), "0");
    EXPECT_EQ(eval("listRelatives -c pPlane1"), "pPlaneShape1 pCubeShape1");
    ASSERT_TRUE(dag.undoIt());
    EXPECT_EQ(eval("listRelatives -c pCube1"), "pCubeShape1");
    EXPECT_EQ(eval("listRelatives -c pPlane1"), "pPlaneShape1");
}

TEST_F(mayagraph, PlugsAddressArrayElementsChildrenAndFloat3Data) {
    eval("polyPlane -sx 1 -sy 1");
    MPlug pnts = plug("pPlaneShape1", "pnts");
    EXPECT_TRUE(pnts.isArray());
    EXPECT_EQ(pnts.numElements(), 0u);
    MFnNumericData data;
    MObject value = data.create(MFnNumericData::k3Float);
    data.setData(0, 0, 0);
    MPlug element = pnts.elementByLogicalIndex(3);
    ASSERT_TRUE(element.setValue(value));
    data.setData(1, 2, 3);
    ASSERT_TRUE(pnts.elementByLogicalIndex(1).setValue(value));
    EXPECT_EQ(pnts.numElements(), 2u);
    EXPECT_EQ(pnts.elementByPhysicalIndex(0).logicalIndex(), 1u);
    EXPECT_EQ(pnts.elementByPhysicalIndex(1).logicalIndex(), 3u);
    EXPECT_EQ(element.numChildren(), 3u);
    EXPECT_EQ(element.child(1).asDouble(), 0.0);
    EXPECT_EQ(pnts.elementByLogicalIndex(1).child(2).asDouble(), 3.0);
    MObject read;
    ASSERT_TRUE(pnts.elementByLogicalIndex(1).getValue(read));
    float x = 0, y = 0, z = 0;
    MFnNumericData(read).getData(x, y, z);
    EXPECT_EQ(y, 2.0f);
    EXPECT_FALSE(plug("pPlaneShape1", "inMesh").isConnected());
    EXPECT_EQ(pnts.attribute().apiType(), MFn::kNumericAttribute);
}

TEST_F(mayagraph, ADuplicatedShapeComesUnderANewTransformAndIntermediateShapesAreSkipped) {
    eval("polyPlane -sx 1 -sy 1");
    eval("setAttr pPlaneShape1.pnts[0] 0 1 0");
    MObject transform = MFnDagNode(node("pPlaneShape1")).duplicate();
    MFnDagNode copy(transform);
    EXPECT_EQ(std::string(copy.name().asChar()), "pPlane2");
    EXPECT_EQ(eval("listRelatives -p pPlane2"), "");
    EXPECT_EQ(eval("pointPosition pPlane2.vtx[0]"), "-0.5 0 0.5");  // without the tweak
    EXPECT_EQ(eval("pointPosition pPlane1.vtx[0]"), "-0.5 1 0.5");

    MObject copyShape = copy.child(0);
    MDagModifier dag;
    dag.reparentNode(copyShape, node("pPlane1"));
    ASSERT_TRUE(dag.doIt());
    MFnDagNode(copyShape).setIntermediateObject(true);
    EXPECT_EQ(eval("listRelatives -c pPlane1"), "pPlaneShape1 pPlaneShape2");
    // The first non-intermediate shape answers for the transform, whichever comes first.
    eval("select -r pPlane1");
    EXPECT_EQ(eval("polyEvaluate -v"), "4");
    EXPECT_EQ(eval("pointPosition pPlane1.vtx[0]"), "-0.5 1 0.5");
}

TEST_F(mayagraph, HistoryMelMovesTweaksIntoANodeAndDeleteHistoryBakesTheOutput) {
    struct Case {
        const char* name;
        bool history;
        const char* listHistory;
    };
    const Case cases[] = {{"history on", true, "pPlaneShape1 polyMoveVertex1"},
                          {"history off", false, "pPlaneShape1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mayasim::resetScene();
        eval(std::string("constructionHistory -tgl ") + (c.history ? "on" : "off"));
        EXPECT_EQ(eval("constructionHistory -q -tgl"), c.history ? "1" : "0");
        eval("polyPlane -sx 1 -sy 1");
        eval("setAttr pPlaneShape1.pnts[2] 0 1 0");
        const size_t steps = mayasim::undoIndex();
        eval("polyMoveVertex pPlane1.vtx[0]");
        EXPECT_EQ(mayasim::undoIndex(), steps + 1);
        EXPECT_EQ(mayasim::undoStepNames().back(), "polyMoveVertex pPlane1.vtx[0]");
        EXPECT_EQ(eval("getAttr pPlaneShape1.pnts[2]"), "0 0 0");
        EXPECT_EQ(eval("pointPosition pPlane1.vtx[2]"), "-0.5 1 -0.5");
        EXPECT_EQ(eval("listHistory pPlane1"), c.listHistory);
        eval("undo");
        EXPECT_EQ(eval("getAttr pPlaneShape1.pnts[2]"), "0 1 0");
        EXPECT_EQ(eval("pointPosition pPlane1.vtx[2]"), "-0.5 1 -0.5");
        EXPECT_EQ(eval("listHistory pPlane1"), "pPlaneShape1");
        eval("redo");
        EXPECT_EQ(eval("pointPosition pPlane1.vtx[2]"), "-0.5 1 -0.5");
    }
    eval("constructionHistory -tgl on");
    eval("delete -ch pPlane1");
    EXPECT_EQ(eval("listHistory pPlane1"), "pPlaneShape1");
    EXPECT_EQ(eval("pointPosition pPlane1.vtx[2]"), "-0.5 1 -0.5");

    eval("polyCube -ch 1");
    EXPECT_EQ(eval("listHistory pCube1"), "pCubeShape1 polyCube1");
    eval("delete -ch pCube1");
    EXPECT_EQ(eval("objExists polyCube1"), "0");
    EXPECT_EQ(faces("pCube1"), 6);
    EXPECT_EQ(mayasim::undoStepNames().back(), "delete -ch pCube1");
    eval("undo");
    EXPECT_EQ(eval("listHistory pCube1"), "pCubeShape1 polyCube1");
    eval("redo");
    EXPECT_EQ(eval("listHistory pCube1"), "pCubeShape1");
    EXPECT_EQ(faces("pCube1"), 6);
    EXPECT_TRUE(fails("connectAttr pCube1.nothing pCubeShape1.inMesh"));
    EXPECT_TRUE(fails("disconnectAttr pCube1.tx pCubeShape1.inMesh"));
    // A connection that would close a cycle is refused.
    eval("createNode polySplit; createNode polySplit");
    eval("connectAttr polySplit1.output polySplit2.inputPolymesh");
    EXPECT_TRUE(fails("connectAttr polySplit2.output polySplit1.inputPolymesh"));
    // So is one that closes a longer one, and one from a node that reads nothing into the head of a
    // chain that leads back to it.
    eval("createNode polySplit");
    eval("connectAttr polySplit2.output polySplit3.inputPolymesh");
    EXPECT_TRUE(fails("connectAttr polySplit3.output polySplit1.inputPolymesh"));
    eval("createNode polySplit");
    eval("connectAttr polySplit4.output polySplit1.inputPolymesh");
    EXPECT_TRUE(fails("connectAttr polySplit3.output polySplit4.inputPolymesh"));
    EXPECT_FALSE(fails("connectAttr polySplit3.output pCubeShape1.inMesh"));
}

// Points compared bit for bit: an undo puts back what was there, not what rounds to it.
std::vector<MPoint> objectPoints(const MDagPath& path) {
    MPointArray points;
    MFnMesh(path).getPoints(points, MSpace::kObject);
    return std::vector<MPoint>(&points[0], &points[0] + points.length());
}

bool identical(const std::vector<MPoint>& a, const std::vector<MPoint>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(MPoint)) == 0;
}

// A point edit on a shape with history is kept as a tweak against the input, and input plus tweak
// rounds: vertex 0 of the plane starts at (-0.5, 0, 0.5), and neither 0.9 nor -0.9 comes back exactly
// from its offset. Each command changes the history or a value upstream of the edited shape.
TEST_F(mayagraph, UndoAfterAPointEditPutsTheShapeBackExactlyAndRedoAsItWasDone) {
    struct Case {
        const char* name;
        const char* setUp;    // MEL before the point edit
        const char* command;  // one undo step
        int putBack;          // between the command and its undo, this vertex moved and put back (-1: none)
        int edited = 0;       // the vertex of the point edit
    };
    const Case cases[] = {
        {"vertex deleted", "", "select -r pPlane1.vtx[8]; performPolyDeleteElements", -1},
        {"vertices merged", "", "polyMergeVertex -d 10 pPlane1.vtx[7] pPlane1.vtx[8]", -1},
        {"operation node", "", "polyBevel -offset 0.1 pPlane1.e[11]", -1},
        {"operation node, one of its new vertices put back since", "",
         "polyExtrudeFacet -ltz 0.3 pPlane1.f[3]", 9},
        {"upstream value", "polyBevel -offset 0.1 pPlane1.e[11]", "setAttr polyBevel1.offset 0.2", -1},
        {"upstream value, a point put back since", "polyBevel -offset 0.1 pPlane1.e[11]",
         "setAttr polyBevel1.offset 0.2", 1},
        // The value moves the edited vertex's input: its tweak worked out again from the point put
        // back rounds otherwise than the one the edit left.
        {"upstream value moving the edited vertex, put back since", "polyExtrudeFacet -ltz 0.3 pPlane1.f[3]",
         "setAttr polyExtrudeFace1.localTranslateZ 0.5", 9, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mayasim::resetScene();
        eval("polyPlane -w 1 -h 1 -sx 2 -sy 2 -ch 1");
        if (*c.setUp) eval(c.setUp);
        const MDagPath path = pathOf("pPlaneShape1");
        MFnMesh mesh(path);
        ASSERT_TRUE(mesh.setPoint(c.edited, MPoint(0.9, 0.7071067811865476, -0.9), MSpace::kObject));
        const std::vector<MPoint> before = objectPoints(path);
        ASSERT_EQ(before[c.edited], MPoint(0.9, 0.7071067811865476, -0.9));

        eval(c.command);
        const std::vector<MPoint> after = objectPoints(path);
        if (c.putBack >= 0) {
            MPointArray now;
            mesh.getPoints(now, MSpace::kObject);
            ASSERT_LT(c.putBack, static_cast<int>(now.length()));
            mesh.setPoint(c.putBack, MPoint(0.3, 0.1, 0.7), MSpace::kObject);
            mesh.setPoints(now, MSpace::kObject);
            ASSERT_TRUE(identical(objectPoints(path), after));
        }
        eval("undo");
        EXPECT_TRUE(identical(objectPoints(path), before));
        eval("redo");
        EXPECT_TRUE(identical(objectPoints(path), after));
        eval("undo");
        EXPECT_TRUE(identical(objectPoints(path), before));
    }
}


// The undo of a history's deletion gives the shape back its tweaks as the deletion found them, though
// point edits on the shape since then (put back, under a later operation that is undone too) left
// tweaks of their own: the next evaluation of the history keeps the edited point.
TEST_F(mayagraph, UndoOfAHistoryDeletionGivesBackItsTweaksOverThoseOfLaterPointEdits) {
    eval("polyPlane -w 1 -h 1 -sx 2 -sy 2 -ch 1");
    const MDagPath path = pathOf("pPlaneShape1");
    MFnMesh mesh(path);
    ASSERT_TRUE(mesh.setPoint(0, MPoint(0.9, 0.7071067811865476, -0.9), MSpace::kObject));
    const std::vector<MPoint> before = objectPoints(path);

    eval("delete -ch pPlane1");
    eval("polyExtrudeFacet -ltz 0.3 pPlane1.f[3]");
    MPointArray now;
    mesh.getPoints(now, MSpace::kObject);
    mesh.setPoint(0, MPoint(0.3, 0.1, 0.7), MSpace::kObject);
    mesh.setPoints(now, MSpace::kObject);
    eval("undo");
    eval("undo");
    ASSERT_EQ(eval("listHistory pPlane1"), "pPlaneShape1 polyPlane1");
    EXPECT_TRUE(identical(objectPoints(path), before));
    // An operation evaluates the history again; its undo evaluates it without the operation.
    eval("polyBevel -offset 0.1 pPlane1.e[11]");
    eval("undo");
    EXPECT_TRUE(identical(objectPoints(path), before));
    EXPECT_EQ(eval("pointPosition -l pPlane1.vtx[0]"), "0.9 0.707107 -0.9");
}

}  // namespace
