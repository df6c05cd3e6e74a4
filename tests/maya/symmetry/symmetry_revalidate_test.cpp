// Re-validation after the symmetry mesh changed: moved points keep symmetry, added or removed
// polygons rebuild it or switch it off with the reason.
#include <maya/MFnMesh.h>
#include <maya/MItMeshEdge.h>
#include <maya/MPointArray.h>
#include <mayasim/host.h>

#include <cmath>
#include <vector>

#include "mesh/symmetryQueries.h"
#include "mesh/symmetryRevalidate.h"
#include "mesh/topoSymmetry.h"
#include "symmetryTestSupport.h"

namespace symtest {
namespace {

const char* const kOddFaces =
    "ZEM: Symmetry is off: the two halves of the mesh no longer have the same number of faces. Undo the change "
    "to switch it on again.";
const char* const kNotFound =
    "ZEM: Symmetry is off: the seam could not be found again after the change. Undo the change to switch it on "
    "again, or select an edge on the seam and switch symmetry on.";

class symmetry_Revalidate : public SymmetryTest {
  public:
    void SetUp() override {
        SymmetryTest::SetUp();
        box = mirroredBox();
        ASSERT_TRUE(enable(box, seamEdge(box))) << message.asChar();
        lines.clear();
        mayasim::clearLogs();
    }
    // What a caller that tests the flag does.
    void revalidateIfChanged() {
        if (!topoSymmetry.topologyChanged) return;
        topoSymmetry.topologyChanged = false;
        revalidateSymmetry();
    }
    bool switchedOff() const {
        return !symmetryActive() && topoSymmetry.topologyCallbackId == 0 && !mayasim::melLog().empty() &&
               mayasim::melLog().back() == "idle: vL_setSymMesh \"\"";
    }
    std::string box;
};

TEST_F(symmetry_Revalidate, MovedPointsKeepSymmetry) {
    MFnMesh mesh(pathOf(box));
    MPointArray points;
    mesh.getPoints(points);
    for (unsigned int i = 0; i < points.length(); ++i) points[i].y += 0.1 * points[i].x * points[i].x;
    mesh.setPoints(points);
    EXPECT_FALSE(topoSymmetry.topologyChanged);
    const std::vector<int> before = topoSymmetry.vertexCounterparts;
    topoSymmetry.activeSide = 2;
    revalidateSymmetry();  // as the tool command's rebuild does
    EXPECT_TRUE(symmetryActive());
    EXPECT_EQ(topoSymmetry.vertexCounterparts, before);
    EXPECT_EQ(topoSymmetry.activeSide, 2);
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_TRUE(printed("Symmetry calculation took "));
    EXPECT_TRUE(mayasim::melLog().empty()) << "no vL_setSymMesh on success";
}

TEST_F(symmetry_Revalidate, AnAddedPolygonSwitchesSymmetryOff) {
    MFnMesh mesh(pathOf(box));
    MIntArray face;
    mesh.getPolygonVertices(0, face);
    ASSERT_TRUE(run("polyAppendVertex -a " + std::to_string(face[0]) + " -a " + std::to_string(face[1]) +
                    " -a " + std::to_string(face[2]) + " " + box));
    EXPECT_TRUE(topoSymmetry.topologyChanged);
    revalidateIfChanged();
    EXPECT_FALSE(topoSymmetry.topologyChanged);
    EXPECT_TRUE(printed(kOddFaces));
    EXPECT_FALSE(printed("Symmetry calculation took "));
    EXPECT_TRUE(switchedOff());
    // The callback is gone: later changes no longer mark the map.
    ASSERT_TRUE(run("polyAppendVertex -a 0 -a 1 -a 2 " + box));
    EXPECT_FALSE(topoSymmetry.topologyChanged);
}

// Two faces added on one side: the seam faces still qualify, the rebuild fails, the seam edge is
// found again by position, the second rebuild fails the same way and its reason is shown.
TEST_F(symmetry_Revalidate, AFailedRebuildEndsWithTheBuildsMessage) {
    const zemTopoSymmetry& s = topoSymmetry;
    int a = -1;
    for (size_t v = 0; v < s.vertexSides.size() && a < 0; ++v)
        if (s.vertexSides[v] == 1) a = static_cast<int>(v);
    const int* ring = s.neighbourRings.list(a);
    const std::string append = "polyAppendVertex -a " + std::to_string(a) + " -a " + std::to_string(ring[0]) +
                               " -a " + std::to_string(ring[1]) + " " + box;
    ASSERT_TRUE(run(append));
    ASSERT_TRUE(run(append));
    revalidateIfChanged();
    // The extra edges reach the seam: the propagation stops before its timing line.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "// Error: ZEM: Symmetry is off: the two halves of the mesh no longer match across the seam "
                        "(Topology mismatch (7)). Undo the change to switch it on again.");
    EXPECT_TRUE(switchedOff());
}

// Seam faces stored as the last two polygons, then a mirrored pair of polygons deleted: the stored
// indices lie beyond the polygon count, so the seam edge is found again by position and the map is
// rebuilt from its faces.
TEST_F(symmetry_Revalidate, SeamFacesBeyondThePolygonCountAreFoundAgainByPosition) {
    const int polygons = MFnMesh(pathOf(box)).numPolygons();
    topoSymmetry.seamFaces[0] = polygons - 1;
    topoSymmetry.seamFaces[1] = polygons - 2;
    MIntArray last;
    MFnMesh(pathOf(box)).getPolygonVertices(polygons - 1, last);
    const int mirrorOfLast = symFaceFromVertices(last);
    ASSERT_GE(mirrorOfLast, 0);
    ASSERT_TRUE(run("polyDelFacet " + box + ".f[" + std::to_string(mirrorOfLast) + "] " + box + ".f[" +
                    std::to_string(polygons - 1) + "]"));
    ASSERT_EQ(MFnMesh(pathOf(box)).numPolygons(), polygons - 2);
    EXPECT_TRUE(topoSymmetry.topologyChanged);
    revalidateIfChanged();
    EXPECT_TRUE(symmetryActive()) << lines.back();
    EXPECT_EQ(countPrinted("Symmetry calculation took "), 1);
    EXPECT_EQ(topoSymmetry.vertexCounterparts.size(),
              static_cast<size_t>(MFnMesh(pathOf(box)).numVertices()));
    for (size_t v = 0; v < topoSymmetry.vertexCounterparts.size(); ++v)
        EXPECT_GE(topoSymmetry.vertexCounterparts[v], 0) << v;
}

// When the stored faces no longer qualify and the mesh has moved, the seam edge cannot be found by
// position.
TEST_F(symmetry_Revalidate, AMovedMeshCannotBeFoundAgainByPosition) {
    ASSERT_TRUE(run("move -r 5 0 0 " + box));
    // A stored second seam face that shares no vertex with the first: the faces no longer qualify.
    MFnMesh mesh(pathOf(box));
    MIntArray first;
    mesh.getPolygonVertices(topoSymmetry.seamFaces[0], first);
    for (int f = 0; f < mesh.numPolygons(); ++f) {
        MIntArray other;
        mesh.getPolygonVertices(f, other);
        bool shares = false;
        for (unsigned int i = 0; i < first.length(); ++i)
            for (unsigned int j = 0; j < other.length(); ++j) shares = shares || first[i] == other[j];
        if (!shares) {
            topoSymmetry.seamFaces[1] = f;
            break;
        }
    }
    revalidateSymmetry();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], std::string("// Error: ") + kNotFound);
    EXPECT_TRUE(switchedOff());
}

// Vertices put on every seam edge by an extrusion of the vertices of a seam ring (length 0: the
// extruded vertices stay where they were, with new ones beside them on each edge), the map built for
// the mesh so split, then the extrusion undone: no seam edge of the mesh given back has the ends of a
// seam edge of the split one, yet its seam vertices lie where seam vertices lay, and the seam is found
// by them. The ring extruded is the seam's own (the map followed the extrusion) or the one across
// z = 0, the seam symmetry was then switched on from.
TEST_F(symmetry_Revalidate, TheUndoOfVerticesPutOnEverySeamEdgeFindsTheSeamByItsVertices) {
    struct Case {
        const char* name;
        int axis;  // the coordinate that is 0 on the ring extruded
        bool enableAcrossTheRing;
    };
    const Case cases[] = {
        {"the seam's ring, the map rebuilt after the extrusion", 0, false},
        {"the ring across z = 0, symmetry then switched on from it", 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run("delete " + box);
        box = mirroredBox();
        ASSERT_TRUE(enable(box, seamEdge(box))) << message.asChar();
        MFnMesh mesh(pathOf(box));
        MPointArray points;
        mesh.getPoints(points, MSpace::kWorld);
        std::string ring;
        for (unsigned int v = 0; v < points.length(); ++v)
            if (std::fabs(points[v][c.axis]) < 1e-9) ring += " " + box + ".vtx[" + std::to_string(v) + "]";
        ASSERT_TRUE(run("undoInfo -fl; polyExtrudeVertex -width 0.2 -length 0 -divisions 1 -ch true" + ring));
        ASSERT_GT(mesh.numVertices(), static_cast<int>(points.length()));
        revalidateIfChanged();
        ASSERT_TRUE(symmetryActive()) << lines.back();
        if (c.enableAcrossTheRing) {
            int across = -1;
            for (MItMeshEdge it(pathOf(box)); !it.isDone() && across < 0; it.next())
                if (std::fabs(it.point(0, MSpace::kWorld).z) < 1e-9 &&
                    std::fabs(it.point(1, MSpace::kWorld).z) < 1e-9)
                    across = it.index();
            ASSERT_TRUE(enable(box, across)) << message.asChar();
        }
        const std::vector<int> split = topoSymmetry.vertexCounterparts;
        lines.clear();
        mayasim::clearLogs();

        ASSERT_TRUE(run("undo"));
        ASSERT_EQ(mesh.numVertices(), static_cast<int>(points.length()));
        revalidateIfChanged();
        EXPECT_TRUE(symmetryActive()) << (lines.empty() ? "" : lines.back());
        EXPECT_FALSE(printed("ZEM: Symmetry is off"));
        // Each vertex is paired with the one at its mirror image across the ring's plane.
        EXPECT_EQ(topoSymmetry.vertexCounterparts.size(), points.length());
        if (topoSymmetry.vertexCounterparts.size() != points.length()) continue;
        for (unsigned int v = 0; v < points.length(); ++v) {
            const int mirror = topoSymmetry.vertexCounterparts[v];
            ASSERT_GE(mirror, 0) << v;
            MPoint image = points[v];
            image[c.axis] = -image[c.axis];
            EXPECT_TRUE(points[mirror].isEquivalent(image, 1e-9)) << v << " paired with " << mirror;
        }

        // The redo splits the seam edges again and the map follows, as it did the first time.
        ASSERT_TRUE(run("redo"));
        revalidateIfChanged();
        EXPECT_TRUE(symmetryActive());
        EXPECT_EQ(topoSymmetry.vertexCounterparts, split);
    }
}

TEST_F(symmetry_Revalidate, AMissingMeshOnlyWarns) {
    clearSymmetry();
    lines.clear();
    mayasim::clearLogs();
    revalidateSymmetry();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("ZEM: The symmetry object no longer exists in the scene."), std::string::npos);
    EXPECT_NE(lines[0].find("Warning"), std::string::npos) << lines[0];
    EXPECT_TRUE(mayasim::melLog().empty());
}

TEST_F(symmetry_Revalidate, ADeletedMeshOnlyWarns) {
    ASSERT_TRUE(run("delete " + box));
    lines.clear();
    revalidateSymmetry();
    EXPECT_TRUE(printed("ZEM: The symmetry object no longer exists in the scene."));
    EXPECT_FALSE(symmetryActive());
}

TEST(symmetry_SameIntSet, ComparesAsSetsOfEqualLength) {
    struct Case {
        std::vector<int> a, b;
        bool same;
    };
    const Case cases[] = {
        {{1, 2, 3}, {3, 1, 2}, true}, {{1, 2}, {1, 2, 2}, false}, {{}, {}, true},
        {{1, 2}, {1, 3}, false},      {{4}, {4}, true},
    };
    for (const Case& c : cases) {
        MIntArray a, b;
        for (int v : c.a) a.append(v);
        for (int v : c.b) b.append(v);
        EXPECT_EQ(sameIntSet(a, b), c.same);
    }
}

}  // namespace
}  // namespace symtest
