// The propagation passes of the symmetry build, and what the build reads of the mesh for them.
#pragma once

#include <maya/MString.h>

#include <functional>
#include <vector>

// Per vertex the connected edges, parallel to topoSymmetry.neighbourRings (same offsets), and
// whether it lies on a border; kept only while the build runs.
struct symmetryBuildInput {
    std::vector<int> connectedEdges;
    std::vector<char> onBorder;
    // Read only where the passes leave vertices without a mirror (readMeshOrder): the faces' vertex
    // lists, one after the other, and every vertex's neighbours in the mesh's own order (the passes
    // turn the rings in place), at the rings' offsets.
    std::vector<int> faceCounts, faceVertices, meshRings;
    std::function<void(symmetryBuildInput&)> readMeshOrder;
};

// Pairs vertices from the seeds in topoSymmetry.workList; false with the reason on a mismatch.
bool propagateSymmetry(symmetryBuildInput& in, MString& message);
