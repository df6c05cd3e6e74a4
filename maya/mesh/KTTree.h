// The kd-tree over a caller-owned point array: k-nearest search with an approximation factor and
// fixed-radius search. Built once from all points, never updated.
#pragma once

#include <vector>

#include "mesh/KTNode.h"
#include "mesh/KTPoints.h"

struct KTStats {
    int dimension = 0;
    int pointCount = 0;
    int bucketSize = 0;
    int leaves = 0;
    int emptyLeaves = 0;
    int splits = 0;
    int shrinks = 0;  // the tree never shrinks boxes; kept for the record's layout
    int depth = 0;
    float aspectSum = 0.0f;
    float aspectAverage = 0.0f;
};

// The splitting rules a tree can be built with.
enum KTSplitRule {
    kKTStandard = 0,         // widest spread, median cut
    kKTMidpoint = 1,         // box midpoint
    kKTFair = 2,             // fair split
    kKTSlidingMidpoint = 3,  // box midpoint, slid to the nearest point when one side would be empty
    kKTSlidingFair = 4,      // fair split, slid likewise
    kKTDefault = 5           // sliding midpoint
};

// An abstract set of points that answers nearest-point queries.
//
// Both searches fill caller arrays of k slots in ascending squared distance; slots without a point get
// index -1 and the largest double. Equal distances keep the point found first, and when the list is full
// a point at exactly the k-th distance is dropped. With eps > 0 a result may lie within a factor
// (1 + eps) of the true distance. A query with a coordinate that is not finite finds no point.
class KTpntGroup {
  public:
    virtual ~KTpntGroup() = default;
    virtual void kNearestSearch(const double* query, int k, int* indices, double* squaredDistances,
                                double eps = 0.0) const = 0;
    // The number of points within the squared radius (it may exceed k). indices and squaredDistances may
    // each be null; given, they receive the k nearest of those points.
    virtual int fixedRadiusSearch(const double* query, double squaredRadius, int k, int* indices,
                                  double* squaredDistances, double eps = 0.0) const = 0;
    virtual int ktTreeDim() const = 0;
    virtual int ktTreePointCount() const = 0;
    virtual kdPointArray ktTreePoints() const = 0;
};

// Points with a coordinate that is not finite are left out of the tree and are never found; every other
// point is. A range of coincident points always ends as one leaf, whatever the bucket size. A built tree
// never changes and each search keeps its state on the caller's stack, so searches may overlap.
class KTTree final : public KTpntGroup {
  public:
    // The points are referenced, not copied: they must outlive the tree. A bucket size below 1 counts as
    // 1, and a split rule outside 0 to 5 as the default.
    KTTree(kdPointArray points, int pointCount, int dimension, int bucketSize = 1,
           int splitRule = kKTDefault);
    ~KTTree() override;
    KTTree(const KTTree&) = delete;
    KTTree& operator=(const KTTree&) = delete;

    void kNearestSearch(const double* query, int k, int* indices, double* squaredDistances,
                        double eps = 0.0) const override;
    int fixedRadiusSearch(const double* query, double squaredRadius, int k, int* indices,
                          double* squaredDistances, double eps = 0.0) const override;
    int ktTreeDim() const override { return dimension; }
    int ktTreePointCount() const override { return pointCount; }
    kdPointArray ktTreePoints() const override { return points; }

    void ktTreeStats(KTStats& stats) const;

    // Corners of the box around the tree's points; null when the tree holds no point.
    const double* boxLow() const { return boxLow_.empty() ? nullptr : boxLow_.data(); }
    const double* boxHigh() const { return boxHigh_.empty() ? nullptr : boxHigh_.data(); }

  private:
    template <class Search>
    void runSearch(Search& search, const double* query) const;

    int dimension;
    int pointCount;
    int bucketSize;
    kdPointArray points;
    // Base of the caller's block when row i sits at block + i * dimension for every i (the layout
    // ktAllocPoints makes): the searches then skip the row table.
    const double* flatBlock = nullptr;
    std::vector<int> indices;   // permuted so that every node covers one contiguous range
    std::vector<KTNode> nodes;  // nodes[0] is the root; empty when the tree holds no point
    std::vector<double> boxLow_, boxHigh_;
};
