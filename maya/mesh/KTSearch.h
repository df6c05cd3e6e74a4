// The kd-tree's two searches. Their state lives in the searcher on the caller's stack, so searches may
// nest or run side by side; the k-smallest list is the caller's own output arrays.
#pragma once

#include "mesh/KTNode.h"

// Squared distance between p and q. With a run-time dimension the sum stops growing once it passes
// `reach`, which is all a caller needs to reject the point.
template <int D>
inline double ktSquaredDistance(const double* p, const double* q, int dimension, double reach) {
    if constexpr (D == 3) {
        const double a = p[0] - q[0], b = p[1] - q[1], c = p[2] - q[2];
        return a * a + b * b + c * c;
    } else {
        double sum = 0.0;
        for (int d = 0; d < dimension && sum <= reach; ++d) sum += (p[d] - q[d]) * (p[d] - q[d]);
        return sum;
    }
}

// Inserts into k slots sorted by ascending key whose last key is greater than `key`: the last entry falls
// off, and a key equal to kept ones goes after them.
inline void ktInsertNearest(int k, int* index, double* key, double newKey, int newIndex) {
    int j = k - 1;
    for (; j > 0 && key[j - 1] > newKey; --j) {
        key[j] = key[j - 1];
        index[j] = index[j - 1];
    }
    key[j] = newKey;
    index[j] = newIndex;
}

// The walk both searches share: nearer child first, the farther one only when Search::reaches its lower
// bound. Search provides leaf(node) and reaches(squared distance).
template <class Search>
struct KTWalk {
    const KTNode* nodes;
    const double* query;
    double* offset;  // per dimension, the squared gap from the query to the current node's points
    int dimension;

    // The offsets summed in the order ktSquaredDistance sums a point's terms. Each offset is at most the
    // term of any point below, and rounding keeps that order through the sum, so a point exactly on the
    // radius is never pruned; a running total (subtract the old offset, add the new) can round above the
    // point's own distance.
    double offsetSum() const {
        constexpr int D = Search::kDimension;
        if constexpr (D == 3) {
            return offset[0] + offset[1] + offset[2];
        } else {
            double sum = 0.0;
            for (int d = 0; d < dimension; ++d) sum += offset[d];
            return sum;
        }
    }

    // The sum of the offsets is a lower bound of the distance to every point below. Leaves are handled
    // before the call, which saves a leaf the cost of a recursive frame.
    void enter(Search& search, int at) {
        const KTNode& node = nodes[at];
        if (node.isLeaf())
            search.leaf(node);
        else
            split(search, node, at);
    }

    void split(Search& search, const KTNode& node, int at) {
        const int d = node.cutDimension;
        double gap;
        int farther;
        if (query[d] < node.cutValue) {
            enter(search, at + 1);
            gap = node.highMin - query[d];
            farther = node.highChild;
        } else {
            enter(search, node.highChild);
            gap = query[d] - node.lowMax;
            farther = at + 1;
        }
        const double before = offset[d];
        offset[d] = gap * gap;
        if (search.reaches(offsetSum())) enter(search, farther);
        offset[d] = before;
    }
};

// The k nearest points, kept sorted in the output arrays. Slots are preset to -1 and the largest double,
// so the k-th distance is always the last key.
template <int D, class Points>
struct KTNearestSearch {
    static constexpr int kDimension = D;  // 0: known at run time
    const int* indices;
    Points points;
    const double* query;
    double errorFactor;  // (1 + eps)^2
    int k;
    int* outIndex;
    double* outDistance;

    bool reaches(double boxDistance) const { return outDistance[k - 1] > errorFactor * boxDistance; }

    // k = 1, the callers' case: the list is one slot.
    void nearestOnly(const KTNode& node) const {
        double best = outDistance[0];
        int bestIndex = outIndex[0];
        const int* bucket = indices + node.first;
        for (int i = 0; i < node.count; ++i) {
            const double sum = ktSquaredDistance<D>(points(bucket[i]), query, points.dimension, best);
            if (sum < best) {
                best = sum;
                bestIndex = bucket[i];
            }
        }
        outDistance[0] = best;
        outIndex[0] = bestIndex;
    }

    void leaf(const KTNode& node) const {
        if (k == 1) return nearestOnly(node);
        double kth = outDistance[k - 1];
        const int* bucket = indices + node.first;
        for (int i = 0; i < node.count; ++i) {
            const double sum = ktSquaredDistance<D>(points(bucket[i]), query, points.dimension, kth);
            if (sum < kth) {
                ktInsertNearest(k, outIndex, outDistance, sum, bucket[i]);
                kth = outDistance[k - 1];
            }
        }
    }
};

// Every point within the squared radius is counted; the k nearest of them are kept when k > 0.
template <int D, class Points>
struct KTRadiusSearch {
    static constexpr int kDimension = D;
    const int* indices;
    Points points;
    const double* query;
    double errorFactor;
    double squaredRadius;
    int k;
    int* outIndex;
    double* outDistance;
    int found = 0;

    bool reaches(double boxDistance) const { return squaredRadius >= errorFactor * boxDistance; }

    void leaf(const KTNode& node) {
        const int* bucket = indices + node.first;
        for (int i = 0; i < node.count; ++i) {
            const double sum =
                ktSquaredDistance<D>(points(bucket[i]), query, points.dimension, squaredRadius);
            if (sum > squaredRadius) continue;
            ++found;
            if (k > 0 && sum < outDistance[k - 1]) ktInsertNearest(k, outIndex, outDistance, sum, bucket[i]);
        }
    }
};
