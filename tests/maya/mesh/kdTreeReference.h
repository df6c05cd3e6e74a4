// Brute-force nearest points and random clouds for checking the kd-tree.
#pragma once

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "mesh/KTPoints.h"

// A point array filled by the caller; freed with the fixture.
struct Cloud {
    int n, dim;
    kdPointArray rows;
    Cloud(int count, int dimension) : n(count), dim(dimension), rows(ktAllocPoints(count, dimension)) {}
    ~Cloud() { ktFreePoints(rows); }
    Cloud(const Cloud&) = delete;
    Cloud& operator=(const Cloud&) = delete;
};

inline double squaredDistance(const double* a, const double* b, int dim) {
    double sum = 0.0;
    for (int d = 0; d < dim; ++d) sum += (a[d] - b[d]) * (a[d] - b[d]);
    return sum;
}

// Every point's squared distance from the query, ascending; ties in index order.
inline std::vector<std::pair<double, int>> bruteForce(const Cloud& c, const double* query) {
    std::vector<std::pair<double, int>> all;
    for (int i = 0; i < c.n; ++i) all.push_back({squaredDistance(c.rows[i], query, c.dim), i});
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return all;
}

// Coordinates drawn from `levels` values in [0, 1) when levels > 0 (many ties), uniform otherwise.
inline void fillRandom(Cloud& c, std::mt19937& rng, int levels) {
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    std::uniform_int_distribution<int> level(0, std::max(levels - 1, 0));
    for (int i = 0; i < c.n; ++i)
        for (int d = 0; d < c.dim; ++d)
            c.rows[i][d] = levels > 0 ? double(level(rng)) / levels : uniform(rng);
}
