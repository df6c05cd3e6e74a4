// The soft-selection distance searches over one mesh record's start positions: along the surface (faces
// or edges) and straight-line ("Spherical").
#pragma once

#include <vector>

#include "mesh/meshRecord.h"

// The distance of a vertex no search reached.
constexpr double kSoftUnreached = 99999999.0;

// What every search reads besides the record: which vertices move, and on the symmetry mesh each
// vertex's side (0 seam, 1, 2, -1 unassigned); `sides` is empty off the symmetry mesh.
struct softSearchInput {
    const zemMeshRecord& record;
    std::vector<char> moved;
    std::vector<signed char> sides;
};

// Shortest paths over the start positions from the moved vertices (distance 0), each step to a vertex
// joined by an edge (`alongEdges`) or to any vertex of a face around it. Bounded by `radius` unless
// `fullDistances`. On the symmetry mesh nothing flows from an unmoved seam vertex onto a side.
// `distances` holds one kSoftUnreached per vertex on entry.
void surfaceSoftDistances(const softSearchInput& input, bool alongEdges, bool fullDistances, double radius,
                          double* distances);

// Straight-line distance to the nearest moved vertex that counts for each vertex: on the symmetry mesh
// one of the two must be on the seam or unassigned, or both on one side. Moved vertices get 0. Through
// kd-trees (single-precision points, one per group of moved vertices) on large records. In
// softSpherical.cpp.
void sphericalSoftDistances(const softSearchInput& input, double* distances);
