// Construction of the kd-tree's nodes by one of the splitting rules.
#pragma once

#include <vector>

#include "mesh/KTNode.h"

struct KTBuildInput {
    const double* flatBlock;  // the coordinates as one block, or null to go through rows
    const double* const* rows;
    int dimension;
    int bucketSize;  // at least 1
    int splitRule;   // 0 to 4
};

// Permutes `indices` (the points to hold) and appends the tree's nodes in preorder. box holds the
// corners of the points' bounding box on entry and is used as working space; it is restored on return.
void ktBuildNodes(const KTBuildInput& input, std::vector<int>& indices, std::vector<double>& boxLow,
                  std::vector<double>& boxHigh, std::vector<KTNode>& nodes);
