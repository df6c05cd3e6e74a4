// Broken meshes through the walker, the proxy and the queries: collapsed and repeated-vertex faces, an
// edge shared by three faces, lone vertices and points that are not numbers. Nothing may crash, and
// nothing may answer a NaN that is not documented.
#include <maya/MFnMesh.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "mesh/componentWalker.h"
#include "mesh/meshCache.h"
#include "mesh/robustNormal.h"
#include "meshWalkTestSupport.h"

using meshwalk::MeshTest;

namespace {

bool finite(const MPoint& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}
bool finite(const MVector& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

class meshwalk_robustness : public MeshTest {
  protected:
    // Vertices 0-3 a quad; 4 above edge 0-1 and 5 below it make edge 0-1 shared by three faces;
    // 6, 7, 8 collinear (a face without area); 9 repeats in its face; 10 and 11 belong to no face.
    MDagPath brokenMesh(double special = 0.0) {
        // The parameter is the z of vertex 9, which belongs to the last face alone. A NaN or
        // infinity there spoils that face, its edges and what is computed from them, while the
        // other four faces keep ordinary coordinates.
        std::vector<double> xyz = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0,       0.5, 0, 1, 0.5, 0,  -1,
                                   3, 0, 0, 4, 0, 0, 5, 0, 0, 6, 1, special, 9,   9, 9, 10,  10, 10};
        return mesh(xyz, {4, 3, 3, 3, 4}, {0, 1, 2, 3, 0, 1, 4, 1, 0, 5, 6, 7, 8, 2, 9, 9, 3});
    }

    // Every query on every component of every kind; `clean` asks for finite answers throughout.
    void walkEverything(const MDagPath& path, bool clean) {
        // The screen-space picks come back empty when no view is tracked, and the loops over them
        // below would then check nothing.
        trackView("modelPanel4");
        // If neither lookup sets it, it stays null and the second pass just repeats the walk
        // without a proxy.
        zemSmoothProxy* proxy = nullptr;
        findMeshCache(path, proxy);
        findMeshCache(path, proxy);
        for (int withProxy = 0; withProxy < 2; ++withProxy)
            for (int kind : {kZemVertex, kZemEdge, kZemFace}) {
                zemComponentWalker walker(kind, path);
                walker.smoothProxy = withProxy ? proxy : nullptr;
                MFnMesh fn(path);
                // Indices count components of the base mesh in both passes, since a walker with a
                // proxy is still addressed by base vertex, edge and face.
                const int count = kind == kZemVertex ? fn.numVertices()
                                  : kind == kZemEdge ? fn.numEdges()
                                                     : fn.numPolygons();
                for (int i = 0; i < count; ++i) {
                    SCOPED_TRACE(testing::Message()
                                 << "kind " << kind << " index " << i << " proxy " << withProxy);
                    // A fatal failure leaves this method only, not the calling test, so a later
                    // walk in the same test still runs.
                    ASSERT_TRUE(walker.setComponentIndex(i));
                    MIntArray out;
                    walker.getConnectedComponents(out);
                    // Set again so that the queries below start from component i, wherever
                    // getConnectedComponents left the iterators.
                    walker.setComponentIndex(i);
                    MVector normal = walker.getComponentNormal();
                    // Covers face 6, 7, 8, whose normal has zero length: a plain division by that
                    // length would give NaN. The proxy pass calls the query but leaves its answer
                    // unchecked.
                    if (clean && !withProxy) {
                        EXPECT_TRUE(finite(normal));
                    }
                    walker.isBackFacing();
                    MPointArray points;
                    MIntArray ids;
                    walker.getComponentDrawPoints(points, &ids, true);
                    walker.getComponentDrawPoints(points, &ids, false);
                    MPoint centre;
                    walker.componentCenter(centre);
                    if (clean) {
                        EXPECT_TRUE(finite(centre));
                    }
                    walker.componentVertices(out, true);
                    walker.componentVertices(out, false);
                    MVectorArray directions;
                    directions.append(MVector(0, 0, 1));
                    walker.setComponentIndex(i);
                    walker.getComponentsWithinAngle(out, directions, 0.5);
                    if (kind == kZemVertex) {
                        std::vector<MIntArray> chains;
                        MIntArray edges;
                        walker.setComponentIndex(i);
                        walker.vertexIter->getConnectedEdges(edges);
                        // Vertices 10 and 11 have no edges, so they pass -1 as the start edge; two
                        // chains must come back even then.
                        walker.walkEdgeChains(i, edges.length() ? edges[0] : -1, chains);
                        EXPECT_EQ(chains.size(), 2u);
                        // Checked whether or not the mesh is clean: vertices 2, 3 and 9 touch the
                        // face with the bad coordinate and must still get a finite normal.
                        EXPECT_TRUE(finite(robustVertexNormal(path, i)));
                    }
                    if (kind == kZemFace) {
                        walker.setComponentIndex(i);
                        MPoint closest;
                        // Starts negative so that a true answer which left the distance unset
                        // would fail the check below.
                        double squared = -1;
                        if (walker.closestPointOnPolygon(MPoint(0.3, 0.2, 0.1), closest, squared)) {
                            EXPECT_TRUE(finite(closest));
                            EXPECT_GE(squared, 0.0);
                        }
                        std::vector<edgePickCandidate> edgePicks;
                        walker.closestEdgeInView(MPoint(0.3, 0.2, 0.1), edgePicks);
                        for (const edgePickCandidate& c : edgePicks) {
                            EXPECT_TRUE(std::isfinite(c.positionAlong));
                            EXPECT_TRUE(std::isfinite(c.screenDistance));
                            EXPECT_TRUE(std::isfinite(c.screenLength));
                            if (clean) {
                                EXPECT_TRUE(finite(c.closest));
                            }
                            // An edge with no finite nearest point may still be listed, but must
                            // then carry FLT_MAX. That value is finite, so it passes the check
                            // above, and it puts the edge last in a list ranked by rising
                            // distance.
                            if (!finite(c.closest)) {
                                EXPECT_EQ(c.screenDistance, FLT_MAX);
                            }
                        }
                        std::vector<vertexPickCandidate> vertexPicks;
                        walker.closestVertexInView(MPoint(0.3, 0.2, 0.1), vertexPicks);
                        for (const vertexPickCandidate& c : vertexPicks) {
                            EXPECT_TRUE(std::isfinite(c.screenDistance));
                            EXPECT_TRUE(finite(c.screenPoint));
                        }
                    }
                }
            }
    }
};

TEST_F(meshwalk_robustness, DegenerateAndNonManifoldMeshes) {
    MDagPath path = brokenMesh();
    walkEverything(path, true);
    // The edge shared by three faces: its normal sums all three.
    zemComponentWalker edge(kZemEdge, path);
    // Edge 0 joins vertices 0 and 1, the first pair of the first face; faces 0, 1 and 2 use it,
    // hence the count of 3.
    edge.setComponentIndex(0);
    MIntArray faces;
    edge.edgeIter->getConnectedFaces(faces);
    EXPECT_EQ(faces.length(), 3u);
    // A lone vertex has no neighbours, chains of its own start edge only, and no normal.
    zemComponentWalker lone(kZemVertex, path);
    lone.setComponentIndex(10);
    MIntArray out;
    lone.getConnectedComponents(out);
    EXPECT_EQ(out.length(), 0u);
    EXPECT_EQ(robustVertexNormal(path, 10), MVector(0, 0, 0));
}

TEST_F(meshwalk_robustness, PointsThatAreNotNumbers) {
    // NaN and infinity take different routes: NaN fails each ordered comparison, while infinity
    // compares normally and turns into NaN once subtracted from itself, as along the side from
    // vertex 9 to vertex 9.
    walkEverything(brokenMesh(std::numeric_limits<double>::quiet_NaN()), false);
    walkEverything(brokenMesh(std::numeric_limits<double>::infinity()), false);
}

TEST_F(meshwalk_robustness, APathThatIsNoMesh) {
    MSelectionList list;
    // Names the default perspective camera, so the path is valid but has no mesh behind it.
    list.add("persp");
    MDagPath camera;
    list.getDagPath(0, camera);
    for (int kind : {kZemVertex, kZemEdge, kZemFace}) {
        zemComponentWalker walker(kind, camera);
        EXPECT_FALSE(walker.setComponentIndex(0));
        MIntArray out;
        walker.getConnectedComponents(out);
        EXPECT_EQ(out.length(), 0u);
        EXPECT_EQ(walker.getComponentNormal(), MVector(0, 0, 0));
        MPointArray points;
        EXPECT_FALSE(walker.getComponentDrawPoints(points, nullptr, true));
        walker.componentVertices(out, true);
        EXPECT_EQ(out.length(), 0u);
        std::vector<MIntArray> chains;
        walker.walkEdgeChains(0, 0, chains);
        // The pair of chains is there even without a mesh, so a caller may read chains[0] and
        // chains[1] without checking the size.
        EXPECT_EQ(chains.size(), 2u);
        MPoint closest;
        double squared;
        EXPECT_FALSE(walker.closestPointOnPolygon(MPoint(), closest, squared));
    }
    EXPECT_EQ(robustVertexNormal(camera, 0), MVector(0, 0, 0));
    zemSmoothProxy* entry;
    EXPECT_FALSE(findMeshCache(camera, entry));
}

}  // namespace
