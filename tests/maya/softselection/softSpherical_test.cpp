// "Spherical" soft selection on meshes around the size where the kd-tree takes over from brute force:
// both give the nearest moved vertex that counts under the symmetry sides, the tree to single precision.
#include <maya/MFnMesh.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "frame/zemOptionRows.h"
#include "mesh/symmetryQueries.h"
#include "softSelectionTestSupport.h"

using softtest::fillRecord;
using softtest::makeMesh;

namespace {

struct SphericalCase {
    const char* name;
    const char* mesh;  // a plane symmetric in x = 0
    int vertices, moved;
    bool symmetry;
    bool tree;  // the count of moved vertices and of vertices asks for the tree
};

void PrintTo(const SphericalCase& c, std::ostream* os) {
    *os << c.name;
}

const SphericalCase kSphericalCases[] = {
    {"TreeAt21MovedOf2001", "polyPlane -w 2.2 -h 8.6 -sx 22 -sy 86", 2001, 21, false, true},
    {"TreeAt21MovedOf2001Symmetric", "polyPlane -w 2.2 -h 8.6 -sx 22 -sy 86", 2001, 21, true, true},
    {"BruteForceAt20MovedOf2001Symmetric", "polyPlane -w 2.2 -h 8.6 -sx 22 -sy 86", 2001, 20, true, false},
    {"BruteForceAt21MovedOf2000Symmetric", "polyPlane -w 2.4 -h 7.9 -sx 24 -sy 79", 2000, 21, true, false},
};

// The nearest moved vertex in double precision, counting on the symmetry mesh only a moved vertex on
// the seam or unassigned, or on the vertex's side, or any when the vertex itself has no side.
std::vector<double> bruteForceDistances(const zemMeshRecord& record, bool sideRule) {
    const MPointArray& p = record.startPoints;
    std::vector<double> distances(p.length(), 99999999.0);
    for (unsigned int v = 0; v < p.length(); ++v) {
        double best = DBL_MAX;
        for (unsigned int i = 0; i < record.movedVertices.length(); ++i) {
            const int m = record.movedVertices[i];
            const int a = symVertexSide(int(v)), b = symVertexSide(m);
            if (sideRule && !(a < 1 || b < 1 || a == b)) continue;
            const double dx = p[v].x - p[m].x, dy = p[v].y - p[m].y, dz = p[v].z - p[m].z;
            best = std::min(best, dx * dx + dy * dy + dz * dz);
        }
        if (best < DBL_MAX) distances[v] = std::sqrt(best);
    }
    return distances;
}

class softselection_Spherical : public softtest::SoftSelectionTest,
                                public ::testing::WithParamInterface<SphericalCase> {};

TEST_P(softselection_Spherical, EqualsBruteForceWithTheSideRule) {
    const SphericalCase& c = GetParam();
    const MDagPath plane = makeMesh(c.mesh);
    ASSERT_EQ(MFnMesh(plane).numVertices(), c.vertices);
    if (c.symmetry) enableSymmetry(plane);
    setOptionInt(zemOptionSlot::useSoftSel, 1);
    setOptionInt(zemOptionSlot::softSelDistanceType, 3);
    setOptionDouble(zemOptionSlot::softSelFalloff, 0.75);
    // Spread over the plane, some beside the seam on both sides (and on it for the 2001-vertex plane).
    std::vector<int> moved;
    for (int k = 0; k < c.moved; ++k) moved.push_back(k * 97 % c.vertices);
    zemTransformSnapshot snapshot;
    snapshot.records.resize(1);
    zemMeshRecord& record = snapshot.records[0];
    fillRecord(record, plane, moved);
    snapshot.computeSoftWeights(record, false);

    const std::vector<double> expected = bruteForceDistances(record, c.symmetry);
    // On the symmetric plane the rule must matter somewhere, or the case would not test it.
    if (c.symmetry) {
        ASSERT_NE(expected, bruteForceDistances(record, false));
    }
    int bitwiseDifferent = 0;
    for (unsigned int v = 0; v < record.startPoints.length(); ++v) {
        const double d = record.softDistances[v];
        if (c.tree) {
            // Single-precision points: within a few units in the last place of the coordinates.
            EXPECT_NEAR(d, expected[v], 1e-6) << v;
            bitwiseDifferent += d != expected[v];
        } else {
            EXPECT_EQ(d, expected[v]) << v;
        }
        const double w = record.softWeights[v];
        if (record.vertexFlags[v] != 0) {
            EXPECT_EQ(w, 1.0);
        } else {
            EXPECT_NEAR(w, expected[v] <= 0.75 ? 1 - expected[v] / 0.75 : 0.0, 2e-6) << v;
        }
    }
    // The tree holds its points in single precision, so some distances must show it.
    if (c.tree) {
        EXPECT_GT(bitwiseDifferent, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, softselection_Spherical, ::testing::ValuesIn(kSphericalCases),
                         [](const ::testing::TestParamInfo<SphericalCase>& info) { return info.param.name; });

}  // namespace
