// Cost of splitting a 10^5-face grid along a 100-point cut, next to the floor, one MFnMesh::copy of the
// grid: the polySplit node's compute (read through its output plug), MFnMesh::split on mesh data, and
// the whole vlPolySplit on the history path (a grid without history: the intermediate copy is made)
// and on the direct path (history off: the mesh is saved for undo), each with its undo and redo. The
// closing lines give every case as a ratio to the floor.
#include <benchmark/benchmark.h>

#include <maya/MDagPath.h>
#include <maya/MFloatArray.h>
#include <maya/MFloatPointArray.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MFnMesh.h>
#include <maya/MFnMeshData.h>
#include <maya/MFnPlugin.h>
#include <maya/MIntArray.h>
#include <maya/MPlug.h>
#include <maya/MSelectionList.h>
#include <mayasim/host.h>
#include <mayasim/scene.h>

#include <dlfcn.h>

#include <string>

#include "split/vlPolySplit.h"
#include "../support/benchSupport.h"

namespace {

constexpr int kSide = 316;    // faces per side: 99 856 faces
constexpr int kPoints = 100;  // edge points across the first row of faces

MStatus registerSplit(MObject obj) {
    MFnPlugin plugin(obj, "Bench", "1.0", "Any");
    return plugin.registerCommand("vlPolySplit", vlPolySplit::creator, vlPolySplit::newSyntax);
}

bool run(const std::string& mel) {
    return mayasim::executeUserCommand(mel);
}

// The cut: the edges across the first row of faces, from its first vertical edge on (the row's
// kSide edges along it come first in the plane's numbering).
std::string cutFlags() {
    std::string flags;
    for (int i = 0; i < kPoints; ++i) flags += " -ep " + std::to_string(kSide + i) + " 0.5";
    return flags;
}

void startHost() {
    static const bool ready = [] {
        if (!benchsupport::startQuietHost("bench_split")) return false;
        void* shell = dlopen(SPLIT_SHELL, RTLD_NOW | RTLD_GLOBAL);
        if (!shell) return false;
        *static_cast<MStatus (**)(MObject)>(dlsym(shell, "shellRegister")) = registerSplit;
        const bool loaded = mayasim::loadPlugin(SPLIT_SHELL);
        dlclose(shell);
        return loaded;
    }();
    if (!ready) std::abort();
}

// A fresh grid named "grid", no history; history recording as asked.
MDagPath makeGrid(bool recordHistory) {
    startHost();
    mayasim::resetScene();
    run("undoInfo -fl");
    run(std::string("constructionHistory -tgl ") + (recordHistory ? "on" : "off"));
    const std::string n = std::to_string(kSide);
    run("polyPlane -w 10 -h 10 -sx " + n + " -sy " + n + " -n grid");
    MSelectionList list;
    MDagPath path;
    list.add("grid");
    list.getDagPath(0, path);
    path.extendToShape();
    return path;
}

void BM_CopyFloor(benchmark::State& state) {
    MDagPath grid = makeGrid(false);
    for (auto _ : state) {
        MFnMeshData dataFn;
        MObject data = dataFn.create();
        MFnMesh copy;
        benchmark::DoNotOptimize(copy.copy(grid.node(), data));
    }
}

void BM_MeshSplit(benchmark::State& state) {
    MDagPath grid = makeGrid(false);
    MIntArray placements, edges;
    MFloatArray factors;
    MFloatPointArray inside;
    for (int i = 0; i < kPoints; ++i) {
        placements.append(0);
        edges.append(kSide + i);
        factors.append(0.5f);
    }
    for (auto _ : state) {
        state.PauseTiming();
        MFnMeshData dataFn;
        MObject data = dataFn.create();
        MFnMesh mesh;
        mesh.copy(grid.node(), data);
        mesh.setObject(data);
        state.ResumeTiming();
        if (!mesh.split(placements, edges, factors, inside)) state.SkipWithError("split failed");
    }
}

void BM_PolySplitCompute(benchmark::State& state) {
    makeGrid(true);
    if (!run("vlPolySplit" + cutFlags() + " grid")) state.SkipWithError("vlPolySplit failed");
    MSelectionList list;
    MObject node;
    list.add("polySplit1");
    list.getDependNode(0, node);
    MFnDependencyNode fn(node);
    MPlug output = fn.findPlug("output"), factor = fn.findPlug("edge").elementByLogicalIndex(0);
    float t = 0.5f;
    for (auto _ : state) {
        state.PauseTiming();
        t = t == 0.5f ? 0.25f : 0.5f;
        factor.setValue(t);  // dirties the node
        state.ResumeTiming();
        MObject mesh;
        output.getValue(mesh);
        benchmark::DoNotOptimize(mesh);
    }
}

// The whole command, the mesh read once afterwards (a history node computes when read). undo or
// redo, when asked, is the timed part, with the command run untimed before it.
void whole(benchmark::State& state, bool history, int timed) {
    makeGrid(history);
    const std::string command = "vlPolySplit" + cutFlags() + " grid; polyEvaluate -f grid";
    for (auto _ : state) {
        state.PauseTiming();
        if (timed != 0) run(command);
        if (timed == 2) run("undo");
        state.ResumeTiming();
        const bool ok = run(timed == 0   ? command
                            : timed == 1 ? "undo; polyEvaluate -f grid"
                                         : "redo; polyEvaluate -f grid");
        state.PauseTiming();
        if (!ok) state.SkipWithError("a command failed");
        if (timed != 1) run("undo");
        run("undoInfo -fl");
        state.ResumeTiming();
    }
}

void BM_HistorySplit(benchmark::State& state) {
    whole(state, true, 0);
}
void BM_HistoryUndo(benchmark::State& state) {
    whole(state, true, 1);
}
void BM_HistoryRedo(benchmark::State& state) {
    whole(state, true, 2);
}
void BM_DirectSplit(benchmark::State& state) {
    whole(state, false, 0);
}
void BM_DirectUndo(benchmark::State& state) {
    whole(state, false, 1);
}
void BM_DirectRedo(benchmark::State& state) {
    whole(state, false, 2);
}

BENCHMARK(BM_CopyFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeshSplit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PolySplitCompute)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistorySplit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistoryUndo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistoryRedo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectSplit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectUndo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectRedo)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchsupport::FloorRatioReporter reporter(
        "BM_CopyFloor",
        "goals: compute and MFnMesh::split at most 3x the floor; the whole command, undo and redo at most 5x",
        {{"BM_CopyFloor", "one MFnMesh::copy of the grid"},
         {"BM_MeshSplit", "MFnMesh::split on mesh data"},
         {"BM_PolySplitCompute", "polySplit compute, read by its plug"},
         {"BM_HistorySplit", "vlPolySplit, history path"},
         {"BM_HistoryUndo", "its undo"},
         {"BM_HistoryRedo", "its redo"},
         {"BM_DirectSplit", "vlPolySplit, direct path"},
         {"BM_DirectUndo", "its undo"},
         {"BM_DirectRedo", "its redo"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
