// The point clouds and query sets of the kd-tree benchmark.
#pragma once

#include <string>
#include <vector>

#include "mesh/KTPoints.h"

enum class CloudKind { Uniform, SphereMesh };

// A cloud in the tree's own layout (rows over one block) plus queries that suit it.
struct BenchCloud {
    CloudKind kind;
    int n = 0;
    kdPointArray rows = nullptr;
    std::vector<double> queries;  // three doubles each
    double radius = 0.0;          // about eight points fall within it
    ~BenchCloud() { ktFreePoints(rows); }
};

const char* cloudName(CloudKind kind);

// Uniform: n points in the unit cube, queries uniform in it too. SphereMesh: the vertices of a cube
// subdivided until it has about n vertices and blown up to the unit sphere (the points of a subdivided
// mesh: regular, with many equal coordinates), queries near the surface. Built once and kept.
const BenchCloud& benchCloud(CloudKind kind, int n);
