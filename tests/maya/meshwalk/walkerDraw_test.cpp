// The walker's geometry: world-space normals, the back-facing rule against the tracked camera, draw
// points with and without a smooth proxy, and centres.
#include <cmath>

#include "mesh/componentWalker.h"
#include "meshWalkTestSupport.h"

using meshwalk::MeshTest;

namespace {

// Builds small meshes, sets a walker of one component kind on an index, and compares the
// world-space normal, back-facing answer, draw points or centre it returns with hand-worked
// values. A walker stays on its component while the node is rotated, so later checks read the new
// transform through the same walker. The back-facing checks also depend on which panel is tracked,
// so the order of the rotate and trackView calls matters.
class meshwalk_walkerGeometry : public MeshTest {};

TEST_F(meshwalk_walkerGeometry, NormalsAreInWorldSpaceAndAnEdgeSumsItsFaces) {
    eval("polyPlane -sx 3 -sy 3 -w 3 -h 3");
    MDagPath plane = shapeOf("pPlane1");
    zemComponentWalker edge(kZemEdge, plane), border(kZemEdge, plane), face(kZemFace, plane),
        vertex(kZemVertex, plane);
    edge.setComponentIndex(8);
    border.setComponentIndex(0);
    face.setComponentIndex(4);
    vertex.setComponentIndex(5);
    // Edge 8 joins vertices 5 and 6 inside the plane, so its two faces each add (0, 1, 0) and the
    // sum is not normalised. Border edge 0 has one face and gives length 1.
    EXPECT_TRUE(edge.getComponentNormal().isEquivalent(MVector(0, 2, 0)));
    EXPECT_TRUE(border.getComponentNormal().isEquivalent(MVector(0, 1, 0)));
    EXPECT_TRUE(face.getComponentNormal().isEquivalent(MVector(0, 1, 0)));
    EXPECT_TRUE(vertex.getComponentNormal().isEquivalent(MVector(0, 1, 0)));
    // Turning 90 degrees about x takes +y to +z. The cosine of 90 degrees is not exactly 0 in
    // floating point, hence the explicit tolerance below.
    eval("setAttr pPlane1.rotateX 90");
    EXPECT_TRUE(edge.getComponentNormal().isEquivalent(MVector(0, 0, 2), 1e-9));
    EXPECT_TRUE(face.getComponentNormal().isEquivalent(MVector(0, 0, 1), 1e-9));
    EXPECT_TRUE(vertex.getComponentNormal().isEquivalent(MVector(0, 0, 1), 1e-9));
}

TEST_F(meshwalk_walkerGeometry, BackFacingComparesWithTheTrackedCamerasViewDirection) {
    eval("polyPlane -sx 1 -sy 1");
    MDagPath plane = shapeOf("pPlane1");
    zemComponentWalker face(kZemFace, plane), edge(kZemEdge, plane), vertex(kZemVertex, plane);
    face.setComponentIndex(0);
    edge.setComponentIndex(0);
    vertex.setComponentIndex(0);
    // No tracked view: nothing faces away.
    eval("setAttr pPlane1.rotateX 180");
    EXPECT_FALSE(face.isBackFacing());

    trackView("modelPanel1");  // top: looking down -y
    // The half turn points the normal along -y, the same way the top camera looks, so their dot
    // product is positive.
    EXPECT_TRUE(face.isBackFacing());
    EXPECT_TRUE(edge.isBackFacing());
    EXPECT_TRUE(vertex.isBackFacing());
    eval("setAttr pPlane1.rotateX 0");
    EXPECT_FALSE(face.isBackFacing());
    EXPECT_FALSE(edge.isBackFacing());
    EXPECT_FALSE(vertex.isBackFacing());
    // Edge-on (normals along +y, the front view along -z) counts as facing away.
    trackView("modelPanel3");
    // Here the dot product is 0, so the rule has to include zero: a strict "greater than" would
    // fail these three checks.
    EXPECT_TRUE(face.isBackFacing());
    EXPECT_TRUE(edge.isBackFacing());
    EXPECT_TRUE(vertex.isBackFacing());
    // A walker of an unknown kind has a zero normal, whose dot product is 0 as well. It must still
    // answer false, so the edge-on rule may not be applied to it.
    zemComponentWalker none(540, plane);
    EXPECT_FALSE(none.isBackFacing());
}

TEST_F(meshwalk_walkerGeometry, DrawPointsByKind) {
    eval("polyPlane -sx 3 -sy 3 -w 3 -h 3");
    eval("move 10 0 0 pPlane1");
    MDagPath plane = shapeOf("pPlane1");
    MPointArray points;
    MIntArray ids;

    zemComponentWalker face(kZemFace, plane);
    face.setComponentIndex(4);  // vertices 5, 6, 10, 9
    points.append(MPoint(99, 99, 99));
    ASSERT_TRUE(face.getComponentDrawPoints(points, &ids, true));
    EXPECT_EQ(points.length(), 6u);  // replaced, not appended
    // The quad comes as two triangles fanned from vertex 5, with an id for each of the six points.
    // With false it gives the four corners and empties the ids.
    EXPECT_EQ(ints(ids), (std::vector<int>{5, 6, 10, 5, 10, 9}));
    ASSERT_TRUE(face.getComponentDrawPoints(points, &ids, false));
    ASSERT_EQ(points.length(), 4u);
    EXPECT_EQ(ids.length(), 0u);
    EXPECT_TRUE(points[0].isEquivalent(MPoint(9.5, 0, 0.5)));

    zemComponentWalker edge(kZemEdge, plane);
    edge.setComponentIndex(8);
    points.clear();
    points.append(MPoint(99, 99, 99));
    ASSERT_TRUE(edge.getComponentDrawPoints(points, &ids, false));
    ASSERT_EQ(points.length(), 3u);  // appended
    EXPECT_TRUE(points[1].isEquivalent(MPoint(9.5, 0, 0.5)));
    EXPECT_TRUE(points[2].isEquivalent(MPoint(10.5, 0, 0.5)));
    EXPECT_EQ(ints(ids), (std::vector<int>{5, 6}));

    zemComponentWalker vertex(kZemVertex, plane);
    vertex.setComponentIndex(6);
    points.clear();
    ASSERT_TRUE(vertex.getComponentDrawPoints(points, &ids, false));
    ASSERT_EQ(points.length(), 1u);
    EXPECT_TRUE(points[0].isEquivalent(MPoint(10.5, 0, 0.5)));
    EXPECT_EQ(ints(ids), (std::vector<int>{6}));

    // Lone points without edges have nothing to draw.
    MDagPath lone = mesh({0, 0, 0, 1, 0, 0}, {}, {});
    zemComponentWalker loneVertex(kZemVertex, lone);
    loneVertex.setComponentIndex(1);
    points.clear();
    points.append(MPoint(1, 2, 3));
    ids.clear();
    ids.append(7);
    // A failed call leaves both outputs as they were, so the one point and the id 7 put in
    // beforehand must survive.
    EXPECT_FALSE(loneVertex.getComponentDrawPoints(points, &ids, true));
    EXPECT_EQ(points.length(), 1u);
    EXPECT_EQ(ints(ids), (std::vector<int>{7}));
}

TEST_F(meshwalk_walkerGeometry, CentresAverageTheTriangleCorners) {
    // A trapezoid: the centre counts the corners the two triangles share twice.
    MDagPath trapezoid = mesh({0, 0, 0, 4, 0, 0, 3, 1, 0, 0, 1, 0}, {4}, {0, 1, 2, 3});
    zemComponentWalker face(kZemFace, trapezoid);
    face.setComponentIndex(0);
    MPoint centre(5, 5, 5);
    face.componentCenter(centre);
    // The triangles 0-1-2 and 0-2-3 give x = (0 + 4 + 3 + 0 + 3 + 0) / 6 and y = 3 / 6. A plain
    // average of the four corners would give x = 1.75.
    EXPECT_TRUE(centre.isEquivalent(MPoint(10.0 / 6, 0.5, 0)));
    zemComponentWalker edge(kZemEdge, trapezoid);
    edge.setComponentIndex(0);
    edge.componentCenter(centre);
    EXPECT_TRUE(centre.isEquivalent(MPoint(2, 0, 0)));
    MDagPath lone = mesh({1, 1, 1}, {}, {});
    zemComponentWalker nothing(kZemVertex, lone);
    nothing.setComponentIndex(0);
    // The vertex lies at (1, 1, 1) but has no edges, so the centre becomes the origin instead of
    // keeping the previous (2, 0, 0).
    nothing.componentCenter(centre);
    EXPECT_EQ(centre, MPoint(0, 0, 0));
}

}  // namespace
