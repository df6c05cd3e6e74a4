// The intersection accelerator: with accelerator parameters the ray queries go through a uniform grid
// that is built once and kept until the mesh changes or is freed, and they answer exactly what testing
// every triangle answers.
#include <maya/MFloatArray.h>
#include <maya/MFnDagNode.h>
#include <maya/MFloatPointArray.h>
#include <maya/MFnMesh.h>
#include <maya/MFnMeshData.h>
#include <maya/MIntArray.h>
#include <maya/MPointArray.h>

#include <cmath>
#include <random>

#include "scene_test_support.h"

using scenetest::SceneTest;

namespace {

class mayascene_isectGrid : public SceneTest {
protected:
    // A bumpy sphere turned by 20 degrees about X and stretched along Y (plus `moreSphereMel`), a flat
    // plane (a box without height) and a long thin cylinder.
    void makeBumpyScene(std::mt19937& random, const std::string& moreSphereMel) {
        eval("polySphere -r 2 -sx 24 -sy 16; setAttr pSphere1.rotateX 20; setAttr pSphere1.scaleY 2");
        if (!moreSphereMel.empty()) eval(moreSphereMel);
        eval("polyPlane -w 6 -h 4 -sx 7 -sy 5; move 1 -1 0 pPlane1");
        eval("polyCylinder -r 0.3 -h 9 -sx 9 -sy 12");
        std::uniform_real_distribution<float> unit(-1, 1);
        MFnMesh sphere(pathOf("pSphere1"));
        for (int v = 0; v < sphere.numVertices(); v += 3) {
            MPoint p;
            sphere.getPoint(v, p);
            sphere.setPoint(v, p * (1 + 0.2 * unit(random)));
        }
    }
};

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
    std::mt19937 random(11);
    std::uniform_real_distribution<float> unit(-1, 1);
    makeBumpyScene(random, "setAttr pSphere1.rotateY 30; setAttr pSphere1.rotateZ 40; setAttr pSphere1.scaleZ 0.5");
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

struct FirstHit {
    bool found = false;
    MFloatPoint point;
    float param = 0, bary1 = 0, bary2 = 0;
    int face = -1, triangle = -1;
};

FirstHit firstHit(MFnMesh& mesh, const MFloatPoint& source, const MFloatVector& direction, MIntArray* faceIds,
                  MIntArray* triIds, float maxParam, bool both, MMeshIsectAccelParams* accel) {
    FirstHit h;
    h.found = mesh.closestIntersection(source, direction, faceIds, triIds, false, MSpace::kWorld, maxParam, both,
                                       accel, h.point, &h.param, &h.face, &h.triangle, &h.bary1, &h.bary2);
    return h;
}

void expectSameFirst(const FirstHit& fast, const FirstHit& all, const std::string& what) {
    ASSERT_EQ(fast.found, all.found) << what;
    if (!all.found) return;
    EXPECT_EQ(fast.face, all.face) << what;
    EXPECT_EQ(fast.triangle, all.triangle) << what;
    EXPECT_EQ(fast.param, all.param) << what;
    EXPECT_EQ(fast.bary1, all.bary1) << what;
    EXPECT_EQ(fast.bary2, all.bary2) << what;
    EXPECT_TRUE(fast.point == all.point) << what;
}

// The first hit through the accelerator is the one testing every triangle gives, on the same meshes and
// rays as above, with face and triangle filters.
TEST_F(mayascene_isectGrid, TheFirstHitThroughTheAcceleratorIsTheFirstOfEveryHit) {
    std::mt19937 random(23);
    std::uniform_real_distribution<float> unit(-1, 1);
    makeBumpyScene(random, "");
    MMeshIsectAccelParams accel = MFnMesh::autoUniformGridParams();
    MIntArray faceFilter, triangleFilter;
    for (int f : {0, 3, 4, 17, 30, 31, 40, 41}) faceFilter.append(f);
    triangleFilter.append(1);
    for (const char* name : {"pSphere1", "pPlane1", "pCylinder1"}) {
        MFnMesh mesh(pathOf(name));
        for (int k = 0; k < 400; ++k) {
            MFloatPoint source(4 * unit(random), 4 * unit(random), 4 * unit(random));
            MFloatVector direction(unit(random), unit(random), unit(random));
            if (k % 5 == 0) direction[k / 5 % 3] = 0;
            if (k % 7 == 0) direction = MFloatVector(0, k % 2 ? 1.0f : -1.0f, 0);
            if (k % 11 == 0) source = MFloatPoint(0.1f * unit(random), 0.1f * unit(random), 0);
            const bool both = k % 3 == 0;
            const float maxParam = k % 4 == 0 ? 2.5f : 9999999.0f;
            MIntArray* faceIds = k % 6 == 0 ? &faceFilter : nullptr;
            MIntArray* triIds = k % 10 == 0 ? &triangleFilter : nullptr;
            const std::string what = std::string(name) + " ray " + std::to_string(k);
            expectSameFirst(firstHit(mesh, source, direction, faceIds, triIds, maxParam, both, &accel),
                            firstHit(mesh, source, direction, faceIds, triIds, maxParam, both, nullptr), what);
        }
    }
}

// Ties and ranges: a shared vertex goes to the lowest face, a face's diagonal to its first triangle, two
// hits as far either way to the one behind the source; filters and the range leave the others.
TEST_F(mayascene_isectGrid, TheFirstHitKeepsTheTieRulesAndTheRange) {
    eval("polyPlane -w 2 -h 2 -sx 2 -sy 2; polyCube; move 5 0 0 pCube1");
    MFnMesh plane(pathOf("pPlane1"));
    MIntArray corners;
    plane.getPolygonVertices(0, corners);
    MPoint first, third;
    plane.getPoint(corners[0], first);
    plane.getPoint(corners[2], third);
    const MPoint diagonal = (first + third) / 2;
    MIntArray allButBack, backOnly;
    for (int f : {0, 1, 3, 4, 5}) allButBack.append(f);  // the back face is 2 (-z), the front 0 (+z)
    backOnly.append(2);
    struct Case {
        const char* name;
        const char* mesh;
        MFloatPoint source;
        MFloatVector direction;
        bool both;
        float maxParam;
        MIntArray* faceIds;
        bool found;
        int face, triangle;  // -1: not checked
        float param;
    };
    const Case cases[] = {
        {"shared vertex", "pPlane1", MFloatPoint(0, 5, 0), MFloatVector(0, -1, 0), false, 100, nullptr, true, 0, -1, 5},
        {"diagonal", "pPlane1", MFloatPoint(float(diagonal.x), 5, float(diagonal.z)), MFloatVector(0, -2, 0), false,
         100, nullptr, true, 0, 0, 2.5f},
        {"both ways from the centre", "pCube1", MFloatPoint(5, 0, 0), MFloatVector(0, 0, 1), true, 100, nullptr, true,
         2, -1, -0.5f},
        {"the one behind filtered out", "pCube1", MFloatPoint(5, 0, 0), MFloatVector(0, 0, 1), true, 100, &allButBack,
         true, 0, -1, 0.5f},
        {"ahead only", "pCube1", MFloatPoint(5, 0, 0), MFloatVector(0, 0, -1), false, 100, nullptr, true, 2, -1, 0.5f},
        {"out of range", "pCube1", MFloatPoint(5, 0, 0), MFloatVector(0, 0, 1), true, 0.4f, nullptr, false, -1, -1, 0},
        {"the only hit filtered out", "pCube1", MFloatPoint(5, 0, 0), MFloatVector(0, 0, 1), false, 100, &backOnly, false,
         -1, -1, 0},
    };
    MMeshIsectAccelParams accel = MFnMesh::autoUniformGridParams();
    for (const Case& c : cases) {
        MFnMesh mesh(pathOf(c.mesh));
        const FirstHit all = firstHit(mesh, c.source, c.direction, c.faceIds, nullptr, c.maxParam, c.both, nullptr);
        expectSameFirst(firstHit(mesh, c.source, c.direction, c.faceIds, nullptr, c.maxParam, c.both, &accel), all,
                        c.name);
        ASSERT_EQ(all.found, c.found) << c.name;
        if (!c.found) continue;
        EXPECT_EQ(all.face, c.face) << c.name;
        if (c.triangle >= 0) {
            EXPECT_EQ(all.triangle, c.triangle) << c.name;
        }
        EXPECT_FLOAT_EQ(all.param, c.param) << c.name;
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

// One face of many corners is a fan of long thin triangles, each reaching across half the grid: a grid
// of about one cell per triangle listed every triangle in thousands of cells (for 100,000 corners some
// 6.5 GB, with offsets past the integers). The grid is made coarser until its entries grow with the
// triangles, and the hits are still those of testing every triangle.
TEST_F(mayascene_isectGrid, AFaceOfManyCornersKeepsTheGridsMemoryInProportion) {
    for (const int corners : {2000, 100000}) {
        SCOPED_TRACE(corners);
        eval("file -f -new");
        MPointArray points;
        MIntArray counts, connects;
        for (int i = 0; i < corners; ++i) {
            const double a = 2 * M_PI * i / corners;
            points.append(MPoint(3 * std::cos(a), 0, -3 * std::sin(a)));
            connects.append(i);
        }
        counts.append(corners);
        MFnMesh built;
        const MObject transform = built.create(corners, 1, points, counts, connects);
        MFnMesh mesh(pathOf(MFnDagNode(transform).name().asChar()));
        MMeshIsectAccelParams accel = MFnMesh::autoUniformGridParams();
        const Hits all = intersect(mesh, MFloatPoint(0.5f, 4, 0.25f), MFloatVector(0, -1, 0), nullptr, 100,
                                   false, nullptr);
        const Hits grid =
            intersect(mesh, MFloatPoint(0.5f, 4, 0.25f), MFloatVector(0, -1, 0), nullptr, 100, false, &accel);
        expectSame(grid, all, "down onto the face");
        EXPECT_EQ(all.points.length(), 1u);
        const unsigned long long triangles = corners - 2;
        EXPECT_LE(mayasim::lastIntersectionGridEntries(), 64 * triangles);
        EXPECT_LE(mayasim::lastIntersectionGridCells(), 4 * triangles);
    }
}

}  // namespace
