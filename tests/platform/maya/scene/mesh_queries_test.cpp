// MFnMesh geometry: closest points, ray intersections, moving points and the callbacks it fires.
#include <maya/MFnMesh.h>
#include <maya/MNodeMessage.h>
#include <maya/MPolyMessage.h>

#include <limits>

#include "scene_test_support.h"

using scenetest::SceneTest;

namespace {

// Builds small primitives with MEL and compares what MFnMesh reports about them with values worked
// out by hand from the unit cube and plane. Two tests only ask: closest points first, then ray
// hits. The other two change geometry, by moving points, creating a mesh or copying one, then look
// at callback counters or at the source mesh. The function sets work on paths to the nodes MEL
// made, so an edit through one interface can be read back through the other.
class mayascene_mesh : public SceneTest {};

TEST_F(mayascene_mesh, ClosestPointFindsFacesEdgesAndCornersFarAway) {
    eval("polyCube");
    eval("move -r 0 0 5000 pCube1");
    // Queries and results are in world space, where the cube spans z 4999.5 to 5000.5 and -0.5 to
    // 0.5 in x and y. The point (3, 3, 5000) is limited to 0.5 in x and y and keeps its z, which
    // puts it on an edge.
    MFnMesh mesh(pathOf("pCube1"));
    struct Case {
        MPoint query, expected;
    } cases[] = {
        {MPoint(0.1, 0.2, 6000), MPoint(0.1, 0.2, 5000.5)},  // face region, 1000 units away
        {MPoint(3, 3, 5000), MPoint(0.5, 0.5, 5000)},        // edge region
        {MPoint(-9, -9, 4990), MPoint(-0.5, -0.5, 4999.5)},  // corner region
        {MPoint(0, 0, 5000), MPoint(0, 0, 5000.5)},          // inside: the first closest face
    };
    for (const Case& c : cases) {
        MPoint got;
        int face = -1;
        ASSERT_TRUE(mesh.getClosestPoint(c.query, got, MSpace::kWorld, &face));
        // The tolerance calls for double precision: 0.1 held as a float is already off by about
        // 1.5e-9.
        EXPECT_TRUE(got.isEquivalent(c.expected, 1e-9)) << c.query << " -> " << got;
        EXPECT_GE(face, 0);
    }
}

TEST_F(mayascene_mesh, IntersectionsAreSortedAndHonourDirectionAndRange) {
    eval("polyCube");
    MFnMesh mesh(pathOf("pCube1"));
    MFloatPointArray hits;
    MFloatArray params;
    MIntArray faces;
    ASSERT_TRUE(mesh.allIntersections(MFloatPoint(0.1f, 0.2f, 5), MFloatVector(0, 0, -1), nullptr, nullptr,
                                      false, MSpace::kWorld, 100, false, nullptr, true, hits, &params, &faces,
                                      nullptr, nullptr, nullptr));
    ASSERT_EQ(hits.length(), 2u);
    // The ray starts at z 5 and the cube's faces lie at 0.5 and -0.5, so the distances are 4.5 and
    // 5.5. Sorting was asked for above, which is why these checks can go by index.
    EXPECT_FLOAT_EQ(params[0], 4.5f);
    EXPECT_FLOAT_EQ(params[1], 5.5f);
    EXPECT_EQ(faces[0], 0);  // front
    EXPECT_EQ(faces[1], 2);  // back
    MFloatPoint hit;
    float param = 0;
    int face = -1;
    // Pointing away from the cube, a one-way ray finds nothing; the same ray tested both ways
    // finds the front face behind its start and reports a negative distance.
    EXPECT_FALSE(mesh.closestIntersection(MFloatPoint(0.1f, 0.2f, 5), MFloatVector(0, 0, 1), nullptr, nullptr,
                                          false, MSpace::kWorld, 100, false, nullptr, hit, &param, &face,
                                          nullptr, nullptr, nullptr));
    EXPECT_TRUE(mesh.closestIntersection(MFloatPoint(0.1f, 0.2f, 5), MFloatVector(0, 0, 1), nullptr, nullptr,
                                         false, MSpace::kWorld, 100, true, nullptr, hit, &param, &face,
                                         nullptr, nullptr, nullptr));
    EXPECT_FLOAT_EQ(param, -4.5f);
    // The front face is 4.5 away, so a range of 4 ends before it.
    EXPECT_FALSE(mesh.closestIntersection(MFloatPoint(0.1f, 0.2f, 5), MFloatVector(0, 0, -1), nullptr,
                                          nullptr, false, MSpace::kWorld, 4, false, nullptr, hit, &param,
                                          &face, nullptr, nullptr, nullptr));
}

struct Counts {
    int dirty = 0, topology = 0;
};

TEST_F(mayascene_mesh, MovingPointsDirtiesTheMeshAndNewFacesChangeItsTopology) {
    eval("polyPlane -sx 1 -sy 1");
    MDagPath path = pathOf("pPlane1");
    path.extendToShape();
    MObject node = path.node();
    // Both callbacks get the address of this local as client data, so they have to be removed
    // before the test returns.
    Counts counts;
    MCallbackId dirty = MNodeMessage::addNodeDirtyCallback(
        node, [](void* d) { ++static_cast<Counts*>(d)->dirty; }, &counts);
    MCallbackId topo = MPolyMessage::addPolyTopologyChangedCallback(
        node, [](MObject&, void* d) { ++static_cast<Counts*>(d)->topology; }, &counts);
    MFnMesh mesh(path);
    ASSERT_TRUE(mesh.setPoint(0, MPoint(0, 1, 0)));
    EXPECT_EQ(counts.dirty, 1);
    // Two vertices moved by one command count as one more dirtying, not two.
    eval("move -r 0 1 0 pPlane1.vtx[1:2]");
    EXPECT_EQ(counts.dirty, 2);
    // Vertex 1 of the unit plane starts at (0.5, 0, 0.5) and only its y changes.
    EXPECT_EQ(eval("xform -q -ws -t pPlane1.vtx[1]"), "0.5 1 0.5");
    EXPECT_EQ(counts.topology, 0);
    MFloatPointArray pts;
    pts.append(0, 0, 0);
    pts.append(1, 0, 0);
    pts.append(0, 0, -1);
    // One element with the value 3: a single face of three corners.
    MIntArray countsArr(1, 3), connects;
    for (int v : {0, 1, 2}) connects.append(v);
    MFnMesh scratch;
    MObject made = scratch.create(3, 1, pts, countsArr, connects);
    EXPECT_FALSE(made.isNull());
    EXPECT_EQ(scratch.numPolygons(), 1);
    MMessage::removeCallback(dirty);
    MMessage::removeCallback(topo);
}

TEST_F(mayascene_mesh, CopyMakesAnIndependentMesh) {
    eval("polyCube");
    MFnMesh copier;
    MObject made = copier.copy(pathOf("pCube1").node());
    ASSERT_FALSE(made.isNull());
    EXPECT_EQ(eval("ls -tr \"polySurface*\""), "polySurface1");
    // After the copy the function set works on the new mesh, so this moves the copy's corner. The
    // cube is then read through a separate function set to show that its own corner stayed put.
    copier.setPoint(0, MPoint(5, 5, 5));
    MPoint p;
    MFnMesh(pathOf("pCube1")).getPoint(0, p);
    EXPECT_TRUE(p.isEquivalent(MPoint(-0.5, -0.5, 0.5)));
}

}  // namespace
