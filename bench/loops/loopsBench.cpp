// The four-direction walk from one component of a closed loop of n components (an open cylinder of
// one row of n quads): its cost must grow linearly with n.
#include <benchmark/benchmark.h>

#include <maya/MItMeshEdge.h>
#include <maya/MSelectionList.h>
#include <mayasim/host.h>
#include <mayasim/scene.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "mesh/loopWalks.h"
#include "../support/benchSupport.h"

namespace {

void startHostOnce() {
    benchsupport::startQuietHostOnce("bench_loops");
}

// Vertex k of the bottom ring is k, of the top ring n + k; face k joins columns k and k + 1.
MDagPath cylinder(int n) {
    static std::map<int, MDagPath> made;
    auto it = made.find(n);
    if (it != made.end()) return it->second;
    startHostOnce();
    std::vector<double> xyz;
    xyz.reserve(6 * n);
    for (int r = 0; r < 2; ++r)
        for (int k = 0; k < n; ++k) {
            const double a = 2 * 3.141592653589793 * k / n;
            xyz.insert(xyz.end(), {n * std::cos(a), double(r), -n * std::sin(a)});
        }
    std::vector<int> counts(n, 4), connects;
    connects.reserve(4 * n);
    for (int k = 0; k < n; ++k) connects.insert(connects.end(), {k, (k + 1) % n, n + (k + 1) % n, n + k});
    MSelectionList list;
    list.add(mayasim::createMesh(xyz, counts, connects).c_str());
    MDagPath path;
    list.getDagPath(0, path);
    path.extendToShape();
    return made[n] = path;
}

int edgeBetween(const MDagPath& mesh, int a, int b) {
    for (MItMeshEdge it(mesh); !it.isDone(); it.next())
        if ((it.index(0) == a && it.index(1) == b) || (it.index(0) == b && it.index(1) == a))
            return it.index();
    return -1;
}

void runWalk(benchmark::State& state, int kind, bool ring) {
    const int n = static_cast<int>(state.range(0));
    const MDagPath mesh = cylinder(n);
    const int start = kind == kZemFace ? 0 : ring ? edgeBetween(mesh, 0, n) : edgeBetween(mesh, 0, 1);
    zemComponentWalker walker(kind, mesh);
    MIntArray lists[4], table;
    int meets[4];
    for (auto _ : state) {
        walkComponentLoops(walker, start, lists, table, meets);
        benchmark::DoNotOptimize(meets);
    }
    // Every walk must have gone all the way round.
    if (lists[0].length() + lists[1].length() + lists[2].length() + lists[3].length() < unsigned(n - 1))
        state.SkipWithError("the walk did not go round the loop");
    state.SetComplexityN(n);
}

void BM_WalkBorderEdgeLoop(benchmark::State& state) {
    runWalk(state, kZemEdge, false);
}
void BM_WalkEdgeRing(benchmark::State& state) {
    runWalk(state, kZemEdge, true);
}
void BM_WalkFaceLoop(benchmark::State& state) {
    runWalk(state, kZemFace, false);
}

BENCHMARK(BM_WalkBorderEdgeLoop)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkEdgeRing)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkFaceLoop)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace
