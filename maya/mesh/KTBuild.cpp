// The kd-tree's splitting rules and its recursive build. The build moves only point indices.
#include "mesh/KTBuild.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// One chosen cut. The splitting method has already reordered the range when it returns this, so
// the first lowCount indices are the low child's and the rest the high child's. Points lying
// exactly at cut may be on both sides.
struct Split {
    int dimension;
    double cut;
    int lowCount;
};

// Recursive builder over one shared index array, node list and box. Each build() measures its
// range, lets the rule choose a cut and reorder the indices, then narrows the box for each child
// in turn. D fixes the dimension at compile time; 0 takes it from the input.
template <int D, class Points>
class Builder {
  public:
    Builder(const KTBuildInput& in, Points pts, int* idx, double* boxLow, double* boxHigh,
            std::vector<KTNode>& out)
        : points(pts),
          dim(D ? D : in.dimension),
          bucketSize(in.bucketSize),
          rule(in.splitRule),
          indices(idx),
          lo(boxLow),
          hi(boxHigh),
          nodes(out),
          pmin(dim),
          pmax(dim) {}

    // Builds the node of one range and reports the range's extent along `along`, which the parent keeps.
    void build(int begin, int n, int along, double& extentMin, double& extentMax) {
        // With a bucket size of at least 1, everything past this line has n >= 2, which the median
        // split and the one-point sides of the sliding rules rely on.
        if (n <= bucketSize) return leaf(begin, n, along, extentMin, extentMax);
        int* r = indices + begin;
        pointExtent(r, n);
        // Copied out before the recursion, because the children overwrite the shared pmin and
        // pmax.
        extentMin = pmin[along];
        extentMax = pmax[along];
        bool coincident = true;
        for (int d = 0; d < dim && coincident; ++d) coincident = pmin[d] == pmax[d];
        // No rule can separate such a range; the fair rule would hand it back unchanged forever.
        if (coincident) return leaf(begin, n, along, extentMin, extentMax);

        Split s = splitByRule(r, n);
        // A cut that keeps every point on one side without shrinking that side's box would give the same
        // range back: split at the median of the widest spread instead.
        if ((s.lowCount == n && s.cut >= hi[s.dimension]) || (s.lowCount == 0 && s.cut <= lo[s.dimension]))
            s = standard(r, n);

        // The slot is taken before the children are built, which puts the low child at self + 1.
        // An index is kept rather than a reference because the children's push_back calls may move
        // the vector's storage.
        const int self = int(nodes.size());
        nodes.push_back(KTNode{});
        const int d = s.dimension;
        const double low = lo[d], high = hi[d];
        double unused, lowMax, highMin;
        // The box is narrowed in place to the low child's half, then to the high child's, and each
        // side is put back afterwards, so the caller finds its box unchanged.
        hi[d] = s.cut;
        build(begin, s.lowCount, d, unused, lowMax);
        hi[d] = high;
        lo[d] = s.cut;
        // Read after the whole low subtree has been appended, so it is the index the high child is
        // about to take.
        const int highChild = int(nodes.size());
        build(begin + s.lowCount, n - s.lowCount, d, highMin, unused);
        lo[d] = low;

        KTNode& node = nodes[self];
        node.cutValue = s.cut;
        node.lowMax = lowMax;
        node.highMin = highMin;
        node.cutDimension = d;
        node.highChild = highChild;
    }

  private:
    double coord(const int* r, int i, int d) const { return points(r[i])[d]; }

    void leaf(int begin, int n, int along, double& extentMin, double& extentMax) {
        // An empty range keeps these inverted infinities. The plain rules can produce one, and the
        // parent then stores them as lowMax or highMin.
        extentMin = HUGE_VAL;
        extentMax = -HUGE_VAL;
        for (int i = 0; i < n; ++i) {
            const double v = coord(indices + begin, i, along);
            extentMin = std::min(extentMin, v);
            extentMax = std::max(extentMax, v);
        }
        KTNode node{};
        node.count = n;
        node.cutDimension = -1;
        node.first = begin;
        nodes.push_back(node);
    }

    // The extent of the range's points in every dimension, in one pass.
    void pointExtent(const int* r, int n) {
        const double* p = points(r[0]);
        for (int d = 0; d < dim; ++d) pmin[d] = pmax[d] = p[d];
        for (int i = 1; i < n; ++i) {
            p = points(r[i]);
            for (int d = 0; d < dim; ++d) {
                pmin[d] = std::min(pmin[d], p[d]);
                pmax[d] = std::max(pmax[d], p[d]);
            }
        }
    }

    Split splitByRule(int* r, int n) {
        switch (rule) {
            case 0:
                return standard(r, n);
            case 1:
                return midpoint(r, n, false);
            case 2:
                return fair(r, n, false);
            case 4:
                return fair(r, n, true);
            default:
                return midpoint(r, n, true);
        }
    }

    // Ties go to the lowest dimension.
    int maxSpreadDimension() const {
        int best = 0;
        double bestSpread = 0.0;
        for (int d = 0; d < dim; ++d) {
            if (pmax[d] - pmin[d] > bestSpread) {
                bestSpread = pmax[d] - pmin[d];
                best = d;
            }
        }
        return best;
    }

    Split standard(int* r, int n) {
        const int d = maxSpreadDimension();
        // As n is at least 2, neither side is empty: 5 points give 2 low and 3 high.
        const int m = n / 2;
        return Split{d, medianSplit(r, n, d, m), m};
    }

    // Quickselect so that the m smallest coordinates come first and the largest of them sits at m - 1;
    // the cut lies halfway between positions m - 1 and m.
    double medianSplit(int* r, int n, int d, int m) {
        int l = 0, h = n - 1;
        while (l < h) {
            int i = (l + h) / 2;
            // Leaves the smaller of the middle and last coordinates as pivot at l and one not
            // below it at h. These two stop the scans below, which have no bounds checks of their
            // own.
            if (coord(r, i, d) > coord(r, h, d)) std::swap(r[i], r[h]);
            std::swap(r[l], r[i]);
            const double pivot = coord(r, l, d);
            int a = l, b = h;
            for (;;) {
                while (coord(r, ++a, d) < pivot) {
                }
                while (coord(r, --b, d) > pivot) {
                }
                if (a < b)
                    std::swap(r[a], r[b]);
                else
                    break;
            }
            std::swap(r[l], r[b]);
            // The pivot now stands at its sorted position b, so only the part containing position
            // m needs more work.
            if (b > m)
                h = b - 1;
            else if (b < m)
                l = b + 1;
            else
                break;
        }
        // Quickselect leaves the low part unordered, so its largest is searched for. For
        // coordinates 1, 4, 2, 9, 7 and m = 2 the low part is 1, 2, position 2 holds 4, and the
        // cut is 3.
        int largest = 0;
        for (int i = 1; i < m; ++i)
            if (coord(r, i, d) > coord(r, largest, d)) largest = i;
        std::swap(r[largest], r[m - 1]);
        return (coord(r, m - 1, d) + coord(r, m, d)) * 0.5;
    }

    // Orders the range as below c, equal to c, above c; returns the counts below and below-or-equal.
    std::pair<int, int> planeSplit(int* r, int n, int d, double c) {
        // The first pass gathers everything below c at the front; the second starts there and
        // gathers the equal ones behind it. Coordinates 5, 3, 7, 5, 1 with c = 5 return 2 and 4.
        int l = 0, h = n - 1;
        bool anyEqual = false;
        for (;;) {
            while (l < n && coord(r, l, d) < c) ++l;
            while (h >= 0 && coord(r, h, d) >= c) {
                anyEqual |= coord(r, h, d) == c;
                --h;
            }
            if (l > h) break;
            anyEqual |= coord(r, l, d) == c;
            std::swap(r[l], r[h]);
            ++l;
            --h;
        }
        const int below = l;
        // Every coordinate at or above c was looked at once: without an equal one, the second pass would
        // find the same boundary.
        if (!anyEqual) return {below, below};
        h = n - 1;
        for (;;) {
            while (l < n && coord(r, l, d) <= c) ++l;
            while (h >= below && coord(r, h, d) > c) --h;
            if (l > h) break;
            std::swap(r[l], r[h]);
            ++l;
            --h;
        }
        return {below, l};
    }

    // Points strictly below c minus half the range: zero or more means that at least half lie
    // below. It only counts and moves no index.
    int splitBalance(const int* r, int n, int d, double c) const {
        int below = 0;
        for (int i = 0; i < n; ++i) below += coord(r, i, d) < c;
        return below - n / 2;
    }

    // The cut dimension of both midpoint rules: the widest spread among the box's longest sides.
    int midpointDimension() const {
        double longest = hi[0] - lo[0];
        for (int d = 1; d < dim; ++d) longest = std::max(longest, hi[d] - lo[d]);
        int best = 0;
        // Starts below zero so that a longest side is chosen even when the points have no spread
        // along it.
        double bestSpread = -1.0;
        for (int d = 0; d < dim; ++d) {
            if (hi[d] - lo[d] >= 0.999 * longest && pmax[d] - pmin[d] > bestSpread) {
                bestSpread = pmax[d] - pmin[d];
                best = d;
            }
        }
        return best;
    }

    Split midpoint(int* r, int n, bool sliding) {
        const int d = midpointDimension();
        const double ideal = (lo[d] + hi[d]) * 0.5;
        double c = ideal;
        // All points lie above the middle, so the cut slides to the lowest one, and that point
        // alone goes low. In a box from 0 to 10 with points at 6, 8 and 9, the cut moves from 5 to
        // 6. planeSplit has brought a point at the cut to the front.
        if (sliding && pmin[d] > ideal) {
            planeSplit(r, n, d, pmin[d]);
            return Split{d, pmin[d], 1};
        }
        // The mirror case: the cut slides down to the highest point, which planeSplit has left
        // last, and the high side gets that one point.
        if (sliding && pmax[d] < ideal) {
            planeSplit(r, n, d, pmax[d]);
            return Split{d, pmax[d], n - 1};
        }
        const auto [below, belowOrEqual] = planeSplit(r, n, d, c);
        // Points on the cut may go either way, so the count nearest n / 2 is taken. Of 8 points
        // with 2 below and 6 below or equal, 4 go low; with 5 below, 5 do. Without sliding one
        // side can be empty, but its box still shrinks.
        int m = n / 2;
        if (below > n / 2)
            m = below;
        else if (belowOrEqual < n / 2)
            m = belowOrEqual;
        return Split{d, c, m};
    }

    Split fair(int* r, int n, bool sliding) {
        double longest = 0.0;
        for (int d = 0; d < dim; ++d) longest = std::max(longest, hi[d] - lo[d]);
        int d = 0;
        double bestSpread = 0.0;
        for (int k = 0; k < dim; ++k) {
            const double side = hi[k] - lo[k];
            // Admits sides of at least two thirds of the longest, which can be halved without
            // passing a ratio of 3 to 1. A side of zero length divides to infinity and fails.
            if (2.0 * longest / side <= 3.0 && pmax[k] - pmin[k] > bestSpread) {
                bestSpread = pmax[k] - pmin[k];
                d = k;
            }
        }
        double otherLongest = 0.0;
        for (int k = 0; k < dim; ++k)
            if (k != d) otherLongest = std::max(otherLongest, hi[k] - lo[k]);
        // Cuts between low and high leave both pieces at least a third as thick as the longest
        // other side. With a side from 0 to 9 and another of 6, they run from 2 to 7.
        const double low = lo[d] + otherLongest / 3.0;
        const double high = hi[d] - otherLongest / 3.0;

        // At least half the points lie below the lowest allowed cut, so the cut stays there and
        // points equal to it go high, which keeps the fuller side smaller.
        if (splitBalance(r, n, d, low) >= 0) {
            // No point lies above low, so the cut slides down to the highest point and the high
            // side still gets one.
            if (sliding && !(pmax[d] > low)) {
                planeSplit(r, n, d, pmax[d]);
                return Split{d, pmax[d], n - 1};
            }
            return Split{d, low, planeSplit(r, n, d, low).first};
        }
        // The mirror case at the highest allowed cut: at most half lie below it, so points equal
        // to it go low.
        if (splitBalance(r, n, d, high) <= 0) {
            if (sliding && !(pmin[d] < high)) {
                planeSplit(r, n, d, pmin[d]);
                return Split{d, pmin[d], 1};
            }
            return Split{d, high, planeSplit(r, n, d, high).second};
        }
        // Fewer than half lie below low and more than half below high, so the median cut falls
        // within the allowed range.
        const int m = n / 2;
        return Split{d, medianSplit(r, n, d, m), m};
    }

    Points points;
    // Must stay declared before pmin and pmax: members are initialised in declaration order and
    // those two are sized from it.
    const int dim;
    const int bucketSize;
    const int rule;
    int* indices;
    double* lo;
    double* hi;
    std::vector<KTNode>& nodes;
    // Scratch for the range being split, shared by all recursion levels and valid only until the
    // first child is built.
    std::vector<double> pmin, pmax;
};

template <int D, class Points>
void buildWith(const KTBuildInput& in, Points points, std::vector<int>& indices, std::vector<double>& boxLow,
               std::vector<double>& boxHigh, std::vector<KTNode>& nodes) {
    Builder<D, Points> builder(in, points, indices.data(), boxLow.data(), boxHigh.data(), nodes);
    // The root has no parent to keep its extent, so dimension 0 is an arbitrary choice and both
    // results are dropped.
    double rootMin, rootMax;
    builder.build(0, int(indices.size()), 0, rootMin, rootMax);
}

}  // namespace

void ktBuildNodes(const KTBuildInput& in, std::vector<int>& indices, std::vector<double>& boxLow,
                  std::vector<double>& boxHigh, std::vector<KTNode>& nodes) {
    // Without points no node is appended, not even an empty leaf.
    if (indices.empty()) return;
    // Two nodes per leaf of a full bucket, roughly; a guess that saves most regrowth.
    nodes.reserve(2 * (indices.size() / std::size_t(in.bucketSize)) + 1);
    // Three-dimensional blocks get a version with the stride and loop bounds fixed at compile
    // time; the others read the dimension at run time.
    if (in.flatBlock && in.dimension == 3)
        buildWith<3>(in, KTFlatPoints<3>{in.flatBlock, 3}, indices, boxLow, boxHigh, nodes);
    else if (in.flatBlock)
        buildWith<0>(in, KTFlatPoints<0>{in.flatBlock, in.dimension}, indices, boxLow, boxHigh, nodes);
    else
        buildWith<0>(in, KTRowPoints<0>{in.rows, in.dimension}, indices, boxLow, boxHigh, nodes);
}
