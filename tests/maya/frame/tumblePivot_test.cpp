// The tumble pivot that follows the selection: the centre of the selection's world-space box on every
// perspective camera, user-made ones included, and never on the orthographic ones.
#include <gtest/gtest.h>

#include <maya/MBoundingBox.h>
#include <maya/MFnCamera.h>
#include <maya/MFnDagNode.h>
#include <maya/MFnSingleIndexedComponent.h>
#include <maya/MGlobal.h>
#include <maya/MItMeshEdge.h>
#include <maya/MItMeshPolygon.h>
#include <maya/MItMeshVertex.h>
#include <maya/MItSelectionList.h>
#include <maya/MPointArray.h>
#include <maya/MSelectionList.h>

#include <sstream>
#include <string>
#include <vector>

#include "../support/sceneHostTest.h"
#include "frame/eventCallbacks.h"
#include "frame/tumblePivot.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"

namespace {

class frame_TumblePivot : public testsupport::SceneHostTest {
  protected:
    frame_TumblePivot() : SceneHostTest("tumblePivot", true) {}

    // A pivot no selection gives, so that every camera the walk reaches shows a change.
    void markPivots() {
        for (const char* camera : {"perspShape", "topShape", "frontShape", "sideShape", "userCamShape"})
            eval(std::string("setAttr ") + camera + ".tumblePivot 9 9 9");
    }
    std::string pivotOf(const char* camera) {
        return eval(std::string("getAttr ") + camera + ".tumblePivot");
    }
    // The items named, separated by spaces.
    static MSelectionList selectionOf(const char* items) {
        MSelectionList list;
        std::istringstream names(items);
        for (std::string name; names >> name;) EXPECT_TRUE(list.add(name.c_str())) << name;
        return list;
    }

    void SetUp() override {
        SceneHostTest::SetUp();
        // A cube of side 2 at (10, 0, 0) and a 4 x 4 plane of 2 x 2 faces at the origin, both moved
        // through their transforms so that world space differs from object space.
        eval("polyCube -w 2 -h 2 -d 2");
        eval("move -r 10 0 0 pCube1");
        eval("polyPlane -w 4 -h 4 -sx 2 -sy 2");
        eval("move -r 0 1 0 pPlane1");
        eval("createNode camera -n userCamShape");
        eval("select -cl");
    }
    void TearDown() override {
        gOptionTable[zemOptionSlot::tumblePivotOnSelChange].intValue = 0;
        SceneHostTest::TearDown();
    }
};

TEST_F(frame_TumblePivot, TheCentreOfTheWorldBoxGoesToEveryPerspectiveCamera) {
    struct Case {
        const char* selection;  // MEL that selects; empty selects nothing
        const char* centre;     // getAttr's answer on the perspective cameras
    } cases[] = {
        {"select -r pPlane1.vtx[8]", "2 1 -2"},                            // exactly the vertex
        {"select -r pPlane1.e[0]", "-1 1 2"},                              // the edge's midpoint
        {"select -r pPlane1.f[0]", "-1 1 1"},                              // the face's corners
        {"select -r pPlane1.vtx[0] pCube1", "4.5 0 0.5"},                  // vertex and the cube's box
        {"select -r pPlane1.vtx[0] pPlane1.e[11] pPlane1.f[3]", "0 1 0"},  // all three passes
        {"select -cl", "0 0 0"},                                           // empty: the origin
    };
    for (const Case& c : cases) {
        markPivots();
        eval(c.selection);
        MSelectionList selection;
        MGlobal::getActiveSelectionList(selection);
        setTumblePivotToSelection(selection);
        EXPECT_EQ(pivotOf("perspShape"), c.centre) << c.selection;
        EXPECT_EQ(pivotOf("userCamShape"), c.centre) << c.selection;
        for (const char* ortho : {"topShape", "frontShape", "sideShape"})
            EXPECT_EQ(pivotOf(ortho), "9 9 9") << c.selection << " " << ortho;
    }
}

// The box as a walk of every selected element finds it, one MBoundingBox::expand per point: large
// selections read the mesh's arrays instead, and must land on exactly the same pivot.
MPoint walkedCentre(const MSelectionList& selection) {
    MBoundingBox box;
    MDagPath path;
    MObject component;
    for (MItSelectionList item(selection, MFn::kMeshVertComponent); !item.isDone(); item.next()) {
        item.getDagPath(path, component);
        for (MItMeshVertex v(path, component); !v.isDone(); v.next()) box.expand(v.position(MSpace::kWorld));
    }
    for (MItSelectionList item(selection, MFn::kMeshEdgeComponent); !item.isDone(); item.next()) {
        item.getDagPath(path, component);
        for (MItMeshEdge e(path, component); !e.isDone(); e.next()) {
            box.expand(e.point(0, MSpace::kWorld));
            box.expand(e.point(1, MSpace::kWorld));
        }
    }
    MPointArray corners;
    for (MItSelectionList item(selection, MFn::kMeshPolygonComponent); !item.isDone(); item.next()) {
        item.getDagPath(path, component);
        for (MItMeshPolygon f(path, component); !f.isDone(); f.next()) {
            f.getPoints(corners, MSpace::kWorld);
            for (unsigned int i = 0; i < corners.length(); ++i) box.expand(corners[i]);
        }
    }
    for (MItSelectionList item(selection, MFn::kTransform); !item.isDone(); item.next()) {
        if (item.hasComponents()) continue;
        item.getDagPath(path);
        MBoundingBox objectBox = MFnDagNode(path).boundingBox();
        objectBox.transformUsing(path.inclusiveMatrix());
        box.expand(objectBox);
    }
    return box.center();
}

// Faces listed in the order given, as a selection made face by face keeps them.
MSelectionList facesInOrder(const MDagPath& mesh, const std::vector<int>& faces) {
    MFnSingleIndexedComponent made;
    MObject component = made.create(MFn::kMeshPolygonComponent);
    for (int f : faces) made.addElement(f);
    MSelectionList list;
    list.add(mesh, component);
    return list;
}

TEST_F(frame_TumblePivot, LargeAndSmallSelectionsLandExactlyWhereTheWalkDoes) {
    // A sphere turned, stretched and moved, so that no world coordinate is a round number.
    eval("polySphere -r 1.7 -sx 20 -sy 20");
    eval("setAttr pSphere1.rotate 17 33 -8; setAttr pSphere1.scale 1.3 0.7 2.1; setAttr pSphere1.translate 3.1 -2.2 0.4");
    const MDagPath sphere = shapeOf("pSphere1");
    std::vector<int> descending;  // a quarter of the 400 faces, last first
    for (int f = 399; f >= 300; --f) descending.push_back(f);
    const struct Case {
        const char* what;
        MSelectionList selection;
    } cases[] = {
        {"every vertex", selectionOf("pSphere1.vtx[*]")},
        {"a quarter of the vertices", selectionOf("pSphere1.vtx[150:249]")},
        {"two vertices", selectionOf("pSphere1.vtx[3] pSphere1.vtx[200]")},
        {"every face", selectionOf("pSphere1.f[*]")},
        {"a quarter of the faces, last first", facesInOrder(sphere, descending)},
        {"two faces", facesInOrder(sphere, {77, 5})},
        {"every edge", selectionOf("pSphere1.e[*]")},
        {"many vertices, a few faces and a whole cube", selectionOf("pSphere1.vtx[0:200] pSphere1.f[0:2] pCube1")},
    };
    for (const Case& c : cases) {
        setTumblePivotToSelection(c.selection);
        const MPoint expected = walkedCentre(c.selection);
        const MPoint pivot = MFnCamera(shapeOf("persp")).tumblePivot();
        EXPECT_EQ(pivot.x, expected.x) << c.what;
        EXPECT_EQ(pivot.y, expected.y) << c.what;
        EXPECT_EQ(pivot.z, expected.z) << c.what;
    }
}

TEST_F(frame_TumblePivot, FollowsSelectionChangesOnlyWhileTheOptionIsOn) {
    for (int on : {0, 1}) {
        markPivots();
        gOptionTable[zemOptionSlot::tumblePivotOnSelChange].intValue = on;
        eval("select -r pCube1");
        onActiveListModified(nullptr);
        EXPECT_EQ(pivotOf("perspShape"), on ? "10 0 0" : "9 9 9");
    }
}

}  // namespace
