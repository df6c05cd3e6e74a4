// setTumblePivotToSelection on a grid of 1000 x 1000 quads (1001^2 vertices), moved away from the
// origin so that world space is not object space, against the floor: one MFnMesh::getPoints of every
// world point of the same mesh. Every vertex selected, then every face (each vertex is the corner of
// up to four faces, so the face walk reads about four times the points). Each is printed at the end as
// a ratio to the floor's own benchmark and to the floor run after each call (paired_ratio: the load of
// the shared machine changes from one second to the next).
#include <benchmark/benchmark.h>

#include <maya/MFnMesh.h>
#include <maya/MGlobal.h>
#include <maya/MPointArray.h>
#include <maya/MSelectionList.h>
#include <mayasim/host.h>
#include <mayasim/scene.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "frame/tumblePivot.h"
#include "../support/benchSupport.h"

namespace {

const int kQuads = 1000;  // per side
const int kSide = kQuads + 1;

// The grid in the y = 0 plane, x and z from 0 to 1000, its transform moved and turned.
const std::string& gridName() {
    static const std::string name = [] {
        benchsupport::startQuietHostOnce("bench_tumblePivot");
        const std::string made = benchsupport::createQuadGrid(kQuads, kQuads, 0, 0, 1, 1, "grid");
        mayasim::executeUserCommand("setAttr " + made + ".translate 5 6 7; setAttr " + made + ".rotateY 30");
        return made;
    }();
    return name;
}

MSelectionList selectionOf(const std::string& components) {
    MSelectionList list;
    list.add((gridName() + components).c_str());
    return list;
}

// The floor: every world point of the grid read into an array that has the mesh's length already.
struct WorldPointsRead {
    MFnMesh mesh{benchsupport::pathOf(gridName())};
    MPointArray points;
    void operator()() {
        mesh.getPoints(points, MSpace::kWorld);
        benchmark::DoNotOptimize(points.length());
    }
};

void BM_Floor_GetPoints(benchmark::State& state) {
    WorldPointsRead read;
    for (auto _ : state) read();
}

// The case, each call followed by the floor, timed on its own (paired_ratio, the goals' measure).
void pivotOf(benchmark::State& state, const char* components) {
    const MSelectionList selection = selectionOf(components);
    auto read = std::make_shared<WorldPointsRead>();
    benchsupport::PairedFloor floor([read] { (*read)(); });
    double calls = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        setTumblePivotToSelection(selection);
        calls += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        floor.measure(state);
    }
    floor.report(state, calls);
}

void BM_EveryVertex(benchmark::State& state) {
    pivotOf(state, ".vtx[*]");
}

void BM_EveryFace(benchmark::State& state) {
    pivotOf(state, ".f[*]");
}

const char* const kFloor = "BM_Floor_GetPoints";

}  // namespace

BENCHMARK(BM_Floor_GetPoints)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EveryVertex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EveryFace)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchsupport::FloorRatioReporter reporter(kFloor,
                                              "ratio = time / one getPoints of the " +
                                                  std::to_string(kSide * kSide) +
                                                  " world points; paired = the same against the getPoints "
                                                  "run after each call (goals: every vertex 3, every face 6)",
                                              {{kFloor, "floor: MFnMesh::getPoints, world"},
                                               {"BM_EveryVertex", "every vertex selected"},
                                               {"BM_EveryFace", "every face selected"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
