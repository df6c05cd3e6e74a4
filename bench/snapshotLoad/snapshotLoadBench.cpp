// Cost of the transform snapshot's load as the tool context reloads it (full distances, objects not
// accepted) on quad grids of 10^4, 10^5 and 10^6 vertices, for every vertex selected and for a
// 10 x 10-face patch in the middle, per vertex of the mesh; and applyFinalState on the 10^6-vertex grid
// next to the floor, one MFnMesh::setPoints of 10^6 world points on the same mesh. Soft selection is
// off: its weights are timed with soft selection's own code. The closing table gives the time per
// vertex at each size, the growth from 10^4 to 10^6 and the apply's ratio to the floor.
#include <benchmark/benchmark.h>

#include <maya/MDagPath.h>
#include <maya/MFnMesh.h>
#include <maya/MFnSingleIndexedComponent.h>
#include <maya/MSelectionList.h>
#include <mayasim/host.h>
#include <mel/interpreter.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "context/transformSnapshot.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "../support/benchSupport.h"

namespace {

// A plane of side x side vertices, moved off the origin so that world space is not object space.
struct Grid {
    MDagPath shape;
    int side = 0;
    int vertices() const { return side * side; }
};

const Grid& grid(int vertices) {
    static std::map<int, Grid> made;
    auto it = made.find(vertices);
    if (it != made.end()) return it->second;
    Grid g;
    g.side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(vertices))));
    const std::string name = "grid" + std::to_string(vertices);
    const std::string faces = std::to_string(g.side - 1);
    mayasim::executeUserCommand("polyPlane -w 10 -h 10 -sx " + faces + " -sy " + faces + " -n " + name +
                                "; setAttr " + name + ".translate 1 2 3");
    MSelectionList list;
    list.add(name.c_str());
    list.getDagPath(0, g.shape);
    g.shape.extendToShape();
    return made.emplace(vertices, g).first->second;
}

MSelectionList everyVertex(const Grid& g) {
    MFnSingleIndexedComponent fn;
    MObject all = fn.create(MFn::kMeshVertComponent);
    fn.setCompleteData(g.vertices());
    MSelectionList list;
    list.add(g.shape, all);
    return list;
}

// Faces (i, j) of the middle 10 x 10 block; face (i, j) = j * (side - 1) + i.
MSelectionList middlePatch(const Grid& g) {
    MFnSingleIndexedComponent fn;
    MObject faces = fn.create(MFn::kMeshPolygonComponent);
    const int perRow = g.side - 1, first = perRow / 2 - 5;
    for (int j = first; j < first + 10; ++j)
        for (int i = first; i < first + 10; ++i) fn.addElement(j * perRow + i);
    MSelectionList list;
    list.add(g.shape, faces);
    return list;
}

void setVertexCounter(benchmark::State& state, int vertices) {
    state.counters["ns_per_vertex"] = benchmark::Counter(
        vertices * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void loadBenchmark(benchmark::State& state, MSelectionList (*selection)(const Grid&)) {
    const Grid& g = grid(static_cast<int>(state.range(0)));
    const MSelectionList list = selection(g);
    zemTransformSnapshot snapshot;
    for (auto _ : state)
        if (!snapshot.loadSnapshotFromSelection(list, true, false)) state.SkipWithError("nothing loaded");
    setVertexCounter(state, g.vertices());
}

void BM_LoadWholeObject(benchmark::State& state) {
    loadBenchmark(state, everyVertex);
}

void BM_LoadPatch(benchmark::State& state) {
    loadBenchmark(state, middlePatch);
}

void BM_ApplyFinalState(benchmark::State& state) {
    const Grid& g = grid(static_cast<int>(state.range(0)));
    zemTransformSnapshot snapshot;
    snapshot.loadSnapshotFromSelection(everyVertex(g), true, false);
    for (auto _ : state) snapshot.applyFinalState();
    setVertexCounter(state, g.vertices());
}

void BM_SetPointsFloor(benchmark::State& state) {
    const Grid& g = grid(static_cast<int>(state.range(0)));
    MFnMesh mesh(g.shape);
    MPointArray points;
    mesh.getPoints(points, MSpace::kWorld);
    for (auto _ : state) mesh.setPoints(points, MSpace::kWorld);
    setVertexCounter(state, g.vertices());
}

BENCHMARK(BM_LoadWholeObject)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadPatch)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApplyFinalState)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetPointsFloor)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Prints the time per vertex of each case and size, the growth of the loads from 10^4 to 10^6 and the
// apply's ratio to the floor.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (!benchsupport::standsForCase(run)) continue;
            if (run.run_name.args.empty()) continue;
            const int vertices = std::stoi(run.run_name.args);
            const int side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(vertices))));
            // Times are in milliseconds; ns per vertex of the mesh.
            times_[run.run_name.function_name][vertices] = run.GetAdjustedRealTime() * 1e6 / (side * side);
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-20s %14s %14s %14s %16s\n", "ns per vertex", "10^4", "10^5", "10^6", "10^6 / 10^4");
        for (const char* name : {"BM_LoadWholeObject", "BM_LoadPatch"}) {
            auto& t = times_[name];
            if (!t.count(10000) || !t.count(100000) || !t.count(1000000)) continue;
            std::printf("%-20s %14.1f %14.1f %14.1f %16.2f\n", name + 3, t[10000], t[100000], t[1000000],
                        t[1000000] / t[10000]);
        }
        auto& apply = times_["BM_ApplyFinalState"];
        auto& floor = times_["BM_SetPointsFloor"];
        if (apply.count(1000000) && floor.count(1000000))
            std::printf(
                "\napplyFinalState / setPoints at 10^6 vertices: %.2f (%.1f ns against %.1f ns per vertex)\n",
                apply[1000000] / floor[1000000], apply[1000000], floor[1000000]);
    }

  private:
    std::map<std::string, std::map<int, double>> times_;
};

}  // namespace

int main(int argc, char** argv) {
    if (!benchsupport::startQuietHost("bench_snapshotLoad")) return 1;
    gOptionTable[zemOptionSlot::useSoftSel].intValue = 1;  // as the context reloads: weights included
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    mayasim::stopHost();
    return 0;
}
