// The cost of one walker query at a random component, on grids of about 10^4 and 10^6 vertices: it
// must not grow with the mesh (no hidden whole-mesh pass in the walker or the iterators under it).
#include <benchmark/benchmark.h>

#include <maya/M3dView.h>
#include <maya/MSelectionList.h>
#include <mayasim/host.h>
#include <mayasim/scene.h>

#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "mesh/componentWalker.h"
#include "mesh/trackedView.h"
#include "../support/benchSupport.h"

namespace {

// The host once per run, with the top view tracked so that the picks have a view.
void startHostOnce() {
    benchsupport::startQuietHostOnce("bench_walker");
}

// An n x n quad grid in the y = 0 plane, seen from the top view; built once per size.
MDagPath grid(int n) {
    static std::map<int, MDagPath> grids;
    auto it = grids.find(n);
    if (it != grids.end()) return it->second;
    startHostOnce();
    MSelectionList list;
    list.add(benchsupport::createQuadGrid(n, n, -10, 10, 20.0 / n, -20.0 / n).c_str());
    MDagPath path;
    list.getDagPath(0, path);
    path.extendToShape();
    return grids[n] = path;
}

std::vector<int> randomIndices(int count) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pick(0, count - 1);
    std::vector<int> indices(4096);
    for (int& i : indices) i = pick(random);
    return indices;
}

void setCounters(benchmark::State& state, int n) {
    state.counters["vertices"] = double(n + 1) * (n + 1);
}

void BM_WalkerVertexNeighbours(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    zemComponentWalker walker(kZemVertex, grid(n));
    const std::vector<int> indices = randomIndices((n + 1) * (n + 1));
    MIntArray out;
    size_t k = 0;
    for (auto _ : state) {
        walker.setComponentIndex(indices[k++ % indices.size()]);
        walker.getConnectedComponents(out);
        benchmark::DoNotOptimize(out.length());
    }
    setCounters(state, n);
}

void BM_WalkerFaceNeighbours(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    zemComponentWalker walker(kZemFace, grid(n));
    const std::vector<int> indices = randomIndices(n * n);
    MIntArray out;
    size_t k = 0;
    for (auto _ : state) {
        walker.setComponentIndex(indices[k++ % indices.size()]);
        walker.getConnectedComponents(out);
        benchmark::DoNotOptimize(out.length());
    }
    setCounters(state, n);
}

void BM_WalkerEdgeChains(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    zemComponentWalker walker(kZemVertex, grid(n));
    const std::vector<int> indices = randomIndices((n + 1) * (n + 1));
    std::vector<MIntArray> chains;
    MIntArray edges;
    size_t k = 0;
    for (auto _ : state) {
        const int v = indices[k++ % indices.size()];
        walker.setComponentIndex(v);
        walker.vertexIter->getConnectedEdges(edges);
        walker.walkEdgeChains(v, edges[0], chains);
        benchmark::DoNotOptimize(chains[0].length());
    }
    setCounters(state, n);
}

void BM_ClosestEdgeInView(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    zemComponentWalker walker(kZemFace, grid(n));
    const std::vector<int> indices = randomIndices(n * n);
    std::vector<edgePickCandidate> picks;
    size_t k = 0;
    for (auto _ : state) {
        walker.setComponentIndex(indices[k++ % indices.size()]);
        MPoint centre = walker.polyIter->center(MSpace::kWorld);
        walker.closestEdgeInView(centre, picks);
        benchmark::DoNotOptimize(picks.data());
    }
    setCounters(state, n);
}

}  // namespace

// 100 x 100 quads (about 10^4 vertices) and 1000 x 1000 (about 10^6).
BENCHMARK(BM_WalkerVertexNeighbours)->Arg(100)->Arg(1000);
BENCHMARK(BM_WalkerFaceNeighbours)->Arg(100)->Arg(1000);
BENCHMARK(BM_WalkerEdgeChains)->Arg(100)->Arg(1000);
BENCHMARK(BM_ClosestEdgeInView)->Arg(100)->Arg(1000);
