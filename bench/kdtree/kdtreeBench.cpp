// The plug-in's kd-tree and nanoflann side by side, on the same points, leaf size and queries: build,
// k = 1 and k = 8 nearest, and fixed-radius search. Prints our time over theirs for every case.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <nanoflann.hpp>

#include "benchClouds.h"
#include "mesh/KTTree.h"
#include "ratioReporter.h"

namespace {

// nanoflann reads the tree's own block of coordinates.
struct BlockAdaptor {
    // Borrowed from the cloud, which must outlive any tree reading it. Three doubles per point, so
    // y of point 2 is block[7].
    const double* block;
    std::size_t n;
    std::size_t kdtree_get_point_count() const { return n; }
    double kdtree_get_pt(std::size_t i, std::size_t d) const { return block[3 * i + d]; }
    template <class Box>
    bool kdtree_get_bbox(Box&) const {
        // False tells nanoflann that no box is at hand, so it computes the bounds from the points
        // itself.
        return false;
    }
};

// nanoflann at its fastest for 3D: the plain squared metric and the dimension fixed at compile time.
using Flann = nanoflann::KDTreeSingleIndexAdaptor<nanoflann::L2_Simple_Adaptor<double, BlockAdaptor>,
                                                  BlockAdaptor, 3, unsigned>;

enum class Op { Build, Nearest1, Nearest8, Radius };
// The name becomes the first part of each case name, and RatioReporter tells builds from queries
// by the prefix "build/", so a new spelling here has to be matched there.
const char* opName(Op op) {
    switch (op) {
        case Op::Build:
            return "build";
        case Op::Nearest1:
            return "knn1";
        case Op::Nearest8:
            return "knn8";
        default:
            return "radius";
    }
}

struct Trees {
    // Declared before the nanoflann tree, which keeps a reference to it: members are destroyed in
    // reverse order, so the adaptor goes last.
    BlockAdaptor adaptor;
    std::unique_ptr<KTTree> ours;
    std::unique_ptr<Flann> theirs;
};

// Both trees must agree before their times mean anything.
void checkAgreement(const BenchCloud& c, const Trees& t) {
    for (std::size_t q = 0; q < 200; ++q) {
        const double* query = &c.queries[3 * q];
        int index;
        double ours;
        t.ours->kNearestSearch(query, 1, &index, &ours);
        unsigned theirIndex;
        double theirs;
        t.theirs->knnSearch(query, 1, &theirIndex, &theirs);
        std::vector<std::pair<unsigned, double>> matches;
        // With the squared metric nanoflann expects a squared radius too. Only the count is
        // compared, so the matches stay unsorted.
        const std::size_t inRange = t.theirs->radiusSearch(query, c.radius * c.radius, matches,
                                                           nanoflann::SearchParams(32, 0.0f, false));
        // Distances are compared exactly, with no tolerance. Indices are not compared, because two
        // points equally near a query are both right answers.
        if (ours != theirs || std::size_t(t.ours->fixedRadiusSearch(query, c.radius * c.radius, 0, nullptr,
                                                                    nullptr)) != inRange) {
            std::fprintf(stderr, "the trees disagree on %s %d, query %zu\n", cloudName(c.kind), c.n, q);
            std::exit(1);
        }
    }
}

// Both trees over one cloud, built on first use and checked against each other then.
const Trees& trees(const BenchCloud& c, int leaf) {
    // Keyed by the cloud's address, which works because benchCloud keeps each cloud for the whole
    // run. Growing the vector moves only the pointers, so references handed out earlier and the
    // adaptor's address stay valid.
    static std::vector<std::pair<std::pair<const BenchCloud*, int>, std::unique_ptr<Trees>>> built;
    for (auto& [key, t] : built)
        if (key.first == &c && key.second == leaf) return *t;
    auto t = std::make_unique<Trees>();
    // Filled before the nanoflann tree is made, since that tree refers to this member and not to a
    // copy.
    t->adaptor = BlockAdaptor{c.rows[0], std::size_t(c.n)};
    t->ours = std::make_unique<KTTree>(c.rows, c.n, 3, leaf, kKTDefault);
    t->theirs = std::make_unique<Flann>(3, t->adaptor, nanoflann::KDTreeSingleIndexAdaptorParams(leaf));
    checkAgreement(c, *t);
    built.emplace_back(std::make_pair(&c, leaf), std::move(t));
    return *built.back().second;
}

void runOurs(benchmark::State& state, const BenchCloud& c, int leaf, Op op) {
    trees(c, leaf);  // no time for a tree that gives wrong answers
    if (op == Op::Build) {
        // Each iteration also destroys its tree, so the time covers construction and release, here
        // and in runTheirs alike.
        for (auto _ : state) {
            KTTree tree(c.rows, c.n, 3, leaf, kKTDefault);
            benchmark::DoNotOptimize(tree.ktTreePointCount());
        }
        return;
    }
    const KTTree& tree = *trees(c, leaf).ours;
    const std::size_t queries = c.queries.size() / 3;
    const double r2 = c.radius * c.radius;
    // Eight slots fit the largest request below, k = 8 or a radius search told to return at most
    // 8.
    int index[8];
    double distance[8];
    std::size_t q = 0;
    for (auto _ : state) {
        const double* query = &c.queries[3 * q];
        if (op == Op::Radius)
            benchmark::DoNotOptimize(tree.fixedRadiusSearch(query, r2, 8, index, distance));
        else
            tree.kNearestSearch(query, op == Op::Nearest1 ? 1 : 8, index, distance);
        benchmark::DoNotOptimize(distance[0]);
        // One query per iteration, starting over at the end of the set, so the time is an average
        // over varied queries and not the cost of one.
        if (++q == queries) q = 0;
    }
    state.SetItemsProcessed(state.iterations());
}

void runTheirs(benchmark::State& state, const BenchCloud& c, int leaf, Op op) {
    trees(c, leaf);
    // Outlives every tree built in the loop below, as each refers to it.
    const BlockAdaptor adaptor{c.rows[0], std::size_t(c.n)};
    if (op == Op::Build) {
        for (auto _ : state) {
            Flann tree(3, adaptor, nanoflann::KDTreeSingleIndexAdaptorParams(leaf));
            benchmark::DoNotOptimize(tree.root_node);
        }
        return;
    }
    const Flann& tree = *trees(c, leaf).theirs;
    const std::size_t queries = c.queries.size() / 3;
    const double r2 = c.radius * c.radius;
    unsigned index[8];
    double distance[8];
    // Kept outside the loop so that its storage is reused and later searches seldom pay for an
    // allocation.
    std::vector<std::pair<unsigned, double>> matches;
    // Sorted, the list holds what ours gives: the count and the nearest first.
    const nanoflann::SearchParams sorted(32, 0.0f, true);
    std::size_t q = 0;
    for (auto _ : state) {
        const double* query = &c.queries[3 * q];
        if (op == Op::Radius)
            benchmark::DoNotOptimize(tree.radiusSearch(query, r2, matches, sorted));
        else
            tree.knnSearch(query, op == Op::Nearest1 ? 1 : 8, index, distance);
        benchmark::DoNotOptimize(distance[0]);
        if (++q == queries) q = 0;
    }
    state.SetItemsProcessed(state.iterations());
}

// Registers every case twice, once per tree, and returns the names without the last part, which
// are the keys RatioReporter looks up. Three sizes, two clouds, two leaf sizes and four operations
// make 48 cases, such as "knn8/sphere/100000/leaf10".
std::vector<std::string> registerAll() {
    std::vector<std::string> cases;
    for (int n : {10000, 100000, 1000000}) {
        for (CloudKind kind : {CloudKind::Uniform, CloudKind::SphereMesh}) {
            for (int leaf : {1, 10}) {
                for (Op op : {Op::Build, Op::Nearest1, Op::Nearest8, Op::Radius}) {
                    const std::string base = std::string(opName(op)) + "/" + cloudName(kind) + "/" +
                                             std::to_string(n) + "/leaf" + std::to_string(leaf);
                    cases.push_back(base);
                    // The lambda copies the loop variables, which are gone by the time it runs. It
                    // also calls benchCloud only then, so a case filtered out on the command line
                    // never generates its cloud.
                    auto* ours = benchmark::RegisterBenchmark(
                        (base + "/ours").c_str(),
                        [=](benchmark::State& s) { runOurs(s, benchCloud(kind, n), leaf, op); });
                    auto* theirs = benchmark::RegisterBenchmark(
                        (base + "/nanoflann").c_str(),
                        [=](benchmark::State& s) { runTheirs(s, benchCloud(kind, n), leaf, op); });
                    // Builds report in milliseconds and queries in the default nanoseconds; the
                    // reporter converts both before dividing.
                    if (op == Op::Build) {
                        ours->Unit(benchmark::kMillisecond);
                        theirs->Unit(benchmark::kMillisecond);
                    }
                }
            }
        }
    }
    return cases;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Registration happens while the reporter's argument is evaluated, so it comes after the flags
    // are parsed and before the run starts.
    RatioReporter reporter(registerAll());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
