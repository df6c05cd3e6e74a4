// Meshes held by more than one holder (a shape and its node's output, mesh data handed out or taken in,
// a duplicate, an undo step): a change through one holder never shows through another, while an
// instance's shape and its source still change together. A dead node releases its meshes once no step
// of the undo queue can bring it back (the steps that held it were cut off, or the queue was flushed).
#include <maya/MDagModifier.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MFnMesh.h>
#include <maya/MPlug.h>
#include <maya/MPoint.h>
#include <maya/MPointArray.h>
#include <mayasim/operations.h>

#include <algorithm>
#include <functional>
#include <sstream>

#include "../scene/scene_test_support.h"

using scenetest::SceneTest;

namespace {

void mel(const std::string& text) {
    EXPECT_TRUE(mayasim::executeUserCommand(text)) << text;
}

class meshsharing : public SceneTest {
  protected:
    static MPlug plug(const std::string& nodeName, const std::string& attr) {
        MSelectionList list;
        MObject o;
        EXPECT_TRUE(list.add(nodeName.c_str())) << nodeName;
        list.getDependNode(0, o);
        return MFnDependencyNode(o).findPlug(attr.c_str());
    }
    static MObject meshValue(const std::string& nodeName, const std::string& attr) {
        MObject data;
        EXPECT_TRUE(plug(nodeName, attr).getValue(data)) << nodeName << "." << attr;
        return data;
    }
    static double y(MFnMesh&& mesh, int v) {
        MPoint p;
        mesh.getPoint(v, p);
        return p.y;
    }
    static double shapeY(const std::string& name, int v) { return y(MFnMesh(pathOf(name)), v); }
    static void raise(MFnMesh&& mesh, int v, double by) {
        MPoint p;
        mesh.getPoint(v, p);
        p.y += by;
        EXPECT_TRUE(mesh.setPoint(v, p));
    }
};

// Each case makes two holders of one mesh, changes it through the first and reads both: the changed
// holder moved its vertex 0 by 1, the other did not.
TEST_F(meshsharing, AChangeThroughOneHolderLeavesTheOtherAsItWas) {
    struct Case {
        const char* name;
        std::function<void()> make;    // two holders of one mesh
        std::function<void()> change;  // raises vertex 0 through the first
        std::function<double()> first, second;
    };
    MObject data;
    const Case cases[] = {
        {"a shape and its node's output",
         [] {
             mel("polyPlane -sx 2 -sy 2 -ch 1 -n p");
             mel("polySplit -ep 1 0.5 -ep 3 0.5 p");
         },
         [] { raise(MFnMesh(pathOf("p")), 0, 1); }, [] { return shapeY("p", 0); },
         [] { return y(MFnMesh(meshValue("polySplit1", "output")), 0); }},
        {"mesh data handed out and the shape, changing the shape",
         [&data] {
             mel("polyPlane -sx 2 -sy 2 -n p");
             data = meshValue("pShape", "outMesh");
         },
         [] { raise(MFnMesh(pathOf("p")), 0, 1); }, [] { return shapeY("p", 0); },
         [&data] { return y(MFnMesh(data), 0); }},
        {"mesh data handed out and the shape, changing the data",
         [&data] {
             mel("polyPlane -sx 2 -sy 2 -n p");
             data = meshValue("pShape", "outMesh");
         },
         [&data] { raise(MFnMesh(data), 0, 1); }, [&data] { return y(MFnMesh(data), 0); },
         [] { return shapeY("p", 0); }},
        {"mesh data taken in by a shape, changing the data",
         [&data] {
             mel("polyPlane -sx 2 -sy 2 -n p; polyPlane -sx 2 -sy 2 -n q");
             data = meshValue("qShape", "outMesh");
             EXPECT_TRUE(plug("pShape", "outMesh").setValue(data));
         },
         [&data] { raise(MFnMesh(data), 0, 1); }, [&data] { return y(MFnMesh(data), 0); },
         [] { return shapeY("p", 0); }},
        {"a duplicate and its source",
         [] { mel("polyPlane -sx 2 -sy 2 -n p; duplicate p"); },
         [] { raise(MFnMesh(pathOf("p1")), 0, 1); }, [] { return shapeY("p1", 0); },
         [] { return shapeY("p", 0); }},
        {"a source and its duplicate, moved by MEL",
         [] { mel("polyPlane -sx 2 -sy 2 -n p; duplicate p"); },
         [] { mel("move -r 0 1 0 p.vtx[0]"); }, [] { return shapeY("p", 0); },
         [] { return shapeY("p1", 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mayasim::resetScene();
        c.make();
        const double was = c.second();
        ASSERT_EQ(c.first(), was);
        c.change();
        EXPECT_EQ(c.first(), was + 1);
        EXPECT_EQ(c.second(), was);
    }
}

TEST_F(meshsharing, UndoOfAnInPlaceSplitBringsBackTheMeshAfterLaterEdits) {
    eval("constructionHistory -tgl off");
    eval("polyPlane -sx 2 -sy 2 -n p");
    const double was = shapeY("p", 0);
    eval("polySplit -ep 1 0.5 -ep 3 0.5 p");
    EXPECT_EQ(eval("polyEvaluate -f p"), "5");
    // An edit outside the undo queue changes the shape's mesh, which the split's steps share.
    raise(MFnMesh(pathOf("p")), 0, 1);
    eval("undo");
    EXPECT_EQ(eval("polyEvaluate -f p"), "4");
    EXPECT_EQ(shapeY("p", 0), was);
    eval("redo");
    EXPECT_EQ(eval("polyEvaluate -f p"), "5");
    EXPECT_EQ(shapeY("p", 0), was);
}

TEST_F(meshsharing, AnInstanceAndItsSourceChangeTogetherAfterTheirMeshWasHandedOut) {
    eval("polyPlane -sx 2 -sy 2 -n p");
    const std::string i = eval("instance p");
    const double was = shapeY("p", 0);
    MObject data = meshValue("pShape", "outMesh");
    raise(MFnMesh(pathOf(i)), 0, 1);
    EXPECT_EQ(shapeY(i, 0), was + 1);
    EXPECT_EQ(shapeY("p", 0), was + 1);
    EXPECT_EQ(y(MFnMesh(data), 0), was);
}

TEST_F(meshsharing, ANodeBroughtBackAfterTheFlushReleasedItsMeshHasAnEmptyOne) {
    eval("polyPlane -sx 2 -sy 2 -n p");
    MDagModifier modifier;
    ASSERT_TRUE(modifier.deleteNode(pathOf("p").node()));
    ASSERT_TRUE(modifier.doIt());
    // Still restorable by the queue: the mesh stays.
    eval("polyPlane -sx 1 -sy 1 -n q; delete q; undo");
    EXPECT_EQ(eval("polyEvaluate -f q"), "1");
    eval("undoInfo -fl");
    // Only a modifier kept outside the queue can bring p back now.
    ASSERT_TRUE(modifier.undoIt());
    EXPECT_EQ(eval("polyEvaluate -v p"), "0");
    EXPECT_EQ(eval("polyEvaluate -f q"), "1");
}

// Each case's commands run one by one as the user's; then `select -clear` cuts off what could be redone.
// A node whose every holding step went is released at once; one that a step left in the queue can
// still bring back stays whole, and `check` (undo and redo from there) shows it does.
TEST_F(meshsharing, ADeadNodeIsReleasedOnceNoStepLeftCanBringItBack) {
    struct Case {
        const char* name;
        const char* commands;
        bool released;
        const char* check;  // MEL answering `expected` after the cut
        const char* expected;
    } cases[] = {
        {"a creation undone", "createNode polyMoveVertex -n a; undo", true, "objExists a", "0"},
        {"an operation node undone", "polyExtrudeFacet pCube1.f[1]; undo", true,
         "undo; undo; redo; redo; polyEvaluate -f pCube1", "6"},
        {"a merge node undone", "polyPlane -sx 2 -sy 2 -n m; polyMergeVertex -d 2 -ch 1 m.vtx[0:1]; undo", true,
         "polyEvaluate -v m", "9"},
        {"created, deleted, both undone", "createNode polyMoveVertex -n a; delete a; undo; undo", true,
         "polyEvaluate -f pCube1", "6"},
        {"deleted, the delete kept", "polyPlane -sx 1 -sy 1 -n a; delete a", false,
         "undo; undo; polyEvaluate -f a", "1"},
        {"created, the delete undone and cut", "createNode polyMoveVertex -n a; delete a; undo", false,
         "undo; undo; redo; redo; objExists a", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eval("undoInfo -fl; select -clear; delete `ls -type transform -type polyBase`");
        eval("polyCube");
        std::stringstream commands(c.commands);
        for (std::string command; std::getline(commands, command, ';');) mel(command);
        const unsigned long long before = mayasim::releasedNodeCount();
        mel("select -clear");
        EXPECT_EQ(mayasim::releasedNodeCount() > before, c.released);
        EXPECT_EQ(eval(c.check), c.expected);
    }
}

// A node released for good that a modifier outside the queue brings back has none of its old string
// values either.
TEST_F(meshsharing, ANodeBroughtBackAfterItWasReleasedHasNoOldStringValues) {
    eval("polyPlane -sx 1 -sy 1 -n p");
    eval("polyExtrudeFacet -inputCurve curve1 p.f[0]");
    ASSERT_EQ(eval("getAttr polyExtrudeFace1.inputCurve"), "curve1");
    MSelectionList list;
    MObject node;
    ASSERT_TRUE(list.add("polyExtrudeFace1"));
    list.getDependNode(0, node);
    MDagModifier modifier;
    ASSERT_TRUE(modifier.deleteNode(node));
    ASSERT_TRUE(modifier.doIt());
    eval("undoInfo -fl");
    ASSERT_TRUE(modifier.undoIt());
    EXPECT_EQ(eval("getAttr polyExtrudeFace1.inputCurve"), "");
}

// A depth step of a cached extrusion writes the moved points into the node's last output, which the
// shape it feeds holds too. Any other holder taken between steps keeps the points it was given, while
// the shape follows every step.
TEST_F(meshsharing, AHolderOfAnExtrusionsOutputKeepsItsPointsThroughDepthSteps) {
    auto top = [](MFnMesh&& mesh) {
        MPointArray points;
        mesh.getPoints(points);
        double most = -1e9;
        for (unsigned int i = 0; i < points.length(); ++i) most = std::max(most, points[i].y);
        return most;
    };
    MObject data;
    struct Case {
        const char* name;
        std::function<void()> take;
        std::function<double()> held;
    } cases[] = {
        {"mesh data of the node's output", [&data] { data = meshValue("polyExtrudeFace1", "output"); },
         [&] { return top(MFnMesh(data)); }},
        {"mesh data of the shape", [&data] { data = meshValue("pShape", "outMesh"); },
         [&] { return top(MFnMesh(data)); }},
        {"a duplicate of the shape", [] { mel("duplicate p"); }, [&] { return top(MFnMesh(pathOf("p1"))); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mayasim::resetScene();
        mel("polyPlane -w 1 -h 1 -sx 2 -sy 2 -n p");
        mel("polyExtrudeFacet -ltz 0 p.f[0]");
        mel("setAttr polyExtrudeFace1.caching 1");
        mel("setAttr polyExtrudeFace1.localTranslateZ 1");
        EXPECT_DOUBLE_EQ(top(MFnMesh(pathOf("p"))), 1);
        c.take();
        for (double depth : {2.0, 3.0}) {
            mel("setAttr polyExtrudeFace1.localTranslateZ " + std::to_string(depth));
            EXPECT_DOUBLE_EQ(top(MFnMesh(pathOf("p"))), depth);
            EXPECT_DOUBLE_EQ(c.held(), 1);
        }
        EXPECT_EQ(mayasim::operationTopologyBuilds("polyExtrudeFace1"), 1u);
    }
}

// A node put into the history of a shape without history takes the shape's mesh as its input, shared.
// Once the insertion is undone the shape holds that mesh again; an edit of the shape then must not
// reach the node's input, which the redo computes from.
TEST_F(meshsharing, AnEditAfterAnUndoneInsertionLeavesTheNodesInputAsItWas) {
    const std::pair<const char*, const char*> cases[] = {
        {"polyMergeVertex -d 0.0001 -ch 1 p.vtx[0:1]", "polyMergeVert1"},
        {"polySplit -ep 1 0.5 -ep 3 0.5 p", nullptr},  // its node shows no input plug
        {"polyExtrudeFacet -ltz 1 p.f[3]", "polyExtrudeFace1"},
    };
    for (const auto& [command, node] : cases) {
        SCOPED_TRACE(command);
        mayasim::resetScene();
        mel("polyPlane -sx 2 -sy 2 -n p");
        mel(command);
        mel("undo");
        raise(MFnMesh(pathOf("p")), 0, 1);
        EXPECT_EQ(shapeY("p", 0), 1);
        mel("redo");
        if (node) {
            EXPECT_EQ(y(MFnMesh(meshValue(node, "inputPolymesh")), 0), 0);
        }
        EXPECT_EQ(shapeY("p", 0), 0);
    }
}

}  // namespace
