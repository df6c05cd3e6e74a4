// Shared set-up of the loop, ring and selection-helper tests: a host without a display, meshes built
// from face lists (quad grids, an open cylinder, poles and n-gons), and edges named by their ends.
#pragma once

#include <gtest/gtest.h>

#include <maya/MDagPath.h>
#include <maya/MIntArray.h>
#include <maya/MItMeshEdge.h>
#include <maya/MSelectionList.h>
#include <mayasim/host.h>
#include <mayasim/scene.h>
#include <mel/interpreter.h>

#include "../support/sceneHostTest.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace loops {

using Ints = std::vector<int>;
using Pair = std::pair<int, int>;  // an edge by its two vertices, lower first

inline Ints ints(const MIntArray& a) {
    Ints v;
    for (unsigned i = 0; i < a.length(); ++i) v.push_back(a[i]);
    return v;
}

struct FaceList {
    std::vector<double> xyz;
    std::vector<int> counts, connects;
    void point(double x, double y, double z) { xyz.insert(xyz.end(), {x, y, z}); }
    void face(std::initializer_list<int> corners) {
        counts.push_back(static_cast<int>(corners.size()));
        connects.insert(connects.end(), corners);
    }
};

// nx by ny quads in the y = 0 plane, normals +y: vertex (i, j) = j(nx + 1) + i, face (i, j) = j nx + i.
inline FaceList gridFaces(int nx, int ny) {
    FaceList m;
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) m.point(i, 0, -j);
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const int v = j * (nx + 1) + i;
            m.face({v, v + 1, v + nx + 2, v + nx + 1});
        }
    return m;
}

// An open cylinder of `sides` quads per row and `rows` rows: ring r holds vertices r*sides .. +sides-1;
// face (k, r) = r*sides + k joins columns k and k+1 between rings r and r+1.
inline FaceList cylinderFaces(int sides, int rows) {
    FaceList m;
    for (int r = 0; r <= rows; ++r)
        for (int k = 0; k < sides; ++k) {
            const double a = 2 * 3.141592653589793 * k / sides;
            m.point(std::cos(a), r, -std::sin(a));
        }
    for (int r = 0; r < rows; ++r)
        for (int k = 0; k < sides; ++k) {
            const int a = r * sides + k, b = r * sides + (k + 1) % sides;
            m.face({a, b, b + sides, a + sides});
        }
    return m;
}

class LoopsTest : public testsupport::SceneHostTest {
  protected:
    LoopsTest() : SceneHostTest("loops") {}

    static MDagPath build(const FaceList& m, const std::string& name = "") {
        const std::string made = mayasim::createMesh(m.xyz, m.counts, m.connects, name);
        EXPECT_FALSE(made.empty());
        return shapeOf(made);
    }

    // The edge joining vertices a and b; -1 when there is none.
    static int edge(const MDagPath& mesh, int a, int b) {
        for (MItMeshEdge it(mesh); !it.isDone(); it.next())
            if ((it.index(0) == a && it.index(1) == b) || (it.index(0) == b && it.index(1) == a))
                return it.index();
        return -1;
    }
    static Pair ends(const MDagPath& mesh, int e) {
        MItMeshEdge it(mesh);
        int previous = 0;
        it.setIndex(e, previous);
        const int a = it.index(0), b = it.index(1);
        return {std::min(a, b), std::max(a, b)};
    }
    static std::vector<Pair> pairs(const MDagPath& mesh, const MIntArray& edges) {
        std::vector<Pair> out;
        for (unsigned i = 0; i < edges.length(); ++i) out.push_back(ends(mesh, edges[i]));
        return out;
    }
};

}  // namespace loops

namespace loops {

// n quads fanned around a centre C (vertex 0) with ring vertices 1 .. 2n, plus two quads beyond ring
// vertex r0 (vertex 1) that make r0 an inner vertex of valence 4: X = 2n + 1, Y1 = 2n + 2, Y2 = 2n + 3.
// C has valence n.
inline FaceList poleFaces(int n) {
    FaceList m;
    m.point(0, 0, 0);
    for (int k = 0; k < 2 * n; ++k) {
        const double a = 3.141592653589793 * k / n, radius = k % 2 ? 1.3 : 1.0;
        m.point(radius * std::cos(a), 0, -radius * std::sin(a));
    }
    m.point(2, 0, 0);
    m.point(2, 0, -0.8);
    m.point(2, 0, 0.8);
    auto r = [n](int k) { return 1 + (k % (2 * n)); };
    for (int k = 0; k < n; ++k) m.face({0, r(2 * k), r(2 * k + 1), r(2 * k + 2)});
    const int x = 2 * n + 1, y1 = 2 * n + 2, y2 = 2 * n + 3;
    m.face({r(1), r(0), x, y1});
    m.face({x, r(0), r(2 * n - 1), y2});
    return m;
}

// A pentagon (vertices 0-4) with a quad on each side (outer vertices 5-9).
inline FaceList pentagonFaces() {
    FaceList m;
    for (int ring = 0; ring < 2; ++ring)
        for (int k = 0; k < 5; ++k) {
            const double a = 2 * 3.141592653589793 * k / 5, radius = ring ? 2.0 : 1.0;
            m.point(radius * std::cos(a), 0, -radius * std::sin(a));
        }
    m.face({0, 1, 2, 3, 4});
    for (int k = 0; k < 5; ++k) m.face({(k + 1) % 5, k, 5 + k, 5 + (k + 1) % 5});
    return m;
}

}  // namespace loops
