// The mesh iterators: component filters, repositioning, neighbours of edges and faces, world space.
#include <maya/MFnMesh.h>
#include <maya/MFnSingleIndexedComponent.h>
#include <maya/MItMeshEdge.h>
#include <maya/MItMeshPolygon.h>
#include <maya/MItMeshVertex.h>

#include "scene_test_support.h"

using scenetest::SceneTest;

namespace {

class mayascene_iterators : public SceneTest {};

TEST_F(mayascene_iterators, ComponentIteratorsVisitTheElementsInTheirOrder) {
    eval("polyPlane -sx 2 -sy 2");
    MFnSingleIndexedComponent fn;
    MObject comp = fn.create(MFn::kMeshPolygonComponent);
    for (int f : {3, 1, 3}) fn.addElement(f);
    std::vector<int> seen;
    for (MItMeshPolygon it(pathOf("pPlane1"), comp); !it.isDone(); it.next()) seen.push_back(it.index());
    EXPECT_EQ(seen, (std::vector<int>{3, 1}));
    // Without a component: all, and count() is the mesh's total either way.
    MItMeshVertex all(pathOf("pPlane1"));
    EXPECT_EQ(all.count(), 9);
    int n = 0;
    for (; !all.isDone(); all.next()) ++n;
    EXPECT_EQ(n, 9);
    MItMeshPolygon filtered(pathOf("pPlane1"), comp);
    EXPECT_EQ(filtered.count(), 4u);
}

TEST_F(mayascene_iterators, SetIndexReportsThePreviousIndexAndRefusesOutOfRange) {
    eval("polyCube");
    MItMeshEdge it(pathOf("pCube1"));
    int prev = -1;
    EXPECT_TRUE(it.setIndex(7, prev));
    EXPECT_EQ(prev, 0);
    EXPECT_EQ(it.index(), 7);
    EXPECT_EQ(it.index(0), 3);
    EXPECT_EQ(it.index(1), 5);
    EXPECT_FALSE(it.setIndex(12, prev));
    EXPECT_EQ(prev, 7);
    EXPECT_EQ(it.index(), 7);
}

TEST_F(mayascene_iterators, EdgeAndFaceNeighbours) {
    eval("polyPlane -sx 2 -sy 2");
    MItMeshEdge edge(pathOf("pPlane1"));
    int prev;
    edge.setIndex(3, prev);  // 1-4, between faces 0 and 1
    MIntArray faces, edges;
    EXPECT_EQ(edge.getConnectedFaces(faces), 2);
    EXPECT_EQ(ints(faces), (std::vector<int>{0, 1}));
    edge.getConnectedEdges(edges);
    // The fan of vertex 1 without edge 3, then the fan of vertex 4 without it.
    EXPECT_EQ(ints(edges), (std::vector<int>{0, 1, 5, 8, 6}));
    EXPECT_FALSE(edge.onBoundary());
    edge.setIndex(0, prev);
    EXPECT_TRUE(edge.onBoundary());

    MItMeshPolygon poly(pathOf("pPlane1"));
    poly.setIndex(0, prev);
    MIntArray pe, pf;
    poly.getEdges(pe);
    EXPECT_EQ(ints(pe), (std::vector<int>{0, 3, 5, 2}));
    poly.getConnectedFaces(pf);
    EXPECT_EQ(ints(pf), (std::vector<int>{1, 2}));
    EXPECT_TRUE(poly.onBoundary());
    MPointArray pts;
    MIntArray ids;
    poly.getTriangles(pts, ids);
    EXPECT_EQ(ints(ids), (std::vector<int>{0, 1, 4, 0, 4, 3}));
    EXPECT_EQ(pts.length(), 6u);
    double area = 0;
    poly.getArea(area);
    EXPECT_NEAR(area, 0.25, 1e-12);
}

TEST_F(mayascene_iterators, WorldSpaceFollowsTheTransform) {
    eval("polyCube");
    eval("setAttr pCube1.translate 10 0 0");
    eval("setAttr pCube1.rotateY 90");
    MItMeshVertex it(pathOf("pCube1"));
    MPoint obj = it.position(MSpace::kObject), world = it.position(MSpace::kWorld);
    EXPECT_TRUE(obj.isEquivalent(MPoint(-0.5, -0.5, 0.5)));
    // A quarter turn about y takes (x, z) to (z, -x).
    EXPECT_TRUE(world.isEquivalent(MPoint(10.5, -0.5, 0.5), 1e-9)) << world;
    MItMeshPolygon face(pathOf("pCube1"));
    MVector n;
    face.getNormal(n, MSpace::kWorld);  // the front face turns to +x
    EXPECT_TRUE(n.isEquivalent(MVector(1, 0, 0), 1e-9)) << n.x << " " << n.y << " " << n.z;
    // The same iterator after the transform moved: the world matrix it keeps between points is taken
    // again.
    eval("setAttr pCube1.translateX 20");
    EXPECT_TRUE(it.position(MSpace::kWorld).isEquivalent(MPoint(20.5, -0.5, 0.5), 1e-9));
}

TEST_F(mayascene_iterators, IteratorsOnMeshDataAndOnDeletedMeshesAreSafe) {
    eval("polyCube");
    MDagPath path = pathOf("pCube1");
    MItMeshVertex it(path);
    eval("delete pCube1");
    MIntArray edges;
    EXPECT_FALSE(it.getConnectedEdges(edges));
    EXPECT_EQ(it.count(), 0);
    EXPECT_FALSE(path.isValid());
    MStatus s;
    MItMeshPolygon none(MObject::kNullObj, &s);
    EXPECT_FALSE(s);
    EXPECT_TRUE(none.isDone());
}

}  // namespace
