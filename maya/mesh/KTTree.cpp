// Construction, searches and statistics of KTTree.
#include "mesh/KTTree.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>

#include "mesh/KTBuild.h"
#include "mesh/KTSearch.h"

namespace {

bool isFinitePoint(const double* p, int dimension) {
    for (int d = 0; d < dimension; ++d)
        if (!std::isfinite(p[d])) return false;
    return true;
}

// Empty slots: index -1 and the largest double, which is also the k-th distance of a list not yet full.
void clearSlots(int k, int* indices, double* distances) {
    // With k = 0 both fills cover an empty range, so a counting search may pass null arrays here.
    std::fill(indices, indices + k, -1);
    std::fill(distances, distances + k, DBL_MAX);
}

// Distances are compared squared, so the factor is squared too. An eps of 0.5 gives 2.25: the
// nearest search then enters a box at squared distance 4 when the k-th squared distance exceeds 9.
// A negative eps counts as 0.
double squaredErrorFactor(double eps) {
    const double factor = 1.0 + std::max(eps, 0.0);
    return factor * factor;
}

struct StatsWalk {
    const std::vector<KTNode>& nodes;
    int dimension;
    std::vector<double> lo, hi;
    KTStats& stats;

    // Returns the depth of the subtree.
    int visit(int at) {
        const KTNode& node = nodes[at];
        if (node.isLeaf()) {
            ++stats.leaves;
            if (node.count == 0) ++stats.emptyLeaves;
            double longest = 0.0, shortest = DBL_MAX;
            for (int d = 0; d < dimension; ++d) {
                longest = std::max(longest, hi[d] - lo[d]);
                shortest = std::min(shortest, hi[d] - lo[d]);
            }
            double aspect = longest / shortest;
            // Written as a negation so that 0 / 0, a NaN, is capped along with infinity; a plain
            // test for more than 1000 would let the NaN spoil the sum.
            if (!(aspect <= 1000.0)) aspect = 1000.0;  // flat boxes, including points
            stats.aspectSum += float(aspect);
            return 0;
        }
        const int d = node.cutDimension;
        const double high = hi[d];
        // The low child follows its parent directly in the array, so its index is at + 1. hi[d]
        // goes back to its old value before lo[d] moves, or the high child would get a box of no
        // width.
        hi[d] = node.cutValue;
        const int lowDepth = visit(at + 1);
        hi[d] = high;
        const double low = lo[d];
        lo[d] = node.cutValue;
        const int highDepth = visit(node.highChild);
        lo[d] = low;
        ++stats.splits;
        return std::max(lowDepth, highDepth) + 1;
    }
};

}  // namespace

// Unusable input, or input without a finite point, leaves nodes empty, which the searches and the
// statistics read as a tree without points. pointCount keeps the caller's count, including points
// left out.
KTTree::KTTree(kdPointArray pts, int count, int dim, int bucket, int splitRule)
    : dimension(dim), pointCount(count), bucketSize(std::max(bucket, 1)), points(pts) {
    if (!points || pointCount <= 0 || dimension < 1) return;

    bool flat = true;
    // Row i must sit exactly i * dimension doubles after row 0: with three dimensions, row 2 at
    // offset 6. The cast widens the product, which could overflow an int for a large block.
    for (int i = 1; i < pointCount && flat; ++i) flat = points[i] == points[0] + std::size_t(i) * dimension;
    if (flat) flatBlock = points[0];

    indices.reserve(pointCount);
    for (int i = 0; i < pointCount; ++i)
        if (isFinitePoint(points[i], dimension)) indices.push_back(i);
    if (indices.empty()) return;

    boxLow_.assign(points[indices[0]], points[indices[0]] + dimension);
    boxHigh_ = boxLow_;
    for (int i : indices) {
        for (int d = 0; d < dimension; ++d) {
            const double v = points[i][d];
            if (v < boxLow_[d])
                boxLow_[d] = v;
            else if (v > boxHigh_[d])
                boxHigh_[d] = v;
        }
    }

    const int rule = splitRule >= 0 && splitRule <= 4 ? splitRule : int(kKTSlidingMidpoint);
    // The builder works on copies, so boxLow_ and boxHigh_ keep the root's corners, from which
    // runSearch and ktTreeStats start.
    std::vector<double> workLow = boxLow_, workHigh = boxHigh_;
    ktBuildNodes(KTBuildInput{flatBlock, points, dimension, bucketSize, rule}, indices, workLow, workHigh,
                 nodes);
}

KTTree::~KTTree() = default;

// Callers must have checked that the tree has nodes and the query is finite. Results travel back
// through the search object, which the leaves update in place.
template <class Search>
void KTTree::runSearch(Search& search, const double* query) const {
    constexpr int D = Search::kDimension;
    const int dim = D ? D : dimension;
    // The offsets live on the stack except for points of unusually many dimensions.
    constexpr int kLocal = D ? D : 16;
    double local[kLocal];
    std::unique_ptr<double[]> heap(!D && dim > kLocal ? new double[dim] : nullptr);
    KTWalk<Search> walk{nodes.data(), query, heap ? heap.get() : local, dim};
    // A query coordinate of 5 against a box from 0 to 3 starts with offset 4, the gap of 2
    // squared; one inside the box starts with 0. The offsets must be complete before the walk,
    // whose bound sums them over the dimensions.
    for (int d = 0; d < dim; ++d) {
        double gap = 0.0;
        if (query[d] < boxLow_[d])
            gap = boxLow_[d] - query[d];
        else if (query[d] > boxHigh_[d])
            gap = query[d] - boxHigh_[d];
        walk.offset[d] = gap * gap;
    }
    walk.enter(search, 0);
}

void KTTree::kNearestSearch(const double* query, int k, int* outIndices, double* outDistances,
                            double eps) const {
    if (k <= 0) return;
    if (!outIndices || !outDistances) {
        // The list needs both; scratch stands in for the one the caller does not want.
        std::vector<int> indexScratch(outIndices ? 0 : k);
        std::vector<double> distanceScratch(outDistances ? 0 : k);
        // Recurses once at most: both pointers are set in the nested call, which therefore passes
        // this branch by.
        kNearestSearch(query, k, outIndices ? outIndices : indexScratch.data(),
                       outDistances ? outDistances : distanceScratch.data(), eps);
        return;
    }
    clearSlots(k, outIndices, outDistances);
    if (nodes.empty() || !query || !isFinitePoint(query, dimension)) return;
    const double factor = squaredErrorFactor(eps);
    // Dimension 3 in one block gets the search with unrolled arithmetic. Three-dimensional points
    // in scattered rows still take the last, general branch.
    if (flatBlock && dimension == 3) {
        KTNearestSearch<3, KTFlatPoints<3>> search{indices.data(), {flatBlock, 3}, query, factor, k,
                                                   outIndices,     outDistances};
        runSearch(search, query);
    } else if (flatBlock) {
        KTNearestSearch<0, KTFlatPoints<0>> search{
            indices.data(), {flatBlock, dimension}, query, factor, k, outIndices, outDistances};
        runSearch(search, query);
    } else {
        KTNearestSearch<0, KTRowPoints<0>> search{indices.data(), {points, dimension}, query, factor, k,
                                                  outIndices,     outDistances};
        runSearch(search, query);
    }
}

int KTTree::fixedRadiusSearch(const double* query, double squaredRadius, int k, int* outIndices,
                              double* outDistances, double eps) const {
    // Without either array the search only counts.
    if (!outIndices && !outDistances) k = 0;
    k = std::max(k, 0);
    if (k > 0 && (!outIndices || !outDistances)) {
        std::vector<int> indexScratch(outIndices ? 0 : k);
        std::vector<double> distanceScratch(outDistances ? 0 : k);
        return fixedRadiusSearch(query, squaredRadius, k, outIndices ? outIndices : indexScratch.data(),
                                 outDistances ? outDistances : distanceScratch.data(), eps);
    }
    clearSlots(k, outIndices, outDistances);
    if (nodes.empty() || !query || !isFinitePoint(query, dimension) || !(squaredRadius >= 0.0)) return 0;
    // With eps above 0 the count may fall short. For eps = 1 the factor is 4, so with a squared
    // radius of 4 a farther box at squared distance 1.5 is skipped (6 > 4), though it may hold
    // points inside the radius.
    const double factor = squaredErrorFactor(eps);
    if (flatBlock && dimension == 3) {
        KTRadiusSearch<3, KTFlatPoints<3>> search{
            indices.data(), {flatBlock, 3}, query, factor, squaredRadius, k, outIndices, outDistances};
        runSearch(search, query);
        return search.found;
    }
    if (flatBlock) {
        KTRadiusSearch<0, KTFlatPoints<0>> search{
            indices.data(), {flatBlock, dimension}, query, factor, squaredRadius, k, outIndices,
            outDistances};
        runSearch(search, query);
        return search.found;
    }
    KTRadiusSearch<0, KTRowPoints<0>> search{
        indices.data(), {points, dimension}, query, factor, squaredRadius, k, outIndices, outDistances};
    runSearch(search, query);
    return search.found;
}

void KTTree::ktTreeStats(KTStats& stats) const {
    stats = KTStats{};
    stats.dimension = dimension;
    stats.pointCount = pointCount;
    stats.bucketSize = bucketSize;
    if (nodes.empty()) return;
    StatsWalk walk{nodes, dimension, boxLow_, boxHigh_, stats};
    stats.depth = walk.visit(0);
    stats.aspectAverage = stats.leaves > 0 ? stats.aspectSum / float(stats.leaves) : 0.0f;
}
