// Geometry and numbering of the polygon primitives (see primitives.h).
#include "primitives.h"

#include <algorithm>
#include <cmath>

namespace mayasim {
namespace detail {

// Builds the points, face sizes and face corners of a plane, cube, cylinder and sphere centred on
// the origin. Each function raises subdivision counts that are too small, adds points in a fixed
// order, and computes vertex ids from that order, so the point loops and the id lambdas must
// change together. Corners run counterclockwise seen from outside, or from above for the plane,
// which decides where normals point. Plane and cube fill the edge table; cylinder and sphere leave
// it empty.
PrimitiveMesh makePlane(double width, double height, int sx, int sy) {
    sx = std::max(1, sx), sy = std::max(1, sy);
    PrimitiveMesh m;
    auto id = [&](int i, int j) { return j * (sx + 1) + i; };
    for (int j = 0; j <= sy; ++j)
        for (int i = 0; i <= sx; ++i)
            m.points.push_back({-width / 2 + width * i / sx, 0.0, height / 2 - height * j / sy});
    for (int j = 0; j < sy; ++j)
        for (int i = 0; i < sx; ++i) {
            m.counts.push_back(4);
            m.connects.insert(m.connects.end(), {id(i, j), id(i + 1, j), id(i + 1, j + 1), id(i, j + 1)});
        }
    // The last row has no row after it, hence the test on j. A 2 by 1 plane gets 2 + 3 + 2 = 7
    // edges.
    for (int j = 0; j <= sy; ++j) {
        for (int i = 0; i < sx; ++i) m.edges.insert(m.edges.end(), {id(i, j), id(i + 1, j)});
        if (j < sy)
            for (int i = 0; i <= sx; ++i) m.edges.insert(m.edges.end(), {id(i, j), id(i, j + 1)});
    }
    return m;
}

// The band supplies all points on the cube's outline, and the caps reuse its end columns, adding
// only their inner points. With two subdivisions each way that is 8 rows of 3 points plus 1 per
// cap, 26 in all.
PrimitiveMesh makeCube(double width, double height, double depth, int sx, int sy, int sz) {
    sx = std::max(1, sx), sy = std::max(1, sy), sz = std::max(1, sz);
    PrimitiveMesh m;
    const int rows = 2 * (sy + sz);
    const double hw = width / 2, hh = height / 2, hd = depth / 2;
    // The band's cross-section in (y, z), row by row.
    std::vector<std::pair<double, double>> ring;
    // Each run stops one step short of its far corner, which the next run adds as its first point,
    // so no corner is doubled.
    for (int k = 0; k < sy; ++k) ring.push_back({-hh + height * k / sy, hd});  // up the front
    for (int k = 0; k < sz; ++k) ring.push_back({hh, hd - depth * k / sz});    // back over the top
    for (int k = 0; k < sy; ++k) ring.push_back({hh - height * k / sy, -hd});  // down the back
    for (int k = 0; k < sz; ++k) ring.push_back({-hh, -hd + depth * k / sz});  // forward under the bottom
    // The modulo makes the row after the last one row 0 again, closing the band.
    auto band = [&](int i, int k) { return (k % rows) * (sx + 1) + i; };
    for (int k = 0; k < rows; ++k)
        for (int i = 0; i <= sx; ++i)
            m.points.push_back({-hw + width * i / sx, ring[k].first, ring[k].second});
    for (int k = 0; k < rows; ++k)
        for (int i = 0; i < sx; ++i) {
            m.counts.push_back(4);
            m.connects.insert(m.connects.end(),
                              {band(i, k), band(i + 1, k), band(i + 1, k + 1), band(i, k + 1)});
        }
    // A cap is a (sz+1) x (sy+1) grid over (z, y); its border is band column i, its inside new points.
    auto cap = [&](int column, bool positive) {
        // Taken before this cap adds points, so it is the id of the cap's first inner point; the
        // second cap starts after the first one's.
        const int first = static_cast<int>(m.points.size());
        auto grid = [&](int a,
                        int b) -> int {  // a along z from front (0) to back (sz), b along y from bottom
            // Border cells map to band rows. With sy = 2 and sz = 3 there are 10 rows, and a = 1
            // on the bottom gives row 9. Where two borders meet, both formulas give the same row:
            // a = 3, b = 2 is row 5 from the top and from the back.
            if (b == 0) return band(column, (rows - a) % rows);  // bottom rows run back to front
            if (a == 0) return band(column, b);                  // front
            if (b == sy) return band(column, sy + a);            // top
            if (a == sz) return band(column, 2 * sy + sz - b);   // back
            // Must follow the order of the point loops below, sz - 1 points to a row. With sy or
            // sz at 1 there are no inner points and this line is not reached.
            return first + (b - 1) * (sz - 1) + (a - 1);
        };
        for (int b = 1; b < sy; ++b)
            for (int a = 1; a < sz; ++a)
                m.points.push_back({positive ? hw : -hw, -hh + height * b / sy, hd - depth * a / sz});
        for (int b = 0; b < sy; ++b)
            for (int a = 0; a < sz; ++a) {
                m.counts.push_back(4);
                // The two caps face opposite ways, so the -x cap lists its corners in reverse to
                // keep its normal outward.
                if (positive)
                    m.connects.insert(m.connects.end(),
                                      {grid(a, b), grid(a + 1, b), grid(a + 1, b + 1), grid(a, b + 1)});
                else
                    m.connects.insert(m.connects.end(),
                                      {grid(a + 1, b), grid(a, b), grid(a, b + 1), grid(a + 1, b + 1)});
            }
    };
    cap(sx, true);
    cap(0, false);
    // With one subdivision each way, the two loops give 4 + 8 = 12 pairs, the cube's whole edge
    // set.
    for (int k = 0; k < rows; ++k)
        for (int i = 0; i < sx; ++i) m.edges.insert(m.edges.end(), {band(i, k), band(i + 1, k)});
    for (int k = 0; k < rows; ++k)
        for (int i = 0; i <= sx; ++i) m.edges.insert(m.edges.end(), {band(i, k), band(i, k + 1)});
    return m;
}

// At least three sides are needed to enclose a volume. With sx = 8 and sy = 1 the rings take ids 0
// to 15, the bottom centre 16 and the top centre 17.
PrimitiveMesh makeCylinder(double radius, double height, int sx, int sy) {
    sx = std::max(3, sx), sy = std::max(1, sy);
    PrimitiveMesh m;
    for (int j = 0; j <= sy; ++j)
        for (int i = 0; i < sx; ++i) {
            double a = 2 * M_PI * i / sx;
            m.points.push_back({radius * std::cos(a), -height / 2 + height * j / sy, -radius * std::sin(a)});
        }
    const int bottom = (sy + 1) * sx, top = bottom + 1;
    m.points.push_back({0, -height / 2, 0});
    m.points.push_back({0, height / 2, 0});
    // No point is stored at the full turn, so the modulo leads the last side back to the first:
    // with sx = 8, id(8, 0) is 0.
    auto id = [&](int i, int j) { return j * sx + (i % sx); };
    for (int j = 0; j < sy; ++j)
        for (int i = 0; i < sx; ++i) {
            m.counts.push_back(4);
            m.connects.insert(m.connects.end(), {id(i, j), id(i + 1, j), id(i + 1, j + 1), id(i, j + 1)});
        }
    for (int i = 0; i < sx; ++i) {
        m.counts.push_back(3);
        // Runs against the ring's direction so the triangle faces down; the top triangles below
        // run with it and face up.
        m.connects.insert(m.connects.end(), {id(i + 1, 0), id(i, 0), bottom});
    }
    for (int i = 0; i < sx; ++i) {
        m.counts.push_back(3);
        m.connects.insert(m.connects.end(), {id(i, sy), id(i + 1, sy), top});
    }
    return m;
}

// sy counts the bands from pole to pole, including the two triangle fans, so there are sy - 1
// rings. The minimum of 3 leaves two rings and one row of quads.
PrimitiveMesh makeSphere(double radius, int sx, int sy) {
    sx = std::max(3, sx), sy = std::max(3, sy);
    PrimitiveMesh m;
    for (int j = 1; j < sy; ++j) {
        // Latitude from the bottom pole to the top: sy = 4 gives -45, 0 and 45 degrees. The poles
        // are left out of the loop because a whole ring would collapse into one point there.
        double phi = -M_PI / 2 + M_PI * j / sy;
        for (int i = 0; i < sx; ++i) {
            double a = 2 * M_PI * i / sx;
            m.points.push_back({radius * std::cos(phi) * std::cos(a), radius * std::sin(phi),
                                -radius * std::cos(phi) * std::sin(a)});
        }
    }
    const int bottom = (sy - 1) * sx, top = bottom + 1;
    m.points.push_back({0, -radius, 0});
    m.points.push_back({0, radius, 0});
    // Rings are numbered from 1, so one is subtracted to find a ring's first id.
    auto id = [&](int i, int ring) { return (ring - 1) * sx + (i % sx); };
    // Each row of quads joins ring j to ring j + 1, so j stops at sy - 2.
    for (int j = 1; j < sy - 1; ++j)
        for (int i = 0; i < sx; ++i) {
            m.counts.push_back(4);
            m.connects.insert(m.connects.end(), {id(i, j), id(i + 1, j), id(i + 1, j + 1), id(i, j + 1)});
        }
    for (int i = 0; i < sx; ++i) {
        m.counts.push_back(3);
        m.connects.insert(m.connects.end(), {id(i + 1, 1), id(i, 1), bottom});
    }
    for (int i = 0; i < sx; ++i) {
        m.counts.push_back(3);
        m.connects.insert(m.connects.end(), {id(i, sy - 1), id(i + 1, sy - 1), top});
    }
    return m;
}

}  // namespace detail
}  // namespace mayasim
