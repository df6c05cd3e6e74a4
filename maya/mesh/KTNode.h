// The kd-tree's node record and the point accessors shared by its build and its searches.
#pragma once

#include <cstddef>

// One node of a tree stored in preorder: an inner node's low child is the next record, its high child is
// at `highChild`. A leaf's points are `count` consecutive entries of the tree's index array from `first`.
struct KTNode {
    union {
        double cutValue;  // inner: points below lie low, above lie high, equal ones either side
        int count;        // leaf
    };
    // Inner: the extent of each child's points along cutDimension (lowMax <= cutValue <= highMin). A
    // child without points has -infinity or +infinity here, so no search ever enters it.
    double lowMax;
    double highMin;
    int cutDimension;  // -1 marks a leaf
    union {
        int highChild;
        int first;
    };

    bool isLeaf() const { return cutDimension < 0; }
};

// Coordinates of point i, by the fixed dimension D or, when D is 0, the run-time one.
template <int D>
struct KTFlatPoints {
    const double* block;
    int dimension;
    const double* operator()(int i) const { return block + std::size_t(i) * std::size_t(D ? D : dimension); }
};

template <int D>
struct KTRowPoints {
    const double* const* rows;
    int dimension;
    const double* operator()(int i) const { return rows[i]; }
};
