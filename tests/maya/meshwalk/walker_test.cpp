// The walker's topology: repositioning by kind, neighbours in the iterators' cyclic orders, the angle
// filter, ordered face vertices and the edge chains around a vertex.
#include <maya/MVectorArray.h>

#include <algorithm>
#include <cmath>

#include "mesh/componentWalker.h"
#include "meshWalkTestSupport.h"

using meshwalk::MeshTest;

namespace {

// A 3 x 3 polyPlane: vertex (i, j) = 4j + i; edges along row j are 7j .. 7j+2, the edges from row j to
// row j+1 are 7j+3 .. 7j+6; face (i, j) = 3j + i. Normals +y.
class meshwalk_walker : public MeshTest {
  protected:
    void SetUp() override {
        MeshTest::SetUp();
        eval("polyPlane -sx 3 -sy 3 -w 3 -h 3");
        plane = shapeOf("pPlane1");
    }
    MDagPath plane;
};

TEST_F(meshwalk_walker, SetComponentIndexMovesOnlyTheIteratorOfItsKind) {
    zemComponentWalker face(kZemFace, plane);
    ASSERT_TRUE(face.setComponentIndex(4));
    EXPECT_EQ(face.polyIter->index(), 4u);
    EXPECT_EQ(face.vertexIter->index(), 0);
    EXPECT_EQ(face.edgeIter->index(), 0);
    ASSERT_TRUE(face.setComponentIndex(7));
    EXPECT_EQ(face.previousIndex, 4);
    EXPECT_FALSE(face.setComponentIndex(9));  // the plane has 9 faces

    zemComponentWalker other(540, plane);
    EXPECT_TRUE(other.setComponentIndex(5));
    EXPECT_EQ(other.polyIter->index(), 0u);
    EXPECT_EQ(other.vertexIter->index(), 0);
    EXPECT_EQ(other.edgeIter->index(), 0);
    MIntArray out;
    out.append(1);
    other.getConnectedComponents(out);
    EXPECT_EQ(out.length(), 0u);
    EXPECT_EQ(other.getComponentNormal(), MVector(0, 0, 0));
}

TEST_F(meshwalk_walker, NeighboursFollowTheCyclicOrders) {
    zemComponentWalker vertex(kZemVertex, plane);
    vertex.setComponentIndex(5);
    MIntArray out;
    vertex.getConnectedComponents(out);
    // Clockwise seen from above, from the lowest edge (4, towards vertex 1).
    EXPECT_EQ(ints(out), (std::vector<int>{1, 4, 9, 6}));

    zemComponentWalker edge(kZemEdge, plane);
    edge.setComponentIndex(8);  // vertex 5 to vertex 6
    edge.getConnectedComponents(out);
    EXPECT_EQ(ints(out), (std::vector<int>{4, 7, 11, 5, 12, 9}));

    // Each corner contributes the four faces around it, the face itself included each time.
    zemComponentWalker face(kZemFace, plane);
    face.setComponentIndex(4);
    face.getConnectedComponents(out);
    ASSERT_EQ(out.length(), 16u);
    EXPECT_EQ(std::count(&out[0], &out[0] + 16, 4), 4);
    EXPECT_EQ(ints(out), (std::vector<int>{0, 3, 4, 1, 1, 4, 5, 2, 4, 7, 8, 5, 3, 6, 7, 4}));
    EXPECT_EQ(face.vertexIter->index(), 9);  // left on the polygon's last vertex
}

TEST_F(meshwalk_walker, AngleFilterAllowsAThousandthOfARadianBeyondTheTolerance) {
    zemComponentWalker vertex(kZemVertex, plane);
    struct Case {
        double tilt, tolerance;
        size_t expected;
    } cases[] = {{0.0, 0.0, 4}, {0.0009, 0.0, 4}, {0.0011, 0.0, 0}, {0.3, 0.3, 4}, {0.31, 0.3, 0}};
    for (const Case& c : cases) {
        MVectorArray directions;
        directions.append(MVector(1, 0, 0));  // no vertex normal lies near it
        directions.append(MVector(std::sin(c.tilt), std::cos(c.tilt), 0));
        vertex.setComponentIndex(5);
        MIntArray out;
        vertex.getComponentsWithinAngle(out, directions, c.tolerance);
        EXPECT_EQ(out.length(), c.expected) << c.tilt << " " << c.tolerance;
        if (c.expected) {
            EXPECT_EQ(ints(out), (std::vector<int>{1, 4, 9, 6}));
        }
    }
    vertex.setComponentIndex(5);
    MIntArray out;
    vertex.getComponentsWithinAngle(out, MVectorArray(), 3.0);
    EXPECT_EQ(out.length(), 0u);
    // Every neighbour is still examined, so the walker is left on the last one.
    EXPECT_EQ(vertex.vertexIter->index(), 6);
}

TEST_F(meshwalk_walker, OrderedFaceVerticesStartAtTheLowestAndFollowItsLowerEdge) {
    // Quad 7, 3, 9, 5 among other faces, so that its vertex indices are not in order.
    std::vector<double> xyz;
    for (int i = 0; i < 10; ++i) xyz.insert(xyz.end(), {double(i), double(i % 3), 0.0});
    MDagPath path = mesh(xyz, {3, 3, 4}, {0, 1, 2, 4, 6, 8, 7, 3, 9, 5});
    zemComponentWalker face(kZemFace, path);
    face.setComponentIndex(2);
    MIntArray out;
    face.componentVertices(out, false);
    EXPECT_EQ(ints(out), (std::vector<int>{7, 3, 9, 5}));
    face.componentVertices(out, true);
    // Vertex 3's edges are 7-3 (6) and 3-9 (7): the walk goes towards 7.
    EXPECT_EQ(ints(out), (std::vector<int>{3, 7, 5, 9}));

    zemComponentWalker edge(kZemEdge, path);
    edge.setComponentIndex(7);
    edge.componentVertices(out, true);
    EXPECT_EQ(ints(out), (std::vector<int>{3, 9}));
    zemComponentWalker vertex(kZemVertex, path);
    vertex.setComponentIndex(8);
    vertex.componentVertices(out, false);
    EXPECT_EQ(ints(out), (std::vector<int>{8}));
}

TEST_F(meshwalk_walker, EdgeChainsRunBothWaysAroundAVertex) {
    zemComponentWalker walker(kZemVertex, plane);
    std::vector<MIntArray> chains(5);
    // Inner vertex 5 (edges 4, 7, 11, 8 clockwise): each chain holds all four, in opposite directions.
    walker.walkEdgeChains(5, 4, chains);
    ASSERT_EQ(chains.size(), 2u);
    EXPECT_EQ(ints(chains[0]), (std::vector<int>{4, 7, 11, 8}));
    EXPECT_EQ(ints(chains[1]), (std::vector<int>{4, 8, 11, 7}));
    // Border vertex 1 of valence 3 (edges 0, 1 along the border, 4 inwards): from the inner edge the
    // chains reach one border edge each.
    walker.walkEdgeChains(1, 4, chains);
    ASSERT_EQ(chains.size(), 2u);
    ASSERT_EQ(chains[0].length(), 2u);
    ASSERT_EQ(chains[1].length(), 2u);
    EXPECT_EQ(chains[0][0], 4);
    EXPECT_EQ(chains[1][0], 4);
    std::vector<int> ends{chains[0][1], chains[1][1]};
    std::sort(ends.begin(), ends.end());
    EXPECT_EQ(ends, (std::vector<int>{0, 1}));
    // From a border edge one chain crosses to the other border, the other stops at once.
    walker.walkEdgeChains(1, 0, chains);
    EXPECT_EQ(chains[0].length() + chains[1].length(), 4u);
}

}  // namespace
