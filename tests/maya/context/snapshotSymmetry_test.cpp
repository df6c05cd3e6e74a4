// The snapshot on the symmetry tests' mirrored box: vertex frames that mirror their counterparts', the
// box of the seam and the active side, the centre from the side boxes and the symmetric-mesh flag.
#include "mesh/symmetryQueries.h"
#include "mesh/topoSymmetry.h"
#include "snapshotTestSupport.h"

namespace snaptest {
namespace {

MVector mirrored(const MVector& v) {
    return MVector(-v.x, v.y, v.z);
}

class SnapshotOnMirroredBox : public SnapshotTest {
  protected:
    void SetUp() override {
        SnapshotTest::SetUp();
        box = symtest::mirroredBox();
        ASSERT_TRUE(enable(box, seamEdge(box))) << message.asChar();
    }
    std::string box;
};

// Every moved vertex with a counterpart of smaller index gets that frame's mirror image: Z along its
// own normal, X and Y with their components across the seam plane x = 0 reversed.
TEST_F(SnapshotOnMirroredBox, VertexFramesMirrorTheirCounterparts) {
    ASSERT_TRUE(load({box}, true));
    const zemMeshRecord& r = snapshot.records[0];
    int mirroredPairs = 0;
    for (unsigned int i = 0; i < r.movedVertices.length(); ++i) {
        const int v = r.movedVertices[i], c = symVertexCounterpart(v);
        const MMatrix& frame = r.vertexFrames[v];
        const MVector z = row(frame, 2);
        EXPECT_TRUE(z.isEquivalent(r.normalSums[v].normal(), 1e-9)) << "vertex " << v;
        EXPECT_NEAR(row(frame, 0) * row(frame, 1), 0, 1e-9);
        if (c < 0 || c >= v) continue;
        ++mirroredPairs;
        for (int k = 0; k < 3; ++k)
            EXPECT_TRUE(row(frame, k).isEquivalent(mirrored(row(r.vertexFrames[c], k)), 1e-9))
                << "vertex " << v << " row " << k << " against counterpart " << c;
    }
    EXPECT_EQ(mirroredPairs, 9);  // 26 vertices: 8 on the seam, 9 pairs
}

TEST_F(SnapshotOnMirroredBox, BoxAndCentreTakeTheSeamAndTheActiveSide) {
    for (int side : {1, 2}) {
        topoSymmetry.activeSide = side;
        ASSERT_TRUE(load({box}, true));
        EXPECT_TRUE(symMeshInSnapshot);
        const zemMeshRecord& r = snapshot.records[0];
        MBoundingBox expected;
        for (unsigned int v = 0; v < r.startPoints.length(); ++v)
            if (symVertexSide(static_cast<int>(v)) == 0 || symVertexSide(static_cast<int>(v)) == side)
                expected.expand(r.startPoints[v]);
        EXPECT_TRUE(r.box.min().isEquivalent(expected.min())) << "side " << side;
        EXPECT_TRUE(r.box.max().isEquivalent(expected.max())) << "side " << side;
        EXPECT_NEAR(r.box.width(), 0.5, 1e-12);  // half of the unit box
        EXPECT_TRUE(snapshot.manipCenter.isEquivalent(expected.center())) << "side " << side;
    }

    eval("polyPlane -n other");
    ASSERT_TRUE(load({"other.vtx[0]"}));
    EXPECT_FALSE(symMeshInSnapshot);
}

}  // namespace
}  // namespace snaptest
