// Connect paths built from selections on meshes the stand-in makes: seeds, growth, rings, face strips,
// the crossing filter, closing and the predicted ids of the new edges.
#include <maya/MFnMesh.h>

#include <algorithm>
#include <string>
#include <vector>

#include "splitTestSupport.h"
#include "split/connectPaths.h"

using splittest::SplitTest;

namespace {

class split_connectPaths : public SplitTest {
  protected:
    // The paths of the components named (selection strings separated by blanks).
    bool build(const std::string& components, std::vector<SplitPath>& paths) {
        MSelectionList list;
        size_t at = 0;
        while (at < components.size()) {
            size_t end = components.find(' ', at);
            if (end == std::string::npos) end = components.size();
            EXPECT_TRUE(list.add(components.substr(at, end - at).c_str())) << components;
            at = end + 1;
        }
        return buildConnectPaths(list, paths);
    }
    // A path as "<kind letter><index>" words: v for a vertex point, e for an edge point, with "/face"
    // for the face it was reached through.
    static std::string describe(const SplitPath& path) {
        std::string out;
        for (const SplitPoint& p : path.points) {
            if (!out.empty()) out += " ";
            out += (p.kind == 541 ? "v" : p.kind == 538 ? "e" : "f") + std::to_string(p.index);
            if (p.viaFace >= 0) out += "/" + std::to_string(p.viaFace);
        }
        return out;
    }
    static std::vector<int> ids(const MIntArray& a) {
        std::vector<int> out;
        for (unsigned i = 0; i < a.length(); ++i) out.push_back(a[i]);
        return out;
    }
};

TEST_F(split_connectPaths, SelectionsBecomeChainsThroughSharedFaces) {
    eval("polyPlane -sx 1 -sy 1 -n one");
    eval("polyPlane -sx 3 -sy 1 -n strip");
    eval("polyPlane -sx 4 -sy 4 -n grid");
    struct Case {
        const char* selection;
        bool built;
        std::vector<std::string> paths;
    };
    const Case cases[] = {
        // Two parallel edges of one quad: the second reached through that quad.
        {"one.e[2] one.e[1]", true, {"e1 e2/0"}},
        // Diagonal corners join across the face; corners along an edge do not.
        {"one.vtx[0] one.vtx[3]", true, {"v0 v3/0"}},
        {"one.vtx[0] one.vtx[1]", false, {}},
        // A row of three quads: its outer edges and the two it shares.
        {"strip.f[0:2]", true, {"e6/2 e5/1 e4 e3/0"}},
        // One face alone has no edge to start from.
        {"grid.f[5]", false, {}},
        // Two diagonals of one face: the second would cross the first and is dropped.
        {"grid.vtx[6] grid.vtx[7] grid.vtx[11] grid.vtx[12]", true, {"v6 v12/5"}},
    };
    for (const Case& c : cases) {
        std::vector<SplitPath> paths;
        EXPECT_EQ(build(c.selection, paths), c.built) << c.selection;
        std::vector<std::string> got;
        for (const SplitPath& p : paths) got.push_back(describe(p));
        EXPECT_EQ(got, c.paths) << c.selection;
    }
}

TEST_F(split_connectPaths, OneEdgeOfACylinderConnectsItsWholeRingAndCloses) {
    eval("polyCylinder -sx 8 -sy 1");
    // The caps are triangles, which a ring does not cross: the ring runs round the eight side quads.
    std::vector<SplitPath> paths;
    ASSERT_TRUE(build("pCylinder1.e[1]", paths));
    ASSERT_EQ(paths.size(), 1u);
    const SplitPath& ring = paths[0];
    ASSERT_EQ(ring.points.size(), 9u) << describe(ring);
    // It starts at the ring edge of the smallest index, visits each once and ends on its start again.
    int smallest = ring.points[0].index;
    std::vector<int> seen;
    for (size_t i = 0; i + 1 < ring.points.size(); ++i) {
        EXPECT_EQ(ring.points[i].kind, 538);
        smallest = std::min(smallest, ring.points[i].index);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), ring.points[i].index), 0) << describe(ring);
        seen.push_back(ring.points[i].index);
    }
    EXPECT_EQ(ring.points[0].index, smallest);
    EXPECT_EQ(ring.points.back().index, ring.points.front().index);
}

TEST_F(split_connectPaths, NewEdgeIdsArePredictedFromTheEdgeCount) {
    // Two edge points on a mesh of N = 4 edges.
    eval("polyPlane -sx 1 -sy 1");
    std::vector<SplitPath> paths;
    ASSERT_TRUE(build("pPlane1.e[1] pPlane1.e[2]", paths));
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0].points[0].newEdgeId, 4);
    EXPECT_EQ(paths[0].points[1].newEdgeId, 5);
    EXPECT_EQ(ids(paths[0].newEdges), std::vector<int>({6}));
    EXPECT_EQ(paths[0].newEdgeCount, 3);

    // A closed ring of four edges on a band of four quads.
    eval("polyCylinder -sx 4 -sy 1");
    const int N = count("-e", "pCylinder1");
    paths.clear();
    ASSERT_TRUE(build("pCylinder1.e[1]", paths));
    ASSERT_EQ(paths.size(), 1u);
    ASSERT_EQ(paths[0].points.size(), 5u) << describe(paths[0]);
    EXPECT_EQ(ids(paths[0].newEdges), std::vector<int>({N + 2, N + 4, N + 6, N + 7}));
    EXPECT_EQ(paths[0].newEdgeCount, 8);
}

TEST_F(split_connectPaths, AClosedBandOfFacesEndsOnItsFirstEdgeOnce) {
    eval("polyCylinder -sx 6 -sy 1");
    std::vector<SplitPath> paths;
    ASSERT_TRUE(build("pCylinder1.f[0:5]", paths));
    ASSERT_EQ(paths.size(), 1u);
    const SplitPath& band = paths[0];
    ASSERT_EQ(band.points.size(), 7u) << describe(band);
    EXPECT_EQ(band.points.back().index, band.points.front().index);
    EXPECT_NE(band.points[band.points.size() - 2].index, band.points.front().index);
    EXPECT_EQ(band.newEdgeCount, 12);
}

TEST_F(split_connectPaths, AFaceNumberUsedOnAnotherMeshDoesNotDropAPath) {
    eval("polyPlane -sx 1 -sy 1");
    eval("polyPlane -sx 1 -sy 1");
    std::vector<SplitPath> paths;
    ASSERT_TRUE(build("pPlane1.vtx[0] pPlane1.vtx[3] pPlane2.vtx[0] pPlane2.vtx[3]", paths));
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(std::string(paths[1].path.fullPathName().asChar()), "|pPlane2|pPlaneShape2");
    EXPECT_EQ(describe(paths[1]), "v0 v3/0");
    EXPECT_TRUE(pathsHaveVertexPoint(paths));
}

}  // namespace
