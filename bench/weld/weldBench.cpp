// The weld release (weldVertexPairs and the merge, with history) on a 10^5-face grid, next to the
// floor of building that grid's connectivity once; and one getClosestPoint on grids of 10^4, 10^5 and
// 10^6 faces next to one k = 1 query of the project's kd-tree on the same grid's vertices.
#include <maya/MFloatPointArray.h>
#include <maya/MFnMesh.h>
#include <maya/MFnMeshData.h>
#include <maya/MGlobal.h>
#include <maya/MIntArray.h>
#include <maya/MPointArray.h>
#include <maya/MSelectionList.h>
#include <mayasim/input.h>

#include <random>
#include <string>

#include "../support/benchSupport.h"
#include "../support/pointKdTree.h"
#include "topology_tools/weldPairs.h"

namespace {

void run(const std::string& mel) {
    if (!MGlobal::executeCommand(mel.c_str(), false, true)) std::abort();
}

MDagPath gridOf(int side) {
    const std::string name = "grid" + std::to_string(side);
    MSelectionList list;
    if (!list.add(name.c_str())) {
        const std::string n = std::to_string(side);
        run("polyPlane -w 10 -h 10 -sx " + n + " -sy " + n + " -ch 0 -n " + name);
        list.clear();
        list.add(name.c_str());
    }
    MDagPath path;
    list.getDagPath(0, path);
    path.extendToShape();
    return path;
}

int sideFor(int faces) {
    return faces == 10000 ? 100 : faces == 100000 ? 316 : 1000;
}

// Floor of the release: the connectivity of the 10^5-face grid built from its face list.
void BM_ConnectivityFloor(benchmark::State& state) {
    benchsupport::startQuietHostOnce("bench_weld");
    MFnMesh grid(gridOf(316));
    MPointArray points;
    grid.getPoints(points);
    MIntArray counts, connects;
    grid.getVertices(counts, connects);
    for (auto _ : state) {
        MFnMeshData data;
        MObject owner = data.create();
        MFnMesh built;
        benchmark::DoNotOptimize(
            built.create(points.length(), counts.length(), points, counts, connects, owner));
    }
}

// One weld of two neighbouring vertices: the position query, the select, move and merge command;
// undone untimed, with an idle after it.
void BM_WeldRelease(benchmark::State& state) {
    benchsupport::startQuietHostOnce("bench_weld");
    const MDagPath grid = gridOf(316);
    MIntArray sources, targets;
    sources.append(1000);
    targets.append(1001);
    for (auto _ : state) {
        weldVertexPairs(grid, sources, targets, true);
        state.PauseTiming();
        run("undo");
        // The host idles between two gestures; what the idle frees does not pile up.
        mayasim::inputIdle();
        state.ResumeTiming();
    }
}

// Query points, the same for both cases.
std::vector<MPoint> queries() {
    std::mt19937 random(3);
    std::uniform_real_distribution<double> unit(-5, 5);
    std::vector<MPoint> out;
    // Near the surface, as Quad Draw's points and the weld's targets are.
    for (int i = 0; i < 1024; ++i) out.emplace_back(unit(random), 0.002 * unit(random), unit(random));
    return out;
}

void BM_ClosestPoint(benchmark::State& state) {
    benchsupport::startQuietHostOnce("bench_weld");
    MFnMesh grid(gridOf(sideFor(static_cast<int>(state.range(0)))));
    const std::vector<MPoint> q = queries();
    MPoint found;
    grid.getClosestPoint(q[0], found);  // the structure is built once, before the timing
    size_t i = 0;
    for (auto _ : state) {
        grid.getClosestPoint(q[i++ & 1023], found);
        benchmark::DoNotOptimize(found);
    }
}

void BM_KdTreeFloor(benchmark::State& state) {
    benchsupport::startQuietHostOnce("bench_weld");
    MFnMesh grid(gridOf(sideFor(static_cast<int>(state.range(0)))));
    MPointArray points;
    grid.getPoints(points);
    const benchsupport::PointKdTree tree(points);
    const std::vector<MPoint> q = queries();
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(tree.nearest(q[i++ & 1023]));
}

}  // namespace

BENCHMARK(BM_ConnectivityFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WeldRelease)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClosestPoint)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KdTreeFloor)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
