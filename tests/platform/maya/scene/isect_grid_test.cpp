// The intersection accelerator: with accelerator parameters the ray queries go through a uniform grid
// that is built once and kept until the mesh changes or is freed, and they answer exactly what testing
// every triangle answers.
#include <maya/MFloatArray.h>
#include <maya/MFloatPointArray.h>
#include <maya/MFnMesh.h>
#include <maya/MFnMeshData.h>

#include <random>

#include "scene_test_support.h"

using scenetest::SceneTest;

namespace {

class mayascene_isectGrid : public SceneTest {};

struct Hits {
    MFloatPointArray points;
    MFloatArray params;
    MIntArray faces, triangles;
    bool any = false;
};

Hits intersect(MFnMesh& mesh, const MFloatPoint& source, const MFloatVector& direction, MIntArray* faceIds,
               float maxParam, bool both, MMeshIsectAccelParams* accel,
               MSpace::Space space = MSpace::kWorld) {
    Hits h;
    h.any = mesh.allIntersections(source, direction, faceIds, nullptr, false, space, maxParam, both, accel,
                                  true, h.points, &h.params, &h.faces, &h.triangles, nullptr, nullptr);
    return h;
}

void expectSame(const Hits& grid, const Hits& all, const std::string& what) {
    ASSERT_EQ(grid.any, all.any) << what;
    ASSERT_EQ(grid.points.length(), all.points.length()) << what;
    for (unsigned int k = 0; k < all.points.length(); ++k) {
        EXPECT_EQ(grid.faces[k], all.faces[k]) << what;
        EXPECT_EQ(grid.triangles[k], all.triangles[k]) << what;
        EXPECT_EQ(grid.params[k], all.params[k]) << what;
        EXPECT_TRUE(grid.points[k] == all.points[k]) << what;
    }
}

// A bumpy sphere under a turned and scaled transform, a flat plane (a box without height) and a long
// thin cylinder; rays from everywhere, along the axes, from inside, both ways, short and filtered.
TEST_F(mayascene_isectGrid, TheGridAnswersWhatEveryTriangleAnswers) {
    eval("polySphere -r 2 -sx 24 -sy 16; setAttr pSphere1.rotateX 20; setAttr pSphere1.rotateY 30");
    eval("setAttr pSphere1.rotateZ 40; setAttr pSphere1.scaleY 2; setAttr pSphere1.scaleZ 0.5");
    eval("polyPlane -w 6 -h 4 -sx 7 -sy 5; move 1 -1 0 pPlane1");
    eval("polyCylinder -r 0.3 -h 9 -sx 9 -sy 12");
    std::mt19937 random(11);
    std::uniform_real_distribution<float> unit(-1, 1);
    MFnMesh sphere(pathOf("pSphere1"));
    for (int v = 0; v < sphere.numVertices(); v += 3) {
        MPoint p;
        sphere.getPoint(v, p);
        sphere.setPoint(v, p * (1 + 0.2 * unit(random)));
    }
    MMeshIsectAccelParams autoGrid = MFnMesh::autoUniformGridParams();
    MMeshIsectAccelParams givenGrid = MFnMesh::uniformGridParams(3, 5, 7);
    MIntArray filter;
    for (int f : {0, 3, 4, 17, 30, 31}) filter.append(f);
    for (const char* name : {"pSphere1", "pPlane1", "pCylinder1"}) {
        MFnMesh mesh(pathOf(name));
        for (int k = 0; k < 300; ++k) {
            MFloatPoint source(4 * unit(random), 4 * unit(random), 4 * unit(random));
            MFloatVector direction(unit(random), unit(random), unit(random));
            if (k % 5 == 0) direction[k / 5 % 3] = 0;  // in a plane of the axes
            if (k % 7 == 0) direction = MFloatVector(0, k % 2 ? 1.0f : -1.0f, 0);
            if (k % 11 == 0) source = MFloatPoint(0.1f * unit(random), 0.1f * unit(random), 0);  // inside
            const bool both = k % 3 == 0;
            const float maxParam = k % 4 == 0 ? 2.5f : 9999999.0f;
            MIntArray* faceIds = k % 6 == 0 ? &filter : nullptr;
            const Hits all = intersect(mesh, source, direction, faceIds, maxParam, both, nullptr);
            const std::string what = std::string(name) + " ray " + std::to_string(k);
            expectSame(intersect(mesh, source, direction, faceIds, maxParam, both, &autoGrid), all, what);
            mesh.freeCachedIntersectionAccelerator();
            expectSame(intersect(mesh, source, direction, faceIds, maxParam, both, &givenGrid), all, what);
            mesh.freeCachedIntersectionAccelerator();
        }
    }
}

TEST_F(mayascene_isectGrid, IsBuiltOnceAndAgainAfterTheMeshChangesOrIsFreed) {
    eval("polyPlane -w 10 -h 10 -sx 10 -sy 10");
    MFnMesh mesh(pathOf("pPlane1"));
    MMeshIsectAccelParams accel = MFnMesh::autoUniformGridParams();
    const MFloatPoint above(0.5f, 5, 0.5f);
    const MFloatVector down(0, -1, 0);
    struct Step {
        const char* what;
        std::function<void()> change;
        bool withGrid;
        unsigned long long builds;  // grids built by the step's two queries
    };
    const std::vector<Step> steps = {
        {"first queries", [] {}, true, 1},
        {"again", [] {}, true, 0},
        {"without parameters", [] {}, false, 0},
        {"a point moved through MFnMesh", [&] { mesh.setPoint(0, MPoint(-5, 1, -5)); }, true, 1},
        {"points moved by MEL", [&] { eval("move -r 0 0.5 0 pPlane1.vtx[60]"); }, true, 1},
        {"the transform moved", [&] { eval("move -r 0 2 0 pPlane1"); }, true, 0},
        {"freed", [&] { mesh.freeCachedIntersectionAccelerator(); }, true, 1},
        {"new faces", [&] { eval("polyDelFacet pPlane1.f[0]"); }, true, 1},
    };
    for (const Step& step : steps) {
        step.change();
        const unsigned long long before = mayasim::intersectionGridBuilds();
        const unsigned long long queries = mayasim::intersectionQueries();
        for (int k = 0; k < 2; ++k) {
            MFloatPoint hit;
            float param = 0;
            int face = -1;
            EXPECT_TRUE(mesh.closestIntersection(above, down, nullptr, nullptr, false, MSpace::kWorld, 100,
                                                 false, step.withGrid ? &accel : nullptr, hit, &param, &face,
                                                 nullptr, nullptr, nullptr))
                << step.what;
        }
        EXPECT_EQ(mayasim::intersectionGridBuilds() - before, step.builds) << step.what;
        EXPECT_EQ(mayasim::intersectionQueries() - queries, 2u) << step.what;
    }
    // The answer follows the transform: the plane now lies at y = 2 (vertex 60 raised by 0.5 is elsewhere).
    MFloatPoint hit;
    float param = 0;
    ASSERT_TRUE(mesh.closestIntersection(MFloatPoint(3.5f, 5, 3.5f), down, nullptr, nullptr, false,
                                         MSpace::kWorld, 100, false, &accel, hit, &param, nullptr, nullptr,
                                         nullptr, nullptr));
    EXPECT_FLOAT_EQ(hit.y, 2);
}

// Mesh data outside the scene (a smooth preview) keeps its own grid.
TEST_F(mayascene_isectGrid, MeshDataKeepsItsGridToo) {
    eval("polyCube");
    MFnMeshData data;
    MObject smoothed = data.create();
    MFnMesh(pathOf("pCube1")).generateSmoothMesh(smoothed);
    MFnMesh mesh(smoothed);
    MMeshIsectAccelParams accel = MFnMesh::autoUniformGridParams();
    const unsigned long long before = mayasim::intersectionGridBuilds();
    const Hits all = intersect(mesh, MFloatPoint(0.1f, 3, 0.2f), MFloatVector(0, -1, 0), nullptr, 100, false,
                               nullptr, MSpace::kObject);
    for (int k = 0; k < 3; ++k)
        expectSame(intersect(mesh, MFloatPoint(0.1f, 3, 0.2f), MFloatVector(0, -1, 0), nullptr, 100, false,
                             &accel, MSpace::kObject),
                   all, "smoothed cube");
    EXPECT_EQ(all.points.length(), 2u);
    EXPECT_EQ(mayasim::intersectionGridBuilds() - before, 1u);
}

}  // namespace
