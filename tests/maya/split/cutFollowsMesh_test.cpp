// A pending cut whose mesh moved under its points (an undo, a move of some vertices, the whole mesh
// moved): the points stay on their faces, where the faces are now, and Enter cuts there.
#include <maya/MFnMesh.h>

#include <string>
#include <vector>

#include "cutTestSupport.h"
#include "mesh_soundness.h"

namespace {

using cuttest::CutPlaneView;

#define LEFT_HALF_3_LEFT                                                                          \
    "mel move -r -3 0 0 pPlane1.vtx[0:1] pPlane1.vtx[5:6] pPlane1.vtx[10:11] pPlane1.vtx[15:16] " \
    "pPlane1.vtx[20:21]\n"

struct MovedCase {
    const char* name;
    const char* before;  // before the points are placed
    const char* after;   // once they are placed
    double area;         // of the plane after both
};

const MovedCase kMovedCases[] = {
    {"AMoveUndone", LEFT_HALF_3_LEFT, "mel undo\n", 100},
    {"AMoveOfTheLeftHalf", "", LEFT_HALF_3_LEFT, 130},
    {"TheWholeMeshMoved", "", "mel move -r 1 0 1 pPlane1\n", 100},
};

class CutOnMovedFaces : public CutPlaneView, public ::testing::WithParamInterface<MovedCase> {};

TEST_P(CutOnMovedFaces, CutsWhereTheFacesAreNow) {
    const MovedCase& c = GetParam();
    play(c.before);
    // Two clicks inside faces of the left half.
    click(150, 183);
    click(150, 217);
    ASSERT_EQ(cut().workPath.points.size(), 4u);
    play(c.after);
    runIdle();
    hoverAt(30, 30);
    std::vector<MPoint> facePoints;
    for (const SplitPoint& p : cut().workPath.points)
        if (p.kind == 539) facePoints.push_back(p.position);
    ASSERT_EQ(facePoints.size(), 2u);

    key("Return");
    runIdle();
    EXPECT_FALSE(cutComplained());
    for (auto& l : lines) printf("%s\n", l.c_str());
    EXPECT_TRUE(meshcheck::soundMesh("pPlane1", 1));
    EXPECT_TRUE(cuttest::flatFacesCover("pPlane1", c.area));
    // The cut's new vertices are the points as the path shows them now.
    MPointArray points;
    MFnMesh(shape).getPoints(points, MSpace::kWorld);
    for (const MPoint& p : facePoints) {
        bool found = false;
        for (unsigned v = 25; v < points.length() && !found; ++v) found = points[v].distanceTo(p) < 1e-5;
        EXPECT_TRUE(found) << p.x << " " << p.y << " " << p.z;
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, CutOnMovedFaces, ::testing::ValuesIn(kMovedCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
