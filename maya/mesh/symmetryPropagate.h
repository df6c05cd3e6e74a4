// The propagation passes of the symmetry build, and what the build reads of the mesh for them.
#pragma once

#include <maya/MString.h>

#include <vector>

// Per vertex the connected edges, parallel to topoSymmetry.neighbourRings (same offsets), and
// whether it lies on a border; kept only while the build runs.
struct symmetryBuildInput {
    std::vector<int> connectedEdges;
    std::vector<char> onBorder;
    std::vector<int> faceCounts, faceVertices;  // the faces' vertex lists, one after the other
};

// Pairs vertices from the seeds in topoSymmetry.workList; false with the reason on a mismatch.
bool propagateSymmetry(symmetryBuildInput& in, MString& message);
