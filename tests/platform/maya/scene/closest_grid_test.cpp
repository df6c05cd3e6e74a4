// Closest points through the mesh's grid answer what testing every triangle answers, and the grid is
// built once until the mesh changes.
#include <maya/MFnMesh.h>

#include <maya/MPointArray.h>

#include <algorithm>
#include <limits>
#include <random>

#include "scene_test_support.h"

using scenetest::SceneTest;

namespace {

class mayascene_closestGrid : public SceneTest {};

MPoint onSegment(const MPoint& p, const MPoint& a, const MPoint& b) {
    const MVector d = b - a;
    const double len = d * d;
    const double t = len > 0 ? std::clamp(((p - a) * d) / len, 0.0, 1.0) : 0.0;
    return a + d * t;
}

// Plainly: the foot on the plane when it lies inside, else the nearest of the three sides.
MPoint onTriangle(const MPoint& p, const MPoint& a, const MPoint& b, const MPoint& c) {
    const MVector n = (b - a) ^ (c - a);
    if (n * n > 0) {
        const MPoint foot = p - n * (((p - a) * n) / (n * n));
        const bool inside = (((b - a) ^ (foot - a)) * n) >= 0 && (((c - b) ^ (foot - b)) * n) >= 0 &&
                            (((a - c) ^ (foot - c)) * n) >= 0;
        if (inside) return foot;
    }
    MPoint best = onSegment(p, a, b);
    for (const MPoint& q : {onSegment(p, b, c), onSegment(p, c, a)})
        if (q.distanceTo(p) < best.distanceTo(p)) best = q;
    return best;
}

double faceDistance(MFnMesh& mesh, const MPointArray& points, int f, const MPoint& p) {
    MIntArray v;
    mesh.getPolygonVertices(f, v);
    double best = std::numeric_limits<double>::infinity();
    for (unsigned int j = 1; j + 1 < v.length(); ++j)
        best = std::min(best, onTriangle(p, points[v[0]], points[v[j]], points[v[j + 1]]).distanceTo(p));
    return best;
}

// Every triangle of the fan triangulation.
double slowDistance(MFnMesh& mesh, const MPointArray& points, const MPoint& p) {
    double best = std::numeric_limits<double>::infinity();
    for (int f = 0; f < mesh.numPolygons(); ++f) best = std::min(best, faceDistance(mesh, points, f, p));
    return best;
}

// A bumpy sphere, a flat plane and a long thin cylinder; points inside, near, on and far away.
TEST_F(mayascene_closestGrid, TheGridAnswersWhatEveryTriangleAnswers) {
    eval("polySphere -r 2 -sx 24 -sy 16; polyPlane -w 6 -h 4 -sx 7 -sy 5; polyCylinder -r 0.3 -h 9 -sx 9 -sy 12");
    std::mt19937 random(5);
    std::uniform_real_distribution<double> unit(-1, 1);
    MFnMesh sphere(pathOf("pSphere1"));
    for (int v = 0; v < sphere.numVertices(); v += 3) {
        MPoint p;
        sphere.getPoint(v, p);
        sphere.setPoint(v, p * (1 + 0.2 * unit(random)));
    }
    for (const char* name : {"pSphere1", "pPlane1", "pCylinder1"}) {
        MFnMesh mesh(pathOf(name));
        MPointArray points;
        mesh.getPoints(points);
        for (int k = 0; k < 300; ++k) {
            const double reach = k % 4 == 0 ? 40 : k % 4 == 1 ? 0.2 : 5;
            MPoint q(reach * unit(random), reach * unit(random), reach * unit(random));
            if (k % 9 == 0) q = points[k % points.length()];
            MPoint got;
            int face = -1;
            ASSERT_TRUE(mesh.getClosestPoint(q, got, MSpace::kObject, &face));
            const double slow = slowDistance(mesh, points, q);
            const std::string what = std::string(name) + " point " + std::to_string(k);
            EXPECT_NEAR(got.distanceTo(q), slow, 1e-9) << what;
            EXPECT_NEAR(faceDistance(mesh, points, face, q), slow, 1e-9) << what;
        }
    }
}

// Points as near to several faces: the answer is the lowest of them. Above a vertex four faces share,
// above an edge two share, far beyond a corner, and far off above the middle (where every face is
// nearly as near and boxes settle little).
TEST_F(mayascene_closestGrid, TiesGoToTheLowestFace) {
    eval("polyPlane -w 4 -h 4 -sx 4 -sy 4; polySphere -r 10 -sx 60 -sy 60");
    struct Case {
        const char* mesh;
        MPoint query;
    };
    const Case cases[] = {
        {"pPlane1", MPoint(0, 3, 0)},      {"pPlane1", MPoint(1, -2, 0)},   {"pPlane1", MPoint(0.5, 1, 1)},
        {"pPlane1", MPoint(30, 20, -30)},  {"pPlane1", MPoint(0, 400, 0)},  {"pSphere1", MPoint(0, 12, 0)},
        {"pSphere1", MPoint(0, -40, 0)},   {"pSphere1", MPoint(0.3, 12, 0.2)},
    };
    for (const Case& c : cases) {
        MFnMesh mesh(pathOf(c.mesh));
        MPointArray points;
        mesh.getPoints(points);
        const double slow = slowDistance(mesh, points, c.query);
        int lowest = -1;
        for (int f = 0; f < mesh.numPolygons() && lowest < 0; ++f)
            if (faceDistance(mesh, points, f, c.query) <= slow * (1 + 1e-12)) lowest = f;
        MPoint got;
        int face = -1;
        ASSERT_TRUE(mesh.getClosestPoint(c.query, got, MSpace::kObject, &face));
        EXPECT_EQ(face, lowest) << c.mesh << " " << c.query;
        EXPECT_NEAR(got.distanceTo(c.query), slow, 1e-9) << c.mesh << " " << c.query;
    }
}

// A moved point is found at once: the grid of the old points is not used for the new ones.
TEST_F(mayascene_closestGrid, AMovedPointIsFoundAtOnce) {
    eval("polyPlane -w 4 -h 4 -sx 8 -sy 8");
    MFnMesh mesh(pathOf("pPlane1"));
    MPoint got;
    ASSERT_TRUE(mesh.getClosestPoint(MPoint(0, 5, 0), got));
    EXPECT_NEAR(got.y, 0, 1e-12);
    eval("move -r 0 3 0 pPlane1.vtx[40]");
    ASSERT_TRUE(mesh.getClosestPoint(MPoint(0, 5, 0), got));
    EXPECT_NEAR(got.y, 3, 1e-12);
    eval("polyMergeVertex -d 10 -ch 0 pPlane1");  // every face collapses
    EXPECT_FALSE(mesh.getClosestPoint(MPoint(0, 5, 0), got));
}

}  // namespace
